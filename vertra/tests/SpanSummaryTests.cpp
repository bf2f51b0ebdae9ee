// The span summaries of a design run (the results' span table and the report's "Sammendrag av
// snittkrefter fra alle bruddkombinasjoner") read each span from inside it: a load on a node is
// the same line whether it was typed at x = 0 of the span after the node or at x = L of the span
// before, and each span's figures are those of its own side of the node.
//
// Hand values: a continuous beam on rigid supports at every node, one EI, by slope-deflection
// (the three-moment equation written for the node rotations), with a couple at a node as a load
// on that node's rotation; N per span by statics from the top down.

#include "BeamFixture.h"
#include "DesignRunFixture.h"
#include "VertraFixture.h"
#include "VertraModel.h"

#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KombStlBjRec.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsRecordList.h"
#include "PrintChoiceRecords.h"
#include "StaBjeUtsReport.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalGeomKBRec.h"
#include "StavKBList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using vertratest::userEdit;
using K = CKnuteOpplKBElem;
using S = CFeltKreftKBRec;

constexpr int tableHEB = 1;
constexpr int gradeS355 = 3;

// One span of the hand solution: moments sagging positive (kNm), shears dM/dx (kN), the largest
// sagging moment and where it stands (mm).
struct HandSpan {
    double m0, m1, v0, v1, mMax, xMax;
};

// Equal EI, every node held against deflection and free to turn; a uniform load (kN/m) on each
// span; couples (kNm, anticlockwise) at the nodes.
std::vector<HandSpan> ContinuousBeam(const std::vector<double>& lengths, const std::vector<double>& loads,
                                     const std::vector<double>& couples)
{
    const std::size_t n = lengths.size() + 1;
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (std::size_t e = 0; e + 1 < n; ++e) {
        const double L = lengths[e] / 1000, q = loads[e];
        a[e][e] += 4 / L, a[e][e + 1] += 2 / L, a[e + 1][e] += 2 / L, a[e + 1][e + 1] += 4 / L;
        // The clamped span's end moments qL²/12 turn its ends inwards.
        a[e][n] -= q * L * L / 12, a[e + 1][n] += q * L * L / 12;
    }
    for (std::size_t j = 0; j < n; ++j)
        a[j][n] += couples[j];
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t r = 0; r < n; ++r)
            if (r != i) {
                const double f = a[r][i] / a[i][i];
                for (std::size_t c = i; c <= n; ++c)
                    a[r][c] -= f * a[i][c];
            }
    std::vector<HandSpan> spans;
    for (std::size_t e = 0; e + 1 < n; ++e) {
        const double L = lengths[e] / 1000, q = loads[e];
        const double t0 = a[e][n] / a[e][e], t1 = a[e + 1][n] / a[e + 1][e + 1];
        const double start = (4 * t0 + 2 * t1) / L + q * L * L / 12, end = (2 * t0 + 4 * t1) / L - q * L * L / 12;
        HandSpan s{-start, end, 0, 0, 0, 0};
        s.v0 = (s.m1 - s.m0) / L + q * L / 2;
        s.v1 = s.v0 - q * L;
        const double x = q > 0 ? s.v0 / q : -1;
        if (x > 0 && x < L) {
            s.mMax = s.m0 + s.v0 * x - q * x * x / 2;
            s.xMax = 1000 * x;
        } else {
            s.mMax = std::max(s.m0, s.m1);
            s.xMax = s.m0 >= s.m1 ? 0 : lengths[e];
        }
        spans.push_back(s);
    }
    return spans;
}

