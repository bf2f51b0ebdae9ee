#include "KsReportTables.h"

#include "KsResultChoice.h"

#include "ColumnLayouts.h"
#include "KnuteOpplKBElem.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "StavAvsVariabRec.h"
#include "StatikkObject.h"
#include "StavKsElem.h"
#include "YtreFriRec.h"

namespace {
// A record's fields as the columns of one row.
class RecordFieldsInfo : public CKsSpreadInfo {
public:
    explicit RecordFieldsInfo(CKsRecord* record)
    {
        if (record)
            SetMainSource(record);
    }
    void AddField(int field)
    {
        if (!HasColumn(field))
            SetColumn(field, field, -1, nullptr);
    }
};

CKsRecordList* listOf(CKsRecord* record, int listId)
{
    CKsRecordList** list = record ? record->GetListRef(listId) : nullptr;
    return list ? *list : nullptr;
}

// The first segment's geometry of a span.
CKsRecord* spanGeometry(CKsRecord* span)
{
    CKsRecordList* segments = listOf(span, KsList::segments);
    auto* first = segments && segments->GetCount() > 0 ? dynamic_cast<CStavAvsnittRec*>(segments->GetRecord(0)) : nullptr;
    return first ? first->GetStartGeometry() : nullptr;
}
}

// The printed records of a table: the rows are a list of the owner; a column reads the row, the
// row's result record chosen by the selection, or, for the main geometry, the node, the span on
// its right or that span's geometry.
class KsReportTables::RecordsBinding : public CKsSpreadInfo {
public:
    explicit RecordsBinding(const KsTableBinding& binding) : m_binding(binding)
    {
        if (CKsRecordList* rows = listOf(binding.owner, binding.rowList))
            SetMainSource(rows);
    }
    // The binding's column of the field; columns are numbered in the order added.
    int AddField(KsPrintField field)
    {
        const int column = m_next++;
        if (m_binding.selection == KsRowRecord::mainGeometry) {
            const int nodeField = mainGeometryNodeField(field.id);
            if (nodeField >= 0)
                SetColumn(column, nodeField, -1, nullptr);
            else
                SetDerivedColumn(column, mainGeometryField(field.id), nullptr);
            m_layoutColumn[column] = field.id;
        } else if (field.targetList != 0) {
            SetColumn(column, field.id, field.targetField, KsModel::RootList(m_binding.owner, field.targetList));
        } else if (m_binding.selection == KsRowRecord::row || field.ofRow) {
            SetColumn(column, field.id, -1, nullptr);
        } else {
            SetDerivedColumn(column, field.id, nullptr);
        }
        return column;
    }
    CKsRecord* GetSubRecord(int column, CKsRecord* row) override
    {
        if (!row)
            return nullptr;
        if (m_binding.selection == KsRowRecord::mainGeometry) {
            CKsRecord* span = row->GetFieldRecord(CKnuteOpplKBElem::fieldRightSpan);
            switch (m_layoutColumn[column]) {
            case 0: return span;
            case 2: {
                auto* node = dynamic_cast<CKnuteOpplKBElem*>(row);
                return node ? node->GetFreedomRecord() : nullptr;
            }
            case 9: {
                auto* member = dynamic_cast<CStavKsElem*>(span);
                return member ? member->GetStatikkStav() : nullptr;
            }
            case 3: return row->GetFieldRecord(CKnuteOpplKBElem::fieldColumnBelow);
            case 4: return row->GetFieldRecord(CKnuteOpplKBElem::fieldColumnAbove);
            case 7: case 8: case 10: case 11: return spanGeometry(span);
            default: return nullptr;
            }
        }
        return KsChooseResultRecord(row, m_binding.recordList, m_binding.selection, m_binding.combination,
                                    m_binding.index);
    }

private:
    // The main-geometry columns that are the node's own fields (support type, width, offset).
    static int mainGeometryNodeField(int layoutColumn)
    {
        switch (layoutColumn) {
        case 1: return CKnuteOpplKBElem::fieldSupportType;
        case 5: return CKnuteOpplKBElem::fieldWidth;
        case 6: return CKnuteOpplKBElem::fieldOffset;
        default: return -1;
        }
    }
    // The field of the column's record: the span's length, the freedoms' text, a column
    // geometry's name, the geometry's type and name, the statics object's axis distance, the
    // geometry's second moment and area.
    static int mainGeometryField(int layoutColumn)
    {
        switch (layoutColumn) {
        case 0: return CStavKsElem::fieldLength;
        case 2: return 7;
        case 3: case 4: return 0;
        case 7: return 1;
        case 8: return 0;
        case 10: return 4;
        case 11: return 2;
        default: return 0;
        }
    }

