// Print groups and print tables: records of a table binding as forms and as rows.
#include "KsPrintFile.h"

#include "KjoringRecord.h"
#include "KsColInfo.h"
#include "KsCountrySettings.h"
#include "KsRecord.h"
#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsViewInterfaces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Tab positions from the measuring slots, and tab bases.
constexpr int widestOfSlot0 = -19, widestOfSlot1 = -20, widestOfSlot2 = -21, fromLeftIndent = -5;
// Measuring: the running width starts at 0, the extra counts the font's average characters.
constexpr int measureFresh = 0x1 | 0x4;

std::string text(int id)
{
    return id ? KsStringTable::Load(id) : std::string();
}

bool isEnumerable(int type)
{
    return type == ksTypeByte || type == ksTypeInt;
}

// Numeric values stand right-aligned at the value's alignment tab.
bool isNumeric(int type, int textBase)
{
    return type == ksTypeLong || type == ksTypeFloat || type == ksTypeDouble || type == ksTypeRecord
        || (isEnumerable(type) && textBase == 0);
}

// The digits after the point of the field's format, plus 5 for an exponent format.
int formatDecimals(const CKsDataCell& cell)
{
    if (!cell.IsValid())
        return 0;
    std::string format;
    cell.GetRecord()->GetFieldFormat(format, cell.GetFieldId());
    const auto percent = format.find('%');
    if (percent == std::string::npos)
        return 0;
    const auto point = format.find('.', percent);
    int decimals = 0;
    if (point != std::string::npos)
        decimals = std::atoi(format.c_str() + point + 1);
    const auto conversion = format.find_first_of("eEfgG", percent);
    if (conversion != std::string::npos && (format[conversion] == 'e' || format[conversion] == 'E'))
        decimals += 5;
    return std::clamp(decimals, 0, 30);
}

std::string cellText(const CKsDataCell& cell, int textBase)
{
    if (!cell.IsValid())
        return {};
    return isEnumerable(cell.GetType()) && textBase ? cell.Format(0x11, textBase) : cell.Format(0x1, 0);
}

// The texts a column's width is measured from: its extreme values, and the longest of the texts
// its rows print, among them those the extremes pass over ("Ikke aktuelt", status and method texts).
std::vector<std::string> columnSamples(CKsSpreadInfo& binding, int field, int textBase, int rows)
{
    std::string low, high;
    binding.GetColumnExtremeTexts(field, low, high, textBase ? 0x10u : 0u, textBase);
    std::vector<std::string> texts;
    for (int row = 0; row < rows; ++row) {
        std::string s = cellText(binding.GetCell(field, row), textBase);
        if (!s.empty() && std::find(texts.begin(), texts.end(), s) == texts.end())
            texts.push_back(std::move(s));
    }
    constexpr std::size_t longest = 4;
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    if (texts.size() > longest)
        texts.resize(longest);
    texts.insert(texts.begin(), {low, high});
    return texts;
}
}

namespace {
// The narrowest paper a report is laid out for: A4 upright, its width in mm.
constexpr double paperWidthMm = 210.0;
// The page frame stands this far outside the margins, mm (the report's SetPageFrame).
constexpr double frameInsetMm = 2.0;
// Character widths in ems that the report's texts do not exceed on average: the regular data
// font's and the bold heads' (a proportional face's capitals and digits are the widest).
constexpr double dataCharEm = 0.6, headCharEm = 0.7;
constexpr int headFont = 7, dataFont = 10;
}

struct CTovPrintFile::GroupColumn {
    int field, label, symbol, unit, textBase;
};

struct CTovPrintFile::Group {
    int id;
    CKsSpreadInfo* binding;
    int title, level, labelSample, symbolSample, valueSample, unitSample;
    unsigned flags;
    std::vector<GroupColumn> columns;
    int labelTab = -1, symbolTab = -1, valueTab = -1, alignTab = -1, unitTab = -1;
    bool numeric = false;
    int decimals = 0;
};

struct CTovPrintFile::TableColumn {
    int field, explanation;
    int header[3];
    int widthSample, textBase;
    unsigned alignment;
    int headerTab = -1, valueTab = -1, align = 0;
};

