#include "KsDrawViewWidget.h"

#include "KsSplitterFrame.h"

#include "KsDrawTool.h"
#include "KsStringTable.h"
#include "KsWinApp.h"
#include "QtPainterDevice.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
QColor colourOf(KsColorRef c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Logical units to scroll-bar pixels, held within what a scroll bar can take.
int pixelsOf(double logical, double logicalPerPixel)
{
    const double px = logicalPerPixel > 0.0 ? logical / logicalPerPixel : logical;
    if (!std::isfinite(px))
        return 0;
    return static_cast<int>(std::clamp(std::floor(px + 0.5), double(std::numeric_limits<int>::min() / 2),
                                       double(std::numeric_limits<int>::max() / 2)));
}

int virtualKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return CKsDrawTool::vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return CKsDrawTool::vkReturn;
    case Qt::Key_Shift: return CKsDrawTool::vkShift;
    case Qt::Key_Control: return CKsDrawTool::vkControl;
    case Qt::Key_Alt: return CKsDrawTool::vkMenu;
    case Qt::Key_Insert: return CKsDrawTool::vkInsert;
    case Qt::Key_Delete: return CKsDrawTool::vkDelete;
    default: return 0;
    }
}
}

std::intptr_t CKsDrawViewWidget::PressSink::OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t)
{
    if (message == KsDrawMsg::postedPress)
        m_view->RunPostedPress();
    return 0;
}

CKsDrawViewWidget::CKsDrawViewWidget(std::unique_ptr<CKsDrawView> model, CTovDocument* document, QWidget* parent)
    : QAbstractScrollArea(parent), m_model(std::move(model)), m_pDocument(document), m_pressSink(m_model.get())
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_model->SetHost(this);
    if (auto* app = CKsWinApp::Instance())
        m_model->m_gridColour = app->GetGridColor();
    if (m_pDocument)
        m_pDocument->AddView(m_model.get());
}

CKsDrawViewWidget::~CKsDrawViewWidget()
{
    KsForgetPostedMessages(&m_pressSink);
    if (m_pDocument)
        m_pDocument->RemoveView(m_model.get());
    // The figures go with the model; none of them may reach this half-destroyed window.
    m_model->SetHost(nullptr);
    m_model.reset();
    delete m_pMenu;
}

int CKsDrawViewWidget::GetClientWidth()
{
    return viewport()->width();
}

int CKsDrawViewWidget::GetClientHeight()
{
    return viewport()->height();
}

int CKsDrawViewWidget::GetAreaWidth()
{
    return maximumViewportSize().width();
}

int CKsDrawViewWidget::GetAreaHeight()
{
    return maximumViewportSize().height();
}

int CKsDrawViewWidget::GetScrollBarExtent()
{
    return std::max(horizontalScrollBar()->sizeHint().height(), verticalScrollBar()->sizeHint().width());
}

int CKsDrawViewWidget::GetPixelsPerInch()
{
    const int dpi = logicalDpiX();
    return dpi > 0 ? dpi : 96;
}

KsDevicePoint CKsDrawViewWidget::GetScrollPosition()
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CKsDrawViewWidget::SetScrollSizes(std::int64_t totalWidth, std::int64_t totalHeight)
{
    m_totalWidth = totalWidth;
    m_totalHeight = totalHeight;
    updateScrollBars();
}

void CKsDrawViewWidget::updateScrollBars()
{
    const double lpp = m_model ? m_model->LogicalPerPixel() : 1.0;
    const int w = pixelsOf(double(m_totalWidth), lpp);
    const int h = pixelsOf(double(m_totalHeight), lpp);
    const QSize client = viewport()->size();
    horizontalScrollBar()->setPageStep(std::max(client.width(), 1));
    verticalScrollBar()->setPageStep(std::max(client.height(), 1));
    horizontalScrollBar()->setSingleStep(std::max(client.width() / 10, 1));
    verticalScrollBar()->setSingleStep(std::max(client.height() / 10, 1));
    horizontalScrollBar()->setRange(0, std::max(w - client.width(), 0));
    verticalScrollBar()->setRange(0, std::max(h - client.height(), 0));
}

void CKsDrawViewWidget::ScrollToLogical(std::int64_t x, std::int64_t y)
{
    const double lpp = m_model->LogicalPerPixel();
    horizontalScrollBar()->setValue(pixelsOf(double(x), lpp));
    verticalScrollBar()->setValue(pixelsOf(-double(y), lpp));
}

void CKsDrawViewWidget::Invalidate(bool)
{
    m_bDirty = true;
    viewport()->update();
}

