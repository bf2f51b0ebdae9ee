// The class-2 I whose web is of class 3 (EN 1993-1-1 5.5.2 (11), 6.2.2.4) under N + M_y, through
// the cross-section document: the rows as the library editor makes them, the Calculate command,
// the section's results read. M_N,y,Rd against the effective section of Fig. 6.3 by hand
// (HandEffectiveWeb.h: the plates integrated, its neutral axis under N found by bisection).

#include "SnitraFixture.h"

#include "CheckResults.h"
#include "HandEffectiveWeb.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StanalBerRec.h"
#include "StlIProfil.h"
#include "StlUsymmIProfil.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using namespace snitratest;

namespace {
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;

class EffectiveWebTest : public SnitraTest {
protected:
    void SetSetting(int field, int value) { root->GetCalcSettings()->ChangeFieldInt(value, userEdit, nullptr, field); }
};
}  // namespace

// Welded I 800 (flanges 300 × 18, web 764 × 10) and I 600 (250 × 15, web 570 × 8), S355: flanges
// c/t 8.06 and 8.07 (9ε 7.32 < c/t ≤ 10ε 8.14, class 2), webs 76.4 and 71.3, of class 3 under
// the N given. With γM0 1.0 the effective section gives M_N,y,Rd 1 758.2 and 899.4 kNm at N −600
// and −400 kN (the gross plates' reduction of the 20ε·t_w section of pure bending read 1 912.8 and
// 974.7). Unequal flanges (300 × 18 on top, 250 × 15 below, web 764 × 10) with either flange
// compressed; tension N +200 kN (α 0.46, web class 3); a row added to a rolled table (HEA, r 20,
// flanges 300 × 16: c/t 7.81; web c/t 72.8), whose fillets count whole: no row of the shipped
// rolled tables has a class-3 web beside class-2 flanges; in fire at 500 °C I 644 (300 × 22, web
// 600 × 10: flanges c/t 6.59 between 9 and 10 times 0.85ε, web 60 of class 3 at N −300 kN). The
// run takes the Norwegian γM0 1.05.
// u = |M_y|/M_N,y,Rd in the section's results (field 11) and as its utilisation. N_Rd and the
// member's N_Rk are those of the effective section in compression, flanges, fillets and 2·20ε·t_w
// of web integrated by strips (A_c): u_N = |N|/(A_c f_d) (I 800 at N −600: 0.126 where the area of
// pure bending read 0.103); the member of 8 m buckles about y and z on A_c: λ̄ = √(A_c f_y/N_cr)
// with N_cr = π²EI/L² of the gross plates, χ of EN 1993-1-1 (6.49) on the curves of Table 6.2
// (rolled h/b > 1.2: a and b; the welded rows α = 1.0, below), in fire EN 1993-1-2 (4.6) with α = 0.65√(235/f_y)
// and λ̄_θ = λ̄√(k_y,θ/k_E,θ), k_E,500 = 0.60; the member's N/(χ N_Rk/γM1) about each axis.
// In pure compression I 716 (300 × 18, web 680 × 20: c/t 34.0 ≤ 42ε = 34.2, flanges c/t 7.78) is
// class 2 with its web effective: A_c 23 818 mm² where N_Rk took the gross 24 400. Tolerance 0.2 %.
TEST_F(EffectiveWebTest, AxialForceMovesTheSecondPartOfTheWebWithTheNeutralAxis)
{
    using U = CStlUsymm_I_Profil;
    using I = CStlProfil_I;
    const std::string welded = "//STD/NOR/STL/I/USYM", rolled = "//STD/NOR/STL/I/HEA";
    AddRow(welded, 17, "W800", {{U::fieldH, 800}, {U::fieldBo, 300}, {U::fieldTfo, 18}, {U::fieldBu, 300},
                                {U::fieldTfu, 18}, {U::fieldTw, 10}});
    AddRow(welded, 17, "W600", {{U::fieldH, 600}, {U::fieldBo, 250}, {U::fieldTfo, 15}, {U::fieldBu, 250},
                                {U::fieldTfu, 15}, {U::fieldTw, 8}});
    AddRow(welded, 17, "W797", {{U::fieldH, 797}, {U::fieldBo, 300}, {U::fieldTfo, 18}, {U::fieldBu, 250},
                                {U::fieldTfu, 15}, {U::fieldTw, 10}});
    AddRow(welded, 17, "W644", {{U::fieldH, 644}, {U::fieldBo, 300}, {U::fieldTfo, 22}, {U::fieldBu, 300},
                                {U::fieldTfu, 22}, {U::fieldTw, 10}});
    AddRow(welded, 17, "W716", {{U::fieldH, 716}, {U::fieldBo, 300}, {U::fieldTfo, 18}, {U::fieldBu, 300},
                                {U::fieldTfu, 18}, {U::fieldTw, 20}});
    AddRow(rolled, 0, "HE800X",
           {{I::fieldH, 800}, {I::fieldB, 300}, {I::fieldTf, 16}, {I::fieldR, 20}, {I::fieldTw, 10}});
    const handweb::Girder w800{800, 300, 18, 300, 18, 10, 0}, w600{600, 250, 15, 250, 15, 8, 0};
    const handweb::Girder w797{797, 300, 18, 250, 15, 10, 0}, he800{800, 300, 16, 300, 16, 10, 20};
    const handweb::Girder w644{644, 300, 22, 300, 22, 10, 0}, w716{716, 300, 18, 300, 18, 20, 0};
    // The hand calculation against the values above, found independently.
    const double eps = std::sqrt(235.0 / 355);
    EXPECT_NEAR(handweb::PlasticMomentWithAxialForce(w800, 355, eps, -600, true), 1758.2, 0.1);
    EXPECT_NEAR(handweb::PlasticMomentWithAxialForce(w600, 355, eps, -400, true), 899.4, 0.1);

    struct Row {
        const char* name;
        const char* profile;
        int kind;
        handweb::Girder girder;
        float n, my;   // kN, kNm
        bool fire;
    };
    const Row rows[] = {
        {"I 800, N −600, top compressed", "W800", 17, w800, -600, 1500, false},
        {"I 800, N −600, bottom compressed", "W800", 17, w800, -600, -1500, false},
        {"I 600, N −400", "W600", 17, w600, -400, 750, false},
        {"I 800, tension N +200", "W800", 17, w800, 200, 1600, false},
        {"unequal flanges, the larger compressed", "W797", 17, w797, -600, 1400, false},
        {"unequal flanges, the smaller compressed", "W797", 17, w797, -300, -1300, false},
        {"rolled table, fillets", "HE800X", 0, he800, -600, 1400, false},
        {"fire 500 °C", "W644", 17, w644, -300, 900, true},
        {"I 716 in pure compression", "W716", 17, w716, -1000, 0, false},
    };
    constexpr double length = 8000;   // mm
    SetSetting(CStanalBerRec::fieldIncreaseSection, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Use(row.profile, row.kind));
        SetGrade(3);
        CStaalMatAnalRec* material = root->GetAnalMaterial();
        material->ChangeFieldInt(row.fire ? 1 : 0, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
        material->ChangeFieldFloat(500, userEdit, nullptr, CStaalMatAnalRec::fieldFireTemperature);
        SetLength(static_cast<float>(length));
        root->GetSectionForceList()->RemoveAll();
        CStalAnalKapSnittRec* set = AddSet(row.my);
        set->ChangeFieldFloat(row.n, userEdit, nullptr, CStaalKapSnittRec::fieldN);
        ASSERT_EQ(doc->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages[0].text);
        CStalKapTverrResult* result = set->GetResult();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 2);
        ASSERT_TRUE(result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli)) << "an effective web";
        // In fire f_y,θ = k_y,θ·f_y with k_y,500 = 0.78 over γM,fi 1.0 and ε of 0.85√(235/f_y)
        // (EN 1993-1-2 Table 3.1, 4.2.3.1, 4.2.2).
        const double fd = row.fire ? 0.78 * 355 : 355 / 1.05, epsilon = row.fire ? 0.85 * eps : eps;
        const double compressed = handweb::CompressedArea(row.girder, epsilon);   // mm²
        const double uN = std::fabs(row.n) * 1000 / (compressed * fd);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUN), uN, uN * 2e-3);
        if (row.my != 0) {
            const double mN = handweb::PlasticMomentWithAxialForce(row.girder, fd, epsilon, row.n, row.my > 0);
            const double mPl = handweb::PlasticMomentWithAxialForce(row.girder, fd, epsilon, 0, row.my > 0);
            const double expected = std::fabs(row.my) / std::min(mN, mPl);
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUNy), expected, expected * 2e-3);
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, expected * 2e-3);
        }
        if (!(row.n < 0))
            continue;
        // The member check: γM1 is γM0 (1.05 in the Norwegian annex, γM,fi 1.0 in fire), so its
        // N_Rk/γM1 is A_c f_d.
        ASSERT_EQ(root->GetMemberResultList()->GetCount(), 1);
        auto* member = static_cast<CStalKapStavResultEuro*>(root->GetMemberResultList()->GetRecord(0));
        double area = 0, iy = 0, iz = 0;
        handweb::GrossConstants(row.girder, area, iy, iz);
        // The welded rows stand in the rolled I tables' holder, where Table 6.2 names no curve for
        // a mono-symmetric row: the check takes α = 1.0, on the safe side of curve d.
        const bool rolledRow = row.kind == 0;
        const double fireAlpha = 0.65 * std::sqrt(235.0 / 355);
        using R = CStalKapStavResultEuro;
        struct Axis {
            const char* name;
            double i, alpha;
            int lambda, nbRd;
        };
        const Axis axes[] = {
            {"about y", iy, row.fire ? fireAlpha : rolledRow ? 0.21 : 1.0, R::fieldLambdaY, R::fieldNbyRd},
            {"about z", iz, row.fire ? fireAlpha : rolledRow ? 0.34 : 1.0, R::fieldLambdaZ, R::fieldNbzRd}};
        for (const Axis& a : axes) {
            SCOPED_TRACE(a.name);
            const double ncr = std::numbers::pi * std::numbers::pi * 210000 * (row.fire ? 0.60 : 1.0) * a.i /
                               (length * length);   // N
            const double lambda = std::sqrt(compressed * (row.fire ? 0.78 : 1.0) * 355 / ncr);
            // N/N_b,Rd, and about y the N term N/(χ_y·N_Rk/γM1) of (6.61) (about z (6.62)'s takes
            // the flexural-torsional χ of the unequal flanges).
            const double u = uN / handweb::BucklingReduction(lambda, a.alpha, row.fire);
            EXPECT_NEAR(member->GetFieldFloat(a.lambda), lambda, lambda * 2e-3);
            EXPECT_NEAR(std::fabs(row.n) / member->GetFieldFloat(a.nbRd), u, u * 2e-3);
            constexpr int nTermY = 20;
            if (a.nbRd == R::fieldNbyRd) {
                EXPECT_NEAR(member->GetFieldFloat(nTermY), u, u * 2e-3);
            }
        }
    }
}
