#pragma once

#include <string>

class CKsDrawing;
class CKsRecord;

// Which record of a table row the columns read: the row itself, the row's record of a
// combination (field 0 refers to it) or the record at an index of the row's result list
// (for section extremes: the record numbered by its field 1). mainGeometry: the columns are
// those of the main-geometry layout over the nodes, read from a node, the span on its right and
// that span's geometry.
enum class KsRowRecord : int { row, byCombination, byIndex, mainGeometry };

// What a print table shows: the rows are the records of one list of the owner; each row's
// printed record is chosen by the selection from the row's result list (none for row and
// mainGeometry). Refers to the records, owns nothing.
struct KsTableBinding {
    CKsRecord* owner = nullptr;
    int rowList = 0;
    int recordList = 0;
    KsRowRecord selection = KsRowRecord::row;
    CKsRecord* combination = nullptr;  // byCombination
    int index = -1;                    // byIndex

    // The rows' record of the combination (index -1) or at the index of the rows' result list.
    static KsTableBinding Result(CKsRecord* owner, int rowList, int recordList, CKsRecord* combination, int index)
    {
        KsTableBinding binding;
        binding.owner = owner;
        binding.rowList = rowList;
        binding.recordList = recordList;
        if (index < 0) {
            binding.selection = KsRowRecord::byCombination;
            binding.combination = combination;
        } else {
            binding.selection = KsRowRecord::byIndex;
            binding.index = index;
        }
        return binding;
    }
};

// A column's field: of the printed record, or (ofRow) of the row record itself, as the
// section's position beside the section's forces; a reference field of a row record may show a
// field of the record it refers to in a list of the root (a load case by its name).
struct KsPrintField {
    KsPrintField(int fieldId) : id(fieldId) {}
    static KsPrintField OfRow(int fieldId)
    {
        KsPrintField field(fieldId);
        field.ofRow = true;
        return field;
    }
    static KsPrintField Referenced(int referenceField, int rootList, int shownField)
    {
        KsPrintField field(referenceField);
        field.targetList = rootList;
        field.targetField = shownField;
        return field;
    }
    int id;
    bool ofRow = false;
    int targetList = 0;
    int targetField = -1;
};

// Which layout a print group's lines read over its record: the record's own fields (the layouts
// of a geometry and a column geometry, whose columns are the fields), or the beam's material
// layout bound to the root (column 0 the modulus, 1 the density of the root's material).
enum class KsGroupSource : int { record, material };

// What a print group shows: one record through a layout. Refers to the record, owns nothing.
struct KsGroupBinding {
    CKsRecord* record = nullptr;
    KsGroupSource source = KsGroupSource::record;
};

namespace KsGroupFlag {
constexpr unsigned numberedTitle = 0x1;
}

namespace KsTableFlag {
constexpr unsigned numberedTitle = 0x1;
constexpr unsigned rowNumbers = 0x2;
constexpr unsigned noExplanations = 0x4;
// A report's result table: numbered, with row numbers; only the first of a report explains its
// columns.
constexpr unsigned Result(bool explanations)
{
    return numberedTitle | rowNumbers | (explanations ? 0u : noExplanations);
}
}

// The report operations that the statics write through: print groups (one record as lines of
// label, symbol, value and unit) and print tables registered with their lines or columns and
// written together, numbered headings and plain lines. Texts given as numbers are string-table
// ids, 0 meaning none. The report's print file implements it; tests record it.
class KsPrintTables {
public:
    virtual ~KsPrintTables() = default;

    // Registers a group and answers its id. A width sample, when given, makes its column (label,
    // symbol, value, unit) as wide as the sample instead of its widest content.
    virtual int AddGroup(const KsGroupBinding& binding, int title, int level, int labelSample, int symbolSample,
                         int valueSample, int unitSample, unsigned flags) = 0;
    // Appends a line to the group with the id; an unknown id adds nothing. The field is the
    // layout's column; a text base shows the value v as the text with id base + v.
    virtual void AddGroupColumn(int groupId, int field, int label, int symbol, int unit, int textBase = 0) = 0;
    // Writes every registered group side by side and forgets them.
    virtual void WriteGroups() = 0;

    // Registers a table and answers its id. The row-number header stands in header row
    // rowNumberHeaderRow (0 to 2); the key of an explanation is the column's text in keyRow.
    virtual int AddTable(const KsTableBinding& binding, int title, int level, int rowNumberHeader,
                         int rowNumberHeaderRow, int keyRow, unsigned flags) = 0;
    // Appends a column to the table with the id; an unknown id adds nothing. A text base shows
    // the value v of an enumerated field as the text with id base + v. Alignment: 0x1 left,
    // 0x2 right, 0x4 centre, 0 by the field's type.
    virtual void AddTableColumn(int tableId, KsPrintField field, int explanation, int header1, int header2,
                                int header3 = 0, int widthSample = 0, int textBase = 0, unsigned alignment = 0) = 0;
    // Writes every registered table side by side and forgets them.
    virtual void WriteTables() = 0;

    // A numbered heading of the level (0 the first level).
    virtual void WriteHeading(const std::string& text, int level) = 0;
    virtual void WriteHeadingRes(int textId, int level) = 0;
    // A plain line in the report font of fixed texts, after the layout's blank lines.
    virtual void WriteLine(const std::string& text) = 0;
    virtual void WriteNewLines(int count) = 0;
    // Whether tables print their header rows; answers the previous setting.
    virtual bool SetColumnHeads(bool on) = 0;
    // The page layout's option to explain the columns below a table (a table's own flag can
    // still refuse them); answers the previous setting.
    virtual bool SetExplanations(bool on) = 0;
    // The drawing that the report's pictures are drawn into; none where nothing is drawn.
    virtual CKsDrawing* GetPictureDrawing() { return nullptr; }
};

// A labelled heading: the text of the string id, ": " and the text; level -1 writes it as a plain
// line, otherwise as a numbered heading of that level; then one new line.
void KsPrintLabelledHeading(KsPrintTables& file, int textId, const std::string& text, int level);

// The span heading before a span's tables: "Feltnummer: " and the span number (index + 1); level
// -1 writes it as a plain line, otherwise as a numbered heading of that level; then one new line.
void KsPrintSpanHeading(KsPrintTables& file, int spanIndex, int level);
