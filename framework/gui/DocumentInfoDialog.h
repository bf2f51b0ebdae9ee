#pragma once

#include "KsDialog.h"

class CTovDocument;
class QPlainTextEdit;

// The header of a document (created, last saved, module, language, standard) and its editable
// comment. OK stores the comment and marks the document modified, changed or not.
class CDocumentInfoDialog : public CKsDialog {
    Q_OBJECT
public:
    CDocumentInfoDialog(QWidget* parent, CTovDocument* document);

    void accept() override;

private:
    CTovDocument* m_pDocument;
    QPlainTextEdit* m_pComment;
};
