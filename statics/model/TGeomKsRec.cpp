/*
 * Keeps the cross-section values of a member, such as area and two second moments of area, as
 * record fields, and enforces the rules for changing them. CTGeomKsRec binds its members to field
 * ids, adapts loading to the file version and treats a field change as a change of geometry.
 * CTGeomKBRec builds on it with unique names, a single default per list, a derived Iz on load, a
 * view and a tree node. Its field-change handler deals with the special fields first and passes
 * the rest to the base.
 */
#include "TGeomKsRec.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "AppAdministrator.h"
#include "KsArchive.h"
#include "KsDocument.h"
#include "KsDrawColours.h"
#include "KsDrawing.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "TekKjoringRec.h"
#include "KsViewInterfaces.h"

KS_IMPLEMENT_SERIAL(CTGeomKsRec, CKsElemData, 510)
KS_IMPLEMENT_SERIAL(CTGeomKBRec, CTGeomKsRec, 510)

void CTGeomKsRec::OnAttach(bool reading)
{
    // A new record always gets its kind number, a record being read only when the stored one
    // differs. This comes before the base call, so the base attaches a record whose kind is
    // already right.
    if (!reading || GetFieldInt(fieldKind) != GetKindNumber())
        SetFieldInt(GetKindNumber(), fieldKind);
    CKsElemData::OnAttach(reading);
}

bool CTGeomKsRec::CheckVersion(int& loadFlags)
{
    if (!CKsElemData::CheckVersion(loadFlags))
        return false;
    // The flag is added to those the base has set. Without a document there is no file version to
    // compare, and the flags stay as they are.
    if (GetDocument() && GetFileVersion() <= lastVersionOfOldForm)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CTGeomKsRec::IsFieldStored(int id)
{
    // Files older than the default mark hold no value for it, so it must be reported as not
    // stored.
    if (id == fieldDefault && GetDocument() && GetFileVersion() < firstVersionWithDefault)
        return false;
    return CKsElemData::IsFieldStored(id);
}

void CTGeomKsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    const unsigned limited = hasDefault | fixedLower | userLower | userUpper;
    CKsElemData::DescribeFields(pDX);
    AddStringField(pDX, &m_strName, fieldName, hasDefault, 0, "Navn på tverrsnittsgeometri");
    AddIntField(pDX, &m_nKind, fieldKind, selectsClass);
    // Defaults: a 300 × 600 mm rectangle, A = 0.3·0.6 m², Iz = 600·300³/12, I = 300·600³/12.
    AddFloatField(pDX, &m_fArea, fieldArea, limited, 0, "%.2e", 180000.0f, 0.0f, 0, 100.0f, 1e8f);  // mm²
    AddFloatField(pDX, &m_fIz, fieldIz, limited, 0, "%.2e", 1.35e9f, 100.0f, 0, 100.0f, 1e15f);    // mm⁴
    AddFloatField(pDX, &m_fI, fieldI, limited, 0, "%.2e", 5.4e9f, 100.0f, 0, 100.0f, 1e15f);       // mm⁴
    AddFloatField(pDX, &m_fValue5, fieldValue5, hasDefault, 0, nullptr, 0.0f);
    AddFloatField(pDX, &m_fValue6, fieldValue6, hasDefault, 0, nullptr, 0.0f);
    AddFloatField(pDX, &m_fValue7, fieldValue7, hasDefault, 0, nullptr, 0.0f);
    AddBoolField(pDX, &m_bDefault, fieldDefault, hasDefault, 0, 0);
}

void CTGeomKsRec::AfterDescribeFields(CKsRecordInfo* info)
{
    CKsElemData::AfterDescribeFields(info);
    // Runs after the base so that the root can adjust the finished descriptions; without such a
    // root the base's result stands.
    if (CTekKjoringRec* root = KsModel::TekRoot(this))
        root->SetupFieldFormats(info, this, KsList::geometries);
}

bool CTGeomKsRec::OnFieldChanged(void*, unsigned, CKsDataDestination*, int)
{
    // Never refuses a change, whichever field it concerns.
    OnGeometryChanged();
    return true;
}

