#include "MomentFactors.h"

#include <algorithm>
#include <cmath>

namespace KsMomentFactors {

namespace {
// Values at k = 1 (a) and k = 0.5 (b) of one diagram type.
struct Row {
    double c1a, c1b, c2a, c2b, c3a, c3b, kc;
};

// Types 2 to 6. C3 of types 2 and 4 follow the published table of the other entries (the
// k = 0.5 value of type 2 and both values of type 4); on a section with unequal flanges the member
// check bounds M_cr by the elastic value of the diagram itself, which these C3 do not meet. C1 of
// types 2, 4 and 6 lies under the elastic value at zero warping stiffness, where it is lowest: on
// forks (1.127, 1.348, 1.038; the published 1.13, 1.37 and 1.05 passed it by up to 1.6 %) and, 0.6
// to 1.2 % below it, with both ends fixed against lateral rotation (0.9466, 1.0302, 0.9214; the
// published 0.97, 1.07 and 1.01 passed it, the last by 9 %); type 5's published 0.94 there passed
// its 0.9357. The move between them stays under the elastic value of the members between,
// restrained by springs.
constexpr Row rows[] = {
    {1.12, 0.94, 0.46, 0.30, 0.53, 0.98, 0.94},
    {1.29, 0.71, 1.56, 0.65, 0.75, 1.07, 0.90},
    {1.34, 1.02, 0.55, 0.43, 1.73, 3.05, 0.86},
    {1.57, 0.93, 1.27, 0.71, 2.64, 4.8, 0.77},
    {1.03, 0.91, 0.43, 0.41, 1.12, 1.89, 0.97},
};

// C1 of end moments at k = 1 for ψ = 1, 0.75, ..., −1: the elastic critical moment of a beam on
// fork supports without warping stiffness, rounded down. C1 rises with the torsion parameter
// π/L·√(EI_w/(GI_t)) for every ψ, so these are the lowest over all sections and lengths (the
// published conservative table: 1.00 1.14 1.31 1.52 1.77 2.05 2.33 2.57 2.55).
constexpr double endMomentC1[] = {1.0, 1.139, 1.311, 1.522, 1.770, 2.047, 2.331, 2.574, 2.554};

// C1 of end moments at k = 0.5 for the same ψ: the highest value from which the move towards
// k = 0.5 stays at or below the elastic critical moment of the member whose ends are restrained
// against lateral rotation and warping alike (rotational springs giving the effective length kL
// under uniform moment; both fixed at k = 0.5), at zero warping stiffness where it is lowest, less
// 0.3 %. Below ψ = 1 that member's C1 falls to a least value near k = 0.7 and rises again towards
// k = 0.5, so these lie under the fixed-end values themselves (1.00 1.14 1.31 1.52 1.76 2.01 2.24
// 2.36 2.22).
constexpr double endMomentC1Half[] = {1.0, 1.134, 1.299, 1.490, 1.697, 1.898, 2.058, 2.108, 1.953};

// 1/C1 runs straight between the table's steps of ψ: C1 rises ever faster towards ψ = 0 and
// below, where a straight C1 would pass the elastic curve; 1/C1 stays under it.
double EndMomentC1(const double (&table)[9], double psi)
{
    const double at = (1 - std::clamp(psi, -1.0, 1.0)) * 4;
    const int i = std::min(static_cast<int>(at), 7);
    const double t = at - i;
    return 1 / ((1 - t) / table[i] + t / table[i + 1]);
}

// Type 1, end moments with ratio psi.
Row endMoments(double psi)
{
    Row r{};
    r.c1a = EndMomentC1(endMomentC1, psi);
    r.c1b = EndMomentC1(endMomentC1Half, psi);
    r.c2a = r.c2b = 1.0;
    if (psi > 0.5) {
        r.c3a = 1.0;
        r.c3b = 2.27 - 2.26 * (psi - 0.5);
    } else if (psi > 0) {
        r.c3a = 0.94 + 0.12 * psi;
        r.c3b = 2.15 + 0.24 * psi;
    } else if (psi > -0.5) {
        r.c3a = 0.94 + 0.52 * psi;
        r.c3b = 2.15 + 1.2 * psi;
    } else {
        r.c3a = 1.36 * (psi + 1);
        r.c3b = 3.1 * (psi + 1);
    }
    r.kc = 1 / (1.33 - 0.33 * psi);
    return r;
}
}  // namespace

bool ComputeCFactors(int type, double psi, double k, CFactors& out)
{
    Row r{};
    if (type == 1)
        r = endMoments(psi);
    else if (type >= 2 && type <= 6)
        r = rows[type - 2];
    else
        return false;
    out = {r.c1a, r.c2a, r.c3a, r.kc};
    if (k < 1) {
        const double kk = std::max(k, 0.5);
        const double toward = 2 * (1 - kk);
        out.c1 = r.c1a - std::sqrt(toward) * (r.c1a - r.c1b);
        const double power = std::pow(toward, 1.6);
        out.c2 = r.c2a - power * (r.c2a - r.c2b);
        out.c3 = r.c3a - power * (r.c3a - r.c3b);
    }
    return true;
}

bool Diagram(int type, double psi, double xi, double& m, double& slope)
{
    const bool left = xi < 0.5;
    const double near = left ? xi : 1 - xi;   // distance to the nearer end
    switch (type) {
    case 1: m = 1 + (std::clamp(psi, -1.0, 1.0) - 1) * xi; slope = std::clamp(psi, -1.0, 1.0) - 1; return true;
    case 2: m = 4 * xi * (1 - xi); slope = 4 - 8 * xi; return true;
    case 3: m = 1 - 6 * xi * (1 - xi); slope = 12 * xi - 6; return true;
    case 4: m = 2 * near; slope = left ? 2 : -2; return true;
    case 5: m = 1 - 4 * near; slope = left ? -4 : 4; return true;
    case 6:
        m = std::min(1.0, 4 * near);
        slope = near >= 0.25 ? 0.0 : left ? 4 : -4;
        return true;
    default: return false;
    }
}

double MomentCoefficient(int type)
{
    static constexpr double coefficients[] = {0.125, 0.11494, 0.10434, 0.0968, 0.08372,
                                              0.07338, 0.06401, 0.07068, 0.0525, 0.029};
    return type >= 1 && type <= 10 ? coefficients[type - 1] : 0.0;
}

}  // namespace KsMomentFactors
