#include "KsDocument.h"

#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsUndo.h"

#include <algorithm>

KS_IMPLEMENT_SERIAL(CKsDocument, KsObject, 510)
KS_IMPLEMENT_SERIAL(CTovDocument, CKsDocument, 510)

KsProgramInfo& KsProgramInfo::Running()
{
    static KsProgramInfo info;
    return info;
}

bool CKsDocument::GetLoadFlags(int& flags)
{
    // A file without a program version is the short form of the oldest programs.
    flags = m_nFileVersion == 0 ? 1 : 0;
    return true;
}

bool CKsDocument::IsOwnModuleFile()
{
    return m_nModuleId == s_nRunningModuleId;
}

void CKsDocument::AddView(KsViewSink* view)
{
    if (std::find(m_Views.begin(), m_Views.end(), view) == m_Views.end())
        m_Views.push_back(view);
}

void CKsDocument::RemoveView(KsViewSink* view)
{
    m_Views.erase(std::remove(m_Views.begin(), m_Views.end(), view), m_Views.end());
}

std::intptr_t CKsDocument::SendToAllViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                          KsViewSink* skip)
{
    std::intptr_t result = 0;
    // A view may close itself while it handles the message.
    std::vector<KsViewSink*> views = m_Views;
    for (KsViewSink* view : views)
        if (view != skip && std::find(m_Views.begin(), m_Views.end(), view) != m_Views.end())
            result = view->OnViewMessage(message, wParam, lParam);
    return result;
}

CTovDocument::CTovDocument() : m_pUndoList(std::make_unique<CKsUndoList>())
{
    m_pUndoList->SetDocument(this);
}

CTovDocument::~CTovDocument()
{
    // The root record goes first, while the undo list that its teardown consults still exists;
    // nothing of the teardown is recorded.
    m_pUndoList->ClearHistory();
    m_pUndoList->m_nSuspendCount++;
    delete m_pRootRecord;
    m_pRootRecord = nullptr;
    m_pUndoList.reset();
}

void CTovDocument::SetCalcState(int state)
{
    if (state == m_nCalcState)
        return;
    m_nCalcState = state;
    SendToAllViews(KsViewMsg::calcStateChanged, static_cast<std::uintptr_t>(state), 0);
    SendToAllViews(KsViewMsg::refresh, 1, 0);
}

void CTovDocument::SetRootRecord(CKsRecord* root)
{
    if (root == m_pRootRecord)
        return;
    delete m_pRootRecord;
    m_pRootRecord = root;
    if (root)
        root->SetDocument(this);
}
