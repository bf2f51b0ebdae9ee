/*
 * Turns layout and drawing calls into a sequential stream of records, each an opcode followed by
 * its parameters in a fixed order. Open chooses a disk or memory target from the caller's flags
 * and the process-wide setting, then writes the header, an identifying comment and the page setup;
 * Finish adds the end opcode and rewinds. Layout calls go straight to WriteOpcode, while drawing
 * calls go through draw, which first records a picture start that was held back. m_lastOp links
 * the calls: it tells whether a run of text is still open and must be closed before the next
 * opcode. Without a target the record methods write nothing, though identifiers and heading
 * counters still advance.
 */
#include "KsPrintFile.h"

#include "KsCodePage.h"
#include "KsCountrySettings.h"
#include "KsIniFile.h"
#include "KsStringTable.h"
#include "KsTime.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <random>

KS_IMPLEMENT_DYNAMIC(CKsPrintFile, CKsDrawing)
KS_IMPLEMENT_DYNAMIC(CTovPrintFile, CKsPrintFile)

using namespace KsPrint;

namespace {
// Without a setting given by the program the caller's flags decide (mode 0).
struct IntermediateSetting {
    bool known = false;
    int mode = 0;
    int size = 0;
};

// One instance serves the whole process and is created on first use. Open reads it afresh each
// time, so a changed setting affects writers opened later, not targets that already exist.
IntermediateSetting& intermediate()
{
    static IntermediateSetting setting;
    return setting;
}

std::string fileBytes(const std::string& utf8)
{
    return KsCodePage::FromUtf8(utf8);
}

// The seed is drawn once per process and the counter moves on with each call, so names differ
// within a run: the third one ends in 0002.tmp. The counter is cut to 16 bits, so the sequence
// starts again after 65536 names.
std::string tempName()
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    std::error_code error;
    std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    // With no temporary directory available, the file goes to the current directory.
    if (error)
        dir = ".";
    char name[64];
    std::snprintf(name, sizeof name, "~ks%08x%04x.tmp", seed, counter++ & 0xFFFFu);
    return (dir / name).string();
}
}

void CKsPrintFile::ReadIntermediateFileSetting(CAppUserFile& user)
{
    int size = 0;
    const int mode = user.GetIntermediateFileMode(size);
    SetIntermediateFileSetting(mode, size);
}

void CKsPrintFile::SetIntermediateFileSetting(int mode, int size)
{
    // The size counts only for mode 2. For other modes it is stored as 0, so no stale size is left
    // behind.
    intermediate() = {true, mode, mode == 2 ? size : 0};
}

int CKsPrintFile::IntermediateFileMode()
{
    return intermediate().mode;
}

// In mode 2 a size of 500 gives 1024, 8000 stays 8000 and 70000 gives 65535. Zero or a negative
// size falls back to 1024 before the clamp is reached.
int CKsPrintFile::GrowSize()
{
    const IntermediateSetting& s = intermediate();
    if (s.mode != 2 || s.size <= 0)
        return 1024;
    return std::clamp(s.size, 1024, 65535);
}

CKsPrintFile::CKsPrintFile() = default;

// A writer dropped without Finish still gets its end opcode here. Virtual calls made from this
// destructor reach only this class's empty BeforeFinish, so a derived class's closing records are
// written only if Finish ran while the derived object was still whole.
CKsPrintFile::~CKsPrintFile()
{
    // An exception leaving a destructor would end the program, so failures while finishing stop
    // here.
    try {
        if (m_target && !m_finished)
            Finish();
    } catch (...) {
        // A target that fails at the end is discarded with the writer.
    }
    if (m_flags & flagTemporary)
        DeleteTempFile();
    m_target.reset();
}

// Acts only on a disk target; for a memory target m_name is just a label and no file is touched.
// Clearing the name afterwards keeps a second call from removing anything.
void CKsPrintFile::DeleteTempFile()
{
    if (auto* disk = dynamic_cast<CKsDiskFile*>(m_target.get())) {
        // The file is closed before removal because Windows can refuse to delete a file that is
        // still open.
        disk->Close();
        std::error_code ignored;
        if (!m_name.empty())
            std::filesystem::remove(m_name, ignored);
        m_name.clear();
    }
}

