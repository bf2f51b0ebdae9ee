#pragma once

#include "EuroStavKontroll.h"
#include "StalStavKsElem.h"
#include "StalTverrsnitt.h"

class CStaalKapStavEuroRec;
class CStalKapStavResultEuro;

// The Eurocode steel member: checks one ultimate or fire combination after its sections for web
// shear buckling (EN 1993-1-5 5), flexural, torsional and lateral-torsional buckling and the
// interaction of EN 1993-1-1 6.3.3 (Annex A or B by the capacity record) or, in fire,
// EN 1993-1-2 4.2.3. Its capacity records, results and sections are the Eurocode ones. Reads the
// Eurocode material with its national set; every formula is CEuroStavKontroll's, this class reads
// the records, passes plain numbers and stores what comes back in the member and section results.
class CStalEuroStavKsElem : public CStalStavKsElem {
    KS_DECLARE_SERIAL(CStalEuroStavKsElem)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int {
        fieldTorsional = 14,        // torsional (torsional-flexural) buckling is checked
        fieldLT = 15,               // torsional buckling length L_T, mm
        fieldLTFactor = 16,         // L_T / member length
        fieldRigidEndPost = 17,
        fieldStiffenerSpacing = 18, // a, mm; 0 = no transverse stiffeners
    };
    static constexpr int recordType = 754;
    // "Normalkraften er større enn knekklasten. C-faktorer kan ikke beregnes." (error box).
    static constexpr int msgMomentFactors = 22156;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;

    bool CheckShearBuckling(const KsMemberSelection& selection) override;
    bool CheckMemberStability(CStaalKapStavRec* capacity, CStalKapStavResult* result, bool& holds) override;
    // 5 (fire curve) in fire; −1 without geometry; else the profile's curve for the unreduced f_y.
    int GetBucklingCurve(int axis) override;
    float GetImperfectionFactor(int curve) override;
    float GetReductionFactor(float slenderness, float alpha) override;
    float GetLTReductionFactor(float slenderness, float alpha) override;
    float GetLTImperfectionFactor(CStalGeomKsRec* geometry, int& curve) override;
    // Table 5.1's bow by the national set, the curve of the plane's axis at 20 °C (the analysis
    // runs with the cold stiffness) and the member's method.
    double GetBowImperfection(int plane) override { return BowImperfection(plane, UsesPlasticCheck()); }
    double BowImperfection(int plane, bool plastic);

    // The run record's member fills the capacity record's moment data here.
    virtual void PrepareMomentData(CKsRecord*) {}
    // ψ, β_M (fields 3, 4) and C_m or C_mi,0 (fields 20, 21) from the moment data; false, with
    // message 22156, when N_Ed reaches N_cr; false for an unknown method.
    virtual bool ComputeMomentFactors(CStaalKapStavRec* capacity);
    // The same where the caller holds the member's own moment diagram: Annex A takes Table A.2's
    // D of that diagram about y and z (CEuroStavKontroll::GetDeflectionRatio; negative: of the
    // stored moments and load shape).
    // A member with a free end in a plane (freeEndRatio the cantilever's D over its buckling length,
    // not negative) sways there: Annex A takes C_mi,0 at least Table A.2's second row with that D,
    // which meets the exact second-order root moment of a cantilever, and Annex B takes C_m at
    // least 0.9 (Table B.3's sway mode).
    bool ComputeMomentFactorsOfDiagram(CStaalKapStavRec* capacity, double deflectionRatioY, double deflectionRatioZ,
                                       double freeEndRatioY = -1.0, double freeEndRatioZ = -1.0);

