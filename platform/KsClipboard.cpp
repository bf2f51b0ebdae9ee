#include "KsClipboard.h"

#include <map>

int KsClipboard::RegisterFormat(const std::string& name)
{
    static std::map<std::string, int> formats;
    auto it = formats.find(name);
    if (it != formats.end())
        return it->second;
    int id = 0xC000 + static_cast<int>(formats.size());
    formats.emplace(name, id);
    return id;
}
