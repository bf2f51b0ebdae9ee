/*
 * Turns the class 4 results of the section checks into display records and offers them as table
 * columns. The list's Fill walks the force sets and makes one row for each, the row's Fill reads
 * the check's result and the set it belongs to, and Bind then connects the rows, or one record, to
 * the columns. A set outside class 4 still gets its row, with values not applicable, so rows and
 * sets keep the same numbering.
 */
#include "StanalEffectiveSection.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StlProfil.h"

#include <cmath>

KS_IMPLEMENT_SERIAL(CStanalEffectiveSection, CKsRecord, 510)
KS_IMPLEMENT_DYNAMIC(CTEffStalAnalInfo, CKsSpreadInfo)

namespace {
constexpr float tiny = 1e-19f;
constexpr float mm = 1000.0f;   // the sections hold metres

// NaN and infinity count as no force, as does a magnitude up to 1e-19.
bool acts(float value) { return std::isfinite(value) && std::fabs(value) > tiny; }
// A shift in mm; a float's noise about a centroid that does not move reads as none (no "-0,0").
float shiftInMm(float metres)
{
    // 0.000004 m becomes 0.004 mm and returns 0, while 0.00001 m becomes 0.01 mm and stays. Fill
    // also takes the exact zero to mean that N adds no moment.
    const float value = metres * mm;
    return std::fabs(value) < 0.005f ? 0.0f : value;
}
// A stored value, not applicable where the check left none.
bool known(float value) { return std::isfinite(value) && std::fabs(value) < ksNotApplicable; }
}

void CStanalEffectiveSection::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddBoolField(pDX, &m_bClassFour, fieldClassFour, 0);
    AddFloatField(pDX, &m_f[fieldArea], fieldArea, 0, 0, "%.0f");
    AddFloatField(pDX, &m_f[fieldWy], fieldWy, 0, 0, "%.0f");
    AddFloatField(pDX, &m_f[fieldWz], fieldWz, 0, 0, "%.0f");
    AddFloatField(pDX, &m_f[fieldENy], fieldENy, 0, 0, "%.1f");
    AddFloatField(pDX, &m_f[fieldENz], fieldENz, 0, 0, "%.1f");
}

void CStanalEffectiveSection::FormatField(std::string& out, int id, unsigned formatFlags, int idOffset)
{
    // The exact comparison works because Fill stores this same constant. The flag is no float and
    // goes straight to the base class.
    if (id != fieldClassFour && GetFieldType(id) == ksTypeFloat && GetFieldFloat(id) == ksNotApplicable) {
        out = ksNotApplicableText;
        return;
    }
    CKsRecord::FormatField(out, id, formatFlags, idOffset);
}

bool CStanalEffectiveSection::Fill(CStalAnalyseKsRec& root, CKsRecord* sectionResult)
{
    // Reset before the first return, so a refilled record keeps nothing old. The loop relies on
    // the ids from fieldArea to fieldENz being consecutive.
    for (int id = fieldArea; id <= fieldENz; ++id)
        SetFieldFloat(ksNotApplicable, id);
    SetFieldBool(false, fieldClassFour);
    auto* result = dynamic_cast<CStalKapTverrResult*>(sectionResult);
    CKsRecord* set = result ? result->GetFieldRecord(CStalKapTverrResult::fieldCapacity) : nullptr;
    CStalGeomAnalRec* geometry = root.GetGeometry();
    // A null result leaves set null, so the first test also guards the uses of result further on.
    if (!set || !geometry || !geometry->CanComputeClass4() ||
        result->GetFieldInt(CStalKapTverrResult::fieldClass) != 4 || !known(result->GetFieldFloat(CStalKapTverrResult::fieldArea)))
        return false;
    SetFieldBool(true, fieldClassFour);
    const float n = set->GetFieldFloat(CStaalKapSnittRec::fieldN);
    const float eNy = result->GetFieldFloat(CStalKapTverrResult::fieldShiftY);
    const float eNz = result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ);
    // The axial force is carried by A_eff about its own centroid, which adds N·e_N to the moments
    // (EN 1993-1-1 (6.44)): the shifts and the moduli act where the force or moment does.
    if (acts(n)) {
        // Square metres to square millimetres: 0.005 becomes 5000.
        SetFieldFloat(geometry->GetArea(4, result) * mm * mm, fieldArea);
        if (known(eNy))
            SetFieldFloat(shiftInMm(eNy), fieldENy);
        if (known(eNz))
            SetFieldFloat(shiftInMm(eNz), fieldENz);
    }
    // The shift along z gives a moment about y, and the shift along y one about z. With N acting,
    // My zero and e_Nz 0.01 m, the shift is 10 mm and W_y is shown.
    const bool aboutY = acts(set->GetFieldFloat(CStaalKapSnittRec::fieldMy)) || (acts(n) && known(eNz) && shiftInMm(eNz) != 0);
    const bool aboutZ = acts(set->GetFieldFloat(CStaalKapSnittRec::fieldMz)) || (acts(n) && known(eNy) && shiftInMm(eNy) != 0);
    if (aboutY)
        SetFieldFloat(geometry->GetSectionModulus(CStlProfil::axisY, 4, result) * mm * mm * mm, fieldWy);
    if (aboutZ)
        SetFieldFloat(geometry->GetSectionModulus(CStlProfil::axisZ, 4, result) * mm * mm * mm, fieldWz);
    return true;
}

bool CStanalEffectiveSectionList::Fill(CStalAnalyseKsRec& root)
{
    RemoveAll();
    CKsRecordList* sets = root.GetSectionForceList();
    bool any = false;
    constexpr int resultRef = 2;   // set -> its section result
    for (int i = 0; sets && i < sets->GetCount(); ++i) {
        auto* row = new CStanalEffectiveSection;
        row->CreateSubLists();
        AddTail(row);
        CKsRecord* set = sets->GetRecord(i);
        // Fill stands before the "or": the other way round, rows after the first class 4 set would
        // stay unfilled.
        any = row->Fill(root, set ? set->GetFieldRecord(resultRef) : nullptr) || any;
    }
    return any;
}

void CTEffStalAnalInfo::Bind(CStalAnalyseKsRec* root, CKsDataSource* rowsOrRecord)
{
    SetOwner(root);
    // The columns are set up on the first call; later calls change just the owner and the source.
    if (!m_bColumns) {
        using E = CStanalEffectiveSection;
        for (auto [column, field] : {std::pair{colArea, E::fieldArea}, {colWy, E::fieldWy}, {colWz, E::fieldWz},
                                     {colENy, E::fieldENy}, {colENz, E::fieldENz}})
            SetColumn(column, field, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(rowsOrRecord);
}
