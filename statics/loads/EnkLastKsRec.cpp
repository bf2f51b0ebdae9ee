/*
 * Holds what the loads on a member share: stored fields, checks on input and the placing of forces
 * by plane. A load kind supplies its forces through FixedEnd, PartUpTo and ExcessBetween;
 * AddFixedEndForces and AddSectionForces arrange them in a table or row and hand that to the
 * result record, while AddMomentExcess adds to sums the caller keeps. When one load replaces
 * another, TakeOverFields has to run before TransverseDirectionAfter, which works on the copied
 * direction. A node load with its own fields comes last.
 */
#include "EnkLastKsRec.h"

#include "AppAdministrator.h"
#include "KsArchive.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "KsText.h"
#include "SpanNames.h"
#include "KsUserInterface.h"
#include "ResultRecords.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TekKjoringRec.h"

#include <cmath>

KS_IMPLEMENT_SERIAL(CEnkLastKsRec, CKsElemData, 510)
KS_IMPLEMENT_SERIAL(CKnutLastKsRec, CKsElemData, 510)

namespace {
constexpr int msgNotAlongMember = 1816;  // "Denne lasttype kan ikke virke langs staven"
constexpr int msgSpanLength = 1903;      // "Felt %s er %s mm langt."
}


// The kind selects the record's class. Position and extent have a fixed lower limit besides the
// user's limits; the two load values have only user limits, since a load may be negative.
void CEnkLastKsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    CKsElemData::DescribeFields(pDX);
    AddIntField(pDX, &m_nKind, fieldKind, selectsClass | hasDefault, 0, nullptr, kindUniform);
    AddRecordField(pDX, &m_span, fieldSpan, 0);
    AddIntField(pDX, &m_nDirection, fieldDirection, hasDefault, 0, nullptr, directionZ);
    AddIntField(pDX, &m_nReserved, fieldReserved, hasDefault, 0, nullptr, 1);
    AddFloatField(pDX, &m_fX1, fieldX1, hasDefault | fixedLower | userLower | userUpper, 0, "%.0f", 0.0f, 0.0f,
                  0.0f, 0.0f, 99000.0f);
    AddFloatField(pDX, &m_fExtent, fieldExtent, hasDefault | fixedLower | userLower | userUpper, 0, "%.0f", 0.0f,
                  0.0f, 0.0f, 0.0f, 99000.0f);
    AddFloatField(pDX, &m_fValue, fieldValue, hasDefault | userLower | userUpper, 0, "%.1f", 0.0f, 0.0f, 0.0f,
                  -9000.0f, 9000.0f);
    AddFloatField(pDX, &m_fValue2, fieldValue2, hasDefault | userLower | userUpper, 0, "%.1f", 0.0f, 0.0f, 0.0f,
                  -9000.0f, 9000.0f);
}

void CEnkLastKsRec::Serialize(KsArchive& ar)
{
    CKsRecord::Serialize(ar);
    // Runs after the base has read the fields, so the kind's direction overwrites the one just
    // loaded. A kind that answers 0 keeps what was read.
    if (ar.IsLoading() && KsModel::IsBeamProgramFile(this))
        if (const int direction = GetBeamProgramDirection())
            SetFieldInt(direction, fieldDirection);
}

namespace {
// Only ever counts up, so a caller detects a refused paste by comparing the count before and
// after.
int g_refusedPastes = 0;
}

int CEnkLastKsRec::RefusedPastes() { return g_refusedPastes; }

bool CEnkLastKsRec::IsKindOffered(int kind)
{
    // Only the axial kind depends on the running program; any other number gives true, including
    // one that is no Kind.
    return kind != kindAxial || !KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::axialForce);
}

bool CEnkLastKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (id == fieldKind && value && (flags & KsChange::checkBefore) &&
        !IsKindOffered(*static_cast<std::int32_t*>(value))) {
        // The count goes up before the throw, so whoever catches the exception can already see it.
        if (flags & KsChange::pasted) {
            ++g_refusedPastes;
            throw KsArchiveException(KsArchiveException::badClass);
        }
        return false;
    }
    // A position typed beyond the load's span would put the load on the next span: the run's own
    // refusal, now, and the old position stays.
    if (id == fieldX1 && value && (flags & KsChange::checkBefore) && (flags & KsChange::fromView) &&
        GetKind() != kindUniform && GetSpan()) {
        const float x1 = *static_cast<float*>(value);
        // Both ends are allowed: on a 6000 mm span 6000 is accepted and 6001 refused. The negated
        // form also refuses NaN, for which each comparison is false.
        if (!(x1 >= 0.0f && x1 <= SpanLength())) {
            KsMessageBox(KsStringTable::Load(msgOutsideSpan) + " " +
                             KsFillPlaceholders(KsStringTable::Load(msgSpanLength),
                                                {KsSpanNames::Number(GetSpan()), KsSpanNames::Millimetres(SpanLength())}),
                         KsMb::ok | KsMb::iconError);
            return false;
        }
    }
    return CKsElemData::OnFieldChanged(value, flags, destination, id);
}

