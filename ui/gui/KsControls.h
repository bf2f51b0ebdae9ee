#pragma once

#include "KsDocument.h"
#include "KsEditData.h"
#include "KsStringMap.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class CKsControlSource;
class CKsSpreadInfo;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The background of a value above 100 per cent, in a table cell or an edit.
QColor KsWarningColour();

// What the bound controls share: the control source of (binding, column, row 0), the form that
// hears their questions, and the undo action and notifications of a store.
class CKsBoundControl : public QObject, public KsViewSink {
    Q_OBJECT
public:
    // Origin bits of a store, by the kind of control (the record may tell them apart).
    enum Origin : unsigned { checkBox = 0x4000, radioButton = 0x8000, edit = 0x10000, listCombo = 0x20000 };
    static constexpr unsigned storeFlags = 0x3800;

    CKsBoundControl(QObject* widget, KsViewSink* owner);
    ~CKsBoundControl() override;
    virtual void Bind(CKsSpreadInfo* info, int column);
    virtual void Unbind();
    bool IsBound() const { return m_pSource != nullptr; }
    CKsControlSource* GetSource() const { return m_pSource.get(); }
    // Shows the bound value.
    virtual void ShowValue() = 0;
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // The form's answer; 0 without a form.
    std::intptr_t AskOwner(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam);

protected:
    bool IsFormReadOnly() { return AskOwner(KsViewMsg::isFormReadOnly, 0, 0) != 0; }
    // Runs the store inside "Skrive data" and tells the views afterwards.
    template <class F>
    void StoreInAction(F store);

    std::unique_ptr<CKsControlSource> m_pSource;
    KsViewSink* m_pOwner;
};

// An edit (also the edit part of an editable combo box): keys filtered by the value type, the
// value checked and stored when the edit loses the focus or, in a form, on Return, its own typing
// undone by Ctrl+Z before the document's undo, a pasted text taken up to its first tab or line end.
class CKsEdit : public CKsBoundControl {
    Q_OBJECT
public:
    CKsEdit(QLineEdit* edit, KsViewSink* owner = nullptr);
    void Bind(CKsSpreadInfo* info, int column) override;
    void Unbind() override;
    CKsEditData& EditData() { return m_EditData; }
    QLineEdit* GetWidget() const { return m_pEdit; }
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }
    void ShowValue() override;
    // Parses and limit-checks the text; 1 when valid (with write back the normal form is shown).
    int Check(bool writeBack);
    // The form's check (32780), then its read-only flag (32782), then Store; false when stopped.
    // A form that stores on OK only checks (32782): the value waits for that store.
    bool CheckAndStore();
    // False when the record refused the value.
    bool Store();
    // Pastes the text up to its first tab or line end over the selection; a text that then
    // fails the check is taken back.
    void Paste(const std::string& clipboard);
    // The value of the text by the value type, as a double; false when it does not parse.
    bool GetValue(double& value);
    void SetValue(double value);
    // A read-only edit on the read-only colour, a percentage above 100 on the warning colour.
    void UpdateColours();
    // Keys a number refused were typed since the value was last shown: the user reads the text as
    // typed, which is no number, and the field shows its value again. False when none were.
    bool ReportRefusedTyping();
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    // The text shown is no longer the format of a typed one.
    void ForgetTyped() { m_sTyped.clear(); }

private:
    // Return in a form (a dialog's Return is its default button's): a modified value is checked
    // and stored as leaving the field stores it, the focus kept; true when the key was taken.
    bool StoreOnReturn();
    // The text to parse: what the user typed while the edit shows it in the field's format.
    std::string TypedText() const;

    QLineEdit* m_pEdit;
    CKsEditData m_EditData;
    // A check that shows the value in the field's format keeps the typed text beside the shown
    // one, so that the value stored is the typed one and not its rounding.
    std::string m_sTyped;
    std::string m_sShown;
    // What the user typed, the refused keys included, once a number's key rules refused one
    // (empty until then), and where the next key goes into it.
    std::string m_sRefusedTyping;
    int m_nRefusedCaret = 0;
    bool m_bModified = false;
    bool m_bStoring = false;
};

