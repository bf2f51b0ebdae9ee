/*
 * Connects the beam's geometry and material forms to the lists and fields under the document's
 * root record. The main geometry form puts a supports table beside a spans table, each fed by an
 * info object, and list watchers redraw them when a list they depend on changes. Row signals keep
 * the two tables on the same row, while selections from the frame arrive as view messages. Two
 * flags keep these paths from setting each other off: m_bSelecting between the tables, m_bEcho
 * towards the frame. The infos must be bound before the tables are filled, and the controls
 * released before the tables go.
 */
#include "GeometryViews.h"

#include "BeamGeometryForms.h"
#include "BeamInputDialogs.h"
#include "BeamInputForms.h"
#include "KnuteOpplKBElem.h"
#include "KsControls.h"
#include "KsDestinations.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsSplitterFrame.h"
#include "KsStringTable.h"
#include "KsViewRegistry.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <map>

namespace {
CKsRecord* RootOf(CTovDocument* document)
{
    return document ? document->GetRootRecord() : nullptr;
}

QGroupBox* NavigationBox(QWidget* form)
{
    auto* box = new QGroupBox(form);
    KsSetControlId(box, CListOrItemView::navigationBoxId);
    box->setFixedWidth(34);
    return box;
}

// A title with its unit below it, as the headers of the input tables show them.
std::string Header(const char* title, const char* unit = nullptr)
{
    // Header("X", "mm") gives two lines, "X" over "mm"; without a unit the title stands alone.
    return unit ? std::string(title) + "\n" + unit : std::string(title);
}

// Table set-up shared by the input tables: font size 8, the header row's height.
void SmallTable(CKsTableWidget* table, double headerHeight, double rowHeaderWidth)
{
    QFont small = table->font();
    small.setPointSize(8);
    table->setFont(small);
    table->horizontalHeader()->setMinimumHeight(static_cast<int>(headerHeight + 0.5));
    // The width is given in average characters of the font, so the small font has to be set first.
    // With characters 5 pixels wide, 4.6 becomes 23 pixels, and the fixed margin makes it 29.
    table->verticalHeader()->setMinimumWidth(
        static_cast<int>(rowHeaderWidth * table->fontMetrics().averageCharWidth() + 0.5) + 6);
}
}

// List watcher -----------------------------------------------------------------------------------

KsListWatcher::~KsListWatcher()
{
    // The destructor's body runs before the members are destroyed, so m_Info is disconnected while
    // m_pRows, which it was given as a raw pointer, still exists.
    m_Info.Disconnect();
}

// Watches one field of one root list. The field's column and the rows each get a destination that
// points back to this object, and their messages end in OnViewMessage. A second call drops the
// earlier connection first, so a watcher follows one list at a time.
void KsListWatcher::Watch(CKsRecord* root, int listId, int fieldId)
{
    m_Info.Disconnect();
    m_Info.SetOwner(root);
    m_Info.SetMainSource(KsModel::RootList(root, listId));
    m_Info.SetColumn(0, fieldId, -1, nullptr);
    m_Info.ConnectColumn(0, std::make_unique<CKsWndDestination>(this, 0));
    m_pRows = std::make_unique<CKsWndDestination>(this, -1);
    m_Info.SetDestination(m_pRows.get());
}

// The callback isn't told which message came or which row it concerned, so it must redraw whatever
// depends on the list. Other messages answer 0, as not handled.
std::intptr_t KsListWatcher::OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t)
{
    switch (message) {
    case KsViewMsg::cellChanged:
    case KsViewMsg::rowsInserted:
    case KsViewMsg::rowsRemoved:
    case KsViewMsg::layOutAgain:
        if (m_changed)
            m_changed();
        return 1;
    default: return 0;
    }
}

// List and span bases ------------------------------------------------------------------------------

bool CTBasKBListAlfaView::OnUpdateNavigate(int command)
{
    CKsTableWidget* table = GetNavigationTable();
    CKsSpreadInfo* info = table ? table->Control().GetSpreadInfo() : nullptr;
    if (!info)
        return false;
    // The active row counts from 1 and r from 0. The table can stand one row below the n records:
    // with n = 3 and r = 3, previous is still offered but next is not, since 3 < 2 fails.
    const int n = info->GetRowCount();
    const int r = table->GetActiveRow() - 1;
    switch (command) {
    case previous: return r > 0 && r <= n - 1 + 1 && n > 0;
    case next: return r < n - 1;
    case overview: return CanShowOverview();
    case edit: return CanEdit();
    case remove: return CanDelete();
    default: return false;
    }
}

