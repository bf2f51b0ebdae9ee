#pragma once

#include "KsSplitterFrame.h"

#include <functional>

class CBjelkeDocument;

// The document frame of the beam document: the three-pane frame around its data-group tree. Its
// first form view is the material's; a view class that is not built yet shows the empty view.
// The beam editor's tools (2016 to 2036) and the status panes (5136 to 5141) go to a beam graphic
// frame in the graphic pane; until there is one they are disabled. "Snittinn&deling..." runs
// through the hook the input tables set.
class CStatBjelk3WaySplitter : public C3WaySplitterFrame {
    Q_OBJECT
public:
    static constexpr int sectionDivision = 32811;
    CStatBjelk3WaySplitter(CKsWinApp* app, CTovDocument* document);

    KsViewClass GetInitialFormViewClass() const override;
    void ShowFormView(const KsViewClass& viewClass, unsigned flags, bool force, int sourceIndex) override;
    int ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force) override;
    bool RouteCommand(int command) override;
    bool RouteUpdate(int command, bool& enabled) override;

    // The section-division dialog of the document (modal); none until the input tables set it.
    static void SetSectionDivisionHook(std::function<void(CBjelkeDocument&)> hook);

private:
    static bool IsEditorCommand(int command);
};
