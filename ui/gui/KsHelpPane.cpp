#include "KsHelpPane.h"

#include "ClientDCDrawing.h"
#include "KsIniFile.h"
#include "KsMDIFrameWnd.h"
#include "KsWinApp.h"
#include "QtPainterDevice.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <sstream>

namespace {
constexpr int minimumRow = 10;
CHelpDockingWnd* current = nullptr;

// The help window's background: the main frame's first control brush (the user's colour of the
// help window), without a program the widget's own base.
QColor HelpBackground(const QWidget* widget)
{
    CKsWinApp* app = CKsWinApp::Instance();
    CKsMDIFrameWnd* frame = app ? app->GetMainFrame() : nullptr;
    return frame ? frame->GetControlBrush1().color() : widget->palette().color(QPalette::Base);
}

// Fills the help text's background before the text is drawn.
class BackgroundPainter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(object);
            QPainter(widget).fillRect(widget->rect(), HelpBackground(widget));
        }
        return false;
    }
};

// A label as the sketch's text window.
class LabelWindow : public KsTextWindow {
public:
    explicit LabelWindow(QLabel* label) : m_pLabel(label) {}
    void SetWindowText(const std::string& text) override { m_pLabel->setText(QString::fromStdString(text)); }

private:
    QLabel* m_pLabel;
};

// Paints the pane's sketch over the label of the sketch row.
class SketchPainter : public QObject {
public:
    using QObject::QObject;
    CTegneInfo* sketch = nullptr;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !sketch)
            return false;
        auto* label = static_cast<QWidget*>(object);
        QPainter painter(label);
        painter.fillRect(label->rect(), HelpBackground(label));
        QtPainterDevice device(&painter);
        CClientDCDrawing drawing(&device, false);
        sketch->Draw(drawing, label->width(), label->height());
        return true;
    }
};
}

// Rows ----------------------------------------------------------------------------------------------

CHelpAllView::CHelpAllView(QWidget* parent) : CKsFormView(templateId, true, parent), m_pText(new QLabel(m_pForm))
{
    KsSetControlId(m_pText, templateId);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pText->setWordWrap(true);
    auto* layout = new QVBoxLayout(m_pForm);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pText);
    m_pText->installEventFilter(new BackgroundPainter(this));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    m_FormData.SetFlag(CKsFormData::stretchX, true);
    m_FormData.SetFlag(CKsFormData::stretchY, true);
}

CTegneInfo* CHelpAllView::CurrentSketch() const
{
    // The views find their sketch through the pane that holds their splitter.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* pane = dynamic_cast<CHelpDockingWnd*>(w))
            return pane->GetCurrentSketch();
    return nullptr;
}

void CHelpGraphicView::Refresh()
{
    ++m_nRefreshes;
    auto* painter = m_pText->findChild<SketchPainter*>();
    if (!painter) {
        painter = new SketchPainter(m_pText);
        m_pText->installEventFilter(painter);
    }
    painter->sketch = CurrentSketch();
    m_pText->update();
}

void CHelpAlfaCView::Refresh()
{
    ++m_nRefreshes;
    LabelWindow window(m_pText);
    if (CTegneInfo* sketch = CurrentSketch())
        sketch->ShowCaption(window);
    else
        m_pText->clear();
}

void CHelpAlfaVView::Refresh()
{
    ++m_nRefreshes;
    LabelWindow window(m_pText);
    if (CTegneInfo* sketch = CurrentSketch())
        sketch->ShowTitle(window);
    else
        m_pText->clear();
}

// Pane ------------------------------------------------------------------------------------------------

CHelpDockingWnd::CHelpDockingWnd(QWidget* parent) : QWidget(parent), m_pSplitter(new QSplitter(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("helpPane"));
    m_pSplitter->setChildrenCollapsible(false);
    m_rows = {new CHelpGraphicView, new CHelpAlfaCView, new CHelpAlfaVView};
    const int heights[] = {200, 20, 80};
    for (int i = 0; i < 3; ++i) {
        m_rows[i]->OnInitialUpdate();
        m_pSplitter->addWidget(m_rows[i]);
    }
    m_pSplitter->setSizes({heights[0], heights[1], heights[2]});
    setMinimumSize(100, 60);
    current = this;
}

CHelpDockingWnd::~CHelpDockingWnd()
{
    SaveSplitPositions();
    if (m_pSketch)
        m_pSketch->SetHelpPane(nullptr);
    if (current == this)
        current = nullptr;
}

CHelpDockingWnd* CHelpDockingWnd::Current()
{
    return current;
}

CHelpDockingWnd* CHelpDockingWnd::InstallIn(QDockWidget* dock)
{
    auto* pane = new CHelpDockingWnd(dock);
    dock->setWidget(pane);
    QPointer<QDockWidget> guardedDock(dock);
    KsSketchPanes::SetShowHook([](CTegneInfo* sketch, int templateId, int titleId, int controlId, int detail) {
        if (CHelpDockingWnd* pane = Current())
            pane->ShowSketch(sketch, templateId, titleId, controlId, detail);
    });
    KsHelp::SetHook([guardedDock](int contextId) {
        if (CHelpDockingWnd* pane = Current())
            pane->m_nHelpContext = contextId;
        if (guardedDock)
            guardedDock->show();
    });
    pane->LoadSplitPositions();
    return pane;
}

CHelpDockingWnd* CHelpDockingWnd::DockAtBottom(QMainWindow* frame, QDockWidget* dock)
{
    dock->setObjectName(QStringLiteral("HelpPane"));
    dock->setWindowTitle(QStringLiteral("Hjelpeinfo"));
    QWidget* placeholder = dock->widget();
    CHelpDockingWnd* pane = InstallIn(dock);
    delete placeholder;
    // The bottom area takes both lower corners, so that the pane runs under the side areas too.
    frame->setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    frame->setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
    frame->addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->show();
    frame->resizeDocks({dock}, {80}, Qt::Vertical);
    return pane;
}

