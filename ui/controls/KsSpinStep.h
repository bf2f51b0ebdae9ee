#pragma once

// One step of a spin control on the value of its buddy edit, in double, so that a step past the
// range of an int neither overflows nor wraps by accident.
namespace KsSpin {
enum Flag : unsigned { noSnap = 1, wrap = 2, storeEachStep = 4 };

// Snapping (without noSnap): the value goes down to a multiple of the step, then one signed
// step further (2.3 with step 1 gives 3 up and 1 down). Beyond a limit the value wraps to the
// other limit with wrap; otherwise the step is refused (false) and the value stays.
bool Step(double& value, double step, bool up, double minimum, double maximum, unsigned flags);
}