// The model counts rows from 0, so the row above active row 3 is index 1. The column is kept, and
// a missing active column falls back to the first.
void CTBasKBListAlfaView::OnPrevious()
{
    CKsTableWidget* table = GetNavigationTable();
    if (table && table->GetActiveRow() > 1)
        table->setCurrentIndex(table->model()->index(table->GetActiveRow() - 2, std::max(table->GetActiveCol() - 1, 0)));
}

// The active row counted from 1 is already the next row's index counted from 0: from row 2, index
// 2 is row 3.
void CTBasKBListAlfaView::OnNext()
{
    CKsTableWidget* table = GetNavigationTable();
    if (table && table->GetActiveRow() < table->GetRowCount())
        table->setCurrentIndex(table->model()->index(table->GetActiveRow(), std::max(table->GetActiveCol() - 1, 0)));
}

void CTBasKBSnittAlfaView::SpanInfo::SetSpan(CKsRecord* span)
{
    // The length column is set up on the first call only; later calls just change the source. The
    // span may be null, as GetSpan returns it for a number out of range.
    if (GetColumnCount() == 0)
        SetColumn(0, CStavKsElem::fieldLength, -1, nullptr);
    SetMainSource(span);
}

// Counts spans from 0. Gives null when there is no span list, when n is outside it, or when the
// record there is of another type.
CStavKsElem* CTBasKBSnittAlfaView::GetSpan(int n)
{
    CKsRecordList* spans = KsModel::RootList(RootOf(GetDocument()), KsList::spans);
    return spans && n >= 0 && n < spans->GetCount() ? dynamic_cast<CStavKsElem*>(spans->GetRecord(n)) : nullptr;
}

int CTBasKBSnittAlfaView::SpanCount()
{
    CKsRecordList* spans = KsModel::RootList(RootOf(GetDocument()), KsList::spans);
    return spans ? spans->GetCount() : 0;
}

// The source is changed before the controls are refreshed, so that they read the new span. The
// number is not limited here; OnPrevious and OnNext test the bounds before they call.
void CTBasKBSnittAlfaView::ShowSpan(int n)
{
    m_nSpan = n;
    m_SpanInfo.SetSpan(GetSpan(n));
    m_FormData.RefreshControls();
    UpdateNavigation();
}

bool CTBasKBSnittAlfaView::OnUpdateNavigate(int command)
{
    switch (command) {
    case previous: return m_nSpan > 0;
    // The count is signed, so with no spans the test is 0 < -1 and next is off; with 3 spans it
    // goes off at number 2, the last.
    case next: return m_nSpan < SpanCount() - 1;
    case overview: return true;
    default: return false;
    }
}

void CTBasKBSnittAlfaView::OnPrevious()
{
    if (m_nSpan > 0)
        ShowSpan(m_nSpan - 1);
}

void CTBasKBSnittAlfaView::OnNext()
{
    if (m_nSpan < SpanCount() - 1)
        ShowSpan(m_nSpan + 1);
}

// Table controls -----------------------------------------------------------------------------------

CKnuteOpplKBSpreadControl::CKnuteOpplKBSpreadControl(QWidget* parent) : CKsTableWidget(parent)
{
    // Qt's indexes count from 0, the table's own columns and rows from 1.
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnDoubleClick(index.column() + 1, index.row() + 1); });
}

// Opens the freedoms dialog for a user-defined support; a double click on another kind of support
// or in another column does nothing here.
void CKnuteOpplKBSpreadControl::OnDoubleClick(int col, int row)
{
    auto* info = dynamic_cast<CKnuteOpplVKBInfo*>(Control().GetSpreadInfo());
    // The layout decides which info columns are shown, so the freedoms column's place in the table
    // is looked up and not assumed.
    if (!info || col != info->TableColumnOf(CKnuteOpplVKBInfo::columnFreedoms) || row < 1 || row > info->GetRowCount())
        return;
    CKsRecord* node = info->GetMainSource()->GetRecord(row - 1);
    if (!node || node->GetFieldInt(CKnuteOpplKBElem::fieldSupportType) != CKnuteOpplKBElem::userDefined)
        return;
    KsBeamInputDialogs::RunFreedoms(dynamic_cast<CKnuteOpplKBElem*>(node), this);
}

