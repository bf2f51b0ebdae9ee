/*
 * Runs the root record of a beam model: it makes and owns the root lists, tells which of them a
 * file holds, and keeps spans, nodes, load cases and combinations in step. One id table gives each
 * root list its slot, and lookups in both directions go through that pairing. Adding or removing a
 * span or node changes the partner list, relinks the neighbours and, where positions can move,
 * derives the node x values again from the span lengths. Two flags turn away nested calls during
 * this work. Results of load cases and combinations are passed on to the spans and nodes, or to
 * their copies when the subject is a calculation copy.
 */
#include "StatBjelkKsRec.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "GenMatKBRec.h"
#include "KnuteKsElem.h"
#include "KnuteOpplKBElem.h"
#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordInfo.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KnuteOpplKBList.h"
#include "KombKBRec.h"
#include "KombKopiKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "LastKBRec.h"
#include "KnuteKopiKBElem.h"
#include "LastKopiKBRec.h"
#include "LasterKBList.h"
#include "PrintChoiceRecords.h"
#include "SoylOpplKsElem.h"
#include "StaBjeBerRec.h"
#include "SoyleGeomKBList.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "StavKopiKBElem.h"
#include "StavKsElem.h"
#include "TverrGeomKBList.h"
#include "TGeomKsRec.h"
#include "TekNasjonal.h"
#include "YtreFriRec.h"
#include "KsText.h"

#include <iterator>

KS_IMPLEMENT_SERIAL(CStatBjelkKsRec, CTekKjoringRec, 510)

namespace {
// The root lists in the order they are made and stored.
constexpr std::array<int, CStatBjelkKsRec::rootListCount> g_rootListIds = {
    KsList::calcSettings, KsList::printSelection, KsList::materials,   KsList::geometries,
    KsList::spans,        KsList::nodes,          KsList::columnGeometries, KsList::loadCases,
    KsList::combinations, KsList::loadCopies,     KsList::combinationCopies, KsList::elementCopies,
    KsList::nodeCopies,
};
// Emptied in this order: the element and node copies hold the result records that refer to the
// combination and load copies, and a run stopped inside a combination leaves such references
// behind; they must go before what they refer to.
constexpr int g_workingListIds[] = {KsList::elementCopies, KsList::nodeCopies, KsList::combinationCopies,
                                    KsList::loadCopies};

// The position in g_rootListIds is also the index into m_lists, so spans, the fifth id, gives slot
// 4. An id that is no root list gives -1, which GetListRef takes as the sign to ask the base.
int slotOf(int listId)
{
    for (std::size_t i = 0; i < g_rootListIds.size(); ++i)
        if (g_rootListIds[i] == listId)
            return static_cast<int>(i);
    return -1;
}

// The second line of the standard's text by annex code.
struct StandardName {
    int annex;
    const char* text;
};
// GetStandardName compares the annex field with these rows. An annex without a row has no name, so
// a new annex code needs a row here as well.
constexpr StandardName g_standardNames[] = {
    {TekAnnex::recommended, "EN\nEurocode EN 1990 uten nasjonale tillegg"},
    {TekAnnex::norwegian, "NS\nNorsk Standard NS-EN 1993 og NS-EN 1990 med nasjonale tillegg."},
    {TekAnnex::swedish, "SS-EN\nSvensk Standard SBN-EN 1990 med svensk nasjonalt tillegg NA:2007"},
};

// Field redefinitions of the records of the model's child lists (list id, field, flags, format,
// default, fixed lower limit, user limits).
struct FloatFormat {
    // listId and id together pick the field that SetupFieldFormats declares anew. A row carries no
    // fixed upper limit; that one stays as RedeclareField leaves it.
    int listId, id;
    unsigned flags;
    const char* format;
    float def, fixLower, userLower, userUpper;
};
// The formats are printf patterns: with "%.2e" the default area 180000 reads 1.80e+05, and with
// "%.0f" a position shows whole millimetres. The last three numbers of a row are limits in the
// field's own unit, so a changed unit means changing default and limits together.
constexpr FloatFormat g_floatFormats[] = {
    {KsList::geometries, 2, 0x1B, "%.2e", 180000.0f, 0.0f, 100.0f, 1e8f},   // area, mm²
    {KsList::geometries, 4, 0x1B, "%.2e", 5.4e9f, 100.0f, 100.0f, 1e15f},   // I vertical bending, mm⁴
    {KsList::geometries, 3, 0x1B, "%.2e", 1.35e9f, 100.0f, 100.0f, 1e15f},  // I horizontal bending, mm⁴
    {KsList::singleLoads, 4, 0x1A, "%.0f", 0.0f, 0.0f, 0.0f, 99000.0f},     // x1, mm
    {KsList::singleLoads, 5, 0x1A, "%.0f", 0.0f, 0.0f, 0.0f, 99000.0f},     // x2, mm
    {KsList::singleLoads, 6, 0x18, "%.1f", 0.0f, 0.0f, -9000.0f, 9000.0f},
    {KsList::singleLoads, 7, 0x18, "%.1f", 0.0f, 0.0f, -9000.0f, 9000.0f},
    {KsList::combinationEntries, 1, 0x19, "%.2f", 1.0f, 0.0f, -3.0f, 3.0f},  // largest factor
    {KsList::combinationEntries, 3, 0x19, "%.2f", 1.0f, 0.0f, -3.0f, 3.0f},  // smallest factor
    {KsList::combinationEntries, 4, 0x19, "%.2f", 1.0f, 0.0f, -1.0f, 1.0f},  // ψ
    {KsList::segments, 1, 0x1B, "%.0f", 0.0f, 0.0f, 0.0f, 99000.0f},        // x1, mm
    {KsList::segments, 3, 0x1B, "%.0f", 0.0f, 0.0f, 0.0f, 99000.0f},        // x2, mm
};
struct IntDefault {
    int listId, id;
    int def;
};
// These fields get a new default only; format and limits are not touched.
constexpr IntDefault g_intDefaults[] = {
    {KsList::singleLoads, 2, 2},  // direction
    {KsList::singleLoads, 3, 1},
};
// The string table is asked for this id first; the text below it stands in when the table gives an
// empty string.
constexpr int idGeometryName = 1871;
constexpr const char* geometryNameText = "Navn på tverrsnittsgeometri";
}

CStatBjelkKsRec::CStatBjelkKsRec() = default;
CStatBjelkKsRec::~CStatBjelkKsRec() = default;

// The cast is made only after the runtime class test, so null and objects of other classes both
// give null and callers need a single check.
CStatBjelkKsRec* AsStatBjelkKsRec(KsObject* object)
{
    return object && object->IsKindOf(KS_RUNTIME_CLASS(CStatBjelkKsRec)) ? static_cast<CStatBjelkKsRec*>(object)
                                                                        : nullptr;
}

// A list may be missing, since CreateList gives null for element and node copies when the working
// copies are omitted. Missing and empty lists are passed over.
void CStatBjelkKsRec::EmptyWorkingLists()
{
    for (int id : g_workingListIds)
        if (CKsRecordList* list = GetList(id); list && list->GetCount() > 0)
            list->RemoveAll();
}

