#include "BeamGraphicFrames.h"

#include "AvsnittFigure.h"
#include "BeamFigure.h"
#include "BeamTools.h"
#include "KnuteOpplKBElem.h"
#include "KsDocument.h"
#include "KsDrawFrame.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsViewRegistry.h"
#include "LastKBRec.h"
#include "LoadFigure.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

bool KsPalette::IsPaletteCommand(int command)
{
    return command >= 2016 && command <= 2036;
}

bool KsPalette::IsViewCommand(int command)
{
    return std::find(std::begin(viewCommands), std::end(viewCommands), command) != std::end(viewCommands);
}

namespace {
int paletteId(int command)
{
    switch (command) {
    case 2016: return 1;
    case 2017: return 2;
    case 2018: return 3;
    case 2019: return 4;
    case 2020: return 5;
    case 2021: return 6;
    case 2022: return 7;
    case 2034: return 8;
    case 2035: return 9;
    case 2036: return 10;
    case 2023: return 11;
    case 2024: return 12;
    case 2025: return 13;
    case 2028: return 14;
    case 2029: return 15;
    case 2030: return 16;
    case 2031: return 17;
    case 2032: return 18;
    default: return 0;
    }
}

int supportKindOf(int command)
{
    switch (command) {
    case 2017: return 0;
    case 2018: return 1;
    case 2019: return 6;
    case 2020: return 3;
    case 2021: return 4;
    case 2022: return 5;
    case 2034: return 7;
    case 2035: return 8;
    case 2036: return 9;
    default: return -1;
    }
}

int loadKindOf(int command)
{
    switch (command) {
    case 2028: return 1;
    case 2029: return 2;
    case 2030: return 0;
    case 2032: return 6;
    default: return -1;
    }
}

QString position(float value)
{
    QString text = QString::asprintf("%.0f", value);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

// The editor's cursors: an arrow with a small mark of the tool.
QCursor toolCursor(int id)
{
    static std::map<int, QCursor> cursors;
    if (auto it = cursors.find(id); it != cursors.end())
        return it->second;
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawLine(0, 0, 0, 10);
    p.drawLine(0, 0, 10, 0);
    p.drawLine(0, 0, 8, 8);
    p.setBrush((id >= 160 && id < 170) || id == 176 ? QColor(128, 0, 128) : QColor(64, 64, 64));
    const QRect mark(10, 10, 12, 12);
    if (id >= 150 && id <= 155)
        p.drawPolygon(QPolygon({QPoint(16, 10), QPoint(22, 22), QPoint(10, 22)}));
    else if (id == 171)
        p.drawEllipse(mark);
    else
        p.drawRect(mark.adjusted(0, 4, 0, -4));
    p.end();
    return cursors.emplace(id, QCursor(pixmap, 0, 0)).first->second;
}
}

// ---- the view window

CBjelkeGraphicsViewWidget::CBjelkeGraphicsViewWidget(std::unique_ptr<CBjelkeGraphicsView> model,
                                                     CTovDocument* document, QWidget* parent)
    : CKsDrawViewWidget(std::move(model), document, parent)
{
}

void CBjelkeGraphicsViewWidget::SetCursor(int cursorId)
{
    if ((cursorId >= 150 && cursorId <= 176) || cursorId == 997)
        viewport()->setCursor(toolCursor(cursorId));
    else
        CKsDrawViewWidget::SetCursor(cursorId);
}

// ---- the frames

CBjelkeGraphicsFrame::CBjelkeGraphicsFrame(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pRuler = new CHorzRuler(this);
    layout->addWidget(m_pRuler);
    // Until the view is made (and while it is remade) the room between the ruler and the
    // footer stays empty: the footer keeps its own height at the foot of the pane.
    layout->addStretch(0);
    m_pStatus = new QStatusBar(this);
    m_pStatus->setSizeGripEnabled(false);
    m_pStatus->setSizePolicy(m_pStatus->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    layout->addWidget(m_pStatus);
}

CBjelkeGraphicsFrame::~CBjelkeGraphicsFrame()
{
    if (m_pView)
        m_pView->SetFrameLink(nullptr);
}

void CBjelkeGraphicsFrame::ensureView()
{
    if (m_pView)
        return;
    C3WaySplitterFrame* splitter = C3WaySplitterFrame::Of(this);
    CTovDocument* document = splitter ? splitter->GetDocument() : nullptr;
    if (CBjelkeGrafWnd* own = splitter ? nullptr : CBjelkeGrafWnd::Of(this))
        document = own->GetDocument();
    if (!document)
        return;
    m_pView = new CBjelkeGraphicsViewWidget(CreateView(), document, this);
    m_pView->setObjectName(QStringLiteral("beamGraphicView"));
    m_pView->SetFrameLink(this);
    m_pView->installEventFilter(this);
    // The view's client area gets its size from the layout after the view is made (a maximised
    // window gives it no other resize): the drawing is fitted again then.
    m_pView->viewport()->installEventFilter(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_pView, 1);
    m_pRuler->SetDrawView(m_pView);
    GetBeamView()->m_nGraphicFlags = m_nFlags;
    InitialUpdate();
    FitToWindow();
    OnViewActivated(true);
}

void CBjelkeGraphicsFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ensureView();
}

// The figures fill the pane again as it changes size; the layout has given the view its new
// size by now. A zoom of the user's own is kept.
void CBjelkeGraphicsFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refit();
}

