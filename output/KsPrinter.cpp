/*
 * Prints one page of a printer file by replaying its records from the first one, laying text out
 * in columns and drawing once the asked page is reached. Open or OpenFile must succeed before
 * PrintPage, which resets the layout and runs replayUntilStop; that hands records to executeOp,
 * where false means stop and m_damaged tells damage from a planned stop. The same loop is entered
 * again from inside for headers, footers, repeated blocks and keep-together trials, so m_pass and
 * m_state choose which copy of a column's layout a record works on and whether it may draw.
 */
#include "KsPrinter.h"

#include "KsCodePage.h"
#include "KsDrawConstants.h"
#include "KsMessages.h"
#include "KsPrintFile.h"
#include "KsUserInterface.h"
#include "OutputTexts.h"
#include "RecordingDevice.h"

#include <algorithm>
#include <limits>

using namespace KsPrint;

namespace {
// Letters and digits of the Western code page, for wrapping at words.
bool isWordChar(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    // 0xD7 and 0xF7 are the multiplication and division signs, the two codes from 0xC0 up that are
    // not letters.
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7)
        return true;
    return c == 0x83 || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E
        || c == 0x9F || c == 0xAA || c == 0xB5 || c == 0xBA;
}

// The heading that a page opens with, when the records after the blank lines that begin the
// page lead to one before anything is printed: the running header names that chapter, not the
// one that ended on the page before. Empty when something else comes first.
bool openingHeading(CKsPrintTarget& file, std::string& title)
{
    // Looks ahead with a reader of its own and puts the file position back afterwards, so the
    // replay that called it goes on with the record it would have read anyway. The title is
    // written just when a heading is found.
    const std::uint64_t position = file.Position();
    Reader reader(file);
    Record r;
    bool found = false;
    // The look ends after 64 records even if they were all layout records, which bounds the cost
    // for a page.
    for (int k = 0; k < 64 && reader.Next(r) == ReadResult::ok; ++k) {
        const bool layoutOnly = r.op == opNewLines || r.op == opSelectFont || r.op == opKeepTogether ||
                                r.op == opKeepTogetherEnd || r.op == opAlignment || r.op == opWrapping ||
                                r.op == opColumnIndent || r.op == opDefineTab || r.op == opDefineDecimalTab ||
                                r.op == opDeleteTab || r.op == opResetMeasure;
        if (layoutOnly)
            continue;
        if (r.op == opHeading && r.strings.size() >= 2 && !r.strings[1].empty()) {
            // Joined in the same form that printHeading gives the chapter title, with two blanks
            // between.
            title = r.strings[0].empty() ? r.strings[1] : r.strings[0] + "  " + r.strings[1];
            found = true;
        }
        break;
    }
    file.Seek(position);
    return found;
}

// A damaged file can carry any widths and indents: positions built from them are summed wide
// and bounded.
int bounded(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
// A length in device units, in the range that toX and toY give, so that a few of them still sum.
int boundedLength(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN / 4, INT_MAX / 4)); }

// Computes a * b / c in 64 bits, rounded to the nearest with halves away from zero. For 8 points
// at 600 pixels per inch, 8 * 600 + 36 is 4836, and divided by 72 that gives 67. The rounding
// expects a positive c; the callers pass 72, 720 or 2540.
int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const long long p = static_cast<long long>(a) * b;
    const long long r = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}

std::string utf8(const std::string& fileBytes)
{
    return KsCodePage::ToUtf8(fileBytes);
}

// True when the first dot is also the last character: "3." is first level, while "3.1", "3.1." and
// an empty number are not.
bool firstLevelNumber(const std::string& number)
{
    const auto dot = number.find('.');
    return dot != std::string::npos && dot + 1 == number.size();
}
}

CKsPrinter::~CKsPrinter() = default;

// Takes the writer's target without owning it, so the writer must outlive the printing. Keeping
// the writer is what lets endDocument append the contents pages later; a file opened by name has
// none and prints without that step.
bool CKsPrinter::Open(CKsPrintFile& writer)
{
    CKsPrintTarget* target = writer.Target();
    if (!target)
        return false;
    std::uint8_t head[headerSize];
    target->Seek(0);
    if (target->Read(head, headerSize) != headerSize)
        return false;
    m_header = Header::Decode(head);
    if (!m_header.IsPrinterFile())
        return false;
    m_writer = &writer;
    m_file = target;
    return true;
}

bool CKsPrinter::OpenFile(const std::string& name)
{
    auto file = std::make_unique<CKsDiskFile>();
    if (!file->OpenForReading(name))
        return false;
    std::uint8_t head[headerSize];
    if (file->Read(head, headerSize) != headerSize)
        return false;
    m_header = Header::Decode(head);
    if (!m_header.IsPrinterFile())
        return false;
    // The file is owned here and m_file merely points into it, so the unique_ptr has to be in
    // place before the pointer is taken.
    m_ownedFile = std::move(file);
    m_file = m_ownedFile.get();
    m_writer = nullptr;
    return true;
}

// Takes the device's measures, on which the conversions in toX, toY and the pen widths depend, so
// it has to run before a layout starts. It also finds the height of an 8-point Arial line, which
// drawRule uses as the upper limit for an empty rule line.
void CKsPrinter::BeginPrinting(KsDevice& dc)
{
    m_dc = &dc;
    m_measures = dc.GetMeasures();
    KsLogFont base;
    base.height = -mulDiv(8, m_measures.pixelsPerInchY, 72);
    base.weight = KsDraw::WeightNormal;
    base.faceName = "Arial";
    // Metrics belong to the selected font, so the font is selected just for the question and the
    // caller's font is put back.
    const KsLogFont previous = dc.SelectFont(base);
    const KsTextMetrics m = dc.GetTextMetrics();
    dc.SelectFont(previous);
    m_baseLineHeight = m.ascent + m.internalLeading + m.externalLeading + m.descent;
}

// Turns tenths of a millimetre into pixels, cutting off the fraction: 254 tenths are one inch, and
// at 600 pixels per inch 254 * 600 * 10 / 2540 gives 600. The result is kept to a quarter of the
// int range, so that a position, a width and an indent can be added without overflow.
int CKsPrinter::toX(int tenths) const
{
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(tenths) * m_measures.pixelsPerInchX * 10 / 2540,
                                                  INT_MIN / 4, INT_MAX / 4));
}

int CKsPrinter::toY(int tenths) const
{
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(tenths) * m_measures.pixelsPerInchY * 10 / 2540,
                                                  INT_MIN / 4, INT_MAX / 4));
}

// Clears what the records build up, because a page is reached by replaying the file from the start
// and anything left from the last replay would be applied twice. The collected headings,
// m_collecting and m_highestReplayed are left alone on purpose: they belong to the whole document
// and not to one replay.
void CKsPrinter::resetLayout()
{
    m_topMargin = m_bottomMargin = m_leftMargin = m_rightMargin = 0;
    m_frame = false;
    m_framePen = 10, m_frameInsetX = m_frameInsetY = 0;
    m_state = notBegun;
    m_pass = passBody;
    m_currentPage = 1;
    // Zero means that the page at hand is to be drawn; a number means that pages are laid out
    // unseen until that one is reached.
    m_targetPage = 0;
    m_pageOffset = 1;
    m_pagePrefix.clear();
    m_outputRecord = true;
    m_headers.clear(), m_footers.clear();
    m_pageHeader.reset(), m_pageFooter.reset();
    m_repeatPosition = 0, m_repeatPage = 0, m_replayingRepeat = false;
    m_newPageAtChapter = false, m_headingWaiting = false, m_bodyWritten = false;
    m_keepMode = m_keepAsked = m_keepCounted = 0;
    m_chapterTitle.clear();
    m_fonts.clear(), m_columns.clear(), m_tabs.clear();
    m_currentColumn = -1;
    for (Slot& s : m_slots)
        s = Slot{};
}

// Page 1 is drawn from the first record on. For page 3, pages 1 and 2 are laid out with drawing
// off, since where page 3 begins depends on how the text before it broke. The result tells a page
// past the end from a failure, so a caller can go on asking until the document runs out.
CKsPrinter::PageResult CKsPrinter::PrintPage(KsDevice& dc, KsPrintRequest request)
{
    // The measures are taken again just when another device object is passed; a caller that
    // changes the settings of the same one has to call BeginPrinting itself.
    if (m_dc != &dc)
        BeginPrinting(dc);
    // A picture carried over to the next page stays attached only while its device lives: the
    // caller's device may go before the printer, so every picture lets go of it when the page
    // is done, and is attached again when a later page draws it.
    struct ReleaseDevice {
        CKsPrinter* printer;
        KsDevice* device;
        // Runs on each way out of PrintPage after this point, failures included.
        ~ReleaseDevice()
        {
            for (auto& [id, column] : printer->m_columns)
                for (CKsTextColInfo* info : {&column.body, column.measuring.get(), column.headerFooter.get()})
                    if (info && info->picture && info->picture->GetDC() == device)
                        info->picture->DetachDC();
        }
    } release{this, &dc};
    m_request = request;
    m_damaged = false;
    m_error.clear();
    if (!m_file)
        return PageResult::failed;
    bool ok = false;
    try {
        resetLayout();
        // The records start directly after the header.
        m_file->Seek(headerSize);
        if (request.page >= 2)
            m_targetPage = request.page;
        ok = replayUntilStop();
    } catch (const std::exception& e) {
        ReportException(e);
        ok = false;
    }
    // After page 3 is drawn m_currentPage is already 4, so the smaller of the two, 3, is what was
    // fully replayed. listHeading uses this to list a heading once, however often its page is
    // replayed.
    m_highestReplayed = std::max(m_highestReplayed, std::min(request.page, m_currentPage));
    // A target still set at the end of the document means that the asked page was not reached.
    if (ok && m_state == documentEnded && m_targetPage != 0)
        return PageResult::beyondEnd;
    if (!ok || !complete()) {
        m_success = false;
        // Exceptions have been reported in the handler above; the message here is for a file whose
        // records make no sense.
        if (m_damaged)
            KsMessageBox(FormatMessageId(KsOutputText::invalidPrinterFile, std::to_string(request.page)),
                         KsMb::ok | KsMb::iconError);
        return PageResult::failed;
    }
    return PageResult::printed;
}

