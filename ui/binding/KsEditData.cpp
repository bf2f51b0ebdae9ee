/*
 * Holds the editing rules of one value: its type, format and limits, the conversion between text
 * and number, the messages for refused input and the test of each typed key. Rules come from the
 * field's descriptor when SetupFromCell found one, otherwise from limits the object owns,
 * otherwise from the full range of the type. A position list, set for references, adds a maximum
 * that follows the list's count. Parsing does not look at the limits; the IsWithin methods do
 * that, and the Report methods show the limits and may let the user change them.
 */
#include "KsEditData.h"

#include "KsColInfo.h"
#include "KsCountrySettings.h"
#include "KsDataSource.h"
#include "KsExceptions.h"
#include "KsRecord.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"

#include <algorithm>
#include <cctype>

namespace {
// Shared by every edit in the program, so one open limits dialog blocks a second one from any
// field.
bool limitsDialogOpen = false;

// The first conversion of a printf format: the value type it gives.
int typeOfFormat(const std::string& format)
{
    // Only the first real conversion counts, and a doubled percent sign is stepped over as a pair.
    // In "100%% %d" the search jumps from index 3 to 5, finds the next sign at 6 and answers
    // typeInt.
    std::size_t i = 0;
    while ((i = format.find('%', i)) != std::string::npos) {
        if (i + 1 < format.size() && format[i + 1] == '%') {
            i += 2;
            continue;
        }
        bool h = false, l = false, L = false;
        // Flags, width and precision fall through to default until a conversion letter ends the
        // scan: "%5.2lf" passes 5, the point and 2, notes l and gives typeDouble at f. Lengths
        // with no matching value type, as in "%hd" or "%Lf", give none.
        for (std::size_t j = i + 1; j < format.size(); ++j) {
            switch (format[j]) {
            case 'h': h = true; break;
            case 'l': l = true; break;
            case 'L': L = true; break;
            case 'd':
            case 'i': return h ? CKsEditData::none : l ? CKsEditData::typeLong : CKsEditData::typeInt;
            case 'e':
            case 'f':
            case 'g':
            case 'E':
            case 'G': return L ? CKsEditData::none : l ? CKsEditData::typeDouble : CKsEditData::typeFloat;
            case 'c':
            case 'n':
            case 'o':
            case 'p':
            case 's':
            case 'u':
            case 'x':
            case 'X': return CKsEditData::none;
            default: break;
            }
        }
        return CKsEditData::none;
    }
    return CKsEditData::none;
}

// The caller owns the new object. A type without limits of its own gets the plain base object, so
// the result is never null.
CKsMinMaxData* newLimits(int type)
{
    switch (type) {
    case CKsEditData::typeInt: return new CKsIntMinMaxData;
    case CKsEditData::typeLong: return new CKsLongMinMaxData;
    case CKsEditData::typeFloat: return new CKsFloatMinMaxData;
    case CKsEditData::typeDouble: return new CKsDoubleMinMaxData;
    default: return new CKsMinMaxData;
    }
}

void showParseFailure(const std::string& text, const char* typeName, int code)
{
    std::string message = "Kan ikke konvertere \"" + text + "\" til " + typeName + ".";
    // The reason texts lie in the order of the parse codes from 27072 on: code 2 loads 27074,
    // "Siffer mangler.". An empty text leaves the message without a second line.
    const std::string reason = KsStringTable::Load(27072 + code);
    if (!reason.empty())
        message += "\n" + reason;
    KsMessageBox(message, KsMb::ok | KsMb::iconError);
}
}

// Makes the owned limits on first use, for the value type held at that moment. A later change of
// m_nValueType does not replace them, so the type should be settled before the first limit is set.
CKsMinMaxData* CKsEditData::Own()
{
    if (!m_pOwn)
        m_pOwn.reset(newLimits(m_nValueType));
    return m_pOwn.get();
}

std::string CKsEditData::GetFormat() const
{
    // The descriptor's format wins even when SetFormat has stored another in the owned limits.
    if (m_pColInfo)
        return m_pColInfo->GetFormat();
    return m_pOwn ? m_pOwn->GetFormat() : std::string();
}

