#pragma once

#include "KsMDIFrameWnd.h"

#include <functional>
#include <map>

class CBjelkeApp;
class CBjelkeDocument;
class CStatBjelkeTreeControlView;
class CStatBjelk3WaySplitter;
class CBjelkeGraphicsFrame;
class CKsDataSource;
class QActionGroup;

// The main frame of the beam programs: the framework's frame with the beam layer's menus
// ("&Modell", "Eurocode", the data groups and results, the tree's "&Rediger" commands), its tool
// bar and help pane with their layout kept under "MainToolBar", and the statics report made
// through the report layer's hook.
class CBjelkeMainFrame : public CKsMDIFrameWnd {
    Q_OBJECT
public:
    // Writes the document's report into a new printer file; false when none was made.
    using ReportWriter = std::function<bool(CBjelkeDocument&, CKsPrintFile*&)>;
    static constexpr int toolBarStateNameId = 1867;  // "MainToolBar"

    explicit CBjelkeMainFrame(CBjelkeApp* app);

    bool WriteReport(CTovDocument* document, CKsPrintFile*& printFile) override;
    virtual bool WriteProgramReport(CBjelkeDocument& document, CKsPrintFile*& printFile);
    static void SetReportWriter(ReportWriter writer);

    // The tree of the active document frame, or null.
    CStatBjelkeTreeControlView* GetActiveTree() const;
    // A menu command as WM_COMMAND to the main window.
    void OnCommand(int command);
    QAction* GetBeamAction(int command) const;
    QAction* FindCommandAction(int command) const override;
    // A program without the command: its action goes from every bar, menu and group.
    void RemoveBeamCommand(int command);
    // Enabled states and marks of the beam layer's commands.
    void UpdateBeamCommands();
    // "&Nytt vindu": the active document frame's geometry figure (template 6 or 25) in a window
    // of its own, showing the tree's chosen object.
    static constexpr int newWindow = 57648;

protected:
    void UpdateLayerCommands() override { UpdateBeamCommands(); }
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildBeamMenus();
    // The beam editor's palette on the main tool bar: one checkable action a tool, one group;
    // before the tools, the graphic view's zoom and options.
    void AddPalette();
    QAction* AddBeamCommand(QMenu* menu, int command, std::function<void()> run, bool checkable = false);
    CStatBjelk3WaySplitter* GetActiveSplitter() const;
    // The graphic frame the palette works on: the active window's own (one opened by "&Nytt
    // vindu"), else the active document frame's graphic pane; null for none.
    CBjelkeGraphicsFrame* GetActiveGraphicsFrame() const;
    // The graphic template of the active document frame's graphic pane, 0 for none.
    int GetActiveGraphicTemplate() const;
    void SaveToolBarState();
    void RestoreToolBarState();

    CBjelkeApp* m_pBeamApp;
    std::map<int, QAction*> m_BeamActions;
    QActionGroup* m_pPalette = nullptr;
};
