#include "ProfileFormViews.h"

#include "KsRecordList.h"
#include "KjoringRecord.h"
#include "KsStringTable.h"
#include "KsViewRegistry.h"
#include "ProfileForms.h"
#include "ProfileLayouts.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryDocument.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileShapes.h"
#include "ProfileSketches.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// Base ------------------------------------------------------------------------------------------------

CProLibProfilView::CProLibProfilView(int formId, QWidget* parent) : CObjectItemView(formId, true, parent) {}

CProLibProfilKjoringRec* CProLibProfilView::GetLibrary() const
{
    return GetDocument() ? AsStalProfilKjoringRec(GetDocument()->GetRootRecord()) : nullptr;
}

bool CProLibProfilView::CanEdit() const
{
    CProLibProfilKjoringRec* library = GetLibrary();
    return library && library->CanEdit();
}

void CProLibProfilView::OnNew()
{
    if (CanEdit())
        CObjectItemView::OnNew();
}

void CProLibProfilView::OnDelete()
{
    if (CanEdit())
        CObjectItemView::OnDelete();
}

bool CProLibProfilView::OnUpdateNavigate(int command)
{
    if ((command == add || command == remove) && !CanEdit())
        return false;
    return CObjectItemView::OnUpdateNavigate(command);
}

void CProLibProfilView::OnOverview()
{
    CKsRecord* record = GetRecord();
    CKsRecordList* table = record ? record->GetOwnerList() : nullptr;
    CKsRecord* holder = table ? table->GetOwnerRecord() : nullptr;
    if (KsRecordSelector* frame = KsFindRecordSelector(this); frame && holder)
        frame->SelectRecordInTree(holder, GetTreeIndex());
}

std::intptr_t CProLibProfilView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == CKsProLibProfilDoc::hintEditingToggled) {
        UpdateEditState();
        UpdateNavigation();
        return 0;
    }
    return CObjectItemView::OnViewMessage(message, wParam, lParam);
}

// The shapes' forms -----------------------------------------------------------------------------------

KsProfileFormView::KsProfileFormView(int shape, QWidget* parent)
    : CProLibProfilView(KsProfileForms::Of(shape) ? KsProfileForms::Of(shape)->formId : 0, parent), m_nShape(shape),
      m_pLayout(KsNewProfileColumnLayout(shape))
{
    setObjectName(QString::fromStdString(KsProfileShapes::FormViewOf(shape)));
    SetSketchInfo(std::unique_ptr<CTegneInfo>(KsNewProfileSketch(shape)), helpTextId);
    const KsProfileForms::Shape* form = KsProfileForms::Of(shape);
    QWidget* formWidget = GetForm();
    auto* grid = new QGridLayout(formWidget);
    auto* box = new QGroupBox(formWidget);
    KsSetControlId(box, navigationBoxId);
    box->setFixedWidth(34);
    grid->addWidget(box, 0, 0, 12, 1, Qt::AlignTop);
    if (!form)
        return;
    // Two columns of label, control and unit; the name alone on the first row.
    const int half = static_cast<int>(form->fields.size()) / 2 + 1;
    int index = 0;
    for (const KsProfileForms::Field& field : form->fields) {
        const int row = index == 0 ? 0 : (index <= half - 1 ? index : index - half + 1);
        const int column = index == 0 || index <= half - 1 ? 1 : 4;
        auto* label = new QLabel(QString::fromUtf8(field.label), formWidget);
        QWidget* control = nullptr;
        if (field.controlId == 21256) {
            m_pCurve = new QComboBox(formWidget);
            for (int id = 21260; id <= 21264; ++id)
                m_pCurve->addItem(QString::fromStdString(KsStringTable::Load(id)));
            control = m_pCurve;
        } else {
            auto* edit = new QLineEdit(formWidget);
            m_edits.emplace_back(field.controlId, edit);
            control = edit;
        }
        KsSetControlId(control, field.controlId);
        label->setBuddy(control);
        grid->addWidget(label, row + 1, column);
        grid->addWidget(control, row + 1, column + 1);
        grid->addWidget(new QLabel(QString::fromUtf8(field.unit), formWidget), row + 1, column + 2);
        ++index;
    }
    grid->setRowStretch(half + 2, 1);
    // The "cs" of the hat and the mono-symmetric I is never typed.
    for (const KsProfileForms::Field& field : form->fields)
        if (field.rule == KsProfileForms::ruleNever)
            if (QLineEdit* edit = GetEdit(field.controlId))
                edit->setReadOnly(true);
    formWidget->resize(520, 40 + 26 * (half + 1));
}

