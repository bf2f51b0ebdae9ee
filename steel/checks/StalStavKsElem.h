#pragma once

#include "CriticalMomentOfDiagram.h"
#include "StavKsElem.h"
#include "SteelMemberChoice.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class CStaalKapStavRec;
class CStaalMatKsRec;
class CStalGeomKsRec;
class CStalKapStavResult;
class CStalKapTverrResult;
class CStalTverrsnitt;

// The capacity records a member run covers: every record of the member, those of one
// combination, or one given record.
struct KsMemberSelection {
    enum Kind : int { all, combination, record };
    Kind kind = all;
    CKsRecord* combinationRecord = nullptr;
    CStaalKapStavRec* capacityRecord = nullptr;

    static KsMemberSelection Of(CKsRecord* target) { return {Kind::combination, target, nullptr}; }
    static KsMemberSelection Of(CStaalKapStavRec* target) { return {Kind::record, nullptr, target}; }
};

// A steel member: checks each of its sections and then the member as a whole for every ultimate
// and fire combination, and designs it by stepping its geometry to the next larger profile of the
// profile's table until it holds. Owns its member capacity records (list 781), their results
// (783) and its concentrated loads (752); its sections are steel sections. Reads the material
// (reference 0) and, through its first section, the geometry. Warnings go through the document's
// once-per-calculation service and are suppressed while a larger profile is searched for.
// A member stored as a plain CStalStavKsElem keeps the older check of one combination
// (CheckMemberStability here, in StalStavOldCheck.cpp); the Eurocode member overrides it.
class CStalStavKsElem : public CStavKsElem, public KsSteelMemberChoice {
    KS_DECLARE_SERIAL(CStalStavKsElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldBucklingZ = 8,       // flexural buckling about z is checked
        fieldBucklingY = 9,
        fieldLateralTorsional = 10,
        fieldLcrZ = 11,           // mm
        fieldLcrY = 12,           // mm
        fieldLLT = 13,            // mm
    };
    static constexpr int recordType = 751;
    static constexpr int capacityListId = 781;
    static constexpr int resultListId = 783;
    static constexpr int loadListId = 752;
    // Files before this program version hold no concentrated loads (list 752).
    static constexpr int loadListVersion = 616;
    static constexpr int textPlastic = 22009;      // "Plastisk"
    static constexpr int textElastic = 22008;      // "Elastisk"
    static constexpr int statusTextBase = 21400;   // 21400 "Ikke aktuelt", 21401 "OK", 21402 "Ikke OK"

    // "Slankheten er større enn 250" (information).
    static constexpr unsigned warnSlenderness = 1;
    // "Kapasiteten er overskredet" (information).
    static constexpr unsigned warnCapacityExceeded = 2;
    // "Ingen profil av valgt profiltype holder" (information).
    static constexpr unsigned warnNoProfileHolds = 4;
    // "Ingen profiltabell med valgt profil er åpen. Kan ikke søke etter andre tverrsnitt." (error),
    // raised by the geometry's step to the next profile.
    static constexpr unsigned warnNoTable = 8;

    // No failing section: the first failing position (mm).
    static constexpr float noFailure = 1e19f;

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // The factor a typed buckling length stores: the length over the member's (positive). Where
    // that is 1, the float just above 1 (shown as 1.00), so that a typed length equal to the
    // member's own stays apart from the run's lengths, whose factor is exactly 1.
    static float TypedLengthFactor(float typed, float memberLength);
    void OnReplaced(CKsRecord* old) override;
    // An older file is read field by field and without list 752.
    bool CheckVersion(int& loadFlags) override;
    bool IsChildStored(CKsRecordList* list) override;

    // Design and check of every capacity record of the member.
    bool DesignMember() override { return DesignMember(KsMemberSelection{}); }
    bool CheckMember() override { return CheckMember(KsMemberSelection{}); }
    // True when every selected combination was computed; Holds tells whether the member holds.
    bool DesignMember(const KsMemberSelection& selection);
    // The design's check of the member as it stands, without looking for a larger profile: true
    // where it is computed and holds, with the results and the warnings the design leaves then;
    // false, quietly, where the design would step the profile.
    bool ProbeMember(const KsMemberSelection& selection);
    bool CheckMember(const KsMemberSelection& selection);

