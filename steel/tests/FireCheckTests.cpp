// The fire forms of the member check against EN 1993-1-2 by hand: an IPE 300 in S355 (γM,fi = 1.0)
// of 6 m, pinned about both axes, under N, a linear M_y and a constant M_z, at temperatures between
// the rows of Table 3.1. The hand values take the row's own section constants.

#include "AppAdministrator.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "SectionFixture.h"
#include "StaalMatEuroRec.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace sectiontest;

namespace {
constexpr double pi = std::numbers::pi;
using R = CStalKapStavResultEuro;

class CFireMember : public CStalEuroStavKsElem {
    KS_DECLARE_SERIAL(CFireMember)
    KS_DECLARE_RECORD_INFO()
public:
    bool UsesPlasticCheck() override { return true; }
};
KS_IMPLEMENT_SERIAL(CFireMember, CStalEuroStavKsElem, 510)

// EN 1993-1-2 Table 3.1 (k_y,θ, k_E,θ) and Annex E Table E.1 (k_p0.2,θ), every 100 °C from 0.
constexpr double kYield[13] = {1, 1, 1, 1, 1, 0.78, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0};
constexpr double kModulus[13] = {1, 1, 0.9, 0.8, 0.7, 0.6, 0.31, 0.13, 0.09, 0.0675, 0.045, 0.0225, 0};
double Table(const double (&k)[13], double theta)
{
    const double row = std::clamp(theta, 0.0, 1200.0) / 100.0;
    const int i = std::min(static_cast<int>(row), 11);
    return k[i] + (k[i + 1] - k[i]) * (row - i);
}
double ChiFire(double lambda, double alpha)
{
    const double phi = 0.5 * (1 + alpha * lambda + lambda * lambda);
    return 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
}

class FireCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = new CSecMemberRoot;
        root->newMember = [] { return new CFireMember; };
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->table.kind = 4;
        root->table.group = 0;
        profile = Append<CStlProfil_I>(root->table);
        geometry = Append<CStalGeomKsRec>(root->geometries);
        geometry->SetFieldRecord(profile, CStalGeomKsRec::fieldProfile);
        material = Append<CStaalMatEuroRec>(root->materials);
        material->SetFieldInt(3, CStaalMatKsRec::fieldGrade);
        material->SetFieldFloat(1.0f, CStaalMatKsRec::fieldGammaM0);
        material->SetFieldFloat(1.0f, CStaalMatEuroRec::fieldGammaM1);
        member = Append<CFireMember>(root->members);
        member->SetFieldRecord(material, CStavKsElem::fieldMaterial);
    }
    void Build(float h, float b, float tf, float r, float tw, double length, bool lt)
    {
        const float dims[] = {h, b, tf, r, tw};
        for (int i = 0; i < 5; ++i)
            profile->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
        profile->ComputeDerivedValues();
        L = length;
        member->SetFieldFloat(float(L * 1000), CStavKsElem::fieldLength);
        for (int field : {CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldBucklingZ})
            member->SetFieldInt(1, field);
        member->SetFieldInt(lt ? 1 : 0, CStalStavKsElem::fieldLateralTorsional);
        for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ, CStalStavKsElem::fieldLLT})
            member->SetFieldFloat(float(L * 1000), field);
        for (int i = 0; i <= 4; ++i) {
            auto* section = Append<CStalTverrsnitt>(*member->GetList(KsList::sections));
            section->SetFieldFloat(float(L * 1000 * i / 4), CKsTverrElem::fieldPosition);
            section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
        }
    }
    template <class T>
    T* Append(CKsRecordList& list)
    {
        return static_cast<T*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
    }
    // N constant; M_y linear from my1 to my2; M_z constant.
    CStaalKapStavEuroRec* AddLoad(int type, float n, float my1, float my2, float mz = 0)
    {
        auto* combination = Append<CSecCombination>(root->combinations);
        combination->SetFieldInt(type, 0);
        auto* capacity = Append<CStaalKapStavEuroRec>(*member->GetList(CStalStavKsElem::capacityListId));
        capacity->SetFieldRecord(combination, CStaalKapStavRec::fieldCombination);
        capacity->SetFieldFloat(my1, CStaalKapStavEuroRec::fieldMyEnd1);
        capacity->SetFieldFloat((my1 + my2) / 2, CStaalKapStavEuroRec::fieldMySpan);
        capacity->SetFieldFloat(my2, CStaalKapStavEuroRec::fieldMyEnd2);
        for (int f : {CStaalKapStavEuroRec::fieldMzEnd1, CStaalKapStavEuroRec::fieldMzSpan, CStaalKapStavEuroRec::fieldMzEnd2})
            capacity->SetFieldFloat(mz, f);
        capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexB, CStaalKapStavEuroRec::fieldMethod);
        AddSectionForces(member, combination, capacity, n, my1, my2, mz);
        return capacity;
    }
    CStalKapStavResultEuro* Check(CStaalKapStavEuroRec* capacity, double theta)
    {
        EXPECT_TRUE(member->ComputeMomentFactors(capacity));
        material->SetFireTemperature(theta);
        computed = member->CheckMember();
        return static_cast<CStalKapStavResultEuro*>(capacity->GetResult());
    }
    double A() { return profile->GetArea(3, nullptr); }
    double Iy() { return profile->GetSecondMoment(CStlProfil::axisY, 3, nullptr); }
    double Iz() { return profile->GetSecondMoment(CStlProfil::axisZ, 3, nullptr); }
    double It() { return profile->GetTorsionConstant(); }
    double Iw() { return profile->GetWarpingConstant(); }
    double W(int axis, int cls) { return profile->GetSectionModulus(axis, cls, nullptr); }

    CSecDocument doc;
    CSecMemberRoot* root = nullptr;
    CStlProfil_I* profile = nullptr;
    CStalGeomKsRec* geometry = nullptr;
    CStaalMatEuroRec* material = nullptr;
    CFireMember* member = nullptr;
    bool computed = false;
    double L = 6;
};
}  // namespace