// Marks the file as damaged and keeps the first reason, since later ones tend to follow from it.
// It returns false so that a caller can report and stop the replay in one statement.
bool CKsPrinter::bad(const std::string& why)
{
    m_damaged = true;
    if (m_error.empty())
        m_error = why;
    return false;
}

// Runs records from the current file position until one asks to stop. The result is true for a
// planned stop, such as the end of a page or a block. Because blocks and trials call this again
// from inside a record, the callers that must come back save the file position and the state and
// restore them.
bool CKsPrinter::replayUntilStop()
{
    Reader reader(*m_file);
    Record r;
    for (;;) {
        const ReadResult result = reader.Next(r);
        // Running out of records is damage, as a sound file stops at its end record.
        if (result == ReadResult::end)
            return bad("filen slutter uten operasjonskode 0");
        if (result == ReadResult::bad)
            return bad(reader.Error());
        if (!executeOp(r))
            return !m_damaged && complete();
    }
}

bool CKsPrinter::measuringAny() const
{
    return m_pass == passMeasuring || m_state == measuringHeader || m_state == measuringFooter;
}

// Three things must agree before anything reaches the device: the output switch of the file, the
// asked page being reached, and no measuring under way. Layout goes on in any case, so that the
// page breaks do not depend on it.
bool CKsPrinter::drawing() const
{
    return m_outputRecord && m_targetPage == 0 && !measuringAny();
}

// Gives the copy of the column's layout that the current pass works on. A measuring copy starts as
// the body stands, so a trial goes on from the current line; a header or footer copy takes over
// the place, indents and font but starts with y at 0 and nothing pending.
CKsTextColInfo& CKsPrinter::stateOf(CKsColPointers& col)
{
    if (m_pass == passMeasuring) {
        if (!col.measuring)
            col.measuring = std::make_unique<CKsTextColInfo>(col.body);
        return *col.measuring;
    }
    if (m_pass == passHeaderFooter) {
        if (!col.headerFooter) {
            col.headerFooter = std::make_unique<CKsTextColInfo>();
            CKsTextColInfo& s = *col.headerFooter;
            s.x = col.body.x, s.width = col.body.width;
            s.leftIndent = col.body.leftIndent, s.rightIndent = col.body.rightIndent;
            s.font = col.body.font;
        }
        return *col.headerFooter;
    }
    return col.body;
}

// The answer depends on m_pass, and replaying a block frees the copies made for it. Code that has
// called something able to end a page therefore asks again instead of keeping the old pointer.
// Null means that no column is selected.
CKsTextColInfo* CKsPrinter::column()
{
    auto it = m_columns.find(m_currentColumn);
    return it == m_columns.end() ? nullptr : &stateOf(it->second);
}

const CKsFontData* CKsPrinter::font(int number) const
{
    auto it = m_fonts.find(number);
    return it == m_fonts.end() ? nullptr : &it->second;
}

// An undefined font counts as width 0.
int CKsPrinter::charWidth(int fontNumber, unsigned char c) const
{
    const CKsFontData* f = font(fontNumber);
    return f ? f->widths[c] : 0;
}

int CKsPrinter::textWidth(int fontNumber, const std::string& text) const
{
    // Widths come from a file's fonts: summed wide and bounded, so a damaged font cannot overflow.
    long long w = 0;
    for (unsigned char c : text)
        w = std::min<long long>(w + charWidth(fontNumber, c), std::numeric_limits<int>::max());
    return static_cast<int>(w);
}

// The part above the baseline and the part below grow separately, since the fonts of a line share
// its baseline. Fonts with 40 above and 8 below, and 30 above and 12 below, need 52 and not 48.
void CKsPrinter::updateLineMetrics(CKsTextColInfo& s, int fontNumber)
{
    const CKsFontData* f = font(fontNumber);
    if (!f)
        return;
    s.ascentPart = std::max(s.ascentPart, f->metrics.ascent + f->metrics.internalLeading + f->metrics.externalLeading);
    s.descent = std::max(s.descent, f->metrics.descent);
    s.lineHeight = s.ascentPart + s.descent;
}

// Top of the area that y counts from in the current state. A footer hangs from the bottom margin
// by its measured height, headers and blocks being measured start at the top margin, and the body
// starts below the page's header.
int CKsPrinter::areaTop() const
{
    if (m_state == drawingFooter)
        return m_measures.heightPx - m_bottomMargin - (m_pageFooter ? m_pageFooter->height : 0);
    if (m_state == drawingHeader || m_state == measuringHeader || m_state == measuringFooter)
        return m_topMargin;
    return m_topMargin + (m_pageHeader ? m_pageHeader->height : 0);
}

int CKsPrinter::bodyBottom() const
{
    return m_measures.heightPx - m_bottomMargin - (m_pageFooter ? m_pageFooter->height : 0);
}

// Chooses the blocks for the page about to begin. The lists are in page order and the last match
// wins: with headers recorded on pages 1 and 4, pages 1 to 3 use the first and later ones the
// second. As this runs when a page begins, a header met in the middle of a page shows from the
// next page on.
void CKsPrinter::lookUpBlocks()
{
    m_pageHeader.reset(), m_pageFooter.reset();
    for (const Block& b : m_headers)
        if (b.firstPage <= m_currentPage)
            m_pageHeader = b;
    for (const Block& b : m_footers)
        if (b.firstPage <= m_currentPage)
            m_pageFooter = b;
}

