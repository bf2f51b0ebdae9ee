#include "CriticalMomentOfDiagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace KsCriticalMoment {

namespace {
constexpr double pi = 3.14159265358979323846;
// Elements over the length on the coarser of the two meshes.
constexpr int coarse = 48;
// Towards a kink or a held end the elements halve down to 2^-6 of their length at most.
constexpr int gradings = 6;

// A symmetric banded matrix, the lower band by rows.
struct Banded {
    int n = 0, band = 0;
    std::vector<double> a;
    Banded(int size, int width) : n(size), band(width), a(static_cast<std::size_t>(size) * (width + 1), 0.0) {}
    double& at(int i, int j) { return a[static_cast<std::size_t>(i) * (band + 1) + (i - j)]; }
    double get(int i, int j) const { return a[static_cast<std::size_t>(i) * (band + 1) + (i - j)]; }
};

// The pencil K − λG with its LDLᵀ at the last λ factorised. The number of negative pivots is, by
// Sylvester's inertia, the number of the pencil's eigenvalues between 0 and λ where K is positive
// definite.
class Pencil {
public:
    Pencil(const Banded& k, const Banded& g) : m_k(k), m_g(g), m_l(k.n, k.band), m_d(static_cast<std::size_t>(k.n)) {}

    int Factorise(double lambda)
    {
        const int n = m_k.n, band = m_k.band, width = band + 1;
        const double* k = m_k.a.data();
        const double* g = m_g.a.data();
        double* l = m_l.a.data();
        double* d = m_d.data();
        double t[16];
        int negative = 0;
        for (int i = 0; i < n; ++i) {
            const int first = std::max(0, i - band);
            const double* ki = k + static_cast<std::size_t>(i) * width;
            const double* gi = g + static_cast<std::size_t>(i) * width;
            double* li = l + static_cast<std::size_t>(i) * width;
            for (int j = first; j <= i; ++j) {
                double s = ki[i - j] - lambda * gi[i - j];
                const double* lj = l + static_cast<std::size_t>(j) * width;
                for (int c = std::max(first, j - band); c < j; ++c)
                    s -= t[c - first] * lj[j - c];
                if (j < i) {
                    t[j - first] = s;
                    li[i - j] = s / d[j];
                } else {
                    if (!(s > 0)) {
                        ++negative;
                        if (s == 0 || !std::isfinite(s))
                            s = -1e-300;
                    }
                    d[i] = s;
                }
            }
        }
        return negative;
    }

    // x := (K − λG)⁻¹ x of the last factorisation.
    void Solve(std::vector<double>& x) const
    {
        const int n = m_k.n, band = m_k.band, width = band + 1;
        const double* l = m_l.a.data();
        for (int i = 0; i < n; ++i) {
            const double* li = l + static_cast<std::size_t>(i) * width;
            double s = x[i];
            for (int j = std::max(0, i - band); j < i; ++j)
                s -= li[i - j] * x[j];
            x[i] = s;
        }
        for (int i = 0; i < n; ++i)
            x[i] /= m_d[i];
        for (int i = n - 1; i >= 0; --i) {
            const double* li = l + static_cast<std::size_t>(i) * width;
            for (int j = std::max(0, i - band); j < i; ++j)
                x[j] -= li[i - j] * x[i];
        }
    }

    // y := A x of a symmetric banded A.
    static void Multiply(const Banded& a, const std::vector<double>& x, std::vector<double>& y)
    {
        const int width = a.band + 1;
        std::fill(y.begin(), y.end(), 0.0);
        for (int i = 0; i < a.n; ++i) {
            const double* ai = a.a.data() + static_cast<std::size_t>(i) * width;
            double s = ai[0] * x[i];
            for (int j = std::max(0, i - a.band); j < i; ++j) {
                s += ai[i - j] * x[j];
                y[j] += ai[i - j] * x[i];
            }
            y[i] += s;
        }
    }

    const Banded& K() const { return m_k; }
    const Banded& G() const { return m_g; }

private:
    const Banded& m_k;
    const Banded& m_g;
    Banded m_l;
    std::vector<double> m_d;
};

// The nodes (ξ) of about `elements` equal elements with a node at every break (ends included);
// beside a graded break the elements halve towards it down to `finest`. split: the nodes where the
// twist's slope may jump.
struct Mesh {
    std::vector<double> nodes;
    std::vector<char> split;
};

Mesh MakeMesh(int elements, const std::vector<double>& breaks, const std::vector<char>& graded,
              const std::vector<char>& split, double finest)
{
    const double h = 1.0 / elements;
    Mesh mesh;
    mesh.nodes.push_back(breaks.front());
    mesh.split.push_back(split.front());
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        const double length = breaks[i + 1] - breaks[i];
        auto grade = [&](bool on) {
            std::vector<double> sizes;
            double sum = 0;
            for (double s = finest; on && s < h && sum + s <= length / 2; s *= 2) {
                sizes.push_back(s);
                sum += s;
            }
            return sizes;
        };
        const std::vector<double> left = grade(graded[i]), right = grade(graded[i + 1]);
        double graded_ = 0;
        for (double s : left)
            graded_ += s;
        for (double s : right)
            graded_ += s;
        const double rest = length - graded_;
        const int middle = rest > 1e-9 * h ? std::max(1, static_cast<int>(std::ceil(rest / h - 1e-9))) : 0;
        // A rest too small for an element of its own goes to the graded ones.
        const double scale = middle == 0 && graded_ > 0 ? length / graded_ : 1.0;
        std::vector<double> sizes;
        for (double s : left)
            sizes.push_back(s * scale);
        for (int e = 0; e < middle; ++e)
            sizes.push_back(rest / middle);
        for (auto s = right.rbegin(); s != right.rend(); ++s)
            sizes.push_back(*s * scale);
        double x = breaks[i];
        for (std::size_t e = 0; e + 1 < sizes.size(); ++e) {
            x += sizes[e];
            mesh.nodes.push_back(x);
            mesh.split.push_back(0);
        }
        mesh.nodes.push_back(breaks[i + 1]);
        mesh.split.push_back(split[i + 1]);
    }
    return mesh;
}

// The mesh with every element halved.
Mesh Refined(const Mesh& mesh)
{
    Mesh fine;
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
        if (i > 0) {
            fine.nodes.push_back(0.5 * (mesh.nodes[i - 1] + mesh.nodes[i]));
            fine.split.push_back(0);
        }
        fine.nodes.push_back(mesh.nodes[i]);
        fine.split.push_back(mesh.split[i]);
    }
    return fine;
}