// The process setting overrides the memory flag but leaves the other flags alone. With mode 1 a
// caller asking for memory gets a disk file, and with mode 2 or 3 a caller asking for disk gets
// memory; with any other mode the caller's choice stands.
bool CKsPrintFile::Open(const std::string& name, int flags)
{
    switch (intermediate().mode) {
    case 1: flags &= ~flagMemory; break;
    case 2:
    case 3: flags |= flagMemory; break;
    default: break;
    }
    m_flags = flags;
    if (flags & flagMemory) {
        m_name = name;
        if (intermediate().mode == 3)
            m_target = std::make_unique<CKsMemFile>(1024);
        else
            m_target = std::make_unique<CKsLargeMemFile>(static_cast<std::size_t>(GrowSize()));
    } else {
        // Only a disk target needs a real name, so an empty one is replaced by a generated name
        // here. In memory an empty name is kept as it is.
        m_name = name.empty() ? tempName() : name;
        auto disk = std::make_unique<CKsDiskFile>();
        if (!disk->Create(m_name)) {
            // The name is forgotten on failure, so that later cleanup cannot take it for a file
            // this writer created.
            m_name.clear();
            return false;
        }
        m_target = std::move(disk);
    }
    // The order is part of the format: the header takes the first bytes, the identification
    // follows as an ordinary comment record, and only then may the PageSetup hook of a derived
    // class add its own records.
    WriteHeader();
    WriteOpcode(opComment);
    WriteString(identification);
    PageSetup();
    return true;
}

// Writes at the target's current position and needs a target to exist. Open calls it before any
// opcode, which puts the header at the start.
void CKsPrintFile::WriteHeader(int contentsFlag)
{
    Header h;
    h.contentsFlag = contentsFlag;
    h.created = static_cast<std::int32_t>(KsTime::Now().seconds);
    h.decimalChar = KsCountry().GetDecimalChar();
    const auto bytes = h.Encode();
    m_target->Write(bytes.data(), bytes.size());
}

void CKsPrintFile::Finish()
{
    if (!m_target) {
        m_finished = true;
        return;
    }
    // The hook runs before the end opcode so that closing records still fall inside the stream.
    BeforeFinish();
    WriteOpcode(opEnd);
    // Rewinding leaves the target ready to be read from the header on. Anything written after this
    // without SeekForAppend would therefore land on the header.
    m_target->Seek(0);
    m_finished = true;
}

// Reopens a finished stream at a given position, which must be a record boundary. EndAppend has to
// follow to close it again.
void CKsPrintFile::SeekForAppend(std::uint64_t position)
{
    if (!m_target)
        return;
    m_target->Seek(position);
    // Whatever was written last no longer precedes this position. If a text run were still
    // remembered, the next opcode would put a stray zero byte in front of itself.
    m_lastOp = -1;
    m_finished = false;
}

// Unlike Finish, this neither calls BeforeFinish nor rewinds, so the closing hook does not run a
// second time and the target stays behind the end opcode.
void CKsPrintFile::EndAppend()
{
    WriteOpcode(opEnd);
    m_finished = true;
}

// Text is the one record without a fixed end: its bytes run on until a zero byte, which is written
// when another opcode follows. WriteText with "ab", then "c", then WriteNewLines(2) gives opText,
// the bytes abc, a zero, opNewLines and 2.
void CKsPrintFile::WriteOpcode(int op)
{
    if (!m_target)
        return;
    if (m_lastOp == opText && op != opText) {
        const std::uint8_t zero = 0;
        m_target->Write(&zero, 1);
    }
    PutInt(*m_target, op);
    m_lastOp = op;
}

// A null pointer is recorded as an absent string, while an empty text takes the normal path. The
// std::string overload passes c_str(), so it never gives null, and text after an embedded zero is
// lost.
void CKsPrintFile::WriteString(const char* text)
{
    if (!m_target)
        return;
    if (!text) {
        PutAbsentString(*m_target);
        return;
    }
    PutString(*m_target, fileBytes(text));
}

