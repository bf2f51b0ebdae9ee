#pragma once

#include "KsPrintTarget.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The byte layout of the printer file: the header, the records and their operands, little-endian.
// The writer (CKsPrintFile) and the replayer (CKsPrinter) both go through this; strings here are
// the file's own bytes in the Western code page.
namespace KsPrint {

constexpr std::int32_t magic = 19940930;
constexpr std::int32_t version = 500;
constexpr std::size_t headerSize = 20;
constexpr int lastOpcode = 111;
inline const char* const identification = "Dette er en K-LARO printer fil.";

enum Op : int {
    opEnd = 0, opText = 1, opDefineColumn = 2, opDefineColumnByText = 3, opDeleteColumn = 4,
    opDefineTab = 5, opDefineDecimalTab = 6, opDeleteTab = 7, opDefineFont = 9,
    opBeginContents = 10, opNewPageAtChapter = 11, opMargin = 13, opPageNumberStart = 14,
    opPageNumberPrefix = 15, opSelectColumn = 16, opColumnIndent = 17, opWrapping = 18,
    opAlignment = 19, opSelectFont = 20, opRepeatStart = 23, opRepeatEnd = 24, opRepeatClear = 25,
    opHeaderStart = 26, opHeaderEnd = 27, opFooterStart = 28, opFooterEnd = 29,
    opKeepTogether = 30, opKeepTogetherEnd = 31, opPictureStart = 32, opPictureEnd = 33,
    opOutputOn = 34, opOutputOff = 35, opNewLines = 37, opPageBreak = 39, opComment = 42,
    opPageNumber = 43, opHeading = 49, opChapterTitle = 50, opTabText = 51, opResetMeasure = 52,
    opMeasureText = 53, opMeasureTabSpan = 54,
    opSetMapMode = 55, opRestoreMapMode, opSetViewportOrg, opRestoreViewportOrg, opSetTextAlign,
    opRestoreTextAlign, opSetTextColor, opRestoreTextColor, opSetBkColor, opRestoreBkColor,
    opSetBkMode, opRestoreBkMode, opSetPolyFillMode, opRestorePolyFillMode, opSetTickSize,
    opSetArrowSize, opSelectPen, opSelectPenIndirect, opRestorePen, opSelectFontAttr,
    opSelectFontIndirect, opRestoreFont, opSelectSolidBrush, opSelectHatchBrush, opRestoreBrush,
    opTextOut = 80, opDrawText, opMoveTo, opLineTo, opRectangle, opRoundRect, opEllipse,
    opEllipseAt, opArc, opChord, opPie, opPolyline, opPolygon, opPolyPolygon, opColouredLine,
    opDimensionLine, opArrowLine, opArrowLineText, opScale, opArrowSymbol, opPointMarker = 100,
    opRule = 101, opPageFrame = 103, opBeginPath = 104, opEndPath, opArcTo, opFlattenPath,
    opFillPath, opStrokePath, opStrokeAndFillPath, opSetArcDirection = 111,
};

struct Header {
    std::int32_t magic = KsPrint::magic;
    std::int32_t version = KsPrint::version;
    std::int32_t contentsFlag = 0;
    std::int32_t created = 0;
    char decimalChar = ',';
    std::array<std::uint8_t, headerSize> Encode() const;
    static Header Decode(const std::uint8_t* bytes);
    bool IsPrinterFile() const { return magic == KsPrint::magic && version == KsPrint::version; }
};

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

// One record, its operands sorted by kind in the order they stand in the file. Opcode 93 keeps
// its polygon count and counts in ints; opcodes 21 and 22 their kind in ints[1]; fonts, pens and
// the eight font bytes of opcode 74 are in bytes; a text run's bytes are strings[0].
struct Record {
    int op = 0;
    std::uint64_t position = 0;   // of the opcode
    std::vector<std::int32_t> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<std::uint8_t> bytes;
    std::vector<Point> points;
    bool operator==(const Record& other) const
    {
        return op == other.op && ints == other.ints && floats == other.floats
            && strings == other.strings && bytes == other.bytes && points == other.points;
    }
};

// The operands of an opcode, one letter each: i int32, f float32, s string, p point array,
// F 60-byte font, P 16-byte pen, B the eight single bytes of a font, N polygon count and counts,
// K a kind and its value, T a text run. Null for an opcode outside the table.
const char* Operands(int op);
// The opcode's name as the dump shows it ("Tekst", "LineTo", ...); "?" outside the table.
const char* OpName(int op);

enum class ReadResult { ok, end, bad };

// Reads records and checks each against the bytes left; a bad record names its fault.
class Reader {
public:
    explicit Reader(CKsPrintTarget& target) : m_target(target) {}
    // The record at the current position. At the end of the bytes: end. A record that runs past
    // the end, a negative length, an unknown opcode or disagreeing polygon counts: bad, with the
    // fault in Error() and the target left where the fault was found.
    ReadResult Next(Record& record);
    const std::string& Error() const { return m_error; }

private:
    bool readInt(std::int32_t& v);
    bool readFloat(float& v);
    bool readBytes(std::size_t n, std::vector<std::uint8_t>& out);
    bool readString(std::string& s);
    bool readPoints(std::vector<Point>& points);
    bool fail(const std::string& what);
    std::uint64_t left() const;

    CKsPrintTarget& m_target;
    std::uint64_t m_size = 0;
    std::string m_error;
};

// Writes operands.
void PutInt(CKsPrintTarget& target, std::int32_t value);
void PutFloat(CKsPrintTarget& target, float value);
// n = length + 1, the bytes, a zero; a null text writes 0.
void PutString(CKsPrintTarget& target, const char* bytes, std::size_t length);
void PutString(CKsPrintTarget& target, const std::string& bytes);
void PutAbsentString(CKsPrintTarget& target);
void PutPoints(CKsPrintTarget& target, const Point* points, int count);
// A whole record by its operand letters (the text run with its ending zero).
void PutRecord(CKsPrintTarget& target, const Record& record);

// The text dump: one line per record, opcode, name and operands, floats with 3 decimals, strings
// in UTF-8 and quoted. Returns false at a damaged record, after a line that names it.
bool Dump(CKsPrintTarget& target, std::string& out);
}
