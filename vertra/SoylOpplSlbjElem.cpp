/*
 * Implements a column that may take its stiffness and name from a linked steel profile, with its
 * printout, clipboard form and choice of profile. The link points into the list of profile copies
 * held by the root record and is stored as a position there. A chosen profile goes from
 * KsTakeColumnProfile through SetColumnProfile to the profile field, whose change notice runs
 * ApplyProfile to fill in the other fields. Reading from the clipboard stores the link without
 * that last step.
 */
#include "SoylOpplSlbjElem.h"

#include "Administrators.h"
#include "KsArchive.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsPrintTables.h"
#include "KsRecordInfo.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "ProLibApp.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "SoyleGeomKBList.h"
#include "StalGeomKBRec.h"
#include "SteelNeighbours.h"
#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlHUPProfil.h"
#include "StlHattProfil.h"
#include "StlIProfil.h"
#include "StlLProfil.h"
#include "StlProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"
#include "VertraModel.h"

#include <memory>

KS_IMPLEMENT_SERIAL(CSoylOpplSlbjElem, CSoylOpplKsElem, 510)
KS_IMPLEMENT_DYNAMIC(CSoylOpplSlbjInfo, CSoylOpplKsInfo)

namespace {
constexpr int msgWriteData = 27446;  // "Skrive data"
// Report texts: the statics' column texts, and this program's (VertraTexts.inc).
enum Text : int {
    generalColumn = 18107, columnKind = 18108, hColumnKind = 18109, columnLength = 18110, hLs = 18111,
    secondMoment = 18112, hIs = 18113, fixityFactor = 18114, hKs = 18115, modulus = 18116, hEs = 18117,
    hMm = 18002, hMm4 = 18018, hMpa = 18100,
    columnKindBase = 1701,  // + type: "Generell" (3), "Stålprofil" (4)
    steelColumn = 8780, identification = 8781, hIdentification = 8782,
};

// A link alone is not enough: a column of another kind may still hold one, and it is then ignored
// both when applying and when printing.
bool linkedProfileApplies(CSoylOpplSlbjElem* column)
{
    return column->GetFieldInt(CSoylOpplKsElem::fieldKind) == CSoylOpplSlbjElem::steelProfile &&
           column->GetProfile() != nullptr;
}

}  // namespace

CProLibProfil* KsNewProfileOfTableKind(int kind)
{
    // The profile-table kinds of the shapes: each kind's rows are of its shape's class.
    switch (kind) {
    case 0: return new CStlHEAProfil;
    case 3: return new CStlINPProfil;
    case 5: return new CStlProfil_Ror;
    case 6: case 7: case 8: return new CStlProfil_HUP;
    case 9: return new CStlUNPProfil;
    case 10: case 11: case 12: return new CStlProfil_U;
    case 13: case 14: return new CStlProfil_L;
    case 15: case 16: return new CStlProfil_T;
    case 17: return new CStlUsymm_I_Profil;
    case 18: return new CStlDobbel_L_Profil;
    case 19: return new CStlProfil_HATT;
    case 20: return new CStlProfil_GEN;
    default: return kind < 0 ? nullptr : new CStlProfil_I;
    }
}

// Column -----------------------------------------------------------------------------------------

void CSoylOpplSlbjElem::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CSoylOpplKsElem::DescribeFields(pDX);
    AddRecordField(pDX, &m_profile, fieldProfile, 0);
    AddFloatField(pDX, &m_fModulus, fieldModulus, hasDefault | fixedLower | userLower | userUpper, 0, "%.0f",
                  210000.0f, 100.0f, 0.0f, 100.0f, 1e6f);
}

// Turns a stored position back into the linked copy. With three copies, 0 to 2 give a record while
// -1 and 3 give null, as does a root without the list. Both the slot and the list it points to may
// be null.
CKsRecord* CSoylOpplSlbjElem::GetReferencedRecord(int id, int storedIndex)
{
    if (id != fieldProfile)
        return CSoylOpplKsElem::GetReferencedRecord(id, storedIndex);
    CKsRecord* root = GetRoot();
    CKsRecordList** slot = root && storedIndex >= 0 ? root->GetListRef(KsProfileCopyRoot::copyListId) : nullptr;
    CKsRecordList* copies = slot ? *slot : nullptr;
    return copies && storedIndex < copies->GetCount() ? copies->GetRecord(storedIndex) : nullptr;
}

