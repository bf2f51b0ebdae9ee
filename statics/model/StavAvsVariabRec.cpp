/*
 * Keeps the stretches of a beam span, each with a start and an end geometry, two bounds along the
 * span and hinges at its end, joined end to end from 0 to the span's length. A change to a
 * segment's field passes through the owning list, which may refuse it beforehand and afterwards
 * moves the neighbour's shared bound. Two flags steer this: the user-edit flag turns the checks
 * on, and the busy flag turns them off while the list itself rewrites bounds. Insertion, removal,
 * scaling and hinge placing restore the chain and then tell the beam's root that the span changed.
 * Tapered segments are also cut into equal pieces, with section constants interpolated along them.
 */
#include "StavAvsVariabRec.h"

#include "AppAdministrator.h"
#include "KsDocument.h"
#include "KsDrawColours.h"
#include "KsDrawing.h"
#include "KnuteKsElem.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsUserInterface.h"
#include "StatBjelkKsRec.h"
#include "StaticsCompare.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "TekKjoringRec.h"

#include <algorithm>
#include <cmath>

KS_IMPLEMENT_SERIAL(CStavAvsVariabRec, CStavAvsnittRec, 510)
KS_IMPLEMENT_SERIAL(CStavAvsVariabList, CKsRecordList, 510)

namespace {
// Asks for both phases of a change: the one that may refuse the value and the one that makes the
// neighbours follow.
constexpr unsigned checked = KsChange::checkBefore | KsChange::checkAfter;

// Sets an int flag for a scope and restores the former value.
class SetForScope {
public:
    // The former value is kept, not assumed to be 0, so scopes can nest: a user-edit scope that
    // finds the flag already 1 leaves it at 1 when it ends.
    SetForScope(int& flag, int value) : m_flag(flag), m_previous(flag) { m_flag = value; }
    ~SetForScope() { m_flag = m_previous; }
    // A copy would restore the flag a second time, at the wrong moment.
    SetForScope(const SetForScope&) = delete;
    SetForScope& operator=(const SetForScope&) = delete;

private:
    int& m_flag;
    int m_previous;
};

// Both are needed: the view bit and at least one of the given origin bits. A change made by code
// with neither leaves the user-edit flag as it was.
bool isUserChange(unsigned flags, unsigned origins)
{
    return (flags & KsChange::fromView) && (flags & origins);
}

// a ≤ b, allowing the relative tolerance of positions.
bool notAbove(float a, float b)
{
    return a <= b || IsNearlyEqual(a, b);
}

// The bounds x1 < x2 leave a length beyond the tolerance of positions.
bool hasLength(float x1, float x2)
{
    return x1 < x2 && !IsNearlyEqual(x1, x2);
}
}

void CStavAvsVariabRec::DescribeFields(CKsDataExchange* pDX)
{
    CStavAvsnittRec::DescribeFields(pDX);
    AddRecordField(pDX, &m_geometry, fieldGeometry, 0);
    AddFloatField(pDX, &m_fX1, fieldX1, 0);
    AddRecordField(pDX, &m_endGeometry, fieldEndGeometry, 0);
    AddFloatField(pDX, &m_fX2, fieldX2, 0);
    AddBoolField(pDX, &m_bHinge, fieldHinge, 0);
    AddBoolField(pDX, &m_bHorizontalHinge, fieldHorizontalHinge, 0);
}

void CStavAvsVariabRec::AfterDescribeFields(CKsRecordInfo* info)
{
    // The root sets its formats after the base class has set its own; a segment without a root
    // keeps the base's.
    CStavAvsnittRec::AfterDescribeFields(info);
    if (CTekKjoringRec* root = KsModel::TekRoot(this))
        root->SetupFieldFormats(info, this, KsList::segments);
}

// The geometries are indexes into the root's geometry list in the file: a segment read back
// without them would lose its sections.
CKsRecord* CStavAvsVariabRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldGeometry || id == fieldEndGeometry)
        return KsModel::RootListRecord(this, KsList::geometries, storedIndex);
    return CStavAvsnittRec::GetReferencedRecord(id, storedIndex);
}

