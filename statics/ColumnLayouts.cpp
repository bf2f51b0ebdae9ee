/*
 * Maps the fields of combinations, load cases, single loads and geometries to numbered columns,
 * through which their records are written and read. A binding call looks up the record or list,
 * declares the columns if it is the first such call, and then sets the main source. The two
 * whole-list layouts do all of this when their owner is set. The clipboard functions turn a kind
 * into a format id and wrap an archive's bytes in a data object.
 */
#include "ColumnLayouts.h"

#include "EnkLastKsRec.h"
#include "JevnLastKBRec.h"
#include "KombKBRec.h"
#include "KsClipboard.h"
#include "KsDataObject.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKBRec.h"
#include "SoylOpplKsElem.h"
#include "TGeomKsRec.h"

#include <iterator>

KS_IMPLEMENT_DYNAMIC(CKombKBInfo, CKsColumnSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CKombinasjonerKBListInfo, CKsColumnSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CEnkKombKBInfo, CKsColumnSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CLastKBInfo, CKsColumnSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CEnkLastKBInfo, CKsColumnSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CLasterKBListInfo, CKsColumnSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CGenGeomInfo, CKsColumnSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CSoylOpplKsInfo, CKsColumnSpreadInfo)

namespace {
// Indexed directly by Kind, so the order must match the enum: oneCombination is 9 and picks the
// tenth name.
const char* const g_formatNames[] = {
    "TOVW RaraVaver Materialdata",
    "TOVW RaraVaver Hovedgeometri",
    "TOVW RaraVaver Alle Tverrsnittsgeometrier",
    "TOVW RaraVaver En Tverrsnittsgeometri",
    "TOVW RaraVaver Alle Søylegeometrier",
    "TOVW RaraVaver En Søylegeometri",
    "TOVW RaraVaver Alle Lasttilfeller Utv",
    "TOVW RaraVaver Et Lasttilfelle Utv",
    "TOVW RaraVaver Alle Kombinasjoner",
    "TOVW RaraVaver En Kombinasjon",
};

// Gives null for a missing root, a missing list or an index outside the list; with 3 records only
// n = 0 to 2 finds one.
CKsRecord* rootListRecord(CKsRecord* root, int listId, int n)
{
    CKsRecordList** list = root ? root->GetListRef(listId) : nullptr;
    return list && *list && n >= 0 && n < (*list)->GetCount() ? (*list)->GetRecord(n) : nullptr;
}

CKsRecordList* childList(CKsRecord* record, int listId)
{
    CKsRecordList** list = record ? record->GetListRef(listId) : nullptr;
    return list ? *list : nullptr;
}
}

int KsBeamClipboard::Format(Kind kind)
{
    // All ten are registered together, so their ids follow this order whatever is asked first.
    static const bool registered = [] {
        for (const char* name : g_formatNames)
            KsClipboard::RegisterFormat(name);
        return true;
    }();
    (void)registered;
    return KsClipboard::RegisterFormat(FormatName(kind));
}

const char* KsBeamClipboard::FormatName(Kind kind)
{
    return g_formatNames[kind];
}

KsDataObject* KsBeamClipboard::MakeDataObject(Kind kind, const KsArchive& ar)
{
    auto* data = new KsDataObject;
    // The bytes are taken from the archive here, so everything must be written to it before the
    // call.
    data->SetData(Format(kind), ar.GetBytes());
    return data;
}

// Combinations ---------------------------------------------------------------------------------