// Carries out one record. True means go on with the next; false ends the current replay, either
// because a state was reached that its caller waits for or because bad() was called.
bool CKsPrinter::executeOp(const Record& r)
{
    const auto& I = r.ints;
    switch (r.op) {
    case opEnd: return endDocument(r);
    case opText: return addText(r.strings[0]);
    case opDefineColumn: return defineColumn(I[0], I[1], I[2], I[3]);
    case opDefineColumnByText: {
        if (!font(I[1]))
            return bad("kolonnen bruker en font som ikke er definert");
        // The text's pixel width is turned back into tenths of a millimetre, since defineColumn
        // takes those: 600 pixels at 600 per inch give 254. The lower limit of 1 avoids a division
        // by zero.
        const int ppi = std::max(m_measures.pixelsPerInchX, 1);
        const long long w = static_cast<long long>(textWidth(I[1], r.strings[0])) * 2540 / ppi / 10;
        return defineColumn(I[0], I[1], static_cast<int>(std::min<long long>(w + I[2], INT_MAX / 4)), I[3]);
    }
    case opDeleteColumn:
        m_columns.erase(I[0]);
        // With no column selected, text is dropped until a column is selected or a new one is
        // defined.
        if (m_currentColumn == I[0])
            m_currentColumn = -1;
        return true;
    case opDefineTab: return defineTab(r, false);
    case opDefineDecimalTab: return defineTab(r, true);
    case opDeleteTab: m_tabs.erase(I[0]); return true;
    case opDefineFont: {
        const int number = I[0];
        // Pending characters are stored as font * 256 + code in 16 bits, so a font number has to
        // fit in one byte.
        if (number < 0 || number > 255)
            return bad("fontnummer " + std::to_string(number) + " utenfor 0–255");
        // The first definition stands. The same record can be met again in a trial or a replayed
        // block, and measuring the font anew would be wasted.
        if (m_fonts.count(number))
            return true;
        KsStoredLogFont stored{};
        std::copy(r.bytes.begin(), r.bytes.begin() + 60, stored.begin());
        CKsFontData f;
        f.font = KsDecodeLogFont(stored);
        // The size comes in tenths of a point, hence 720 to the inch: 100 at 600 pixels per inch
        // gives 83 pixels. It replaces the height in the stored font, which knows nothing of this
        // device.
        f.font.height = -mulDiv(I[1], m_measures.pixelsPerInchY, 720);
        f.colour = static_cast<KsColorRef>(I[2]);
        const KsLogFont previous = m_dc->SelectFont(f.font);
        f.metrics = m_dc->GetTextMetrics();
        // One width for each code of the file's code page, measured as the UTF-8 text that will be
        // drawn. Line breaking adds these up, so no further question goes to the device for each
        // character.
        for (int c = 32; c < 256; ++c)
            f.widths[static_cast<std::size_t>(c)] = m_dc->GetTextExtent(utf8(std::string(1, static_cast<char>(c)))).cx;
        m_dc->SelectFont(previous);
        m_fonts[number] = f;
        return true;
    }
    case opBeginContents:
        // Headings are collected just for a file that has no contents pages yet. Since the flag
        // outlives a replay, later replays find it set and keep the list.
        if (m_header.contentsFlag || m_collecting)
            return true;
        m_collecting = true;
        m_contentsTitle = r.strings[0];
        m_contentsFonts[0] = I[0], m_contentsFonts[1] = I[1], m_contentsFonts[2] = I[2];
        m_contentsColumn = I[3];
        return true;
    case opNewPageAtChapter: m_newPageAtChapter = I[0] == 1; return true;
    case opMargin: {
        const int side = I[0];
        const bool across = side == 0 || side == 1;
        const int offset = across ? m_measures.printableOffsetX : m_measures.printableOffsetY;
        // Margins count from the paper's edge while device positions count from the printable
        // area, so the offset comes off. At 600 pixels per inch, 200 tenths are 472 pixels, and
        // with an offset of 100 the margin is 372. A margin inside the unprintable edge is ignored
        // and the earlier one stays.
        const int value = (across ? toX(I[1]) : toY(I[1])) - offset;
        if (value < 0)
            return true;
        if (side == 0) m_leftMargin = value;
        else if (side == 1) m_rightMargin = value;
        else if (side == 2) m_topMargin = value;
        else if (side == 3) m_bottomMargin = value;
        return true;
    }
    case opPageNumberStart: m_pageOffset = I[0]; return true;
    case opPageNumberPrefix: m_pagePrefix = r.strings[0]; return true;
    case opSelectColumn:
        if (!m_columns.count(I[0]))
            return bad("kolonne " + std::to_string(I[0]) + " er ikke definert");
        m_currentColumn = I[0];
        return true;
    case opColumnIndent:
        if (CKsTextColInfo* s = column()) {
            if (I[0] == 0) s->leftIndent = toX(I[1]);
            else if (I[0] == 1) s->rightIndent = toX(I[1]);
        }
        return true;
    case opWrapping:
        if (CKsTextColInfo* s = column(); s && I[0] >= 0 && I[0] <= 2)
            s->wrap = I[0];
        return true;
    case opAlignment:
        // The alignment is applied when a line is drawn, so what is pending must go out under the
        // old one first. flushLine does not move down, which lets text at the left and text at the
        // right share one line.
        if (!flushLine(true))
            return false;
        if (CKsTextColInfo* s = column(); s && I[0] >= 0 && I[0] <= 2)
            s->align = I[0];
        return true;
    case opSelectFont:
        if (!font(I[0]))
            return bad("font " + std::to_string(I[0]) + " er ikke definert");
        if (CKsTextColInfo* s = column())
            s->font = I[0];
        return true;
    case opRepeatStart:
        // The position is just after this record, so a later page replays the block's content and
        // not its start. The page is kept because the block is printed in the normal course on the
        // page where it stands.
        m_repeatPosition = m_file->Position();
        m_repeatPage = m_currentPage;
        return true;
    case opRepeatEnd:
        // During a repeat this is where the block stops; headerEnded serves as the planned stop.
        // In the normal course the record has no effect.
        if (m_replayingRepeat) {
            m_state = headerEnded;
            return false;
        }
        return true;
    case opRepeatClear:
        if (m_replayingRepeat) {   // a block without its end stops here
            m_state = headerEnded;
            return false;
        }
        m_repeatPosition = 0, m_repeatPage = 0;
        return true;
    case opHeaderStart: return recordBlock(true);
    case opFooterStart: return recordBlock(false);
    case opHeaderEnd:
    case opFooterEnd: {
        const bool header = r.op == opHeaderEnd;
        // A block being drawn still has its last lines pending in the columns, and they have to go
        // out before the replay stops. While measuring, stopping is enough, as recordBlock reads
        // the height from the columns.
        if (m_state == (header ? drawingHeader : drawingFooter)) {
            if (!flushAllColumns())
                return false;
            m_state = header ? headerEnded : footerEnded;
            return false;
        }
        if (m_state == (header ? measuringHeader : measuringFooter)) {
            m_state = measureStopped;
            return false;
        }
        return true;
    }
    case opKeepTogether: return keepTogether(I[0], I[1]);
    case opKeepTogetherEnd:
        if (m_pass == passMeasuring) {
            // With no number of lines asked, reaching this record means that everything up to it
            // found room; -1 tells keepTogether so.
            if (m_keepAsked == 0)
                m_keepCounted = -1;
            m_state = measureStopped;
            return false;
        }
        return true;
    case opPictureStart: return beginPicture(r);
    case opPictureEnd: endPicture(); return true;
    case opOutputOn: m_outputRecord = true; return true;
    case opOutputOff: m_outputRecord = false; return true;
    case opNewLines: {
        // Blank lines that open a page after the first are followed by the page's first heading:
        // its chapter heads the page.
        if (m_state == notBegun && m_pass == passBody && m_currentPage > 1 && m_file)
            openingHeading(*m_file, m_chapterTitle);
        // A damaged count must not run for ever where lines never end a page.
        const int n = std::clamp(I[0], 0, 10000);
        for (int k = 0; k < n; ++k) {
            // While pages are being skipped, newLine can end a page and still return true, so the
            // page is begun anew for each line where needed.
            if (!ensurePageBegun() || !newLine(true))
                return false;
        }
        return true;
    }
    case opPageBreak: return endPage(true);
    case opPageNumber:
        // With the prefix "i-" and a page number of 2 the text is "i-2".
        return addText(m_pagePrefix + std::to_string(printedPageNumber()));
    case opHeading: return printHeading(r);
    case opChapterTitle: return printTextAtTab(m_chapterTitle, I[0], I[1]);
    case opTabText: return printTextAtTab(r.strings[0], I[0], I[1]);
    case opResetMeasure:
    case opMeasureText:
    case opMeasureTabSpan: return measure(r);
    case opRule: return drawRule(r);
    case opPageFrame:
        // The inset is added to the margins, so the text keeps clear of the frame; drawPageFrame
        // takes it off again to find where the frame goes.
        m_frame = true;
        m_framePen = I[0] < 0 ? 10 : I[0];
        m_frameInsetX = toX(I[1]), m_frameInsetY = toY(I[2]);
        // A damaged file may repeat the frame: margins stay within the range of a converted length.
        m_leftMargin = boundedLength(static_cast<long long>(m_leftMargin) + m_frameInsetX);
        m_rightMargin = boundedLength(static_cast<long long>(m_rightMargin) + m_frameInsetX);
        m_topMargin = boundedLength(static_cast<long long>(m_topMargin) + m_frameInsetY);
        m_bottomMargin = boundedLength(static_cast<long long>(m_bottomMargin) + m_frameInsetY);
        return true;
    default:
        // Relies on the order of the operation codes: the drawing records have to stay together in
        // these two ranges.
        if ((r.op >= opSetMapMode && r.op <= opPointMarker) || (r.op >= opBeginPath && r.op <= opSetArcDirection))
            return drawRecord(r);
        return true;   // records without effect
    }
}

// Page.

bool CKsPrinter::ensurePageBegun()
{
    // A page begins with its first output and not where the last page ended, so that margins,
    // headers and page numbers set in between still count for it.
    if (m_state != notBegun)
        return true;
    lookUpBlocks();
    // The lines of a repeated block come here while beginPage is still at work, with the state
    // still notBegun. Without this test they would begin the page again, without end.
    if (!m_replayingRepeat && !beginPage())
        return false;
    m_state = bodyText;
    return true;
}

// Draws a header or footer by replaying its records in their own pass, so the body's columns keep
// their lines and positions. File position, state, pass and selected column are put back even when
// the replay failed.
bool CKsPrinter::replayBlock(const Block& block, State state)
{
    const std::uint64_t position = m_file->Position();
    const int savedState = m_state;
    const Pass savedPass = m_pass;
    const int savedColumn = m_currentColumn;
    m_state = state;
    m_pass = passHeaderFooter;
    m_file->Seek(block.position);
    const bool ok = replayUntilStop();
    // Dropped so that the next block starts with fresh copies, at y 0.
    for (auto& [id, col] : m_columns)
        col.headerFooter.reset();
    m_file->Seek(position);
    m_state = savedState;
    m_pass = savedPass;
    m_currentColumn = savedColumn;
    return ok;
}

// The order matters: the repeated block advances y in the columns, and a picture carried over from
// the page before is placed below it.
bool CKsPrinter::beginPage()
{
    drawPageFrame();
    if (m_pageHeader && !replayBlock(*m_pageHeader, drawingHeader))
        return false;
    if (!replayRepeatBlock())
        return false;
    if (CKsTextColInfo* s = column(); s && s->picture) {
        if (drawing() && s->picture->GetDC() != m_dc)
            s->picture->AttachDC(m_dc, false);   // carried over from a page laid out unseen
        // The picture was placed for the bottom of the last page. It keeps its horizontal place
        // and moves to the column's current line on this one.
        s->picture->SetDeviceOffset(s->picture->OffsetX(), areaTop() + s->y, false);
    }
    return true;
}

bool CKsPrinter::drawFooter()
{
    return !m_pageFooter || replayBlock(*m_pageFooter, drawingFooter);
}

// Closes the page with its footer. When the page was the one being drawn, it returns false and the
// replay stops; when pages are being skipped, it prepares the next page and returns true, so
// callers must be ready to go on with a page not yet begun.
bool CKsPrinter::endPage(bool explicitBreak)
{
    if (m_pass == passHeaderFooter)
        return true;   // a header or footer never breaks the page
    if (m_pass == passMeasuring) {
        // A break written into the file ends the page anyway, so lines kept together up to it
        // count as having found room.
        if (explicitBreak)
            m_keepCounted = m_keepAsked > 0 ? m_keepAsked : -1;
        m_state = measureStopped;
        return false;
    }
    // Beginning the page first gives an empty page its header and frame as well as its footer.
    if (!ensurePageBegun() || !drawFooter())
        return false;
    ++m_currentPage;
    if (m_targetPage == 0) {
        m_state = pageEnded;
        return false;
    }
    m_state = notBegun;
    m_bodyWritten = false;
    for (auto& [id, col] : m_columns)
        col.body.y = 0;
    // For page 3 the count becomes 3 when page 2 ends, the target is cleared, and drawing is on
    // from here.
    if (m_currentPage == m_targetPage)
        m_targetPage = 0;
    return true;
}