void CKnuteOpplKBSpreadControl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    CKsTableWidget::currentChanged(current, previous);
    // Moving sideways within a row sends nothing. Coming from no current cell counts as entering
    // the row, so the first selection is reported too.
    if (current.isValid() && (!previous.isValid() || current.row() != previous.row()))
        emit RowEntered(current.row() + 1);
}

CStavKBSpreadControl::CStavKBSpreadControl(QWidget* parent) : CNodeListControlDynic(parent)
{
    // Typed into as any input table. A double click on a span's value opens it for editing, on a
    // cell that takes no typing it selects the span; below the last row it opens the cell, and
    // the length typed there makes the span.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    // With null receiver and method this drops every connection of the signal made through this
    // object so far, the base class's included. It must come before the connect below, or it would
    // drop that one as well.
    disconnect(this, &QAbstractItemView::doubleClicked, nullptr, nullptr);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnSpanDoubleClick(index.column() + 1, index.row() + 1); });
}

void CStavKBSpreadControl::OnSpanDoubleClick(int col, int row)
{
    CKsSpreadInfo* info = Control().GetSpreadInfo();
    if (!info || row < 1 || row > info->GetRowCount())
        return;
    // Without segments a span's section is chosen here: its cell opens for the choice.
    if (col == CKnuteOpplKBAlfaView::spanSectionColumn && KsBeamProgram::IsOmitted(KsBeamProgram::Omitted::segments)) {
        // Column and row count from 1 here, the model's index from 0.
        edit(model()->index(row - 1, col - 1));
        return;
    }
    // A cell that takes typing is edited where it was clicked; the others open the span's item.
    if (EditDoubleClickedCell(col, row))
        return;
    if (KsRecordSelector* frame = KsFindRecordSelector(this))
        frame->SelectRecordInTree(info->GetMainSource()->GetRecord(row - 1), 0);
}

void CStavKBSpreadControl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    CNodeListControlDynic::currentChanged(current, previous);
    if (current.isValid() && (!previous.isValid() || current.row() != previous.row()))
        emit RowEntered(current.row() + 1);
}

void CStavKBSpreadControl::keyPressEvent(QKeyEvent* event)
{
    // The plain Delete key removes rows only when no cell is being edited; during editing it goes
    // on to the base class, as does Delete with a modifier.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && !IsEditing()) {
        if (Control().CanDeleteRows())
            Control().DeleteRows();
        // The key counts as used even when the rows can't be deleted, so the base class never sees
        // it in that case.
        return;
    }
    CNodeListControlDynic::keyPressEvent(event);
}

// Main geometry --------------------------------------------------------------------------------------

