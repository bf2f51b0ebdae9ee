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
    KsSystemFactor factor;

    SolveStatus Solve(bool secondOrder = false, bool initialCurvature = false)
    {
        bool rebuild = true;
        return KsSystemSolver(nodes, elements).SolveBending(forces, 0, secondOrder, initialCurvature, rebuild, factor, w);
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
        bool secondOrder = false;
        bool factorKept = false;   // the system is sound, the pattern's loads are not
    };
    // A cantilever under half its element's Euler load: the element still has a stiffness, but
    // the system is past the cantilever's buckling load (a quarter of it) and loses definiteness.
    Beam buckled{{Node(true, true), Node(false, false)}, {Element(5000)}, {CKsMatrise(2, KsSystemSolver::tableColumns)}, {}, {}};
    const double halfEuler = 0.5 * M_PI * M_PI * E * I / (5000.0 * 5000.0);  // N
    buckled.forces[0].At(0, KsSystemSolver::colAxial) = halfEuler;  // nodal forces: compression
    buckled.forces[0].At(1, KsSystemSolver::colAxial) = -halfEuler;
    Beam notANumber{{Node(true, true), Node(true, false)}, {Element(5000)}, {FixedEnd<CJevnLastKBRec>(5000, 0, 12)}, {}, {}};
    notANumber.forces[0].At(1, KsSystemSolver::colShear2) = std::nan("");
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
        {"second order past the cantilever's buckling load", buckled, SolveStatus::negativePivot, 3, 1862, true},
        {"a load that is not a number", notANumber, SolveStatus::zeroPivot, 1, 1860, false, true},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool rebuild = true;
        const KsSystemSolver solver(row.beam.nodes, row.beam.elements);
        const SolveStatus status =
            solver.SolveBending(row.beam.forces, 0, row.secondOrder, false, rebuild, row.beam.factor, row.beam.w);
        EXPECT_EQ(static_cast<int>(status), static_cast<int>(row.expected));
        // Only a good factorisation clears the flag; after a failed one nothing is factored, so
        // a later pattern cannot solve with what an earlier factor held.
        EXPECT_EQ(rebuild, !row.factorKept);
        EXPECT_EQ(row.beam.factor.IsFactored(), row.factorKept);
        if (!row.factorKept) {
            rebuild = false;
            EXPECT_NE(solver.SolveBending(row.beam.forces, 0, row.secondOrder, false, rebuild, row.beam.factor, row.beam.w),
                      SolveStatus::ok);
        }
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
    EXPECT_EQ(KsSystemSolver(beam.nodes, beam.elements).SolveBending(beam.forces, 0, true, false, rebuild, beam.factor, beam.w),
              SolveStatus::noBendingStiffness);
    EXPECT_EQ(AnalysisErrorCode(SolveStatus::noBendingStiffness).messageId, 1862);
}

// Axial: a bar fixed at one end under an axial end force stretches by N·L/(E·A); a bar with no
// axial restraint fails the solve instead of using what an earlier factor gave.
TEST(SystemSolverTest, AxialSystem)
{
    std::vector<SystemNode> nodes{Node(true, true), Node(false, false)};
    std::vector<SystemElement> elements{Element(4000)};
    std::vector<CKsMatrise> forces{CKsMatrise(2, KsSystemSolver::tableColumns)};
    forces[0].At(1, KsSystemSolver::colAxial) = -50000.0;  // fixed-end force of a 50 kN pull at the end
    std::vector<double> u;
    KsSystemFactor factor;
    bool rebuild = true;
    ASSERT_EQ(KsSystemSolver(nodes, elements).SolveAxial(forces, rebuild, factor, u), SolveStatus::ok);
    EXPECT_FALSE(rebuild);
    EXPECT_NEAR(u[1], 50000.0 * 4000 / (E * A), 1e-12);
    EXPECT_NEAR(KsSystemSolver::NodeForce(forces, 0, KsSystemSolver::colAxial), -50000.0, 1e-6);

    nodes[0].fixedAxial = false;
    rebuild = true;
    const SolveStatus status = KsSystemSolver(nodes, elements).SolveAxial(forces, rebuild, factor, u);
    EXPECT_NE(status, SolveStatus::ok);
    EXPECT_NE(AnalysisErrorCode(status).code, 0);
    EXPECT_TRUE(rebuild);
    EXPECT_FALSE(factor.IsFactored());
}

