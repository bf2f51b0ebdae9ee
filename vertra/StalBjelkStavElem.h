#pragma once

#include "CapacityRecords.h"
#include "StalEuroStavKsElem.h"
#include "StavKBList.h"

#include <cstdint>
#include <string>

// The members list of a document (root list 111): the beam layer's, with the supports' form in
// the main-geometry view of a design model.
class CStavStlBList : public CStavKBList {
    KS_DECLARE_SERIAL(CStavStlBList)
public:
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
};

// The capacity settings of one member for one combination (the member's list 781): C1, C2, C3
// and z_g the user enters in the combination's factor table, the moment factors the design run
// writes. Shows only in the design-results tree, under its combination.
class CStalBjelkKapStavRec : public CStaalKapStavEuroRec {
    KS_DECLARE_SERIAL(CStalBjelkKapStavRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int designTree = 2;

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
};

// A member of a design document: the Eurocode steel member on the continuous beam. Keeps one
// capacity record per combination, in the combinations' order; a member with one segment has it
// from 0 to its length; a member without geometry says so once until it is next edited.
class CStalBjelkStavElem : public CStalEuroStavKsElem {
    KS_DECLARE_SERIAL(CStalBjelkStavElem)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int msgMissingGeometry = 1807;  // "Noen staver mangler geometridata."
    // A change carrying this flag leaves the geometry warning as it is.
    static constexpr unsigned keepWarningFlag = 0x400000;

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // The lateral-torsional length shows as the check takes it (a free end's default included).
    void FormatField(std::string& out, int id, unsigned formatFlags, int idOffset) override;
    // Outside a tree: false, with message 1807 the first time, while a segment lacks geometry.
    bool ValidateInput(CKsChangeView* view) override;

    void AddCombinationResults(CKsRecord* combination, int index) override;
    void RemoveCombinationResults(CKsRecord* combination, int index) override;
    void ClearCombinationResults() override;

    // After the beam layer's segment step: one segment runs from 0 to the member's length.
    void AdjustSegments();
    bool HasMissingGeometry();
    bool IsGeometryWarningShown() const { return m_bGeometryWarned != 0; }
    bool IsPlasticMethod() const { return m_nMethod == 1; }
    void SetMethod(int method) { m_nMethod = method; }
    CStalBjelkKapStavRec* GetCapacityRecord(CKsRecord* combination);

    // The design side (StalBjelkStavDesign.cpp): moment factors from the analysed moment
    // diagram, the user's C1-C3, the method of the settings, the next profile at the failing
    // position, the geometry of the last segment with a known area.
    float GetBetaMy(CKsRecord* combination) override;
    float GetBetaMz(CKsRecord* combination) override;
    float GetC1(CKsRecord* combination) override;
    float GetC2(CKsRecord* combination) override;
    float GetC3(CKsRecord* combination) override;
    bool UsesPlasticCheck() override { return IsPlasticMethod(); }
    // The bow of Table 5.1 by the method of the document's settings: the analysis runs before
    // the design hands the members their method.
    double GetBowImperfection(int plane) override;
    // Twice the length for a member with a free end that keeps its default length.
    float GetCheckedLTLength() override;
    bool SelectNextProfile() override;
    CStalGeomKsRec* GetGeometry() override;
    void PrepareMomentData(CKsRecord* combination) override;
    // Of the member result a record refers to (its reference field 2); true without one.
    static bool IsFlexuralYApplicable(CKsRecord* record);
    static bool IsFlexuralZApplicable(CKsRecord* record);
    static bool IsTorsionalApplicable(CKsRecord* record);
    static bool IsLateralTorsionalApplicable(CKsRecord* record);

private:
    int m_nMethod = 0;
    int m_bGeometryWarned = 0;
};