// When storing, the working lists are emptied before the base writes the child lists, so copies
// left by a run do not reach the file. When reading, a document that cannot open module files
// fails the archive before the base reads its part; an archive whose document is no CTovDocument
// is read without that test.
void CStatBjelkKsRec::Serialize(KsArchive& ar)
{
    if (ar.IsStoring()) {
        EmptyWorkingLists();
    } else if (auto* document = dynamic_cast<CTovDocument*>(ar.m_pDocument); document && !document->CanOpenModuleFile()) {
        ar.Fail(KsArchiveException::badSchema);
    }
    CTekKjoringRec::Serialize(ar);
}

// After a read the annex field holds the file's value, so the factor set is selected to match it.
// This comes after the base call, and a record that is not being read selects nothing here.
void CStatBjelkKsRec::OnAttach(bool reading)
{
    CTekKjoringRec::OnAttach(reading);
    if (reading)
        SelectNationalFactors(GetNationalAnnex());
}

// Only adds bits to loadFlags, so what the base has put there stays. A refusal by the base ends
// the check, and a record without a document is accepted with the base's flags alone.
bool CStatBjelkKsRec::CheckVersion(int& loadFlags)
{
    if (!CTekKjoringRec::CheckVersion(loadFlags))
        return false;
    if (!GetDocument())
        return true;
    if (KsModel::IsBeamProgramFile(this))
        loadFlags |= loadBeamProgramFile;
    // Such a file has no fieldSetting, as IsFieldStored says with the same version limit. The two
    // tests must stay alike, or the reader would expect a field that the file does not hold.
    if (GetFileVersion() < firstVersionWithSetting)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

// Completes the records after a load: nodes get their extremes and the freedoms of their support
// type, spans their forces. Without a node list or a load case list nothing is filled in.
void CStatBjelkKsRec::AfterLoad(const std::string& path)
{
    CTekKjoringRec::AfterLoad(path);
    CKsRecordList* nodes = GetList(KsList::nodes);
    if (!nodes || !GetList(KsList::loadCases))
        return;
    // Making up what the file lacks is no edit of the document.
    KsNotifyChangesOff quiet;
    // Both scope objects last until the function returns, so the two loops below run under them.
    // Code that must be recorded or announced as an edit does not belong after this point.
    KsUndoCounterScope unrecorded(GetDocument() ? GetDocument()->GetUndoList() : nullptr,
                                  &CKsUndoList::m_nSuspendCount);
    for (int j = 0; j < nodes->GetCount(); ++j) {
        if (auto* node = dynamic_cast<CKnuteKsElem*>(nodes->GetRecord(j)))
            node->FillExtremes();
        // A file of an earlier version may show freedoms its support type no longer locks; the
        // analysis reads them from the type, and the tables show them so too.
        if (auto* support = dynamic_cast<CKnuteOpplKBElem*>(nodes->GetRecord(j)))
            if (CKBYtreFriRec* freedoms = support->GetFreedomRecord())
                freedoms->SetFromSupportType(support->GetSupportType(), 0);
    }
    if (CKsRecordList* spans = GetList(KsList::spans))
        for (int k = 0; k < spans->GetCount(); ++k)
            if (auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(k)))
                span->FillSpanForces();
}

// The version is looked at only when there is a document to take it from; otherwise the base
// decides about fieldSetting as about the other fields.
bool CStatBjelkKsRec::IsFieldStored(int id)
{
    if (id == fieldSetting && GetDocument() && GetFileVersion() < firstVersionWithSetting)
        return false;
    return CTekKjoringRec::IsFieldStored(id);
}

// A beam program file leaves out the element and node copies, the same two lists that CreateList
// can omit. The load and combination copies still follow the base's answer.
bool CStatBjelkKsRec::IsChildStored(CKsRecordList* list)
{
    const int id = GetListId(list);
    if ((id == KsList::elementCopies || id == KsList::nodeCopies) && KsModel::IsBeamProgramFile(this))
        return false;
    return CTekKjoringRec::IsChildStored(list);
}

// Undoing a change of the annex puts the old code back in the field, but the selected factors are
// kept apart from the field and have to be chosen again. Other undo items leave them alone.
void CStatBjelkKsRec::AfterUndo(CKsUndoItem* item, int itemKind)
{
    CTekKjoringRec::AfterUndo(item, itemKind);
    if (itemKind == CKsUndoItem::kindInt && item && item->GetFieldId() == fieldNationalAnnex)
        SelectNationalFactors(GetNationalAnnex());
}

void CStatBjelkKsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CTekKjoringRec::DescribeFields(pDX);
    // Unlike the run record's, a change of the root's fields makes the results stale.
    SetInfoFlags(pDX, 0);
    AddIntField(pDX, &m_nModelId, fieldModelId, selectsClass);
    // The default is 3, and both the fixed and the user limits are 1 to 4. A file older than
    // firstVersionWithSetting does not supply this field.
    AddIntField(pDX, &m_nSetting, fieldSetting, hasDefault | fixedLower | fixedUpper | userLower | userUpper, 0,
                nullptr, 3, 1, 4, 1, 4);
    AddIntField(pDX, &m_nNationalAnnex, fieldNationalAnnex, hasDefault, 0, nullptr, TekAnnex::norwegian);
}

// Follows the order of g_rootListIds, which thereby becomes the order of the child lists. An id
// for which CreateList gives null is skipped, and the other lists keep their slots.
void CStatBjelkKsRec::CreateSubLists()
{
    CTekKjoringRec::CreateSubLists();
    for (std::size_t i = 0; i < g_rootListIds.size(); ++i) {
        CKsRecordList* list = CreateList(g_rootListIds[i]);
        if (!list)
            continue;
        list->SetOwned(true);
        // The slot must have the same index as the id in g_rootListIds, because GetListRef and
        // GetListId translate between the two by index alone.
        m_lists[i] = list;
        AddChildList(list);
    }
}

// An installed beam program is asked first, and its null answer means that the table below
// decides. InsertSpan and InsertNode insert a null record and cast what the list then holds, so
// the classes made for spans and nodes must stay CStavKsElem and CKnuteOpplKBElem or derive from
// them.
CKsRecord* CStatBjelkKsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (KsBeamProgram* program = KsBeamProgram::Installed())
        if (CKsRecord* own = program->CreateRootListRecord(this, GetListId(list)))
            return own;
    // Only the kinds that exist are made; the lists of the others wait for their records.
    switch (GetListId(list)) {
    case KsList::printSelection: return new CStaBjeUtsRec;
    case KsList::calcSettings: return new CStaBjeBerRec;
    case KsList::materials: return new CGenMatKBRec;
    case KsList::geometries: return new CTGeomKBRec;
    case KsList::spans: return new CStavKsElem;
    case KsList::nodes: return new CKnuteOpplKBElem;
    case KsList::columnGeometries: return new CSoylOpplKsElem;
    case KsList::loadCases: return new CLastKBRec;
    case KsList::loadCopies: return new CLastKopiKBRec;
    case KsList::elementCopies: return new CStavKopiKBElem;
    case KsList::nodeCopies: return new CKnuteKopiKBElem;
    case KsList::combinations: return new CKombKBRec;
    case KsList::combinationCopies: return new CKombKopiKBRec;
    // The run record's own lists (fonts, blank lines) are made by the base.
    default: return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
    }
}