// (4.21a) and (4.21b) of EN 1993-1-2 4.2.3.5 with k_y,θ and k_E,θ interpolated in Table 3.1:
// λ̄_θ = λ̄·√(k_y,θ/k_E,θ), α = 0.65√(235/f_y), χ_fi of (4.6) without a plateau; M_cr with E and G
// times k_E,θ (C1 as stored, uniform-moment form), χ_LT,fi likewise; β_M = 1.8 − 0.7ψ (Table 4.2)
// for the linear M_y, 1.1 for the constant M_z; μ_y = (2β_M,y − 5)λ̄_y,θ + 0.44β_M,y + 0.29 ≤ 0.8
// with λ̄_y,θ at most 1.1√(k_y,θ/k_E,θ), μ_z = (1.2β_M,z − 3)λ̄_z,θ + 0.71β_M,z − 0.29 ≤ 0.8, k ≤ 3;
// μ_LT = 0.15λ̄_z,θβ_M,LT − 0.15 ≤ 0.9, k_LT ≤ 1. W_pl in class 1 and 2, W_el in class 3 (4.21c, d).
// The larger of the program's expressions about y and z is (4.21a); its LT expression (4.21b).
// Tolerance 0.5 %.
TEST_F(FireCheckTest, InteractionInFireAgainstEN)
{
    const double fy = 355, e = 210000e3, g = 81000e3;
    struct Case {
        const char* name;
        double theta, n, my1, my2, mz, lcr;
        bool lt;
    };
    const Case cases[] = {
        {"uniform M_y and M_z, 550 °C", 550, -150, 40, 40, 3, 6, false},
        {"ψ = −0.5, 550 °C", 550, -150, 60, -30, 3, 6, false},
        {"ψ = 0.5, 450 °C", 450, -300, 50, 25, 0, 6, false},
        {"short, class 3, 550 °C", 550, -400, 30, 30, 0, 1.5, false},
        {"lateral-torsional, ψ = 1, 550 °C", 550, -100, 40, 40, 0, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Build(300, 150, 10.7f, 15, 7.1f, 6, c.lt);
        for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ})
            member->SetFieldFloat(float(c.lcr * 1000), field);
        auto* capacity = AddLoad(KsCalcType::fire, float(c.n), float(c.my1), float(c.my2), float(c.mz));
        auto* result = Check(capacity, c.theta);
        material->ResetTemperature();
        ASSERT_TRUE(computed);
        const int cls = result->GetFieldInt(R::fieldMaxClass);
        ASSERT_LE(cls, 3);
        const int modulus = cls <= 2 ? 1 : 3;
        const double ky = Table(kYield, c.theta), kE = Table(kModulus, c.theta);
        const double alpha = 0.65 * std::sqrt(235 / fy);
        const double npl = 1000 * A() * fy * ky;
        auto lambda = [&](double i) { return std::sqrt(npl / (pi * pi * e * kE * i / (c.lcr * c.lcr))); };
        const double ly = lambda(Iy()), lz = lambda(Iz());
        const double chiy = ChiFire(ly, alpha), chiz = ChiFire(lz, alpha);
        const double mrdy = 1000 * W(CStlProfil::axisY, modulus) * fy * ky;
        const double mrdz = 1000 * W(CStlProfil::axisZ, modulus) * fy * ky;
        const double small = std::fabs(c.my1) >= std::fabs(c.my2) ? c.my2 / c.my1 : c.my1 / c.my2;
        const double by = 1.8 - 0.7 * small, bz = 1.1;
        const double nfi = -c.n;
        const double muy = std::min((2 * by - 5) * std::min(ly, 1.1 * std::sqrt(ky / kE)) + 0.44 * by + 0.29, 0.8);
        const double muz = std::min((1.2 * bz - 3) * lz + 0.71 * bz - 0.29, 0.8);
        const double kyf = std::min(1 - muy * nfi / (chiy * npl), 3.0);
        const double kzf = std::min(1 - muz * nfi / (chiz * npl), 3.0);
        const double m = std::max(std::fabs(c.my1), std::fabs(c.my2));
        const double a = nfi / (std::min(chiy, chiz) * npl) + kyf * m / mrdy + kzf * std::fabs(c.mz) / mrdz;
        EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), by, 1e-5);
        const double programA =
            std::max(result->GetFieldFloat(R::fieldMaxExpressionY), result->GetFieldFloat(R::fieldMaxExpressionZ));
        EXPECT_NEAR(programA, a, 0.005 * a) << "(4.21a)";
        if (c.lt) {
            const double c1 = capacity->GetFieldFloat(CStaalKapStavRec::fieldC1);
            const double eiz = e * kE * Iz();
            const double mcr = c1 * pi * pi * eiz / (L * L) * std::sqrt(Iw() / Iz() + L * L * g * kE * It() / (pi * pi * eiz));
            const double chilt = ChiFire(std::sqrt(mrdy / mcr), alpha);
            const double mult = std::min(0.15 * lz * by - 0.15, 0.9);
            const double klt = std::min(1 - mult * nfi / (chiz * npl), 1.0);
            const double b = nfi / (chiz * npl) + klt * m / (chilt * mrdy) + kzf * std::fabs(c.mz) / mrdz;
            EXPECT_NEAR(result->GetFieldFloat(R::fieldChiLT), chilt, 0.005 * chilt);
            EXPECT_NEAR(result->GetFieldFloat(R::fieldMaxExpressionLT), b, 0.005 * b) << "(4.21b)";
        }
    }
}

