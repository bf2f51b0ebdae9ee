#include "KsSpreadControl.h"
#include "KsTypedValueCheck.h"

#include "KsDataObject.h"
#include "KsDataSource.h"
#include "KsDestinations.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "KsUpdateHints.h"
#include "KsUserInterface.h"

#include <algorithm>
#include <utility>
#include <cctype>
#include <set>

namespace {
// A bulk change told to the document's views, ended on every path.
class BulkChange {
public:
    BulkChange(CTovDocument* document, std::intptr_t flags) : m_pDocument(document), m_nFlags(flags)
    {
        if (m_pDocument)
            m_pDocument->SendToAllViews(KsViewMsg::bulkChangeBegins, 0, m_nFlags);
    }
    ~BulkChange()
    {
        if (m_pDocument)
            m_pDocument->SendToAllViews(KsViewMsg::bulkChangeEnded, 0, m_nFlags);
    }
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;

private:
    CTovDocument* m_pDocument;
    std::intptr_t m_nFlags;
};

// A flag set for a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

bool equalNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isWholeRowBlock(const KsGridBlock& b, int colCount)
{
    return (b.firstCol <= 0 && b.lastCol == -1) || (b.firstCol == 1 && b.lastCol == colCount);
}
}

CSpreadControl::CSpreadControl(KsGrid* grid) : m_pGrid(grid) {}

CSpreadControl::~CSpreadControl()
{
    if (!m_pInfo)
        return;
    for (const Column& c : m_columns)
        if (c.infoColumn >= 0 && !m_bNeedsBinding)
            m_pInfo->ConnectColumn(c.infoColumn, nullptr);
    if (m_pInfo->GetDestination() == m_pDestination.get())
        m_pInfo->SetDestination(nullptr);
    if (m_pInfo->GetOwnerWindow() == this)
        m_pInfo->SetOwnerWindow(nullptr);
}

void CSpreadControl::SetSpreadInfo(CKsSpreadInfo* info)
{
    m_pInfo = info;
    m_bNeedsBinding = true;
    if (!info)
        return;
    m_pDestination = std::make_unique<CKsWndDestination>(this, -1);
    info->SetDestination(m_pDestination.get());
    if (!info->GetOwnerWindow())
        info->SetOwnerWindow(this);
}

void CSpreadControl::SetColumnCount(int columns)
{
    m_columns.resize(static_cast<std::size_t>(std::max(columns, 0)));
}

CSpreadControl::Column* CSpreadControl::GetColumn(int col)
{
    if (col < 1 || col > static_cast<int>(m_columns.size()))
        return nullptr;
    return &m_columns[static_cast<std::size_t>(col - 1)];
}

void CSpreadControl::SetColumnBinding(int col, int promptId, int infoColumn)
{
    if (col > static_cast<int>(m_columns.size()))
        SetColumnCount(col);
    if (Column* c = GetColumn(col)) {
        c->promptId = promptId;
        c->infoColumn = infoColumn;
        m_bNeedsBinding = true;
    }
}

void CSpreadControl::SetColumnChoiceMode(int col, bool on)
{
    if (Column* c = GetColumn(col))
        c->flags = on ? (c->flags | choiceMode) : (c->flags & ~choiceMode);
}

void CSpreadControl::SetColumnUnfiltered(int col, bool on)
{
    if (Column* c = GetColumn(col))
        c->flags = on ? (c->flags | unfiltered) : (c->flags & ~unfiltered);
}

void CSpreadControl::AddColumnChoice(int col, int id, const std::string& text)
{
    Column* c = GetColumn(col);
    if (!c)
        return;
    if (!c->choices)
        c->choices = std::make_unique<CKsStringMap>();
    c->choices->Add(id, text);
    c->flags |= ownChoices;
}

void CSpreadControl::ApplyColumnChoices(int col)
{
    Column* c = GetColumn(col);
    if (!c)
        return;
    std::vector<std::string> items;
    if (c->choices)
        for (int i = 0; i < c->choices->GetCount(); ++i)
            items.push_back(c->choices->GetTextAt(i));
    m_pGrid->SetChoices(col, items);
}

void CSpreadControl::ClearColumnChoices(int col)
{
    Column* c = GetColumn(col);
    if (!c)
        return;
    c->choices.reset();
    c->flags &= ~ownChoices;
    m_pGrid->SetChoices(col, {});
}

int CSpreadControl::GetColumnPrompt(int col) const
{
    return col >= 1 && col <= static_cast<int>(m_columns.size()) ? m_columns[static_cast<std::size_t>(col - 1)].promptId : 0;
}

const CKsEditData* CSpreadControl::GetColumnEditData(int col) const
{
    return col >= 1 && col <= static_cast<int>(m_columns.size()) ? &m_columns[static_cast<std::size_t>(col - 1)].edit
                                                                 : nullptr;
}

CTovDocument* CSpreadControl::GetDocument() const
{
    return m_pInfo ? m_pInfo->GetDocument() : nullptr;
}

CKsUndoList* CSpreadControl::GetUndoList() const
{
    CTovDocument* document = GetDocument();
    return document ? document->GetUndoList() : nullptr;
}

std::intptr_t CSpreadControl::AskOwner(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    return m_pOwner ? m_pOwner->OnViewMessage(message, wParam, lParam) : 0;
}

