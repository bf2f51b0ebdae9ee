#include "KsTableWidget.h"

#include "KsControls.h"
#include "KsDataObject.h"
#include "KsFormControls.h"
#include "KsFormView.h"
#include "KsSplitterFrame.h"
#include "KsStringTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOption>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Typed cells: a line edit whose keys the table's rules filter; choice cells: a combo box.
class KsCellDelegate : public QStyledItemDelegate {
public:
    explicit KsCellDelegate(CKsTableWidget* table) : QStyledItemDelegate(table), m_pTable(table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column() + 1;
        QWidget* editor = nullptr;
        if (m_pTable->GetCellType(col) == KsGrid::typeCombo) {
            auto* combo = new QComboBox(parent);
            for (const std::string& item : m_pTable->GetChoices(col))
                combo->addItem(qs(item));
            editor = combo;
        } else {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            line->installEventFilter(const_cast<KsCellDelegate*>(this));
            editor = line;
        }
        (void)option;
        m_pTable->EditorOpened(editor);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(std::max(0, combo->findText(text)));
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText());
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, line->text());
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* line = qobject_cast<QLineEdit*>(object);
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (line && text.size() == 1 && text[0].unicode() >= 32 && !(key->modifiers() & Qt::ControlModifier) &&
                !m_pTable->FilterKey(line, text[0].unicode() < 256 ? text[0].unicode() : 'x'))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    CKsTableWidget* m_pTable;
};
}

// Model ------------------------------------------------------------------------------------------

KsTableModel::KsTableModel(CKsTableWidget* table) : QAbstractTableModel(table), m_pTable(table) {}

int KsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nRows;
}

int KsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nCols;
}

QVariant KsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_nRows || index.column() >= m_nCols)
        return QVariant();
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return qs(m_pTable->GetCellText(col, row));
    case Qt::BackgroundRole: return m_pTable->ShadeColour(m_pTable->GetShade(col, row));
    case Qt::ToolTipRole: {
        const int prompt = m_pTable->GetPrompt(col);
        return prompt > 0 ? qs(KsStringTable::Load(prompt)) : QVariant();
    }
    default: return QVariant();
    }
}

bool KsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const std::string text = value.toString().toStdString();
    if (text != m_pTable->GetShownText(col, row)) {
        m_pTable->SetCellText(col, row, text);
        m_pTable->Control().SetDirty();
    }
    return true;
}

Qt::ItemFlags KsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = index.column() + 1;
    const int type = m_pTable->GetCellType(col);
    if (!m_pTable->Control().IsReadOnly() && !m_pTable->IsLocked(col, index.row() + 1) && type != KsGrid::typeStatic)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant KsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_nCols) {
        if (role == Qt::DisplayRole)
            return qs(m_pTable->GetHeaderText(section + 1));
        if (role == Qt::ToolTipRole && m_pTable->GetPrompt(section + 1) > 0)
            return qs(KsStringTable::Load(m_pTable->GetPrompt(section + 1)));
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < m_nRows)
        return section + 1;
    return QVariant();
}

void KsTableModel::SetRowCount(int rows)
{
    if (rows > m_nRows) {
        beginInsertRows(QModelIndex(), m_nRows, rows - 1);
        m_nRows = rows;
        endInsertRows();
    } else if (rows < m_nRows) {
        beginRemoveRows(QModelIndex(), rows, m_nRows - 1);
        m_nRows = rows;
        endRemoveRows();
    }
}

void KsTableModel::SetColumnCount(int cols)
{
    if (cols > m_nCols) {
        beginInsertColumns(QModelIndex(), m_nCols, cols - 1);
        m_nCols = cols;
        endInsertColumns();
    } else if (cols < m_nCols) {
        beginRemoveColumns(QModelIndex(), cols, m_nCols - 1);
        m_nCols = cols;
        endRemoveColumns();
    }
}

void KsTableModel::CellChanged(int col, int row)
{
    if (col < 1 || col > m_nCols || row < 1 || row > m_nRows)
        return;
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
}

