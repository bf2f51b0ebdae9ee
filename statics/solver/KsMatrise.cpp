/*
 * Dense matrix arithmetic for a statics solver: sizing, sums and products, row operations, three
 * ways to invert, and archive storage. Dimensions, allocated count and array belong together, and
 * SetSize, Assign and Swap keep them in step. Sums, products and archive reads are built in a
 * local matrix and swapped in at the end, so an operand may be the target and a failure halfway
 * leaves the old contents. The tridiagonal inverse drives the row operations on an augmented copy,
 * the Cholesky routines share SolveFactored, and the adjugate rests on the recursive Minor.
 * CholeskyFactor comes before CholeskySolve, which is called on the factor and not on the original
 * matrix.
 */
#include "KsMatrise.h"

#include "KsArchive.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

KS_IMPLEMENT_SERIAL(CKsMatrise, KsObject, 510)

namespace {
constexpr double tinyPivot = 1e-150;      // pivots below this magnitude count as zero
constexpr double rowScaleRatio = 1e-10;   // rows of more different scale are not combined
constexpr double minorZero = 1e-30;       // a row or column of the minor with nothing above is zero
constexpr double equalRelative = 1e-10;   // IsNearlyEqualTo: relative tolerance ...
constexpr double equalAbsolute = 1e-6;    // ... and its absolute floor

// The trailing parentheses on new zero the array. A count of 0 gives null, so an empty matrix owns
// nothing, and a failed allocation surfaces as KsMemoryException instead of std::bad_alloc.
std::unique_ptr<double[]> Allocate(std::size_t count)
{
    if (count == 0)
        return nullptr;
    try {
        return std::unique_ptr<double[]>(new double[count]());
    } catch (const std::bad_alloc&) {
        throw KsMemoryException();
    }
}
}

CKsMatrise::CKsMatrise(int rows, int columns)
{
    // Clamped here because SetSize does not check: a negative int cast to size_t would become a
    // huge count.
    SetSize(std::max(rows, 0), std::max(columns, 0));
}

CKsMatrise::CKsMatrise(const CKsMatrise& other) : KsObject(other)
{
    SetSize(other.m_nRows, other.m_nColumns);
    std::copy_n(other.m_pElements.get(), other.GetElementCount(), m_pElements.get());
}

// Swapping with the freshly built 0 × 0 members leaves other as a valid empty matrix.
CKsMatrise::CKsMatrise(CKsMatrise&& other) noexcept
{
    Swap(other);
}

CKsMatrise& CKsMatrise::operator=(const CKsMatrise& other)
{
    Assign(other);
    return *this;
}

CKsMatrise& CKsMatrise::operator=(CKsMatrise&& other) noexcept
{
    if (this != &other) {
        // gone takes the old array and frees it at the end of this block; this is then 0 × 0, so
        // the swap leaves other empty instead of holding the old contents.
        CKsMatrise gone(std::move(*this));
        Swap(other);
    }
    return *this;
}

CKsMatrise::~CKsMatrise() = default;

// The allocated count must travel with its array, since SetSize and Assign decide from it whether
// the array is large enough.
void CKsMatrise::Swap(CKsMatrise& other) noexcept
{
    std::swap(m_nRows, other.m_nRows);
    std::swap(m_nColumns, other.m_nColumns);
    std::swap(m_nAllocated, other.m_nAllocated);
    std::swap(m_pElements, other.m_pElements);
}

// Sizes ------------------------------------------------------------------------------------------

void CKsMatrise::SetSize(int rows, int columns)
{
    // Multiplied as size_t because the int product can overflow: 50000 × 50000 is 2.5e9, beyond a
    // 32-bit int.
    std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    if (count > m_nAllocated) {
        // If Allocate throws, neither the array nor the dimensions have changed yet. A smaller
        // size keeps the larger array, so growing back later costs no allocation.
        m_pElements = Allocate(count);
        m_nAllocated = count;
    }
    m_nRows = rows;
    m_nColumns = columns;
    Zero();
}

