// The Eurocode member check end to end: an IPE 300 member in S355 (f_y 355 MPa, E 210000 MPa,
// G 81000 MPa, γM0 = γM1 = 1.0), simply supported over 6 m, checked plastically, against hand
// calculations to EN 1993-1-1 6.3 and EN 1993-1-2 4.2.3 made here from the row's own section
// constants.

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
};
KS_IMPLEMENT_SERIAL(CEmMember, CStalEuroStavKsElem, 510)

class CEmAdministrator : public CAppAdministrator {
public:
    CKsRecord* CreateListRecord(int listId, int, int) override
    {
        return listId == KsList::sectionCapacity ? new CStaalKapSnittRec : nullptr;
    }
};

// A design root whose row stands in its own table, as a copy found again in the library.
class CEmRoot : public CTekKjoringRec, public KsProfileLibraryRoot, public KsProfileCopyRoot {
    KS_DECLARE_SERIAL(CEmRoot)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override
    {
        for (CKsRecordList* list : {static_cast<CKsRecordList*>(&table), &geometries, &materials, &combinations, &members})
            AddChildList(list);
        CTekKjoringRec::CreateSubLists();
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (list == &table)
            return new CStlProfil_I;
        if (list == &geometries)
            return new CStalGeomKsRec;
        if (list == &materials)
            return new CStaalMatEuroRec;
        if (list == &combinations)
            return new CSecCombination;
        if (list == &members)
            return new CEmMember;
        return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
    }
    CKsRecordList* CreateList(int) override { return new CKsRecordList; }
    CAppAdministrator* GetAdministrator(int listId) override
    {
        return listId == KsList::sections ? new CEmAdministrator : nullptr;
    }
    bool UsesEurocodes() override { return true; }
    bool IsEditableByOrigin() override { return true; }
    CProLibProfil* FindProfileInTables(CProLibProfil* copy) override { return copy; }

    CSecTable table;
    CKsRecordList geometries, materials, combinations, members;
};
KS_IMPLEMENT_SERIAL(CEmRoot, CTekKjoringRec, 510)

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
        root = new CEmRoot;
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->table.kind = 4;
        root->table.group = 0;
        // IPE 300: 300 × 150 × 7.1 × 10.7, r 15 (mm).
        profile = Append<CStlProfil_I>(root->table);
        const float dims[] = {300, 150, 10.7f, 15, 7.1f};   // h, b, tf, r, tw
        for (int i = 0; i < 5; ++i)
            profile->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
        profile->ComputeDerivedValues();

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

    template <class T>
    T* Append(CKsRecordList& list)
    {
        return static_cast<T*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
    }

    // Uniform My (kNm) and N (kN) over the member; the moment factors from the moment data.
    CStaalKapStavEuroRec* AddLoad(int type, float n, float my)
    {
        auto* combination = Append<CSecCombination>(root->combinations);
        combination->SetFieldInt(type, 0);
        auto* capacity = Append<CStaalKapStavEuroRec>(*member->GetList(CStalStavKsElem::capacityListId));
        capacity->SetFieldRecord(combination, CStaalKapStavRec::fieldCombination);
        for (int field : {CStaalKapStavEuroRec::fieldMyEnd1, CStaalKapStavEuroRec::fieldMySpan,
                          CStaalKapStavEuroRec::fieldMyEnd2})
            capacity->SetFieldFloat(my, field);
        capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexB, CStaalKapStavEuroRec::fieldMethod);
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            auto* record = Append<CStaalKapSnittRec>(*section->GetList(KsList::sectionCapacity));
            record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
            record->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
            record->SetFieldFloat(n, CStaalKapSnittRec::fieldN);
            record->SetFieldFloat(my, CStaalKapSnittRec::fieldMy);
        }
        return capacity;
    }

    // The row's own constants (m², m⁴, m⁶, m³).
    double A() { return profile->GetArea(3, nullptr); }
    double Iy() { return profile->GetSecondMoment(CStlProfil::axisY, 3, nullptr); }
    double Iz() { return profile->GetSecondMoment(CStlProfil::axisZ, 3, nullptr); }
    double It() { return profile->GetTorsionConstant(); }
    double Iw() { return profile->GetWarpingConstant(); }
    double Wply() { return profile->GetSectionModulus(CStlProfil::axisY, 1, nullptr); }

    CSecDocument doc;
    CEmRoot* root = nullptr;
    CStlProfil_I* profile = nullptr;
    CStalGeomKsRec* geometry = nullptr;
    CStaalMatEuroRec* material = nullptr;
    CEmMember* member = nullptr;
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
    EXPECT_EQ(result->GetFieldInt(R::fieldStatus), governing <= 1 ? 1 : 2);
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

// A section that cannot be checked in this run stops the member check: not checked, no holds.
TEST_F(EuroMemberCheckTest, FailingSectionLeavesTheMemberNotChecked)
{
    CStaalKapStavEuroRec* capacity = AddLoad(KsCalcType::ultimate, -50, 20);
    ASSERT_TRUE(member->ComputeMomentFactors(capacity));
    ASSERT_TRUE(member->CheckMember());
    ASSERT_EQ(capacity->GetResult()->GetFieldInt(R::fieldStatus), 1);

    member->GetSteelSections()[1]->SetFieldRecord(nullptr, CKsTverrElem::fieldGeometry);
    EXPECT_FALSE(member->CheckMember());
    EXPECT_FALSE(member->Holds());
    EXPECT_EQ(capacity->GetResult()->GetFieldInt(R::fieldStatus), 0);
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