bool CSoylOpplSlbjElem::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (id == fieldProfile) {
        // The profile is applied when the change asks for checkAfter and changeNoApply is not set,
        // so a caller can store a link and keep the column's present values.
        if ((flags & KsChange::checkAfter) && !(flags & changeNoApply))
            ApplyProfile();
        return true;
    }
    return CSoylOpplKsElem::OnFieldChanged(value, flags, destination, id);
}

CProLibProfil* CSoylOpplSlbjElem::GetProfile() { return dynamic_cast<CProLibProfil*>(GetFieldRecord(fieldProfile)); }

// Copies the second moment about the y axis and the name into the column's own fields, where they
// can later be edited apart from the profile. Nothing changes unless the column is of the steel
// kind and its profile is a CStlProfil.
void CSoylOpplSlbjElem::ApplyProfile()
{
    if (!linkedProfileApplies(this))
        return;
    auto* steel = dynamic_cast<CStlProfil*>(GetProfile());
    if (!steel)
        return;
    constexpr int elastic = 3;
    const double mm4 = 1e12;
    // The factor turns m⁴ into mm⁴: 1.943e-5 becomes 19430000. Neither this field nor the name is
    // fieldProfile, so OnFieldChanged passes both to the base class and does not apply the profile
    // again.
    ChangeFieldFloat(static_cast<float>(steel->GetSecondMoment(CStlProfil::axisY, elastic, nullptr) * mm4),
                     KsChange::checkAfter, nullptr, fieldI);
    ChangeFieldString(steel->GetFieldString(CProLibProfil::fieldName), KsChange::checkAfter, nullptr, fieldName);
}

