#include "StanalLoadView.h"

#include "FormRules.h"
#include "KsControls.h"
#include "KsTableWidget.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalyseKsRec.h"
#include "StanalBerRec.h"
#include "StanalSketches.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace {
CStalAnalyseKsRec* RootOf(CTovDocument* document)
{
    auto* stalana = dynamic_cast<CKsStalanaDoc*>(document);
    return stalana ? stalana->GetAnalRoot() : nullptr;
}
// The grid's columns: caption, unit.
constexpr std::pair<const char*, const char*> gridColumns[] = {
    {"Ff", "kN"}, {"KF", ""}, {"m1", ""}, {"m2", ""}, {"l0", "mm"}, {"ly", "mm"}, {"Fcr", "kN"},
    {"LambdaF'", ""}, {"ChiF", ""}, {"Fd", "kN"}, {"UtnF", ""}};
}

CStalKonsLastView::CStalKonsLastView(QWidget* parent) : CTovAlfaFormView(templateId, true, parent)
{
    SetHelpContextId(0x20000 + templateId);
    SetSketchInfo(std::make_unique<CStalAnalTegneinfoKonsentrert>(), 1686);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    int row = 0;
    for (auto [id, text] : {std::pair{int(idAtEnd), "Ende"}, std::pair{int(idStiffeners), "Avstivere"},
                            std::pair{int(idBothFlanges), "Tosidig"}, std::pair{int(idBottomFlange), "Underflens"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(text), form);
        KsSetControlId(box, id);
        grid->addWidget(box, row++, 0, 1, 3);
    }
    for (auto [id, text] : {std::pair{int(idWidth), "Ss"}, std::pair{int(idSpacing), "a"}, std::pair{int(idEnd), "c"}}) {
        auto* edit = new QLineEdit(form);
        KsSetControlId(edit, id);
        grid->addWidget(new QLabel(QString::fromUtf8(text), form), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm"), form), row++, 2);
    }
    // An input table: the force is typed into its cell; the results beside it are shown only.
    m_pGrid = new CKsTableWidget(form);
    KsSetControlId(m_pGrid, idGrid);
    grid->addWidget(m_pGrid, 0, 3, row, 1);
    grid->setColumnStretch(3, 1);
    form->resize(900, 260);
}

CStalKonsLastView::~CStalKonsLastView()
{
    m_FormData.ReleaseControls();
    delete m_pGrid;
    DestroyForm();
}

void CStalKonsLastView::BindControls()
{
    CStalAnalyseKsRec* root = RootOf(GetDocument());
    CStalAnalKonsentrertLast* loads = root ? root->GetConcentratedLoads() : nullptr;
    if (!loads)
        return;
    m_Loads.SetOwner(root);
    m_Loads.SetLoads(loads);
    m_Forces.SetOwner(root);
    m_Forces.SetForces(loads->GetForces(), false);
    const std::pair<int, int> controls[] = {{idAtEnd, 0}, {idStiffeners, 1}, {idBothFlanges, 2}, {idBottomFlange, 3},
                                            {idWidth, 6}, {idSpacing, 5}, {idEnd, 4}};
    for (auto [id, column] : controls)
        m_FormData.BindControl(id, &m_Loads, column);
    std::vector<std::string> headers;
    std::vector<int> prompts;
    for (int i = 0; i < 11; ++i) {
        std::string header = gridColumns[i].first;
        if (*gridColumns[i].second)
            header += std::string("\n") + gridColumns[i].second;
        headers.push_back(header);
        prompts.push_back(1724 + 4 * i);
    }
    m_pGrid->SetColumns(headers, prompts);
    CSpreadControl& control = m_pGrid->Control();
    control.SetSpreadInfo(&m_Forces);
    for (int col = 1; col <= 11; ++col)
        control.SetColumnBinding(col, 1724 + 4 * (col - 1), col - 1);
    for (int col = 2; col <= 11; ++col)
        m_pGrid->SetCellType(col, KsGrid::typeStatic);
    for (int col = 1; col <= 11; ++col)
        m_pGrid->SetColWidth(col, 5);
    control.Refresh();
    FitGrid();
    RefreshStates();
}

// Every column as wide as its header and its values, and the table as wide as its columns: the
// form makes room for all eleven (its pane scrolls when narrower).
void CStalKonsLastView::FitGrid()
{
    m_pGrid->WidenColumnsToTexts();
    int width = 2 * m_pGrid->frameWidth() + m_pGrid->verticalHeader()->sizeHint().width();
    for (int col = 0; col < 11; ++col)
        width += m_pGrid->columnWidth(col);
    m_pGrid->setMinimumWidth(width);
}

void CStalKonsLastView::RefreshStates()
{
    CStalAnalyseKsRec* root = RootOf(GetDocument());
    CStalAnalKonsentrertLast* loads = root ? root->GetConcentratedLoads() : nullptr;
    if (!loads)
        return;
    using L = CStalKonsentrertLast;
    const auto c = KsStanalForms::ConcentratedLoadControls(loads->CanCompute(), loads->GetFieldInt(L::fieldAtEnd) != 0,
                                                           loads->GetFieldInt(L::fieldBetweenStiffeners) != 0,
                                                           loads->GetFieldInt(L::fieldBothFlanges) != 0);
    auto set = [this](int id, bool on) {
        if (QWidget* w = GetForm()->findChild<QWidget*>(QString::number(id)))
            w->setEnabled(on);
    };
    set(idAtEnd, c.atEnd);
    set(idStiffeners, c.stiffeners);
    set(idBothFlanges, c.bothFlanges);
    set(idWidth, c.width);
    set(idSpacing, c.spacing);
    set(idEnd, c.endDistance);
    set(idBottomFlange, c.bottomFlange);
}

std::intptr_t CStalKonsLastView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CTovAlfaFormView::OnViewMessage(message, wParam, lParam);
    if (message == KsViewMsg::setModified || message == KsViewMsg::showDataAgain)
        RefreshStates();
    // The results of a run are longer texts than the empty cells.
    if (message == KsViewMsg::showDataAgain && m_pGrid)
        FitGrid();
    return answer;
}
