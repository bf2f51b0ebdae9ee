#pragma once

#include "KsDocument.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

// While a calculation runs, each field store lets the event loop deliver pending events so that
// the cancel dialog and painting stay alive. This filter keeps everything else out: no input,
// close, drop, open, shortcut or quit reaches any window but the calculation dialog, and no
// deferred deletion happens inside a field store (those are done once the calculation ended).
class KsCalcEventFilter : public QObject {
    Q_OBJECT
public:
    explicit KsCalcEventFilter(QWidget* dialog);
    ~KsCalcEventFilter() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the filter lets the event through to that object.
    bool Allows(QObject* watched, const QEvent* event) const;

private:
    bool InDialog(QObject* watched) const;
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

private:
    QPointer<QWidget> m_pMainWindow;
    KsCalcEventFilter* m_pFilter = nullptr;
};
