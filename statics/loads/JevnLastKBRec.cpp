#include "JevnLastKBRec.h"

#include "KnuteKsElem.h"

KS_IMPLEMENT_SERIAL(CJevnLastKBRec, CEnkLastKsRec, 510)

void CJevnLastKBRec::OnAttach(bool reading)
{
    AttachKind(reading, kindUniform);
    CEnkLastKsRec::OnAttach(reading);
}

bool CJevnLastKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (RefuseDirectionAlongMember(value, flags, id))
        return false;
    return CEnkLastKsRec::OnFieldChanged(value, flags, destination, id);
}

void CJevnLastKBRec::OnReplaced(CKsRecord* old)
{
    CEnkLastKsRec::OnReplaced(old);
    if (!TakeOverFields(old))
        return;
    SetFieldFloat(0.0f, fieldX1);
    SetFieldFloat(0.0f, fieldExtent);
    SetFieldFloat(0.0f, fieldValue2);
    TransverseDirectionAfter(old);
}

int CJevnLastKBRec::Validate()
{
    return GetSpan() ? 0 : msgSpanDeleted;
}

// Clamped-clamped span of length L under q over 0..L (q in N/mm, L in mm):
// M_start = q·L²/12, V_start = q·L/2, M_end = −q·L²/12, V_end = q·L/2 (N·mm, N).
CEnkLastKsRec::EndForces CJevnLastKBRec::FixedEnd(float length)
{
    const double q = GetValue(), L = length;
    return {q * L * L / 12.0, q * L / 2.0, -q * L * L / 12.0, q * L / 2.0};
}

// The load on 0..x: resultant q·x at x/2 from the section, moment q·x²/2.
CEnkLastKsRec::SectionPart CJevnLastKBRec::PartUpTo(float, float x)
{
    const double q = GetValue(), d = x;
    return {q * d * d / 2.0, q * d};
}

// q over the whole element: −qΔ³/12 about the interval's middle.
CEnkLastKsRec::Excess CJevnLastKBRec::ExcessBetween(float xi, float xj)
{
    const double q = GetValue(), d = double(xj) - double(xi);
    return {-q * d * d * d / 12.0, -q * d * d * d * d / 24.0};
}
