#pragma once

#include "ProfileRow.h"
#include "SectionStrips.h"

#include <string>

class CKsRecordList;
class KsProfileCopyRoot;
class CStaalKapSnittRec;
class CStaalMatKsRec;
class CStalKapTverrResult;
class KsStressValues;

// The steel section: the row of a steel profile table as the checks see it. Adds no stored
// fields; adds the operations through which the cross-section and member checks obtain section
// constants per section class, classification, plate parts, stress points with their stresses,
// resistances and reduced resistances. Each shape overrides what it can answer; the base answers
// with nothing usable (0, false, the largest float) so that a check on a shape that cannot answer
// is skipped or reported as not computed.
//
// Units: dimensions and constants in m, m², m³, m⁴, m⁶; forces kN and kNm; strengths and
// stresses MPa (kN/m² / 1000); resistances kN and kNm (MPa × m² × 1000). Axis codes 2 y, 3 z,
// 4 u, 5 v. A section class argument of 1 or 2 asks for plastic values, 3 for elastic gross
// values and 4 for the effective values held in the section result. A load is the capacity
// record of a section and combination; N below zero is compression.
class CStlProfil : public CProLibProfil {
    KS_DECLARE_SERIAL(CStlProfil)
    KS_DECLARE_RECORD_INFO()
public:
    enum Axis : int { axisY = 2, axisZ = 3, axisU = 4, axisV = 5 };
    // Warning of a design document whose profile's library is not open (string 22149).
    static constexpr unsigned warnNoTable = 16;
    // A utilisation whose limit was reached (a reduction factor of 0, a division at η = 1, a
    // value that is no number): the section fails.
    static constexpr float failedUtilisation = 1000;
    // Longest name written with the format of one more tab (string 22003).
    static constexpr int shortNameLength = 12;

    // Overrides of the row.
    int GetFieldCount() override { return 0; }
    // Values with a period as the decimal character under any country settings; the reader
    // also takes a comma (files written so before).
    std::string FormatTextLine() override;
    // Always 1; an item that is no number stores 0, surplus items are ignored.
    int ParseTextLine(const std::string& values) override;
    // Holds data when the class-3 area is at least 1e-19.
    int GetDataStatus(CKsChangeView* view) override;
    // The image of the row in the library tree: 11 + 9 × group, 77 without a group.
    int GetTreeImage();
    // The row's set-up and outline with the caller's flag (1: an angle in its principal axes);
    // nothing while drawing is suppressed on the record.
    void Draw(CKsDrawing* drawing, int flag) override;

    // Section constants and classification.
    // The shape's dialogs (through the dialogs the user interface registers) and its column
    // layout, each new and the caller's (ProfileShapes.cpp).
    CKsDialog* CreateGeometryDialog() override;
    CKsDialog* CreateInputDialog() override;
    CKsSpreadInfo* CreateColumnLayout() override;