bool CKsMatrise::Resize(int rows, int columns)
{
    if (rows < 0 || columns < 0)
        return false;
    SetSize(rows, columns);
    return true;
}

bool CKsMatrise::ResizeToCover(const CKsMatrise& a, const CKsMatrise& b)
{
    // Both maxima are computed before Resize runs, so a or b may be this matrix; its elements are
    // still zeroed.
    return Resize(std::max(a.m_nRows, b.m_nRows), std::max(a.m_nColumns, b.m_nColumns));
}

bool CKsMatrise::ResizeLike(const CKsMatrise& m)
{
    return Resize(m.m_nRows, m.m_nColumns);
}

void CKsMatrise::Zero()
{
    std::fill_n(m_pElements.get(), GetElementCount(), 0.0);
}

void CKsMatrise::ZeroRow(int row)
{
    if (row < 0 || row >= m_nRows)
        return;
    for (int c = 0; c < m_nColumns; ++c)
        At(row, c) = 0.0;
}

void CKsMatrise::ZeroColumn(int column)
{
    if (column < 0 || column >= m_nColumns)
        return;
    for (int r = 0; r < m_nRows; ++r)
        At(r, column) = 0.0;
}

// True for an empty matrix, so the inverses let a 0 × 0 matrix through this test.
bool CKsMatrise::IsFinite() const
{
    const double* p = m_pElements.get();
    return std::all_of(p, p + GetElementCount(), [](double v) { return std::isfinite(v); });
}

// Element operations -----------------------------------------------------------------------------

void CKsMatrise::AddScaled(const CKsMatrise& a, const CKsMatrise& b, double sign)
{
    // Built aside, so that a or b may be this.
    CKsMatrise sum;
    // The covering size supplies the zero padding: a 2 × 3 plus a 3 × 2 gives a 3 × 3 whose
    // element (2, 2) stays 0, as neither operand reaches it.
    sum.ResizeToCover(a, b);
    for (int r = 0; r < a.m_nRows; ++r)
        for (int c = 0; c < a.m_nColumns; ++c)
            sum.At(r, c) = a.At(r, c);
    for (int r = 0; r < b.m_nRows; ++r)
        for (int c = 0; c < b.m_nColumns; ++c)
            sum.At(r, c) += sign * b.At(r, c);
    Swap(sum);
}

void CKsMatrise::Add(const CKsMatrise& a, const CKsMatrise& b)
{
    AddScaled(a, b, 1.0);
}

void CKsMatrise::Subtract(const CKsMatrise& a, const CKsMatrise& b)
{
    AddScaled(a, b, -1.0);
}

CKsMatrise CKsMatrise::Sum(const CKsMatrise& a, const CKsMatrise& b)
{
    CKsMatrise sum;
    sum.Add(a, b);
    return sum;
}

void CKsMatrise::Multiply(const CKsMatrise& a, const CKsMatrise& b)
{
    // (A B)(r, c) = Σ_k A(r, k) B(k, c), k over the columns of A (= rows of B).
    int inner = std::min(a.m_nColumns, b.m_nRows);
    CKsMatrise product(a.m_nRows, b.m_nColumns);
    for (int r = 0; r < a.m_nRows; ++r)
        for (int c = 0; c < b.m_nColumns; ++c) {
            long double dot = 0.0L;
            for (int k = 0; k < inner; ++k)
                dot += static_cast<long double>(a.At(r, k)) * b.At(k, c);
            product.At(r, c) = static_cast<double>(dot);
        }
    Swap(product);
}

CKsMatrise CKsMatrise::Product(const CKsMatrise& b) const
{
    CKsMatrise product;
    product.Multiply(*this, b);
    return product;
}

void CKsMatrise::Assign(const CKsMatrise& m)
{
    if (this == &m)
        return;
    // Every element is overwritten: no zeroing first (the run copies every end-force table of
    // every pattern twice).
    const std::size_t count = m.GetElementCount();
    if (count > m_nAllocated) {
        m_pElements = Allocate(count);
        m_nAllocated = count;
    }
    m_nRows = m.m_nRows;
    m_nColumns = m.m_nColumns;
    std::copy_n(m.m_pElements.get(), count, m_pElements.get());
}