// Values by node (5 a node, as System's) on the mesh Refined gives: the cubics of each
// element at its middle.
std::vector<double> OnRefined(const Mesh& mesh, const std::vector<double>& nodal, double length)
{
    const std::size_t nodes = mesh.nodes.size();
    if (nodal.size() != 5 * nodes || nodes < 2)
        return {};
    std::vector<double> fine(5 * (2 * nodes - 1), 0.0);
    for (std::size_t i = 0; i < nodes; ++i) {
        std::copy_n(nodal.data() + 5 * i, 5, fine.data() + 10 * i);
        if (i + 1 == nodes)
            break;
        const double h = (mesh.nodes[i + 1] - mesh.nodes[i]) * length;
        const double* a = nodal.data() + 5 * i;
        const double* b = nodal.data() + 5 * (i + 1);
        double* middle = fine.data() + 10 * i + 5;
        // u and u', then φ and φ' (φ' on the right of the left node where it may jump there).
        for (int c : {0, 2}) {
            const double slopeA = c == 2 && mesh.split[i] ? a[4] : a[c + 1];
            const double slopeB = b[c + 1];
            middle[c] = 0.5 * (a[c] + b[c]) + h * (slopeA - slopeB) / 8;
            middle[c + 1] = 1.5 * (b[c] - a[c]) / h - 0.25 * (slopeA + slopeB);
        }
    }
    return fine;
}

struct Setup {
    double k = 1;
    bool fixed = false, holdsWarping = false;
    double loadSign = 0;
};

}  // namespace

double UniformMomentCritical(const Member& member)
{
    const double kl = member.k * member.length;
    if (!(kl > 0) || !(member.eiz > 0))
        return 0;
    return pi * pi * member.eiz / (kl * kl) *
           std::sqrt(std::max(member.eiw, 0.0) / member.eiz + kl * kl * std::max(member.git, 0.0) / (pi * pi * member.eiz));
}

double CriticalFactor(const Member& member, const std::function<double(double)>& m,
                      const std::function<double(double)>& slope, const std::vector<double>& kinks)
{
    SteppedMember one;
    one.pieces.push_back({0.0, member.eiz, member.git, member.eiw, member.zjPositive, member.zjNegative, member.zg});
    one.length = member.length;
    one.k = member.k;
    return CriticalFactor(one, m, slope, kinks);
}