void CBjelkeGraphicsFrame::refit()
{
    CBjelkeGraphicsView* view = GetBeamView();
    if (!view || !view->IsZoomedToWindow() || m_bFitting)
        return;
    // Scroll bars that come or go with the fit resize the client area once more within it.
    m_bFitting = true;
    FitToWindow();
    m_bFitting = false;
}

bool CBjelkeGraphicsFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pView && event->type() == QEvent::FocusIn)
        OnViewActivated(true);
    // Only a new width refits: a status text or a scroll bar that changes the height under the
    // user's mouse leaves the drawing where it is.
    if (m_pView && watched == m_pView->viewport() && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            refit();
    }

    return QWidget::eventFilter(watched, event);
}

QWidget* CBjelkeGraphicsFrame::GetActiveView()
{
    return m_pView;
}

void CBjelkeGraphicsFrame::SetTool(CKsDrawTool* tool, int id)
{
    CBjelkeGraphicsView* view = GetBeamView();
    if (!view) {
        delete tool;
        return;
    }
    view->SetTool(tool, true);
    m_nTool = tool ? id : 0;
    if (id != 1)
        if (CKsFigure* figure = view->GetCurrentFigure())
            figure->Select(nullptr, false, false);
}

bool CBjelkeGraphicsFrame::UpdatePaletteCommand(int, bool& enabled, bool& checked)
{
    enabled = checked = false;
    return false;
}

bool CBjelkeGraphicsFrame::RouteCommand(int command)
{
    bool enabled = false, checked = false;
    if (!UpdatePaletteCommand(command, enabled, checked))
        return false;
    if (enabled)
        SetTool(CreateTool(command), paletteId(command));
    return true;
}

bool CBjelkeGraphicsFrame::UpdateViewCommand(int command, bool& enabled) const
{
    enabled = false;
    if (!KsPalette::IsViewCommand(command))
        return false;
    enabled = m_pView && m_pView->GetModel()->GetCommandState(command).enabled;
    return true;
}

bool CBjelkeGraphicsFrame::RunViewCommand(int command)
{
    bool enabled = false;
    if (!UpdateViewCommand(command, enabled))
        return false;
    if (enabled)
        m_pView->RunCommand(command);
    return true;
}

void CBjelkeGraphicsFrame::ShowOptionsDialog()
{
    if (m_pView)
        KsRunDrawOptionsDialog(this, *m_pView, {nullptr, nullptr, m_pStatus, m_pRuler});
    RedrawRulers();
}

void CBjelkeGraphicsFrame::SetGraphicFlags(unsigned flags)
{
    m_nFlags = flags;
    if (CBjelkeGraphicsView* view = GetBeamView()) {
        view->m_nGraphicFlags = flags;
        if (m_pView)
            m_pView->Invalidate(true);
    }
}

