#include "KsGlobals.h"

#include "KsProgressHook.h"
#include "KsRecord.h"
#include "KsUserInterface.h"

int g_nOperationMode = ksModeNone;
bool g_bNotifyChanges = true;
KsCalcProgress* g_pCalcProgressWnd = nullptr;
bool g_bCalcCancelled = false;
int g_nCancelChecksOff = 0;
// Defined before the deferred records so that it outlives them: their teardown reads the
// field tables.
CKsRecordInfoMap g_RecordInfoMap;
CKsDeletedRecords g_DeletedRecords;

void SetCalcProgressWindow(KsCalcProgress* window)
{
    g_pCalcProgressWnd = window;
    g_bCalcCancelled = false;
}

void ShowCalcProgress(const std::string& text)
{
    if (g_pCalcProgressWnd)
        g_pCalcProgressWnd->SetProgressText(text);
    else
        KsSetStatusText(text, true);
}