namespace {
// The least positive eigenvalue of the pencil K − λG, bracketed from start (none in (0, low], one
// at least in (low, high]); above: a value the least positive eigenvalue does not pass, or 0.
// x: where it has the pencil's size, the first vector of the inverse steps; on return the last.
double LeastPositive(const Banded& stiff, const Banded& geometric, double start, double above, std::vector<double>& x)
{
    if (stiff.band > 15 || !(start > 0))
        return 0;
    Pencil pencil(stiff, geometric);
    double factorised = -1;
    auto negatives = [&](double lambda) {
        factorised = lambda;
        return pencil.Factorise(lambda);
    };
    const std::size_t n = static_cast<std::size_t>(stiff.n);
    std::vector<double> gx(n);
    // A first vector's Rayleigh quotient xᵀKx/xᵀGx lies at or above the least positive eigenvalue.
    double ceiling = above;
    if (!(above > 0) && x.size() == n) {
        std::vector<double> kx(n);
        Pencil::Multiply(stiff, x, kx);
        Pencil::Multiply(geometric, x, gx);
        double xkx = 0, xgx = 0;
        for (std::size_t i = 0; i < n; ++i) {
            xkx += x[i] * kx[i];
            xgx += x[i] * gx[i];
        }
        ceiling = xgx > 0 && xkx > 0 ? xkx / xgx : 0.0;
    }
    if (x.size() != n) {
        x.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = 1.0 + 0.1 * static_cast<double>(i % 7);
    }
    // Inverse iteration about the last shift factorised, from x: y = (K − σG)⁻¹Gx is x/(λ − σ) for
    // an eigenvector x. Answers whether the estimate settled to 1e-10 within `steps`.
    auto iterate = [&](int steps, double& estimate) {
        const double shift = factorised;
        bool converged = false;
        for (int step = 0; step < steps && !converged; ++step) {
            Pencil::Multiply(pencil.G(), x, gx);
            std::vector<double>& y = x;
            double xgx = 0;
            for (std::size_t i = 0; i < n; ++i)
                xgx += x[i] * gx[i];
            y = gx;
            pencil.Solve(y);
            double ygx = 0, norm = 0;
            for (std::size_t i = 0; i < n; ++i) {
                ygx += y[i] * gx[i];
                norm = std::max(norm, std::fabs(y[i]));
            }
            if (!(norm > 0) || !(ygx > 0) || !std::isfinite(xgx / ygx))
                break;
            const double next = shift + xgx / ygx;
            converged = step > 0 && std::fabs(next - estimate) < 1e-10 * next;
            estimate = next;
            for (std::size_t i = 0; i < n; ++i)
                x[i] /= norm;
        }
        return converged;
    };
    double low = 0, high = start;
    // Whether high is taken, not found: the finer mesh's value is presumed at or below the
    // coarser's, and a first estimate's near the eigenvalue. The inertia below the converged
    // estimate confirms the least eigenvalue either way.
    bool presumed = false;
    // The finer mesh holds the coarser one's functions: its value lies at or below the coarser's,
    // mostly within a thousandth of it. A mode of the same diagram without mono-symmetry (or of
    // another mono-symmetry) gives a Rayleigh quotient within some hundredths.
    if (above > 0 && (negatives((1 - 1e-3) * above) == 0 || negatives(0.95 * above) == 0)) {
        low = factorised;
        high = above * (1 + 1e-9);
        presumed = true;
    } else if (ceiling > 0 && !(above > 0) && (negatives(0.97 * ceiling) == 0 || negatives(0.85 * ceiling) == 0)) {
        low = factorised;
        high = ceiling * (1 + 1e-9);
        presumed = true;
    } else if (negatives(high) > 0) {
        for (int i = 0; i < 80 && negatives(high / 2) > 0; ++i)
            high /= 2;
        low = high / 2;
    } else {
        // None up to the start: a few steps about it estimate the least positive eigenvalue where
        // it is the nearest, and a shift a little below that estimate (no negative pivot) brackets
        // it as closely as many halvings would.
        double guess = 0;
        iterate(4, guess);
        const int below = guess > start ? negatives(0.97 * guess) : -1;
        if (below == 0) {
            low = 0.97 * guess;
            high = 1.05 * guess;
            presumed = true;
        } else if (below > 0) {
            low = start;
            high = 0.97 * guess;
        } else {
            for (std::size_t i = 0; i < n; ++i)
                x[i] = 1.0 + 0.1 * static_cast<double>(i % 7);
            int i = 0;
            for (; i < 80 && (i == 0 || negatives(high) == 0); ++i) {
                low = high;
                high *= 2;
            }
            if (i == 80)
                return 0;
        }
    }
    // Halve the bracket to a tenth, then iterate inversely about its lower end, where the least
    // positive eigenvalue is the nearest: the estimate meets it in a few steps. No eigenvalue below
    // the estimate, by the inertia, confirms it (an estimate that meets an eigenvalue above the
    // bracket's lower end and none below is the least); else halving goes on.
    for (int i = 0; i < 200 && high > 1.1 * low; ++i) {
        const double middle = 0.5 * (low + high);
        (negatives(middle) > 0 ? high : low) = middle;
    }
    if (low > 0) {
        if (factorised != low)
            negatives(low);
        double estimate = 0;
        bool converged = iterate(3, estimate);
        // Where the first steps' estimate stands above the lower end, a shift a ten-thousandth
        // below it with no eigenvalue under it (by the inertia) is the bracket's new lower end, and
        // the rest of the steps about it meet the least eigenvalue in two or three; else they go
        // on about the old one, below an upper end moved down where the shift has one beneath.
        if (!converged) {
            const double closer = estimate * (1 - 1e-4);
            if (closer > low && std::isfinite(closer)) {
                if (negatives(closer) == 0) {
                    low = closer;
                } else {
                    high = std::min(high, closer);
                    negatives(low);
                }
            }
            converged = iterate(37, estimate);
        }
        if (converged && estimate > low && (estimate <= high || presumed) &&
            negatives(estimate * (1 - 1e-8)) == 0)
            return above > 0 ? std::min(estimate, high) : estimate;
    }
    // A presumed upper end is found before the halving.
    if (presumed && !(above > 0)) {
        int i = 0;
        for (; i < 80 && negatives(high) == 0; ++i) {
            low = high;
            high *= 2;
        }
        if (i == 80)
            return 0;
    }
    for (int i = 0; i < 200 && high - low > 1e-8 * high; ++i) {
        const double middle = 0.5 * (low + high);
        (negatives(middle) > 0 ? high : low) = middle;
    }
    return 0.5 * (low + high);
}

// The piece holding ξ (pieces by their start).
const Piece& PieceAt(const std::vector<Piece>& pieces, double xi)
{
    std::size_t i = 0;
    while (i + 1 < pieces.size() && pieces[i + 1].from <= xi)
        ++i;
    return pieces[i];
}

// Adds to a symmetric banded matrix at (i, j) or (j, i), whichever its lower band holds; nothing
// where either unknown is held.
void AddSymmetric(Banded& matrix, int i, int j, double value)
{
    if (i < 0 || j < 0)
        return;
    if (i < j)
        std::swap(i, j);
    matrix.at(i, j) += value;
}

// What the pencil of one mesh holds for every diagram of one member: the unknowns of its nodes
// (5 a node: u, u', φ, φ', φ' on the right; −1 where held), the stiffness, the bracket's start,
// and the integration points with their shape functions. A member checked in many load patterns
// meets the same meshes again, so the last few are kept.
struct Frame {
    // The key: the mesh, the integrands' jumps, the ends and the pieces' stiffnesses.
    std::vector<double> nodes, splits;
    std::vector<char> split;
    bool fixed = false, holdsWarping = false;
    double k = 1, length = 0;
    std::vector<double> pieces;   // from, eiz, git, eiw by piece
    // What it holds.
    std::vector<int> index;
    int count = 0;
    Banded stiff{0, 0};
    double start = 0;
    // Per element its unknowns and the range of its points.
    std::vector<std::array<int, 8>> dofs;
    std::vector<std::size_t> firstPoint;
    struct Point {
        double xi, w, n0[4], n1[4], n2[4];
        std::size_t piece;
    };
    std::vector<Point> points;
};

// The pencil on one mesh: its frame and the geometric part of one diagram.
struct System {
    std::shared_ptr<const Frame> frame;
    Banded geometric{0, 0};
};

std::vector<double> PieceKey(const SteppedMember& member)
{
    std::vector<double> key;
    for (const Piece& piece : member.pieces)
        key.insert(key.end(), {piece.from, piece.eiz, piece.git, piece.eiw});
    return key;
}

// The stiffness, unknowns and points of one mesh, each element with the constants of the piece at
// each integration point; splits: the kinks and the pieces' ends, where the integrands jump.
std::shared_ptr<const Frame> MakeFrame(const Mesh& mesh, const Setup& setup, const SteppedMember& member,
                                       const std::vector<double>& splits)
{
    auto frame = std::make_shared<Frame>();
    frame->nodes = mesh.nodes;
    frame->split = mesh.split;
    frame->splits = splits;
    frame->fixed = setup.fixed;
    frame->holdsWarping = setup.holdsWarping;
    frame->k = setup.k;
    frame->length = member.length;
    frame->pieces = PieceKey(member);
    const double length = member.length;
    const double k = setup.k;
    const bool fixed = setup.fixed;
    // The rotational end springs β·EI/L of a column whose effective length is kL.
    const double beta = fixed || k >= 1 ? 0.0 : -(pi / k) / std::tan(pi / (2 * k));
    // Unknowns by node: u, u', φ, φ' (and φ' on the node's right where the slope may jump); u and
    // φ held at both ends, the slopes too at fixed ends.
    const int nodes = static_cast<int>(mesh.nodes.size());
    const int elements = nodes - 1;
    std::vector<int>& index = frame->index;
    index.assign(static_cast<std::size_t>(nodes) * 5, -1);
    int count = 0;
    for (int node = 0; node < nodes; ++node) {
        const bool end = node == 0 || node == elements;
        for (int c = 0; c < 5; ++c) {
            if (end && (c == 0 || c == 2 || (fixed && c == 1) || (setup.holdsWarping && c == 3)))
                continue;
            if (c == 4 && (end || !mesh.split[static_cast<std::size_t>(node)]))
                continue;
            index[static_cast<std::size_t>(node) * 5 + c] = count++;
        }
    }
    frame->count = count;
    // An element's unknowns: u_i, u'_i, u_j, u'_j, then φ_i, φ'_i, φ_j, φ'_j.
    int band = 0;
    for (int e = 0; e < elements; ++e) {
        std::array<int, 8> out;
        for (int side = 0; side < 2; ++side) {
            const std::size_t node = static_cast<std::size_t>(e + side) * 5;
            out[2 * side] = index[node];
            out[2 * side + 1] = index[node + 1];
            out[4 + 2 * side] = index[node + 2];
            const int right = index[node + 4];
            out[4 + 2 * side + 1] = side == 0 && right >= 0 ? right : index[node + 3];
        }
        frame->dofs.push_back(out);
        int low = count, high = -1;
        for (int d : out)
            if (d >= 0) {
                low = std::min(low, d);
                high = std::max(high, d);
            }
        band = std::max(band, high - low);
    }
    frame->stiff = Banded(count, band);
    Banded& stiff = frame->stiff;
    static const double gx[] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
    static const double gw[] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
    std::vector<double> parts;
    for (int e = 0; e < elements; ++e) {
        frame->firstPoint.push_back(frame->points.size());
        const double x0 = mesh.nodes[static_cast<std::size_t>(e)], x1 = mesh.nodes[static_cast<std::size_t>(e) + 1];
        const double h = (x1 - x0) * length;
        parts.assign({0.0});
        for (double split : splits)
            if (split > x0 && split < x1)
                parts.push_back((split - x0) / (x1 - x0));
        parts.push_back(1.0);
        double ku[4][4] = {}, kp[4][4] = {};
        for (std::size_t p = 0; p + 1 < parts.size(); ++p) {
            const double a = parts[p], b = parts[p + 1];
            if (!(b > a))
                continue;
            for (int q = 0; q < 4; ++q) {
                const double s = a + (b - a) * 0.5 * (1 + gx[q]);
                const double w = 0.5 * gw[q] * (b - a) * h;
                const double xi = x0 + s * (x1 - x0);
                const Piece& piece = PieceAt(member.pieces, xi);
                // Hermite cubics on the element: value, first and second derivative in x.
                Frame::Point point{xi,
                                   w,
                                   {1 - 3 * s * s + 2 * s * s * s, h * (s - 2 * s * s + s * s * s),
                                    3 * s * s - 2 * s * s * s, h * (s * s * s - s * s)},
                                   {(6 * s * s - 6 * s) / h, 1 - 4 * s + 3 * s * s, (6 * s - 6 * s * s) / h,
                                    3 * s * s - 2 * s},
                                   {(12 * s - 6) / (h * h), (6 * s - 4) / h, (6 - 12 * s) / (h * h), (6 * s - 2) / h},
                                   static_cast<std::size_t>(&piece - member.pieces.data())};
                const double* n1 = point.n1;
                const double* n2 = point.n2;
                // The symmetric parts by their lower triangle, the one the unknowns' order adds.
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j <= i; ++j) {
                        ku[i][j] += w * piece.eiz * n2[i] * n2[j];
                        kp[i][j] += w * (piece.git * n1[i] * n1[j] + piece.eiw * n2[i] * n2[j]);
                    }
                frame->points.push_back(point);
            }
        }
        const std::array<int, 8>& dof = frame->dofs[static_cast<std::size_t>(e)];
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b <= a; ++b) {
                AddSymmetric(stiff, dof[a], dof[b], ku[a][b]);
                AddSymmetric(stiff, dof[4 + a], dof[4 + b], kp[a][b]);
            }
    }
    frame->firstPoint.push_back(frame->points.size());
    if (!fixed && beta > 0)
        for (int node : {0, elements}) {
            const Piece& end = node == 0 ? member.pieces.front() : member.pieces.back();
            const int us = index[static_cast<std::size_t>(node) * 5 + 1], ps = index[static_cast<std::size_t>(node) * 5 + 3];
            stiff.at(us, us) += beta * end.eiz / length;
            stiff.at(ps, ps) += beta * end.eiw / length;
        }
    // The bracket starts at the uniform moment's value of the weakest piece's constants.
    double start = 0;
    for (const Piece& piece : member.pieces) {
        const double own = UniformMomentCritical({piece.eiz, piece.git, piece.eiw, length, k});
        start = start > 0 ? std::min(start, own) : own;
    }
    frame->start = start;
    return frame;
}