    virtual bool ComputeCriticalTemperature(const KsMemberSelection& selection);
    // One combination after its sections: true when computed, holds when the member holds.
    virtual bool CheckMemberStability(CStaalKapStavRec* capacity, CStalKapStavResult* result, bool& holds);
    // 0 a0 … 4 d; 3 (c) in fire; −1 without geometry.
    virtual int GetBucklingCurve(int axis);
    // −1: not given.
    virtual float GetBetaMy(CKsRecord* combination);
    virtual float GetBetaMz(CKsRecord* combination);
    virtual float GetC1(CKsRecord* combination);
    virtual float GetC2(CKsRecord* combination);
    virtual float GetC3(CKsRecord* combination);
    bool UsesPlasticCheck() override { return false; }
    virtual float GetMomentFactorY(CStaalKapStavRec* capacity);
    virtual float GetMomentFactorZ(CStaalKapStavRec* capacity);
    virtual float GetImperfectionFactor(int curve);
    // χ of EN 1993-1-1 6.3.1.2; 0 (fails) for a slenderness that is not a number.
    virtual float GetReductionFactor(float slenderness, float alpha);
    virtual float GetLTReductionFactor(float slenderness, float alpha);
    // Nothing to check here: true.
    virtual bool CheckShearBuckling(const KsMemberSelection& selection);
    // 0.21 (curve a) for a rolled profile, else 0.49 (curve c); 1.0 and curve −1 without geometry.
    virtual float GetLTImperfectionFactor(CStalGeomKsRec* geometry, int& curve);
    // k = 1 − μ·u_N/(γM0·χ) ≤ 1.5, μ = λ̄(2β_M − 4) + (W_class/W_el − 1)⁺ ≤ 0.90 (μ = 0 when positive
    // and u_N/(γM0·χ) > 1); the largest float when χ or γM0 is not positive.
    virtual float GetInteractionFactorY(CStalTverrsnitt* section, CStaalKapStavRec* capacity, float uN,
                                        float slenderness, float chi, int sectionClass, float& mu);
    virtual float GetInteractionFactorZ(CStalTverrsnitt* section, CStaalKapStavRec* capacity, float uN,
                                        float slenderness, float chi, int sectionClass, float& mu);
    // The geometry takes the next profile of its table; false when there is none.
    virtual bool SelectNextProfile();
    // The geometry of the first section.
    virtual CStalGeomKsRec* GetGeometry();

    CStaalKapStavRec* FindCapacityRecord(CKsRecord* combination);
    CStalKapStavResult* FindResult(CKsRecord* combination);
    bool IsCompressedAnywhere(CStaalKapStavRec* capacity);
    // While one lives, IsCompressedAnywhere answers for its capacity record from the one walk
    // made at its start: a stability check asks it for each buckling mode, and nothing in the
    // check changes the sections' forces.
    class CompressionKept {
    public:
        CompressionKept(CStalStavKsElem& member, CStaalKapStavRec* capacity);
        ~CompressionKept();
        CompressionKept(const CompressionKept&) = delete;
        CompressionKept& operator=(const CompressionKept&) = delete;