// Gives the address of the slot, not the list, so a caller must also reckon with a slot that holds
// null because the list was omitted.
CKsRecordList** CStatBjelkKsRec::GetListRef(int listId)
{
    const int slot = slotOf(listId);
    return slot >= 0 ? &m_lists[static_cast<std::size_t>(slot)] : CTekKjoringRec::GetListRef(listId);
}

int CStatBjelkKsRec::GetListId(CKsRecordList* list)
{
    // The test for a null list comes before the comparison: an omitted list leaves an empty slot,
    // and null would otherwise match it and be given that slot's id.
    for (std::size_t i = 0; list && i < m_lists.size(); ++i)
        if (m_lists[i] == list)
            return g_rootListIds[i];
    return CTekKjoringRec::GetListId(list);
}

bool CStatBjelkKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // Both bits must be set before value is read as the new annex code. Stores that do not come
    // from a view are covered by SetNationalAnnex, which selects the factors itself.
    const bool storedFromView = (flags & KsChange::checkAfter) && (flags & KsChange::fromView);
    if (id == fieldNationalAnnex && storedFromView && value)
        SelectNationalFactors(*static_cast<std::int32_t*>(value));
    CTekKjoringRec::OnFieldChanged(value, flags, destination, id);
    return true;
}

// The text is cleared first, so an annex without a row gives an empty string and not what the
// caller had in it. For the Norwegian annex the result is the part after the line break, beginning
// with "Norsk Standard".
void CStatBjelkKsRec::GetStandardName(std::string& out)
{
    out.clear();
    for (const StandardName& name : g_standardNames)
        if (name.annex == GetNationalAnnex()) {
            out = KsSecondLine(name.text);
        }
}

void CStatBjelkKsRec::SetupFieldFormats(CKsRecordInfo* info, CKsRecord*, int listId)
{
    if (!info)
        return;
    // Rows for other lists are passed over. For singleLoads this declares fields 4, 5, 6 and 7
    // anew, and the next loop gives fields 2 and 3 the defaults 2 and 1. A list without rows is
    // left as it is.
    for (const FloatFormat& row : g_floatFormats) {
        if (row.listId != listId)
            continue;
        if (CKsColInfo* col = info->RedeclareField(ksTypeFloat, row.id, row.flags, 0)) {
            // The cast relies on the type given to RedeclareField: ksTypeFloat goes with
            // KsNumColInfo<float>, as ksTypeInt goes with the 32-bit integer below. Change the two
            // together.
            auto* num = static_cast<KsNumColInfo<float>*>(col);
            num->SetFormat(row.format);
            num->m_Default = row.def;
            num->m_FixLower = row.fixLower;
            num->m_UserLower = row.userLower;
            num->m_UserUpper = row.userUpper;
        }
    }
    for (const IntDefault& row : g_intDefaults)
        if (row.listId == listId)
            if (CKsColInfo* col = info->RedeclareField(ksTypeInt, row.id, KsField::hasDefault, 0))
                static_cast<KsNumColInfo<std::int32_t>*>(col)->m_Default = row.def;
    if (listId == KsList::geometries)
        if (CKsColInfo* col = info->RedeclareField(ksTypeText, CTGeomKsRec::fieldName, KsField::hasDefault, 0)) {
            const std::string text = KsStringTable::Load(idGeometryName);
            col->SetTextDefault(text.empty() ? geometryNameText : text);
        }
}

// Serves the root lists and also lists inside child records, such as singleLoads and
// combinationEntries. An id without a case gives null, so a new root list needs a case here, an
// entry in g_rootListIds and a record class in CreateListRecord.
CKsRecordList* CStatBjelkKsRec::CreateList(int listId)
{
    // Omitting the working copies takes away only the element and node copies. The load and
    // combination copies are made regardless, so code that uses the four together must test the
    // first two for null.
    const bool copies = !KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::workingCopies);
    switch (listId) {
    case KsList::spans:
        return new CStavKBList;
    case KsList::elementCopies:
        return copies ? new CStavKBList : nullptr;
    case KsList::nodeCopies:
        return copies ? new CKsRecordList : nullptr;
    case KsList::nodes:
        return new CKnuteOpplKBList;
    case KsList::geometries:
        return new CTverrGeomKBList;
    case KsList::columnGeometries:
        return new CSoyleGeomKBList;
    case KsList::loadCases:
        return new CLasterKBList;
    case KsList::combinations:
        return new CKombinasjonerKBList;
    case KsList::singleLoads:
    case KsList::copyLoads:
        return new CEnkLastKBList;
    case KsList::materials:
    case KsList::combinationEntries:
    case KsList::supportLoadCase:
    case KsList::supportCombination:
    case KsList::nodeLoadCase:
    case KsList::nodeCombination:
    case KsList::supportExtremes:
    case KsList::nodeExtremes:
    case KsList::list161:
    case KsList::calcSettings:
    case KsList::printSelection:
    case KsList::list1213:
    case KsList::printCombinations:
    case KsList::loadCopies:
    case KsList::combinationCopies:
    case KsList::accompanyingValues:
        return new CKsRecordList;
    default:
        return nullptr;
    }
}

// Each call makes a new object. Spans and element copies share one administrator class, as both
// lists hold span records; an id without a case gives null.
CAppAdministrator* CStatBjelkKsRec::GetAdministrator(int listId)
{
    switch (listId) {
    case KsList::spans:
    case KsList::elementCopies: return new CAppAdmKBStav;
    case KsList::sections: return new CAppAdmKBTverr;
    default: return nullptr;
    }
}

// Null for a null span, for a span that is not in the list and for the last one: with three spans,
// index 2 fails the test 3 < 3. Element copies are not in this list and so have no next span here.
CStavKsElem* CStatBjelkKsRec::GetNextSpan(CStavKsElem* span)
{
    CKsRecordList* spans = GetList(KsList::spans);
    const int index = spans && span ? spans->IndexOf(span) : -1;
    return index >= 0 && index + 1 < spans->GetCount() ? dynamic_cast<CStavKsElem*>(spans->GetRecord(index + 1))
                                                       : nullptr;
}

// The load cases adjust themselves to the span through the sink interface. False can mean that the
// record is busy, that the load case list is missing or is no sink, or that the sink itself
// answered false; a caller cannot tell these apart.
bool CStatBjelkKsRec::OnSpanChanged(CStavKsElem* span)
{
    auto* sink = dynamic_cast<KsSpanChangeSink*>(GetList(KsList::loadCases));
    return !m_bBusy && sink && sink->OnSpanChanged(span);
}

bool CStatBjelkKsRec::OnSpanListChanged(CStavKsElem* span, bool inserted)
{
    auto* sink = dynamic_cast<KsSpanChangeSink*>(GetList(KsList::loadCases));
    return !m_bBusy && sink && sink->OnSpanListChanged(span, inserted);
}

