// The displacement method on continuous beams against beam-table closed forms, and the statuses of
// the systems that cannot be solved.

#include "JevnLastKBRec.h"
#include "KsSystemSolver.h"
#include "PunktLastKBRec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr double E = 210000.0;   // N/mm²
constexpr double I = 1e8;        // mm⁴
constexpr double A = 5000.0;     // mm²

SystemElement Element(double length, bool released = false)
{
    SystemElement e;
    e.length = length;
    e.modulus = E;
    e.area = A;
    e.inertia[0] = e.inertia[1] = I;
    e.endReleased[0] = released;
    return e;
}

SystemNode Node(bool displacement, bool rotation)
{
    SystemNode n;
    n.fixedAxial = displacement;
    n.fixedDisplacement[0] = n.fixedDisplacement[1] = displacement;
    n.fixedRotation[0] = n.fixedRotation[1] = rotation;
    return n;
}

// The fixed-end table (2 × 7) of a vertical load of the given kind through its own load record.
template <class T>
CKsMatrise FixedEnd(double length, float x1, float value)
{
    auto load = std::make_unique<T>();
    load->GetRecordInfo();
    load->ApplyDefaults();
    load->SetFieldInt(CEnkLastKsRec::directionZ, CEnkLastKsRec::fieldDirection);
    load->SetFieldFloat(x1, CEnkLastKsRec::fieldX1);
    load->SetFieldFloat(value, CEnkLastKsRec::fieldValue);
    CKsMatrise table;
    load->ComputeFixedEndTable(static_cast<float>(length), table);
    return table;
}

struct Beam {
    std::vector<SystemNode> nodes;
    std::vector<SystemElement> elements;
    std::vector<CKsMatrise> forces;
    std::vector<double> w;
    CKsMatrise inverse;

    SolveStatus Solve()
    {
        bool rebuild = true;
        return KsSystemSolver(nodes, elements).SolveBending(forces, 0, false, rebuild, inverse, w);
    }
    double ReactionKN(int node) const { return KsSystemSolver::NodeForce(forces, node, KsSystemSolver::colShear2) / 1e3; }
    // Section moment (kNm, hogging negative) at the start and the end of element k: the table
    // holds the start moment anticlockwise-positive and the end moment clockwise-positive.
    double StartMomentKNm(int k) const { return -forces[static_cast<std::size_t>(k)].At(0, 0) / 1e6; }
    double EndMomentKNm(int k) const { return forces[static_cast<std::size_t>(k)].At(1, 0) / 1e6; }
};

// Absolute tolerance on forces and moments: the fixed-end tables come from float inputs.
constexpr double tolKN = 1e-4;
}