    virtual void ComputeDerivedValues() {}
    virtual void ComputeSectionConstants() {}
    virtual bool CanEdit() { return false; }
    // Curve 0 a0, 1 a, 2 b, 3 c, 4 d of EN 1993-1-1 Table 6.2 for buckling about the axis; -1 none.
    // fy is the grade's yield strength for t ≤ 40 mm, which names the grade's column of the table.
    virtual int GetBucklingCurve(int axis, float fy);
    // Table 6.2 gives its own column to S460 alone (f_y 460 MPa for t ≤ 40 mm, and stronger user
    // grades); S450 (440 MPa) belongs with S235 to S420.
    static bool TakesS460Curves(float fy) { return fy >= 459.5f; }
    // Class 1-4, with the class data and for class 4 the effective section in the result; 0 none.
    virtual int ClassifySection(CKsRecordList* points, CStalKapTverrResult* result, CStaalMatKsRec* material);
    virtual bool GetWebPartGeometry(CKsRecordList* points, int part, float& sigmaA, float& sigmaB, float& c,
                                    float& t, int stressMode);
    virtual bool GetFlangePartGeometry(CKsRecordList* points, int part, float& sigmaTip, float& sigmaRoot,
                                       float& c, float& t, int stressMode);
    virtual bool AllowsPlasticCheck(CStaalKapSnittRec* load);
    virtual bool CanTakeTorsion();
    virtual float GetMaxThickness() { return 0; }
    virtual float GetRadiusOfGyration(int axis);
    virtual float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result);
    virtual float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result);
    virtual float GetTorsionConstant() { return 0; }
    virtual float GetWarpingConstant() { return 0; }
    virtual float GetArea(int sectionClass, CStalKapTverrResult* result);
    virtual float GetShearArea(int axis, int sectionClass);
    virtual bool GetWebForShearBuckling(float& area, float& slenderness, float& height, int axis);
    // The part of the section that carries the shear along the axis (2 y, 3 z), the only part
    // whose yield strength high shear reduces to (1 − ρ) f_y: its shares of the section's area,
    // of the resistance to the moment about the axis across the shear and of the resistance to
    // the moment about the axis along it; plastic shares for class 1 or 2, elastic for class 3.
    // A share the shape cannot give stays 1, the whole section's (the safe side); false when the
    // shape names no part at all.
    struct ShearPart {
        float area = 1, across = 1, along = 1;
    };
    virtual bool GetShearPart(int shearAxis, int sectionClass, CStalKapTverrResult* result, ShearPart& part);
    // The shares of a part made of plates placed about the section's centroid (m), against the
    // section's area, moduli (class 1 or 2) or second moments (class 3); only the shares about
    // the axes named (across and along the shear) are written.
    void GetShearPartOfPlates(const std::vector<KsPlate>& plates, int shearAxis, int sectionClass,
                              CStalKapTverrResult* result, bool across, bool along, ShearPart& part);
    // 2 when Iy > Iz, 3 when Iz > Iy (class-3 values); false and axis unchanged when equal.
    virtual bool GetStrongAxis(int& axis);
    // Symmetric about the axis (2 y, 3 z, 4 u, 5 v).
    virtual bool IsSymmetricAbout(int axis) { (void)axis; return true; }
    virtual float GetExtremeFibreDistance(int axis);
    // 0 from the centroid, else the extreme-fibre distance.
    virtual float GetShearCentreDistance(int axis, bool fromCentroid);
    // (∫(y² + z²) z dA) / I, m.
    virtual float GetMonosymmetryIntegral(int axis);
    // z_j = shear-centre distance − integral / 2, negated unless sign is set.
    virtual float GetMonosymmetryDistance(int axis, bool sign);
    virtual bool CanComputeClass4() { return false; }
    virtual bool UsesPrincipalAxes() { return false; }
    virtual bool FillStressPointsPrincipal(CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                           CKsRecordList* points, int sectionClass);
    virtual bool FillShearStressPointsPrincipal(CStaalKapSnittRec* load, CStalKapTverrResult* result,
                                                CKsRecordList* points, int sectionClass);
    virtual float GetStressPointY(int point);
    virtual float GetStressPointZ(int point);

    // Stresses (MPa) at a point 0..n-1, or at the extreme fibre for point -1, and resistances
    // with the utilisation |action| / resistance (the largest float when there is no resistance).
    virtual float GetAxialStress(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int point);
    virtual float GetAxialResistance(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                     float& utilisation, int sectionClass);
    virtual float GetBendingStressY(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int point);
    virtual float GetMomentResistanceY(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                       float& utilisation, int sectionClass);
    virtual float GetBendingStressZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass, int point);
    virtual float GetMomentResistanceZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                       float& utilisation, int sectionClass);
    virtual float GetShearStressY(CStaalKapSnittRec* load, int sectionClass, int point);
    virtual float GetShearResistanceY(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fv,
                                      float& utilisation, int sectionClass);
    virtual float GetShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point);
    virtual float GetShearResistanceZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fv,
                                      float& utilisation, int sectionClass);
    virtual float GetExactShearStressY(CStaalKapSnittRec* load, int sectionClass, int point);
    virtual float GetExactShearStressZ(CStaalKapSnittRec* load, int sectionClass, int point);
    virtual float GetTorsionStress(CStaalKapSnittRec* load, int sectionClass, int point);
    virtual float GetTorsionResistance(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fv,
                                       float& utilisation, int sectionClass);
    virtual bool NeedsExactShearStress(int sectionClass);
    // N_cr,T (kN) from E and G (kN/m²) and the length (m).
    virtual float GetTorsionalBucklingForce(float e, float g, float length);
    virtual float GetMaxShearStressZ(CKsRecordList* points, int count);
    // Which flange is compressed (I: 1 top, 3 bottom); 0 none.
    virtual int GetCompressedFlange(CKsRecordList* points);

    // The three section checks.
    virtual bool CheckSingleResistances(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                        int sectionClass);
    virtual bool CheckAxialBendingInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd,
                                              int sectionClass);
    virtual bool CheckBendingShearInteraction(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd);
    // The largest comparison stress √(σ² + 3τ²) of the section (MPa), given the largest at the
    // stress points: theirs, unless the shape's extreme fibre can lie between them.
    virtual float GetLargestComparisonStress(CStaalKapSnittRec* load, CStalKapTverrResult* result, float atPoints);
    // The three in turn, as long as each succeeds, with the largest stresses each of them reads
    // of the points found before the first (the shear components together, the normal and
    // comparison stresses in one walk): none of them changes the points.
    bool CheckResistances(CStaalKapSnittRec* load, CStalKapTverrResult* result, float fd, int sectionClass);

    // Helpers of the shapes' reduced resistances, on utilisations. A reached limit answers
    // failedUtilisation, never NaN or infinity.
    // u / f with f capped at 1.
    static float GetReducedResistance(float u, float factor);
    // u / √(1 − η²); u unchanged for negligible η.
    static float ReduceForShear(float u, float eta);
    // The flanges keep their moment (A_f·lever, reduced by 1 − n), the rest of W is reduced by
    // (1 − ρ), ρ = (2η − 1)²; u_M unchanged for η ≤ 0.5.
    static float GetMomentResistanceNV(float momentRatio, float n, float referenceRatio, float eta, float modulus,
                                       float flangeArea, float lever, float moment);
    // u / ((1 − a_w)√(1 − η1²) + a_w√(1 − η2²)); flag 1 and the largest float when u or both η
    // are negligible.
    static float GetHighShearReducedResistance(float u, float eta1, float eta2, float webShare, int& flag);

    // Reduced resistances, as utilisations.
    virtual float GetMomentResistanceNVy(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                         float& reducedRatio);
    virtual float GetMomentResistanceNVz(CStaalKapSnittRec* load, float n, float shearRatio, float momentRatio,
                                         float& reducedRatio);
    virtual float GetMomentResistanceNy(CStaalKapSnittRec* load, float n, float momentRatio);
    virtual float GetMomentResistanceNz(CStaalKapSnittRec* load, float n, float momentRatio);
    // The shape has its own rule for the moment resistance about the axis reduced for N; without
    // one the interaction adds N linearly.
    virtual bool ReducesMomentForAxialForce(int axis) { (void)axis; return false; }
    // The utilisation against the exact plastic M_N about the plates' centroid, for the signs of
    // N and of the moment in the load (the smaller of both senses without a moment), as the
    // shape's relative reduction M_N/M_pl of the plates.
    static float GetPlasticReducedRatio(const std::vector<KsPlate>& plates, bool aboutY, CStaalKapSnittRec* load,
                                        float n, float momentRatio);
    // EN 1993-1-1 6.2.7 (9): u_V / √(1 − 0.8 u_T), or u_V + u_T when u_T ≥ 1.
    virtual float GetShearTorsionUtilisation(CStaalKapSnittRec* load, float shearRatio, float torsionRatio);
    virtual float GetShearReducedResistance(CStaalKapSnittRec* load, float n, float ratio, float eta1, float eta2,
                                            int& flag);
    // The exponents of EN 1993-1-1 (6.41) and the interaction case (result field 8).
    virtual bool GetBiaxialExponents(float n, float ratioY, float ratioZ, float& alpha, float& beta, int& caseCode);

    // Steering of the member check.
    virtual bool IsRolled();
    virtual bool IsISection() { return false; }
    virtual float GetHeightToWidthRatio() { return 0; }

    // Stores a computed constant into its row field (checked setter, flags 0x1800) when the
    // library computes its constants; otherwise the row keeps its table value.
    void CheckTableValue(const std::string& profileName, int nameId, float value, int field,
                         float tolerancePercent);
    bool AreConstantsComputed();
    // The gross class-3 area and second moments into result fields 21-23, 0 into the shifts.
    void StoreSectionValues(CStalKapTverrResult* result);
    bool IsHotFinished();

    // Recreates the result's stress points and fills every component for the load; false when a
    // point could not be made or a store failed (the remaining stores still run).
    bool FillStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass);
    // Refreshes the mean shear stresses of the existing points for class 1 or 2; false otherwise.
    bool FillShearStressPoints(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass);
    // The components FillStressPoints stores, each point's as the point functions above give it
    // (asked in the order of the rows: σN, σMy, σMz, then per point the elastic shear stress where
    // eurocode and the mean one about z, the same about y, then τT where torsion). A shape may
    // form them at once, value for value the same.
    virtual void FormStressValues(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                  bool eurocode, bool torsion, KsStressValues& values);
    // The mean shear stresses FillShearStressPoints stores (per point about z, then about y).
    virtual void FormShearStressValues(CStaalKapSnittRec* load, int sectionClass, KsStressValues& values);

