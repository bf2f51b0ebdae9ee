#pragma once

// Flexural buckling by hand for the column tests: χ of EN 1993-1-1 (6.49) and the reduction
// factors of EN 1993-1-2 Table 3.1.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vertratest::hand {

// χ of EN 1993-1-1 (6.49).
inline double Chi(double lambda, double alpha)
{
    const double phi = 0.5 * (1 + alpha * (lambda - 0.2) + lambda * lambda);
    return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
}

// EN 1993-1-2 Table 3.1, linear between the tabulated temperatures.
inline double Reduction(const std::vector<double>& k, double theta)
{
    const double at = std::clamp(theta, 0.0, 1200.0) / 100;
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(at), 11);
    return k[i] + (k[i + 1] - k[i]) * (at - i);
}
inline const std::vector<double> kY{1, 1, 1, 1, 1, 0.78, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0};
inline const std::vector<double> kE{1, 1, 0.9, 0.8, 0.7, 0.6, 0.31, 0.13, 0.09, 0.0675, 0.045, 0.0225, 0};

// N_b,fi,θ,Rd of EN 1993-1-2 4.2.3.2 (γ_M,fi = 1.0): λ̄_θ = λ̄·√(k_y,θ/k_E,θ) with λ̄ at 20 °C,
// α = 0.65·√(235/f_y); in the unit of npl.
inline double FireBucklingResistance(double npl, double lambda, double fy, double theta)
{
    const double ky = Reduction(kY, theta), ke = Reduction(kE, theta);
    const double l = lambda * std::sqrt(ky / ke), alpha = 0.65 * std::sqrt(235 / fy);
    const double phi = 0.5 * (1 + alpha * l + l * l);
    return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - l * l))) * ky * npl;
}

// θ_cr: the temperature at which N_fi reaches the resistance at θ, by bisection to 0.01 °C.
template <class Resistance>
double CriticalTemperatureOf(double nfi, Resistance resistance)
{
    double low = 20, high = 1200;
    while (high - low > 0.01)
        (nfi <= resistance(0.5 * (low + high)) ? low : high) = 0.5 * (low + high);
    return low;
}

}  // namespace vertratest::hand