// Beam tables (e.g. Roark, Table 8.1; Schneider, Bautabellen, Durchlaufträger): two equal spans
// L under q: R = 3qL/8, 10qL/8, 3qL/8, support moment −qL²/8. Propped cantilever: R = 5qL/8 at
// the clamp, 3qL/8 at the prop, clamp moment −qL²/8. Cantilever with P at the tip: −P·L.
TEST(SystemSolverTest, ContinuousBeamsGiveTheBeamTableValues)
{
    struct Row {
        const char* name;
        Beam beam;
        std::vector<double> reactions;   // kN, upward, per node
        int element;                     // the element whose moments are checked
        double startMoment, endMoment;   // kNm
    };
    const double q = 10.0, q2 = 12.0, P = 20.0;  // kN/m = N/mm, kN
    Row rows[] = {
        {"two spans 6000 + 6000, 10 kN/m",
         {{Node(true, false), Node(true, false), Node(true, false)},
          {Element(6000), Element(6000)},
          {FixedEnd<CJevnLastKBRec>(6000, 0, 10), FixedEnd<CJevnLastKBRec>(6000, 0, 10)}, {}, {}},
         {3 * q * 6 / 8, 10 * q * 6 / 8, 3 * q * 6 / 8}, 0, 0.0, -q * 36 / 8},
        {"propped cantilever 5000, 12 kN/m",
         {{Node(true, true), Node(true, false)}, {Element(5000)}, {FixedEnd<CJevnLastKBRec>(5000, 0, 12)}, {}, {}},
         {5 * q2 * 5 / 8, 3 * q2 * 5 / 8}, 0, -q2 * 25 / 8, 0.0},
        {"cantilever 3000, 20 kN at the tip",
         {{Node(true, true), Node(false, false)}, {Element(3000)}, {FixedEnd<CPunktLastKBRec>(3000, 3000, 20)}, {}, {}},
         {P, 0.0}, 0, -P * 3, 0.0},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.beam.Solve(), SolveStatus::ok);
        for (std::size_t j = 0; j < row.reactions.size(); ++j)
            EXPECT_NEAR(row.beam.ReactionKN(static_cast<int>(j)), row.reactions[j], tolKN) << "node " << j;
        EXPECT_NEAR(row.beam.StartMomentKNm(row.element), row.startMoment, tolKN);
        EXPECT_NEAR(row.beam.EndMomentKNm(row.element), row.endMoment, tolKN);
        for (std::size_t k = 0; k < row.beam.forces.size(); ++k) {
            const CKsMatrise& f = row.beam.forces[k];
            EXPECT_EQ(f.At(0, 2), f.At(0, 1));
            EXPECT_EQ(f.At(1, 2), -f.At(1, 1));
        }
        for (std::size_t j = 0; j < row.beam.nodes.size(); ++j) {
            if (row.beam.nodes[j].fixedDisplacement[0]) {
                EXPECT_EQ(row.beam.w[2 * j], 0.0) << "node " << j;
            }
        }
    }
}

// Two spans: the moment is continuous over the middle support, and the tip of a cantilever
// deflects P·L³/(3EI) (same tables).
TEST(SystemSolverTest, DisplacementsAndContinuity)
{
    Beam two{{Node(true, false), Node(true, false), Node(true, false)},
             {Element(6000), Element(6000)},
             {FixedEnd<CJevnLastKBRec>(6000, 0, 10), FixedEnd<CJevnLastKBRec>(6000, 0, 10)}, {}, {}};
    ASSERT_EQ(two.Solve(), SolveStatus::ok);
    EXPECT_NEAR(two.EndMomentKNm(0), two.StartMomentKNm(1), tolKN);
    EXPECT_NEAR(two.w[3], 0.0, 1e-12) << "no rotation over the middle support by symmetry";

    Beam tip{{Node(true, true), Node(false, false)}, {Element(3000)}, {FixedEnd<CPunktLastKBRec>(3000, 3000, 20)}, {}, {}};
    ASSERT_EQ(tip.Solve(), SolveStatus::ok);
    EXPECT_NEAR(std::fabs(tip.w[2]), 20000.0 * 27e9 / (3 * E * I), 1e-9);
}

// A released end under a uniform load carries 1.5 × the fixed-end moment to the other end:
// a clamped-pinned span, clamp moment −qL²/8 (same tables).
TEST(SystemSolverTest, ReleasedEndCarriesItsMomentOver)
{
    Beam beam{{Node(true, true), Node(true, true)}, {Element(5000, true)}, {FixedEnd<CJevnLastKBRec>(5000, 0, 12)}, {}, {}};
    ASSERT_EQ(beam.Solve(), SolveStatus::ok);
    EXPECT_NEAR(beam.StartMomentKNm(0), -12.0 * 25 / 8, tolKN);
    EXPECT_NEAR(beam.EndMomentKNm(0), 0.0, tolKN);
    EXPECT_NEAR(beam.ReactionKN(0), 5 * 12.0 * 5 / 8, tolKN);
    EXPECT_NEAR(beam.ReactionKN(1), 3 * 12.0 * 5 / 8, tolKN);
}