// The frame of a mesh, from the last few made where one fits.
std::shared_ptr<const Frame> FrameOf(const Mesh& mesh, const Setup& setup, const SteppedMember& member,
                                     const std::vector<double>& splits)
{
    thread_local std::vector<std::shared_ptr<const Frame>> kept;
    const std::vector<double> pieces = PieceKey(member);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Frame& f = *kept[i];
        if (f.nodes == mesh.nodes && f.split == mesh.split && f.splits == splits && f.fixed == setup.fixed &&
            f.holdsWarping == setup.holdsWarping && f.k == setup.k && f.length == member.length && f.pieces == pieces) {
            std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                        kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return kept.front();
        }
    }
    std::shared_ptr<const Frame> made = MakeFrame(mesh, setup, member, splits);
    kept.insert(kept.begin(), made);
    if (kept.size() > 4)
        kept.pop_back();
    return made;
}

// The pencil on one frame: its stiffness, and the geometric part of the diagram whose values at
// the frame's points are `moments`.
System Assemble(const std::shared_ptr<const Frame>& frame, const Setup& setup, const SteppedMember& member,
                const std::vector<double>& moments, const std::function<double(double)>& slope)
{
    const double length = member.length;
    Banded geometric(frame->count, frame->stiff.band);
    const std::size_t elements = frame->dofs.size();
    for (std::size_t e = 0; e < elements; ++e) {
        double coupling[4][4] = {}, wagner[4][4] = {}, height[4][4] = {};
        for (std::size_t p = frame->firstPoint[e]; p < frame->firstPoint[e + 1]; ++p) {
            const Frame::Point& point = frame->points[p];
            const double w = point.w;
            const double* n0 = point.n0;
            const double* n1 = point.n1;
            const double* n2 = point.n2;
            const Piece& piece = member.pieces[point.piece];
            const double mx = moments[p];
            const double zj = mx >= 0 ? piece.zjPositive : -piece.zjNegative;
            // −½λ·(the energy of the moment): −∫m u''φ, −∫m·z_j φ'² (the Wagner term ½∫M·2z_j·φ'²,
            // z_j by the side compressed), the load above the shear centre ½∫q·z_g·φ² =
            // sign·z_g∫m'φφ' by parts; a term whose factor is 0 adds nothing.
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    coupling[i][j] -= w * mx * n2[i] * n0[j];
            if (zj != 0)
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j <= i; ++j)
                        wagner[i][j] -= 2 * w * mx * zj * n1[i] * n1[j];
            if (setup.loadSign != 0 && piece.zg != 0) {
                const double dmdx = slope(point.xi) / length;
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j <= i; ++j)
                        height[i][j] += w * setup.loadSign * piece.zg * dmdx * (n0[i] * n1[j] + n1[i] * n0[j]);
            }
        }
        const std::array<int, 8>& dof = frame->dofs[e];
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                if (b <= a)
                    AddSymmetric(geometric, dof[4 + a], dof[4 + b], wagner[a][b] + height[a][b]);
                AddSymmetric(geometric, dof[a], dof[4 + b], coupling[a][b]);   // both orders: u and φ unknowns differ
            }
    }
    return {frame, std::move(geometric)};
}

// The pencil on one mesh, of the diagram m.
System Assemble(const Mesh& mesh, const Setup& setup, const SteppedMember& member,
                const std::function<double(double)>& m, const std::function<double(double)>& slope,
                const std::vector<double>& splits)
{
    const std::shared_ptr<const Frame> frame = FrameOf(mesh, setup, member, splits);
    std::vector<double> moments;
    moments.reserve(frame->points.size());
    for (const Frame::Point& point : frame->points)
        moments.push_back(m(point.xi));
    return Assemble(frame, setup, member, moments, slope);
}

// The unknowns' values from the nodes' (empty where they are all 0).
std::vector<double> VectorOf(const System& system, const std::vector<double>& nodal)
{
    std::vector<double> x;
    if (nodal.size() != system.frame->index.size() || std::all_of(nodal.begin(), nodal.end(), [](double v) { return v == 0.0; }))
        return x;
    x.assign(static_cast<std::size_t>(system.frame->count), 0.0);
    for (std::size_t i = 0; i < system.frame->index.size(); ++i)
        if (system.frame->index[i] >= 0)
            x[static_cast<std::size_t>(system.frame->index[i])] = nodal[i];
    return x;
}

// The factor of one mesh's pencil. nodal: the first vector of the search by node, and on return
// the mode found, the same way.
double SolveOn(const System& system, double above, std::vector<double>& nodal)
{
    std::vector<double> x = VectorOf(system, nodal);
    const double value = LeastPositive(system.frame->stiff, system.geometric, system.frame->start, above, x);
    nodal.assign(system.frame->index.size(), 0.0);
    for (std::size_t i = 0; i < system.frame->index.size() && x.size() == static_cast<std::size_t>(system.frame->count); ++i)
        if (system.frame->index[i] >= 0)
            nodal[i] = x[static_cast<std::size_t>(system.frame->index[i])];
    return value;
}

