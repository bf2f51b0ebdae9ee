#pragma once

#include "KsRecordList.h"

#include <string>
#include <vector>

class CKombKBRec;
class CLastKBRec;
class KsPrintTables;

// The load combinations of the continuous beam (root list 119). Generates the EN 1990
// combinations with one dominant variable load at a time, replacing the ones it made before,
// removes a deleted load case from every combination, and numbers the combinations by limit
// state. Owns its combinations; reads the load cases of root list 117.
class CKombinasjonerKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CKombinasjonerKBList)
public:
    static constexpr int msgSelfWeightDominant = 1890;
    // No variable load case marked dominant: the 6.10b combinations not made follow the text.
    static constexpr int msgNoDominantVariable = 1891;

    bool IsCopyable() override { return true; }
    // A combination made without load cases yet changes no result: the document is modified,
    // the results of the others stay (it has none until the next run).
    void OnListChanged(CKsRecord* record, bool inserted, unsigned flags, CKsDataDestination* destination) override;
    // 0 the combinations' input, 1 their results; no other view.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // Only the input item is copied; the list is never cut.
    bool CanCopy(CKsChangeView* view) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // The root's input check of the combinations.
    int GetCalcState() override;
    // An int32 count, then every combination as it copies itself, in list order.
    KsDataObject* CreateClipboardData() override;
    // All combinations replace the list's; one combination is appended. A read error shows its
    // message; what was appended stays.
    void Paste(KsDataObject* data) override;
    // Appends one combination and reads it from the block; false after a read error.
    bool PasteRecord(const std::string& block);

    // 6.10a ("Ingen dominerende") and one 6.10b per dominant load case; answers how many it made.
    int GenerateUlsCombinations();
    // Quasi-permanent, then characteristic and frequent per dominant load case; answers how many.
    int GenerateSlsCombinations();
    // A program whose serviceability combinations are stored as a user's edits: every field
    // through the record's checks before and after the store. Off: stored without checks.
    static void SetCheckedServiceabilityStores(bool checked);
    // What ends the name of a generated frequent combination after "<case> er dominerende. Ofte
    // forekommende": "." unless a program names it without the period.
    static void SetFrequentNameEnding(const std::string& ending);
    // A load case made after the combinations were generated (the computed self-weight) takes
    // the entry the generator would have given it in each generated combination that lacks it:
    // a permanent case γ_G,sup and γ_G,inf, with ξ in a 6.10b combination. The user's own
    // combinations, and generated ones it cannot join, are left as they are and named in
    // leftOut; those not calculated are neither. Answers how many took it.
    int TakeIntoGenerated(CLastKBRec* loadCase, std::vector<std::string>& leftOut);
    // One question for all combinations; false when the user cancels.
    bool RemoveLoadCaseFromCombinations(CKsRecord* loadCase);

    // Positions among the calculated, the ultimate (0, 8) and the serviceability (1 to 3)
    // combinations; -1 when the combination is not among them.
    int GetCalculatedIndex(CKsRecord* combination);
    int GetUlsIndex(CKsRecord* combination);
    int GetSlsIndex(CKsRecord* combination);

    CKombKBRec* GetCombination(int index);

    // "Lastkombinasjoner", then every combination prints itself; only the first prints the
    // column heads.
    void Print(KsPrintTables& file);

private:
    template <class Pred>
    int IndexAmong(CKsRecord* combination, Pred pred);
    void RemoveGenerated(bool serviceability);
    CKombKBRec* AppendGenerated(const std::string& name, int type, unsigned flags = 0);
    // The message of the 6.10b combinations left out, one line per variable load case.
    void TellMissingDominant();
    // The entry of each load case for the type and dominant case (none: null), in list order.
    void AddEntries(CKombKBRec* combination, int type, CLastKBRec* dominant, unsigned flags = 0);
    // One case's entry appended; false when the case takes no part in the type.
    bool AddEntry(CKombKBRec* combination, int type, CLastKBRec* dominant, CLastKBRec* loadCase, unsigned flags);
    // The dominant case a generated combination was made for, by the name the generator gave
    // it; null for one made without a dominant case, or one renamed since.
    CLastKBRec* GeneratedDominant(CKombKBRec* combination);
    static bool HasEntryOf(CKombKBRec* combination, CKsRecord* loadCase);
    // The dominant load cases in order; a self-weight case marked dominant is reported and left out.
    template <class Op>
    int ForEachDominant(Op op);
    CKsRecordList* LoadCases();
};