void CBjelkeGraphicsFrame::FitToWindow()
{
    CBjelkeGraphicsView* view = GetBeamView();
    if (!view)
        return;
    // The window shows the beam with the margin FitWorld gives it, not the whole world the
    // figures are made with: a beam far shorter than that would be a clump at the left. Nor the
    // height of a figure with nothing drawn (the loads of no load case, above the beam): in a
    // low pane that height alone set the zoom, and the beam shrank to the left third of the
    // figure's default width.
    float shown = 0.0f;
    for (CKsFigure* figure : view->GetFigures()) {
        figure->FitWorld();
        const KsFigureMapping& m = figure->GetMapping();
        const CKsRect content = figure->GetContentRect();
        if (content.p2.x > 0.0f && m.worldSize.width > 0.0f)
            shown = std::max(shown, (m.offset.x + 1.1f * content.p2.x) * m.size.width / m.worldSize.width);
    }
    view->StackFigures();
    // The figures lie stacked upwards from y = 0: shown from there to the top of the highest one
    // with something drawn. The load figure keeps the height of the largest loads; its loads take
    // only their own bands (none, or an axial force's arrows, leave the beam the whole width).
    float shownHeight = 0.0f;
    for (CKsFigure* figure : view->GetFigures()) {
        const CKsRect content = figure->GetContentRect();
        if (!(content.p2.x > content.p1.x || content.p2.y > content.p1.y))
            continue;
        float height = figure->GetSizeInView().height;
        const KsFigureMapping& m = figure->GetMapping();
        if (auto* loads = dynamic_cast<CLoadFigure*>(figure); loads && m.worldSize.height > 0.0f) {
            const float drawn = figure->GetWorldOffset().y + loads->GetTotalHeight() + CLoadFigure::bandGap;
            height = std::min(height, drawn * m.size.height / m.worldSize.height);
        }
        shownHeight = std::max(shownHeight, figure->GetOriginInView().y + height);
    }
    view->ZoomToWindow(shown, shownHeight);
}

void CBjelkeGraphicsFrame::RedrawRulers()
{
    m_pRuler->Redraw();
}

void CBjelkeGraphicsFrame::ScrollRulers(int, int)
{
    m_pRuler->Redraw();
}

// Spans typed or drawn make the beam longer than the drawing was fitted to: fitted again once
// the change is through, unless a tool holds the mouse (the zoom stays under a drag).
void CBjelkeGraphicsFrame::DrawingExtended()
{
    if (m_bRefitPosted)
        return;
    m_bRefitPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bRefitPosted = false;
            if (!CKsDrawView::GetCaptureView())
                refit();
        },
        Qt::QueuedConnection);
}

void CBjelkeGraphicsFrame::ShowMousePosition(int flags, int x, int y)
{
    m_pRuler->OnMousePosition(flags, x, y);
}

CHovedGeomtriFrame::CHovedGeomtriFrame(QWidget* parent) : CBjelkeGraphicsFrame(parent)
{
    auto add = [this](int labelId, int valueId, QLabel*& value) {
        auto* label = new QLabel(QString::fromStdString(KsStringTable::Load(labelId)), m_pStatus);
        label->setObjectName(QString::number(labelId));
        m_pStatus->addWidget(label);
        value = new QLabel(m_pStatus);
        value->setObjectName(QString::number(valueId));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 6);
        m_pStatus->addWidget(value);
    };
    add(5138, 5139, m_pBeamPos);
    add(5136, 5137, m_pSpanPos);
    add(5140, 5141, m_pExtent);
}

void CHovedGeomtriFrame::SetPaneText(int id, const QString& text)
{
    if (auto* pane = m_pStatus->findChild<QLabel*>(QString::number(id)))
        pane->setText(text);
}

QString CHovedGeomtriFrame::PaneText(int id) const
{
    auto* pane = m_pStatus->findChild<QLabel*>(QString::number(id));
    return pane ? pane->text() : QString();
}

// ---- the beam editor

CKnuteOpplKBGrafFrame::CKnuteOpplKBGrafFrame(QWidget* parent) : CHovedGeomtriFrame(parent)
{
    setObjectName(QStringLiteral("CKnuteOpplKBGrafFrame"));
}

std::unique_ptr<CBjelkeGraphicsView> CKnuteOpplKBGrafFrame::CreateView()
{
    return std::make_unique<CKnuteOpplKBGrafView>();
}

void CKnuteOpplKBGrafFrame::InitialUpdate()
{
    CKnuteOpplKBGrafView* view = GetEditorView();
    view->InitialUpdate();
    view->GetLoadFigure()->SetExtentSink(
        [](void* frame, float value, bool show) { static_cast<CKnuteOpplKBGrafFrame*>(frame)->ShowExtent(value, show); },
        this);
}

