#pragma once

// A welded I with unequal flanges read into a library as a row of its mono-symmetric I table
// (plates in metres), its constants of the three plates as a library of built-up sections
// computes them; null where the row cannot be made.

#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"
#include "StlUsymmIProfil.h"

#include <string>
#include <utility>

namespace vertratest {

inline CStlUsymm_I_Profil* WeldedIRow(CStalProfilKjoringRec* library, const std::string& name, float h, float bTop,
                                      float tTop, float bBottom, float tBottom, float tw)
{
    if (!library || !library->ReadTextLine("//STD/NOR/STL/I/USYM;   0;\t'" + name + "';\t\t'';\t'';\t'';\t 0"))
        return nullptr;
    CProLibProfilTabell* table = library->FindTable(17);
    auto* row = dynamic_cast<CStlUsymm_I_Profil*>(table ? table->FindRowByName(name) : nullptr);
    if (!row)
        return nullptr;
    using P = CStlUsymm_I_Profil;
    const std::pair<int, float> plates[] = {{P::fieldH, h},        {P::fieldBo, bTop},     {P::fieldTfo, tTop},
                                            {P::fieldBu, bBottom}, {P::fieldTfu, tBottom}, {P::fieldTw, tw}};
    for (auto [id, value] : plates)
        row->SetFieldFloat(value, id);
    const int origin = library->GetOrigin();
    library->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
    row->ComputeSectionConstants();
    library->SetFieldInt(origin, CProLibProfilKjoringRec::fieldOrigin);
    row->ComputeDerivedValues();
    return row;
}

}  // namespace vertratest