CKnuteOpplKBAlfaView::CKnuteOpplKBAlfaView(QWidget* parent)
    : CTBasKBListAlfaView(formId, true, parent), m_Columns([this] { m_Supports.FillColumnChoices(m_pSupports->Control()); m_pSupports->Control().Refresh(); }),
      m_Geometries([this] { m_Spans.FillGeometryChoices(m_pSpans->Control()); m_pSpans->Control().Refresh(); }),
      m_Nodes([this] { RefreshTables(); }),
      // A span's shown values that follow from its supports (a free end's lateral-torsional length)
      // are drawn again when a support's kind changes, from whichever pane it was changed.
      m_SupportTypes([this] { m_pSpans->Control().Refresh(); })
{
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    m_FormData.SetFlag(CKsFormData::stretchX, true);
    m_FormData.SetFlag(CKsFormData::stretchY, true);

    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    grid->addWidget(NavigationBox(form), 0, 0, 1, 1, Qt::AlignTop);
    m_pSupports = new CKnuteOpplKBSpreadControl(form);
    KsSetControlId(m_pSupports, supportsId);
    m_pSpans = new CStavKBSpreadControl(form);
    KsSetControlId(m_pSpans, spansId);
    grid->addWidget(m_pSupports, 0, 1);
    grid->addWidget(m_pSpans, 0, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    // Each table reports the row it enters, and the handlers move the other table to match.
    connect(m_pSpans, &CStavKBSpreadControl::RowEntered, this, [this](int row) { OnSpanRowEntered(row); });
    connect(m_pSupports, &CKnuteOpplKBSpreadControl::RowEntered, this, [this](int row) { OnSupportRowEntered(row); });
    form->resize(640, 320);
}

// The form data lets go of its controls first. The tables are then deleted by hand, though the
// form is their parent, because their controls point to m_Supports and m_Spans, and those members
// are destroyed before the base class and its widgets. A deleted child leaves its parent's list,
// so Qt doesn't delete it twice.
CKnuteOpplKBAlfaView::~CKnuteOpplKBAlfaView()
{
    m_FormData.ReleaseControls();
    delete m_pSupports;
    delete m_pSpans;
}

// The watchers start last, as their callbacks use both tables and their infos. The node list is
// watched twice: m_Nodes redraws both tables, while m_SupportTypes follows the support type and
// redraws the spans only.
void CKnuteOpplKBAlfaView::BindControls()
{
    CKsRecord* root = RootOf(GetDocument());
    m_Supports.SetOwner(root);
    m_Spans.SetOwner(root);
    SetUpSupports();
    SetUpSpans();
    m_Columns.Watch(root, KsList::columnGeometries);
    m_Geometries.Watch(root, KsList::geometries);
    m_Nodes.Watch(root, KsList::nodes);
    m_SupportTypes.Watch(root, KsList::nodes, CKnuteOpplKBElem::fieldSupportType);
}

// Table column i + 1 shows info column shown[i], and header, prompt, width and cell type are all
// taken from the map by that info column. An info column the layout shows must have an entry in
// the map, since at() throws for a missing key.
void CKnuteOpplKBAlfaView::SetUpSupports()
{
    using Info = CKnuteOpplVKBInfo;
    struct Column {
        std::string header;
        int prompt;
        double width;
        int type;
    };
    // By info column; the layout decides which the table shows.
    const std::map<int, Column> columns = {
        {Info::columnX, {Header("X", "mm"), 1056, 6.2, KsGrid::typeReal}},
        {Info::columnType, {Header("Oppl.type"), 1040, 13.3, KsGrid::typeCombo}},
        {Info::columnFreedoms, {Header("FxFzFyRxRzRy"), 18007, 9.5, KsGrid::typeStatic}},
        {Info::columnBelow, {Header("idU"), 1096, 6.2, KsGrid::typeCombo}},
        {Info::columnAbove, {Header("idO"), 1100, 6.2, KsGrid::typeCombo}},
        {Info::columnWidth, {Header("Xb", "mm"), 1060, 6.2, 0}},
        {Info::columnOffset, {Header("Avvik", "mm"), 1064, 7, 0}},
    };
    const std::vector<int> shown = m_Supports.ShownColumns();
    std::vector<std::string> headers;
    std::vector<int> prompts;
    for (int column : shown) {
        headers.push_back(columns.at(column).header);
        prompts.push_back(columns.at(column).prompt);
    }
    m_pSupports->SetColumns(headers, prompts);
    CSpreadControl& control = m_pSupports->Control();
    control.SetSpreadInfo(&m_Supports);
    m_Supports.SetUpTable(control);
    SmallTable(m_pSupports, 21, 4.6);
    m_pSupports->SetRowHeaderTitle("Oppl.");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Column& c = columns.at(shown[i]);
        m_pSupports->SetColWidth(static_cast<int>(i) + 1, c.width);
        // Type 0 in the map means that the column keeps the cell type it already has.
        if (c.type)
            m_pSupports->SetCellType(static_cast<int>(i) + 1, c.type);
    }
    control.Refresh();
}

// Unlike the supports, the spans have four fixed columns, so the headers, prompts, widths and cell
// types here must keep the same order.
void CKnuteOpplKBAlfaView::SetUpSpans()
{
    m_pSpans->SetColumns({Header("L", "mm"), Header("S", "mm"), Header("id"), Header("Ttype")}, {1036, 1084, 1080, 1072});
    CSpreadControl& control = m_pSpans->Control();
    control.SetSpreadInfo(&m_Spans);
    m_Spans.SetUpTable(control);
    SmallTable(m_pSpans, 27.25, 3.27);
    m_pSpans->SetRowHeaderTitle("Felt");
    for (int col = 1; col <= 4; ++col)
        m_pSpans->SetColWidth(col, 6.54);
    // The two combo columns get more room than the common width set in the loop.
    m_pSpans->SetColWidth(3, 8.17);
    m_pSpans->SetColWidth(4, 8.17);
    m_pSpans->SetCellType(3, KsGrid::typeCombo);
    m_pSpans->SetCellType(4, KsGrid::typeCombo);
    control.Refresh();
}

