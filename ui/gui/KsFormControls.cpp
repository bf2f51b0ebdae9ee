/*
 * Links Qt widgets to the form data: it reads and sets control ids, sorts widgets into kinds,
 * makes a wrapper or other handle for a child by its kind, and lists the children of a form. The
 * form data sees widgets only as window handles through KsQtFormWindow, whose Collect decides
 * which of them belong to the form. KsMakeFormControl then takes each handle it is given,
 * classifies the widget and returns a KsFormControl, which is empty when nothing is to be bound.
 * The lambdas it stores hold QPointers, because widgets may be destroyed before the form data
 * releases them.
 */
#include "KsFormControls.h"

#include "KsControls.h"
#include "KsStringTable.h"
#include "KsTableWidget.h"
#include "TreeViewEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>
#include <QToolButton>

namespace {
const char* const idProperty = "ksId";

// A wrapper that is a child object of its widget: it may go with the widget before the form
// lets go of it.
KsFormControl Wrapped(CKsBoundControl* wrapper, QWidget* widget)
{
    KsFormControl control;
    control.sink = wrapper;
    // A QPointer turns null when its object is destroyed. A release after the widget has taken the
    // wrapper with it therefore deletes null, which does nothing.
    QPointer<QObject> guard(wrapper);
    control.release = [guard] { delete guard.data(); };
    QPointer<QWidget> focus(widget);
    control.focus = [focus] {
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    };
    return control;
}

// The radio buttons of the button's group, in order: its button group, else the radio
// siblings of the same parent (which Qt makes exclusive).
std::vector<QRadioButton*> GroupOf(QRadioButton* radio)
{
    std::vector<QRadioButton*> group;
    if (QButtonGroup* buttons = radio->group()) {
        for (QAbstractButton* button : buttons->buttons())
            if (auto* r = qobject_cast<QRadioButton*>(button))
                group.push_back(r);
        return group;
    }
    // The order is that of the parent's child list, so the first radio added there leads the
    // group. Raising or lowering a sibling changes that order, and with it the values.
    for (QObject* sibling : radio->parent()->children())
        if (auto* r = qobject_cast<QRadioButton*>(sibling))
            group.push_back(r);
    return group;
}
}

int KsControlId(const QWidget* widget)
{
    if (!widget)
        return 0;
    // A valid property wins over the name, even when it converts to 0. Without one, the name
    // "1001" gives 1001 and "form" gives 0, which Collect reads as no id.
    const QVariant id = widget->property(idProperty);
    if (id.isValid())
        return id.toInt();
    bool ok = false;
    const int named = widget->objectName().toInt(&ok);
    return ok ? named : 0;
}

void KsSetControlId(QWidget* widget, int id)
{
    widget->setProperty(idProperty, id);
    // An existing name is kept, so a lookup by numeric object name finds only widgets that were
    // unnamed or already named by their number.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QString::number(id));
}

// Returns the kind of the first test that fits, so the order matters where tests overlap: the
// ksSpin property decides before the widget's class does, and labels come before frames because
// QLabel derives from QFrame. The widget must not be null, since its property is read.
KsControlKind KsClassifyWidget(const QWidget* widget)
{
    if (qobject_cast<const CKsTableWidget*>(widget))
        return KsControlKind::spreadsheet;
    if (widget->property("ksSpin").toBool())
        return KsControlKind::spinButton;
    if (qobject_cast<const CTreeViewEx*>(widget))
        return KsControlKind::tree;
    if (qobject_cast<const QCheckBox*>(widget))
        return KsControlKind::checkBox;
    if (qobject_cast<const QRadioButton*>(widget))
        return KsControlKind::radioButton;
    if (qobject_cast<const QToolButton*>(widget))
        return KsControlKind::bitmapButton;
    if (qobject_cast<const QPushButton*>(widget))
        return KsControlKind::pushButton;
    if (qobject_cast<const QGroupBox*>(widget))
        return KsControlKind::groupBox;
    if (qobject_cast<const QLineEdit*>(widget))
        return KsControlKind::edit;
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        if (!combo->isEditable())
            return KsControlKind::listCombo;
        return combo->property("ksSimple").toBool() ? KsControlKind::simpleCombo : KsControlKind::dropCombo;
    }
    if (qobject_cast<const QListWidget*>(widget))
        return KsControlKind::listBox;
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->movie())
            return KsControlKind::iconLabel;
        if (!label->pixmap().isNull())
            return KsControlKind::bitmapLabel;
        return KsControlKind::textLabel;
    }
    if (qobject_cast<const QTextEdit*>(widget))
        return KsControlKind::richEdit;
    if (qobject_cast<const QSlider*>(widget))
        return KsControlKind::slider;
    // Many Qt widgets derive from QFrame, scroll areas among them, so only an object whose class
    // is exactly QFrame counts as a plain frame.
    if (auto* frame = qobject_cast<const QFrame*>(widget); frame && frame->metaObject() == &QFrame::staticMetaObject)
        return KsControlKind::frame;
    return KsControlKind::none;
}

