// The text form of a field: what tables, printouts and the clipboard show.

#include "KsCountrySettings.h"
#include "KsRecord.h"
#include "KsStringTable.h"

#include <limits>

namespace {
constexpr int idYes = 27400;
constexpr int idNo = 27401;
constexpr const char* overflowText = "****";

// A value that rounds to zero shows no sign: a negated 0 or a tiny negative value reads "0.0".
void dropNegativeZero(std::string& text)
{
    // Any digit from 1 to 9 makes the value nonzero as shown: "-0.00" becomes "0.00", while
    // "-0.05" keeps its sign. Looking for digits in the text, not at the number, makes the test
    // follow the rounding of the format.
    if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
}

// Goes through unsigned arithmetic because negating -2147483648 overflows a signed int. Here it
// wraps round to itself.
std::int32_t negate(std::int32_t v) { return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)); }

// A float percent field holds a ratio (1 is 100 per cent): its text is the ratio times 100 in the
// field's format with a percent sign; beyond plus or minus 100 per cent it is the over-limit mark.
template <class T, class Format>
void formatPercent(T ratio, std::string& out, Format format)
{
    // A ratio of 0.5 is formatted as 50, and exactly 1 still as 100. A ratio of -1.5 gives -150
    // and so the same mark as 1.5, without a sign.
    const T value = ratio * T(100);
    if (value > T(100) || value < T(-100))
        out = "> 100.0";
    else
        format(value, out);
    out += " %";
}
}

// Builds the text in steps: string ids and bytes are settled first and return early, and the
// switch handles the other types. The previous content of out is dropped, so a type without a
// branch gives an empty text.
void CKsRecord::FormatField(std::string& out, int id, unsigned formatFlags, int idOffset)
{
    out.clear();
    const int type = GetFieldType(id);
    const unsigned fieldFlags = GetFieldFlags(id);
    const bool available = IsFieldAvailable(id);
    const bool group = formatFlags & formatGroup;
    const bool negated = fieldFlags & KsField::negated;
    const bool percent = fieldFlags & KsField::percent;
    CKsCountrySettings& country = KsCountry();
    std::string format;
    GetFieldFormat(format, id);
    // Points into the local string, which must stay unchanged until the last formatting call. Null
    // stands for a field without a format.
    const char* fmt = format.empty() ? nullptr : format.c_str();

    // Byte and int fields may hold a string id.
    if (type == ksTypeByte || type == ksTypeInt) {
        std::int32_t value = type == ksTypeByte ? GetFieldByte(id) : GetFieldInt(id);
        // The caller's request comes before the field's own stringId flag, and only here is the
        // offset added: value 3 with offset 200 loads string 203. An unavailable field leaves the
        // text empty.
        if (formatFlags & formatStringId) {
            if (available)
                out = KsStringTable::Load(value + idOffset);
            return;
        }
        if (fieldFlags & KsField::stringId) {
            if (available)
                out = KsStringTable::Load(value);
            return;
        }
        // A byte that is not a string id reads as yes or no, so ksTypeByte never reaches the
        // switch below.
        if (type == ksTypeByte) {
            out = KsStringTable::Load(value ? idYes : idNo);
            return;
        }
    }

    switch (type) {
    case ksTypeBool:
        out = KsStringTable::Load(GetFieldInt(id) ? idYes : idNo);
        break;
    case ksTypeInt: {
        // An unavailable number is shown as a formatted 0, unlike an unavailable text, which stays
        // empty.
        std::int32_t value = available ? GetFieldInt(id) : 0;
        if (negated)
            value = negate(value);
        // The extremes are marks, not amounts, and both signs are tested because negation may have
        // turned one into the other. An int percent field holds whole per cents: 100 is printed as
        // a number, 101 as the over-limit text.
        if (value == 2147483647 || value == -2147483647)
            out = overflowText;
        else if (percent && (value > 100 || value < -100))
            out = "> 100";
        else
            country.FormatInt(value, out, fmt, group, 0);
        break;
    }
    case ksTypeLong: {
        std::int32_t value = available ? GetFieldInt(id) : 0;
        if (negated)
            value = negate(value);
        if (value == 2147483647)
            out = overflowText;
        else
            country.FormatLong(value, out, fmt, group, 0);
        break;
    }
    case ksTypeFloat: {
        float value = available ? GetFieldFloat(id) : 0.0f;
        if (negated)
            value = -value;
        constexpr float largest = std::numeric_limits<float>::max();
        // Must come before the percent branch: there the largest float times 100 would become
        // infinity and show as over the limit instead of as overflow.
        if (value == largest || value == -largest)
            out = overflowText;
        else if (percent)
            formatPercent(value, out, [&](float v, std::string& o) { country.FormatFloat(v, o, fmt, group, 2); });
        else
            country.FormatFloat(value, out, fmt, group, 2);
        // Runs after the percent sign has been added, which does no harm because the minus is
        // still the first character: "-0.0 %" becomes "0.0 %".
        dropNegativeZero(out);
        break;
    }
    case ksTypeDouble: {
        double value = available ? GetFieldDouble(id) : 0.0;
        if (negated)
            value = -value;
        constexpr double largest = std::numeric_limits<double>::max();
        if (value == largest || value == -largest)
            out = overflowText;
        else if (percent)
            formatPercent(value, out, [&](double v, std::string& o) { country.FormatDouble(v, o, fmt, group, 2); });
        else
            country.FormatDouble(value, out, fmt, group, 2);
        dropNegativeZero(out);
        break;
    }
    case ksTypeText:
        if (available)
            out = FieldRef<std::string>(id);
        break;
    case ksTypeTime: {
        KsTime value;
        if (available)
            GetFieldTime(value, id);
        // The long date wins when both date flags are set. With no date or time flag the text
        // stays empty.
        if (formatFlags & formatLongDate)
            country.FormatDate(value, out, country.GetLongDateFormat());
        else if (formatFlags & formatShortDate)
            country.FormatDate(value, out, country.GetShortDateFormat());
        if (formatFlags & formatAppendTime) {
            std::string time;
            country.FormatTime(value, time);
            // The space only separates a date from the time, so a time alone does not start with
            // one.
            if (!out.empty())
                out += ' ';
            out += time;
        }
        break;
    }
    case ksTypeRecord:
        // A reference is shown as the target's place counted from 1, so the record at index 0
        // reads "1". A null reference gives an empty text.
        if (CKsRecord* target = GetFieldRecord(id))
            country.FormatInt(target->GetIndex() + 1, out, nullptr, group, 0);
        break;
    default:
        break;
    }
}
