#include "SpanNames.h"

#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsText.h"
#include "StavKsElem.h"

#include <vector>

std::string KsSpanNames::Numbers(CKsRecordList* spans, const std::function<bool(CStavKsElem*)>& picks)
{
    std::vector<std::string> numbers;
    for (int i = 0; spans && i < spans->GetCount(); ++i)
        if (auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(i)); span && picks(span))
            numbers.push_back(std::to_string(i + 1));
    std::string text;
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