    KsTableBinding m_binding;
    int m_next = 0;
    std::map<int, int> m_layoutColumn;
};

KsReportTables::KsReportTables(CTovPrintFile& file) : m_file(file) {}

KsReportTables::~KsReportTables() = default;

int KsReportTables::AddGroup(const KsGroupBinding& binding, int title, int level, int labelSample, int symbolSample,
                             int valueSample, int unitSample, unsigned flags)
{
    if (binding.source == KsGroupSource::material) {
        auto info = std::make_unique<CGenMatKBInfo>();
        info->SetRoot(binding.record);
        m_groupBindings.push_back(std::move(info));
    } else {
        m_groupBindings.push_back(std::make_unique<RecordFieldsInfo>(binding.record));
    }
    CKsSpreadInfo* info = m_groupBindings.back().get();
    const int id = m_file.AddGroup(info, title, level, labelSample, symbolSample, valueSample, unitSample, flags);
    m_groups[id] = info;
    return id;
}

void KsReportTables::AddGroupColumn(int groupId, int field, int label, int symbol, int unit, int textBase)
{
    // A record's own fields become columns of its binding as they are asked for.
    const auto it = m_groups.find(groupId);
    if (it == m_groups.end())
        return;
    if (auto* fields = dynamic_cast<RecordFieldsInfo*>(it->second))
        fields->AddField(field);
    m_file.AddGroupColumn(groupId, field, label, symbol, unit, textBase);
}

CKsDrawing* KsReportTables::GetPictureDrawing() { return &m_file; }

void KsReportTables::WriteGroups()
{
    m_file.WriteGroups();
    m_groups.clear();
    m_groupBindings.clear();
}

int KsReportTables::AddTable(const KsTableBinding& binding, int title, int level, int rowNumberHeader,
                             int rowNumberHeaderRow, int keyRow, unsigned flags)
{
    auto info = std::make_unique<RecordsBinding>(binding);
    RecordsBinding* records = info.get();
    m_tableBindings.push_back(std::move(info));
    const int id = m_file.AddTable(records, title, level, rowNumberHeader, rowNumberHeaderRow, keyRow, flags);
    m_tables[id] = records;
    return id;
}

void KsReportTables::AddTableColumn(int tableId, KsPrintField field, int explanation, int header1, int header2,
                                    int header3, int widthSample, int textBase, unsigned alignment)
{
    const auto it = m_tables.find(tableId);
    if (it == m_tables.end())
        return;
    const int column = it->second->AddField(field);
    m_file.AddTableColumn(tableId, column, explanation, header1, header2, header3, widthSample, textBase, alignment);
}

void KsReportTables::WriteTables()
{
    m_file.WriteTables();
    m_tables.clear();
    m_tableBindings.clear();
}

void KsReportTables::WriteHeading(const std::string& text, int level)
{
    m_file.WriteHeading(text, level);
}

void KsReportTables::WriteHeadingRes(int textId, int level)
{
    m_file.WriteHeadingRes(textId, level);
}

void KsReportTables::WriteLine(const std::string& text)
{
    m_file.SelectReportFont(8);
    m_file.WriteNewLines(m_file.BlankLines(3));
    m_file.WriteText(text);
}

void KsReportTables::WriteNewLines(int count)
{
    m_file.WriteNewLines(count);
}

bool KsReportTables::SetColumnHeads(bool on)
{
    return m_file.SetColumnHeads(on);
}

bool KsReportTables::SetExplanations(bool on)
{
    return m_file.SetLayoutSwitch(CTovPrintFile::layoutExplanations, on);
}
