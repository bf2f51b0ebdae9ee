#pragma once

#include <cstddef>

class CTovDocument;

// The formulas of the Eurocode member checks for one combination: web shear buckling
// (EN 1993-1-5 5), flexural, torsional and lateral-torsional buckling (EN 1993-1-1 6.3.1, 6.3.2),
// the moment factors and interaction factors of Annex A and Annex B (6.3.3) and the fire form of
// EN 1993-1-2 4.2.3 with the critical temperature of 4.2.4. Stateless: the member reads its
// records, passes plain values and stores what comes back. Every answer is finite or the largest
// float (no value, not applicable); a reached limit never yields NaN or infinity.
//
// Units: member lengths mm; section constants m, m², m³, m⁴, m⁶; E and G kN/m²; strengths MPa;
// forces kN, moments kNm; N below zero is compression. Utilisations are against γM1 (γM,fi in
// fire), so no partial factor enters the formulas below again.
class CEuroStavKontroll {
public:
    static constexpr double largest = 3.40282346638528859811704183484516925e+38;   // FLT_MAX
    static constexpr double negligible = 1e-19;
    // Buckling curves; the string id of a curve's name is curveNameId + curve.
    enum Curve : int { curveA0 = 0, curveA = 1, curveB = 2, curveC = 3, curveD = 4, curveFire = 5 };
    static constexpr int curveNameId = 21406;
    enum Method : int { methodFire = 0, methodAnnexA = 1, methodAnnexB = 2 };
    // "Det er ikke lov å bruke tverrsnittsklasse 4 i brannberegning." (error).
    static constexpr unsigned warnClass4InFire = 2048;
    // Below this μ0 the curve of EN 1993-1-2 (4.22) leaves its fitted range.
    static constexpr double minDegreeOfUtilisation = 0.013;
    // θ_cr of a class-4 member is at most this (°C).
    static constexpr double class4CriticalTemperature = 350.0;

    // Imperfection factor of a curve; the fire curve 0.65·√(235/f_y) with f_y at 20 °C.
    static double GetImperfectionFactor(int curve, double fy20);
    // χ of EN 1993-1-1 (6.49), 1 below λ̄ = 0.2; in fire EN 1993-1-2 (4.6) without that plateau.
    static double GetReductionFactor(double lambda, double alpha, bool fire);
    // N_cr = (π/L)²·E·I, kN; the largest float without a length or a stiffness.
    static double GetCriticalForce(double lengthMm, double e, double secondMoment);
    // λ̄ = √(1000·A·f_y/N_cr); 0 when N_cr is the largest float, −1 (not computed) when no
    // slenderness can be formed.
    static double GetRelativeSlenderness(double area, double fy, double ncr);

    // Flexural or torsional buckling about one axis; applies is the result's applies flag.
    struct Buckling {
        bool computed = true;
        bool applies = false;
        double lambda = 0;
        double chi = 1;
        double ncr = largest;
        double nbRd = largest;   // χ·N_Rk/γ, kN
    };
    // checked: the check is set on the member and it is compressed somewhere. axialResistance is
    // N_Rk/γ (kN). Outside fire λ̄ ≤ 0.2 switches the check off; in fire it stays on.
    static Buckling CheckBuckling(bool checked, double ncr, double area, double fy, double axialResistance,
                                  double alpha, bool fire);

