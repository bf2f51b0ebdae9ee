#include "BeamInputDialogs.h"

#include "BjelkeDocument.h"
#include "CombinationViews.h"
#include "KSnittDelKBRec.h"
#include "KnuteOpplKBElem.h"
#include "KombinasjonerKBList.h"
#include "KsControls.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTableWidget.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkKsRec.h"
#include "TekNasjonal.h"
#include "TverrGeomKBList.h"
#include "YtreFriRec.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

template <class W>
W* named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

CStatBjelkKsRec* RootOf(CTovDocument* document)
{
    return AsStatBjelkKsRec(document ? document->GetRootRecord() : nullptr);
}
}

// Freedoms -----------------------------------------------------------------------------------------

namespace {
struct FreedomBox {
    int id;
    const char* text;
    int field;
};
constexpr FreedomBox freedomBoxes[] = {
    {1176, "Låst for forskyvning langs bjelken", CYtreFriRec::fieldFx},
    {1180, "Låst for forskyvning vertikalt", CYtreFriRec::fieldFz},
    {1184, "Låst for forskyvning horisontalt", CYtreFriRec::fieldFy},
    {1188, "Låst for rotasjon i vertikalplanet", CYtreFriRec::fieldRy},
    {1192, "Låst for rotasjon i horisontalplanet", CYtreFriRec::fieldRz},
    {1196, "Låst for torsjon. (Ikke låst for vipping)", CYtreFriRec::fieldRx},
};
}

CFriheterDlg::CFriheterDlg(CKnuteOpplKBElem* node, CTovDocument* document, QWidget* parent)
    : CBjelkeDialog(templateId, storeOnConfirm, parent), m_pNode(node)
{
    SetDocument(document);
    setWindowTitle(QStringLiteral("Egendefinert opplegg"));
    auto* layout = new QVBoxLayout(this);
    for (const FreedomBox& box : freedomBoxes)
        layout->addWidget(named(new QCheckBox(QString::fromUtf8(box.text)), box.id));
    AddButtonRow(layout, okButton | cancelButton);
}

void CFriheterDlg::InitDialogData()
{
    CKBYtreFriRec* freedoms = m_pNode ? m_pNode->GetFreedomRecord() : nullptr;
    m_Info.SetOwner(m_pNode ? m_pNode->GetRoot() : nullptr);
    m_Info.SetMainSource(freedoms);
    for (const FreedomBox& box : freedomBoxes)
        m_Info.SetColumn(box.field, box.field, -1, nullptr);
    if (!freedoms)
        return;
    for (const FreedomBox& box : freedomBoxes)
        BindControl(new CCheckBox(Control<QCheckBox>(box.id), this), &m_Info, box.field);
}

void CFriheterDlg::accept()
{
    RunStoreAllSequence(ksPropertiesActionId);
}

void KsBeamInputDialogs::RunFreedoms(CKnuteOpplKBElem* node, QWidget* parent)
{
    CTovDocument* document = node ? node->GetDocument() : nullptr;
    if (!node || !node->GetFreedomRecord())
        return;
    CFriheterDlg dialog(node, document, parent);
    if (dialog.exec() == QDialog::Accepted && document)
        document->SendToAllViews(KsViewMsg::geometryAssigned, 0, 0);
}

// Section division -------------------------------------------------------------------------------

