// The dense matrix of the statics: element operations against hand-computed
// values, the three inverses by their properties (A·A⁻¹ ≈ I) and against inverses known from
// outside our code, their failure codes, and the archive form (round trip, fixed bytes, the old
// short form and hostile dimensions). Every expected value below is worked out by hand or taken
// from the closed form named beside it, never from a run of the code.

#include "KsMatrise.h"

#include "KsArchive.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every comparison with NaN is false, even with itself, so NaN appears here only in inputs. An
// expected matrix holding one would fail ExpectMatrixEq against its own copy.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A matrix from its elements, row by row.
CKsMatrise Mat(int rows, int columns, std::initializer_list<double> elements)
{
    // A short list is padded with zeros, so Mat(2, 4, {}) is the 2 × 4 zero matrix, and elements
    // beyond rows × columns are ignored. A miscounted list therefore gives a wrong matrix without
    // any message.
    CKsMatrise m(rows, columns);
    auto it = elements.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            m.At(r, c) = it == elements.end() ? 0.0 : *it++;
    return m;
}

// Writes only the diagonal and relies on the sized constructor to zero the rest, which
// DefaultIsEmptyAndSizedIsZero checks.
CKsMatrise Identity(int n)
{
    CKsMatrise m(n, n);
    for (int i = 0; i < n; ++i)
        m.At(i, i) = 1.0;
    return m;
}

// Same shape, and every element within tol × the largest magnitude of the expected matrix (a
// relative tolerance on the whole matrix; IsNearlyEqualTo's absolute floor of 1e-6 would hide
// errors in flexibilities of order 1e-10).
void ExpectMatrixNear(const CKsMatrise& actual, const CKsMatrise& expected, double tol)
{
    // A failed ASSERT leaves only this helper, and the calling test goes on. It has to come before
    // the loops, which index actual by the shape of expected.
    ASSERT_EQ(actual.GetRows(), expected.GetRows());
    ASSERT_EQ(actual.GetColumns(), expected.GetColumns());
    // The tolerance follows the largest expected magnitude: with 2/3 as the largest element and
    // tol 1e-15, each element may be off by about 6.7e-16. If expected is all zeros the scale
    // stays 0 and the comparison becomes exact.
    double scale = 0.0;
    for (int r = 0; r < expected.GetRows(); ++r)
        for (int c = 0; c < expected.GetColumns(); ++c)
            scale = std::max(scale, std::fabs(expected.At(r, c)));
    for (int r = 0; r < expected.GetRows(); ++r)
        for (int c = 0; c < expected.GetColumns(); ++c)
            EXPECT_NEAR(actual.At(r, c), expected.At(r, c), tol * scale) << "element (" << r << ", " << c << ")";
}

// Exact comparison, meant for values that need no rounding or are merely copied. Since −0.0 ==
// 0.0, a lost sign of zero passes here, and RoundTrip checks that sign separately.
void ExpectMatrixEq(const CKsMatrise& actual, const CKsMatrise& expected)
{
    ASSERT_EQ(actual.GetRows(), expected.GetRows());
    ASSERT_EQ(actual.GetColumns(), expected.GetColumns());
    for (int r = 0; r < expected.GetRows(); ++r)
        for (int c = 0; c < expected.GetColumns(); ++c)
            EXPECT_EQ(actual.At(r, c), expected.At(r, c)) << "element (" << r << ", " << c << ")";
}

// Rotational stiffness of a continuous beam on pinned supports, spans of equal EI/L, one
// rotation per support (slope-deflection: a span contributes EI/L·[[4, 2], [2, 4]]). Symmetric,
// positive definite and tridiagonal.
CKsMatrise ContinuousBeamRotations(int spans, double eiOverL)
{
    CKsMatrise k(spans + 1, spans + 1);
    CKsMatrise span = Mat(2, 2, {4 * eiOverL, 2 * eiOverL, 2 * eiOverL, 4 * eiOverL});
    // Neighbouring blocks overlap in one diagonal element, so an inner support collects 4 from
    // each side. Two spans give the diagonal 4, 8, 4 times EI/L. The last block covers rows spans
    // − 1 and spans, which is why the matrix needs spans + 1 rows.
    for (int s = 0; s < spans; ++s)
        EXPECT_TRUE(k.AddSubmatrix(s, s, span));
    return k;
}

// Axial stiffness of a chain of n equal bars (k = E·A/L) fixed at its first end, one
// displacement per free node.
CKsMatrise AxialChain(int n, double k)
{
    CKsMatrise m(n, n);
    CKsMatrise bar = Mat(2, 2, {k, -k, -k, k});
    m.At(0, 0) = k;   // the bar from the fixed end
    // Each bar adds k to both of its nodes. Together with the fixed-end bar above, n = 4 gives the
    // diagonal 2k, 2k, 2k, k, where the last node has a bar on one side only. For n = 1 the loop
    // does not run and the matrix is just k.
    for (int e = 0; e + 1 < n; ++e)
        EXPECT_TRUE(m.AddSubmatrix(e, e, bar));
    return m;
}

// Takes int because a byte such as 0xF0 does not fit a signed char and would be a narrowing error
// in a braced list of char. The cast then keeps the low eight bits.
std::string Bytes(std::initializer_list<int> list)
{
    std::string out;
    for (int b : list)
        out += static_cast<char>(b);
    return out;
}

// Serialize works in both directions and so is not const. The default-constructed archive is a
// storing one, so here the matrix is the source, and the cast lets the tests pass const matrices
// and temporaries.
std::string Stored(const CKsMatrise& m)
{
    KsArchive ar;
    const_cast<CKsMatrise&>(m).Serialize(ar);
    return ar.GetBytes();
}

// A document that refuses the file's version.
class RefusingDocument : public CKsDocument {
public:
    bool GetLoadFlags(int& flags) override
    {
        // With the flags cleared, the return value alone carries the refusal. A caller that looked
        // only at flags would take this for an ordinary load.
        flags = 0;
        return false;
    }
};

}  // namespace

// Construction and sizes ---------------------------------------------------------------------

