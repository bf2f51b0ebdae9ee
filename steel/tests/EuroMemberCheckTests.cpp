// The Eurocode member check end to end: an IPE 300 member in S355 (f_y 355 MPa, E 210000 MPa,
// G 81000 MPa, γM0 = γM1 = 1.0), simply supported over 6 m, checked plastically, against hand
// calculations to EN 1993-1-1 6.3 and EN 1993-1-2 4.2.3 made here from the row's own section
// constants.

#include "AppAdministrator.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsProgressHook.h"
#include "KsStringTable.h"
#include "SectionFixture.h"
#include "StaalMatEuroRec.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

using namespace sectiontest;

namespace {
constexpr double pi = std::numbers::pi;
constexpr double fy = 355, e = 210000e3, g = 81000e3;   // MPa, kN/m²
constexpr double length = 6.0;                          // m
using R = CStalKapStavResultEuro;

// The run record's member answers a plastic check.
class CEmMember : public CStalEuroStavKsElem {
    KS_DECLARE_SERIAL(CEmMember)
    KS_DECLARE_RECORD_INFO()
public:
    bool UsesPlasticCheck() override { return true; }
    using CStalStavKsElem::Larger;
};
KS_IMPLEMENT_SERIAL(CEmMember, CStalEuroStavKsElem, 510)


// χ of EN 1993-1-1 (6.49) and, with plateau 0.4 and β 0.75, χ_LT of (6.57).
double HandChi(double lambda, double alpha, double plateau = 0.2, double beta = 1.0)
{
    if (lambda < plateau)
        return 1;
    double phi = 0.5 * (1 + alpha * (lambda - plateau) + beta * lambda * lambda);
    return std::min({1 / (phi + std::sqrt(phi * phi - beta * lambda * lambda)), 1.0, 1 / (lambda * lambda)});
}

class EuroMemberCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = new CSecMemberRoot;
        root->newMember = [] { return new CEmMember; };
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->table.kind = 4;
        root->table.group = 0;
        // IPE 300: 300 × 150 × 7.1 × 10.7, r 15 (mm).
        profile = Append<CStlProfil_I>(root->table);
        Reshape(300, 150, 10.7f, 15, 7.1f);

        geometry = Append<CStalGeomKsRec>(root->geometries);
        geometry->SetFieldRecord(profile, CStalGeomKsRec::fieldProfile);
        material = Append<CStaalMatEuroRec>(root->materials);
        material->SetFieldInt(3, CStaalMatKsRec::fieldGrade);
        material->SetFieldFloat(1.0f, CStaalMatKsRec::fieldGammaM0);
        material->SetFieldFloat(1.0f, CStaalMatEuroRec::fieldGammaM1);
        member = Append<CEmMember>(root->members);
        member->SetFieldRecord(material, CStavKsElem::fieldMaterial);
        member->SetFieldFloat(6000, CStavKsElem::fieldLength);
        for (int field : {CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldBucklingZ,
                          CStalStavKsElem::fieldLateralTorsional})
            member->SetFieldInt(1, field);
        for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ, CStalStavKsElem::fieldLLT})
            member->SetFieldFloat(6000, field);
        for (float x : {0.0f, 3000.0f, 6000.0f}) {
            auto* section = Append<CStalTverrsnitt>(*member->GetList(KsList::sections));
            section->SetFieldFloat(x, CKsTverrElem::fieldPosition);
            section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
        }
    }

    // The row's dimensions (mm); its constants follow from them.
    void Reshape(float h, float b, float tf, float r, float tw)
    {
        const float dims[] = {h, b, tf, r, tw};
        for (int i = 0; i < 5; ++i)
            profile->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
        profile->ComputeDerivedValues();
    }

    template <class T>
    T* Append(CKsRecordList& list)
    {
        return static_cast<T*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
    }

    // Uniform My and Mz (kNm), N and Vz (kN) over the member; Annex B.
    CStaalKapStavEuroRec* AddLoad(int type, float n, float my, float vz = 0, float mz = 0)
    {
        auto* combination = Append<CSecCombination>(root->combinations);
        combination->SetFieldInt(type, 0);
        auto* capacity = Append<CStaalKapStavEuroRec>(*member->GetList(CStalStavKsElem::capacityListId));
        capacity->SetFieldRecord(combination, CStaalKapStavRec::fieldCombination);
        for (int field : {CStaalKapStavEuroRec::fieldMyEnd1, CStaalKapStavEuroRec::fieldMySpan,
                          CStaalKapStavEuroRec::fieldMyEnd2})
            capacity->SetFieldFloat(my, field);
        capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexB, CStaalKapStavEuroRec::fieldMethod);
        AddSectionForces(member, combination, capacity, n, my, my, mz, vz);
        return capacity;
    }

    // N (kN) over the member and M_y growing linearly from 0 at the foot to m (kNm) at the head, the
    // sections evenly spaced; C1 given; Annex B; ultimate.
    CStaalKapStavEuroRec* AddRisingMoment(float n, float m, double c1)
    {
        auto* combination = Append<CSecCombination>(root->combinations);
        combination->SetFieldInt(KsCalcType::ultimate, 0);
        auto* capacity = Append<CStaalKapStavEuroRec>(*member->GetList(CStalStavKsElem::capacityListId));
        capacity->SetFieldRecord(combination, CStaalKapStavRec::fieldCombination);
        capacity->SetFieldFloat(0, CStaalKapStavEuroRec::fieldMyEnd1);
        capacity->SetFieldFloat(m / 2, CStaalKapStavEuroRec::fieldMySpan);
        capacity->SetFieldFloat(m, CStaalKapStavEuroRec::fieldMyEnd2);
        capacity->SetFieldFloat(static_cast<float>(c1), CStaalKapStavRec::fieldC1);
        capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexB, CStaalKapStavEuroRec::fieldMethod);
        AddSectionForces(member, combination, capacity, n, 0, m);
        return capacity;
    }

    // The row's own constants (m², m⁴, m⁶, m³).
    double A() { return profile->GetArea(3, nullptr); }
    double Iy() { return profile->GetSecondMoment(CStlProfil::axisY, 3, nullptr); }
    double Iz() { return profile->GetSecondMoment(CStlProfil::axisZ, 3, nullptr); }
    double It() { return profile->GetTorsionConstant(); }
    double Iw() { return profile->GetWarpingConstant(); }
    double Wply() { return profile->GetSectionModulus(CStlProfil::axisY, 1, nullptr); }
    double Wely() { return profile->GetSectionModulus(CStlProfil::axisY, 3, nullptr); }
    double Wplz() { return profile->GetSectionModulus(CStlProfil::axisZ, 1, nullptr); }
    double Welz() { return profile->GetSectionModulus(CStlProfil::axisZ, 3, nullptr); }
    // N_cr = π²EI/L² (kN) and λ̄ = √(A f_y/N_cr), EN 1993-1-1 (6.50).
    static double Ncr(double i) { return pi * pi * e * i / (length * length); }
    // M_cr = π²EI_z/L²·√(I_w/I_z + L²GI_t/(π²EI_z)) for uniform moment (C1 = 1), kNm.
    double Mcr()
    {
        const double eiz = e * Iz();
        return pi * pi * eiz / (length * length) * std::sqrt(Iw() / Iz() + length * length * g * It() / (pi * pi * eiz));
    }
    CStalKapStavResultEuro* Check(CStaalKapStavEuroRec* capacity)
    {
        EXPECT_TRUE(member->ComputeMomentFactors(capacity));
        computed = member->CheckMember();
        return static_cast<CStalKapStavResultEuro*>(capacity->GetResult());
    }
    struct Expected {
        const char* name;
        int field;
        double expected;
    };
    // Each stored value within 0.5 % of its hand value.
    static void ExpectFields(CKsRecord* record, std::initializer_list<Expected> table)
    {
        for (const Expected& row : table) {
            SCOPED_TRACE(row.name);
            EXPECT_NEAR(record->GetFieldFloat(row.field), row.expected, std::fabs(row.expected) * 0.005);
        }
    }

    CSecDocument doc;
    CSecMemberRoot* root = nullptr;
    CStlProfil_I* profile = nullptr;
    CStalGeomKsRec* geometry = nullptr;
    CStaalMatEuroRec* material = nullptr;
    CEmMember* member = nullptr;
    bool computed = false;
};
}  // namespace

