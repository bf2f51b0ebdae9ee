#pragma once

#include "KsRuntimeClass.h"

#include <cstddef>
#include <memory>
#include <vector>

class KsArchive;

// The dense matrix of the statics: rows × columns doubles stored row by row, element (r, c) at
// r × columns + c, indices from 0. Owns its element array; a default matrix is 0 × 0 and has no
// array. Besides the element operations it carries the three inverses of the solvers
// (tridiagonal Gauss-Jordan, Cholesky, adjugate), which never print, never throw for a bad
// matrix and answer one of the error codes below. Archive form: rows and columns as int32 (int16
// in the short form of the oldest files), then the elements as doubles, row by row.
//
// Operands of unequal shape where the text requires equal ones (Add, Subtract, Multiply) are
// taken as padded with zeros, so a mismatch never reads outside an array.
class CKsMatrise : public KsObject {
    KS_DECLARE_SERIAL(CKsMatrise)
public:
    // Error codes of the inverses; the analysis driver maps 1-5 to messages.
    enum ErrorCode : int {
        success = 0,
        zeroPivot = 1,        // also a non-finite element in the matrix or its right-hand side
        nearlySingular = 2,   // a refused row operation, or an inverse that overflows
        negativePivot = 3,    // loss of positive definiteness
        badShape = 6,         // not square, or the operands do not match
    };

    CKsMatrise() = default;
    // A zero matrix of that size; negative dimensions count as 0.
    CKsMatrise(int rows, int columns);
    CKsMatrise(const CKsMatrise& other);
    CKsMatrise(CKsMatrise&& other) noexcept;
    CKsMatrise& operator=(const CKsMatrise& other);
    CKsMatrise& operator=(CKsMatrise&& other) noexcept;
    ~CKsMatrise() override;

    // Writes or reads the archive form. Reading asks CheckLoadFlags first (a refusal is the
    // archive exception badSchema) and checks the dimensions before it allocates: negative, or
    // one of them above maxFileDimension, is badSchema; more elements than the rest of the file
    // holds as doubles is endOfFile. A failed read leaves the matrix as it was.
    void Serialize(KsArchive& ar) override;

    // Sets the dimensions and zeroes every element; reallocates only when rows × columns
    // exceeds the allocated element count. False, changing nothing, for a negative dimension.
    // Lack of memory is KsMemoryException.
    virtual bool Resize(int rows, int columns);
    // Resize to max(rows A, rows B) × max(columns A, columns B).
    virtual bool ResizeToCover(const CKsMatrise& a, const CKsMatrise& b);
    // Resize to M's dimensions.
    virtual bool ResizeLike(const CKsMatrise& m);
    // this = A + B, this = A − B (either may be this).
    virtual void Add(const CKsMatrise& a, const CKsMatrise& b);
    virtual void Subtract(const CKsMatrise& a, const CKsMatrise& b);
    // this = A × B, rows of A × columns of B, each element a dot product accumulated in long
    // double (either operand may be this).
    virtual void Multiply(const CKsMatrise& a, const CKsMatrise& b);
    // this = copy of M.
    virtual void Assign(const CKsMatrise& m);
    // False when the dimensions differ; else true when every pair (a, b) has |a − b| ≤ tol,
    // tol = max(|a|, |b|) × 1e-10 when that exceeds 1e-6, else 1e-6. NaN equals nothing.
    virtual bool IsNearlyEqualTo(const CKsMatrise& m) const;
    // Adds M element-wise from (rowOffset, columnOffset) on; false and no change when M does not
    // fit inside this matrix.
    virtual bool AddSubmatrix(int rowOffset, int columnOffset, const CKsMatrise& m);
    // The cofactor inverse, for small matrices (the cost grows as n!): element (i, j) =
    // (−1)^(i+j) × minor without row j and column i / determinant. badShape and an empty result
    // unless square with a non-zero, finite determinant, finite elements and a finite inverse.
    virtual CKsMatrise InvertAdjugate(int& error) const;
    // Asks the archive's document whether the file can be read and for its load flags
    // (KsLoad); without a document: flags 0, true.
    virtual bool CheckLoadFlags(KsArchive& ar, int& flags);

    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    std::size_t GetElementCount() const
    {
        return static_cast<std::size_t>(m_nRows) * static_cast<std::size_t>(m_nColumns);
    }
    bool IsSquare() const { return m_nRows == m_nColumns; }