void CKsDrawViewWidget::InvalidateRect(const KsDeviceRect&, bool)
{
    // The whole picture is painted anew: figures do not paint parts of themselves.
    Invalidate(false);
}

void CKsDrawViewWidget::UpdateNow()
{
    renderPicture();
    viewport()->update();
}

void CKsDrawViewWidget::renderPicture()
{
    if (!m_bDirty || m_bRendering || !m_model || m_model->GetRedrawLock() > 0)
        return;
    m_bRendering = true;
    // Growth found while painting asks for one more paint; never more than that here.
    for (int pass = 0; pass < 2 && m_bDirty; ++pass) {
        m_bDirty = false;
        const QSize size = viewport()->size().expandedTo(QSize(1, 1));
        if (m_picture.size() != size)
            m_picture = QImage(size, QImage::Format_RGB32);
        KsColorRef background = 0xFFFFFF;
        if (auto* app = CKsWinApp::Instance())
            background = app->GetBackgroundColor();
        m_picture.fill(colourOf(background));
        bool painted;
        {
            QtPainterDevice device(&m_picture);
            painted = m_model->Paint(device);
        }
        if (!painted) {
            m_bDirty = true;
            break;
        }
    }
    m_bRendering = false;
}

void CKsDrawViewWidget::paintEvent(QPaintEvent*)
{
    renderPicture();
    QPainter painter(viewport());
    painter.drawImage(0, 0, m_picture);
    // The overlays invert what lies under them, as they always did.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen dotted(Qt::white, 1, Qt::DotLine);
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    for (const KsDeviceRect& r : m_focusFrames)
        painter.drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
    if (m_model->m_bCrosshairOn) {
        const KsDevicePoint c = m_model->GetCrosshairPoint();
        painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        if (c.x >= 0)
            painter.drawLine(c.x, 0, c.x, viewport()->height());
        if (c.y >= 0)
            painter.drawLine(0, c.y, viewport()->width(), c.y);
    }
}

void CKsDrawViewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    m_model->OnResized();
    Invalidate(false);
}

void CKsDrawViewWidget::scrollContentsBy(int dx, int dy)
{
    // The picture is painted anew rather than shifted.
    m_model->OnScrolled(dx, dy);
}

int CKsDrawViewWidget::mouseFlags(Qt::KeyboardModifiers modifiers) const
{
    int flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= CKsDrawTool::mkShift;
    if (modifiers & Qt::ControlModifier)
        flags |= CKsDrawTool::mkControl;
    return flags;
}

void CKsDrawViewWidget::mousePressEvent(QMouseEvent* event)
{
    m_modifiers = event->modifiers();
    const QPoint p = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton)
        m_model->OnLeftButtonDown(mouseFlags(event->modifiers()) | 1, {p.x(), p.y()});
    else if (event->button() == Qt::RightButton)
        m_model->OnRightButtonDown(mouseFlags(event->modifiers()) | 2, {p.x(), p.y()});
}

void CKsDrawViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_modifiers = event->modifiers();
    const QPoint p = event->position().toPoint();
    int flags = mouseFlags(event->modifiers());
    if (event->buttons() & Qt::LeftButton)
        flags |= 1;
    m_model->OnMouseMove(flags, {p.x(), p.y()});
    m_model->OnSetCursor();
}

void CKsDrawViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_modifiers = event->modifiers();
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_model->OnLeftButtonUp(mouseFlags(event->modifiers()), {p.x(), p.y()});
}

void CKsDrawViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_modifiers = event->modifiers();
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_model->OnDoubleClick(mouseFlags(event->modifiers()) | 1, {p.x(), p.y()});
}