// Picks the wrapper by kind and returns it with its focus and release actions. The static casts
// rely on KsClassifyWidget having checked the class. An empty result means that the child is not
// bound; labels and spin buttons still get their setup before that.
KsFormControl KsMakeFormControl(int id, KsWindowHandle window, KsFormWindow&, KsViewSink* form)
{
    QWidget* widget = KsQtFormWindow::WidgetOf(window);
    switch (KsClassifyWidget(widget)) {
    case KsControlKind::pushButton: return Wrapped(new CPushButton(static_cast<QAbstractButton*>(widget), form), widget);
    case KsControlKind::bitmapButton:
        return Wrapped(new CKsBitmapButton(static_cast<QAbstractButton*>(widget), form), widget);
    case KsControlKind::checkBox: return Wrapped(new CCheckBox(static_cast<QCheckBox*>(widget), form), widget);
    case KsControlKind::radioButton: {
        // The first radio of a group leads it and is the one bound; its value is the position.
        auto* radio = static_cast<QRadioButton*>(widget);
        const std::vector<QRadioButton*> group = GroupOf(radio);
        // With three radios in a group, the call for the first binds all of them with the values
        // 0, 1 and 2, and the calls for the other two return an empty control.
        if (group.empty() || group.front() != radio)
            return {};
        std::vector<std::pair<QRadioButton*, int>> values;
        for (std::size_t i = 0; i < group.size(); ++i)
            values.emplace_back(group[i], static_cast<int>(i));
        return Wrapped(new CRadioGroup(std::move(values), form), widget);
    }
    case KsControlKind::edit: return Wrapped(new CKsEdit(static_cast<QLineEdit*>(widget), form), widget);
    case KsControlKind::simpleCombo: return Wrapped(new CSimpleComboBox(static_cast<QComboBox*>(widget), form), widget);
    case KsControlKind::dropCombo: return Wrapped(new CDropComboBox(static_cast<QComboBox*>(widget), form), widget);
    case KsControlKind::listCombo: return Wrapped(new CListComboBox(static_cast<QComboBox*>(widget), form), widget);
    case KsControlKind::listBox: return Wrapped(new CKsListBox(static_cast<QListWidget*>(widget), form), widget);
    case KsControlKind::spreadsheet: {
        auto* table = static_cast<CKsTableWidget*>(widget);
        table->Control().SetOwner(form);
        KsFormControl control;
        control.sink = &table->Control();
        control.spreadsheet = true;
        QPointer<CKsTableWidget> guard(table);
        // The table answers through its own control, so nothing is deleted here; release only
        // takes the form away as its owner.
        control.release = [guard] {
            if (guard)
                guard->Control().SetOwner(nullptr);
        };
        control.focus = [guard] {
            if (guard)
                guard->setFocus(Qt::OtherFocusReason);
        };
        return control;
    }
    case KsControlKind::tree: {
        auto* tree = static_cast<CTreeViewEx*>(widget);
        KsFormControl control;
        // The tree is its own sink and no wrapper is made, so there is no release action to set.
        control.sink = tree;
        QPointer<QWidget> guard(tree);
        control.focus = [guard] {
            if (guard)
                guard->setFocus(Qt::OtherFocusReason);
        };
        return control;
    }
    case KsControlKind::spinButton: {
        // Up and down are its first two buttons; its buddy is the edit of the widget just before
        // it, wrapped already. The spin stays no control of the form: it lives with its buttons,
        // and a new wrapping of the form replaces it.
        const auto buttons = widget->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        QWidget* parent = widget->parentWidget();
        if (buttons.size() < 2 || !parent)
            return {};
        // An earlier spin is looked for among the first button's direct children. Left there, it
        // would step the edit along with the new one.
        for (CSpinButton* old : buttons[0]->findChildren<CSpinButton*>(QString(), Qt::FindDirectChildrenOnly))
            delete old;
        const QObjectList& siblings = parent->children();
        // Walks back from the spin and skips children that are not widgets, such as layouts. For
        // the children label, edit, layout, spin it starts at index 2, passes the layout and stops
        // at the edit. The nearest widget ends the search even when it holds no wrapped edit, and
        // then no spin is made.
        for (qsizetype i = siblings.indexOf(widget) - 1; i >= 0; --i) {
            auto* before = qobject_cast<QWidget*>(siblings[i]);
            if (!before)
                continue;
            if (auto* buddy = before->findChild<CKsEdit*>())
                new CSpinButton(buttons[0], buttons[1], buddy);
            break;
        }
        return {};
    }
    case KsControlKind::textLabel:
        // A label carries its text in the string table under its id.
        if (id != -1 && KsStringTable::Has(id))
            static_cast<QLabel*>(widget)->setText(QString::fromStdString(KsStringTable::Load(id)));
        return {};
    default: return {};
    }
}

