#pragma once

#include <string>
#include <vector>

// The ruler's scale without its window: where the ticks of a step fall over a visible world range
// and what the labelled ones say.
struct KsRulerTick {
    int x;              // pixels from the ruler's left edge
    std::string label;  // empty without a format
};

// Ticks at the multiples of step from ceil(left / step) · step while v <= floor(right / step) ·
// step + 0.1 · step; x = (v − left) · clientWidth / |right − left| truncated, + leftOffset.
// Labels use the printf format, the value negated when asked; no ticks for a step not above 0.
std::vector<KsRulerTick> RulerTicks(float left, float right, float step, int clientWidth, int leftOffset,
                                    const std::string& format, bool negate);

// The step the ruler draws for a given one: the step times the first of 1, 2, 5, 10, 20, 50, ...
// that puts the ticks at least minPixels apart at pixelsPerUnit; the step itself when it cannot
// be scaled (not above 0, no scale).
float RulerStep(float step, double pixelsPerUnit, double minPixels);

// Exactly "-0" becomes "0", in place; everything else stays.
void FixNegativeZeroText(std::string& text);