// Three 5 m spans of HE 300 B S355 on four supports, held in both planes at every node; one load
// case in one ultimate combination at 1.0.
class SpanSummaryTest : public vertratest::DesignRunFixture {
protected:
    static constexpr float span = 5000;   // mm
    void SetUp() override
    {
        DesignRunFixture::SetUp();
        KsBeamReportGenerator::Install();
    }
    void Build()
    {
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        for (int i = 0; i < 3; ++i)
            beam.AppendSpan(span);
        beam.SetSupport(0, K::pinned);
        for (int j = 1; j <= 3; ++j)
            beam.SetSupport(j, K::roller);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(tableHEB, "HE300B")));
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (int i = 0; i < 3; ++i)
            members->AssignGeometry(beam.Span(i), geometry);
        load = beam.AddLoadCase("Last");
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        uls->SetFieldString("Brudd", CKombKsRec::fieldName);
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStaBjeBerRec::fieldPlanes, 1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    }
    CFeltKreftKBRec* Summary(int i, CKsRecord* combination, int index)
    {
        CKsRecordList* list = beam.Span(i)->GetList(KsList::spanForces);
        CKsRecord* record = index < 0 ? KsResultList::Find(list, combination) : list->GetRecord(index);
        return dynamic_cast<CFeltKreftKBRec*>(record);
    }
    // The report's ultimate summary, as the printer file lists it: from its title to the next
    // heading.
    std::string SummaryReport()
    {
        auto* print = dynamic_cast<CStalBjUtsRec*>(List(KsList::printSelection)->GetRecord(0));
        for (int id = 0; id < CStaBjeUtsRec::fieldCount; ++id)
            if (print->GetFieldType(id) == ksTypeInt || print->GetFieldType(id) == ksTypeBool)
                print->SetFieldInt(id == CStaBjeUtsRec::fieldUlsSummary ? 1 : 0, id);
        print->SetFieldInt(0, CStalBjUtsRec::fieldUtilisations);
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        std::unique_ptr<CTovPrintFile> file(print->GenerateReport());
        std::string listing;
        EXPECT_TRUE(file && KsPrint::Dump(*file->Target(), listing));
        const std::size_t title = listing.find("\"Sammendrag av snittkrefter fra alle bruddkombinasjoner\"");
        if (title == std::string::npos)
            return {};
        return listing.substr(title, listing.find(" Overskrift ", title) - title);
    }

    // The values of each span's row of the printed summary, in print order; the mark as 0.
    static std::vector<std::vector<double>> PrintedRows(const std::string& listing, int spans)
    {
        std::vector<std::string> texts;
        std::istringstream in(listing);
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t open = line.find(" TekstVedTab \"");
            if (open == std::string::npos)
                continue;
            const std::size_t from = open + 14;
            texts.push_back(line.substr(from, line.find('"', from) - from));
        }
        std::vector<std::vector<double>> rows;
        for (int i = 1; i <= spans; ++i) {
            const auto at = std::find(texts.begin(), texts.end(), std::to_string(i));
            if (texts.end() - at < 15)
                return rows;
            std::vector<double> row;
            for (auto t = at + 1; t != at + 15; ++t)
                row.push_back(std::strtod(t->c_str(), nullptr));
            rows.push_back(row);
        }
        return rows;
    }

    CLastKBRec* load = nullptr;
    CKombKBRec* uls = nullptr;
};

}  // namespace

