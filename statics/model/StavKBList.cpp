/*
 * Keeps a beam's spans in order and serves copy and paste, the giving and releasing of
 * cross-section geometry, and the search for the span at a position along the beam. Copy and paste
 * handle the spans first and the root's node list second, in one archive, so both sides must keep
 * that order. One search adds up span lengths by index, the other reads the abscissae of the
 * span's nodes and can resume from a list position. A change of geometry type replaces the span
 * record itself, so callers must go on with the returned pointer. The view functions choose form
 * and status by the view index.
 */
#include "StavKBList.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KnuteKsElem.h"
#include "KnuteOpplKBList.h"
#include "KsDataObject.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "StatBjelkKsRec.h"
#include "StaBjeBerRec.h"
#include "StaticsCompare.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

KS_IMPLEMENT_SERIAL(CStavKBList, CKsRecordList, 510)

namespace {
const char* const geometryInUseText = "Dette tverrsnitt er i bruk. Skal disse feltene slettes?";

// An empty text from the string table counts as no text, and the fallback is used instead. The
// result is a string of its own, so it depends on neither source afterwards.
std::string textOf(int id, const char* fallback)
{
    const std::string text = KsStringTable::Load(id);
    return text.empty() ? fallback : text;
}
}

KsDataObject* CStavKBList::CreateClipboardData()
{
    CKsRecord* root = GetOwnerRecord();
    auto* nodes = dynamic_cast<CKnuteOpplKBList*>(KsModel::RootList(root, KsList::nodes));
    if (!root || !nodes)
        return nullptr;
    KsArchive ar;
    CStavKBClipInfo spans;
    spans.SetOwner(root);
    spans.WriteBlock(ar);
    // The nodes go into the same archive right behind the spans; Paste reads them back in this
    // order.
    nodes->WriteClipboardRows(ar);
    return KsBeamClipboard::MakeDataObject(KsBeamClipboard::mainGeometry, ar);
}

void CStavKBList::Paste(KsDataObject* data)
{
    // No data object, or one without this format, leaves the block null, and the test below
    // returns before anything is touched.
    const std::string* block = data ? data->GetData(KsBeamClipboard::Format(KsBeamClipboard::mainGeometry)) : nullptr;
    CKsRecord* root = GetOwnerRecord();
    auto* nodes = dynamic_cast<CKnuteOpplKBList*>(KsModel::RootList(root, KsList::nodes));
    if (!block || !root || !nodes)
        return;
    KsBeamClipboard::ReadBlock(*block, [&](KsArchive& ar) {
        CStavKBClipInfo spans;
        spans.SetOwner(root);
        // The node rows lie behind the spans in the archive, so they can be read only once the
        // span block has been read through.
        if (spans.ReadBlock(ar))
            nodes->ReadClipboardRows(ar);
    });
}

// An index outside 0 to GetCount() - 1 gives null, as does a record of another class, so callers
// may pass an index they have not checked.
CStavKsElem* CStavKBList::GetSpan(int index)
{
    return index >= 0 && index < GetCount() ? dynamic_cast<CStavKsElem*>(GetRecord(index)) : nullptr;
}

bool CStavKBList::CanRemoveRecord(CKsRecord* record)
{
    if (!CKsRecordList::CanRemoveRecord(record))
        return false;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
    // Just the list that the root itself holds under KsList::spans has to ask the root; for
    // another list the base class's verdict is enough.
    if (!root || root->GetList(KsList::spans) != this)
        return true;
    return root->ReleaseSpan(dynamic_cast<CStavKsElem*>(record));
}

// The team's rule: only the user's spans reach the self-weight; element copies come and go
// with every run.
void CStavKBList::OnListChanged(CKsRecord* record, bool inserted, unsigned flags, CKsDataDestination* destination)
{
    CKsRecordList::OnListChanged(record, inserted, flags, destination);
    if ((flags & KsChange::undoRedo) || IsDying() || !KsModel::IsInModel(record))
        return;
    if (CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord()))
        root->OnSpanListChanged(dynamic_cast<CStavKsElem*>(record), inserted);
}