// N = −200 kN, My = 60 kNm uniform (ψ = 1: C_my = C_mLT = 1.0, Table B.3). By hand: λ̄ = L/(i·93.9ε)
// with i = √(I/A), curve a (y) and b (z) of Table 6.2; M_cr = π²EI_z/L²·√(I_w/I_z + L²GI_t/(π²EI_z))
// (C1 = 1); χ_LT by (6.57) with λ̄_LT,0 0.4, β 0.75, curve b (rolled, h/b ≤ 2); Annex B class 1:
// k_yy = C_my(1 + (λ̄_y − 0.2)n_y), k_zy = 1 − 0.1·n_z/(C_mLT − 0.25) for λ̄_z ≥ 1. Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, UniformMomentAndCompressionAgainstHandCalculation)
{
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, -200, 60);
    ASSERT_TRUE(member->ComputeMomentFactors(capacity));
    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), 1.0, 1e-6);
    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavRec::fieldBetaMy), 1.1, 1e-6) << "EN 1993-1-2 Table 4.2";

    const bool computed = member->CheckMember();
    auto* result = static_cast<CStalKapStavResultEuro*>(capacity->GetResult());

    const double eps = std::sqrt(235 / fy);
    const double lambdaY = length / (std::sqrt(Iy() / A()) * 93.9 * eps);
    const double lambdaZ = length / (std::sqrt(Iz() / A()) * 93.9 * eps);
    const double chiY = HandChi(lambdaY, 0.21), chiZ = HandChi(lambdaZ, 0.34);
    const double eiz = e * Iz();
    const double mcr = pi * pi * eiz / (length * length) *
                       std::sqrt(Iw() / Iz() + length * length * g * It() / (pi * pi * eiz));
    const double mpl = 1000 * Wply() * fy, npl = 1000 * A() * fy;
    const double lambdaLT = std::sqrt(mpl / mcr);
    const double chiLT = HandChi(lambdaLT, 0.34, 0.4, 0.75);
    const double ny = 200 / (chiY * npl), nz = 200 / (chiZ * npl), uMy = 60 / mpl;
    const double kyy = 1 + (lambdaY - 0.2) * ny;
    const double kzy = 1 - 0.1 * nz / (1.0 - 0.25);
    const double y = ny + kyy * uMy / chiLT;   // (6.61)
    const double z = nz + kzy * uMy / chiLT;   // (6.62)
    const double lt = uMy / chiLT;             // M_Ed/M_b,Rd
    ASSERT_GE(lambdaZ, 1.0) << "the k_zy branch used above";

    struct Row {
        const char* name;
        int field;
        double expected;
    };
    const Row table[] = {
        {"λ̄_y", R::fieldLambdaY, lambdaY}, {"λ̄_z", R::fieldLambdaZ, lambdaZ}, {"χ_y", R::fieldChiY, chiY},
        {"χ_z", R::fieldChiZ, chiZ},       {"M_cr", R::fieldMcr, mcr},         {"χ_LT", R::fieldChiLT, chiLT},
        {"(6.61)", R::fieldMaxExpressionY, y}, {"(6.62)", R::fieldMaxExpressionZ, z},
        {"M_Ed/M_b,Rd", R::fieldMaxExpressionLT, lt},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(result->GetFieldFloat(row.field), row.expected, std::fabs(row.expected) * 0.005);
    }
    const double governing = std::max({y, z, lt});
    const double stored = std::max({result->GetFieldFloat(R::fieldMaxExpressionY), result->GetFieldFloat(R::fieldMaxExpressionZ),
                                    result->GetFieldFloat(R::fieldMaxExpressionLT),
                                    result->GetFieldFloat(R::fieldMaxSectionUtilisation)});
    EXPECT_NEAR(stored, governing, governing * 0.005);
    EXPECT_TRUE(computed);
    EXPECT_EQ(member->Holds(), governing <= 1);
    // UtnW is the web's own result (no plate buckling here): "OK" whether or not the member holds
    // (it followed the member before).
    EXPECT_EQ(result->GetFieldInt(R::fieldStatus), 1);
    EXPECT_EQ(result->GetFieldInt(R::fieldCurveZ), CEuroStavKontroll::curveNameId + CEuroStavKontroll::curveB);
    EXPECT_EQ(result->GetFieldFloat(R::fieldCriticalTemperature), ksNotApplicable);
}

// A fire combination at 500 °C: k_y,θ 0.78, k_E,θ 0.60 (EN 1993-1-2 Table 3.1), λ̄_θ = λ̄·√(k_y,θ/k_E,θ),
// α = 0.65·√(235/f_y), χ_fi by (4.6) without a plateau, χ_LT,fi likewise (4.19); expression about
// z by (4.21a) with χ_LT = 1 and k_y = 1 − μ_y·u_N/χ_y,fi, μ_y = (2β_M − 5)λ̄_y,θ + 0.44β_M + 0.29,
// β_M = 1.1 for uniform moment. Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, FireCombinationUsesTheFireForms)
{
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::fire, -200, 60);
    ASSERT_TRUE(member->ComputeMomentFactors(capacity));
    material->SetFireTemperature(500);
    member->CheckMember();
    auto* result = static_cast<CStalKapStavResultEuro*>(capacity->GetResult());

    const double ky = 0.78, kE = 0.60, root = std::sqrt(ky / kE);
    const double alpha = 0.65 * std::sqrt(235 / fy);
    auto chiFire = [&](double lambda) {
        double phi = 0.5 * (1 + alpha * lambda + lambda * lambda);
        return 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    };
    const double eps = std::sqrt(235 / fy);
    const double lambdaY = length / (std::sqrt(Iy() / A()) * 93.9 * eps) * root;
    const double lambdaZ = length / (std::sqrt(Iz() / A()) * 93.9 * eps) * root;
    const double eiz = e * Iz();
    const double mcr = pi * pi * eiz / (length * length) *
                       std::sqrt(Iw() / Iz() + length * length * g * It() / (pi * pi * eiz));
    const double lambdaLT = std::sqrt(1000 * Wply() * fy / mcr) * root;
    const double chiY = chiFire(lambdaY), chiZ = chiFire(lambdaZ);
    const double uN = 200 / (1000 * A() * ky * fy), uMy = 60 / (1000 * Wply() * ky * fy);
    const double muY = std::min((2 * 1.1 - 5) * lambdaY + 0.44 * 1.1 + 0.29, 0.8);
    const double kY = std::min(1 - muY * uN / chiY, 3.0);
    struct Row {
        const char* name;
        int field;
        double expected;
    };
    const Row table[] = {
        {"χ_y,fi", R::fieldChiY, chiY},
        {"χ_z,fi", R::fieldChiZ, chiZ},
        {"χ_LT,fi", R::fieldChiLT, chiFire(lambdaLT)},
        {"(4.21a) about z", R::fieldMaxExpressionZ, uN / chiZ + kY * uMy},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(result->GetFieldFloat(row.field), row.expected, row.expected * 0.005);
    }
    EXPECT_EQ(result->GetFieldInt(R::fieldCurveZ), CEuroStavKontroll::curveNameId + CEuroStavKontroll::curveFire);
    EXPECT_NE(result->GetFieldFloat(27), ksNotApplicable) << "k_LT in fire";
}

namespace {
// EN 1993-1-2 Table 3.1 at 0, 100, …, 1200 °C (20 °C reads as 100 °C), linear between the rows.
double TableReduction(const double (&column)[13], double theta)
{
    const double row = std::clamp(theta, 0.0, 1200.0) / 100.0;
    const int i = std::min(static_cast<int>(row), 11);
    return column[i] + (column[i + 1] - column[i]) * (row - i);
}
constexpr double kYield[13] = {1, 1, 1, 1, 1, 0.78, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0};
constexpr double kModulus[13] = {1, 1, 0.9, 0.8, 0.7, 0.6, 0.31, 0.13, 0.09, 0.0675, 0.045, 0.0225, 0};
}  // namespace

// θ_cr of a member that buckles is the temperature at which its fire check reaches 1, not (4.22)
// of EN 1993-1-2, which 4.2.4(1) keeps for members without instability. HE 200 B S355 column,
// L_cr = 3 m about both axes, braced against lateral-torsional buckling, checked in a fire
// combination at 500 °C. The published constants (A 78.1 cm², i_y 8.54 cm, i_z 5.07 cm, W_pl,y
// 642.5 cm³; ArcelorMittal sales programme, EN 10365) in EN 1993-1-2 4.2.3.2 and (4.21a): λ̄_θ =
// λ̄·√(k_y,θ/k_E,θ), α = 0.65·√(235/f_y), χ_fi by (4.6), k_y = 1 − μ_y·N/(χ_y,fi·A·k_y,θ·f_y) with
// μ_y = (2β_M − 5)λ̄_y,θ + 0.44β_M + 0.29 ≤ 0.8, β_M = 1.1 (uniform moment); the temperature where
// the check reaches 1 by a bisection of its own over Table 3.1. Tolerance 1 °C (the row's own
// constants differ from the published ones in the third figure). Without compression the member
// keeps (4.22) with μ0 = M/M_pl; one that fails at 20 °C has no θ_cr.
TEST_F(EuroMemberCheckTest, CriticalTemperatureOfABucklingMemberIsWhereItsFireCheckReachesOne)
{
    Reshape(200, 200, 15, 18, 9);   // HE 200 B
    constexpr double area = 78.1e-4, iy = 8.54e-2, iz = 5.07e-2, wply = 642.5e-6, columnLength = 3.0;
    const double lambda1 = 93.9 * std::sqrt(235 / fy), alpha = 0.65 * std::sqrt(235 / fy), betaM = 1.1;
    auto chiFire = [&](double lambda) {
        const double phi = 0.5 * (1 + alpha * lambda + lambda * lambda);
        return 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    };
    auto utilisation = [&](double n, double m, double theta) {
        const double ky = TableReduction(kYield, theta), root = std::sqrt(ky / TableReduction(kModulus, theta));
        const double lambdaY = columnLength / iy / lambda1 * root, lambdaZ = columnLength / iz / lambda1 * root;
        const double npl = 1000 * area * ky * fy, mpl = 1000 * wply * ky * fy;
        const double chiY = chiFire(lambdaY), chiZ = chiFire(lambdaZ);
        const double muY = std::min((2 * betaM - 5) * lambdaY + 0.44 * betaM + 0.29, 0.8);
        const double kY = std::min(1 - muY * n / (chiY * npl), 3.0);
        return n / (std::min(chiY, chiZ) * npl) + kY * m / mpl;
    };
    auto handTheta = [&](double n, double m) {
        double holding = 20, failing = 1200;
        while (failing - holding > 1e-3)
            (utilisation(n, m, 0.5 * (holding + failing)) <= 1 ? holding : failing) = 0.5 * (holding + failing);
        return holding;
    };
    const double mu0 = 30 / (1000 * wply * fy);
    struct Row {
        const char* name;
        float n, my;
        double expected, tolerance;
    };
    const Row table[] = {
        {"compression: flexural buckling", -300, 0, handTheta(300, 0), 1.0},
        {"compression and bending", -300, 20, handTheta(300, 20), 1.0},
        {"bending alone: (4.22)", 0, 30, 39.19 * std::log(1 / (0.9674 * std::pow(mu0, 3.833)) - 1) + 482, 1.0},
        {"failing at 20 °C: none", -3000, 0, ksNotApplicable, 0},
    };
    member->SetFieldFloat(3000, CStavKsElem::fieldLength);
    for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ})
        member->SetFieldFloat(3000, field);
    member->SetFieldInt(0, CStalStavKsElem::fieldLateralTorsional);
    std::vector<CStaalKapStavEuroRec*> capacities;
    for (const Row& row : table) {
        capacities.push_back(AddLoad(KsCalcType::fire, row.n, row.my));
        ASSERT_TRUE(member->ComputeMomentFactors(capacities.back()));
    }
    material->SetFireTemperature(500);
    member->CheckMember();
    EXPECT_EQ(material->GetTemperature(), 500.0);
    for (std::size_t i = 0; i < capacities.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_NEAR(capacities[i]->GetResult()->GetFieldFloat(R::fieldCriticalTemperature), table[i].expected,
                    table[i].tolerance);
    }
    // The results that stand are those of the check at 500 °C.
    EXPECT_NEAR(capacities[0]->GetResult()->GetFieldFloat(R::fieldChiZ),
                chiFire(columnLength / iz / lambda1 * std::sqrt(0.78 / 0.60)), 0.005);
    material->ResetTemperature();
}