void KsTableModel::AllChanged()
{
    if (m_nRows > 0 && m_nCols > 0)
        emit dataChanged(index(0, 0), index(m_nRows - 1, m_nCols - 1));
}

// Table ------------------------------------------------------------------------------------------

CKsTableWidget::CKsTableWidget(QWidget* parent, bool listTable)
    : QTableView(parent),
      m_pControl(listTable ? std::make_unique<CListSpreadControl>(this) : std::make_unique<CSpreadControl>(this)),
      m_pModel(new KsTableModel(this))
{
    setModel(m_pModel);
    setItemDelegate(new KsCellDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows the user selects are selected in the list's other views (the figures) as well.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_bMoving)
            m_pControl->OnBlocksSelected();
    });
}

CKsTableWidget::~CKsTableWidget()
{
    // The control lets go of its binding before the model and the view go.
    m_pControl.reset();
}

void CKsTableWidget::SetColumns(const std::vector<std::string>& headers, const std::vector<int>& prompts)
{
    m_headers = headers;
    m_prompts = prompts;
    m_nCols = static_cast<int>(headers.size());
    m_pModel->SetColumnCount(m_nCols);
    m_pControl->SetColumnCount(m_nCols);
}

namespace {
// Paints the corner above the row numbers as a header section carrying the button's text.
class KsCornerTitle : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* button = qobject_cast<QAbstractButton*>(object);
        if (!button || event->type() != QEvent::Paint)
            return false;
        QStyleOptionHeader option;
        option.initFrom(button);
        option.state |= QStyle::State_Raised;
        option.rect = button->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = button->text();
        option.textAlignment = Qt::AlignCenter;
        QStylePainter painter(button);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
};
}

void CKsTableWidget::SetRowHeaderTitle(const std::string& title)
{
    m_rowHeaderTitle = title;
    auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (!corner)
        return;
    if (!corner->property("ksTitled").toBool()) {
        corner->installEventFilter(new KsCornerTitle(corner));
        corner->setProperty("ksTitled", true);
    }
    corner->setText(QString::fromStdString(title));
    corner->update();
}

// Never narrower than the column's header needs: a header is read whole, never cut.
void CKsTableWidget::SetColWidth(int col, double chars)
{
    const int width = static_cast<int>(chars * fontMetrics().averageCharWidth() + 0.5) + 6;
    setColumnWidth(col - 1, std::max(width, horizontalHeader()->sectionSizeHint(col - 1)));
}

void CKsTableWidget::WidenColumnsToTexts()
{
    for (int col = 0; col < m_nCols; ++col) {
        const int needed = std::max(sizeHintForColumn(col), horizontalHeader()->sectionSizeHint(col));
        if (columnWidth(col) < needed)
            setColumnWidth(col, needed);
    }
}

std::string CKsTableWidget::GetHeaderText(int col) const
{
    return col >= 1 && col <= static_cast<int>(m_headers.size()) ? m_headers[static_cast<std::size_t>(col - 1)]
                                                                 : std::string();
}

int CKsTableWidget::GetPrompt(int col) const
{
    return col >= 1 && col <= static_cast<int>(m_prompts.size()) ? m_prompts[static_cast<std::size_t>(col - 1)] : 0;
}

QColor CKsTableWidget::ShadeColour(KsCellShade shade) const
{
    switch (shade) {
    case KsCellShade::readOnly: return palette().color(QPalette::Window);
    case KsCellShade::disabled: return palette().color(QPalette::Button);
    case KsCellShade::warning: return KsWarningColour();
    default: return palette().color(QPalette::Base);
    }
}

QLineEdit* CKsTableWidget::GetLineEditor() const
{
    return qobject_cast<QLineEdit*>(m_pEditor.data());
}

void CKsTableWidget::SetRowCount(int rows)
{
    m_nRows = rows;
    m_pModel->SetRowCount(rows);
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = it->first.second > rows ? m_pending.erase(it) : std::next(it);
}