struct CTovPrintFile::Table {
    int id;
    CKsSpreadInfo* binding;
    int title, level, rowNumberHeader, rowNumberHeaderRow, keyRow;
    unsigned flags;
    bool headerRowUsed[3] = {false, false, false};
    std::vector<TableColumn> columns;
    int firstTab = -1, endTab = -1, explanationTab = -1;
    std::vector<int> ownTabs;
    int rows = 0;
};

CTovPrintFile::CTovPrintFile() = default;

CTovPrintFile::~CTovPrintFile()
{
    // The last page is written while the report is still a report writer.
    try {
        if (IsOpen() && !IsFinished())
            Finish();
    } catch (...) {
    }
}

std::string CTovPrintFile::PadDecimals(const std::string& text, int n)
{
    // Only the number is padded: a unit after it (" %") stays behind the decimals; a text that
    // is no number (the over-limit mark "> 100.0") and an exponent form, whose exponent padding
    // would lengthen and so change the value, are printed as they are.
    if ((!text.empty() && text.front() == '>') || text.find_first_of("eE") != std::string::npos)
        return text;
    const char separator = KsCountry().GetDecimalChar();
    const auto last = text.find_last_of("0123456789");
    const std::size_t end = last == std::string::npos ? text.size() : last + 1;
    std::string out = text.substr(0, end);
    auto at = out.rfind(separator);
    if (at == std::string::npos) {
        out += separator;
        at = out.size() - 1;
    }
    while (static_cast<int>(out.size() - at - 1) < n)
        out += '0';
    return out + text.substr(end);
}

void CTovPrintFile::BeforeGroupValue(int, int, const CKsDataCell&) {}

bool CTovPrintFile::IsTableRowPrinted(int, CKsSpreadInfo*)
{
    return true;
}

int CTovPrintFile::AddGroup(CKsSpreadInfo* binding, int title, int level, int labelSample, int symbolSample,
                            int valueSample, int unitSample, unsigned flags)
{
    auto group = std::make_unique<Group>();
    *group = Group{m_nextGroup++, binding, title, level, labelSample, symbolSample, valueSample, unitSample, flags, {}};
    m_groups.push_back(std::move(group));
    return m_groups.back()->id;
}

void CTovPrintFile::AddGroupColumn(int groupId, int field, int label, int symbol, int unit, int textBase)
{
    for (auto& g : m_groups)
        if (g->id == groupId) {
            g->columns.push_back({field, label, symbol, unit, textBase});
            return;
        }
}

