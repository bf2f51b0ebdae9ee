#include "KsDataSource.h"

#include "KjoringRecord.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsSpreadInfo.h"
#include "KsViewInterfaces.h"
#include "KsViewSources.h"

#include <algorithm>
#include <unordered_set>

KS_IMPLEMENT_SERIAL(CKsDataSource, KsObject, 510)

// Out of line: the watch map's entries are complete only here.
CKsDataSource::CKsDataSource() = default;

namespace {
std::unordered_set<const CKsDataSource*>& viewSources()
{
    static std::unordered_set<const CKsDataSource*> sources;
    return sources;
}
}

bool KsIsLiveViewSource(const CKsDataSource* source)
{
    return viewSources().count(source) != 0;
}

CKsDataSource::~CKsDataSource()
{
    // Unbind the tree links; the tree owns and deletes them.
    for (CKsChangeView* view : m_ChangeViews)
        if (view && view->GetDataSource() == this)
            view->SetDataSource(nullptr);
    if (!m_ChangeViews.empty())
        viewSources().erase(this);
}

CKsRecord* CKsDataSource::GetRecord(int) { return nullptr; }
bool CKsDataSource::CanAdd(int) { return false; }
bool CKsDataSource::CanRemove(int) { return false; }
bool CKsDataSource::CanRemoveAt(int) { return true; }
bool CKsDataSource::CanRemoveRecord(CKsRecord*) { return true; }
KsPosition CKsDataSource::GetPosition(int) { return nullptr; }
CKsRecord* CKsDataSource::GetNext(KsPosition&) { return nullptr; }
KsPosition CKsDataSource::InsertAt(int, bool, unsigned, CKsDataDestination*) { return nullptr; }
KsPosition CKsDataSource::Add(bool, unsigned, CKsDataDestination*) { return nullptr; }
void CKsDataSource::RemoveAt(int, unsigned, CKsDataDestination*) {}
void CKsDataSource::RemoveRange(int, int, unsigned, CKsDataDestination*) {}
void CKsDataSource::SelectRange(int, int, bool, bool, bool, CKsSpreadInfo*) {}

CTovTreeNode* CKsDataSource::CreateTreeNode(int) { return new CTovTreeNode; }

CKsRecord* CKsDataSource::GetRoot()
{
    return m_pDocument ? m_pDocument->GetRootRecord() : nullptr;
}

int CKsDataSource::GetCalcState()
{
    return m_pDocument ? m_pDocument->GetCalcState() : 0;
}

bool CKsDataSource::CheckVersion(int& loadFlags)
{
    if (!m_pDocument) {
        loadFlags = 0;
        return true;
    }
    if (!m_pDocument->GetLoadFlags(loadFlags))
        return false;
    // The data of a newer program version is not read; its header was.
    return m_pDocument->GetFileVersion() <= KsProgramInfo::Running().version;
}

int CKsDataSource::GetFileVersion() const
{
    return m_pDocument ? m_pDocument->GetFileVersion() : 0;
}

int CKsDataSource::IsOwnModuleFile() const
{
    return m_pDocument ? m_pDocument->IsOwnModuleFile() : 1;
}

// Order: a change from a view tells its originating destination first; a rejected change stops
// there; then the watchers of the field, then those of all fields, each told once per entry and
// never the destination already told; then the change views, then AfterNotify.
int CKsDataSource::Notify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination,
                          int fieldId, int row, bool rejected)
{
    if (m_pFieldWatches) {
        CKsDataCell cell(source, fieldId, row);
        CKsDataDestination* skip = nullptr;
        if ((flags & KsChange::fromView) && destination) {
            if (!(flags & KsChange::originTold))
                destination->OnCellChanged(cell);
            skip = destination;
        }
        if (rejected)
            return 0;
        // Walk a copy: a watcher that adds watches may grow the list, but the entries themselves
        // stay put. Removing watches of the field while it runs is not allowed.
        auto tell = [&](int id) {
            const WatchList* watches = FindFieldWatches(id);
            if (!watches)
                return;
            std::vector<CKsSpreadInfoCol*> entries;
            for (const auto& entry : *watches)
                entries.push_back(entry.get());
            for (CKsSpreadInfoCol* entry : entries)
                entry->Notify(cell, skip);
        };
        tell(fieldId);
        if ((fieldId & 0xFFFF) != allFields)
            tell(allFields);
        if (RefreshViewsOnChange())
            RefreshChangeViews(true);
    }
    return AfterNotify(source, flags & ~KsChange::originTold, destination, fieldId, row);
}