bool CKsPrinter::endDocument(const Record& r)
{
    // A header, footer or repeated block has its own end record; meeting the document's end first
    // means that it is missing.
    if (m_pass == passHeaderFooter || m_replayingRepeat)
        return bad("en blokk slutter ikke før dokumentet");
    if (m_pass == passMeasuring) {
        // No more lines can follow, so what was measured up to here has found room.
        m_keepCounted = m_keepAsked > 0 ? m_keepAsked : -1;
        m_state = measureStopped;
        return false;
    }
    if (m_collecting && m_writer && m_header.contentsFlag == 0) {
        // Cleared first, because the replay goes on into the appended pages and comes to an end
        // record again, which must then really end the document.
        m_collecting = false;
        if (appendContents(r.position)) {
            // The contents pages were written over the old end record, so reading goes on from its
            // place as if they had been there from the start. If appending failed, the document
            // simply ends here without them.
            m_file->Seek(r.position);
            return true;
        }
    }
    // The last page has no page break behind it, so its pending lines and its footer go out here.
    // If no page was begun, there is nothing to close.
    if (m_state == bodyText && (!flushAllColumns() || !drawFooter()))
        return false;
    if (m_state == pageEnded)
        return false;
    m_state = documentEnded;
    // The number of pages becomes known just here, when a replay gets to the end.
    m_lastPage = m_currentPage;
    return false;
}

// Measures a header or footer when its definition is met, by replaying it once without drawing,
// and notes where it starts for replayBlock. The file is left behind the block, so the body does
// not print its content. What the records inside may change is saved before and restored after.
bool CKsPrinter::recordBlock(bool header)
{
    if (m_state != notBegun && m_state != bodyText)
        return true;
    const int savedState = m_state;
    const Pass savedPass = m_pass;
    const int savedColumn = m_currentColumn;
    const std::string savedTitle = m_chapterTitle;
    Slot savedSlots[3];
    std::copy(std::begin(m_slots), std::end(m_slots), savedSlots);
    const auto savedRepeat = std::make_pair(m_repeatPosition, m_repeatPage);
    const bool savedWaiting = m_headingWaiting;
    const std::uint64_t start = m_file->Position();

    m_state = header ? measuringHeader : measuringFooter;
    m_pass = passHeaderFooter;
    const bool ok = replayUntilStop();
    int height = 0;
    // The block is as high as its tallest column: with columns ending at 120 and 180 the height is
    // 180.
    for (auto& [id, col] : m_columns) {
        if (col.headerFooter)
            height = std::max(height, col.headerFooter->y);
        col.headerFooter.reset();
    }
    m_state = savedState;
    m_pass = savedPass;
    m_currentColumn = savedColumn;
    m_chapterTitle = savedTitle;
    std::copy(std::begin(savedSlots), std::end(savedSlots), m_slots);
    std::tie(m_repeatPosition, m_repeatPage) = savedRepeat;
    m_headingWaiting = savedWaiting;
    if (!ok)
        return false;
    // A trial reads the same records that the body reads again later, so recording the block there
    // too would enter it twice.
    if (savedPass == passBody)
        (header ? m_headers : m_footers).push_back({m_currentPage, height, start});
    return true;
}

// Finds out whether the coming lines fit on this page by replaying them on copies of the columns,
// then goes back and either leaves them to be printed here or ends the page first. It does nothing
// inside another trial or before the page has begun, when there is no page to break away from.
bool CKsPrinter::keepTogether(int mode, int lines)
{
    if (m_pass == passMeasuring || m_state != bodyText)
        return true;
    const int savedState = m_state;
    const int savedColumn = m_currentColumn;
    const std::string savedTitle = m_chapterTitle;
    Slot savedSlots[3];
    std::copy(std::begin(m_slots), std::end(m_slots), savedSlots);
    const auto savedRepeat = std::make_pair(m_repeatPosition, m_repeatPage);
    const bool savedWaiting = m_headingWaiting;
    const bool savedOutput = m_outputRecord;
    const std::uint64_t position = m_file->Position();

    // Made for all columns at the start, so that leftovers of an earlier trial cannot play a part.
    for (auto& [id, col] : m_columns)
        col.measuring = std::make_unique<CKsTextColInfo>(col.body);
    m_pass = passMeasuring;
    m_keepMode = mode, m_keepAsked = std::max(lines, 0), m_keepCounted = 0;
    // The result is not used: the trial is meant to stop early, and the counters and m_damaged say
    // why it did.
    replayUntilStop();
    const bool damaged = m_damaged;
    // With 3 lines asked and the page full after 2, the count of 2 is too small and the page is
    // ended. With none asked, just the -1 set at an end record or an explicit break counts as
    // fitting.
    const bool fits = (m_keepAsked > 0 && m_keepCounted >= m_keepAsked) || (m_keepAsked == 0 && m_keepCounted == -1);

    for (auto& [id, col] : m_columns)
        col.measuring.reset();
    m_pass = passBody;
    m_state = savedState;
    m_currentColumn = savedColumn;
    m_chapterTitle = savedTitle;
    std::copy(std::begin(savedSlots), std::end(savedSlots), m_slots);
    std::tie(m_repeatPosition, m_repeatPage) = savedRepeat;
    m_headingWaiting = savedWaiting;
    m_outputRecord = savedOutput;
    // The same records are now read again for the real pass. Fonts, columns and tabs defined in
    // the trial stay, and a second definition is ignored while the first exists.
    m_file->Seek(position);
    m_keepMode = m_keepAsked = m_keepCounted = 0;
    if (damaged)
        return false;
    return fits || endPage(false);
}

// Prints the repeated lines, such as those above a continued table, at the top of a later page. It
// runs in the body's pass, so y moves and the page's own text follows below them.
bool CKsPrinter::replayRepeatBlock()
{
    // Without a block, or on the page where it stands itself, nothing is repeated; nor may its
    // start lie ahead of the place reached in the file.
    if (m_repeatPage == 0 || m_repeatPage >= m_currentPage || m_repeatPosition >= m_file->Position())
        return true;
    const std::uint64_t position = m_file->Position();
    const int savedState = m_state;
    const int savedColumn = m_currentColumn;
    CKsTextColInfo* s = column();
    const int savedFont = s ? s->font : -1;
    m_replayingRepeat = true;
    m_file->Seek(m_repeatPosition);
    const bool ok = replayUntilStop();
    m_replayingRepeat = false;
    m_file->Seek(position);
    m_state = savedState;
    m_currentColumn = savedColumn;
    // The block may have selected another font, and the text that goes on after it has to keep its
    // own.
    if (CKsTextColInfo* t = column())
        t->font = savedFont;
    return ok;
}

void CKsPrinter::drawPageFrame()
{
    if (!m_frame || !drawing())
        return;
    const int left = bounded(static_cast<long long>(m_leftMargin) - m_frameInsetX);
    const int right = bounded(static_cast<long long>(m_measures.widthPx) - m_rightMargin + m_frameInsetX);
    const int top = bounded(static_cast<long long>(m_topMargin) - m_frameInsetY);
    const int bottom = bounded(static_cast<long long>(m_measures.heightPx) - m_bottomMargin + m_frameInsetY);
    // The pen comes in hundredths of a millimetre, 2540 to the inch: 10 at 600 pixels per inch is
    // 2 pixels. Lines across are measured by the vertical resolution and lines down by the
    // horizontal one, so they look equally thick on a device where the two differ. A line is at
    // least one pixel wide.
    const int across = std::max(1, mulDiv(m_framePen, m_measures.pixelsPerInchY, 2540));
    const int down = std::max(1, mulDiv(m_framePen, m_measures.pixelsPerInchX, 2540));
    KsLogPen previous = m_dc->SelectPen({KsDraw::PenSolid, across, 0});
    m_dc->MoveTo(left, top), m_dc->LineTo(right, top);
    m_dc->MoveTo(left, bottom), m_dc->LineTo(right, bottom);
    m_dc->SelectPen({KsDraw::PenSolid, down, 0});
    m_dc->MoveTo(left, top), m_dc->LineTo(left, bottom);
    m_dc->MoveTo(right, top), m_dc->LineTo(right, bottom);
    m_dc->SelectPen(previous);
}

// Draws a horizontal line through the middle of the current text line. It does not move down; the
// line end that follows does that.
bool CKsPrinter::drawRule(const Record& r)
{
    if (!ensurePageBegun())
        return false;
    CKsTextColInfo* s = column();
    if (!s)
        return true;
    // An empty rule line is at most one base line high, in every pass alike.
    if (s->pending.empty() && s->lineHeight > m_baseLineHeight)
        s->lineHeight = m_baseLineHeight;
    if (!drawing())
        return true;
    const int start = r.ints[1], end = r.ints[2], pen = r.ints[3];
    // Without a special code the rule runs between the column's indents. The codes below move its
    // start to the device's edge, the frame, the margin or the column's edge; the frame's place is
    // the margin less the inset.
    int x1 = s->x + s->leftIndent;
    if (start == -16) x1 = 0;
    else if (start == -14) x1 = m_leftMargin - (m_frame ? m_frameInsetX : 0);
    else if (start == -12) x1 = m_leftMargin;
    else if (start == -7) x1 = s->x;
    // The right end works the same way, mirrored.
    int x2 = s->x + s->width - s->rightIndent;
    if (end == -17) x2 = m_measures.widthPx;
    else if (end == -15) x2 = m_measures.widthPx - m_rightMargin + (m_frame ? m_frameInsetX : 0);
    else if (end == -13) x2 = m_measures.widthPx - m_rightMargin;
    else if (end == -8) x2 = s->x + s->width;
    const int y = areaTop() + s->y + s->lineHeight / 2;
    const int width = std::max(1, mulDiv(pen < 0 ? 10 : pen, m_measures.pixelsPerInchY, 2540));
    const KsLogPen previous = m_dc->SelectPen({KsDraw::PenSolid, width, 0});
    m_dc->MoveTo(x1, y);
    m_dc->LineTo(x2, y);
    m_dc->SelectPen(previous);
    return true;
}

