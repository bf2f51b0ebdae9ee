#include "KsPrintView.h"

#include "KsDocument.h"
#include "KsMDIFrameWnd.h"
#include "KsPrintFile.h"
#include "KsPrinter.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "KsWinApp.h"
#include "OutputTexts.h"
#include "QtPainterDevice.h"
#include "SideOppsettSheet.h"

#include <QApplication>
#include <QImage>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>

#include <climits>

namespace {
// Lays a page out with the printer's measures and draws nowhere: whether a page exists must be
// known before its sheet is started. The metrics of the fonts are those of the printer device,
// as both take them from pixel-sized fonts at the same resolution.
class ProbeDevice : public QtPainterDevice {
public:
    ProbeDevice(QImage* image, const KsDeviceMeasures& measures) : QtPainterDevice(image), m_measures(measures) {}
    KsDeviceMeasures GetMeasures() const override { return m_measures; }

private:
    KsDeviceMeasures m_measures;
};

QImage probeImage(const QPaintDevice& target)
{
    QImage image(1, 1, QImage::Format_Mono);
    image.setDotsPerMeterX(qRound(target.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(target.logicalDpiY() / 0.0254));
    return image;
}
}

CKsPrintView::CKsPrintView(CKsMDIFrameWnd* frame) : QObject(frame), m_pFrame(frame)
{
    setObjectName("KsPrintView");
}

CKsPrintView::~CKsPrintView()
{
    release();
}

CKsPrintView* CKsPrintView::Of(CKsMDIFrameWnd* frame)
{
    if (auto* view = frame->findChild<CKsPrintView*>("KsPrintView", Qt::FindDirectChildrenOnly))
        return view;
    return new CKsPrintView(frame);
}

void CKsPrintView::AddPrintCommands(CKsMDIFrameWnd* frame)
{
    auto active = [frame]() -> CTovDocument* {
        CKsMDIChildWnd* child = frame->GetActiveChildFrame();
        return child ? child->GetDocument() : nullptr;
    };
    frame->AddFileCommand(KsMenuCommand::filePageSetup, "U&tskriftsformat...", [frame, active] {
        if (CTovDocument* document = active())
            CSideOppsettSheet::Edit(document, frame);
    });
    frame->AddFileCommand(KsMenuCommand::filePrint, "Skriv &ut...\tCtrl+P", [frame, active] {
        if (CTovDocument* document = active())
            Of(frame)->PrintReport(document);
    })->setShortcut(QKeySequence::Print);
    frame->AddFileCommand(KsMenuCommand::filePrintPreview, "&Forhåndsvisning", [frame, active] {
        if (CTovDocument* document = active())
            Of(frame)->PreviewReport(document);
    });
}

void CKsPrintView::release()
{
    m_pPrinter.reset();
    delete m_pFile;
    m_pFile = nullptr;
}

bool CKsPrintView::prepare(CTovDocument* document)
{
    release();
    m_pFrame->ShowStatusMessage(KsOutputText::writingReport, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CKsPrintFile* file = nullptr;
    const bool written = m_pFrame->WriteReport(document, file);
    QApplication::restoreOverrideCursor();
    m_pFile = file;
    if (!written || !m_pFile)
        return false;
    m_pPrinter = std::make_unique<CKsPrinter>();
    if (!m_pPrinter->Open(*m_pFile)) {
        // Said aloud: a print that vanishes without a word looks like a printer fault.
        KsMessageBox(KsStringTable::Load(KsOutputText::unreadablePrinterFile), KsMb::ok | KsMb::iconError);
        return false;
    }
    m_pFrame->ShowStatusMessage(KsOutputText::sendingToPrinter, true);
    return true;
}

int CKsPrintView::PrintOn(QPrinter& printer, CTovDocument* document, bool preview)
{
    // The status line tells of the writing and the printing while they last, not after.
    struct ClearStatus {
        CKsMDIFrameWnd* frame;
        ~ClearStatus() { frame->ShowStatusText(std::string(), false); }
    } clearStatus{m_pFrame};
    if (!prepare(document)) {
        release();
        return -1;
    }
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? printer.toPage() : INT_MAX;

    QImage image = probeImage(printer);
    std::unique_ptr<ProbeDevice> probe;
    KsDeviceMeasures measures;
    auto exists = [&](int page) {
        if (m_pPrinter->LastPage() != INT_MAX)
            return page <= m_pPrinter->LastPage();
        if (!probe)
            probe = std::make_unique<ProbeDevice>(&image, measures);
        return m_pPrinter->PrintPage(*probe, {page, preview}) == CKsPrinter::PageResult::printed;
    };

    int printed = 0;
    {
        measures.widthPx = printer.width(), measures.heightPx = printer.height();
        measures.widthMm = printer.widthMM(), measures.heightMm = printer.heightMM();
        measures.pixelsPerInchX = printer.logicalDpiX(), measures.pixelsPerInchY = printer.logicalDpiY();
        if (printer.outputFormat() == QPrinter::NativeFormat) {
            const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
            measures.printableOffsetX = paint.left(), measures.printableOffsetY = paint.top();
        }
        // The first sheet starts with the painter: only for a page that exists.
        if (from > to || !exists(from)) {
            release();
            return 0;
        }
        QtPainterDevice dc(&printer);
        if (!dc.IsActive()) {
            release();
            return -1;
        }
        std::unique_ptr<QProgressDialog> progress;
        if (!preview) {
            progress = std::make_unique<QProgressDialog>(QString::fromStdString(KsStringTable::Load(KsOutputText::sendingToPrinter)),
                                                         "Avbryt", 0, 0, m_pFrame);
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(500);
        }
        for (int page = from; page <= to && m_pPrinter->Succeeded(); ++page) {
            if (page > from) {
                if (!exists(page))
                    break;
                printer.newPage();
            }
            if (m_pPrinter->PrintPage(dc, {page, preview}) != CKsPrinter::PageResult::printed)
                break;
            ++printed;
            if (progress) {
                progress->setLabelText(QString::fromStdString(KsStringTable::Load(KsOutputText::sendingToPrinter)) +
                                       QString(" %1").arg(page));
                QApplication::processEvents();
                if (progress->wasCanceled())
                    break;
            }
        }
        m_pPrinter->EndPrinting();
    }
    release();
    return printed;
}

void CKsPrintView::PrintReport(CTovDocument* document)
{
    int choice = 0;
    if (!m_pFrame->SelectPrintContent(choice))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // No page count exists before the report is laid out: any range may be asked for.
    printer.setFromTo(0, 0);
    // A report printed to a file is named after its document, in the folder last used.
    const QString name = QFileInfo(QString::fromStdString(document ? document->GetTitle() : std::string())).completeBaseName();
    printer.setDocName(name);
    printer.setOutputFileName(QDir(KsStartFolder()).filePath((name.isEmpty() ? QStringLiteral("rapport") : name) + ".pdf"));
    const bool accepted = printDialog ? printDialog(printer) : [&] {
        QPrintDialog dialog(&printer, m_pFrame);
        dialog.setMinMax(1, 9999);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted)
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        KsRememberFolderOf(printer.outputFileName());
    if (printer.printRange() != QPrinter::PageRange)
        printer.setFromTo(0, 0);
    PrintOn(printer, document, false);
}

void CKsPrintView::PreviewReport(CTovDocument* document)
{
    int choice = 0;
    if (!m_pFrame->SelectPrintContent(choice))
        return;
    QPrintPreviewDialog dialog(m_pFrame);
    if (auto* widget = dialog.findChild<QPrintPreviewWidget*>())
        widget->setViewMode(QPrintPreviewWidget::FacingPagesView);
    // Each request, the preview's and its Print button's, writes the report anew.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, document](QPrinter* printer) {
        PrintOn(*printer, document, true);
    });
    dialog.exec();
}
