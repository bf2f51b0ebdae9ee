#pragma once

#include "KsTverrElem.h"

class CStaalKapSnittRec;
class CStaalMatKsRec;
class CStalGeomKsRec;
class CStalKapTverrResult;
class CStlProfil;

// A section of a steel member: per ultimate or fire combination it classifies its profile under
// the combination's section forces, fills the stress points and runs the three resistance checks,
// leaving them in the section result of the combination. Owns the section results (list 782),
// one per capacity record (list 135), linked both ways by the capacity record. Reads its geometry
// (reference 3), through which every profile question goes, and from its member the material and
// the choice between plastic and elastic checks. Answers the member check's questions about its
// results, so that the member check never reads the section's records directly.
// Warnings go through the document's once-per-calculation service.
class CStalTverrsnitt : public CKsTverrElem {
    KS_DECLARE_SERIAL(CStalTverrsnitt)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int resultListId = 782;
    // "Programmet beregner ikke dette profil i tverrsnittsklasse 4" (error).
    static constexpr unsigned warnNoClass4 = 32;
    // "Tverrsnittsklasse 3 og 4 kan kun beregnes elastisk" (information).
    static constexpr unsigned warnElasticOnly = 64;
    // "Programmet beregner etter elastisitetsteori for alle torsjonskrefter, ..." (information).
    static constexpr unsigned warnElasticTheory = 128;
    // "Du har valgt et tverrsnitt som ikke kan ta torsjonskrefter." (information).
    static constexpr unsigned warnNoTorsion = 0x4000;
    // A channel sheared in its web's plane with no torque given: the load is taken at the shear
    // centre, and the torsion of a load off it is not checked (information).
    static constexpr unsigned warnLoadAtShearCentre = 0x20000;
    static constexpr int msgLoadAtShearCentre = 22159;
    // A torque is taken as uniform (St Venant) torsion: the warping stresses of a bimoment are
    // not checked (information).
    static constexpr unsigned warnUniformTorsion = 0x100000;
    static constexpr int msgUniformTorsion = 22163;

    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;

    // Every capacity record of the section; true when every combination checked was computed.
    // Serviceability combinations are passed over and count as computed.
    bool CheckSection() override;
    // The capacity record of the combination only.
    bool CheckSection(CKsRecord* combination);
    // The given capacity record only.
    bool CheckSection(CStaalKapSnittRec* record);

    // Class 1-4 for the load, stored in field 1 of its result: classified again when asked or when
    // none is stored; 3 at least unless the member asks for a plastic check that the profile and
    // load allow. 0 when the section cannot be classified.
    int GetSectionClass(CStaalKapSnittRec* record, bool reclassify);
    bool CanComputeClass4();
    bool FillStressPoints(CStaalKapSnittRec* record, CStalKapTverrResult* result, int sectionClass);
    bool FillShearStressPoints(CStaalKapSnittRec* record, CStalKapTverrResult* result, int sectionClass);
    bool CheckSingleResistances(CStaalKapSnittRec* record, CStalKapTverrResult* result, int sectionClass);
    bool CheckAxialBendingInteraction(CStaalKapSnittRec* record, CStalKapTverrResult* result, int sectionClass);
    bool CheckBendingShearInteraction(CStaalKapSnittRec* record, CStalKapTverrResult* result, int sectionClass);
    // f_d = f_y/γM0, or f_y·k_y,θ/γM,fi while the material is in fire (MPa); 0 when it cannot be
    // formed.
    float GetDesignStrength();

