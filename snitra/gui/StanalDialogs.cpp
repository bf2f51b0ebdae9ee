#include "StanalDialogs.h"

#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "StalAnalyseKsRec.h"
#include "StanalBerRec.h"
#include "TreeViewEx.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {
template <class W>
W* named(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}
}

// Dialog 131 ---------------------------------------------------------------------------------------

CStanalBerDial::CStanalBerDial(CKsStalanaDoc* document, QWidget* parent)
    : CKsDialog(parent), m_pDocument(document)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(QStringLiteral("Beregning"));
    SetDocument(document);
    auto* layout = new QVBoxLayout(this);
    m_pElastic = named(new QRadioButton(QStringLiteral("Elastisk beregning"), this), idElastic);
    m_pPlastic = named(new QRadioButton(QStringLiteral("Plastisk beregning"), this), idPlastic);
    m_pConcentrated = named(new QCheckBox(QStringLiteral("Beregne konsentrert last"), this), idConcentrated);
    m_pIncrease = named(new QCheckBox(QString::fromUtf8("Øke tverrsnittet ved behov"), this), idIncrease);
    auto* group = new QButtonGroup(this);
    group->addButton(m_pElastic);
    group->addButton(m_pPlastic);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pElastic, m_pPlastic, m_pConcentrated, m_pIncrease})
        layout->addWidget(w);
    AddButtonRow(layout, okButton | cancelButton);
    DataToControls();
}

void CStanalBerDial::DataToControls()
{
    CStalAnalyseKsRec* root = m_pDocument ? m_pDocument->GetAnalRoot() : nullptr;
    if (!m_Info.Bind(root))
        return;
    std::int32_t method = 1, concentrated = 0, increase = 0;
    m_Info.GetCellInt(method, 0, 0);
    m_Info.GetCellBool(concentrated, 1, 0);
    m_Info.GetCellBool(increase, 2, 0);
    (method == 0 ? m_pElastic : m_pPlastic)->setChecked(true);
    m_pConcentrated->setChecked(concentrated != 0);
    m_pIncrease->setChecked(increase != 0);
    CStanalBerRec* settings = root->GetCalcSettings();
    m_pConcentrated->setEnabled(settings && settings->CanComputeConcentratedLoads());
}

void CStanalBerDial::accept()
{
    if (m_Info.GetMainSource()) {
        constexpr unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
        m_Info.SetCellInt(m_pElastic->isChecked() ? 0 : 1, flags, nullptr, 0, 0);
        if (m_pConcentrated->isEnabled())
            m_Info.SetCellBool(m_pConcentrated->isChecked() ? 1 : 0, flags, nullptr, 1, 0);
        m_Info.SetCellBool(m_pIncrease->isChecked() ? 1 : 0, flags, nullptr, 2, 0);
    }
    CKsDialog::accept();
}

// Dialog 130 ---------------------------------------------------------------------------------------

namespace {
// The chapters in tree order: label, print-selection field, parent label (0 the root), images.
struct Chapter {
    int label;
    int field;
    int parent;
    int image;
};
constexpr int rootLabel = 1050;
constexpr Chapter chapters[] = {
    {1000, 0, 0, 9},     {1052, 1, 0, 12},    {1053, 2, 1052, 12}, {1104, 3, 0, 39},    {1225, 13, 0, 39},
    {2551, 4, 0, 42},    {1220, 5, 2551, 42}, {1500, 6, 2551, 42}, {1221, 7, 2551, 42}, {1222, 8, 1221, 42},
    {1223, 9, 1221, 42}, {1227, 10, 1221, 42}, {1224, 11, 1221, 42}, {1228, 12, 1221, 42},
};
constexpr int smallSelection[] = {1000, 1052, 1104, 2551};
}

KsTreeItem KsTreeFind::ByText(const KsTreeHost& tree, KsTreeItem from, const std::string& label)
{
    for (KsTreeItem item = from; item; item = tree.GetNextSiblingItem(item)) {
        const std::string own = tree.GetItemText(item);
        if (own.size() == label.size() && std::memcmp(own.data(), label.data(), own.size()) == 0)
            return item;
        if (const KsTreeItem found = ByText(tree, tree.GetChildItem(item), label))
            return found;
    }
    return 0;
}

