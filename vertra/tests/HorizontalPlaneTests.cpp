// What each support type holds in the horizontal plane, through the design run of one IPE 300 S355
// span of 6 m in both planes: q_z = 10 kN/m down, q_y = 2 kN/m sideways, annex 0, "Plastisk", no
// lateral-torsional length. Every section's M_y and M_z and the member's governing utilisation
// are held against hand values:
//  - the vertical plane keeps the support's rotational spring k (the typed one plus the columns'
//    12/(4 − k_s)·E_s·I_s/L_s): with equal springs at both ends M_end = qL²/12 · k/(k + 2EI/L), the
//    slope-deflection method, and M(x) = q·x(L − x)/2 − M_end;
//  - the horizontal plane is pinned (M_z = q·x(L − x)/2, qL²/8 = 9.0 kNm at mid-span) on every
//    type but "Innspent", which clamps it (qL²/12 at the ends, qL²/24 at mid-span);
//  - the section check of EN 1993-1-1 6.2.5 and (6.41) with α = 2, β = 1 (n = 0), shear below half
//    of V_pl,Rd: u = max(M_y/M_pl,y, M_z/M_pl,z, (M_y/M_pl,y)² + M_z/M_pl,z), governing the largest
//    over the member's sections.
// IPE 300 (EN 10365): I_y = 8356 cm⁴, W_pl,y = 628.4 cm³, W_pl,z = 125.2 cm³; E = 210 000 MPa,
// f_y = 355 MPa, γ_M0 = 1.0.

#include "BeamFixture.h"
#include "DesignRunFixture.h"
#include "VertraFixture.h"
#include "VertraModel.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "EnkLastKsRec.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "LasterKBList.h"
#include "SoylOpplSlbjElem.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalTverrsnitt.h"
#include "StavKBList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
using vertratest::VertraTest;
using vertratest::userEdit;

constexpr int gradeS355 = 3;
constexpr int tableI = 4;
constexpr double length = 6000, e = 210000, iy = 8356e4;   // mm, MPa, mm⁴
constexpr double qz = 10, qy = 2;                          // kN/m = N/mm
constexpr double mply = 628.4e3 * 355 / 1e6, mplz = 125.2e3 * 355 / 1e6;   // kNm

// A column as typed in the column table: "Generell", E_s 210 000 MPa.
struct Column {
    double is, ls, ks;   // mm⁴, mm, far-end fixity
    double Stiffness() const { return 12 / (4 - ks) * e * is / ls; }   // 3EI/L pinned, 4EI/L fixed far end
};

struct Case {
    const char* name;
    int type;
    double spring;        // typed, N·mm/rad
    const Column* below;
    const Column* above;
    bool clampedBothPlanes;
};

class HorizontalPlaneTest : public vertratest::DesignRunFixture {
protected:

    void Build(const Case& c)
    {
        beam.AppendSpan(static_cast<float>(length));
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(tableI, "IPE300")));
        dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(0), geometry);
        beam.Span(0)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        CKsRecord* below = c.below ? NewColumn(*c.below) : nullptr;
        CKsRecord* above = c.above ? NewColumn(*c.above) : nullptr;
        for (int j = 0; j < 2; ++j) {
            beam.SetSupport(j, c.type);
            CKnuteOpplKBElem* node = beam.Node(j);
            ASSERT_EQ(node->GetSupportType(), c.type);
            if (c.spring > 0)
                node->ChangeFieldFloat(static_cast<float>(c.spring), userEdit, nullptr, CKnuteOpplKBElem::fieldSpring);
            if (below)
                node->ChangeFieldRecord(below, userEdit, nullptr, CKnuteOpplKBElem::fieldColumnBelow);
            if (above)
                node->ChangeFieldRecord(above, userEdit, nullptr, CKnuteOpplKBElem::fieldColumnAbove);
        }
        load = beam.AddLoadCase("Nyttelast");
        beam.AddLoad(load, CEnkLastKsRec::kindUniform, 0, static_cast<float>(qz));
        beam.AddLoad(load, CEnkLastKsRec::kindUniform, 0, static_cast<float>(qy), 0.0f, CEnkLastKsRec::directionY);
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        CKsRecord* settings = List(KsList::calcSettings)->GetRecord(0);
        settings->ChangeFieldInt(0, userEdit, nullptr, CStaBjeBerRec::fieldDisplacements);
        settings->ChangeFieldInt(1, userEdit, nullptr, CStaBjeBerRec::fieldPlanes);
        settings->ChangeFieldInt(1, userEdit, nullptr, CStalBjeBerRec::fieldDesign);
        settings->ChangeFieldInt(CStalBjeBerRec::methodPlastic, userEdit, nullptr, CStalBjeBerRec::fieldMethod);
    }
    CKsRecord* NewColumn(const Column& c)
    {
        auto* column = dynamic_cast<CSoylOpplSlbjElem*>(Append(KsList::columnGeometries));
        EXPECT_NE(column, nullptr);
        column->ChangeFieldFloat(static_cast<float>(c.is), userEdit, nullptr, CSoylOpplKsElem::fieldI);
        column->ChangeFieldFloat(static_cast<float>(c.ls), userEdit, nullptr, CSoylOpplKsElem::fieldLength);
        column->ChangeFieldFloat(static_cast<float>(c.ks), userEdit, nullptr, CSoylOpplKsElem::fieldFixity);
        EXPECT_FLOAT_EQ(column->GetFieldFloat(CSoylOpplKsElem::fieldModulus), static_cast<float>(e));
        return column;
    }
    void Calculate()
    {
        const int state = doc->OnCalculate();
        std::vector<std::string> texts;
        for (const auto& m : messages.messages)
            texts.push_back(m.text);
        ASSERT_TRUE(state & CStalBjUtsRec::designValid) << state << ::testing::PrintToString(texts);
    }
    CStalBjelkStavElem* Member() { return dynamic_cast<CStalBjelkStavElem*>(beam.Span(0)); }

    CLastKBRec* load = nullptr;
    CKombKBRec* uls = nullptr;
};