// While m_bBusy is set nothing is passed on, here as in OnSpanChanged and OnGeometryChanged.
// Whoever sets it must see to the self-weight loads afterwards if spans or geometries changed
// meanwhile.
bool CStatBjelkKsRec::RecomputeSelfWeight()
{
    auto* loadCases = dynamic_cast<CLasterKBList*>(GetList(KsList::loadCases));
    return !m_bBusy && loadCases && loadCases->RecomputeSelfWeight();
}

bool CStatBjelkKsRec::OnGeometryChanged(CKsRecord* geometry)
{
    auto* loadCases = dynamic_cast<CLasterKBList*>(GetList(KsList::loadCases));
    return !m_bBusy && loadCases && loadCases->OnGeometryChanged(geometry);
}

// An undo restores the self-weight loads from its own items.
void CStatBjelkKsRec::OnGeometryAreaChanged(CTGeomKsRec* geometry)
{
    // A geometry outside the model is passed over as well, since the load cases here take their
    // self-weight from the model's own geometries.
    if (g_nOperationMode != ksModeUndoing && KsModel::IsInModel(geometry))
        OnGeometryChanged(geometry);
}

// Without a load case list nothing can hold on to the span, so the answer is true. Unlike the
// change messages above, the release does not look at m_bBusy: the references must go even then.
// The other Release methods follow the same rule.
bool CStatBjelkKsRec::ReleaseSpan(CStavKsElem* span)
{
    auto* loadCases = dynamic_cast<CLasterKBList*>(GetList(KsList::loadCases));
    return !loadCases || loadCases->ReleaseSpan(span);
}

// Record 0 is the print selection; SetModelId gives the list exactly one. Before that, or after
// the list is emptied, the answer is null, and the combination methods below then leave the print
// choices out.
CStaBjeUtsRec* CStatBjelkKsRec::GetPrintSelection()
{
    CKsRecordList* list = GetList(KsList::printSelection);
    return list && list->GetCount() > 0 ? dynamic_cast<CStaBjeUtsRec*>(list->GetRecord(0)) : nullptr;
}

bool CStatBjelkKsRec::ReleaseGeometry(CKsRecord* geometry)
{
    auto* spans = dynamic_cast<CStavKBList*>(GetList(KsList::spans));
    return !spans || spans->ReleaseGeometry(geometry);
}

bool CStatBjelkKsRec::ReleaseColumnGeometry(CKsRecord* columnGeometry)
{
    auto* nodes = dynamic_cast<CKnuteOpplKBList*>(GetList(KsList::nodes));
    return !nodes || nodes->ReleaseColumnGeometry(columnGeometry);
}

CKsRecord* CStatBjelkKsRec::GetMaterialRecord()
{
    CKsRecordList* materials = GetList(KsList::materials);
    return materials && materials->GetCount() > 0 ? materials->GetRecord(0) : nullptr;
}

void CStatBjelkKsRec::PrintMaterial(KsPrintTables& file)
{
    if (auto* material = dynamic_cast<CGenMatKBRec*>(GetMaterialRecord()))
        material->Print(file);
}

// The combinations are what refers to a load case, so the request goes to their list and its
// answer is passed back; without that list there is nothing to release.
bool CStatBjelkKsRec::ReleaseLoadCase(CKsRecord* loadCase)
{
    auto* combinations = dynamic_cast<CKombinasjonerKBList*>(GetList(KsList::combinations));
    return !combinations || combinations->RemoveLoadCaseFromCombinations(loadCase);
}

// A record counts as a copy by the list that owns it, not by its class. The owner is tested for
// null first, because a record without an owner would otherwise match a list that is missing.
bool CStatBjelkKsRec::IsCalculationCopy(CKsRecord* record)
{
    CKsRecordList* list = record ? record->GetOwnerList() : nullptr;
    return list && (list == GetList(KsList::loadCopies) || list == GetList(KsList::combinationCopies));
}

// Spans, or the element copies for a calculation copy; stops at the first false answer.
template <class Op>
bool CStatBjelkKsRec::ForEachSpan(CKsRecord* subject, Op op)
{
    // An installed program keeps the results of its working cases on the spans themselves.
    const bool copies = IsCalculationCopy(subject) && !KsBeamProgram::Installed();
    // A load copy or combination copy leads to the element copies, while a load case of the model,
    // or null, leads to the spans. If the chosen list is missing the loop does not run and the
    // answer is true.
    CKsRecordList* list = GetList(copies ? KsList::elementCopies : KsList::spans);
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* span = dynamic_cast<CStavKsElem*>(list->GetRecord(i)); span && !op(span))
            return false;
    return true;
}

// The choice of list must be the same as in ForEachSpan; otherwise one case would have its span
// results on the copies and its node results on the model.
template <class Op>
bool CStatBjelkKsRec::ForEachNode(CKsRecord* subject, Op op)
{
    const bool copies = IsCalculationCopy(subject) && !KsBeamProgram::Installed();
    CKsRecordList* list = GetList(copies ? KsList::nodeCopies : KsList::nodes);
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (auto* node = dynamic_cast<CKnuteKsElem*>(list->GetRecord(i)); node && !op(node))
            return false;
    return true;
}

// The lambdas return true whatever happens, so the walk reaches each span and node. The index is
// handed on unchanged and must mean the same place in all of them, or the results of different
// cases get mixed.
void CStatBjelkKsRec::AddLoadCaseResults(CKsRecord* loadCase, int index)
{
    ForEachSpan(loadCase, [&](CStavKsElem* s) { s->AddLoadCaseResults(loadCase, index); return true; });
    ForEachNode(loadCase, [&](CKnuteKsElem* n) { n->AddLoadCaseResults(loadCase, index); return true; });
}

void CStatBjelkKsRec::RemoveLoadCaseResults(CKsRecord* loadCase, int index)
{
    ForEachSpan(loadCase, [&](CStavKsElem* s) { s->RemoveLoadCaseResults(loadCase, index); return true; });
    ForEachNode(loadCase, [&](CKnuteKsElem* n) { n->RemoveLoadCaseResults(loadCase, index); return true; });
}

// The null subject selects the model's own spans and nodes. Results on the element and node copies
// are not cleared here; EmptyWorkingLists removes those together with their records.
void CStatBjelkKsRec::ClearLoadCaseResults()
{
    ForEachSpan(nullptr, [](CStavKsElem* s) { s->ClearLoadCaseResults(); return true; });
    ForEachNode(nullptr, [](CKnuteKsElem* n) { n->ClearLoadCaseResults(); return true; });
}

// The print choices follow the combinations of the user's model only, never a run's copies.
void CStatBjelkKsRec::AddCombinationResults(CKsRecord* combination, int index)
{
    ForEachSpan(combination, [&](CStavKsElem* s) { s->AddCombinationResults(combination, index); return true; });
    ForEachNode(combination, [&](CKnuteKsElem* n) { n->AddCombinationResults(combination, index); return true; });
    if (CStaBjeUtsRec* print = GetPrintSelection(); print && KsModel::IsInModel(combination))
        print->AddCombinationChoice(combination, index);
}