int CKsTableWidget::GetActiveCol() const
{
    return currentIndex().isValid() ? currentIndex().column() + 1 : 1;
}

int CKsTableWidget::GetActiveRow() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : 1;
}

void CKsTableWidget::SetActiveCell(int col, int row)
{
    const bool moving = m_bMoving;
    m_bMoving = true;
    if (col >= 1 && col <= m_nCols && row >= 1 && row <= m_nRows)
        selectionModel()->setCurrentIndex(m_pModel->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
    m_bMoving = moving;
}

std::string CKsTableWidget::GetCellText(int col, int row) const
{
    // The cell being typed into shows the editor's text.
    if (QLineEdit* line = GetLineEditor(); line && IsEditing() && col == GetActiveCol() && row == GetActiveRow())
        return line->text().toStdString();
    return GetShownText(col, row);
}

std::string CKsTableWidget::GetShownText(int col, int row) const
{
    auto it = m_pending.find({col, row});
    if (it != m_pending.end())
        return it->second;
    std::string text;
    m_pControl->GetCellDisplayText(text, col, row);
    return text;
}

void CKsTableWidget::SetCellText(int col, int row, const std::string& text)
{
    std::string shown;
    m_pControl->GetCellDisplayText(shown, col, row);
    if (text == shown)
        m_pending.erase({col, row});
    else
        m_pending[{col, row}] = text;
    m_pModel->CellChanged(col, row);
}

int CKsTableWidget::GetCellType(int col) const
{
    auto it = m_types.find(col);
    return it == m_types.end() ? typeText : it->second;
}

void CKsTableWidget::SetLocked(int col, int row, bool locked)
{
    if (locked)
        m_locked[{col, row}] = true;
    else
        m_locked.erase({col, row});
}

bool CKsTableWidget::IsLocked(int col, int row) const
{
    return m_locked.count({col, row}) != 0;
}

void CKsTableWidget::SetShade(int col, int row, KsCellShade shade)
{
    if (shade == KsCellShade::window)
        m_shades.erase({col, row});
    else
        m_shades[{col, row}] = shade;
    m_pModel->CellChanged(col, row);
}

KsCellShade CKsTableWidget::GetShade(int col, int row) const
{
    auto it = m_shades.find({col, row});
    return it == m_shades.end() ? KsCellShade::window : it->second;
}

std::vector<std::string> CKsTableWidget::GetChoices(int col) const
{
    auto it = m_choices.find(col);
    return it == m_choices.end() ? std::vector<std::string>() : it->second;
}

std::vector<KsGridBlock> CKsTableWidget::GetSelectedBlocks() const
{
    std::vector<KsGridBlock> blocks;
    if (!selectionModel())
        return blocks;
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        const bool wholeRows = r.left() == 0 && r.right() == m_nCols - 1;
        blocks.push_back(wholeRows ? KsGridBlock{0, r.top() + 1, -1, r.bottom() + 1}
                                   : KsGridBlock{r.left() + 1, r.top() + 1, r.right() + 1, r.bottom() + 1});
    }
    // A single cell is no block.
    if (blocks.size() == 1 && blocks[0].firstCol == blocks[0].lastCol && blocks[0].firstRow == blocks[0].lastRow)
        blocks.clear();
    return blocks;
}

void CKsTableWidget::SetEditing(bool editing)
{
    if (!editing && IsEditing() && m_pEditor) {
        const bool moving = m_bMoving;
        m_bMoving = true;
        QTableView::closeEditor(m_pEditor, QAbstractItemDelegate::RevertModelCache);
        m_bMoving = moving;
    }
}

void CKsTableWidget::Beep()
{
    QApplication::beep();
}