int CKsDataSource::AfterNotify(CKsDataSource*, unsigned, CKsDataDestination*, int, int)
{
    return 0;
}

void CKsDataSource::Detach()
{
    if (IsDetached())
        return;
    DetachChildren();
    OnDetach(g_nOperationMode == ksModeClosing || g_nOperationMode == ksModeUndoing);
    SetSourceFlag(flagDetached, true);
}

void CKsDataSource::OnAttach(bool)
{
    if (!IsBeingReplaced())
        m_nFlags = 0;
}

// Watches ---------------------------------------------------------------------------------------

void CKsDataSource::AddSpreadInfo(CKsSpreadInfo* binding)
{
    if (!m_pSpreadInfos)
        m_pSpreadInfos = std::make_unique<std::vector<CKsSpreadInfo*>>();
    if (std::find(m_pSpreadInfos->begin(), m_pSpreadInfos->end(), binding) == m_pSpreadInfos->end())
        m_pSpreadInfos->push_back(binding);
}

void CKsDataSource::RemoveSpreadInfo(CKsSpreadInfo* binding)
{
    if (!m_pSpreadInfos)
        return;
    auto& v = *m_pSpreadInfos;
    v.erase(std::remove(v.begin(), v.end(), binding), v.end());
    if (v.empty())
        m_pSpreadInfos.reset();
}

bool CKsDataSource::IsWatchedBy(CKsSpreadInfo* binding) const
{
    if (!m_pFieldWatches)
        return false;
    for (const auto& [id, watches] : *m_pFieldWatches)
        for (const auto& entry : watches)
            if (entry->m_pSpreadInfo == binding)
                return true;
    return false;
}

const CKsDataSource::WatchList* CKsDataSource::FindFieldWatches(int fieldId) const
{
    if (!m_pFieldWatches)
        return nullptr;
    auto it = m_pFieldWatches->find(static_cast<std::uint16_t>(fieldId));
    return it == m_pFieldWatches->end() ? nullptr : &it->second;
}

CKsDataSource::WatchList& CKsDataSource::GetFieldWatches(int fieldId)
{
    if (!m_pFieldWatches)
        m_pFieldWatches = std::make_unique<std::unordered_map<std::uint16_t, WatchList>>();
    return (*m_pFieldWatches)[static_cast<std::uint16_t>(fieldId)];
}

void CKsDataSource::AddFieldWatch(int fieldId, CKsSpreadInfo* binding, int column)
{
    GetFieldWatches(fieldId).push_back(std::make_unique<CKsSpreadInfoCol>(binding, column));
    AddSpreadInfo(binding);
}

void CKsDataSource::AddFieldWatchOnce(int fieldId, CKsSpreadInfo* binding, int column)
{
    WatchList& watches = GetFieldWatches(fieldId);
    for (const auto& entry : watches)
        if (entry->m_pSpreadInfo == binding && entry->m_nColumn == column)
            return;
    watches.push_back(std::make_unique<CKsSpreadInfoCol>(binding, column));
    AddSpreadInfo(binding);
}

void CKsDataSource::DropEmptyWatchList(std::uint16_t id)
{
    auto it = m_pFieldWatches->find(id);
    if (it != m_pFieldWatches->end() && it->second.empty())
        m_pFieldWatches->erase(it);
    if (m_pFieldWatches->empty())
        m_pFieldWatches.reset();
}

void CKsDataSource::RemoveFieldWatch(int fieldId, CKsSpreadInfo* binding)
{
    if (!m_pFieldWatches)
        return;
    auto id = static_cast<std::uint16_t>(fieldId);
    auto it = m_pFieldWatches->find(id);
    if (it == m_pFieldWatches->end())
        return;
    auto& v = it->second;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& e) { return e->m_pSpreadInfo == binding; }),
            v.end());
    DropEmptyWatchList(id);
    if (!IsWatchedBy(binding))
        RemoveSpreadInfo(binding);
}

