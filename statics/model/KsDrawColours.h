#pragma once

#include <cstdint>

// The beam's drawing colours (the application's table of 26 user-editable entries) as the model
// and the editor's figures reach them without a toolkit: the program installs its table's
// lookup; until then the defaults answer.
namespace KsDrawColours {
enum : int {
    grid = 0, dimensionLine = 2, dimensionText = 3, freeEnd = 8, fill = 9, support = 10,
    pointLoad = 11, momentLoad = 12, uniformLoad = 13, trapezoidLoad = 14, segment = 9, label = 22,
};
using Lookup = std::uint32_t (*)(int index);
// The colour (0x00BBGGRR) of the entry; the default of an entry the table lacks.
std::uint32_t Get(int index);
std::uint32_t Default(int index);
void SetLookup(Lookup lookup);
}