bool CKsMatrise::IsNearlyEqualTo(const CKsMatrise& m) const
{
    if (m_nRows != m.m_nRows || m_nColumns != m.m_nColumns)
        return false;
    for (std::size_t k = 0; k < GetElementCount(); ++k) {
        double a = m_pElements[k];
        double b = m.m_pElements[k];
        // The relative tolerance takes over above a magnitude of 1e4, where 1e4 × 1e-10 reaches
        // the floor of 1e-6. At 1e6 a difference of 5e-5 still passes, as tol is 1e-4.
        double tol = std::max(std::fabs(a), std::fabs(b)) * equalRelative;
        if (!(tol > equalAbsolute))
            tol = equalAbsolute;
        // Written as a negated ≤ so that a NaN difference, for which every comparison is false,
        // counts as unequal.
        if (!(std::fabs(a - b) <= tol))
            return false;
    }
    return true;
}

bool CKsMatrise::AddSubmatrix(int rowOffset, int columnOffset, const CKsMatrise& m)
{
    // The sums are taken in 64 bits, since an offset near the int maximum plus a row count would
    // overflow. The whole block is checked before the first addition, so a refusal changes
    // nothing.
    if (rowOffset < 0 || columnOffset < 0 ||
        static_cast<std::int64_t>(rowOffset) + m.m_nRows > m_nRows ||
        static_cast<std::int64_t>(columnOffset) + m.m_nColumns > m_nColumns)
        return false;
    for (int r = 0; r < m.m_nRows; ++r)
        for (int c = 0; c < m.m_nColumns; ++c)
            At(rowOffset + r, columnOffset + c) += m.At(r, c);
    return true;
}

// Row operations ---------------------------------------------------------------------------------

bool CKsMatrise::ScaleRow(int row, double factor)
{
    if (row < 0 || row >= m_nRows)
        return false;
    for (int c = 0; c < m_nColumns; ++c)
        At(row, c) *= factor;
    return true;
}

bool CKsMatrise::SubtractRowMultiple(int rowA, int rowB, double factor)
{
    int diagonal = std::min(m_nRows, m_nColumns);
    if (rowA < 0 || rowA >= diagonal || rowB < 0 || rowB >= diagonal)
        return false;
    // The scale of row a against that of what is taken off it; a smaller one below 1e-10 of the
    // larger would be lost in the sum (members of too different stiffness).
    double own = std::fabs(At(rowA, rowA));
    double taken = std::fabs(factor * At(rowB, rowB));
    double smaller = std::min(own, taken);
    double larger = std::max(own, taken);
    // A zero on either side is accepted, because a factor of 0 is the normal case of two uncoupled
    // rows. With own = 1, taken = 1e-11 is refused and taken = 1e-9 is accepted.
    if (smaller != 0.0 && smaller < rowScaleRatio * larger)
        return false;
    for (int c = 0; c < m_nColumns; ++c)
        At(rowA, c) -= At(rowB, c) * factor;
    return true;
}

// Tridiagonal inverse ----------------------------------------------------------------------------