// Runs in both phases of a change. The list is asked first, and its refusal ends the matter before
// the end geometry is touched.
bool CStavAvsVariabRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (auto* list = dynamic_cast<CStavAvsVariabList*>(GetOwnerList()))
        if (!list->ValidateSegmentChange(this, value, flags, destination, id))
            return false;
    // Choosing a geometry makes the segment prismatic.
    if ((flags & KsChange::checkAfter) && id == fieldGeometry)
        SetFieldRecord(GetFieldRecord(fieldGeometry), fieldEndGeometry);
    return true;
}

// The start geometry must be stored before the end geometry, because storing it copies it over the
// end. A null endGeometry gives a prismatic segment. The first three changes carry moreFollow and
// the last does not, which marks where the series is complete.
bool CStavAvsVariabRec::Set(CKsRecord* geometry, float x1, float x2, CKsRecord* endGeometry)
{
    const unsigned more = checked | KsBeamChange::moreFollow;
    ChangeFieldRecord(geometry, more, nullptr, fieldGeometry);
    ChangeFieldFloat(x1, more, nullptr, fieldX1);
    ChangeFieldRecord(endGeometry ? endGeometry : geometry, more, nullptr, fieldEndGeometry);
    ChangeFieldFloat(x2, checked, nullptr, fieldX2);
    return true;
}

// The second change closes the series that the first announces with moreFollow, though the first
// has already copied the geometry to the end.
bool CStavAvsVariabRec::SetGeometry(CKsRecord* geometry)
{
    ChangeFieldRecord(geometry, checked | KsBeamChange::moreFollow, nullptr, fieldGeometry);
    ChangeFieldRecord(geometry, checked, nullptr, fieldEndGeometry);
    return true;
}

// Takes the geometry of the nearer end, and at the exact middle that of the end. On a segment from
// 0 to 1000, x = 499 gives the start geometry and x = 500 the end geometry. Null outside the
// bounds; the negated test also turns away an x that is not a number.
CKsRecord* CStavAvsVariabRec::GetGeometryAt(float x)
{
    const float x1 = GetX1(), x2 = GetX2();
    if (!(x >= x1 && x <= x2))
        return nullptr;
    return std::fabs(x2 - x) > std::fabs(x - x1) ? GetFieldRecord(fieldGeometry) : GetFieldRecord(fieldEndGeometry);
}

namespace {
// Area, I and I_z of a geometry; false where one is not a positive number.
bool endConstants(CKsRecord* record, double (&values)[3])
{
    auto* geometry = dynamic_cast<CTGeomKsRec*>(record);
    if (!geometry)
        return false;
    values[0] = geometry->GetFieldFloat(CTGeomKsRec::fieldArea);
    values[1] = geometry->GetFieldFloat(CTGeomKsRec::fieldI);
    values[2] = geometry->GetFieldFloat(CTGeomKsRec::fieldIz);
    // The callers take logarithms and roots of these values and divide by them, so a zero,
    // negative or infinite one has to stop here.
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v) && v > 0.0; });
}
}

// The number of equal lengths a taper is cut into, so that the second moments change by a factor
// of at most 1.12 from piece to piece, until the cap of 100 is reached. Second moments in the
// ratio 2 give ln 2 / ln 1.12 = 6.1, hence 7 pieces. A prismatic segment, or one with unusable
// constants, is one piece.
int CStavAvsVariabRec::GetTaperPieces()
{
    double start[3], end[3];
    if (!IsTapered() || !endConstants(GetFieldRecord(fieldGeometry), start) ||
        !endConstants(GetFieldRecord(fieldEndGeometry), end))
        return 1;
    // The second moments go as the fourth power of the dimensions, the area as the square.
    const double spread = std::max({2.0 * std::fabs(std::log(start[0] / end[0])), std::fabs(std::log(start[1] / end[1])),
                                    std::fabs(std::log(start[2] / end[2]))});
    constexpr int mostPieces = 100;
    return std::clamp(static_cast<int>(std::ceil(spread / std::log(1.12))), 1, mostPieces);
}

