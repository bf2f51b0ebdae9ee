#include "LastraResultGraph.h"

#include "KombinasjonerKBList.h"
#include "KombStlBjRec.h"
#include "KsControls.h"
#include "StalBjelkStavElem.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "KsViewRegistry.h"
#include "LastraDesignViews.h"
#include "StatBjelkKsRec.h"
#include "StatikkObject.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lastra {

namespace {
struct Row {
    int id;
    const char* label;
    int field;
    const char* unit;
};
const Row rows[] = {
    {CStlMinMaxDialog::idLateral, "Utnyttelse for vipping", 19, ""},
    {CStlMinMaxDialog::idStress, "Spenningsutnyttelse", 9, ""},
    {CStlMinMaxDialog::idVonMises, "vonMises-spenning", 20, "MPa"},
};

CKsRecord* recordAt(CKsRecordList* list, int index)
{
    return list && index >= 0 && index < list->GetCount() ? list->GetRecord(index) : nullptr;
}

// The section's result of the combination (at its place among the ultimate and fire
// combinations), or its extremes.
CKsRecord* utilisationRecord(CKsTverrElem* section, int mode, CKsRecord* combination)
{
    if (!section)
        return nullptr;
    if (mode == -1) {
        if (!::CKombStlBjRec::IsDesigned(KsModel::CombinationType(combination)))
            return nullptr;
        CStatBjelkKsRec* root = AsStatBjelkKsRec(section->GetRoot());
        auto* combinations = root ? dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations)) : nullptr;
        return combinations ? recordAt(section->GetList(::CStalKBResultGrafView::sectionResults),
                                       combinations->GetUlsIndex(combination))
                            : nullptr;
    }
    CKsRecord* statics = section->GetStatikkTverr();
    CKsRecordList** extremes = statics ? statics->GetListRef(::CStalKBResultGrafView::sectionExtremes) : nullptr;
    return extremes ? recordAt(*extremes, 0) : nullptr;
}

std::function<void(CStlMinMaxDialog&)> g_dialogHook;
}  // namespace

std::unique_ptr<CTKombKBSnittGrafView> CStalKBResultGrafFrame::CreateDiagramView()
{
    return std::make_unique<CStalKBResultGrafView>();
}

CStlMinMaxDialog::CStlMinMaxDialog(CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination,
                                   QWidget* parent)
    : CMinMaxDialog(templateId, section, spanIndex, mode, combination, parent), m_pSection(section), m_nMode(mode),
      m_pCombination(combination)
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const Row& r : rows) {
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
    for (int column = 0; column < static_cast<int>(std::size(rows)); ++column) {
        m_Utilisations.SetColumn(column, rows[column].field, -1, nullptr);
        BindControl(new CKsEdit(Control<QLineEdit>(rows[column].id), this), &m_Utilisations, column);
    }
}

// Views --------------------------------------------------------------------------------------------

namespace {
template <class View>
void number(View* view, int windowNumber, const char* title)
{
    view->SetHelpContextId(0x20000 + windowNumber);
    view->setWindowTitle(QString::fromUtf8(title));
}
}  // namespace

CStalStavResView::CStalStavResView(QWidget* parent) : ::CStalStavResView(parent)
{
    number(this, DesignViews::summary, "Kapasitetsutnyttelser");
}

void CStalStavResView::OnEdit()
{
    CKsTableWidget* table = GetResultTable();
    const int row = table ? table->GetActiveRow() - 1 : -1;
    CKsDataSource* rows = m_OwnLayout.GetMainSource();
    if (row < 0 || row >= m_OwnLayout.GetRowCount() || !rows)
        return;
    CKsRecord* member = rows->GetRecord(row);
    auto* steel = dynamic_cast<CStalBjelkStavElem*>(member);
    CKsRecord* combination = GetCombination();
    CKsRecord* shown = combination && steel ? steel->GetCapacityRecord(combination) : member;
    if (KsRecordSelector* frame = KsFindRecordSelector(this); frame && shown)
        frame->SelectRecordInTree(shown, designTree);
}

CStalStavVippView::CStalStavVippView(QWidget* parent) : ::CStalStavVippView(parent)
{
    number(this, DesignViews::lateralTorsional, "Vippingskontroll");
}

CStalTverrSpennView::CStalTverrSpennView(QWidget* parent) : ::CStalTverrSpennView(parent)
{
    number(this, DesignViews::stresses, "Spenningskontroll");
}

CStalStavPlakneView::CStalStavPlakneView(QWidget* parent) : ::CStalStavPlakneView(parent)
{
    number(this, DesignViews::plateBuckling, "Plateknekkingskontroll");
}

void InstallResultGraph(std::function<void(CStlMinMaxDialog&)> dialogHook)
{
    g_dialogHook = std::move(dialogHook);
    KsViewRegistry::Register("CStalStavResView", [](QWidget* parent) { return new CStalStavResView(parent); });
    KsViewRegistry::Register("CStalStavVippView", [](QWidget* parent) { return new CStalStavVippView(parent); });
    KsViewRegistry::Register("CStalTverrSpennView", [](QWidget* parent) { return new CStalTverrSpennView(parent); });
    KsViewRegistry::Register("CStalStavPlakneView", [](QWidget* parent) { return new CStalStavPlakneView(parent); });
    KsViewRegistry::Register("CStalKBResultGrafFrame", [](QWidget* parent) { return new CStalKBResultGrafFrame(parent); });
    ::CStalKBResultGrafView::SetDialogHook([](CKsTverrElem* section, int spanIndex, int mode, CKsRecord* combination) {
        CStlMinMaxDialog dialog(section, spanIndex, mode, combination);
        if (g_dialogHook) {
            dialog.show();
            g_dialogHook(dialog);
            return;
        }
        dialog.exec();
    });
}

}  // namespace lastra
