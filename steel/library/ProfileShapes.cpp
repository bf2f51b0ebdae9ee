#include "ProfileShapes.h"

#include "KsClipboard.h"
#include "KsRecordList.h"
#include "ProfileLibrary.h"
#include "ProfileLayouts.h"
#include "ProfileRow.h"
#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlHUPProfil.h"
#include "StlHattProfil.h"
#include "StlIProfil.h"
#include "StlLProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"

#include <array>

namespace KsProfileShapes {
namespace {
struct ShapeInfo {
    const char* clipboardName;
    const char* listView;
    const char* formView;
    int group;
};
// In the order of the twenty clipboard formats' registration.
constexpr ShapeInfo shapes[shapeCount] = {
    {"I", "CProfil_I_ListView", "CProfil_IView", 0},
    {"Usymm. I", "CProfil_Usymm_I_ListView", "CProfil_Usymm_IView", 0},
    {"ROR", "CProfil_Ror_ListView", "CProfil_RorView", 1},
    {"HUP", "CProfil_HUP_ListView", "CProfil_HUPView", 2},
    {"U", "CProfil_U_ListView", "CProfil_UView", 3},
    {"L", "CProfil_L_ListView", "CProfil_LView", 4},
    {"DobbL", "CProfil_DobbL_ListView", "CProfil_DobbLView", 4},
    {"T", "CProfil_T_ListView", "CProfil_TView", 5},
    {"HATTE", "CProfil_HATT_ListView", "CProfil_HATTView", 6},
    {"GENERELL", "CProfil_GEN_ListView", "CProfil_GENView", 7},
};

int format(int shape, bool table)
{
    if (shape < 0 || shape >= shapeCount)
        return 0;
    const std::string name = std::string("TOVW ZediVid ") + shapes[shape].clipboardName + "-profil";
    return KsClipboard::RegisterFormat(table ? name + "tabell" : name);
}
}

int ShapeOf(int groupType, int kind)
{
    switch (groupType) {
    case 0: return kind == mixedKind ? shapeUsymmI : shapeI;
    case 1: return shapeRor;
    case 2: return shapeHUP;
    case 3: return shapeU;
    case 4: return kind == doubleAngleKind ? shapeDobbL : shapeL;
    case 5: return shapeT;
    case 6: return shapeHATT;
    case 7: return shapeGEN;
    default: return shapeNone;
    }
}

int ShapeOfTable(CProLibProfilTabell* table)
{
    CProLibProfilTabellHolder* holder = table ? table->GetHolder() : nullptr;
    auto* group = holder ? dynamic_cast<CProLibProfilGruppeHolder*>(holder->GetParentRecord()) : nullptr;
    return holder && group ? ShapeOf(group->GetGroupType(), holder->GetKind()) : shapeNone;
}

int ShapeOfRow(CProLibProfil* row)
{
    return row ? ShapeOfTable(dynamic_cast<CProLibProfilTabell*>(row->GetOwnerList())) : shapeNone;
}

int ShapeOfClass(const CProLibProfil* row)
{
    // Most derived first: the mono-symmetric I is an I, the double angle an angle.
    if (dynamic_cast<const CStlUsymm_I_Profil*>(row))
        return shapeUsymmI;
    if (dynamic_cast<const CStlProfil_I*>(row))
        return shapeI;
    if (dynamic_cast<const CStlDobbel_L_Profil*>(row))
        return shapeDobbL;
    if (dynamic_cast<const CStlProfil_L*>(row))
        return shapeL;
    if (dynamic_cast<const CStlProfil_Ror*>(row))
        return shapeRor;
    if (dynamic_cast<const CStlProfil_HUP*>(row))
        return shapeHUP;
    if (dynamic_cast<const CStlProfil_U*>(row))
        return shapeU;
    if (dynamic_cast<const CStlProfil_T*>(row))
        return shapeT;
    if (dynamic_cast<const CStlProfil_HATT*>(row))
        return shapeHATT;
    if (dynamic_cast<const CStlProfil_GEN*>(row))
        return shapeGEN;
    return shapeNone;
}

namespace {
std::array<std::pair<DialogFactory, DialogFactory>, shapeCount>& dialogs()
{
    static std::array<std::pair<DialogFactory, DialogFactory>, shapeCount> registered;
    return registered;
}
}

void RegisterDialogs(int shape, DialogFactory sectionData, DialogFactory input)
{
    if (shape >= 0 && shape < shapeCount)
        dialogs()[shape] = {std::move(sectionData), std::move(input)};
}

CKsDialog* NewSectionDialog(int shape)
{
    return shape >= 0 && shape < shapeCount && dialogs()[shape].first ? dialogs()[shape].first() : nullptr;
}

CKsDialog* NewInputDialog(int shape)
{
    return shape >= 0 && shape < shapeCount && dialogs()[shape].second ? dialogs()[shape].second() : nullptr;
}

int GroupOf(int shape)
{
    return shape >= 0 && shape < shapeCount ? shapes[shape].group : -1;
}

std::string ListViewOf(int shape)
{
    return shape >= 0 && shape < shapeCount ? shapes[shape].listView : emptyView;
}

std::string FormViewOf(int shape)
{
    return shape >= 0 && shape < shapeCount ? shapes[shape].formView : emptyView;
}

int TableFormat(int shape)
{
    return format(shape, true);
}

int RowFormat(int shape)
{
    return format(shape, false);
}

bool IsProfileFormat(int candidate, int& shape, bool& table)
{
    for (int s = 0; s < shapeCount; ++s)
        for (bool t : {true, false})
            if (candidate != 0 && format(s, t) == candidate) {
                shape = s;
                table = t;
                return true;
            }
    return false;
}

int GroupImage(int groupType)
{
    return groupType >= 0 && groupType < 8 ? 9 * groupType + 5 : unknownImage;
}

int TableImage(int groupType)
{
    return groupType >= 0 && groupType < 8 ? 9 * groupType + 8 : unknownImage;
}

int RowImage(int groupType)
{
    return groupType >= 0 && groupType < 8 ? 9 * groupType + 11 : unknownImage;
}
}

CKsDialog* CStlProfil::CreateGeometryDialog()
{
    return KsProfileShapes::NewSectionDialog(KsProfileShapes::ShapeOfClass(this));
}

CKsDialog* CStlProfil::CreateInputDialog()
{
    return KsProfileShapes::NewInputDialog(KsProfileShapes::ShapeOfClass(this));
}

CKsSpreadInfo* CStlProfil::CreateColumnLayout()
{
    return KsNewProfileColumnLayout(KsProfileShapes::ShapeOfClass(this));
}