// A section that cannot be checked in this run stops the member check: not checked, no holds,
// and the sections from the failing one on keep nothing of the earlier run (class 0, "Ikke
// aktuelt", no stress points); the sections before it hold this run's results.
TEST_F(EuroMemberCheckTest, FailingSectionLeavesTheMemberNotChecked)
{
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, -50, 20);
    ASSERT_TRUE(member->ComputeMomentFactors(capacity));
    ASSERT_TRUE(member->CheckMember());
    ASSERT_EQ(capacity->GetResult()->GetFieldInt(R::fieldStatus), 1);

    const std::vector<CStalTverrsnitt*> sections = member->GetSteelSections();
    sections[1]->SetFieldRecord(nullptr, CKsTverrElem::fieldGeometry);
    EXPECT_FALSE(member->CheckMember());
    EXPECT_FALSE(member->Holds());
    EXPECT_EQ(capacity->GetResult()->GetFieldInt(R::fieldStatus), 0);
    struct Row {
        const char* name;
        int section;
        bool cleared;
    };
    const Row table[] = {{"before the failing section", 0, false}, {"the failing section", 1, true}, {"after it", 2, true}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CStalKapTverrResult* result = sections[row.section]->FindResultFor(capacity);
        ASSERT_NE(result, nullptr);
        if (row.cleared) {
            EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 0);
            EXPECT_EQ(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), ksNotApplicable);
            EXPECT_EQ(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), ksNotApplicable);
            EXPECT_EQ(result->GetStressPoints()->GetCount(), 0);
        } else {
            EXPECT_GE(result->GetFieldInt(CStalKapTverrResult::fieldClass), 1);
            EXPECT_LT(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), 1.0f);
        }
    }
}

// Annex A with N_Ed above N_cr,z (π²EI_z/L² ≈ 348 kN for 6 m): C_mi,0 cannot be formed, message
// 22156, and the moment factors answer false.
TEST_F(EuroMemberCheckTest, MomentFactorsRefusedWhenNExceedsNcr)
{
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope(&messages);
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, -500, 20);
    capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexA, CStaalKapStavEuroRec::fieldMethod);
    ASSERT_GT(500, pi * pi * e * Iz() / (length * length));
    EXPECT_FALSE(member->ComputeMomentFactors(capacity));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].type & KsMb::iconError, KsMb::iconError);
}

// Annex A at one point: N = −200 kN, My = 60 kNm uniform, class 1, λ̄_y > 0.2 and λ̄_z > 0.3, Mz = 0
// (so b_LT = d_LT = 0). By hand (EN 1993-1-1 Tables A.1, A.2): C_my,0 = 0.79 + 0.21ψ +
// 0.36(ψ − 0.33)N_Ed/N_cr,y with ψ = 1; μ = (1 − N_Ed/N_cr)/(1 − χN_Ed/N_cr); a_LT = 1 − I_t/I_y;
// λ̄_0 = λ̄_LT for uniform moment; ε_y = M_y A/(N_Ed W_el,y); C_my = C_my,0 + (1 − C_my,0)√ε_y a_LT/
// (1 + √ε_y a_LT); C_mLT = C_my² a_LT/√(1 − N_Ed/N_cr,z) ≥ 1; w = W_pl/W_el ≤ 1.5; C_yy and C_zy of
// Table A.1; k_yy = C_my C_mLT μ_y/(1 − N_Ed/N_cr,y)/C_yy, k_zy = C_my C_mLT μ_z/(1 − N_Ed/N_cr,y)/C_zy
// · 0.6√(w_y/w_z); (6.61), (6.62) with n_pl = N_Ed/(A f_y). Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, AnnexAInteractionAtOnePoint)
{
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, -200, 60);
    capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexA, CStaalKapStavEuroRec::fieldMethod);
    CStalKapStavResultEuro* result = Check(capacity);

    const double nEd = 200, my = 60;
    const double ncrY = Ncr(Iy()), ncrZ = Ncr(Iz());
    const double npl = 1000 * A() * fy, mply = 1000 * Wply() * fy;
    const double lambdaY = std::sqrt(npl / ncrY), lambdaZ = std::sqrt(npl / ncrZ);
    ASSERT_GT(lambdaY, 0.2);
    ASSERT_GT(lambdaZ, 0.3);
    const double chiY = HandChi(lambdaY, 0.21), chiZ = HandChi(lambdaZ, 0.34);
    const double lambda0 = std::sqrt(mply / Mcr());
    const double chiLT = HandChi(lambda0, 0.34, 0.4, 0.75);
    const double ry = nEd / ncrY, rz = nEd / ncrZ;
    const double cmy0 = 0.79 + 0.21 + 0.36 * (1 - 0.33) * ry;
    const double muY = (1 - ry) / (1 - chiY * ry), muZ = (1 - rz) / (1 - chiZ * rz);
    const double aLT = 1 - It() / Iy();
    ASSERT_GT(lambda0, 0.2 * std::pow(1 - rz, 0.25)) << "C_my from ε_y";
    const double epsY = my * A() / (nEd * Wely());
    const double cmy = cmy0 + (1 - cmy0) * std::sqrt(epsY) * aLT / (1 + std::sqrt(epsY) * aLT);
    const double cmLT = std::max(cmy * cmy * aLT / std::sqrt(1 - rz), 1.0);
    const double wy = std::min(Wply() / Wely(), 1.5), wz = std::min(Wplz() / Welz(), 1.5);
    const double lmax = std::max(lambdaY, lambdaZ);
    const double nPl = nEd / npl, uMy = my / mply;
    const double cyy = std::max(1 + (wy - 1) * ((2 - 1.6 / wy * cmy * cmy * (lmax + lmax * lmax)) * nPl), Wely() / Wply());
    const double czy = std::max(1 + (wy - 1) * ((2 - 14 * cmy * cmy * lmax * lmax / std::pow(wy, 5)) * nPl),
                                0.6 * std::sqrt(wy / wz) * Wely() / Wply());
    const double kyy = cmy * cmLT * muY / (1 - ry) / cyy;
    const double kzy = cmy * cmLT * muZ / (1 - ry) / czy * 0.6 * std::sqrt(wy / wz);

    EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), cmy0, cmy0 * 0.005) << "C_my,0";
    ExpectFields(result, {
                             {"μ_y", 22, muY},
                             {"μ_z", 23, muZ},
                             {"C_yy", R::fieldCyy, cyy},
                             {"C_zy", 71, czy},
                             {"k_yy", 65, kyy},
                             {"k_zy", 67, kzy},
                             {"(6.61)", R::fieldMaxExpressionY, nPl / chiY + kyy * uMy / chiLT},
                             {"(6.62)", R::fieldMaxExpressionZ, nPl / chiZ + kzy * uMy / chiLT},
                         });
    EXPECT_TRUE(computed);
    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 1);
}

