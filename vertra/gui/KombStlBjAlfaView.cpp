/*
 * Adds a temperature field and a table of factors per member to the beam combination form. The
 * constructor creates the controls, BindControls connects them to the document's root record with
 * no combination yet, and ShowObject rebinds them to the combination a view supplies. Visibility
 * follows the combination type: the temperature shows for fire, the table for types that count as
 * designed.
 */
#include "KombStlBjAlfaView.h"

#include "KjoringRecord.h"
#include "KsControls.h"
#include "KsDocument.h"
#include "KsFormControls.h"
#include "KsModelIds.h"
#include "KsSpreadControl.h"
#include "KsTableWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace {
// The headings of the factor columns; the row head is the member ("Felt").
struct FactorColumn {
    const char* heading;
};
const FactorColumn factorColumns[] = {{"C1"}, {"C2"}, {"C3"}, {"zg\nmm"}};
}  // namespace

CKombStlBjAlfaView::CKombStlBjAlfaView(QWidget* parent) : CKombKBAlfaView(parent)
{
    QWidget* form = GetForm();
    // The cast yields null if the form has no grid layout; the controls then still exist as
    // children of the form, just unplaced.
    auto* grid = qobject_cast<QGridLayout*>(form->layout());
    m_pTemperatureLabel = new QLabel(QStringLiteral("t"), form);
    KsSetControlId(m_pTemperatureLabel, idTemperatureLabel);
    auto* edit = new QLineEdit(form);
    m_pTemperature = edit;
    KsSetControlId(m_pTemperature, idTemperature);
    m_pTemperatureLabel->setBuddy(edit);
    m_pTemperatureUnit = new QLabel(QStringLiteral("Grader C"), form);
    KsSetControlId(m_pTemperatureUnit, idTemperatureUnit);
    m_pFactors = new CKsTableWidget(form);
    KsSetControlId(m_pFactors, idFactorTable);
    m_pFactors->SetColumns({"", "", "", ""});
    if (grid) {
        auto* row = new QHBoxLayout;
        row->addWidget(m_pTemperatureLabel);
        row->addWidget(m_pTemperature);
        row->addWidget(m_pTemperatureUnit);
        row->addStretch(1);
        grid->addLayout(row, 3, 1, 1, 2);
        grid->addWidget(m_pFactors, 4, 1, 1, 2);
        grid->setRowStretch(4, 1);
    }
    form->resize(520, 480);
    connect(GetTypeCombo(), &QComboBox::currentIndexChanged, this, [this] { UpdateVisibility(); });
}

CKombStlBjAlfaView::~CKombStlBjAlfaView()
{
    m_FormData.ReleaseControls();
    // The table's control holds the address of m_FactorInfo, so the table must go before that
    // member is destroyed, not later with the other child widgets.
    delete m_pFactors;
}

void CKombStlBjAlfaView::BindControls()
{
    CKombKBAlfaView::BindControls();
    if (auto* combo = GetTypeCombo()->findChild<CListComboBox*>())
        combo->AddItem(KsCalcType::fire, "Brann");
    CKsRecord* root = GetDocument() ? GetDocument()->GetRootRecord() : nullptr;
    m_Steel.Bind(root, nullptr);
    m_FormData.BindControl(idTemperature, &m_Steel, 2);

    std::vector<std::string> headers;
    for (const FactorColumn& c : factorColumns)
        headers.push_back(c.heading);
    m_pFactors->SetColumns(headers);
    m_FactorInfo.SetCombination(root, nullptr);
    CSpreadControl& control = m_pFactors->Control();
    control.SetSpreadInfo(&m_FactorInfo);
    // One row per member: members are not made here.
    control.SetOptions(control.GetOptions() & ~CSpreadControl::canAppend);
    // Table columns count from 1 but info columns from 0, so column 1 reads info column 0.
    for (int col = 1; col <= CStalBjelkCFaktInfo::columnCount; ++col)
        control.SetColumnBinding(col, 0, col - 1);
    m_pFactors->horizontalHeader()->setMinimumHeight(21);
}

int CKombStlBjAlfaView::ShownType() { return m_pShown ? m_pShown->GetFieldInt(CKombKsRec::fieldType) : -2; }

int CKombStlBjAlfaView::ShowObject(CKsChangeView* view)
{
    // Set before the base call, so a type change signalled during that call already finds the new
    // record.
    m_pShown = view ? dynamic_cast<CKombStlBjRec*>(view->GetDataSource()) : nullptr;
    const int shown = CKombKBAlfaView::ShowObject(view);
    if (m_pShown) {
        CKsRecord* root = GetDocument() ? GetDocument()->GetRootRecord() : nullptr;
        m_Steel.Bind(root, m_pShown);
        m_FactorInfo.SetCombination(root, m_pShown);
        m_FormData.RefreshControls();
        m_pFactors->Control().Refresh();
    }
    // Called explicitly because the combo signals only when its index changes, which two
    // combinations of the same type would not cause.
    UpdateVisibility();
    return shown;
}

void CKombStlBjAlfaView::UpdateVisibility()
{
    // The combo has stored its choice when it reports it; before the first binding the record.
    int type = ShownType();
    // The combo overrides the record only with a selection and exactly six entries, matching
    // byIndex, which keeps the index within 0 to 5. Index 5 gives fire and shows the temperature;
    // index 2 gives notCalculated and hides it.
    if (auto* combo = GetTypeCombo(); combo->currentIndex() >= 0 && combo->count() == 6) {
        static constexpr int byIndex[] = {KsCalcType::ultimate, KsCalcType::characteristic, KsCalcType::notCalculated,
                                          KsCalcType::frequent, KsCalcType::quasiPermanent, KsCalcType::fire};
        type = byIndex[combo->currentIndex()];
    }
    const bool fire = type == KsCalcType::fire;
    for (QWidget* w : {m_pTemperature, static_cast<QWidget*>(m_pTemperatureLabel), static_cast<QWidget*>(m_pTemperatureUnit)})
        w->setVisible(fire);
    m_pFactors->setVisible(CKombStlBjRec::IsDesigned(type));
}
