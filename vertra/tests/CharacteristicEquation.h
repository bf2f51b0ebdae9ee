#pragma once

// The least critical factor of a line of prismatic pieces under axial forces, from its
// characteristic equation: on each piece w = A + Bx + C·sin kx + D·cos kx, k = √(α·N/EI); the
// joints' conditions (held, hinged, free, clamped; w, w', EI·w'' and the transverse force
// EI·w''' + N·w' continuous where nothing holds them) make a homogeneous system whose determinant
// vanishes at α_cr: its first sign change from α = 0.001, in steps of 0.1 %, bisected to a part in
// 10⁹. A piece without axial force takes w = A + Bx + Cx² + Dx³.

#include <algorithm>
#include <cmath>
#include <vector>

namespace vertratest::line {

constexpr double modulus = 210000;   // MPa

// The line of one plane for its characteristic equation: pieces between joints, each with its
// length (mm), second moment (mm⁴) and compression at factor 1 (N).
enum class Joint { pinned, free, clamped, held, hinge, through };
struct Piece {
    double length, inertia, compression;
};
struct Line {
    std::vector<Piece> pieces;
    std::vector<Joint> joints;   // one more than the pieces: the line's ends and the joints between
};

// The determinant of the joints' conditions at factor α (Gauss with partial pivoting).
inline double Determinant(const Line& line, double alpha)
{
    const std::size_t n = 4 * line.pieces.size();
    std::vector<std::vector<double>> m;
    // The four functionals of piece i at x: w, w', EI·w'', EI·w''' + N·w' on (A, B, C, D).
    auto at = [&](std::size_t i, double x, int what) {
        const Piece& p = line.pieces[i];
        const double ei = modulus * p.inertia, axial = alpha * p.compression, k = std::sqrt(axial / ei);
        const double s = std::sin(k * x), c = std::cos(k * x);
        if (axial == 0) {
            // Unloaded: w = A + Bx + Cx² + Dx³.
            switch (what) {
            case 0: return std::vector<double>{1, x, x * x, x * x * x};
            case 1: return std::vector<double>{0, 1, 2 * x, 3 * x * x};
            case 2: return std::vector<double>{0, 0, 2 * ei, 6 * ei * x};
            default: return std::vector<double>{0, 0, 0, 6 * ei};
            }
        }
        switch (what) {
        case 0: return std::vector<double>{1, x, s, c};
        case 1: return std::vector<double>{0, 1, k * c, -k * s};
        case 2: return std::vector<double>{0, 0, -ei * k * k * s, -ei * k * k * c};
        default: return std::vector<double>{0, axial, 0, 0};
        }
    };
    auto add = [&](std::size_t i, double x, int what, std::size_t j = 0, double y = 0, int other = -1) {
        std::vector<double> row(n, 0.0);
        const std::vector<double> a = at(i, x, what);
        for (std::size_t c = 0; c < 4; ++c)
            row[4 * i + c] += a[c];
        if (other >= 0) {
            const std::vector<double> b = at(j, y, other);
            for (std::size_t c = 0; c < 4; ++c)
                row[4 * j + c] -= b[c];
        }
        m.push_back(row);
    };
    auto end = [&](std::size_t i, double x, Joint joint) {
        if (joint == Joint::pinned)
            add(i, x, 0), add(i, x, 2);
        else if (joint == Joint::free)
            add(i, x, 2), add(i, x, 3);
        else
            add(i, x, 0), add(i, x, 1);
    };
    const std::size_t last = line.pieces.size() - 1;
    end(0, 0, line.joints.front());
    end(last, line.pieces[last].length, line.joints.back());
    for (std::size_t i = 0; i < last; ++i) {
        const double l = line.pieces[i].length;
        switch (line.joints[i + 1]) {
        case Joint::held:
            add(i, l, 0), add(i + 1, 0, 0), add(i, l, 1, i + 1, 0, 1), add(i, l, 2, i + 1, 0, 2);
            break;
        case Joint::hinge:
            add(i, l, 0, i + 1, 0, 0), add(i, l, 2), add(i + 1, 0, 2), add(i, l, 3, i + 1, 0, 3);
            break;
        default:
            for (int what = 0; what < 4; ++what)
                add(i, l, what, i + 1, 0, what);
            break;
        }
    }
    double det = 1;
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[p][c]))
                p = r;
        if (m[p][c] == 0)
            return 0;
        if (p != c)
            std::swap(m[p], m[c]), det = -det;
        det *= m[c][c] > 0 ? 1 : -1;   // the sign is all the search needs
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = m[r][c] / m[c][c];
            for (std::size_t k = c; k < n; ++k)
                m[r][k] -= f * m[c][k];
        }
    }
    return det;
}

// The least critical factor: the first sign change of the determinant in steps of 0.1 %, bisected
// to a part in 10⁹.
inline double CriticalFactor(const Line& line)
{
    double low = 1e-3;
    const double first = Determinant(line, low);
    double high = low;
    while (Determinant(line, high) == first && high < 1e3)
        low = high, high *= 1.001;
    while (high - low > 1e-9 * high) {
        const double mid = 0.5 * (low + high);
        (Determinant(line, mid) == first ? low : high) = mid;
    }
    return low;
}

// The k-th critical factor (k from 1): the k-th sign change of the determinant from α = 0.001, in
// steps of 0.1 % (the factors here lie further apart), bisected to a part in 10⁹.
inline double CriticalFactorNumber(const Line& line, int k)
{
    double low = 1e-3, high = low;
    double sign = Determinant(line, low);
    for (int found = 0; found < k && high < 1e3;) {
        low = high;
        high *= 1.001;
        const double next = Determinant(line, high);
        if (next != sign) {
            sign = next;
            ++found;
        }
    }
    const double below = Determinant(line, low);
    while (high - low > 1e-9 * high) {
        const double mid = 0.5 * (low + high);
        (Determinant(line, mid) == below ? low : high) = mid;
    }
    return low;
}

}  // namespace vertratest::line
