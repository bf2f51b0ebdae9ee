#pragma once

// Relative equality of positions and factors: |a − b| < 2e-6 · max(|a|, |b|), the product and the
// comparison in double precision, so that values near the largest float do not overflow. Equal
// values (both 0, or the same infinity) are equal; NaN equals nothing.
bool IsNearlyEqual(float a, float b);

// The pass test of a check value against its limit. A value of 0 passes. A limit of the largest
// float means "no limit" and fails every other value. Otherwise a value below the limit passes,
// and so does a value of the largest float (the check does not apply). NaN fails.
bool IsBelowLimit(float value, float limit);