void CKsEditData::SetFormat(const std::string& format)
{
    // The format decides the value type only while no owned limits exist. After a call such as
    // SetIntMin it is stored and the type stays as it was.
    if (!m_pOwn) {
        m_nValueType = typeOfFormat(format);
        m_pOwn.reset(newLimits(m_nValueType));
    }
    m_pOwn->SetFormat(format);
}

void CKsEditData::SetupFromCell(const CKsDataCell& cell, CKsDataSource* positionList)
{
    // Without a record the whole set-up is left as it was.
    CKsRecord* record = cell.GetRecord();
    if (!record)
        return;
    switch (cell.GetType()) {
    case ksTypeBool:
    case ksTypeInt: m_nValueType = typeInt; break;
    case ksTypeLong: m_nValueType = typeLong; break;
    case ksTypeFloat: m_nValueType = typeFloat; break;
    case ksTypeDouble: m_nValueType = typeDouble; break;
    case ksTypeText: m_nValueType = text; break;
    case ksTypeTime: m_nValueType = time; break;
    case ksTypeRecord:
        // A reference is typed as its target's 1-based position.
        m_nValueType = typeInt;
        // The stored maximum is just an open end, since GetIntMax and IsWithinInt ask the position
        // list when there is one. With 12 entries in the list, position 13 is refused although it
        // lies below 2147483647.
        m_pOwn.reset(new CKsIntMinMaxData);
        m_pOwn->SetFormat("%i");
        m_pOwn->SetIntMin(1);
        m_pOwn->SetIntMax(2147483647);
        m_pOwn->SetFlags(CKsMinMaxData::hasMin | CKsMinMaxData::hasMax);
        // The getters prefer a descriptor, so it must be null for the owned limits from 1 upwards
        // to apply.
        m_pColInfo = nullptr;
        m_pPositionList = positionList;
        return;
    default: break;  // a byte keeps the type it has
    }
    m_pColInfo = record->GetColInfo(cell.GetFieldId());
}

void CKsEditData::SetIntMin(std::int32_t value)
{
    // Both the int and the long setter are called, so the limit arrives whichever of the two types
    // the owned object was made for. The first Own call creates that object, which is why m_pOwn
    // can be used directly afterwards. The flag is added to those already set, so an earlier
    // maximum stays in force.
    Own()->SetIntMin(value);
    Own()->SetLongMin(value);
    m_pOwn->SetFlags(m_pOwn->GetFlags() | CKsMinMaxData::hasMin);
}

void CKsEditData::SetIntMax(std::int32_t value)
{
    Own()->SetIntMax(value);
    Own()->SetLongMax(value);
    m_pOwn->SetFlags(m_pOwn->GetFlags() | CKsMinMaxData::hasMax);
}

void CKsEditData::SetFloatMin(double value)
{
    // The float setter gets a rounded value and the double setter the exact one, so a limit of 0.1
    // differs slightly between them.
    Own()->SetFloatMin(static_cast<float>(value));
    Own()->SetDoubleMin(value);
    m_pOwn->SetFlags(m_pOwn->GetFlags() | CKsMinMaxData::hasMin);
}

void CKsEditData::SetFloatMax(double value)
{
    Own()->SetFloatMax(static_cast<float>(value));
    Own()->SetDoubleMax(value);
    m_pOwn->SetFlags(m_pOwn->GetFlags() | CKsMinMaxData::hasMax);
}

bool CKsEditData::HasMin() const
{
    // A descriptor without a lower limit answers false here even if the owned limits have one; the
    // two sources are not combined.
    return m_pColInfo ? m_pColInfo->HasLowerLimit() : m_pOwn && m_pOwn->HasMin();
}

bool CKsEditData::HasMax() const
{
    if (m_pPositionList)
        return true;
    return m_pColInfo ? m_pColInfo->HasUpperLimit() : m_pOwn && m_pOwn->HasMax();
}

// The integer limits of a descriptor by its field type (byte, bool and int, long).
std::int32_t CKsEditData::GetIntMin() const
{
    if (m_pColInfo) {
        switch (m_pColInfo->GetType()) {
        case ksTypeByte: return m_pColInfo->GetEffByteLower();
        case ksTypeLong: return m_pColInfo->GetEffLongLower();
        default: return m_pColInfo->GetEffIntLower();
        }
    }
    // With neither source the answer is the lowest int, which shuts nothing out.
    return m_pOwn ? m_pOwn->GetIntMin() : INT_MIN;
}