// A class-4 member: IPE 300 in S355 in pure compression (N = −200 kN). The web of c = h − 2t_f − 2r
// = 248.6 mm is reduced by ρ = (λ̄_p − 0.22)/λ̄_p², λ̄_p = (c/t_w)/(28.4 ε √4) (EN 1993-1-5 4.4), the
// fillets left out: A_eff = 2bt_f + t_w(h − 2t_f − (1 − ρ)c) = 50.76 cm². Then λ̄ = √(A_eff f_y/N_cr)
// (6.51) with the gross I, χ of curves a and b, N_b,Rd = χ A_eff f_y/γM1 and the expressions
// u_N/χ with u_N = N_Ed/(A_eff f_y). Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, Class4MemberUsesTheEffectiveArea)
{
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, -200, 0);
    CStalKapStavResultEuro* result = Check(capacity);

    const double eps = std::sqrt(235 / fy);
    const double c = 300 - 2 * 10.7 - 2 * 15, lambdaP = c / 7.1 / (28.4 * eps * 2);
    const double rho = (lambdaP - 0.22) / (lambdaP * lambdaP);
    const double aeff = (2 * 150 * 10.7 + 7.1 * (300 - 2 * 10.7 - (1 - rho) * c)) * 1e-6;   // m²
    ASSERT_NEAR(rho, 0.9366, 1e-4);
    ASSERT_NEAR(aeff * 1e4, 50.76, 0.01);
    const double nRk = 1000 * aeff * fy;
    const double lambdaY = std::sqrt(nRk / Ncr(Iy())), lambdaZ = std::sqrt(nRk / Ncr(Iz()));
    const double chiY = HandChi(lambdaY, 0.21), chiZ = HandChi(lambdaZ, 0.34);
    const double uN = 200 / nRk;
    ExpectFields(result, {
                             {"A_eff", R::fieldBucklingArea, aeff},
                             {"λ̄_y", R::fieldLambdaY, lambdaY},
                             {"λ̄_z", R::fieldLambdaZ, lambdaZ},
                             {"χ_y", R::fieldChiY, chiY},
                             {"χ_z", R::fieldChiZ, chiZ},
                             {"N_b,y,Rd", R::fieldNbyRd, chiY * nRk},
                             {"N_b,z,Rd", R::fieldNbzRd, chiZ * nRk},
                             {"about y", R::fieldMaxExpressionY, uN / chiY},
                             {"about z", R::fieldMaxExpressionZ, uN / chiZ},
                         });
    EXPECT_TRUE(computed);
    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 4);
    EXPECT_EQ(member->Holds(), uN / chiZ <= 1);
}

// One member checked again after its forces and then its grade changed: each check answers for
// what holds then. Table 5.2 with the row's dimensions: web c/t = (300 − 2·10.7 − 2·15)/7.1 = 35.0,
// flange c/t = (150 − 7.1 − 2·15)/2/10.7 = 5.3. In bending alone class 1 (web ≤ 72ε, flange ≤ 9ε);
// in compression alone the web decides: above 42ε = 34.2 in S355 (class 4), between 33ε and 38ε
// in S235 (class 2). M_b,Rd = χ_LT·W_pl,y·f_y/γM1 with χ_LT of (6.57) from M_cr for uniform moment.
TEST_F(EuroMemberCheckTest, SecondCheckFollowsTheForcesAndTheGradeChangedSinceTheFirst)
{
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, 0, 60);
    auto setForces = [&](float n, float my) {
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            CStaalKapSnittRec* record = section->FindCapacityRecordFor(capacity);
            ASSERT_NE(record, nullptr);
            record->SetFieldFloat(n, CStaalKapSnittRec::fieldN);
            record->SetFieldFloat(my, CStaalKapSnittRec::fieldMy);
        }
    };
    auto mbRd = [&](double strength) {
        const double mpl = 1000 * Wply() * strength;
        return HandChi(std::sqrt(mpl / Mcr()), 0.34, 0.4, 0.75) * mpl;
    };

    CStalKapStavResultEuro* result = Check(capacity);
    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 1);
    ExpectFields(result, {{"M_b,Rd in S355", R::fieldMbRd, mbRd(355)}});

    setForces(-1000, 0);
    result = Check(capacity);
    EXPECT_TRUE(computed);
    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 4) << "compression in S355";
    EXPECT_EQ(result->GetFieldInt(R::fieldLateralTorsional), 0) << "no moment";

    material->SetFieldInt(1, CStaalMatKsRec::fieldGrade);   // S235
    result = Check(capacity);
    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 2) << "compression in S235";

    setForces(0, 60);
    result = Check(capacity);
    EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 1);
    ExpectFields(result, {{"M_b,Rd in S235", R::fieldMbRd, mbRd(235)}});
}

// Web shear buckling of a welded I 600 × 200 × 12, web 6 mm, no fillets (EN 1993-1-5 5.2, 5.3,
// A.3; η = 1.2, ε = √(235/355)): h_w/t_w = 576/6 = 96 > 72ε/η = 48.8. Unstiffened λ̄_w =
// (h_w/t_w)/(86.4ε); stiffened at a = h_w: k_τ = 5.34 + 4 = 9.34, limit 31ε√k_τ/η = 64.2 < 96,
// λ̄_w = (h_w/t_w)/(37.4ε√k_τ); χ_w = 0.83/λ̄_w, or 1.37/(0.7 + λ̄_w) with a rigid end post for
// λ̄_w ≥ 1.08 (Table 5.1); V_b,Rd = χ_w f_y h_w t_w/(√3 γM1). V_Ed above V_b,Rd fails the member
// (status 2). Class 3 in pure shear (web c/t 96 ≤ 124ε). Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, SlenderWebBucklesInShear)
{
    root->table.rolled = false;
    Reshape(600, 200, 12, 0, 6);
    const double eps = std::sqrt(235 / fy), eta = 1.2, slenderness = 96;
    ASSERT_GT(slenderness, 72 * eps / eta);
    const double unstiffened = slenderness / (86.4 * eps);
    const double kTau = 5.34 + 4.0;
    ASSERT_GT(slenderness, 31 * eps * std::sqrt(kTau) / eta);
    const double stiffened = slenderness / (37.4 * eps * std::sqrt(kTau));
    struct Row {
        const char* name;
        float spacing;   // mm
        bool rigidEndPost;
        float vz;        // kN
        double lambdaW, chiW;
    };
    const Row table[] = {
        {"unstiffened", 0, false, 300, unstiffened, 0.83 / unstiffened},
        {"unstiffened, V_Ed above V_b,Rd", 0, false, 500, unstiffened, 0.83 / unstiffened},
        {"unstiffened, rigid end post", 0, true, 500, unstiffened, 1.37 / (0.7 + unstiffened)},
        {"stiffeners at a = h_w", 576, false, 500, stiffened, 0.83 / stiffened},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        member->SetFieldFloat(row.spacing, CStalEuroStavKsElem::fieldStiffenerSpacing);
        member->SetFieldInt(row.rigidEndPost ? 1 : 0, CStalEuroStavKsElem::fieldRigidEndPost);
        CStalKapStavResultEuro* result = Check(AddLoad(KsCalcType::ultimate, 0, 0, row.vz));
        const double tauB = row.chiW * fy / std::sqrt(3.0);
        const double vbRd = 1000 * tauB * 0.576 * 0.006;
        ExpectFields(result, {
                                 {"λ̄_w", R::fieldLambdaW, row.lambdaW},
                                 {"χ_w", R::fieldChiW, row.chiW},
                                 {"τ_b", R::fieldTauBZ, tauB},
                                 {"V_b,Rd", R::fieldVbRdZ, vbRd},
                             });
        EXPECT_EQ(result->GetFieldInt(R::fieldShearBucklingZ), 1);
        EXPECT_TRUE(computed);
        EXPECT_EQ(result->GetFieldInt(R::fieldStatus), row.vz <= vbRd ? 1 : 2);
        EXPECT_EQ(member->Holds(), row.vz <= vbRd);
    }
}