    private:
        CStalStavKsElem& m_member;
        CStaalKapStavRec* m_previous;
        bool m_previousAnswer;
    };
    bool IsFlexuralBucklingYApplicable(CStaalKapStavRec* capacity);
    bool IsFlexuralBucklingZApplicable(CStaalKapStavRec* capacity);
    bool IsLateralTorsionalCheckNeeded(int& axis, CStaalKapStavRec* capacity);
    float GetLTLength();
    // The lateral-torsional length (mm) the member check takes: field 13, unless the program that
    // knows the member's supports gives a free end its own default.
    virtual float GetCheckedLTLength() { return GetFieldFloat(fieldLLT); }
    bool HasWebForShearBuckling();
    float GetCapacityC1(CKsRecord* combination);
    float GetCapacityC2(CKsRecord* combination);
    float GetCapacityC3(CKsRecord* combination);
    // k_LT = 1 − μ_LT·u_N/(γ·χ) ≤ 1, μ_LT = 0.15·λ̄·β_M,LT − 0.15 ≤ 0.9, with λ̄ and χ about the axis
    // other than the LT axis and γ = γM0 (γM,fi in fire); the largest float when χ is not positive.
    float GetLTInteractionFactor(CStalTverrsnitt* section, CStaalKapStavRec* capacity, float uN, float slenderness,
                                 float chi, int sectionClass, int axis, float& mu);
    // M_cr (kNm) about the axis over lengthLT (mm) with C1-C3 and z_g of the capacity record; the
    // largest float without a length.
    float GetCriticalMoment(CStaalKapStavRec* capacity, float lengthLT, CStalGeomKsRec* geometry, int axis);
    // The same with C1, C2 and z_g (mm) given (C3 from the capacity record): the one place where the
    // member's M_cr is formed, with E and G of the fire state and z_j by the sign of the member's
    // moments (the smaller M_cr where they take both signs).
    // Where the section is mono-symmetric and the member gives its moment diagram (ownDiagram set),
    // M_cr is at most the elastic critical moment of that diagram with the Wagner term and the load
    // height (solved), times C1 over the diagram's elastic C1 (at most 1).
    double GetCriticalMoment(CStaalKapStavRec* capacity, float lengthLT, CStalGeomKsRec* geometry, int axis,
                             double c1, double c2, double zgMm, bool ownDiagram = true);
    // The formula's M_cr (C3 of the capacity record) with z_j of the side compressed where the
    // moment sags (sagging) or hogs.
    double GetFormulaCriticalMoment(CStaalKapStavRec* capacity, float lengthLT, CStalGeomKsRec* geometry, int axis,
                                    double c1, double c2, double zgMm, bool sagging);
    // The member of the diagram's own critical moment without z_j (k 1 over lengthLT) and z_j of
    // each side; false without mono-symmetry (the diagram itself, GetLTMomentDiagram, may still
    // leave the value out).
    bool GetOwnDiagramMember(CStaalKapStavRec* capacity, CStalGeomKsRec* geometry, int axis, float lengthLT,
                             KsCriticalMoment::Member& plain, double& zjSagging, double& zjHogging);
    // The diagram's own M_cr from its factors (the diagram scaled to its largest |M| 1): the
    // mono-symmetric one times C1 over the diagram's elastic C1 (plain over the uniform moment's),
    // at most 1; the largest float where either factor is missing.
    static double OwnCriticalMoment(double c1, double uniform, double plain, double mono);
    // The moment diagram about the axis for the critical moment of a mono-symmetric section:
    // m(ξ) over the lateral-torsional length with the largest |m| 1 where m > 0, and its slope;
    // positive: the member's moment is positive where m is; the end restraint k of that length.
    struct LTDiagram {
        std::function<double(double)> m, slope;
        std::vector<double> kinks;   // the ξ where the slope jumps
        double length = 0;   // m
        double k = 1;
        bool positive = true;
        bool eitherSide = false;   // the member's moment may be where m is −1 as well
    };
    // From the sections' moments over the length lengthLT (mm), k 1, unless C3 is the user's
    // (any value but its default 1); false where there is no diagram.
    virtual bool GetLTMomentDiagram(CStaalKapStavRec* capacity, int axis, float lengthLT, LTDiagram& diagram);
    // λ̄_LT = √(1000·W·f_y/M_cr) with W of the member class (at least W_el below class 4; class 4 the
    // smallest effective modulus) and the reduced f_y; betaW = W/W_pl (1 where W_el stands in).
    float GetLTSlenderness(CStaalKapStavRec* capacity, CStalGeomKsRec* geometry, int axis, int sectionClass,
                           float mcr, float& betaW);

    // θ_cr of EN 1993-1-2 4.2.4 (°C) as a result field: the largest float when μ0 > 1 or not a
    // number.
    static float CriticalTemperature(float utilisation, bool class4);

    CStaalMatKsRec* GetSteelMaterial();
    std::vector<CStalTverrsnitt*> GetSteelSections();
    // The selected capacity records of the current state: ultimate outside fire, fire in fire.
    virtual std::vector<CStaalKapStavRec*> GetCheckedRecords(const KsMemberSelection& selection);

    bool Holds() const { return m_bHolds; }
    bool IsDesignMode() const { return m_bDesignMode; }
    void SetDesignMode(bool on) { m_bDesignMode = on; }
    bool HasProfileChanged() const { return m_bProfileChanged; }
    void ClearProfileChanged() { m_bProfileChanged = false; }
    // Set during the 20 °C run of the critical temperature: the stability check stores μ0.
    bool IsComputingCriticalTemperature() const { return m_bInCriticalTemperature; }
    float GetFirstFailure() const { return m_fFirstFailure; }
    void ResetFirstFailure() { m_fFirstFailure = noFailure; }
    // The stability check reports a failing section at x (mm).
    void NoteFailureAt(float x);
    // The end of a stability check of one combination: in a critical-temperature run, its
    // utilisation (2 when it does not hold) into the result's θ_cr field, and whether buckling
    // (flexural, torsional or lateral-torsional) entered the check.
    void NoteCriticalUtilisation(CStaalKapStavRec* capacity, CStalKapStavResult* result, bool holds,
                                 double utilisation, bool buckles);

protected:
    virtual CStalTverrsnitt* NewSection();
    virtual CStaalKapStavRec* NewCapacityRecord();
    virtual CStalKapStavResult* NewResult();