TEST(SystemSolverTest, SystemsThatCannotBeSolvedAnswerTheirStatus)
{
    struct Row {
        const char* name;
        Beam beam;
        SolveStatus expected;
        int code, message;
    };
    Beam tooMany;
    tooMany.nodes.assign(KsSystemSolver::maxNodes + 1, Node(true, false));
    tooMany.elements.assign(KsSystemSolver::maxNodes, Element(100));
    tooMany.forces.assign(KsSystemSolver::maxNodes, CKsMatrise(2, KsSystemSolver::tableColumns));
    Row rows[] = {
        {"mechanism: one pinned support", {{Node(true, false), Node(false, false)}, {Element(3000)},
                                            {FixedEnd<CJevnLastKBRec>(3000, 0, 10)}, {}, {}},
         SolveStatus::zeroPivot, 1, 1860},
        {"more than 500 node copies", tooMany, SolveStatus::tooManyNodes, 5, 1864},
        {"end-force tables missing", {{Node(true, true), Node(true, true)}, {Element(3000)}, {}, {}, {}},
         SolveStatus::badModel, 6, 1865},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool rebuild = true;
        const SolveStatus status =
            KsSystemSolver(row.beam.nodes, row.beam.elements).SolveBending(row.beam.forces, 0, false, rebuild, row.beam.inverse, row.beam.w);
        EXPECT_EQ(static_cast<int>(status), static_cast<int>(row.expected));
        EXPECT_TRUE(rebuild) << "a failed solve keeps the rebuild flag";
        EXPECT_EQ(AnalysisErrorCode(status).code, row.code);
        EXPECT_EQ(AnalysisErrorCode(status).messageId, row.message);
    }
}

// Second order: a compressed element beyond its Euler load has no bending stiffness.
TEST(SystemSolverTest, SecondOrderBeyondTheEulerLoadFails)
{
    Beam beam{{Node(true, true), Node(true, false)}, {Element(5000)}, {CKsMatrise(2, KsSystemSolver::tableColumns)}, {}, {}};
    const double euler = M_PI * M_PI * E * I / (5000.0 * 5000.0);  // N
    beam.forces[0].At(0, KsSystemSolver::colAxial) = 1.01 * euler;  // nodal forces: compression
    beam.forces[0].At(1, KsSystemSolver::colAxial) = -1.01 * euler;
    bool rebuild = true;
    EXPECT_EQ(KsSystemSolver(beam.nodes, beam.elements).SolveBending(beam.forces, 0, true, rebuild, beam.inverse, beam.w),
              SolveStatus::noBendingStiffness);
    EXPECT_EQ(AnalysisErrorCode(SolveStatus::noBendingStiffness).messageId, 1862);
}

// Axial: a bar fixed at one end under an axial end force stretches by N·L/(E·A); a bar with no
// axial restraint fails the solve instead of using what the inverse held.
TEST(SystemSolverTest, AxialSystem)
{
    std::vector<SystemNode> nodes{Node(true, true), Node(false, false)};
    std::vector<SystemElement> elements{Element(4000)};
    std::vector<CKsMatrise> forces{CKsMatrise(2, KsSystemSolver::tableColumns)};
    forces[0].At(1, KsSystemSolver::colAxial) = -50000.0;  // fixed-end force of a 50 kN pull at the end
    std::vector<double> u;
    CKsMatrise inverse;
    bool rebuild = true;
    ASSERT_EQ(KsSystemSolver(nodes, elements).SolveAxial(forces, rebuild, inverse, u), SolveStatus::ok);
    EXPECT_FALSE(rebuild);
    EXPECT_NEAR(u[1], 50000.0 * 4000 / (E * A), 1e-12);
    EXPECT_NEAR(KsSystemSolver::NodeForce(forces, 0, KsSystemSolver::colAxial), -50000.0, 1e-6);

    nodes[0].fixedAxial = false;
    rebuild = true;
    const SolveStatus status = KsSystemSolver(nodes, elements).SolveAxial(forces, rebuild, inverse, u);
    EXPECT_NE(status, SolveStatus::ok);
    EXPECT_NE(AnalysisErrorCode(status).code, 0);
    EXPECT_TRUE(rebuild);
}