std::int32_t CKsEditData::GetIntMax() const
{
    // A position column's maximum is its list's count now, not when the edit was set up.
    if (m_pPositionList)
        return m_pPositionList->GetCount();
    if (m_pColInfo) {
        switch (m_pColInfo->GetType()) {
        case ksTypeByte: return m_pColInfo->GetEffByteUpper();
        case ksTypeLong: return m_pColInfo->GetEffLongUpper();
        default: return m_pColInfo->GetEffIntUpper();
        }
    }
    return m_pOwn ? m_pOwn->GetIntMax() : INT_MAX;
}

std::int32_t CKsEditData::GetLongMin() const
{
    // Unlike GetIntMin this does not look at the field type: the descriptor is asked for its long
    // limit whatever the field is.
    if (m_pColInfo)
        return m_pColInfo->GetEffLongLower();
    return m_pOwn ? m_pOwn->GetLongMin() : INT_MIN;
}

std::int32_t CKsEditData::GetLongMax() const
{
    // The position list plays no part here, as references are edited as int.
    if (m_pColInfo)
        return m_pColInfo->GetEffLongUpper();
    return m_pOwn ? m_pOwn->GetLongMax() : INT_MAX;
}

float CKsEditData::GetFloatMin() const
{
    if (m_pColInfo)
        return m_pColInfo->GetEffFloatLower();
    // The lowest float is -FLT_MAX; FLT_MIN is the smallest positive normal number and would shut
    // out zero and all negative values.
    return m_pOwn ? m_pOwn->GetFloatMin() : -FLT_MAX;
}

float CKsEditData::GetFloatMax() const
{
    if (m_pColInfo)
        return m_pColInfo->GetEffFloatUpper();
    return m_pOwn ? m_pOwn->GetFloatMax() : FLT_MAX;
}

double CKsEditData::GetDoubleMin() const
{
    if (m_pColInfo)
        return m_pColInfo->GetEffDoubleLower();
    return m_pOwn ? m_pOwn->GetDoubleMin() : -DBL_MAX;
}

double CKsEditData::GetDoubleMax() const
{
    if (m_pColInfo)
        return m_pColInfo->GetEffDoubleUpper();
    return m_pOwn ? m_pOwn->GetDoubleMax() : DBL_MAX;
}

bool CKsEditData::IsWithinInt(std::int32_t value) const
{
    // The list is asked for the upper end only; the lower end is left to the checks that follow.
    if (m_pPositionList && value > m_pPositionList->GetCount())
        return false;
    if (m_pColInfo) {
        switch (m_pColInfo->GetType()) {
        // The range is tested before the cast because the cast keeps only the low eight bits: 300
        // would turn into 44 and could pass as valid.
        case ksTypeByte: return value >= 0 && value <= 255 && m_pColInfo->IsValidByte(static_cast<std::uint8_t>(value));
        case ksTypeLong: return m_pColInfo->IsValidLong(value);
        case ksTypeBool: return true;
        default: return m_pColInfo->IsValidInt(value);
        }
    }
    // No descriptor and no owned limits means that every value is accepted.
    return !m_pOwn || m_pOwn->IsIntWithin(value);
}

bool CKsEditData::IsWithinLong(std::int32_t value) const
{
    if (m_pColInfo)
        return m_pColInfo->IsValidLong(value);
    return !m_pOwn || m_pOwn->IsLongWithin(value);
}

bool CKsEditData::IsWithinFloat(float value) const
{
    if (m_pColInfo)
        return m_pColInfo->IsValidFloat(value);
    return !m_pOwn || m_pOwn->IsFloatWithin(value);
}

bool CKsEditData::IsWithinDouble(double value) const
{
    if (m_pColInfo)
        return m_pColInfo->IsValidDouble(value);
    return !m_pOwn || m_pOwn->IsDoubleWithin(value);
}

std::string CKsEditData::FormatInt(std::int32_t value) const
{
    std::string out;
    const std::string format = GetFormat();
    // An empty format is handed on as a null pointer. The local string must live through the call,
    // since c_str points into it.
    KsCountry().FormatInt(value, out, format.empty() ? nullptr : format.c_str(), false, 0);
    return out;
}

