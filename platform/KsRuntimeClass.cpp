#include "KsRuntimeClass.h"

#include <map>

namespace {
std::map<std::string, const KsRuntimeClass*>& registry()
{
    static std::map<std::string, const KsRuntimeClass*> classes;
    return classes;
}
}

const KsRuntimeClass KsObject::classKsObject{"KsObject", 0xFFFF, false, nullptr, nullptr};

bool KsRuntimeClass::IsDerivedFrom(const KsRuntimeClass* base) const
{
    for (const KsRuntimeClass* c = this; c; c = c->baseClass)
        if (c == base)
            return true;
    return false;
}

const KsRuntimeClass* KsRuntimeClass::FromName(const std::string& name)
{
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const KsRuntimeClass*> KsRuntimeClass::AllClasses()
{
    std::vector<const KsRuntimeClass*> all;
    for (const auto& [name, cls] : registry())
        all.push_back(cls);
    return all;
}

KsClassRegistration::KsClassRegistration(const KsRuntimeClass* cls)
{
    registry()[cls->className] = cls;
}