// Only the spans are told about the new type. The nodes are not visited, and the third argument is
// not used.
void CStatBjelkKsRec::RetypeCombinationResults(CKsRecord* combination, int newType, int)
{
    ForEachSpan(combination, [&](CStavKsElem* s) { s->RetypeCombinationResults(combination, newType); return true; });
}

void CStatBjelkKsRec::RemoveCombinationResults(CKsRecord* combination, int index)
{
    ForEachSpan(combination, [&](CStavKsElem* s) { s->RemoveCombinationResults(combination, index); return true; });
    ForEachNode(combination, [&](CKnuteKsElem* n) { n->RemoveCombinationResults(combination, index); return true; });
    // Without a record the index decides: null with index 2 also takes away a print choice, null
    // with index -1 leaves the choices alone. With a record the index plays no part in this test,
    // and a calculation copy does not touch the choices.
    const bool ofModel = combination ? KsModel::IsInModel(combination) : index >= 0;
    if (CStaBjeUtsRec* print = GetPrintSelection(); print && ofModel)
        print->RemoveCombinationChoice(combination, index);
}

// Works on the model's spans and nodes and also empties the print choices, which
// AddCombinationResults fills. Clearing only one side would leave choices for combinations that
// have no results.
void CStatBjelkKsRec::ClearCombinationResults()
{
    ForEachSpan(nullptr, [](CStavKsElem* s) { s->ClearCombinationResults(); return true; });
    ForEachNode(nullptr, [](CKnuteKsElem* n) { n->ClearCombinationResults(); return true; });
    if (CStaBjeUtsRec* print = GetPrintSelection())
        if (CKsRecordList* choices = print->GetCombinationChoices(); choices && choices->GetCount() > 0)
            choices->RemoveAll();
}

// Works on spans only, as do ResetEndForces and ResetLoadCaseResults below; for a load copy these
// are the element copies.
void CStatBjelkKsRec::ComputeSectionsFromEndForces(CKsRecord* loadCase)
{
    ForEachSpan(loadCase, [&](CStavKsElem* s) { s->ComputeSectionsFromEndForces(loadCase); return true; });
}

void CStatBjelkKsRec::ResetEndForces(CKsRecord* loadCase)
{
    ForEachSpan(loadCase, [&](CStavKsElem* s) { s->ResetEndForces(loadCase); return true; });
}

void CStatBjelkKsRec::ResetLoadCaseResults(CKsRecord* loadCase)
{
    ForEachSpan(loadCase, [&](CStavKsElem* s) { s->ResetLoadCaseResults(loadCase); return true; });
}

void CStatBjelkKsRec::ResetCombinationResults(CKsRecord* combination, int extremesIndex)
{
    ForEachSpan(combination, [&](CStavKsElem* s) { s->ResetCombinationResults(combination, extremesIndex); return true; });
    ForEachNode(combination, [&](CKnuteKsElem* n) { n->ResetCombinationResult(combination, extremesIndex); return true; });
}

// The target, not the source, decides whether the model or the copies receive the sum. The nodes
// are visited only when no span has answered false, and nothing here takes back what earlier spans
// have added, so after false the target may hold a partial sum and must not be used as a result.
bool CStatBjelkKsRec::AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra)
{
    return ForEachSpan(target, [&](CStavKsElem* s) { return s->AccumulateCombination(target, source, factor, extra); }) &&
           ForEachNode(target, [&](CKnuteKsElem* n) { return n->AccumulateCombination(target, source, factor, extra); });
}

// Keeps the order and the stopping rule of AccumulateCombination, with a load case as the source.
// The two entry variants below do the same but hand on the entry in place of a single factor.
bool CStatBjelkKsRec::AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra)
{
    return ForEachSpan(target,
                       [&](CStavKsElem* s) { return s->AccumulateLoadCase(target, loadCase, kind, factor, extra); }) &&
           ForEachNode(target,
                       [&](CKnuteKsElem* n) { return n->AccumulateLoadCase(target, loadCase, kind, factor, extra); });
}

bool CStatBjelkKsRec::AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra)
{
    return ForEachSpan(target,
                       [&](CStavKsElem* s) { return s->AccumulateCombinationEntry(target, source, entry, extra); }) &&
           ForEachNode(target,
                       [&](CKnuteKsElem* n) { return n->AccumulateCombinationEntry(target, source, entry, extra); });
}

bool CStatBjelkKsRec::AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra)
{
    return ForEachSpan(target,
                       [&](CStavKsElem* s) { return s->AccumulateLoadCaseEntry(target, loadCase, entry, extra); }) &&
           ForEachNode(target,
                       [&](CKnuteKsElem* n) { return n->AccumulateLoadCaseEntry(target, loadCase, entry, extra); });
}

// The settings, print selection and material lists are emptied and each given one fresh record, so
// calling this on a filled model discards what the user has set there. Nodes are treated
// otherwise: one is added only when there are none, and an existing beam keeps its supports.
void CStatBjelkKsRec::SetModelId(int modelId)
{
    ChangeFieldInt(modelId, KsChange::checkAfter, nullptr, fieldModelId);
    for (int id : {KsList::calcSettings, KsList::printSelection, KsList::materials})
        if (CKsRecordList* list = GetList(id)) {
            list->RemoveAll();
            list->AddTail(nullptr);
        }
    if (CKsRecordList* nodes = GetList(KsList::nodes); nodes && nodes->GetCount() == 0)
        nodes->AddTail(nullptr);
}

void CStatBjelkKsRec::SetNationalAnnex(int code, unsigned flags)
{
    ChangeFieldInt(code, flags, nullptr, fieldNationalAnnex);
    // Also for a store that was refused or made without a view: the set must match the field.
    SelectNationalFactors(GetNationalAnnex());
}

// The first geometry marked as default wins. Without a mark the first record in the list is taken,
// so a model with geometries still gets one; an empty or missing list gives null.
CTGeomKsRec* CStatBjelkKsRec::GetStandardGeometry()
{
    CKsRecordList* geometries = GetList(KsList::geometries);
    if (!geometries || geometries->GetCount() == 0)
        return nullptr;
    for (int i = 0; i < geometries->GetCount(); ++i)
        if (auto* geometry = dynamic_cast<CTGeomKBRec*>(geometries->GetRecord(i)); geometry && geometry->IsDefault())
            return geometry;
    // A design model's sections are steel geometries: the first there is.
    return dynamic_cast<CTGeomKsRec*>(geometries->GetRecord(0));
}

void CStatBjelkKsRec::SetSpanStandardGeometry(int index)
{
    CTGeomKsRec* geometry = GetStandardGeometry();
    auto* spans = dynamic_cast<CStavKBList*>(GetList(KsList::spans));
    if (!geometry || !spans)
        return;
    // A span of the standard geometry all along has nothing to take: it stays as it is, and so
    // do the results.
    CStavKsElem* span = spans->GetSpan(index);
    CKsRecordList* segments = span ? *span->GetListRef(KsList::segments) : nullptr;
    // Set only when the span has exactly one segment. A span of two segments that both use the
    // standard geometry is therefore assigned anew and ends up with the new assignment.
    auto* only = segments && segments->GetCount() == 1 ? dynamic_cast<CStavAvsnittRec*>(segments->GetRecord(0)) : nullptr;
    if (!span || (only && only->IsUniform() && only->GetStartGeometry() == geometry))
        return;
    spans->AssignGeometryAt(index, geometry);
    // The views are told after the assignment, so that they read the new geometry when they
    // redraw. The early returns above send nothing.
    if (CTovDocument* document = GetDocument())
        document->SendToAllViews(KsViewMsg::geometryAssigned, 0, 0);
}