TEST(Matrise, DefaultIsEmptyAndSizedIsZero)
{
    CKsMatrise empty;
    EXPECT_EQ(empty.GetRows(), 0);
    EXPECT_EQ(empty.GetColumns(), 0);
    EXPECT_EQ(empty.GetElementCount(), 0u);

    CKsMatrise m(2, 3);
    EXPECT_EQ(m.GetRows(), 2);
    EXPECT_EQ(m.GetColumns(), 3);
    ExpectMatrixEq(m, Mat(2, 3, {0, 0, 0, 0, 0, 0}));
}

TEST(Matrise, ElementsAreStoredRowByRow)
{
    CKsMatrise m = Mat(2, 3, {1, 2, 3, 4, 5, 6});
    // Element (r, c) at r × columns + c.
    EXPECT_EQ(&m.At(1, 0), &m.At(0, 0) + 3);
    // The last element sits at 1 × 3 + 2 = 5. The elements form one unbroken run, without padding
    // between rows.
    EXPECT_EQ(*(&m.At(0, 0) + 5), 6.0);
}

TEST(Matrise, CopyIsIndependent)
{
    CKsMatrise a = Mat(2, 2, {1, 2, 3, 4});
    CKsMatrise b(a);
    // Writing through the copy shows whether the two matrices share an array: if they did, a.At(0,
    // 0) would read 9 below.
    b.At(0, 0) = 9;
    EXPECT_EQ(a.At(0, 0), 1.0);
    ExpectMatrixEq(b, Mat(2, 2, {9, 2, 3, 4}));

    CKsMatrise c;
    c.Assign(a);
    ExpectMatrixEq(c, a);
    // Assigning a matrix to itself must leave it alone. Resizing the target first would zero the
    // source before it was copied, since Resize clears the elements.
    c.Assign(c);
    ExpectMatrixEq(c, a);
}

TEST(Matrise, ResizeSmallerKeepsArrayAndZeroes)
{
    CKsMatrise m = Mat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The address of the first element is the evidence: if it is unchanged after Resize, the array
    // was kept.
    const double* array = &m.At(0, 0);
    EXPECT_TRUE(m.Resize(2, 4));   // 8 elements fit in the 9 allocated
    EXPECT_EQ(&m.At(0, 0), array);
    ExpectMatrixEq(m, Mat(2, 4, {}));
    // The matrix has to remember the 9 elements it allocated and not just the 8 in use. Otherwise
    // growing back to 3 × 3 would look like a need for a new array.
    EXPECT_TRUE(m.Resize(3, 3));   // back to 9: still fits
    EXPECT_EQ(&m.At(0, 0), array);
}

TEST(Matrise, ResizeLargerReallocatesAndZeroes)
{
    CKsMatrise m = Mat(2, 2, {1, 2, 3, 4});
    const double* array = &m.At(0, 0);
    // 3 × 2 needs 6 elements and only 4 are allocated, so a new array is made. The old values are
    // not carried over, although the column count is the same.
    EXPECT_TRUE(m.Resize(3, 2));
    EXPECT_NE(&m.At(0, 0), array);
    ExpectMatrixEq(m, Mat(3, 2, {}));
}

TEST(Matrise, ResizeRefusesNegativeDimensions)
{
    CKsMatrise m = Mat(1, 2, {1, 2});
    // Both dimensions are tested, each paired with a valid one. A refusal comes before any change,
    // so the shape and the elements below are still the original ones.
    EXPECT_FALSE(m.Resize(-1, 2));
    EXPECT_FALSE(m.Resize(2, -1));
    ExpectMatrixEq(m, Mat(1, 2, {1, 2}));
}

TEST(Matrise, ResizeToCoverAndLike)
{
    CKsMatrise a(2, 5), b(4, 3), m;
    // Rows and columns are taken separately: max(2, 4) = 4 and max(5, 3) = 5. The result has the
    // shape of neither operand but has room for both.
    EXPECT_TRUE(m.ResizeToCover(a, b));
    EXPECT_EQ(m.GetRows(), 4);
    EXPECT_EQ(m.GetColumns(), 5);
    EXPECT_TRUE(m.ResizeLike(b));
    EXPECT_EQ(m.GetRows(), 4);
    EXPECT_EQ(m.GetColumns(), 3);
}

TEST(Matrise, ZeroRowColumnAndAll)
{
    CKsMatrise m = Mat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Zeroing a row or column keeps the shape. Nothing is removed, so the indices of the other
    // rows and columns stay valid for the caller.
    m.ZeroRow(1);
    ExpectMatrixEq(m, Mat(3, 3, {1, 2, 3, 0, 0, 0, 7, 8, 9}));
    m.ZeroColumn(2);
    ExpectMatrixEq(m, Mat(3, 3, {1, 2, 0, 0, 0, 0, 7, 8, 0}));
    // Index 3 is the first one past the end and −1 the last one before the start, so both edges of
    // the valid range 0 to 2 are covered. Unlike ScaleRow, these calls report nothing.
    m.ZeroRow(3);      // out of range: nothing
    m.ZeroColumn(-1);
    ExpectMatrixEq(m, Mat(3, 3, {1, 2, 0, 0, 0, 0, 7, 8, 0}));
    m.Zero();
    ExpectMatrixEq(m, Mat(3, 3, {}));
}

// Element operations -------------------------------------------------------------------------

TEST(Matrise, AddSubtractAndSum)
{
    CKsMatrise a = Mat(2, 2, {1, 2, 3, 4});
    CKsMatrise b = Mat(2, 2, {10, 20, 30, 40});
    CKsMatrise m;
    m.Add(a, b);
    ExpectMatrixEq(m, Mat(2, 2, {11, 22, 33, 44}));
    m.Subtract(a, b);
    ExpectMatrixEq(m, Mat(2, 2, {-9, -18, -27, -36}));
    ExpectMatrixEq(CKsMatrise::Sum(a, b), Mat(2, 2, {11, 22, 33, 44}));

    // An operand may be the target (the end-force table that becomes the sum of itself and
    // another).
    a.Add(a, b);
    ExpectMatrixEq(a, Mat(2, 2, {11, 22, 33, 44}));
    // Here a already holds the sum, so a − b gives back the original a: 11 − 10 = 1 up to 44 − 40
    // = 4. The target is the second operand this time, while in the Add above it was the first.
    b.Subtract(a, b);
    ExpectMatrixEq(b, Mat(2, 2, {1, 2, 3, 4}));
}