// Pictures and drawing records.

bool CKsPrinter::beginPicture(const Record& r)
{
    // A repeated block brings back its text but not its pictures; endPicture skips them too.
    if (m_replayingRepeat)
        return true;
    if (!ensurePageBegun())
        return false;
    if (m_state == bodyText && m_pass == passBody)
        m_bodyWritten = true;
    CKsTextColInfo* s = column();
    if (!s)
        return true;
    const int flags = r.ints[4];
    const int inner = bounded(static_cast<long long>(s->width) - s->leftIndent - s->rightIndent);
    // A width of 0 takes what the column has between its indents.
    const int width = r.ints[0] == 0 ? inner : toX(r.ints[0]);
    const int height = toY(r.ints[1]);
    auto picture = std::make_shared<CClientDCDrawing>();
    if (!m_layoutDevice)
        m_layoutDevice = std::make_unique<RecordingDevice>();
    m_layoutDevice->SetMeasures(m_measures);
    m_layoutDevice->Clear();
    // When the page is not drawn, the picture works on a recording device with the same measures.
    // It then gets the same size and takes the same room as when drawn, while nothing reaches the
    // real page.
    picture->AttachDC(drawing() ? m_dc : m_layoutDevice.get(), false);
    picture->SetOuterSize(std::max(width, 1), std::max(height, 1), false);
    picture->SetWorldWindow(r.ints[0], r.ints[1], r.ints[2], r.ints[3], r.floats[0], r.floats[1],
                            r.floats[2], r.floats[3], flags);
    if (!(flags & 0x40))
        picture->ShrinkToAspect();
    // Read after the shrinking above, since the picture may now be smaller than what was asked and
    // has to be aligned by its real size.
    const int w = picture->OuterWidth(), h = picture->OuterHeight();
    const long long left = static_cast<long long>(s->x) + s->leftIndent;
    // Right is the default place. In a column at 0 that is 1000 wide without indents, a picture of
    // 400 stands at 600; centred it stands at 300 and at the left at 0.
    int x = bounded(static_cast<long long>(s->x) + s->width - s->rightIndent - w);
    if (flags & 0x2)
        x = bounded(left + (static_cast<long long>(inner) - w) / 2);
    else if (flags & 0x4)
        x = bounded(left);
    picture->SetDeviceOffset(x, bounded(static_cast<long long>(areaTop()) + s->y), false);
    s->picture = picture;
    s->pictureFlags = flags;
    // Set to -1 while no text stands beside the picture; drawLineText raises it to the right end
    // of the widest line.
    s->pictureTextRight = -1;
    s->pictureSettled = false;
    s->pictureTextAlign = 0;
    s->pictureTextAligns.clear();
    s->pictureTexts.clear();
    if (static_cast<long long>(areaTop()) + s->y + h <= bodyBottom())
        return true;
    if (m_pass == passMeasuring) {
        m_state = measureStopped;
        return false;
    }
    if (m_pass == passHeaderFooter || s->y == 0)
        return true;   // outside the body, or at the top of an empty body: nowhere better
    // The picture stays attached to the column. If pages are being skipped, beginPage places it on
    // the next page; if this page was being drawn, the replay stops and the next one comes to the
    // same place again.
    return endPage(false);
}

// Closes the picture: draws its border if asked, moves the column's line below it if asked, and
// lets go of it. Without flag 0x20 the text after it goes on beside the picture.
void CKsPrinter::endPicture()
{
    if (m_replayingRepeat)
        return;
    CKsTextColInfo* s = column();
    if (!s || !s->picture)
        return;
    CClientDCDrawing& p = *s->picture;
    if (drawing() && (s->pictureFlags & 0x1)) {
        const int left = p.OffsetX(), top = p.OffsetY();
        const int right = bounded(static_cast<long long>(left) + p.OuterWidth());
        const int bottom = bounded(static_cast<long long>(top) + p.OuterHeight());
        const int across = std::max(1, mulDiv(m_framePen, m_measures.pixelsPerInchY, 2540));
        const int down = std::max(1, mulDiv(m_framePen, m_measures.pixelsPerInchX, 2540));
        KsLogPen previous = m_dc->SelectPen({KsDraw::PenSolid, across, 0});
        m_dc->MoveTo(left, top), m_dc->LineTo(right, top);
        m_dc->MoveTo(left, bottom), m_dc->LineTo(right, bottom);
        m_dc->SelectPen({KsDraw::PenSolid, down, 0});
        m_dc->MoveTo(left, top), m_dc->LineTo(left, bottom);
        m_dc->MoveTo(right, top), m_dc->LineTo(right, bottom);
        m_dc->SelectPen(previous);
    }
    // With the area's top at 300 and a picture 200 high at 500, y becomes 400. The larger value is
    // kept, so text that already reaches further down is not written over.
    if (s->pictureFlags & 0x20)
        s->y = std::max(s->y, bounded(static_cast<long long>(p.OffsetY()) + p.OuterHeight() - areaTop()));
    s->picture.reset();
}

// Moves a picture to the right of the text written beside it, with a gap of 5 mm. It is called
// before a drawing record because the text's width is known by then.
void CKsPrinter::placePictureBesideText()
{
    CKsTextColInfo* s = column();
    if (!s || !s->picture || s->pictureSettled || s->pictureTextRight < 0)
        return;
    CClientDCDrawing& p = *s->picture;
    const int gap = s->pictureTextRight + toX(50);
    // A picture at the right is not moved; it is settled once the text is seen to end clear of it.
    if (!(s->pictureFlags & (0x2 | 0x4))) {
        s->pictureSettled = gap <= p.OffsetX();
        return;
    }
    if (gap + p.OuterWidth() <= s->x + s->width - s->rightIndent)
        p.SetDeviceOffset(gap, p.OffsetY(), false);
    // Settled even when there was no room to move, because a shift after the first drawing record
    // would tear the picture apart.
    s->pictureSettled = true;
}

// Two texts of one picture never overprint: the figures draw their most telling texts first (the
// larger values of a diagram), and a later text whose box meets one already drawn is left out.
bool CKsPrinter::freeOfOtherTexts(CKsTextColInfo& s, CClientDCDrawing& p, float x, float y, const std::string& text)
{
    if (text.empty() || !m_dc)
        return true;
    const KsTextExtent extent = m_dc->GetTextExtent(text);
    const KsTextMetrics metrics = m_dc->GetTextMetrics();
    // The box is worked out in device units from the text's alignment: a text 80 wide, aligned
    // right at 500, covers 420 to 500. Extent and metrics come from the font selected on the
    // device, so this has to run before the text is drawn and with the picture's font in place.
    const int at = p.MapX(x), base = p.MapY(y);
    int left = at;
    switch (s.pictureTextAlign & KsDraw::AlignHorizontalMask) {
    case KsDraw::AlignRight: left = at - extent.cx; break;
    case KsDraw::AlignCenter: left = at - extent.cx / 2; break;
    default: break;
    }
    int top = base;
    switch (s.pictureTextAlign & KsDraw::AlignVerticalMask) {
    case KsDraw::AlignBottom: top = base - extent.cy; break;
    case KsDraw::AlignBaseline: top = base - metrics.ascent; break;
    default: break;
    }
    const KsDeviceRect box{left, top, left + extent.cx, top + extent.cy};
    // Boxes that merely touch do not count as meeting.
    for (const KsDeviceRect& other : s.pictureTexts)
        if (box.left < other.right && other.left < box.right && box.top < other.bottom && other.top < box.bottom)
            return false;
    s.pictureTexts.push_back(box);
    return true;
}