void CKsPrintFile::WritePoints(const CKsPoint* points, int count)
{
    if (!m_target)
        return;
    // The points are copied into the file format's own point type. A negative count is written as
    // zero points.
    std::vector<Point> p;
    for (int i = 0; i < count; ++i)
        p.push_back({points[i].x, points[i].y});
    PutPoints(*m_target, p.data(), count > 0 ? count : 0);
}

void CKsPrintFile::WriteInt(std::int32_t value)
{
    if (m_target)
        PutInt(*m_target, value);
}

void CKsPrintFile::WriteFloat(float value)
{
    if (m_target)
        PutFloat(*m_target, value);
}

// The character is converted from UTF-8 on its own, so it must be complete in one byte. Text
// beyond ASCII has to go through WriteText as a whole.
void CKsPrintFile::WriteChar(char c)
{
    WriteText(std::string(1, c));
}

void CKsPrintFile::WriteText(const std::string& text)
{
    if (!m_target)
        return;
    const std::string bytes = fileBytes(text);
    // A zero byte would end the run early.
    std::string clean;
    for (char c : bytes)
        if (c != '\0')
            clean += c;
    // Nothing is recorded for empty text, so the call neither opens a run nor ends the previous
    // record.
    if (clean.empty())
        return;
    // A run that is already open is simply continued, which joins successive calls into one text
    // record.
    if (m_lastOp != opText)
        WriteOpcode(opText);
    m_target->Write(clean.data(), clean.size());
}

void CKsPrintFile::WriteTextRes(int id)
{
    WriteText(KsStringTable::Load(id));
}

int CKsPrintFile::DefineColumn(int x, int width, int relativeTo)
{
    const int id = m_nextColumn++;
    WriteOpcode(opDefineColumn);
    // The comma operator evaluates from left to right, so the values reach the file in the order
    // they are written here. The same holds for the other records in this style.
    WriteInt(id), WriteInt(x), WriteInt(width), WriteInt(relativeTo);
    return id;
}

int CKsPrintFile::DefineTab(int position, int relativeTo, int font, int count)
{
    const int id = m_nextTab++;
    WriteOpcode(opDefineTab);
    WriteInt(id), WriteInt(position), WriteInt(relativeTo), WriteInt(font), WriteInt(count);
    return id;
}

// Takes its number from the same counter as DefineTab, so an identifier is unique across both
// kinds of tab. After two plain tabs, 0 and 1, the first decimal tab is 2.
int CKsPrintFile::DefineDecimalTab(int position, int relativeTo, int font, int count, int decimals)
{
    const int id = m_nextTab++;
    WriteOpcode(opDefineDecimalTab);
    WriteInt(id), WriteInt(position), WriteInt(relativeTo), WriteInt(font), WriteInt(count);
    WriteInt(decimals);
    return id;
}

void CKsPrintFile::DeleteTab(int id)
{
    WriteOpcode(opDeleteTab);
    WriteInt(id);
}

// Numbers follow the order of definition, starting at 0. WriteHeading relies on this: it selects
// fonts 5 and 6, the sixth and seventh defined.
int CKsPrintFile::DefineFont(const KsLogFont& font, int size, KsColorRef colour)
{
    const int number = m_nextFont++;
    WriteOpcode(opDefineFont);
    WriteInt(number);
    const KsStoredLogFont bytes = KsEncodeLogFont(font);
    if (m_target)
        m_target->Write(bytes.data(), bytes.size());
    WriteInt(size), WriteInt(static_cast<std::int32_t>(colour));
    return number;
}

void CKsPrintFile::BeginContents(const std::string& title, int titleFont, int firstLevelFont,
                                 int otherFont, int column)
{
    WriteOpcode(opBeginContents);
    WriteString(title);
    WriteInt(titleFont), WriteInt(firstLevelFont), WriteInt(otherFont), WriteInt(column);
}

