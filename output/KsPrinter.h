#pragma once

#include "ClientDCDrawing.h"
#include "KsDevice.h"
#include "KsPrintFormat.h"
#include "KsPrintTarget.h"
#include "RecordingDevice.h"

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CKsPrintFile;

// What the print view asks of the printer: a page, and whether it is for the preview.
struct KsPrintRequest {
    int page = 1;
    bool preview = false;
};

// The text state of a column in one pass, in device units; y counts from the top of the area.
struct CKsTextColInfo {
    int x = 0, width = 0, leftIndent = 0, rightIndent = 0;
    int y = 0;
    int pendingWidth = 0;
    int lineHeight = 0, ascentPart = 0, descent = 0;
    bool startOfParagraph = true;
    int wrap = 0, align = 0;
    int font = -1;
    std::vector<std::uint16_t> pending;   // font number * 256 + character
    // Headings on the pending line, listed in the contents with the page the line is drawn on.
    std::vector<std::pair<std::string, std::string>> pendingHeadings;
    std::shared_ptr<CClientDCDrawing> picture;
    int pictureFlags = 0;
    int pictureTextRight = -1;
    bool pictureSettled = false;
    // The picture's text alignment as its records set it, and the boxes of the texts it has
    // drawn: a text that would overprint one of them is left out.
    int pictureTextAlign = 0;
    std::vector<int> pictureTextAligns;
    std::vector<KsDeviceRect> pictureTexts;
};

struct CKsColPointers {
    CKsTextColInfo body;
    std::unique_ptr<CKsTextColInfo> measuring;
    std::unique_ptr<CKsTextColInfo> headerFooter;
};

struct CKsFontData {
    KsLogFont font;
    KsColorRef colour = 0;
    KsTextMetrics metrics;
    std::array<int, 256> widths{};
};

struct CKsTabData {
    int x = 0;
    int decimals = 0;
    int flags = 0;   // 1 decimal tab
};

// One heading of the table of contents: its number, title and shown page number.
struct KsContentsEntry {
    std::string number, title;
    int page = 0;
};

// The replay of a printer file onto a printer page or a preview page. Every page is laid out from
// the start of the file (the pages before it with output off), so what a page shows never depends
// on which pages were shown before it. At the end of the document the table of contents is
// written into the file through its writer and replayed as the last pages.
class CKsPrinter {
public:
    enum class PageResult { printed, beyondEnd, failed };

    CKsPrinter() = default;
    ~CKsPrinter();
    CKsPrinter(const CKsPrinter&) = delete;
    CKsPrinter& operator=(const CKsPrinter&) = delete;

    // The finished writer's file; the writer stays with the caller and receives the contents.
    bool Open(CKsPrintFile& writer);
    // Any file by name, checked record by record; it gets no contents.
    bool OpenFile(const std::string& name);
    void BeginPrinting(KsDevice& dc);
    PageResult PrintPage(KsDevice& dc, KsPrintRequest request);
    void EndPrinting() {}

    // The last page once the end has been reached, else INT_MAX.
    int LastPage() const { return m_lastPage; }
    bool Succeeded() const { return m_success; }
    const std::vector<KsContentsEntry>& Contents() const { return m_headings; }
    const KsPrint::Header& FileHeader() const { return m_header; }

private:
    enum Pass { passBody, passMeasuring, passHeaderFooter };
    enum State {
        notBegun = 0, bodyText = 1, drawingHeader = 2, drawingFooter = 3, measuringHeader = 4,
        measuringFooter = 5, headerEnded = 6, footerEnded = 7, measureStopped = 8, pageEnded = 9,
        documentEnded = 10,
    };
    struct Block {
        int firstPage;
        int height;
        std::uint64_t position;
    };

    void resetLayout();
    bool replayUntilStop();
    bool executeOp(const KsPrint::Record& r);
    bool bad(const std::string& why);
    bool complete() const { return m_state >= headerEnded && m_state <= documentEnded; }
    bool drawing() const;   // output reaches the device
    bool measuringAny() const;