// Passes a drawing record on to the column's picture.
bool CKsPrinter::drawRecord(const Record& r)
{
    if (!ensurePageBegun())
        return false;
    placePictureBesideText();
    CKsTextColInfo* s = column();
    CClientDCDrawing* p = s ? s->picture.get() : nullptr;
    // Attribute records are carried out on unseen pages too, because a picture begun there may go
    // on to a page that is drawn and needs its pens, fonts and modes by then.
    const bool attribute = r.op >= opSetMapMode && r.op <= opRestoreBrush;
    if (!attribute && !drawing())
        return true;
    const auto& I = r.ints;
    const auto& F = r.floats;
    // Outside a picture the two colour records still act, directly on the page's device; the
    // others have nothing to draw on.
    if (!p) {
        if (r.op == opSetTextColor)
            m_dc->SetTextColor(static_cast<KsColorRef>(I[0]));
        else if (r.op == opSetBkColor)
            m_dc->SetBkColor(static_cast<KsColorRef>(I[0]));
        return true;
    }
    auto points = [&] {
        std::vector<CKsPoint> v;
        for (const Point& q : r.points)
            v.emplace_back(q.x, q.y);
        return v;
    };
    switch (r.op) {
    case opSetMapMode: p->SetMapMode(I[0], I[1] != 0); break;
    case opRestoreMapMode: p->RestoreMapMode(); break;
    case opSetViewportOrg: p->SetViewportOrg(I[0], I[1], I[2] != 0); break;
    case opRestoreViewportOrg: p->RestoreViewportOrg(); break;
    case opSetTextAlign:
        // The alignment is tracked here beside the picture's own, since freeOfOtherTexts needs it
        // to work out a text's box. The stack follows the saves and restores of the record pairs.
        if (I[1] != 0)
            s->pictureTextAligns.push_back(s->pictureTextAlign);
        s->pictureTextAlign = I[0];
        p->SetTextAlign(I[0], I[1] != 0);
        break;
    case opRestoreTextAlign:
        if (!s->pictureTextAligns.empty()) {
            s->pictureTextAlign = s->pictureTextAligns.back();
            s->pictureTextAligns.pop_back();
        }
        p->RestoreTextAlign();
        break;
    case opSetTextColor: p->SetTextColor(static_cast<KsColorRef>(I[0]), I[1] != 0); break;
    case opRestoreTextColor: p->RestoreTextColor(); break;
    case opSetBkColor: p->SetBkColor(static_cast<KsColorRef>(I[0]), I[1] != 0); break;
    case opRestoreBkColor: p->RestoreBkColor(); break;
    case opSetBkMode: p->SetBkMode(I[0], I[1] != 0); break;
    case opRestoreBkMode: p->RestoreBkMode(); break;
    case opSetPolyFillMode: p->SetPolyFillMode(I[0], I[1] != 0); break;
    case opRestorePolyFillMode: p->RestorePolyFillMode(); break;
    case opSetTickSize: p->SetTickSize(I[0]); break;
    case opSetArrowSize: p->SetArrowSize(I[0]); break;
    case opSelectPen: p->SelectPen(I[0], I[1], static_cast<KsColorRef>(I[2]), I[3] != 0); break;
    case opSelectPenIndirect: {
        KsStoredLogPen stored{};
        std::copy(r.bytes.begin(), r.bytes.begin() + 16, stored.begin());
        p->SelectPenIndirect(KsDecodeLogPen(stored), I[0] != 0);
        break;
    }
    case opRestorePen: p->RestorePen(); break;
    case opSelectFontAttr: {
        const auto& b = r.bytes;
        const std::string face = utf8(r.strings[0]);
        p->SelectFont(I[0], I[1], I[2], I[3], I[4], b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7],
                      face.c_str(), I[5] != 0);
        break;
    }
    case opSelectFontIndirect: {
        KsStoredLogFont stored{};
        std::copy(r.bytes.begin(), r.bytes.begin() + 60, stored.begin());
        p->SelectFontIndirect(KsDecodeLogFont(stored), I[0] != 0);
        break;
    }
    case opRestoreFont: p->RestoreFont(); break;
    case opSelectSolidBrush: p->SelectSolidBrush(static_cast<KsColorRef>(I[0]), I[1] != 0); break;
    case opSelectHatchBrush: p->SelectHatchBrush(I[0], static_cast<KsColorRef>(I[1]), I[2] != 0); break;
    case opRestoreBrush: p->RestoreBrush(); break;
    case opTextOut:
        if (freeOfOtherTexts(*s, *p, F[0], F[1], utf8(r.strings[0])))
            p->TextOut(F[0], F[1], utf8(r.strings[0]));
        break;
    case opDrawText: p->DrawText(utf8(r.strings[0]), F[0], F[1], F[2], F[3], I[0]); break;
    case opMoveTo: p->MoveTo(F[0], F[1]); break;
    case opLineTo: p->LineTo(F[0], F[1]); break;
    case opRectangle: p->Rectangle(F[0], F[1], F[2], F[3]); break;
    case opRoundRect: p->RoundRect(F[0], F[1], F[2], F[3], F[4], F[5]); break;
    case opEllipse: p->Ellipse(F[0], F[1], F[2], F[3]); break;
    case opEllipseAt: p->EllipseAt(F[0], F[1], I[0], I[1]); break;
    case opArc: p->Arc(F[0], F[1], F[2], F[3], F[4], F[5], F[6], F[7]); break;
    case opChord: p->Chord(F[0], F[1], F[2], F[3], F[4], F[5], F[6], F[7]); break;
    case opPie: p->Pie(F[0], F[1], F[2], F[3], F[4], F[5], F[6], F[7]); break;
    case opArcTo: p->ArcTo(F[0], F[1], F[2], F[3], F[4], F[5], F[6], F[7]); break;
    case opPolyline: { auto v = points(); p->Polyline(v.data(), static_cast<int>(v.size())); break; }
    case opPolygon: { auto v = points(); p->Polygon(v.data(), static_cast<int>(v.size())); break; }
    case opPolyPolygon: {
        auto v = points();
        // The first integer is left out; the others are the numbers of points in the polygons,
        // which follow one another in v.
        std::vector<int> counts(I.begin() + 1, I.end());
        p->PolyPolygon(v.data(), counts.data(), static_cast<int>(counts.size()));
        break;
    }
    case opColouredLine: p->DrawColouredLine(F[0], F[1], F[2], F[3], static_cast<KsColorRef>(I[0]), I[1]); break;
    case opDimensionLine: {
        const std::string format = utf8(r.strings[0]);
        p->DrawDimensionLine(F[0], F[1], F[2], F[3], F[4], format.c_str(), I[0]);
        break;
    }
    case opArrowLine: p->DrawArrowLine(F[0], F[1], F[2], F[3], I[0]); break;
    case opArrowLineText: {
        const std::string text = utf8(r.strings[0]);
        p->DrawArrowLineText(F[0], F[1], F[2], F[3], text.c_str(), I[0]);
        break;
    }
    case opScale: {
        const std::string format = utf8(r.strings[0]);
        p->DrawScale(F[0], F[1], F[2], F[3], F[4], F[5], format.c_str(), I[0]);
        break;
    }
    case opArrowSymbol: p->DrawArrowSymbol(F[0], F[1], F[2], F[3]); break;
    case opPointMarker:
        p->DrawPointMarker(F[0], F[1], static_cast<KsColorRef>(I[0]), static_cast<KsColorRef>(I[1]), I[2], I[3], I[4]);
        break;
    case opBeginPath: p->BeginPath(); break;
    case opEndPath: p->EndPath(); break;
    case opFlattenPath: p->FlattenPath(); break;
    case opFillPath: p->FillPath(); break;
    case opStrokePath: p->StrokePath(); break;
    case opStrokeAndFillPath: p->StrokeAndFillPath(); break;
    case opSetArcDirection: p->SetArcDirection(I[0]); break;
    default: break;
    }
    return true;
}

// Text.

bool CKsPrinter::defineColumn(int id, int x, int width, int relativeTo)
{
    if (m_columns.count(id))
        return true;
    // Columns may be placed after one another without end: each stays a length that sums.
    long long left = toX(x);
    if (relativeTo >= 0) {
        auto it = m_columns.find(relativeTo);
        if (it == m_columns.end())
            return bad("kolonne " + std::to_string(relativeTo) + " er ikke definert");
        left += static_cast<long long>(it->second.body.x) + it->second.body.width;
    } else if (relativeTo == -12) {
        left += m_leftMargin;
    }
    left = boundedLength(left);
    int w = toX(width);
    // The two codes stretch the column to the device's edge or to the right margin. On a device
    // 4800 wide with a right margin of 300, a column starting at 500 becomes 4000 wide with -13.
    if (width == -17)
        w = boundedLength(m_measures.widthPx - left);
    else if (width == -13)
        w = boundedLength(m_measures.widthPx - static_cast<long long>(m_rightMargin) - left);
    CKsColPointers& col = m_columns[id];
    col.body.x = static_cast<int>(left);
    col.body.width = w;
    // The first column is selected at once, so text can follow without a selecting record.
    if (m_currentColumn < 0)
        m_currentColumn = id;
    return true;
}

// Works out a tab's fixed position from a start value, a reference point and a number of average
// character widths. The reference is another tab or an edge of the current column, as it stands
// now; later changes to them do not move the tab.
bool CKsPrinter::defineTab(const Record& r, bool decimal)
{
    const auto& I = r.ints;
    const int id = I[0], position = I[1], relativeTo = I[2], fontNumber = I[3], count = I[4];
    if (m_tabs.count(id))
        return true;
    // Every part comes from the file and may be as wide as an int: summed wide, bounded once.
    long long x = position <= -19 && position >= -21 ? m_slots[-19 - position].widest : toX(position);
    CKsTextColInfo* s = column();
    if (relativeTo >= 0) {
        auto it = m_tabs.find(relativeTo);
        if (it == m_tabs.end())
            return bad("tabulator " + std::to_string(relativeTo) + " er ikke definert");
        x += it->second.x;
    } else if (s && relativeTo == -5) {
        x += static_cast<long long>(s->x) + s->leftIndent;
    } else if (s && relativeTo == -6) {
        x += static_cast<long long>(s->x) + s->width - s->rightIndent;
    } else if (s && relativeTo == -7) {
        x += s->x;
    } else if (s && relativeTo == -8) {
        x += static_cast<long long>(s->x) + s->width;
    }
    const CKsFontData* f = font(fontNumber);
    if ((count != 0 || decimal) && !f)
        return bad("tabulatoren bruker en font som ikke er definert");
    if (count != 0)
        x += std::clamp<long long>(static_cast<long long>(count) * f->metrics.aveCharWidth, INT_MIN / 4, INT_MAX / 4);
    CKsTabData tab;
    if (decimal) {
        tab.decimals = I[5];
        tab.flags = 1;
        // The tab moves left by the width of the decimal character and the decimals, so that a
        // number ends at the position given. With 2 decimals, digits 50 wide and a decimal
        // character 25 wide, that is 125.
        const long long d = std::clamp(I[5], 0, 1000);
        x -= charWidth(fontNumber, static_cast<unsigned char>(m_header.decimalChar)) + d * charWidth(fontNumber, '0');
    }
    tab.x = boundedLength(x);
    m_tabs[id] = tab;
    return true;
}

