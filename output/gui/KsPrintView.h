#pragma once

#include <QObject>

#include <functional>
#include <memory>

class CKsMDIFrameWnd;
class CKsPrintFile;
class CKsPrinter;
class CTovDocument;
class QPrinter;

// The print and preview of a document's report on the main frame: the report is written into a
// printer file by the frame's WriteReport and replayed by the printer page by page onto a
// QPrinter (a printer or a PDF file) or the preview. Every print and every preview writes the
// report anew, as the document may have changed in between.
class CKsPrintView : public QObject {
    Q_OBJECT
public:
    explicit CKsPrintView(CKsMDIFrameWnd* frame);
    ~CKsPrintView() override;

    // The File menu's print, preview and page-setup commands on the frame's active document.
    static void AddPrintCommands(CKsMDIFrameWnd* frame);
    // The frame's print view, made at the first print and kept with the frame.
    static CKsPrintView* Of(CKsMDIFrameWnd* frame);

    // Content choice, print dialog, report, then the pages of the chosen range.
    void PrintReport(CTovDocument* document);
    // The preview dialog, two pages side by side; its Print button prints a new report.
    void PreviewReport(CTovDocument* document);

    // Writes the report and prints the printer's page range on it; the pages printed, or -1 when
    // the print was abandoned. preview: the pages go to the preview, with no progress dialog.
    int PrintOn(QPrinter& printer, CTovDocument* document, bool preview);

    // The print dialog (QPrintDialog by default); tests put their own in its place.
    std::function<bool(QPrinter&)> printDialog;

private:
    bool prepare(CTovDocument* document);
    void release();

    CKsMDIFrameWnd* m_pFrame;
    CKsPrintFile* m_pFile = nullptr;
    std::unique_ptr<CKsPrinter> m_pPrinter;
};