// A class-4 member above the national limit of EN 1993-1-2 4.2.3.6 (350 °C recommended) is not
// checked: its result is "not checked" and holds no utilisation. Before, the critical
// temperature's runs (at 350 °C and below, where the check still runs) left theirs in it: at
// 650 °C the result read 0.69 about z, a value of another temperature where (4.21a) at 650 °C
// gives 2.6. IPE 300 S355 under N −100 kN and M_y 30 to 0 kNm: web c/t 35.0 above 42·0.85ε.
TEST_F(FireCheckTest, Class4MemberAboveTheFireLimitKeepsNoValueOfAnotherTemperature)
{
    Build(300, 150, 10.7f, 15, 7.1f, 6, false);
    auto* capacity = AddLoad(KsCalcType::fire, -100, 30, 0, 0);
    auto* result = Check(capacity, 650);
    material->ResetTemperature();
    EXPECT_FALSE(computed);
    EXPECT_FALSE(member->Holds());
    EXPECT_EQ(result->GetFieldInt(R::fieldStatus), 0);
    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 4);
    for (int field : {int(R::fieldMaxExpressionY), int(R::fieldMaxExpressionZ), int(R::fieldMaxExpressionLT),
                      int(R::fieldMaxSectionUtilisation), 20, 21, int(R::fieldChiY), int(R::fieldChiZ)}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(result->GetFieldFloat(field), ksNotApplicable);
    }
    EXPECT_LE(result->GetFieldFloat(R::fieldCriticalTemperature), 350.0f);
}

