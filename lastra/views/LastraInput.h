#pragma once

// The beam program's graphic input on the beam editor: its six support kinds and four load
// kinds, the tool bar "Grafiske inndata", and the rules of the support and load dialogs, without
// windows.

#include <string>
#include <vector>

class CKsRecord;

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

// Dialog 230 "Opplegg egenskaper" -------------------------------------------------------------
// The kind, the column geometries below and above (by name; empty for none), the support width
// and the offset from the support centre (mm). There are no fixities.
struct SupportDialogValues {
    int kind = 1;
    std::string below, above;
    float width = 0, offset = 0;
    bool operator==(const SupportDialogValues&) const = default;
};
struct SupportDialogEnabling {
    bool below, above, width, offset;
    bool operator==(const SupportDialogEnabling&) const = default;
};

// The dialog's rules over the supports chosen in the beam (nodes of the beam's node list; the
// first is the one the dialog shows).
class SupportDialog {
public:
    static constexpr int actionName = 27443;  // "Egenskaper..."

    explicit SupportDialog(std::vector<CKsRecord*> nodes);
    // The six kinds of the plane beam.
    static const std::vector<KindText>& Kinds() { return SupportKinds(); }
    // The empty choice, then the column geometries' names in list order.
    std::vector<std::string> ColumnChoices() const;
    // What the dialog opens with: the first node's values.
    SupportDialogValues Initial() const;
    // With several supports only the kind; with one the columns by the kind, the width for every
    // supported kind, the offset only at the first or the last support and not for a cantilever.
    SupportDialogEnabling Controls(int kind) const;
    // Stores the kind of every chosen support and, with one chosen, the enabled values, in one
    // "Egenskaper..." action through the records' checks. A width or offset outside its limits
    // is shown with the limits and nothing is stored; a value the records refuse takes the whole
    // action back. False when nothing was stored.
    bool Ok(const SupportDialogValues& values);

private:
    bool WithinLimits(const SupportDialogValues& values) const;
    bool Store(const SupportDialogValues& values);
    CKsRecord* ColumnNamed(const std::string& name) const;
    std::vector<CKsRecord*> m_nodes;
};

}  // namespace lastra
