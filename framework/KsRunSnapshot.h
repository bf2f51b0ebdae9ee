#pragma once

#include "KsTime.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CKsRecord;
class CKsRecordList;
struct KsRuntimeClass;

// What a document's record tree held before a calculation: the records of every list and the
// value of every field. A run that does not finish is taken back with it: the records it added
// go, and those that were there get their values again, so that the document holds (and saves)
// what it held before the run. Records the run deleted cannot come back; their places stay empty.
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

private:
    void Take(CKsRecord* record);
    void Collect(CKsRecord* record, std::set<CKsRecord*>& alive);

    CKsRecord* m_pRoot;
    std::vector<std::pair<CKsRecordList*, std::set<CKsRecord*>>> m_Lists;
    // The class is kept with the values: the run may free a record and make another at its address.
    std::map<CKsRecord*, std::pair<const KsRuntimeClass*, std::vector<FieldValue>>> m_Fields;
};
