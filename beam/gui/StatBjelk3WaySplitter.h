#pragma once

#include "KsSplitterFrame.h"

#include <functional>

class CBjelkeDocument;
class CBjelkeGraphicsFrame;
class CKsDataSource;
class CStatBjelkKsRec;

// The document frame of the beam document: the three-pane frame around its data-group tree. Its
// first form view is the material's; a view class that no layer registered shows the empty view.
// The beam editor's tools (2016 to 2036) and the status panes (5136 to 5141) go to a beam graphic
// frame in the graphic pane; until there is one they are disabled. "Snittinn&deling..." runs
// through the hook the input tables set. The data-group commands of "&Data" and "R&esultater" each
// select their object in the tree and are checked while it is selected; without a beam root they
// are disabled.
class CStatBjelk3WaySplitter : public C3WaySplitterFrame {
    Q_OBJECT
public:
    static constexpr int sectionDivision = 32811;
    enum DataGroup : int {
        materialData = 32800, mainGeometry = 32801, sectionGeometry = 32802, columnData = 32803,
        unusedGroup = 32804, loadCases = 32805, combinations = 32806, summary = 32824, displacements = 32828,
        supportForces = 32829, momentShear = 32830, columnDataAlias = 32831,
    };
    CStatBjelk3WaySplitter(CKsWinApp* app, CTovDocument* document);

    KsViewClass GetInitialFormViewClass() const override;
    void ShowFormView(const KsViewClass& viewClass, unsigned flags, bool force, int sourceIndex) override;
    int ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force) override;
    bool RouteCommand(int command) override;
    bool RouteUpdate(int command, bool& enabled) override;
    static bool IsDataGroupCommand(int command);
    // The enabled state and mark of a data-group command; false when it is not one.
    bool UpdateDataGroup(int command, bool& enabled, bool& checked);

    // The beam graphic frame in the graphic pane, or null.
    CBjelkeGraphicsFrame* GetBeamGraphicFrame() const;
    // A palette command's state in the graphic frame; false (disabled) without a frame for it.
    bool UpdatePalette(int command, bool& enabled, bool& checked);

    // The section-division dialog of the document (modal); none until the input tables set it.
    static void SetSectionDivisionHook(std::function<void(CBjelkeDocument&)> hook);

private:
    static bool IsEditorCommand(int command);
    CStatBjelkKsRec* GetBeamRoot() const;
    // The object a data-group command selects, with its tree index; null when there is none.
    CKsDataSource* DataGroupObject(int command, int& treeIndex) const;
};
