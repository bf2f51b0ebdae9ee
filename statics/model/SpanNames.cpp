/*
 * Builds the message texts that point the user to spans and to loads lying outside them. Spans are
 * named by their position in the owning list, counted from 1, and lengths are formatted through
 * the country settings. LoadsOutsideTheirSpans combines these helpers into one line per offending
 * load.
 */
#include "SpanNames.h"

#include "EnkLastKsRec.h"
#include "KsCountrySettings.h"
#include "KsRecordList.h"
#include "LastKsRec.h"
#include "KsStringTable.h"
#include "KsText.h"
#include "StavKsElem.h"

#include <cmath>
#include <vector>

namespace {
// The names must follow the order of the load kinds: kind 0 reads string 1127, kind 1 string 1128.
constexpr int firstKindName = 1127;   // "Jevn last", "Punktlast", ... by the load's kind
}

std::string KsSpanNames::Numbers(CKsRecordList* spans, const std::function<bool(CStavKsElem*)>& picks)
{
    std::vector<std::string> numbers;
    // Records that are skipped still count, so a number is the place in the full list.
    for (int i = 0; spans && i < spans->GetCount(); ++i)
        if (auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(i)); span && picks(span))
            numbers.push_back(std::to_string(i + 1));
    std::string text;
    // Picked positions 0, 2 and 3 give "1, 3 og 4"; two give "1 og 3", and none an empty text,
    // which Naming takes as nothing to add.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : i + 1 == numbers.size() ? " og " : ", ") + numbers[i];
    return text;
}

std::string KsSpanNames::Naming(const std::string& text, const std::string& numbers)
{
    if (numbers.empty())
        return text;
    return text + " " + KsFillPlaceholders(KsStringTable::Load(msgConcernsSpans), {numbers});
}

std::string KsSpanNames::Number(CKsRecord* span)
{
    CKsRecordList* spans = span ? span->GetOwnerList() : nullptr;
    return spans ? std::to_string(spans->IndexOf(span) + 1) : "?";
}

std::string KsSpanNames::Millimetres(float value)
{
    if (!std::isfinite(value))
        return "?";
    std::string out;
    // Whole values get no decimals and others one, so 2500 and 2500.5 keep the difference visible.
    KsCountry().FormatFloat(value, out, value == std::floor(value) ? "%.0f" : "%.1f", false, 1);
    return out;
}

std::string KsSpanNames::LoadsOutsideTheirSpans(CKsRecordList* loadCases)
{
    // The heading is returned even when no load is outside.
    std::string text = KsStringTable::Load(CEnkLastKsRec::msgOutsideSpan);
    for (int i = 0; loadCases && i < loadCases->GetCount(); ++i) {
        auto* loadCase = dynamic_cast<CLastKsRec*>(loadCases->GetRecord(i));
        CKsRecordList* loads = loadCase ? loadCase->GetLoads() : nullptr;
        for (int j = 0; loads && j < loads->GetCount(); ++j) {
            auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(j));
            // Loads that Validate faults for another reason are left out.
            if (!load || load->Validate() != CEnkLastKsRec::msgOutsideSpan)
                continue;
            text += "\n" + KsFillPlaceholders(KsStringTable::Load(msgOutsideLoad),
                                              {KsStringTable::Load(firstKindName + load->GetKind()),
                                               Number(load->GetSpan()), Millimetres(load->GetX1()),
                                               loadCase->GetFieldString(CLastKsRec::fieldName),
                                               Millimetres(load->GetSpan() ? load->GetSpan()->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f)});
        }
    }
    return text;
}