// Adds widths up in one of three slots, from which defineTab can place a tab behind the widest
// text measured. The running sum is for one line, the widest value for all lines since the slot
// was reset.
bool CKsPrinter::measure(const Record& r)
{
    const auto& I = r.ints;
    const int slot = I[0];
    if (slot < 0 || slot > 2)
        return bad("måleplass " + std::to_string(slot) + " utenfor 0–2");
    Slot& sl = m_slots[slot];
    if (r.op == opResetMeasure) {
        sl = Slot{};
        return true;
    }
    const int fontNumber = I[1];
    const CKsFontData* f = font(fontNumber);
    if (!f)
        return bad("målingen bruker en font som ikke er definert");
    // The two kinds of measuring record hold the extra width and the flags at different places.
    const int extra = r.op == opMeasureText ? I[2] : I[4];
    const int flags = r.op == opMeasureText ? I[3] : I[5];
    long long add = extra;
    // The extra width is in tenths of a millimetre, in average character widths, or up to a tab
    // counted from the column's left edge; without a flag it is in device units.
    if (flags & 0x2) {
        add = toX(extra);
    } else if (flags & 0x4) {
        add = static_cast<long long>(extra) * f->metrics.aveCharWidth;
    } else if (flags & 0x8) {
        auto it = m_tabs.find(extra);
        if (it == m_tabs.end())
            return bad("tabulator " + std::to_string(extra) + " er ikke definert");
        const CKsTextColInfo* s = column();
        add = it->second.x - (s ? s->x : 0);
    }
    if (r.op == opMeasureText) {
        add += textWidth(fontNumber, r.strings[0]);
    } else {
        auto from = m_tabs.find(I[2]), to = m_tabs.find(I[3]);
        if (from == m_tabs.end() || to == m_tabs.end())
            return bad("målingen bruker en tabulator som ikke er definert");
        add += to->second.x - from->second.x;
    }
    // Flag 0x1 starts a new line in the slot. Texts of 120 and 80 then leave a widest value of
    // 120; without it on the second they would add up to 200.
    if (flags & 0x1)
        sl.running = 0;
    sl.running = static_cast<int>(std::clamp<long long>(sl.running + add, INT_MIN / 4, INT_MAX / 4));
    sl.widest = std::max(sl.widest, sl.running);
    return true;
}

bool CKsPrinter::addText(const std::string& text)
{
    for (unsigned char c : text)
        if (!addChar(c, true))
            return false;
    return true;
}

// Puts one character into the column's pending line and breaks the line when it is full. Nothing
// is drawn here; flushLine or drawLineText does that when the line is complete, as its width has
// to be known for aligning.
bool CKsPrinter::addChar(unsigned char c, bool ordinary)
{
    if (!ensurePageBegun())
        return false;
    if (c == 9 || c == 13)
        return true;
    if (c == 10)
        return newLine(true);
    if (c == 12)
        return endPage(true);
    CKsTextColInfo* s = column();
    if (!s)
        return true;
    if (!font(s->font))
        return bad("tekst uten font");
    const int w = charWidth(s->font, c);
    const int inner = s->width - s->leftIndent - s->rightIndent;
    // A character wider than the whole column is still taken on an empty line; otherwise the text
    // could not get any further. With wrapping off, what does not fit is dropped.
    if (inner < s->pendingWidth + w && !s->pending.empty()) {
        if (s->wrap == 0)
            return true;
        if (!wrapLine())
            return false;
        // The line may have gone over to a new page, so the column's state is fetched again.
        s = column();
    }
    if (s->pending.empty()) {
        s->pendingWidth = 0;
        // A new line starts with fresh heights. Text at a tab keeps those of the text already
        // drawn on its line, so that both stand on one baseline.
        if (s->startOfParagraph || ordinary) {
            s->lineHeight = s->ascentPart = s->descent = 0;
            s->startOfParagraph = false;
        }
    }
    // Font 3 and the letter A, code 65, give 833; the line can so mix fonts without a second list.
    s->pending.push_back(static_cast<std::uint16_t>(s->font * 256 + c));
    s->pendingWidth += w;
    updateLineMetrics(*s, s->font);
    return true;
}

// Breaks the full line, draws the first part and keeps the rest as the start of the next line. The
// pending line must not be empty. In mode 1 the whole line goes out and just the coming character
// starts the next one.
bool CKsPrinter::wrapLine()
{
    CKsTextColInfo* s = column();
    const std::size_t n = s->pending.size();
    std::size_t split = n;
    if (s->wrap == 2) {
        // After the last blank, so that "6.2.7" or "1993-1-1" stays whole; without a blank,
        // after the last character that is no letter or digit.
        std::size_t blank = 0;
        // For "6.2.7 Lo" the blank at index 5 gives a split at 6, so "6.2.7 " is drawn and "Lo"
        // moves down.
        for (std::size_t i = n - 1; i-- > 1 && !blank;)
            if ((s->pending[i] & 0xFF) == ' ')
                blank = i + 1;
        // Without a blank, "abc-def" is split after the hyphen, into "abc-" and "def". When the
        // last character is itself no letter or digit, the line stays whole.
        for (std::size_t i = n; !blank && i-- > 1;) {
            if (!isWordChar(static_cast<unsigned char>(s->pending[i] & 0xFF))) {
                if (i != n - 1)
                    split = i + 1;
                break;
            }
        }
        if (blank)
            split = blank;
    }
    std::vector<std::uint16_t> rest(s->pending.begin() + static_cast<std::ptrdiff_t>(split), s->pending.end());
    s->pending.resize(split);
    // The width is summed anew for the part that stays, as flushLine aligns by it.
    s->pendingWidth = 0;
    for (std::uint16_t ch : s->pending)
        s->pendingWidth += charWidth(ch >> 8, static_cast<unsigned char>(ch & 0xFF));
    if (!flushLine(true))
        return false;
    s = column();
    s->pending = rest;
    s->pendingWidth = 0;
    s->lineHeight = s->ascentPart = s->descent = 0;
    for (std::uint16_t ch : rest) {
        s->pendingWidth += charWidth(ch >> 8, static_cast<unsigned char>(ch & 0xFF));
        updateLineMetrics(*s, ch >> 8);
    }
    // The rest is already pending for the next line, so the line end must not flush it.
    return newLine(false);
}

bool CKsPrinter::lineFits() const
{
    // Headers and footers are not broken, and a page not yet begun has its full room.
    if (m_pass == passHeaderFooter || m_state == notBegun)
        return true;
    const auto it = m_columns.find(m_currentColumn);
    if (it == m_columns.end())
        return true;
    // Looks the copy up itself, because stateOf would create a missing one and this method is
    // const.
    const CKsTextColInfo& s = m_pass == passMeasuring && it->second.measuring ? *it->second.measuring : it->second.body;
    return bodyBottom() >= areaTop() + s.y + s.lineHeight;
}

// Ends the current line and moves down by its height, then checks whether another line of that
// height would still fit. The page is therefore ended as soon as it is full and not when the next
// text comes.
bool CKsPrinter::newLine(bool output)
{
    CKsTextColInfo* s = column();
    if (!s)
        return true;
    // Gives an empty line at least the height of the current font.
    updateLineMetrics(*s, s->font);
    if (output && !flushLine(true))
        return false;
    s = column();
    s->startOfParagraph = true;
    s->y += s->lineHeight;
    if (m_pass == passMeasuring)
        ++m_keepCounted;
    if (lineFits()) {
        // The line count was raised before this test, so a trial for 3 lines stops at the third,
        // and a page that is full right after it still counts as enough.
        if (m_pass == passMeasuring && m_keepAsked > 0 && m_keepCounted >= m_keepAsked) {
            m_state = measureStopped;
            return false;
        }
        return true;
    }
    if (m_pass == passMeasuring) {
        m_state = measureStopped;
        return false;
    }
    if (m_pass == passBody)
        return endPage(false);
    return true;
}

