// An angle strut checked end to end by the Eurocode member check in the principal axes:
// L 100 × 100 × 10 in S355 (γM0 = γM1 = 1.0), 2 m, pure compression, against a hand calculation
// to EN 1993-1-1 6.3.1 made here from the row's own constants.

#include "KsModelIds.h"
#include "OpenSectionFixture.h"
#include "StaalMatEuroRec.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlLProfil.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

using namespace sectiontest;

namespace {
constexpr double pi = std::numbers::pi;
constexpr double fy = 355;            // MPa
constexpr double length = 2.0;        // m
using R = CStalKapStavResultEuro;

// The angle geometry of the beam-and-column program: principal axes when field 11 says so.
class CAmAngleGeometry : public CStalGeomKsRec {
public:
    bool AsksPrincipalAxes() override { return GetFieldInt(fieldPrincipalAxes) != 0; }
};

double HandChi(double lambda, double alpha)
{
    if (lambda < 0.2)
        return 1;
    const double phi = 0.5 * (1 + alpha * (lambda - 0.2) + lambda * lambda);
    return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
}

template <class T>
T* Append(CKsRecordList& list)
{
    return static_cast<T*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
}

// A pinned angle strut in S355 (γM0 = γM1 = 1.0) checked in the principal axes under N (kN), its
// buckling and torsional lengths its length; dimensions in mm, lengths in m.
struct AngleStrut {
    AngleStrut(float h, float b, float t, float r, float length, float n)
    {
        auto* root = new CSecMemberRoot;
        root->newRow = [] { return new CStlProfil_L; };
        root->newMember = [] { return new CStalEuroStavKsElem; };
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->table.kind = 13;
        root->table.group = 4;
        angle = Append<CStlProfil_L>(root->table);
        angle->SetFieldString("L", CStlProfil::fieldName);
        const float dims[] = {h, b, t};
        for (int i = 0; i < 3; ++i)
            angle->SetFieldFloat(dims[i] / 1000, CStlProfil_L::fieldH + i);
        angle->SetFieldFloat(r / 1000, CStlProfil_L::fieldR);
        angle->ComputeDerivedValues();

        geometry = static_cast<CAmAngleGeometry*>(CKsRecordList::GetAt(root->geometries.AddTail(new CAmAngleGeometry)));
        geometry->SetFieldRecord(angle, CStalGeomKsRec::fieldProfile);
        geometry->SetFieldBool(1, CStalGeomKsRec::fieldPrincipalAxes);
        material = Append<CStaalMatEuroRec>(root->materials);
        material->SetFieldInt(3, CStaalMatKsRec::fieldGrade);
        material->SetFieldFloat(1.0f, CStaalMatKsRec::fieldGammaM0);
        material->SetFieldFloat(1.0f, CStaalMatEuroRec::fieldGammaM1);
        auto* member = Append<CStalEuroStavKsElem>(root->members);
        const float mm = 1000 * length;
        member->SetFieldRecord(material, CStavKsElem::fieldMaterial);
        member->SetFieldFloat(mm, CStavKsElem::fieldLength);
        for (int field : {CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldBucklingZ})
            member->SetFieldInt(1, field);
        for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ})
            member->SetFieldFloat(mm, field);
        member->SetFieldInt(1, CStalEuroStavKsElem::fieldTorsional);
        member->SetFieldFloat(mm, CStalEuroStavKsElem::fieldLT);
        for (float x : {0.0f, mm / 2, mm}) {
            auto* section = Append<CStalTverrsnitt>(*member->GetList(KsList::sections));
            section->SetFieldFloat(x, CKsTverrElem::fieldPosition);
            section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
        }
        auto* combination = Append<CSecCombination>(root->combinations);
        combination->SetFieldInt(KsCalcType::ultimate, 0);
        auto* capacity = Append<CStaalKapStavEuroRec>(*member->GetList(CStalStavKsElem::capacityListId));
        capacity->SetFieldRecord(combination, CStaalKapStavRec::fieldCombination);
        capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexB, CStaalKapStavEuroRec::fieldMethod);
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            auto* record = Append<CStaalKapSnittRec>(*section->GetList(KsList::sectionCapacity));
            record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
            record->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
            record->SetFieldFloat(n, CStaalKapSnittRec::fieldN);
        }
        EXPECT_TRUE(member->ComputeMomentFactors(capacity));
        checked = member->CheckMember();
        result = static_cast<CStalKapStavResultEuro*>(capacity->GetResult());
    }
    ~AngleStrut() { geometry->SetFieldRecord(nullptr, CStalGeomKsRec::fieldProfile); }

    CSecDocument doc;
    CStlProfil_L* angle = nullptr;
    CAmAngleGeometry* geometry = nullptr;
    CStaalMatEuroRec* material = nullptr;
    CStalKapStavResultEuro* result = nullptr;
    bool checked = false;
};
}  // namespace

