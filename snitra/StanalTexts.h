#pragma once

// The cross-section program's own wording of ids that the shared layers use for other texts
// (labels, symbols and units of its forms, tables and report). They replace the shared texts in
// this program only: the application installs them at start-up, the report before it writes.
namespace KsStanalTexts {
void Install();
// The symbols of the shear resistances at web and flange buckling (member-result fields 40, 43).
constexpr int symbolVbzRd = 1558;
constexpr int symbolVbyRd = 1559;
}
