#include "CombinationViews.h"

#include "KjoringRecord.h"
#include "KombKBRec.h"
#include "KombKBSpreadControl.h"
#include "KsControls.h"
#include "KsCountrySettings.h"
#include "KsDestinations.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsTegneInfo.h"
#include "KsViewRegistry.h"
#include "LastKsRec.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

KsCombinationGenerator::Hook& generatorHook()
{
    static KsCombinationGenerator::Hook hook;
    return hook;
}

QGroupBox* NavigationBox(QWidget* form)
{
    auto* box = new QGroupBox(form);
    KsSetControlId(box, CListOrItemView::navigationBoxId);
    box->setFixedWidth(34);
    return box;
}

CKsRecord* RootOf(CTovDocument* document)
{
    return document ? document->GetRootRecord() : nullptr;
}

// A factor with two decimals in the user's number format.
std::string FactorText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    for (char& c : text)
        if (c == '.')
            c = KsCountry().GetDecimalChar();
    return text;
}

// Table columns of the entry table: header text id, prompt id, entry-layout column.
struct EntryColumn {
    int headerId;
    int promptId;
    int infoColumn;
};
constexpr EntryColumn entryColumns[] = {
    {2626, 2624, 0}, {2630, 2628, 2}, {2634, 2632, 1}, {2638, 2636, 3}, {2642, 2640, 4},
};
}

void KsCombinationGenerator::SetHook(Hook hook)
{
    generatorHook() = std::move(hook);
}

bool KsCombinationGenerator::IsAvailable()
{
    return static_cast<bool>(generatorHook());
}

bool KsCombinationGenerator::Run(CTovDocument* document, QWidget* parent)
{
    if (!generatorHook())
        return false;
    generatorHook()(document, parent);
    return true;
}

// The combination list ------------------------------------------------------------------------------

CKombinasjonerKBListView::CKombinasjonerKBListView(int tableMode, QWidget* parent, int pickTreeIndex)
    : CObjectListView(formId, true, parent)
{
    SetHelpContextId(helpContextId);
    // The help pane's text of the form.
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    m_FormData.SetFlag(CKsFormData::stretchX, true);
    m_FormData.SetFlag(CKsFormData::stretchY, true);

    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    grid->addWidget(NavigationBox(form), 0, 0, 2, 1, Qt::AlignTop);
    // A fixed list: one column of names, 30 characters wide; the result list only shows it.
    m_pTable = new CNodeListControlStatic(form, pickTreeIndex);
    KsSetControlId(m_pTable, tableId);
    m_pTable->SetColumns({KsStringTable::Load(headerId)}, {headerId});
    m_pTable->SetColWidth(1, 30);
    if (tableMode == 3)
        m_pTable->Control().SetOptions(m_pTable->Control().GetOptions() | CSpreadControl::readOnly);
    grid->addWidget(m_pTable, 0, 1);
    m_pGenerate = new QPushButton(qs(KsStringTable::Load(generateId)), form);
    KsSetControlId(m_pGenerate, generateId);
    connect(m_pGenerate, &QPushButton::clicked, this, [this] { OnGenerate(); });
    grid->addWidget(m_pGenerate, 1, 1, Qt::AlignLeft);
    form->resize(420, 300);
}

CKombinasjonerKBListView::~CKombinasjonerKBListView()
{
    // The table lets go of the layout before the layout goes.
    m_FormData.ReleaseControls();
    delete m_pTable;
}

void CKombinasjonerKBListView::BindControls()
{
    m_Info.SetOwner(RootOf(GetDocument()));
    CSpreadControl& control = m_pTable->Control();
    control.SetSpreadInfo(&m_Info);
    control.SetColumnBinding(1, headerId, 0);
    control.Refresh();
}

void CKombinasjonerKBListView::OnInitialUpdate()
{
    CObjectListView::OnInitialUpdate();
    CSpreadControl& control = m_pTable->Control();
    control.SetOptions(control.GetOptions() & ~CSpreadControl::fillsParent);
    m_pGenerate->setEnabled(KsCombinationGenerator::IsAvailable());
}

bool CKombinasjonerKBListView::OnUpdateNavigate(int command)
{
    const int shown = GetTreeIndex();
    if ((shown == 1 || shown == 2) && (command == add || command == remove))
        return false;
    return CObjectListView::OnUpdateNavigate(command);
}

void CKombinasjonerKBListView::OnGenerate()
{
    KsCombinationGenerator::Run(GetDocument(), this);
}