// Owner window ---------------------------------------------------------------------------------------

void KsQtFormWindow::Collect(QWidget* parent, std::vector<std::pair<KsWindowHandle, int>>& out) const
{
    // Lists a parent before what it holds, depth first. A widget without an id is not listed
    // itself but is still entered when its kind is none, a group box or a frame.
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        // A dialog or popup may be a child object of the form, yet it is a window of its own, so
        // its controls are left out.
        if (!widget || widget->isWindow())
            continue;
        const int id = KsControlId(widget);
        if (id != 0)
            out.emplace_back(widget, id);
        // A group box and a plain container hold controls of the form; a control's insides are
        // its own.
        const KsControlKind kind = KsClassifyWidget(widget);
        if ((id == 0 && kind == KsControlKind::none) || kind == KsControlKind::groupBox ||
            kind == KsControlKind::frame)
            Collect(widget, out);
    }
}

std::vector<std::pair<KsWindowHandle, int>> KsQtFormWindow::GetChildWindows()
{
    std::vector<std::pair<KsWindowHandle, int>> out;
    if (m_pRoot)
        Collect(m_pRoot, out);
    return out;
}

KsFormControl KsQtFormWindow::OnSubclassControl(int id, KsWindowHandle window)
{
    return m_pData->SubclassControl(id, window);
}

KsWindowHandle KsQtFormWindow::GetFocusWindow()
{
    return QApplication::focusWidget();
}

bool KsQtFormWindow::Contains(KsWindowHandle outer, KsWindowHandle inner)
{
    QWidget* o = WidgetOf(outer);
    QWidget* i = WidgetOf(inner);
    return o && i && (o == i || o->isAncestorOf(i));
}

bool KsQtFormWindow::IsDirectChild(KsWindowHandle window)
{
    // Direct means listed by GetChildWindows, so a control inside a group box or a plain container
    // counts too, although it is not a direct child in Qt's sense.
    for (const auto& [child, id] : GetChildWindows())
        if (child == window)
            return true;
    return false;
}

QWidget* KsQtFormWindow::ChildHolding(QWidget* widget) const
{
    if (!widget || !m_pRoot)
        return nullptr;
    std::vector<std::pair<KsWindowHandle, int>> children;
    Collect(m_pRoot, children);
    QWidget* best = nullptr;
    for (const auto& [child, id] : children) {
        QWidget* w = WidgetOf(child);
        // The innermost child wins. For a focus in edit 51 inside group box 50, the box is taken
        // first and then replaced by the edit, because the box is its ancestor.
        if ((w == widget || w->isAncestorOf(widget)) && (!best || best->isAncestorOf(w)))
            best = w;
    }
    return best;
}

void KsQtFormWindow::MakeSingleTable(const KsFormControl& table)
{
    // The cast holds only for a control made by the spreadsheet case of KsMakeFormControl. The
    // other options of the table are kept.
    auto* control = static_cast<CSpreadControl*>(table.sink);
    control->SetOptions(control->GetOptions() | CSpreadControl::fillsParent);
}