std::string CKsEditData::FormatLong(std::int32_t value) const
{
    std::string out;
    const std::string format = GetFormat();
    KsCountry().FormatLong(value, out, format.empty() ? nullptr : format.c_str(), false, 0);
    return out;
}

std::string CKsEditData::FormatFloat(float value) const
{
    std::string out;
    const std::string format = GetFormat();
    KsCountry().FormatFloat(value, out, format.empty() ? nullptr : format.c_str(), false, 2);
    return out;
}

std::string CKsEditData::FormatDouble(double value) const
{
    std::string out;
    const std::string format = GetFormat();
    KsCountry().FormatDouble(value, out, format.empty() ? nullptr : format.c_str(), false, 2);
    return out;
}

void CKsEditData::ReportRefusedKeys(const std::string& typed) const
{
    // Any type other than int and long is described as "et tall", so the wording fits only numeric
    // edits.
    const bool whole = m_nValueType == typeInt || m_nValueType == typeLong;
    showParseFailure(typed, whole ? "et heltall" : "et tall", CKsCountrySettings::parseInvalidChar);
}

// Returns 1 and sets value on success. On failure it has already shown the message, returns 0 and
// leaves value untouched, so the caller can keep its old number and need not report again.
int CKsEditData::ParseInt(const std::string& text, std::int32_t& value) const
{
    std::int32_t parsed = 0;
    const int code = KsCountry().ParseInt(text, parsed);
    if (code != CKsCountrySettings::parseOk) {
        showParseFailure(text, "et heltall", code);
        return 0;
    }
    value = parsed;
    return 1;
}

int CKsEditData::ParseLong(const std::string& text, std::int32_t& value) const
{
    std::int32_t parsed = 0;
    const int code = KsCountry().ParseLong(text, parsed);
    if (code != CKsCountrySettings::parseOk) {
        showParseFailure(text, "et heltall", code);
        return 0;
    }
    value = parsed;
    return 1;
}

int CKsEditData::ParseFloat(const std::string& text, float& value) const
{
    float parsed = 0;
    const int code = KsCountry().ParseFloat(text, parsed);
    if (code != CKsCountrySettings::parseOk) {
        showParseFailure(text, "et tall", code);
        return 0;
    }
    value = parsed;
    return 1;
}

int CKsEditData::ParseDouble(const std::string& text, double& value) const
{
    double parsed = 0;
    const int code = KsCountry().ParseDouble(text, parsed);
    if (code != CKsCountrySettings::parseOk) {
        showParseFailure(text, "et tall", code);
        return 0;
    }
    value = parsed;
    return 1;
}

// Returns 0 when the value has become acceptable and 1 when it still is not. The value is tested
// only after the message, against limits read afresh: with 0 to 100 and a value of 150, raising
// the maximum to 200 gives 0, raising it to 120 gives 1, and declining gives 1.
template <class T>
int CKsEditData::Report(T value, const CKsDataCell& cell, std::string (CKsEditData::*format)(T) const,
                        bool (CKsEditData::*within)(T) const, T (CKsEditData::*min)() const,
                        T (CKsEditData::*max)() const)
{
    // Without a source of limits there is nothing to show, so the answer is 1 with no message.
    if (!m_pColInfo && !m_pOwn)
        return 1;
    const int changed = ShowLimitsMessage((this->*format)((this->*min)()), (this->*format)((this->*max)()), cell);
    return changed == 1 && (this->*within)(value) ? 0 : 1;
}

int CKsEditData::ReportIntLimits(std::int32_t value, const CKsDataCell& cell)
{
    // Int and long share std::int32_t, so the choice of member functions is what separates them:
    // this set takes in the position list and the byte limits, the long set does not.
    return Report<std::int32_t>(value, cell, &CKsEditData::FormatInt, &CKsEditData::IsWithinInt,
                                &CKsEditData::GetIntMin, &CKsEditData::GetIntMax);
}