// Class 4 by the angle rule ((h + b)/2t > 11.5ε). Each leg an outstand under uniform compression
// (EN 1993-1-5 4.4, k_σ 0.43): λ̄_p = (c/t)/(28.4ε√k_σ), ρ = (λ̄_p − 0.188)/λ̄_p² ≤ 1, and the
// effective section is the two legs as rectangles of t, each ρ·c long from the heel, the fillet
// and toe roundings left out: L 100 × 100 × 10 (c/t 10, λ̄_p < 0.748) keeps ρ = 1 and A_eff =
// 1900 mm²; L 100 × 100 × 8 (c/t 12.5) loses the tips. Flexural buckling about the weak principal
// axis v: N_cr,v = π²E·Iv/L², λ̄_v = √(A_eff f_y/N_cr,v), curve b (α 0.34); torsional-flexural:
// N_cr,TF from the row, λ̄_T = √(A_eff f_y/N_cr,TF) (EN 1993-1-1 (6.52)) on the same curve. The
// effective centroid lies nearer the heel than that of the same plates whole, along the line of
// symmetry, so N acts at e_N from it and adds ΔM_v = N·e_N about v (6.2.9.3(2)); about u nothing
// (with ρ = 1 nothing: the plates lose nothing). The expression about v (6.62, Annex B class 3-4
// factors, C_mz = 1 for the uniform ΔM): N/(χ_min N_Rk) + k_zz ΔM_v/(W_eff,v f_y), k_zz = C_mz
// (1 + 0.6 min(λ̄_v, 1) N/(χ_v N_Rk)), W_eff,v of the whole plates to the heel or a toe corner.
TEST_F(OpenSectionTest, AngleStrutInPrincipalAxesEndToEnd)
{
    struct Row {
        const char* name;
        float h, t, r, n;   // mm, kN
        bool shifted;
    };
    const Row rows[] = {
        {"L 100 × 100 × 10, whole legs", 100, 10, 12, -150, false},
        {"L 100 × 100 × 8, tips lost", 100, 8, 12, -150, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const float n = row.n;
        AngleStrut strut(row.h, row.h, row.t, row.r, float(length), n);
        EXPECT_TRUE(strut.checked);
        CStlProfil_L* angle = strut.angle;
        CStaalMatEuroRec* material = strut.material;
        CStalKapStavResultEuro* result = strut.result;

        const double e = 1000.0 * material->GetElasticModulus(false);   // kN/m²
        const double g = 1000.0 * material->GetShearModulus(false);
        const double h = row.h / 1000.0, t = row.t / 1000.0;
        const double iv = angle->GetFieldFloat(CStlProfil_L::fieldIv);
        const double ncrV = pi * pi * e * iv / (length * length);
        const double lambdaP = (h / t) / (28.4 * std::sqrt(235 / fy) * std::sqrt(0.43));
        const double rho = std::min(1.0, (lambdaP - 0.188) / (lambdaP * lambdaP));
        const double kept = rho * h;

        // The plates from the heel (y along one leg, z along the other): two rectangles each.
        struct Rect {
            double y0, z0, w, d;   // corner, width along y, depth along z
        };
        auto centroid = [](std::initializer_list<Rect> rects, double& area, double& yc, double& zc) {
            double sy = 0, sz = 0;
            area = 0;
            for (const Rect& r : rects) {
                area += r.w * r.d;
                sy += r.w * r.d * (r.y0 + r.w / 2);
                sz += r.w * r.d * (r.z0 + r.d / 2);
            }
            yc = sy / area, zc = sz / area;
        };
        const std::initializer_list<Rect> legs = {{0, 0, t, kept}, {t, 0, kept - t, t}};
        double aeff = 0, yc = 0, zc = 0, whole = 0, yw = 0, zw = 0;
        centroid(legs, aeff, yc, zc);
        centroid({{0, 0, t, h}, {t, 0, h - t, t}}, whole, yw, zw);
        // W_eff,v of the section under M_v alone: no more than the whole plates' (about their own
        // centroid, I across the line of symmetry ∫((y − yc) + (z − zc))²/2 dA, to the heel or a
        // toe corner), which is what it is under ΔM_v here; a W_eff,v any smaller only adds.
        double ivEff = 0;
        for (const Rect& r : std::initializer_list<Rect>{{0, 0, t, h}, {t, 0, h - t, t}}) {
            const double a = r.w * r.d, dy = r.y0 + r.w / 2 - yw, dz = r.z0 + r.d / 2 - zw;
            const double iyy = r.w * r.w * r.w * r.d / 12, izz = r.d * r.d * r.d * r.w / 12;
            ivEff += (iyy + izz) / 2 + a * (dy + dz) * (dy + dz) / 2;
        }
        double reach = 0;
        for (auto [y, z] : {std::pair{0.0, 0.0}, {h, 0.0}, {h, t}, {0.0, h}, {t, h}})
            reach = std::max(reach, std::fabs(y - yw + z - zw) / std::sqrt(2.0));
        const double wvEff = ivEff / reach;
        // Along the line of symmetry from the whole plates' centroid to the effective one.
        const double eN = std::sqrt(2.0) * (zw - zc);
        const double nRk = aeff * fy * 1000;   // kN
        const double deltaM = -n * eN;          // kNm

        const double lambdaV = std::sqrt(nRk / ncrV);
        const double chiV = HandChi(lambdaV, 0.34);
        const double ncrT = angle->GetTorsionalBucklingForce(float(e), float(g), float(length));
        const double lambdaT = std::sqrt(nRk / ncrT);
        const double chiT = HandChi(lambdaT, 0.34);
        const double uN = -n / nRk;
        const double uMv = deltaM / (wvEff * fy * 1000);
        const double kzz = 1.0 * (1 + 0.6 * std::min(lambdaV, 1.0) * uN / chiV);
        const double expressionZ = uN / std::min(chiV, chiT) + kzz * uMv;

        if (!row.shifted) {
            EXPECT_NEAR(aeff, 1900e-6, 1e-12);
            EXPECT_NEAR(zc * 1000, 28.684, 0.001);
            EXPECT_EQ(eN, 0.0);
        } else {
            // The N·e_N term is a few per cent of the expression: 0.5 % tells it is there and right.
            EXPECT_GT(kzz * uMv, 0.02 * expressionZ);
        }
        EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 4);
        EXPECT_NEAR(result->GetFieldFloat(R::fieldLambdaZ), lambdaV, lambdaV * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(R::fieldChiZ), chiV, chiV * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(R::fieldNcrT), ncrT, ncrT * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(57), lambdaT, lambdaT * 0.005);       // λ̄_T on A_eff
        EXPECT_NEAR(result->GetFieldFloat(R::fieldNbTRd), chiT * nRk, chiT * nRk * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(R::fieldMaxExpressionZ), expressionZ, expressionZ * 0.005);
    }
}

