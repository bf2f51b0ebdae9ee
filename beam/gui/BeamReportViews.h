#pragma once

#include "BjelkeDialog.h"
#include "KsDrawViewWidget.h"
#include "KsSplitterFrame.h"
#include "PrintChoiceRecords.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <array>
#include <memory>
#include <functional>
#include <vector>

class CBjelkeDocument;
class CHorzRuler;
class CKsChangeView;
class CTKombKBSnittGrafView;
class CTreeCtrlEx;
class QLabel;
class QStatusBar;

// A graphic pane's frame that shows the document's object chosen in the tree: the document frame
// tells it the document and the chosen item's change view each time an item is chosen.
class KsGraphicSelection {
public:
    virtual ~KsGraphicSelection() = default;
    virtual void ShowSelection(CTovDocument* document, CKsChangeView* view) = 0;
};

// The frame of the section-force diagrams in the graphic pane: a horizontal ruler over the
// diagram view, and a status bar with the mouse position along the beam ("Bjelkeplassering:")
// and within its span ("Feltplassering:"). The min/max tool is chosen when it is made.
class CTKombKBSnittGrafFrame : public QWidget, public KsGraphicFrame, public KsDrawFrameLink,
                               public KsGraphicSelection {
    Q_OBJECT
public:
    enum Pane : int { beamLabel = 5138, beamValue = 5139, spanLabel = 5136, spanValue = 5137 };
    static constexpr int minMaxTool = 2016;

    explicit CTKombKBSnittGrafFrame(QWidget* parent = nullptr);

    QWidget* GetActiveView() override;
    void ShowSelection(CTovDocument* document, CKsChangeView* view) override;
    CKsDrawViewWidget* GetDrawView() const { return m_pView; }
    CTKombKBSnittGrafView* GetDiagramView() const;
    QLabel* GetPane(int id) const;

    // KsDrawFrameLink
    void RedrawRulers() override;
    void ScrollRulers(int dx, int dy) override;
    void ShowMousePosition(int flags, int x, int y) override;
    bool HasHorzRuler() override { return true; }

protected:
    // The diagram view the frame makes for a document; a program's frame makes its own kind.
    virtual std::unique_ptr<CTKombKBSnittGrafView> CreateDiagramView();
    // A view whose zoom is the window's fits the beam to the window's new width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_bFitting = false;
    CHorzRuler* m_pRuler = nullptr;
    CKsDrawViewWidget* m_pView = nullptr;
    QStatusBar* m_pStatus = nullptr;
    CTovDocument* m_pDocument = nullptr;
};

// The diagrams in a window of their own ("Snittkrefter grafisk", the application's template 19): a
// window of the main frame around a diagram frame for one document, beside the document's frame.
// Closing it leaves the document open; it closes when its document goes.
class CTKombKBSnittGrafWnd : public QMdiSubWindow, public KsViewSink {
    Q_OBJECT
public:
    static constexpr int templateId = 19;
    CTKombKBSnittGrafWnd(CTovDocument* document, QWidget* parent = nullptr);
    ~CTKombKBSnittGrafWnd() override;

    CTovDocument* GetDocument() const { return m_pDocument; }
    CTKombKBSnittGrafFrame* GetFrame() const { return m_pFrame; }
    // The diagrams of the tree item's change view (a combination, a span's forces, the envelopes).
    void ShowSelection(CKsChangeView* view);

    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnDocumentGone() override;

private:
    CTovDocument* m_pDocument;
    CTKombKBSnittGrafFrame* m_pFrame;
};

// Dialog 221 "Utskrift": what the report prints, as a tree of check boxes over the print-content
// record and its combination choices, with four presets that set whole groups; OK stores every
// box as one "Egenskaper..." action, Cancel nothing.
class CStaBjeUtsDial : public CBjelkeDialog {
    Q_OBJECT
public:
    static constexpr int templateId = 221;
    enum Id : int { idTree = 1947, idEnormous = 1946, idFull = 1942, idSmall = 1943, idNone = 1944 };

    CStaBjeUtsDial(CBjelkeDocument* document, QWidget* parent = nullptr);
    ~CStaBjeUtsDial() override;

    CTreeCtrlEx* GetTree() const { return m_pTree; }
    // The items of a preset group.
    const std::vector<KsTreeItem>& GetGroup(int group) const { return m_Groups[group]; }
    void ApplyPreset(int button);
    void accept() override;

protected:
    void InitDialogData() override;

private:
    KsTreeItem Insert(int textId, KsTreeItem parent, int group, CKsSpreadInfo* info, int column, int row,
                      const std::string& text = {});

    CBjelkeDocument* m_pDocument;
    CTreeCtrlEx* m_pTree = nullptr;
    CStaBjeUtsInfo m_Info;
    CStaBjeKombUtsInfo m_CombinationInfo;
    std::array<std::vector<KsTreeItem>, 3> m_Groups;
};

// The print-content command (26001) of the document: dialog 221, modal, or the program's own
// dialog where one is set at start-up.
void KsRunPrintContentDialog(CBjelkeDocument& document, QWidget* parent);
void KsSetPrintContentDialog(std::function<void(CBjelkeDocument&, QWidget*)> run);
// The diagram frame's view class, the report generator and its writer hook, the min/max dialog of
// the diagrams; the beam application calls it when it is made.
void KsRegisterBeamReportViews();