void CKnuteOpplKBGrafFrame::ShowExtent(float value, bool show)
{
    SetPaneText(5141, show && value != 0.0f ? position(value) : QString());
}

void CKnuteOpplKBGrafFrame::ShowSource(CKsDataSource* source, unsigned flags)
{
    ensureView();
    CKnuteOpplKBGrafView* view = GetEditorView();
    if (!view)
        return;
    view->SelectChangeView(dynamic_cast<CKsRecord*>(source));
    // A load case's loads are drawn now: the fit takes them in.
    refit();
    // What may be edited is the tree item's to say, not the record's class: the computed
    // self-weight is a load case whose loads are only shown.
    SetGraphicFlags((m_nFlags & ~KsPalette::editBits) | (flags & KsPalette::editBits));
    // What cannot be edited here keeps no handles from the item shown before.
    bool cleared = false;
    if (CLoadFigure* loads = view->GetLoadFigure(); loads && !view->AreLoadsEditable() && !loads->GetSelection().empty()) {
        loads->Select(nullptr, false, false);
        cleared = true;
    }
    if (CBeamFigure* beam = view->GetBeamFigure(); beam && !view->IsBeamEditable() && !beam->GetSelection().empty()) {
        beam->Select(nullptr, false, false);
        cleared = true;
    }
    if (cleared && m_pView)
        m_pView->Invalidate(true);
    OnViewActivated(true);
}

std::intptr_t CKnuteOpplKBGrafFrame::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    CKnuteOpplKBGrafView* view = GetEditorView();
    if (message != KsViewMsg::showActiveRecord || !view)
        return 0;
    const bool selected = view->OnSelectRecord(reinterpret_cast<CKsRecord*>(lParam), static_cast<int>(wParam));
    if (selected && m_pView)
        m_pView->Invalidate(true);
    return selected ? 1 : 0;
}

void CKnuteOpplKBGrafFrame::OnViewActivated(bool activated)
{
    CKnuteOpplKBGrafView* view = GetEditorView();
    if (!view)
        return;
    const bool editable = view->IsBeamEditable() || view->AreLoadsEditable();
    if (editable && activated && m_nTool == 0)
        SetTool(new CBeamSelectTool, 1);
    else if (!editable && m_nTool != 0)
        SetTool(nullptr, 0);
}

bool CKnuteOpplKBGrafFrame::UpdatePaletteCommand(int command, bool& enabled, bool& checked)
{
    const int id = paletteId(command);
    if (id == 0 || id == 12 || id == 13)
        return false;
    CKnuteOpplKBGrafView* view = GetEditorView();
    const bool beam = view && view->IsBeamEditable();
    const bool loads = view && view->AreLoadsEditable();
    if (command == KsPalette::select) {
        enabled = beam || loads;
        if (!enabled && m_nTool != 0)
            SetTool(nullptr, 0);
    } else if (loadKindOf(command) >= 0 || command == KsPalette::trapezoidLoad) {
        enabled = loads;
    } else {
        enabled = beam;
    }
    checked = m_nTool == id;
    return true;
}

CKsDrawTool* CKnuteOpplKBGrafFrame::CreateTool(int command)
{
    if (command == KsPalette::select)
        return new CBeamSelectTool;
    if (command == KsPalette::standardSection)
        return new CBeamTvsnTool;
    if (command == KsPalette::trapezoidLoad)
        return new CTrapLoadDrawTool;
    if (const int kind = supportKindOf(command); kind >= 0)
        return new CBeamDrawTool(kind);
    if (const int kind = loadKindOf(command); kind >= 0)
        return new CLoadDrawTool(kind);
    return nullptr;
}

void CKnuteOpplKBGrafFrame::ShowMousePosition(int flags, int x, int y)
{
    CBjelkeGraphicsFrame::ShowMousePosition(flags, x, y);
    CKnuteOpplKBGrafView* view = GetEditorView();
    if (!view || !view->GetBeamFigure() || !m_pStatus->isVisible())
        return;
    float beamX = 0, spanX = 0;
    view->GetBeamFigure()->PointToBeamPosition({x, y}, beamX, spanX);
    SetPaneText(5139, position(beamX));
    SetPaneText(5137, position(spanX));
}