    // Shared by the older and the Eurocode member check.
    // v as a result field: the largest float (not applicable) when not finite or beyond a float.
    static float ToField(double v);
    // The larger of two values; a NaN counts as the failed utilisation of the section check
    // (CStlProfil::failedUtilisation), so it is never dropped from a maximum.
    static double Larger(double a, double b);
    // The head of the member result: the largest section utilisation and comparison stress over
    // the sections and the method text, plastic below class 3.
    static void StoreResultHead(CStalKapStavResult* result, double sectionUtilisation, double comparisonStress,
                                int sectionClass);
    // The member class for the combination, the largest over the sections, with the largest stored
    // class in the result's field 3. 0, with status 0 (not checked), when a section has no class or
    // a class-4 section cannot be computed: by the profile, or in fire above class4FireLimit (°C),
    // which is warned of.
    int CheckMemberClass(CStaalKapStavRec* capacity, CStalKapStavResult* result,
                         const std::vector<CStalTverrsnitt*>& sections, CStaalMatKsRec* material,
                         double class4FireLimit);
    // One group of member result fields: its values when the group applies, else "not applicable"
    // in them and in the blanks (the group's fields stored earlier in the check).
    static void StoreResultGroup(CStalKapStavResult* result, bool applies,
                                 std::initializer_list<std::pair<int, double>> values,
                                 std::initializer_list<int> blanks);

private:
    // GetInteractionFactorY and GetInteractionFactorZ about the given axis.
    float GetInteractionFactorAbout(int axis, CStalTverrsnitt* section, CStaalKapStavRec* capacity, float uN,
                                    float slenderness, float chi, int sectionClass, float& mu);
    bool CheckSectionFor(CStalTverrsnitt* section, const KsMemberSelection& selection);
    void MarkNotChecked(const std::vector<CStaalKapStavRec*>& records);
    // Clears the section results of the given sections for the given member capacity records.
    void ClearSectionResults(std::vector<CStalTverrsnitt*>::const_iterator first,
                             std::vector<CStalTverrsnitt*>::const_iterator last,
                             const std::vector<CStaalKapStavRec*>& records);
    void Warn(unsigned bit, bool error);
    // The temperature (°C) at which the fire check of one combination stops holding, from a
    // check that holds at 20 °C, at most top.
    double TemperatureAtFullUtilisation(CStaalKapStavRec* capacity, CStalKapStavResult* result,
                                        CStaalMatKsRec* material, double top);
    // The fire check of one combination at θ holds: computed and at most utilisation 1.
    bool HoldsAt(CStaalKapStavRec* capacity, CStalKapStavResult* result, CStaalMatKsRec* material, double theta);

    std::int32_t m_bBuckling[3] = {};   // 8 z, 9 y, 10 LT
    float m_fLength[3] = {};            // 11 z, 12 y, 13 LT

    CKsRecordList* m_pCapacities = nullptr;   // 781
    CKsRecordList* m_pResults = nullptr;      // 783
    CKsRecordList* m_pLoads = nullptr;        // 752

    CStaalKapStavRec* m_pCompressionKeptFor = nullptr;
    bool m_bCompressionKept = false;
    bool m_bInCriticalTemperature = false;
    // The combinations of a critical-temperature run whose check at 20 °C met buckling.
    std::vector<CStaalKapStavRec*> m_bucklingAtRoomTemperature;
    // The sections found in the check under way (KsProfileLookupScope::Check), with the list
    // and its count they were found in: the member check asks for them at every step, and no
    // section is added or removed inside one check.
    struct KeptSections {
        unsigned long long check = 0;
        CKsRecordList* list = nullptr;
        int count = -1;
        std::vector<CStalTverrsnitt*> sections;
    };
    KeptSections m_keptSections;
    bool m_bHolds = false;
    bool m_bDesignMode = false;
    bool m_bProfileChanged = false;
    bool m_bInFieldHook = false;
    float m_fFirstFailure = noFailure;
};
