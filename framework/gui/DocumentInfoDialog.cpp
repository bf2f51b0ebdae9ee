/*
 * Shows a document's header data as read-only rows and lets the user edit its comment. The
 * constructor gathers the values as strings, turning the comment's line ends into the editor's
 * form; accept turns them back and stores the comment in the same document. The dialog keeps a
 * plain pointer to the document, which must therefore outlive it.
 */
#include "DocumentInfoDialog.h"

#include "KsDocument.h"
#include "KsStringTable.h"
#include "KsText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
void AddRow(QGridLayout* grid, QWidget* parent, int id, const char* label, const std::string& text)
{
    // rowCount() is 1 even for an empty grid, so the first call fills row 1, each later call takes
    // the next row, and row 0 stays empty.
    int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromUtf8(label), parent), row, 0);
    auto* value = new QLabel(QString::fromStdString(text), parent);
    value->setObjectName(QString::number(id));
    grid->addWidget(value, row, 1);
}

// Comments are kept with CR LF line ends, as a multi-line edit of the family writes them.
QString CommentToEdit(const std::string& comment)
{
    // "A\r\nB" becomes "A\nB" for the editor; CommentFromEdit is the inverse.
    QString text = QString::fromStdString(comment);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The language of a document by its name ("Norsk") when it is the program's language (string
// 27012: the code on the first line, the name on the second); any other by its number.
std::string LanguageText(const CTovDocument& document)
{
    const std::string table = KsStringTable::Load(27012);
    std::string code;
    document.GetLanguageName(code);
    // Without a line break the string holds no name, and with a different code the name belongs to
    // another language; in both cases the document's own code is shown.
    if (table.find('\n') == std::string::npos || KsFirstLine(table) != code)
        return code;
    const std::string name = KsSecondLine(table);
    return name.empty() ? code : name;
}

// Expects bare LF line ends, which is what toPlainText() gives. Text that already had CR LF would
// come out as CR CR LF.
std::string CommentFromEdit(const QString& edited)
{
    QString text = edited;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}
}

CDocumentInfoDialog::CDocumentInfoDialog(QWidget* parent, CTovDocument* document)
    : CKsDialog(parent), m_pDocument(document)
{
    setWindowTitle(QStringLiteral("Dokument informasjon"));
    // With a null document these strings stay empty, and the dialog opens with blank values and a
    // blank comment.
    std::string created, saved, module, standard, comment;
    std::string language;
    if (document) {
        FormatDateTime(document->GetCreatedTime(), document->GetCreatedBy(), created);
        FormatDateTime(document->GetSavedTime(), document->GetSavedBy(), saved);
        document->GetModuleName(module);
        language = LanguageText(*document);
        document->GetStandardName(standard);
        comment = document->GetComment();
    }

    auto* grid = new QGridLayout;
    AddRow(grid, this, 23225, "Opprettet:", created);
    AddRow(grid, this, 23226, "Sist endret:", saved);
    AddRow(grid, this, 23224, "Tilhører modul:", module);
    AddRow(grid, this, 23227, "Språk:", language);
    AddRow(grid, this, 23228, "Norm:", standard);
    grid->setColumnStretch(1, 1);

    m_pComment = new QPlainTextEdit(CommentToEdit(comment), this);
    m_pComment->setObjectName(QStringLiteral("23222"));
    // The buddy makes the caption's mnemonic, Alt+I, move the focus to the comment editor.
    auto* commentLabel = new QLabel(QStringLiteral("&Innhold:"), this);
    commentLabel->setBuddy(m_pComment);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(commentLabel);
    layout->addWidget(m_pComment, 1);
    AddButtonRow(layout, okButton | cancelButton);
}

void CDocumentInfoDialog::accept()
{
    if (m_pDocument) {
        // The string behind c_str() is a temporary that lives until this statement ends, so the
        // pointer is valid only during the call.
        m_pDocument->SetComment(CommentFromEdit(m_pComment->toPlainText()).c_str());
        m_pDocument->SetModifiedFlag(true);
    }
    CKsDialog::accept();
}
