/*
 * Records printed output as a list of entries in memory, in the order of the Write calls, so that
 * it can be inspected afterwards. Groups and tables first wait in pending lists, where columns are
 * added to them by id, and a Write call moves all that are waiting into one entry. Headings, lines
 * and blank lines become entries at once.
 */
#include "KsPrintRecorder.h"

#include "KsStringTable.h"

int KsPrintRecorder::AddGroup(const KsGroupBinding& binding, int title, int level, int labelSample, int symbolSample,
                              int valueSample, int unitSample, unsigned flags)
{
    Group group;
    // The counter runs on after WriteGroups, so an id is not reused for a later group.
    group.id = m_nNextGroupId++;
    group.binding = binding;
    group.title = title;
    group.level = level;
    group.labelSample = labelSample;
    group.symbolSample = symbolSample;
    group.valueSample = valueSample;
    group.unitSample = unitSample;
    group.flags = flags;
    m_pendingGroups.push_back(group);
    return group.id;
}

void KsPrintRecorder::AddGroupColumn(int groupId, int field, int label, int symbol, int unit, int textBase)
{
    // Only waiting groups are searched: a column for an unknown id, or for a group already
    // written, is dropped silently.
    for (Group& group : m_pendingGroups) {
        if (group.id == groupId) {
            group.lines.push_back({field, label, symbol, unit, textBase});
            return;
        }
    }
}

void KsPrintRecorder::WriteGroups()
{
    Entry entry;
    entry.kind = Kind::groups;
    // The swap also empties the pending list for the next round. With nothing waiting, an entry
    // without groups is still recorded.
    entry.groups.swap(m_pendingGroups);
    m_entries.push_back(std::move(entry));
}

int KsPrintRecorder::AddTable(const KsTableBinding& binding, int title, int level, int rowNumberHeader,
                              int rowNumberHeaderRow, int keyRow, unsigned flags)
{
    Table table;
    table.id = m_nNextTableId++;
    table.binding = binding;
    table.title = title;
    table.level = level;
    table.rowNumberHeader = rowNumberHeader;
    table.rowNumberHeaderRow = rowNumberHeaderRow;
    table.keyRow = keyRow;
    table.flags = flags;
    m_pending.push_back(table);
    return table.id;
}

void KsPrintRecorder::AddTableColumn(int tableId, KsPrintField field, int explanation, int header1, int header2,
                                     int header3, int widthSample, int textBase, unsigned alignment)
{
    // As with groups, columns must be added before WriteTables; afterwards the id is no longer
    // found here.
    for (Table& table : m_pending) {
        if (table.id == tableId) {
            table.columns.push_back({field, explanation, header1, header2, header3, widthSample, textBase, alignment});
            return;
        }
    }
}

void KsPrintRecorder::WriteTables()
{
    Entry entry;
    entry.kind = Kind::tables;
    entry.tables.swap(m_pending);
    // The switches are taken at writing time: turning column heads off between AddTable and
    // WriteTables affects every waiting table, while tables already written keep their values.
    for (Table& table : entry.tables) {
        table.columnHeads = m_bColumnHeads;
        table.explanations = m_bExplanations;
    }
    m_entries.push_back(std::move(entry));
}

void KsPrintRecorder::WriteHeading(const std::string& text, int level)
{
    Entry entry;
    entry.kind = Kind::heading;
    entry.text = text;
    entry.level = level;
    m_entries.push_back(std::move(entry));
}

void KsPrintRecorder::WriteHeadingRes(int textId, int level)
{
    WriteHeading(KsStringTable::Load(textId), level);
    // Relies on WriteHeading having just appended its entry at the end; an entry added in between
    // would get the id instead.
    m_entries.back().textId = textId;
}

void KsPrintRecorder::WriteLine(const std::string& text)
{
    Entry entry;
    entry.kind = Kind::line;
    entry.text = text;
    m_entries.push_back(std::move(entry));
}

void KsPrintRecorder::WriteNewLines(int count)
{
    Entry entry;
    entry.kind = Kind::newLines;
    entry.count = count;
    m_entries.push_back(std::move(entry));
}

// Returns the old setting so that a caller can put it back after a temporary change.
bool KsPrintRecorder::SetColumnHeads(bool on)
{
    const bool previous = m_bColumnHeads;
    m_bColumnHeads = on;
    return previous;
}

std::vector<KsPrintRecorder::Table> KsPrintRecorder::WrittenTables() const
{
    std::vector<Table> tables;
    // Entries of other kinds have an empty table list and add nothing, so the kind need not be
    // tested. The result is a copy in writing order, without tables still waiting.
    for (const Entry& entry : m_entries)
        tables.insert(tables.end(), entry.tables.begin(), entry.tables.end());
    return tables;
}

bool KsPrintRecorder::SetExplanations(bool on)
{
    const bool previous = m_bExplanations;
    m_bExplanations = on;
    return previous;
}

// Works like WrittenTables: copies in writing order, and groups not yet passed through WriteGroups
// are left out.
std::vector<KsPrintRecorder::Group> KsPrintRecorder::WrittenGroups() const
{
    std::vector<Group> groups;
    for (const Entry& entry : m_entries)
        groups.insert(groups.end(), entry.groups.begin(), entry.groups.end());
    return groups;
}