void CTovPrintFile::WriteGroups()
{
    std::vector<std::unique_ptr<Group>> groups;
    for (auto& g : m_groups)
        if (g->binding && g->binding->GetMainSource())
            groups.push_back(std::move(g));
    m_groups.clear();
    if (groups.empty())
        return;

    std::vector<int> tabs;
    auto tab = [&](int position, int relativeTo, int font, int count) {
        tabs.push_back(DefineTab(position, relativeTo, font, count));
        return tabs.back();
    };
    auto measureAll = [&](int font, int sample, int extra, const Group& g, int GroupColumn::*member) {
        ResetMeasure(0);
        if (sample) {
            MeasureTextRes(0, font, sample, extra, measureFresh);
            return;
        }
        for (const GroupColumn& c : g.columns)
            if (c.*member)
                MeasureTextRes(0, font, c.*member, extra, measureFresh);
    };

    int start = tab(0, fromLeftIndent, 0, 0);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        Group& g = *groups[k];
        g.labelTab = start;
        measureAll(9, g.labelSample, 2, g, &GroupColumn::label);
        g.symbolTab = tab(widestOfSlot0, g.labelTab, 9, 0);
        measureAll(9, g.symbolSample, 2, g, &GroupColumn::symbol);
        g.valueTab = tab(widestOfSlot0, g.symbolTab, 9, 0);
        int decimals = 0;
        for (const GroupColumn& c : g.columns) {
            const CKsDataCell cell = g.binding->GetCell(c.field, 0);
            if (!cell.IsValid())
                continue;
            if (isNumeric(cell.GetType(), c.textBase)) {
                g.numeric = true;
                decimals = std::max(decimals, formatDecimals(cell));
            }
        }
        ResetMeasure(0);
        for (const GroupColumn& c : g.columns) {
            const CKsDataCell cell = g.binding->GetCell(c.field, 0);
            std::string value = cellText(cell, c.textBase);
            if (decimals > 0 && cell.IsValid() && isNumeric(cell.GetType(), c.textBase))
                value = PadDecimals(value, decimals);
            MeasureText(0, 10, value, 2, measureFresh);
        }
        g.decimals = decimals;
        if (decimals > 0) {
            tabs.push_back(DefineDecimalTab(widestOfSlot0, g.valueTab, 10, -2, decimals));
            g.alignTab = tabs.back();
        } else {
            g.alignTab = tab(widestOfSlot0, g.valueTab, 10, -2);
        }
        if (g.valueSample) {
            ResetMeasure(0);
            MeasureTextRes(0, 10, g.valueSample, 2, measureFresh);
        }
        g.unitTab = tab(widestOfSlot0, g.valueTab, 10, 0);
        if (k + 1 < groups.size()) {
            measureAll(9, g.unitSample, 4, g, &GroupColumn::unit);
            start = tab(widestOfSlot0, g.unitTab, 9, 0);
        }
    }

    BeginKeepTogether(1, 0);
    bool titled = false;
    for (const auto& gp : groups) {
        const Group& g = *gp;
        if (!g.title)
            continue;
        const bool numbered = (g.flags & groupNumberedTitle) != 0;
        if (!titled)
            WriteNewLines(BlankLines(numbered && g.level == 0 ? 2 : 3));
        titled = true;
        if (numbered) {
            SelectReportFont(g.level == 0 ? 5 : 6);
            WriteHeadingEntry(text(g.title), g.level, g.labelTab, 0);
        } else {
            SelectReportFont(6);
            WriteTabTextRes(g.title, g.labelTab, 0);
        }
    }
    if (titled)
        WriteNewLines(1);

    std::size_t lines = 0;
    for (const auto& g : groups)
        lines = std::max(lines, g->columns.size());
    for (std::size_t i = 0; i < lines; ++i) {
        SelectReportFont(9);
        if (i == 0)
            WriteNewLines(BlankLines(5));
        for (const auto& gp : groups) {
            const Group& g = *gp;
            if (i >= g.columns.size())
                continue;
            const GroupColumn& c = g.columns[i];
            const CKsDataCell cell = g.binding->GetCell(c.field, 0);
            SelectReportFont(9);
            BeforeGroupValue(g.id, c.field, cell);
            if (c.label)
                WriteTabTextRes(c.label, g.labelTab, 0);
            if (c.symbol)
                WriteTabTextRes(c.symbol, g.symbolTab, 0);
            if (c.unit)
                WriteTabTextRes(c.unit, g.unitTab, 0);
            if (!cell.IsValid())
                continue;
            SelectReportFont(10);
            const bool over = cell.IsOverLimit();
            if (over)
                SetBkColor(highlightColour, false);
            const int type = cell.GetType();
            std::string value = cellText(cell, c.textBase);
            if (!g.numeric && !isNumeric(type, c.textBase)) {
                WriteTabText(value, g.valueTab, 0);
            } else {
                // Each value keeps its field's own format; the decimal tab lines the values up on
                // the separator (the group's decimals only widen the column).
                WriteTabText(value, g.alignTab, 1);
            }
            if (over)
                SetBkColor(normalColour, false);
            FlushPendingPicture();
        }
        if (i == 0)
            EndKeepTogether();
        WriteNewLines(1);
    }
    EndKeepTogether();
    for (int t : tabs)
        DeleteTab(t);
}

int CTovPrintFile::AddTable(CKsSpreadInfo* binding, int title, int level, int rowNumberHeader,
                            int rowNumberHeaderRow, int keyRow, unsigned flags)
{
    auto table = std::make_unique<Table>();
    table->id = m_nextTable++;
    table->binding = binding;
    table->title = title;
    table->level = level;
    table->rowNumberHeader = rowNumberHeader;
    table->rowNumberHeaderRow = std::clamp(rowNumberHeaderRow, 0, 2);
    table->keyRow = std::clamp(keyRow, 0, 2);
    table->flags = flags;
    m_tables.push_back(std::move(table));
    return m_tables.back()->id;
}