// Whether no eigenvalue of the pencil lies in (0, λ]: no negative pivot of K − λG.
bool NoneUpTo(const System& system, double lambda)
{
    if (system.frame->stiff.band > 15 || system.frame->count == 0)
        return false;
    Pencil pencil(system.frame->stiff, system.geometric);
    return pencil.Factorise(lambda) == 0;
}

// xᵀKx / xᵀGx of the nodes' values: no less than the least positive eigenvalue where xᵀGx > 0;
// 0 where that is not so.
double RayleighQuotient(const System& system, const std::vector<double>& nodal)
{
    const std::vector<double> x = VectorOf(system, nodal);
    if (x.empty())
        return 0;
    std::vector<double> kx(x.size()), gx(x.size());
    Pencil::Multiply(system.frame->stiff, x, kx);
    Pencil::Multiply(system.geometric, x, gx);
    double xkx = 0, xgx = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        xkx += x[i] * kx[i];
        xgx += x[i] * gx[i];
    }
    return xgx > 0 && xkx > 0 ? xkx / xgx : 0.0;
}
}  // namespace

// The elements converge from above: as h⁴ where the twist is smooth and where its kinks fall on
// nodes. A point load above or below the shear centre kinks the twist's slope over a length
// √(EI_w/GI_T): the elements halve towards it until they follow it, and where it is shorter than
// that the slope takes a joint there (as without warping stiffness, a little below the elastic
// value). Twice the finer mesh's value less the coarser's stays below the finer one and below
// the limit for any order of convergence of one or more. The pieces' ends are nodes; where the
// constants differ, the shortest boundary layer and each piece's local softening count.
namespace {
// What every search of one member with one set of kinks shares: its pieces by their start, the
// setup and the coarser mesh (the finer is that one refined), and the integrands' jumps.
struct Prepared {
    SteppedMember member;
    Setup setup;
    Mesh rough;
    std::vector<double> splits;
};

// False where the member has no length, no piece or a piece without stiffness.
bool Prepare(const SteppedMember& stepped, const std::function<double(double)>& slope, const std::vector<double>& kinks,
             Prepared& out)
{
    const double length = stepped.length;
    if (!(length > 0) || stepped.pieces.empty())
        return false;
    SteppedMember member = stepped;
    std::stable_sort(member.pieces.begin(), member.pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.from < b.from; });
    member.pieces.front().from = 0;
    bool warping = true, torque = false;
    for (const Piece& piece : member.pieces) {
        if (!(piece.eiz > 0) || !(piece.git > 0 || piece.eiw > 0) || !(piece.from < 1))
            return false;
        warping = warping && piece.eiw > 0;
        torque = torque || piece.zg != 0;
    }
    Setup setup;
    setup.k = std::clamp(member.k, 0.5, 1.0);
    setup.fixed = setup.k <= 0.5;
    // The load's direction: the sign of the diagram's transverse load as a whole, −∫m''.
    const double total = slope(0.0) - slope(1.0);
    setup.loadSign = total > 1e-9 ? 1.0 : total < -1e-9 ? -1.0 : 0.0;
    torque = torque && setup.loadSign != 0;
    const double h = 1.0 / coarse, finest = h / (1 << gradings);
    // The shortest boundary layer of the pieces.
    double layer = std::numeric_limits<double>::infinity();
    for (const Piece& piece : member.pieces)
        layer = std::min(layer, piece.eiw > 0 && piece.git > 0 ? std::sqrt(piece.eiw / piece.git) / length
                                : piece.eiw > 0                ? 1.0
                                                               : 0.0);
    const bool follows = layer / 2 >= finest;
    // Fixed ends hold warping where the elements follow its boundary layer; where they cannot,
    // they would read the restraint too stiff.
    setup.holdsWarping = setup.fixed && warping && follows;
    // Breaks at the kinks (graded or split as for one section) and at the pieces' ends (neither).
    struct Break {
        double at;
        bool kink;
    };
    std::vector<Break> wanted;
    for (double kink : kinks)
        wanted.push_back({kink, true});
    for (std::size_t i = 1; i < member.pieces.size(); ++i)
        wanted.push_back({member.pieces[i].from, false});
    std::stable_sort(wanted.begin(), wanted.end(), [](const Break& a, const Break& b) { return a.at < b.at; });
    std::vector<double> splits;
    for (const Break& b : wanted)
        splits.push_back(b.at);
    std::vector<double> breaks{0.0};
    std::vector<char> graded{static_cast<char>(setup.k < 1 && warping && follows && layer < h)}, split{0};
    for (const Break& b : wanted) {
        if (b.at > breaks.back() + finest && b.at < 1 - finest) {
            breaks.push_back(b.at);
            graded.push_back(static_cast<char>(b.kink && torque && follows && layer < h));
            split.push_back(static_cast<char>(b.kink && torque && !follows));
        } else if (b.kink && breaks.size() > 1 && b.at <= breaks.back() + finest) {
            // A kink on a piece's end takes that node.
            graded.back() = static_cast<char>(graded.back() || (torque && follows && layer < h));
            split.back() = static_cast<char>(split.back() || (torque && !follows));
        }
    }
    breaks.push_back(1.0);
    graded.push_back(graded.front());
    split.push_back(0);
    out.rough = MakeMesh(coarse, breaks, graded, split, std::max(finest, layer / 2));
    out.member = std::move(member);
    out.setup = setup;
    out.splits = std::move(splits);
    return true;
}

// Where the moment compresses the smaller flange the Wagner term takes torsional stiffness away:
// without warping stiffness the member twists locally once GI_T + M·2z_j < 0, in waves shorter
// than the elements. A half wave of two fine elements bounds that, its warping included (0: no
// softening anywhere).
double LocalFactor(const SteppedMember& member, const std::function<double(double)>& m)
{
    const double hFine = member.length / (2 * coarse);
    double local = 0;
    const bool monoSymmetric = std::any_of(member.pieces.begin(), member.pieces.end(), [](const Piece& piece) {
        return piece.zjPositive != 0 || piece.zjNegative != 0;
    });
    for (int i = 0; monoSymmetric && i <= 16 * coarse; ++i) {
        const double xi = static_cast<double>(i) / (16 * coarse);
        const Piece& piece = PieceAt(member.pieces, xi);
        const double mx = m(xi);
        const double softening = mx >= 0 ? -mx * piece.zjPositive : mx * piece.zjNegative;
        if (softening > 0) {
            const double here = (piece.git + piece.eiw * pi * pi / (4 * hFine * hFine)) / (2 * softening);
            local = local > 0 ? std::min(local, here) : here;
        }
    }
    return local;
}

// The factor reported of the two meshes' values and the local bound (each 0: none).
double Reported(double fine, double rough, double local)
{
    double lambda = fine > 0 && rough > 0 ? std::min(fine, 2 * fine - rough) : fine;
    if (local > 0)
        lambda = lambda > 0 ? std::min(lambda, local) : local;
    return lambda;
}

