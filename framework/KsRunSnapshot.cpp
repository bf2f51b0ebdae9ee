#include "KsRunSnapshot.h"

#include "KsRecord.h"
#include "KsRecordList.h"

#include <algorithm>

CKsRunSnapshot::CKsRunSnapshot(CKsRecord* root) : m_pRoot(root)
{
    if (!root)
        return;
    Take(root);
    std::sort(m_Records.begin(), m_Records.end(),
              [](const SavedRecord& a, const SavedRecord& b) { return a.record < b.record; });
}

bool CKsRunSnapshot::Holds(const RecordSet& records, const CKsRecord* record)
{
    return std::binary_search(records.begin(), records.end(), record);
}

void CKsRunSnapshot::Take(CKsRecord* record)
{
    const std::size_t first = m_Values.size();
    record->SaveFieldValues(m_Values);
    m_Records.push_back({record, record->GetRuntimeClass(), first, m_Values.size()});
    if (const auto* lists = record->GetChildLists())
        for (CKsRecordList* list : *lists) {
            const std::size_t begin = m_Members.size();
            for (KsPosition pos = list->GetHeadPosition(); pos; pos = pos->next)
                m_Members.push_back(CKsRecordList::GetAt(pos));
            std::sort(m_Members.begin() + static_cast<std::ptrdiff_t>(begin), m_Members.end());
            m_Lists.push_back({list, begin, m_Members.size()});
            // The members in list order: the sorted copy is only for looking up.
            for (KsPosition pos = list->GetHeadPosition(); pos; pos = pos->next)
                Take(CKsRecordList::GetAt(pos));
        }
}

void CKsRunSnapshot::Collect(CKsRecord* record, RecordSet& alive, std::vector<CKsRecordList*>& lists)
{
    alive.push_back(record);
    if (const auto* children = record->GetChildLists())
        for (CKsRecordList* list : *children) {
            lists.push_back(list);
            for (KsPosition pos = list->GetHeadPosition(); pos; pos = pos->next)
                Collect(CKsRecordList::GetAt(pos), alive, lists);
        }
}

void CKsRunSnapshot::Restore()
{
    if (!m_pRoot)
        return;
    // Only lists still in the tree are touched; a record removed here takes its lists with it,
    // so the tree is looked at again after each removal.
    RecordSet alive;
    std::vector<CKsRecordList*> lists;
    auto look = [&] {
        alive.clear();
        lists.clear();
        Collect(m_pRoot, alive, lists);
        std::sort(alive.begin(), alive.end());
        std::sort(lists.begin(), lists.end());
    };
    look();
    for (const SavedList& saved : m_Lists) {
        if (!std::binary_search(lists.begin(), lists.end(), saved.list))
            continue;
        const auto first = m_Members.begin() + static_cast<std::ptrdiff_t>(saved.first);
        const auto last = m_Members.begin() + static_cast<std::ptrdiff_t>(saved.last);
        bool removed = false;
        for (int i = saved.list->GetCount() - 1; i >= 0; --i)
            if (!std::binary_search(first, last, saved.list->GetRecord(i))) {
                saved.list->RemoveAtIndex(i, 0, nullptr);
                removed = true;
            }
        if (removed)
            look();
    }
    for (CKsRecord* record : alive) {
        auto it = std::lower_bound(m_Records.begin(), m_Records.end(), record,
                                   [](const SavedRecord& s, const CKsRecord* r) { return s.record < r; });
        if (it != m_Records.end() && it->record == record && it->type == record->GetRuntimeClass())
            record->RestoreFieldValues(std::span(m_Values).subspan(it->first, it->last - it->first), alive);
    }
}