// The shear centre of an angle lies off both principal axes, and each offset couples torsion with
// buckling about its own axis: N_cr,TF is the lowest root of
// (N − N_u)(N − N_v)(N − N_T) − N²(N − N_v)u0²/i0² − N²(N − N_u)v0²/i0² = 0,
// i0² = i_u² + i_v² + u0² + v0² (Timoshenko and Gere, Theory of Elastic Stability, 5.4), solved
// here by halving from the published constants of EN 10056-1 (mm, cm², cm⁴): L 150 × 90 × 10 A 23.2,
// c_y 20.4 (from the back of the 150 leg), c_z 50.0, I_y 533, I_z 146, tan α 0.361, its principal
// I_u, I_v from these with I_yz = (I_y − I_z)·tan 2α/2; L 100 × 100 × 10 A 19.2, c 28.2, I_u 280.7,
// I_v 73.0, α 45°. The shear centre lies where the legs' centre lines cross, (t/2, t/2) from the
// heel; u at α to the short leg. The tables give no IT or Iw: the thin-walled (h + b)t³/3 and
// (h³ + b³)t³/36. E 210000, G 81000 MPa. Within 1 % (the rows' constants come from the outline).
// Then N_b,Rd = χ_T·A·f_y on curve b (α 0.34) with λ̄_T = √(A·f_y/N_cr,TF), A the member's class-4
// buckling area (EN 1993-1-1 (6.48), (6.52)).
TEST_F(OpenSectionTest, AngleTorsionalFlexuralForceSolvesTheCubic)
{
    struct Case {
        const char* name;
        double h, b, t, length;                   // mm, m
        double a, cy, cz, iu, iv, alpha;          // cm², mm, mm, cm⁴, cm⁴, rad
    };
    const double alpha150 = std::atan(0.361);
    const double iyz150 = (533.0 - 146.0) * std::tan(2 * alpha150) / 2;
    const double mean150 = (533.0 + 146.0) / 2, radius150 = std::hypot((533.0 - 146.0) / 2, iyz150);
    const Case cases[] = {
        {"L150x90x10, 1 m", 150, 90, 10, 1, 23.2, 20.4, 50.0, mean150 + radius150, mean150 - radius150, alpha150},
        {"L150x90x10, 2 m", 150, 90, 10, 2, 23.2, 20.4, 50.0, mean150 + radius150, mean150 - radius150, alpha150},
        // Short, so that the coupled mode about the axis of symmetry u lies below N_cr,v.
        {"L100x100x10, 0.5 m", 100, 100, 10, 0.5, 19.2, 28.2, 28.2, 280.7, 73.0, pi / 4},
    };
    const double e = 210e6, g = 81e6;   // kN/m²
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double t = c.t / 1000, h = c.h / 1000, b = c.b / 1000;
        const double a = c.a * 1e-4, iu = c.iu * 1e-8, iv = c.iv * 1e-8;
        const double dy = t / 2 - c.cy / 1000, dz = t / 2 - c.cz / 1000;
        const double u0 = dy * std::cos(c.alpha) + dz * std::sin(c.alpha);
        const double v0 = -dy * std::sin(c.alpha) + dz * std::cos(c.alpha);
        const double i0 = (iu + iv) / a + u0 * u0 + v0 * v0;
        const double k = pi * pi / (c.length * c.length);
        const double it = (h + b) * t * t * t / 3, iw = (h * h * h + b * b * b) * t * t * t / 36;
        const double nu = k * e * iu, nv = k * e * iv, nt = (k * e * iw + g * it) / i0;
        auto cubic = [&](double n) {
            return (n - nu) * (n - nv) * (n - nt) - n * n * (n - nv) * u0 * u0 / i0 - n * n * (n - nu) * v0 * v0 / i0;
        };
        double low = 0, high = std::min({nu, nv, nt});
        for (int i = 0; i < 100; ++i)
            (cubic((low + high) / 2) < 0 ? low : high) = (low + high) / 2;
        const double ncr = (low + high) / 2;
        EXPECT_LT(ncr, std::min({nu, nv, nt}));

        AngleStrut strut(float(c.h), float(c.b), float(c.t), 12, float(c.length), -100);
        EXPECT_NEAR(strut.result->GetFieldFloat(R::fieldNcrT), ncr, ncr * 0.01);
        const double area = strut.result->GetFieldFloat(R::fieldBucklingArea);
        const double chi = HandChi(std::sqrt(area * fy * 1000 / ncr), 0.34);
        EXPECT_NEAR(strut.result->GetFieldFloat(R::fieldNbTRd), chi * area * fy * 1000, chi * area * fy * 10);
    }
}

