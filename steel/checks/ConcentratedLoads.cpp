#include "ConcentratedLoads.h"

#include "CheckResults.h"
#include "KsRecordList.h"
#include "SteelNeighbours.h"

#include <algorithm>

KS_IMPLEMENT_SERIAL(CStalKonsentrertKraft, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CStalKonsentrertLast, CKsRecord, 510)

namespace {
// The texts of a field come in fours: description d, symbol d + 2, unit d + 3.
constexpr int symbolOffset = 2;
constexpr int unitOffset = 3;
constexpr int firstLoadText = 1700;
constexpr int firstForceText = 1724;

int offsetId(int description, int offset) { return description ? description + offset : 0; }
}

// Force ------------------------------------------------------------------------------------------

void CStalKonsentrertKraft::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddRecordField(pDX, &m_reference, fieldReference, 0);
    for (int id = fieldForce; id <= fieldUtilisation; ++id)
        AddFloatField(pDX, &m_f[id - fieldForce], id, 0);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

// 1724 + 4·(k − 1); the reference field has no texts.
int CStalKonsentrertKraft::GetDescriptionId(int field)
{
    return field >= fieldForce && field <= fieldUtilisation ? firstForceText + 4 * (field - 1) : 0;
}

int CStalKonsentrertKraft::GetSymbolId(int field) { return offsetId(GetDescriptionId(field), symbolOffset); }
int CStalKonsentrertKraft::GetUnitId(int field) { return offsetId(GetDescriptionId(field), unitOffset); }

// Load situation ---------------------------------------------------------------------------------

void CStalKonsentrertKraft::FormatField(std::string& out, int id, unsigned formatFlags, int idOffset)
{
    if (GetFieldType(id) == ksTypeFloat && GetFieldFloat(id) == ksNotApplicable) {
        out = ksNotApplicableText;
        return;
    }
    CKsRecord::FormatField(out, id, formatFlags, idOffset);
}

void CStalKonsentrertLast::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    for (int id = fieldAtEnd; id <= fieldBothFlanges; ++id)
        AddBoolField(pDX, &m_b[id], id, 0);
    for (int id = fieldWidth; id <= fieldFurther; ++id)
        AddFloatField(pDX, &m_f[id - fieldWidth], id, 0);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

void CStalKonsentrertLast::CreateSubLists()
{
    auto* forces = new CKsRecordList;
    forces->SetOwned(true);
    m_pForces = forces;
    AddChildList(forces);
    CKsRecord::CreateSubLists();
}

CKsRecord* CStalKonsentrertLast::CreateListRecord(CKsRecordList* list, int, int)
{
    return list && list == GetForces() ? new CStalKonsentrertKraft : nullptr;
}

CKsRecordList** CStalKonsentrertLast::GetListRef(int listId)
{
    return listId == forceListId ? &m_pForces : CKsRecord::GetListRef(listId);
}

int CStalKonsentrertLast::GetListId(CKsRecordList* list)
{
    return list && list == m_pForces ? forceListId : CKsRecord::GetListId(list);
}

CKsRecordList* CStalKonsentrertLast::GetForces()
{
    const auto* lists = GetChildLists();
    if (!m_pForces || !lists || std::find(lists->begin(), lists->end(), m_pForces) == lists->end())
        return nullptr;
    return m_pForces;
}

// 1700 + 4·k. Field 6 has none: its id would be the first text of the forces, and the beam
// programs never show it.
int CStalKonsentrertLast::GetDescriptionId(int field)
{
    return field >= fieldAtEnd && field <= fieldEndDistance ? firstLoadText + 4 * field : 0;
}

int CStalKonsentrertLast::GetSymbolId(int field) { return offsetId(GetDescriptionId(field), symbolOffset); }
int CStalKonsentrertLast::GetUnitId(int field) { return offsetId(GetDescriptionId(field), unitOffset); }
