#pragma once

#include "KsRecordList.h"

class CStavKsElem;
class KsDataObject;
class KsPrintTables;

// The spans of the continuous beam (root list 111) or a run's element copies (1263), left to
// right. Gives a span one geometry, finds the span at a position along the beam, answers whether
// a geometry may go, and tells the root when a user's span comes or goes. Owns its spans.
class CStavKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CStavKBList)
public:
    static constexpr int msgGeometryInUse = 2576;

    bool IsCopyable() override { return true; }
    // 0 the main geometry; 1 the vertical forces, 2 the displacements, 3 the horizontal forces;
    // no other view.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // Views 0 and 1 list the spans ("Feltnummer"); the others are plain items.
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // 0: the nodes' and spans' input check; 1, 3: statics results present; 2: displacements.
    int GetDataStatus(CKsChangeView* view) override;
    // The whole main geometry, "TOVW RaraVaver Hovedgeometri": the spans with their segments,
    // then the nodes with their supports and freedoms.
    KsDataObject* CreateClipboardData() override;
    // Replaces the main geometry by the one on the clipboard; an unreadable block shows the
    // paste message and keeps what was pasted before it. Any other data changes nothing.
    void Paste(KsDataObject* data) override;
    // The load cases with loads on a user's span ask once; Cancel keeps the span.
    bool CanRemoveRecord(CKsRecord* record) override;
    void OnListChanged(CKsRecord* record, bool inserted, unsigned flags, CKsDataDestination* destination) override;

    // When the geometry's type (field 1) is not the span's, the span is first replaced by one of
    // that type; then the geometry is its only segment. Returns the span now holding it.
    CStavKsElem* AssignGeometry(CStavKsElem* span, CKsRecord* geometry);
    CStavKsElem* AssignGeometryAt(int index, CKsRecord* geometry);
    // By accumulated span lengths (mm): the first span with start ≤ x ≤ end and x − start; -1
    // and x − total length when x < 0, the list is empty or x lies beyond the last span.
    int FindSpanAt(float x, float& xLocal);
    // By the spans' node abscissae (mm). At a shared end the left span, unless the preference
    // (the position inside the span asked from) is 0: then the right span with xLocal 0. found,
    // when given, answers the span's position in the list; from, when given, is where the search
    // starts (no span before it holds x).
    CStavKsElem* FindSpanByPosition(float x, float preference, float& xLocal, KsPosition* found = nullptr,
                                    KsPosition from = nullptr);
    // Start abscissa + xLocal (mm); 0 when the span has no start node.
    float ToGlobalX(CStavKsElem* span, float xLocal);
    // Asks once whether the spans using the geometry go: Yes removes each segment of it (the span
    // when it has no other); No keeps them; Cancel answers false.
    bool ReleaseGeometry(CKsRecord* geometry);

    // Reports. A result table explains its columns only while the explanations flag is set and
    // clears it, so that only a report's first table carries them.
    // The deflection summary of every span for the combination, or of all serviceability
    // combinations without one.
    void PrintSpanDisplacements(KsPrintTables& file, bool bothPlanes, bool& explanations, CKsRecord* combination);
    // The span summaries of the combination (index -1) or of the envelope at the index (0
    // ultimate, 1 serviceability).
    void PrintSpanForces(KsPrintTables& file, CKsRecord* combination, int index, bool bothPlanes, bool& explanations);
    // The section-force table of every span whose selection record (one per span, in span order)
    // has a non-zero field 0, after one heading before the first of them.
    void PrintSectionForces(KsPrintTables& file, CKsRecord* combination, int index, CKsRecordList* selection,
                            bool bothPlanes, bool& explanations);
    // The segment table of every span that has more than one segment or a hinge.
    void PrintSegmentTables(KsPrintTables& file);

    CStavKsElem* GetSpan(int index);
    // The abscissae of the span's start and end nodes (mm); false without both.
    static bool GetSpanEnds(CStavKsElem* span, float& start, float& end);
};