    // No bounds check: callers stay in range.
    double& At(int row, int column) { return m_pElements[Index(row, column)]; }
    const double& At(int row, int column) const { return m_pElements[Index(row, column)]; }

    void Zero();
    // Out-of-range rows and columns change nothing.
    void ZeroRow(int row);
    void ZeroColumn(int column);

    // A + B as a new matrix.
    static CKsMatrise Sum(const CKsMatrise& a, const CKsMatrise& b);
    // this × B as a new matrix.
    CKsMatrise Product(const CKsMatrise& b) const;

    // The tridiagonal Gauss-Jordan inverse on W = [A | I], each row combined only with its
    // neighbour; exact for a tridiagonal A. On success result becomes n × n and the code is 0;
    // on an error result keeps what it held. Codes: badShape when not square; zeroPivot when a
    // pivot's magnitude is below 1e-150 or an element is not finite; nearlySingular when a row
    // operation is refused (SubtractRowMultiple) or the inverse overflows.
    int InvertTridiagonal(CKsMatrise& result) const;
    // U upper triangular with A = Uᵀ U, from the diagonal and upper triangle of A; empty unless
    // the code is 0. Pivot i: q = A(i, i) − Σ U(k, i)², r = q / A(i, i); r below 1e-150 (or NaN,
    // or q negative) stops with negativePivot when |r| ≥ 1e-150 or q < 0, else zeroPivot.
    CKsMatrise CholeskyFactor(int& error) const;
    // With this = U: solves Uᵀ U x = b for a column vector b (n × 1). Forward substitution
    // starts at the first entry of b whose magnitude exceeds 1e-150 (the entries before it are
    // taken as zero: the unit vectors of InvertCholesky); work holds the intermediate vector.
    // badShape unless U is square and b is n × 1; zeroPivot for a zero diagonal element or a
    // non-finite input; nearlySingular when x overflows. True exactly when the code is 0.
    bool CholeskySolve(const CKsMatrise& b, CKsMatrise& x, CKsMatrise& work, int& error) const;
    // The Cholesky inverse: factor, then solve for each unit vector e_i into column i. Empty
    // result with badShape when not square, or with the factor's or the solve's code.
    CKsMatrise InvertCholesky(int& error) const;

    // Expansion along column 0 with alternating signs; 0 for an empty matrix.
    long double Determinant() const;
    // The minor of the rows and columns not struck out (true = struck out; both vectors as long
    // as the matrix's rows and columns, the same number left of each): 0 at once when a
    // remaining row or column has no element above 1e-30 in magnitude, the element itself for
    // 1 × 1, otherwise the expansion along the first remaining column. The vectors are restored.
    long double Minor(std::vector<bool>& struckRows, std::vector<bool>& struckColumns) const;

    // Row operations of the tridiagonal inverse. ScaleRow: row × factor; false for a row out of
    // range. SubtractRowMultiple: row a −= row b × factor, refused (false, no change) when the
    // smaller of |A(a, a)| and |factor × A(b, b)| is non-zero and below 1e-10 times the larger
    // (rows of too different stiffness), or when a row or its diagonal is out of range.
    bool ScaleRow(int row, double factor);
    bool SubtractRowMultiple(int rowA, int rowB, double factor);

    // Every element finite.
    bool IsFinite() const;

    // The largest dimension a file may give a matrix; far above the statics' largest system
    // (2n ≤ 1000) and far below where a covering resize of two read matrices could exhaust
    // memory.
    static constexpr int maxFileDimension = 65535;

private:
    std::size_t Index(int row, int column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nColumns) +
               static_cast<std::size_t>(column);
    }
    void SetSize(int rows, int columns);
    // A + sign × B into this, zero-padded to cover both.
    void AddScaled(const CKsMatrise& a, const CKsMatrise& b, double sign);
    void Swap(CKsMatrise& other) noexcept;

    int m_nRows = 0;
    int m_nColumns = 0;
    std::size_t m_nAllocated = 0;            // elements in the array, at least rows × columns
    std::unique_ptr<double[]> m_pElements;   // null while nothing is allocated
};
