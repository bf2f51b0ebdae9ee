#include "StanalMaterialView.h"

#include "FormRules.h"
#include "KsControls.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "KsTegneInfo.h"
#include "KsUndo.h"
#include "StaalMatAnalRec.h"
#include "StalAnalyseKsRec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
struct Edit {
    int id, column;
    const char *label, *unit;
    bool gradeValue;  // the grade's value: the user's only with "Ukjent"
};
constexpr Edit edits[] = {
    {1012, 0, "Fy", "MPa", true},     {1016, 1, "GammaM0", "", false}, {1776, 9, "GammaM1", "", false},
    {1780, 10, "GammaM2", "", false}, {1008, 2, "E", "MPa", false},    {1020, 3, "G", "MPa", false},
    {1004, 4, "Rho", "kg/m3", true},  {1028, 6, "Fu", "MPa", true},    {1036, 8, "t", "grad", false},
    {1784, 11, "Fy,red", "MPa", true}, {1788, 12, "Fu,red", "MPa", true}, {1792, 13, "ny", "", true},
    {1796, 14, "Alfa", "1/K", true},  {2504, 15, "Gamma.fi", "", false},
};
constexpr int gradeColumn = 5, fireColumn = 7;
}

CMatAnalAlfaView::CMatAnalAlfaView(QWidget* parent) : CTovAlfaFormView(templateId, true, parent)
{
    SetHelpContextId(0x20000 + templateId);
    SetSketchInfo(std::make_unique<CTegneInfo>(), 1675);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    m_pGrade = new QComboBox(form);
    m_pGrade->setObjectName(QString::number(idGrade));
    grid->addWidget(new QLabel(QString::fromUtf8("Stålsort"), form), 0, 0);
    grid->addWidget(m_pGrade, 0, 1);
    auto* fire = new QCheckBox(QStringLiteral("Branndimensjonering"), form);
    KsSetControlId(fire, idFire);
    grid->addWidget(fire, 0, 3, 1, 2);
    int i = 0;
    for (const Edit& e : edits) {
        auto* edit = new QLineEdit(form);
        KsSetControlId(edit, e.id);
        // E and G follow from the grade and ν.
        edit->setReadOnly(e.id == idE || e.id == idG);
        const int row = 1 + i % 7, col = (i / 7) * 3;
        grid->addWidget(new QLabel(QString::fromUtf8(e.label), form), row, col);
        grid->addWidget(edit, row, col + 1);
        grid->addWidget(new QLabel(QString::fromUtf8(e.unit), form), row, col + 2);
        ++i;
    }
    for (int grade = 0; grade <= 26; ++grade)
        m_pGrade->addItem(QString::fromStdString(KsStringTable::Load(21272 + grade)));
    connect(m_pGrade, &QComboBox::activated, this, [this](int grade) {
        if (m_bShowing || !m_Info.GetMainSource())
            return;
        {
            KsUndoActionScope action(GetDocument() ? GetDocument()->GetUndoList() : nullptr, 27446);
            m_Info.SetCellInt(grade, KsChange::checkBefore | KsChange::checkAfter, nullptr, gradeColumn, 0);
        }
        m_FormData.RefreshControls();
        RefreshStates();
    });
    form->resize(620, 260);
}

CMatAnalAlfaView::~CMatAnalAlfaView() { DestroyForm(); }

void CMatAnalAlfaView::BindControls()
{
    auto* document = dynamic_cast<CKsStalanaDoc*>(GetDocument());
    CStalAnalyseKsRec* root = document ? document->GetAnalRoot() : nullptr;
    if (!root)
        return;
    m_Info.SetOwner(root);
    m_Info.SetMaterial(root->GetAnalMaterial());
    for (const Edit& e : edits)
        m_FormData.BindControl(e.id, &m_Info, e.column);
    m_FormData.BindControl(idFire, &m_Info, fireColumn);
    RefreshStates();
}

void CMatAnalAlfaView::RefreshStates()
{
    std::int32_t grade = 1, fire = 0;
    m_Info.GetCellInt(grade, gradeColumn, 0);
    m_Info.GetCellBool(fire, fireColumn, 0);
    m_bShowing = true;
    m_pGrade->setCurrentIndex(grade);
    m_bShowing = false;
    const auto c = KsStanalForms::MaterialFormControls(grade, fire != 0);
    for (const Edit& e : edits) {
        auto* edit = GetForm()->findChild<QLineEdit*>(QString::number(e.id));
        if (!edit)
            continue;
        if (e.gradeValue)
            edit->setReadOnly(!c.gradeValuesWritable);
        if (e.id == idT || e.id == idGammaFi)
            edit->setEnabled(c.fireValuesEnabled);
    }
}

std::intptr_t CMatAnalAlfaView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CTovAlfaFormView::OnViewMessage(message, wParam, lParam);
    if (message == KsViewMsg::setModified || message == KsViewMsg::showDataAgain)
        RefreshStates();
    return answer;
}
