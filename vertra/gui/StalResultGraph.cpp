#include "StalResultGraph.h"

#include "KombinasjonerKBList.h"
#include "KsControls.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "KsViewRegistry.h"
#include "ResultGraphs.h"
#include "StatBjelkKsRec.h"
#include "StatikkObject.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
using Row = CStlMinMaxDialog::Row;
const Row rows[] = {
    {CStlMinMaxDialog::idFree, "Fri knekking", 18, ""},
    {CStlMinMaxDialog::idRestrained, "Styrt knekking", 17, ""},
    {CStlMinMaxDialog::idLateral, "Vipping", 19, ""},
    {CStlMinMaxDialog::idStress, "Spenningsutnyttelse", 9, ""},
    {CStlMinMaxDialog::idVonMises, "vonMises-spenning", 20, "MPa"},
};

CKsRecord* recordAt(CKsRecordList* list, int index)
{
    return list && index >= 0 && index < list->GetCount() ? list->GetRecord(index) : nullptr;
}

// The section's result of the combination (its place among the ultimate and fire combinations),
// or its extremes.
CKsRecord* utilisationRecord(CKsTverrElem* section, int mode, CKsRecord* combination)
{
    if (!section)
        return nullptr;
    if (mode == -1) {
        const int type = KsModel::CombinationType(combination);
        if (type != KsCalcType::ultimate && type != KsCalcType::fire)
            return nullptr;
        CStatBjelkKsRec* root = AsStatBjelkKsRec(section->GetRoot());
        auto* combinations = root ? dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations)) : nullptr;
        return combinations ? recordAt(section->GetList(CStalKBResultGrafView::sectionResults),
                                       combinations->GetUlsIndex(combination))
                            : nullptr;
    }
    CKsRecord* statics = section->GetStatikkTverr();
    CKsRecordList** extremes = statics ? statics->GetListRef(CStalKBResultGrafView::sectionExtremes) : nullptr;
    return extremes ? recordAt(*extremes, 0) : nullptr;
}
}  // namespace

// Frame --------------------------------------------------------------------------------------------

CStalKBResultGrafFrame::CStalKBResultGrafFrame(QWidget* parent) : CTKombKBSnittGrafFrame(parent)
{
    setObjectName(QStringLiteral("CStalKBResultGrafFrame"));
    setWindowTitle(QStringLiteral("Kapasitetsutnyttelser grafisk "));
}

std::unique_ptr<CTKombKBSnittGrafView> CStalKBResultGrafFrame::CreateDiagramView()
{
    return std::make_unique<CStalKBResultGrafView>();
}

// Dialog 515 ---------------------------------------------------------------------------------------

CStlMinMaxDialog::CStlMinMaxDialog(CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination,
                                   QWidget* parent)
    : CStlMinMaxDialog(templateId, {std::begin(rows), std::end(rows)}, section, spanIndex, mode, combination, parent)
{
}

CStlMinMaxDialog::CStlMinMaxDialog(int templateId, std::vector<Row> shown, CKsTverrElem* section, int spanIndex,
                                   int mode, CKsRecord* combination, QWidget* parent)
    : CMinMaxDialog(templateId, section, spanIndex, mode, combination, parent), m_Rows(std::move(shown)),
      m_pSection(section), m_nMode(mode), m_pCombination(combination)
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const Row& r : m_Rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.label)), row, 0);
        auto* edit = new QLineEdit;
        edit->setReadOnly(true);
        edit->setObjectName(QString::number(r.id));
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(r.unit)), row, 2);
        ++row;
    }
    // Under the section forces, above the buttons.
    if (auto* box = dynamic_cast<QVBoxLayout*>(layout()))
        box->insertLayout(1, grid);
}

CStlMinMaxDialog::~CStlMinMaxDialog()
{
    UnbindControls();
}

void CStlMinMaxDialog::InitDialogData()
{
    CMinMaxDialog::InitDialogData();
    m_pRecord = utilisationRecord(m_pSection, m_nMode, m_pCombination);
    if (!m_pRecord)
        return;
    m_Utilisations.SetOwner(m_pSection->GetRoot());
    m_Utilisations.SetMainSource(m_pRecord);
    for (int column = 0; column < static_cast<int>(m_Rows.size()); ++column) {
        m_Utilisations.SetColumn(column, m_Rows[column].field, -1, nullptr);
        BindControl(new CKsEdit(Control<QLineEdit>(m_Rows[column].id), this), &m_Utilisations, column);
    }
}

// Registration -------------------------------------------------------------------------------------

void KsRegisterVertraResultGraph()
{
    KsViewRegistry::Register("CStalKBResultGrafFrame", [](QWidget* parent) { return new CStalKBResultGrafFrame(parent); });
    CStalKBResultGrafView::SetDialogHook([](CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination) {
        CStlMinMaxDialog dialog(section, spanIndex, mode, combination);
        dialog.exec();
    });
}
