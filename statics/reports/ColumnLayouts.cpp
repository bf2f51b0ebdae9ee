/*
 * Sets up which record fields stand in which column for the beam's combinations, load cases,
 * geometries, material, spans and nodes, and wraps archive bytes for the clipboard. Where a layout
 * keeps a column flag, its first effective binding declares the columns and later ones only move
 * the main source. The BindRecordAt methods first find the record by its index in a root list. A
 * row's columns are read in reverse order of declaration, so reordering SetColumn calls changes
 * the clipboard's bytes. The span layout writes a nested block, with the segment layout inside it
 * where the program has segments.
 */
#include "ColumnLayouts.h"

#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "JevnLastKBRec.h"
#include "KombKBRec.h"
#include "KsClipboard.h"
#include "KnuteOpplKBElem.h"
#include "KsDataObject.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKBRec.h"
#include "SoylOpplKsElem.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "YtreFriRec.h"

#include <iterator>

KS_IMPLEMENT_DYNAMIC(CKombKBInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CGenMatKBInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CKombinasjonerKBListInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CEnkKombKBInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CLastKBInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CEnkLastKBInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CLasterKBListInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CGenGeomInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CSoylOpplKsInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CStavAvsVariabInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CStavKBClipInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CKnuteOpplVKBClipInfo, CKsSpreadInfo)

namespace {
// Indexed by Kind, so the strings must keep the order of the enum: oneLoadCase is 7 and picks the
// eighth string, "Et Lasttilfelle Utv".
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

// Answers null for a null root, an absent list or an index outside it: with three records, 0 to 2
// give a record and -1 or 3 give null. The binding methods pass that null on, and each target
// decides what it means.
CKsRecord* rootListRecord(CKsRecord* root, int listId, int n)
{
    CKsRecordList** list = root ? root->GetListRef(listId) : nullptr;
    return list && *list && n >= 0 && n < (*list)->GetCount() ? (*list)->GetRecord(n) : nullptr;
}

// GetListRef gives the address of the record's list pointer, so both that address and the pointer
// behind it can be null; callers see one null for either case.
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
    // Registers the name once more to get its id, which relies on a repeated name giving the id it
    // got the first time.
    return KsClipboard::RegisterFormat(FormatName(kind));
}

const char* KsBeamClipboard::FormatName(Kind kind)
{
    // There is no range check: kind must be one of the ten enumerators.
    return g_formatNames[kind];
}

// The object is created here and not kept, so it passes to the caller. Format runs before the
// bytes are attached, which also registers all ten formats on the first use.
KsDataObject* KsBeamClipboard::MakeDataObject(Kind kind, const KsArchive& ar)
{
    auto* data = new KsDataObject;
    data->SetData(Format(kind), ar.GetBytes());
    return data;
}

// Combinations ---------------------------------------------------------------------------------

void CKombKBInfo::SetCombination(KsObject* owner, CKsRecord* combination)
{
    // A null combination leaves the earlier binding as it was, so BindRecordAt with an index
    // outside the list does not unbind the layout.
    if (!combination)
        return;
    // The owner is set together with the columns, so a later call with another owner still keeps
    // the first one.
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

// Compares the bound combination's name with the default text the record itself gives for that
// field; with no record in the name column's first row the answer is false.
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
    CKsSpreadInfo::SetOwner(root);
    auto* record = dynamic_cast<CKsRecord*>(root);
    // A root that is not a record ends up as a null main source, since childList accepts the null
    // from the cast.
    SetMainSource(childList(record, KsList::combinations));
    SetColumn(0, CKombKsRec::fieldName, -1, nullptr);
}