// L 150 × 150 × 10 (r 16) in S355 checked in its own y and z axes on a member of 0.5 m (the
// section alone reads), under N −300 kN and under N with M_y 10 kNm. Class 4 by the angle rule;
// each leg an outstand, c/t 15 under N (k_σ 0.43, ρ = (λ̄_p − 0.188)/λ̄_p²), kept ρc from the heel
// as plates of t, the corner once, the fillet left out: A_eff, and the centroid's shift e_N from
// that of the same plates whole, along y and z. EN 1993-1-1 (6.44): N/(A_eff f_y) + |M_y + N e_z|/
// (W_eff,y f_y) + |N e_y|/(W_eff,z f_y), W_eff of the section under its moment alone no more than
// the whole plates' (about their centroid, to the farther fibre): the value by hand with those is
// the least the section may read, and under N alone (ΔM only) EN's, within 0.5 %; under M_y the
// compressed tip of the vertical leg loses part of its width as well, and the section reads
// above it. Measured from the real outline's centroid instead, which the fillet draws towards the
// heel, e_N came out 13 % short and N −300 read 0.531 (0.557 at γM0 1.05), below EN on the real
// outline with the same widths, 0.5752/1.05.
TEST(AngleSectionCheck, ClassFourEqualAngleTakesTheShiftOfItsOwnPlates)
{
    const double h = 0.150, t = 0.010, fy = 355e3;   // m, kN/m²
    const double lambdaP = (h / t) / (28.4 * std::sqrt(235 / 355.0) * std::sqrt(0.43));
    const double kept = (lambdaP - 0.188) / (lambdaP * lambdaP) * h;
    auto plates = [t](double leg, double& area, double& c, double& second) {
        // Two legs of the length from the heel, the corner once: area, centroid from the heel
        // (the same along y and z) and I about it along one axis.
        area = 2 * leg * t - t * t;
        c = (t * leg * leg / 2 + (leg - t) * t * t / 2) / area;
        second = t * leg * leg * leg / 12 + t * leg * std::pow(leg / 2 - c, 2) + (leg - t) * t * t * t / 12 +
                 (leg - t) * t * std::pow(t / 2 - c, 2);
    };
    double aeff = 0, ce = 0, ie = 0, aw = 0, cw = 0, iw = 0;
    plates(kept, aeff, ce, ie);
    plates(h, aw, cw, iw);
    const double e = ce - cw;                       // along y and z, towards the heel
    const double w = iw / std::max(cw, h - cw);     // whole plates
    struct Row {
        const char* name;
        float n, my;
    };
    const Row rows[] = {{"N −300", -300, 0}, {"N −300, M_y 10", -300, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double least = -row.n / (aeff * fy) + std::fabs(row.my + row.n * e) / (w * fy) +
                             std::fabs(row.n * e) / (w * fy);
        CheckedMember member([] { return new CStlProfil_L; },
                             [](CSecTable& table) {
                                 table.kind = 13;
                                 table.group = 4;
                             },
                             [](CStlProfil* angle) {
                                 angle->SetFieldFloat(0.150f, CStlProfil_L::fieldH);
                                 angle->SetFieldFloat(0.150f, CStlProfil_L::fieldB);
                                 angle->SetFieldFloat(0.010f, CStlProfil_L::fieldT);
                                 angle->SetFieldFloat(0.016f, CStlProfil_L::fieldR);
                                 angle->ComputeDerivedValues();
                             },
                             SecForces{row.n, row.my}, 3, 500);
        for (CStalKapTverrResult* result : member.sections) {
            EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldArea), aeff, aeff * 1e-4);
            const float u = result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation);
            EXPECT_GE(u, least * (1 - 1e-4));
            if (row.my == 0) {
                // Under N alone W_eff is the whole plates' and the value by hand is EN's.
                EXPECT_LE(u, least * 1.005);
                EXPECT_GE(u, 0.5752 / 1.05);
            }
        }
    }
}
