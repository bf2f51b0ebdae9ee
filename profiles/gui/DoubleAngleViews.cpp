#include "DoubleAngleViews.h"

#include "ClientDCDrawing.h"
#include "KsDialogForm.h"
#include "KsFormControls.h"
#include "KsUndo.h"
#include "KsViewRegistry.h"
#include "KjoringRecord.h"
#include "ProLibApp.h"
#include "ProfileForms.h"
#include "ProfileLayouts.h"
#include "ProfileLibrary.h"
#include "ProfileShapes.h"
#include "ProfileTableDocument.h"
#include "StlDobbelLProfil.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {
constexpr int idWriteData = 27446;  // "Skrive data"

std::vector<CKsStalProfilDoc*> openTables()
{
    CKsProLibAppCore* core = CKsProLibAppCore::Current();
    return core ? core->GetProfileDocuments() : std::vector<CKsStalProfilDoc*>{};
}
}

// Choice tree -----------------------------------------------------------------------------------------

KsAngleChoiceTree::KsAngleChoiceTree(QWidget* parent) : CGeomValgTreeCtrl(parent)
{
    setHeaderHidden(true);
}

KsAngleChoiceTree::~KsAngleChoiceTree()
{
    for (CKsStalProfilDoc* table : openTables())
        RemoveTable(table);
}

void KsAngleChoiceTree::BuildFromOpenTables()
{
    Build(nullptr, openTables());
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OnTreeSelChanged(); });
}

void KsAngleChoiceTree::OnTreeSelChanged()
{
    CKsChangeView* view = GetItemChangeView(GetSelectedItem());
    CKsDataSource* source = view ? view->GetDataSource() : nullptr;
    // A table (or the library) forgets the row; any other item keeps it.
    if (auto* profile = dynamic_cast<CStlProfil*>(source))
        m_pProfile = profile;
    else if (dynamic_cast<CProLibProfilTabellHolder*>(source))
        m_pProfile = nullptr;
    if (onChosenChanged)
        onChosenChanged();
}

bool KsAngleChoiceTree::SelectProfile(CKsRecord* row)
{
    std::function<KsTreeItem(KsTreeItem)> find = [&](KsTreeItem item) -> KsTreeItem {
        for (; item; item = GetNextSiblingItem(item)) {
            CKsChangeView* view = GetItemChangeView(item);
            if (view && view->GetDataSource() == row)
                return item;
            if (const KsTreeItem found = find(GetChildItem(item)))
                return found;
        }
        return 0;
    };
    const KsTreeItem item = row ? find(GetRootItem()) : 0;
    if (item)
        SelectItem(item);
    return item != 0;
}

bool KsAngleChoiceTree::LoadContextMenu(QMenu*)
{
    return false;
}

void KsAngleChoiceTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (const KsTreeItem item = GetModel()->ItemAt(index))
        SelectItem(item);
    if (m_pProfile && onTake) {
        onTake(m_pProfile);
        event->accept();
        return;
    }
    CGeomValgTreeCtrl::mouseDoubleClickEvent(event);
}

// Form ------------------------------------------------------------------------------------------------

CProfil_DobbLView::CProfil_DobbLView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeDobbL, parent)
{
    m_pTree = new KsAngleChoiceTree(GetForm());
    if (auto* grid = dynamic_cast<QGridLayout*>(GetForm()->layout()))
        grid->addWidget(m_pTree, 0, 7, grid->rowCount(), 1);
    m_pTree->setMinimumWidth(220);
    GetForm()->resize(GetForm()->width() + 240, GetForm()->height());
    m_pTree->onTake = [this](CStlProfil* profile) { TakeProfile(profile); };
}

void CProfil_DobbLView::OnInitialUpdate()
{
    KsProfileFormView::OnInitialUpdate();
    m_pTree->BuildFromOpenTables();
}

std::intptr_t CProfil_DobbLView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (m_pTree->OnTableMessage(message, lParam))
        return 0;
    return KsProfileFormView::OnViewMessage(message, wParam, lParam);
}

bool CProfil_DobbLView::TakeProfile(CStlProfil* profile)
{
    auto* pair = dynamic_cast<CStlDobbel_L_Profil*>(GetProfile());
    // A row of a table the user may not change keeps its values.
    if (!pair || !CanEdit() || !pair->CreateFromAngle(profile))
        return false;
    m_FormData.RefreshControls();
    m_pTree->SelectProfile(profile);
    return true;
}

// Dialogs -----------------------------------------------------------------------------------------------

CStal_DobbL_GeometriDialog::CStal_DobbL_GeometriDialog(QWidget* parent)
    : KsProfileSectionDialog(KsProfileShapes::shapeDobbL, parent)
{
}