protected:
    // What the base's bending stress about one axis takes from the load and the section, the
    // same at every point: the moment (with N times the shift of a class-4 section), the shift,
    // and either the second moment or, where the stress is the extreme fibre's at every point,
    // that stress.
    struct BendingSetup {
        float moment = 0;
        float shift = 0;    // the centroid of the section effective under N: the moment N·e
        float centre = 0;   // the centroid of the section effective in this bending: its axis
        float secondMoment = 0;
        bool extremeFibre = false;
        float extremeStress = 0;
        // σ at the point's coordinate across the axis (z about y, y about z), MPa.
        float StressAtZ(float z) const;
        float StressAtY(float y) const;
    };
    BendingSetup GetBendingSetupY(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                  bool extremeFibre);
    BendingSetup GetBendingSetupZ(CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                  bool extremeFibre);
    // Either of the two above, about the axis.
    BendingSetup GetBendingSetup(int axis, CStaalKapSnittRec* load, CStalKapTverrResult* result, int sectionClass,
                                 bool extremeFibre);
    // Stores the axial-bending interaction's utilisation (field 44) and hands it to the
    // bending-shear check that follows: a result without that field (the older member's) still
    // takes N and M together into its overall utilisation.
    void StoreInteraction(CStalKapTverrResult* result, float utilisation);

