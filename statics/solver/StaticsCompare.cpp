/*
 * Compares floats by relative difference and tests check values against limits, treating zero and
 * the largest float specially.
 */
#include "StaticsCompare.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double relativeTolerance = 2e-6;
constexpr float largestFloat = std::numeric_limits<float>::max();
}

bool IsNearlyEqual(float a, float b)
{
    if (a == b)
        return true;
    const double da = a, db = b;
    return std::fabs(da - db) < relativeTolerance * std::max(std::fabs(da), std::fabs(db));
}

bool IsBelowLimit(float value, float limit)
{
    if (value == 0)
        return true;
    // Tested before the value's own special case, so largest against largest fails.
    if (limit == largestFloat)
        return false;
    return value < limit || value == largestFloat;
}
