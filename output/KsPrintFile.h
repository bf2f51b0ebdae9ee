#pragma once

#include "KsDrawing.h"
#include "KsPrintFormat.h"
#include "KsPrintTarget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAppUserFile;
class CKjoringRecord;
class CKsDataCell;
class CKsSpreadInfo;

// The drawing interface's recorder: every drawing operation and the report's layout operations
// (columns, tabs, fonts, text, headings, measuring, rules) append a record to a printer file,
// which the printer (CKsPrinter) replays page by page. Texts come in UTF-8 and are stored in the
// Western code page.
class CKsPrintFile : public CKsDrawing {
    KS_DECLARE_DYNAMIC(CKsPrintFile)
public:
    enum : int { flagMemory = 0x1, flagTemporary = 0x2 };

    CKsPrintFile();
    ~CKsPrintFile() override;
    CKsPrintFile(const CKsPrintFile&) = delete;
    CKsPrintFile& operator=(const CKsPrintFile&) = delete;

    // The user's intermediate-file setting ("Mellomfil"), taken once per process at the first
    // writer unless set before: mode 1 disk, 2 large memory block with its grow size, 3 memory
    // file, else as the caller's flags say.
    static void ReadIntermediateFileSetting(CAppUserFile& user);
    static void SetIntermediateFileSetting(int mode, int size);
    static int IntermediateFileMode();
    // The grow size of the large memory block: the size of mode 2 within 1024..65535, else 1024.
    static int GrowSize();

    // Creates the target and writes the header and the identification; false when a disk
    // target cannot be created (nothing written then).
    bool Open(const std::string& name, int flags);
    // Ends the file with opcode 0 and puts the target back at its start.
    void Finish();
    bool IsFinished() const { return m_finished; }
    bool IsOpen() const { return m_target != nullptr; }
    int Flags() const { return m_flags; }
    const std::string& Name() const { return m_name; }
    CKsPrintTarget* Target() { return m_target.get(); }

    // Low-level writing.
    void WriteOpcode(int op);
    void WriteString(const char* text);
    void WriteString(const std::string& text) { WriteString(text.c_str()); }
    void WritePoints(const CKsPoint* points, int count);
    void WriteInt(std::int32_t value);
    void WriteFloat(float value);
    void WriteChar(char c);
    void WriteText(const std::string& text);
    void WriteTextRes(int id);
    void WriteHeader(int contentsFlag = 0);

    // Layout.
    int DefineColumn(int x, int width, int relativeTo);
    int DefineTab(int position, int relativeTo, int font, int count);
    int DefineDecimalTab(int position, int relativeTo, int font, int count, int decimals);
    void DeleteTab(int id);
    int DefineFont(const KsLogFont& font, int size, KsColorRef colour);
    void BeginContents(const std::string& title, int titleFont, int firstLevelFont, int otherFont, int column);
    void SetNewPageAtChapter(bool flag);
    void SetMargin(int side, int distance);
    void SetPageNumberStart(int number);
    void SetPageNumberPrefix(const std::string& text);
    void SelectColumn(int id);
    void SetAlignment(int alignment);
    void SelectReportFont(int number);
    void BeginKeepTogether(int mode, int lines);
    void EndKeepTogether();
    void WriteNewLines(int n);
    void WritePageBreak();
    void WriteComment(const std::string& text);
    void WritePageNumber();
    void WriteHeadingEntry(const std::string& title, int level, int tab, int alignment);
    void WriteHeadingEntryRes(int id, int level, int tab, int alignment);
    void WriteChapterTitle(int tab, int alignment);
    void WriteTabText(const std::string& text, int tab, int alignment);
    void WriteTabTextRes(int id, int tab, int alignment);
    void WriteIntAtTab(int value, const char* format, int tab, int alignment);
    void ResetMeasure(int slot);
    void MeasureText(int slot, int font, const std::string& text, int extra, int flags);
    void MeasureTextRes(int slot, int font, int id, int extra, int flags);
    void MeasureTabSpan(int slot, int font, int fromTab, int toTab, int extra, int flags);
    void WriteRule(int start, int end, int penWidth, int reserved);
    void SetPageFrame(int penWidth, int insetX, int insetY);
    void WriteHeading(const std::string& title, int level);
    void WriteHeadingRes(int id, int level);
    // Blocks of the page: header, footer, repeated table header.
    void BeginHeaderBlock() { WriteOpcode(KsPrint::opHeaderStart); }
    void EndHeaderBlock() { WriteOpcode(KsPrint::opHeaderEnd); }
    void BeginFooterBlock() { WriteOpcode(KsPrint::opFooterStart); }
    void EndFooterBlock() { WriteOpcode(KsPrint::opFooterEnd); }
    void BeginRepeatBlock() { WriteOpcode(KsPrint::opRepeatStart); }
    void EndRepeatBlock() { WriteOpcode(KsPrint::opRepeatEnd); }
    void ClearRepeatBlock() { WriteOpcode(KsPrint::opRepeatClear); }

