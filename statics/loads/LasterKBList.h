#pragma once

#include "KsRecordList.h"
#include "StatBjelkKsRec.h"

#include <string>
#include <vector>

class CEgenLastKBRec;
class CLastKBRec;
class KsArchive;
class KsPrintTables;

// The load cases of the continuous beam (root list 117), in input order. Adds and removes the
// computed self-weight case and keeps its loads in step with the spans, geometries and material;
// asks its cases before a span goes and the combinations before a case goes. Owns its cases.
class CLasterKBList : public CKsRecordList, public KsSpanChangeSink {
    KS_DECLARE_SERIAL(CLasterKBList)
public:
    static constexpr int idInsert = 27440;  // "Sett inn"
    static constexpr int idDelete = 27441;  // "Slett"
    // The computed self-weight is in none of these combinations (the user's own), with how to
    // add it.
    static constexpr int msgSelfWeightLeftOut = 1893;

    bool IsCopyable() override { return true; }
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // The root's input check of the load cases.
    int GetCalcState() override;
    // The form view of one load case of this list.
    virtual const char* GetLoadCaseViewClass() { return "CLastKBAlfaView"; }
    // The combinations that use the case are asked first (the root passes it on).
    bool CanRemoveRecord(CKsRecord* record) override;
    // An int32 count, then per case its self-weight flag and its clipboard form.
    KsDataObject* CreateClipboardData() override;
    // All cases replace the list's (one range removal); one case is appended. A read error shows
    // its message and ends the paste; the cases appended so far stay.
    void Paste(KsDataObject* data) override;
    // Appends one case read from a one-case block; false after a read error.
    bool PasteFromHandle(const std::string& block);

    CEgenLastKBRec* FindSelfWeightCase();
    bool HasSelfWeightCase() { return FindSelfWeightCase() != nullptr; }
    // One undo action; a case that cannot be computed is taken back and leaves no action. The
    // case is a permanent load ("Egenvekt") and joins the generated combinations with the
    // generator's factors; the user is told of the combinations it is not in.
    bool AddSelfWeightCase();
    bool RemoveSelfWeightCase();
    // All self-weight loads anew; true only with a valid density and every span computed.
    bool RecomputeSelfWeight();

    bool OnGeometryChanged(CKsRecord* geometry);
    bool OnSpanChanged(CStavKsElem* span) override;
    bool OnSpanListChanged(CStavKsElem* span, bool inserted) override;
    bool ClipAtNormalForce(CKsRecord* span, float x, float& xEnd);
    // Every case in order until one answers false (the user cancelled): then the span stays.
    bool ReleaseSpan(CStavKsElem* span);

    CLastKBRec* GetLoadCase(int index);
    // "Lasttilfeller", then every case prints itself; the columns are explained once, under the
    // last case's table.
    void Print(KsPrintTables& file);

private:
    void TellSelfWeightLeftOut(const std::vector<std::string>& combinations);
    // One case: the flag, a new case of its kind, its row and loads (or recomputed self-weight).
    void PasteCase(KsArchive& ar);
};

// The single loads of a load case (list 118): a plain record list.
class CEnkLastKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CEnkLastKBList)
};
