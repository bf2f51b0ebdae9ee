#pragma once

#include "KsRuntimeClass.h"

#include <cstdint>
#include <string>

// Field type codes, the same in every generic path.
enum KsFieldType : int {
    ksTypeByte = 0,
    ksTypeBool = 1,
    ksTypeInt = 2,
    ksTypeLong = 3,
    ksTypeFloat = 4,
    ksTypeDouble = 5,
    ksTypeText = 6,
    ksTypeTime = 7,
    ksTypeRecord = 8,
};

// Flags word of a column descriptor: limit bits and field flags.
namespace KsField {
enum : unsigned {
    hasDefault = 0x01,
    fixedLower = 0x02,
    fixedUpper = 0x04,
    userLower = 0x08,
    userUpper = 0x10,
    userLimitBits = hasDefault | userLower | userUpper,
    negated = 0x040,       // stored with the opposite sign of what views show
    stringId = 0x080,      // a byte or int value that is a string-table id
    selectsClass = 0x100,  // an int field whose change replaces the record by another class
    owningRef = 0x200,     // an owning reference: not resolved and linked on read
    percent = 0x400,       // a ratio in which 1 is 100 per cent
};
}

// Describes one field of a record class: where the member lies, its type, flags, the
// calculation states in which it is valid, format, default and limits. Each typed family
// answers its own getters; the others answer 0, empty or nothing.
#define KS_COLINFO_FAMILY(Name, T)                                           \
    virtual T Get##Name##Default() const { return T(); }                     \
    virtual T GetEff##Name##Default() const { return T(); }                  \
    virtual T GetEff##Name##Lower() const { return T(); }                    \
    virtual T GetEff##Name##Upper() const { return T(); }                    \
    virtual T GetFix##Name##Lower() const { return T(); }                    \
    virtual T GetFix##Name##Upper() const { return T(); }                    \
    virtual T GetUser##Name##Lower() const { return T(); }                   \
    virtual T GetUser##Name##Upper() const { return T(); }                   \
    virtual void Set##Name##Default(T) {}                                    \
    virtual void SetFix##Name##Lower(T) {}                                   \
    virtual void SetFix##Name##Upper(T) {}                                   \
    virtual void SetUser##Name##Lower(T) {}                                  \
    virtual void SetUser##Name##Upper(T) {}                                  \
    virtual bool IsValid##Name(T) const { return false; }

class CKsColInfo : public KsObject {
    KS_DECLARE_DYNAMIC(CKsColInfo)
public:
    CKsColInfo(int type, int memberPos) : m_nType(static_cast<std::uint16_t>(type)), m_nMemberPos(memberPos) {}

    virtual bool ParseUserLimits(const std::string&) { return false; }
    virtual void FormatUserLimits(std::string& out) const { out.clear(); }
    virtual std::string GetFormat() const { return {}; }

    KS_COLINFO_FAMILY(Byte, std::uint8_t)
    virtual std::int32_t GetBoolDefault() const { return 0; }
    virtual std::int32_t GetEffBoolDefault() const { return 0; }
    virtual void SetBoolDefault(std::int32_t) {}
    KS_COLINFO_FAMILY(Int, std::int32_t)
    KS_COLINFO_FAMILY(Long, std::int32_t)
    KS_COLINFO_FAMILY(Float, float)
    KS_COLINFO_FAMILY(Double, double)
    virtual std::string GetTextDefault() const { return {}; }
    virtual std::string GetEffTextDefault() const { return {}; }
    virtual void SetTextDefault(const std::string&) {}
    virtual std::int64_t GetTimeDefault() const { return 0; }
    virtual std::int64_t GetEffTimeDefault() const { return 0; }
    virtual void SetTimeDefault(std::int64_t) {}

    // Copies bits 0x01, 0x08 and 0x10 of the argument into the flags word.
    void SetUserLimitFlags(unsigned flags);
    bool HasDefault() const { return m_nFlags & KsField::hasDefault; }
    bool HasFixedLower() const { return m_nFlags & KsField::fixedLower; }
    bool HasFixedUpper() const { return m_nFlags & KsField::fixedUpper; }
    bool HasUserLower() const { return m_nFlags & KsField::userLower; }
    bool HasUserUpper() const { return m_nFlags & KsField::userUpper; }
    bool HasLowerLimit() const { return m_nFlags & (KsField::fixedLower | KsField::userLower); }
    bool HasUpperLimit() const { return m_nFlags & (KsField::fixedUpper | KsField::userUpper); }

    int GetType() const { return m_nType; }
    unsigned GetFlags() const { return m_nFlags; }
    void SetFlags(unsigned flags) { m_nFlags = static_cast<std::uint16_t>(flags); }
    unsigned GetStateMask() const { return m_nStateMask; }
    void SetStateMask(unsigned mask) { m_nStateMask = static_cast<std::uint16_t>(mask); }
    int GetMemberPos() const { return m_nMemberPos; }
    // Byte, int, long, float: the display format; text: the default text.
    void SetFormatText(const std::string& text) { m_strFormat = text; }

protected:
    std::uint16_t m_nType;
    std::uint16_t m_nFlags = 0;
    std::uint16_t m_nStateMask = 0;
    int m_nMemberPos;
    std::string m_strFormat;
};

// Abstract base of the numeric descriptors (byte, int, long, float).
class CKsNumColInfo : public CKsColInfo {
    KS_DECLARE_DYNAMIC(CKsNumColInfo)
public:
    using CKsColInfo::CKsColInfo;
};

