#include "KsRunSnapshot.h"

#include "KsRecord.h"
#include "KsRecordList.h"

CKsRunSnapshot::CKsRunSnapshot(CKsRecord* root) : m_pRoot(root)
{
    if (root)
        Take(root);
}

void CKsRunSnapshot::Take(CKsRecord* record)
{
    m_Fields[record] = {record->GetRuntimeClass(), record->SaveFieldValues()};
    if (const auto* lists = record->GetChildLists())
        for (CKsRecordList* list : *lists) {
            std::vector<CKsRecord*> members;
            for (KsPosition pos = list->GetHeadPosition(); pos; pos = pos->next)
                members.push_back(CKsRecordList::GetAt(pos));
            m_Lists.emplace_back(list, std::set<CKsRecord*>(members.begin(), members.end()));
            for (CKsRecord* member : members)
                Take(member);
        }
}

void CKsRunSnapshot::Collect(CKsRecord* record, std::set<CKsRecord*>& alive)
{
    alive.insert(record);
    if (const auto* lists = record->GetChildLists())
        for (CKsRecordList* list : *lists)
            for (KsPosition pos = list->GetHeadPosition(); pos; pos = pos->next)
                Collect(CKsRecordList::GetAt(pos), alive);
}

void CKsRunSnapshot::Restore()
{
    if (!m_pRoot)
        return;
    // Only lists still in the tree are touched; a record removed here takes its lists with it,
    // so the tree is looked at again after each removal.
    std::set<CKsRecord*> alive;
    std::set<CKsRecordList*> lists;
    auto look = [&] {
        alive.clear();
        lists.clear();
        Collect(m_pRoot, alive);
        for (CKsRecord* record : alive)
            if (const auto* children = record->GetChildLists())
                lists.insert(children->begin(), children->end());
    };
    look();
    for (const auto& [list, members] : m_Lists) {
        if (!lists.count(list))
            continue;
        bool removed = false;
        for (int i = list->GetCount() - 1; i >= 0; --i)
            if (!members.count(list->GetRecord(i))) {
                list->RemoveAtIndex(i, 0, nullptr);
                removed = true;
            }
        if (removed)
            look();
    }
    for (CKsRecord* record : alive)
        if (auto it = m_Fields.find(record); it != m_Fields.end() && it->second.first == record->GetRuntimeClass())
            record->RestoreFieldValues(it->second.second, alive);
}
