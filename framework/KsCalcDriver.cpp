// The calculation command of every document.

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"

namespace {
constexpr int idCalculating = 27456;
constexpr int idCalculated = 27457;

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

// The command frames the program layer's calculation: no undo for its stores, the busy and
// finished texts, the views told when it begins and ends, and, when the user wants one, the
// cancel dialog that every field store keeps alive. Whatever the calculation throws, the
// command ends cleanly, and a calculation that did not finish leaves no result that looks valid.
int CTovDocument::OnCalculate()
{
    CKsUndoList* undo = m_pUndoList.get();
    KsUndoCounterScope suspend(undo, &CKsUndoList::m_nSuspendCount);
    KsUndoCounterScope lock(undo, &CKsUndoList::m_nLockCount);
    if (!ShowCalcSettings())
        return 0;

    KsCalcHost* host = KsGetCalcHost();
    m_bCalcRunning = true;
    host->SetWaitCursor(true);
    int result = 0;
    bool failed = false;
    {
        ScopeExit running([&] {
            host->SetWaitCursor(false);
        });
        KsSetStatusText(KsStringTable::Load(idCalculating), true);
        SendToAllViews(KsViewMsg::calcBegins, 0, 0);
        ScopeExit ended([&] {
            SendToAllViews(KsViewMsg::calcEnded, 0, 0);
            KsSetStatusText(KsStringTable::Load(idCalculated), true);
            SendToAllViews(KsViewMsg::showDataAgain, 0, 0);
        });

        int setting = host->GetCancelSetting();
        if (setting == 0) {
            try {
                result = RunCalculation();
            } catch (const std::exception& e) {
                failed = true;
                ReportException(e);
            } catch (...) {
                failed = true;
            }
        } else {
            host->EnableMainWindow(false);
            KsCalcProgress* dialog = host->CreateCalcDialog(setting > 1);
            SetCalcProgressWindow(dialog);
            try {
                result = RunCalculation();
            } catch (...) {
                // A cancel arrives here as the silent user exception.
                failed = true;
            }
            SetCalcProgressWindow(nullptr);
            bool focusInDialog = host->DestroyCalcDialog(dialog);
            host->EnableMainWindow(true);
            if (focusInDialog)
                host->FocusMainWindow();
            else
                host->Beep();
        }
        if (failed) {
            result = 0;
            DiscardCalculation();
            SetCalcState(0);
        }
    }
    try {
        AfterCalculation(result);
    } catch (...) {
        m_bCalcRunning = false;
        throw;
    }
    m_bCalcRunning = false;
    return result;
}