// Common logic of the numeric families: effective limits and default, validity, user limits.
template <class T>
class KsNumColInfo : public CKsNumColInfo {
public:
    KsNumColInfo(int type, int memberPos, const char* defaultFormat)
        : CKsNumColInfo(type, memberPos), m_pszDefaultFormat(defaultFormat)
    {
        m_strFormat = defaultFormat;
    }

    std::string GetFormat() const override { return m_strFormat; }
    void SetFormat(const char* format) { m_strFormat = format ? format : m_pszDefaultFormat; }

    T Default() const { return m_Default; }
    T EffLower() const { return HasUserLower() ? m_UserLower : m_FixLower; }
    T EffUpper() const { return HasUserUpper() ? m_UserUpper : m_FixUpper; }
    T EffDefault() const;
    bool IsValidValue(T value) const;

    T m_Default{}, m_FixLower{}, m_FixUpper{}, m_UserLower{}, m_UserUpper{};

    bool ParseUserLimits(const std::string& text) override;
    void FormatUserLimits(std::string& out) const override;

private:
    const char* m_pszDefaultFormat;
};

// The effective default's two plain cases inline (a record's defaults are applied field by
// field): a declared default, or none and no limit, which is 0.
#define KS_COLINFO_OVERRIDE(Name, T)                                                      \
    T Get##Name##Default() const override { return m_Default; }                           \
    T GetEff##Name##Default() const override                                              \
    {                                                                                     \
        if (HasDefault())                                                                 \
            return m_Default;                                                             \
        return HasLowerLimit() || HasUpperLimit() ? EffDefault() : T(0);                  \
    }                                                                                     \
    T GetEff##Name##Lower() const override { return EffLower(); }                         \
    T GetEff##Name##Upper() const override { return EffUpper(); }                         \
    T GetFix##Name##Lower() const override { return m_FixLower; }                         \
    T GetFix##Name##Upper() const override { return m_FixUpper; }                         \
    T GetUser##Name##Lower() const override { return m_UserLower; }                       \
    T GetUser##Name##Upper() const override { return m_UserUpper; }                       \
    void Set##Name##Default(T v) override { m_Default = v; }                              \
    void SetFix##Name##Lower(T v) override { m_FixLower = v; }                            \
    void SetFix##Name##Upper(T v) override { m_FixUpper = v; }                            \
    void SetUser##Name##Lower(T v) override { m_UserLower = v; }                          \
    void SetUser##Name##Upper(T v) override { m_UserUpper = v; }                          \
    bool IsValid##Name(T v) const override { return IsValidValue(v); }

class CKsByteColInfo : public KsNumColInfo<std::uint8_t> {
    KS_DECLARE_DYNAMIC(CKsByteColInfo)
public:
    explicit CKsByteColInfo(int memberPos) : KsNumColInfo(ksTypeByte, memberPos, "%i") {}
    KS_COLINFO_OVERRIDE(Byte, std::uint8_t)
};

class CKsIntColInfo : public KsNumColInfo<std::int32_t> {
    KS_DECLARE_DYNAMIC(CKsIntColInfo)
public:
    explicit CKsIntColInfo(int memberPos) : KsNumColInfo(ksTypeInt, memberPos, "%i") {}
    KS_COLINFO_OVERRIDE(Int, std::int32_t)
};

class CKsLongColInfo : public KsNumColInfo<std::int32_t> {
    KS_DECLARE_DYNAMIC(CKsLongColInfo)
public:
    explicit CKsLongColInfo(int memberPos) : KsNumColInfo(ksTypeLong, memberPos, "%li") {}
    KS_COLINFO_OVERRIDE(Long, std::int32_t)
};

class CKsFloatColInfo : public KsNumColInfo<float> {
    KS_DECLARE_DYNAMIC(CKsFloatColInfo)
public:
    explicit CKsFloatColInfo(int memberPos) : KsNumColInfo(ksTypeFloat, memberPos, "%f") {}
    KS_COLINFO_OVERRIDE(Float, float)
};

class CKsBoolColInfo : public CKsColInfo {
    KS_DECLARE_DYNAMIC(CKsBoolColInfo)
public:
    explicit CKsBoolColInfo(int memberPos) : CKsColInfo(ksTypeBool, memberPos) {}
    std::int32_t GetBoolDefault() const override { return m_Default; }
    std::int32_t GetEffBoolDefault() const override { return HasDefault() ? m_Default : 0; }
    void SetBoolDefault(std::int32_t v) override { m_Default = v; }

private:
    std::int32_t m_Default = 0;
};

class CKsStringColInfo : public CKsColInfo {
    KS_DECLARE_DYNAMIC(CKsStringColInfo)
public:
    explicit CKsStringColInfo(int memberPos) : CKsColInfo(ksTypeText, memberPos) {}
    std::string GetTextDefault() const override { return m_strFormat; }
    std::string GetEffTextDefault() const override { return HasDefault() ? m_strFormat : std::string(); }
    void SetTextDefault(const std::string& text) override { m_strFormat = text; }
    bool ParseUserLimits(const std::string& text) override;
    void FormatUserLimits(std::string& out) const override;
};

class CKsPtrColInfo : public CKsColInfo {
    KS_DECLARE_DYNAMIC(CKsPtrColInfo)
public:
    explicit CKsPtrColInfo(int memberPos) : CKsColInfo(ksTypeRecord, memberPos) {}
};