void CStatBjelkKsRec::AddGeometryTypeChoices(std::vector<std::pair<int, std::string>>& choices)
{
    choices.emplace_back(0, KsStringTable::Load(1900));
}

int CStatBjelkKsRec::GetColumnListFormat() { return KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries); }

void CStatBjelkKsRec::AddColumnFormats(CKsChangeView* view)
{
    if (!view)
        return;
    view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries));
    view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry));
}

// The whole list is preferred when the data holds both formats. The flag is false both for a
// single geometry and for no usable data, so the caller must test the pointer before relying on
// it.
const std::string* CStatBjelkKsRec::GetColumnPasteData(KsDataObject* data, bool& all)
{
    all = false;
    if (!data)
        return nullptr;
    if (const std::string* block = data->GetData(KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries))) {
        all = true;
        return block;
    }
    return data->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry));
}

namespace {
// The segments of the span to draw, all or the one at the index, each with its bounds and its
// geometry at its start: a prismatic segment spans 0 … span length.
template <class Op>
void forSegments(CStavKsElem* span, int segment, Op op)
{
    CKsRecordList* segments = span ? *span->GetListRef(KsList::segments) : nullptr;
    for (int i = 0; segments && i < segments->GetCount(); ++i) {
        // A negative index takes each segment in turn. An index past the end matches none, so
        // nothing is drawn and no error is reported.
        auto* s = segment < 0 || segment == i ? dynamic_cast<CStavAvsnittRec*>(segments->GetRecord(i)) : nullptr;
        float x1 = 0.0f, x2 = 0.0f;
        // A segment is left out when its bounds cannot be found or when it has no geometry at its
        // start; the others are still drawn.
        if (s && s->GetBounds(x1, x2))
            if (auto* geometry = dynamic_cast<CTGeomKsRec*>(s->GetStartGeometry()))
                op(geometry, x1, x2);
    }
}
}

// Each sketch is centred on its segment. With x = 1000 and a segment from 2000 to 6000 it lands at
// 1000 + (2000 + 6000) / 2 = 5000, so x must be in the same unit as the segment bounds.
void CStatBjelkKsRec::DrawSpanSections(CStavKsElem* span, CKsDrawing* drawing, float x, float y, float size,
                                       float scaled, int segment)
{
    forSegments(span, segment, [&](CTGeomKsRec* geometry, float x1, float x2) {
        geometry->DrawSketch(drawing, x + (x1 + x2) / 2, y, size, scaled);
    });
}

// Takes an index where DrawSpanSections takes the span itself. An index outside the list becomes a
// null span, for which forSegments does nothing. The labels are centred in the same way as the
// sketches.
void CStatBjelkKsRec::DrawGeometryLabels(int spanIndex, CKsDrawing* drawing, float x0, float y, int unused,
                                         float offset, int segment)
{
    CKsRecordList* spans = GetList(KsList::spans);
    auto* span = spans && spanIndex >= 0 && spanIndex < spans->GetCount()
                     ? dynamic_cast<CStavKsElem*>(spans->GetRecord(spanIndex)) : nullptr;
    forSegments(span, segment, [&](CTGeomKsRec* geometry, float x1, float x2) {
        geometry->DrawLabel(drawing, x0 + (x1 + x2) / 2, y, unused, offset);
    });
}

// Keeps the mark on at most the given geometry but does not set it there; the caller does that.
// Null matches no record, so it clears each mark in the list.
void CStatBjelkKsRec::ClearOtherDefaultGeometries(CTGeomKsRec* geometry)
{
    CKsRecordList* geometries = GetList(KsList::geometries);
    for (int i = 0; geometries && i < geometries->GetCount(); ++i)
        if (auto* other = dynamic_cast<CTGeomKBRec*>(geometries->GetRecord(i));
            other && other != geometry && other->IsDefault())
            other->SetDefault(false);
}

// Walks from the given span to the right end and leaves the nodes before it as they are. With
// spans of 4000, 5000 and 3000 mm and the second one given, x starts at 4000 and the end nodes get
// 9000 and 12000. False means only that an update was already running; a span that is not in the
// list changes nothing and still gives true.
bool CStatBjelkKsRec::UpdateNodePositions(CStavKsElem* span, unsigned flags, CKsDataDestination* destination)
{
    if (m_bUpdatingPositions)
        return false;
    // This flag is cleared by hand at the end, not by a scope object, so code added in between
    // must not return early, or later updates would be turned away.
    m_bUpdatingPositions = 1;
    CKsRecordList* spans = GetList(KsList::spans);
    const int first = spans && span ? spans->IndexOf(span) : -1;
    if (first >= 0) {
        float x = 0;  // mm
        // A node moved by a span length is no edit of the node itself: without the view bit, the
        // node does not in turn recompute the lengths of the spans around it from positions
        // that are not all updated yet.
        const unsigned nodeFlags = flags & ~static_cast<unsigned>(KsChange::fromView);
        if (CKsRecord* start = span->GetFieldRecord(CStavKsElem::fieldStartNode)) {
            // The beam starts at 0, also when its first node was inserted or removed.
            if (first > 0)
                x = start->GetFieldFloat(CKnuteKsElem::fieldX);
            else if (start->GetFieldFloat(CKnuteKsElem::fieldX) != 0.0f)
                start->ChangeFieldFloat(0.0f, nodeFlags, destination, CKnuteKsElem::fieldX);
        }
        for (int i = first; i < spans->GetCount(); ++i) {
            CKsRecord* s = spans->GetRecord(i);
            // The length is added even when the span has no end node, so that the nodes further
            // right still get their correct positions.
            x += s->GetFieldFloat(CStavKsElem::fieldLength);
            if (CKsRecord* end = s->GetFieldRecord(CStavKsElem::fieldEndNode))
                end->ChangeFieldFloat(x, nodeFlags, destination, CKnuteKsElem::fieldX);
        }
    }
    m_bUpdatingPositions = 0;
    return true;
}