// One combination ----------------------------------------------------------------------------------

CKombKBAlfaView::CKombKBAlfaView(QWidget* parent) : CObjectItemView(formId, true, parent)
{
    SetHelpContextId(helpContextId);
    // The help pane's text of the form.
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    // Form flags 0x180: the form stretches with its pane both ways.
    m_FormData.SetFlag(CKsFormData::stretchX, true);
    m_FormData.SetFlag(CKsFormData::stretchY, true);

    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    grid->addWidget(NavigationBox(form), 0, 0, 3, 1, Qt::AlignTop);
    m_pName = new QLineEdit(form);
    KsSetControlId(m_pName, nameId);
    auto* nameLabel = new QLabel(QStringLiteral("&LKnavn:"), form);
    nameLabel->setBuddy(m_pName);
    m_pType = new QComboBox(form);
    KsSetControlId(m_pType, typeId);
    auto* typeLabel = new QLabel(QStringLiteral("&Bertyp:"), form);
    typeLabel->setBuddy(m_pType);
    m_pTable = new CKombKBSpreadControl(form);
    KsSetControlId(m_pTable, entryTableId);
    m_pTable->SetColumns({"", "", "", "", ""});
    grid->addWidget(nameLabel, 0, 1);
    grid->addWidget(m_pName, 0, 2);
    grid->addWidget(typeLabel, 1, 1);
    grid->addWidget(m_pType, 1, 2);
    grid->addWidget(m_pTable, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    form->resize(520, 320);
}

CKombKBAlfaView::~CKombKBAlfaView()
{
    // The controls and the table let go of the layouts before the layouts go.
    m_FormData.ReleaseControls();
    delete m_pTable;
    m_LoadCases.Disconnect();
}

void CKombKBAlfaView::BindControls()
{
    CKsRecord* root = RootOf(GetDocument());
    m_pInfo = std::make_unique<CKombKBInfo>();
    m_pInfo->SetCombination(root, nullptr);
    m_FormData.BindControl(nameId, m_pInfo.get(), 1);
    m_FormData.BindControl(typeId, m_pInfo.get(), 0);
    FillTypeChoices();

    // The entry table: load case, kind, largest and smallest factor, ψ.
    std::vector<std::string> headers;
    std::vector<int> prompts;
    for (const EntryColumn& c : entryColumns) {
        headers.push_back(KsStringTable::Load(c.headerId));
        prompts.push_back(c.promptId);
    }
    m_pTable->SetColumns(headers, prompts);
    CSpreadControl& control = m_pTable->Control();
    control.SetSpreadInfo(&m_Entries);
    for (int col = 1; col <= 5; ++col)
        control.SetColumnBinding(col, entryColumns[col - 1].promptId, entryColumns[col - 1].infoColumn);
    m_pTable->SetLoadCaseInfoColumn(entryColumns[0].infoColumn);
    SetupEntryTable();

    // The load cases: their names are the choices of the load-case column.
    m_LoadCases.SetOwner(root);
    m_LoadCases.ConnectColumn(0, std::make_unique<CKsWndDestination>(&m_Watcher, 0));
    m_pLoadCaseRows = std::make_unique<CKsWndDestination>(&m_Watcher, -1);
    m_LoadCases.SetDestination(m_pLoadCaseRows.get());
}

void CKombKBAlfaView::OnOverview()
{
    CKsRecordList* combinations = KsModel::RootList(RootOf(GetDocument()), KsList::combinations);
    if (KsRecordSelector* frame = KsFindRecordSelector(this); frame && combinations)
        frame->SelectListInTree(combinations, GetTreeIndex());
}

void CKombKBAlfaView::FillTypeChoices()
{
    auto* combo = m_pType->findChild<CListComboBox*>();
    if (!combo)
        return;
    // The items carry the stored types.
    combo->SetStoreIndex(true);
    combo->AddItem(KsCalcType::ultimate, "Brudd");
    combo->AddItem(KsCalcType::characteristic, "Karakteristisk (Bruksgrense)");
    combo->AddItem(KsCalcType::notCalculated, "Beregnes ikke");
    combo->AddItem(KsCalcType::frequent, "Ofte forekommende (Bruksgrense)");
    combo->AddItem(KsCalcType::quasiPermanent, "Tilnærmet permanent (Bruksgrense)");
}

void CKombKBAlfaView::SetupEntryTable()
{
    CSpreadControl& control = m_pTable->Control();
    const int activeCol = m_pTable->GetActiveCol();
    const int activeRow = m_pTable->GetActiveRow();
    QFont small = m_pTable->font();
    small.setPointSize(8);
    m_pTable->setFont(small);
    for (int col = 1; col <= 5; ++col)
        m_pTable->SetColWidth(col, 6.54);
    m_pTable->verticalHeader()->setMinimumWidth(
        static_cast<int>(3.27 * m_pTable->fontMetrics().averageCharWidth() + 0.5) + 6);
    m_pTable->SetColWidth(1, 19.62);
    m_pTable->SetColWidth(2, 11.44);

    // Load case and kind show one of their choices; the factors take typed numbers and offer
    // the usual values.
    m_pTable->SetCellType(1, KsGrid::typeCombo);
    FillLoadCaseChoices();
    m_pTable->SetCellType(2, KsGrid::typeCombo);
    control.ClearColumnChoices(2);
    control.SetColumnChoiceMode(2, true);
    control.AddColumnChoice(2, CEnkKombKsRec::kindPermanent, "Permanent");
    control.AddColumnChoice(2, CEnkKombKsRec::kindVariableBySpan, "Variabel feltvis");
    control.AddColumnChoice(2, CEnkKombKsRec::kindVariable, "Variabel total");
    control.ApplyColumnChoices(2);
    const double factors[] = {0.00, 0.90, 1.00, 1.20, 1.35, 1.50};
    const double psis[] = {0.40, 0.50, 0.60, 0.70, 0.90, 1.00};
    for (int col = 3; col <= 5; ++col) {
        control.ClearColumnChoices(col);
        int id = 0;
        for (double value : col == 5 ? psis : factors)
            control.AddColumnChoice(col, id++, FactorText(value));
        control.ApplyColumnChoices(col);
    }
    m_pTable->horizontalHeader()->setMinimumHeight(21);
    control.Refresh();
    m_pTable->SetActiveCell(activeCol, activeRow);
}

void CKombKBAlfaView::FillLoadCaseChoices()
{
    CSpreadControl& control = m_pTable->Control();
    control.ClearColumnChoices(CKombKBSpreadControl::loadCaseColumn);
    CKsRecordList* loadCases = KsModel::RootList(RootOf(GetDocument()), KsList::loadCases);
    for (int i = 0; loadCases && i < loadCases->GetCount(); ++i)
        control.AddColumnChoice(CKombKBSpreadControl::loadCaseColumn, i + 1,
                                loadCases->GetRecord(i)->GetFieldString(CLastKsRec::fieldName));
    control.ApplyColumnChoices(CKombKBSpreadControl::loadCaseColumn);
}

void CKombKBAlfaView::RefreshLoadCaseChoices()
{
    FillLoadCaseChoices();
    m_pTable->Control().Refresh();
}

int CKombKBAlfaView::ShowObject(CKsChangeView* view)
{
    auto* combination = view ? dynamic_cast<CKombKBRec*>(view->GetDataSource()) : nullptr;
    if (!combination)
        return CObjectItemView::ShowObject(view);
    if (!m_pInfo)
        OnInitialUpdate();
    m_pInfo->SetCombination(RootOf(GetDocument()), combination);
    m_Entries.SetCombination(combination, false);
    m_FormData.RefreshControls();
    m_pTable->Control().Refresh();
    UpdateNavigation();
    return 1;
}

void CKombKBAlfaView::FocusDefaultName()
{
    if (!m_pInfo || !m_pInfo->HasDefaultName())
        return;
    m_pName->setFocus(Qt::OtherFocusReason);
    m_pName->selectAll();
    ensureWidgetVisible(m_pName);
}

std::intptr_t CKombKBAlfaView::LoadCaseWatcher::OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t)
{
    switch (message) {
    case KsViewMsg::cellChanged:
    case KsViewMsg::rowsInserted:
    case KsViewMsg::rowsRemoved:
    case KsViewMsg::layOutAgain: m_pView->RefreshLoadCaseChoices(); return 1;
    default: return 0;
    }
}

void KsRegisterCombinationViews()
{
    KsViewRegistry::Register("CKombinasjonerKBListView", [](QWidget* parent) { return new CKombinasjonerKBListView(parent); });
    KsViewRegistry::Register("CKombResultKBListView", [](QWidget* parent) { return new CKombResultKBListView(parent); });
    KsViewRegistry::Register("CKombKBAlfaView", [](QWidget* parent) { return new CKombKBAlfaView(parent); });
}
