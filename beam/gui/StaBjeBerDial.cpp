#include "StaBjeBerDial.h"

#include "BjelkeDocument.h"
#include "KsControls.h"
#include "KsStringTable.h"
#include "StatBjelkKsRec.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

CStaBjeBerDial::CStaBjeBerDial(CBjelkeDocument* document, QWidget* parent)
    : CStaBjeBerDial(document, templateId, parent)
{
}

CStaBjeBerDial::CStaBjeBerDial(CBjelkeDocument* document, int otherTemplate, QWidget* parent)
    : CBjeBerDial(otherTemplate, parent), m_pDocument(document)
{
    setWindowTitle(QStringLiteral("Beregninger"));
    Build();
}

void CStaBjeBerDial::Build()
{
    auto text = [](int id) { return QString::fromStdString(KsStringTable::Load(id)); };
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto mark = [&](int id) {
        auto* label = new QLabel;
        named(label, id);
        label->setFixedSize(16, 16);
        return label;
    };
    grid->addWidget(mark(idStaticsMark), 0, 0);
    grid->addWidget(named(new QCheckBox(text(idStatics)), idStatics), 0, 1);
    grid->addWidget(named(new QCheckBox(text(idSecondOrder)), idSecondOrder), 1, 1);
    grid->addWidget(named(new QCheckBox(text(idInitialCurvature)), idInitialCurvature), 2, 1);
    grid->addWidget(named(new QRadioButton(text(idVerticalOnly)), idVerticalOnly), 3, 1);
    grid->addWidget(named(new QRadioButton(text(idBothPlanes)), idBothPlanes), 4, 1);
    grid->addWidget(mark(idDisplacementsMark), 5, 0);
    grid->addWidget(named(new QCheckBox(text(idDisplacements)), idDisplacements), 5, 1);
    layout->addLayout(grid);
    AddButtonRow(layout, okButton | cancelButton);
    connect(Control<QCheckBox>(idStatics), &QCheckBox::clicked, this, [this] { EnableByStatics(); });
}

void CStaBjeBerDial::InitDialogData()
{
    m_Info.SetOwner(m_pDocument ? m_pDocument->GetBeamRoot() : nullptr);
    auto box = [this](int id) { return new CCheckBox(Control<QCheckBox>(id), this); };
    BindControl(box(idStatics), &m_Info, CStaBjeBerInfo::colStatics);
    BindControl(box(idSecondOrder), &m_Info, CStaBjeBerInfo::colSecondOrder);
    BindControl(box(idDisplacements), &m_Info, CStaBjeBerInfo::colDisplacements);
    BindControl(box(idInitialCurvature), &m_Info, CStaBjeBerInfo::colInitialCurvature);
    BindControl(new CRadioGroup({{Control<QRadioButton>(idVerticalOnly), 0}, {Control<QRadioButton>(idBothPlanes), 1}},
                                this),
                &m_Info, CStaBjeBerInfo::colPlanes);
    EnableByStatics();
    const int state = m_pDocument ? m_pDocument->GetCalcState() : 0;
    PaintCheckMark(idStaticsMark, (state & CBjelkeDocument::staticsValid) != 0);
    PaintCheckMark(idDisplacementsMark, (state & CBjelkeDocument::displacementsValid) != 0);
}

void CStaBjeBerDial::EnableByStatics()
{
    const bool on = Control<QCheckBox>(idStatics)->isChecked();
    for (int id : {idSecondOrder, idVerticalOnly, idBothPlanes, idInitialCurvature})
        if (QWidget* w = Control<QWidget>(id))
            w->setEnabled(on);
}

void CStaBjeBerDial::PaintCheckMark(int controlId, bool show)
{
    auto* label = Control<QLabel>(controlId);
    if (!label)
        return;
    if (show)
        label->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(label->size()));
    else
        label->clear();
    label->repaint();
}

bool CStaBjeBerDial::IsMarkShown(int markId) const
{
    auto* label = Control<QLabel>(markId);
    return label && !label->pixmap().isNull();
}
