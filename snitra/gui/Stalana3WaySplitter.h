#pragma once

#include "KsSplitterFrame.h"

class CKsDataSource;
class CStalAnalyseKsRec;

// The document frame of a cross-section document: the three-pane frame around its tree. Each data
// and result command selects its source's item (with the command's view index) in the tree and
// is checked while that item is selected; without a document they are disabled. The form views'
// navigation commands (26040-26046) are always disabled in this frame.
class CStalana3WaySplitter : public C3WaySplitterFrame {
    Q_OBJECT
public:
    CStalana3WaySplitter(CKsWinApp* app, CTovDocument* document);

    KsViewClass GetInitialFormViewClass() const override;
    void ShowFormView(const KsViewClass& viewClass, unsigned flags, bool force, int sourceIndex) override;
    int ShowGraphicView(const KsViewClass& viewClass, unsigned flags, bool force) override;
    void ShowObject(CKsChangeView* view) override;
    bool RouteCommand(int command) override;
    bool RouteUpdate(int command, bool& enabled) override;
    static bool IsDataCommand(int command);
    // The enabled state and check of a data or result command; false when it is none.
    bool UpdateDataCommand(int command, bool& enabled, bool& checked);
    // The source and view index a command shows; null when there is none.
    CKsDataSource* DataCommandSource(int command, int& treeIndex) const;

private:
    CStalAnalyseKsRec* GetRoot() const;
};