bool CSpreadControl::IsEditableType(int col) const
{
    const int type = m_pGrid->GetCellType(col);
    return (type >= KsGrid::typeText && type <= KsGrid::typeReal) || type == KsGrid::typeCombo;
}

// Connecting ---------------------------------------------------------------------------------------

void CSpreadControl::ConnectColumns()
{
    if (!m_pInfo)
        return;
    CKsDataSource* source = m_pInfo->GetMainSource();
    CKsUndoList* undo = GetUndoList();
    // Every column needs a cell to describe: an empty list gets a temporary record at its head.
    // Undo is suspended, so no undo item can name it, and nobody hears of it.
    KsUndoCounterScope suspended(undo, &CKsUndoList::m_nSuspendCount);
    KsNotifyChangesOff quiet;
    auto* list = dynamic_cast<CKsRecordList*>(source);
    CKsRecord* temporary = nullptr;
    if (list && list->GetCount() == 0) {
        list->Add(false, 0, nullptr);
        temporary = list->GetRecord(0);
    }
    unsigned mask = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column& c = m_columns[i];
        const int col = static_cast<int>(i) + 1;
        if (c.infoColumn < 0)
            continue;
        m_pInfo->ConnectColumn(c.infoColumn, std::make_unique<CKsSpreadDestination>(this, col, -1));
        const CKsDataCell cell = m_pInfo->GetCell(c.infoColumn, 0);
        c.edit.SetupFromCell(cell, m_pInfo->IsPositionColumn(c.infoColumn) ? m_pInfo->GetColumnList(c.infoColumn)
                                                                             : nullptr);
        if (cell.GetRecord())
            mask |= cell.GetStateMask();
    }
    if (temporary)
        list->RemoveAtIndex(0, 0, nullptr);
    m_bNeedsBinding = false;
    if (mask)
        AskOwner(KsViewMsg::fieldStateMask, mask, 0);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        const bool still = IsReadOnly() || m_pGrid->GetCellType(col) == KsGrid::typeStatic;
        for (int row = 1; row <= m_pGrid->GetRowCount(); ++row)
            m_pGrid->SetShade(col, row, still ? KsCellShade::readOnly : KsCellShade::window);
    }
}

// Rows -------------------------------------------------------------------------------------------

int CSpreadControl::GetWantedRowCount()
{
    if (!m_pInfo || !m_pInfo->GetMainSource())
        return 1;
    CKsDataSource* source = m_pInfo->GetMainSource();
    int rows = source->GetCount();
    if ((m_nOptions & canAppend) && !IsReadOnly() && m_pInfo->CanAddRow(rows))
        ++rows;
    return std::min(rows, std::max(source->GetMaxCount(), source->GetCount()));
}

void CSpreadControl::UpdateRowCount()
{
    m_pGrid->SetEditing(false);
    const int rows = GetWantedRowCount();
    m_pGrid->SetRowCount(rows);
    const int records = m_pInfo && m_pInfo->GetMainSource() ? m_pInfo->GetMainSource()->GetCount() : 0;
    if (rows > records)
        for (int col = 1; col <= m_pGrid->GetColCount(); ++col)
            m_pGrid->SetCellText(col, rows, std::string());
    m_pGrid->Relayout();
}

void CSpreadControl::Refresh()
{
    if (m_bNeedsBinding)
        ConnectColumns();
    UpdateRowCount();
    FillRows(1, m_pGrid->GetRowCount());
}

void CSpreadControl::FillRows(int first, int count)
{
    if (!m_pInfo || m_nSuspended > 0)
        return;
    if (m_bNeedsBinding)
        ConnectColumns();
    const int records = m_pInfo->GetRowCount();
    const int last = std::min(first + count - 1, records);
    for (int row = first; row <= last; ++row)
        for (int col = 1; col <= m_pGrid->GetColCount(); ++col)
            ShowCell(col, row);
}

void CSpreadControl::ShowCell(int col, int row)
{
    m_typed.erase({col, row});
    std::string text;
    const bool over = GetCellDisplayText(text, col, row);
    m_pGrid->SetCellText(col, row, text);
    KsCellShade shade = KsCellShade::window;
    if (over)
        shade = KsCellShade::warning;
    else if (col == m_nMarkedCol && row == m_nMarkedRow)
        shade = KsCellShade::disabled;
    else if (IsReadOnly() || m_pGrid->GetCellType(col) == KsGrid::typeStatic)
        shade = KsCellShade::readOnly;
    m_pGrid->SetShade(col, row, shade);
}

std::string CSpreadControl::TypedCellText(int col, int row) const
{
    std::string text = m_pGrid->GetCellText(col, row);
    const auto it = m_typed.find({col, row});
    return it != m_typed.end() && it->second.shown == text ? it->second.typed : text;
}

bool CSpreadControl::IsSpareRow(int row)
{
    CKsDataSource* source = m_pInfo ? m_pInfo->GetMainSource() : nullptr;
    return source && !IsReadOnly() && row > source->GetCount() && row <= m_pGrid->GetRowCount();
}

bool CSpreadControl::HasRecordAt(int col, int row)
{
    const Column* c = GetColumn(col);
    if (!m_pInfo || !c || c->infoColumn < 0)
        return m_pInfo && row >= 1 && row <= m_pInfo->GetRowCount();
    return m_pInfo->GetCell(c->infoColumn, row - 1).GetRecord() != nullptr;
}