int CKsMatrise::InvertTridiagonal(CKsMatrise& result) const
{
    if (!IsSquare())
        return badShape;
    if (!IsFinite())
        return zeroPivot;
    const int n = m_nRows;
    // W = [A | I], n × 2n.
    CKsMatrise w(n, 2 * n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            w.At(r, c) = At(r, c);
        w.At(r, n + r) = 1.0;
    }
    // Forward: row i+1 −= row i × W(i+1, i) / W(i, i).
    for (int i = 0; i + 1 < n; ++i) {
        double p = w.At(i, i);
        // The negated comparison also stops on a NaN pivot that arose during elimination.
        if (!(std::fabs(p) >= tinyPivot))
            return zeroPivot;
        // Factor × pivot is the element W(i+1, i) being eliminated, so the scale test inside
        // weighs that coupling against the diagonal of row i+1.
        if (!w.SubtractRowMultiple(i + 1, i, w.At(i + 1, i) / p))
            return nearlySingular;
    }
    // Backward: row a−1 −= row a × W(a−1, a) / W(a, a).
    for (int a = n - 1; a >= 1; --a) {
        double p = w.At(a, a);
        if (!(std::fabs(p) >= tinyPivot))
            return zeroPivot;
        if (!w.SubtractRowMultiple(a - 1, a, w.At(a - 1, a) / p))
            return nearlySingular;
    }
    // Scaling comes last because both passes need the unscaled pivots. For n = 1 neither pass
    // runs, and this is the only pivot check.
    for (int a = n - 1; a >= 0; --a) {
        double p = w.At(a, a);
        if (!(std::fabs(p) >= tinyPivot))
            return zeroPivot;
        w.ScaleRow(a, 1.0 / p);
    }
    CKsMatrise inverse(n, n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            inverse.At(r, c) = w.At(r, n + c);
    if (!inverse.IsFinite())
        return nearlySingular;
    // result is first touched here, after all checks, so it keeps its contents on an error and may
    // even be the matrix being inverted.
    result = std::move(inverse);
    return success;
}

// Cholesky ---------------------------------------------------------------------------------------

CKsMatrise CKsMatrise::CholeskyFactor(int& error) const
{
    if (!IsSquare()) {
        error = badShape;
        return {};
    }
    if (!IsFinite()) {
        error = zeroPivot;
        return {};
    }
    const int n = m_nRows;
    CKsMatrise u(n, n);
    for (int i = 0; i < n; ++i) {
        // q = A(i, i) − Σ_{k<i} U(k, i)²; the pivot relative to the diagonal is r = q / A(i, i).
        double q = At(i, i);
        for (int k = 0; k < i; ++k)
            q -= u.At(k, i) * u.At(k, i);
        double r = q / At(i, i);
        // Both tests are needed: with a diagonal of -4 in the first row, q = -4 but r = 1, and
        // only q > 0 keeps the square root from a negative number.
        if (!(r >= tinyPivot && q > 0.0)) {
            // [1 2; 2 1] gives q = 1 − 4 = -3 in row 1, a negativePivot; [1 1; 1 1] gives q = 0, a
            // zeroPivot. A zero diagonal with q = 0 makes r NaN and also ends as zeroPivot.
            error = (std::fabs(r) >= tinyPivot || q < 0.0) ? negativePivot : zeroPivot;
            return {};
        }
        double uii = std::sqrt(q);
        u.At(i, i) = uii;
        // U(i, j) = (A(i, j) − Σ_{k<i} U(k, i) U(k, j)) / U(i, i), j > i.
        for (int j = i + 1; j < n; ++j) {
            double s = At(i, j);
            for (int k = 0; k < i; ++k)
                s -= u.At(k, i) * u.At(k, j);
            u.At(i, j) = s / uii;
        }
    }
    if (!u.IsFinite()) {
        error = nearlySingular;
        return {};
    }
    error = success;
    return u;
}

namespace {
// Uᵀ y = b forward from the first entry of b above 1e-150 in magnitude (those before it are taken
// as zero), then U x = y backward. U has a non-zero diagonal; x and y are n × 1 and may be one.
void SolveFactored(const CKsMatrise& u, const CKsMatrise& b, CKsMatrise& x, CKsMatrise& y)
{
    const int n = u.GetRows();
    int first = 0;
    // A unit vector e_2 starts at 2, so y_0 and y_1 are set to 0 without any sums. If no entry
    // exceeds the limit, first is n and the solution is all zeros.
    while (first < n && !(std::fabs(b.At(first, 0)) > tinyPivot))
        ++first;
    for (int i = 0; i < n; ++i) {
        if (i < first) {
            y.At(i, 0) = 0.0;
            continue;
        }
        // y_i = (b_i − Σ_{j<i} U(j, i) y_j) / U(i, i)
        double s = b.At(i, 0);
        for (int j = first; j < i; ++j)
            s -= u.At(j, i) * y.At(j, 0);
        y.At(i, 0) = s / u.At(i, i);
    }
    // Going backward, y_i is read before x_i is written and only finished x_j with j > i are used,
    // which is why x and y may share one matrix.
    for (int i = n - 1; i >= 0; --i) {
        // x_i = (y_i − Σ_{j>i} U(i, j) x_j) / U(i, i)
        double s = y.At(i, 0);
        for (int j = i + 1; j < n; ++j)
            s -= u.At(i, j) * x.At(j, 0);
        x.At(i, 0) = s / u.At(i, i);
    }
}
}

bool CKsMatrise::CholeskySolve(const CKsMatrise& b, CKsMatrise& x, CKsMatrise& work,
                               int& error) const
{
    const int n = m_nRows;
    if (!IsSquare() || b.m_nRows != n || b.m_nColumns != 1) {
        error = badShape;
        return false;
    }
    if (!IsFinite() || !b.IsFinite()) {
        error = zeroPivot;
        return false;
    }
    // Only an exactly zero diagonal is refused here, as SolveFactored divides by it twice. A very
    // small one passes, and an overflow it causes is caught by the finite check on x.
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(At(i, i)) > 0.0)) {
            error = zeroPivot;
            return false;
        }
    // b kept aside when it is also an output.
    CKsMatrise copy;
    const CKsMatrise* rhs = &b;
    // The Resize calls below zero x and work, which would wipe out b before it is read. For the
    // same reason neither x nor work may be this matrix, the factor itself.
    if (&b == &x || &b == &work) {
        copy = b;
        rhs = &copy;
    }
    work.Resize(n, 1);
    x.Resize(n, 1);
    SolveFactored(*this, *rhs, x, work);
    // By now x and work have been overwritten, unlike with the earlier errors, which leave both
    // untouched.
    if (!x.IsFinite()) {
        error = nearlySingular;
        return false;
    }
    error = success;
    return true;
}