// Sagging moment at x (mm) of a span with equal rotational springs k at its ends, kNm.
double SpringSpanMoment(double q, double x, double k, double ei)
{
    const double fixedEnd = q * length * length / 12;
    const double end = std::isinf(k) ? fixedEnd : fixedEnd * k / (k + 2 * ei / length);
    return (q * x * (length - x) / 2 - end) / 1e6;
}

}  // namespace

// A column's restraint to the beam's turn about the vertical axis is its torsion, G·I_t/L_s, which
// the column data do not hold and which a column head bearing the beam hardly passes on: the
// horizontal plane is pinned there, and on a typed spring, while the vertical plane keeps the
// spring and the columns' bending stiffness. Only "Innspent" clamps both planes. Tolerances:
// 0.3 % of qL²/8 on the moments (single-precision results), 0.5 % on the utilisation.
TEST_F(HorizontalPlaneTest, EachSupportHoldsInTheHorizontalPlaneWhatItHoldsThere)
{
    const Column heb200{5696e4, 3000, 0};    // HE 200 B about its strong axis, pinned at its foot
    const Column fixedFoot{5696e4, 4000, 1};
    const Case cases[] = {
        {"Søyle under", CKnuteOpplKBElem::columnBelow, 0, &heb200, nullptr, false},
        {"Søyle over, typed spring beside it", CKnuteOpplKBElem::columnAbove, 2e9, nullptr, &fixedFoot, false},
        {"Søyle under/over", CKnuteOpplKBElem::columnsBoth, 0, &heb200, &fixedFoot, false},
        {"Fjær", CKnuteOpplKBElem::spring, 1e10, nullptr, nullptr, false},
        {"Fri with a stiff spring typed", CKnuteOpplKBElem::pinned, 1e10, nullptr, nullptr, false},
        {"Fri", CKnuteOpplKBElem::pinned, 0, nullptr, nullptr, false},
        {"Innspent", CKnuteOpplKBElem::fixed, 0, nullptr, nullptr, true},
    };
    const double ei = e * iy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        Build(c);
        Calculate();
        if (HasFatalFailure())
            return;

        const double k = c.clampedBothPlanes ? INFINITY
                                             : c.spring + (c.below ? c.below->Stiffness() : 0) +
                                                   (c.above ? c.above->Stiffness() : 0);
        const double kz = c.clampedBothPlanes ? INFINITY : 0.0;
        const double tolerance = 0.003 * qz * length * length / 8 / 1e6;
        double governing = 0;
        int checked = 0;
        bool mid = false;
        for (CStalTverrsnitt* section : Member()->GetSteelSections()) {
            CStaalKapSnittRec* forces = section->FindCapacityRecord(uls);
            ASSERT_NE(forces, nullptr);
            const double x = section->GetPosition();
            const double my = SpringSpanMoment(qz, x, k, ei), mz = SpringSpanMoment(qy, x, kz, ei);
            SCOPED_TRACE(x);
            EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldMy)), std::fabs(my), tolerance);
            EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldMz)), std::fabs(mz), tolerance);
            const double uy = std::fabs(my) / mply, uz = std::fabs(mz) / mplz;
            governing = std::max({governing, uy, uz, uy * uy + uz});
            if (std::fabs(x - length / 2) < 1) {
                // By name: qL²/8 = 9.0 kNm on pins, qL²/24 = 3.0 kNm clamped.
                EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldMz)),
                            c.clampedBothPlanes ? 3.0 : 9.0, tolerance);
                mid = true;
            }
            ++checked;
        }
        EXPECT_TRUE(mid) << "a section at mid-span";
        EXPECT_GE(checked, 5);
        CKsRecord* result = Member()->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), governing, 0.005 * governing);
    }
}
