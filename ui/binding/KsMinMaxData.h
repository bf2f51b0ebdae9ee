#pragma once

#include "KsRuntimeClass.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

// The limits, default and display format of a value that has no field descriptor behind it. The
// flags word decides which of the stored limits and default count; the owner sets it.
class CKsMinMaxData : public KsObject {
public:
    enum : unsigned { hasMax = 1, hasMin = 2, hasDefault = 4 };

    unsigned GetFlags() const { return m_nFlags; }
    void SetFlags(unsigned flags) { m_nFlags = flags; }
    bool HasMin() const { return m_nFlags & hasMin; }
    bool HasMax() const { return m_nFlags & hasMax; }
    bool HasDefault() const { return m_nFlags & hasDefault; }
    const std::string& GetFormat() const { return m_strFormat; }
    void SetFormat(const std::string& format) { m_strFormat = format; }

    // Four groups, one per value type; each class answers its own group, the others answer 0 and
    // do nothing.
#define KS_MINMAX_GROUP(Name, T)                                   \
    virtual T Get##Name##StoredDefault() const { return T(); }     \
    virtual T Get##Name##Default() const { return T(); }           \
    virtual T Get##Name##Min() const { return T(); }               \
    virtual T Get##Name##Max() const { return T(); }               \
    virtual void Set##Name##Default(T) {}                          \
    virtual void Set##Name##Min(T) {}                              \
    virtual void Set##Name##Max(T) {}                              \
    virtual bool Is##Name##Within(T) const { return false; }
    KS_MINMAX_GROUP(Int, std::int32_t)
    KS_MINMAX_GROUP(Long, std::int32_t)
    KS_MINMAX_GROUP(Float, float)
    KS_MINMAX_GROUP(Double, double)
#undef KS_MINMAX_GROUP

protected:
    unsigned m_nFlags = 0;
    std::string m_strFormat;
};

// The shared rules of the typed classes.
template <class T>
class KsMinMaxValues {
public:
    KsMinMaxValues(T max, T min) : m_Max(max), m_Min(min) {}
    // The stored default when it counts; else, with both limits, the minimum when it is positive
    // or the maximum negative, else 0; with one limit, that limit when 0 lies outside it, else 0.
    T Default(unsigned flags) const
    {
        if (flags & CKsMinMaxData::hasDefault)
            return m_Default;
        const bool min = flags & CKsMinMaxData::hasMin, max = flags & CKsMinMaxData::hasMax;
        if (min && max)
            return m_Min > T() || m_Max < T() ? m_Min : T();
        if (min)
            return m_Min > T() ? m_Min : T();
        if (max)
            return m_Max < T() ? m_Max : T();
        return T();
    }
    // The default passes when it counts, even outside the limits; NaN fails against a minimum.
    bool Within(T value, unsigned flags) const
    {
        if ((flags & CKsMinMaxData::hasDefault) && value == m_Default)
            return true;
        if (flags & CKsMinMaxData::hasMin) {
            if constexpr (std::is_floating_point_v<T>)
                if (std::isnan(value))
                    return false;
            if (value < m_Min)
                return false;
        }
        if ((flags & CKsMinMaxData::hasMax) && value > m_Max)
            return false;
        return true;
    }
    T m_Default{};
    T m_Max;
    T m_Min;
};

#define KS_MINMAX_CLASS(Class, Name, T, MAX, MIN)                                         \
    class Class : public CKsMinMaxData {                                                  \
    public:                                                                               \
        T Get##Name##StoredDefault() const override { return m_v.m_Default; }             \
        T Get##Name##Default() const override { return m_v.Default(m_nFlags); }           \
        T Get##Name##Min() const override { return m_v.m_Min; }                           \
        T Get##Name##Max() const override { return m_v.m_Max; }                           \
        void Set##Name##Default(T v) override { m_v.m_Default = v; }                      \
        void Set##Name##Min(T v) override { m_v.m_Min = v; }                              \
        void Set##Name##Max(T v) override { m_v.m_Max = v; }                              \
        bool Is##Name##Within(T v) const override { return m_v.Within(v, m_nFlags); }     \
                                                                                          \
    private:                                                                              \
        KsMinMaxValues<T> m_v{MAX, MIN};                                                  \
    };

KS_MINMAX_CLASS(CKsIntMinMaxData, Int, std::int32_t, INT_MAX, INT_MIN)
KS_MINMAX_CLASS(CKsLongMinMaxData, Long, std::int32_t, INT_MAX, INT_MIN)
KS_MINMAX_CLASS(CKsFloatMinMaxData, Float, float, FLT_MAX, -FLT_MAX)
KS_MINMAX_CLASS(CKsDoubleMinMaxData, Double, double, DBL_MAX, -DBL_MAX)
#undef KS_MINMAX_CLASS
