#include "NormalLastKBRec.h"

#include "ResultRecords.h"
#include "StaticsCompare.h"

#include <cmath>

KS_IMPLEMENT_SERIAL(CNormalLastKBRec, CEnkLastKsRec, 510)

namespace {
constexpr float atStart = 1e-19f;  // mm
}

void CNormalLastKBRec::OnAttach(bool reading)
{
    AttachKind(reading, kindAxial);
    if (!reading)
        SetFieldInt(directionX, fieldDirection);
    CEnkLastKsRec::OnAttach(reading);
}

void CNormalLastKBRec::OnReplaced(CKsRecord* old)
{
    CEnkLastKsRec::OnReplaced(old);
    if (!TakeOverFields(old))
        return;
    SetFieldFloat(0.0f, fieldExtent);
    SetFieldFloat(0.0f, fieldValue2);
    SetFieldInt(directionX, fieldDirection);
}

int CNormalLastKBRec::Validate()
{
    if (!GetSpan())
        return msgSpanDeleted;
    return IsOutsideSpan() ? msgOutsideSpan : 0;
}

// P (N) at the element start: start axial column = −P; at its end: end axial column = −P; an
// inner position adds nothing (the element ends at it).
void CNormalLastKBRec::ComputeFixedEndTable(float length, CKsMatrise& table)
{
    table.Resize(2, tableColumns);
    if (GetPlane() == planeNone)
        return;
    const double P = double(GetValue()) * forceToN;
    const float a = GetX1();
    if (std::fabs(a) < atStart)
        table.At(0, colAxial) = -P;
    else if (IsNearlyEqual(a, length))
        table.At(1, colAxial) = -P;
}

// Beyond the load (x > a): axial column = −P.
void CNormalLastKBRec::ComputeSectionRow(float, float x, CKsMatrise& row)
{
    row.Resize(1, rowColumns);
    if (GetPlane() != planeNone && x > GetX1())
        row.At(0, colAxial) = -double(GetValue()) * forceToN;
}

bool CNormalLastKBRec::AddFixedEndForces(int, float length, CKsEndKreftRec* record)
{
    if (!record)
        return true;
    CKsMatrise table(2, tableColumns);
    ComputeFixedEndTable(length, table);
    record->AddForceTable(tableColumns, table);
    if (GetPlane() != planeNone && std::fabs(GetX1()) < atStart)
        record->SetStartAxialLoad(record->GetStartAxialLoad() + GetValue() * forceToN);  // several add up
    return true;
}