void CKsPrintFile::SetNewPageAtChapter(bool flag)
{
    // Heading numbers are switched on by the call itself, whichever value the flag has. The flag
    // only goes into the record.
    m_numbering = true;
    WriteOpcode(opNewPageAtChapter);
    WriteInt(flag ? 1 : 0);
}

void CKsPrintFile::SetMargin(int side, int distance)
{
    WriteOpcode(opMargin);
    WriteInt(side), WriteInt(distance);
}

void CKsPrintFile::SetPageNumberStart(int number)
{
    WriteOpcode(opPageNumberStart);
    WriteInt(number);
}

void CKsPrintFile::SetPageNumberPrefix(const std::string& text)
{
    WriteOpcode(opPageNumberPrefix);
    WriteString(text);
}

void CKsPrintFile::SelectColumn(int id)
{
    WriteOpcode(opSelectColumn);
    WriteInt(id);
}

void CKsPrintFile::SetAlignment(int alignment)
{
    WriteOpcode(opAlignment);
    WriteInt(alignment);
}

void CKsPrintFile::SelectReportFont(int number)
{
    WriteOpcode(opSelectFont);
    WriteInt(number);
}

void CKsPrintFile::BeginKeepTogether(int mode, int lines)
{
    WriteOpcode(opKeepTogether);
    WriteInt(mode), WriteInt(lines);
}

void CKsPrintFile::EndKeepTogether()
{
    WriteOpcode(opKeepTogetherEnd);
}

void CKsPrintFile::WriteNewLines(int n)
{
    WriteOpcode(opNewLines);
    WriteInt(n);
}

void CKsPrintFile::WritePageBreak()
{
    WriteOpcode(opPageBreak);
}

void CKsPrintFile::WriteComment(const std::string& text)
{
    WriteOpcode(opComment);
    WriteString(text);
}

void CKsPrintFile::WritePageNumber()
{
    WriteOpcode(opPageNumber);
}

// Builds the number from one counter per level. Headings at levels 0, 1, 1, 0, 1 get "1.", "1.1",
// "1.2", "2." and "2.1". With numbering off or a negative level the number is empty, but it is
// still written so that the record keeps its shape.
void CKsPrintFile::WriteHeadingEntry(const std::string& title, int level, int tab, int alignment)
{
    std::string number;
    if (m_numbering && level >= 0) {
        const auto at = static_cast<std::size_t>(level);
        if (at < m_headingCounters.size()) {
            ++m_headingCounters[at];
            // A new heading restarts the levels below it; without this the section after "1.2" and
            // "2." would become "2.3".
            std::fill(m_headingCounters.begin() + static_cast<std::ptrdiff_t>(at) + 1, m_headingCounters.end(), 0);
        } else {
            // A level used for the first time starts at 1. Levels skipped on the way stay 0, so a
            // report opening at level 1 starts with "0.1".
            m_headingCounters.resize(at + 1, 0);
            m_headingCounters[at] = 1;
        }
        for (std::size_t k = 0; k <= at; ++k)
            number += (k ? "." : "") + std::to_string(m_headingCounters[k]);
        if (level == 0)
            number += ".";
    }
    m_lastNumber = number;
    WriteOpcode(opHeading);
    WriteString(number);
    WriteString(title);
    WriteInt(level), WriteInt(tab), WriteInt(alignment);
}

void CKsPrintFile::WriteHeadingEntryRes(int id, int level, int tab, int alignment)
{
    WriteHeadingEntry(KsStringTable::Load(id), level, tab, alignment);
}

void CKsPrintFile::WriteChapterTitle(int tab, int alignment)
{
    WriteOpcode(opChapterTitle);
    WriteInt(tab), WriteInt(alignment);
}

void CKsPrintFile::WriteTabText(const std::string& text, int tab, int alignment)
{
    WriteOpcode(opTabText);
    WriteString(text);
    WriteInt(tab), WriteInt(alignment);
}

void CKsPrintFile::WriteTabTextRes(int id, int tab, int alignment)
{
    WriteTabText(KsStringTable::Load(id), tab, alignment);
}