CKsChangeView* CSoylOpplSlbjElem::GetChangeView(int index, bool existingOnly)
{
    // Asked before the view is fetched, because afterwards a new view could not be told from an
    // existing one, and the setup and clipboard format belong to a new one.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsElemData::GetChangeView(index, existingOnly);
    if (!view || existingOnly)
        return view;
    if (made) {
        KsBeamViews::Setup(view, "CSoylOpplSlbjView", 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
        view->AddClipboardFormat(KsVertra::FormatId(KsVertra::oneColumnFormat));
    }
    // Set at each request that may create a view, since the kind can have changed since the last
    // one. Bit 0 is cleared for steel and set otherwise, the other bits staying: 5 becomes 4 for
    // steel, and 4 becomes 5 for a general column.
    const bool steel = GetFieldInt(fieldKind) == steelProfile;
    view->SetGraphicViewFlags(steel ? view->GetGraphicViewFlags() & ~1u : view->GetGraphicViewFlags() | 1u, false);
    return view;
}

// The status is 0 just for a steel column without a profile; a general column needs none.
int CSoylOpplSlbjElem::GetDataStatus(CKsChangeView*)
{
    return GetFieldInt(fieldKind) != steelProfile || GetProfile() ? 1 : 0;
}

void CSoylOpplSlbjElem::Print(KsPrintTables& file)
{
    const bool steel = linkedProfileApplies(this);
    const std::string id = GetFieldString(fieldName);
    const std::string profileName = steel ? GetProfile()->GetFieldString(CProLibProfil::fieldName) : id;
    // Can be true for a steel column only, as a general one uses its own name for both. The
    // heading then shows the profile's name, and an extra column shows the column's.
    const bool renamed = profileName != id;
    KsPrintLabelledHeading(file, steel ? steelColumn : generalColumn, profileName, -1);
    const int group = file.AddGroup({this, KsGroupSource::record}, 0, 0, 0, 0, 0, 0, KsGroupFlag::numberedTitle);
    if (renamed)
        file.AddGroupColumn(group, fieldName, identification, hIdentification, 0);
    file.AddGroupColumn(group, fieldKind, columnKind, hColumnKind, 0, columnKindBase);
    file.AddGroupColumn(group, fieldLength, columnLength, hLs, hMm);
    file.AddGroupColumn(group, fieldI, secondMoment, hIs, hMm4);
    file.AddGroupColumn(group, fieldFixity, fixityFactor, hKs, 0);
    file.AddGroupColumn(group, fieldModulus, modulus, hEs, hMpa);
    file.WriteGroups();
}

// Clipboard --------------------------------------------------------------------------------------

void CSoylOpplSlbjElem::WriteClipboardRecord(KsArchive& ar)
{
    CSoylOpplKsElem::WriteClipboardRecord(ar);
    // The linked profile follows the base class's data, and ReadClipboardRecord must read in the
    // same order.
    KsWriteLinkedProfile(ar, this, GetProfile());
}

void CSoylOpplSlbjElem::ReadClipboardRecord(KsArchive& ar)
{
    CSoylOpplKsElem::ReadClipboardRecord(ar);
    // The kind comes first because it decides which class is to read the rest. A negative one ends
    // the reading here, with the link untouched.
    const int kind = ar.ReadInt32();
    std::unique_ptr<CProLibProfil> profile(KsNewProfileOfTableKind(kind));
    if (!profile)
        return;
    // The values read with the row stay: the link is stored without applying the profile.
    if (CProLibProfil* copy = KsReadLinkedProfile(ar, this, std::move(profile)))
        ChangeFieldRecord(copy, 0, nullptr, fieldProfile);
    if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
        app->VerifyDocumentProfiles(GetDocument());
}

// Holds the same bytes as WriteClipboardRecord gives, under the one-column format. The object is
// handed over to the caller, and no pointer to it is kept here.
KsDataObject* CSoylOpplSlbjElem::CreateClipboardData()
{
    KsArchive ar;
    WriteClipboardRecord(ar);
    auto* data = new KsDataObject;
    data->SetData(KsVertra::FormatId(KsVertra::oneColumnFormat), ar.GetBytes());
    return data;
}

// The owning list does the pasting; this column only finds it, and nothing happens without the
// list or data in the one-column format.
void CSoylOpplSlbjElem::Paste(KsDataObject* data)
{
    const std::string* one = data ? data->GetData(KsVertra::FormatId(KsVertra::oneColumnFormat)) : nullptr;
    if (auto* list = dynamic_cast<CSoyleGeomKBList*>(GetOwnerList()); list && one)
        list->PasteFromHandle(*one);
}

// Layout and the choice of a profile ---------------------------------------------------------------

bool CSoylOpplSlbjInfo::SetColumnProfile(CProLibProfil* profile)
{
    // Links the record that FindOrAddProfile returns, not the argument as such, because
    // GetReferencedRecord looks links up in the root's copy list. Success means that the column
    // really holds that record afterwards.
    CKsDataSource* source = GetMainSource();
    auto* column = source ? dynamic_cast<CSoylOpplSlbjElem*>(source->GetRecord(0)) : nullptr;
    KsProfileCopyRoot* copies = column ? KsProfileCopyRootOf(column) : nullptr;
    CProLibProfil* copy = copies ? copies->FindOrAddProfile(profile) : nullptr;
    if (!copy)
        return false;
    column->ChangeFieldRecord(copy, KsChange::checkAfter, nullptr, CSoylOpplSlbjElem::fieldProfile);
    return column->GetProfile() == copy;
}

bool KsTakeColumnProfile(CTovDocument* document, CSoylOpplSlbjElem* column, CProLibProfil* profile)
{
    // Refused before any message is sent, so the begin and end messages below always come in
    // pairs. A profile that is not a CStlProfil is turned away because ApplyProfile could take
    // nothing from it.
    if (!document || !column || !dynamic_cast<CStlProfil*>(profile))
        return false;
    CSoylOpplSlbjInfo info;
    info.SetColumnGeometry(column);
    document->SendToAllViews(KsViewMsg::bulkChangeBegins, 0, 0);
    bool taken = false;
    {
        // The inner block closes the undo action before the views are told that the bulk change
        // has ended.
        KsUndoActionScope action(document->GetUndoList(), msgWriteData);
        taken = info.SetColumnProfile(profile);
    }
    document->SendToAllViews(KsViewMsg::bulkChangeEnded, 0, 0);
    return taken;
}