// A member in tension (N = +300 kN) bent about y (My = 60 kNm) so that one flange is compressed:
// no flexural buckling, lateral-torsional buckling applies. Outside fire: the LT expression is
// u_LT/χ_LT with u_LT the smaller of u_My = M/(W_pl f_y) and the normal-stress utilisation
// |N/A − M/W_el|/f_y; about y k_yy u_My/χ_LT,t with k_yy = C_my = 1 (Table B.1, λ̄_y = 0) and
// χ_LT,t = χ_LT + (1 − r)(1 − χ_LT), r = (M/W_el − N/A)/(M/W_el) the compressed share at the
// flange tip; about z k_zy u_My/χ_LT,t with k_zy = 1.0 (Table B.2 at n_z = 0 with the member's own
// λ̄_z ≥ 0.4; this test held 0.6 + 0 before, from the λ̄_z zeroed in tension, below EN). In fire
// (500 °C, EN 1993-1-2 (4.22) for N ≥ 0): u_My,fi/χ_LT,fi with k_y = 1, and the expressions about
// y and z are 0 there, the LT expression carrying the bending. Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, TensionMemberWithLateralTorsionalBuckling)
{
    const double n = 300, my = 60;
    const double sigmaN = n / A() / 1000, sigmaM = my / Wely() / 1000;   // MPa
    ASSERT_LT(sigmaN - sigmaM, 0) << "a compressed flange";
    const double lambdaLT = std::sqrt(1000 * Wply() * fy / Mcr());

    {
        SCOPED_TRACE("outside fire");
        CStalKapStavResultEuro* result = Check(AddLoad(KsCalcType::ultimate, n, my));
        const double uMy = my / (1000 * Wply() * fy);
        const double uLT = std::min(uMy, (sigmaM - sigmaN) / fy);
        const double chiLT = HandChi(lambdaLT, 0.34, 0.4, 0.75);
        const double r = (sigmaM - sigmaN) / sigmaM;
        const double chiLTt = chiLT + (1 - r) * (1 - chiLT);
        ExpectFields(result, {
                                 {"χ_LT", R::fieldChiLT, chiLT},
                                 {"LT", R::fieldMaxExpressionLT, uLT / chiLT},
                                 {"about y", R::fieldMaxExpressionY, uMy / chiLTt},
                                 {"about z", R::fieldMaxExpressionZ, 1.0 * uMy / chiLTt},
                             });
        EXPECT_EQ(result->GetFieldInt(R::fieldLateralTorsional), 1);
        EXPECT_EQ(result->GetFieldInt(R::fieldFlexuralY), 0);
        EXPECT_EQ(result->GetFieldInt(R::fieldFlexuralZ), 0);
        EXPECT_TRUE(computed);
    }
    {
        SCOPED_TRACE("in fire at 500 °C");
        CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::fire, n, my);
        material->SetFireTemperature(500);
        CStalKapStavResultEuro* result = Check(capacity);
        material->ResetTemperature();
        const double ky = 0.78, kE = 0.60;   // EN 1993-1-2 Table 3.1
        const double alpha = 0.65 * std::sqrt(235 / fy);
        const double lambda = lambdaLT * std::sqrt(ky / kE);
        const double phi = 0.5 * (1 + alpha * lambda + lambda * lambda);
        const double chiLT = 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
        const double uMy = my / (1000 * Wply() * ky * fy);
        ExpectFields(result, {
                                 {"χ_LT,fi", R::fieldChiLT, chiLT},
                                 {"(4.22), N ≥ 0", R::fieldMaxExpressionLT, uMy / chiLT},
                             });
        EXPECT_EQ(result->GetFieldFloat(R::fieldMaxExpressionY), ksNotApplicable);
        EXPECT_EQ(result->GetFieldFloat(R::fieldMaxExpressionZ), ksNotApplicable);
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            CStalKapTverrResult* sectionResult = section->FindResultFor(capacity);
            EXPECT_EQ(sectionResult->GetFieldFloat(CStalKapTverrResult::fieldMemberY), 0.0f);
            EXPECT_EQ(sectionResult->GetFieldFloat(CStalKapTverrResult::fieldMemberZ), 0.0f);
        }
        EXPECT_TRUE(computed);
    }
}

// Annex B keeps k_zy when M_z is negligible and lateral-torsional buckling is off: M_y stays in
// (6.62). HE 200 B in S355 (t_f 15 mm ≤ 40: f_y 355), pinned column of 5 m, LT check off, class 1,
// γM0 = γM1 = 1.0, M_y uniform (ψ = 1: C_my = 1.0, Table B.3). Hand calculation with the published
// HE 200 B constants A = 78.08 cm², i_y = 8.54 cm, i_z = 5.07 cm, W_pl,y = 642.5 cm³:
// λ̄ = L/(i·93.9ε) (6.50), curves b (y) and c (z) of Table 6.2 (h/b ≤ 1.2, t_f ≤ 100), χ by (6.49);
// n_y = N_Ed/(χ_y A f_y), n_z likewise; Table B.1 class 1: k_yy = C_my(1 + min(λ̄_y − 0.2, 0.8)n_y),
// k_zy = 0.6 k_yy; (6.62) = n_z + k_zy M_Ed/(W_pl,y f_y). For N = −1000 kN, M_y = 50 kNm: λ̄_y =
// 0.766, λ̄_z = 1.291, χ_y = 0.745, χ_z = 0.393, n_z = 0.918, k_yy = 1.274, k_zy = 0.765, (6.62) =
// 1.087: the column fails. The row's constants come from its dimensions with the root fillets;
// tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, AnnexBKeepsKzyWithoutMzAndWithoutLT)
{
    root->table.kind = 1;
    Reshape(200, 200, 15, 18, 9);
    member->SetFieldFloat(5000, CStavKsElem::fieldLength);
    for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ, CStalStavKsElem::fieldLLT})
        member->SetFieldFloat(5000, field);
    member->SetFieldInt(0, CStalStavKsElem::fieldLateralTorsional);

    const double eps = std::sqrt(235 / fy);
    const double a = 78.08e-4, iy = 8.54e-2, iz = 5.07e-2, wply = 642.5e-6;   // m², m, m, m³
    const double npl = 1000 * a * fy, mpl = 1000 * wply * fy;                  // kN, kNm
    const double lambdaY = 5.0 / (iy * 93.9 * eps), lambdaZ = 5.0 / (iz * 93.9 * eps);
    const double chiY = HandChi(lambdaY, 0.34), chiZ = HandChi(lambdaZ, 0.49);
    struct Row {
        const char* name;
        float n, my;   // kN, kNm
        double published;   // (6.62) worked by hand to three decimals, 0 when not given
    };
    const Row table[] = {
        // Each row adds a combination and the member holds only while all of them do.
        {"N −600 kN, M_y 80 kNm: holds", -600, 80, 0},
        {"N −1000 kN, M_y 50 kNm: fails", -1000, 50, 1.087},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CStalKapStavResultEuro* result = Check(AddLoad(KsCalcType::ultimate, row.n, row.my));
        const double ny = -row.n / (chiY * npl), nz = -row.n / (chiZ * npl), uMy = row.my / mpl;
        const double kyy = 1 + std::min(lambdaY - 0.2, 0.8) * ny;
        const double kzy = 0.6 * kyy;
        const double z = nz + kzy * uMy;
        if (row.published > 0) {
            EXPECT_NEAR(z, row.published, 0.001) << "hand calculation";
        }
        ExpectFields(result, {
                                 {"λ̄_y", R::fieldLambdaY, lambdaY},
                                 {"λ̄_z", R::fieldLambdaZ, lambdaZ},
                                 {"k_yy", 65, kyy},
                                 {"k_zy", 67, kzy},
                                 {"(6.61)", R::fieldMaxExpressionY, ny + kyy * uMy},
                                 {"(6.62)", R::fieldMaxExpressionZ, z},
                             });
        EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 1);
        EXPECT_EQ(result->GetFieldInt(R::fieldLateralTorsional), 0);
        EXPECT_TRUE(computed);
        EXPECT_EQ(member->Holds(), z <= 1);
        EXPECT_EQ(result->GetFieldInt(R::fieldStatus), 1) << "the web's own result, not the member's";
    }
}

// Annex B takes k_zy from Table B.2 for a member susceptible to torsional deformations (the LT
// check set up) and from Table B.1 otherwise, whatever the axial force; the IPE 300 of 6 m with
// My = 60 kNm and Mz = 5 kNm uniform (C_my = C_mz = C_mLT = 1.0, Table B.3). By hand from the
// row's constants: λ̄ = √(A f_y/N_cr) (6.50), curve b about z, χ by (6.49), n_z = N_Ed/(χ_z A f_y);
// Table B.2 class 1 at λ̄_z ≥ 0.4: k_zy = max(1 − 0.1 λ̄_z n_z/(C_mLT − 0.25),
// 1 − 0.1 n_z/(C_mLT − 0.25)), 1.0 without compression (k_zy was 0.6 there); Table B.1:
// k_zy = 0.6 k_yy, k_yy = C_my(1 + min(λ̄_y − 0.2, 0.8)n_y) with curve a about y. Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, AnnexBKzyTableFollowsTheSusceptibilityToTorsionalDeformation)
{
    const double npl = 1000 * A() * fy;
    const double lambdaY = std::sqrt(npl / Ncr(Iy())), lambdaZ = std::sqrt(npl / Ncr(Iz()));
    const double chiY = HandChi(lambdaY, 0.21), chiZ = HandChi(lambdaZ, 0.34);
    ASSERT_GE(lambdaZ, 0.4);
    struct Row {
        const char* name;
        bool lt;
        float n;
        double kzy;
    };
    const double nz = 100 / (chiZ * npl), ny = 100 / (chiY * npl);
    const Row table[] = {
        {"LT set up, no axial force: Table B.2", true, 0, 1.0},
        {"LT set up, N −100 kN: Table B.2", true, -100,
         std::max(1 - 0.1 * lambdaZ * nz / 0.75, 1 - 0.1 * nz / 0.75)},
        {"LT off, N −100 kN: Table B.1", false, -100, 0.6 * (1 + std::min(lambdaY - 0.2, 0.8) * ny)},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        member->SetFieldInt(row.lt ? 1 : 0, CStalStavKsElem::fieldLateralTorsional);
        CStalKapStavResultEuro* result = Check(AddLoad(KsCalcType::ultimate, row.n, 60, 0, 5));
        ExpectFields(result, {{"k_zy", 67, row.kzy}});
        EXPECT_TRUE(computed);
    }
}

