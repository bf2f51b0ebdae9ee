#include "KsViewRegistry.h"

#include <map>

namespace {
std::map<std::string, KsViewFactory>& factories()
{
    static std::map<std::string, KsViewFactory> registered;
    return registered;
}
}

void KsViewRegistry::Register(const std::string& name, KsViewFactory factory)
{
    factories()[name] = std::move(factory);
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