CKSnittDelKBDial::CKSnittDelKBDial(CStatBjelkKsRec* root, CTovDocument* document, QWidget* parent)
    : CBjelkeDialog(templateId, storeOnConfirm, parent), m_pRoot(root)
{
    SetDocument(document);
    setWindowTitle(QStringLiteral("Snittinndeling"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(named(new QRadioButton(QStringLiteral("Alle snitt")), 2120));
    layout->addWidget(named(new QRadioButton(QStringLiteral("Annethvert snitt")), 2121));
    layout->addWidget(named(new QRadioButton(QStringLiteral("Annethvert snitt + ekstra snitt mot opplegg")), 2122));
    AddButtonRow(layout, okButton | cancelButton);
}

void CKSnittDelKBDial::InitDialogData()
{
    CKsRecordList* spans = m_pRoot ? m_pRoot->GetList(KsList::spans) : nullptr;
    CKsRecord* span = spans && spans->GetCount() > 0 ? spans->GetRecord(0) : nullptr;
    CKsRecordList** division = span ? span->GetListRef(KsList::division) : nullptr;
    CKsRecord* record = division && *division && (*division)->GetCount() > 0 ? (*division)->GetRecord(0) : nullptr;
    m_Info.SetOwner(m_pRoot);
    m_Info.SetMainSource(record);
    m_Info.SetColumn(0, 0, -1, nullptr);
    if (!record)
        return;
    BindControl(new CRadioGroup({{Control<QRadioButton>(2120), 0}, {Control<QRadioButton>(2121), 1},
                                 {Control<QRadioButton>(2122), 2}},
                                this),
                &m_Info, 0);
}

void CKSnittDelKBDial::accept()
{
    RunStoreAllSequence(ksPropertiesActionId);
}

// Geometry type ----------------------------------------------------------------------------------

namespace {
struct TypeButton {
    int id;
    const char* text;
    int type;
};
constexpr TypeButton typeButtons[] = {
    {2230, "&Dekke", 3}, {2231, "&Rektangulær bjelke", 5}, {2232, "&T-bjelke", 6},
    {2233, "&Vilkårlig tverrsnitt", 7}, {2234, "&Generelt tverrsnitt", 0},
};
}

CVelgGeomDial::CVelgGeomDial(int modelId, int type, QWidget* parent) : CBjelkeDialog(templateId, 0, parent), m_nType(type)
{
    setWindowTitle(QStringLiteral("Velg tverrsnittstype"));
    auto* layout = new QVBoxLayout(this);
    bool chosen = false;
    for (const TypeButton& b : typeButtons) {
        auto* button = named(new QRadioButton(QString::fromUtf8(b.text)), b.id);
        layout->addWidget(button);
        // Model 0 offers the general section only, model 1 the beam sections, model 2 the slab.
        bool enabled = true;
        if (modelId == 0)
            enabled = b.type == 0;
        else if (modelId == 1)
            enabled = b.type == 5 || b.type == 6 || b.type == 7;
        else if (modelId == 2)
            enabled = b.type == 3;
        button->setEnabled(enabled);
        if (b.type == type) {
            button->setChecked(true);
            chosen = true;
        }
    }
    if (!chosen)
        Control<QRadioButton>(2234)->setChecked(true);
    AddButtonRow(layout, okButton | cancelButton);
}

void CVelgGeomDial::accept()
{
    for (const TypeButton& b : typeButtons) {
        auto* button = Control<QRadioButton>(b.id);
        button->setEnabled(true);
        if (button->isChecked())
            m_nType = b.type;
    }
    QDialog::accept();
}

// Generator --------------------------------------------------------------------------------------

CKombGenererDial::CKombGenererDial(CTovDocument* document, QWidget* parent)
    : CBjelkeDialog(templateId, storeOnConfirm, parent), m_pRoot(RootOf(document))
{
    SetDocument(document);
    setWindowTitle(QStringLiteral("Generering kombinasjoner"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Pålitelighetsklasse")), 0, 0);
    top->addWidget(named(new QLineEdit, reliabilityId), 0, 1);
    auto* spin = named(new QWidget, spinId);
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    auto* up = new QToolButton(spin);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QStringLiteral("up"));
    auto* down = new QToolButton(spin);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(QStringLiteral("down"));
    spinLayout->addWidget(up);
    spinLayout->addWidget(down);
    top->addWidget(spin, 0, 2);
    top->addWidget(named(new QCheckBox(QStringLiteral("Lag bruddgrensekombinasjoner")), ultimateId), 1, 0, 1, 3);
    top->addWidget(named(new QCheckBox(QStringLiteral("Lag bruksgrensekombinasjoner")), serviceabilityId), 2, 0, 1, 3);
    layout->addLayout(top);
    m_pTable = named(new CKsTableWidget(this), tableId);
    m_pTable->SetColumns({"LTnavn", "Kategori", "Dominerende"}, {0, 0, 0});
    layout->addWidget(m_pTable);
    AddButtonRow(layout, okButton | cancelButton);
    resize(520, 360);
}

CKombGenererDial::~CKombGenererDial()
{
    UnbindControls();
    delete m_pTable;
}

void CKombGenererDial::InitDialogData()
{
    m_Reliability.SetOwner(m_pRoot);
    auto* edit = new CKsEdit(Control<QLineEdit>(reliabilityId), this);
    BindControl(edit, &m_Reliability, 0);
    auto* spin = Control<QWidget>(spinId);
    new CSpinButton(spin->findChild<QToolButton*>(QStringLiteral("up")), spin->findChild<QToolButton*>(QStringLiteral("down")),
                    edit);
    m_Cases.SetOwner(m_pRoot);
    CSpreadControl& control = m_pTable->Control();
    control.SetOwner(this);
    control.SetSpreadInfo(&m_Cases);
    m_Cases.SetUpTable(control);
    m_pTable->SetCellType(1, KsGrid::typeStatic);
    m_pTable->SetCellType(2, KsGrid::typeCombo);
    m_pTable->SetCellType(3, KsGrid::typeCombo);
    m_pTable->SetColWidth(1, 12.54);
    m_pTable->SetColWidth(2, 16.54);
    m_pTable->SetColWidth(3, 8.54);
    m_pTable->horizontalHeader()->setMinimumHeight(13);
    control.Refresh();
    m_variable.assign(m_Cases.GetRowCount() + 1, false);
    for (int row = 1; row <= m_Cases.GetRowCount(); ++row)
        m_variable[row] = ShowsVariableCategory(row);
}

bool CKombGenererDial::ShowsVariableCategory(int row) const
{
    const std::string text = m_pTable->GetCellText(2, row);
    for (const auto& [category, name] : KsBeamChoices::Categories())
        if (name == text)
            return category > TekLoadCategory::selfWeight;
    return false;
}

void CKombGenererDial::MarkNewVariableCategories()
{
    for (int row = 1; row < static_cast<int>(m_variable.size()); ++row) {
        const bool variable = ShowsVariableCategory(row);
        if (variable && !m_variable[row])
            m_pTable->SetCellText(3, row, KsBeamChoices::NoYes()[1].second);
        m_variable[row] = variable;
    }
}

std::intptr_t CKombGenererDial::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CBjelkeDialog::OnViewMessage(message, wParam, lParam);
    // The table asks before it leaves an edited cell; the category just chosen is in its cell.
    if (message == KsViewMsg::checkControl && answer == 0)
        MarkNewVariableCategories();
    return answer;
}

void CKombGenererDial::showEvent(QShowEvent* event)
{
    CBjelkeDialog::showEvent(event);
    m_pTable->Control().SetOwner(this);
}

bool CKombGenererDial::StoreCellsAndGenerate()
{
    CSpreadControl& control = m_pTable->Control();
    for (int row = 1; row <= m_Cases.GetRowCount(); ++row)
        for (int col = 2; col <= 3; ++col)
            control.StoreCell(col, row);
    auto* combinations = m_pRoot ? dynamic_cast<CKombinasjonerKBList*>(m_pRoot->GetList(KsList::combinations)) : nullptr;
    if (!combinations)
        return true;
    if (Control<QCheckBox>(ultimateId)->isChecked())
        combinations->GenerateUlsCombinations();
    if (Control<QCheckBox>(serviceabilityId)->isChecked())
        combinations->GenerateSlsCombinations();
    return true;
}

void CKombGenererDial::accept()
{
    // The reliability class is one of the dialog's bound controls: it is checked and stored with
    // the cells, in the one action, before anything is generated.
    m_pTable->Control().OnLeaveCell(m_pTable->GetActiveCol(), m_pTable->GetActiveRow(), -1, -1);
    const bool generating = Control<QCheckBox>(ultimateId)->isChecked() || Control<QCheckBox>(serviceabilityId)->isChecked();
    // The categories are stored all the same; the user hears why no combination came.
    if (RunStoreAllSequence(ksPropertiesActionId, [this] { return StoreCellsAndGenerate(); }) && !generating)
        KsMessageBox(noLimitStateText, KsMb::ok | KsMb::iconInformation);
}

// Accompanying forces ----------------------------------------------------------------------------

CTilhorDialog::CTilhorDialog(int templateId, const char* title, std::vector<Row> rows, CKsRecord* accompanying,
                             int replacedEdit, const std::string& replacement, QWidget* parent)
    : CBjelkeDialog(templateId, 0, parent), m_rows(std::move(rows))
{
    setWindowTitle(QString::fromUtf8(title));
    m_Info.SetOwner(accompanying ? accompanying->GetRoot() : nullptr);
    m_Info.SetMainSource(accompanying);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int r = 0;
    for (const Row& row : m_rows) {
        auto* label = new QLabel(row.editId == replacedEdit ? qs(replacement) : QString::fromUtf8(row.label));
        label->setObjectName(QStringLiteral("label%1").arg(row.editId));
        auto* edit = named(new QLineEdit, row.editId);
        edit->setReadOnly(true);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(row.unit)), r, 2);
        m_Info.SetColumn(row.field, row.field, -1, nullptr);
        ++r;
    }
    layout->addLayout(grid);
    AddButtonRow(layout, okButton);
}

