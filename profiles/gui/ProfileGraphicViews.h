#pragma once

// The graphic pane of a profile-table window and of the design programs' geometry forms: one
// profile drawn to scale with its own drawing. The library's variant follows the row it shows,
// so that a changed dimension redraws it, and lets go of a row that goes.

#include "KsDocument.h"
#include "KsFormView.h"
#include "KsOutputView.h"

#include <QWidget>

#include <memory>

class CKsChangeView;
class CProLibProfil;
class KsObject;

// The empty form of a pane with nothing to show (form 350).
class CEmptyView : public CKsEmptyView {
    Q_OBJECT
public:
    static constexpr int formId = 350;
    explicit CEmptyView(QWidget* parent = nullptr);
};

class CProLibGrafView : public CKsOutputView {
    Q_OBJECT
public:
    explicit CProLibGrafView(QWidget* parent = nullptr);

    // The object becomes the profile when it is one (true); otherwise no profile (false).
    bool SetProfile(KsObject* object);
    CProLibProfil* GetProfile() const { return m_pProfile; }
    // The tree's selection: its record becomes the profile; null clears it.
    virtual void ShowChangeViewRecord(CKsChangeView* view);
    // 32785 and 32789 repaint at once; 32772 takes a changed reference cell's record as the
    // profile and repaints at once; the rest as every output view.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // How many times the pane drew its profile.
    int GetDrawCount() const { return m_nDraws; }

protected:
    void paintEvent(QPaintEvent* event) override;

    CProLibProfil* m_pProfile = nullptr;
    int m_nDraws = 0;
};

class CProLibBibGrafView : public CProLibGrafView {
    Q_OBJECT
public:
    explicit CProLibBibGrafView(QWidget* parent = nullptr);
    // The record is followed: every change of its fields repaints the pane.
    void ShowChangeViewRecord(CKsChangeView* view) override;
    // A row that goes is dropped (32805).
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
};

// Registers the empty view and the graphic views under their class names.
void KsRegisterProfileGraphicViews();