    // The contents pass of the printer writes over the final opcode 0 from here on, and ends with
    // a new opcode 0.
    void SeekForAppend(std::uint64_t position);
    void EndAppend();

    // Blank lines before headings: entry 2 before a first-level heading, 3 before the others.
    void SetBlankLines(int entry, int lines);
    // The number text the last heading entry was given.
    const std::string& LastHeadingNumber() const { return m_lastNumber; }

    // The drawing interface, recorded.
    void SetWorldWindow(int width, int height, int marginX, int marginY, float originX, float originY,
                        float worldWidth, float worldHeight, int flags) override;
    void EndPicture() override;
    void SetMapMode(int mode, bool push) override;
    void RestoreMapMode() override;
    void SetViewportOrg(int x, int y, bool push) override;
    void RestoreViewportOrg() override;
    void SetTextAlign(int align, bool push) override;
    void RestoreTextAlign() override;
    void SetTextColor(KsColorRef colour, bool push) override;
    void RestoreTextColor() override;
    void SetBkColor(KsColorRef colour, bool push) override;
    void RestoreBkColor() override;
    void SetBkMode(int mode, bool push) override;
    void RestoreBkMode() override;
    void SetPolyFillMode(int mode, bool push) override;
    void RestorePolyFillMode() override;
    void SetTickSize(int size) override;
    void SetArrowSize(int size) override;
    void SelectPenIndirect(const KsLogPen& pen, bool push) override;
    void SelectPen(int style, int width, KsColorRef colour, bool push) override;
    void RestorePen() override;
    void SelectFontIndirect(const KsLogFont& font, bool push) override;
    void SelectFont(int height, int width, int escapement, int orientation, int weight, int italic,
                    int underline, int strikeOut, int charSet, int outPrecision, int clipPrecision,
                    int quality, int pitchAndFamily, const char* faceName, bool push) override;
    void RestoreFont() override;
    void SelectSolidBrush(KsColorRef colour, bool push) override;
    void SelectHatchBrush(int hatch, KsColorRef colour, bool push) override;
    void RestoreBrush() override;
    void TextOut(float x, float y, const std::string& text) override;
    void DrawText(const std::string& text, float x1, float y1, float x2, float y2, int format) override;
    void MoveTo(float x, float y) override;
    void LineTo(float x, float y) override;
    void Rectangle(float x1, float y1, float x2, float y2) override;
    void RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight) override;
    void Ellipse(float x1, float y1, float x2, float y2) override;
    void EllipseAt(float x, float y, int width, int height) override;
    void Arc(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY) override;
    void Chord(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY) override;
    void Pie(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY) override;
    void Polyline(const CKsPoint* points, int count) override;
    void Polygon(const CKsPoint* points, int count) override;
    void PolyPolygon(const CKsPoint* points, const int* counts, int polygons) override;
    void DrawColouredLine(float x1, float y1, float x2, float y2, KsColorRef colour, int width) override;
    void DrawDimensionLine(float x1, float y1, float x2, float y2, float value, const char* format,
                           int flags) override;
    void DrawArrowLine(float x1, float y1, float x2, float y2, int flags) override;
    void DrawArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) override;
    void DrawScale(float x1, float y1, float x2, float y2, float from, float to, const char* format,
                   int flags) override;
    void DrawArrowSymbol(float x1, float y1, float x2, float y2) override;
    void DrawPointMarker(float x, float y, KsColorRef colour, KsColorRef textColour, int size,
                         int number, int flags) override;
    void BeginPath() override;
    void EndPath() override;
    void FlattenPath() override;
    void FillPath() override;
    void StrokePath() override;
    void StrokeAndFillPath() override;
    void SetArcDirection(int direction) override;
    void ArcTo(float x1, float y1, float x2, float y2, float startX, float startY, float endX, float endY) override;

