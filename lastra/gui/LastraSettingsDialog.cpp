/*
 * Builds the calculation settings dialog and ties its controls to the document's settings record.
 * The constructor makes the widgets and names each by its numeric id; InitDialogData later finds
 * them by those ids, binds them to columns of m_Info and paints the marks from the document's
 * calculation state. The steel check box governs whether the design options can be changed.
 */
#include "LastraSettingsDialog.h"

#include "BjelkeDocument.h"
#include "KsControls.h"
#include "KsStringTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lastra {

CStalBjeBerDial::CStalBjeBerDial(CBjelkeDocument* document, QWidget* parent)
    : CBjeBerDial(templateId, parent), m_pDocument(document)
{
    setWindowTitle(QStringLiteral("Beregninger"));
    auto text = [](int id) { return QString::fromStdString(KsStringTable::Load(id)); };
    // The decimal id becomes the object name, so idSteel is "3072". A control added without this
    // can't be found by its id.
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto mark = [&](int id) {
        auto* label = new QLabel;
        named(label, id);
        // The fixed size keeps the column in place while a mark is empty, and PaintCheckMark takes
        // the size of its pixmap from it.
        label->setFixedSize(16, 16);
        return label;
    };
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(mark(idStaticsMark), 0, 0);
    grid->addWidget(named(new QCheckBox(text(idStatics)), idStatics), 0, 1);
    grid->addWidget(mark(idDisplacementsMark), 1, 0);
    grid->addWidget(named(new QCheckBox(text(idDisplacements)), idDisplacements), 1, 1);
    grid->addWidget(mark(idSteelMark), 2, 0);
    grid->addWidget(named(new QCheckBox(QStringLiteral("Stål")), idSteel), 2, 1);
    // The widgets in the grid have no parent until this call; joining the dialog's layout hands
    // them to the dialog, which then owns them.
    layout->addLayout(grid);
    auto* group = new QGroupBox(QStringLiteral("Ståldimensjonering"));
    auto* steel = new QGridLayout(group);
    // Both buttons end up with the group box as parent, which is what makes them exclude each
    // other.
    steel->addWidget(named(new QRadioButton(QStringLiteral("Elastisk")), idElastic), 0, 0);
    steel->addWidget(named(new QRadioButton(QStringLiteral("Plastisk")), idPlastic), 0, 1);
    steel->addWidget(named(new QCheckBox(QStringLiteral("Øke tverrsnitt ved behov")), idIncrease), 1, 0, 1, 2);
    layout->addWidget(group);
    AddButtonRow(layout, okButton | cancelButton);
    // clicked reports the user's clicks but not setChecked(), so InitDialogData has to call
    // EnableBySteel itself.
    connect(Control<QCheckBox>(idSteel), &QCheckBox::clicked, this, [this] { EnableBySteel(); });
}

void CStalBjeBerDial::InitDialogData()
{
    // Without a document the owner is null, and the state below is 0, which leaves all three marks
    // empty.
    m_Info.SetOwner(m_pDocument ? m_pDocument->GetBeamRoot() : nullptr);
    auto box = [this](int id) { return new CCheckBox(Control<QCheckBox>(id), this); };
    BindControl(box(idStatics), &m_Info, CStalBjeBerInfo::colStatics);
    BindControl(box(idDisplacements), &m_Info, CStalBjeBerInfo::colDisplacements);
    BindControl(box(idSteel), &m_Info, CStalBjeBerInfo::colDesign);
    // The two buttons share one column, each standing for its method value.
    BindControl(new CRadioGroup({{Control<QRadioButton>(idElastic), CStalBjeBerRec::methodElastic},
                                 {Control<QRadioButton>(idPlastic), CStalBjeBerRec::methodPlastic}},
                                this),
                &m_Info, CStalBjeBerInfo::colMethod);
    BindControl(box(idIncrease), &m_Info, CStalBjeBerInfo::colIncrease);
    EnableBySteel();
    const int state = m_pDocument ? m_pDocument->GetCalcState() : 0;
    // Each mark tests its own bit: a state of 6 (2 + 4) marks statics and displacements but leaves
    // steel empty.
    PaintCheckMark(idStaticsMark, (state & CStaBjeBerRec::staticsValid) != 0);
    PaintCheckMark(idDisplacementsMark, (state & CStaBjeBerRec::displacementsValid) != 0);
    PaintCheckMark(idSteelMark, (state & CStalBjeBerRec::designValid) != 0);
}

// Only enables or greys the options; the chosen method and the increase setting keep their values
// while steel is off.
void CStalBjeBerDial::EnableBySteel()
{
    const bool on = Control<QCheckBox>(idSteel)->isChecked();
    for (int id : {idElastic, idPlastic, idIncrease})
        if (QWidget* w = Control<QWidget>(id))
            w->setEnabled(on);
}

void CStalBjeBerDial::PaintCheckMark(int controlId, bool show)
{
    auto* label = Control<QLabel>(controlId);
    if (!label)
        return;
    // Clearing leaves the label with a null pixmap, which is what IsMarkShown tests.
    if (show)
        label->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(label->size()));
    else
        label->clear();
}

// Tells whether a mark has been painted, not whether the label is visible on screen; an unknown id
// gives false.
bool CStalBjeBerDial::IsMarkShown(int markId) const
{
    auto* label = Control<QLabel>(markId);
    return label && !label->pixmap().isNull();
}

}  // namespace lastra