// The middle of the piece that holds x. With four pieces over 0 to 1000, x = 600 lies in piece 2
// (counted from 0) and gives 625. An x outside the segment counts as in the first or last piece,
// so x = 1000 gives 875. Without a length the start is returned.
float CStavAvsVariabRec::GetPieceMiddle(float x)
{
    const int n = GetTaperPieces();
    const double x1 = GetX1(), width = (GetX2() - x1) / n;
    if (!(width > 0.0))
        return static_cast<float>(x1);
    const int piece = std::clamp(static_cast<int>(std::floor((x - x1) / width)), 0, n - 1);
    return static_cast<float>(x1 + (piece + 0.5) * width);
}

// The end of the piece that starts at or holds x, so that a caller can step from cut to cut. The
// last piece returns the stored end itself, not a product that rounding could put beside it.
float CStavAvsVariabRec::GetPieceEnd(float x)
{
    const int n = GetTaperPieces();
    const double x1 = GetX1(), width = (GetX2() - x1) / n;
    if (n <= 1 || !(width > 0.0))
        return GetX2();
    // A cut met to within a rounding of its float abscissa belongs to the piece on its left.
    const double at = (x - x1) / width;
    // Without the allowance, an x a hair below its cut would get the same cut back, and stepping
    // along the pieces would stall. With four pieces over 0 to 1000, x = 499.99 gives 1.99996; the
    // allowance lifts it to piece 2, whose end is 750.
    const int piece = static_cast<int>(std::floor(at + 1e-4));
    return piece + 1 >= n ? GetX2() : static_cast<float>(x1 + (piece + 1) * width);
}

// Interpolates a dimension, not the constants themselves, so the values follow a linear taper.
// Where either end lacks usable constants it answers false and leaves the three outputs untouched.
bool CStavAvsVariabRec::GetSectionConstantsAt(float x, double& area, double& inertia, double& inertiaZ)
{
    double start[3], end[3];
    if (!endConstants(GetFieldRecord(fieldGeometry), start) || !endConstants(GetFieldRecord(fieldEndGeometry), end))
        return false;
    const double length = GetLength();
    // An x outside the segment takes the nearer end's constants; a segment without length takes
    // the start's.
    const double t = length > 0.0 ? std::clamp((x - GetX1()) / length, 0.0, 1.0) : 0.0;
    // s(t) = s1 + (s2 − s1)·t for a dimension s; A ∝ s², I ∝ s⁴.
    auto along = [t](double a, double b, double power) {
        const double s = std::pow(a, 1.0 / power) + (std::pow(b, 1.0 / power) - std::pow(a, 1.0 / power)) * t;
        return std::pow(s, power);
    };
    area = along(start[0], end[0], 2.0);
    inertia = along(start[1], end[1], 4.0);
    inertiaZ = along(start[2], end[2], 4.0);
    return true;
}

// Returns 0 or the id of the message to show. The bounds are left to the list's own Validate.
int CStavAvsVariabRec::Validate()
{
    return GetFieldRecord(fieldGeometry) && GetFieldRecord(fieldEndGeometry) ? 0 : msgMissingGeometry;
}

// Plane 2 reads the ordinary hinge and plane 3 the horizontal one; in other planes a segment has
// none.
bool CStavAvsVariabRec::HasHinge(int plane)
{
    if (plane == 2)
        return GetFieldInt(fieldHinge) != 0;
    if (plane == 3)
        return GetFieldInt(fieldHorizontalHinge) != 0;
    return false;
}

// An index outside the list gives null. Callers count on this when they ask for the neighbours i -
// 1 and i + 1 of the first or last segment.
CStavAvsVariabRec* CStavAvsVariabList::GetSegment(int index)
{
    return index >= 0 && index < GetCount() ? dynamic_cast<CStavAvsVariabRec*>(GetRecord(index)) : nullptr;
}