bool CSpreadControl::GetCellDisplayText(std::string& text, int col, int row)
{
    text.clear();
    if (!m_bValuesShown)
        return false;
    const Column* c = GetColumn(col);
    if (!m_pInfo || !c || c->infoColumn < 0)
        return false;
    const CKsDataCell cell = m_pInfo->GetCell(c->infoColumn, row - 1);
    if (!cell.GetRecord())
        return false;
    if (c->flags & choiceMode) {
        std::int32_t value = 0;
        cell.GetInt(value);
        if ((c->flags & ownChoices) && c->choices) {
            text = c->choices->GetText(value);
        } else {
            const std::vector<std::string> items = m_pGrid->GetChoices(col);
            if (value >= 0 && value < static_cast<int>(items.size()))
                text = items[static_cast<std::size_t>(value)];
        }
        return false;
    }
    text = cell.Format(0x1, 0);
    return cell.IsOverLimit();
}

// Editing ----------------------------------------------------------------------------------------

bool CSpreadControl::OnKey(int key, int selectionStart, int selectionEnd)
{
    // A read-only table swallows every key without a word.
    if (IsReadOnly())
        return false;
    if (CKsEditData::IsControlKey(key))
        return true;
    const int col = m_pGrid->GetActiveCol();
    Column* c = GetColumn(col);
    if (!c || (c->flags & unfiltered))
        return true;
    std::string text = m_pGrid->GetCellText(col, m_pGrid->GetActiveRow());
    CKsEditData::RemoveSelection(text, selectionStart, selectionEnd);
    bool allowed = true;
    const int type = c->edit.GetValueType();
    switch (type) {
    case CKsEditData::text: allowed = c->edit.IsTextKeyAllowed(key); break;
    case CKsEditData::typeInt:
    case CKsEditData::typeLong: allowed = CKsEditData::IsIntegerKeyAllowed(key, selectionStart, text); break;
    case CKsEditData::typeFloat:
    case CKsEditData::typeDouble: allowed = CKsEditData::IsRealKeyAllowed(key, selectionStart, text); break;
    case CKsEditData::date:
    case CKsEditData::time: allowed = CKsEditData::IsDateTimeKeyAllowed(key); break;
    default: break;
    }
    const bool number = type == CKsEditData::typeInt || type == CKsEditData::typeLong ||
                        type == CKsEditData::typeFloat || type == CKsEditData::typeDouble;
    // Once a key is refused, the keys that follow go into the typing as the user meant it.
    if (number && (!allowed || !m_refusedTyping.empty()) && key < 0x80) {
        if (m_refusedTyping.empty()) {
            m_refusedTyping = text;
            m_nRefusedCaret = std::clamp(selectionStart, 0, static_cast<int>(text.size()));
        }
        m_refusedTyping.insert(static_cast<std::size_t>(m_nRefusedCaret), 1, static_cast<char>(key));
        ++m_nRefusedCaret;
    }
    if (allowed)
        return true;
    if (AskOwner(KsViewMsg::keyRejected, 0, 0) == 0)
        m_pGrid->Beep();
    return false;
}

bool CSpreadControl::OnLeaveCell(int col, int row, int newCol, int newRow)
{
    if (m_bLeaving)
        return true;
    FlagScope guard(m_bLeaving);
    // Keys a number refused: the user hears why, and the cell keeps its value.
    if (const std::string refused = std::exchange(m_refusedTyping, std::string()); !refused.empty() && !IsReadOnly()) {
        // While the message names the typing, the cell shows it too.
        m_pGrid->SetCellText(col, row, refused);
        if (Column* c = GetColumn(col))
            c->edit.ReportRefusedKeys(refused);
        m_bDirty = false;
        m_typed.erase({col, row});
        if (HasRecordAt(col, row))
            ShowCell(col, row);
        else
            m_pGrid->SetCellText(col, row, std::string());
    }
    if (!IsReadOnly() && m_bDirty && !CKsEditData::IsLimitsDialogOpen()) {
        // The form checks the text (it sends 32780 back to the table); no form: the table itself.
        const std::intptr_t veto = m_pOwner ? AskOwner(KsViewMsg::checkControl, 0, reinterpret_cast<std::intptr_t>(static_cast<KsViewSink*>(this))) : !ValidateActiveCell(true);
        const bool formReadOnly = AskOwner(KsViewMsg::isFormReadOnly, 0, 0) != 0;
        if (veto) {
            // An empty cell that is not stored shows the record's value again: the table never
            // shows a blank over a stored value.
            if (m_pGrid->GetCellText(col, row).empty()) {
                m_bDirty = false;
                if (HasRecordAt(col, row))
                    ShowCell(col, row);
            }
            return false;
        }
        if (std::exchange(m_bTypedRefused, false)) {
            // Refused where it was typed: nothing is stored or made, and the cell shows its value
            // again (the spare row nothing).
            m_bDirty = false;
            if (HasRecordAt(col, row))
                ShowCell(col, row);
            else
                m_pGrid->SetCellText(col, row, std::string());
        } else if (!formReadOnly) {
            CTovDocument* document = GetDocument();
            CKsUndoList* undo = GetUndoList();
            const bool ownAction = undo && !undo->IsRecording();
            KsUndoActionScope action(undo, undoWrite);
            BulkChange bulk(document, 8);
            bool stored = true;
            bool inserted = false;
            if (m_pInfo && !HasRecordAt(col, row)) {
                const std::string typed = m_pGrid->GetCellText(col, row);
                auto kept = m_typed.extract({col, row});
                stored = inserted = InsertRowAt(col, row) != 0;
                if (stored) {
                    m_pGrid->SetCellText(col, row, typed);
                    if (kept)
                        m_typed.insert(std::move(kept));
                }
            }
            if (stored) {
                m_bRefused = false;
                StoreCell(col, row);
                // A row made for a value its record refuses goes again: the refusal keeps nothing.
                const bool withdrawn = inserted && m_bRefused && ownAction;
                if (withdrawn) {
                    undo->AbortAction();
                    UpdateRowCount();
                    FillRows(1, m_pGrid->GetRowCount());
                } else if (m_pInfo && m_pInfo->GetSubRecordFlag()) {
                    if (document)
                        document->SendToAllViews(KsViewMsg::showDataAgain, 0, reinterpret_cast<std::intptr_t>(this));
                    m_pInfo->ClearSubRecordFlag();
                }
                if (document && !withdrawn)
                    document->SendToAllViews(KsViewMsg::setModified, 1, reinterpret_cast<std::intptr_t>(this));
            }
            m_bDirty = false;
        }
    }
    if ((newRow != row && newRow != -1) || (newCol != col && newCol != -1)) {
        UnmarkCell();
        if (Column* c = GetColumn(newCol))
            AskOwner(KsViewMsg::showPrompt, static_cast<std::uintptr_t>(c->promptId), 1);
        MarkCell(newCol, newRow);
        OnActiveCellChanged(newCol == -1 ? col : newCol, newRow == -1 ? row : newRow);
    }
    return true;
}