protected:
    // Hooks of the report writer: after the header, before opcode 0, before each drawing record.
    virtual void PageSetup() {}
    virtual void BeforeFinish() {}
    virtual void FlushPendingPicture() {}
    void DeleteTempFile();

private:
    void draw(int op);
    void eight(int op, float x1, float y1, float x2, float y2, float sx, float sy, float ex, float ey);

    std::unique_ptr<CKsPrintTarget> m_target;
    int m_flags = 0;
    std::string m_name;
    int m_nextColumn = 0;
    int m_nextTab = 0;
    int m_nextFont = 0;
    int m_nextRule = 0;
    int m_lastOp = -1;
    bool m_finished = false;
    bool m_numbering = false;
    std::vector<std::uint16_t> m_headingCounters;
    std::string m_lastNumber;
    std::array<int, 8> m_blankLines{};
};

// The report's writer: adds deferred pictures (a picture set with flag 0x10 is recorded only
// when something is drawn into it) and the frame round figures that the page layout asks for;
// with a run record, every report begins with the page setup of its layout (margins, frame,
// numbering, the main column, the report fonts, header, footer, front page and the contents
// request) and ends with its last-page text; records are printed as groups and tables through
// their table bindings.
class CTovPrintFile : public CKsPrintFile {
    KS_DECLARE_DYNAMIC(CTovPrintFile)
public:
    enum : int { flagFrame = 0x1, flagDeferred = 0x10 };
    // The layout switches the report keeps from the run record's "Flag".
    enum : std::int32_t {
        layoutNewPageAtChapter = 0x1, layoutRepeatTableHeads = 0x2, layoutExplanations = 0x4,
        layoutContents = 0x8, layoutPageFrame = 0x10, layoutFigureFrame = 0x20,
    };
    // Alignment flags of a table column; none: by the field's type.
    enum : unsigned { alignLeft = 0x1, alignRight = 0x2, alignCentre = 0x4 };
    // tableSplitToFit: a table alone in its WriteTables whose columns would run past the column
    // between the margins on the narrowest paper is printed as several tables, one under the
    // other, each with the row numbers and the columns that fit; the title stands over the first.
    enum : unsigned {
        groupNumberedTitle = 0x1, tableNumberedTitle = 0x1, tableRowNumbers = 0x2, tableNoExplanations = 0x4,
        tableSplitToFit = 0x8,
    };
    // Colours of a value above its limit and of the normal background.
    static constexpr KsColorRef highlightColour = 0xFF7FFF;
    static constexpr KsColorRef normalColour = 0xFFFFFF;

    CTovPrintFile();
    ~CTovPrintFile() override;

    void SetFrameRoundFigures(bool frame) { m_frameRoundFigures = frame; }
    void SetWorldWindow(int width, int height, int marginX, int marginY, float originX, float originY,
                        float worldWidth, float worldHeight, int flags) override;
    // Closes the picture; a deferred picture nothing was drawn into is dropped without a trace.
    void EndPicture() override;
    // The origin offsets of the last deferred picture.
    bool GetOrigin(CKsPoint& origin) override;
    bool HasPendingPicture() const { return m_pending.has_value(); }