CKsMatrise CKsMatrise::InvertCholesky(int& error) const
{
    if (!IsSquare()) {
        error = badShape;
        return {};
    }
    CKsMatrise u = CholeskyFactor(error);
    if (error != success)
        return {};
    const int n = m_nRows;
    CKsMatrise inverse(n, n);
    CKsMatrise unit(n, 1);
    CKsMatrise x(n, 1);
    CKsMatrise work(n, 1);
    for (int i = 0; i < n; ++i) {
        // Clears the 1 of the previous column. x and work need no clearing, since SolveFactored
        // writes every entry of both.
        unit.Zero();
        unit.At(i, 0) = 1.0;
        SolveFactored(u, unit, x, work);
        if (!x.IsFinite()) {
            error = nearlySingular;
            return {};
        }
        for (int r = 0; r < n; ++r)
            inverse.At(r, i) = x.At(r, 0);
    }
    error = success;
    return inverse;
}

// Adjugate ---------------------------------------------------------------------------------------

long double CKsMatrise::Minor(std::vector<bool>& struckRows, std::vector<bool>& struckColumns) const
{
    if (struckRows.size() != static_cast<std::size_t>(m_nRows) ||
        struckColumns.size() != static_cast<std::size_t>(m_nColumns))
        return 0.0L;
    std::vector<int> rows;
    std::vector<int> columns;
    for (int r = 0; r < m_nRows; ++r)
        if (!struckRows[r])
            rows.push_back(r);
    for (int c = 0; c < m_nColumns; ++c)
        if (!struckColumns[c])
            columns.push_back(c);
    if (rows.size() != columns.size())
        return 0.0L;
    // InvertAdjugate relies on this 1 for a 1 × 1 matrix: with its only row and column struck out
    // the minor is 1, and the inverse becomes 1 / a.
    if (rows.empty())
        return 1.0L;   // the empty product
    for (int r : rows)
        if (std::none_of(columns.begin(), columns.end(),
                         [&](int c) { return std::fabs(At(r, c)) > minorZero; }))
            return 0.0L;
    for (int c : columns)
        if (std::none_of(rows.begin(), rows.end(),
                         [&](int r) { return std::fabs(At(r, c)) > minorZero; }))
            return 0.0L;
    if (rows.size() == 1)
        return At(rows[0], columns[0]);
    // Expansion along the first remaining column, signs alternating down the remaining rows.
    const int column = columns[0];
    struckColumns[column] = true;
    long double sum = 0.0L;
    long double sign = 1.0L;
    for (int r : rows) {
        double a = At(r, column);
        if (a != 0.0) {
            struckRows[r] = true;
            sum += sign * a * Minor(struckRows, struckColumns);
            // The mark must be taken back before the next row is tried, and callers reuse the same
            // vectors for further minors.
            struckRows[r] = false;
        }
        // The sign follows the position among the remaining rows, not the row index, so it flips
        // for a skipped zero element too. With rows 0 and 2 left, row 2 gets the minus.
        sign = -sign;
    }
    struckColumns[column] = false;
    return sum;
}

