/*
 * Provides one table view that serves many tables, and registers the program's views by name. A
 * table is an info object plus a list of columns: each column's string ids give its heading, and
 * its info column gives the cells. BindControls connects them once the document is known, and
 * OnViewMessage renews headings and values when the calculation state changes. The factories at
 * the end hold the column lists, so adding or reordering columns is done there and needs no new
 * view class.
 */
#include "StanalViews.h"

#include "KsControls.h"
#include "KsRecordList.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "KsTegneInfo.h"
#include "KsViewRegistry.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StalStavKsElem.h"
#include "StanalForceSetView.h"
#include "StanalGeometryView.h"
#include "StanalLoadGraphicView.h"
#include "StanalLoadView.h"
#include "StanalMaterialView.h"
#include "StanalMemberView.h"
#include "StanalSectionView.h"
#include "StanalSketches.h"
#include "StanalTexts.h"

#include <QGridLayout>
#include <QGroupBox>

// An explicit symbol wins over the numbering, also when the principal axes are chosen. Otherwise a
// column with desc 1112 and uv set loads string 1115 for principal axes and 1114 without, and its
// unit, on a second line, comes from 1113.
std::string KsStanalHeader(const KsStanalColumn& column, bool principalAxes)
{
    const int symbol = column.symbol ? column.symbol : column.desc + 2 + (principalAxes && column.uv ? 1 : 0);
    std::string header = KsStringTable::Load(symbol);
    if (column.unit)
        header += "\n" + KsStringTable::Load(column.desc + 1);
    return header;
}

// The table takes over the info object and its own copy of the columns. Nothing is read from the
// document here; headings and cells wait for BindControls.
CStanalTableView::CStanalTableView(int templateId, int helpTextId, std::unique_ptr<CStanalColumnInfo> info,
                                   std::vector<KsStanalColumn> columns, bool editable, QWidget* parent)
    : CObjectListView(templateId, true, parent), m_pInfo(std::move(info)), m_Columns(std::move(columns)),
      m_bEditable(editable)
{
    SetHelpContextId(0x20000 + templateId);
    SetSketchInfo(std::make_unique<CStalAnalTegneinfoKraft>(), helpTextId);
    m_FormData.SetFlag(CKsFormData::stretchX, true);
    m_FormData.SetFlag(CKsFormData::stretchY, true);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    auto* box = new QGroupBox(form);
    KsSetControlId(box, navigationBoxId);
    box->setFixedWidth(34);
    grid->addWidget(box, 0, 0, Qt::AlignTop);
    m_pTable = new CNodeListControlDynic(form);
    KsSetControlId(m_pTable, tableId);
    grid->addWidget(m_pTable, 0, 1);
    grid->setColumnStretch(1, 1);
    form->resize(640, 300);
}

// The controls are released before the table is deleted, so the form data never holds a deleted
// control. The table goes while m_pInfo, which its control reads from, still exists, because
// members are destroyed after this body.
CStanalTableView::~CStanalTableView()
{
    m_FormData.ReleaseControls();
    delete m_pTable;
}

// Null without a document or with one of another type; SetHeaders then falls back to the y and z
// headings.
CStalAnalyseKsRec* CStanalTableView::GetRoot() const
{
    auto* document = dynamic_cast<CKsStalanaDoc*>(GetDocument());
    return document ? document->GetAnalRoot() : nullptr;
}

// Called again after calculations, so it rebuilds headings and prompts from scratch each time.
// Column bindings are left alone, as the number and order of columns do not change.
void CStanalTableView::SetHeaders()
{
    CStalAnalyseKsRec* root = GetRoot();
    CStalGeomAnalRec* geometry = root ? root->GetGeometry() : nullptr;
    const bool uv = geometry && geometry->IsPrincipalAxesChosen();
    std::vector<std::string> headers;
    std::vector<int> prompts;
    for (const KsStanalColumn& c : m_Columns) {
        headers.push_back(KsStanalHeader(c, uv));
        prompts.push_back(c.desc);
    }
    m_pTable->SetColumns(headers, prompts);
    // The control counts its columns from 1 while m_Columns counts from 0, hence the col - 1 in
    // BindControls.
    for (int col = 1; col <= static_cast<int>(m_Columns.size()); ++col)
        m_pTable->SetColWidth(col, 8.17);
}

