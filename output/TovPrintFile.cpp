// The report's page setup from the run record's layout, and its last page.
#include "KsPrintFile.h"

#include "KjoringRecord.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsIniFile.h"
#include "KsStringTable.h"
#include "KsText.h"
#include "KsTime.h"
#include "OutputTexts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace T = KsOutputText;

namespace {
// Header switches that make a header; the page number and the date alone make none.
constexpr std::int32_t headerCompany = 0x40000, headerProject = 0x80000, headerDocument = 0x100000,
                       headerModule = 0x200000, headerChapter = 0x400000, headerLineBefore = 0x800000,
                       headerLineAfter = 0x1000000, headerPageNumber = 0x10000, headerDate = 0x20000;
constexpr std::int32_t footerText = 0x2000000, footerLineBefore = 0x4000000, footerLineAfter = 0x8000000,
                       footerDocument = 0x10000000;
constexpr std::int32_t frontCompany = 0x40, frontAddress = 0x80, frontProject = 0x100, frontDocument = 0x200,
                       frontDate = 0x400, frontTime = 0x800, frontSignature = 0x1000, frontProgram = 0x2000,
                       frontDocumentId = 0x4000, lastPageText = 0x8000;
// Tab bases of rules: the column's left and right edges.
constexpr int ruleLeft = -14, ruleRight = -15;
// Measured widths as a tab position, relative to the column's left indent.
constexpr int widestOfSlot0 = -19, fromLeftIndent = -5;

// A length of the layout in mm as whole millimetres in tenths; a damaged value counts as 0.
int wholeMillimetres(float mm)
{
    if (!std::isfinite(mm))
        return 0;
    return static_cast<int>(std::clamp(mm, -10000.0f, 10000.0f)) * 10;
}

std::string programNameAndVersion()
{
    return KsFillPlaceholders(KsStringTable::Load(27009),
                              {KsStringTable::Load(57344), std::to_string(KsProgramInfo::Running().version)});
}
}


int CTovPrintFile::BlankLines(int entry) const
{
    return entry >= 0 && entry < static_cast<int>(m_blank.size()) ? m_blank[static_cast<std::size_t>(entry)] : 0;
}

bool CTovPrintFile::SetLayoutSwitch(std::int32_t bit, bool on)
{
    const bool was = HasLayoutSwitch(bit);
    m_layout = on ? m_layout | bit : m_layout & ~bit;
    return was;
}

bool CTovPrintFile::SetColumnHeads(bool on)
{
    const bool was = m_columnHeads;
    m_columnHeads = on;
    return was;
}

std::string CTovPrintFile::documentPath() const
{
    CTovDocument* document = m_run ? m_run->GetDocument() : nullptr;
    return document ? document->GetPathName() : std::string();
}

void CTovPrintFile::PageSetup()
{
    if (!m_run)
        return;
    WriteLayout();
    WriteFonts();
    WriteHeaderBlock();
    WriteFooterBlock();
    WriteFrontPage();
    WriteContentsRequest();
}

void CTovPrintFile::BeforeFinish()
{
    if (m_run)
        WriteLastPage();
}

