#pragma once

// The beam program's graphic input on the beam editor: its six support kinds and four load
// kinds, the tool bar "Grafiske inndata", and the rules of the support and load dialogs, without
// windows.

#include <string>
#include <vector>

namespace lastra {

struct KindText {
    int kind;
    const char* text;
};
// The support kinds of the editor and of dialog 230, in order.
const std::vector<KindText>& SupportKinds();
// The load kinds (field 0 of a load) of dialog 228 and the tables, in order.
const std::vector<KindText>& LoadKinds();

// The tool bar's commands in order; 0 is a separator.
const std::vector<int>& GraphicToolBar();

// Dialog 228 "Last egenskaper" ---------------------------------------------------------------
struct LoadDialogValues {
    int kind = 0;
    int span = 1;  // 1-based, as typed
    float distance = 0, q1 = 0, extent = 0, q2 = 0;
    bool operator==(const LoadDialogValues&) const = default;
};
struct LoadDialogEnabling {
    bool kind, span, distance, extent, q2;
    bool operator==(const LoadDialogEnabling&) const = default;
};
// Kind and span are fixed while an existing load is edited; the distance for every kind but the
// uniform load; extent and second intensity only for the trapezoidal load.
LoadDialogEnabling LoadDialogControls(int kind, bool existing);
// What OK stores: the span within 1 .. the number of spans; a uniform load without distance and
// second intensity, a point or moment load without second intensity.
LoadDialogValues LoadDialogOk(LoadDialogValues values, int spanCount);

}  // namespace lastra