// β_M of a lateral load (EN 1993-1-2 Table 4.2) is 1.3 for a uniform load and 1.4 for a
// concentrated one; Table 4.2 gives no lateral load more. The load-shape value d interpolates
// between them (0.10434 uniform, 0.08372 concentrated) and read beyond them for the flatter
// triangles of a point load off mid-span (d 0.07338, 0.0525, 0.029 of the cross-section program's
// shapes): β_M 1.45 to 1.67, and with it μ_y and μ_z above EN's and k_y, k_z below. A triangle of
// M_y (0 at the ends, 40 kNm at mid-span) with N −300 kN at 500 °C on an HE 200 B of 6 m (class 1
// in fire: flange c/t 5.2 ≤ 9·0.85ε, web 14.9 ≤ 33·0.85ε): (4.21a) about z with β_M,y = 1.4 as in
// FireCheckTest.InteractionInFireAgainstEN. Tolerance 0.5 %.
TEST_F(FireCheckTest, ALateralLoadTakesAtMostTheMomentFactorOfAConcentratedLoad)
{
    const double fy = 355, e = 210000e3;
    struct Case {
        double shape, betaM;
    };
    for (const Case& c : {Case{0.10434, 1.3}, Case{0.08372, 1.4}, Case{0.07338, 1.4}, Case{0.0525, 1.4},
                          Case{0.029, 1.4}}) {
        SCOPED_TRACE(c.shape);
        SetUp();
        Build(200, 200, 15, 18, 9, 6, false);
        const float peak = 40, n = -300;
        auto* capacity = AddLoad(KsCalcType::fire, n, 0, 0);
        capacity->SetFieldFloat(peak, CStaalKapStavEuroRec::fieldMySpan);
        capacity->SetFieldFloat(float(c.shape), CStaalKapStavEuroRec::fieldShapeY);
        int i = 0;
        for (CStalTverrsnitt* section : member->GetSteelSections())
            section->FindCapacityRecordFor(capacity)->SetFieldFloat(peak * (1 - std::fabs(i++ - 2) / 2.0f),
                                                                    CStaalKapSnittRec::fieldMy);
        auto* result = Check(capacity, 500);
        material->ResetTemperature();
        EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), c.betaM, 1e-4);
        ASSERT_LE(result->GetFieldInt(R::fieldMaxClass), 2);
        const double ky = 0.78, kE = 0.60, alpha = 0.65 * std::sqrt(235 / fy);
        const double npl = 1000 * A() * fy * ky, mpl = 1000 * W(CStlProfil::axisY, 1) * fy * ky;
        auto lambda = [&](double i) { return std::sqrt(npl / (pi * pi * e * kE * i / (L * L))); };
        const double ly = lambda(Iy()), lz = lambda(Iz());
        const double chiy = ChiFire(ly, alpha), chiz = ChiFire(lz, alpha);
        const double mu = std::min((2 * c.betaM - 5) * std::min(ly, 1.1 * std::sqrt(ky / kE)) + 0.44 * c.betaM + 0.29, 0.8);
        const double k = std::min(1 - mu * -n / (chiy * npl), 3.0);
        const double expected = -n / (chiz * npl) + k * peak / mpl;
        EXPECT_NEAR(result->GetFieldFloat(R::fieldMaxExpressionZ), expected, 0.005 * expected) << "(4.21a)";
    }
}

// A tie in fire: N_fi,θ,Rd = k_y,θ·A·f_y/γM,fi (EN 1993-1-2 4.2.3.1) at 650 °C, k_y,θ = 0.35 between
// the rows of Table 3.1; no buckling, so θ_cr comes from (4.22) with μ0 = N/(A·f_y/γM,fi):
// θ_cr = 39.19 ln(1/(0.9674 μ0^3.833) − 1) + 482. IPE 300 S355 under N +300 kN. Tolerance 0.5 %
// and 0.5 °C.
TEST_F(FireCheckTest, TieInFireAndItsCriticalTemperature)
{
    Build(300, 150, 10.7f, 15, 7.1f, 6, true);
    auto* capacity = AddLoad(KsCalcType::fire, 300, 0, 0);
    auto* result = Check(capacity, 650);
    material->ResetTemperature();
    ASSERT_TRUE(computed);
    const double npl = 1000 * A() * 355;
    const double uN = 300 / (0.35 * npl), mu0 = 300 / npl;
    EXPECT_NEAR(result->GetFieldFloat(R::fieldMaxSectionUtilisation), uN, 0.005 * uN);
    const double theta = 39.19 * std::log(1 / (0.9674 * std::pow(mu0, 3.833)) - 1) + 482;
    EXPECT_NEAR(result->GetFieldFloat(R::fieldCriticalTemperature), theta, 0.5);
    EXPECT_EQ(member->Holds(), uN <= 1);
}
