#include "CombinationHeading.h"

#include "KombKBRec.h"
#include "KsModelIds.h"

std::string KsCombinationHeading(CKombKBRec& combination)
{
    const std::string name = combination.GetName();
    const std::string type = CKombKBRec::GetTypeText(KsModel::CombinationType(&combination));
    if (type.empty())
        return name;
    // "Ofte forekommende (Bruksgrense)": the caption "Ofte forekommende", the rest " (Bruksgrense)".
    // A generated name may end its caption with a full stop.
    const std::size_t open = type.find(" (");
    const std::string caption = type.substr(0, open);
    std::string stem = name;
    if (!stem.empty() && stem.back() == '.')
        stem.pop_back();
    if (!caption.empty() && stem.size() >= caption.size() &&
        stem.compare(stem.size() - caption.size(), caption.size(), caption) == 0)
        return open == std::string::npos ? stem : stem + type.substr(open);
    return name + " (" + type + ")";
}
