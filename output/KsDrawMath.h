#pragma once

#include <string>

// The arithmetic every drawing shares: device coordinates from floats, physical sizes through
// MulDiv, and the value labels of annotations.

// Device coordinates are kept within ±2^29 so that a box's + 1, a sum or a difference of two
// coordinates never overflows an int.
constexpr int KsMaxDeviceCoord = 1 << 29;

// floor(v) when v − floor(v) < 0.5, else ceil(v); NaN gives 0, anything beyond ±KsMaxDeviceCoord
// (infinities included) gives the nearer limit.
int KsRoundHalfUp(double v);

// a · b / c rounded half away from zero, computed without overflow; 0 when c is 0; a result
// beyond the int range is clamped.
int KsMulDiv(int a, int b, int c);

// True when the format is text and "%%" around exactly one conversion of a double: flags
// "-+ #0", a width and a precision of at most two digits each, an optional 'l', one of
// "fFeEgGaA". Formats arrive from files too, so nothing else may reach printf.
bool KsIsValueFormat(const char* format);

// The value written with the format, or with "%.0f" when the format is null, empty or not a
// value format; the text is as long as the value needs.
std::string KsFormatValue(const char* format, double value);