CStal_DobbL_InputDialog::CStal_DobbL_InputDialog(QWidget* parent)
    : CProLibProfInnDialog(KsProfileForms::Of(KsProfileShapes::shapeDobbL)->inputDialogId,
                           KsProfileShapes::shapeDobbL, parent)
{
    // The tree and its button beside the name and the picture.
    auto* top = dynamic_cast<QHBoxLayout*>(layout() ? layout()->itemAt(0)->layout() : nullptr);
    auto* column = new QVBoxLayout;
    m_pTree = new KsAngleChoiceTree(this);
    m_pTree->setMinimumSize(220, 220);
    column->addWidget(m_pTree, 1);
    m_pUseThis = new QPushButton(QStringLiteral("Bruk denne"), this);
    KsSetControlId(m_pUseThis, useThisId);
    m_pUseThis->setEnabled(false);
    column->addWidget(m_pUseThis);
    if (top)
        top->addLayout(column, 1);
    m_pTree->onTake = [this](CStlProfil* profile) { TakeProfile(profile); };
    m_pTree->onChosenChanged = [this] { m_pUseThis->setEnabled(m_pTree->GetChosenProfile() != nullptr); };
    connect(m_pUseThis, &QPushButton::clicked, this, [this] { OnUseThis(); });
}

void CStal_DobbL_InputDialog::InitDialogData()
{
    CProLibProfInnDialog::InitDialogData();
    // The row's own angle until another is taken.
    if (m_pRecord) {
        m_h = m_pRecord->GetFieldFloat(CStlProfil_L::fieldH);
        m_b = m_pRecord->GetFieldFloat(CStlProfil_L::fieldB);
        m_t = m_pRecord->GetFieldFloat(CStlProfil_L::fieldT);
        m_r = m_pRecord->GetFieldFloat(CStlProfil_L::fieldR);
        m_bRolled = m_pRecord->GetFieldInt(CStlDobbel_L_Profil::fieldRolled) != 0;
    }
    m_pTree->BuildFromOpenTables();
}

void CStal_DobbL_InputDialog::OnUseThis()
{
    if (CStlProfil* profile = m_pTree->GetChosenProfile())
        TakeProfile(profile);
}

void CStal_DobbL_InputDialog::TakeProfile(CStlProfil* profile)
{
    // Only a single angle makes a pair (as the row's own rule says).
    auto* angle = dynamic_cast<CStlProfil_L*>(profile);
    if (!angle || dynamic_cast<CStlDobbel_L_Profil*>(profile))
        return;
    if (QLineEdit* name = GetEdit(21100))
        name->setText(QString::fromStdString(CStlDobbel_L_Profil::NameOfPair(angle->GetFieldString(CStlProfil::fieldName))));
    m_h = angle->GetFieldFloat(CStlProfil_L::fieldH);
    m_b = angle->GetFieldFloat(CStlProfil_L::fieldB);
    m_t = angle->GetFieldFloat(CStlProfil_L::fieldT);
    m_r = angle->GetFieldFloat(CStlProfil_L::fieldR);
    m_bRolled = angle->IsRolled();
    m_bTaken = true;
    m_pTree->SelectProfile(angle);
    ReadMembers();
}

void CStal_DobbL_InputDialog::DrawShapePicture(CKsDrawing* drawing)
{
    CStlDobbel_L_Profil::CalcDrawingExtents(drawing, m_h, m_b);
    CStlDobbel_L_Profil::DrawShape(drawing, m_h, m_b, m_t, 0, 0, m_r, m_strName, m_bRolled);
}

void CStal_DobbL_InputDialog::accept()
{
    // OK on an empty name takes the remembered row first.
    QLineEdit* name = GetEdit(21100);
    if (name && name->text().isEmpty() && m_pTree->GetChosenProfile())
        TakeProfile(m_pTree->GetChosenProfile());
    ReadMembers();
    auto* pair = dynamic_cast<CStlDobbel_L_Profil*>(m_pRecord);
    RunOkSequence(idWriteData, [this, pair] {
        if (!m_bTaken || !pair)
            return true;
        const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
        const std::pair<int, float> dimensions[] = {{CStlProfil_L::fieldH, m_h},
                                                    {CStlProfil_L::fieldB, m_b},
                                                    {CStlProfil_L::fieldT, m_t},
                                                    {CStlProfil_L::fieldR, m_r}};
        for (const auto& [field, value] : dimensions)
            pair->ChangeFieldFloat(value, flags, nullptr, field);
        pair->ChangeFieldInt(m_bRolled ? 1 : 0, flags, nullptr, CStlDobbel_L_Profil::fieldRolled);
        pair->ComputeDerivedValues();
        return true;
    });
}

void KsRegisterDoubleAngleWindows()
{
    KsViewRegistry::Register("CProfil_DobbLView", [](QWidget* p) { return new CProfil_DobbLView(p); });
    RegisterDialogs(
        KsProfileShapes::shapeDobbL, [] { return static_cast<CKsDialog*>(new CStal_DobbL_GeometriDialog); },
        [] { return static_cast<CKsDialog*>(new CStal_DobbL_InputDialog); });
}
