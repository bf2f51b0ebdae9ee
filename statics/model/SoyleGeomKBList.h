#pragma once

#include "KsRecordList.h"

#include <string>

class KsArchive;
class KsPrintTables;

// The column and wall geometries of the supports (root list 1235). A column geometry in use goes
// only when the node list lets it. Owns its records.
class CSoyleGeomKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CSoyleGeomKBList)
public:
    bool IsCopyable() override { return true; }
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // The root's check of the column geometries, which finds nothing to refuse.
    int GetCalcState() override;
    bool CanRemoveRecord(CKsRecord* record) override;
    // A column geometry made that no support refers to yet changes no result: the document is
    // modified, its results stay.
    void OnListChanged(CKsRecord* record, bool inserted, unsigned flags, CKsDataDestination* destination) override;
    // An int32 count, then every column geometry's rows.
    KsDataObject* CreateClipboardData() override;
    // All column geometries replace the list's (one range removal); one is appended. A read
    // error shows its message; what was appended stays.
    void Paste(KsDataObject* data) override;
    // Appends one column geometry read from a one-record block (its rows); false on an error.
    bool PasteFromHandle(const std::string& block);
    // The one-record form: the record's rows through its layout.
    static void WriteColumnGeometry(KsArchive& ar, CKsRecord* columnGeometry);
    // "Søylegeometrier", then every column geometry prints itself.
    void Print(KsPrintTables& file);

private:
    void PasteColumnGeometry(KsArchive& ar);
};
