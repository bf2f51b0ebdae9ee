// The national parameter sets: partial factors of the recommended values and of the Norwegian
// annex, η, the lateral-torsional buckling parameters, and the set owned by the material.

#include "MaterialFixture.h"

#include "StalNasjonalDefault.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {
using Set = CStalNasjonalDefault;
}

// The bow imperfection e0/L of EN 1993-1-1 Table 5.1 for curves a0, a, b, c, d: elastic 1/350,
// 1/300, 1/250, 1/200, 1/150; plastic 1/300, 1/250, 1/200, 1/150, 1/100. The Norwegian annex keeps
// the recommended values; a curve outside the table (none found) takes curve d's. Exact.
TEST(NationalParameterTest, BowImperfectionsOfTable51)
{
    const double elastic[5] = {350, 300, 250, 200, 150}, plastic[5] = {300, 250, 200, 150, 100};
    for (int annex : {0, 1}) {
        SCOPED_TRACE(annex);
        std::unique_ptr<Set> set = Set::Create(annex);
        for (int curve = Set::curveA0; curve <= Set::curveD; ++curve) {
            EXPECT_DOUBLE_EQ(set->GetBowImperfection(curve, false), 1 / elastic[curve]) << curve;
            EXPECT_DOUBLE_EQ(set->GetBowImperfection(curve, true), 1 / plastic[curve]) << curve;
        }
        EXPECT_DOUBLE_EQ(set->GetBowImperfection(-1, false), 1 / 150.0);
        EXPECT_DOUBLE_EQ(set->GetBowImperfection(5, true), 1 / 100.0);
    }
}

// Recommended: EN 1993-1-1 6.1 (1) NOTE 2B (γM0 = γM1 = 1.00, γM2 = 1.25), EN 1993-1-2 2.3
// (γM,fi = 1.0), class-4 critical temperature 350 °C (EN 1993-1-2 4.2.3.6 NOTE 1).
// Norwegian: NS-EN 1993-1-1 NA.6.1 (γM0 = γM1 = 1.05, γM2 = 1.25), the rest as recommended.
// Any annex number other than 1 takes the recommended values. Exact; fields stored as float.
TEST_F(MaterialTest, PartialFactorsOfBothParameterSets)
{
    struct Row {
        const char* name;
        int annex;
        bool norwegian;
        double gammaM0, gammaM1, gammaM2, gammaMfi, class4Limit;
    };
    const Row rows[] = {
        {"recommended values", 0, false, 1.00, 1.00, 1.25, 1.0, 350},
        {"Norwegian annex", 1, true, 1.05, 1.05, 1.25, 1.0, 350},
        {"annex 2 takes the recommended values", 2, false, 1.00, 1.00, 1.25, 1.0, 350},
        {"annex -1 takes the recommended values", -1, false, 1.00, 1.00, 1.25, 1.0, 350},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Set> set = Set::Create(row.annex);
        EXPECT_EQ(set->IsKindOf(KS_RUNTIME_CLASS(CStalNasjonalNorwegian)), row.norwegian);
        EXPECT_DOUBLE_EQ(set->GetGammaM0(), row.gammaM0);
        EXPECT_DOUBLE_EQ(set->GetGammaM1(), row.gammaM1);
        EXPECT_DOUBLE_EQ(set->GetGammaM2(), row.gammaM2);
        EXPECT_DOUBLE_EQ(set->GetGammaMfi(), row.gammaMfi);
        EXPECT_DOUBLE_EQ(set->GetClass4FireTemperatureLimit(), row.class4Limit);

        CStaalMatEuroRec* m = AddMaterial();
        ASSERT_TRUE(Undo()->BeginAction(27446));
        m->SetNationalAnnex(row.annex, KsChange::checkAfter);
        Undo()->EndAction();
        EXPECT_EQ(m->GetFieldInt(CStaalMatEuroRec::fieldAnnex), row.annex);
        EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaM0), float(row.gammaM0));
        EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaM1), float(row.gammaM1));
        EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaM2), float(row.gammaM2));
        EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaMfi), float(row.gammaMfi));
        EXPECT_NEAR(m->GetMaterialFactor(false, CStaalMatKsRec::factorM0), row.gammaM0, 1e-6);
        EXPECT_NEAR(m->GetMaterialFactor(false, CStaalMatKsRec::factorM1), row.gammaM1, 1e-6);
        EXPECT_DOUBLE_EQ(m->GetGammaM2(), row.gammaM2);
        EXPECT_DOUBLE_EQ(m->GetClass4FireTemperatureLimit(), row.class4Limit);
        ASSERT_NE(m->GetNationalSet(), nullptr);
        EXPECT_EQ(m->GetNationalSet()->IsKindOf(KS_RUNTIME_CLASS(CStalNasjonalNorwegian)), row.norwegian);
        EXPECT_EQ(m->GetNationalSet()->GetMaterial(), m);

        // The factors came with the annex and go with it, and so does the set.
        doc.OnEditUndo();
        EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaM1), 1.0f);
        EXPECT_EQ(m->GetFieldInt(CStaalMatEuroRec::fieldAnnex), 0);
        EXPECT_FALSE(m->GetNationalSet()->IsKindOf(KS_RUNTIME_CLASS(CStalNasjonalNorwegian)));
        doc.OnEditRedo();
        EXPECT_EQ(m->GetNationalSet()->IsKindOf(KS_RUNTIME_CLASS(CStalNasjonalNorwegian)), row.norwegian);
    }
}