    // M_cr = C1·(π/L)²·E·I⊥·(√((L/π)²·G·I_T/(E·I⊥) + t² + I_w/I⊥) − t), t = C2·z_g − C3·z_j, kNm;
    // z_g in mm, z_j in m. The largest float without a length; 0 without lateral stiffness.
    static double GetCriticalMoment(double c1, double c2, double c3, double zgMm, double zj, double lengthMm,
                                    double e, double g, double iPerp, double it, double iw);
    // λ̄_LT = √(1000·W·f_y/M_cr); 0 when M_cr is the largest float, the largest float when M_cr ≤ 0.
    static double GetLTSlenderness(double modulus, double fy, double mcr);
    // χ_LT of EN 1993-1-1 (6.57), at most 1 and 1/λ̄_LT²; in fire λ̄_LT,0 = 0 and β = 1
    // (EN 1993-1-2 (4.19)) without the 1/λ̄_LT² limit. 0 for a slenderness without bound.
    static double GetLTReductionFactor(double lambdaLT, double alphaLT, double lambdaLT0, double beta, bool fire);
    // χ_LT,mod = min(χ_LT/f, 1, 1/λ̄_LT²), EN 1993-1-1 (6.58).
    static double GetModifiedLTReductionFactor(double chiLT, double f, double lambdaLT);

    // Web shear buckling along one direction, EN 1993-1-5 5.2, 5.3.
    struct ShearBuckling {
        bool applies = false;
        double lambdaW = largest;
        double chiW = largest;
        double tauB = largest;   // MPa
        double vbRd = largest;   // kN
    };
    // From the web's h_w·t (m²), h_w/t and h_w (m); a stiffener spacing of 0 means none, and the
    // member length (mm) stands for it.
    static ShearBuckling CheckShearBuckling(double webArea, double webSlenderness, double webHeight,
                                            double spacingMm, double memberLengthMm, bool rigidEndPost,
                                            double epsilon, double eta, double fy, double gamma);

    // β_M of EN 1993-1-2 Table 4.2 from the end moments, the span moment, ψ and the load-shape
    // value d.
    static double GetEquivalentMomentFactor(double m1, double mSpan, double m2, double psi, double shape);
    // C_mi,0 of EN 1993-1-1 Table A.2; n_ed the most compressive N (kN), ncr −N_cr (kN, negative)
    // or the largest float; −1 when N_Ed reaches N_cr. A member with lateral load takes D =
    // E·I·|δ_x|/(L²·|M_Ed(x)|) of its largest deflection and moment along it: `deflectionRatio`
    // where the caller has the member's own diagram, else (negative) the one below of the moments
    // and the load shape.
    static double GetCmi0(double m1, double mSpan, double m2, double psi, double shape, double nEd, double ncr,
                          double deflectionRatio = -1.0);
    // D of a simply supported member under its end moments and a lateral load that adds
    // M_span − (M1 + M2)/2 at mid-span and deflects it there by that times d·L²/(E·I); the lateral
    // load's deflection and moment take the form of a concentrated load at mid-span, of a uniform
    // load, or between them by d as Table B.3's weight (GetCm). The largest of each along the member.
    static double GetDeflectionRatio(double m1, double mSpan, double m2, double shape);
    // D of a diagram given at sections along a simply supported member (positions in mm, in order,
    // the ends first and last; moments in kNm): the moment linear between sections, bowed as a
    // parabola where the curvatures at the interval's ends agree in sign (the smaller taken: a
    // uniform load's diagram is met exactly, a kink under a concentrated load adds no bow), and
    // integrated twice with no deflection at the ends.
    static double GetDeflectionRatio(const double* positions, const double* moments, std::size_t count);
    // C_m of EN 1993-1-1 Table B.3, weighted between a concentrated and a uniform load by d.
    static double GetCm(double m1, double mSpan, double m2, double psi, double shape);
    // ψ of two end moments: the smaller over the larger; 1 when both are below 1e-19.
    static float GetEndMomentRatio(float a, float b);
    // C_my of Table A.1 under lateral-torsional buckling: C_my,0 raised towards 1 by the section's
    // ε_y = (M_y/N)·(A/W) (N at least 0.0001 kN/m² over the area), a_LT = 1 − I_T/I_y.
    static double GetRaisedMomentFactor(double cmy0, double my, double n, double area, double wY, double aLT);

