#pragma once

class CKsRecordList;
class CStlProfil;

// Classification of plate parts to EN 1993-1-1 Table 5.2 and their effective widths to
// EN 1993-1-5 4.4 (Tables 4.1 and 4.2), shared by every section shape. Stresses in MPa with
// compression negative; a stress below −1e-19 counts as compressed. Lengths in m.
//
// A pass of 0 classifies; a positive pass assumes class 4 and gives ρ and the effective
// lengths for the stress part of that pass (1 axial, 2 bending about y, 3 bending about z); a
// negative pass answers class 4 without widths.

// Stresses σ1, σ2 at distance d in from fibres a and b (linear over h); ψ = σmax/σmin, not
// below −3. Returns α, the compressed fraction; ψ = α = 0 when nothing is compressed.
float GetStressRatioPsi(float sigmaA, float sigmaB, float h, float d, float& psi);
// α as above and √k_σ of EN 1993-1-5 Table 4.1 (0 when nothing is compressed).
float GetBucklingFactorInternal(float sigmaA, float sigmaB, float h, float d, float& psi, float& sqrtK);
// α and √k_σ of EN 1993-1-5 Table 4.2 from the root and tip stresses; tipCompressed is set when
// the free edge is the more compressed or the tip is not in tension.
float GetBucklingFactorOutstand(float sigmaRoot, float sigmaTip, float& sqrtK, bool& tipCompressed);
int GetInternalPartClass(float epsilon, float alpha, float psi, float slenderness);
int GetOutstandClass(float epsilon, float alpha, bool tipCompressed, float sqrtK, float slenderness);
// ρ of EN 1993-1-5 4.4 (2), at most 1; 1 when √k_σ is 0.
float GetPlateReductionFactor(float epsilon, float sqrtK, float slenderness, float psi, bool outstand);
// Lengths from fibres a and b inwards that stay effective (Table 4.1); what lies between them
// is removed. Both h/2 when nothing is compressed.
void GetEffectiveWidthsInternal(float sigmaA, float sigmaB, float h, float d, float rho, float& lengthA,
                                float& lengthB);
// The effective root length (from the reference line towards the tip) and tip length (from the
// tip inwards) of an outstand of the given full width whose flat part starts at d (Table 4.2).
void GetEffectiveWidthsOutstand(float sigmaRoot, float sigmaTip, float width, float d, float rho, float& tipLength,
                                float& rootLength);
// k of EN 1993-1-5 (8.1) by the class of the compression flange: 0.3, 0.4, 0.55; 0 otherwise.
float GetFlangeInducedBucklingK(int flangeClass);

// One part of a section, its geometry from the shape (GetWebPartGeometry or
// GetFlangePartGeometry with the pass as stress mode). A part without geometry is class 4.
// plasticAlpha, when not negative, is α of the plastic stress distribution, which Table 5.2 takes
// for the class-1 and class-2 limits of a part in bending and compression; the class-3 limit keeps
// the elastic ψ. The α given back is the elastic one.
int ClassifyInternalPart(CStlProfil* profile, CKsRecordList* points, float epsilon, float slenderness, int part,
                         float& length1, float& length2, float& alpha, int pass, float plasticAlpha = -1);
int ClassifyOutstandPart(CStlProfil* profile, CKsRecordList* points, float epsilon, float slenderness, int part,
                         float& length1, float& alpha, float& length2, int pass, float plasticAlpha = -1,
                         bool plasticTipCompressed = true);
// The same from the part's stresses and geometry as GetWebPartGeometry or GetFlangePartGeometry
// give them: for a shape that has read its points already.
int ClassifyInternalStresses(float sigmaA, float sigmaB, float h, float d, float epsilon, float slenderness,
                             float& length1, float& length2, float& alpha, int pass, float plasticAlpha = -1);
// For an outstand, plasticAlpha with plasticTipCompressed (whether the plastic distribution
// compresses the tip or the root) takes the elastic α's place in the class-1 and class-2 limits.
int ClassifyOutstandStresses(float sigmaTip, float sigmaRoot, float width, float d, float epsilon, float slenderness,
                             float& length1, float& alpha, float& length2, int pass, float plasticAlpha = -1,
                             bool plasticTipCompressed = true);