KsTreeItem KsTreeFind::ItemByText(const KsTreeHost& tree, const std::string& label)
{
    return ByText(tree, tree.GetRootItem(), label);
}

KsTreeItem KsTreeFind::ItemByStringId(const KsTreeHost& tree, int id)
{
    return ItemByText(tree, KsStringTable::Load(id));
}

CStanalUtsDial::CStanalUtsDial(CKsStalanaDoc* document, QWidget* parent) : CKsDialog(parent), m_pDocument(document)
{
    setObjectName(QString::number(templateId));
    setWindowTitle(QStringLiteral("Utskrift"));
    SetDocument(document);
    auto* layout = new QHBoxLayout(this);
    m_pTree = named(new CTreeCtrlEx(this), idTree);
    m_pTree->setHeaderHidden(true);
    m_pTree->setDragEnabled(false);
    layout->addWidget(m_pTree, 1);
    auto* buttons = new QVBoxLayout;
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), 1);
    auto* cancel = named(new QPushButton(QStringLiteral("Avbryt"), this), 2);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CStanalUtsDial::accept);
    connect(cancel, &QPushButton::clicked, this, &CStanalUtsDial::reject);
    auto* full = named(new QPushButton(QStringLiteral("&Full utskrift"), this), idFull);
    auto* small = named(new QPushButton(QStringLiteral("&Liten utskrift"), this), idSmall);
    auto* none = named(new QPushButton(QStringLiteral("&Ingen utskrift"), this), idNone);
    connect(full, &QPushButton::clicked, this, &CStanalUtsDial::OnFull);
    connect(small, &QPushButton::clicked, this, &CStanalUtsDial::OnSmall);
    connect(none, &QPushButton::clicked, this, &CStanalUtsDial::OnNone);
    for (QPushButton* button : {ok, cancel, full, small, none})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(460, 330);
    DataToControls();
}

CStanalUtsDial::~CStanalUtsDial()
{
    // The tree's nodes let go of the binding before it goes.
    delete m_pTree;
}

void CStanalUtsDial::DataToControls()
{
    if (!m_Info.Bind(m_pDocument ? m_pDocument->GetAnalRoot() : nullptr))
        return;
    const KsTreeItem root = KsInsertTreeItem(m_pTree, KsStringTable::Load(rootLabel), 0, 2, nullptr, 0);
    for (const Chapter& c : chapters) {
        const KsTreeItem parent = c.parent ? KsTreeFind::ItemByStringId(*m_pTree, c.parent) : root;
        const KsTreeItem item = KsInsertTreeItem(m_pTree, KsStringTable::Load(c.label), c.image, c.image + 2,
                                                 nullptr, parent);
        m_pTree->GetItemNode(item)->BindToField(&m_Info, c.field, 0);
    }
    m_pTree->OnViewMessage(KsViewMsg::showDataAgain, 0, 0);
    m_pTree->expandAll();
}

void CStanalUtsDial::Check(int stringId, bool on)
{
    if (const KsTreeItem item = KsTreeFind::ItemByStringId(*m_pTree, stringId))
        m_pTree->SetItemCheck(item, on);
}

void CStanalUtsDial::OnFull()
{
    for (const Chapter& c : chapters)
        Check(c.label, true);
}

void CStanalUtsDial::OnSmall()
{
    for (const Chapter& c : chapters)
        Check(c.label, std::find(std::begin(smallSelection), std::end(smallSelection), c.label) != std::end(smallSelection));
}

void CStanalUtsDial::OnNone()
{
    for (const Chapter& c : chapters)
        Check(c.label, false);
}

void CStanalUtsDial::accept()
{
    CTovDocument* document = m_pDocument;
    if (!document) {
        CKsDialog::accept();
        return;
    }
    bool stored = false;
    {
        KsUndoActionScope action(document->GetUndoList(), 27443);
        stored = m_pTree->OnViewMessage(KsViewMsg::checkInput, 0, 0) == 0;
    }
    if (stored)
        CKsDialog::accept();
}