int CKsEditData::ReportLongLimits(std::int32_t value, const CKsDataCell& cell)
{
    return Report<std::int32_t>(value, cell, &CKsEditData::FormatLong, &CKsEditData::IsWithinLong,
                                &CKsEditData::GetLongMin, &CKsEditData::GetLongMax);
}

int CKsEditData::ReportFloatLimits(float value, const CKsDataCell& cell)
{
    return Report<float>(value, cell, &CKsEditData::FormatFloat, &CKsEditData::IsWithinFloat,
                         &CKsEditData::GetFloatMin, &CKsEditData::GetFloatMax);
}

int CKsEditData::ReportDoubleLimits(double value, const CKsDataCell& cell)
{
    return Report<double>(value, cell, &CKsEditData::FormatDouble, &CKsEditData::IsWithinDouble,
                          &CKsEditData::GetDoubleMin, &CKsEditData::GetDoubleMax);
}

// Returns 1 only when the user asked to change the limits and confirmed the dialog. Owned limits
// cannot be changed from here, so they get a plain message and 0.
int CKsEditData::ShowLimitsMessage(const std::string& minimum, const std::string& maximum, const CKsDataCell& cell)
{
    std::string text = "Grensene for gyldige verdier er " + minimum + " og " + maximum + ".";
    // The cut comes before the question is added, so a long pair of limits can never push the
    // question out.
    if (text.size() > 255)
        text.resize(255);
    if (!m_pColInfo) {
        KsMessageBox(text, KsMb::ok | KsMb::iconError);
        return 0;
    }
    // No is the answer a message box gives unasked.
    if (KsMessageBox(text + "\nØnsker du å endre grensene?", KsMb::yesNo | KsMb::iconError) != KsMb::idYes)
        return 0;
    return ChangeLimits(cell);
}

bool CKsEditData::IsLimitsDialogOpen()
{
    return limitsDialogOpen;
}

int CKsEditData::ChangeLimits(const CKsDataCell& cell)
{
    const int type = cell.GetType();
    // Byte and bool fields are refused along with text, time and references, although the first
    // two are edited as whole numbers.
    const bool numeric = type == ksTypeInt || type == ksTypeLong || type == ksTypeFloat || type == ksTypeDouble;
    if (!cell.GetRecord() || limitsDialogOpen || !numeric) {
        KsMessageBox("Kan ikke endre grensene for dette feltet.", KsMb::ok | KsMb::iconError);
        return 0;
    }
    limitsDialogOpen = true;
    bool confirmed = false;
    try {
        confirmed = KsRunLimitsDialog(cell.GetRecord(), cell.GetFieldId());
    } catch (...) {
        // If the flag stayed set after an exception, every later attempt to change limits would be
        // refused.
        limitsDialogOpen = false;
        throw;
    }
    limitsDialogOpen = false;
    return confirmed ? 1 : 0;
}

// Key rules ---------------------------------------------------------------------------------------

bool CKsEditData::IsControlKey(int key)
{
    // A key that came through a signed char is negative above 127: -27 becomes 229 and is not
    // mistaken for a control key.
    if (key < 0)
        key += 256;
    return key < 32;
}

bool CKsEditData::IsDigitKey(int key)
{
    // The range test must come first, as isalnum is undefined for negative values other than EOF
    // and for values above 255.
    return key >= 0 && key < 128 && std::isalnum(key) && !std::isalpha(key);
}

bool CKsEditData::IsTextKeyAllowed(int key) const
{
    // Control keys pass as soon as one character class is allowed, so editing keys such as
    // backspace work in any field that takes text. With no class set, every key is refused.
    if (IsControlKey(key))
        return m_nCharClasses != 0;
    if (IsDigitKey(key))
        return m_nCharClasses & digits;
    if (key >= 0 && key < 128 && std::isalpha(key))
        return m_nCharClasses & letters;
    // Letters outside ASCII, such as å, land here and need the class others, not letters.
    return m_nCharClasses & others;
}

namespace {
bool beginsWithSign(const std::string& text)
{
    return !text.empty() && (text[0] == '+' || text[0] == '-');
}
}