void CTGeomKsRec::SetDefault(bool value)
{
    ChangeFieldInt(value ? 1 : 0, KsChange::checkAfter, nullptr, fieldDefault);
}

void CTGeomKBRec::Serialize(KsArchive& ar)
{
    CTGeomKsRec::Serialize(ar);
    if (ar.IsLoading())
        if (KsModel::IsBeamProgramFile(this))
            SetFieldFloat(0.25f * GetFieldFloat(fieldI), fieldIz);
}

// Leaves this record as the only possible default in its owner list; a record without a list
// changes nothing.
void CTGeomKBRec::ClearOtherDefaults()
{
    CKsRecordList* list = GetOwnerList();
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* other = dynamic_cast<CTGeomKsRec*>(list->GetRecord(i)); other && other != this && other->IsDefault())
            other->SetDefault(false);
}

bool CTGeomKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    bool before = flags & KsChange::checkBefore;
    bool after = flags & KsChange::checkAfter;
    // Only a nonzero value clears the other marks. Storing 0 goes on to the base, so clearing a
    // mark does not set off another round of clearing.
    if (id == fieldDefault && value && *static_cast<std::int32_t*>(value)) {
        ClearOtherDefaults();
        return true;
    }
    if (id == fieldArea && after) {
        // The root's hook hears of the new area before the base handles the geometry change.
        if (auto* hooks = dynamic_cast<KsGeometryRootHooks*>(GetRoot()))
            hooks->OnGeometryAreaChanged(this);
        return CTGeomKsRec::OnFieldChanged(value, flags, destination, id);
    }
    if (id == fieldName && value && (after || (before && (flags & KsChange::fromView)))) {
        CKsRecordList* list = GetOwnerList();
        // A record outside a list has no names to clash with and counts as unique.
        bool unique = !list || list->IsNameUnique(this, fieldName, *static_cast<std::string*>(value));
        // Before a typed store a duplicate is refused; after a store (a paste) it is only shown.
        return unique || after;
    }
    return CTGeomKsRec::OnFieldChanged(value, flags, destination, id);
}

void CTGeomKBRec::OnReplaced(CKsRecord* old)
{
    CopyFieldsFrom(old, fieldDefault + 1, true);
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CTGeomKBRec::GetChangeView(int index, bool existingOnly)
{
    // Asked before the base call, since afterwards a new view could not be told from an existing
    // one. Only a new view is set up and given the clipboard format.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CTGeomKsRec::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    KsBeamViews::Setup(view, "CGenGeomView", 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
    view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::oneGeometry));
    return view;
}

CTovTreeNode* CTGeomKBRec::CreateTreeNode(int)
{
    return new CTovListItemNode;
}

void CTGeomKsRec::DrawLabel(CKsDrawing* drawing, float x, float y, int, float offset)
{
    if (!drawing)
        return;
    drawing->SetTextColor(KsDrawColours::Get(KsDrawColours::label), true);
    drawing->SetTextAlign(6, true);
    drawing->SetBkMode(1, true);
    drawing->TextOut(x, y, "AI");
    // Passes false where the first call passed true: the two alignment calls share one restore
    // below.
    drawing->SetTextAlign(0, false);
    drawing->TextOut(x + offset, y, GetFieldString(fieldName));
    drawing->RestoreBkMode();
    drawing->RestoreTextAlign();
    drawing->RestoreTextColor();
}

// Draws the same mark as DrawLabel, without the name; the last two arguments do not affect it.
void CTGeomKBRec::DrawSketch(CKsDrawing* drawing, float x, float y, float, float)
{
    if (!drawing)
        return;
    drawing->SetTextColor(KsDrawColours::Get(KsDrawColours::label), true);
    drawing->SetTextAlign(6, true);
    drawing->SetBkMode(1, true);
    drawing->TextOut(x, y, "AI");
    drawing->RestoreBkMode();
    drawing->RestoreTextAlign();
    drawing->RestoreTextColor();
}
