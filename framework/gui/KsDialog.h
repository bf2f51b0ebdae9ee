#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class CKjoringRecord;
class CKsDialog;
class CTovDocument;
class KsViewSink;
class QBoxLayout;
class QPushButton;
class QTableView;

// What a dialog holds of the input layer: the registry of its bound controls and the answers to
// their questions. The input layer installs the maker; without one a dialog holds none.
class KsDialogPart {
public:
    virtual ~KsDialogPart() = default;
    // Wraps the dialog's children (once until released).
    virtual void Initialise() = 0;
    virtual void Release() = 0;
    // Checks every control, then stores them all; false when one refused (the dialog stays open).
    virtual bool CheckControls(bool strict) = 0;
    // The sink that answers the controls (the dialog as they see it).
    virtual KsViewSink* GetSink() = 0;
    // Runs f while the controls ignore field changes (they keep what the user typed).
    virtual void WithoutUpdates(const std::function<void()>& f) { f(); }
};
using KsDialogPartMaker = std::function<std::unique_ptr<KsDialogPart>(CKsDialog& dialog, int templateId, bool option)>;
void KsSetDialogPartMaker(KsDialogPartMaker maker);

// Base of the framework's dialogs: centres itself on its parent's window (else on the screen)
// the first time it is shown, and builds the OK / Avbryt row with the control ids 1 and 2. Its
// children with control ids are wrapped by the input layer's part when it is shown and let go
// when it closes.
class CKsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CKsDialog(QWidget* parent = nullptr);
    CKsDialog(int templateId, bool option, QWidget* parent);
    ~CKsDialog() override;

    int GetTemplateId() const { return m_nTemplateId; }
    KsDialogPart* GetFormPart() const { return m_pPart.get(); }
    void SetDocument(CTovDocument* document) { m_pDocument = document; }
    CTovDocument* GetDocument() const { return m_pDocument; }
    // The document's root record: the owner of the dialog's bindings.
    CKjoringRecord* GetRootRecord() const;

    // The OK sequence of an input dialog: one undo action (the name's) around the check and
    // store of every control and storeByHand, with the undo lock raised so that the stores join
    // it. When anything refuses, the action is rolled back and the dialog stays open; otherwise
    // it closes with OK. Answers whether it closed.
    bool RunOkSequence(int actionNameId, const std::function<bool()>& storeByHand = {});
    // Closing lets go of the wrappers; showing again wraps the children anew.
    void done(int result) override;

    // The width a window needs for its whole title in the window manager's bar.
    static int TitleBarWidth(const QWidget& window);
    // The width a table needs to show all its columns without scrolling sideways.
    static int TableWidthNeeded(const QTableView& table);

protected:
    void showEvent(QShowEvent* event) override;
    enum Buttons : unsigned { okButton = 0x1, cancelButton = 0x2 };
    // Appends a right-aligned row of OK (the default button) and "Avbryt", as asked.
    void AddButtonRow(QBoxLayout* layout, unsigned buttons);
    QPushButton* CancelButton() const { return m_pCancel; }

private:
    void CentreOnParent();
    // The first size: the layout's (or the dialog's own where larger), wide enough for the
    // title and for every table's columns, within the screen.
    void FitContents();

    int m_nTemplateId = 0;
    CTovDocument* m_pDocument = nullptr;
    std::unique_ptr<KsDialogPart> m_pPart;
    QPushButton* m_pCancel = nullptr;
    bool m_bCentred = false;
};
