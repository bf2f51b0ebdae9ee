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
// ρ = 1: A_eff = 2·100·10 − 10² = 1900 mm² (the fillets left out). Flexural buckling about the
// weak principal axis v: N_cr,v = π²E·Iv/L², λ̄_v = √(A_eff f_y/N_cr,v), curve b (α 0.34);
// torsional-flexural: N_cr,TF from the row, λ̄_T = √(A f_y/N_cr,TF) on the same curve. The
// expression about v is at least N/(min(χ_v, χ_T)·A_eff·f_y); the effective centroid's small
// eccentricity (fillets left out) adds at most 5 % of it through ΔM = N·e_N.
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
    const double a = angle->GetFieldFloat(CStlProfil_L::fieldA), aeff = 1900e-6;
    const double iv = angle->GetFieldFloat(CStlProfil_L::fieldIv);
    const double ncrV = pi * pi * e * iv / (length * length);
    const double lambdaV = std::sqrt(aeff * fy * 1000 / ncrV);
    const double chiV = HandChi(lambdaV, 0.34);
    const double ncrT = angle->GetTorsionalBucklingForce(float(e), float(g), float(length));
    const double chiT = HandChi(std::sqrt(a * fy * 1000 / ncrT), 0.34);
    const double compression = -n / (std::min(chiV, chiT) * aeff * fy * 1000);

    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 4);
    EXPECT_NEAR(result->GetFieldFloat(R::fieldLambdaZ), lambdaV, lambdaV * 0.005);
    EXPECT_NEAR(result->GetFieldFloat(R::fieldChiZ), chiV, chiV * 0.005);
    EXPECT_NEAR(result->GetFieldFloat(R::fieldNcrT), ncrT, ncrT * 0.005);
    const double z = result->GetFieldFloat(R::fieldMaxExpressionZ);
    EXPECT_GE(z, compression * 0.995);
    EXPECT_LE(z, compression * 1.05);
    geometry->SetFieldRecord(nullptr, CStalGeomKsRec::fieldProfile);
}