void CKombKBInfo::SetCombination(KsObject* owner, CKsRecord* combination)
{
    // An index out of range arrives here as null and leaves the previous binding in place.
    if (!combination)
        return;
    // The owner is set together with the columns, so a later call with another owner changes only
    // the main source.
    if (!m_bColumns) {
        SetOwner(owner);
        SetColumn(0, CKombKsRec::fieldType, -1, nullptr);
        SetColumn(1, CKombKsRec::fieldName, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(combination);
}

void CKombKBInfo::BindRecordAt(CKsRecord* root, int n)
{
    SetCombination(root, rootListRecord(root, KsList::combinations, n));
}

bool CKombKBInfo::HasDefaultName()
{
    CKsRecord* combination = GetRecordAt(1, 0);
    return combination && combination->GetFieldString(CKombKsRec::fieldName) ==
                              combination->GetFieldDefaultText(CKombKsRec::fieldName);
}

CKsRecord* CKombKBInfo::CreateSubRecord(int)
{
    return new CKombKBRec;
}

void CKombinasjonerKBListInfo::SetOwner(KsObject* root)
{
    CKsColumnSpreadInfo::SetOwner(root);
    // An owner that is not a record casts to null, and the main source is then null too.
    auto* record = dynamic_cast<CKsRecord*>(root);
    SetMainSource(childList(record, KsList::combinations));
    SetColumn(0, CKombKsRec::fieldName, -1, nullptr);
}

void CEnkKombKBInfo::SetCombination(CKsRecord* combination, bool clipboard)
{
    if (!combination)
        return;
    if (!m_bColumns) {
        // Looked up on the first binding only: column 0 stays tied to this list, so a layout must
        // not be reused for a combination under another root.
        CKsRecordList* loadCases = KsModel::RootList(combination, KsList::loadCases);
        // The kind is stored first: its defaults for the factors run before the copied factors
        // arrive, not after them. Columns read in reverse order of declaration.
        SetColumn(1, CEnkKombKsRec::fieldGammaMax, -1, nullptr);
        SetColumn(3, CEnkKombKsRec::fieldGammaMin, -1, nullptr);
        SetColumn(4, CEnkKombKsRec::fieldPsi, -1, nullptr);
        // The clipboard choice is fixed here as well; a layout first bound with false keeps
        // showing names even if a later call passes true.
        SetColumn(0, CEnkKombKsRec::fieldLoadCase, clipboard ? positionField : CLastKsRec::fieldName, loadCases);
        // The declaration order is 1, 3, 4, 0, 2, so reading in reverse stores column 2 first,
        // then 0, 4, 3 and 1. The column number gives the place in the row, not the time of
        // storing.
        SetColumn(2, CEnkKombKsRec::fieldKind, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(childList(combination, KsList::combinationEntries));
}

void CEnkKombKBInfo::BindRecordAt(CKsRecord* root, int n, bool clipboard)
{
    SetCombination(rootListRecord(root, KsList::combinations, n), clipboard);
}

CKsRecord* CEnkKombKBInfo::CreateSubRecord(int)
{
    return new CEnkKombKsRec;
}

// Load cases -----------------------------------------------------------------------------------

void CLastKBInfo::SetLoadCase(CKsRecord* loadCase)
{
    if (!m_bColumns) {
        SetColumn(0, CLastKsRec::fieldName, -1, nullptr);
        SetColumn(1, CLastKBRec::fieldKind, -1, nullptr);
        m_bColumns = true;
    }
    // Unlike the single-load layout, this one passes a null load case on, so an index out of range
    // clears the main source instead of keeping the old one.
    SetMainSource(loadCase);
}

void CLastKBInfo::BindRecordAt(CKsRecord* root, int n)
{
    SetLoadCase(rootListRecord(root, KsList::loadCases, n));
}

CKsRecord* CLastKBInfo::CreateSubRecord(int)
{
    return new CLastKBRec;
}

void CEnkLastKBInfo::SetLoadCase(CKsRecord* loadCase)
{
    if (!loadCase)
        return;
    if (!m_bColumns) {
        // The span list is also fetched just once, from the root of the first load case bound.
        CKsRecordList* spans = KsModel::RootList(loadCase, KsList::spans);
        // The kind is stored first (declared last): a new kind makes a new record of that kind,
        // which starts from the kind's own values, so the copied values must come after it.
        SetColumn(1, CEnkLastKsRec::fieldSpan, positionField, spans);
        SetColumn(2, CEnkLastKsRec::fieldDirection, -1, nullptr);
        SetColumn(3, CEnkLastKsRec::fieldX1, -1, nullptr);
        SetColumn(4, CEnkLastKsRec::fieldExtent, -1, nullptr);
        SetColumn(5, CEnkLastKsRec::fieldValue, -1, nullptr);
        SetColumn(6, CEnkLastKsRec::fieldValue2, -1, nullptr);
        SetColumn(0, CEnkLastKsRec::fieldKind, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(childList(loadCase, KsList::singleLoads));
}

void CEnkLastKBInfo::BindRecordAt(CKsRecord* root, int n)
{
    SetLoadCase(rootListRecord(root, KsList::loadCases, n));
}

CKsRecord* CEnkLastKBInfo::CreateSubRecord(int)
{
    // A new row starts as this type whatever its kind; storing the kind column is what can change
    // it.
    return new CJevnLastKBRec;
}

void CLasterKBListInfo::SetOwner(KsObject* root)
{
    CKsColumnSpreadInfo::SetOwner(root);
    SetMainSource(childList(dynamic_cast<CKsRecord*>(root), KsList::loadCases));
    SetColumn(0, CLastKsRec::fieldName, -1, nullptr);
}

// Geometries -----------------------------------------------------------------------------------

void CGenGeomInfo::SetGeometry(CKsRecord* geometry, bool clipboard)
{
    if (!m_bColumns) {
        // The last field is included, so the clipboard form declares fields 0 to 7 and the other
        // form 0 to 8. The form chosen at the first binding stays.
        const int last = clipboard ? CTGeomKsRec::fieldValue7 : CTGeomKsRec::fieldDefault;
        for (int field = 0; field <= last; ++field)
            SetColumn(field, field, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(geometry);
}

void CSoylOpplKsInfo::SetColumnGeometry(CKsRecord* columnGeometry)
{
    if (!m_bColumns) {
        // Field numbers serve as column numbers, so renumbering the fields would also move the
        // columns.
        for (int field = CSoylOpplKsElem::fieldName; field <= CSoylOpplKsElem::fieldInnerDiameter; ++field)
            SetColumn(field, field, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(columnGeometry);
}
