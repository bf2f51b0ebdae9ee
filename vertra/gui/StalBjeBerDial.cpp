#include "StalBjeBerDial.h"

#include "BjelkeDocument.h"
#include "KsControls.h"
#include "KsStringTable.h"
#include "StalBjeBerRec.h"
#include "StatBjelkKsRec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CStalBjeBerDial::CStalBjeBerDial(CBjelkeDocument* document, QWidget* parent)
    : CStaBjeBerDial(document, templateId, parent), m_pSteelDocument(document)
{
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    auto* steelRow = new QHBoxLayout;
    auto* mark = new QLabel;
    named(mark, idSteelMark);
    mark->setFixedSize(16, 16);
    steelRow->addWidget(mark);
    steelRow->addWidget(named(new QCheckBox(QStringLiteral("Stål")), idSteel));
    steelRow->addStretch(1);
    auto* group = new QGroupBox(QStringLiteral("Ståldimensjonering"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(named(new QRadioButton(QStringLiteral("Elastisk")), idElastic), 0, 0);
    grid->addWidget(named(new QRadioButton(QStringLiteral("Plastisk")), idPlastic), 0, 1);
    grid->addWidget(named(new QCheckBox(QStringLiteral("Øke tverrsnitt ved behov")), idIncrease), 1, 0, 1, 2);
    grid->addWidget(named(new QComboBox, idFormula), 2, 0, 1, 2);
    // Above the OK row the beam layer's part put last.
    const int at = layout ? layout->count() - 1 : 0;
    if (layout) {
        layout->insertLayout(at, steelRow);
        layout->insertWidget(at + 1, group);
    }
    connect(Control<QCheckBox>(idSteel), &QCheckBox::clicked, this, [this] { EnableBySteel(); });
}

void CStalBjeBerDial::InitDialogData()
{
    CStaBjeBerDial::InitDialogData();
    m_SteelInfo.SetOwner(m_pSteelDocument ? m_pSteelDocument->GetBeamRoot() : nullptr);
    BindControl(new CCheckBox(Control<QCheckBox>(idSteel), this), &m_SteelInfo, CStalBjeBerInfo::colDesign);
    BindControl(new CRadioGroup({{Control<QRadioButton>(idElastic), CStalBjeBerRec::methodElastic},
                                 {Control<QRadioButton>(idPlastic), CStalBjeBerRec::methodPlastic}},
                                this),
                &m_SteelInfo, CStalBjeBerInfo::colMethod);
    BindControl(new CCheckBox(Control<QCheckBox>(idIncrease), this), &m_SteelInfo, CStalBjeBerInfo::colIncrease);
    auto* formula = new CListComboBox(Control<QComboBox>(idFormula), this);
    formula->SetStoreIndex(true);
    for (int item = 0; item <= 2; ++item)
        formula->AddItem(item, KsStringTable::Load(3504 + item));
    BindControl(formula, &m_SteelInfo, CStalBjeBerInfo::colFormula);
    EnableBySteel();
    const int state = m_pSteelDocument ? m_pSteelDocument->GetCalcState() : 0;
    PaintCheckMark(idSteelMark, (state & CStalBjeBerRec::designValid) != 0);
}

void CStalBjeBerDial::EnableBySteel()
{
    const bool on = Control<QCheckBox>(idSteel)->isChecked();
    for (int id : {idElastic, idPlastic, idIncrease})
        if (QWidget* w = Control<QWidget>(id))
            w->setEnabled(on);
}
