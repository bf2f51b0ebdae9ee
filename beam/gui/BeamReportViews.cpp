/*
 * Shows a beam's section force diagrams under a ruler and over a footer with the mouse position,
 * and lets the user tick in a tree what the printed report is to hold. A selection reaches the
 * diagrams through ShowSelection, which makes the drawing view on first use and again when the
 * document changes; the same frame serves as a pane or inside a window of its own that is tied to
 * the document's life. The tree dialog binds its nodes to fields of two info objects owned by the
 * beam root, reads the ticks from them and writes them back on OK. The registration at the end
 * must run at start-up, since it connects the frame, the report generator, the sketches, the
 * min/max dialog and the report writer to the rest of the program.
 */
#include "BeamReportViews.h"

#include "BeamReportTexts.h"
#include "BeamSketches.h"
#include "BjelkeDocument.h"
#include "BjelkeFigure.h"
#include "BjelkeMainFrame.h"
#include "KombKBRec.h"
#include "KsCountrySettings.h"
#include "KsDrawFrame.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "KsViewRegistry.h"
#include "StaBjeUtsReport.h"
#include "StaMinMaxDialog.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TreeViewEx.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace {
QString Text(int id)
{
    return QString::fromStdString(KsStringTable::Load(id));
}

// "%s" or "%i" of a text replaced by the value.
std::string Fill(int id, const std::string& value)
{
    std::string text = KsStringTable::Load(id);
    // The first occurrence of each mark gives way to the value, both characters of it: "No %i"
    // with "3" becomes "No 3". A text without a mark comes back unchanged.
    for (const char* mark : {"%s", "%i"})
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, value);
    return text;
}
}

// The diagram frame ------------------------------------------------------------------------------

CTKombKBSnittGrafFrame::CTKombKBSnittGrafFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CTKombKBSnittGrafFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pRuler = new CHorzRuler(this);
    layout->addWidget(m_pRuler);
    // Until the view is made the room above the footer stays empty: the footer keeps its own
    // height at the foot of the pane.
    layout->addStretch(0);
    m_pStatus = new QStatusBar(this);
    m_pStatus->setSizeGripEnabled(false);
    m_pStatus->setSizePolicy(m_pStatus->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // A pane's id is both its object name, by which GetPane finds it, and for the two labels the
    // string table id of its text. The value panes start empty and are filled by
    // ShowMousePosition; their minimum width keeps room for a number from the start.
    for (int id : {beamLabel, beamValue, spanLabel, spanValue}) {
        auto* pane = new QLabel(id == beamLabel || id == spanLabel ? Text(id) : QString(), m_pStatus);
        pane->setObjectName(QString::number(id));
        pane->setMinimumWidth(id == beamValue || id == spanValue ? 60 : 0);
        m_pStatus->addWidget(pane);
    }
    layout->addWidget(m_pStatus);
}

// Before the first ShowSelection there is no drawing view, and the frame stands in for it, so the
// result is not null. The cast gives both branches of the conditional a common type.
QWidget* CTKombKBSnittGrafFrame::GetActiveView()
{
    return m_pView ? static_cast<QWidget*>(m_pView) : this;
}

// Null until ShowSelection has made the view, so callers have to check the result.
CTKombKBSnittGrafView* CTKombKBSnittGrafFrame::GetDiagramView() const
{
    return m_pView ? dynamic_cast<CTKombKBSnittGrafView*>(m_pView->GetModel()) : nullptr;
}

QLabel* CTKombKBSnittGrafFrame::GetPane(int id) const
{
    return m_pStatus->findChild<QLabel*>(QString::number(id));
}

