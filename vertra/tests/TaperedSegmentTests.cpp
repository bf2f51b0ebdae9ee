// A tapered segment through the program's calculation: the statics go along its length, in first
// and in second order alike, and the design, which would check every section with one end's
// profile, is refused with a message that names the span.
//
// The beam: a propped cantilever of 8 m (built in at A, pinned at B) under 10 kN/m, one segment
// from IPE 400 at A to IPE 200 at B (or turned), as a file brings it. Between the ends every
// dimension varies linearly, the two IPE taken as alike in shape, so I(x)^¼ is linear from end to
// end. Root moment by the flexibility method, B's reaction the redundant:
// R = −∫M0·m/EI dx / ∫m²/EI dx with M0 = −q(L − x)²/2 and m = L − x, M_A = −qL²/2 + R·L;
// the integrals by Simpson's rule on 4000 intervals. IPE 400 / IPE 200 (EN 10365): I_y = 23130 /
// 1943 cm⁴; the closed form takes the program's table constants, held to these within 0.5 %.

#include "BeamFixture.h"
#include "DesignRunFixture.h"
#include "VertraFixture.h"
#include "VertraModel.h"

#include "BjelkeDocument.h"
#include "DesignRun.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KsMessages.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalGeomKBRec.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
using vertratest::userEdit;
using K = CKnuteOpplKBElem;

constexpr double q = 10.0;      // N/mm
constexpr float span = 8000.0f;  // mm

// M_A (kNm, its magnitude) of the propped cantilever whose I^¼ runs linearly from i0 at A to i1 at B.
double RootMoment(double i0, double i1)
{
    const double l = span;
    const int n = 4000;
    const double h = l / n;
    double flexM0 = 0, flexM = 0;
    for (int k = 0; k <= n; ++k) {
        const double x = k * h, t = x / l;
        const double s = std::pow(i0, 0.25) + (std::pow(i1, 0.25) - std::pow(i0, 0.25)) * t;
        const double i = s * s * s * s;
        const double m0 = -q * (l - x) * (l - x) / 2, m = l - x;
        const double w = (k == 0 || k == n) ? 1 : (k % 2 ? 4 : 2);
        flexM0 += w * m0 * m / i;
        flexM += w * m * m / i;
    }
    const double r = -flexM0 / flexM;
    return std::fabs(-q * l * l / 2 + r * l) / 1e6;
}

class TaperedSegmentTest : public vertratest::DesignRunFixture {
protected:
    // One span of 8 m, A built in, B pinned; its segment tapers from the profile `from` at A to
    // `to` at B, the end geometry stored as a file stores it; 10 kN/m in an ultimate combination.
    // The statics alone unless the design is asked for.
    void Build(const char* from, const char* to, int spans = 1)
    {
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        for (int i = 0; i < spans; ++i)
            beam.AppendSpan(span);
        beam.SetSupport(0, K::fixed);
        root->SetNationalAnnex(0, 0);
        start = AddProfile(from);
        end = AddProfile(to);
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (int i = 0; i < spans; ++i)
            members->AssignGeometry(beam.Span(i), start);
        CKsRecordList* segments = beam.Span(spans - 1)->GetList(KsList::segments);
        ASSERT_EQ(segments->GetCount(), 1);
        segments->GetRecord(0)->SetFieldRecord(end, CStavAvsVariabRec::fieldEndGeometry);
        CLastKBRec* load = beam.AddLoadCase("Last");
        for (int i = 0; i < spans; ++i)
            beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, static_cast<float>(q));
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStalBjeBerRec::fieldDesign, 0);
    }
    CStalGeomKBRec* AddProfile(const char* name)
    {
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        EXPECT_TRUE(geometry->SetProfile(Row(4, name)));
        geometry->ChangeFieldString(name, userEdit, nullptr, CTGeomKsRec::fieldName);
        return geometry;
    }
    // The magnitude of the combination's moment about y at the span's section nearest x (kNm).
    double Moment(float x)
    {
        CKsTverrElem* section = beam.Span(0)->FindNearestSection(x);
        float position = 0;
        auto* forces = section ? dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(uls, -1, position)) : nullptr;
        if (!forces)
            return NAN;
        return std::max(std::fabs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMax)),
                        std::fabs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMin)));
    }

    CStalGeomKBRec* start = nullptr;
    CStalGeomKBRec* end = nullptr;
    CKombKBRec* uls = nullptr;
};
}  // namespace

// The root moment of the tapered beam against the integrated flexibility, within 0.5 %, in first
// order and in second order at N = 0, which agree within 0.01 %; tapered down it read 80.0 kNm
// (the whole span as IPE 400) in first order and 149.2 kNm in second order (each half as its
// nearer end).
TEST_F(TaperedSegmentTest, ATaperedSpanIsAnalysedAlongItsLength)
{
    struct Row {
        const char* name;
        const char* from;
        const char* to;
        double publishedFrom, publishedTo;  // mm⁴
    };
    const Row rows[] = {
        {"IPE 400 at the root to IPE 200", "IPE400", "IPE200", 23130e4, 1943e4},
        {"IPE 200 at the root to IPE 400", "IPE200", "IPE400", 1943e4, 23130e4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build(row.from, row.to);
        const double i0 = start->GetFieldFloat(CTGeomKsRec::fieldI), i1 = end->GetFieldFloat(CTGeomKsRec::fieldI);
        EXPECT_NEAR(i0, row.publishedFrom, 0.005 * row.publishedFrom);
        EXPECT_NEAR(i1, row.publishedTo, 0.005 * row.publishedTo);
        const double exact = RootMoment(i0, i1);
        double moments[2] = {0, 0};
        for (int secondOrder : {0, 1}) {
            SCOPED_TRACE(secondOrder ? "second order" : "first order");
            Set(CStaBjeBerRec::fieldSecondOrder, secondOrder);
            ASSERT_NE(Calculate(), 0) << ::testing::PrintToString(Texts());
            moments[secondOrder] = Moment(0);
            EXPECT_NEAR(moments[secondOrder], exact, 0.005 * exact);
        }
        EXPECT_NEAR(moments[1], moments[0], 1e-4 * moments[0]) << "first and second order at N = 0";
    }
}

// With the design on, a span with a tapered segment is refused, named by its number, and nothing
// entered is changed; its statics alone run.
TEST_F(TaperedSegmentTest, TheDesignOfATaperedSpanIsRefusedByName)
{
    Build("IPE400", "IPE200", 2);
    Set(CStalBjeBerRec::fieldDesign, 1);
    EXPECT_EQ(Calculate(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{FormatMessageId(KsBeamDesign::msgTaperedSpan, "2"),
                                                 KsStringTable::Load(CBjelkeDocument::calcFailedId)}));
    EXPECT_NE(Texts().front().find("Felt 2 "), std::string::npos);
    CKsRecord* segment = beam.Span(1)->GetList(KsList::segments)->GetRecord(0);
    EXPECT_EQ(segment->GetFieldRecord(CStavAvsVariabRec::fieldEndGeometry), end);
    EXPECT_EQ(segment->GetFieldRecord(CStavAvsVariabRec::fieldGeometry), start);

    Set(CStalBjeBerRec::fieldDesign, 0);
    EXPECT_NE(Calculate(), 0) << ::testing::PrintToString(Texts());
}