CKsRecord* CEnkLastKsRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldSpan)
        return KsModel::RootListRecord(this, KsList::spans, storedIndex);
    return CKsElemData::GetReferencedRecord(id, storedIndex);
}

bool CEnkLastKsRec::MakeVertical()
{
    const int vertical = GetBeamProgramDirection();
    if (vertical == 0 || vertical == GetDirection())
        return false;
    SetFieldInt(vertical, fieldDirection);
    return true;
}

int CEnkLastKsRec::GetPlane()
{
    // A load along the member bends it in neither plane, so the table and row functions leave
    // before placing any forces.
    switch (GetDirection()) {
    case directionZ: return planeVertical;
    case directionY: return planeHorizontal;
    default: return planeNone;
    }
}

void CEnkLastKsRec::ComputeFixedEndTable(float length, CKsMatrise& table)
{
    table.Resize(2, tableColumns);
    const int plane = GetPlane();
    if (plane == planeNone)
        return;
    // A uniform load of 10 N/mm on 6000 mm gives moments of 30e6 and −30e6 N·mm and shears of
    // 30000 N at both ends; in the horizontal plane the shears are stored as −30000.
    const EndForces f = FixedEnd(length);
    if (plane == planeVertical) {
        table.At(0, colVerticalMoment) = f.startMoment;
        table.At(0, colVerticalShear) = f.startShear;
        table.At(1, colVerticalMoment) = f.endMoment;
        table.At(1, colVerticalShear) = f.endShear;
    } else {
        // Horizontal plane: Y points left looking along X, so the shears change sign.
        table.At(0, colHorizontalMoment) = f.startMoment;
        table.At(0, colHorizontalShear) = -f.startShear;
        table.At(1, colHorizontalMoment) = f.endMoment;
        table.At(1, colHorizontalShear) = -f.endShear;
    }
}

void CEnkLastKsRec::ComputeSectionRow(float length, float x, CKsMatrise& row)
{
    row.Resize(1, rowColumns);
    const int plane = GetPlane();
    if (plane == planeNone)
        return;
    // PartUpTo counts a downward load as positive while vertical shear is positive upwards, hence
    // the minus there and none in the horizontal plane. For 10 N/mm at x = 2000 the moment is 20e6
    // N·mm and the shear −20000 N vertically, +20000 N horizontally.
    const SectionPart part = PartUpTo(length, x);
    if (plane == planeVertical) {
        row.At(0, colVerticalMoment) = part.moment;
        row.At(0, colVerticalShear) = -part.force;
    } else {
        row.At(0, colHorizontalMoment) = part.moment;
        row.At(0, colHorizontalShear) = part.force;
    }
}

bool CEnkLastKsRec::AddFixedEndForces(int, float length, CKsEndKreftRec* record)
{
    if (!record)
        return true;
    // m_table is a work buffer of this load, rewritten on each call; its contents hold only until
    // the next one.
    ComputeFixedEndTable(length, m_table);
    record->AddForceTable(tableColumns, m_table);
    return true;
}

bool CEnkLastKsRec::AddSectionForces(int, float length, float x, CTLastSnittRec* record)
{
    if (!record)
        return true;
    ComputeSectionRow(length, x, m_row);
    record->AddRow(m_row);
    return true;
}

void CEnkLastKsRec::AddMomentExcess(int plane, float xi, float xj, double& area, double& firstMoment)
{
    // A load in another plane, or an empty or reversed interval, leaves both sums as they are. The
    // caller sets their starting values.
    if (GetPlane() != plane || !(xj > xi))
        return;
    const Excess e = ExcessBetween(xi, xj);
    area += e.area;
    firstMoment += e.firstMoment;
}