// A new material starts with the recommended set, owned and pointing back at it, and with that
// set's partial factors in its fields (γM0 = γM1 = 1.00, γM2 = 1.25, γM,fi = 1.0), not 1.1.
TEST_F(MaterialTest, NewMaterialOwnsTheRecommendedSet)
{
    CStaalMatEuroRec* m = AddMaterial();
    ASSERT_NE(m->GetNationalSet(), nullptr);
    EXPECT_FALSE(m->GetNationalSet()->IsKindOf(KS_RUNTIME_CLASS(CStalNasjonalNorwegian)));
    EXPECT_EQ(m->GetNationalSet()->GetMaterial(), m);
    EXPECT_EQ(m->GetFieldInt(CStaalMatEuroRec::fieldAnnex), 0);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaM0), 1.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaM1), 1.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaM2), 1.25f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(CStaalMatEuroRec::fieldGammaMfi), 1.0f);
    EXPECT_FLOAT_EQ(m->GetFieldDefault(CStaalMatEuroRec::fieldGammaM0), 1.0f);
    EXPECT_DOUBLE_EQ(m->GetMaterialFactor(false, CStaalMatKsRec::factorM1), 1.0);
}

// The set follows field 8 however the field is stored: a user edit, a raw store, an undo.
TEST_F(MaterialTest, NationalSetFollowsField8)
{
    CStaalMatEuroRec* m = AddMaterial();
    auto norwegian = [&] { return m->GetNationalSet()->IsKindOf(KS_RUNTIME_CLASS(CStalNasjonalNorwegian)); };
    EditInt(m, CStaalMatEuroRec::fieldAnnex, 1);
    EXPECT_TRUE(norwegian()) << "user edit";
    EXPECT_EQ(m->GetNationalSet()->GetMaterial(), m);
    doc.OnEditUndo();
    EXPECT_FALSE(norwegian()) << "undo";
    doc.OnEditRedo();
    EXPECT_TRUE(norwegian()) << "redo";
    m->SetFieldInt(0, CStaalMatEuroRec::fieldAnnex);
    EXPECT_FALSE(norwegian()) << "raw store";
    m->SetFieldInt(7, CStaalMatEuroRec::fieldAnnex);
    EXPECT_FALSE(norwegian()) << "any other number: recommended";
}

// EN 1993-1-5 5.1 (2): η = 1.2 for steel grades up to S460, 1.0 above. Exact.
TEST(NationalParameterSet, EtaByYieldStrength)
{
    struct Row {
        const char* name;
        double fy, eta;
    };
    const Row rows[] = {
        {"S235", 235, 1.2},
        {"f_y = 460", 460, 1.2},
        {"f_y = 461", 461, 1.0},
        {"S690", 690, 1.0},
        {"no yield strength", 0, 0.0},
        {"negative", -235, 0.0},
    };
    for (int annex : {0, 1}) {
        std::unique_ptr<Set> set = Set::Create(annex);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (annex ? ", Norwegian" : ", recommended"));
            EXPECT_DOUBLE_EQ(set->GetEta(row.fy), row.eta);
        }
    }
}