void CSpreadControl::OnActiveCellChanged(int col, int row)
{
    if (!(m_nOptions & reportsActiveRecord) || !m_pInfo || m_bReporting || row < 1)
        return;
    FlagScope reporting(m_bReporting);
    CKsRecord* record = nullptr;
    CKsDataSource* source = m_pInfo->GetMainSource();
    if (auto* list = dynamic_cast<CKsRecordList*>(source); list && row <= list->GetCount())
        record = list->GetRecord(row - 1);
    else if (const Column* c = GetColumn(col); c && c->infoColumn >= 0)
        record = m_pInfo->GetCell(c->infoColumn, row - 1).GetRecord();
    // The spare row has no record: the panes are told of none.
    m_pGrid->ShowActiveRecord(record);
}

void CSpreadControl::OnBlocksSelected()
{
    if (!m_pInfo)
        return;
    std::vector<KsGridBlock> rows;
    for (const KsGridBlock& b : m_pGrid->GetSelectedBlocks())
        if (b.firstCol <= 0 && b.lastCol == -1)
            rows.push_back(b);
    // The spare row has no record to select.
    const int records = m_pInfo->GetRowCount();
    for (KsGridBlock& b : rows) {
        b.firstRow = std::max(b.firstRow, 1);
        b.lastRow = b.lastRow == -1 ? records : std::min(b.lastRow, records);
    }
    std::erase_if(rows, [](const KsGridBlock& b) { return b.lastRow < b.firstRow; });
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_pInfo->SelectRows(rows[i].firstRow - 1, rows[i].lastRow - rows[i].firstRow + 1, i > 0, i == 0,
                            i + 1 == rows.size());
}

int CSpreadControl::ValidateActiveCell(bool writeBack)
{
    const int col = m_pGrid->GetActiveCol();
    const int row = m_pGrid->GetActiveRow();
    Column* c = GetColumn(col);
    if (!c || (c->flags & choiceMode))
        return 1;
    const std::string text = TypedCellText(col, row);
    const CKsDataCell cell =
        m_pInfo && c->infoColumn >= 0 ? m_pInfo->GetCell(c->infoColumn, row - 1) : CKsDataCell();
    const bool rewrite = writeBack || !m_pInfo;
    CKsEditData& edit = c->edit;
    // A value the column can never hold is refused before its limits are asked.
    m_bTypedRefused = false;
    const auto refuses = [&](double v) {
        auto* check = dynamic_cast<KsTypedValueCheck*>(m_pInfo);
        m_bTypedRefused = check && c->infoColumn >= 0 && check->RefusesTypedValue(v, c->infoColumn, row - 1);
        return m_bTypedRefused;
    };
    std::string shown;
    switch (edit.GetValueType()) {
    case CKsEditData::typeInt:
    case CKsEditData::typeLong: {
        std::int32_t v = 0;
        if (!edit.ParseInt(text, v))
            return 0;
        if (refuses(v))
            return 1;
        if (!edit.IsWithinInt(v) && edit.ReportIntLimits(v, cell))
            return 0;
        shown = edit.FormatInt(v);
        break;
    }
    case CKsEditData::typeFloat: {
        float v = 0;
        if (!edit.ParseFloat(text, v))
            return 0;
        if (refuses(v))
            return 1;
        if (!edit.IsWithinFloat(v) && edit.ReportFloatLimits(v, cell))
            return 0;
        shown = edit.FormatFloat(v);
        break;
    }
    case CKsEditData::typeDouble: {
        double v = 0;
        if (!edit.ParseDouble(text, v))
            return 0;
        if (refuses(v))
            return 1;
        if (!edit.IsWithinDouble(v) && edit.ReportDoubleLimits(v, cell))
            return 0;
        shown = edit.FormatDouble(v);
        break;
    }
    case CKsEditData::date: {
        KsTime t;
        return edit.ParseDate(text, t);
    }
    case CKsEditData::time: {
        KsTime t;
        return edit.ParseTime(text, t);
    }
    default: return 1;
    }
    if (rewrite) {
        // Shown in the column's format; a bound table still stores what was typed.
        if (m_pInfo && shown != text)
            m_typed[{col, row}] = Typed{text, shown};
        else
            m_typed.erase({col, row});
        m_pGrid->SetCellText(col, row, shown);
    }
    return 1;
}