long double CKsMatrise::Determinant() const
{
    if (!IsSquare())
        return 0.0L;
    std::vector<bool> rows(m_nRows, false);
    std::vector<bool> columns(m_nColumns, false);
    return Minor(rows, columns);
}

CKsMatrise CKsMatrise::InvertAdjugate(int& error) const
{
    // Set in advance so that every early return below carries it; success is stored only at the
    // end.
    error = badShape;
    if (!IsSquare() || !IsFinite())
        return {};
    long double det = Determinant();
    if (!(std::fabs(det) > 0.0L) || !std::isfinite(det))
        return {};
    const int n = m_nRows;
    CKsMatrise inverse(n, n);
    std::vector<bool> rows(n, false);
    std::vector<bool> columns(n, false);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // inverse(i, j) = (−1)^(i+j) × minor without row j and column i / det
            rows[j] = true;
            columns[i] = true;
            long double cofactor = ((i + j) % 2 == 0 ? 1.0L : -1.0L) * Minor(rows, columns);
            rows[j] = false;
            columns[i] = false;
            inverse.At(i, j) = static_cast<double>(cofactor / det);
        }
    if (!inverse.IsFinite())
        return {};
    error = success;
    return inverse;
}

// Archive ----------------------------------------------------------------------------------------

bool CKsMatrise::CheckLoadFlags(KsArchive& ar, int& flags)
{
    auto* document = dynamic_cast<CKsDocument*>(ar.m_pDocument);
    if (!document) {
        flags = 0;
        return true;
    }
    return document->GetLoadFlags(flags);
}

void CKsMatrise::Serialize(KsArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nRows);
        ar.WriteInt32(m_nColumns);
        for (std::size_t k = 0; k < GetElementCount(); ++k)
            ar.WriteDouble(m_pElements[k]);
        return;
    }
    int flags = 0;
    if (!CheckLoadFlags(ar, flags))
        ar.Fail(KsArchiveException::badSchema);
    // 64-bit variables let both header widths go through the same range check before the values
    // are narrowed to int.
    std::int64_t rows = 0;
    std::int64_t columns = 0;
    if (flags & KsLoad::shortForm) {
        rows = ar.ReadInt16();
        columns = ar.ReadInt16();
    } else {
        rows = ar.ReadInt32();
        columns = ar.ReadInt32();
    }
    // Nothing is allocated before the dimensions are known to be sane and the rest of the file
    // to hold every element as a double (8 bytes).
    if (rows < 0 || columns < 0 || rows > maxFileDimension || columns > maxFileDimension)
        ar.Fail(KsArchiveException::badSchema);
    const std::uint64_t count = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns);
    // Dividing the remaining bytes ignores a partial double at the end: a 3 × 3 matrix needs 72
    // bytes, and 71 give 8 whole elements, fewer than 9. The code after each Fail counts on it not
    // returning.
    if (count > ar.Remaining() / sizeof(double))
        ar.Fail(KsArchiveException::endOfFile);
    // Filled aside, so an exception from ReadDouble leaves this matrix as it was.
    CKsMatrise read(static_cast<int>(rows), static_cast<int>(columns));
    for (std::uint64_t k = 0; k < count; ++k)
        read.m_pElements[k] = ar.ReadDouble();
    Swap(read);
}
