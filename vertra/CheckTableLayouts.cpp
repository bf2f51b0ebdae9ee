// The printed design tables' column layouts over the members' check results.

#include "CheckTableLayouts.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignMembers.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "StalBjelkStavElem.h"
#include "StalTverrsnitt.h"

#include <map>
#include <utility>
#include <vector>

namespace KsCheckTables {
namespace {

CKsRecordList* childList(CKsRecord* record, int listId)
{
    CKsRecordList** list = record ? record->GetListRef(listId) : nullptr;
    return list ? *list : nullptr;
}

// Layout column -> field of the member's check result (capacity: of its capacity record).
struct ResultColumn {
    int column;
    int field;
    bool capacity = false;
};

const std::vector<ResultColumn>& columnsOf(Kind kind)
{
    static const std::map<Kind, std::vector<ResultColumn>> columns = {
        {Kind::summary,
         {{1, 28}, {2, 29}, {3, 30}, {4, 38}, {5, 31}, {6, 32}, {7, 3}, {8, 33}, {9, 3, true}, {10, 4, true},
          {11, 20, true}, {12, 21, true}, {13, 39}}},
        {Kind::weakAxis, {{1, 2}, {2, 5}, {3, 12}, {4, 6}, {5, 14}, {6, 9}, {7, 52}, {8, 18}, {9, 21}}},
        {Kind::strongAxis, {{1, 1}, {2, 4}, {3, 11}, {4, 6}, {5, 13}, {6, 8}, {7, 50}, {8, 17}, {9, 20}}},
        {Kind::torsional, {{1, 53}, {2, 54}, {3, 55}, {4, 56}, {5, 57}, {6, 58}}},
        {Kind::lateralTorsional, {{1, 16}, {2, 15}, {3, 10}, {4, 60}, {5, 61}, {6, 62}, {7, 63}, {8, 64}}},
        {Kind::interaction,
         {{1, 28}, {2, 29}, {3, 30}, {4, 22}, {5, 23}, {6, 24}, {7, 65}, {8, 66}, {9, 67}, {10, 68}, {11, 27},
          {12, 69}, {13, 70}, {14, 71}, {15, 72}}},
        {Kind::plateBuckling,
         {{1, 40}, {2, 41}, {3, 42}, {4, 43}, {5, 44}, {6, 45}, {7, 36}, {8, 37}, {9, 46}, {10, 47}, {11, 34},
          {12, 48}}},
        {Kind::spanStresses,
         {{1, 38}, {2, 39}, {3, 40}, {4, 41}, {5, 42}, {6, 44}, {7, 2}, {8, 3}, {9, 4}, {10, 5}, {11, 6}, {14, 7},
          {25, 20}, {26, 1}}},
    };
    return columns.at(kind);
}

// One row per member (or per check section of one member); the derived columns read the row's
// result of the combination.
class ResultLayout : public CKsSpreadInfo {
public:
    ResultLayout(Kind kind, CKsRecord* root, CKsRecord* combination, int member)
        : m_kind(kind), m_combination(combination)
    {
        CKsRecordList* members = childList(root, KsList::spans);
        if (kind == Kind::spanStresses) {
            CKsRecord* owner = members && member >= 0 && member < members->GetCount() ? members->GetRecord(member)
                                                                                      : nullptr;
            if (CKsRecordList* sections = childList(owner, KsList::sections))
                SetMainSource(sections);
            SetColumn(0, 0, -1, nullptr);
        } else if (members) {
            SetMainSource(members);
        }
        for (const ResultColumn& c : columnsOf(kind)) {
            SetDerivedColumn(c.column, c.field, nullptr);
            m_capacity[c.column] = c.capacity;
        }
    }

    CKsRecord* GetSubRecord(int column, CKsRecord* row) override
    {
        if (m_kind == Kind::spanStresses) {
            auto* section = dynamic_cast<CStalTverrsnitt*>(row);
            CStaalKapSnittRec* forces = section && m_combination ? section->FindCapacityRecord(m_combination) : nullptr;
            return forces ? forces->GetResult() : nullptr;
        }
        auto* member = dynamic_cast<CStalStavKsElem*>(row);
        if (!member)
            return nullptr;
        const bool capacity = m_capacity[column];
        if (m_combination)
            return capacity ? static_cast<CKsRecord*>(member->FindCapacityRecord(m_combination))
                            : static_cast<CKsRecord*>(member->FindResult(m_combination));
        // Without a combination: the member's summary over all of them, and the capacity record
        // that governs it.
        CStatikkStalStavKB* statics = KsMemberDesign::StaticsOf(member);
        CKsRecordList* summary = childList(statics, CStatikkStalStavKB::designListId);
        CKsRecord* result = summary && summary->GetCount() > 0 ? summary->GetRecord(0) : nullptr;
        return capacity && result ? result->GetFieldRecord(0) : result;
    }

    CKsRecord* CreateSubRecord(int column) override
    {
        if (m_kind == Kind::spanStresses)
            return new CStalKapTverrResultEuro;
        if (m_capacity[column])
            return new CStalBjelkKapStavRec;
        return new CStalKapStavResultEuro;
    }

private:
    Kind m_kind;
    CKsRecord* m_combination;
    std::map<int, bool> m_capacity;
};

}  // namespace

std::unique_ptr<CKsSpreadInfo> MakeLayout(Kind kind, CKsRecord* root, CKsRecord* combination, int member)
{
    return std::make_unique<ResultLayout>(kind, root, combination, member);
}

}  // namespace KsCheckTables