// A bar fixed at both ends, 1000 + 2000 + 1000 mm, pulled by P = 30 kN at x = a = 1000: the ends
// share P as P·b/L and P·a/L (b = L − a). With the middle bar 1e12 times softer than its
// neighbour, the elimination would lose it in round-off and refuses instead.
TEST(SystemSolverTest, AxialSystemOfSeveralElements)
{
    std::vector<SystemNode> nodes{Node(true, true), Node(false, false), Node(false, false), Node(true, true)};
    std::vector<SystemElement> elements{Element(1000), Element(2000), Element(1000)};
    std::vector<CKsMatrise> forces(3, CKsMatrise(2, KsSystemSolver::tableColumns));
    const double P = 30000.0;
    forces[0].At(1, KsSystemSolver::colAxial) = -P;
    std::vector<double> u;
    KsSystemFactor factor;
    bool rebuild = true;
    ASSERT_EQ(KsSystemSolver(nodes, elements).SolveAxial(forces, rebuild, factor, u), SolveStatus::ok);
    EXPECT_NEAR(KsSystemSolver::NodeForce(forces, 0, KsSystemSolver::colAxial), -P * 3000 / 4000, 1e-6);
    EXPECT_NEAR(KsSystemSolver::NodeForce(forces, 3, KsSystemSolver::colAxial), -P * 1000 / 4000, 1e-6);
    EXPECT_NEAR(u[1], P * 3000 / 4000 * 1000 / (E * A), 1e-12);

    elements[1].area = A * 1e-12;
    rebuild = true;
    EXPECT_EQ(KsSystemSolver(nodes, elements).SolveAxial(forces, rebuild, factor, u), SolveStatus::nearlySingular);
    EXPECT_EQ(AnalysisErrorCode(SolveStatus::nearlySingular).messageId, 1861);
}

// Long models through the banded factor, against closed forms: a simply supported 6000 mm beam in
// sixty elements under 10 kN/m, midspan moment qL²/8 and deflection 5qL⁴/(384EI); ten equal
// spans of 6000 mm in four elements each under 10 kN/m, support moments from the three-moment
// equation M(i−1) + 4M(i) + M(i+1) = −qL²/2 (Clapeyron; end supports M = 0), the middle ones
// near −qL²/12 of an endless beam. With exact fixed-end forces the nodal values are exact.
TEST(SystemSolverTest, LongBeamsGiveTheClosedForms)
{
    const double q = 10.0, L = 6000.0;   // N/mm, mm
    Beam simple;
    for (int k = 0; k < 60; ++k) {
        simple.elements.push_back(Element(100));
        simple.forces.push_back(FixedEnd<CJevnLastKBRec>(100, 0, 10));
    }
    for (int j = 0; j <= 60; ++j)
        simple.nodes.push_back(Node(j == 0 || j == 60, false));
    ASSERT_EQ(simple.Solve(), SolveStatus::ok);
    EXPECT_NEAR(simple.EndMomentKNm(29), q * L * L / 8 / 1e6, 1e-6);
    EXPECT_NEAR(simple.StartMomentKNm(30), q * L * L / 8 / 1e6, 1e-6);
    EXPECT_NEAR(std::fabs(simple.w[60]), 5 * q * std::pow(L, 4) / (384 * E * I), 1e-9);
    EXPECT_NEAR(simple.ReactionKN(0), q * L / 2 / 1e3, tolKN);

    const int spans = 10, cuts = 4;
    Beam continuous;
    for (int k = 0; k < spans * cuts; ++k) {
        continuous.elements.push_back(Element(L / cuts));
        continuous.forces.push_back(FixedEnd<CJevnLastKBRec>(L / cuts, 0, 10));
    }
    for (int j = 0; j <= spans * cuts; ++j)
        continuous.nodes.push_back(Node(j % cuts == 0, false));
    ASSERT_EQ(continuous.Solve(), SolveStatus::ok);
    // The three-moment equations of the nine interior supports by elimination (N·mm).
    std::vector<double> diag(spans - 1, 4.0), rhs(spans - 1, -q * L * L / 2), m(spans - 1);
    for (int i = 1; i < spans - 1; ++i) {
        const double f = 1.0 / diag[i - 1];
        diag[i] -= f;
        rhs[i] -= f * rhs[i - 1];
    }
    for (int i = spans - 2; i >= 0; --i)
        m[i] = (rhs[i] - (i + 1 < spans - 1 ? m[i + 1] : 0.0)) / diag[i];
    for (int i = 1; i < spans; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(continuous.EndMomentKNm(i * cuts - 1), m[i - 1] / 1e6, 1e-6);
        EXPECT_NEAR(continuous.StartMomentKNm(i * cuts), m[i - 1] / 1e6, 1e-6);
    }
    EXPECT_NEAR(continuous.EndMomentKNm(5 * cuts - 1), -q * L * L / 12 / 1e6, 0.01 * q * L * L / 12 / 1e6);
}