void CKsDrawViewWidget::keyPressEvent(QKeyEvent* event)
{
    m_modifiers = event->modifiers();
    if (event->key() == Qt::Key_Backtab)
        m_modifiers |= Qt::ShiftModifier;
    const int key = virtualKeyOf(event->key());
    if (key != 0 && m_model->OnKeyDown(key, 1, 0)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool CKsDrawViewWidget::focusNextPrevChild(bool)
{
    // Tab and Shift+Tab walk the objects of the view, not the focus chain.
    return false;
}

bool CKsDrawViewWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave) {
        if (m_pLink)
            m_pLink->OnLeaveView();
        else
            m_model->ClearCrosshair();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CKsDrawViewWidget::PostPress()
{
    KsPostViewMessage(&m_pressSink, KsDrawMsg::postedPress, 0, 0);
    // Delivered once this mouse event has been handled, with or without the program's wakeup.
    QMetaObject::invokeMethod(this, [] { KsDeliverPostedMessages(); }, Qt::QueuedConnection);
}

void CKsDrawViewWidget::SetMouseCapture(bool capture)
{
    // The toolkit holds the mouse for the widget while a button is down.
    m_bCapture = capture;
}

void CKsDrawViewWidget::SendButtonUp(KsDevicePoint point)
{
    m_model->OnLeftButtonUp(0, point);
}

void CKsDrawViewWidget::SendCommand(int command)
{
    RunCommand(command);
}

void CKsDrawViewWidget::RunCommand(int command)
{
    m_model->OnCommand(command);
    viewport()->update();
    if (m_pLink)
        m_pLink->CommandRan(command);
}

bool CKsDrawViewWidget::IsKeyDown(int virtualKey)
{
    // The modifiers of the input event being handled, which the toolkit reports with the event.
    switch (virtualKey) {
    case CKsDrawTool::vkShift: return (m_modifiers & Qt::ShiftModifier) != 0;
    case CKsDrawTool::vkControl: return (m_modifiers & Qt::ControlModifier) != 0;
    case CKsDrawTool::vkMenu: return (m_modifiers & Qt::AltModifier) != 0;
    default: return false;
    }
}

void CKsDrawViewWidget::SetCursor(int cursorId)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (cursorId) {
    case 1: shape = Qt::SizeFDiagCursor; break;
    case 2: shape = Qt::SizeVerCursor; break;
    case 3: shape = Qt::SizeBDiagCursor; break;
    case 4: shape = Qt::SizeHorCursor; break;
    case 999: shape = Qt::SizeAllCursor; break;
    default: break;
    }
    viewport()->setCursor(shape);
}

void CKsDrawViewWidget::InvertFocusRect(const KsDeviceRect& rect)
{
    auto it = std::find(m_focusFrames.begin(), m_focusFrames.end(), rect);
    if (it != m_focusFrames.end())
        m_focusFrames.erase(it);
    else
        m_focusFrames.push_back(rect);
    viewport()->update();
}

void CKsDrawViewWidget::CrosshairChanged()
{
    viewport()->update();
}

void CKsDrawViewWidget::ShowContextMenu(KsDevicePoint point, const std::vector<KsDrawMenuItem>& items)
{
    delete m_pMenu;
    m_pMenu = new QMenu(this);
    for (const KsDrawMenuItem& item : items) {
        if (item.command == 0) {
            m_pMenu->addSeparator();
            continue;
        }
        QAction* action = m_pMenu->addAction(QString::fromStdString(KsStringTable::Load(item.textId)));
        action->setData(item.command);
        action->setEnabled(item.enabled);
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    m_pMenu->popup(viewport()->mapToGlobal(QPoint(point.x, point.y)));
}

void CKsDrawViewWidget::ShowOptionsDialog()
{
    if (m_pLink)
        m_pLink->ShowOptionsDialog();
}

void KsDrawFrameLink::ShowColoursDialog()
{
    if (auto* app = dynamic_cast<CTovWinApp*>(CKsWinApp::Instance()))
        app->OnColours();
}

void CKsDrawViewWidget::ShowColoursDialog()
{
    if (m_pLink)
        m_pLink->ShowColoursDialog();
}

void CKsDrawViewWidget::RedrawRulers()
{
    if (m_pLink)
        m_pLink->RedrawRulers();
}

void CKsDrawViewWidget::ScrollRulers(int dx, int dy)
{
    if (m_pLink)
        m_pLink->ScrollRulers(dx, dy);
}

void CKsDrawViewWidget::DrawingExtended()
{
    if (m_pLink)
        m_pLink->DrawingExtended();
}

void CKsDrawViewWidget::ShowMousePosition(int flags, int x, int y)
{
    if (m_pLink)
        m_pLink->ShowMousePosition(flags, x, y);
}

void CKsDrawViewWidget::OnViewButtonDown(int flags, int x, int y)
{
    if (m_pLink)
        m_pLink->OnViewButtonDown(flags, x, y);
}

void CKsDrawViewWidget::OnViewRightButtonDown(int flags, int x, int y)
{
    if (m_pLink)
        m_pLink->OnViewRightButtonDown(flags, x, y);
}

bool CKsDrawViewWidget::HasHorzRuler()
{
    return m_pLink && m_pLink->HasHorzRuler();
}

bool CKsDrawViewWidget::NotifySelected(CKsRecord* record, CKsDrawObject* object)
{
    if (m_pLink && m_pLink->NotifySelected(record, object))
        return true;
    // In the graphic pane of a three-pane frame, the frame tells its other panes.
    C3WaySplitterFrame* frame = C3WaySplitterFrame::Of(this);
    if (!frame)
        return false;
    frame->NotifySelected(record, nullptr);
    return true;
}