// ---- the segments of a span

CStavAvsVariabFrame::CStavAvsVariabFrame(QWidget* parent) : CHovedGeomtriFrame(parent)
{
    setObjectName(QStringLiteral("CStavAvsVariabFrame"));
}

std::unique_ptr<CBjelkeGraphicsView> CStavAvsVariabFrame::CreateView()
{
    return std::make_unique<CStavAvsVariabGrafView>();
}

void CStavAvsVariabFrame::InitialUpdate()
{
    GetSegmentView()->InitialUpdate();
}

void CStavAvsVariabFrame::ShowSource(CKsDataSource* source, unsigned)
{
    ensureView();
    if (CStavAvsVariabGrafView* view = GetSegmentView())
        view->SelectChangeView(dynamic_cast<CKsRecord*>(source));
}

void CStavAvsVariabFrame::OnViewActivated(bool)
{
    if (GetSegmentView() && m_nTool == 0)
        SetTool(new CBeamSelectTool, 1);
}

bool CStavAvsVariabFrame::UpdatePaletteCommand(int command, bool& enabled, bool& checked)
{
    if (command != KsPalette::select && command != KsPalette::segment && command != KsPalette::hinge)
        return false;
    enabled = GetSegmentView() != nullptr;
    checked = m_nTool == paletteId(command);
    return true;
}

CKsDrawTool* CStavAvsVariabFrame::CreateTool(int command)
{
    switch (command) {
    case KsPalette::segment: return new CAvsnittDrawTool;
    case KsPalette::hinge: return new CLeddDrawTool;
    default: return new CBeamSelectTool;
    }
}

void CStavAvsVariabFrame::ShowMousePosition(int flags, int x, int y)
{
    CBjelkeGraphicsFrame::ShowMousePosition(flags, x, y);
    CStavAvsVariabGrafView* view = GetSegmentView();
    if (!view || !view->GetFigure() || !m_pStatus->isVisible())
        return;
    float spanX = 0, beamX = 0;
    view->GetFigure()->PointToSpanPosition({x, y}, spanX, beamX);
    SetPaneText(5139, position(beamX));
    SetPaneText(5137, position(spanX));
}

// A window of its own -------------------------------------------------------------------------------

CBjelkeGrafWnd::CBjelkeGrafWnd(CTovDocument* document, int templateId, const std::string& title,
                               CBjelkeGraphicsFrame* frame, QWidget* parent)
    : QMdiSubWindow(parent), m_pDocument(document), m_nTemplateId(templateId), m_pFrame(frame)
{
    setObjectName(QString::number(templateId));
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_pFrame)
        setWidget(m_pFrame);
    const std::string name = document ? document->GetTitle() + " - " : std::string();
    setWindowTitle(QString::fromStdString(name + title));
    if (m_pDocument)
        m_pDocument->AddView(this);
}

CBjelkeGrafWnd::~CBjelkeGrafWnd()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CBjelkeGrafWnd* CBjelkeGrafWnd::Of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = dynamic_cast<CBjelkeGrafWnd*>(w))
            return window;
    return nullptr;
}

void CBjelkeGrafWnd::ShowSelection(CKsChangeView* view)
{
    if (!m_pFrame)
        return;
    m_pFrame->SetGraphicFlags(view ? view->GetGraphicViewFlags() : 0);
    m_pFrame->ShowSource(view ? view->GetDataSource() : nullptr, view ? view->GetGraphicViewFlags() : 0);
}

std::intptr_t CBjelkeGrafWnd::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    return m_pFrame ? m_pFrame->OnViewMessage(message, wParam, lParam) : 0;
}

void CBjelkeGrafWnd::OnDocumentGone()
{
    m_pDocument = nullptr;
    // The frame drew the document only: the window goes with it.
    hide();
    deleteLater();
}

void KsRegisterBeamGraphicFrames()
{
    KsViewRegistry::Register("CKnuteOpplKBGrafFrame", [](QWidget* parent) { return new CKnuteOpplKBGrafFrame(parent); });
    KsViewRegistry::Register("CStavAvsVariabFrame", [](QWidget* parent) { return new CStavAvsVariabFrame(parent); });
}