// A drop-down list: the stored value is the chosen item's id (index mode) or its text parsed by
// the field type; a value missing from the list in text mode is added as its first item.
class CListComboBox : public CKsBoundControl {
    Q_OBJECT
public:
    CListComboBox(QComboBox* combo, KsViewSink* owner = nullptr);
    void AddItem(int id, const std::string& text);
    void FillFromStringMap();
    void SetStoreIndex(bool on) { m_bIndexMode = on; }
    void ShowValue() override;
    void Store();
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    QComboBox* m_pCombo;
    CKsStringMap m_Map;
    bool m_bIndexMode = false;
    bool m_bShowing = false;
};

// A list box: as the list combo box, storing when the selection changes.
class CKsListBox : public CKsBoundControl {
    Q_OBJECT
public:
    CKsListBox(QListWidget* list, KsViewSink* owner = nullptr);
    void AddItem(int id, const std::string& text);
    void SetStoreIndex(bool on) { m_bIndexMode = on; }
    void ShowValue() override;
    void Store();
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    QListWidget* m_pList;
    CKsStringMap m_Map;
    bool m_bIndexMode = false;
    bool m_bShowing = false;
};

// A check box: a click stores 0 or 1; the partial state stores nothing.
class CCheckBox : public CKsBoundControl {
    Q_OBJECT
public:
    CCheckBox(QCheckBox* box, KsViewSink* owner = nullptr);
    void ShowValue() override;
    void Store();
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    QCheckBox* m_pBox;
    bool m_bShowing = false;
};

// A group of radio buttons bound to one int field; the form declares each button's value.
class CRadioGroup : public CKsBoundControl {
    Q_OBJECT
public:
    CRadioGroup(std::vector<std::pair<QRadioButton*, int>> buttons, KsViewSink* owner = nullptr);
    void ShowValue() override;
    void Store(int value);
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    std::vector<std::pair<QRadioButton*, int>> m_buttons;
    bool m_bShowing = false;
};

// Up and down buttons stepping the value of a buddy edit within its limits.
class CSpinButton : public QObject {
    Q_OBJECT
public:
    CSpinButton(QAbstractButton* up, QAbstractButton* down, CKsEdit* buddy, double step = 1.0, unsigned flags = 3);
    void SetFlags(unsigned flags) { m_nFlags = flags; }
    // One step; false when refused (the buddy's form hears 32786, or the program beeps).
    bool Step(bool up);

private:
    QPointer<CKsEdit> m_pBuddy;  // the form may let go of its edit first
    double m_dStep;
    unsigned m_nFlags;
};

// A push button: bound like the others, it shows nothing of its field.
class CPushButton : public CKsBoundControl {
    Q_OBJECT
public:
    CPushButton(QAbstractButton* button, KsViewSink* owner = nullptr);
    void ShowValue() override {}
};

// A button that shows a picture instead of a text.
class CKsBitmapButton : public CKsBoundControl {
    Q_OBJECT
public:
    CKsBitmapButton(QAbstractButton* button, KsViewSink* owner = nullptr);
    void ShowValue() override {}
};

// An editable combo box: its edit part is an edit of its own (typed, checked and stored as one),
// its list is filled from the string map when it drops down (when the map changed since the
// last fill, the typed text kept), and an item the user chooses is written to the edit and stored
// at once.
class CEditComboBox : public CKsEdit {
    Q_OBJECT
public:
    CEditComboBox(QComboBox* combo, KsViewSink* owner = nullptr);
    QComboBox* GetCombo() const { return m_pCombo; }
    void AddItem(int id, const std::string& text);
    void AddItemFromResource(int id, int stringId);
    CKsStringMap& GetStringMap() { return m_Map; }
    // Rebuilds the list from the map when the map changed since the last fill.
    void FillOnDropDown();
    // The id whose text the edit shows; CKsStringMap::notFound when none, -1 without a map.
    int GetSelectedId() const;
    void SelectId(int id);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void OnChosen(int index);

    QComboBox* m_pCombo;
    CKsStringMap m_Map;
    bool m_bFilling = false;
};

// The edit part of an editable combo box whose list is always shown.
class CSimpleComboBox : public CEditComboBox {
    Q_OBJECT
public:
    CSimpleComboBox(QComboBox* combo, KsViewSink* owner = nullptr);
};

// The edit part of an editable combo box with a drop-down list.
class CDropComboBox : public CEditComboBox {
    Q_OBJECT
public:
    CDropComboBox(QComboBox* combo, KsViewSink* owner = nullptr);
};
