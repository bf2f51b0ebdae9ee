#include "KsClipboard.h"

#include <map>

namespace {
std::map<std::string, int>& formats()
{
    static std::map<std::string, int> registered;
    return registered;
}
}

int KsClipboard::RegisterFormat(const std::string& name)
{
    auto it = formats().find(name);
    if (it != formats().end())
        return it->second;
    int id = 0xC000 + static_cast<int>(formats().size());
    formats().emplace(name, id);
    return id;
}

int KsClipboard::FindFormat(const std::string& name)
{
    auto it = formats().find(name);
    return it == formats().end() ? 0 : it->second;
}

std::string KsClipboard::GetFormatName(int format)
{
    for (const auto& [name, id] : formats())
        if (id == format)
            return name;
    return {};
}
