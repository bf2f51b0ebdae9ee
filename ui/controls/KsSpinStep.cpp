#include "KsSpinStep.h"

#include <cmath>

bool KsSpin::Step(double& value, double step, bool up, double minimum, double maximum, unsigned flags)
{
    if (!(step > 0) || !std::isfinite(value))
        return false;
    double next = 0;
    if (flags & noSnap)
        next = up ? value + step : value - step;
    else
        next = std::floor(value / step) * step + (up ? step : -step);
    if (up && next > maximum) {
        if (!(flags & wrap))
            return false;
        next = minimum;
    } else if (!up && next < minimum) {
        if (!(flags & wrap))
            return false;
        next = maximum;
    }
    value = next;
    return true;
}
