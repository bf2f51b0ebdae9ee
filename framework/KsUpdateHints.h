#pragma once

#include "KsPtrList.h"
#include "KsRuntimeClass.h"

class CKsRecordList;

// Hints that record lists hand to the table bindings that show them.

// Records in a range of a list were removed or changed.
class CKsRecordRange : public KsObject {
public:
    CKsRecordRange(CKsRecordList* list, int first, int count) : m_pList(list), m_nFirst(first), m_nCount(count) {}
    CKsRecordList* m_pList;
    int m_nFirst;
    int m_nCount;
};

// A range of rows is to be selected.
class CKsSelectRange : public CKsRecordRange {
public:
    enum : unsigned short { select = 0x1, option1 = 0x2, option2 = 0x4 };
    CKsSelectRange(CKsRecordList* list, int first, int count, unsigned short flags)
        : CKsRecordRange(list, first, count), m_nFlags(flags) {}
    unsigned short m_nFlags;
};

// A record was inserted.
class CKsRecordRow : public KsObject {
public:
    enum How { atHead = 0, atTail = 1, beforePosition = 2, afterPosition = 3 };
    CKsRecordRow(CKsRecordList* list, KsPosition position, int index, int how)
        : m_pList(list), m_Position(position), m_nIndex(index), m_nHow(how) {}
    CKsRecordList* m_pList;
    KsPosition m_Position;
    int m_nIndex;
    int m_nHow;
};
