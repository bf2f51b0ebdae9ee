#pragma once

#include "KombKsRec.h"

#include <cstdint>
#include <string>

class CKombKBInfo;
class KsArchive;
class KsPrintTables;

// A load combination of the continuous beam (root list 119): the generic combination with a
// default name and the flag of the generator, which replaces its own combinations on the next
// generation of their limit state. Owns its entries (list 120).
class CKombKBRec : public CKombKsRec {
    KS_DECLARE_SERIAL(CKombKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldGenerated = 2 };
    static constexpr int msgInvalidEntry = 2599;
    // Files before this version lack field 2.
    static constexpr int firstVersionWithGenerated = 617;

    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    bool IsCopyable() override { return true; }
    bool IsCuttable() override { return true; }
    // 0 the input; 1 and 3 the vertical forces, 4 the horizontal ones, 5 the displacements,
    // 6 the support forces; no other view.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // Only the input item is copied or cut.
    bool CanCopy(CKsChangeView* view) override;
    bool CanCut(CKsChangeView* view) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // 0: the entries valid (1) or not (0); 1, 3, 4, 6: statics results present; 5: displacements
    // present for a serviceability combination; others 0.
    int GetDataStatus(CKsChangeView* view) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // One combination: its own row, then its entries' rows.
    KsDataObject* CreateClipboardData() override;
    // One combination on the clipboard: the owning list appends it.
    void Paste(KsDataObject* data) override;

    // 2599 when an entry fails its check, else 0.
    int Validate() override;
    virtual bool IsWorkingCopy() { return false; }
    // Removes the entries of the load case after one question for the whole walk (asked,
    // remove); false when the user cancels.
    virtual bool RemoveLoadCaseEntries(CKsRecord* loadCase, bool& asked, bool& remove);
    // "Beregnes ikke", "Brudd", ... by the calculation type; empty for a type without a text.
    static std::string GetTypeText(int type);

    // The combination's row through its layout, then the entries' rows (load cases by position).
    virtual void WriteToArchive(KsArchive& ar);
    // Reads the row into this combination and appends the entries; throws on a read error.
    virtual void ReadFromArchive(KsArchive& ar);
    virtual CKombKBInfo* CreateLayout();
    // The name and type as a level-2 heading and the entries' table with its column heads: each
    // table is laid out to its own values, so the heads of another would not fit its columns.
    virtual void Print(KsPrintTables& file, bool first);

    bool IsGenerated() { return GetFieldInt(fieldGenerated) != 0; }
    std::string GetName() { return GetFieldString(fieldName); }

private:
    std::int32_t m_bGenerated = 0;
};