// The clipboard flag counts only while the columns are being declared. An object first bound for
// display keeps showing names even if it is later bound with clipboard true, so each form needs
// its own object.
void CEnkKombKBInfo::SetCombination(CKsRecord* combination, bool clipboard)
{
    if (!combination)
        return;
    if (!m_bColumns) {
        // The load-case list is looked up once, from the first combination bound, and column 0
        // keeps using it for combinations bound later.
        CKsRecordList* loadCases = KsModel::RootList(combination, KsList::loadCases);
        // Columns read in reverse order of declaration: kind, load case, ψ, γ_min, γ_max. A
        // pasted kind leaves the factors alone, so the order only fixes the clipboard's bytes.
        SetColumn(1, CEnkKombKsRec::fieldGammaMax, -1, nullptr);
        SetColumn(3, CEnkKombKsRec::fieldGammaMin, -1, nullptr);
        SetColumn(4, CEnkKombKsRec::fieldPsi, -1, nullptr);
        SetColumn(0, CEnkKombKsRec::fieldLoadCase, clipboard ? positionField : CLastKsRec::fieldName, loadCases);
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

int CEnkKombKBInfo::IsCellDisabled(int column, int row)
{
    if (column == 0)
        return 0;
    // The row equal to the count is the spare row and has no record. With three entries, row 3
    // answers 0 for column 0 and 1 for columns 1 to 4, so a new entry has to begin with its load
    // case.
    CKsRecord* entry = m_pMainSource && row >= 0 && row < m_pMainSource->GetCount() ? m_pMainSource->GetRecord(row)
                                                                                    : nullptr;
    if (!entry)
        return 1;
    // In an existing row only column 4 can be disabled: kind 0 answers 1, any other kind 0.
    return column == 4 && entry->GetFieldInt(CEnkKombKsRec::fieldKind) == 0;
}

// Load cases -----------------------------------------------------------------------------------

void CLastKBInfo::SetLoadCase(CKsRecord* loadCase)
{
    // Unlike the combination layout this one does not stop at null: an index outside the list
    // makes the main source null instead of keeping the earlier load case.
    if (!m_bColumns) {
        SetColumn(0, CLastKsRec::fieldName, -1, nullptr);
        SetColumn(1, CLastKBRec::fieldKind, -1, nullptr);
        m_bColumns = true;
    }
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
    // Checked before the columns, because the span list is looked up through the load case; a null
    // would otherwise use up the one-time setup without a span list.
    if (!loadCase)
        return;
    if (!m_bColumns) {
        CKsRecordList* spans = KsModel::RootList(loadCase, KsList::spans);
        // The kind is stored first (declared last): a new kind makes a new record of that kind,
        // which starts from the kind's own values, so the copied values must come after it.
        SetColumn(1, CEnkLastKsRec::fieldSpan, positionField, spans);
        // With columns 1 to 6 declared in rising order and 0 last, a row is read as 0, 6, 5, 4, 3,
        // 2, 1: the kind first and the span at the end.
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
    return new CJevnLastKBRec;
}

int CEnkLastKBInfo::IsCellDisabled(int column, int row)
{
    if (column == 1)
        return 0;
    CKsRecord* load = m_pMainSource && row >= 0 && row < m_pMainSource->GetCount() ? m_pMainSource->GetRecord(row)
                                                                                   : nullptr;
    if (!load)
        return 1;
    // Worked cases for a load that has a span: a uniform load disables columns 3, 4 and 6, an
    // axial one 2, 4 and 6, and a trapezoid none. Without a span, columns 0 and 5 are disabled as
    // well, whatever the kind.
    const int kind = load->GetFieldInt(CEnkLastKsRec::fieldKind);
    switch (column) {
    case 2: return kind == CEnkLastKsRec::kindAxial;
    case 3: return kind == CEnkLastKsRec::kindUniform;
    case 4:
    case 6: return kind != CEnkLastKsRec::kindTrapezoid;
    case 0:
    case 5: return load->GetFieldRecord(CEnkLastKsRec::fieldSpan) == nullptr;
    default: return 0;
    }
}

void CLasterKBListInfo::SetOwner(KsObject* root)
{
    CKsSpreadInfo::SetOwner(root);
    SetMainSource(childList(dynamic_cast<CKsRecord*>(root), KsList::loadCases));
    SetColumn(0, CLastKsRec::fieldName, -1, nullptr);
}

// Geometries -----------------------------------------------------------------------------------

void CGenGeomInfo::SetGeometry(CKsRecord* geometry, bool clipboard)
{
    if (!m_bColumns) {
        const int last = clipboard ? CTGeomKsRec::fieldValue7 : CTGeomKsRec::fieldDefault;
        // The field number doubles as the column number, so the field constants must run without
        // gaps from 0. The clipboard form stops at 7, the other at 8, and as with the combinations
        // the first binding settles which one the object has.
        for (int field = 0; field <= last; ++field)
            SetColumn(field, field, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(geometry);
}

void CGenMatKBInfo::SetRoot(CKsRecord* root)
{
    CKsRecordList* materials = KsModel::RootList(root, KsList::materials);
    // A root without materials leaves the columns undeclared and any earlier material bound, so a
    // later call can still do the setup.
    if (!materials || materials->GetCount() == 0)
        return;
    if (!m_bColumns) {
        SetColumn(0, CGenMatKsRec::fieldModulus, -1, nullptr);
        SetColumn(1, CGenMatKsRec::fieldDensity, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(materials->GetRecord(0));
}

void CSoylOpplKsInfo::SetColumnGeometry(CKsRecord* columnGeometry)
{
    if (!m_bColumns) {
        // Column and field share one number here too; a field added between the two ends would
        // become a column and lengthen the clipboard's row.
        for (int field = CSoylOpplKsElem::fieldName; field <= CSoylOpplKsElem::fieldInnerDiameter; ++field)
            SetColumn(field, field, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(columnGeometry);
}

// Main geometry ---------------------------------------------------------------------------------

void CStavAvsVariabInfo::SetSpan(CKsRecord* span)
{
    if (!span)
        return;
    if (!m_bColumns) {
        using Segment = CStavAvsVariabRec;
        CKsRecordList* geometries = KsModel::RootList(span, KsList::geometries);
        // Read as declared backwards: the start geometry before the end geometry, which choosing
        // the start geometry would otherwise overwrite.
        SetColumn(5, Segment::fieldHorizontalHinge, -1, nullptr);
        SetColumn(4, Segment::fieldHinge, -1, nullptr);
        SetColumn(3, Segment::fieldX2, -1, nullptr);
        SetColumn(2, Segment::fieldEndGeometry, positionField, geometries);
        SetColumn(1, Segment::fieldX1, -1, nullptr);
        SetColumn(0, Segment::fieldGeometry, positionField, geometries);
        m_bColumns = true;
    }
    SetMainSource(childList(span, KsList::segments));
}

void CStavAvsVariabInfo::ReadRowsAppend(KsArchive& ar)
{
    const int count = ReadRowCount(ar);
    auto* segments = dynamic_cast<CKsRecordList*>(m_pMainSource);
    // A span with one segment and a count of 3 takes row 0 into that segment and gets two more
    // appended for rows 1 and 2. The size is tested again after AddTail, so a row that still has
    // no segment is passed to ReadRow with true instead of a missing index being used.
    for (int row = 0; row < count; ++row) {
        if (segments && row >= segments->GetCount())
            segments->AddTail(nullptr);
        ReadRow(row, !segments || row >= segments->GetCount(), ar);
    }
    // Segments beyond the copied ones (a span made with more) go; the first always stays.
    while (segments && count > 0 && segments->GetCount() > count)
        segments->RemoveAtIndex(segments->GetCount() - 1);
}

CKsRecord* CStavAvsVariabInfo::CreateSubRecord(int)
{
    return new CStavAvsVariabRec;
}

namespace {
constexpr int spanColumnLength = 0;
constexpr int spanColumnKind = 7;

// A program without segments copies a span's geometry as its index in the geometry list.
bool copiesGeometryIndex() { return KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::segments); }
}

// Must run before WriteBlock or ReadBlock: they take the spans from the main source and reach the
// nodes and geometries through the owner.
void CStavKBClipInfo::SetOwner(KsObject* root)
{
    CKsSpreadInfo::SetOwner(root);
    SetMainSource(childList(dynamic_cast<CKsRecord*>(root), KsList::spans));
    // The kind is read first: a new kind replaces the span by one of that kind.
    SetColumn(spanColumnLength, CStavKsElem::fieldLength, -1, nullptr);
    SetColumn(spanColumnKind, CStavKsElem::fieldKind, -1, nullptr);
}

// All span rows come first, then one tail per span. Two spans give the rows of both, then the
// geometry part and right-span position of span 0, then the same for span 1. ReadBlock takes the
// parts in this order, so the two must change together.
void CStavKBClipInfo::WriteBlock(KsArchive& ar)
{
    WriteRows(ar);
    auto* spans = dynamic_cast<CKsRecordList*>(m_pMainSource);
    CKsRecordList* nodes = KsModel::RootList(dynamic_cast<CKsRecord*>(m_pOwner), KsList::nodes);
    CKsRecordList* geometries = KsModel::RootList(dynamic_cast<CKsRecord*>(m_pOwner), KsList::geometries);
    for (int i = 0; spans && i < spans->GetCount(); ++i) {
        if (copiesGeometryIndex()) {
            auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(i));
            CKsRecord* geometry = span ? span->GetGeometryAt(0.0f, false) : nullptr;
            // Here -1 stands for a span without a geometry or one whose geometry cannot be looked
            // up; ReadBlock skips that value.
            ar.WriteInt32(geometry && geometries ? geometries->IndexOf(geometry) : -1);
        } else {
            CStavAvsVariabInfo segments;
            segments.SetSpan(spans->GetRecord(i));
            segments.WriteRows(ar);
        }
        // Node i is paired with span i by index alone. The position is written even when there is
        // no node or right span, as -1, because the reader takes one integer per span.
        CKsRecord* node = nodes && i < nodes->GetCount() ? nodes->GetRecord(i) : nullptr;
        CKsRecord* right = node ? node->GetFieldRecord(CKnuteOpplKBElem::fieldRightSpan) : nullptr;
        ar.WriteInt32(right ? spans->IndexOf(right) : -1);
    }
}

bool CStavKBClipInfo::ReadBlock(KsArchive& ar)
{
    auto* spans = dynamic_cast<CKsRecordList*>(m_pMainSource);
    if (!spans)
        ar.Fail(KsArchiveException::generic);
    // Read before anything is removed, so an archive error thrown here leaves the present spans in
    // place.
    const int count = ReadRowCount(ar);
    if (spans->GetCount() > 0)
        spans->RemoveRangeAt(0, spans->GetCount());
    // A span with loads on it stays when the user says so; the copied spans are then not pasted
    // beside it.
    if (spans->GetCount() > 0)
        return false;
    for (int row = 0; row < count; ++row) {
        // The size before AddTail is the new span's index, and an unchanged size afterwards shows
        // that none was added; ReadRow is told so by its second argument.
        const int before = spans->GetCount();
        spans->AddTail(nullptr);
        ReadRow(before, spans->GetCount() == before, ar);
    }
    CKsRecordList* geometries = KsModel::RootList(dynamic_cast<CKsRecord*>(m_pOwner), KsList::geometries);
    // A second pass, since the geometry parts follow after all span rows in the block; by now
    // every row has been read and the spans can be addressed by row.
    for (int row = 0; row < count; ++row) {
        if (copiesGeometryIndex()) {
            // An index outside the geometry list leaves the span's geometry as it is.
            const int index = ar.ReadInt32();
            auto* list = dynamic_cast<CStavKBList*>(spans);
            if (list && geometries && index >= 0 && index < geometries->GetCount())
                list->AssignGeometryAt(row, geometries->GetRecord(index));
            ar.ReadInt32();
            continue;
        }
        // A new layout for each span: its position columns look up the geometry list through the
        // span it is first bound to.
        CStavAvsVariabInfo segments;
        segments.SetSpan(spans->GetRecord(row));
        segments.ReadRowsAppend(ar);
        // The root links node i to span i as the spans come; the stored link is only read past.
        ar.ReadInt32();
    }
    return true;
}

CKsRecord* CStavKBClipInfo::CreateSubRecord(int)
{
    return new CStavKsElem;
}

void CKnuteOpplVKBClipInfo::BindNode(CKsRecord* root, int index)
{
    if (!m_bColumns) {
        using Node = CKnuteOpplKBElem;
        CKsRecordList* columns = childList(root, KsList::columnGeometries);
        // Declared backwards of the reading order: the support type first. A program without
        // freedoms copies a node as its kind, width, offset and columns.
        if (!KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::fixities)) {
            // These columns refer to fields of the freedom record, not of the node; GetSubRecord
            // supplies that record. Being declared first they are read last, so a row runs 1, 5,
            // 6, 8, 9 and then 10 to 15.
            SetDerivedColumn(columnRx, CYtreFriRec::fieldRx, nullptr);
            SetDerivedColumn(columnRz, CYtreFriRec::fieldRz, nullptr);
            SetDerivedColumn(columnRy, CYtreFriRec::fieldRy, nullptr);
            SetDerivedColumn(columnFy, CYtreFriRec::fieldFy, nullptr);
            SetDerivedColumn(columnFz, CYtreFriRec::fieldFz, nullptr);
            SetDerivedColumn(columnFx, CYtreFriRec::fieldFx, nullptr);
        }
        SetColumn(columnAbove, Node::fieldColumnAbove, positionField, columns);
        SetColumn(columnBelow, Node::fieldColumnBelow, positionField, columns);
        SetColumn(columnOffset, Node::fieldOffset, -1, nullptr);
        SetColumn(columnWidth, Node::fieldWidth, -1, nullptr);
        SetColumn(columnSupportType, Node::fieldSupportType, -1, nullptr);
        m_bColumns = true;
    }
    // An index outside the node list makes the main source null; ReadRows then finds no node and
    // sets no flag.
    SetMainSource(rootListRecord(root, KsList::nodes, index));
}

void CKnuteOpplVKBClipInfo::ReadRows(KsArchive& ar)
{
    auto* node = dynamic_cast<CKnuteOpplKBElem*>(m_pMainSource);
    // The copied freedoms follow the type in the same row: no dialog asks for them, and the flag
    // is cleared again however the reading ends.
    struct SuppressDialog {
        CKBYtreFriRec* freedoms;
        explicit SuppressDialog(CKBYtreFriRec* f) : freedoms(f)
        {
            if (freedoms)
                freedoms->SetSuppressDialog(true);
        }
        ~SuppressDialog()
        {
            if (freedoms)
                freedoms->SetSuppressDialog(false);
        }
        // A copy would clear the flag when it is destroyed, possibly while the original is still
        // guarding the reading.
        SuppressDialog(const SuppressDialog&) = delete;
        SuppressDialog& operator=(const SuppressDialog&) = delete;
    } suppress(node ? node->GetFreedomRecord() : nullptr);
    ReadRowsReplace(ar);
}

CKsRecord* CKnuteOpplVKBClipInfo::GetSubRecord(int column, CKsRecord* rowRecord)
{
    auto* node = dynamic_cast<CKnuteOpplKBElem*>(rowRecord);
    // Depends on the freedom columns being numbered without gaps: column 12 leads to the freedom
    // record, while column 9 answers null because its field belongs to the node.
    return node && column >= columnFx && column <= columnRx ? node->GetFreedomRecord() : nullptr;
}

CKsRecord* CKnuteOpplVKBClipInfo::CreateSubRecord(int column)
{
    // Uses the same range as GetSubRecord, so a created record is of the type whose fields the
    // column refers to.
    if (column >= columnFx && column <= columnRx)
        return new CKBYtreFriRec;
    return new CKnuteOpplKBElem;
}
