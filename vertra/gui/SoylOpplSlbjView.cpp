#include "SoylOpplSlbjView.h"

#include "GeomValgTreeCtrl.h"
#include "KsDialog.h"
#include "ProfileDialogs.h"
#include "KsControls.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsViewRegistry.h"
#include "ProLibApp.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"
#include "StaalBjelkeKsRec.h"
#include "StlProfil.h"
#include "VertraModel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
// The profile tables' items in the choice trees.
constexpr int choiceTreeIndex = 1;
// The run record's change view that roots the choice tree.
constexpr int profileRootIndex = 6;
constexpr int generalType = CSoylOpplKsElem::general;

struct Edit {
    int id;
    const char* label;
    const char* unit;
    int field;
};
constexpr Edit edits[] = {
    {CSoylOpplSlbjView::idLength, "&Ls:", "mm", CSoylOpplKsElem::fieldLength},
    {CSoylOpplSlbjView::idIs, "I&s:", "mm4", CSoylOpplKsElem::fieldI},
    {CSoylOpplSlbjView::idKs, "&ks:", "", CSoylOpplKsElem::fieldFixity},
    {CSoylOpplSlbjView::idEs, "&Es:", "MPa", CSoylOpplKsElem::fieldModulus},
};

QLineEdit* addEdit(QWidget* form, QGridLayout* grid, int row, int id, const char* label, const char* unit)
{
    auto* text = new QLabel(QString::fromUtf8(label), form);
    auto* edit = new QLineEdit(form);
    KsSetControlId(edit, id);
    text->setBuddy(edit);
    grid->addWidget(text, row, 1);
    grid->addWidget(edit, row, 2);
    grid->addWidget(new QLabel(QString::fromUtf8(unit), form), row, 3);
    return edit;
}

CStaalBjelkeKsRec* rootOf(CTovDocument* document)
{
    return document ? AsStaalBjelkeKsRec(document->GetRootRecord()) : nullptr;
}
}  // namespace

CSoylOpplSlbjView::CSoylOpplSlbjView(QWidget* parent) : CObjectItemView(formId, true, parent)
{
    SetHelpContextId(0x20007);
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    auto* box = new QGroupBox(form);
    KsSetControlId(box, navigationBoxId);
    box->setFixedWidth(34);
    grid->addWidget(box, 0, 0, 8, 1, Qt::AlignTop);
    addEdit(form, grid, 0, idName, "&id:", "");
    auto* typeLabel = new QLabel(QStringLiteral("S&type:"), form);
    m_pType = new QComboBox(form);
    KsSetControlId(m_pType, idType);
    typeLabel->setBuddy(m_pType);
    grid->addWidget(typeLabel, 1, 1);
    grid->addWidget(m_pType, 1, 2);
    int row = 2;
    for (const Edit& e : edits)
        addEdit(form, grid, row++, e.id, e.label, e.unit);
    m_pTree = new CGeomValgTreeCtrl(form);
    KsSetControlId(m_pTree, idTree);
    m_pTree->setHeaderHidden(true);
    m_pTree->onCommand = [this](int command) {
        if (command == cmdUse)
            TakeProfile(GetSelectedProfile());
    };
    m_pTree->isCommandEnabled = [this](int command) {
        return command != cmdUse || (ChosenType() == CSoylOpplSlbjElem::steelProfile && GetSelectedProfile());
    };
    m_pTree->viewport()->installEventFilter(this);
    grid->addWidget(m_pTree, 0, 4, row + 1, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(row, 1);
    connect(m_pType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ApplyEnabling(); });
    form->resize(620, 360);
}

CSoylOpplSlbjView::~CSoylOpplSlbjView()
{
    m_FormData.ReleaseControls();
}

void CSoylOpplSlbjView::OnInitialUpdate()
{
    CObjectItemView::OnInitialUpdate();
    CStaalBjelkeKsRec* root = rootOf(GetDocument());
    std::vector<CKsStalProfilDoc*> tables;
    if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
        tables = app->GetProfileDocuments();
    CKsChangeView* choiceRoot = root ? root->GetChangeView(profileRootIndex, false) : nullptr;
    // The document's tree hierarchy keeps (and frees) the choice tree's root link.
    CKsChangeView* top = choiceRoot ? GetDocument()->GetTreeRoot() : nullptr;
    if (top && choiceRoot != top && !choiceRoot->GetParent())
        top->InsertChild(choiceRoot, nullptr);
    m_pTree->Build(choiceRoot, tables);
    if (QAction* take = GetNavigationAction(cmdUse))
        connect(take, &QAction::triggered, this, [this] {
            TakeProfile(GetSelectedProfile());
            UpdateNavigation();
        });
    connect(m_pTree, &QTreeView::clicked, this, [this] { UpdateNavigation(); });
    ApplyEnabling();
}

void CSoylOpplSlbjView::OnEdit()
{
    CSoylOpplSlbjElem* column = GetColumn();
    CProLibProfil* profile = column ? column->GetProfile() : nullptr;
    if (!profile || !OnUpdateNavigate(cmdEdit))
        return;
    std::unique_ptr<CKsDialog> dialog(profile->CreateGeometryDialog());
    if (!dialog)
        return;
    if (auto* geometry = dynamic_cast<CProLibProfilDialog*>(dialog.get()))
        geometry->SetRecord(profile);
    dialog->SetDocument(GetDocument());
    dialog->exec();
}

