#pragma once

#include "KsRecordList.h"

class CStavKsElem;

// The spans of the continuous beam (root list 111) or a run's element copies (1263), left to
// right. Gives a span one geometry, finds the span at a position along the beam, answers whether
// a geometry may go, and tells the root when a user's span comes or goes. Owns its spans.
class CStavKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CStavKBList)
public:
    static constexpr int msgGeometryInUse = 2576;

    bool IsCopyable() override { return true; }
    void OnListChanged(CKsRecord* record, bool inserted, unsigned flags, CKsDataDestination* destination) override;

    // When the geometry's type (field 1) is not the span's, the span is first replaced by one of
    // that type; then the geometry is its only segment. Returns the span now holding it.
    CStavKsElem* AssignGeometry(CStavKsElem* span, CKsRecord* geometry);
    CStavKsElem* AssignGeometryAt(int index, CKsRecord* geometry);
    // By accumulated span lengths (mm): the first span with start ≤ x ≤ end and x − start; -1
    // and x − total length when x < 0, the list is empty or x lies beyond the last span.
    int FindSpanAt(float x, float& xLocal);
    // By the spans' node abscissae (mm). At a shared end the left span, unless the preference
    // (the position inside the span asked from) is 0: then the right span with xLocal 0.
    CStavKsElem* FindSpanByPosition(float x, float preference, float& xLocal);
    // Start abscissa + xLocal (mm); 0 when the span has no start node.
    float ToGlobalX(CStavKsElem* span, float xLocal);
    // Asks once whether the spans using the geometry go: Yes removes each segment of it (the span
    // when it has no other); No keeps them; Cancel answers false.
    bool ReleaseGeometry(CKsRecord* geometry);

    CStavKsElem* GetSpan(int index);
    // The abscissae of the span's start and end nodes (mm); false without both.
    static bool GetSpanEnds(CStavKsElem* span, float& start, float& end);
};