CStavKsElem* CStavAvsVariabList::GetSpan()
{
    return dynamic_cast<CStavKsElem*>(GetOwnerRecord());
}

float CStavAvsVariabList::GetSpanLength()
{
    CStavKsElem* span = GetSpan();
    return span ? span->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f;
}

// Returns the former setting so that the caller can put it back afterwards.
int CStavAvsVariabList::SetUserEdit(int userEdit)
{
    const int previous = m_bUserEdit;
    m_bUserEdit = userEdit;
    return previous;
}

// Only the user's spans feed the self-weight: an analysis copy's segments never reach the root.
void CStavAvsVariabList::TellRootSpanChanged()
{
    CStavKsElem* span = GetSpan();
    // Nothing is recomputed while a file is read: the self-weight loads come from the file.
    if (!span || !KsModel::IsInModel(span) || g_nOperationMode == ksModeReading)
        return;
    if (CStatBjelkKsRec* root = AsStatBjelkKsRec(span->GetRoot()))
        root->OnSpanChanged(span);
}

void CStavAvsVariabList::OnAttach(bool reading)
{
    CKsRecordList::OnAttach(reading);
    // Both conditions matter: the list must be attached by reading, and the program must be in its
    // file-reading mode.
    if (reading && g_nOperationMode == ksModeReading && KsModel::IsBeamProgramFile(this))
        ReduceToOneSegment();
}

// The geometry of the first segment read over the whole span. The end hinges are the last
// segment's, the only ones that stood at the span's end: a hinge from inside the span moved to
// its end would release a support that the file never released.
void CStavAvsVariabList::ReduceToOneSegment()
{
    CStavAvsVariabRec* first = GetSegment(0);
    CStavAvsVariabRec* last = GetSegment(GetCount() - 1);
    if (!first || !last)
        return;
    // Otherwise each removal below would go through OnRemoved and have the bounds recomputed
    // midway.
    SetForScope busy(m_bBusy, 1);
    // The hinges must be read before the loop below, which removes the segment that holds them.
    const std::int32_t hinge = last->GetFieldInt(CStavAvsVariabRec::fieldHinge);
    const std::int32_t horizontalHinge = last->GetFieldInt(CStavAvsVariabRec::fieldHorizontalHinge);
    while (GetCount() > 1)
        RemoveAtIndex(GetCount() - 1);
    first->SetFieldRecord(first->GetFieldRecord(CStavAvsVariabRec::fieldGeometry), CStavAvsVariabRec::fieldEndGeometry);
    first->SetFieldFloat(0.0f, CStavAvsVariabRec::fieldX1);
    first->SetFieldFloat(GetSpanLength(), CStavAvsVariabRec::fieldX2);
    first->SetFieldBool(hinge, CStavAvsVariabRec::fieldHinge);
    first->SetFieldBool(horizontalHinge, CStavAvsVariabRec::fieldHorizontalHinge);
}

// Restores the chain in one of two ways. With a negative index the starts stand and each end is
// set to the next start: in a span of 1000 with starts 0, 400 and 700 the ends become 400, 700 and
// 1000. With an index, that segment's bounds stand and its two neighbours are fitted to them. Does
// nothing while the list is busy or an undo runs.
void CStavAvsVariabList::UpdateBounds(bool sortFirst, int index)
{
    if (m_bBusy || g_nOperationMode == ksModeUndoing)
        return;
    // Keeps the changes below from being checked as user edits and from moving the neighbours in
    // their turn.
    SetForScope busy(m_bBusy, 1);
    // Neighbours are found by list index, so the list must be in order of the starts before the
    // bounds are joined.
    if (sortFirst)
        Sort(CStavAvsVariabRec::fieldX1, true);
    const int count = GetCount();
    if (index < 0) {
        // Runs from the tail, carrying each start to the segment before it.
        float running = GetSpanLength();
        for (int i = count - 1; i >= 0; --i)
            if (CStavAvsVariabRec* segment = GetSegment(i)) {
                segment->ChangeFieldFloat(running, checked, nullptr, CStavAvsVariabRec::fieldX2);
                running = segment->GetX1();
            }
        // After the head was removed, the new first segment still starts where the old one ended;
        // this stretches it back to 0.
        if (CStavAvsVariabRec* first = GetSegment(0))
            first->ChangeFieldFloat(0.0f, checked, nullptr, CStavAvsVariabRec::fieldX1);
        return;
    }
    CStavAvsVariabRec* segment = GetSegment(index);
    if (!segment)
        return;
    if (CStavAvsVariabRec* previous = GetSegment(index - 1))
        previous->ChangeFieldFloat(segment->GetX1(), checked, nullptr, CStavAvsVariabRec::fieldX2);
    if (CStavAvsVariabRec* next = GetSegment(index + 1))
        next->ChangeFieldFloat(segment->GetX2(), checked, nullptr, CStavAvsVariabRec::fieldX1);
}

