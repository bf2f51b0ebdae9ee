// A single angle checked in its principal axes, as a pinned strut through the program's
// calculation with its buckling lengths left to the run: the line is analysed with the angle's
// I about its own y and z, and the lengths the run gives are those of the line, so a pinned
// strut's are its own length about either axis, and the check takes them with I_u and I_v.
//
// By hand, EN 1993-1-1 6.3.1 and EN 1993-1-5 4.3-4.4: L 150 × 150 × 10 of the shipped table
// (EN 10056-1: A 29.27 cm², I_v 257.5 cm⁴), S355, E = 210000 MPa, γ_M1 = 1.0. Class 4 by the
// angle rule (h/t = 15 > 15ε); each leg an outstand, c/t = 15 under uniform compression, k_σ 0.43:
// λ̄_p = (c/t)/(28.4ε√k_σ), ρ = (λ̄_p − 0.188)/λ̄_p², and the section effective under N the two
// legs as plates of t (the corner once, the fillet left out): A_eff = 2ρc·t − t². N_cr,v =
// π²E·I_v/L², λ̄_v = √(A_eff f_y/N_cr,v), curve b (α 0.34). Tolerance 0.5 %.

#include "DesignRunFixture.h"
#include "VertraFixture.h"
#include "VertraModel.h"

#include "CheckResults.h"
#include "EnkLastKsRec.h"
#include "KnuteOpplKBElem.h"
#include "KombStlBjRec.h"
#include "KsRecordList.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StavKBList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {
using vertratest::userEdit;
using K = CKnuteOpplKBElem;
using R = CStalKapStavResult;
using RE = CStalKapStavResultEuro;

constexpr double pi = std::numbers::pi;
constexpr double e = 210000, fy = 355;   // MPa
constexpr int gradeS355 = 3;
constexpr int tableEqualAngles = 13;

double ChiB(double lambda)
{
    if (lambda <= 0.2)
        return 1;
    const double phi = 0.5 * (1 + 0.34 * (lambda - 0.2) + lambda * lambda);
    return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
}

class AngleStrutTest : public vertratest::DesignRunFixture {
protected:
    // A pinned strut of the length (mm) in S355 in its principal axes, pushed by n kN at its
    // roller end; "Elastisk"; one ultimate combination at factor 1.0.
    void Build(const char* profile, float length, float n)
    {
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        beam.AppendSpan(length);
        beam.SetSupport(0, K::pinned);
        beam.SetSupport(1, K::roller);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* angle = new CStalGeom_L_KBRec;
        List(KsList::geometries)->AddTail(angle);
        ASSERT_TRUE(angle->SetProfile(Row(tableEqualAngles, profile)));
        angle->ChangeFieldInt(1, userEdit, nullptr, CStalGeomKsRec::fieldPrincipalAxes);
        dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(0), angle);
        CLastKBRec* load = beam.AddLoadCase("Last");
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        beam.AddLoad(load, CEnkLastKsRec::kindAxial, 0, -n, length);
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
    }
    CStalBjelkStavElem* Member() { return dynamic_cast<CStalBjelkStavElem*>(beam.Span(0)); }

    CKombKBRec* uls = nullptr;
};
}  // namespace

// L 150 × 150 × 10, 2 m under 450 kN and 4 m under 200 kN: L_cr = L about u and v, N_cr,v and
// N_b,v,Rd as by hand (2 m: 1333 kN, 610 kN). The run gave L_cr 1285 mm and 2570 mm before
// (N_cr,v of the line's I_y turned into a length with I_v), and read 1.078 and 0.897; over the
// strut's own length it reads 1.117 and 0.920, its N·e_N about v and the torsional-flexural
// check beside N/N_b,v,Rd.
TEST_F(AngleStrutTest, APinnedAngleStrutBucklesOverItsOwnLengthAboutEitherPrincipalAxis)
{
    const double h = 150, t = 10, area = 2927, iv = 257.5e4;   // mm, mm², mm⁴
    const double epsilon = std::sqrt(235 / fy);
    const double lambdaP = (h / t) / (28.4 * epsilon * std::sqrt(0.43));
    const double rho = std::min(1.0, (lambdaP - 0.188) / (lambdaP * lambdaP));
    const double aeff = 2 * rho * h * t - t * t;
    struct Row {
        const char* name;
        float length, n;
        double atLeast;   // the governing utilisation over the strut's own length
    };
    const Row rows[] = {
        {"2 m, 450 kN", 2000, 450, 1.10},
        {"4 m, 200 kN", 4000, 200, 0.915},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build("L150x150x10", row.length, row.n);
        const int state = Calculate();
        ASSERT_TRUE(state & CStalBjUtsRec::designValid) << state << ::testing::PrintToString(Texts());
        for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ})
            EXPECT_NEAR(Member()->GetFieldFloat(field), row.length, row.length * 1e-5) << "field " << field;

        CKsRecord* result = Member()->FindResult(uls);
        ASSERT_NE(result, nullptr);
        const double ncrV = pi * pi * e * iv / (double(row.length) * row.length) / 1000;   // kN
        const double nb = ChiB(std::sqrt(aeff * fy / 1000 / ncrV)) * aeff * fy / 1000;
        EXPECT_NEAR(result->GetFieldFloat(RE::fieldNcrZ), ncrV, 0.005 * ncrV);
        EXPECT_NEAR(result->GetFieldFloat(R::fieldNbzRd), nb, 0.005 * nb);
        EXPECT_EQ(result->GetFieldInt(R::fieldMaxClass), 4);
        EXPECT_LT(aeff, area);
        const double governing = std::max({result->GetFieldFloat(R::fieldMaxExpressionY),
                                           result->GetFieldFloat(R::fieldMaxExpressionZ)});
        EXPECT_GE(result->GetFieldFloat(R::fieldMaxExpressionZ), row.n / nb * (1 - 1e-3));
        EXPECT_GE(governing, row.atLeast);
    }
}
