#pragma once

#include "KsTime.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CKsRecord;
class CKsRecordList;
struct KsRuntimeClass;

// What a document's record tree held before a calculation: the records of every list and the
// value of every field. A run that does not finish is taken back with it: the records it added
// go, and those that were there get their values again, so that the document holds (and saves)
// what it held before the run. Records the run deleted cannot come back; their places stay empty.
//
// Every run takes one and every cancelled run restores one, so both keep to a few flat arrays
// searched by halving: a node per record or per list member would cost more than the run's own
// work on a small document.
class CKsRunSnapshot {
public:
    explicit CKsRunSnapshot(CKsRecord* root);
    void Restore();

    struct FieldValue {
        int id = 0;
        int type = 0;
        std::int64_t whole = 0;
        double real = 0;
        std::string text;
        KsTime time;
        CKsRecord* target = nullptr;
        int index = -1;
    };
    // The records of a tree, sorted by address.
    using RecordSet = std::vector<CKsRecord*>;
    static bool Holds(const RecordSet& records, const CKsRecord* record);

private:
    // A record's values, m_Values[first, last). The class is kept with them: the run may free a
    // record and make another at its address.
    struct SavedRecord {
        CKsRecord* record;
        const KsRuntimeClass* type;
        std::size_t first, last;
    };
    // A list's members, m_Members[first, last) sorted by address.
    struct SavedList {
        CKsRecordList* list;
        std::size_t first, last;
    };
    void Take(CKsRecord* record);
    static void Collect(CKsRecord* record, RecordSet& alive, std::vector<CKsRecordList*>& lists);

    CKsRecord* m_pRoot;
    std::vector<FieldValue> m_Values;
    std::vector<SavedRecord> m_Records;  // sorted by record once taken
    std::vector<CKsRecord*> m_Members;
    std::vector<SavedList> m_Lists;  // parents' lists before their members' lists
};