void CKsPrintFile::WriteIntAtTab(int value, const char* format, int tab, int alignment)
{
    std::string text;
    KsCountry().FormatInt(value, text, format ? format : "%i", false, 0);
    WriteTabText(text, tab, alignment);
}

void CKsPrintFile::ResetMeasure(int slot)
{
    WriteOpcode(opResetMeasure);
    WriteInt(slot);
}

// Only the request is recorded; no width is worked out here and nothing comes back to the caller.
void CKsPrintFile::MeasureText(int slot, int font, const std::string& text, int extra, int flags)
{
    WriteOpcode(opMeasureText);
    WriteInt(slot), WriteInt(font);
    WriteString(text);
    WriteInt(extra), WriteInt(flags);
}

void CKsPrintFile::MeasureTextRes(int slot, int font, int id, int extra, int flags)
{
    MeasureText(slot, font, KsStringTable::Load(id), extra, flags);
}

void CKsPrintFile::MeasureTabSpan(int slot, int font, int fromTab, int toTab, int extra, int flags)
{
    WriteOpcode(opMeasureTabSpan);
    WriteInt(slot), WriteInt(font), WriteInt(fromTab), WriteInt(toTab), WriteInt(extra), WriteInt(flags);
}

void CKsPrintFile::WriteRule(int start, int end, int penWidth, int reserved)
{
    WriteOpcode(opRule);
    // Rules are numbered in the order they are written, but the number goes only into the record
    // and is not returned.
    WriteInt(m_nextRule++);
    WriteInt(start), WriteInt(end), WriteInt(penWidth), WriteInt(reserved);
}

void CKsPrintFile::SetPageFrame(int penWidth, int insetX, int insetY)
{
    WriteOpcode(opPageFrame);
    WriteInt(penWidth), WriteInt(insetX), WriteInt(insetY);
}

void CKsPrintFile::SetBlankLines(int entry, int lines)
{
    // An entry outside the table is ignored. Entries never set stay 0.
    if (entry >= 0 && entry < static_cast<int>(m_blankLines.size()))
        m_blankLines[static_cast<std::size_t>(entry)] = lines;
}

// Level 0 takes font 5 and blank-line entry 2; any other level takes font 6 and entry 3. Font and
// spacing are recorded before the heading so that they are in force when it is replayed.
void CKsPrintFile::WriteHeading(const std::string& title, int level)
{
    SelectReportFont(level == 0 ? 5 : 6);
    WriteNewLines(m_blankLines[level == 0 ? 2 : 3]);
    WriteHeadingEntry(title, level, -1, 0);
}

void CKsPrintFile::WriteHeadingRes(int id, int level)
{
    WriteHeading(KsStringTable::Load(id), level);
}

// The drawing interface.

void CKsPrintFile::draw(int op)
{
    FlushPendingPicture();
    WriteOpcode(op);
}

// Uses WriteOpcode rather than draw, because flushing a deferred picture itself ends up here.
void CKsPrintFile::SetWorldWindow(int width, int height, int marginX, int marginY, float originX,
                                  float originY, float worldWidth, float worldHeight, int flags)
{
    WriteOpcode(opPictureStart);
    WriteInt(width), WriteInt(height), WriteInt(marginX), WriteInt(marginY);
    WriteFloat(originX), WriteFloat(originY), WriteFloat(worldWidth), WriteFloat(worldHeight);
    WriteInt(flags);
}

void CKsPrintFile::EndPicture()
{
    WriteOpcode(opPictureEnd);
}

