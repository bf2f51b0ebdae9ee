#pragma once

#include "StalEuroStavKsElem.h"

#include <vector>

class CStaalKapStavEuroRec;
class CStaalMatAnalRec;
class CStalAnalKonsentrertLast;

// The one member that the cross-section program checks: every set of section forces of its
// single section with the set's moment factors, in the state the run puts the material in
// (every set in fire too: the sets carry no combination), plastically or elastically as the run
// asks, and the concentrated loads on an I section's web.
class CStalAnalStavElem : public CStalEuroStavKsElem {
    KS_DECLARE_SERIAL(CStalAnalStavElem)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int memberType = 12;
    // Raised when the geometry is none of the eight section shapes.
    static constexpr unsigned warnShapeNotChecked = 0x1000;

    int GetKindNumber() const override { return memberType; }
    void DescribeFields(CKsDataExchange* pDX) override;
    void OnAttach(bool reading) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    float GetBetaMy(CKsRecord* set) override;
    float GetBetaMz(CKsRecord* set) override;
    float GetC1(CKsRecord* set) override;
    float GetC2(CKsRecord* set) override;
    float GetC3(CKsRecord* set) override;
    bool UsesPlasticCheck() override { return IsPlasticMethod(); }
    // The set's diagram type (none for user values) over L_LT/k with the ends' k, its largest
    // moment the set's.
    bool GetLTMomentDiagram(CStaalKapStavRec* capacity, int axis, float lengthLT, LTDiagram& diagram) override;
    std::vector<CStaalKapStavRec*> GetCheckedRecords(const KsMemberSelection& selection) override;

    bool IsPlasticMethod() const { return m_nMethod == 1; }
    int GetMethod() const { return m_nMethod; }
    // The check driver: 1 when the check was carried out, else 0. The material is back at 20 °C
    // and out of fire afterwards, also when the check throws.
    int RunCheck(int method, bool increaseSection);

    // The concentrated loads: whether the geometry's profile is an I section; every load record's
    // forces, none after the first that fails (true when all passed, true for none).
    bool CanComputeConcentratedLoads();
    bool CheckConcentratedLoads(CKsRecord* record, int selector);
    // Every force's results back to "not applicable".
    void ClearConcentratedLoadResults();
    // The first concentrated-load record; appended when the list is empty and make is set.
    CStalAnalKonsentrertLast* GetConcentratedLoads(bool make = false);
    CKsRecordList* GetCapacityList() { return GetList(capacityListId); }
    CKsRecordList* GetResultList() { return GetList(resultListId); }
    CStaalMatAnalRec* GetAnalMaterial();

protected:
    CStaalKapStavRec* NewCapacityRecord() override;
    CStalKapStavResult* NewResult() override;

private:
    CStaalKapStavEuroRec* FactorsOf(CKsRecord* set);

    int m_nMethod = 0;
};