QLabel* CTilhorDialog::GetLabel(int editId) const
{
    return findChild<QLabel*>(QStringLiteral("label%1").arg(editId));
}

void CTilhorDialog::InitDialogData()
{
    if (!m_Info.GetMainSource())
        return;
    for (const Row& row : m_rows)
        BindControl(new CKsEdit(Control<QLineEdit>(row.editId), this), &m_Info, row.field);
}

namespace {
// The edit whose label the column's quantity replaces, by the title's letters before its sign.
int ReplacedEdit(const std::string& title, const std::vector<std::pair<std::string, int>>& quantities)
{
    std::string base = title;
    while (!base.empty() && (base.back() == '+' || base.back() == '-'))
        base.pop_back();
    for (const auto& [name, edit] : quantities)
        if (name == base)
            return edit;
    return 0;
}
}

CTilhorDialog* KsMakeTilhorSnittDialog(CKsRecord* accompanying, const std::string& columnTitle, const std::string& help,
                                       QWidget* parent)
{
    const std::vector<CTilhorDialog::Row> rows = {
        {2500, "Tilhørende vertikalt moment", "kNm", 1},  {2504, "Tilhørende vertikal skjærkraft", "kN", 2},
        {2508, "Tilhørende normalkraft", "kN", 4},        {2512, "Tilhørende horisontalt moment", "kNm", 5},
        {2516, "Tilhørende horisontal skjærkraft", "kN", 6},
    };
    const int replaced = ReplacedEdit(columnTitle, {{"N", 2508}, {"My", 2500}, {"Vz", 2504}, {"Mz", 2512}, {"Vy", 2516}});
    return new CTilhorDialog(177, "Tilhørende snittkrefter", rows, accompanying, replaced, help, parent);
}