CStavKsElem* CStavKBList::AssignGeometry(CStavKsElem* span, CKsRecord* geometry)
{
    if (!span || !geometry)
        return span;
    const int type = geometry->GetFieldInt(CTGeomKsRec::fieldKind);
    if (type != span->GetFieldInt(CStavKsElem::fieldKind)) {
        CStatBjelkKsRec* root = AsStatBjelkKsRec(GetOwnerRecord());
        // The index is taken while the span is still in the list. Setting the type field puts
        // another record in its place, so the old pointer must not be used after that; the new
        // span is fetched by the same index, for example 2 before and 2 after.
        const int index = IndexOf(span);
        // The busy mark covers just the swap and must be cleared before the return below.
        if (root)
            root->SetBusy(true);
        span->SetTypeField(type, CStavKsElem::fieldKind);
        if (root)
            root->SetBusy(false);
        span = GetSpan(index);
        if (!span)
            return nullptr;
    }
    span->SetUniformGeometry(geometry, 0);
    return span;
}

CStavKsElem* CStavKBList::AssignGeometryAt(int index, CKsRecord* geometry)
{
    CStavKsElem* span = GetSpan(index);
    return span ? AssignGeometry(span, geometry) : nullptr;
}

// With spans of 4000 and 6000 mm, x = 7000 gives index 1 and xLocal 3000. x = 4000 fits both spans
// and gives the first, index 0 with xLocal 4000. x = 12000 gives -1 and 2000, and x = -500 gives
// -1 and -10500, because the second loop still adds up the total length.
int CStavKBList::FindSpanAt(float x, float& xLocal)
{
    float start = 0;  // mm
    if (x >= 0)
        for (int i = 0; i < GetCount(); ++i) {
            const float length = GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength);
            if (start <= x && x <= start + length) {
                xLocal = x - start;
                return i;
            }
            start += length;
        }
    else
        for (int i = 0; i < GetCount(); ++i)
            start += GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength);
    xLocal = x - start;
    return -1;
}

// On false the two results are left untouched, so callers set them beforehand.
bool CStavKBList::GetSpanEnds(CStavKsElem* span, float& start, float& end)
{
    CKsRecord* startNode = span ? span->GetFieldRecord(CStavKsElem::fieldStartNode) : nullptr;
    CKsRecord* endNode = span ? span->GetFieldRecord(CStavKsElem::fieldEndNode) : nullptr;
    if (!startNode || !endNode)
        return false;
    start = startNode->GetFieldFloat(CKnuteKsElem::fieldX);
    end = endNode->GetFieldFloat(CKnuteKsElem::fieldX);
    return true;
}

CStavKsElem* CStavKBList::FindSpanByPosition(float x, float preference, float& xLocal, KsPosition* found,
                                             KsPosition from)
{
    xLocal = 0;
    // Written as a negation so that NaN is refused along with negative positions.
    if (!(x >= 0))
        return nullptr;
    // Walked by position: an index lookup per span would make the search quadratic in the
    // number of elements, and loads are placed on every pattern of a run.
    for (KsPosition position = from ? from : GetHeadPosition(); position;) {
        // GetNext moves the position on to the following span, so the current one is kept here to
        // be reported through found.
        const KsPosition here = position;
        auto* span = dynamic_cast<CStavKsElem*>(GetNext(position));
        float start = 0, end = 0;
        // A span without both nodes is passed over and does not end the search.
        if (!GetSpanEnds(span, start, end) || !(start <= x && x <= end))
            continue;
        auto* next = position ? dynamic_cast<CStavKsElem*>(GetAt(position)) : nullptr;
        // With spans from 0 to 4000 and 4000 to 9000, x = 4000 and preference 0 give the right
        // span with xLocal 0, while preference 2500 gives the left one with xLocal 4000. At the
        // end of the last span there is no next, so the left span is returned whatever the
        // preference.
        if (preference < 1e-19f && IsNearlyEqual(x, end) && next) {
            xLocal = 0;
            if (found)
                *found = position;
            return next;
        }
        xLocal = x - start;
        if (found)
            *found = here;
        return span;
    }
    return nullptr;
}

