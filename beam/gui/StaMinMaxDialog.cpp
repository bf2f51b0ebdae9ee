#include "StaMinMaxDialog.h"

#include "KsControls.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "MinMaxRecords.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdio>

namespace {
// Columns of the section-force binding and the fields they show.
constexpr int forceFields[] = {2, 3, 4, 5, 8, 9, 10, 11, 6, 7};
struct Row {
    int id;
    int column;
    const char* unit;
};
const Row forceRows[] = {
    {CMinMaxDialog::idMaxMoment, 0, "kNm"},   {CMinMaxDialog::idMinMoment, 1, "kNm"},
    {CMinMaxDialog::idMaxShear, 2, "kN"},     {CMinMaxDialog::idMinShear, 3, "kN"},
    {CMinMaxDialog::idMaxHorMoment, 4, "kNm"}, {CMinMaxDialog::idMinHorMoment, 5, "kNm"},
    {CMinMaxDialog::idMaxHorShear, 6, "kN"},  {CMinMaxDialog::idMinHorShear, 7, "kN"},
    {CMinMaxDialog::idMaxNormal, 8, "kN"},    {CMinMaxDialog::idMinNormal, 9, "kN"},
};
const std::vector<CMinMaxDialog::ForceRow>* g_forceRows = nullptr;

const Row displacementRows[] = {
    {CMinMaxDialog::idMaxDisplacement, 0, "mm"},
    {CMinMaxDialog::idMinDisplacement, 1, "mm"},
};
}

void CMinMaxDialog::SetForceRows(const std::vector<ForceRow>* rows)
{
    g_forceRows = rows;
}

CMinMaxDialog::CMinMaxDialog(int templateId, CKsTverrElem* section, int spanIndex, int kind, CKsRecord* combination,
                             QWidget* parent)
    : CBjelkeDialog(templateId, 0, parent), m_pSection(section), m_nSpanIndex(spanIndex), m_nKind(kind),
      m_pCombination(combination), m_fDistance(section ? section->GetFieldFloat(0) : 0.0f)
{
    setWindowTitle(QStringLiteral("Snittkrefter"));
    Build();
}

void CMinMaxDialog::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    auto add = [&](int id, const char* unit) {
        grid->addWidget(new QLabel(QString::fromStdString(KsStringTable::Load(id))), row, 0);
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::number(id));
        edit->setReadOnly(true);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(unit)), row, 2);
        ++row;
    };
    add(idSpan, "");
    add(idDistance, "mm");
    if (g_forceRows)
        for (const ForceRow& r : *g_forceRows)
            add(r.id, r.unit);
    else
        for (const Row& r : forceRows)
            add(r.id, r.unit);
    for (const Row& r : displacementRows)
        add(r.id, r.unit);
    layout->addLayout(grid);
    AddButtonRow(layout, okButton);
}

void CMinMaxDialog::InitDialogData()
{
    const KsMinMaxRecords records = KsMinMaxRecords::Find(m_pSection, m_nKind, m_pCombination);
    KsObject* owner = m_pSection ? m_pSection->GetRoot() : nullptr;
    m_Forces.SetOwner(owner);
    m_Forces.SetMainSource(records.forces);
    if (g_forceRows)
        for (std::size_t column = 0; column < g_forceRows->size(); ++column)
            m_Forces.SetColumn(static_cast<int>(column), (*g_forceRows)[column].field, -1, nullptr);
    else
        for (int column = 0; column < 10; ++column)
            m_Forces.SetColumn(column, forceFields[column], -1, nullptr);
    m_Displacements.SetOwner(owner);
    m_Displacements.SetMainSource(records.displacement);
    m_Displacements.SetColumn(0, 2, -1, nullptr);
    m_Displacements.SetColumn(1, 1, -1, nullptr);
    if (records.forces && g_forceRows)
        for (std::size_t column = 0; column < g_forceRows->size(); ++column)
            BindControl(new CKsEdit(Control<QLineEdit>((*g_forceRows)[column].id), this), &m_Forces,
                        static_cast<int>(column));
    else if (records.forces)
        for (const Row& r : forceRows)
            BindControl(new CKsEdit(Control<QLineEdit>(r.id), this), &m_Forces, r.column);
    if (records.displacement)
        for (const Row& r : displacementRows)
            BindControl(new CKsEdit(Control<QLineEdit>(r.id), this), &m_Displacements, r.column);
    Control<QLineEdit>(idSpan)->setText(QString::number(m_nSpanIndex + 1));
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.0f", m_fDistance);
    Control<QLineEdit>(idDistance)->setText(QString::fromLatin1(distance));
}