// Adding the first support changes the node list that m_Nodes watches, which can call this method
// again from inside Add. The inner call then finds one node and adds nothing, so the recursion
// ends.
void CKnuteOpplKBAlfaView::RefreshTables()
{
    // An emptied support list gets one support at once.
    if (CKsRecordList* nodes = KsModel::RootList(RootOf(GetDocument()), KsList::nodes); nodes && nodes->GetCount() == 0)
        nodes->Add(true, 0, nullptr);
    m_pSupports->Control().Refresh();
    m_pSpans->Control().Refresh();
}

int CKnuteOpplKBAlfaView::ShowObject(CKsChangeView* view)
{
    // The form may be shown before its first update has run, and the refresh below needs the
    // tables set up.
    if (!m_bInitialised)
        OnInitialUpdate();
    const int answer = CTBasKBListAlfaView::ShowObject(view);
    RefreshTables();
    // A span's own item shows its row with its section's cell current: the section is chosen
    // there, where its geometry is shown.
    auto* span = view ? dynamic_cast<CStavKsElem*>(view->GetDataSource()) : nullptr;
    // The span must belong to the very list the table shows; its index in another list would point
    // to the wrong row.
    if (auto* spans = dynamic_cast<CKsRecordList*>(m_Spans.GetMainSource()); span && spans && span->GetOwnerList() == spans) {
        // m_bEcho makes SelectRecord ignore a selection that comes back while the cell is set. It
        // doesn't stop the row signal, so the supports table still follows.
        m_bEcho = true;
        m_pSpans->SetActiveCell(spanSectionColumn, spans->IndexOf(span) + 1);
        m_bEcho = false;
    }
    UpdateNavigation();
    return answer;
}

// Takes a support or a span and finds the table by comparing the record's owner list with each
// table's source. A record from another list, or from none, moves nothing.
void CKnuteOpplKBAlfaView::SelectRecord(CKsRecord* record)
{
    if (!record || m_bEcho)
        return;
    // The frame told us: the tables follow, and keep their rows in step, without telling it back.
    m_bEcho = true;
    if (CKsRecordList* list = record->GetOwnerList()) {
        // IndexOf counts from 0 and the table from 1, so the third record gives row 3. The active
        // column is kept, or column 1 used if there is none.
        const int row = list->IndexOf(record) + 1;
        if (list == m_Supports.GetMainSource())
            m_pSupports->SetActiveCell(std::max(m_pSupports->GetActiveCol(), 1), row);
        else if (list == m_Spans.GetMainSource())
            m_pSpans->SetActiveCell(std::max(m_pSpans->GetActiveCol(), 1), row);
    }
    m_bEcho = false;
}

void CKnuteOpplKBAlfaView::OnSpanRowEntered(int row)
{
    if (m_bSelecting)
        return;
    // Setting the other table's cell makes it send RowEntered in turn; the flag makes
    // OnSupportRowEntered return at once, so the tables don't drive each other in a circle.
    m_bSelecting = true;
    // The supports table keeps its row with the span's left support. The table itself tells the
    // other panes of the span (its active-record option).
    m_pSupports->SetActiveCell(std::max(m_pSupports->GetActiveCol(), 1), row);
    m_bSelecting = false;
    UpdateNavigation();
}

void CKnuteOpplKBAlfaView::OnSupportRowEntered(int row)
{
    if (m_bSelecting)
        return;
    m_bSelecting = true;
    // A support's row number is also that of the span to its right. A support with no such row in
    // the spans table leaves that table where it is.
    if (row <= m_pSpans->GetRowCount())
        m_pSpans->SetActiveCell(std::max(m_pSpans->GetActiveCol(), 1), row);
    m_bSelecting = false;
    UpdateNavigation();
}