// In the setters below, push is stored as 1 or 0 after the values. The matching restore records
// carry no value, so finding the earlier state is left to the replay.
void CKsPrintFile::SetMapMode(int mode, bool push) { draw(opSetMapMode); WriteInt(mode), WriteInt(push); }
void CKsPrintFile::RestoreMapMode() { draw(opRestoreMapMode); }
void CKsPrintFile::SetViewportOrg(int x, int y, bool push) { draw(opSetViewportOrg); WriteInt(x), WriteInt(y), WriteInt(push); }
void CKsPrintFile::RestoreViewportOrg() { draw(opRestoreViewportOrg); }
void CKsPrintFile::SetTextAlign(int align, bool push) { draw(opSetTextAlign); WriteInt(align), WriteInt(push); }
void CKsPrintFile::RestoreTextAlign() { draw(opRestoreTextAlign); }
void CKsPrintFile::SetTextColor(KsColorRef c, bool push) { draw(opSetTextColor); WriteInt(static_cast<std::int32_t>(c)), WriteInt(push); }
void CKsPrintFile::RestoreTextColor() { draw(opRestoreTextColor); }
void CKsPrintFile::SetBkColor(KsColorRef c, bool push) { draw(opSetBkColor); WriteInt(static_cast<std::int32_t>(c)), WriteInt(push); }
void CKsPrintFile::RestoreBkColor() { draw(opRestoreBkColor); }
void CKsPrintFile::SetBkMode(int mode, bool push) { draw(opSetBkMode); WriteInt(mode), WriteInt(push); }
void CKsPrintFile::RestoreBkMode() { draw(opRestoreBkMode); }
void CKsPrintFile::SetPolyFillMode(int mode, bool push) { draw(opSetPolyFillMode); WriteInt(mode), WriteInt(push); }
void CKsPrintFile::RestorePolyFillMode() { draw(opRestorePolyFillMode); }

void CKsPrintFile::SetTickSize(int size)
{
    // The base class is told as well as the file, here and in SetArrowSize.
    CKsDrawing::SetTickSize(size);
    draw(opSetTickSize);
    WriteInt(size);
}

void CKsPrintFile::SetArrowSize(int size)
{
    CKsDrawing::SetArrowSize(size);
    draw(opSetArrowSize);
    WriteInt(size);
}

void CKsPrintFile::SelectPenIndirect(const KsLogPen& pen, bool push)
{
    draw(opSelectPenIndirect);
    const KsStoredLogPen bytes = KsEncodeLogPen(pen);
    if (m_target)
        m_target->Write(bytes.data(), bytes.size());
    WriteInt(push);
}

void CKsPrintFile::SelectPen(int style, int width, KsColorRef colour, bool push)
{
    draw(opSelectPen);
    WriteInt(style), WriteInt(width), WriteInt(static_cast<std::int32_t>(colour)), WriteInt(push);
}

void CKsPrintFile::RestorePen() { draw(opRestorePen); }

void CKsPrintFile::SelectFontIndirect(const KsLogFont& font, bool push)
{
    draw(opSelectFontIndirect);
    const KsStoredLogFont bytes = KsEncodeLogFont(font);
    if (m_target)
        m_target->Write(bytes.data(), bytes.size());
    WriteInt(push);
}

void CKsPrintFile::SelectFont(int height, int width, int escapement, int orientation, int weight,
                              int italic, int underline, int strikeOut, int charSet, int outPrecision,
                              int clipPrecision, int quality, int pitchAndFamily, const char* faceName,
                              bool push)
{
    draw(opSelectFontAttr);
    WriteInt(height), WriteInt(width), WriteInt(escapement), WriteInt(orientation), WriteInt(weight);
    // These eight attributes take one byte each in the record, so only the low eight bits of each
    // argument are kept.
    const std::uint8_t b[8] = {std::uint8_t(italic), std::uint8_t(underline), std::uint8_t(strikeOut),
                               std::uint8_t(charSet), std::uint8_t(outPrecision), std::uint8_t(clipPrecision),
                               std::uint8_t(quality), std::uint8_t(pitchAndFamily)};
    if (m_target)
        m_target->Write(b, 8);
    WriteString(faceName);
    WriteInt(push);
}

void CKsPrintFile::RestoreFont() { draw(opRestoreFont); }
void CKsPrintFile::SelectSolidBrush(KsColorRef c, bool push) { draw(opSelectSolidBrush); WriteInt(static_cast<std::int32_t>(c)), WriteInt(push); }
void CKsPrintFile::SelectHatchBrush(int hatch, KsColorRef c, bool push) { draw(opSelectHatchBrush); WriteInt(hatch), WriteInt(static_cast<std::int32_t>(c)), WriteInt(push); }
void CKsPrintFile::RestoreBrush() { draw(opRestoreBrush); }