// Gives the new segment its place in the chain before the base class hears of it. A user's
// insertion splits a neighbour; otherwise, beside other segments, the record keeps the bounds it
// came with.
void CStavAvsVariabList::OnInserted(CKsRecord* record, KsPosition position, int how, unsigned flags,
                                    CKsDataDestination* destination)
{
    {
        // A flag already raised, as PlaceHinge does, is kept even when the flags themselves show
        // no user origin.
        SetForScope userEdit(m_bUserEdit,
                             isUserChange(flags, KsBeamChange::fromTable | KsBeamChange::fromEditor) ? 1 : m_bUserEdit);
        auto* segment = dynamic_cast<CStavAvsVariabRec*>(record);
        const int i = IndexOf(record);
        if (segment && GetCount() == 1) {
            // A lone segment spans the whole member, or no position along it would have a geometry.
            UpdateBounds(false, -1);
        } else if (segment && m_bUserEdit && !m_bBusy) {
            // The neighbour is split at its midpoint: the one before, or at the head the one after.
            if (i == 0) {
                CStavAvsVariabRec* next = GetSegment(1);
                segment->Set(next->GetFieldRecord(CStavAvsVariabRec::fieldGeometry), 0.0f, next->GetX2() / 2,
                             next->GetFieldRecord(CStavAvsVariabRec::fieldEndGeometry));
            } else {
                CStavAvsVariabRec* previous = GetSegment(i - 1);
                // The arguments are evaluated before Set runs, so the old end is still available
                // although Set then moves it. A previous segment from 400 to 1000 ends at 700, and
                // the new one covers 700 to 1000.
                segment->Set(previous->GetFieldRecord(CStavAvsVariabRec::fieldGeometry),
                             (previous->GetX1() + previous->GetX2()) / 2, previous->GetX2(),
                             previous->GetFieldRecord(CStavAvsVariabRec::fieldEndGeometry));
            }
            UpdateBounds(false, i);
        }
    }
    CKsRecordList::OnInserted(record, position, how, flags, destination);
    if (!(flags & KsChange::undoRedo))
        TellRootSpanChanged();
}

// Closes the gap: the segment before the removed ones is stretched to the next start, or to the
// span's end. Undo, redo and the list's own destruction are left alone.
void CStavAvsVariabList::OnRemoved(int first, int count, unsigned flags, CKsDataDestination* destination)
{
    CKsRecordList::OnRemoved(first, count, flags, destination);
    if (flags & KsChange::undoRedo || g_nOperationMode == ksModeUndoing || IsDying())
        return;
    UpdateBounds(false, -1);
    TellRootSpanChanged();
}