// A unit point load at t on the interval as a simply supported span of length Δ: its moment
// diagram has the area t(Δ − t)/2 and the first moment t(Δ² − t²)/6 about the start.
CEnkLastKsRec::Excess CEnkLastKsRec::PointLoadExcess(double delta, double t, double P)
{
    // For P = 1000 N at t = 500 on Δ = 1000 mm the area is −1.25e8 N·mm² and the first moment
    // −6.25e10 N·mm³, which puts the centroid at 500 mm.
    return {-P * t * (delta - t) / 2.0, -P * t * (delta * delta - t * t) / 6.0};
}

// The point-load kernels integrated over the linear load; three Gauss points integrate them
// exactly (degree 4 at most).
CEnkLastKsRec::Excess CEnkLastKsRec::LinearLoadExcess(double delta, double t0, double t1, double q0, double q1)
{
    Excess e;
    // An empty stretch contributes nothing, and leaving here keeps the division by t1 − t0 below
    // from being by zero.
    if (!(t1 > t0))
        return e;
    const double half = (t1 - t0) / 2.0, mid = (t0 + t1) / 2.0;
    const double g = std::sqrt(0.6);
    const double points[3] = {-g, 0.0, g};
    const double weights[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    for (int k = 0; k < 3; ++k) {
        const double t = mid + half * points[k];
        const double q = q0 + (q1 - q0) * (t - t0) / (t1 - t0);
        // The weights add up to 2, so the factor half scales them to the stretch's length and each
        // point stands for a small point load in N.
        const Excess p = PointLoadExcess(delta, t, q * weights[k] * half);
        e.area += p.area;
        e.firstMoment += p.firstMoment;
    }
    return e;
}

float CEnkLastKsRec::SpanLength()
{
    CKsRecord* span = GetSpan();
    return span ? span->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f;
}

bool CEnkLastKsRec::IsOutsideSpan()
{
    // Without a span the length is 0, so any position but 0 counts as outside.
    const float x1 = GetX1();
    return !(x1 >= 0.0f && x1 <= SpanLength());
}

bool CEnkLastKsRec::RefuseDirectionAlongMember(void* value, unsigned flags, int id)
{
    // True means refused, and the caller then returns false from its own OnFieldChanged. The test
    // applies only before the value is stored, so the old direction stays.
    if (id != fieldDirection || !(flags & KsChange::checkBefore) || !value)
        return false;
    if (*static_cast<std::int32_t*>(value) != directionX)
        return false;
    ShowMessageId(msgNotAlongMember, KsMb::ok | KsMb::iconError);
    return true;
}

bool CEnkLastKsRec::TakeOverFields(CKsRecord* old)
{
    // False also tells the caller to skip its own adjustments, so an undo step leaves the fields
    // alone.
    if (!old || g_nOperationMode == ksModeUndoing)
        return false;
    const int kind = GetKind();
    CopyFieldsFrom(old, -1, false);
    // The kind selector is this record's own: the copy must not undo the type change.
    SetFieldInt(kind, fieldKind);
    return true;
}

void CEnkLastKsRec::TransverseDirectionAfter(CKsRecord* old)
{
    // The direction is this record's, already copied, but the kind is asked of the old record,
    // which must not be null. A moment about y becomes a load along z and the reverse; one along
    // the member becomes z without a swap.
    const int direction = GetDirection();
    if (direction == directionX)
        SetFieldInt(directionZ, fieldDirection);
    else if (old->GetFieldInt(fieldKind) == kindMoment)
        SetFieldInt(direction == directionZ ? directionY : direction == directionY ? directionZ : direction,
                    fieldDirection);
}

void CEnkLastKsRec::AttachKind(bool reading, int kind)
{
    // While reading, the kind from the file stands; only a newly made load is given its class's
    // kind.
    if (!reading)
        SetFieldInt(kind, fieldKind);
}

void CKnutLastKsRec::DescribeFields(CKsDataExchange* pDX)
{
    using namespace KsField;
    // Unlike the member load, these fields have no defaults or limits.
    CKsElemData::DescribeFields(pDX);
    AddIntField(pDX, &m_nKind, fieldKind, selectsClass);
    AddRecordField(pDX, &m_node, fieldNode, 0);
    AddIntField(pDX, &m_nInt2, fieldInt2, 0);
    AddIntField(pDX, &m_nInt3, fieldInt3, 0);
    AddFloatField(pDX, &m_fValue, fieldValue, 0);
}

CKsRecord* CKnutLastKsRec::GetReferencedRecord(int id, int storedIndex)
{
    // The node is stored as an index into the root's node list and looked up there.
    if (id == fieldNode)
        return KsModel::RootListRecord(this, KsList::nodes, storedIndex);
    return CKsElemData::GetReferencedRecord(id, storedIndex);
}