double Factor(const SteppedMember& stepped, const std::function<double(double)>& m,
              const std::function<double(double)>& slope, const std::vector<double>& kinks, Search* search,
              double enough)
{
    Prepared prepared;
    if (!Prepare(stepped, slope, kinks, prepared))
        return 0;
    const SteppedMember& member = prepared.member;
    const Setup& setup = prepared.setup;
    const Mesh& rough = prepared.rough;
    const std::vector<double>& splits = prepared.splits;
    const double length = member.length;
    const double local = LocalFactor(member, m);
    // A search of the same coarse mesh before: its mode starts this one.
    const bool shared = search && search->nodes == rough.nodes && search->split == rough.split &&
                        search->fixed == setup.fixed && search->holdsWarping == setup.holdsWarping &&
                        search->mode.size() == 5 * rough.nodes.size();
    std::vector<double> mode = shared ? search->mode : std::vector<double>{};
    const System roughSystem = Assemble(rough, setup, member, m, slope, splits);
    const Mesh fineMesh = Refined(rough);
    System fineSystem;
    bool fineMade = false;
    // At least `enough`, by a millionth over the searches' tolerances (1e-8): the coarse value
    // above it (no negative pivot there) and at most the mode's Rayleigh quotient ceiling, and the
    // finer above both it and the mean of it and the ceiling, so that twice the finer less the
    // coarser stays above it too; the local bound above it as well.
    if (enough > 0 && shared && !(local > 0 && local <= enough * (1 + 1e-6))) {
        const double ceiling = RayleighQuotient(roughSystem, mode);
        const double least = enough * (1 + 1e-6);
        if (ceiling > least && NoneUpTo(roughSystem, least)) {
            fineSystem = Assemble(fineMesh, setup, member, m, slope, splits);
            fineMade = true;
            if (NoneUpTo(fineSystem, std::max(enough, 0.5 * (enough + ceiling)) * (1 + 1e-6)))
                return std::numeric_limits<double>::infinity();
        }
    }
    const double roughValue = SolveOn(roughSystem, 0, mode);
    if (search) {
        search->nodes = rough.nodes;
        search->split = rough.split;
        search->fixed = setup.fixed;
        search->holdsWarping = setup.holdsWarping;
        search->mode = mode;
    }
    // The finer mesh's search starts from the coarser's mode.
    mode = OnRefined(rough, mode, length);
    if (!fineMade)
        fineSystem = Assemble(fineMesh, setup, member, m, slope, splits);
    const double fine = SolveOn(fineSystem, roughValue, mode);
    return Reported(fine, roughValue, local);
}
}  // namespace

double CriticalFactor(const SteppedMember& member, const std::function<double(double)>& m,
                      const std::function<double(double)>& slope, const std::vector<double>& kinks)
{
    return Factor(member, m, slope, kinks, nullptr, 0);
}

double CriticalFactor(const Member& member, const std::function<double(double)>& m,
                      const std::function<double(double)>& slope, const std::vector<double>& kinks, Search& search,
                      double enough)
{
    SteppedMember one;
    one.pieces.push_back({0.0, member.eiz, member.git, member.eiw, member.zjPositive, member.zjNegative, member.zg});
    one.length = member.length;
    one.k = member.k;
    return Factor(one, m, slope, kinks, &search, enough);
}

// The factors of a family of diagrams and their bounds ----------------------------------------------
//
// On one mesh g(m) = 1/α is the largest eigenvalue of K⁻¹G(m): max over y of yᵀG(m)y / yᵀKy (K
// positive definite with the ends held). Per integration point yᵀG(m)y holds m·(−2u''φ)·w, linear
// in m, and the Wagner term w·φ'²·f(m), f(m) = −2m·z_j(m) with z_j by the sign of m: slope 2·z_j⁻
// below 0 and −2·z_j⁺ above, convex where z_j⁺ + z_j⁻ ≤ 0. So yᵀG(m)y is convex in m for every y
// and g, their largest, is convex too; the plain one is linear in m for every y. A diagram of the
// family is Σ w_i(a, b)·c_i with the bilinear weights (non-negative, summing to 1), so
//   - g(a, b) ≤ Σ w_i·g(c_i) (Jensen), a bilinear function, largest at a corner of the cell;
//   - for any y, R_y(m) = yᵀG(m)y / yᵀKy ≤ g(m): with G linear in m, R_y is bilinear in (a, b), least
//     at a corner of the cell; with the Wagner term convex, per point f(m) ≥ s·m, s its slope on
//     the side of the cell centre's moment there (f is linear on either side of 0, and at 0 any
//     slope between the two), so R_y has a minorant bilinear in (a, b), least at a corner too.
// The reported factor min(fine, 2·fine − coarse, local) takes the fine mesh's g from above, the
// coarse one's from below (the corners' modes), and 1/local, a largest of convex functions of m
// (the softening at each sample), from above. The check's diagram, scaled to a largest value of +1
// with z_j swapped where that value is negative, is the same pencil divided by |largest| (with u
// turned over): its factor divided by |largest| is the g above of the values as given.

namespace {
// The diagram straight between the sections, as the member check forms it from its sections.
std::pair<std::function<double(double)>, std::function<double(double)>> Straight(const std::vector<double>& at,
                                                                                 std::vector<double> values)
{
    auto xi = std::make_shared<const std::vector<double>>(at);
    auto m = std::make_shared<const std::vector<double>>(std::move(values));
    auto segment = [xi](double x) {
        const auto upper = std::upper_bound(xi->begin(), xi->end(), x);
        const std::size_t i = upper == xi->begin() ? 0 : static_cast<std::size_t>(upper - xi->begin()) - 1;
        return std::min(i, xi->size() - 2);
    };
    auto value = [xi, m, segment](double x) {
        const std::size_t i = segment(x);
        const double width = (*xi)[i + 1] - (*xi)[i];
        const double t = std::clamp((x - (*xi)[i]) / width, 0.0, 1.0);
        return (*m)[i] + t * ((*m)[i + 1] - (*m)[i]);
    };
    auto slope = [xi, m, segment](double x) {
        const std::size_t i = segment(x);
        return ((*m)[i + 1] - (*m)[i]) / ((*xi)[i + 1] - (*xi)[i]);
    };
    return {value, slope};
}

// The searches' tolerances (1e-8) with room to spare.
constexpr double boundMargin = 1e-6;

// What one mode gives the Rayleigh quotients of one mesh's points: yᵀG(m)y / yᵀKy =
// Σ_p linear_p·m_p + wagner_p·f(m_p), m_p the moment at point p.
struct ModeTerms {
    std::vector<double> linear, wagner;
};

// uSign −1: the mode of the diagram turned over (its u turned back).
ModeTerms TermsOf(const System& system, const std::vector<double>& nodal, double uSign)
{
    ModeTerms terms;
    const Frame& frame = *system.frame;
    const std::vector<double> x = VectorOf(system, nodal);
    if (x.empty())
        return terms;
    std::vector<double> kx(x.size());
    Pencil::Multiply(frame.stiff, x, kx);
    double xkx = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        xkx += x[i] * kx[i];
    if (!(xkx > 0) || !std::isfinite(xkx))
        return terms;
    terms.linear.resize(frame.points.size());
    terms.wagner.resize(frame.points.size());
    for (std::size_t e = 0; e < frame.dofs.size(); ++e) {
        const std::array<int, 8>& dof = frame.dofs[e];
        double u[4], phi[4];
        for (int i = 0; i < 4; ++i) {
            u[i] = dof[i] >= 0 ? uSign * x[static_cast<std::size_t>(dof[i])] : 0.0;
            phi[i] = dof[4 + i] >= 0 ? x[static_cast<std::size_t>(dof[4 + i])] : 0.0;
        }
        for (std::size_t p = frame.firstPoint[e]; p < frame.firstPoint[e + 1]; ++p) {
            const Frame::Point& point = frame.points[p];
            double u2 = 0, phi0 = 0, phi1 = 0;
            for (int i = 0; i < 4; ++i) {
                u2 += point.n2[i] * u[i];
                phi0 += point.n0[i] * phi[i];
                phi1 += point.n1[i] * phi[i];
            }
            // Both orders of the coupling −w·m·u''φ, and the Wagner term's w·φ'² of f(m).
            terms.linear[p] = -2 * point.w * u2 * phi0 / xkx;
            terms.wagner[p] = point.w * phi1 * phi1 / xkx;
        }
    }
    return terms;
}

// The weights of the corners c[0] (0, 0), c[1] (0, 1), c[2] (1, 0), c[3] (1, 1) at (a, b).
std::array<double, 4> Bilinear(double a, double b)
{
    return {(1 - a) * (1 - b), (1 - a) * b, a * (1 - b), a * b};
}
}  // namespace

