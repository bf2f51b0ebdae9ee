#include "KsRuler.h"

#include <cmath>
#include <cstdio>

std::vector<KsRulerTick> RulerTicks(float left, float right, float step, int clientWidth, int leftOffset,
                                    const std::string& format, bool negate)
{
    std::vector<KsRulerTick> ticks;
    const double s = step;
    const double width = std::fabs(double(right) - left);
    if (!(s > 0.0) || !(width > 0.0) || !std::isfinite(width) || width / s > 100000.0)
        return ticks;
    const double scale = clientWidth / width;
    const double last = std::floor(right / s) * s + 0.1 * s;
    for (double v = std::ceil(left / s) * s; v <= last; v += s) {
        KsRulerTick tick{static_cast<int>((v - left) * scale) + leftOffset, {}};
        if (!format.empty()) {
            char text[64];
            std::snprintf(text, sizeof text, format.c_str(), negate ? -v : v);
            tick.label = text;
        }
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

float RulerStep(float step, double pixelsPerUnit, double minPixels)
{
    if (!(step > 0.0f) || !(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit) || !(minPixels > 0.0))
        return step;
    static const double factors[] = {1.0, 2.0, 5.0};
    for (double decade = 1.0; decade < 1e12; decade *= 10.0)
        for (double f : factors)
            if (double(step) * f * decade * pixelsPerUnit >= minPixels)
                return static_cast<float>(double(step) * f * decade);
    return step;
}

void FixNegativeZeroText(std::string& text)
{
    if (text == "-0")
        text = "0";
}