// Called twice for a change: before storing, where false refuses the value, and after storing,
// where the neighbour's shared bound follows. Changes outside a user edit, or made while the list
// is busy, pass unchecked.
bool CStavAvsVariabList::ValidateSegmentChange(CStavAvsVariabRec* segment, void* value, unsigned flags,
                                               CKsDataDestination* source, int field)
{
    const unsigned origins = KsBeamChange::fromTable | KsBeamChange::fromEditor | KsBeamChange::fromCommand;
    SetForScope userEdit(m_bUserEdit, isUserChange(flags, origins) ? 1 : m_bUserEdit);
    if (!m_bUserEdit || m_bBusy || !segment || !value)
        return true;
    const bool isBound = field == CStavAvsVariabRec::fieldX1 || field == CStavAvsVariabRec::fieldX2;
    const int i = IndexOf(segment);
    const int last = GetCount() - 1;
    if (flags & KsChange::checkBefore) {
        if (!isBound)
            return true;
        const float x = *static_cast<float*>(value);
        const float length = GetSpanLength();
        // The graphic editor is not among these origins: it may shrink a segment to nothing, and
        // what it may not do is refused without a message.
        const bool typed = flags & (KsBeamChange::fromTable | KsBeamChange::fromCommand);
        // A bound that is no number could never be ordered against the others. A typed bound
        // that would leave its segment without length is refused too: the segment would have
        // no element and no self-weight.
        bool accepted = std::isfinite(x) && notAbove(x, length);
        // The outer bounds are pinned: the first start may not go above 0, nor the last end fall
        // short of the span. In a span of 1000 cut at 400, a typed end of 0 for the first segment
        // is refused for want of length, and an end of 900 for the last one because it leaves 100
        // uncovered.
        if (accepted && field == CStavAvsVariabRec::fieldX1)
            accepted = i == 0 ? !(x > 0) : !(typed && !hasLength(x, segment->GetX2()));
        else if (accepted)
            accepted = i == last ? notAbove(length, x) : !(typed && !hasLength(segment->GetX1(), x));
        if (!accepted && typed)
            ShowMessageId(msgBadBounds, KsMb::ok | KsMb::iconError);
        return accepted;
    }
    if (!(flags & KsChange::checkAfter))
        return true;
    {
        // The neighbour's change comes back into this method; without the flag it would in turn
        // move the bound just edited.
        SetForScope busy(m_bBusy, 1);
        if (field == CStavAvsVariabRec::fieldX1) {
            if (CStavAvsVariabRec* previous = GetSegment(i - 1))
                previous->ChangeFieldFloat(segment->GetX1(), flags, source, CStavAvsVariabRec::fieldX2);
        } else if (field == CStavAvsVariabRec::fieldX2) {
            if (CStavAvsVariabRec* next = GetSegment(i + 1))
                next->ChangeFieldFloat(segment->GetX2(), flags, source, CStavAvsVariabRec::fieldX1);
        }
    }
    // A hinge changes neither length nor area, so the self-weight that depends on them can stay.
    if (field != CStavAvsVariabRec::fieldHinge && field != CStavAvsVariabRec::fieldHorizontalHinge)
        TellRootSpanChanged();
    return true;
}

// Drops segments shorter than minimumLength and lets a neighbour take over their stretch. Those
// before the given segment go to their left neighbour, those from it onwards to their right one;
// without a given segment all go to the right. Larger gaps left at the ends of the span are then
// filled with new segments.
void CStavAvsVariabList::RemoveShortSegments(CStavAvsVariabRec* segment)
{
    SetForScope busy(m_bBusy, 1);
    const int given = segment ? IndexOf(segment) : -1;
    // Counting down keeps the indexes still to be visited valid after a removal.
    for (int i = given - 1; i >= 0 && GetCount() > 1; --i) {
        CStavAvsVariabRec* shortOne = GetSegment(i);
        if (!shortOne || !(shortOne->GetLength() < minimumLength))
            continue;
        if (CStavAvsVariabRec* previous = GetSegment(i - 1))
            previous->ChangeFieldFloat(shortOne->GetX2(), checked, nullptr, CStavAvsVariabRec::fieldX2);
        RemoveAtIndex(i);
    }
    // A span keeps one segment, however short.
    for (int i = segment ? IndexOf(segment) : 0; i >= 0 && i < GetCount() && GetCount() > 1;) {
        CStavAvsVariabRec* shortOne = GetSegment(i);
        if (!shortOne || !(shortOne->GetLength() < minimumLength)) {
            ++i;
            continue;
        }
        if (CStavAvsVariabRec* next = GetSegment(i + 1))
            next->ChangeFieldFloat(shortOne->GetX1(), checked, nullptr, CStavAvsVariabRec::fieldX1);
        RemoveAtIndex(i);
    }
    const float length = GetSpanLength();
    // The new head takes the start geometry of the segment after it, and the new tail the end
    // geometry of the one before, so the section does not jump at the joint. The list is busy, so
    // Set alone gives them their bounds.
    if (CStavAvsVariabRec* first = GetSegment(0); first && first->GetX1() >= minimumLength)
        if (auto* made = dynamic_cast<CStavAvsVariabRec*>(GetAt(AddHead(nullptr))))
            made->Set(first->GetFieldRecord(CStavAvsVariabRec::fieldGeometry), 0.0f, first->GetX1(), nullptr);
    if (CStavAvsVariabRec* last = GetSegment(GetCount() - 1); last && length - last->GetX2() >= minimumLength)
        if (auto* made = dynamic_cast<CStavAvsVariabRec*>(GetAt(AddTail(nullptr))))
            made->Set(last->GetFieldRecord(CStavAvsVariabRec::fieldEndGeometry), last->GetX2(), length, nullptr);
}