// The class-1 and class-2 limits of a web in bending and compression take α of the plastic stress
// distribution (EN 1993-1-1 Table 5.2): α = (1 + N_Ed/(c t_w f_y))/2 with c = h − 2t_f − 2r =
// 248.6 mm, t_w = 7.1 mm, f_y = 355 MPa (c t_w f_y = 626.6 kN), c/t = 35.01, ε = 0.8136; the
// flanges are class 1 (c/t_f = 5.28 ≤ 9ε). Class 1 when c/t ≤ 396ε/(13α − 1), class 2 when
// ≤ 456ε/(13α − 1), class 3 by ψ: 42ε/(0.67 + 0.33ψ). Class 3 takes the elastic utilisation
// N/(A f_y) + M/(W_el f_y) with the published IPE 300 A = 53.81 cm², W_el,y = 557.1 cm³; γM0 = 1.0.
// Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, WebClassTakesThePlasticAlpha)
{
    const double eps = std::sqrt(235 / fy), c = 248.6, tw = 7.1;
    struct Row {
        const char* name;
        float n, my;      // kN, kNm
        double alphaPl;   // by hand
        int sectionClass;
        double utilisation;   // class 3 only, 0 otherwise
    };
    const Row table[] = {
        {"N −500 kN, M_y 100 kNm: α_pl 0.899, c/t above 456ε/(13α − 1) = 34.7", -500, 100, 0.899, 3,
         500 / (53.81e-4 * 355e3) + 100 / (557.1e-6 * 355e3)},
        {"N −200 kN, M_y 100 kNm: α_pl 0.660, class 1", -200, 100, 0.660, 1, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const double alpha = 0.5 * (1 - row.n / (c * tw * fy / 1000));
        EXPECT_NEAR(alpha, row.alphaPl, 0.0005);
        const double limit1 = 396 * eps / (13 * alpha - 1), limit2 = 456 * eps / (13 * alpha - 1);
        EXPECT_EQ(c / tw <= limit1 ? 1 : c / tw <= limit2 ? 2 : 3, row.sectionClass) << "by hand";

        CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, row.n, row.my);
        CStalTverrsnitt* section = member->GetSteelSections()[1];
        EXPECT_TRUE(section->CheckSection());
        CStalKapTverrResult* result = section->FindResultFor(capacity);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), row.sectionClass);
        if (row.utilisation > 0) {
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), row.utilisation,
                        row.utilisation * 0.005);
        }
    }
}

// A class-3 web with class-2 flanges under the section check takes the effective web of
// EN 1993-1-1 6.2.2.4: welded 400 × 200 × 4.5 × 12.6 in S355, no fillets, M_y = 100 kNm. By hand:
// ε = 0.8136, 20ε·t_w = 73.23 mm under the compression flange and 40ε·t_w + 20ε·t_w = 219.68 mm
// above the tension flange (the plastic axis of the effective section lies 40ε·t_w up the web),
// W_pl,eff = 1099.8 cm³ about the equal-area axis 159.05 mm above the bottom; utilisation
// M/(W_pl,eff f_y). With t_f = 14 mm the flanges are class 1 (c/t 6.98 ≤ 9ε) and the section stays
// class 3: I_y = 4.5·372³/12 + 2·200·14³/12 + 2·200·14·193² mm⁴, W_el = 2I_y/h = 1139.95 cm³.
// γM0 = 1.0; tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, EffectiveClass2WebUnderTheSectionCheck)
{
    root->table.rolled = false;
    const double iyThick = 4.5 * std::pow(372.0, 3) / 12 + 2 * 200 * std::pow(14.0, 3) / 12 + 2 * 200 * 14 * 193.0 * 193.0;
    struct Row {
        const char* name;
        float tf;   // mm
        int sectionClass;
        double modulus;   // cm³, the one the utilisation takes
    };
    const Row table[] = {
        {"t_f 12.6: class 2 with an effective web", 12.6f, 2, 1099.8},
        {"t_f 14: class 3", 14.0f, 3, iyThick / 200 / 1000},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        Reshape(400, 200, row.tf, 0, 4.5f);
        CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, 0, 100);
        CStalTverrsnitt* section = member->GetSteelSections()[1];
        EXPECT_TRUE(section->CheckSection(capacity->GetFieldRecord(CStaalKapStavRec::fieldCombination)));
        CStalKapTverrResult* result = section->FindResultFor(capacity);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), row.sectionClass);
        const double utilisation = 100 / (row.modulus * 1e-6 * fy * 1000);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), utilisation, utilisation * 0.005);
    }
}

// A plate beyond EN 1993-1-1 Table 3.1 (above 80 mm, or above 40 mm for the EN 10219 grades 23-26)
// has no yield strength: the member check is not made, its own message names the grade and the
// thickness, "Kapasiteten er overskredet" is not shown, and no section keeps an earlier result.
TEST_F(EuroMemberCheckTest, NoYieldStrengthForThePlateStopsTheCheckWithItsOwnMessage)
{
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope(&messages);
    doc.allSteelWarnings = true;
    const char decimal = KsCountry().GetDecimalChar();
    struct Row {
        const char* name;
        int grade;
        float tf, tw;   // mm
        const char* text;   // '.' stands for the decimal character
    };
    const Row table[] = {
        {"S355, t_f 85 mm", 3, 85, 45,
         "Stålsort S355 har ingen flytegrense i EN 1993-1-1 for godstykkelse 85.0 mm. Du må bruke Ukjent stålsort "
         "for å kunne beregne."},
        {"S355 MH/MLH, t_f 50 mm", 24, 50, 30,
         "Stålsort S355 MH/MLH har ingen flytegrense i EN 1993-1-1 for godstykkelse 50.0 mm. Du må bruke Ukjent "
         "stålsort for å kunne beregne."},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        doc.ClearShownWarnings();
        // An earlier run on a plate the table covers leaves results behind.
        material->SetFieldInt(row.grade, CStaalMatKsRec::fieldGrade);
        Reshape(400, 300, 20, 27, 12);
        CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, -100, 50);
        ASSERT_TRUE(Check(capacity)->GetFieldInt(R::fieldStatus) == 1);
        messages.messages.clear();

        Reshape(400, 300, row.tf, 27, row.tw);
        CStalKapStavResultEuro* result = Check(capacity);
        EXPECT_FALSE(computed);
        EXPECT_FALSE(member->Holds());
        EXPECT_EQ(result->GetFieldInt(R::fieldStatus), 0);
        std::string text = row.text;
        text[text.find('.')] = decimal;
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, text);
        EXPECT_TRUE(messages.messages[0].type & KsMb::iconError);
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            CStalKapTverrResult* sectionResult = section->FindResultFor(capacity);
            ASSERT_NE(sectionResult, nullptr);
            EXPECT_EQ(sectionResult->GetFieldInt(CStalKapTverrResult::fieldClass), 0);
            EXPECT_EQ(sectionResult->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), ksNotApplicable);
        }
    }
}

namespace {
// The cancel dialog of a calculation: the user cancels at the first field store made while the
// material stands at 20 °C in a fire combination (the critical-temperature run).
class CancelAtRoomTemperature : public KsCalcProgress {
public:
    explicit CancelAtRoomTemperature(CStaalMatKsRec* material) : m_material(material) {}
    void ProcessOneEvent() override
    {
        if (m_material->IsFireActive() && m_material->GetTemperature() == CStaalMatKsRec::roomTemperature)
            g_bCalcCancelled = true;
    }
    void SetProgressText(const std::string&) override {}

private:
    CStaalMatKsRec* m_material;
};
}

// A cancel inside the critical-temperature run (EN 1993-1-2 4.2.4) leaves the material at the
// fire combination's temperature and the member out of that run: the next fire check at 500 °C
// gives the same θ_cr as one that was never cancelled, not μ0 and not a check at 20 °C.
TEST_F(EuroMemberCheckTest, CancelInTheCriticalTemperatureRunLeavesNoStateBehind)
{
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::fire, -50, 20);
    ASSERT_TRUE(member->ComputeMomentFactors(capacity));
    material->SetFireTemperature(500);
    member->CheckMember();
    auto* result = static_cast<CStalKapStavResultEuro*>(capacity->GetResult());
    const float clean = result->GetFieldFloat(R::fieldCriticalTemperature);
    const float chiZ = result->GetFieldFloat(R::fieldChiZ);
    ASSERT_GT(clean, 350.0f) << "a temperature, not μ0";
    ASSERT_LT(clean, 1200.0f);

    CancelAtRoomTemperature cancel(material);
    g_pCalcProgressWnd = &cancel;
    EXPECT_THROW(member->CheckMember(), KsUserException);
    g_pCalcProgressWnd = nullptr;
    g_bCalcCancelled = false;

    EXPECT_TRUE(material->IsFireActive());
    EXPECT_EQ(material->GetTemperature(), 500.0);
    EXPECT_FALSE(member->IsComputingCriticalTemperature());
    member->CheckMember();
    EXPECT_EQ(result->GetFieldFloat(R::fieldCriticalTemperature), clean);
    EXPECT_EQ(result->GetFieldFloat(R::fieldChiZ), chiZ) << "checked at 500 °C";
    material->ResetTemperature();
}

// The largest utilisation over the sections never drops a value that is not a number: it counts as
// a failed section (utilisation 1000), whichever side it stands on.
TEST(MemberMaximum, NaNIsAFailureNotADroppedValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        double a, b, expected;
    };
    const Row table[] = {
        {"numbers", 0.3, 0.7, 0.7},
        {"NaN first", nan, 0.7, CStlProfil::failedUtilisation},
        {"NaN second", 0.7, nan, CStlProfil::failedUtilisation},
        {"both NaN", nan, nan, CStlProfil::failedUtilisation},
        {"beyond the failed value", nan, ksNotApplicable, ksNotApplicable},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CEmMember::Larger(row.a, row.b), row.expected);
    }
}