void CTovPrintFile::WriteLayout()
{
    const std::int32_t flag = m_run->GetFieldInt(CKjoringRecord::fieldFlag);
    m_layout = flag & 0x3F;
    m_pagePending = (flag & headerPageNumber) != 0;
    m_datePending = (flag & headerDate) != 0;
    SetMargin(2, wholeMillimetres(m_run->GetFieldFloat(CKjoringRecord::fieldTopMargin)));
    SetMargin(3, wholeMillimetres(m_run->GetFieldFloat(CKjoringRecord::fieldBottomMargin)));
    SetMargin(0, wholeMillimetres(m_run->GetFieldFloat(CKjoringRecord::fieldLeftMargin)));
    SetMargin(1, wholeMillimetres(m_run->GetFieldFloat(CKjoringRecord::fieldRightMargin)));
    // Rounded, not truncated: 0.35 mm is 34.999... hundredths in binary.
    const double pen = m_run->GetFieldFloat(CKjoringRecord::fieldPenWidth);
    m_penWidth = std::isfinite(pen) ? static_cast<int>(std::lround(std::clamp(pen * 100.0, 0.0, 100000.0))) : 0;
    if (flag & layoutPageFrame)
        SetPageFrame(m_penWidth, 20, 20);
    if (flag & headerPageNumber) {
        SetPageNumberStart(m_run->GetFieldInt(CKjoringRecord::fieldPageNumberStart));
        SetPageNumberPrefix(m_run->GetFieldString(CKjoringRecord::fieldPageNumberPrefix));
    }
    m_mainColumn = DefineColumn(0, -13, -12);
    SelectColumn(m_mainColumn);
    SetNewPageAtChapter((flag & layoutNewPageAtChapter) != 0);
}

void CTovPrintFile::WriteFonts()
{
    if (CKsRecordList* fonts = m_run->GetFontList()) {
        for (int i = 0; i < fonts->GetCount(); ++i) {
            auto* record = dynamic_cast<CSkriftRecord*>(fonts->GetRecord(i));
            if (!record)
                continue;
            KsLogFont font;
            int size = 0;
            KsColorRef colour = 0;
            record->GetLogFont(font, size, colour);
            DefineFont(font, size, colour);
        }
    }
    m_blank.clear();
    if (CKsRecordList* blanks = m_run->GetBlankLineList()) {
        for (int i = 0; i < blanks->GetCount(); ++i) {
            auto* record = dynamic_cast<CBlankeRecord*>(blanks->GetRecord(i));
            m_blank.push_back(record ? record->GetValue() : 0);
            SetBlankLines(i, m_blank.back());
        }
    }
}

void CTovPrintFile::WriteDateAndPageNumber()
{
    if (m_datePending) {
        SelectReportFont(3);
        SetAlignment(2);
        std::string date, time;
        const KsTime now = KsTime::Now();
        KsCountry().FormatDate(now, date, KsCountry().GetShortDateFormat());
        KsCountry().FormatTime(now, time);
        WriteText(date + "  " + time);
        SetAlignment(0);
        m_datePending = false;
    }
    if (m_pagePending) {
        SelectReportFont(3);
        SetAlignment(1);
        WritePageNumber();
        SetAlignment(0);
        m_pagePending = false;
    }
}

void CTovPrintFile::WriteHeaderBlock()
{
    const std::int32_t flag = m_run->GetFieldInt(CKjoringRecord::fieldFlag);
    const bool frame = (flag & layoutPageFrame) != 0;
    const bool lineBefore = (flag & headerLineBefore) && !frame;
    if (!(flag & (headerCompany | headerProject | headerDocument | headerModule | headerChapter | headerLineAfter))
        && !lineBefore)
        return;
    BeginHeaderBlock();
    SelectColumn(m_mainColumn);
    SelectReportFont(3);
    if (lineBefore) {
        WriteRule(ruleLeft, ruleRight, m_penWidth, 0);
        WriteNewLines(1);
    }
    const std::pair<std::int32_t, std::string> lines[] = {
        {headerCompany, (flag & headerCompany) ? CKlaroIniFile().GetName() : std::string()},
        {headerProject, m_run->GetFieldString(CKjoringRecord::fieldProjectHeader)},
        {headerDocument, m_run->GetFieldString(CKjoringRecord::fieldDocumentHeader)},
    };
    for (const auto& [bit, text] : lines) {
        if (!(flag & bit) || text.empty())
            continue;
        WriteText(text);
        WriteDateAndPageNumber();
        WriteNewLines(1);
    }
    if (flag & headerModule) {
        ResetMeasure(0);
        MeasureTextRes(0, 9, T::programModule, 1, 0x1 | 0x4);
        const int tab = DefineTab(widestOfSlot0, fromLeftIndent, 9, 0);
        WriteTextRes(T::programModule);
        WriteTabText(programNameAndVersion(), tab, 0);
        WriteDateAndPageNumber();
        WriteNewLines(1);
        DeleteTab(tab);
    }
    if (flag & headerChapter) {
        WriteChapterTitle(-1, 0);
        WriteDateAndPageNumber();
        WriteNewLines(1);
    }
    if (flag & headerLineAfter) {
        WriteRule(ruleLeft, ruleRight, m_penWidth, 0);
        WriteNewLines(1);
    }
    WriteDateAndPageNumber();
    WriteNewLines(BlankLines(0));
    EndHeaderBlock();
}

