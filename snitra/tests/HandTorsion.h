#pragma once

// The torsional modulus of EN 10210-2 Annex B, by hand for the tests.

#include <numbers>

namespace snitratest {

// A hot-finished RHS (r_o = 1.5t, r_i = t, R_c their mean): C_t = I_t/(t + K/t), mm³.
inline double RhsTorsionModulus(double h, double b, double t)
{
    const double rc = (1.5 * t + t) / 2, k4 = 4 - std::numbers::pi;
    const double perimeter = 2 * ((b - t) + (h - t)) - 2 * rc * k4;
    const double area = (b - t) * (h - t) - rc * rc * k4;
    const double k = 2 * area * t / perimeter;
    const double it = t * t * t * perimeter / 3 + 2 * k * area;
    return it / (t + k / t);
}

}  // namespace snitratest
