/*
 * Keeps the view factories and the withheld names in two tables, so a view can be made from the
 * name in its class and withholding works both before and after a registration.
 */
#include "KsViewRegistry.h"

#include <map>

namespace {
// A function-local static is built on the first call, so a Register run by another file's static
// initializer finds the map ready.
std::map<std::string, KsViewFactory>& factories()
{
    static std::map<std::string, KsViewFactory> registered;
    return registered;
}

std::set<std::string>& leftOut()
{
    static std::set<std::string> names;
    return names;
}
}

void KsViewRegistry::Register(const std::string& name, KsViewFactory factory)
{
    if (!leftOut().count(name))
        factories()[name] = std::move(factory);
}

void KsViewRegistry::LeaveOut(const std::set<std::string>& names)
{
    for (const std::string& name : names)
        factories().erase(name);
    leftOut().insert(names.begin(), names.end());
}

bool KsViewRegistry::IsRegistered(const KsViewClass& viewClass)
{
    return !viewClass.IsNull() && factories().count(viewClass.name) != 0;
}

QWidget* KsViewRegistry::Create(const KsViewClass& viewClass, QWidget* parent)
{
    auto it = viewClass.IsNull() ? factories().end() : factories().find(viewClass.name);
    return it == factories().end() ? nullptr : it->second(parent);
}