    // What one section brings into the interaction.
    struct InteractionInput {
        int method = methodAnnexB;
        bool fire = false;
        int sectionClass = 1;    // of the member
        bool hollow = false;     // the Table B.1 rows of hollow sections
        double uN = 0, uMy = 0, uMz = 0;
        double n = 0, my = 0, mz = 0;          // kN, kNm
        bool bucklingY = false, bucklingZ = false, torsional = false;
        bool lt = false;
        // Susceptible to torsional deformations (the lateral-torsional check is set up): Annex B
        // takes k_zy from Table B.2, whether or not λ̄_LT exceeds λ̄_LT,0.
        bool torsionalDeformation = false;
        int ltAxis = 2;
        double lambdaY = 0, lambdaZ = 0, lambdaT = 0;   // of the member, also where buckling does not apply
        double chiY = 1, chiZ = 1, chiT = 1, chiLT = 1;
        double ncrY = largest, ncrZ = largest, ncrT = largest;
        double cmy = 1, cmz = 1;               // β_M in fire, C_m (Annex B) or C_mi,0 (Annex A)
        double yieldToModulus = 1;             // k_y,θ/k_E,θ
        // Annex A.
        double wplY = 0, welY = 0, wplZ = 0, welZ = 0;
        double it = 0, iy = 0;
        double area = 0, wY = 0;               // of the member class (class 3 for classes 1-3)
        double lambda0 = 0;                    // λ̄_LT for uniform moment; 0 without LT
        double kc = 1;
        double mplYRd = 0, mplZRd = 0;         // kNm
    };
    struct InteractionFactors {
        bool ok = false;
        double muY = largest, muZ = largest;
        double kyy = largest, kyz = largest, kzy = largest, kzz = largest;
        double cyy = largest, cyz = largest, czy = largest, czz = largest;   // Annex A, classes 1-2
        // The C_m the factors took (Annex B's raised to 0.9, Annex A's C_my under lateral-torsional
        // buckling); the largest float in fire.
        double cmy = largest, cmz = largest;
    };
    // The fire form in fire or for method 0, else Annex A or Annex B; ok false for another method
    // or factors that cannot be formed (then every value is the largest float).
    static InteractionFactors GetInteractionFactors(const InteractionInput& in);
    // k_LT of EN 1993-1-2 (4.22) from λ̄ and χ about the other axis and β_M about the LT axis.
    static double GetLTInteractionFactor(double uN, double lambda, double chi, double betaMLT);

    // The three member expressions at one section (EN 1993-1-1 (6.61), (6.62), M_Ed/M_b,Rd; in
    // fire EN 1993-1-2 (4.21a), (4.22), where χ_LT leaves the two buckling expressions).
    struct SectionInput {
        bool fire = false;
        bool bucklingY = false, bucklingZ = false, torsional = false, lt = false;
        // Flexural buckling set up about the axis on a compressed member, however stocky.
        bool checkedY = false, checkedZ = false;
        int ltAxis = 2;
        double n = 0;                           // kN, below zero compression
        double uN = 0, uMy = 0, uMz = 0, uLT = 0;
        double chiY = 1, chiZ = 1, chiT = 1, chiLT = 1;
        double chiLTTension = 1;                // χ_LT raised for a section in tension
        double kLT = 1;                         // fire only
    };
    struct Expressions {
        double y = 0, z = 0, lt = 0;
    };
    static Expressions GetSectionExpressions(const SectionInput& in, const InteractionFactors& k);

    // θ_a,cr = 39.19·ln(1/(0.9674·μ0^3.833) − 1) + 482 (EN 1993-1-2 (4.22)), μ0 at least 0.013;
    // the largest float above 1 (the member does not hold at 20 °C); class 4 at most 350 °C.
    static double GetCriticalTemperature(double mu0, bool class4);
    // Class 4 in fire above the limit (°C) is not allowed: false, with the warning.
    static bool IsClass4Allowed(bool fire, double temperature, double limit, CTovDocument* document);

private:
    static InteractionFactors FireForm(const InteractionInput& in);
    static InteractionFactors AnnexA(const InteractionInput& in);
    static InteractionFactors AnnexB(const InteractionInput& in);
    static InteractionFactors Checked(InteractionFactors f);
};