void CTovPrintFile::WriteFooterBlock()
{
    const std::int32_t flag = m_run->GetFieldInt(CKjoringRecord::fieldFlag);
    const bool frame = (flag & layoutPageFrame) != 0;
    const bool lineAfter = (flag & footerLineAfter) && !frame;
    if (!(flag & (footerText | footerLineBefore | footerDocument)) && !lineAfter)
        return;
    BeginFooterBlock();
    SelectColumn(m_mainColumn);
    SelectReportFont(4);
    WriteNewLines(BlankLines(1));
    if (flag & footerLineBefore) {
        WriteRule(ruleLeft, ruleRight, m_penWidth, 0);
        WriteNewLines(1);
    }
    const std::string text = m_run->GetFieldString(CKjoringRecord::fieldFooterText);
    if ((flag & footerText) && !text.empty()) {
        WriteText(text);
        WriteNewLines(1);
    }
    if (flag & footerDocument) {
        SetAlignment(1);
        WriteText(documentPath());
        SetAlignment(0);
        WriteNewLines(1);
    }
    if (lineAfter)
        WriteRule(ruleLeft, ruleRight, m_penWidth, 0);
    EndFooterBlock();
}

void CTovPrintFile::WriteFrontPage()
{
    const std::int32_t flag = m_run->GetFieldInt(CKjoringRecord::fieldFlag);
    if (!(flag & (frontCompany | frontAddress | frontProject | frontDate | frontTime | frontSignature | frontProgram
                  | frontDocumentId)))
        return;
    CKlaroIniFile company;
    if (flag & frontCompany) {
        const std::string name = company.GetName();
        if (!name.empty()) {
            SelectReportFont(0);
            WriteText(name);
            WriteNewLines(1);
        }
    }
    // Labels measured into slot 0 with the font's extra characters; the tab stands at the widest.
    auto labelTab = [this](int font, std::initializer_list<int> labels, int extra) {
        ResetMeasure(0);
        for (int id : labels)
            MeasureTextRes(0, font, id, extra, 0x1 | 0x4);
        return DefineTab(widestOfSlot0, fromLeftIndent, font, 0);
    };
    if (flag & frontAddress) {
        SelectReportFont(1);
        for (const std::string& line : {company.GetAddress1(), company.GetAddress2(), company.GetPostalPlace()}) {
            if (line.empty())
                continue;
            WriteText(line);
            WriteNewLines(1);
        }
        const int tab = labelTab(1, {T::phone, T::fax}, 1);
        for (const auto& [label, number] : {std::pair{T::phone, company.GetPhone()}, std::pair{T::fax, company.GetFax()}}) {
            if (number.empty())
                continue;
            WriteTextRes(label);
            WriteTabText(number, tab, 0);
            WriteNewLines(1);
        }
        DeleteTab(tab);
    }
    const std::pair<std::int32_t, int> headings[] = {{frontProject, CKjoringRecord::fieldProjectFirstPage},
                                                     {frontDocument, CKjoringRecord::fieldDocumentFirstPage}};
    for (const auto& [bit, field] : headings) {
        const std::string text = m_run->GetFieldString(field);
        if (!(flag & bit) || text.empty())
            continue;
        SelectReportFont(2);
        WriteNewLines(BlankLines(2));
        WriteText(text);
        WriteNewLines(1);
    }
    std::vector<std::pair<int, std::string>> stamps;
    const KsTime now = KsTime::Now();
    if (flag & frontDate) {
        // A country that gives no long date format (a locale has none) dates by its short one.
        const CKsCountrySettings& country = KsCountry();
        std::string date;
        country.FormatDate(now, date, country.GetLongDateFormat().empty() ? country.GetShortDateFormat()
                                                                          : country.GetLongDateFormat());
        stamps.emplace_back(T::date, date);
    }
    if (flag & frontTime) {
        std::string time;
        KsCountry().FormatTime(now, time);
        stamps.emplace_back(T::time, time);
    }
    if (flag & frontSignature)
        stamps.emplace_back(T::signature, m_run->GetFieldString(CKjoringRecord::fieldSignature));
    if (!stamps.empty()) {
        ResetMeasure(0);
        for (const auto& stamp : stamps)
            MeasureTextRes(0, 9, stamp.first, 1, 0x1 | 0x4);
        const int tab = DefineTab(widestOfSlot0, fromLeftIndent, 9, 0);
        SelectReportFont(9);
        WriteNewLines(BlankLines(2));
        for (const auto& [label, value] : stamps) {
            SelectReportFont(9);
            WriteTextRes(label);
            SelectReportFont(10);
            WriteTabText(value, tab, 0);
            WriteNewLines(1);
        }
        DeleteTab(tab);
    }
    if (flag & frontProgram) {
        const int tab = labelTab(9, {T::programSystem, T::programModule, T::standard}, 1);
        SelectReportFont(9);
        WriteNewLines(BlankLines(2));
        WriteTextRes(T::maker);
        WriteNewLines(1);
        std::string standard;
        m_run->GetStandardName(standard);
        const std::pair<int, std::string> lines[] = {{T::programSystem, KsStringTable::Load(27008)},
                                                     {T::programModule, programNameAndVersion()},
                                                     {T::standard, standard}};
        for (const auto& [label, value] : lines) {
            SelectReportFont(9);
            WriteTextRes(label);
            SelectReportFont(10);
            WriteTabText(value, tab, 0);
            WriteNewLines(1);
        }
        SelectReportFont(9);
        WriteTextRes(27010);
        WriteNewLines(1);
        DeleteTab(tab);
    }
    if (flag & frontDocumentId) {
        const int tab = labelTab(9, {T::document}, 1);
        SelectReportFont(9);
        WriteNewLines(BlankLines(2));
        WriteTextRes(T::document);
        SelectReportFont(10);
        WriteTabText(documentPath(), tab, 0);
        WriteNewLines(1);
        DeleteTab(tab);
    }
    std::string note;
    m_run->GetReportNote(note);
    if (!note.empty()) {
        SelectReportFont(2);
        WriteNewLines(BlankLines(2));
        WriteText(note);
        WriteNewLines(1);
    }
    WritePageBreak();
}

void CTovPrintFile::WriteContentsRequest()
{
    if (m_layout & layoutContents)
        BeginContents(KsStringTable::Load(T::contentsTitle), 5, 8, 9, m_mainColumn);
}

void CTovPrintFile::WriteLastPage()
{
    const std::int32_t flag = m_run->GetFieldInt(CKjoringRecord::fieldFlag);
    const std::string text = m_run->GetFieldString(CKjoringRecord::fieldLastPageText);
    if (!(flag & lastPageText) || text.empty())
        return;
    // No title clears the chapter title of the headers from here on.
    WriteHeadingEntry(std::string(), -1, -1, 0);
    SelectReportFont(9);
    WriteNewLines(1);
    WriteNewLines(BlankLines(2));
    WriteText(text);
    WriteNewLines(1);
}
