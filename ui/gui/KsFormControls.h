#pragma once

// The children of dialogs and forms on Qt: their control ids, their kinds, and the factory that
// attaches the own controls to them by kind when their window is initialised.

#include "KsFormData.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// The control id a widget carries (property "ksId", else a numeric object name); 0 without one.
int KsControlId(const QWidget* widget);
// Sets the id as the property and, when the widget has no name yet, as its object name.
void KsSetControlId(QWidget* widget, int id);

// The kinds of children, by the codes of the classic control classes.
enum class KsControlKind : int {
    none = 0,
    pushButton = 1,
    bitmapButton = 2,  // a tool button: a picture instead of a text
    checkBox = 3,
    radioButton = 4,
    groupBox = 5,
    edit = 8,
    simpleCombo = 9,   // an editable combo box with property "ksSimple"
    dropCombo = 10,    // an editable combo box
    listCombo = 11,    // a combo box without an edit
    listBox = 13,
    textLabel = 14,
    iconLabel = 15,    // a label showing a movie
    bitmapLabel = 16,  // a label showing a picture
    frame = 18,        // a plain frame: a line or a box
    spreadsheet = 19,
    spinButton = 20,   // a widget with property "ksSpin": its first two buttons step the edit before it
    tree = 21,
    richEdit = 22,
    slider = 23,
};
KsControlKind KsClassifyWidget(const QWidget* widget);

// The owner window of a form data on Qt: the children with ids below root (not those inside a
// child that is wrapped itself), the focus, and the owner's answer to 32779.
class KsQtFormWindow : public KsFormWindow {
public:
    KsQtFormWindow(QWidget* root, bool dialog, CKsFormData* data) : m_pRoot(root), m_bDialog(dialog), m_pData(data) {}
    void SetRoot(QWidget* root) { m_pRoot = root; }
    QWidget* GetRoot() const { return m_pRoot; }

    bool IsDialog() const override { return m_bDialog; }
    std::vector<std::pair<KsWindowHandle, int>> GetChildWindows() override;
    KsFormControl OnSubclassControl(int id, KsWindowHandle window) override;
    KsWindowHandle GetFocusWindow() override;
    bool Contains(KsWindowHandle outer, KsWindowHandle inner) override;
    bool IsDirectChild(KsWindowHandle window) override;
    void MakeSingleTable(const KsFormControl& table) override;

    static QWidget* WidgetOf(KsWindowHandle window) { return const_cast<QWidget*>(static_cast<const QWidget*>(window)); }
    // The child (as GetChildWindows lists them) that holds the widget; null when none does.
    QWidget* ChildHolding(QWidget* widget) const;

private:
    void Collect(QWidget* parent, std::vector<std::pair<KsWindowHandle, int>>& out) const;

    QPointer<QWidget> m_pRoot;
    bool m_bDialog;
    CKsFormData* m_pData;
};

// Makes the wrapper of a child by its kind (the form data's factory): edits, combo boxes, list
// boxes, buttons, check boxes and radio groups get the own controls, tables and trees answer
// themselves, a text label shows the string of its id, a spin button steps its buddy edit. Installed when the program starts.
KsFormControl KsMakeFormControl(int id, KsWindowHandle window, KsFormWindow& owner, KsViewSink* form);