void CSoylOpplSlbjView::BindControls()
{
    m_Info.SetColumnGeometry(nullptr);
    CStaalBjelkeKsRec* root = rootOf(GetDocument());
    if (auto* combo = m_pType->findChild<CListComboBox*>()) {
        combo->SetStoreIndex(true);
        // "Stålprofil" only in the steel design model, before "Generell".
        if (root && root->GetModelId() == KsVertra::modelDesign)
            combo->AddItem(CSoylOpplSlbjElem::steelProfile, "Stålprofil");
        combo->AddItem(generalType, "Generell");
    }
    m_FormData.BindControl(idName, &m_Info, CSoylOpplKsElem::fieldName);
    m_FormData.BindControl(idType, &m_Info, CSoylOpplKsElem::fieldKind);
    for (const Edit& e : edits)
        m_FormData.BindControl(e.id, &m_Info, e.field);
}

CSoylOpplSlbjElem* CSoylOpplSlbjView::GetColumn()
{
    CKsDataSource* source = m_Info.GetMainSource();
    return source ? dynamic_cast<CSoylOpplSlbjElem*>(source->GetRecord(0)) : nullptr;
}

int CSoylOpplSlbjView::ShowObject(CKsChangeView* view)
{
    auto* column = view ? dynamic_cast<CSoylOpplSlbjElem*>(view->GetDataSource()) : nullptr;
    if (!column)
        return CObjectItemView::ShowObject(view);
    m_Info.SetColumnGeometry(column);
    m_FormData.RefreshControls();
    ApplyEnabling();
    SelectColumnProfile();
    UpdateNavigation();
    return 1;
}

void CSoylOpplSlbjView::FocusDefaultName()
{
    FocusNameEdit(GetForm()->findChild<QLineEdit*>(QString::number(idName)), GetColumn(), CSoylOpplKsElem::fieldName);
}

int CSoylOpplSlbjView::ChosenType() const
{
    const QString text = m_pType->currentText();
    if (m_pType->currentIndex() < 0 || text.isEmpty())
        return generalType;
    return text == QStringLiteral("Stålprofil") ? CSoylOpplSlbjElem::steelProfile : generalType;
}

void CSoylOpplSlbjView::ApplyEnabling()
{
    const int type = ChosenType();
    if (QWidget* is = GetForm()->findChild<QWidget*>(QString::number(idIs)))
        is->setEnabled(type == generalType);
    m_pTree->setEnabled(type == CSoylOpplSlbjElem::steelProfile);
}

CProLibProfil* CSoylOpplSlbjView::GetSelectedProfile() const
{
    CKsChangeView* view = m_pTree->GetItemChangeView(m_pTree->GetSelectedItem());
    return view ? dynamic_cast<CProLibProfil*>(view->GetDataSource()) : nullptr;
}

void CSoylOpplSlbjView::SelectColumnProfile()
{
    CSoylOpplSlbjElem* column = GetColumn();
    CProLibProfil* copy = column ? column->GetProfile() : nullptr;
    if (CProLibProfil* row = copy ? KsOpenProfileLibraries::FindProfile(copy) : nullptr)
        m_pTree->SelectSource(row, choiceTreeIndex);
}

bool CSoylOpplSlbjView::TakeProfile(CProLibProfil* profile)
{
    CSoylOpplSlbjElem* column = GetColumn();
    if (!profile || !column || ChosenType() != CSoylOpplSlbjElem::steelProfile)
        return false;
    const bool taken = KsTakeColumnProfile(GetDocument(), column, profile);
    m_FormData.RefreshControls();
    ApplyEnabling();
    return taken;
}

bool CSoylOpplSlbjView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pTree && watched == m_pTree->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        m_pTree->isEnabled()) {
        const QModelIndex index = m_pTree->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (const KsTreeItem item = m_pTree->GetModel()->ItemAt(index)) {
            m_pTree->SelectItem(item);
            // A table or the library item takes nothing.
            if (CProLibProfil* profile = GetSelectedProfile()) {
                TakeProfile(profile);
                return true;
            }
        }
    }
    return CObjectItemView::eventFilter(watched, event);
}

bool CSoylOpplSlbjView::OnUpdateNavigate(int command)
{
    if (command == cmdUse)
        return ChosenType() == CSoylOpplSlbjElem::steelProfile && GetSelectedProfile();
    if (command == cmdEdit) {
        CSoylOpplSlbjElem* column = GetColumn();
        auto* profile = column ? dynamic_cast<CStlProfil*>(column->GetProfile()) : nullptr;
        return profile && column->GetFieldInt(CSoylOpplKsElem::fieldKind) == CSoylOpplSlbjElem::steelProfile &&
               profile->CanEdit();
    }
    return CObjectItemView::OnUpdateNavigate(command);
}

std::intptr_t CSoylOpplSlbjView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // A profile table opened or closed: its branch comes or goes.
    if (message == CKsProLibAppCore::hintTableOpened || message == CKsProLibAppCore::hintTableClosed) {
        auto* table = dynamic_cast<CKsStalProfilDoc*>(reinterpret_cast<CTovDocument*>(lParam));
        if (table && message == CKsProLibAppCore::hintTableOpened)
            m_pTree->AddTable(table);
        else if (table)
            m_pTree->RemoveTable(table);
        UpdateNavigation();
        return 0;
    }
    const std::intptr_t answer = CObjectItemView::OnViewMessage(message, wParam, lParam);
    if (!m_bInitialised)
        return answer;
    if (message == KsViewMsg::setModified || message == KsViewMsg::bulkChangeEnded)
        ApplyEnabling();
    if (message == KsViewMsg::updateAllViews)
        SelectColumnProfile();
    return answer;
}
