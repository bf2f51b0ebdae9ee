// The calculation command of every document.

#include "KjoringRecord.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"

namespace {
constexpr int idCalculating = 27456;
constexpr int idCalculated = 27457;
constexpr int idNotFinished = 27461;   // "Beregningen ble ikke fullført."
constexpr int idCancelled = 27462;     // "Beregningen ble avbrutt."

// Runs a cleanup when the scope ends, also by an exception.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    ~ScopeExit() { m_f(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_f;
};
}

void CTovDocument::DiscardCalculation()
{
    if (m_pRunSnapshot)
        m_pRunSnapshot->Restore();
}

// The command frames the program layer's calculation: no undo for its stores, the busy and
// finished texts, the views told when it begins and ends, and, when the user wants one, the
// cancel dialog that the field stores keep alive. Whatever the calculation or the windows
// throw, the command ends cleanly: the running flag goes down and the main window takes input
// again. A calculation that did not finish (cancelled, thrown or answered 0) leaves no result
// that looks valid; one the user cancelled is not reported as failed.
int CTovDocument::OnCalculate()
{
    CKsUndoList* undo = m_pUndoList.get();
    KsUndoCounterScope suspend(undo, &CKsUndoList::m_nSuspendCount);
    KsUndoCounterScope lock(undo, &CKsUndoList::m_nLockCount);
    // A run refused before it starts (input that its settings' check stops, the dialog's Avbryt)
    // says so on the status line too: a status of an earlier run would stand for this one.
    if (!ShowCalcSettings()) {
        KsSetStatusText(KsStringTable::Load(idCancelled), true);
        return 0;
    }

    KsCalcHost* host = KsGetCalcHost();
    m_bCalcRunning = true;
    m_pRunSnapshot = std::make_unique<CKsRunSnapshot>(m_pRootRecord);
    ScopeExit notRunning([this] {
        m_bCalcRunning = false;
        m_pRunSnapshot.reset();
    });
    int result = 0;
    bool cancelled = false;
    {
        host->SetWaitCursor(true);
        ScopeExit waitCursor([&] { host->SetWaitCursor(false); });
        KsSetStatusText(KsStringTable::Load(idCalculating), true);
        SendToAllViews(KsViewMsg::calcBegins, 0, 0);
        ScopeExit ended([&] {
            try {
                SendToAllViews(KsViewMsg::calcEnded, 0, 0);
                // The status line says how the run ended: a run that failed, threw or was
                // cancelled is not "finished".
                KsSetStatusText(KsStringTable::Load(result != 0 ? idCalculated : cancelled ? idCancelled : idNotFinished),
                                true);
                SendToAllViews(KsViewMsg::showDataAgain, 0, 0);
            } catch (...) {
                // The views hear of the end as far as they can; the command's own exception
                // (if any) is the one that leaves.
            }
        });

        int setting = host->GetCancelSetting();
        if (setting == 0) {
            try {
                result = RunCalculation();
            } catch (const std::exception& e) {
                result = 0;
                ReportException(e);
            } catch (...) {
                result = 0;
            }
        } else {
            host->EnableMainWindow(false);
            bool focusInDialog = false;
            {
                ScopeExit enable([&] {
                    try {
                        host->EnableMainWindow(true);
                        if (focusInDialog)
                            host->FocusMainWindow();
                        else
                            host->Beep();
                    } catch (...) {
                    }
                });
                KsCalcProgress* dialog = host->CreateCalcDialog(setting > 1);
                ScopeExit destroy([&] {
                    SetCalcProgressWindow(nullptr);
                    try {
                        focusInDialog = host->DestroyCalcDialog(dialog);
                    } catch (...) {
                    }
                });
                SetCalcProgressWindow(dialog);
                try {
                    result = RunCalculation();
                } catch (...) {
                    // A cancel arrives here as the silent user exception.
                    result = 0;
                    cancelled = g_bCalcCancelled;
                }
            }
        }
        if (result == 0) {
            DiscardCalculation();
            SetCalcState(0);
        }
    }
    // A run the user cancelled did not fail: nothing is said of its outcome.
    if (!cancelled)
        AfterCalculation(result);
    return result;
}
