#include "MomentLastKBRec.h"

KS_IMPLEMENT_SERIAL(CMomentLastKBRec, CEnkLastKsRec, 510)

void CMomentLastKBRec::OnAttach(bool reading)
{
    AttachKind(reading, kindMoment);
    if (!reading)
        SetFieldInt(directionY, fieldDirection);
    CEnkLastKsRec::OnAttach(reading);
}

bool CMomentLastKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (RefuseDirectionAlongMember(value, flags, id))
        return false;
    return CEnkLastKsRec::OnFieldChanged(value, flags, destination, id);
}

void CMomentLastKBRec::OnReplaced(CKsRecord* old)
{
    CEnkLastKsRec::OnReplaced(old);
    if (!TakeOverFields(old))
        return;
    SetFieldFloat(0.0f, fieldExtent);
    SetFieldFloat(0.0f, fieldValue2);
    // A force in Z bends about Y and one in Y about Z: the plane stays the same.
    const int direction = GetDirection();
    if (direction == directionX)
        SetFieldInt(directionY, fieldDirection);
    else if (old->GetFieldInt(fieldKind) != kindMoment)
        SetFieldInt(direction == directionZ ? directionY : direction == directionY ? directionZ : direction,
                    fieldDirection);
}

int CMomentLastKBRec::Validate()
{
    if (!GetSpan())
        return msgSpanDeleted;
    return IsOutsideSpan() ? msgOutsideSpan : 0;
}

int CMomentLastKBRec::GetPlane()
{
    switch (GetDirection()) {
    case directionY: return planeVertical;
    case directionZ: return planeHorizontal;
    default: return planeNone;
    }
}

// Clamped-clamped element of length L, M (N·mm) at a, b = L − a (mm):
// M_start = M·b·(2a − b)/L², V_start = 6·M·a·b/L³, M_end = M·a·(2b − a)/L², V_end = −6·M·a·b/L³.
CEnkLastKsRec::EndForces CMomentLastKBRec::FixedEnd(float length)
{
    const double M = double(GetValue()) * momentToNmm, L = length, a = GetX1(), b = L - a;
    if (!(L > 0))
        return {};
    return {M * b * (2 * a - b) / (L * L), 6 * M * a * b / (L * L * L), M * a * (2 * b - a) / (L * L),
            -6 * M * a * b / (L * L * L)};
}

// Beyond the load (x > a): the moment M itself, no force.
CEnkLastKsRec::SectionPart CMomentLastKBRec::PartUpTo(float, float x)
{
    if (!(x > GetX1()))
        return {};
    return {double(GetValue()) * momentToNmm, 0.0};
}

// A step of M at t from xi, the section at xj taking it in: M·(H(s − t) − s/Δ) has the area
// M(Δ/2 − t) and the first moment M(Δ²/6 − t²/2).
CEnkLastKsRec::Excess CMomentLastKBRec::ExcessBetween(float xi, float xj)
{
    const float a = GetX1();
    if (xi > a || !(xj > a))
        return {};
    const double M = double(GetValue()) * momentToNmm, d = double(xj) - double(xi), t = double(a) - double(xi);
    return {M * (d / 2.0 - t), M * (d * d / 6.0 - t * t / 2.0)};
}