void CKsTableWidget::ShowActiveRecord(CKsRecord* record)
{
    C3WaySplitterFrame* frame = C3WaySplitterFrame::Of(this);
    if (!frame)
        return;
    // The pane that holds the table told its own table already.
    KsViewSink* sender = nullptr;
    for (QWidget* pane : {frame->GetFormView(), frame->GetGraphicView()})
        if (pane && pane->isAncestorOf(this))
            sender = dynamic_cast<KsViewSink*>(pane);
    frame->NotifySelected(record, sender, static_cast<std::uintptr_t>(std::max(KsControlId(this), 0)));
}

bool CKsTableWidget::FilterKey(QLineEdit* editor, int key)
{
    int start = editor->cursorPosition();
    int end = start;
    if (editor->hasSelectedText()) {
        start = editor->selectionStart();
        end = start + static_cast<int>(editor->selectedText().size());
    }
    return m_pControl->OnKey(key, start, end);
}

void CKsTableWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex index = currentIndex();
    // Tab and Shift+Tab: the typed cell is stored first and then the cell beside it opens, the one
    // beside the typed cell whatever the store did to the rows (a spare row's value makes a row,
    // and the form around may show its record anew).
    const bool onward = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QPersistentModelIndex target;
    if (onward && !m_bMoving && index.isValid())
        target = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
    QTableView::closeEditor(editor, target.isValid() ? QAbstractItemDelegate::NoHint : hint);
    m_pEditor = nullptr;
    if (m_bMoving || !index.isValid())
        return;
    // The editor closing commits the cell; a veto opens it again with the typed text.
    if (!m_pControl->OnLeaveCell(index.column() + 1, index.row() + 1, -1, -1)) {
        edit(index);
        return;
    }
    if (!target.isValid())
        return;
    setFocus(Qt::TabFocusReason);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    if (target.flags() & Qt::ItemIsEditable)
        edit(target);
}

void CKsTableWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The first cell entered: nothing to leave, but a disabled one greys and locks.
    if (!m_bMoving && !previous.isValid() && current.isValid()) {
        m_pControl->UnmarkCell();
        m_pControl->MarkCell(current.column() + 1, current.row() + 1);
        m_pControl->OnActiveCellChanged(current.column() + 1, current.row() + 1);
    }
    if (!m_bMoving && previous.isValid() && current.isValid()) {
        if (!m_pControl->OnLeaveCell(previous.column() + 1, previous.row() + 1, current.column() + 1,
                                     current.row() + 1)) {
            m_bMoving = true;
            selectionModel()->setCurrentIndex(previous, QItemSelectionModel::NoUpdate);
            m_bMoving = false;
            edit(previous);
            return;
        }
    }
    QTableView::currentChanged(current, previous);
}

namespace {
// The list form whose table this is, when it is one: its "Ny" adds a record.
CObjectListView* ListOf(const CKsTableWidget* table)
{
    for (QObject* p = table->parent(); p; p = p->parent())
        if (auto* list = qobject_cast<CObjectListView*>(p))
            return list->GetTable() == table ? list : nullptr;
    return nullptr;
}

bool CanAddToList(CObjectListView* list)
{
    return list && list->OnUpdateNavigate(CListOrItemView::add);
}
}

void CKsTableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Below the rows of a list's table (an empty list is all below its rows) a double click adds
    // a record, as the list's "Ny" does.
    if (event->button() == Qt::LeftButton && !index.isValid()) {
        if (CObjectListView* list = ListOf(this); CanAddToList(list)) {
            event->accept();
            list->OnNew();
            return;
        }
    }
    // A row made before anything is typed holds defaults no refused value takes back, and the
    // made row's refresh would take the keys out of the table: the spare row is made by the value
    // typed into it, as after a single click, and the double click's row is never the form's.
    if (event->button() != Qt::LeftButton || !index.isValid() || !m_pControl->IsSpareRow(index.row() + 1)) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    QModelIndex target = index;
    for (int col = 0; !(target.flags() & Qt::ItemIsEditable) && col < m_nCols; ++col)
        target = m_pModel->index(index.row(), col);
    if (!(target.flags() & Qt::ItemIsEditable))
        return;
    setFocus(Qt::MouseFocusReason);
    // A first click on the cell already current started the view's delayed edit, and while it
    // runs every key is lost. A double click is no such click: stop it, and the release ending
    // the double click starts none (the view's double-click trigger does both; it opens nothing
    // while the trigger is off).
    const EditTriggers triggers = editTriggers();
    setEditTriggers(triggers & ~DoubleClicked);
    QTableView::edit(target, DoubleClicked, nullptr);
    setEditTriggers(triggers);
    if (currentIndex() != target) {
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        // A cell left with a value refused keeps the user there.
        if (currentIndex() != target)
            return;
    }
    // The first key typed opens the cell, as after a single click (an editor opened here would be
    // closed again by the panes answering the row entered).
}