    // The run record whose layout the report takes; set before Open, not owned.
    void SetRunRecord(CKjoringRecord* run) { m_run = run; }
    CKjoringRecord* GetRunRecord() const { return m_run; }
    int MainColumn() const { return m_mainColumn; }
    // The pen width of rules and of the page frame, 1/100 mm.
    int PenWidth() const { return m_penWidth; }
    // The blank-line count of an entry (0 beyond the table).
    int BlankLines(int entry) const;
    // A layout switch among bits 0x1 to 0x20, on or off; answers the previous state.
    bool SetLayoutSwitch(std::int32_t bit, bool on);
    bool HasLayoutSwitch(std::int32_t bit) const { return (m_layout & bit) != 0; }
    // Whether tables write their header rows; answers the previous setting.
    bool SetColumnHeads(bool on);
    // The date and the page number of the header, when still pending.
    void WriteDateAndPageNumber();

    // Print groups: one record as lines of label, symbol, value and unit, groups side by side.
    int AddGroup(CKsSpreadInfo* binding, int title, int level, int labelSample, int symbolSample, int valueSample,
                 int unitSample, unsigned flags);
    void AddGroupColumn(int groupId, int field, int label, int symbol, int unit, int textBase);
    void WriteGroups();
    // Print tables: the records of a binding as rows under up to three header rows.
    int AddTable(CKsSpreadInfo* binding, int title, int level, int rowNumberHeader, int rowNumberHeaderRow,
                 int keyRow, unsigned flags);
    void AddTableColumn(int tableId, int field, int explanation, int header1, int header2, int header3,
                        int widthSample, int textBase, unsigned alignment);
    void WriteTables();
    // The text's number with its last decimal separator (appended when absent) followed by n
    // decimals, and the rest of the text after it; the over-limit mark and an
    // exponent form stay as they are.
    static std::string PadDecimals(const std::string& text, int n);

protected:
    void FlushPendingPicture() override;
    void PageSetup() override;
    void BeforeFinish() override;
    virtual void WriteLayout();
    virtual void WriteFonts();
    virtual void WriteHeaderBlock();
    virtual void WriteFooterBlock();
    virtual void WriteFrontPage();
    virtual void WriteContentsRequest();
    virtual void WriteLastPage();
    // Called before each group value; base nothing.
    virtual void BeforeGroupValue(int groupId, int field, const CKsDataCell& cell);
    // Whether a table row is printed; base yes.
    virtual bool IsTableRowPrinted(int row, CKsSpreadInfo* binding);

private:
    struct Picture {
        int width, height, marginX, marginY;
        float originX, originY, worldWidth, worldHeight;
        int flags;
    };
    struct GroupColumn;
    struct Group;
    struct TableColumn;
    struct Table;
    void writeTableHeader(Table& table);
    // The table's columns in parts that each fit between the margins (see tableSplitToFit).
    std::vector<std::unique_ptr<Table>> splitToFit(const Table& table);
    // The widest a table column prints, in mm, at the most its fonts take; the row numbers' when
    // column is null.
    double columnWidthMm(const Table& table, const TableColumn* column) const;
    // The em of a report font in mm; 0 when the run record has no such font.
    double fontEmMm(int font) const;
    std::string documentPath() const;

    std::optional<Picture> m_pending;
    CKsPoint m_origin;
    bool m_frameRoundFigures = false;
    CKjoringRecord* m_run = nullptr;
    std::int32_t m_layout = layoutRepeatTableHeads | layoutExplanations;
    bool m_pagePending = false, m_datePending = false;
    int m_penWidth = 10;
    int m_mainColumn = 0;
    std::vector<int> m_blank;
    bool m_columnHeads = true;
    int m_nextGroup = 0, m_nextTable = 0;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::vector<std::unique_ptr<Table>> m_tables;
};