// The result tables show the member result's enumerated values as texts of the string table:
// the method ("Plastisk" below class 3), the buckling curves of Table 6.2 (IPE 300 rolled, h/b > 1.2,
// t_f ≤ 40: a about y, b about z) and of Table 6.5 (h/b ≤ 2: b), and the check status.
TEST_F(EuroMemberCheckTest, ResultTextsExistInTheStringTable)
{
    CStalKapStavResultEuro* result = Check(AddLoad(KsCalcType::ultimate, -200, 60));
    ASSERT_TRUE(computed);
    struct Row {
        const char* name;
        int field;
        const char* text;
    };
    const Row table[] = {
        {"curve about y", R::fieldCurveY, "a"},
        {"curve about z", R::fieldCurveZ, "b"},
        {"LT curve", R::fieldCurveLT, "b"},
        {"flange-induced buckling", R::fieldFlangeBucklingStatus, "OK"},
        {"second flange direction", R::fieldFlangeBucklingStatus2, "Ikke aktuelt"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KsStringTable::Load(result->GetFieldInt(row.field)), row.text);
    }
    EXPECT_EQ(result->GetFieldString(R::fieldMethodText), "Plastisk");
    EXPECT_EQ(KsStringTable::Load(CEuroStavKontroll::curveNameId + CEuroStavKontroll::curveFire), "Brann");
    EXPECT_EQ(KsStringTable::Load(22008), "Elastisk");
    EXPECT_EQ(KsStringTable::Load(21402), "Ikke OK");
}

// A column whose foot carries N alone and whose head takes N with a moment (ψ = 0) is of two
// classes along its length: IPE 270 in S355, c/t = (270 − 2·10.2 − 2·15)/6.6 = 33.27 lies between
// 38ε = 30.92 and 42ε = 34.17 (ε = 0.8136), so the web is class 3 in compression alone; with the
// moment, α = (1 + N/(c t_w f_y))/2 and c/t ≤ 396ε/(13α − 1) make it class 1 (EN 1993-1-1 Table
// 5.2). The member is checked in class 3 throughout (6.3.2.1(3), Table 6.7, Annex B class 3): by
// hand from the row's constants, λ̄_LT = √(W_el f_y/M_cr) with C1 = 1.77 (ψ = 0), χ_LT by (6.57)
// (curve b, h/b ≤ 2, λ̄_LT,0 0.4, β 0.75), M_b,Rd = χ_LT W_el f_y; (6.61) with k_yy = C_my(1 +
// min(0.6λ̄_y, 0.6)n_y) and (6.62) with Table B.2's k_zy = 1 − 0.05 min(λ̄_z, 1)n_z/(C_mLT − 0.25),
// C_my = C_mLT = 0.9 (the check raises Table B.3's 0.6 where n_z > n_y: conservative). The section's
// own W_pl beside a χ_LT of W_el read M_Ed/M_b,Rd 13 % low. Without the axial force every section
// is class 1 and W_pl stands. Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, ASectionLiftedIntoAnotherClassByItsMomentIsCheckedInTheMembersClass)
{
    Reshape(270, 135, 10.2f, 15, 6.6f);
    const double eps = std::sqrt(235 / fy), c = 270 - 2 * 10.2 - 2 * 15, tw = 6.6;
    ASSERT_GT(c / tw, 38 * eps);
    ASSERT_LE(c / tw, 42 * eps);
    const double c1 = 1.77;
    const double eiz = e * Iz();
    const double mcr = c1 * pi * pi * eiz / (length * length) *
                       std::sqrt(Iw() / Iz() + length * length * g * It() / (pi * pi * eiz));
    const double npl = 1000 * A() * fy;
    const double lambdaY = std::sqrt(npl / Ncr(Iy())), lambdaZ = std::sqrt(npl / Ncr(Iz()));
    const double chiY = HandChi(lambdaY, 0.21), chiZ = HandChi(lambdaZ, 0.34);
    struct Row {
        const char* name;
        float n, m;   // kN, kNm at the head
        int memberClass;
    };
    const Row table[] = {
        {"N −200 kN, M 100 kNm at the head: class 3 at the foot, 1 at the head", -200, 100, 3},
        {"N −100 kN, M 80 kNm", -100, 80, 3},
        {"M 100 kNm alone: class 1 throughout", 0, 100, 1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CStaalKapStavEuroRec* capacity = AddRisingMoment(row.n, row.m, c1);
        CStalKapStavResultEuro* result = Check(capacity);
        ASSERT_TRUE(computed);
        ASSERT_EQ(result->GetFieldInt(R::fieldMaxClass), row.memberClass);
        const std::vector<CStalTverrsnitt*> sections = member->GetSteelSections();
        EXPECT_EQ(sections.back()->FindResultFor(capacity)->GetFieldInt(CStalKapTverrResult::fieldClass), 1);

        const double w = row.memberClass == 3 ? Wely() : Wply();
        const double lambdaLT = std::sqrt(1000 * w * fy / mcr);
        const double chiLT = HandChi(lambdaLT, 0.34, 0.4, 0.75);
        const double uMy = row.m / (1000 * w * fy);
        std::vector<Expected> expected = {{"M_cr", R::fieldMcr, mcr}, {"M_Ed/M_b,Rd", R::fieldMaxExpressionLT, uMy / chiLT}};
        if (row.n < 0) {
            const double ny = -row.n / (chiY * npl), nz = -row.n / (chiZ * npl);
            const double kyy = 0.9 * (1 + std::min(0.6 * lambdaY, 0.6) * ny);
            const double kzy = 1 - 0.05 * std::min(lambdaZ, 1.0) * nz / (0.9 - 0.25);
            expected.push_back({"(6.61)", R::fieldMaxExpressionY, ny + kyy * uMy / chiLT});
            expected.push_back({"(6.62)", R::fieldMaxExpressionZ, nz + kzy * uMy / chiLT});
        }
        for (const Expected& x : expected) {
            SCOPED_TRACE(x.name);
            EXPECT_NEAR(result->GetFieldFloat(x.field), x.expected, std::fabs(x.expected) * 0.005);
        }
    }
}

// A moment below the section check's threshold (u_My < 0.005, stored there as 0) still enters the
// member's interaction, where χ_LT divides it. IPE 300 S355, N −300 kN with M_y 1.0 and 1.2 kNm
// uniform: class 1 by Table 5.2's plastic α (0.739: c/t 35.01 ≤ 396ε/(13α − 1) = 37.4); by hand
// from the row's constants as in the uniform-moment case above: λ̄ by (6.50), χ by (6.49), M_cr
// with C1 = 1, χ_LT by (6.57) of W_pl, (6.61) with k_yy = 1 + (λ̄_y − 0.2)n_y, (6.62) with Table
// B.2's k_zy = 1 − 0.1 n_z/(C_mLT − 0.25) (λ̄_z ≥ 1), M_Ed/M_b,Rd. At 1.0 kNm the check read (6.62)
// 0.999 for 1.010 (and M_Ed/M_b,Rd 0). Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, AMomentBelowTheSectionsThresholdStillEntersTheInteraction)
{
    const double npl = 1000 * A() * fy, mpl = 1000 * Wply() * fy;
    const double lambdaY = std::sqrt(npl / Ncr(Iy())), lambdaZ = std::sqrt(npl / Ncr(Iz()));
    const double chiY = HandChi(lambdaY, 0.21), chiZ = HandChi(lambdaZ, 0.34);
    const double chiLT = HandChi(std::sqrt(mpl / Mcr()), 0.34, 0.4, 0.75);
    ASSERT_GE(lambdaZ, 1.0);
    const double ny = 300 / (chiY * npl), nz = 300 / (chiZ * npl);
    for (float m : {1.0f, 1.2f}) {
        SCOPED_TRACE(m);
        const double uMy = m / mpl;
        CStalKapStavResultEuro* result = Check(AddLoad(KsCalcType::ultimate, -300, m));
        ASSERT_EQ(result->GetFieldInt(R::fieldMaxClass), 1);
        ExpectFields(result, {{"(6.61)", R::fieldMaxExpressionY, ny + (1 + (lambdaY - 0.2) * ny) * uMy / chiLT},
                              {"(6.62)", R::fieldMaxExpressionZ, nz + (1 - 0.1 * nz / 0.75) * uMy / chiLT},
                              {"M_Ed/M_b,Rd", R::fieldMaxExpressionLT, uMy / chiLT}});
    }
}

// Annex A for a class-3 member: IPE 300 S355 over 3 m (L_cr,y = L_cr,z = L_LT = L_T), uniform M_y
// with N, the web class 3 (as in WebClassTakesThePlasticAlpha). By hand from the row's constants
// to EN 1993-1-1 Annex A, Tables A.1 (elastic column) and A.2: N_cr,T = (G I_t + π²E I_w/L²)/i_0²,
// μ = (1 − N/N_cr)/(1 − χ N/N_cr), C_my,0 = 0.79 + 0.21ψ + 0.36(ψ − 0.33)N/N_cr,y, λ̄_0 = √(W_el f_y/
// M_cr) above 0.2·⁴√((1 − N/N_cr,z)(1 − N/N_cr,T)), ε_y = (M/N)(A/W_el), a_LT = 1 − I_t/I_y,
// C_my = C_my,0 + (1 − C_my,0)√ε_y a_LT/(1 + √ε_y a_LT), C_mLT = C_my² a_LT/√((1 − N/N_cr,z)
// (1 − N/N_cr,T)) ≥ 1, k_yy = C_my C_mLT μ_y/(1 − N/N_cr,y), k_zy = C_my C_mLT μ_z/(1 − N/N_cr,y);
// (6.61), (6.62) with A and W_el, χ_LT by (6.57). Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, AnnexAClassThreeAgainstTheElasticColumnOfTableA1)
{
    const double L = 3.0;
    for (int field : {int(CStalStavKsElem::fieldLcrY), int(CStalStavKsElem::fieldLcrZ), int(CStalStavKsElem::fieldLLT),
                      int(CStalEuroStavKsElem::fieldLT)})
        member->SetFieldFloat(3000, field);
    member->SetFieldInt(1, CStalEuroStavKsElem::fieldTorsional);
    const double npl = 1000 * A() * fy, mel = 1000 * Wely() * fy;
    auto ncr = [&](double i) { return pi * pi * e * i / (L * L); };
    const double ncrY = ncr(Iy()), ncrZ = ncr(Iz());
    const double ncrT = (g * It() + pi * pi * e * Iw() / (L * L)) / ((Iy() + Iz()) / A());
    const double chiY = HandChi(std::sqrt(npl / ncrY), 0.21), chiZ = HandChi(std::sqrt(npl / ncrZ), 0.34);
    const double eiz = e * Iz();
    const double mcr = pi * pi * eiz / (L * L) * std::sqrt(Iw() / Iz() + L * L * g * It() / (pi * pi * eiz));
    const double lambda0 = std::sqrt(mel / mcr);
    const double chiLT = HandChi(lambda0, 0.34, 0.4, 0.75);
    const double aLT = 1 - It() / Iy();
    for (float n : {-500.0f, -700.0f}) {
        SCOPED_TRACE(n);
        const float m = n == -500.0f ? 100.0f : 60.0f;
        CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, n, m);
        capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexA, CStaalKapStavEuroRec::fieldMethod);
        CStalKapStavResultEuro* result = Check(capacity);
        ASSERT_EQ(result->GetFieldInt(R::fieldMaxClass), 3);
        const double nEd = -n;
        const double cmy0 = 1 + 0.36 * 0.67 * nEd / ncrY;
        const double muY = (1 - nEd / ncrY) / (1 - chiY * nEd / ncrY), muZ = (1 - nEd / ncrZ) / (1 - chiZ * nEd / ncrZ);
        const double torsional = (1 - nEd / ncrZ) * (1 - nEd / ncrT);
        ASSERT_GT(lambda0, 0.2 * std::pow(torsional, 0.25));
        const double root = std::sqrt(m / nEd * A() / Wely()) * aLT;
        const double cmy = cmy0 + (1 - cmy0) * root / (1 + root);
        const double cmLT = std::max(1.0, cmy * cmy * aLT / std::sqrt(torsional));
        const double kyy = cmy * cmLT * muY / (1 - nEd / ncrY), kzy = cmy * cmLT * muZ / (1 - nEd / ncrY);
        EXPECT_NEAR(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), cmy0, 1e-4);
        ExpectFields(result, {{"k_yy", 65, kyy},
                              {"k_zy", 67, kzy},
                              {"(6.61)", R::fieldMaxExpressionY, nEd / (chiY * npl) + kyy * m / (chiLT * mel)},
                              {"(6.62)", R::fieldMaxExpressionZ, nEd / (chiZ * npl) + kzy * m / (chiLT * mel)},
                              {"M_Ed/M_b,Rd", R::fieldMaxExpressionLT, m / (chiLT * mel)}});
    }
}