void CSpreadControl::StoreCell(int col, int row)
{
    const Column* c = GetColumn(col);
    if (!m_pInfo || !c || c->infoColumn < 0)
        return;
    const CKsDataCell cell = m_pInfo->GetCell(c->infoColumn, row - 1);
    CKsSpreadDestination origin(this, col, row - 1);
    if (!StoreCellText(cell, col, row, storeFlags, &origin))
        m_pGrid->SetCellText(col, row, std::string());
}

int CSpreadControl::StoreCellText(const CKsDataCell& cell, int col, int row, unsigned flags, CKsDataDestination* origin)
{
    if (!cell.GetRecord())
        return 0;
    Column* c = GetColumn(col);
    if (!c)
        return 0;
    const std::string text = TypedCellText(col, row);
    m_typed.erase({col, row});
    const int info = c->infoColumn;
    if (c->flags & choiceMode) {
        int id = CKsStringMap::notFound;
        if ((c->flags & ownChoices) && c->choices) {
            id = c->choices->FindId(text.c_str());
        } else {
            const std::vector<std::string> items = m_pGrid->GetChoices(col);
            auto it = std::find(items.begin(), items.end(), text);
            if (it != items.end())
                id = static_cast<int>(it - items.begin());
        }
        if (id != CKsStringMap::notFound)
            m_pInfo->SetCellInt(id, flags, origin, info, row - 1);
        else
            ShowCell(col, row);  // a text that names no choice stores nothing: the value shows again
        return 1;
    }
    CKsEditData& edit = c->edit;
    switch (edit.GetValueType()) {
    case CKsEditData::text: m_bRefused = !m_pInfo->SetCellText(text, flags, origin, info, row - 1); break;
    case CKsEditData::typeInt: {
        std::int32_t v = 0;
        if (edit.ParseInt(text, v))
            m_bRefused = !m_pInfo->SetCellInt(v, flags, origin, info, row - 1);
        break;
    }
    case CKsEditData::typeLong: {
        std::int32_t v = 0;
        if (edit.ParseLong(text, v))
            m_bRefused = !m_pInfo->SetCellLong(v, flags, origin, info, row - 1);
        break;
    }
    case CKsEditData::typeFloat: {
        float v = 0;
        if (edit.ParseFloat(text, v))
            m_bRefused = !m_pInfo->SetCellFloat(v, flags, origin, info, row - 1);
        break;
    }
    case CKsEditData::typeDouble: {
        double v = 0;
        if (edit.ParseDouble(text, v))
            m_bRefused = !m_pInfo->SetCellDouble(v, flags, origin, info, row - 1);
        break;
    }
    case CKsEditData::date: {
        KsTime t;
        edit.ParseDate(text, t);
        break;
    }
    case CKsEditData::time: {
        KsTime t;
        edit.ParseTime(text, t);
        break;
    }
    default: break;
    }
    return 1;
}

int CSpreadControl::InsertRowAt(int col, int row)
{
    if (!m_pInfo || !m_pInfo->GetMainSource() || !m_pInfo->CanAddRow(row - 1))
        return 0;
    const Column* c = GetColumn(col);
    const int at = row == -1 ? m_pInfo->GetMainSource()->GetCount() : row - 1;
    int result = 0;
    {
        FlagScope inserting(m_bInserting);
        result = m_pInfo->InsertRows(c ? c->infoColumn : -1, at, rowFlags, m_pDestination.get());
    }
    UpdateRowCount();
    return result;
}

void CSpreadControl::MoveToCell(int col, int row)
{
    if (m_bReporting)
        return;
    UnmarkCell();
    m_pGrid->SetActiveCell(col, row);
    if (col >= 1 && col <= m_pGrid->GetColCount() && m_pInfo && row >= 1 && row <= m_pInfo->GetRowCount())
        MarkCell(col, row);
}

void CSpreadControl::MarkCell(int col, int row)
{
    const Column* c = GetColumn(col);
    if (!m_pInfo || !c || c->infoColumn < 0 || row < 1)
        return;
    if (!m_pInfo->IsCellDisabled(c->infoColumn, row - 1))
        return;
    if (m_pGrid->GetShade(col, row) != KsCellShade::disabled)
        m_MarkedShade = m_pGrid->GetShade(col, row);
    m_nMarkedCol = col;
    m_nMarkedRow = row;
    m_pGrid->SetLocked(col, row, true);
    m_pGrid->SetShade(col, row, KsCellShade::disabled);
}