namespace {
// A stiff beam (I = 1e12 mm⁴, the second-order change below 1e-5) of equal elements, each under
// a uniform load q0 and a compression N (nodal axial forces).
Beam StiffBeam(std::vector<SystemNode> nodes, int elements, double length, float q0, double n)
{
    Beam beam;
    beam.nodes = std::move(nodes);
    for (int k = 0; k < elements; ++k) {
        SystemElement e = Element(length);
        e.inertia[0] = e.inertia[1] = 1e12;
        beam.elements.push_back(e);
        beam.forces.push_back(FixedEnd<CJevnLastKBRec>(length, 0, q0));
        beam.forces.back().At(0, KsSystemSolver::colAxial) = -n;
        beam.forces.back().At(1, KsSystemSolver::colAxial) = n;
    }
    return beam;
}
}

// The initial curvature is added to the loads, never a minimum in their place: on a simply
// supported span L = 6000 mm in six elements (buckling length P = L) the bow e0 = L·(e0/L) of
// EN 1993-1-1 Table 5.1 under N = −100 kN adds its equivalent uniform load 8·|N|·e0/L², so the
// midspan moment is q0·L²/8 + |N|·e0 and each reaction (q0 + 8|N|e0/L²)·L/2, whatever the loads
// (1 N/mm gives 4.5 kNm, above the old minimum |N|·L/200 = 3 kNm, and still takes the bow), on the
// side the caller gives the stretch, whichever way the loads point (none given: downward). The
// ratio is the caller's: Table 5.1's elastic and plastic columns for curves a0 to d. The element
// is stiff (N/N_cr ≈ 2e-6), so the first-order values hold to the tolerance.
TEST(SystemSolverTest, InitialCurvatureIsAddedWithTheBowOfItsCurve)
{
    const double L = 6000.0;
    struct Row {
        const char* name;
        float q0;                   // N/mm
        double n;                   // N, compression negative
        bool initialCurvature;
        double ratio;               // e0/L given to the elements
        double e0;                  // mm, the bow expected to act (0: none)
        std::vector<double> sides{};  // given to the stretches (empty: none given)
    };
    const Row rows[] = {
        {"compression of 1 N: unchanged", 1.0f, -1.0, true, 1 / 200.0, 0},
        {"tension: unchanged", 1.0f, 1e5, true, 1 / 200.0, 0},
        {"option off: unchanged", 1.0f, -1e5, false, 1 / 200.0, 0},
        {"curve a0 elastic, loads above the bow", 1.0f, -1e5, true, 1 / 350.0, L / 350},
        {"curve b elastic", 1.0f, -1e5, true, 1 / 250.0, L / 250},
        {"curve c plastic", 1.0f, -1e5, true, 1 / 150.0, L / 150},
        {"curve d plastic, small loads", 0.1f, -1e5, true, 1 / 100.0, L / 100},
        {"upward loads, no side given: the bow downward", -1.0f, -1e5, true, 1 / 200.0, L / 200},
        {"upward loads, bowed downward", -1.0f, -1e5, true, 1 / 200.0, L / 200, {1}},
        {"downward loads, bowed upward", 1.0f, -1e5, true, 1 / 200.0, -L / 200, {-1}},
        {"the stretch given no side: unchanged", 1.0f, -1e5, true, 1 / 200.0, 0, {0}},
        {"no transverse load: the bow alone", 0.0f, -1e5, true, 1 / 300.0, L / 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<SystemNode> nodes(7, Node(false, false));
        nodes.front() = nodes.back() = Node(true, false);
        Beam beam = StiffBeam(nodes, 6, L / 6, row.q0, row.n);
        for (SystemElement& e : beam.elements)
            e.bowRatio[0] = row.ratio;
        ASSERT_TRUE(KsSystemSolver::FillInitialCurvature(beam.nodes, beam.elements, std::vector<int>(6, 0)));
        EXPECT_DOUBLE_EQ(beam.elements[2].imperfectionLength[0], L);
        EXPECT_DOUBLE_EQ(beam.elements[2].bowRatio[0], row.ratio);
        std::vector<double> bowLoads;
        bool rebuild = true;
        KsSystemSolver solver(beam.nodes, beam.elements);
        solver.KeepBowLoads(&bowLoads);
        if (!row.sides.empty())
            solver.SetBowDirections(0, row.sides);
        ASSERT_EQ(solver.SolveBending(beam.forces, 0, true, row.initialCurvature, rebuild, beam.factor, beam.w),
                  SolveStatus::ok);
        const double nAbs = std::fabs(row.n);
        const double qBow = 8 * nAbs * row.e0 / (L * L);   // N/mm
        EXPECT_NEAR(beam.EndMomentKNm(2), (row.q0 * L * L / 8 + nAbs * row.e0) / 1e6, 1e-4);
        EXPECT_NEAR(beam.ReactionKN(0), (row.q0 + qBow) * L / 2 / 1e3, 1e-4);
        EXPECT_NEAR(beam.ReactionKN(6), (row.q0 + qBow) * L / 2 / 1e3, 1e-4);
        ASSERT_EQ(bowLoads.size(), 12u);
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(bowLoads[static_cast<std::size_t>(2 * k)], qBow, 1e-12) << "element " << k;
    }
}

// The bow's side belongs to the stretch between the plane's displacement restraints, as the
// caller gives it by the stretch's number, whatever the loads; a node held only in the other plane
// (a lateral support) does not end the stretch, nor does a hinge, and a stretch given no side
// takes no bow. Each row's expected loads are set by hand into the fixed-end forces of the same
// beam solved without the option (a uniform load of the loads plus the bow, through the float load
// record: to a part in 10^6); every end force must then agree. N = −100 kN, elements of 1000 mm,
// e0/L = 1/250.
TEST(SystemSolverTest, InitialCurvatureBendsEachStretchToItsSide)
{
    const double n = -1e5, ratio = 1 / 250.0;
    struct Row {
        const char* name;
        Beam beam;
        std::vector<int> span;
        std::vector<float> q0;       // N/mm per element
        double p;                    // buckling length given to every element, mm
        std::vector<double> sides;   // per stretch
        std::vector<double> bow;     // the expected bow load per element, N/mm
    };
    // Two spans of 6000, pinned: the first loaded downward with 1 N/mm, the second upward with
    // 0.1 N/mm; bowed against their loads, 8·|N|·(P/250)/P² = 0.5333 N/mm for P = 6000.
    std::vector<SystemNode> twoSpans(13, Node(false, false));
    twoSpans[0] = twoSpans[6] = twoSpans[12] = Node(true, false);
    const double b6 = 8 * 1e5 * ratio / 6000.0;
    // One 6000 stretch over two spans of 3000, the middle node held only laterally: one bow up.
    std::vector<SystemNode> lateral(7, Node(false, false));
    lateral[0] = lateral[6] = Node(true, false);
    lateral[3].fixedDisplacement[1] = true;
    // One span of 6000, clamped at 0 and pinned at 6000, hinged at 3000 (end of element 2);
    // loads 1 N/mm on the first half only: the stretch runs across the hinge, bowed downward.
    std::vector<SystemNode> hinged(7, Node(false, false));
    hinged[0] = Node(true, true);
    hinged[6] = Node(true, false);
    const double b4 = 8 * 1e5 * ratio / 4000.0;
    const std::vector<int> twoSpanSpans{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    const std::vector<float> twoSpanLoads{1, 1, 1, 1, 1, 1, -0.1f, -0.1f, -0.1f, -0.1f, -0.1f, -0.1f};
    Row rows[] = {
        {"two spans, each against its loads", StiffBeam(twoSpans, 12, 1000, 0, n), twoSpanSpans, twoSpanLoads, 6000,
         {-1, 1}, {-b6, -b6, -b6, -b6, -b6, -b6, b6, b6, b6, b6, b6, b6}},
        {"two spans, the first without a side", StiffBeam(twoSpans, 12, 1000, 0, n), twoSpanSpans, twoSpanLoads,
         6000, {0, -1}, {0, 0, 0, 0, 0, 0, -b6, -b6, -b6, -b6, -b6, -b6}},
        {"across a lateral support", StiffBeam(lateral, 6, 1000, 0, n), std::vector<int>{0, 0, 0, 1, 1, 1},
         {1, 1, 1, -0.4f, -0.4f, -0.4f}, 6000, {-1}, {-b6, -b6, -b6, -b6, -b6, -b6}},
        {"across a hinge", StiffBeam(hinged, 6, 1000, 0, n), std::vector<int>(6, 0), {1, 1, 1, 0, 0, 0}, 4000, {1},
         {b4, b4, b4, b4, b4, b4}},
    };
    rows[3].beam.elements[2].endReleased[0] = true;
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(KsSystemSolver::FillInitialCurvature(row.beam.nodes, row.beam.elements, row.span));
        Beam byHand = row.beam;
        for (std::size_t k = 0; k < row.beam.elements.size(); ++k) {
            SystemElement& e = row.beam.elements[k];
            e.imperfectionLength[0] = row.p;
            e.bowRatio[0] = ratio;
            const CKsMatrise load = FixedEnd<CJevnLastKBRec>(1000, 0, row.q0[k]);
            const CKsMatrise both = FixedEnd<CJevnLastKBRec>(1000, 0, static_cast<float>(row.q0[k] + row.bow[k]));
            for (int r = 0; r < 2; ++r)
                for (int c : {KsSystemSolver::colMoment2, KsSystemSolver::colShear2}) {
                    row.beam.forces[k].At(r, c) = load.At(r, c);
                    byHand.forces[k].At(r, c) = both.At(r, c);
                }
        }
        bool rebuild = true;
        KsSystemSolver solver(row.beam.nodes, row.beam.elements);
        solver.SetBowDirections(0, row.sides);
        ASSERT_EQ(solver.SolveBending(row.beam.forces, 0, true, true, rebuild, row.beam.factor, row.beam.w),
                  SolveStatus::ok);
        ASSERT_EQ(byHand.Solve(true, false), SolveStatus::ok);
        for (std::size_t k = 0; k < byHand.forces.size(); ++k)
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < KsSystemSolver::tableColumns; ++c)
                    EXPECT_NEAR(row.beam.forces[k].At(r, c), byHand.forces[k].At(r, c),
                                1e-3 + 1e-6 * std::fabs(byHand.forces[k].At(r, c)))
                        << "element " << k << " row " << r << " column " << c;
    }

    // Without the span data the option cannot be honoured: a refused model, not a silent skip.
    Beam bare = StiffBeam(twoSpans, 12, 1000, 1.0f, n);
    EXPECT_EQ(bare.Solve(true, true), SolveStatus::badModel);
}