public:

    // Real roots of a·x² + b·x + c = 0: x1 = −b/2a − √(b²/4a² − c/a), x2 with +; for a = 0 the
    // root −c/b in both; false without a real root.
    static bool SolveQuadratic(float a, float b, float c, float& x1, float& x2);
    // The lowest root N of the flexural-torsional cubic of a section whose shear centre lies at
    // u0, v0 from the centroid along its principal axes u, v:
    // (N − N_u)(N − N_v)(N − N_T) − N²(N − N_v)·pu − N²(N − N_u)·pv = 0, pu = u0²/i0²,
    // pv = v0²/i0², i0² = i_u² + i_v² + u0² + v0², N_u = π²EI_u/L² for buckling about u. It lies in
    // (0, min(N_u, N_v, N_T)]; 0 when a force is not positive.
    static double LowestFlexuralTorsionalRoot(double nu, double nv, double nt, double pu, double pv);
    // The larger root of x² + 2(3r + p + q)x + r² − (r + p)² − (r + q)² = 0, p/2 without one.
    static float GetPlasticNeutralAxis(float p, float q, float r);

    // The row's table: kind (0 to 20), key, group (0 to 7) and the geometry type of a member.
    int GetTableKind();
    std::string GetTableKey();
    int GetGroupType();
    int GetSectionType();