void CSpreadControl::UnmarkCell()
{
    if (m_nMarkedCol < 0)
        return;
    m_pGrid->SetLocked(m_nMarkedCol, m_nMarkedRow, false);
    m_pGrid->SetShade(m_nMarkedCol, m_nMarkedRow, m_MarkedShade);
    m_nMarkedCol = m_nMarkedRow = -1;
}

// Commands ---------------------------------------------------------------------------------------

bool CSpreadControl::CanInsertRow()
{
    return m_pInfo && !IsReadOnly() && m_pInfo->CanAddRow(m_pGrid->GetActiveRow() - 1);
}

bool CSpreadControl::CanDeleteRows()
{
    if (!m_pInfo)
        return true;
    if (IsReadOnly() || !m_pInfo->CanRemoveRow(m_pGrid->GetActiveRow() - 1))
        return false;
    const std::vector<KsGridBlock> blocks = m_pGrid->GetSelectedBlocks();
    if (blocks.empty())
        return true;
    return std::any_of(blocks.begin(), blocks.end(),
                       [this](const KsGridBlock& b) { return isWholeRowBlock(b, m_pGrid->GetColCount()); });
}

bool CSpreadControl::CanCut()
{
    const int col = m_pGrid->GetActiveCol();
    const int type = m_pGrid->GetCellType(col);
    return !IsReadOnly() && !m_pGrid->IsLocked(col, m_pGrid->GetActiveRow()) && CanDeleteRows() &&
           m_pGrid->GetSelectedBlocks().size() <= 1 &&
           ((type >= KsGrid::typeText && type <= KsGrid::typeReal) ||
            (type == KsGrid::typeCombo && m_pGrid->ComboAcceptsText(col)));
}

bool CSpreadControl::CanPaste()
{
    const int col = m_pGrid->GetActiveCol();
    const KsDataObject* data = KsClipboardStore::GetData();
    return data && data->HasFormat(textFormat) && !IsReadOnly() && !m_pGrid->IsLocked(col, m_pGrid->GetActiveRow()) &&
           IsEditableType(col);
}

bool CSpreadControl::CanChangeLimits()
{
    const int col = m_pGrid->GetActiveCol();
    const Column* c = GetColumn(col);
    if (!m_pInfo || !c || c->infoColumn < 0 || (c->flags & choiceMode) || CKsEditData::IsLimitsDialogOpen())
        return false;
    const int type = c->edit.GetValueType();
    if (type < CKsEditData::typeInt || type > CKsEditData::typeDouble)
        return false;
    return m_pInfo->GetCell(c->infoColumn, m_pGrid->GetActiveRow() - 1).GetRecord() != nullptr;
}

void CSpreadControl::InsertRow()
{
    if (!CanInsertRow())
        return;
    BulkChange bulk(GetDocument(), 12);
    KsUndoActionScope action(GetUndoList(), undoInsert);
    const int row = m_pGrid->GetActiveRow();
    {
        FlagScope inserting(m_bInserting);
        m_pInfo->InsertRows(-1, row - 1, rowFlags, m_pDestination.get());
    }
    UpdateRowCount();
    FillRows(1, m_pGrid->GetRowCount());
}

void CSpreadControl::RemoveRows(const std::vector<int>& rows)
{
    // rows: 0-based, ascending, each once. Removed as runs from the bottom, so that no removal
    // moves a row still to be removed; a run the list refuses stays and the others go.
    CKsDataSource* source = m_pInfo->GetMainSource();
    std::size_t end = rows.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        const int first = rows[begin];
        const int count = static_cast<int>(end - begin);
        if (m_pInfo->CanRemoveRow(first) && source->CanRemoveAt(first)) {
            if (count == 1)
                source->RemoveAt(first, rowFlags, m_pDestination.get());
            else
                source->RemoveRange(first, count, rowFlags, m_pDestination.get());
        }
        end = begin;
    }
}

void CSpreadControl::DeleteRows()
{
    if (!m_pInfo || !m_pInfo->GetMainSource() || m_pGrid->IsEditing() || !CanDeleteRows())
        return;
    BulkChange bulk(GetDocument(), 12);
    KsUndoActionScope action(GetUndoList(), undoDelete);
    const int records = m_pInfo->GetMainSource()->GetCount();
    const std::vector<KsGridBlock> blocks = m_pGrid->GetSelectedBlocks();
    std::set<int> rows;
    if (blocks.empty()) {
        const int row = m_pGrid->GetActiveRow() - 1;
        if (row >= 0 && row < records)
            rows.insert(row);
    }
    for (const KsGridBlock& b : blocks) {
        if (!isWholeRowBlock(b, m_pGrid->GetColCount()))
            continue;
        const int first = std::max(b.firstRow, 1);
        const int last = b.lastRow == -1 ? records : std::min(b.lastRow, records);
        for (int row = first; row <= last; ++row)
            rows.insert(row - 1);
    }
    if (!rows.empty())
        RemoveRows(std::vector<int>(rows.begin(), rows.end()));
    m_pGrid->ClearSelection();
    UpdateRowCount();
    FillRows(1, m_pGrid->GetRowCount());
}