// The number printed on the current page: a damaged file's first number may be any int, and the
// sum stays within one.
int CKsPrinter::printedPageNumber() const
{
    // With a first number of 5, the third page is printed as 7.
    const long long number = static_cast<long long>(m_pageOffset) + m_currentPage - 1;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

// Takes a heading into the contents list when it is met in the body for the first time. Trials,
// headers and footers are left out, as are pages that an earlier call has replayed, since their
// headings are in the list already.
void CKsPrinter::listHeading(const std::string& number, const std::string& title)
{
    if (m_collecting && m_header.contentsFlag == 0 && m_pass == passBody && !measuringAny()
        && m_currentPage > m_highestReplayed)
        m_headings.push_back({number, title, printedPageNumber()});
}

// Draws the pending line at the column's alignment and empties it, without moving down; that is
// left to newLine. On an empty line it just clears up.
bool CKsPrinter::flushLine(bool output)
{
    CKsTextColInfo* s = column();
    if (!s)
        return true;
    if (output && !s->pending.empty()) {
        // Tells printHeading that the page holds something, so that a chapter does not end a page
        // that is still blank.
        if (m_state == bodyText && m_pass == passBody)
            m_bodyWritten = true;
        int start = s->x + s->leftIndent;
        if (s->align == 1)
            start = s->x + s->width - s->rightIndent - s->pendingWidth;
        else if (s->align == 2)
            start = s->x + s->leftIndent + (s->width - s->pendingWidth - s->rightIndent - s->leftIndent) / 2;
        if (!drawLineText(s->pending.size(), start))
            return false;
        s = column();
    }
    // Headings of this line are listed with the page it went onto.
    for (const auto& [number, title] : s->pendingHeadings)
        listHeading(number, title);
    s->pendingHeadings.clear();
    s->pending.clear();
    s->pendingWidth = 0;
    return true;
}

// flushLine works on the selected column, so the columns are selected in turn and the old choice
// is put back on each way out.
bool CKsPrinter::flushAllColumns()
{
    const int saved = m_currentColumn;
    for (auto& [id, col] : m_columns) {
        m_currentColumn = id;
        if (!flushLine(true)) {
            m_currentColumn = saved;
            return false;
        }
    }
    m_currentColumn = saved;
    return true;
}

// Draws the first n pending characters from start, going to a new page first if the line does not
// fit. The caller clears the pending line afterwards. False means that the page was ended or the
// trial stopped, with nothing drawn.
bool CKsPrinter::drawLineText(std::size_t n, int start)
{
    CKsTextColInfo* s = column();
    if (!lineFits()) {
        if (m_pass == passMeasuring) {
            m_state = measureStopped;
            return false;
        }
        // A line taller than the whole body is drawn at its top rather than chased from page
        // to page.
        if (m_pass == passBody && s->y > 0) {
            if (!endPage(false) || !ensurePageBegun())
                return false;
            s = column();
        }
    }
    int x = start;
    const bool draw = drawing() && n > 0;
    int previousAlign = 0;
    std::optional<KsLogFont> previousFont;
    if (draw)
        previousAlign = m_dc->SetTextAlign(KsDraw::AlignBaseline);
    const int y = areaTop() + s->y + s->ascentPart;
    // Neighbouring characters in the same font go out in one call; a line with "ab" in font 1 and
    // "c" in font 2 takes two.
    for (std::size_t i = 0; i < n && i < s->pending.size();) {
        const int f = s->pending[i] >> 8;
        std::string run;
        std::size_t j = i;
        for (; j < n && j < s->pending.size() && (s->pending[j] >> 8) == f; ++j)
            run += static_cast<char>(s->pending[j] & 0xFF);
        if (draw) {
            if (const CKsFontData* fd = font(f)) {
                const KsLogFont replaced = m_dc->SelectFont(fd->font);
                // Just the first font replaced is the caller's own; the later ones come from this
                // line.
                if (!previousFont)
                    previousFont = replaced;
                m_dc->SetTextColor(fd->colour);
            }
            m_dc->TextOut(x, y, utf8(run));
        }
        // Advanced by the stored widths even when nothing is drawn, so the place of a picture
        // beside the text comes out the same on an unseen page.
        x += textWidth(f, run);
        i = j;
    }
    if (draw) {
        if (previousFont)
            m_dc->SelectFont(*previousFont);
        m_dc->SetTextAlign(previousAlign);
    }
    if (s->picture)
        s->pictureTextRight = std::max(s->pictureTextRight, x);
    return true;
}

// Prints a text at a tab, or as ordinary text when the tab is -1. Both printHeading and the tab
// records use it; for a heading, the number and title are listed with the page that the text ends
// up on.
bool CKsPrinter::printTextAtTab(const std::string& text, int tab, int alignment, bool heading,
                                const std::string& number, const std::string& title)
{
    if (alignment < 0 || alignment > 2)
        return bad("justering " + std::to_string(alignment) + " utenfor 0–2");
    // Text before the tab has its own start, so it is drawn on its own first, on the same line.
    if (!flushLine(true))
        return false;
    if (tab == -1) {
        if (!addText(text))
            return false;
        if (heading) {
            CKsTextColInfo* s = column();
            // The line may still move to the next page, so the heading waits with it until
            // flushLine draws it. With nothing pending there is no line to wait for.
            if (s && !s->pending.empty())
                s->pendingHeadings.emplace_back(number, title);
            else
                listHeading(number, title);
        }
        return true;
    }
    auto it = m_tabs.find(tab);
    if (it == m_tabs.end())
        return bad("tabulator " + std::to_string(tab) + " er ikke definert");
    // Copied, since a page change while drawing replays header records, which may define or delete
    // tabs.
    const CKsTabData t = it->second;
    // Collects one part in the pending line and draws it at once against the anchor. It clears the
    // line itself instead of calling flushLine, which would draw the part again at the column's
    // alignment.
    auto drawPart = [&](const std::string& part, int anchor, int align) {
        for (unsigned char c : part)
            if (!addChar(c, false))
                return false;
        CKsTextColInfo* s = column();
        if (!s)
            return true;
        int start = anchor;
        if (align == 1)
            start = anchor - s->pendingWidth;
        else if (align == 2)
            start = anchor - s->pendingWidth / 2;
        if (!drawLineText(s->pending.size(), start))
            return false;
        s = column();
        s->pending.clear();
        s->pendingWidth = 0;
        return true;
    };
    if (!ensurePageBegun())
        return false;
    bool ok;
    if (!(t.flags & 1)) {
        ok = drawPart(text, t.x, alignment);
    } else if (!text.empty() && text[0] == '*') {
        ok = drawPart(text, t.x, 0);
    } else {
        // With a comma as the decimal character, "12,50" is split at the last comma: "12" ends at
        // the tab and ",50" starts there, so the commas of a table stand below one another. A
        // number without one ends at the tab, as whole parts do.
        const auto split = text.rfind(m_header.decimalChar);
        if (split == std::string::npos)
            ok = drawPart(text, t.x, 1);
        else
            ok = drawPart(text.substr(0, split), t.x, 1) && drawPart(text.substr(split), t.x, 0);
    }
    if (ok && heading)
        listHeading(number, title);
    return ok;
}

// Sets the running chapter title and prints the heading, after a page break if chapters start new
// pages. An empty number and title just clear the running title.
bool CKsPrinter::printHeading(const Record& r)
{
    const std::string& number = r.strings[0];
    const std::string& title = r.strings[1];
    const int level = r.ints[0], tab = r.ints[1], alignment = r.ints[2];
    if (number.empty() && title.empty()) {
        m_chapterTitle.clear();
        return true;
    }
    m_chapterTitle = number.empty() ? title : number + "  " + title;
    // Just a heading of level 0 in the body breaks the page, and not when the page is still blank.
    // m_headingWaiting keeps the same heading from breaking twice.
    if (m_newPageAtChapter && level == 0 && !m_headingWaiting && m_state == bodyText && m_pass == passBody &&
        m_bodyWritten) {
        m_headingWaiting = true;
        if (!endPage(true))
            return false;
        // Skipping on: the heading opens the next page at once.
        m_file->Seek(r.position);
        return true;
    }
    m_headingWaiting = false;
    return printTextAtTab(m_chapterTitle, tab, alignment, true, number, title);
}

// Writes the contents pages as ordinary records over the end record at the given position, so they
// are laid out like any other page. Since the headings are listed while pages are replayed, this
// works just at the end of the document. It returns false on any standard exception and leaves the
// caller to end the document.
bool CKsPrinter::appendContents(std::uint64_t at)
{
    CKsPrintFile& w = *m_writer;
    try {
        w.SeekForAppend(at);
        const bool begun = m_state != notBegun;
        // A begun page is closed by a page break first, so the contents start on the page after
        // it.
        const int first = begun ? m_currentPage + 1 : m_currentPage;
        if (begun)
            w.WritePageBreak();
        // Written into the file, so that every later replay numbers the contents pages alike.
        w.SetPageNumberPrefix(utf8(m_pagePrefix) + "i-");
        // Makes the first contents page number 1: if it is page 9, the start is -7, and
        // printedPageNumber gives -7 + 9 - 1.
        w.SetPageNumberStart(2 - first);
        w.SelectColumn(m_contentsColumn);
        w.SelectReportFont(m_contentsFonts[0]);
        // As an unnumbered heading, so that the contents pages' headers show the contents title
        // as their chapter title on every replay; the contents list no heading of their own.
        w.WriteHeadingEntry(utf8(m_contentsTitle), -1, -1, 0);
        w.WriteNewLines(2);
        const int firstFont = m_contentsFonts[1], otherFont = m_contentsFonts[2];
        // Slot 0 finds the widest number. Flag 0x1 measures each on a line of its own, and 0x4
        // adds two average characters as a gap before the titles.
        w.ResetMeasure(0);
        for (const KsContentsEntry& e : m_headings)
            if (!e.number.empty())
                w.MeasureText(0, firstLevelNumber(e.number) ? firstFont : otherFont, utf8(e.number), 2, 0x1 | 0x4);
        // Position -19 is the width in slot 0, counted from the column's left indent by -5, so the
        // titles line up behind the widest number.
        const int tab = w.DefineTab(-19, -5, firstFont, 0);
        bool firstEntry = true;
        for (const KsContentsEntry& e : m_headings) {
            const bool firstLevel = firstLevelNumber(e.number);
            // A blank line sets each chapter off from the one before, but not the first entry from
            // the title.
            if (firstLevel && !firstEntry)
                w.WriteNewLines(1);
            firstEntry = false;
            w.SelectReportFont(firstLevel ? firstFont : otherFont);
            w.SetAlignment(0);
            w.WriteText(utf8(e.number));
            w.WriteTabText(utf8(e.title), tab, 0);
            w.SelectReportFont(otherFont);
            // The change of alignment flushes without moving down, so the page number lands at the
            // right end of the same line as the title.
            w.SetAlignment(1);
            w.WriteText(std::to_string(e.page));
            w.WriteNewLines(1);
        }
        w.SetAlignment(0);
        w.EndAppend();
        // The flag is also written into the file's header, so that a later replay or opening does
        // not collect and append again. This comes after EndAppend, when the records are complete.
        // The write moves the file position, which endDocument then sets.
        m_header.contentsFlag = 1;
        const auto bytes = m_header.Encode();
        m_file->Seek(0);
        m_file->Write(bytes.data(), bytes.size());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