private:
    // One value field of the text line.
    void FormatLineValue(std::string& out, int id);

    // The largest values of one result's points while CheckResistances runs: |τ| of the three
    // components the shear and torsion resistances take, |σ| and the comparison stress; with the
    // member result of the load, which holds the shear-buckling resistances.
    struct PointMaxima {
        CStalKapTverrResult* result = nullptr;
        CStaalKapSnittRec* load = nullptr;
        CKsRecord* memberResult = nullptr;
        float tau[3] = {};
        float sigma = 0;
        float comparison = 0;
    };
    const PointMaxima* m_pWalked = nullptr;
    // Where StoreInteraction leaves its value while a check that reads it runs; null otherwise.
    float* m_pInteraction = nullptr;
};

// The table of a row: with ownList, or for a row outside a design document, the list that holds
// it; for a design document's copy, the table of the equal row in the open libraries, or null
// after the one-time warning 16.
CKsRecordList* FindTableOfProfile(CProLibProfil* profile, bool ownList);

// While one lives (a member check, or the member checks of a load pattern that step no profile),
// what a member check asks of a profile at every stress point of every section is found once:
// CStlProfil::IsRolled keeps each profile's answer, KsLibraryRowOf each copy's library row and
// the mean shear stresses each profile's shear area. Neither the libraries nor the profiles
// change inside one scope. Scopes nest; the outermost keeps the answers, which go with it, so an
// edit between two checks is always seen. An outermost scope given kept answers
// (KsKeptProfileAnswers) uses and extends those instead: they outlive it.
class KsKeptProfileAnswers;
class KsProfileLookupScope {
public:
    KsProfileLookupScope();
    explicit KsProfileLookupScope(KsKeptProfileAnswers& kept);
    ~KsProfileLookupScope();
    KsProfileLookupScope(const KsProfileLookupScope&) = delete;
    KsProfileLookupScope& operator=(const KsProfileLookupScope&) = delete;
    // The kept answer of the active scope: false when there is none or the profile is not kept.
    static bool Find(const CStlProfil* profile, bool& rolled);
    static void Keep(const CStlProfil* profile, bool rolled);
    // The number of the check under way, a new one for every outermost scope; 0 outside one.
    // Nor do a section's capacity records, their links and its results change inside one scope:
    // what a section finds for this number it may keep for it.
    static unsigned long long Check();

    struct Answers;

private:
    Answers* m_answers = nullptr;
    bool m_outermost = false;
};

// The answers of KsProfileLookupScope kept from one outermost scope to the next, for checks
// between which no profile, profile copy or library changes (the load patterns of one
// combination where no profile is stepped). Each scope still numbers a check of its own.
// Forget drops them; so does the end of the holder.
class KsKeptProfileAnswers {
public:
    KsKeptProfileAnswers() = default;
    ~KsKeptProfileAnswers() { Forget(); }
    KsKeptProfileAnswers(const KsKeptProfileAnswers&) = delete;
    KsKeptProfileAnswers& operator=(const KsKeptProfileAnswers&) = delete;
    void Forget();

private:
    friend class KsProfileLookupScope;
    KsProfileLookupScope::Answers* m_answers = nullptr;
};

// copies->FindProfileInTables(copy), kept by the active KsProfileLookupScope; null without copies.
CProLibProfil* KsLibraryRowOf(KsProfileCopyRoot* copies, CProLibProfil* copy);

// ((tf + r)² + (r + tw/2)² − r²) / (2 (tf + 2r)); twice it is the thickness for the torsion
// stress at a fillet.
float GetFilletCircleRadius(float tf, float tw, float r);