namespace {
// Indexes outside the list give null, so callers can ask for i - 1 or i + 1 at the ends of the
// beam without a test of their own. The same holds for spanAt.
CKnuteOpplKBElem* nodeAt(CKsRecordList* nodes, int index)
{
    return nodes && index >= 0 && index < nodes->GetCount() ? dynamic_cast<CKnuteOpplKBElem*>(nodes->GetRecord(index))
                                                            : nullptr;
}

CStavKsElem* spanAt(CKsRecordList* spans, int index)
{
    return spans && index >= 0 && index < spans->GetCount() ? dynamic_cast<CStavKsElem*>(spans->GetRecord(index))
                                                            : nullptr;
}

// Reads the span's own link, not the node list, so it follows the structure as it is linked at
// that moment. A null span gives null, which lets startOf and endOf be combined with spanAt.
CKnuteOpplKBElem* startOf(CStavKsElem* span)
{
    return span ? dynamic_cast<CKnuteOpplKBElem*>(span->GetFieldRecord(CStavKsElem::fieldStartNode)) : nullptr;
}

CKnuteOpplKBElem* endOf(CStavKsElem* span)
{
    return span ? dynamic_cast<CKnuteOpplKBElem*>(span->GetFieldRecord(CStavKsElem::fieldEndNode)) : nullptr;
}

// Sets a flag for a scope; the structure operations stop re-entry with it.
class FlagScope {
public:
    // Clears the flag on each way out, early returns included. It sets 0 and not the former value,
    // so it may be made only after the flag was found to be 0; a nested scope would open the guard
    // too soon.
    explicit FlagScope(int& flag) : m_flag(flag) { m_flag = 1; }
    ~FlagScope() { m_flag = 0; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    int& m_flag;
};
}

// The span must already be in the list; this gives it its two nodes. With nodes A, B, C, a span
// placed before B–C takes B as its start and a new node N after it: the new span is B–N and the
// old one becomes N–C. Appended, it takes C as its start and N becomes the right end.
bool CStatBjelkKsRec::InsertSpan(CStavKsElem* span, unsigned flags, CKsDataDestination* destination)
{
    if (m_bChangingStructure)
        return false;
    // If inserting the node below leads to a call of InsertNode, that call returns at once;
    // otherwise it would add another span for the same node.
    FlagScope structure(m_bChangingStructure);
    CKsRecordList* spans = GetList(KsList::spans);
    CKsRecordList* nodes = GetList(KsList::nodes);
    const int i = spans && span ? spans->IndexOf(span) : -1;
    if (i < 0 || !nodes)
        return false;
    using Node = CKnuteOpplKBElem;
    Node* start = nullptr;
    CStavKsElem* following = nullptr;
    bool moveEnd = false;
    int endType = 0;
    float endOffset = 0;  // mm
    if (i == spans->GetCount() - 1) {
        if (i > 0) {
            // The beam's right end moves to the new node; the former end becomes an inner support.
            start = endOf(spanAt(spans, i - 1));
            if (start) {
                moveEnd = true;
                // Type and offset are read before the lines below overwrite them on the former
                // end. They are given to the new end once it exists.
                endType = start->GetSupportType();
                endOffset = start->GetFieldFloat(Node::fieldOffset);
                // Cantilever and fixed belong to the ends of the beam, so the former end becomes
                // pinned now that it lies between two spans; other types stay as they are.
                if (endType == Node::cantilever || endType == Node::fixed)
                    start->ChangeFieldInt(Node::pinned, flags, destination, Node::fieldSupportType);
                // A cantilever end has width 0, and as an inner support it needs a real one. The
                // tiny limit catches zero without an exact comparison of floats; a width the user
                // has entered is kept.
                if (start->GetFieldFloat(Node::fieldWidth) < 1e-19f)
                    start->ChangeFieldFloat(Node::defaultWidth, flags, destination, Node::fieldWidth);
                start->ChangeFieldFloat(0.0f, flags, destination, Node::fieldOffset);
            }
        } else {
            // A beam without nodes gets its first one: a span always has two.
            if (nodes->GetCount() == 0)
                nodes->AddTail(nullptr, flags, destination);
            start = nodeAt(nodes, 0);
        }
    } else {
        following = spanAt(spans, i + 1);
        start = startOf(following);
    }
    if (!start)
        return false;
    Node* end = dynamic_cast<Node*>(CKsRecordList::GetAt(nodes->InsertAfterIndex(nodes->IndexOf(start), nullptr,
                                                                                  flags, destination)));
    if (!end)
        return false;
    // Each node links to the span on its right and each span to both its nodes, so these links
    // must change together. For an appended span following is null, which marks the new node as
    // the end of the beam.
    start->SetFieldRecord(span, Node::fieldRightSpan);
    end->SetFieldRecord(following, Node::fieldRightSpan);
    if (following)
        following->SetFieldRecord(end, CStavKsElem::fieldStartNode);
    span->SetFieldRecord(start, CStavKsElem::fieldStartNode);
    span->SetFieldRecord(end, CStavKsElem::fieldEndNode);
    if (moveEnd) {
        end->ChangeFieldInt(endType, flags, destination, Node::fieldSupportType);
        // The offset goes along only for a type above 0. A cantilever then gets width 0, in place
        // of the width the new node was made with.
        if (endType > 0)
            end->ChangeFieldFloat(endOffset, flags, destination, Node::fieldOffset);
        if (endType == Node::cantilever)
            end->ChangeFieldFloat(0.0f, flags, destination, Node::fieldWidth);
    }
    // Comes after the linking, because the walk reaches the nodes through the spans' end node
    // fields.
    UpdateNodePositions(span, flags, destination);
    return true;
}

// The node must already be in the list, and this gives it a span. A lone first node is refused, as
// a span needs two; the first span is then made through InsertSpan.
bool CStatBjelkKsRec::InsertNode(CKnuteOpplKBElem* node, unsigned flags, CKsDataDestination* destination)
{
    if (m_bChangingStructure)
        return false;
    FlagScope structure(m_bChangingStructure);
    CKsRecordList* spans = GetList(KsList::spans);
    CKsRecordList* nodes = GetList(KsList::nodes);
    const int i = nodes && node ? nodes->IndexOf(node) : -1;
    if (i < 0 || !spans || nodes->GetCount() < 2)
        return false;
    using Node = CKnuteOpplKBElem;
    // For a node N placed between A and B, i is 1 and the new span goes in at index 0, before A–B.
    // It becomes A–N, and the old span is cut down to N–B. A node appended after A, B gets its
    // span at index 1, the number of spans so far.
    const bool last = i == nodes->GetCount() - 1;
    // A node at the head starts a new first span (there is no span at i − 1 to insert before).
    const int spanIndex = last ? spans->GetCount() : i == 0 ? 0 : i - 1;
    auto* span = dynamic_cast<CStavKsElem*>(
        CKsRecordList::GetAt(spans->InsertAtIndex(spanIndex, nullptr, flags, destination)));
    if (!span)
        return false;
    // With i = 1 the former last node is also the first node of the beam, where cantilever and
    // fixed may stay, so the check starts at i = 2.
    if (last && i > 1)
        if (Node* former = nodeAt(nodes, i - 1))
            former->CheckInnerCantileverOrFixed(true);
    if (i == 0) {
        Node* former = nodeAt(nodes, 1);
        span->ChangeFieldRecord(node, flags, destination, CStavKsElem::fieldStartNode);
        span->ChangeFieldRecord(former, flags, destination, CStavKsElem::fieldEndNode);
        node->ChangeFieldRecord(span, flags, destination, Node::fieldRightSpan);
        // The beam's start support moves to the new first node, as appending moves the end
        // support to the new last one; the former start becomes an inner support.
        const int startType = former->GetSupportType();
        // Like the type, the offset is read before the former start is reset, since it is given to
        // the new first node further down.
        const float startOffset = former->GetFieldFloat(Node::fieldOffset);  // mm
        if (startType == Node::cantilever || startType == Node::fixed)
            former->ChangeFieldInt(Node::pinned, flags, destination, Node::fieldSupportType);
        if (former->GetFieldFloat(Node::fieldWidth) < 1e-19f)
            former->ChangeFieldFloat(Node::defaultWidth, flags, destination, Node::fieldWidth);
        former->ChangeFieldFloat(0.0f, flags, destination, Node::fieldOffset);
        node->ChangeFieldInt(startType, flags, destination, Node::fieldSupportType);
        if (startType > 0)
            node->ChangeFieldFloat(startOffset, flags, destination, Node::fieldOffset);
        if (startType == Node::cantilever)
            node->ChangeFieldFloat(0.0f, flags, destination, Node::fieldWidth);
    } else {
        // Looked up after the insertion, so this is the span that is being divided. It is null
        // when the node was appended.
        CStavKsElem* following = spanAt(spans, spans->IndexOf(span) + 1);
        Node* previous = nodeAt(nodes, i - 1);
        span->ChangeFieldRecord(previous, flags, destination, CStavKsElem::fieldStartNode);
        span->ChangeFieldRecord(node, flags, destination, CStavKsElem::fieldEndNode);
        previous->ChangeFieldRecord(span, flags, destination, Node::fieldRightSpan);
        if (!following) {
            // The offset belongs to the end of the beam: the new last node takes it before the
            // former one is set to 0. In the opposite order it would be lost.
            node->SetFieldFloat(previous->GetFieldFloat(Node::fieldOffset), Node::fieldOffset);
            previous->SetFieldFloat(0.0f, Node::fieldOffset);
        } else {
            following->ChangeFieldRecord(node, flags, destination, CStavKsElem::fieldStartNode);
            following->ChangeFieldRecord(nodeAt(nodes, i + 1), flags, destination, CStavKsElem::fieldEndNode);
            node->ChangeFieldRecord(following, flags, destination, Node::fieldRightSpan);
        }
    }
    // Span lengths drive the node positions: the new node takes its place behind the new span.
    UpdateNodePositions(dynamic_cast<CStavKsElem*>(spans->GetRecord(0)), flags, destination);
    return true;
}

// Removes the span's end node and links its neighbours; the span list itself is not changed here.
// With nodes A, B, C, D, removing B–C takes C away and C–D becomes B–D. Removing the last span
// takes D away, and the remaining nodes keep their positions.
bool CStatBjelkKsRec::RemoveSpan(CStavKsElem* span, unsigned flags, CKsDataDestination* destination)
{
    if (m_bChangingStructure || !span)
        return false;
    FlagScope structure(m_bChangingStructure);
    using Node = CKnuteOpplKBElem;
    CKsRecordList* nodes = GetList(KsList::nodes);
    Node* end = endOf(span);
    Node* start = startOf(span);
    // Must be read before the end node is removed below, because the link to the next span is kept
    // on that node.
    CStavKsElem* right = end ? end->GetRightSpan() : nullptr;
    // A node that links back to the span being removed must not pass it on, or the start node
    // would end up referring to it.
    if (right == span)
        right = nullptr;
    if (end && nodes && nodes->IndexOf(end) >= 0)
        nodes->RemoveAtIndex(nodes->IndexOf(end), flags, destination);
    if (start)
        start->SetFieldRecord(right, Node::fieldRightSpan);
    if (right && start) {
        right->SetFieldRecord(start, CStavKsElem::fieldStartNode);
        UpdateNodePositions(right, flags, destination);
    }
    return true;
}

// Removes the span that goes with the node; the node list itself is not changed here. With spans
// A–B and B–C, removing B takes A–B away and B–C becomes A–C. Removing C, which has no right span,
// takes the last span, and removing A takes A–B so that the beam starts at B.
bool CStatBjelkKsRec::RemoveNode(CKnuteOpplKBElem* node, unsigned flags, CKsDataDestination* destination)
{
    if (m_bChangingStructure || !node)
        return false;
    FlagScope structure(m_bChangingStructure);
    using Node = CKnuteOpplKBElem;
    CKsRecordList* spans = GetList(KsList::spans);
    CKsRecordList* nodes = GetList(KsList::nodes);
    if (!spans || !nodes)
        return false;
    CStavKsElem* right = node->GetRightSpan();
    const int rightIndex = right ? spans->IndexOf(right) : -1;
    // The first node takes its right span with it; any other node the span on its left.
    const int removed = rightIndex > 0 ? rightIndex - 1 : rightIndex == 0 ? 0 : spans->GetCount() - 1;
    // The index is -1 when there are no spans left and the node has none on its right; there is
    // then nothing to remove.
    if (removed >= 0)
        spans->RemoveAtIndex(removed, flags, destination);
    // Needs the node to be still in the node list. For the first node, or one not found there, the
    // index is negative and the result null.
    Node* previous = nodeAt(nodes, nodes->IndexOf(node) - 1);
    if (right && rightIndex > 0 && previous) {
        right->ChangeFieldRecord(previous, flags, destination, CStavKsElem::fieldStartNode);
        previous->ChangeFieldRecord(right, flags, destination, Node::fieldRightSpan);
        UpdateNodePositions(right, flags, destination);
    } else if (!right && previous) {
        // The new end has no span on its right.
        previous->SetFieldRecord(nullptr, Node::fieldRightSpan);
    } else if (rightIndex == 0) {
        // The first node went with the first span: the beam now starts at the next node.
        UpdateNodePositions(spanAt(spans, 0), flags, destination);
    }
    return true;
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CStatBjelkKsRec::GetChangeView(int index, bool existingOnly)
{
    const char* form = nullptr;
    const char* frame = KsBeamViews::inputFrame;
    switch (index) {
    case 0: form = "CKnuteOpplKBAlfaView"; break;
    case 1: form = "CLasterKBListView"; break;
    case 2:
    case 3:
    case 4:
        form = "CFeltKreftKBAlfaView";
        frame = KsBeamViews::resultFrame;
        break;
    default: return nullptr;
    }
    // Has to be asked before the base call, because afterwards the view exists and can no longer
    // be told from one that was there already.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CTekKjoringRec::GetChangeView(index, existingOnly);
    // Only a newly made view is set up; one that already existed is returned as it stands. An
    // index without a case above never gets this far and gives null.
    if (made && view)
        KsBeamViews::Setup(view, form, 2, frame, KsBeamViews::graphicFlags);
    return view;
}

// For views 0 and 1 the answer is 0 or 1, and view 1 needs both validations to pass. View 2 gives
// a mask of two result bits, so a nonzero value may mean that only one kind of result is valid.
// Null and the remaining views go to the base.
int CStatBjelkKsRec::GetDataStatus(CKsChangeView* view)
{
    switch (view ? IndexOfChangeView(view) : -1) {
    case 0: return Validate(2, 0) ? 1 : 0;
    case 1: return Validate(32, 0) && Validate(38, 0) ? 1 : 0;
    case 2: return KsBeamViews::CalcState(this) & (CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid);
    default: return CTekKjoringRec::GetDataStatus(view);
    }
}