void CTovPrintFile::AddTableColumn(int tableId, int field, int explanation, int header1, int header2, int header3,
                                   int widthSample, int textBase, unsigned alignment)
{
    for (auto& t : m_tables) {
        if (t->id != tableId)
            continue;
        TableColumn c{field, explanation, {header1, header2, header3}, widthSample, textBase, alignment};
        for (int r = 0; r < 3; ++r)
            if (!text(c.header[r]).empty())
                t->headerRowUsed[r] = true;
        t->columns.push_back(c);
        return;
    }
}

void CTovPrintFile::writeTableHeader(Table& t)
{
    auto tab = [&](int position, int relativeTo, int font, int count) {
        t.ownTabs.push_back(DefineTab(position, relativeTo, font, count));
        return t.ownTabs.back();
    };
    int previous = -1;
    for (std::size_t k = 0; k < t.columns.size(); ++k) {
        TableColumn& c = t.columns[k];
        if (k == 0) {
            if (t.flags & tableRowNumbers) {
                // The widest row number is the record count itself.
                ResetMeasure(1);
                if (t.rowNumberHeader)
                    MeasureTextRes(1, 7, t.rowNumberHeader, 1, measureFresh);
                else
                    MeasureText(1, 10, std::to_string(t.rows), 1, measureFresh);
                c.headerTab = tab(widestOfSlot1, t.firstTab, 0, 0);
            } else {
                c.headerTab = t.firstTab;
            }
        } else {
            const TableColumn& p = t.columns[k - 1];
            if (p.widthSample) {
                ResetMeasure(1);
                MeasureTextRes(1, 7, p.widthSample, 1, measureFresh);
                c.headerTab = tab(widestOfSlot1, previous, 0, 0);
            } else {
                c.headerTab = tab(widestOfSlot2, previous, 0, 0);
            }
        }
        previous = c.headerTab;

        ResetMeasure(2);
        int type = -1;
        for (int row = 0; row < t.rows && type < 0; ++row) {
            const CKsDataCell cell = t.binding->GetCell(c.field, row);
            if (cell.IsValid())
                type = cell.GetType();
        }
        unsigned alignment = c.alignment & (alignLeft | alignRight | alignCentre);
        int decimals = 0;
        if (!alignment) {
            if ((isEnumerable(type) && c.textBase) || type == ksTypeBool || type == ksTypeText || type == ksTypeTime)
                alignment = alignLeft;
            else
                alignment = alignRight;
            if (type == ksTypeFloat || type == ksTypeDouble) {
                for (int row = 0; row < t.rows; ++row) {
                    const CKsDataCell cell = t.binding->GetCell(c.field, row);
                    if (cell.IsValid()) {
                        decimals = formatDecimals(cell);
                        break;
                    }
                }
            }
        }
        const bool decimalTab = (alignment & alignRight) && decimals > 0;
        const std::vector<std::string> samples = columnSamples(*t.binding, c.field, c.textBase, t.rows);
        const char separator = KsCountry().GetDecimalChar();
        // At a decimal tab a number's integer part (a text without separator: all of it) ends at
        // the tab, which stands the separator and the decimals left of the slot's widest.
        const std::string decimalPart = std::string(1, separator) + std::string(static_cast<std::size_t>(decimals), '0');
        for (const std::string& sample : samples) {
            if (!decimalTab)
                MeasureText(2, 10, sample, 1, measureFresh);
            else if (!sample.empty() && sample[0] != '*')
                MeasureText(2, 10, sample.substr(0, sample.rfind(separator)) + decimalPart, 1, measureFresh);
        }
        MeasureText(2, 10, "****", 1, measureFresh);
        for (int r = 0; r < 3; ++r)
            if (c.header[r])
                MeasureTextRes(2, 7, c.header[r], 1, measureFresh);

        if (alignment & alignLeft) {
            c.align = 0;
            c.valueTab = tab(0, c.headerTab, 10, 1);
        } else if (alignment & alignRight) {
            c.align = 1;
            if (decimalTab) {
                t.ownTabs.push_back(DefineDecimalTab(widestOfSlot2, c.headerTab, 10, 0, decimals));
                c.valueTab = t.ownTabs.back();
                // The separator and what follows it (decimals, " %"), or an overflow mark, stand
                // right of the tab: the column reaches past the widest of them.
                for (const std::string& sample : samples) {
                    const std::size_t at = sample.rfind(separator);
                    const std::string tail = !sample.empty() && sample[0] == '*' ? sample
                                             : at == std::string::npos         ? std::string()
                                                                               : sample.substr(at);
                    MeasureTabSpan(2, 10, c.headerTab, c.valueTab, 0, 0x1);
                    MeasureText(2, 10, tail, 1, 0x4);
                }
            } else {
                c.valueTab = tab(widestOfSlot2, c.headerTab, 0, 0);
            }
        } else {
            c.align = 2;
            c.valueTab = tab(widestOfSlot1, c.headerTab, 0, 0);
        }
    }
    t.endTab = previous >= 0 ? tab(widestOfSlot2, previous, 0, 0) : t.firstTab;
    if (HasLayoutSwitch(layoutExplanations) && !(t.flags & tableNoExplanations)) {
        ResetMeasure(0);
        for (const TableColumn& c : t.columns)
            if (c.explanation)
                MeasureText(0, 11, text(c.header[t.keyRow]) + ": ", 1, measureFresh);
        t.explanationTab = tab(widestOfSlot0, t.firstTab, 0, 0);
    }
}