// The same in class 4: IPE 300 in S355 has a class-4 web in compression alone (c/t 35.01 > 42ε =
// 34.17), class 1 under N −200 kN with M_y (α 0.66). Its member is checked in class 4 with A_eff ≤ A
// and W_eff ≤ W_el, so EN's values with A and W_el are lower bounds: M_Ed/M_b,Rd ≥ M/(χ_LT(W_el)
// W_el f_y) with χ_LT by (6.57) (curve b, C1 = 1.77 for ψ = 0); (6.61) ≥ n_y + k_yy M/(χ_LT W_el f_y)
// with Table B.1's class-3 k_yy, C_my 0.9. The section's own W_pl read 0.694 for at least 0.796. Tolerance
// 0.5 %.
TEST_F(EuroMemberCheckTest, AClassFourMemberKeepsItsClassAtTheSectionsItsMomentLifts)
{
    const double c1 = 1.77;
    CStaalKapStavEuroRec* capacity = AddRisingMoment(-200, 100, c1);
    CStalKapStavResultEuro* result = Check(capacity);
    ASSERT_TRUE(computed);
    ASSERT_EQ(result->GetFieldInt(R::fieldMaxClass), 4);
    EXPECT_EQ(member->GetSteelSections().back()->FindResultFor(capacity)->GetFieldInt(CStalKapTverrResult::fieldClass), 1);
    const double mel = 1000 * Wely() * fy, npl = 1000 * A() * fy;
    const double chiLT = HandChi(std::sqrt(mel / (c1 * Mcr())), 0.34, 0.4, 0.75);
    const double lambdaY = std::sqrt(npl / Ncr(Iy()));
    const double ny = 200 / (HandChi(lambdaY, 0.21) * npl);
    const double lt = 100 / (chiLT * mel);
    const double y = ny + 0.9 * (1 + std::min(0.6 * lambdaY, 0.6) * ny) * lt;
    EXPECT_GE(result->GetFieldFloat(R::fieldMaxExpressionLT), 0.995 * lt);
    EXPECT_GE(result->GetFieldFloat(R::fieldMaxExpressionY), 0.995 * y);
}

// (6.61) and (6.62) are one pair (EN 1993-1-1 6.3.3(4)): where the member buckles about one axis,
// the expression of an axis whose own slenderness is at most 0.2 is formed with χ = 1 (Table B.1
// gives its k for λ̄ < 0.2 as well), not left out. IPE 300 S355 with the LT check off, N −200 kN
// and M_y 150 kNm uniform (class 1: plastic α 0.66; n = 0.105 leaves M_N,y,Rd = M_pl,y): L_cr,y
// 1.5 m (λ̄_y 0.158) with L_cr,z 2 m; and L_cr,z 0.6 m (λ̄_z 0.235 > 0.2 stays) beside a stocky y.
// By hand from the row's constants: (6.61) = n + C_my(1 + max(λ̄_y − 0.2, 0)n_y)M/M_pl with χ_y = 1,
// C_my 1 (ψ = 1), beside (6.62) = n/χ_z + 0.6 k_yy M/M_pl (Table B.1); the check read the section's
// 0.672 for 0.777. Then about z: L_cr,y 6 m, L_cr,z 0.5 m (λ̄_z 0.199), M_z 20 kNm with N −200:
// (6.62) = n + k_zy u_My + k_zz u_Mz with χ_z = 1, k_zz = C_mz, k_zy = 0.6 k_yy. Tolerance 0.5 %.
TEST_F(EuroMemberCheckTest, AStockyAxisKeepsItsExpressionWhereTheMemberBucklesAboutTheOther)
{
    member->SetFieldInt(0, CStalStavKsElem::fieldLateralTorsional);
    const double npl = 1000 * A() * fy, mpl = 1000 * Wply() * fy, mplz = 1000 * Wplz() * fy;
    auto lambda = [&](double lengthM, double i) { return std::sqrt(npl / (pi * pi * e * i / (lengthM * lengthM))); };
    {
        SCOPED_TRACE("stocky about y");
        member->SetFieldFloat(1500, CStalStavKsElem::fieldLcrY);
        member->SetFieldFloat(2000, CStalStavKsElem::fieldLcrZ);
        const double lambdaY = lambda(1.5, Iy()), lambdaZ = lambda(2.0, Iz());
        ASSERT_LE(lambdaY, 0.2);
        ASSERT_GT(lambdaZ, 0.2);
        CStalKapStavResultEuro* result = Check(AddLoad(KsCalcType::ultimate, -200, 150));
        const double n = 200 / npl, uMy = 150 / mpl, chiZ = HandChi(lambdaZ, 0.34);
        ExpectFields(result, {{"(6.61)", R::fieldMaxExpressionY, n + uMy},
                              {"(6.62)", R::fieldMaxExpressionZ, n / chiZ + 0.6 * uMy}});
    }
    {
        SCOPED_TRACE("stocky about z");
        member->SetFieldFloat(6000, CStalStavKsElem::fieldLcrY);
        member->SetFieldFloat(500, CStalStavKsElem::fieldLcrZ);
        const double lambdaY = lambda(6.0, Iy()), lambdaZ = lambda(0.5, Iz());
        ASSERT_LE(lambdaZ, 0.2);
        CStalKapStavResultEuro* result = Check(AddLoad(KsCalcType::ultimate, -200, 60, 0, 20));
        const double n = 200 / npl, uMy = 60 / mpl, uMz = 20 / mplz;
        const double chiY = HandChi(lambdaY, 0.21), ny = n / chiY;
        const double kyy = 1 + std::min(std::max(lambdaY - 0.2, 0.0), 0.8) * ny;
        // Table B.1 k_zz of an I section with λ̄_z = 0 (not applying): C_mz; k_yz = 0.6 k_zz.
        ExpectFields(result, {{"(6.61)", R::fieldMaxExpressionY, ny + kyy * uMy + 0.6 * uMz},
                              {"(6.62)", R::fieldMaxExpressionZ, n + 0.6 * kyy * uMy + uMz}});
    }
}
