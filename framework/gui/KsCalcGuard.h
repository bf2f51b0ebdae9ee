#pragma once

#include "KsDocument.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

// While a calculation runs, its field stores now and then let the event loop deliver pending
// events so that the cancel dialog and painting stay alive. This filter lets every window paint
// and follow its own state changes; everything else (input, close, drop, open, shortcut, quit,
// timers, queued calls) reaches only the calculation dialog and the windows it raises, such as
// its question before cancelling. No deferred deletion happens inside a field store: those are
// done once the calculation ended. Qt's animation clock is display too and keeps its events.
class KsCalcEventFilter : public QObject {
    Q_OBJECT
public:
    explicit KsCalcEventFilter(QWidget* dialog);
    ~KsCalcEventFilter() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the filter lets the event through to that object.
    bool Allows(QObject* watched, const QEvent* event) const;
    // Whether the object belongs to the dialog: one of its widgets, a window it raised, or the
    // window handle (what the window system delivers to first) of either.
    bool InDialog(QObject* watched) const;

private:
    QPointer<QWidget> m_pDialog;
    std::vector<QPointer<QObject>> m_DeferredDeletes;
};

// The calculation command's side of the program's windows: wait cursor, the main window
// disabled, the modeless calculation dialog and its event filter.
class KsQtCalcHost : public KsCalcHost {
public:
    explicit KsQtCalcHost(QWidget* mainWindow) : m_pMainWindow(mainWindow) {}
    void SetWaitCursor(bool on) override;
    void EnableMainWindow(bool on) override;
    KsCalcProgress* CreateCalcDialog(bool withCancel) override;
    bool DestroyCalcDialog(KsCalcProgress* dialog) override;
    void FocusMainWindow() override;
    void Beep() override;
    void SetMainWindow(QWidget* mainWindow) { m_pMainWindow = mainWindow; }
    // The calculation dialog while one is up: message boxes of the run belong to it, since
    // the main window is disabled meanwhile.
    QWidget* GetCalcDialog() const;

private:
    QPointer<QWidget> m_pMainWindow;
    QPointer<QWidget> m_pDialog;
    KsCalcEventFilter* m_pFilter = nullptr;
};