std::string CSpreadControl::CopyText()
{
    std::vector<KsGridBlock> blocks = m_pGrid->GetSelectedBlocks();
    KsGridBlock b = blocks.empty() ? KsGridBlock{m_pGrid->GetActiveCol(), m_pGrid->GetActiveRow(),
                                                 m_pGrid->GetActiveCol(), m_pGrid->GetActiveRow()}
                                   : blocks.front();
    if (b.firstCol <= 0)
        b.firstCol = 1;
    if (b.lastCol == -1)
        b.lastCol = m_pGrid->GetColCount();
    if (b.firstRow <= 0)
        b.firstRow = 1;
    if (b.lastRow == -1)
        b.lastRow = m_pInfo ? m_pInfo->GetRowCount() : m_pGrid->GetRowCount();
    std::string text;
    for (int row = b.firstRow; row <= b.lastRow; ++row) {
        for (int col = b.firstCol; col <= b.lastCol; ++col) {
            if (col > b.firstCol)
                text += '\t';
            text += m_pGrid->GetCellText(col, row);
        }
        text += "\r\n";
    }
    return text;
}

void CSpreadControl::Copy()
{
    auto data = std::make_unique<KsDataObject>();
    data->SetData(textFormat, CopyText());
    KsClipboardStore::SetData(std::move(data));
}

void CSpreadControl::Cut()
{
    if (!CanCut())
        return;
    Copy();
    DeleteRows();
    m_bDirty = true;
}

void CSpreadControl::Paste()
{
    const KsDataObject* data = KsClipboardStore::GetData();
    if (!data || !data->HasFormat(textFormat))
        return;
    PasteText(*data->GetData(textFormat));
}

bool CSpreadControl::PasteField(const std::string& field, int col, int row)
{
    const Column* c = GetColumn(col);
    if (!c || c->infoColumn < 0)
        return false;
    if (m_pInfo->IsCellDisabled(c->infoColumn, row - 1) || !IsEditableType(col))
        return false;
    const std::string previous = m_pGrid->GetCellText(col, row);
    m_typed.erase({col, row});
    if (m_pGrid->GetCellType(col) == KsGrid::typeCombo && !m_pGrid->ComboAcceptsText(col)) {
        const std::vector<std::string> items = m_pGrid->GetChoices(col);
        auto it = std::find_if(items.begin(), items.end(), [&](const std::string& s) { return equalNoCase(s, field); });
        if (it == items.end())
            return false;
        m_pGrid->SetCellText(col, row, *it);
    } else {
        m_pGrid->SetCellText(col, row, field);
        if (!ValidateActiveCell(false) || std::exchange(m_bTypedRefused, false)) {
            m_pGrid->SetCellText(col, row, previous);
            return false;
        }
    }
    CKsSpreadDestination origin(this, col, row - 1);
    if (!StoreCellText(m_pInfo->GetCell(c->infoColumn, row - 1), col, row, storeFlags, &origin)) {
        m_pGrid->SetCellText(col, row, previous);
        return false;
    }
    return true;
}

void CSpreadControl::PasteText(const std::string& text)
{
    if (IsReadOnly() || !m_pInfo || text.empty())
        return;
    CTovDocument* document = GetDocument();
    {
        BulkChange bulk(document, 0);
        KsUndoActionScope action(GetUndoList(), undoPaste);
        const int startCol = m_pGrid->GetActiveCol();
        const int startRow = m_pGrid->GetActiveRow();
        // Rows end with "\r\n" or "\n"; the last row needs no end. Every tab starts the next
        // column, so an empty field keeps its column and leaves that cell as it is.
        std::vector<std::vector<std::string>> lines;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> fields;
            std::size_t f = 0;
            while (true) {
                const std::size_t tab = line.find('\t', f);
                fields.push_back(line.substr(f, tab == std::string::npos ? std::string::npos : tab - f));
                if (tab == std::string::npos)
                    break;
                f = tab + 1;
            }
            lines.push_back(std::move(fields));
            if (end == std::string::npos)
                break;
            pos = end + 1;
        }
        bool stop = false;
        for (std::size_t l = 0; l < lines.size() && !stop; ++l) {
            for (std::size_t i = 0; i < lines[l].size(); ++i) {
                const std::string& field = lines[l][i];
                const int col = startCol + static_cast<int>(i);
                const int row = startRow + static_cast<int>(l);
                if (field.empty() || col > m_pGrid->GetColCount())
                    continue;
                m_pGrid->SetActiveCell(col, row);
                if (!HasRecordAt(col, row) && !InsertRowAt(col, row)) {
                    stop = true;
                    break;
                }
                PasteField(field, col, row);
            }
        }
        m_bDirty = true;
        if (document) {
            if (m_pInfo->GetSubRecordFlag()) {
                document->SendToAllViews(KsViewMsg::showDataAgain, 0, reinterpret_cast<std::intptr_t>(this));
                m_pInfo->ClearSubRecordFlag();
            }
            document->SendToAllViews(KsViewMsg::setModified, 1, reinterpret_cast<std::intptr_t>(this));
            document->SendToAllViews(KsViewMsg::dataChangedInBulk, 0, reinterpret_cast<std::intptr_t>(this));
        }
    }
    m_bDirty = false;
    FillRows(1, m_pGrid->GetRowCount());
}

