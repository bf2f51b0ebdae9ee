#pragma once

#include "KsDocument.h"
#include "StalGeomQuery.h"
#include "TGeomKsRec.h"

class CKsRecordList;
class CProLibProfil;
class CStaalKapSnittRec;
class CStaalMatKsRec;
class CStalKapTverrResult;
class CStlProfil;

// A cross-section geometry that refers to a profile: a copy of a library row kept in the design
// document's list of used profiles (field 9), with the orientation code of the section (field 10).
// Owns nothing; the profile belongs to the used-profile list.
class CProLibGeomKsRec : public CTGeomKsRec {
    KS_DECLARE_SERIAL(CProLibGeomKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldProfile = 9, fieldOrientation = 10 };
    // Files before this program version have neither the orientation nor the steel geometry's
    // principal-axes flag.
    static constexpr int firstVersionWithOrientation = 612;
    // Sent to every view of the document after a profile was linked; wParam the profile.
    static constexpr KsViewMsg msgProfileLinked = KsViewMsg::profileLinked;

    // The profile reference is released here: the base's clean-up would read it after it is gone.
    ~CProLibGeomKsRec() override { ClearReferences(); }

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    // The profile is stored as the index of its copy in the root's list of used profiles.
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;
    // After a change of field 9 (field 10): applies the new profile (the linked one).
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int AfterNotify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination, int fieldId,
                    int row) override;

    // A new profile of the geometry's shape; none in the base.
    virtual CProLibProfil* CreateProfile() { return nullptr; }
    // Names the geometry after the profile (checked store, "after" flag); nothing without one.
    virtual int ApplyProfile(CProLibProfil* profile, unsigned flags, CKsDataDestination* destination);

    CProLibProfil* GetProfile();
    // Links the document's copy of a library row (found or added, checked store); false when
    // the document keeps no copies or the link did not hold.
    bool SetProfile(CProLibProfil* row);

protected:
    bool IsReadFromFileBefore(int version) const;
    // The profile record linked now, as the field holds it (no stored index resolved).
    CKsRecord* LinkedProfile() const { return m_profile.m_pRecord; }

private:
    CKsRecordPtr m_profile;
    std::int32_t m_nOrientation = 0;
};

// The steel form of the geometry: every section question of the cross-section and member checks
// goes through it to the linked profile, with the axis codes mapped to the principal axes u and v
// (4, 5) when the geometry asks for them (field 11) and the profile uses them. Without a profile
// each question has its neutral answer.
class CStalGeomKsRec : public CProLibGeomKsRec, public CStalGeomQuery {
    KS_DECLARE_SERIAL(CStalGeomKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldPrincipalAxes = 11 };
    static constexpr int geometryType = 12;
    // Document warning: the next profile cannot be searched for, no library holds the profile
    // (string 22148).
    static constexpr unsigned warnNoTableToSearch = 8;
    // Update hint of a geometry whose values changed together; lParam the geometry.
    static constexpr KsViewMsg hintGeometryChanged = KsViewMsg::dataChangedInBulk;

    int GetKindNumber() const override { return geometryType; }
    void DescribeFields(CKsDataExchange* pDX) override;
    bool IsFieldStored(int id) override;

    virtual bool AsksPrincipalAxes() { return false; }
    bool IsISection();
    double GetHeightToWidthRatio() override;
    virtual bool GetProfileFinalFlag() { return GetSteelProfile() != nullptr; }
    virtual bool GetFinalFlag() { return true; }

    CStlProfil* GetSteelProfile();
    // 2 → 4 and 3 → 5 when both the geometry and the profile work in principal axes.
    int MapAxis(int axis);

    int GetBucklingCurve(int axis, float fy);
    int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material);
    // Only for a load without torsional moment (|T| ≤ 1e-19).
    bool AllowsPlasticCheck(CStaalKapSnittRec* load);
    bool CanTakeTorsion();
    double GetMaxThickness() override;
    float GetRadiusOfGyration(int axis);
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result);
    float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result);
    float GetArea(int sectionClass, CStalKapTverrResult* result);
    bool GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis);
    float GetTorsionConstant();
    float GetWarpingConstant();
    float GetMonosymmetryDistance(int axis, bool sign);
    bool GetStrongAxis(int& axis);
    bool CanComputeClass4();
    bool UsesPrincipalAxes();
    // Into the result's stress points, in principal axes when the geometry asks for them.
    bool FillStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass);
    bool FillShearStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass);
    // After a class-4 classification of the load: the effective section in bending about an axis
    // is formed again under the moment that EN 1993-1-1 (6.44) divides by it, M_y + N·e_z (M_z −
    // N·e_y) with the shift of the area under compression alone, where that moment bends the
    // section the other way than the load's own moment, or bends it where the load does not. The
    // classification took the load's own bending stresses, so N alone on a section that sheds
    // area on one side left the gross modulus of the other. The stress points hold the load's
    // class-3 stresses again afterwards; false when nothing was formed again.
    bool FormBendingOfShiftedMoments(CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                     CStaalMatKsRec* material);
    float GetTorsionalBucklingForce(float e, float g, float length);
    bool CheckSingleResistances(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd, int sectionClass);
    bool CheckAxialBendingInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                      int sectionClass);
    bool CheckBendingShearInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd);
    // The three above in turn (CStlProfil::CheckResistances).
    bool CheckResistances(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd, int sectionClass);
    // Smallest σN + σMy (σN + σMz) over the profile's stress points, MPa; 0 without profile.
    float GetMinStressY(CKsRecordList* points);
    float GetMinStressZ(CKsRecordList* points);
    // Largest compressive ratio, at most 1; 1 without profile.
    float GetCompressionRatioY(CKsRecordList* points);
    float GetCompressionRatioZ(CKsRecordList* points);
    float GetMaxShearStressZ(CKsRecordList* points);
    bool IsRolled() override;
    int GetProfileGroupType() override;
    int GetProfileTableKind();
    // Links the copy of the row after the linked profile's library row, for the member design's
    // step to a larger section; false at the end of the table, and after warning 8 when no
    // open library holds the profile.
    bool SelectNextProfile();

private:
    std::int32_t m_bPrincipalAxes = 0;
    // The profile of the linked record, with the check (KsProfileLookupScope::Check) and the
    // record it was cast from.
    struct KeptProfile {
        unsigned long long check = 0;
        CKsRecord* linked = nullptr;
        CStlProfil* profile = nullptr;
    };
    KeptProfile m_keptProfile;
};
