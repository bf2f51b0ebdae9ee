#include "PunktLastKBRec.h"

KS_IMPLEMENT_SERIAL(CPunktLastKBRec, CEnkLastKsRec, 510)

void CPunktLastKBRec::OnAttach(bool reading)
{
    AttachKind(reading, kindPoint);
    CEnkLastKsRec::OnAttach(reading);
}

bool CPunktLastKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (RefuseDirectionAlongMember(value, flags, id))
        return false;
    return CEnkLastKsRec::OnFieldChanged(value, flags, destination, id);
}

void CPunktLastKBRec::OnReplaced(CKsRecord* old)
{
    CEnkLastKsRec::OnReplaced(old);
    if (!TakeOverFields(old))
        return;
    SetFieldFloat(0.0f, fieldExtent);
    SetFieldFloat(0.0f, fieldValue2);
    TransverseDirectionAfter(old);
}

int CPunktLastKBRec::Validate()
{
    if (!GetSpan())
        return msgSpanDeleted;
    return IsOutsideSpan() ? msgOutsideSpan : 0;
}

// Clamped-clamped element of length L, P (N) at a, b = L − a (mm):
// M_start = P·a·b²/L², V_start = P·b²·(3a + b)/L³, M_end = −P·a²·b/L², V_end = P·a²·(a + 3b)/L³.
CEnkLastKsRec::EndForces CPunktLastKBRec::FixedEnd(float length)
{
    const double P = double(GetValue()) * forceToN, L = length, a = GetX1(), b = L - a;
    if (!(L > 0))
        return {};
    return {P * a * b * b / (L * L), P * b * b * (3 * a + b) / (L * L * L), -P * a * a * b / (L * L),
            P * a * a * (a + 3 * b) / (L * L * L)};
}

// Beyond the load (x > a, strictly: a section at the load does not include it): P·(x − a) and P.
CEnkLastKsRec::SectionPart CPunktLastKBRec::PartUpTo(float, float x)
{
    const double P = double(GetValue()) * forceToN, a = GetX1();
    if (!(x > a))
        return {};
    return {P * (x - a), P};
}

// A load the section at xi leaves out and the one at xj takes in (as PartUpTo counts it) lies
// on the interval.
CEnkLastKsRec::Excess CPunktLastKBRec::ExcessBetween(float xi, float xj)
{
    const float a = GetX1();
    if (xi > a || !(xj > a))
        return {};
    return PointLoadExcess(double(xj) - double(xi), double(a) - double(xi), double(GetValue()) * forceToN);
}