int CSpreadControl::ChangeActiveCellLimits()
{
    Column* c = GetColumn(m_pGrid->GetActiveCol());
    if (!m_pInfo || !c || c->infoColumn < 0)
        return 0;
    const int type = c->edit.GetValueType();
    if (type < CKsEditData::typeInt || type > CKsEditData::typeDouble) {
        KsMessageBox("Kan ikke endre grensene for dette feltet.", KsMb::ok | KsMb::iconError);
        return 0;
    }
    return c->edit.ChangeLimits(m_pInfo->GetCell(c->infoColumn, m_pGrid->GetActiveRow() - 1));
}

// Messages ---------------------------------------------------------------------------------------

void CSpreadControl::OnCellChanged(const CKsDataCell& cell, int col)
{
    if (!m_pInfo || AskOwner(KsViewMsg::areUpdatesSuspended, 0, 0))
        return;
    int row = cell.GetRow();
    CKsRecord* record = cell.GetRecord();
    CKsDataSource* source = m_pInfo->GetMainSource();
    if (!record || !source)
        return;
    // The record may be the row's own or one a row refers to: find the row that shows it.
    const Column* c = GetColumn(col);
    if (c && c->infoColumn >= 0 && m_pInfo->GetCell(c->infoColumn, row).GetRecord() != record) {
        row = -1;
        for (int r = 0; r < source->GetCount(); ++r)
            if (m_pInfo->GetCell(c->infoColumn, r).GetRecord() == record) {
                row = r;
                break;
            }
    }
    if (row < 0)
        return;
    ShowCell(col, row + 1);
    OnCellUpdated(col, row + 1);
}

std::intptr_t CSpreadControl::OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t lParam)
{
    switch (message) {
    case KsViewMsg::bindControl:
        SetSpreadInfo(reinterpret_cast<CKsSpreadInfo*>(lParam));
        Refresh();
        return 1;
    case KsViewMsg::showDataAgain:
        m_bNeedsBinding = true;
        Refresh();
        return 1;
    case KsViewMsg::cellChanged: {
        const auto* data = reinterpret_cast<const CKsUpdateData*>(lParam);
        auto* destination = dynamic_cast<CKsWndDestination*>(data->destination);
        if (destination && destination->GetIndex() > 0)
            OnCellChanged(*data->cell, destination->GetIndex());
        return 1;
    }
    // Only typed text is checked: a cell nobody typed in holds a stored value or the empty spare row.
    case KsViewMsg::checkControl: return m_bDirty ? !ValidateActiveCell(false) : 0;
    case KsViewMsg::rowsInserted:
        if (!m_bInserting && m_nSuspended == 0) {
            UpdateRowCount();
            FillRows(1, m_pGrid->GetRowCount());
        }
        return 1;
    case KsViewMsg::rowsRemoved:
        if (m_nSuspended == 0) {
            UpdateRowCount();
            FillRows(1, m_pGrid->GetRowCount());
        }
        return 1;
    case KsViewMsg::rowsSelected: return 1;
    case KsViewMsg::bulkChangeBegins:
    case KsViewMsg::calcBegins:
        if (message == KsViewMsg::calcBegins || lParam == 0 || (lParam & 1))
            ++m_nSuspended;
        return 0;
    case KsViewMsg::bulkChangeEnded:
    case KsViewMsg::calcEnded:
        if ((message == KsViewMsg::calcEnded || lParam == 0 || (lParam & 1)) && m_nSuspended > 0 &&
            --m_nSuspended == 0)
            Refresh();
        return 0;
    case KsViewMsg::layOutAgain:
    case KsViewMsg::calcStateChanged: m_pGrid->Relayout(); return 1;
    case KsViewMsg::undoTyping:
    case KsViewMsg::redoTyping:
        // Only typing in progress is the table's to take back; else the document's undo runs.
        if (!m_pGrid->IsEditing() && !m_bDirty)
            return 0;
        m_pGrid->SetEditing(false);
        m_bDirty = false;
        m_pGrid->Relayout();
        return 1;
    case KsViewMsg::canCut: return CanCut();
    case KsViewMsg::canCopy: return m_pGrid->GetSelectedBlocks().size() < 2;
    case KsViewMsg::canPaste: return CanPaste();
    case KsViewMsg::canInsertRow: return CanInsertRow();
    case KsViewMsg::canDeleteRows: return CanDeleteRows();
    case KsViewMsg::canChangeLimits: return CanChangeLimits();
    default: return 0;
    }
}

// List table ---------------------------------------------------------------------------------------

bool CListSpreadControl::OnLeaveCell(int col, int row, int newCol, int newRow)
{
    const auto self = reinterpret_cast<std::intptr_t>(this);
    if (newRow != row) {
        if (row != -1)
            AskOwner(KsViewMsg::listRowLeft, static_cast<std::uintptr_t>(row), self);
        if (newRow != -1)
            AskOwner(KsViewMsg::listRowEvent, static_cast<std::uintptr_t>(newRow), self);
    }
    return CSpreadControl::OnLeaveCell(col, row, newCol, newRow);
}

void CListSpreadControl::OnCellUpdated(int, int row)
{
    AskOwner(KsViewMsg::listRowChanged, static_cast<std::uintptr_t>(row), reinterpret_cast<std::intptr_t>(this));
}