// EN 1993-1-1 6.3.2.2 / 6.3.2.3 and Tables 6.3 to 6.5 (recommended values, which the Norwegian
// annex keeps): rolled and welded I sections take λ̄_LT,0 = 0.4, β = 0.75 and a curve by h/b; every
// other shape, and a geometry without profile, the general case (0.2, 1.0, curve d). Exact.
TEST(NationalParameterSet, LateralTorsionalBucklingParameters)
{
    constexpr int iGroup = CStalGeomQuery::groupISections;
    struct Row {
        const char* name;
        FakeSection section;
        bool general;
        double lambda0, beta;
        int curve;
        double alpha;
    };
    Row rows[] = {
        {"rolled I, h/b = 1.0", FakeSection(0.01, iGroup, 1.0, true), false, 0.4, 0.75, Set::curveB, 0.34},
        {"rolled I, h/b = 2.0", FakeSection(0.01, iGroup, 2.0, true), false, 0.4, 0.75, Set::curveB, 0.34},
        {"rolled I, h/b = 2.01", FakeSection(0.01, iGroup, 2.01, true), false, 0.4, 0.75, Set::curveC, 0.49},
        {"welded I, h/b = 2.0", FakeSection(0.01, iGroup, 2.0, false), false, 0.4, 0.75, Set::curveC, 0.49},
        {"welded I, h/b = 2.01", FakeSection(0.01, iGroup, 2.01, false), false, 0.4, 0.75, Set::curveD, 0.76},
        {"I with h/b unknown", FakeSection(0.01, iGroup, 0.0, true), false, 0.4, 0.75, Set::curveD, 0.76},
        {"hollow section", FakeSection(0.01, 1, 1.0, true), true, 0.2, 1.0, Set::curveD, 0.76},
        {"channel", FakeSection(0.01, 3, 2.5, true), true, 0.2, 1.0, Set::curveD, 0.76},
        {"profile in no open table", FakeSection(0.01, -1, 1.0, true), true, 0.2, 1.0, Set::curveD, 0.76},
    };
    for (int annex : {0, 1}) {
        std::unique_ptr<Set> set = Set::Create(annex);
        for (Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (annex ? ", Norwegian" : ", recommended"));
            EXPECT_EQ(set->IsGeneralLTCase(&row.section), row.general);
            EXPECT_DOUBLE_EQ(set->GetLambdaLT0(&row.section), row.lambda0);
            EXPECT_DOUBLE_EQ(set->GetBetaLT(&row.section), row.beta);
            EXPECT_EQ(set->GetLTBucklingCurve(&row.section), row.curve);
            EXPECT_DOUBLE_EQ(set->GetLTImperfectionFactor(set->GetLTBucklingCurve(&row.section)), row.alpha);
        }
        SCOPED_TRACE("no geometry");
        EXPECT_TRUE(set->IsGeneralLTCase(nullptr));
        EXPECT_EQ(set->GetLTBucklingCurve(nullptr), Set::curveD);
        EXPECT_DOUBLE_EQ(set->GetLambdaLT0(nullptr), 0.2);
    }
}

// EN 1993-1-1 Table 6.3 for the lateral-torsional curves (a0 is not one of them and takes a's
// 0.21); an index outside the curves gives 1.0. Exact.
TEST(NationalParameterSet, ImperfectionFactorByCurve)
{
    const std::pair<int, double> rows[] = {{Set::curveA0, 0.21}, {Set::curveA, 0.21}, {Set::curveB, 0.34},
                                           {Set::curveC, 0.49}, {Set::curveD, 0.76}, {5, 1.0}, {-1, 1.0}};
    std::unique_ptr<Set> set = Set::Create(0);
    for (auto [curve, alpha] : rows) {
        SCOPED_TRACE(curve);
        EXPECT_DOUBLE_EQ(set->GetLTImperfectionFactor(curve), alpha);
    }
}

// EN 1993-1-1 6.3.2.3 (2): f = 1 − 0.5 (1 − k_c) [1 − 2 (λ̄_LT − 0.8)²], at most 1. Hand values,
// tolerance 1e-12.
TEST(NationalParameterSet, ModificationFactorOfTheRolledCase)
{
    struct Row {
        const char* name;
        double kc, lambda, f;
    };
    const Row rows[] = {
        {"uniform moment, k_c = 1", 1.0, 1.0, 1.0},
        {"k_c = 0.94 at λ̄ = 0.8", 0.94, 0.8, 0.97},
        {"k_c = 0.94 at λ̄ = 1.3", 0.94, 1.3, 0.985},
        {"k_c = 0.6 at λ̄ = 0.2", 0.6, 0.2, 0.944},
        {"k_c = 0.6 at λ̄ = 2.0: capped at 1", 0.6, 2.0, 1.0},
        {"not a number: χ_LT unmodified", std::nan(""), 1.0, 1.0},
    };
    std::unique_ptr<Set> set = Set::Create(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(set->GetLTModificationFactor(row.kc, row.lambda), row.f, 1e-12);
    }
}
