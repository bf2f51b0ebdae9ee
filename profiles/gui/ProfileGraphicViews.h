#pragma once

// The graphic pane of a profile-table window and of the design programs' geometry forms: one
// profile drawn to scale with its own drawing. The library's variant follows the row it shows,
// so that a changed dimension redraws it, and lets go of a row that goes.

#include "KsDocument.h"
#include "KsFormView.h"

#include <QWidget>

#include <memory>

class CKsChangeView;
class CKsSpreadInfo;
class CProLibProfil;
class KsObject;

// The empty form of a pane with nothing to show (form 350).
class CEmptyView : public CKsEmptyView {
    Q_OBJECT
public:
    static constexpr int formId = 350;
    explicit CEmptyView(QWidget* parent = nullptr);
};

class CProLibGrafView : public QWidget, public KsViewSink {
    Q_OBJECT
public:
    explicit CProLibGrafView(QWidget* parent = nullptr);
    ~CProLibGrafView() override;

    // The object becomes the profile when it is one (true); otherwise no profile (false).
    bool SetProfile(KsObject* object);
    CProLibProfil* GetProfile() const { return m_pProfile; }
    // The tree's selection: its record becomes the profile; null clears it.
    virtual void ShowChangeViewRecord(CKsChangeView* view);
    // The document whose views the pane is among (null: none).
    void SetDocument(CTovDocument* document);
    CTovDocument* GetDocument() const { return m_pDocument; }
    void OnDocumentGone() override { m_pDocument = nullptr; }
    // 32785 and 32789 repaint; 32772 takes a changed reference cell's record as the profile.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // How many times the pane drew its profile.
    int GetDrawCount() const { return m_nDraws; }

protected:
    void paintEvent(QPaintEvent* event) override;

    CProLibProfil* m_pProfile = nullptr;
    CTovDocument* m_pDocument = nullptr;
    int m_nDraws = 0;
};

class CProLibBibGrafView : public CProLibGrafView {
    Q_OBJECT
public:
    explicit CProLibBibGrafView(QWidget* parent = nullptr);
    ~CProLibBibGrafView() override;
    // The record is followed: every change of its fields repaints the pane.
    void ShowChangeViewRecord(CKsChangeView* view) override;
    // A row that goes is dropped (32805).
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    std::unique_ptr<CKsSpreadInfo> m_pInfo;
};

// Registers the empty view and the graphic views under their class names.
void KsRegisterProfileGraphicViews();