TEST(Matrise, AddOfUnequalShapesPadsWithZeros)
{
    CKsMatrise m;
    // The result covers both operands. Element (0, 0) is 1 + 10, (0, 1) has only the 2, (1, 0)
    // only the 20, and (1, 1) lies outside both and is 0.
    m.Add(Mat(1, 2, {1, 2}), Mat(2, 1, {10, 20}));
    ExpectMatrixEq(m, Mat(2, 2, {11, 2, 20, 0}));
}

TEST(Matrise, MultiplyAndProduct)
{
    // [[1, 2, 3], [4, 5, 6]] × [[7, 8], [9, 10], [11, 12]] = [[58, 64], [139, 154]].
    CKsMatrise a = Mat(2, 3, {1, 2, 3, 4, 5, 6});
    CKsMatrise b = Mat(3, 2, {7, 8, 9, 10, 11, 12});
    CKsMatrise m;
    // The result takes its shape from the operands, with the rows of a and the columns of b. Its
    // first element is 1·7 + 2·9 + 3·11 = 58.
    m.Multiply(a, b);
    ExpectMatrixEq(m, Mat(2, 2, {58, 64, 139, 154}));
    ExpectMatrixEq(a.Product(b), Mat(2, 2, {58, 64, 139, 154}));
    // b × a: 3 × 3.
    ExpectMatrixEq(b.Product(a), Mat(3, 3, {39, 54, 69, 49, 68, 87, 59, 82, 105}));

    // The target may be an operand: [[1, 2], [3, 4]]² = [[7, 10], [15, 22]].
    CKsMatrise s = Mat(2, 2, {1, 2, 3, 4});
    // The product must not be written into s while s is still being read. With 7 already stored at
    // (0, 0), the next element would become 7·2 + 2·4 = 22 in place of 10.
    s.Multiply(s, s);
    ExpectMatrixEq(s, Mat(2, 2, {7, 10, 15, 22}));
}

TEST(Matrise, MultiplyAccumulatesInExtendedPrecision)
{
    // Where long double has the precision of double the sum below cannot come out as 1, so the
    // test is skipped there and not reported as a failure.
    if constexpr (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits) {
        GTEST_SKIP() << "long double is no wider than double here";
    } else {
        // 1e16 + 1 − 1e16: 1 exactly with a 64-bit mantissa; 0 in double (ulp(1e16) = 2).
        CKsMatrise row = Mat(1, 3, {1e16, 1, -1e16});
        // A column of ones turns the product into the plain sum of the row's elements, so rounding
        // in the accumulation is the only thing that can change the result.
        CKsMatrise column = Mat(3, 1, {1, 1, 1});
        EXPECT_EQ(row.Product(column).At(0, 0), 1.0);
    }
}

