#pragma once

#include "KsPrintTables.h"

#include <map>
#include <memory>
#include <vector>

class CKsSpreadInfo;
class CTovPrintFile;

// The statics' report operations on paper: each table or group binding is resolved into a
// binding of the printed records, kept until the tables or groups are written, and the report's
// printer file writes them. The print file stays with the caller.
class KsReportTables : public KsPrintTables {
public:
    explicit KsReportTables(CTovPrintFile& file);
    ~KsReportTables() override;

    int AddGroup(const KsGroupBinding& binding, int title, int level, int labelSample, int symbolSample,
                 int valueSample, int unitSample, unsigned flags) override;
    void AddGroupColumn(int groupId, int field, int label, int symbol, int unit, int textBase = 0) override;
    void WriteGroups() override;
    int AddTable(const KsTableBinding& binding, int title, int level, int rowNumberHeader, int rowNumberHeaderRow,
                 int keyRow, unsigned flags) override;
    void AddTableColumn(int tableId, KsPrintField field, int explanation, int header1, int header2, int header3 = 0,
                        int widthSample = 0, int textBase = 0, unsigned alignment = 0) override;
    void WriteTables() override;
    void WriteHeading(const std::string& text, int level) override;
    void WriteHeadingRes(int textId, int level) override;
    void WriteLine(const std::string& text) override;
    void WriteNewLines(int count) override;
    bool SetColumnHeads(bool on) override;
    bool SetExplanations(bool on) override;
    CKsDrawing* GetPictureDrawing() override;
    // The printer file, for tables over layouts of their own.
    CTovPrintFile& GetPrintFile() { return m_file; }

private:
    class RecordsBinding;
    CTovPrintFile& m_file;
    std::vector<std::unique_ptr<CKsSpreadInfo>> m_groupBindings, m_tableBindings;
    std::map<int, RecordsBinding*> m_tables;
    std::map<int, CKsSpreadInfo*> m_groups;
};
