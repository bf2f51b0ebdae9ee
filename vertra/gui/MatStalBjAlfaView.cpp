#include "MatStalBjAlfaView.h"

#include "KjoringRecord.h"
#include "KsControls.h"
#include "KsDocument.h"
#include "KsFormControls.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "StaalMatKsRec.h"
#include "StatBjelkKsRec.h"
#include "KsTegneInfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
struct Control {
    int id;
    const char* label;
    const char* unit;
    int column;
};
// In the form's order: grade, the partial factors, strengths and moduli, the thick-plate values.
const Control controls[] = {
    {CMatStalBjAlfaView::idGrade, "Stålsort", "", 5},   {CMatStalBjAlfaView::idGammaM0, "GammaM0", "", 1},
    {CMatStalBjAlfaView::idGammaM1, "GammaM1", "", 7},  {CMatStalBjAlfaView::idGammaM2, "GammaM2", "", 8},
    {CMatStalBjAlfaView::idGammaFi, "Gamma.fi", "", 13}, {CMatStalBjAlfaView::idFy, "Fy", "MPa", 0},
    {CMatStalBjAlfaView::idFu, "Fu", "MPa", 6},          {CMatStalBjAlfaView::idE, "E", "MPa", 2},
    {CMatStalBjAlfaView::idG, "G", "MPa", 3},            {CMatStalBjAlfaView::idRho, "Rho", "kg/m3", 4},
    {CMatStalBjAlfaView::idFyRed, "Fy,red", "MPa", 9},   {CMatStalBjAlfaView::idFuRed, "Fu,red", "MPa", 10},
    {CMatStalBjAlfaView::idNu, "ny", "", 11},            {CMatStalBjAlfaView::idAlpha, "Alfa", "1/K", 12},
};
// The edits a grade fixes.
constexpr int gradeFixed[] = {CMatStalBjAlfaView::idFy,    CMatStalBjAlfaView::idFu,    CMatStalBjAlfaView::idRho,
                              CMatStalBjAlfaView::idFyRed, CMatStalBjAlfaView::idFuRed, CMatStalBjAlfaView::idNu,
                              CMatStalBjAlfaView::idAlpha};

CKsRecord* materialOf(CTovDocument* document)
{
    CKsRecord* root = document ? document->GetRootRecord() : nullptr;
    CKsRecordList* list = KsModel::RootList(root, KsList::materials);
    return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
}
}  // namespace

CMatStalBjAlfaView::CMatStalBjAlfaView(QWidget* parent) : CTovAlfaFormView(formId, true, parent)
{
    SetHelpContextId(helpContextId);
    SetSketchInfo(std::make_unique<CTegneInfo>(), sketchId);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    int row = 0;
    for (const Control& c : controls) {
        QWidget* field = nullptr;
        if (c.id == idGrade) {
            m_pGrade = new QComboBox(form);
            field = m_pGrade;
        } else {
            field = new QLineEdit(form);
        }
        KsSetControlId(field, c.id);
        auto* label = new QLabel(QString::fromUtf8(c.label), form);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (*c.unit)
            grid->addWidget(new QLabel(QString::fromUtf8(c.unit), form), row, 2);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    form->resize(360, 460);
    connect(m_pGrade, &QComboBox::currentIndexChanged, this, [this] { ApplyGradeRule(); });
}

CMatStalBjAlfaView::~CMatStalBjAlfaView() { m_FormData.ReleaseControls(); }

QLineEdit* CMatStalBjAlfaView::GetEdit(int id) const { return GetForm()->findChild<QLineEdit*>(QString::number(id)); }

void CMatStalBjAlfaView::BindControls()
{
    m_Info.SetOwner(GetDocument() ? GetDocument()->GetRootRecord() : nullptr);
    m_Info.SetMaterial(materialOf(GetDocument()));
    if (auto* combo = m_pGrade->findChild<CListComboBox*>()) {
        combo->SetStoreIndex(true);
        combo->AddItem(0, "Ukjent");
        for (int grade = 1; grade <= CStaalMatKsRec::gradeCount; ++grade)
            if (const CStaalMatKsRec::Grade* row = CStaalMatKsRec::FindGrade(grade))
                combo->AddItem(grade, row->name);
    }
    for (const Control& c : controls)
        m_FormData.BindControl(c.id, &m_Info, c.column);
    ApplyGradeRule();
}

int CMatStalBjAlfaView::ShowObject(CKsChangeView* view)
{
    const int shown = CTovAlfaFormView::ShowObject(view);
    m_Info.SetMaterial(materialOf(GetDocument()));
    m_FormData.RefreshControls();
    ApplyGradeRule();
    return shown;
}

void CMatStalBjAlfaView::ApplyGradeRule()
{
    // The combo shows the grades in index order; before it is filled the record answers.
    CKsRecord* material = materialOf(GetDocument());
    int grade = m_pGrade->count() > 0 ? m_pGrade->currentIndex() : -1;
    if (grade < 0)
        grade = material ? material->GetFieldInt(CStaalMatKsRec::fieldGrade) : 0;
    const bool fixed = grade != 0;
    for (int id : gradeFixed)
        if (QLineEdit* edit = GetEdit(id))
            edit->setReadOnly(fixed);
}