TEST(Matrise, IsNearlyEqualTo)
{
    struct Row {
        const char* name;
        double a, b;
        bool equal;
    };
    // Two elements count as equal when they differ by no more than the larger of 1e-6 and 1e-10
    // times their magnitude. The limit itself is included, as the row with 1e-6 shows. NaN equals
    // nothing, not even another NaN.
    const Row rows[] = {
        {"1e-7 and 0: absolute floor 1e-6", 1e-7, 0.0, true},
        {"1e-6 and 0: on the floor", 1e-6, 0.0, true},
        {"3e-6 and 0: above the floor", 3e-6, 0.0, false},
        {"1e9 and 1e9 + 0.05: relative 1e-10 gives 0.1", 1e9, 1e9 + 0.05, true},
        {"1e9 and 1e9 + 0.2: beyond 0.1", 1e9, 1e9 + 0.2, false},
        {"1 and 1 + 2e-6: relative tol 1e-10 below the floor", 1.0, 1.0 + 2e-6, false},
        {"-5 and -5", -5.0, -5.0, true},
        {"NaN and NaN", kNaN, kNaN, false},
        {"NaN and 0", kNaN, 0.0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The equal first elements make sure the comparison goes on past the first column. The
        // second call swaps the sides, as the answer must not depend on which matrix is asked.
        EXPECT_EQ(Mat(1, 2, {7, row.a}).IsNearlyEqualTo(Mat(1, 2, {7, row.b})), row.equal);
        EXPECT_EQ(Mat(1, 2, {7, row.b}).IsNearlyEqualTo(Mat(1, 2, {7, row.a})), row.equal);
    }
    // Both hold two zeros, so only the shape tells them apart: an equal element count is not
    // enough. Two empty matrices do count as equal.
    EXPECT_FALSE(Mat(1, 2, {0, 0}).IsNearlyEqualTo(Mat(2, 1, {0, 0})));
    EXPECT_TRUE(CKsMatrise().IsNearlyEqualTo(CKsMatrise()));
}

TEST(Matrise, AddSubmatrixAssemblesAxialBars)
{
    // Two bars k between nodes 0-1 and 1-2: [[k, -k, 0], [-k, 2k, -k], [0, -k, k]].
    const double k = 5.0;
    CKsMatrise bar = Mat(2, 2, {k, -k, -k, k});
    CKsMatrise m(3, 3);
    EXPECT_TRUE(m.AddSubmatrix(0, 0, bar));
    // Node 1 is the far end of the first bar and the near end of the second, so (1, 1) becomes 5 +
    // 5 = 10. A block that overwrote the element would leave 5.
    EXPECT_TRUE(m.AddSubmatrix(1, 1, bar));
    ExpectMatrixEq(m, Mat(3, 3, {k, -k, 0, -k, 2 * k, -k, 0, -k, k}));
}

TEST(Matrise, AddSubmatrixThatDoesNotFitChangesNothing)
{
    CKsMatrise bar = Mat(2, 2, {1, 2, 3, 4});
    CKsMatrise before = Mat(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    struct Row {
        const char* name;
        int row, column;
    };
    // A 2 × 2 block fits in a 3 × 3 matrix at offsets 0 and 1 only. The far-out row uses the
    // largest int, where adding the block size to the offset would overflow before it could be
    // compared with the matrix size.
    const Row rows[] = {
        {"past the last row", 2, 0},
        {"past the last column", 0, 2},
        {"negative row", -1, 0},
        {"negative column", 0, -1},
        {"far out", 2147483647, 2147483647},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row keeps one failure from spoiling the next. Comparing all nine
        // elements also reveals a block that was partly added before its misfit was noticed.
        CKsMatrise m(before);
        EXPECT_FALSE(m.AddSubmatrix(row.row, row.column, bar));
        ExpectMatrixEq(m, before);
    }
}

TEST(Matrise, RowOperations)
{
    CKsMatrise m = Mat(2, 3, {2, 1, 1, 4, 3, 0});
    // The arguments are target row, source row and factor: row 1 becomes [4, 3, 0] − 2·[2, 1, 1] =
    // [0, 1, −2]. With the factor 4/2 this is one elimination step, clearing the element below the
    // pivot.
    EXPECT_TRUE(m.SubtractRowMultiple(1, 0, 2.0));
    ExpectMatrixEq(m, Mat(2, 3, {2, 1, 1, 0, 1, -2}));
    EXPECT_TRUE(m.ScaleRow(0, 0.5));
    ExpectMatrixEq(m, Mat(2, 3, {1, 0.5, 0.5, 0, 1, -2}));
    // Row 2 does not exist. It is refused both as the row to scale and as the source of a
    // subtraction, and the matrix stays as it was.
    EXPECT_FALSE(m.ScaleRow(2, 3.0));
    EXPECT_FALSE(m.SubtractRowMultiple(0, 2, 1.0));
    ExpectMatrixEq(m, Mat(2, 3, {1, 0.5, 0.5, 0, 1, -2}));

    // Rows of stiffness 1e12 and 1: the smaller below 1e-10 of the larger is refused.
    CKsMatrise stiff = Mat(2, 2, {1, 0, 0, 1e12});
    // Row 0 has magnitude 1 and row 1 has 1e12, a ratio of 1e-12. Taking it off would lose most of
    // its digits, so the call returns false and leaves the row unchanged.
    EXPECT_FALSE(stiff.SubtractRowMultiple(1, 0, 1.0));
    ExpectMatrixEq(stiff, Mat(2, 2, {1, 0, 0, 1e12}));
    // A zero factor takes nothing off: never refused.
    EXPECT_TRUE(stiff.SubtractRowMultiple(1, 0, 0.0));
}

// Tridiagonal inverse ------------------------------------------------------------------------

TEST(MatriseTridiagonal, TwoByTwo)
{
    // [[2, −1], [−1, 2]]⁻¹ = [[2/3, 1/3], [1/3, 2/3]].
    CKsMatrise result;
    // The determinant is 2·2 − (−1)(−1) = 3, which gives the thirds. The outcome is the return
    // value, and the inverse goes to the argument.
    EXPECT_EQ(Mat(2, 2, {2, -1, -1, 2}).InvertTridiagonal(result), CKsMatrise::success);
    ExpectMatrixNear(result, Mat(2, 2, {2.0 / 3, 1.0 / 3, 1.0 / 3, 2.0 / 3}), 1e-15);
}

TEST(MatriseTridiagonal, AxialChainGivesFlexibilities)
{
    // n bars in series fixed at one end: the displacement of node i (from 1) under a unit load at
    // node j is min(i, j) / k. IPE 300 bars: E = 210000 N/mm², A = 5380 mm², L = 3000 mm,
    // k = E·A/L = 376600 N/mm.
    const double k = 210000.0 * 5380.0 / 3000.0;
    const int n = 4;
    CKsMatrise flexibility(n, n);
    // The unit load at node j stretches only the bars between the fixed end and the nearer of the
    // two nodes, hence min(i, j). The loop counts from 0, so 1 is added; the last diagonal element
    // is 4/k. Dividing by the double k keeps the fraction.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            flexibility.At(i, j) = std::min(i + 1, j + 1) / k;
    CKsMatrise result;
    CKsMatrise stiffness = AxialChain(n, k);
    ASSERT_EQ(stiffness.InvertTridiagonal(result), CKsMatrise::success);
    ExpectMatrixNear(result, flexibility, 1e-13);
    // The closed form above and this product are separate checks: the product would also catch a
    // mistake in the expected flexibilities.
    ExpectMatrixNear(stiffness.Product(result), Identity(n), 1e-13);
}

// Elimination takes the pivots in order and exchanges no rows: [[0, 1], [1, 2]] has determinant −1
// and thus an inverse, yet it gives zeroPivot. The free bar fails one step later, where the second
// pivot is 1 − 1 = 0. Non-finite elements are refused wherever they stand, also outside the band.
TEST(MatriseTridiagonal, FailuresKeepTheResult)
{
    // Its 1 × 2 shape fits none of the inverses asked for, so even a resize of the result before
    // the failure would show in the comparison.
    const CKsMatrise before = Mat(1, 2, {7, 8});
    struct Row {
        const char* name;
        CKsMatrise a;
        int code;
    };
    // Spring chain ground–k1–0–k2–1–k3–2 with k1 = k2 = 1, k3 = 1e12: row 1 (1e12 + 1) would
    // take off 1, below 1e-10 of its own scale.
    const Row rows[] = {
        {"zero row", Mat(2, 2, {2, -1, 0, 0}), CKsMatrise::zeroPivot},
        {"zero first pivot", Mat(2, 2, {0, 1, 1, 2}), CKsMatrise::zeroPivot},
        {"free bar: singular", Mat(2, 2, {1, -1, -1, 1}), CKsMatrise::zeroPivot},
        {"stiffnesses 1 and 1e12", Mat(3, 3, {2, -1, 0, -1, 1 + 1e12, -1e12, 0, -1e12, 1e12}),
         CKsMatrise::nearlySingular},
        {"not square", Mat(2, 3, {1, 0, 0, 0, 1, 0}), CKsMatrise::badShape},
        {"NaN on the diagonal", Mat(2, 2, {kNaN, -1, -1, 2}), CKsMatrise::zeroPivot},
        {"NaN off the diagonal", Mat(2, 2, {2, kNaN, -1, 2}), CKsMatrise::zeroPivot},
        {"NaN outside the band", Mat(3, 3, {2, -1, kNaN, -1, 2, -1, 0, -1, 2}), CKsMatrise::zeroPivot},
        {"infinity", Mat(2, 2, {kInf, -1, -1, 2}), CKsMatrise::zeroPivot},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsMatrise result(before);
        EXPECT_EQ(row.a.InvertTridiagonal(result), row.code);
        ExpectMatrixEq(result, before);
    }
}

TEST(MatriseTridiagonal, EmptyAndOneByOne)
{
    // Starts as 2 × 2 so that the empty inverse has to shrink it. Inverting an empty matrix is a
    // success with an empty result, not a shape error.
    CKsMatrise result(2, 2);
    EXPECT_EQ(CKsMatrise().InvertTridiagonal(result), CKsMatrise::success);
    EXPECT_EQ(result.GetRows(), 0);
    EXPECT_EQ(Mat(1, 1, {4}).InvertTridiagonal(result), CKsMatrise::success);
    ExpectMatrixEq(result, Mat(1, 1, {0.25}));
}

// Cholesky -----------------------------------------------------------------------------------

TEST(MatriseCholesky, FactorOfTwoByTwo)
{
    // [[4, 2], [2, 3]] = Uᵀ U with U = [[2, 1], [0, √2]].
    CKsMatrise a = Mat(2, 2, {4, 2, 2, 3});
    // Given a value beforehand, so the check reads what CholeskyFactor wrote and never an
    // indeterminate int.
    int error = -1;
    // Worked by hand: the first pivot is √4 = 2, the element beside it 2/2 = 1, and the second
    // pivot √(3 − 1²) = √2. Below the diagonal the factor holds zeros, which the comparison checks
    // too.
    CKsMatrise u = a.CholeskyFactor(error);
    EXPECT_EQ(error, CKsMatrise::success);
    ExpectMatrixNear(u, Mat(2, 2, {2, 1, 0, std::sqrt(2.0)}), 1e-15);

    CKsMatrise ut(2, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            ut.At(r, c) = u.At(c, r);
    ExpectMatrixNear(ut.Product(u), a, 1e-15);
}

TEST(MatriseCholesky, FactorFailures)
{
    struct Row {
        const char* name;
        CKsMatrise a;
        int code;
    };
    // The code depends on the sign of what is left under the root. [[1, 2], [2, 1]] leaves 1 − 2²
    // = −3, a negativePivot, and [[1, 1], [1, 1]] leaves 1 − 1 = 0, a zeroPivot. NaN and infinity
    // are reported as zeroPivot, whichever triangle they stand in.
    const Row rows[] = {
        {"indefinite [[1, 2], [2, 1]]: negative pivot", Mat(2, 2, {1, 2, 2, 1}), CKsMatrise::negativePivot},
        {"negative diagonal", Mat(1, 1, {-1}), CKsMatrise::negativePivot},
        {"negative second diagonal", Mat(2, 2, {1, 0, 0, -3}), CKsMatrise::negativePivot},
        {"singular [[1, 1], [1, 1]]: zero pivot", Mat(2, 2, {1, 1, 1, 1}), CKsMatrise::zeroPivot},
        {"zero matrix", Mat(2, 2, {0, 0, 0, 0}), CKsMatrise::zeroPivot},
        {"zero diagonal, coupled: q < 0", Mat(2, 2, {1, 1, 1, 0}), CKsMatrise::negativePivot},
        {"not square", Mat(2, 1, {1, 1}), CKsMatrise::badShape},
        {"NaN on the diagonal", Mat(2, 2, {kNaN, 0, 0, 1}), CKsMatrise::zeroPivot},
        {"NaN in the upper triangle", Mat(2, 2, {4, kNaN, 2, 3}), CKsMatrise::zeroPivot},
        {"NaN in the lower triangle", Mat(2, 2, {4, 2, kNaN, 3}), CKsMatrise::zeroPivot},
        {"infinite diagonal", Mat(2, 2, {kInf, 0, 0, 1}), CKsMatrise::zeroPivot},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int error = -1;
        EXPECT_EQ(row.a.CholeskyFactor(error).GetElementCount(), 0u);
        EXPECT_EQ(error, row.code);
        // Reset between the two calls. Otherwise the code left by CholeskyFactor would satisfy the
        // next check even if InvertCholesky wrote nothing.
        error = -1;
        CKsMatrise inverse = row.a.InvertCholesky(error);
        EXPECT_EQ(error, row.code);
        EXPECT_EQ(inverse.GetRows(), 0);
        EXPECT_EQ(inverse.GetColumns(), 0);
    }
}

TEST(MatriseCholesky, TwoSpanBeamInverse)
{
    // Two equal spans on pinned supports, rotations at the three supports:
    // K = EI/L·[[4, 2, 0], [2, 8, 2], [0, 2, 4]], det = 96 (EI/L)³, and by cofactors
    // K⁻¹ = L/(96 EI)·[[28, −8, 4], [−8, 16, −8], [4, −8, 28]]. Check: a moment M at the middle
    // support turns it by M·L/(6EI), two spans of rotational stiffness 3EI/L with a pinned far
    // end (16/96 = 1/6). IPE 300: E = 210000 N/mm², I = 8356e4 mm⁴, L = 6000 mm.
    const double eiOverL = 210000.0 * 8356e4 / 6000.0;
    CKsMatrise k = ContinuousBeamRotations(2, eiOverL);
    // Exact equality is justified: EI/L is multiplied by powers of two only, and adding 4·EI/L to
    // itself at the middle support gives 8·EI/L without rounding.
    ExpectMatrixEq(k, Mat(3, 3, {4 * eiOverL, 2 * eiOverL, 0, 2 * eiOverL, 8 * eiOverL, 2 * eiOverL,
                                 0, 2 * eiOverL, 4 * eiOverL}));
    const double f = 1.0 / (96.0 * eiOverL);
    CKsMatrise expected = Mat(3, 3, {28 * f, -8 * f, 4 * f, -8 * f, 16 * f, -8 * f, 4 * f, -8 * f, 28 * f});
    int error = -1;
    CKsMatrise inverse = k.InvertCholesky(error);
    ASSERT_EQ(error, CKsMatrise::success);
    ExpectMatrixNear(inverse, expected, 1e-14);
    // EXPECT_NEAR takes an absolute tolerance, so it is scaled by L/EI. The expected value is
    // about 5.7e-11, and a bare 1e-14 would accept errors in the fourth digit.
    EXPECT_NEAR(inverse.At(1, 1), 1.0 / (6.0 * eiOverL), 1e-14 / eiOverL);
    ExpectMatrixNear(k.Product(inverse), Identity(3), 1e-14);
}

TEST(MatriseCholesky, SolveWithAnyRightHandSide)
{
    // [[4, 2], [2, 3]] x = [−2, 4]: x = 1/8·[[3, −2], [−2, 4]]·[−2, 4] = [−1.75, 2.5]. The first
    // entry of b is negative: the forward pass starts at the first entry of non-zero magnitude.
    int error = -1;
    CKsMatrise u = Mat(2, 2, {4, 2, 2, 3}).CholeskyFactor(error);
    ASSERT_EQ(error, CKsMatrise::success);
    CKsMatrise x, work;
    // Called on the factor U, not on the matrix itself. The forward pass through Uᵀ gives −2/2 =
    // −1 and (4 + 1)/√2 = 5/√2, and the backward pass through U gives 5/2 = 2.5 and (−1 − 2.5)/2 =
    // −1.75.
    EXPECT_TRUE(u.CholeskySolve(Mat(2, 1, {-2, 4}), x, work, error));
    EXPECT_EQ(error, CKsMatrise::success);
    ExpectMatrixNear(x, Mat(2, 1, {-1.75, 2.5}), 1e-15);

    // A unit vector with leading zeros: the second column of the inverse, 1/8·[−2, 4].
    EXPECT_TRUE(u.CholeskySolve(Mat(2, 1, {0, 1}), x, work, error));
    ExpectMatrixNear(x, Mat(2, 1, {-0.25, 0.5}), 1e-15);

    // b may be the output.
    CKsMatrise b = Mat(2, 1, {-2, 4});
    // Each entry of b must be read before the solution replaces it. The answer has to match the
    // one obtained above with a separate output.
    EXPECT_TRUE(u.CholeskySolve(b, b, work, error));
    ExpectMatrixNear(b, Mat(2, 1, {-1.75, 2.5}), 1e-15);
}

TEST(MatriseCholesky, SolveFailures)
{
    int error = -1;
    CKsMatrise u = Mat(2, 2, {4, 2, 2, 3}).CholeskyFactor(error);
    struct Row {
        const char* name;
        CKsMatrise u, b;
        int code;
    };
    // Shape is judged by rows and columns, not by element count: a 1 × 2 b has the right number of
    // elements and is still badShape. Right shapes with unusable contents, such as NaN or a zero
    // to divide by on the diagonal, give zeroPivot.
    const Row rows[] = {
        {"b too short", u, Mat(1, 1, {1}), CKsMatrise::badShape},
        {"b a row", u, Mat(1, 2, {1, 1}), CKsMatrise::badShape},
        {"U not square", Mat(2, 3, {1, 0, 0, 0, 1, 0}), Mat(2, 1, {1, 1}), CKsMatrise::badShape},
        {"NaN in b", u, Mat(2, 1, {1, kNaN}), CKsMatrise::zeroPivot},
        {"NaN in U", Mat(2, 2, {2, kNaN, 0, 1}), Mat(2, 1, {1, 1}), CKsMatrise::zeroPivot},
        {"zero on U's diagonal", Mat(2, 2, {2, 1, 0, 0}), Mat(2, 1, {1, 1}), CKsMatrise::zeroPivot},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsMatrise x, work;
        error = -1;
        EXPECT_FALSE(row.u.CholeskySolve(row.b, x, work, error));
        EXPECT_EQ(error, row.code);
    }
}

// Adjugate -----------------------------------------------------------------------------------

TEST(MatriseAdjugate, KnownThreeByThree)
{
    // [[1, 2, 3], [0, 1, 4], [5, 6, 0]]: det = 1, inverse [[−24, 18, 5], [20, −15, −4],
    // [−5, 4, 1]] (the standard textbook example, checked by hand through the cofactors).
    CKsMatrise a = Mat(3, 3, {1, 2, 3, 0, 1, 4, 5, 6, 0});
    // Expanding along the first row gives 1·(0 − 24) − 2·(0 − 20) + 3·(0 − 5) = −24 + 40 − 15 = 1.
    // All terms are small integers, so the long double result can be compared exactly.
    EXPECT_EQ(a.Determinant(), 1.0L);
    int error = -1;
    CKsMatrise inverse = a.InvertAdjugate(error);
    EXPECT_EQ(error, CKsMatrise::success);
    ExpectMatrixNear(inverse, Mat(3, 3, {-24, 18, 5, 20, -15, -4, -5, 4, 1}), 1e-15);
    // The inverse is multiplied from both sides. With elements up to 24 and a determinant of 1,
    // transposed or wrongly signed cofactors would show at once.
    ExpectMatrixNear(a.Product(inverse), Identity(3), 1e-15);
    ExpectMatrixNear(inverse.Product(a), Identity(3), 1e-15);
}

TEST(MatriseAdjugate, MinorAndDeterminant)
{
    CKsMatrise a = Mat(3, 3, {1, 2, 3, 0, 1, 4, 5, 6, 0});
    // True marks a row or column that is struck out. Here row 0 and column 0 go, leaving 1·0 − 4·6
    // = −24.
    std::vector<bool> rows{true, false, false};
    std::vector<bool> columns{true, false, false};
    EXPECT_EQ(a.Minor(rows, columns), -24.0L);   // det [[1, 4], [6, 0]]
    // The flags must come back as they were passed, so a caller can use the same vectors for the
    // next minor.
    EXPECT_EQ(rows, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(columns, (std::vector<bool>{true, false, false}));
    rows = {false, true, false};
    columns = {false, false, true};
    // The value is the plain minor 1·6 − 2·5 = −4. The sign for row 1 and column 2 is left to the
    // caller: the cofactor is +4, which is the element (2, 1) of the inverse in KnownThreeByThree.
    EXPECT_EQ(a.Minor(rows, columns), -4.0L);    // det [[1, 2], [5, 6]]

    EXPECT_EQ(Mat(2, 2, {3, 8, 4, 6}).Determinant(), -14.0L);
    // A row or column with nothing above 1e-30: 0 at once.
    EXPECT_EQ(Mat(3, 3, {1, 2, 3, 1e-31, 0, -1e-31, 4, 5, 6}).Determinant(), 0.0L);
    EXPECT_EQ(Mat(2, 2, {0, 1, 0, 1}).Determinant(), 0.0L);
    EXPECT_EQ(Mat(2, 3, {1, 2, 3, 4, 5, 6}).Determinant(), 0.0L);
}

// Unlike the other two inverses, this one reports badShape for each of these causes, so a caller
// cannot tell a singular matrix from one that is not square by the code alone.
TEST(MatriseAdjugate, Failures)
{
    struct Row {
        const char* name;
        CKsMatrise a;
    };
    const Row rows[] = {
        {"singular", Mat(2, 2, {1, 2, 2, 4})},
        {"zero row", Mat(3, 3, {1, 2, 3, 0, 0, 0, 4, 5, 6})},
        {"not square", Mat(2, 3, {1, 0, 0, 0, 1, 0})},
        {"NaN", Mat(2, 2, {1, kNaN, 0, 1})},
        {"infinity", Mat(2, 2, {kInf, 0, 0, 1})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int error = -1;
        CKsMatrise inverse = row.a.InvertAdjugate(error);
        EXPECT_EQ(error, CKsMatrise::badShape);
        EXPECT_EQ(inverse.GetElementCount(), 0u);
    }
}

// The three inverses agree -------------------------------------------------------------------

TEST(MatriseInverses, FourSpanBeamByEveryMethod)
{
    // Four equal spans, five support rotations, EI/L = 1: tridiagonal, symmetric and positive
    // definite, so every inverse applies.
    CKsMatrise k = ContinuousBeamRotations(4, 1.0);
    CKsMatrise tridiagonal;
    ASSERT_EQ(k.InvertTridiagonal(tridiagonal), CKsMatrise::success);
    int error = -1;
    CKsMatrise cholesky = k.InvertCholesky(error);
    ASSERT_EQ(error, CKsMatrise::success);
    CKsMatrise adjugate = k.InvertAdjugate(error);
    ASSERT_EQ(error, CKsMatrise::success);
    for (const CKsMatrise* inverse : {&tridiagonal, &cholesky, &adjugate}) {
        // Comparing the adjugate inverse with itself in the next line proves nothing, so this
        // product is what checks it. The other two are held against both.
        ExpectMatrixNear(k.Product(*inverse), Identity(5), 1e-14);
        ExpectMatrixNear(*inverse, adjugate, 1e-14);
    }
    // Symmetry of the flexibility (Maxwell–Betti).
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_NEAR(cholesky.At(i, j), cholesky.At(j, i), 1e-15);
}

// Archive ------------------------------------------------------------------------------------

TEST(MatriseArchive, FixedBytes)
{
    // rows 1, columns 2 as int32; 1.0 = 0x3FF0000000000000, −2.0 = 0xC000000000000000.
    const std::string expected = Bytes({0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0});
    // The bytes are written out by hand, lowest byte first, because a round trip alone would not
    // notice a format changed in the same way for storing and loading. The total is 2·4 + 2·8 = 24
    // bytes.
    EXPECT_EQ(Stored(Mat(1, 2, {1.0, -2.0})), expected);

    KsArchive in(expected, "fixed.bin");
    CKsMatrise m;
    m.Serialize(in);
    ExpectMatrixEq(m, Mat(1, 2, {1.0, -2.0}));
    EXPECT_EQ(in.Remaining(), 0u);
    // An empty matrix still stores both dimensions, eight zero bytes, and no elements.
    EXPECT_EQ(Stored(CKsMatrise()), Bytes({0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MatriseArchive, RoundTrip)
{
    // Values that survive only if all 64 bits are kept: a tiny magnitude, a negative zero and the
    // next double after 1. Storing them as text or float would change at least one.
    CKsMatrise original = Mat(3, 2, {1.5, -2.25, 1e-300, -0.0, 6.02e23, std::nextafter(1.0, 2.0)});
    KsArchive in(Stored(original), "m.bin");
    // Starts with another shape and a value of its own, so that loading must resize the matrix and
    // replace what was there.
    CKsMatrise read = Mat(1, 1, {99});
    read.Serialize(in);
    ExpectMatrixEq(read, original);
    EXPECT_TRUE(read.IsNearlyEqualTo(original));
    // Element (1, 1) is the −0.0. Both comparisons above accept 0.0 in its place, so the sign bit
    // is examined directly.
    EXPECT_TRUE(std::signbit(read.At(1, 1)));
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(MatriseArchive, RoundTripAsObject)
{
    CKsMatrise original = Mat(2, 2, {4, 2, 2, 3});
    KsArchive out;
    out.WriteObject(&original);
    KsArchive in(out.GetBytes(), "o.bin");
    KsObject* object = in.ReadObject(KS_RUNTIME_CLASS(CKsMatrise));
    // Both assertions must hold before the static_cast below, which makes no check of its own:
    // ReadObject returns only a KsObject pointer.
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->IsKindOf(KS_RUNTIME_CLASS(CKsMatrise)));
    ExpectMatrixEq(*static_cast<CKsMatrise*>(object), original);
    EXPECT_EQ(KsRuntimeClass::FromName("CKsMatrise"), KS_RUNTIME_CLASS(CKsMatrise));
}

TEST(MatriseArchive, OldShortFormReadsTheSameValues)
{
    // A document of file version 0 carries the short form: dimensions as int16.
    // 0.5 = 0x3FE0000000000000, 3.0 = 0x4008000000000000.
    const std::string shortForm = Bytes({0x02, 0x00, 0x01, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40});
    CKsDocument oldDocument;
    oldDocument.SetFileVersion(0);
    KsArchive in(shortForm, "old.bin");
    // The form is chosen from the document's file version, so the document has to be attached
    // before Serialize runs. Read as int32, the first four bytes would give 0x00010002 = 65538
    // rows.
    in.m_pDocument = &oldDocument;
    CKsMatrise oldRead;
    oldRead.Serialize(in);
    // The short form takes 2·2 + 2·8 = 20 bytes. Bytes left over would mean the elements were read
    // from the wrong offset.
    EXPECT_EQ(in.Remaining(), 0u);

    CKsDocument newDocument;
    newDocument.SetFileVersion(623);
    KsArchive inNew(Stored(Mat(2, 1, {0.5, 3.0})), "new.bin");
    inNew.m_pDocument = &newDocument;
    CKsMatrise newRead;
    newRead.Serialize(inNew);

    ExpectMatrixEq(oldRead, Mat(2, 1, {0.5, 3.0}));
    ExpectMatrixEq(newRead, oldRead);
}

TEST(MatriseArchive, CheckLoadFlags)
{
    CKsMatrise m;
    int flags = -1;
    KsArchive noDocument(std::string(), "x");
    // Without a document there is no version to judge, so loading is allowed with no flags and the
    // int32 form is expected. This is why the tests above can load from an archive alone.
    EXPECT_TRUE(m.CheckLoadFlags(noDocument, flags));
    EXPECT_EQ(flags, 0);

    CKsDocument oldDocument;
    oldDocument.SetFileVersion(0);
    KsArchive old(std::string(), "x");
    old.m_pDocument = &oldDocument;
    EXPECT_TRUE(m.CheckLoadFlags(old, flags));
    // Only the short-form bit is compared, so further flags for an old version would not break
    // this test.
    EXPECT_EQ(flags & KsLoad::shortForm, KsLoad::shortForm);

    RefusingDocument refusing;
    KsArchive refused(std::string(), "x");
    refused.m_pDocument = &refusing;
    EXPECT_FALSE(m.CheckLoadFlags(refused, flags));
}

TEST(MatriseArchive, RefusedVersionIsBadSchema)
{
    RefusingDocument refusing;
    KsArchive in(Stored(Mat(1, 1, {5})), "refused.bin");
    in.m_pDocument = &refusing;
    CKsMatrise m = Mat(1, 1, {7});
    try {
        m.Serialize(in);
        // ADD_FAILURE does not leave the test, so the matrix is still compared below even when no
        // exception came.
        ADD_FAILURE() << "no exception";
    } catch (const KsArchiveException& e) {
        EXPECT_EQ(e.GetCause(), KsArchiveException::badSchema);
        EXPECT_EQ(e.GetFileName(), "refused.bin");
    }
    // The stored bytes are a valid 1 × 1 matrix with a 5, so only the version can be the reason
    // for the refusal. It must come before the matrix is touched, hence still 7.
    ExpectMatrixEq(m, Mat(1, 1, {7}));
}

TEST(MatriseArchive, HostileDimensionsAreArchiveExceptions)
{
    // Builds the stored form of a dimension, lowest byte first. The detour through the unsigned
    // type makes the shifts well defined for negative values: −1 becomes four bytes of 0xFF.
    auto int32 = [](std::int32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return s;
    };
    auto int16 = [](std::int16_t v) {
        std::string s;
        s += static_cast<char>(static_cast<std::uint16_t>(v) & 0xFF);
        s += static_cast<char>(static_cast<std::uint16_t>(v) >> 8);
        return s;
    };
    // Enough payload for a small matrix, so that in most rows the dimensions are what is wrong and
    // not a missing tail.
    const std::string fourDoubles(32, '\0');
    struct Row {
        const char* name;
        std::string bytes;
        bool shortForm;
        KsArchiveException::Cause cause;
    };
    // Dimensions that cannot be valid give badSchema: negative ones, or ones too large even when
    // their product is 0. Plausible dimensions with too few bytes give endOfFile. 40000 × 40000 =
    // 1.6e9 still fits an int32 but needs 12.8e9 bytes, so the size has to be held against the
    // rest of the archive before allocating. A bad_alloc would not be caught below.
    const Row rows[] = {
        {"negative rows", int32(-1) + int32(2) + fourDoubles, false, KsArchiveException::badSchema},
        {"negative columns", int32(2) + int32(-2) + fourDoubles, false, KsArchiveException::badSchema},
        {"most negative", int32(INT32_MIN) + int32(INT32_MIN) + fourDoubles, false,
         KsArchiveException::badSchema},
        {"largest int32 both", int32(INT32_MAX) + int32(INT32_MAX) + fourDoubles, false,
         KsArchiveException::badSchema},
        {"65536 × 65536: 0 in 32 bits", int32(65536) + int32(65536) + fourDoubles, false,
         KsArchiveException::badSchema},
        {"no elements, huge columns", int32(0) + int32(INT32_MAX), false, KsArchiveException::badSchema},
        {"40000 × 40000: more than the file holds", int32(40000) + int32(40000) + fourDoubles, false,
         KsArchiveException::endOfFile},
        {"2 × 3 with four doubles", int32(2) + int32(3) + fourDoubles, false, KsArchiveException::endOfFile},
        {"one double short", int32(1) + int32(1) + std::string(7, '\0'), false, KsArchiveException::endOfFile},
        {"dimensions cut", int32(1) + std::string(2, '\0'), false, KsArchiveException::endOfFile},
        {"short form, negative rows", int16(-1) + int16(1) + fourDoubles, true, KsArchiveException::badSchema},
        {"short form, 32767 × 32767", int16(32767) + int16(32767) + fourDoubles, true,
         KsArchiveException::endOfFile},
    };
    CKsDocument oldDocument;
    oldDocument.SetFileVersion(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KsArchive in(row.bytes, "hostile.bin");
        if (row.shortForm)
            in.m_pDocument = &oldDocument;
        CKsMatrise m = Mat(1, 2, {3, 4});
        try {
            m.Serialize(in);
            ADD_FAILURE() << "no exception";
        } catch (const KsArchiveException& e) {
            EXPECT_EQ(e.GetCause(), row.cause);
            EXPECT_EQ(e.GetFileName(), "hostile.bin");
        }
        // Whatever the cause, the matrix keeps its old shape and elements, so a caller that
        // catches the exception never holds a half-read matrix.
        ExpectMatrixEq(m, Mat(1, 2, {3, 4}));
    }
}

TEST(MatriseArchive, EveryTruncationIsEndOfFile)
{
    const std::string whole = Stored(Mat(2, 2, {1, 2, 3, 4}));
    // Two int32 dimensions and four doubles, 40 bytes in all. The loop stops at 39, as all 40
    // would load without an exception.
    ASSERT_EQ(whole.size(), 8u + 4u * 8u);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE("first " + std::to_string(n) + " bytes");
        // Lengths 0 to 7 cut the dimensions and 8 to 39 cut the elements. Each of them must be
        // reported in the same way and leave the 1 × 1 matrix as it was.
        KsArchive in(whole.substr(0, n), "cut.bin");
        CKsMatrise m = Mat(1, 1, {5});
        try {
            m.Serialize(in);
            ADD_FAILURE() << "no exception";
        } catch (const KsArchiveException& e) {
            EXPECT_EQ(e.GetCause(), KsArchiveException::endOfFile);
        }
        ExpectMatrixEq(m, Mat(1, 1, {5}));
    }
}