// Per point of a frame, the section before it and its share of the way to the next one, as
// Straight reads them: the diagram's values there without a search.
struct Between {
    std::vector<std::size_t> section;
    std::vector<double> share;

    Between(const Frame& frame, const std::vector<double>& at)
    {
        for (const Frame::Point& point : frame.points) {
            const auto upper = std::upper_bound(at.begin(), at.end(), point.xi);
            std::size_t i = upper == at.begin() ? 0 : static_cast<std::size_t>(upper - at.begin()) - 1;
            i = std::min(i, at.size() - 2);
            section.push_back(i);
            share.push_back(std::clamp((point.xi - at[i]) / (at[i + 1] - at[i]), 0.0, 1.0));
        }
    }
    std::vector<double> Of(const std::vector<double>& values) const
    {
        std::vector<double> m(section.size());
        for (std::size_t p = 0; p < section.size(); ++p) {
            const std::size_t i = section[p];
            m[p] = values[i] + share[p] * (values[i + 1] - values[i]);
        }
        return m;
    }
};

struct DiagramFamily::Meshes {
    Prepared prepared;   // the member with its z_j as given
    Mesh fine;
    std::shared_ptr<const Frame> roughFrame, fineFrame;
    std::unique_ptr<const Between> roughPoints, finePoints;
    double zjPositive = 0, zjNegative = 0;
};

struct DiagramFamily::Solved {
    std::vector<double> values;
    // Each in the factor α of the values as given (0: none): both meshes', the local bound and the
    // factor reported.
    struct Factors {
        double rough = 0, fine = 0, local = 0, reported = 0;
    };
    Factors mono, plain;
    // Per mesh the moments at its points and what its mode gives: the coarser mesh's mono mode,
    // the finer's plain one.
    struct OnMesh {
        std::vector<double> m;
        ModeTerms mode;
    };
    OnMesh rough, fine;
};

DiagramFamily::~DiagramFamily() = default;

DiagramFamily::DiagramFamily(const Member& member, std::vector<double> at) : m_at(std::move(at))
{
    const std::size_t sections = m_at.size();
    if (sections < 2 || m_at.front() != 0.0 || m_at.back() != 1.0 || member.k != 1 || member.zg != 0 ||
        !(member.zjPositive + member.zjNegative <= 0))
        return;
    for (std::size_t i = 1; i < sections; ++i)
        if (!(m_at[i] > m_at[i - 1]))
            return;
    SteppedMember one;
    one.pieces.push_back({0.0, member.eiz, member.git, member.eiw, member.zjPositive, member.zjNegative, 0.0});
    one.length = member.length;
    one.k = member.k;
    auto meshes = std::make_unique<Meshes>();
    // Without a load height the meshes are the same for every diagram with these kinks.
    if (!Prepare(one, [](double) { return 0.0; }, std::vector<double>(m_at.begin() + 1, m_at.end() - 1),
                 meshes->prepared))
        return;
    const Prepared& prepared = meshes->prepared;
    meshes->fine = Refined(prepared.rough);
    meshes->roughFrame = MakeFrame(prepared.rough, prepared.setup, prepared.member, prepared.splits);
    meshes->fineFrame = MakeFrame(meshes->fine, prepared.setup, prepared.member, prepared.splits);
    for (const Frame* frame : {meshes->roughFrame.get(), meshes->fineFrame.get()})
        if (frame->stiff.band > 15 || frame->count == 0 || !(frame->start > 0))
            return;
    meshes->roughPoints = std::make_unique<const Between>(*meshes->roughFrame, m_at);
    meshes->finePoints = std::make_unique<const Between>(*meshes->fineFrame, m_at);
    meshes->zjPositive = member.zjPositive;
    meshes->zjNegative = member.zjNegative;
    m_meshes = std::move(meshes);
}

std::shared_ptr<const DiagramFamily::Solved> DiagramFamily::Solve(const std::vector<double>& values) const
{
    auto solved = std::make_shared<Solved>();
    solved->values = values;
    if (!m_meshes || values.size() != m_at.size())
        return solved;
    double largest = 0;
    for (double v : values) {
        if (!std::isfinite(v))
            return solved;
        if (std::fabs(v) > std::fabs(largest))
            largest = v;
    }
    if (largest == 0)
        return solved;
    // As the check: the largest value +1, z_j swapped where it was negative.
    const double scale = std::fabs(largest), sign = largest > 0 ? 1.0 : -1.0;
    std::vector<double> scaled;
    for (double v : values)
        scaled.push_back(v / scale * sign);
    const auto [m, slope] = Straight(m_at, scaled);
    const Meshes& meshes = *m_meshes;
    const Prepared& prepared = meshes.prepared;
    SteppedMember mono = prepared.member, plain = prepared.member;
    if (sign < 0)
        std::swap(mono.pieces.front().zjPositive, mono.pieces.front().zjNegative);
    plain.pieces.front().zjPositive = plain.pieces.front().zjNegative = 0;
    // The moments at the points, of the values as given and as searched.
    solved->rough.m = meshes.roughPoints->Of(values);
    solved->fine.m = meshes.finePoints->Of(values);
    const std::vector<double> roughMoments = meshes.roughPoints->Of(scaled), fineMoments = meshes.finePoints->Of(scaled);
    // Each as Factor searches it: the coarser mesh from nothing, the finer from its mode.
    for (const SteppedMember* member : {&mono, &plain}) {
        const bool isMono = member == &mono;
        Solved::Factors& factors = isMono ? solved->mono : solved->plain;
        std::vector<double> mode;
        const System rough = Assemble(meshes.roughFrame, prepared.setup, *member, roughMoments, slope);
        const double roughValue = SolveOn(rough, 0, mode);
        // The bounds take the coarser mesh's g with the Wagner term, the finer's without.
        if (isMono)
            solved->rough.mode = TermsOf(rough, mode, sign);
        mode = OnRefined(prepared.rough, mode, member->length);
        const System fine = Assemble(meshes.fineFrame, prepared.setup, *member, fineMoments, slope);
        const double fineValue = SolveOn(fine, roughValue, mode);
        if (!isMono)
            solved->fine.mode = TermsOf(fine, mode, sign);
        const double local = LocalFactor(*member, m);
        factors.rough = roughValue / scale;
        factors.fine = fineValue / scale;
        factors.local = local / scale;
        factors.reported = Reported(fineValue, roughValue, local) / scale;
    }
    return solved;
}