    bool IsTorsionalBucklingApplicable(CStaalKapStavRec* capacity);
    // The most compressive N over the sections (kN, below zero compression); 0 without sections.
    float GetMostCompressiveN(CStaalKapStavRec* capacity);
    // What χ_LT about y takes besides M_cr, as the check forms it outside fire: W of the member
    // class, f_y, α_LT, λ̄_LT,0 and β; Chi(M_cr in kNm) as the check's χ_LT. False where the member
    // has no lateral-torsional check or no context.
    struct LTReduction {
        double modulus = 0, fy = 0, alpha = 0, lambda0 = 0.4, beta = 1;
        double Chi(double mcr) const;
    };
    bool GetLTReductionAt(CStaalKapStavRec* capacity, int memberClass, LTReduction& reduction);
    // λ̄_LT for a uniform moment (C1 = 1, no load height, C3·z_j), Annex A's λ̄_0; 0 without LT.
    float GetLTSlendernessUniformMoment(CStaalKapStavRec* capacity, int sectionClass);

protected:
    CStalTverrsnitt* NewSection() override;
    CStaalKapStavRec* NewCapacityRecord() override;
    CStalKapStavResult* NewResult() override;

private:
    struct Context;
    // The part of a member checked in one pass: of a member whose sections differ, the sections of
    // one profile with that profile's share of the member's critical force and moment.
    struct Share {
        CStalGeomKsRec* profile = nullptr;        // none: the member's one profile
        std::vector<CStalTverrsnitt*> sections;   // empty: all the member's sections
        double compression = 1;                   // N_Ed,max here / N_Ed,max of the member; 0 none here
        double moment = 1;                        // |M_Ed|,max here / of the member, about the LT axis
        double criticalMoment = 0;                // M_cr of the member (kNm), of C1, C2, z_g; 0: own
        double uniformCriticalMoment = 0;         // the same for a uniform moment (Annex A's λ̄_0)
    };
    struct Outcome {
        bool done = false, holds = false, buckles = false;
        double governing = 0;
    };
    std::vector<Share> SharesOf(CStaalKapStavRec* capacity);
    double SteppedCriticalMoment(CStaalKapStavRec* capacity, const std::vector<CStalGeomKsRec*>& profiles, int axis,
                                 double c1, double c2, double zgMm, bool ownDiagram);
    // M_cr (kNm, at the largest moment) of the member itself under its own diagram, each profile's
    // constants over its sections; 0 where the diagram or the pieces cannot be built.
    double SteppedOwnCriticalMoment(CStaalKapStavRec* capacity, int axis, double c1, double zgMm, bool ownDiagram);
    Outcome CheckShare(CStaalKapStavRec* capacity, CStalKapStavResultEuro* result, const Share& share);
    // The profile whose share is being checked, else the member's.
    CStalGeomKsRec* CheckedGeometry();
    bool MakeContext(Context& c, CStaalKapStavRec* capacity, int sectionClass);
    CEuroStavKontroll::Buckling CheckFlexuralBuckling(const Context& c, CStalKapStavResultEuro* result, int axis);
    CEuroStavKontroll::Buckling CheckTorsionalBuckling(const Context& c, CStalKapStavResultEuro* result);
    void GetBucklingArea(const Context& c, double& area, double& resistance);
    double CheckLateralTorsionalBuckling(const Context& c, CStalKapStavResultEuro* result, bool& applies,
                                         int& axis, double& lambdaLT, double& chiMod);
    double GetMemberModulus(const Context& c, int axis, int sectionClass);
    // N_Rd, M_y,Rd, M_z,Rd of the member's class (γM1) and, in class 4, the shifts |e_N| (m);
    // whether N_Rd is that of an effective web's section in compression.
    struct ClassResistances {
        double nRd = 0, myRd = 0, mzRd = 0, shiftY = 0, shiftZ = 0;
        bool effectiveWeb = false;
    };
    ClassResistances GetClassResistances(const Context& c);
    static void HoldToMemberClass(const ClassResistances& held, CStalKapTverrResult* sectionResult, int memberClass,
                                  CStalTverrsnitt::MemberValues& v);
    double GetLTModulus(const Context& c, int axis);
    void SetCheckStatus(CStalKapStavResultEuro* result, int flangeCode1, int flangeCode2, double uVz, double uVy);

    std::int32_t m_bTorsional = 0;
    float m_fLT = 0;
    float m_fLTFactor = 1;
    std::int32_t m_bRigidEndPost = 0;
    float m_fStiffenerSpacing = 0;
    bool m_bInEuroFieldHook = false;
    CStalGeomKsRec* m_pProfileInCheck = nullptr;
};