// Stretches or shrinks the segments in proportion when the user changes the span's length; at
// other times it does nothing.
void CStavAvsVariabList::ScaleToSpanLength(float newLength)
{
    if (!m_bUserEdit || m_bBusy)
        return;
    {
        SetForScope busy(m_bBusy, 1);
        CStavAvsVariabRec* last = GetSegment(GetCount() - 1);
        const bool hasLength = newLength >= 1e-19f;
        if (hasLength && last && last->GetX2() > 1e-19f) {
            // The factor comes from the length stored in the span, not from newLength, so the span
            // must already hold its new length. A last end of 1000 in a span now 1500 long gives
            // 1.5, and a cut at 400 moves to 600.
            const float factor = GetSpanLength() / last->GetX2();
            for (int i = 0; i < GetCount(); ++i)
                if (CStavAvsVariabRec* segment = GetSegment(i)) {
                    segment->ChangeFieldFloat(segment->GetX1() * factor, checked, nullptr, CStavAvsVariabRec::fieldX1);
                    segment->ChangeFieldFloat(segment->GetX2() * factor, checked, nullptr, CStavAvsVariabRec::fieldX2);
                }
        } else {
            // Without a usable old or new length there are no proportions to keep, so one segment
            // is left, or made, over the whole span. After a length of 0 it runs from 0 to 0, and
            // the next real length comes through here again and stretches it.
            while (GetCount() > 1)
                RemoveAtIndex(GetCount() - 1);
            if (GetCount() == 0)
                AddTail(nullptr);
            if (CStavAvsVariabRec* only = GetSegment(0)) {
                only->ChangeFieldFloat(0.0f, checked, nullptr, CStavAvsVariabRec::fieldX1);
                only->ChangeFieldFloat(hasLength ? newLength : 0.0f, checked, nullptr, CStavAvsVariabRec::fieldX2);
            }
        }
    }
    // Told once, when the bounds fit together again, not for each bound that was moved.
    TellRootSpanChanged();
}