double CTovPrintFile::fontEmMm(int font) const
{
    CKsRecordList* fonts = m_run ? m_run->GetFontList() : nullptr;
    auto* record = fonts && font < fonts->GetCount() ? dynamic_cast<CSkriftRecord*>(fonts->GetRecord(font)) : nullptr;
    if (!record)
        return 0.0;
    KsLogFont logFont;
    int tenthsOfPoint = 0;
    KsColorRef colour = 0;
    record->GetLogFont(logFont, tenthsOfPoint, colour);
    return std::max(tenthsOfPoint, 0) / 10.0 * 25.4 / 72.0;
}

double CTovPrintFile::columnWidthMm(const Table& t, const TableColumn* c) const
{
    // As the printer measures a column: its widest text and one average character more.
    const double data = fontEmMm(dataFont) * dataCharEm, head = fontEmMm(headFont) * headCharEm;
    auto heads = [&](std::initializer_list<int> ids) {
        double widest = 0.0;
        for (int id : ids)
            if (const std::string h = text(id); !h.empty())
                widest = std::max(widest, static_cast<double>(h.size() + 1) * head);
        return widest;
    };
    if (!c)
        return std::max(heads({t.rowNumberHeader}), static_cast<double>(std::to_string(t.rows).size() + 1) * data);
    // A number at a decimal tab: the longest integer part and the longest tail after the
    // separator, which may come from different rows.
    const char separator = KsCountry().GetDecimalChar();
    std::size_t widest = 4, integer = 0, tail = 0;
    for (const std::string& sample : columnSamples(*t.binding, c->field, c->textBase, t.rows)) {
        const std::size_t at = sample.rfind(separator);
        widest = std::max(widest, sample.size());
        integer = std::max(integer, at == std::string::npos ? sample.size() : at);
        tail = std::max(tail, at == std::string::npos ? std::size_t(0) : sample.size() - at);
    }
    widest = std::max(widest, integer + tail);
    return std::max(static_cast<double>(widest + 1) * data, heads({c->header[0], c->header[1], c->header[2]}));
}

