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
}  // namespace

// Class 4 by the angle rule ((h + b)/2t = 10 > 11.5ε), each leg c/t = 10 with λ̄p < 0.748 so
// ρ = 1: the effective section is the two legs as rectangles, the fillets and toe roundings left
// out, A_eff = 2·100·10 − 10² = 1900 mm². Flexural buckling about the weak principal axis v:
// N_cr,v = π²E·Iv/L², λ̄_v = √(A_eff f_y/N_cr,v), curve b (α 0.34); torsional-flexural:
// N_cr,TF from the row, λ̄_T = √(A_eff f_y/N_cr,TF) (EN 1993-1-1 (6.52)) on the same curve.
// The effective centroid lies farther from the heel than the gross one, along the line of
// symmetry, so N acts at e_N from it and adds ΔM_v = N·e_N about v (6.2.9.3(2)); about u nothing.
// The expression about v (6.62, Annex B class 3-4 factors, C_mz = 1 for the uniform ΔM):
// N/(χ_min N_Rk) + k_zz ΔM_v/(W_eff,v f_y), k_zz = C_mz (1 + 0.6 min(λ̄_v, 1) N/(χ_v N_Rk)).
TEST_F(OpenSectionTest, AngleStrutInPrincipalAxesEndToEnd)
{
    auto* root = new CSecMemberRoot;
    root->newRow = [] { return new CStlProfil_L; };
    root->newMember = [] { return new CStalEuroStavKsElem; };
    CSecDocument doc;
    doc.SetRootRecord(root);
    root->CreateSubLists();
    root->table.kind = 13;
    root->table.group = 4;
    auto* angle = Append<CStlProfil_L>(root->table);
    angle->SetFieldString("L100x100x10", CStlProfil::fieldName);
    const float dims[] = {0.1f, 0.1f, 0.01f};
    for (int i = 0; i < 3; ++i)
        angle->SetFieldFloat(dims[i], CStlProfil_L::fieldH + i);
    angle->SetFieldFloat(0.012f, CStlProfil_L::fieldR);
    angle->ComputeDerivedValues();

    auto* geometry = static_cast<CAmAngleGeometry*>(CKsRecordList::GetAt(root->geometries.AddTail(new CAmAngleGeometry)));
    geometry->SetFieldRecord(angle, CStalGeomKsRec::fieldProfile);
    geometry->SetFieldBool(1, CStalGeomKsRec::fieldPrincipalAxes);
    auto* material = Append<CStaalMatEuroRec>(root->materials);
    material->SetFieldInt(3, CStaalMatKsRec::fieldGrade);
    material->SetFieldFloat(1.0f, CStaalMatKsRec::fieldGammaM0);
    material->SetFieldFloat(1.0f, CStaalMatEuroRec::fieldGammaM1);
    auto* member = Append<CStalEuroStavKsElem>(root->members);
    member->SetFieldRecord(material, CStavKsElem::fieldMaterial);
    member->SetFieldFloat(2000, CStavKsElem::fieldLength);
    for (int field : {CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldBucklingZ})
        member->SetFieldInt(1, field);
    for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ})
        member->SetFieldFloat(2000, field);
    member->SetFieldInt(1, CStalEuroStavKsElem::fieldTorsional);
    member->SetFieldFloat(2000, CStalEuroStavKsElem::fieldLT);
    for (float x : {0.0f, 1000.0f, 2000.0f}) {
        auto* section = Append<CStalTverrsnitt>(*member->GetList(KsList::sections));
        section->SetFieldFloat(x, CKsTverrElem::fieldPosition);
        section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
    }
    const float n = -150;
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
    ASSERT_TRUE(member->ComputeMomentFactors(capacity));
    EXPECT_TRUE(member->CheckMember());
    auto* result = static_cast<CStalKapStavResultEuro*>(capacity->GetResult());

    const double e = 1000.0 * material->GetElasticModulus(false);   // kN/m²
    const double g = 1000.0 * material->GetShearModulus(false);
    const double h = 0.1, t = 0.01;
    const double iv = angle->GetFieldFloat(CStlProfil_L::fieldIv);
    const double ncrV = pi * pi * e * iv / (length * length);

    // The effective section from the heel (y along one leg, z along the other): two rectangles.
    struct Rect {
        double y0, z0, w, d;   // corner, width along y, depth along z
    } const legs[] = {{0, 0, t, h}, {t, 0, h - t, t}};
    double aeff = 0, sy = 0, sz = 0;
    for (const Rect& r : legs) {
        aeff += r.w * r.d;
        sy += r.w * r.d * (r.y0 + r.w / 2);
        sz += r.w * r.d * (r.z0 + r.d / 2);
    }
    const double yc = sy / aeff, zc = sz / aeff;
    // I about the axis across the line of symmetry: ∫((y − yc) + (z − zc))²/2 dA.
    double ivEff = 0;
    for (const Rect& r : legs) {
        const double a = r.w * r.d, dy = r.y0 + r.w / 2 - yc, dz = r.z0 + r.d / 2 - zc;
        const double iyy = r.w * r.w * r.w * r.d / 12, izz = r.d * r.d * r.d * r.w / 12;
        ivEff += (iyy + izz) / 2 + a * (dy + dz) * (dy + dz) / 2;
    }
    // Extreme fibre across that axis: the heel or a toe corner.
    double reach = 0;
    for (auto [y, z] : {std::pair{0.0, 0.0}, {h, 0.0}, {h, t}, {0.0, h}, {t, h}})
        reach = std::max(reach, std::fabs(y - yc + z - zc) / std::sqrt(2.0));
    const double wvEff = ivEff / reach;
    // Along the line of symmetry from the gross centroid (the row's cy = cz) to the effective one.
    const double cz = angle->GetFieldFloat(CStlProfil_L::fieldCz);
    const double eN = std::sqrt(2.0) * (zc - cz);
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

    EXPECT_NEAR(aeff, 1900e-6, 1e-12);
    EXPECT_NEAR(zc * 1000, 28.684, 0.001);
    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 4);
    EXPECT_NEAR(result->GetFieldFloat(R::fieldLambdaZ), lambdaV, lambdaV * 0.005);
    EXPECT_NEAR(result->GetFieldFloat(R::fieldChiZ), chiV, chiV * 0.005);
    EXPECT_NEAR(result->GetFieldFloat(R::fieldNcrT), ncrT, ncrT * 0.005);
    EXPECT_NEAR(result->GetFieldFloat(57), lambdaT, lambdaT * 0.005);       // λ̄_T on A_eff
    EXPECT_NEAR(result->GetFieldFloat(R::fieldNbTRd), chiT * nRk, chiT * nRk * 0.005);
    // The N·e_N term is a few per cent of the expression: 0.5 % tells it is there and right.
    EXPECT_GT(kzz * uMv, 0.02 * expressionZ);
    EXPECT_NEAR(result->GetFieldFloat(R::fieldMaxExpressionZ), expressionZ, expressionZ * 0.005);
    geometry->SetFieldRecord(nullptr, CStalGeomKsRec::fieldProfile);
}