void CKsPrintFile::TextOut(float x, float y, const std::string& text)
{
    draw(opTextOut);
    WriteFloat(x), WriteFloat(y);
    WriteString(text);
}

void CKsPrintFile::DrawText(const std::string& text, float x1, float y1, float x2, float y2, int format)
{
    draw(opDrawText);
    WriteString(text);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2), WriteInt(format);
}

void CKsPrintFile::MoveTo(float x, float y) { draw(opMoveTo); WriteFloat(x), WriteFloat(y); }
void CKsPrintFile::LineTo(float x, float y) { draw(opLineTo); WriteFloat(x), WriteFloat(y); }

void CKsPrintFile::Rectangle(float x1, float y1, float x2, float y2)
{
    draw(opRectangle);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2);
}

void CKsPrintFile::RoundRect(float x1, float y1, float x2, float y2, float cw, float ch)
{
    draw(opRoundRect);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2), WriteFloat(cw), WriteFloat(ch);
}

void CKsPrintFile::Ellipse(float x1, float y1, float x2, float y2)
{
    draw(opEllipse);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2);
}

// The position is stored as floats but the size as integers, so this record cannot be read like
// the four floats of Ellipse.
void CKsPrintFile::EllipseAt(float x, float y, int width, int height)
{
    draw(opEllipseAt);
    WriteFloat(x), WriteFloat(y), WriteInt(width), WriteInt(height);
}

// Shared by the four arc-like shapes, whose records differ only in the opcode.
void CKsPrintFile::eight(int op, float x1, float y1, float x2, float y2, float sx, float sy, float ex, float ey)
{
    draw(op);
    for (float v : {x1, y1, x2, y2, sx, sy, ex, ey})
        WriteFloat(v);
}

void CKsPrintFile::Arc(float x1, float y1, float x2, float y2, float sx, float sy, float ex, float ey) { eight(opArc, x1, y1, x2, y2, sx, sy, ex, ey); }
void CKsPrintFile::Chord(float x1, float y1, float x2, float y2, float sx, float sy, float ex, float ey) { eight(opChord, x1, y1, x2, y2, sx, sy, ex, ey); }
void CKsPrintFile::Pie(float x1, float y1, float x2, float y2, float sx, float sy, float ex, float ey) { eight(opPie, x1, y1, x2, y2, sx, sy, ex, ey); }
void CKsPrintFile::ArcTo(float x1, float y1, float x2, float y2, float sx, float sy, float ex, float ey) { eight(opArcTo, x1, y1, x2, y2, sx, sy, ex, ey); }

void CKsPrintFile::Polyline(const CKsPoint* points, int count) { draw(opPolyline); WritePoints(points, count); }
void CKsPrintFile::Polygon(const CKsPoint* points, int count) { draw(opPolygon); WritePoints(points, count); }

// Writes the number of polygons, the count of each, and then all points as one list. Counts 4 and
// 3 give 2, 4, 3 and a list of 7 points, so points must hold the polygons one after the other.
void CKsPrintFile::PolyPolygon(const CKsPoint* points, const int* counts, int polygons)
{
    draw(opPolyPolygon);
    polygons = std::max(polygons, 0);
    WriteInt(polygons);
    int total = 0;
    for (int k = 0; k < polygons; ++k) {
        WriteInt(counts[k]);
        total += std::max(counts[k], 0);
    }
    WritePoints(points, total);
}

void CKsPrintFile::DrawColouredLine(float x1, float y1, float x2, float y2, KsColorRef colour, int width)
{
    draw(opColouredLine);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2);
    WriteInt(static_cast<std::int32_t>(colour)), WriteInt(width);
}