std::vector<std::unique_ptr<CTovPrintFile::Table>> CTovPrintFile::splitToFit(const Table& t)
{
    std::vector<std::unique_ptr<Table>> parts;
    if (!m_run || fontEmMm(dataFont) <= 0.0)
        return parts;
    auto margin = [this](int field) {
        const float mm = m_run->GetFieldFloat(field);
        return std::isfinite(mm) ? std::clamp(std::trunc(static_cast<double>(mm)), 0.0, paperWidthMm) : 0.0;
    };
    const double available = paperWidthMm - margin(CKjoringRecord::fieldLeftMargin)
                             - margin(CKjoringRecord::fieldRightMargin)
                             - (HasLayoutSwitch(layoutPageFrame) ? 2.0 * frameInsetMm : 0.0);
    const double numbers = (t.flags & tableRowNumbers) ? columnWidthMm(t, nullptr) : 0.0;
    double used = 0.0;
    for (const TableColumn& c : t.columns) {
        const double width = columnWidthMm(t, &c);
        // A column wider than the paper alone stands in a part of its own.
        if (parts.empty() || (!parts.back()->columns.empty() && used + width > available)) {
            auto part = std::make_unique<Table>();
            part->id = m_nextTable++;
            part->binding = t.binding;
            part->title = parts.empty() ? t.title : 0;
            part->level = t.level;
            part->rowNumberHeader = t.rowNumberHeader;
            part->rowNumberHeaderRow = t.rowNumberHeaderRow;
            part->keyRow = t.keyRow;
            part->flags = t.flags & ~tableSplitToFit;
            parts.push_back(std::move(part));
            used = numbers;
        }
        Table& part = *parts.back();
        part.columns.push_back(c);
        for (int r = 0; r < 3; ++r)
            part.headerRowUsed[r] = part.headerRowUsed[r] || !text(c.header[r]).empty();
        used += width;
    }
    return parts;
}