float CStavKBList::ToGlobalX(CStavKsElem* span, float xLocal)
{
    float start = 0, end = 0;
    return GetSpanEnds(span, start, end) ? start + xLocal : 0.0f;
}

bool CStavKBList::ReleaseGeometry(CKsRecord* geometry)
{
    bool asked = false, remove = false;
    // Both loops run backwards, so that a removal does not shift the entries still to be visited.
    // A span with segments G, H, G loses both G and keeps H; one with G, G loses the second
    // segment first and then goes as a whole.
    for (int i = GetCount() - 1; geometry && i >= 0; --i) {
        CStavKsElem* span = GetSpan(i);
        CKsRecordList* segments = span ? span->GetList(KsList::segments) : nullptr;
        for (int j = segments ? segments->GetCount() - 1 : -1; j >= 0; --j) {
            if (segments->GetRecord(j)->GetFieldRecord(CStavAvsVariabRec::fieldGeometry) != geometry)
                continue;
            if (!asked) {
                asked = true;
                const int answer = KsMessageBox(textOf(msgGeometryInUse, geometryInUseText),
                                                KsMb::yesNoCancel | KsMb::iconQuestion);
                // The question comes before the first removal, so Cancel leaves every span as it
                // was.
                if (answer == KsMb::idCancel)
                    return false;
                remove = answer == KsMb::idYes;
            }
            if (!remove)
                return true;
            if (segments->GetCount() < 2) {
                // The segment list belongs to the span being removed, so the inner loop must be
                // left at once.
                RemoveAtIndex(i);
                break;
            }
            segments->RemoveAtIndex(j);
        }
    }
    return true;
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CStavKBList::GetChangeView(int index, bool existingOnly)
{
    const char* form = nullptr;
    switch (index) {
    case 0: form = "CKnuteOpplKBAlfaView"; break;
    case 1: form = "CFeltKreftKBAlfaView"; break;
    case 2: form = "CForskyFeltKBAlfaView"; break;
    case 3: form = "CFeltKreftHorKBAlfaView"; break;
    default: return nullptr;
    }
    // Asked before the base class is called, since afterwards a new view can no longer be told
    // from one that existed. A view that existed is returned without a second setup.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    if (!made || !view)
        return view;
    if (index == 0) {
        KsBeamViews::Setup(view, form, 0, KsBeamViews::inputFrame, 0x8003F);
        view->AddClipboardFormat(KsBeamClipboard::Format(KsBeamClipboard::mainGeometry));
    } else {
        KsBeamViews::Setup(view, form, 0, KsBeamViews::resultFrame, KsBeamViews::graphicFlags, 2);
    }
    return view;
}

// The span node is the beam editor's; without it a plain list node.
CTovTreeNode* CStavKBList::CreateTreeNode(int treeKind)
{
    if (treeKind == 0 || treeKind == 1)
        return KsNewTreeNode("CTovFeltNode", KS_RUNTIME_CLASS(CTovListNode));
    return new CTovTreeNode;
}

int CStavKBList::GetDataStatus(CKsChangeView* view)
{
    switch (view ? IndexOfChangeView(view) : -1) {
    case 0: return KsBeamViews::InputStatus(this, 14);
    case 1:
    case 3: return KsBeamViews::CalcState(this) & CStaBjeBerRec::staticsValid;
    case 2: return KsBeamViews::CalcState(this) & CStaBjeBerRec::displacementsValid;
    default: return CKsRecordList::GetDataStatus(view);
    }
}