void CStanalTableView::BindControls()
{
    // The texts must be in place before SetHeaders loads the headings from the string table.
    KsStanalTexts::Install();
    m_pInfo->Bind(GetRoot());
    SetHeaders();
    CSpreadControl& control = m_pTable->Control();
    control.SetSpreadInfo(m_pInfo.get());
    // Set before the refresh below, so that a result table without a calculation does not draw its
    // zeros first.
    control.SetValuesShown(HasValues());
    for (int col = 1; col <= static_cast<int>(m_Columns.size()); ++col) {
        // The column's desc id, which is also the base of its heading strings, identifies the
        // binding.
        control.SetColumnBinding(col, m_Columns[col - 1].desc, m_Columns[col - 1].infoColumn);
        // A status column shows a text for each of the values 0, 1 and 2 instead of the number.
        // The choices are cleared first, so binding again does not add them twice.
        if (m_Columns[col - 1].status) {
            control.SetColumnChoiceMode(col, true);
            control.ClearColumnChoices(col);
            for (int status = 0; status < 3; ++status)
                control.AddColumnChoice(col, status, KsStringTable::Load(CStalStavKsElem::statusTextBase + status));
        }
    }
    // Added to the existing options, so the other settings of the control are kept.
    if (!m_bEditable)
        control.SetOptions(control.GetOptions() | CSpreadControl::readOnly);
    control.Refresh();
}

void CStanalTableView::OnInitialUpdate()
{
    CObjectListView::OnInitialUpdate();
}

bool CStanalTableView::OnUpdateNavigate(int command)
{
    // Rows of a result table come from the calculation, so adding and removing is refused there;
    // an editable table leaves the decision to the base class.
    if (!m_bEditable && (command == add || command == remove))
        return false;
    return CObjectListView::OnUpdateNavigate(command);
}

std::intptr_t CStanalTableView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The base class handles the message first and its answer is returned unchanged; the work
    // below is only an addition to it.
    const std::intptr_t answer = CObjectListView::OnViewMessage(message, wParam, lParam);
    // A run or a new profile may change the rows and the u/v headers.
    if (message == KsViewMsg::calcStateChanged || message == KsViewMsg::calcEnded) {
        // A changed profile can switch between y/z and u/v, so the headings are rebuilt along with
        // the values.
        SetHeaders();
        CSpreadControl& control = m_pTable->Control();
        control.SetValuesShown(HasValues());
        control.Refresh();
    }
    return answer;
}

bool CStanalTableView::HasValues() const
{
    // A result table's rows hold zeros until a run fills them, which would read as results: its
    // cells stay empty while the document has none.
    if (m_bEditable)
        return true;
    // Without a document, or with a calculation state of zero, there is nothing to show.
    // OnViewMessage asks again on each state change, so the cells fill after a run and empty when
    // the state returns to zero.
    CTovDocument* document = GetDocument();
    return document && document->GetCalcState() != 0;
}

// Registration -------------------------------------------------------------------------------------

namespace {
using C = KsStanalColumn;

// Makes a factory that holds its own copies of the ids and columns, since it outlives this call.
// Each call of the factory creates a new info object and copies the columns again, so several open
// views share no state.
template <class Info>
KsViewFactory table(int templateId, int helpId, std::vector<KsStanalColumn> columns, bool editable = false)
{
    return [=](QWidget* parent) -> QWidget* {
        return new CStanalTableView(templateId, helpId, std::make_unique<Info>(), columns, editable, parent);
    };
}
}

