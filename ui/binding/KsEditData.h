#pragma once

#include "KsMinMaxData.h"
#include "KsTime.h"

#include <cstdint>
#include <memory>
#include <string>

class CKsColInfo;
class CKsDataCell;
class CKsDataSource;

// How a bound value is typed: its value type, display format and limits, the parsing of a typed
// text with the user's number settings and the rules by which typed keys are accepted. The limits
// and format are the field descriptor's when there is one, else the own min/max data's.
class CKsEditData : public KsObject {
public:
    enum ValueType : int { none = 0, text = 1, typeInt = 2, typeLong = 3, typeFloat = 4, typeDouble = 5, date = 6, time = 7 };
    enum CharClass : unsigned { digits = 1, letters = 2, others = 4 };

    int GetValueType() const { return m_nValueType; }
    unsigned GetCharClasses() const { return m_nCharClasses; }
    void SetCharClasses(unsigned classes) { m_nCharClasses = classes; }
    CKsColInfo* GetColInfo() const { return m_pColInfo; }
    CKsMinMaxData* GetOwnLimits() const { return m_pOwn.get(); }
    std::string GetFormat() const;

    // The value type follows the format's conversion (%i int, %ld long, %f float, %lf double,
    // the rest none); own limits of that type are made when there are none yet.
    void SetFormat(const std::string& format);
    // By the cell's field type; a reference (shown as a 1-based position) is an int of 1 and more.
    // A position column passes its list: its count is the maximum, read at every check.
    void SetupFromCell(const CKsDataCell& cell, CKsDataSource* positionList = nullptr);
    void SetIntMin(std::int32_t value);
    void SetIntMax(std::int32_t value);
    void SetFloatMin(double value);
    void SetFloatMax(double value);

    bool HasMin() const;
    bool HasMax() const;
    std::int32_t GetIntMin() const;
    std::int32_t GetIntMax() const;
    std::int32_t GetLongMin() const;
    std::int32_t GetLongMax() const;
    float GetFloatMin() const;
    float GetFloatMax() const;
    double GetDoubleMin() const;
    double GetDoubleMax() const;
    bool IsWithinInt(std::int32_t value) const;
    bool IsWithinLong(std::int32_t value) const;
    bool IsWithinFloat(float value) const;
    bool IsWithinDouble(double value) const;

    std::string FormatInt(std::int32_t value) const;
    std::string FormatLong(std::int32_t value) const;
    std::string FormatFloat(float value) const;
    std::string FormatDouble(double value) const;
    // 1 when parsed; otherwise the failure is shown ("Kan ikke konvertere ...") and 0 answered.
    int ParseInt(const std::string& text, std::int32_t& value) const;
    int ParseLong(const std::string& text, std::int32_t& value) const;
    int ParseFloat(const std::string& text, float& value) const;
    int ParseDouble(const std::string& text, double& value) const;
    // Dates and times are never typed: no parser and no key rule exist for them, and asking for
    // one raises KsNotSupportedException.
    int ParseDate(const std::string& text, KsTime& value) const;
    int ParseTime(const std::string& text, KsTime& value) const;
    static bool IsDateTimeKeyAllowed(int key);
    // Keys the key rules refused were part of what the user typed into a number: the text as
    // typed gets the message its parse would give ("Kan ikke konvertere ...", "Ulovlig tegn.").
    void ReportRefusedKeys(const std::string& typed) const;

    // A value outside the limits: the limits are shown (and with a descriptor may be widened).
    // 0 when the value now passes, 1 when it is still refused.
    int ReportIntLimits(std::int32_t value, const CKsDataCell& cell);
    int ReportLongLimits(std::int32_t value, const CKsDataCell& cell);
    int ReportFloatLimits(float value, const CKsDataCell& cell);
    int ReportDoubleLimits(double value, const CKsDataCell& cell);
    // 1 when the limits were changed in the limits dialog.
    int ShowLimitsMessage(const std::string& minimum, const std::string& maximum, const CKsDataCell& cell);
    int ChangeLimits(const CKsDataCell& cell);
    static bool IsLimitsDialogOpen();

    // Key rules; text is the edit's text with its selection removed, caret the insertion point.
    // Either decimal mark and the thousands character pass into the digits of an int as of a
    // real, so that the parse reads the number as typed or refuses it with its message.
    bool IsTextKeyAllowed(int key) const;
    static bool IsIntegerKeyAllowed(int key, int caret, const std::string& text);
    static bool IsRealKeyAllowed(int key, int caret, const std::string& text);
    static bool IsControlKey(int key);
    static bool IsDigitKey(int key);
    static void RemoveSelection(std::string& text, int start, int end);

private:
    CKsMinMaxData* Own();
    template <class T>
    int Report(T value, const CKsDataCell& cell, std::string (CKsEditData::*format)(T) const,
               bool (CKsEditData::*within)(T) const, T (CKsEditData::*min)() const, T (CKsEditData::*max)() const);

    int m_nValueType = none;
    unsigned m_nCharClasses = digits | letters | others;
    CKsColInfo* m_pColInfo = nullptr;
    std::unique_ptr<CKsMinMaxData> m_pOwn;
    CKsDataSource* m_pPositionList = nullptr;
};