    // Page.
    bool ensurePageBegun();
    bool beginPage();
    bool endPage(bool explicitBreak);
    bool endDocument(const KsPrint::Record& r);
    bool drawFooter();
    bool replayBlock(const Block& block, State state);
    bool recordBlock(bool header);
    bool keepTogether(int mode, int lines);
    bool replayRepeatBlock();
    void drawPageFrame();
    bool drawRule(const KsPrint::Record& r);
    void lookUpBlocks();
    int areaTop() const;
    int bodyBottom() const;

    // Pictures and drawing records.
    bool beginPicture(const KsPrint::Record& r);
    void endPicture();
    bool freeOfOtherTexts(CKsTextColInfo& s, CClientDCDrawing& p, float x, float y, const std::string& text);
    void placePictureBesideText();
    bool drawRecord(const KsPrint::Record& r);

    // Text.
    CKsTextColInfo* column();
    CKsTextColInfo& stateOf(CKsColPointers& col);
    const CKsFontData* font(int number) const;
    int charWidth(int fontNumber, unsigned char c) const;
    int textWidth(int fontNumber, const std::string& text) const;
    bool addChar(unsigned char c, bool ordinary);
    bool addText(const std::string& text);
    bool wrapLine();
    bool newLine(bool output);
    bool flushLine(bool output);
    bool flushAllColumns();
    bool lineFits() const;
    bool drawLineText(std::size_t n, int start);
    bool printTextAtTab(const std::string& text, int tab, int alignment, bool heading = false,
                        const std::string& number = {}, const std::string& title = {});
    bool printHeading(const KsPrint::Record& r);
    bool defineTab(const KsPrint::Record& r, bool decimal);
    bool defineColumn(int id, int x, int width, int relativeTo);
    bool measure(const KsPrint::Record& r);
    void updateLineMetrics(CKsTextColInfo& s, int fontNumber);
    void listHeading(const std::string& number, const std::string& title);
    int printedPageNumber() const;
    bool appendContents(std::uint64_t at);

    int toX(int tenths) const;
    int toY(int tenths) const;

    CKsPrintTarget* m_file = nullptr;
    std::unique_ptr<CKsDiskFile> m_ownedFile;
    CKsPrintFile* m_writer = nullptr;
    KsPrint::Header m_header;
    KsDevice* m_dc = nullptr;
    // Pictures laid out with output off draw here: the same measures, nothing kept.
    std::unique_ptr<RecordingDevice> m_layoutDevice;
    KsPrintRequest m_request;
    KsDeviceMeasures m_measures;
    int m_baseLineHeight = 0;

    int m_topMargin = 0, m_bottomMargin = 0, m_leftMargin = 0, m_rightMargin = 0;
    bool m_frame = false;
    int m_framePen = 10, m_frameInsetX = 0, m_frameInsetY = 0;
    int m_state = notBegun;
    Pass m_pass = passBody;
    int m_currentPage = 1, m_highestReplayed = 0, m_lastPage = INT_MAX, m_targetPage = 0;
    int m_pageOffset = 1;
    std::string m_pagePrefix;
    bool m_success = true, m_outputRecord = true, m_damaged = false;
    std::vector<Block> m_headers, m_footers;
    std::optional<Block> m_pageHeader, m_pageFooter;
    std::uint64_t m_repeatPosition = 0;
    int m_repeatPage = 0;
    bool m_replayingRepeat = false;
    bool m_newPageAtChapter = false;
    bool m_headingWaiting = false;
    // Whether the page's body holds text or a picture: blank lines alone (those before the
    // chapter's heading after a page break) make no page of their own at a new chapter.
    bool m_bodyWritten = false;
    int m_keepMode = 0, m_keepAsked = 0, m_keepCounted = 0;
    std::string m_chapterTitle;
    std::map<int, CKsFontData> m_fonts;
    std::map<int, CKsColPointers> m_columns;
    std::map<int, CKsTabData> m_tabs;
    int m_currentColumn = -1;
    struct Slot {
        int widest = 0, running = 0;
    } m_slots[3];
    bool m_collecting = false;
    std::string m_contentsTitle;
    int m_contentsFonts[3] = {0, 0, 0};
    int m_contentsColumn = 0;
    std::vector<KsContentsEntry> m_headings;
    std::string m_error;
};