// The base class's previous and next work on the table returned here, so they step through the
// spans, and the supports follow through the row signal.
CKsTableWidget* CKnuteOpplKBAlfaView::GetNavigationTable() const
{
    return m_pSpans;
}

bool CKnuteOpplKBAlfaView::CanEdit()
{
    // The active row can lie below the last span, where there is no record to edit.
    return m_pSpans->GetActiveRow() <= m_Spans.GetRowCount() && m_Spans.GetRowCount() > 0;
}

bool CKnuteOpplKBAlfaView::CanDelete()
{
    // Being on a real span is not enough: the control must also allow its rows to be deleted.
    return m_pSpans->GetActiveRow() <= m_Spans.GetRowCount() && m_pSpans->Control().CanDeleteRows();
}

void CKnuteOpplKBAlfaView::OnDelete()
{
    // The condition is tested again here, so a call made without asking for the button's state
    // first still deletes nothing it shouldn't.
    if (CanDelete())
        m_pSpans->Control().DeleteRows();
}

void CKnuteOpplKBAlfaView::OnEdit()
{
    const int row = m_pSpans->GetActiveRow();
    if (row < 1 || row > m_Spans.GetRowCount())
        return;
    if (KsRecordSelector* frame = KsFindRecordSelector(this))
        frame->SelectRecordInTree(m_Spans.GetMainSource()->GetRecord(row - 1), 0);
}

std::intptr_t CKnuteOpplKBAlfaView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    // The message carries the record's pointer in lParam. It is answered here and doesn't reach
    // the base class, unlike the two below, which redraw the tables and are then passed on.
    case KsViewMsg::showActiveRecord: SelectRecord(reinterpret_cast<CKsRecord*>(lParam)); return 1;
    case KsViewMsg::geometryAssigned:
    case KsViewMsg::dataChangedInBulk:
        // Bulk messages can arrive before the form is set up, when there is nothing bound to
        // redraw.
        if (m_bInitialised)
            RefreshTables();
        break;
    default: break;
    }
    return CTBasKBListAlfaView::OnViewMessage(message, wParam, lParam);
}

// Material -----------------------------------------------------------------------------------------

CGenMatKBAlfaView::CGenMatKBAlfaView(QWidget* parent) : CTovAlfaFormView(formId, true, parent)
{
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    auto* modulus = new QLineEdit(form);
    // BindControls finds the field by this id, so the two places must use the same one.
    KsSetControlId(modulus, modulusId);
    modulus->setToolTip(QStringLiteral("Bjelkens E-modul"));
    auto* density = new QLineEdit(form);
    KsSetControlId(density, densityId);
    density->setToolTip(QStringLiteral("Bjelkens massetetthet"));
    grid->addWidget(new QLabel(QStringLiteral("E"), form), 0, 0);
    grid->addWidget(modulus, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("MPa"), form), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Rho"), form), 1, 0);
    grid->addWidget(density, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("kg/m3"), form), 1, 2);
    // The empty fourth column and third row take all the spare space, which keeps the fields
    // together in the upper left corner when the form grows.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    form->resize(320, 120);
}

CGenMatKBAlfaView::~CGenMatKBAlfaView()
{
    // The form data lets go of the line edits while they still exist; as children of the form they
    // are deleted later with it.
    m_FormData.ReleaseControls();
}

// The info gets its root before the fields are bound to it. Its column 0 is the modulus and column
// 1 the density.
void CGenMatKBAlfaView::BindControls()
{
    m_Info.SetRoot(RootOf(GetDocument()));
    m_FormData.BindControl(modulusId, &m_Info, 0);
    m_FormData.BindControl(densityId, &m_Info, 1);
}

// Registration -------------------------------------------------------------------------------------

void KsRegisterBeamInputViews()
{
    // A local static is initialised only once, so repeated calls register the views, forms and
    // hooks a single time.
    static const bool once = [] {
        KsViewRegistry::Register("CKnuteOpplKBAlfaView", [](QWidget* parent) { return new CKnuteOpplKBAlfaView(parent); });
        KsViewRegistry::Register("CGenMatKBAlfaView", [](QWidget* parent) { return new CGenMatKBAlfaView(parent); });
        KsRegisterBeamInputForms();
        KsRegisterBeamGeometryForms();
        KsBeamInputDialogs::InstallHooks();
        return true;
    }();
    (void)once;
}