KsProfileFormView::~KsProfileFormView()
{
    // The controls let go of the layout before it goes.
    m_FormData.ReleaseControls();
}

CKsSpreadInfo* KsProfileFormView::GetMainInfo()
{
    return m_pLayout.get();
}

CProLibProfil* KsProfileFormView::GetProfile() const
{
    return m_pLayout && m_pLayout->GetMainSource() ? dynamic_cast<CProLibProfil*>(m_pLayout->GetMainSource()) : nullptr;
}

QLineEdit* KsProfileFormView::GetEdit(int controlId) const
{
    for (const auto& [id, edit] : m_edits)
        if (id == controlId)
            return edit;
    return nullptr;
}

void KsProfileFormView::BindControls()
{
    const KsProfileForms::Shape* form = KsProfileForms::Of(m_nShape);
    if (!m_pLayout || !form)
        return;
    KsObject* root = GetDocument() ? GetDocument()->GetRootRecord() : nullptr;
    m_pLayout->SetOwnerWindow(this);
    m_pLayout->SetOwner(root);
    for (const KsProfileForms::Field& field : form->fields)
        m_FormData.BindControl(field.controlId, m_pLayout.get(), field.column);
    UpdateEditState();
}

int KsProfileFormView::ShowObject(CKsChangeView* view)
{
    auto* profile = dynamic_cast<CProLibProfil*>(view ? view->GetDataSource() : nullptr);
    if (!profile || !m_pLayout)
        return 0;
    m_pLayout->BindRecord(GetDocument() ? GetDocument()->GetRootRecord() : nullptr, profile);
    m_FormData.RefreshControls();
    UpdateEditState();
    UpdateNavigation();
    return 1;
}

void KsProfileFormView::UpdateEditState()
{
    const KsProfileForms::Shape* form = KsProfileForms::Of(m_nShape);
    if (!form)
        return;
    const KsProfileForms::Permission permission = KsProfileForms::PermissionOf(GetLibrary(), GetProfile());
    const bool general = m_nShape == KsProfileShapes::shapeGEN;
    for (const KsProfileForms::Field& field : form->fields) {
        const int readOnly = KsProfileForms::ReadOnly(field.rule, permission, general);
        if (readOnly < 0)
            continue;
        if (QLineEdit* edit = GetEdit(field.controlId))
            edit->setReadOnly(readOnly != 0);
        else if (field.controlId == 21256 && m_pCurve)
            m_pCurve->setEnabled(readOnly == 0);
    }
}

CProfil_IView::CProfil_IView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeI, parent) {}
CProfil_Usymm_IView::CProfil_Usymm_IView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeUsymmI, parent) {}
CProfil_HATTView::CProfil_HATTView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeHATT, parent) {}
CProfil_GENView::CProfil_GENView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeGEN, parent) {}
CProfil_HUPView::CProfil_HUPView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeHUP, parent) {}
CProfil_LView::CProfil_LView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeL, parent) {}
CProfil_RorView::CProfil_RorView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeRor, parent) {}
CProfil_TView::CProfil_TView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeT, parent) {}
CProfil_UView::CProfil_UView(QWidget* parent) : KsProfileFormView(KsProfileShapes::shapeU, parent) {}

void KsRegisterProfileFormViews()
{
    KsViewRegistry::Register("CProfil_IView", [](QWidget* p) { return new CProfil_IView(p); });
    KsViewRegistry::Register("CProfil_Usymm_IView", [](QWidget* p) { return new CProfil_Usymm_IView(p); });
    KsViewRegistry::Register("CProfil_HATTView", [](QWidget* p) { return new CProfil_HATTView(p); });
    KsViewRegistry::Register("CProfil_GENView", [](QWidget* p) { return new CProfil_GENView(p); });
    KsViewRegistry::Register("CProfil_HUPView", [](QWidget* p) { return new CProfil_HUPView(p); });
    KsViewRegistry::Register("CProfil_LView", [](QWidget* p) { return new CProfil_LView(p); });
    KsViewRegistry::Register("CProfil_RorView", [](QWidget* p) { return new CProfil_RorView(p); });
    KsViewRegistry::Register("CProfil_TView", [](QWidget* p) { return new CProfil_TView(p); });
    KsViewRegistry::Register("CProfil_UView", [](QWidget* p) { return new CProfil_UView(p); });
}