// With the same document the existing view stays and only its selection changes; another document
// gets a new view and model, as the old ones were made for the old document. The ruler is redrawn
// in both cases.
void CTKombKBSnittGrafFrame::ShowSelection(CTovDocument* document, CKsChangeView* view)
{
    if (!m_pView || document != m_pDocument) {
        delete m_pView;
        m_pDocument = document;
        std::unique_ptr<CTKombKBSnittGrafView> model = CreateDiagramView();
        model->SetTool(new CMinMaxTool, true);
        // The model moves into the widget here; from now on it is reached through GetDiagramView.
        m_pView = new CKsDrawViewWidget(std::move(model), document, this);
        m_pView->SetFrameLink(this);
        m_pRuler->SetDrawView(m_pView);
        // Index 1 is the place between the ruler and the empty stretch. The view's stretch factor
        // of 1 against the stretch's 0 gives it the spare height, while the footer stays at the
        // foot. The cast holds because the constructor installs a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_pView, 1);
        m_pView->viewport()->installEventFilter(this);
        m_pView->show();
    }
    if (CTKombKBSnittGrafView* diagrams = GetDiagramView())
        diagrams->SelectChangeView(view);
    m_pRuler->Redraw();
}

// Fits the beam again when the viewport changes size, but only while the view is zoomed to the
// window, so that another zoom is left as it is. The event is passed on and not consumed.
bool CTKombKBSnittGrafFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pView && watched == m_pView->viewport() && event->type() == QEvent::Resize && !m_bFitting)
        if (CTKombKBSnittGrafView* diagrams = GetDiagramView(); diagrams && diagrams->IsZoomedToWindow()) {
            // A scroll bar that comes or goes with the fit resizes the viewport once more within it.
            m_bFitting = true;
            // A filter runs before the viewport handles the event itself, so the visible rectangle
            // is brought up to date here, ahead of the fit.
            diagrams->UpdateVisibleRect();
            diagrams->FitBeamToWindow();
            m_bFitting = false;
            m_pRuler->Redraw();
        }
    return QWidget::eventFilter(watched, event);
}

std::unique_ptr<CTKombKBSnittGrafView> CTKombKBSnittGrafFrame::CreateDiagramView()
{
    return std::make_unique<CTKombKBSnittGrafView>();
}

void CTKombKBSnittGrafFrame::RedrawRulers()
{
    m_pRuler->Redraw();
}

void CTKombKBSnittGrafFrame::ScrollRulers(int, int)
{
    m_pRuler->Redraw();
}

// The ruler follows the mouse in any case; the footer needs a beam figure to turn the point into
// positions along the beam and within the span.
void CTKombKBSnittGrafFrame::ShowMousePosition(int flags, int x, int y)
{
    m_pRuler->OnMousePosition(flags, x, y);
    CTKombKBSnittGrafView* view = GetDiagramView();
    auto* figure = view ? dynamic_cast<CBjelkeFigure*>(view->FigureAt({x, y})) : nullptr;
    // Away from a beam figure the view's first figure is used, so the positions go on showing
    // beside the beam. If that is no beam figure either, the panes keep their last values.
    if (!figure)
        figure = view && !view->GetFigures().empty() ? dynamic_cast<CBjelkeFigure*>(view->GetFigures().front()) : nullptr;
    if (!figure)
        return;
    float beamX = 0.0f, spanX = 0.0f;
    figure->PointToBeamPosition({x, y}, beamX, spanX);
    std::string beam, span;
    KsCountry().FormatFloat(beamX, beam, "%.0f", false, 0);
    KsCountry().FormatFloat(spanX, span, "%.0f", false, 0);
    GetPane(beamValue)->setText(QString::fromStdString(beam));
    GetPane(spanValue)->setText(QString::fromStdString(span));
}

// The diagrams' own window ------------------------------------------------------------------------

CTKombKBSnittGrafWnd::CTKombKBSnittGrafWnd(CTovDocument* document, QWidget* parent)
    : QMdiSubWindow(parent), m_pDocument(document), m_pFrame(new CTKombKBSnittGrafFrame(this))
{
    setObjectName(QString::number(templateId));
    // Closing destroys the window and not just hides it, and the destructor then takes it off the
    // document's views.
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_pFrame);
    // A document titled "B1" gives "B1 - Snittkrefter grafisk"; without a document the prefix is
    // left out.
    const std::string title = document ? document->GetTitle() + " - " : std::string();
    setWindowTitle(QString::fromStdString(title) + QStringLiteral("Snittkrefter grafisk"));
    if (m_pDocument)
        m_pDocument->AddView(this);
}