void CKsPrintFile::DrawDimensionLine(float x1, float y1, float x2, float y2, float value,
                                     const char* format, int flags)
{
    draw(opDimensionLine);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2), WriteFloat(value);
    // A missing format is replaced here by a default, whereas DrawScale records a null format as
    // an absent string.
    WriteString(format ? format : "%.0f");
    WriteInt(flags);
}

void CKsPrintFile::DrawArrowLine(float x1, float y1, float x2, float y2, int flags)
{
    draw(opArrowLine);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2), WriteInt(flags);
}

void CKsPrintFile::DrawArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags)
{
    draw(opArrowLineText);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2);
    WriteString(text);
    WriteInt(flags);
}

void CKsPrintFile::DrawScale(float x1, float y1, float x2, float y2, float from, float to,
                             const char* format, int flags)
{
    draw(opScale);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2), WriteFloat(from), WriteFloat(to);
    WriteString(format);
    WriteInt(flags);
}

void CKsPrintFile::DrawArrowSymbol(float x1, float y1, float x2, float y2)
{
    draw(opArrowSymbol);
    WriteFloat(x1), WriteFloat(y1), WriteFloat(x2), WriteFloat(y2);
}

void CKsPrintFile::DrawPointMarker(float x, float y, KsColorRef colour, KsColorRef textColour, int size,
                                   int number, int flags)
{
    draw(opPointMarker);
    WriteFloat(x), WriteFloat(y);
    WriteInt(static_cast<std::int32_t>(colour)), WriteInt(static_cast<std::int32_t>(textColour));
    WriteInt(size), WriteInt(number), WriteInt(flags);
}

// The path records have no parameters, yet they also go through draw and so count as drawing into
// a deferred picture.
void CKsPrintFile::BeginPath() { draw(opBeginPath); }
void CKsPrintFile::EndPath() { draw(opEndPath); }
void CKsPrintFile::FlattenPath() { draw(opFlattenPath); }
void CKsPrintFile::FillPath() { draw(opFillPath); }
void CKsPrintFile::StrokePath() { draw(opStrokePath); }
void CKsPrintFile::StrokeAndFillPath() { draw(opStrokeAndFillPath); }

void CKsPrintFile::SetArcDirection(int direction)
{
    m_arcDirection = direction;
    draw(opSetArcDirection);
    WriteInt(direction);
}

// A deferred picture is only remembered, and a later deferred one replaces it. The frame flag is
// added when the start is really recorded, so the frame setting at the first drawing decides:
// flags 0x10 are kept as 0 and recorded as 0x1 if frames are then on.
void CTovPrintFile::SetWorldWindow(int width, int height, int marginX, int marginY, float originX,
                                   float originY, float worldWidth, float worldHeight, int flags)
{
    if (flags & flagDeferred) {
        // The deferred bit is removed from the stored flags; otherwise the flush would only put
        // the picture back on hold.
        m_pending = Picture{width, height, marginX, marginY, originX, originY, worldWidth, worldHeight,
                            flags & ~flagDeferred};
        m_origin = CKsPoint(originX, originY);
        return;
    }
    if (m_frameRoundFigures)
        flags |= flagFrame;
    CKsPrintFile::SetWorldWindow(width, height, marginX, marginY, originX, originY, worldWidth,
                                 worldHeight, flags);
}

void CTovPrintFile::EndPicture()
{
    // A picture still pending has no start in the file, so writing an end would leave it
    // unmatched.
    if (m_pending) {
        m_pending.reset();
        return;
    }
    CKsPrintFile::EndPicture();
}

// The origin outlives the flush and the end of its picture, and pictures that are not deferred
// leave it unchanged.
bool CTovPrintFile::GetOrigin(CKsPoint& origin)
{
    origin = m_origin;
    return true;
}

void CTovPrintFile::FlushPendingPicture()
{
    if (!m_pending)
        return;
    // The values are copied because the reset destroys them, and the reset keeps the next drawing
    // call from recording the start again.
    const Picture p = *m_pending;
    m_pending.reset();
    SetWorldWindow(p.width, p.height, p.marginX, p.marginY, p.originX, p.originY, p.worldWidth,
                   p.worldHeight, p.flags);
}