CTilhorDialog* KsMakeTilhorOpplDialog(CKsRecord* accompanying, const std::string& columnTitle, const std::string& help,
                                      QWidget* parent)
{
    const std::vector<CTilhorDialog::Row> rows = {
        {2520, "Tilhørende vertikalt oppleggsmoment", "kNm", 1},
        {2524, "Tilhørende moment i søyle under opplegget", "kNm", 4},
        {2528, "Tilhørende moment i søyle over opplegget", "kNm", 5},
        {2532, "Tilhørende vertikal oppleggsreaksjon", "kN", 2},
        {2536, "Tilhørende horisontalt oppleggsmoment", "kNm", 6},
        {2540, "Tilhørende oppleggsreaksjon langs bjelken", "kN", 7},
        {2544, "Tilhørende oppleggsreaksjon tverrs bjelken", "kN", 8},
    };
    const int replaced =
        ReplacedEdit(columnTitle, {{"Nv", 2532}, {"Mv", 2520}, {"Nx", 2540}, {"Nh", 2544}, {"Mh", 2536}});
    return new CTilhorDialog(237, "Tilhørende oppleggskrefter", rows, accompanying, replaced, help, parent);
}

// Hooks ------------------------------------------------------------------------------------------

namespace {
class DialogTypeChooser : public KsGeometryTypeChooser {
public:
    DialogTypeChooser(int modelId, QWidget* parent) : m_nModel(modelId), m_pParent(parent) {}
    bool ChooseGeometryType(int& type) override
    {
        CVelgGeomDial dialog(m_nModel, type, m_pParent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        type = dialog.GetType();
        return true;
    }

private:
    int m_nModel;
    QWidget* m_pParent;
};
}

void KsBeamInputDialogs::InstallHooks()
{
    KsCombinationGenerator::SetHook([](CTovDocument* document, QWidget* parent) {
        CKombGenererDial dialog(document, parent);
        dialog.exec();
    });
    CStatBjelk3WaySplitter::SetSectionDivisionHook([](CBjelkeDocument& document) {
        CKSnittDelKBDial dialog(document.GetBeamRoot(), &document, nullptr);
        dialog.exec();
    });
}

KsGeometryTypeChooser* KsMakeGeometryTypeChooser(int modelId, QWidget* parent)
{
    return new DialogTypeChooser(modelId, parent);
}