// Undoes the constructor's AddView. After OnDocumentGone the pointer is null and the call is
// skipped, as there is no document left to leave.
CTKombKBSnittGrafWnd::~CTKombKBSnittGrafWnd()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CTKombKBSnittGrafWnd::ShowSelection(CKsChangeView* view)
{
    if (m_pDocument)
        m_pFrame->ShowSelection(m_pDocument, view);
}

std::intptr_t CTKombKBSnittGrafWnd::OnViewMessage(KsViewMsg, std::uintptr_t, std::intptr_t)
{
    return 0;
}

void CTKombKBSnittGrafWnd::OnDocumentGone()
{
    // Cleared first, so that neither the destructor nor a late ShowSelection reaches the document
    // that is gone.
    m_pDocument = nullptr;
    // The diagrams showed the document only: the window goes with it.
    hide();
    // The deletion waits for the event loop, so the window still exists when this call returns to
    // its caller.
    deleteLater();
}

// Dialog 221 -------------------------------------------------------------------------------------

CStaBjeUtsDial::CStaBjeUtsDial(CBjelkeDocument* document, QWidget* parent)
    : CBjelkeDialog(templateId, 0, parent), m_pDocument(document)
{
    SetDocument(document);
    setWindowTitle(Text(6969));
    auto* layout = new QHBoxLayout(this);
    m_pTree = new CTreeCtrlEx(this);
    m_pTree->setObjectName(QString::number(idTree));
    m_pTree->setMinimumSize(320, 360);
    layout->addWidget(m_pTree, 1);
    auto* buttons = new QVBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel->setObjectName(QStringLiteral("2"));
    connect(ok, &QPushButton::clicked, this, &CStaBjeUtsDial::accept);
    connect(cancel, &QPushButton::clicked, this, &CStaBjeUtsDial::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(12);
    for (int id : {idEnormous, idFull, idSmall, idNone}) {
        // The preset's id also names its text in the string table. The button changes ticks only;
        // they are stored by OK.
        auto* preset = new QPushButton(Text(id), this);
        preset->setObjectName(QString::number(id));
        connect(preset, &QPushButton::clicked, this, [this, id] { ApplyPreset(id); });
        buttons->addWidget(preset);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

// The tree is a child widget, deleted by the QWidget base after the members m_Info and
// m_CombinationInfo are destroyed. Emptying it here, root by root until none is left, keeps its
// nodes from outliving the objects they are bound to.
CStaBjeUtsDial::~CStaBjeUtsDial()
{
    // The nodes let go of the bindings before these go.
    while (KsTreeItem item = m_pTree ? m_pTree->GetRootItem() : 0)
        m_pTree->DeleteItem(item);
}

// Adds one node. Group -1 makes a plain heading without tick or binding; groups 0 to 2 give a tick
// bound to the info's column and row and enter the node in the list ApplyPreset works on. A text
// that is not empty replaces the one of textId.
KsTreeItem CStaBjeUtsDial::Insert(int textId, KsTreeItem parent, int group, CKsSpreadInfo* info, int column, int row,
                                  const std::string& text)
{
    const KsTreeItem item =
        KsInsertTreeItem(m_pTree, text.empty() ? KsStringTable::Load(textId) : text, 0, 0, nullptr, parent);
    if (group >= 0) {
        m_pTree->SetItemCheck(item, false);
        if (CTovTreeNode* node = m_pTree->GetItemNode(item))
            node->BindToField(info, column, row);
        m_Groups[group].push_back(item);
    }
    return item;
}

// Builds the tree from what the beam has: branches for limit states without a combination are left
// out, and without a beam root the tree stays empty.
void CStaBjeUtsDial::InitDialogData()
{
    CStatBjelkKsRec* root = m_pDocument ? m_pDocument->GetBeamRoot() : nullptr;
    m_Info.SetOwner(root);
    m_CombinationInfo.SetOwner(root);
    if (!root)
        return;
    const int spans = root->GetList(KsList::spans) ? root->GetList(KsList::spans)->GetCount() : 0;
    const bool ulsOrFire = root->HasUlsCombination() || root->HasFireCombination();
    const bool sls = root->HasSlsCombination();
    using F = CStaBjeUtsRec;
    const KsTreeItem top = Insert(6950, 0, -1, nullptr, 0, 0);
    Insert(6951, top, 0, &m_Info, F::fieldMaterial, 0);
    const KsTreeItem geometry = Insert(6952, top, 1, &m_Info, F::fieldGeometry, 0);
    Insert(6953, geometry, 0, &m_Info, F::fieldGeometryFigure, 0);
    const KsTreeItem loads = Insert(6954, top, 1, &m_Info, F::fieldLoads, 0);
    Insert(6955, loads, 0, &m_Info, F::fieldLoadFigures, 0);
    const KsTreeItem combinations = Insert(6956, top, 0, &m_Info, F::fieldCombinations, 0);
    Insert(6957, combinations, 2, &m_Info, F::fieldCombinationFigures, 0);
    const KsTreeItem results = Insert(6958, top, -1, nullptr, 0, 0);
    if (ulsOrFire) {
        const KsTreeItem uls = Insert(6959, results, -1, nullptr, 0, 0);
        const KsTreeItem summary = Insert(6960, uls, 0, &m_Info, F::fieldUlsSummary, 0);
        // Spans count from 1 and columns from firstSpanColumn: span 1 gets firstSpanColumn itself,
        // span 3 firstSpanColumn + 2.
        for (int j = 1; j <= spans; ++j)
            Insert(6961, summary, 1, &m_Info, CStaBjeUtsInfo::firstSpanColumn - 1 + j, 0, Fill(6961, std::to_string(j)));
        Insert(6962, uls, 0, &m_Info, F::fieldUlsReactions, 0);
        Insert(6963, uls, 0, &m_Info, F::fieldUlsCurves, 0);
    }
    if (sls) {
        const KsTreeItem item = Insert(6964, results, -1, nullptr, 0, 0);
        Insert(6960, item, 1, &m_Info, F::fieldSlsSummary, 0);
        Insert(6962, item, 0, &m_Info, F::fieldSlsReactions, 0);
        Insert(6963, item, 1, &m_Info, F::fieldSlsCurves, 0);
        Insert(6965, item, 0, &m_Info, F::fieldSlsDisplacements, 0);
        Insert(6966, item, 0, &m_Info, F::fieldSlsDisplacementCurves, 0);
    }
    const KsTreeItem single = Insert(6967, results, -1, nullptr, 0, 0);
    CKsRecordList* choices = root->GetPrintSelection() ? root->GetPrintSelection()->GetCombinationChoices() : nullptr;
    // The row bound to is the index in the list of choices, not the number of the branch: if row 1
    // is skipped below, the next branch still binds to row 2.
    for (int row = 0; choices && row < choices->GetCount(); ++row) {
        auto* choice = dynamic_cast<CKombValgRec*>(choices->GetRecord(row));
        auto* combination = choice ? dynamic_cast<CKombKBRec*>(choice->GetCombination()) : nullptr;
        const int type = KsModel::CombinationType(combination);
        // A combination not calculated gets no branch.
        if (!combination || type == KsCalcType::notCalculated)
            continue;
        const KsTreeItem item = Insert(6968, single, -1, nullptr, 0, 0, Fill(6968, combination->GetName()));
        // These columns do not follow the order of the tree: the reactions are in column 4 and the
        // curves in column 3. All nodes of single combinations are in group 2, so of the presets
        // only idEnormous ticks them.
        const KsTreeItem summary = Insert(6960, item, 2, &m_CombinationInfo, 2, row);
        for (int j = 1; j <= spans; ++j)
            Insert(6961, summary, 2, &m_CombinationInfo, CStaBjeKombUtsInfo::firstSpanColumn - 1 + j, row,
                   Fill(6961, std::to_string(j)));
        Insert(6962, item, 2, &m_CombinationInfo, 4, row);
        Insert(6963, item, 2, &m_CombinationInfo, 3, row);
        if (KsCalcType::IsServiceability(type)) {
            Insert(6965, item, 2, &m_CombinationInfo, 5, row);
            Insert(6966, item, 2, &m_CombinationInfo, 6, row);
        }
    }
    // Comes after the last Insert, as it fills the ticks through the bindings; until then each
    // bound node has the unticked state Insert gave it.
    KsRefreshTreeFromSource(m_pTree);
    m_pTree->expandAll();
}

// The presets are nested: idFull ticks groups 0 and 1 and clears 2, idSmall leaves only 0. An id
// other than these and idEnormous, such as idNone, clears all three.
void CStaBjeUtsDial::ApplyPreset(int button)
{
    // Groups 0, 1 and 2 on or off by the preset.
    const std::array<bool, 3> on = button == idEnormous ? std::array<bool, 3>{true, true, true}
                                   : button == idFull  ? std::array<bool, 3>{true, true, false}
                                   : button == idSmall ? std::array<bool, 3>{true, false, false}
                                                       : std::array<bool, 3>{false, false, false};
    for (int group = 0; group < 3; ++group)
        for (KsTreeItem item : m_Groups[group])
            m_pTree->SetItemCheck(item, on[group]);
}

void CStaBjeUtsDial::accept()
{
    constexpr int propertiesActionId = 27443;  // "Egenskaper..."
    // A result of 0 from the store counts as success; anything else is reported to the OK sequence
    // as false.
    RunOkSequence(propertiesActionId, [this] { return KsStoreTreeToSource(m_pTree) == 0; });
}

namespace {
// Empty by default, and then KsRunPrintContentDialog opens the dialog of this program part.
// Setting an empty function brings that back.
std::function<void(CBjelkeDocument&, QWidget*)> g_printContentDialog;
}

void KsSetPrintContentDialog(std::function<void(CBjelkeDocument&, QWidget*)> run)
{
    g_printContentDialog = std::move(run);
}

void KsRunPrintContentDialog(CBjelkeDocument& document, QWidget* parent)
{
    if (g_printContentDialog) {
        g_printContentDialog(document, parent);
        return;
    }
    // Modal, so the dialog can live on the stack: exec returns only when it is closed.
    CStaBjeUtsDial dialog(&document, parent);
    dialog.exec();
}

// Start-up ---------------------------------------------------------------------------------------

void KsRegisterBeamReportViews()
{
    KsViewRegistry::Register("CTKombKBSnittGrafFrame", [](QWidget* parent) { return new CTKombKBSnittGrafFrame(parent); });
    KsBeamReportGenerator::Install();
    KsRegisterBeamSketches();
    CTKombKBSnittGrafView::SetMinMaxDialogHook([](CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination) {
        CStaMinMaxDialog dialog(section, spanIndex, mode, combination);
        dialog.exec();
    });
    // The writer sets printFile on each call: null and false without a beam root, without a print
    // selection or when no report is made, otherwise the report and true.
    CBjelkeMainFrame::SetReportWriter([](CBjelkeDocument& document, CKsPrintFile*& printFile) {
        CStatBjelkKsRec* root = document.GetBeamRoot();
        CStaBjeUtsRec* print = root ? root->GetPrintSelection() : nullptr;
        printFile = print ? print->GenerateReport() : nullptr;
        return printFile != nullptr;
    });
}