double DiagramFamily::Mono(const Solved& solved)
{
    return solved.mono.reported;
}

double DiagramFamily::Plain(const Solved& solved)
{
    return solved.plain.reported;
}

void DiagramFamily::Bound(const std::array<const Solved*, 4>& c, double a0, double a1, double b0, double b1,
                          double& monoLeast, double& plainMost) const
{
    const double inf = std::numeric_limits<double>::infinity();
    monoLeast = 0;
    plainMost = inf;
    if (!m_meshes || !(0 <= a0 && a0 <= a1 && a1 <= 1 && 0 <= b0 && b0 <= b1 && b1 <= 1))
        return;
    for (const Solved* corner : c) {
        // A corner not solved, or not found, leaves nothing known.
        if (!corner || corner->values.size() != m_at.size() || !(corner->mono.fine > 0) || !(corner->mono.rough > 0) ||
            !(corner->plain.fine > 0) || !(corner->plain.rough > 0) || corner->rough.mode.linear.empty() ||
            corner->fine.mode.linear.empty())
            return;
    }
    const std::array<std::array<double, 4>, 4> cell = {Bilinear(a0, b0), Bilinear(a0, b1), Bilinear(a1, b0),
                                                       Bilinear(a1, b1)};
    // The largest over the cell of the bilinear function of the corners' values.
    auto largest = [&](const std::array<double, 4>& at) {
        double most = -inf;
        for (const std::array<double, 4>& w : cell)
            most = std::max(most, w[0] * at[0] + w[1] * at[1] + w[2] * at[2] + w[3] * at[3]);
        return most;
    };
    auto least = [&](const std::array<double, 4>& at) {
        double low = inf;
        for (const std::array<double, 4>& w : cell)
            low = std::min(low, w[0] * at[0] + w[1] * at[1] + w[2] * at[2] + w[3] * at[3]);
        return low;
    };
    // Per corner's mode, its (minorised) Rayleigh quotient at the corners; slopes: per point the
    // Wagner term's, 0 for none. Empty where the meshes differ.
    auto quotients = [&](Solved::OnMesh Solved::*mesh, const std::vector<double>& slopes) {
        std::vector<std::array<double, 4>> all;
        for (const Solved* owner : c) {
            const ModeTerms& terms = (owner->*mesh).mode;
            const std::size_t points = terms.linear.size();
            if (points != slopes.size())
                return std::vector<std::array<double, 4>>{};
            std::array<double, 4> quotient{};
            for (std::size_t i = 0; i < 4; ++i) {
                const std::vector<double>& m = (c[i]->*mesh).m;
                if (m.size() != points)
                    return std::vector<std::array<double, 4>>{};
                double sum = 0;
                for (std::size_t p = 0; p < points; ++p)
                    sum += (terms.linear[p] + terms.wagner[p] * slopes[p]) * m[p];
                quotient[i] = sum;
            }
            all.push_back(quotient);
        }
        return all;
    };

    // Plain: the finer mesh's g from below by the best mode; the reported factor is at most the
    // finer one's.
    double plainLow = -inf;
    for (const std::array<double, 4>& q : quotients(&Solved::fine, std::vector<double>(c[0]->fine.m.size(), 0.0)))
        plainLow = std::max(plainLow, least(q));
    if (plainLow > 0 && std::isfinite(plainLow))
        plainMost = (1 + boundMargin) / plainLow;

    // Mono: g_f, the finer mesh's g, at most G (the bilinear of the corners' values), the local
    // bound's reciprocal likewise; g_r, the coarser's, at least each mode's minorant Q (the Wagner
    // term's slope taken at the cell's centre). The reported min(f, 2f − r) = f − (r − f) with
    // r − f = (g_f − g_r)/(g_f·g_r) ≤ max over the cell of (G − Q) / (least Q)², g_f ≥ g_r ≥ Q:
    // bounding the difference as one keeps it as small as the meshes' own.
    std::array<double, 4> fine{}, local{};
    for (std::size_t i = 0; i < 4; ++i) {
        fine[i] = 1 / c[i]->mono.fine;
        local[i] = c[i]->mono.local > 0 ? 1 / c[i]->mono.local : 0.0;
    }
    const double fineHigh = largest(fine), localHigh = largest(local);
    const std::array<double, 4> centre = Bilinear(0.5 * (a0 + a1), 0.5 * (b0 + b1));
    const double zjPositive = m_meshes->zjPositive, zjNegative = m_meshes->zjNegative;
    const std::size_t roughPoints = c[0]->rough.m.size();
    std::vector<double> slopes(roughPoints);
    for (std::size_t p = 0; p < roughPoints; ++p) {
        double m = 0;
        for (std::size_t i = 0; i < 4; ++i)
            m += centre[i] * (c[i]->rough.m.size() == roughPoints ? c[i]->rough.m[p] : 0.0);
        slopes[p] = m > 0 ? -2 * zjPositive : m < 0 ? 2 * zjNegative : zjNegative - zjPositive;
    }
    double roughLow = -inf, apart = inf;
    for (const std::array<double, 4>& q : quotients(&Solved::rough, slopes)) {
        roughLow = std::max(roughLow, least(q));
        apart = std::min(apart, largest({fine[0] - q[0], fine[1] - q[1], fine[2] - q[2], fine[3] - q[3]}));
    }
    if (!(fineHigh > 0) || !std::isfinite(fineHigh) || !(roughLow > 0) || !std::isfinite(roughLow) ||
        !std::isfinite(apart))
        return;
    // Over a wide cell the corners' modes may miss some diagram's by more than its f and r differ:
    // then f ≥ 1/max G and r ≤ 1/least Q apart serve better.
    double lambda = std::max(1 / fineHigh - std::max(apart, 0.0) / (roughLow * roughLow), 2 / fineHigh - 1 / roughLow);
    if (localHigh > 0)
        lambda = std::min(lambda, 1 / localHigh);
    if (lambda > 0 && std::isfinite(lambda))
        monoLeast = lambda * (1 - boundMargin);
}

}  // namespace KsCriticalMoment