CAppUserFile& CHelpDockingWnd::Settings()
{
    if (CKsWinApp* app = CKsWinApp::Instance())
        return app->GetUserFile();
    if (!m_pOwnSettings)
        m_pOwnSettings = std::make_unique<CAppUserFile>();
    return *m_pOwnSettings;
}

void CHelpDockingWnd::ShowSketch(CTegneInfo* sketch, int templateId, int titleId, int controlId, int detail)
{
    if (!sketch) {
        m_pSketch = nullptr;
        m_nTemplateId = 0;
        RefreshRows(true);
        return;
    }
    const bool fresh = sketch != m_pSketch;
    if (fresh) {
        if (m_pSketch)
            m_pSketch->SetHelpPane(nullptr);
        m_pSketch = sketch;
        m_nTemplateId = templateId;
    }
    sketch->SetHelpPane(this);
    sketch->SetTitleId(titleId);
    sketch->SetControlId(controlId);
    sketch->SetSubId(detail);
    // The same sketch with a new focus: the title stays.
    RefreshRows(fresh);
}

void CHelpDockingWnd::ForgetSketch(CTegneInfo* sketch)
{
    if (sketch != m_pSketch)
        return;
    m_pSketch = nullptr;
    m_nTemplateId = 0;
    RefreshRows(true);
}

void CHelpDockingWnd::RefreshRows(bool all)
{
    m_rows[0]->Refresh();
    m_rows[1]->Refresh();
    if (all)
        m_rows[2]->Refresh();
}

void CHelpDockingWnd::LoadSplitPositions()
{
    if (!m_bLoadSplits)
        return;
    m_bLoadSplits = false;
    std::string text;
    Settings().GetString("Oppsett1", "Deling", "", text);
    if (text.empty())
        return;
    QList<int> sizes = m_pSplitter->sizes();
    std::replace(text.begin(), text.end(), ';', ',');
    std::istringstream in(text);
    std::string part;
    for (int i = 0; i < 3 && std::getline(in, part, ','); ++i) {
        try {
            sizes[i] = std::max(std::stoi(part), minimumRow);
        } catch (const std::exception&) {
            // A missing number leaves its row as it is.
        }
    }
    m_pSplitter->setSizes(sizes);
    const double total = sizes[0] + sizes[1] + sizes[2];
    for (int i = 0; i < 3; ++i)
        m_shares[i] = sizes[i] / total;
    update();
}

void CHelpDockingWnd::SaveSplitPositions()
{
    // Side by side the sizes are widths, not the rows' heights the setting keeps.
    if (IsSideBySide())
        return;
    const QList<int> sizes = m_pSplitter->sizes();
    if (sizes.size() != 3 || sizes[0] + sizes[1] + sizes[2] <= 0)
        return;
    Settings().CKsIniFile::WriteString("Oppsett1", "Deling",
                                       std::to_string(sizes[0]) + "," + std::to_string(sizes[1]) + "," + std::to_string(sizes[2]));
}

int CHelpDockingWnd::TextRowHeight(int lines) const
{
    // The text's lines and the row's margins.
    return lines * fontMetrics().lineSpacing() + 6;
}

bool CHelpDockingWnd::IsSideBySide() const
{
    return m_pSplitter->orientation() == Qt::Horizontal;
}

void CHelpDockingWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Stacked, each row keeps its share of the height: the shares of the rows as they stand (the
    // user may have dragged the borders), the first time 2/3, 1/15 and 4/15.
    const QList<int> before = m_pSplitter->sizes();
    const int total = before[0] + before[1] + before[2];
    if (m_bSized && total > 0 && !IsSideBySide())
        for (int i = 0; i < 3; ++i)
            m_shares[i] = static_cast<double>(before[i]) / total;
    if (height() <= minimumRow)
        return;
    m_pSplitter->setGeometry(rect());
    // Too low for the sketch at a size where its labels stand clear of each other over a caption
    // of one line and a title of two, the strips stand side by side at the pane's full height:
    // the caption and the title, and the sketch only where the pane is high enough for it.
    const int stacked = minimumSketch + TextRowHeight(1) + TextRowHeight(2) + 2 * m_pSplitter->handleWidth();
    const bool sideBySide = height() < stacked;
    m_pSplitter->setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
    QList<int> sizes;
    if (sideBySide) {
        const bool sketch = height() >= minimumSketch;
        m_rows[0]->setVisible(sketch);
        const int handles = (sketch ? 2 : 1) * m_pSplitter->handleWidth();
        // The sketch as wide as high and a half (its drawings are square, with room for labels).
        const int picture = sketch ? std::min(height() * 3 / 2, width() / 3) : 0;
        const int rest = std::max(width() - picture - handles, 2 * minimumRow);
        sizes = {picture, rest / 3, rest - rest / 3};
    } else {
        m_rows[0]->setVisible(true);
        const int available = m_pSplitter->height() - 2 * m_pSplitter->handleWidth();
        const int least[] = {minimumRow, TextRowHeight(1), TextRowHeight(2)};
        for (int i = 0; i < 3; ++i)
            sizes.push_back(std::max(static_cast<int>(m_shares[i] * available + 0.5), least[i]));
        // The text rows take what they need from the sketch.
        const int over = sizes[0] + sizes[1] + sizes[2] - available;
        if (over > 0)
            sizes[0] = std::max(sizes[0] - over, minimumRow);
    }
    m_pSplitter->setSizes(sizes);
    m_bSized = true;
}