    // Queries of the member check, each for the member capacity record of a combination.
    int GetClassForCombination(CKsRecord* memberCapacity);
    int GetStoredClass(CKsRecord* memberCapacity);
    // Fields 2-4 of the result; with scale each times γM1/γM0, the utilisation against γM1.
    bool GetUtilisations(CKsRecord* memberCapacity, float& uN, float& uMy, float& uMz, bool scale);
    // 1000 × f_y·k_y,θ/γ × (A, W_y, W_z) of the stored class (kN, kNm); γ chosen as the material's
    // GetMaterialFactor does.
    bool GetResistances(CKsRecord* memberCapacity, float& nRd, float& myRd, float& mzRd, int factor);
    // |smallest σN + σMy (axis 2) or σN + σMz (axis 3)| / f_d.
    bool GetNormalStressUtilisation(CKsRecord* memberCapacity, int axis, float& utilisation);
    bool GetSectionForces(CKsRecord* memberCapacity, float& n, float& my, float& mz);
    bool GetShearForces(CKsRecord* memberCapacity, float& vy, float& vz);
    // What the member check reads of the section for one combination, its records found once:
    // the utilisations as GetUtilisations gives them scaled, the forces, the resistances as
    // GetResistances gives them for the factor, the stress ratio about the axis (GetStressRatioY or
    // GetStressRatioZ) where N is a tension (N ≥ 1e-19; 1 otherwise, which χ_LT of a section in
    // compression never reads) and the result. The material's values are kept in memo between the sections
    // of one member check, for the material and geometry they were formed with.
    struct MemberValues {
        float uN = 0, uMy = 0, uMz = 0;
        float n = 0, my = 0, mz = 0, vy = 0, vz = 0;
        float nRd = 0, myRd = 0, mzRd = 0;
        float stressRatio = 1;
        CStalKapTverrResult* result = nullptr;
    };
    struct MaterialMemo {
        CStaalMatKsRec* material = nullptr;
        int factor = -1;
        bool fire = false;
        float ratio = 0;      // γM1/γM0 as a float, or the failed utilisation
        double gamma = 0;     // the factor's γ
        CStalGeomKsRec* geometry = nullptr;
        double strength = 0;  // 1000·f_y/γ of the geometry
        CStlProfil* profile = nullptr;   // the geometry's, with its axes as the geometry maps them
        int axisY = 0, axisZ = 0;
    };
    void GetMemberValues(CKsRecord* memberCapacity, int factor, int axis, MaterialMemo& memo, MemberValues& v);
    bool IsCompressed(CKsRecord* memberCapacity);
    bool HasMomentY(CKsRecord* memberCapacity);
    bool HasMomentZ(CKsRecord* memberCapacity);
    float GetMinStressY(CKsRecord* memberCapacity);
    float GetMinStressZ(CKsRecord* memberCapacity);
    float GetMaxShearStressZ(CKsRecord* memberCapacity);
    float GetStressRatioY(CKsRecord* memberCapacity);
    float GetStressRatioZ(CKsRecord* memberCapacity);

    CStaalKapSnittRec* FindCapacityRecord(CKsRecord* combination);
    // Matched on reference 9, the member capacity record of the same combination.
    CStaalKapSnittRec* FindCapacityRecordFor(CKsRecord* memberCapacity);
    CStalKapTverrResult* FindResult(CStaalKapSnittRec* record);
    CStalKapTverrResult* FindResultFor(CKsRecord* memberCapacity);

    CStalGeomKsRec* GetGeometry();
    CStaalMatKsRec* GetMaterial();

protected:
    virtual CStalKapTverrResult* NewResult();

private:
    // One capacity record through the whole check; false when it was not fully computed.
    bool CheckRecord(CStaalKapSnittRec* record);
    // GetSectionClass and GetDesignStrength with the record's result, the geometry and the
    // material found already (the result and geometry not null).
    int GetSectionClassOf(CStaalKapSnittRec* record, CStalKapTverrResult* result, CStalGeomKsRec* geometry,
                          CStaalMatKsRec* material, bool reclassify);
    float GetDesignStrength(CStaalMatKsRec* material, CStalGeomKsRec* geometry);
    void Warn(unsigned bit, bool error);

    CKsRecordList* m_pResults = nullptr;   // 782
    // The last capacity record found for a member capacity record and the last result found for
    // a capacity record, each with the check it was found in (KsProfileLookupScope::Check): the
    // member check asks them for every value it reads of the section.
    struct KeptFind {
        unsigned long long check = 0;
        CKsRecord* key = nullptr;
        CKsRecord* found = nullptr;
    };
    KeptFind m_keptRecord, m_keptResult;
    // The class the check of a capacity record gave, with the check it was given in: the member
    // check asks it again of every section, and the question would only repeat what the check did
    // (its warnings included, given once already).
    struct KeptClass {
        unsigned long long check = 0;
        CKsRecord* record = nullptr;
        int sectionClass = 0;
    };
    KeptClass m_keptClass;
};

// The section that the Eurocode members create: its results are the Eurocode section results.
class CStalEuroTverrsnitt : public CStalTverrsnitt {
    KS_DECLARE_SERIAL(CStalEuroTverrsnitt)
    KS_DECLARE_RECORD_INFO()

protected:
    CStalKapTverrResult* NewResult() override;
};
