#pragma once

#include "KsPrintTables.h"

#include <string>
#include <vector>

// Records the report operations in order instead of printing them, so that tests read back what
// a report registers and writes. Groups written by one WriteGroups call, like tables written by
// one WriteTables call, form one entry; the registrations are forgotten as the print file forgets
// them.
class KsPrintRecorder : public KsPrintTables {
public:
    struct Line {
        int field = 0;
        int label = 0;
        int symbol = 0;
        int unit = 0;
        int textBase = 0;
    };
    struct Group {
        int id = 0;
        KsGroupBinding binding;
        int title = 0;
        int level = 0;
        int labelSample = 0;
        int symbolSample = 0;
        int valueSample = 0;
        int unitSample = 0;
        unsigned flags = 0;
        std::vector<Line> lines;
    };
    struct Column {
        KsPrintField field{0};
        int explanation = 0;
        int header1 = 0;
        int header2 = 0;
        int header3 = 0;
        int widthSample = 0;
        int textBase = 0;
        unsigned alignment = 0;
    };
    struct Table {
        int id = 0;
        KsTableBinding binding;
        int title = 0;
        int level = 0;
        int rowNumberHeader = 0;
        int rowNumberHeaderRow = 0;
        int keyRow = 0;
        unsigned flags = 0;
        bool columnHeads = true;   // the settings when the table was written
        bool explanations = true;
        std::vector<Column> columns;
    };
    enum class Kind { heading, line, newLines, tables, groups };
    struct Entry {
        Kind kind = Kind::heading;
        std::string text;  // heading or line
        int textId = 0;    // heading given by id
        int level = 0;     // heading
        int count = 0;     // new lines
        std::vector<Table> tables;
        std::vector<Group> groups;
    };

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

    const std::vector<Entry>& Entries() const { return m_entries; }
    // Every written table in order, across the WriteTables calls.
    std::vector<Table> WrittenTables() const;
    // Tables registered and not yet written.
    const std::vector<Table>& Pending() const { return m_pending; }
    // Every written group in order, across the WriteGroups calls.
    std::vector<Group> WrittenGroups() const;
    // Groups registered and not yet written.
    const std::vector<Group>& PendingGroups() const { return m_pendingGroups; }

private:
    std::vector<Entry> m_entries;
    std::vector<Table> m_pending;
    std::vector<Group> m_pendingGroups;
    int m_nNextTableId = 0;
    int m_nNextGroupId = 0;
    bool m_bColumnHeads = true;
    bool m_bExplanations = true;
};