bool CKsTableWidget::EditDoubleClickedCell(int col, int row)
{
    const QModelIndex index = m_pModel->index(row - 1, col - 1);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEditable) || m_pControl->IsSpareRow(row))
        return false;
    // A cell left with a value refused keeps the user there: nothing opens elsewhere.
    if (currentIndex() != index)
        return true;
    // As the view's own double-click trigger does, whether or not the table has it on: the delayed
    // edit a first click on the current cell started is stopped, and the editor opens now.
    if (!IsEditing()) {
        const EditTriggers triggers = editTriggers();
        setEditTriggers(triggers | DoubleClicked);
        QTableView::edit(index, DoubleClicked, nullptr);
        setEditTriggers(triggers);
    }
    return true;
}

QMenu* CKsTableWidget::CreateContextMenu()
{
    auto* menu = new QMenu(this);
    const bool onCell = currentIndex().isValid();
    menu->addAction("Klipp ut", this, [this] {
        if (!m_pControl->CanCut())
            return;
        m_pControl->Cut();
        OfferCopiedText();
    })->setEnabled(onCell && m_pControl->CanCut());
    menu->addAction("Kopier", this, [this] { CopyToClipboard(); })->setEnabled(onCell);
    menu->addAction("Lim inn", this, [this] { PasteFromClipboard(); })
        ->setEnabled(onCell && !m_pControl->IsReadOnly() && !QApplication::clipboard()->text().isEmpty());
    menu->addAction("Slett", this, [this] { m_pControl->DeleteRows(); })
        ->setEnabled(onCell && m_pControl->CanDeleteRows());
    // The table's own row where it makes one, else the new record of the list whose table it is.
    const bool inserts = onCell && m_pControl->CanInsertRow();
    CObjectListView* list = inserts ? nullptr : ListOf(this);
    QPointer<CObjectListView> guarded(list);
    menu->addAction("Sett inn", this, [this, inserts, guarded] {
        if (inserts)
            m_pControl->InsertRow();
        else if (guarded)
            guarded->OnNew();
    })->setEnabled(inserts || CanAddToList(list));
    return menu;
}

void CKsTableWidget::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(event->globalPos());
}

void CKsTableWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && (event->modifiers() & Qt::ControlModifier)) {
        m_pControl->ChangeActiveCellLimits();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteFromClipboard();
        return;
    }
    // A read-only table swallows typed keys without a word.
    if (m_pControl->IsReadOnly() && !event->text().isEmpty())
        return;
    QTableView::keyPressEvent(event);
}

void CKsTableWidget::CopyToClipboard()
{
    m_pControl->Copy();
    OfferCopiedText();
}

void CKsTableWidget::OfferCopiedText()
{
    // The store may be the program's own (no program started) or the desktop's, which can refuse
    // a copy (a desktop that gives the clipboard only to the focused window): then nothing is
    // offered.
    const KsDataObject* data = KsClipboardStore::GetData();
    if (const std::string* text = data ? data->GetData(CSpreadControl::textFormat) : nullptr)
        QApplication::clipboard()->setText(qs(*text));
}

void CKsTableWidget::PasteFromClipboard()
{
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        m_pControl->PasteText(text.toStdString());
}