// The names are the keys under which the views are looked up, so they must stay as they are even
// if a class is renamed. The texts are installed first, before any factory can run.
void KsRegisterStanalViews()
{
    KsStanalTexts::Install();
    // The only table here registered as editable, because it holds the input forces; it therefore
    // always shows its values and lets the base class decide on adding and removing rows.
    KsViewRegistry::Register(
        "CTKapStalAnalSnittView",
        table<CTKapStalAnalSnittInfo>(128, 1677,
                                      {C{0, 1108, false, true}, C{2, 1112, true, true}, C{1, 1120, true, true},
                                       C{4, 1128, true, true}, C{3, 1136, true, true}, C{5, 1768, false, true},
                                       C{12, 2508, true}, C{13, 2512, true}, C{8, 1152}, C{9, 1156}, C{10, 1160},
                                       C{11, 1164, false, true}},
                                      true));
    KsViewRegistry::Register("CKonsentrertGrafView", [](QWidget* parent) -> QWidget* { return new CKonsentrertGrafView(parent); });
    KsViewRegistry::Register("CStalKonsLastView", [](QWidget* parent) -> QWidget* { return new CStalKonsLastView(parent); });
    KsViewRegistry::Register("CTKapStalAnalEnkSnittView",
                             [](QWidget* parent) -> QWidget* { return new CTKapStalAnalEnkSnittView(parent); });
    KsViewRegistry::Register("CTKapStalAnalEnkStavView",
                             [](QWidget* parent) -> QWidget* { return new CTKapStalAnalEnkStavView(parent); });
    KsViewRegistry::Register("CMatAnalAlfaView", [](QWidget* parent) -> QWidget* { return new CMatAnalAlfaView(parent); });
    KsViewRegistry::Register("CStalGeometriView", [](QWidget* parent) -> QWidget* { return new CStalGeometriView(parent); });
    KsViewRegistry::Register("CProfilGeomGrafView",
                             [](QWidget* parent) -> QWidget* { return new CProfilGeomGrafView(parent); });
    KsViewRegistry::Register("CTKapStalAnalEnkKreftView",
                             [](QWidget* parent) -> QWidget* { return new CTKapStalAnalEnkKreftView(parent); });
    // The first number of each entry is the info column and the second the base of its strings.
    // Entries stand in display order and may leave info columns out, as 12 is here.
    KsViewRegistry::Register("CTSpeStalAnalSnittView",
                             table<CTSpeStalAnalSnittInfo>(501, 1679,
                                                           {C{6, 1248}, C{7, 1252, true}, C{8, 1256, true},
                                                            C{9, 1260, true}, C{10, 1264, true}, C{11, 1772},
                                                            C{13, 1284}}));
    KsViewRegistry::Register("CTKpsStalAnalSnittView",
                             table<CTKpsStalAnalSnittInfo>(502, 1680,
                                                           {C{0, 1288, true}, C{1, 2552, true}, C{2, 1292, true},
                                                            C{3, 2556, true}, C{4, 1888}, C{5, 1892}, C{6, 1900},
                                                            C{7, 2560}}));
    // This table and the next are a matching pair: the same info columns in the same order, 6 left
    // out in both, and the shared strings at 1382. A change to one normally belongs in the other
    // too.
    KsViewRegistry::Register("CTKnekkYStalAnalSnittView",
                             table<CTKnekkYStalAnalSnittInfo>(503, 1681,
                                                              {C{0, 1320, true}, C{1, 1328, true}, C{2, 1336, true},
                                                               C{3, 1382}, C{4, 2564, true}, C{5, 2552, true},
                                                               C{7, 1344, true, true}}));
    KsViewRegistry::Register("CTKnekkZStalAnalSnittView",
                             table<CTKnekkZStalAnalSnittInfo>(504, 1682,
                                                              {C{0, 1352, true}, C{1, 1360, true}, C{2, 1368, true},
                                                               C{3, 1382}, C{4, 2568, true}, C{5, 2556, true},
                                                               C{7, 1374, true, true}}));
    KsViewRegistry::Register("CTVippStalAnalSnittView",
                             table<CTVippStalAnalSnittInfo>(505, 1683, {C{0, 2600, false, true}, C{1, 2572}, C{2, 2560}}));
    // Field 40 is the shear resistance at web buckling: headed with its resistance symbol.
    KsViewRegistry::Register("CTPlakneStalAnalSnittView",
                             table<CTPlakneStalAnalSnittInfo>(191, 1685,
                                                              {C{10, 1504}, C{0, 1540, false, true, KsStanalTexts::symbolVbzRd},
                                                               C{6, 1516}, C{7, 1520}}));
    // Its column 1524 is the one status column among these tables, so BindControls gives it the
    // three status texts in place of numbers.
    KsViewRegistry::Register("CTResStalAnalSnittView",
                             table<CTResStalAnalSnittInfo>(132, 1678,
                                                           {C{0, 2576, true}, C{1, 2580, true}, C{2, 2584}, C{3, 1524, false, false, 0, true},
                                                            C{4, 2588}, C{5, 1204, false, true}, C{6, 1232}, C{7, 1192},
                                                            C{8, 1588, false, true}}));
}
