#include "KsRuntimeClass.h"

#include <map>
#include <utility>

namespace {
std::map<std::string, const KsRuntimeClass*>& registry()
{
    static std::map<std::string, const KsRuntimeClass*> classes;
    return classes;
}

std::map<std::pair<int, std::string>, const KsRuntimeClass*>& programRegistry()
{
    static std::map<std::pair<int, std::string>, const KsRuntimeClass*> classes;
    return classes;
}

int g_runningProgram = 0;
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
    if (g_runningProgram != 0) {
        auto own = programRegistry().find({g_runningProgram, name});
        if (own != programRegistry().end())
            return own->second;
    }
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

KsClassRegistration::KsClassRegistration(const KsRuntimeClass* cls, int program)
{
    programRegistry()[{program, cls->className}] = cls;
}

void KsRuntimeClass::SetRunningProgram(int program) { g_runningProgram = program; }

int KsRuntimeClass::GetRunningProgram() { return g_runningProgram; }