namespace {
// A digit, or a sign at the start of a text without one.
bool isSignedDigitKey(int key, int caret, const std::string& text)
{
    // A digit in front of an existing sign is refused: 3 typed at caret 0 of "-5" would give
    // "3-5".
    if (CKsEditData::IsDigitKey(key))
        return !(caret == 0 && beginsWithSign(text));
    if (key == '+' || key == '-')
        return caret == 0 && !beginsWithSign(text);
    return false;
}

// The settings' thousands character, and for a blank the no-break space typed for it.
bool isGroupKey(int key)
{
    const char thousands = KsCountry().GetThousandsChar();
    return thousands != '\0' && (key == static_cast<unsigned char>(thousands) || (thousands == ' ' && key == 0xA0));
}

// Looks only at the characters before end, and answers npos when there is no mark among them.
std::size_t findDecimalMark(const std::string& text, std::size_t end = std::string::npos)
{
    const std::size_t stop = std::min(end, text.size());
    for (std::size_t i = 0; i < stop; ++i)
        if (KsCountry().IsDecimalMark(text[i]))
            return i;
    return std::string::npos;
}

// A decimal mark or a thousands character typed into the digits before the decimals: never
// dropped, so the number is read as typed or refused with a message, not read ten or a thousand
// times off.
bool isMarkKeyAllowed(int key, int caret, const std::string& text, std::size_t decimalAt)
{
    // The key is narrowed to a char below, so a value outside one byte has to be turned away first
    // or it could pass for a mark.
    if (key < 0 || key > 255)
        return false;
    if (caret == 0 && beginsWithSign(text))
        return false;
    if (KsCountry().IsDecimalMark(static_cast<char>(key)))
        return decimalAt == std::string::npos;
    // The caret may stand right at the decimal mark, because the key is inserted before it. With
    // comma as the mark, "12,5" takes a thousands character at carets 1 and 2 but not at 3.
    return isGroupKey(key) && (decimalAt == std::string::npos || caret <= static_cast<int>(decimalAt));
}
}

bool CKsEditData::IsIntegerKeyAllowed(int key, int caret, const std::string& text)
{
    if (isSignedDigitKey(key, caret, text))
        return true;
    // A decimal mark passes here too, even though the field holds a whole number; ParseInt has the
    // last word on the text.
    return isMarkKeyAllowed(key, caret, text, findDecimalMark(text));
}

bool CKsEditData::IsRealKeyAllowed(int key, int caret, const std::string& text)
{
    std::size_t exponent = text.find('e');
    if (exponent == std::string::npos)
        exponent = text.find('E');
    // The exponent takes digits and a sign only.
    if (exponent != std::string::npos && caret > static_cast<int>(exponent))
        return isSignedDigitKey(key, caret - static_cast<int>(exponent) - 1, text.substr(exponent + 1));
    const bool isExponent = key == 'e' || key == 'E';
    if (isExponent && exponent != std::string::npos)
        return false;
    if (IsDigitKey(key) || key == '+' || key == '-')
        return isSignedDigitKey(key, caret, text);
    // The search stops at the exponent; with none in the text, npos makes it cover the whole text.
    const std::size_t decimalAt = findDecimalMark(text, exponent);
    // An e may not come before the decimal mark: in "1,5" with comma as the mark it is refused at
    // caret 1, where it would give "1e,5", and allowed from caret 2 on.
    if (isExponent)
        return decimalAt == std::string::npos || caret > static_cast<int>(decimalAt);
    return isMarkKeyAllowed(key, caret, text, decimalAt);
}

// The key tests know only a text and a caret, so a selection about to be overwritten has to be cut
// out first; otherwise a minus typed over a fully selected "-5" would be refused. The ends may
// come in either order and may lie outside the text: 5 and 2 on "1234567" leave "1267", 2 and 99
// on "1234" leave "12".
void CKsEditData::RemoveSelection(std::string& text, int start, int end)
{
    if (start > end)
        std::swap(start, end);
    start = std::clamp(start, 0, static_cast<int>(text.size()));
    end = std::clamp(end, 0, static_cast<int>(text.size()));
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

int CKsEditData::ParseDate(const std::string&, KsTime&) const
{
    throw KsNotSupportedException();
}

int CKsEditData::ParseTime(const std::string&, KsTime&) const
{
    throw KsNotSupportedException();
}

bool CKsEditData::IsDateTimeKeyAllowed(int)
{
    throw KsNotSupportedException();
}