void CKsDataSource::RemoveAllFieldWatches()
{
    m_pFieldWatches.reset();
    m_pSpreadInfos.reset();
}

void CKsDataSource::MoveSpreadInfoWatches(CKsSpreadInfo* binding, CKsDataSource* target)
{
    if (m_pFieldWatches) {
        std::vector<std::uint16_t> ids;
        for (const auto& [id, watches] : *m_pFieldWatches)
            ids.push_back(id);
        for (std::uint16_t id : ids) {
            auto& v = (*m_pFieldWatches)[id];
            for (auto it = v.begin(); it != v.end();) {
                if ((*it)->m_pSpreadInfo == binding) {
                    if (target)
                        target->AddFieldWatch(id, binding, (*it)->m_nColumn);
                    it = v.erase(it);
                } else {
                    ++it;
                }
            }
            DropEmptyWatchList(id);
            if (!m_pFieldWatches)
                break;
        }
    }
    RemoveSpreadInfo(binding);
    if (target)
        target->AddSpreadInfo(binding);
}

void CKsDataSource::DisconnectSpreadInfos()
{
    if (!m_pSpreadInfos)
        return;
    // The bindings drop their watches, which edits the list being walked.
    std::vector<CKsSpreadInfo*> bindings = *m_pSpreadInfos;
    for (CKsSpreadInfo* binding : bindings)
        binding->OnSourceGone(this);
}

// Change views ----------------------------------------------------------------------------------

CKsChangeView* CKsDataSource::GetChangeView(int index, bool existingOnly)
{
    if (index < 0)
        return nullptr;
    auto count = static_cast<int>(m_ChangeViews.size());
    if (index > count) {
        if (existingOnly)
            return nullptr;
        m_ChangeViews.resize(index, nullptr);
        count = index;
    }
    CKsChangeView* view = nullptr;
    if (index == count) {
        if (existingOnly)
            return nullptr;
        view = new CKsChangeView;
        m_ChangeViews.push_back(view);
    } else {
        view = m_ChangeViews[index];
        if (!view) {
            if (existingOnly)
                return nullptr;
            view = m_ChangeViews[index] = new CKsChangeView;
        }
    }
    view->SetDataSource(this);
    viewSources().insert(this);
    return view;
}

void CKsDataSource::SetChangeView(CKsChangeView* view, int index)
{
    if (view->GetDataSource() != this)
        view->SetDataSource(this);
    auto count = static_cast<int>(m_ChangeViews.size());
    if (index > count)
        m_ChangeViews.resize(index, nullptr), count = index;
    if (index < 0 || index == count)
        m_ChangeViews.push_back(view);
    else
        m_ChangeViews[index] = view;
    viewSources().insert(this);
}

int CKsDataSource::IndexOfChangeView(CKsChangeView* view) const
{
    auto it = std::find(m_ChangeViews.begin(), m_ChangeViews.end(), view);
    return it == m_ChangeViews.end() ? -1 : static_cast<int>(it - m_ChangeViews.begin());
}

bool CKsDataSource::RemoveChangeView(CKsChangeView* view, bool deleteView)
{
    int index = view ? IndexOfChangeView(view) : -1;
    if (index < 0)
        return false;
    m_ChangeViews[index] = nullptr;
    if (deleteView)
        delete view;
    else if (view->GetDataSource() == this)
        view->SetDataSource(nullptr);
    return true;
}

void CKsDataSource::RemoveAllChangeViews(bool deleteViews)
{
    for (CKsChangeView* view : m_ChangeViews)
        if (view)
            RemoveChangeView(view, deleteViews);
}

void CKsDataSource::MoveChangeViews(CKsDataSource* target)
{
    for (std::size_t i = 0; i < m_ChangeViews.size(); ++i) {
        CKsChangeView* view = m_ChangeViews[i];
        if (!view)
            continue;
        m_ChangeViews[i] = nullptr;
        view->SetDataSource(nullptr);
        target->SetChangeView(view, static_cast<int>(i));
    }
}

void CKsDataSource::RefreshChangeViews(bool flag)
{
    for (CKsChangeView* view : m_ChangeViews)
        if (view)
            view->Refresh(flag);
}