// A hinge belongs to a segment's end. If an end lies within hingeCatchDistance of x, that end
// takes the value; otherwise the segment around x is cut there. An x strictly inside no segment
// changes nothing.
void CStavAvsVariabList::PlaceHinge(float x, unsigned flags, CKsDataDestination* source, bool hinge)
{
    // The graphic editor's placement is a user edit, whatever origin bits the caller passed.
    SetForScope userEdit(m_bUserEdit, 1);
    const unsigned store = flags | checked;
    for (int i = 0; i < GetCount(); ++i)
        if (CStavAvsVariabRec* segment = GetSegment(i); segment && std::fabs(segment->GetX2() - x) < hingeCatchDistance) {
            segment->ChangeFieldInt(hinge, store, source, CStavAvsVariabRec::fieldHinge);
            return;
        }
    int found = -1;
    for (int i = 0; i < GetCount() && found < 0; ++i)
        if (CStavAvsVariabRec* segment = GetSegment(i); segment && segment->GetX1() < x && x < segment->GetX2())
            found = i;
    if (found < 0)
        return;
    CStavAvsVariabRec* segment = GetSegment(found);
    const std::int32_t endHinge = segment->GetFieldInt(CStavAvsVariabRec::fieldHinge);
    const std::int32_t endHorizontalHinge = segment->GetFieldInt(CStavAvsVariabRec::fieldHorizontalHinge);
    // Insertion first cuts at the midpoint, and the end stored next moves the cut to x. For a
    // segment from 0 to 1000 and x = 300, the new one starts as 500 to 1000 and becomes 300 to
    // 1000.
    auto* made = dynamic_cast<CStavAvsVariabRec*>(GetAt(InsertAfterIndex(found, nullptr, flags, source)));
    segment->ChangeFieldFloat(x, store, source, CStavAvsVariabRec::fieldX2);
    segment->ChangeFieldInt(hinge, store, source, CStavAvsVariabRec::fieldHinge);
    // The former end, with its hinges, is now the new segment's end.
    if (made) {
        made->ChangeFieldInt(endHinge, store, source, CStavAvsVariabRec::fieldHinge);
        made->ChangeFieldInt(endHorizontalHinge, store, source, CStavAvsVariabRec::fieldHorizontalHinge);
        if (endHorizontalHinge)
            segment->ChangeFieldInt(0, store, source, CStavAvsVariabRec::fieldHorizontalHinge);
    }
}

// The first segment whose end is not before x, so a shared bound belongs to the segment on its
// left. With segments 0 to 400 and 400 to 1000, x = 400 gives 0, x = 401 gives 1 and x = 1001
// gives -1. Relies on the segments being in order.
int CStavAvsVariabList::FindSegmentIndex(float x)
{
    for (int i = 0; i < GetCount(); ++i)
        if (CStavAvsVariabRec* segment = GetSegment(i); segment && x <= segment->GetX2())
            return i;
    return -1;
}

// Returns the first message found, or 0. An empty list counts as a missing geometry, since no part
// of the span would have a section.
int CStavAvsVariabList::Validate()
{
    if (GetCount() == 0)
        return CStavAvsVariabRec::msgMissingGeometry;
    for (int i = 0; i < GetCount(); ++i)
        if (CStavAvsVariabRec* segment = GetSegment(i)) {
            if (int message = segment->Validate())
                return message;
            // A file may hold what typing refuses.
            if (!hasLength(segment->GetX1(), segment->GetX2()))
                return msgBadBounds;
        }
    return 0;
}

int CStavAvsVariabList::CountHinges(int plane)
{
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (CStavAvsVariabRec* segment = GetSegment(i); segment && segment->HasHinge(plane))
            ++count;
    return count;
}

// Drawing ------------------------------------------------------------------------------------------

bool CStavAvsVariabRec::GetBounds(float& x1, float& x2)
{
    x1 = GetX1();
    x2 = GetX2();
    return GetSpan() != nullptr;
}

void CStavAvsVariabRec::DrawDimension(CKsDrawing* drawing, float y)
{
    float start = 0.0f;
    if (!drawing || !GetSpanStartX(start))
        return;
    // The bounds are local to the span, so its start in the drawing is added: in a span starting
    // at 6000, a segment from 400 to 1000 is drawn from 6400 to 7000.
    drawing->DrawDimensionLine(start + GetX1(), y, start + GetX2(), y, GetLength(), nullptr, 35);
}

void CStavAvsVariabList::DrawSegmentDimensions(CKsDrawing* drawing, float y)
{
    // A lone segment covers the whole span, so its dimension would show nothing beyond the span's
    // own length.
    if (GetCount() < 2)
        return;
    for (int i = 0; i < GetCount(); ++i)
        if (CStavAvsVariabRec* segment = GetSegment(i))
            segment->DrawDimension(drawing, y);
}