// Three lines, each with its node loads typed at x = 0 of the span after the node and at x = L of
// the span before: every field of every span's summary (the combination's and the ultimate
// envelope's) agrees between the typings, the printed summary is the same text, and each span
// prints the hand values of its own side of the node (the table's signs: moments sagging
// positive, the shear dM/dx, compression negative; in the horizontal plane Mz the other way).
TEST_F(SpanSummaryTest, ANodesLoadIsReadInsideEachSpanHoweverItWasTyped)
{
    struct NodeLoad {
        int node;        // 1 or 2: the inner supports
        int kind;        // CEnkLastKsRec::kind...
        float value;     // kN or kNm
        int direction;   // 0 the kind's own
    };
    struct Case {
        const char* name;
        float q;                      // kN/m on every span
        std::vector<double> qy;       // kN/m across, per span
        float top;                    // kN along the axis at the line's end, towards its start
        std::vector<NodeLoad> loads;
        std::vector<double> couples;  // kNm at the nodes, anticlockwise, for the hand solution
        std::vector<double> axial;    // kN of compression per span, by statics
    };
    const Case cases[] = {
        // Span 2 starts at −33.83 kNm, not span 1's end 6.17, its largest moment −2.03 at 3 567.
        {"N 300, q 5, a couple of 40 kNm on the first inner support", 5, {0, 0, 0}, 300,
         {{1, CEnkLastKsRec::kindMoment, 40, 0}}, {0, 40, 0, 0}, {300, 300, 300}},
        {"floor loads of 600 and 450 kN, 150 at the top", 5, {0, 0, 0}, 150,
         {{1, CEnkLastKsRec::kindAxial, -600, 0}, {2, CEnkLastKsRec::kindAxial, -450, 0}}, {0, 0, 0, 0},
         {1200, 600, 150}},
        // Span 2 starts under qL/2 = 25 kN: the 50 kN goes straight into the support.
        {"50 kN on a support, q 10", 10, {0, 0, 0}, 0, {{1, CEnkLastKsRec::kindPoint, 50, 0}}, {0, 0, 0, 0},
         {0, 0, 0}},
        // Across a laterally held node: span 2's largest shear across is its own 27.5 kN, not the
        // 77.5 on the node's other side of the 50 kN.
        {"50 kN across a laterally held node, q_y 10 / 10 / 4", 5, {10, 10, 4}, 0,
         {{1, CEnkLastKsRec::kindPoint, 50, CEnkLastKsRec::directionY}}, {0, 0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::vector<float>>> read;   // typing, span, the fields of both records
        std::vector<std::string> printed;
        for (int typing = 0; typing < 2; ++typing) {
            SCOPED_TRACE(typing == 0 ? "typed at x = 0 of the span after the node" : "typed at x = L of the span before");
            Build();
            for (int i = 0; i < 3; ++i) {
                beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, c.q);
                if (c.qy[static_cast<std::size_t>(i)] != 0)
                    beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, static_cast<float>(c.qy[static_cast<std::size_t>(i)]),
                                 0.0f, CEnkLastKsRec::directionY);
            }
            if (c.top != 0)
                beam.AddLoad(load, CEnkLastKsRec::kindAxial, 2, -c.top, span);
            for (const NodeLoad& l : c.loads)
                beam.AddLoad(load, l.kind, typing == 0 ? l.node : l.node - 1, l.value, typing == 0 ? 0.0f : span,
                             l.direction);
            const int state = Calculate();
            ASSERT_TRUE(state & CStalBjUtsRec::designValid) << state << ::testing::PrintToString(Texts());
            std::vector<std::vector<float>> spans;
            for (int i = 0; i < 3; ++i) {
                std::vector<float> fields;
                for (CFeltKreftKBRec* s : {Summary(i, uls, -1), Summary(i, nullptr, 0)}) {
                    ASSERT_NE(s, nullptr);
                    for (int id = S::fieldMomentPosition; id <= S::fieldVyMin; ++id)
                        fields.push_back(id == S::fieldMark ? (s->GetFieldString(id) == "**" ? 1.0f : 0.0f)
                                                            : s->GetFieldFloat(id));
                }
                spans.push_back(fields);
            }
            read.push_back(spans);
            printed.push_back(SummaryReport());
        }
        // Both typings alike: positions within a millimetre (the sections beside the load differ
        // by 0.3 mm), forces within 0.01.
        for (int i = 0; i < 3; ++i)
            for (std::size_t f = 0; f < read[0][static_cast<std::size_t>(i)].size(); ++f) {
                const int id = S::fieldMomentPosition + static_cast<int>(f % 14);
                const bool position = id == S::fieldMomentPosition || id == S::fieldMzMaxPosition ||
                                      id == S::fieldMzMinPosition;
                EXPECT_NEAR(read[0][static_cast<std::size_t>(i)][f], read[1][static_cast<std::size_t>(i)][f],
                            position ? 1.0 : 0.01)
                    << "span " << i + 1 << " field " << id << (f < 14 ? " of the combination" : " of the envelope");
            }
        EXPECT_EQ(printed[0], printed[1]);

        // Each span's printed row against the hand values, to the printed decimal.
        const std::vector<double> lengths(3, span);
        const std::vector<HandSpan> vertical = ContinuousBeam(lengths, std::vector<double>(3, c.q), c.couples);
        const std::vector<HandSpan> across = ContinuousBeam(lengths, c.qy, {0, 0, 0, 0});
        const std::vector<std::vector<double>> rows = PrintedRows(printed[0], 3);
        ASSERT_EQ(rows.size(), 3u) << printed[0];
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("span " + std::to_string(i + 1));
            const std::vector<double>& r = rows[i];
            const HandSpan& h = vertical[i];
            const HandSpan& y = across[i];
            // x, Mf, Vv, Mv, Vh, Mh, the mark, N, x, Mz+, x0, Mz-, Vy+, Vy-.
            EXPECT_NEAR(r[0], h.xMax, 1.0) << "x";
            EXPECT_NEAR(r[1], h.mMax, 0.051) << "Mf";
            EXPECT_NEAR(r[2], h.v0, 0.051) << "Vv";
            EXPECT_NEAR(r[3], h.m0, 0.051) << "Mv";
            EXPECT_NEAR(r[4], h.v1, 0.051) << "Vh";
            EXPECT_NEAR(r[5], h.m1, 0.051) << "Mh";
            EXPECT_NEAR(r[7], -c.axial[i], 0.051) << "N";
            if (y.v0 == 0 && y.v1 == 0)
                continue;
            // Across, the extremes stand at the sections, 250 mm apart: the least moment is found
            // within half of that, and short of the hand value by at most q·(125 mm)²/2.
            EXPECT_NEAR(r[9], -std::min(y.m0, y.m1), 0.051) << "Mz+";
            EXPECT_NEAR(r[10], y.xMax, 125.0) << "x0";
            EXPECT_NEAR(r[11], -y.mMax, 0.051 + c.qy[i] * 0.125 * 0.125 / 2) << "Mz-";
            EXPECT_NEAR(r[12], y.v0, 0.051) << "Vy+";
            EXPECT_NEAR(r[13], y.v1, 0.051) << "Vy-";
        }
    }
}