void CTovPrintFile::WriteTables()
{
    std::vector<std::unique_ptr<Table>> tables;
    for (auto& t : m_tables)
        if (t->binding && t->binding->GetRowCount() > 0)
            tables.push_back(std::move(t));
    m_tables.clear();
    if (tables.empty())
        return;
    if (tables.size() == 1 && (tables.front()->flags & tableSplitToFit)) {
        tables.front()->rows = tables.front()->binding->GetRowCount();
        std::vector<std::unique_ptr<Table>> parts = splitToFit(*tables.front());
        if (parts.size() > 1) {
            for (auto& part : parts) {
                m_tables.push_back(std::move(part));
                WriteTables();
            }
            return;
        }
        tables.front()->flags &= ~tableSplitToFit;
    }

    std::vector<int> layoutTabs;
    for (std::size_t k = 0; k < tables.size(); ++k) {
        Table& t = *tables[k];
        t.rows = t.binding->GetRowCount();
        if (k == 0) {
            t.firstTab = DefineTab(0, fromLeftIndent, 0, 0);
        } else {
            const Table& p = *tables[k - 1];
            ResetMeasure(0);
            if (p.title)
                MeasureTextRes(0, (p.flags & tableNumberedTitle) && p.level == 0 ? 5 : 6, p.title, 4, measureFresh);
            MeasureTabSpan(0, 10, p.firstTab, p.endTab, 4, measureFresh);
            if (p.explanationTab >= 0)
                for (const TableColumn& c : p.columns)
                    if (c.explanation) {
                        MeasureTabSpan(0, 11, p.firstTab, p.explanationTab, 0, 0x1);
                        MeasureTextRes(0, 11, c.explanation, 0, 0);
                    }
            t.firstTab = DefineTab(widestOfSlot0, p.firstTab, 0, 0);
        }
        layoutTabs.push_back(t.firstTab);
        writeTableHeader(t);
    }

    BeginKeepTogether(1, 0);
    bool titled = false;
    for (const auto& tp : tables) {
        const Table& t = *tp;
        if (!t.title)
            continue;
        const bool numbered = (t.flags & tableNumberedTitle) != 0;
        if (!titled)
            WriteNewLines(BlankLines(numbered && t.level == 0 ? 2 : 3));
        titled = true;
        if (numbered) {
            SelectReportFont(t.level == 0 ? 5 : 6);
            WriteHeadingEntry(text(t.title), t.level, t.firstTab, 0);
        } else {
            SelectReportFont(6);
            WriteTabTextRes(t.title, t.firstTab, 0);
        }
    }
    if (titled)
        WriteNewLines(1);

    const bool repeat = HasLayoutSwitch(layoutRepeatTableHeads);
    bool repeatOpen = false;
    if (m_columnHeads) {
        for (int r = 0; r < 3; ++r) {
            bool used = false;
            for (const auto& t : tables)
                used = used || t->headerRowUsed[r] || ((t->flags & tableRowNumbers) && t->rowNumberHeader
                                                       && t->rowNumberHeaderRow == r);
            if (!used)
                continue;
            if (!repeatOpen) {
                if (repeat)
                    BeginRepeatBlock();
                repeatOpen = true;
                SelectReportFont(7);
                WriteNewLines(BlankLines(4));
            }
            for (const auto& tp : tables) {
                const Table& t = *tp;
                if ((t.flags & tableRowNumbers) && t.rowNumberHeader && t.rowNumberHeaderRow == r)
                    WriteTabTextRes(t.rowNumberHeader, t.firstTab, 0);
                for (const TableColumn& c : t.columns)
                    if (c.header[r])
                        WriteTabTextRes(c.header[r], c.headerTab, 0);
            }
            FlushPendingPicture();
            WriteNewLines(1);
        }
    }
    const bool repeated = repeat && repeatOpen;

    int rows = 0;
    for (const auto& t : tables)
        rows = std::max(rows, t->rows);
    // The printed lines, so that the last two stand together: a table never leaves its last row
    // alone on a page. With two lines the whole table stays with its title.
    std::vector<int> lines;
    for (int i = 0; i < rows; ++i)
        for (const auto& t : tables)
            if (i < t->rows && IsTableRowPrinted(i, t->binding)) {
                lines.push_back(i);
                break;
            }
    const int lastPair = lines.size() >= 2 ? lines[lines.size() - 2] : -1;
    const bool keptWhole = lines.size() <= 2;
    bool first = true;
    for (int i = 0; i < rows; ++i) {
        if (i == lastPair && !keptWhole)
            BeginKeepTogether(1, 2);
        bool printed = false;
        for (const auto& tp : tables) {
            Table& t = *tp;
            if (i >= t.rows || !IsTableRowPrinted(i, t.binding))
                continue;
            if (first) {
                if (repeated)
                    EndRepeatBlock();
                SelectReportFont(10);
                WriteNewLines(BlankLines(6));
            }
            SelectReportFont(10);
            printed = true;
            if (t.flags & tableRowNumbers)
                WriteTabText(std::to_string(i + 1), t.firstTab, 0);
            for (const TableColumn& c : t.columns) {
                const CKsDataCell cell = t.binding->GetCell(c.field, i);
                if (!cell.IsValid())
                    continue;
                const bool over = cell.IsOverLimit();
                if (over)
                    SetBkColor(highlightColour, false);
                WriteTabText(cellText(cell, c.textBase), c.valueTab, c.align);
                if (over)
                    SetBkColor(normalColour, false);
            }
            FlushPendingPicture();
            if (first && !keptWhole)
                EndKeepTogether();
            first = false;
        }
        if (keptWhole && printed && i == lines.back())
            EndKeepTogether();
        if (printed)
            WriteNewLines(1);
    }
    if (repeated) {
        EndRepeatBlock();
        ClearRepeatBlock();
        EndRepeatBlock();
        ClearRepeatBlock();
    }
    EndKeepTogether();

    Table& head = *tables.front();
    if (HasLayoutSwitch(layoutExplanations) && !(head.flags & tableNoExplanations) && head.explanationTab >= 0) {
        SelectReportFont(11);
        WriteNewLines(BlankLines(5));
        for (const TableColumn& c : head.columns) {
            if (!c.explanation)
                continue;
            WriteTabText(text(c.header[head.keyRow]) + ": ", head.firstTab, 0);
            WriteTabTextRes(c.explanation, head.explanationTab, 0);
            WriteNewLines(1);
        }
    }
    for (const auto& t : tables) {
        for (int id : t->ownTabs)
            DeleteTab(id);
    }
    for (int id : layoutTabs)
        DeleteTab(id);
}
