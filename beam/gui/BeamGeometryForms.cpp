#include "BeamGeometryForms.h"

#include "BeamInputDialogs.h"
#include "KsControls.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsViewRegistry.h"
#include "SoylOpplKsElem.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "TverrGeomKBList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace {
CKsRecord* RootOf(CTovDocument* document)
{
    return document ? document->GetRootRecord() : nullptr;
}

QGroupBox* NavigationBox(QWidget* form)
{
    auto* box = new QGroupBox(form);
    KsSetControlId(box, CListOrItemView::navigationBoxId);
    box->setFixedWidth(34);
    return box;
}

// A labelled edit with its unit in a grid row; the label and the unit carry the edit's id.
QLineEdit* AddEdit(QWidget* form, QGridLayout* grid, int row, int id, const char* label, const char* unit)
{
    auto* text = new QLabel(QString::fromUtf8(label), form);
    text->setObjectName(QStringLiteral("label%1").arg(id));
    auto* edit = new QLineEdit(form);
    KsSetControlId(edit, id);
    text->setBuddy(edit);
    grid->addWidget(text, row, 1);
    grid->addWidget(edit, row, 2);
    auto* units = new QLabel(QString::fromUtf8(unit), form);
    units->setObjectName(QStringLiteral("unit%1").arg(id));
    grid->addWidget(units, row, 3);
    return edit;
}

}

// Cross-section geometries -------------------------------------------------------------------------

CGenGeomListView::CGenGeomListView(QWidget* parent) : CObjectListView(formId, true, parent)
{
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    m_FormData.SetFlag(CKsFormData::stretchX, true);
    m_FormData.SetFlag(CKsFormData::stretchY, true);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    grid->addWidget(NavigationBox(form), 0, 0, Qt::AlignTop);
    m_pTable = new CNodeListControlStatic(form);
    KsSetControlId(m_pTable, tableId);
    m_pTable->SetColumns({KsStringTable::Load(1871), "Ttype"}, {1871, 1072});
    m_pTable->SetColWidth(1, 30);
    m_pTable->SetColWidth(2, 12);
    grid->addWidget(m_pTable, 0, 1);
    form->resize(420, 300);
}

CGenGeomListView::~CGenGeomListView()
{
    m_FormData.ReleaseControls();
    delete m_pTable;
}

void CGenGeomListView::BindControls()
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(RootOf(GetDocument()));
    m_Info.SetOwner(root);
    m_pChooser.reset(KsMakeGeometryTypeChooser(root ? root->GetModelId() : 0, this));
    m_Info.SetTypeChooser(m_pChooser.get());
    CSpreadControl& control = m_pTable->Control();
    control.SetOptions(control.GetOptions() | CSpreadControl::readOnly);
    control.SetSpreadInfo(&m_Info);
    control.SetColumnBinding(1, 1871, 0);
    control.SetColumnBinding(2, 1072, 1);
    KsChoiceList types;
    if (root)
        root->AddGeometryTypeChoices(types);
    control.SetColumnChoiceMode(2, true);
    KsBeamChoices::Apply(control, 2, types);
    control.Refresh();
}

void CGenGeomListView::OnNew()
{
    m_Info.InsertRows(-1, m_Info.GetRowCount(), CSpreadControl::rowFlags, nullptr);
    m_pTable->Control().Refresh();
    CKsRecordList* list = KsModel::RootList(RootOf(GetDocument()), KsList::geometries);
    if (KsRecordSelector* frame = KsFindRecordSelector(this); frame && list && list->GetCount() > 0)
        frame->SelectRecordInTree(list->GetRecord(list->GetCount() - 1), GetTreeIndex());
}

CGenGeomView::CGenGeomView(QWidget* parent) : CBasGeomView(formId, true, parent)
{
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    grid->addWidget(NavigationBox(form), 0, 0, 6, 1, Qt::AlignTop);
    AddEdit(form, grid, 0, 1871, "i&d:", "");
    AddEdit(form, grid, 1, 1088, "&Iy:", "mm4");
    AddEdit(form, grid, 2, 1776, "&Iz:", "mm4");
    AddEdit(form, grid, 3, 1092, "&A:", "mm2");
    auto* standard = new QCheckBox(QStringLiteral("Bruk som standard"), form);
    KsSetControlId(standard, 1772);
    grid->addWidget(standard, 4, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(5, 1);
    form->resize(360, 200);
}

CGenGeomView::~CGenGeomView()
{
    m_FormData.ReleaseControls();
}

void CGenGeomView::BindControls()
{
    m_Info.SetGeometry(nullptr, false);
    m_FormData.BindControl(1871, &m_Info, CTGeomKsRec::fieldName);
    m_FormData.BindControl(1088, &m_Info, CTGeomKsRec::fieldI);
    m_FormData.BindControl(1776, &m_Info, CTGeomKsRec::fieldIz);
    m_FormData.BindControl(1092, &m_Info, CTGeomKsRec::fieldArea);
    m_FormData.BindControl(1772, &m_Info, CTGeomKsRec::fieldDefault);
}

int CGenGeomView::ShowObject(CKsChangeView* view)
{
    auto* geometry = view ? dynamic_cast<CTGeomKsRec*>(view->GetDataSource()) : nullptr;
    if (!geometry)
        return CBasGeomView::ShowObject(view);
    m_Info.SetGeometry(geometry, false);
    m_FormData.RefreshControls();
    UpdateNavigation();
    return 1;
}

void CGenGeomView::FocusDefaultName()
{
    CKsDataSource* source = m_Info.GetMainSource();
    FocusNameEdit(GetForm()->findChild<QLineEdit*>(QString::number(1871)), source ? source->GetRecord(0) : nullptr,
                  CTGeomKsRec::fieldName);
}

// Column geometries ----------------------------------------------------------------------------------

CSoylGeomListView::CSoylGeomListView(QWidget* parent) : CObjectListView(formId, true, parent)
{
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    m_FormData.SetFlag(CKsFormData::stretchX, true);
    m_FormData.SetFlag(CKsFormData::stretchY, true);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    grid->addWidget(NavigationBox(form), 0, 0, Qt::AlignTop);
    m_pTable = new CNodeListControlDynic(form);
    KsSetControlId(m_pTable, tableId);
    m_pTable->SetColumns({KsStringTable::Load(1870)}, {1870});
    m_pTable->SetColWidth(1, 30);
    grid->addWidget(m_pTable, 0, 1);
    form->resize(420, 300);
}

CSoylGeomListView::~CSoylGeomListView()
{
    m_FormData.ReleaseControls();
    delete m_pTable;
}

void CSoylGeomListView::BindControls()
{
    m_Info.SetOwner(RootOf(GetDocument()));
    CSpreadControl& control = m_pTable->Control();
    control.SetSpreadInfo(&m_Info);
    control.SetColumnBinding(1, 1870, 0);
    control.Refresh();
}

namespace {
struct ColumnEdit {
    int id;
    const char* label;
    const char* unit;
    int field;
};
constexpr ColumnEdit columnEdits[] = {
    {1870, "&id:", "", CSoylOpplKsElem::fieldName},          {1706, "&Ls:", "mm", CSoylOpplKsElem::fieldLength},
    {1088, "I&s:", "mm4", CSoylOpplKsElem::fieldI},          {1710, "&ks:", "", CSoylOpplKsElem::fieldFixity},
    {1714, "&Es:", "MPa", CSoylOpplKsElem::fieldModulus},    {1722, "&b:", "mm", CSoylOpplKsElem::fieldWidth},
    {1718, "&h:", "mm", CSoylOpplKsElem::fieldDepth},        {1730, "dy:", "", CSoylOpplKsElem::fieldOuterDiameter},
    {1734, "di:", "", CSoylOpplKsElem::fieldInnerDiameter},
};
}

CSoylOpplKsView::CSoylOpplKsView(QWidget* parent) : CObjectItemView(formId, true, parent)
{
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    grid->addWidget(NavigationBox(form), 0, 0, 11, 1, Qt::AlignTop);
    int row = 0;
    AddEdit(form, grid, row++, columnEdits[0].id, columnEdits[0].label, columnEdits[0].unit);
    auto* typeLabel = new QLabel(QStringLiteral("S&type:"), form);
    auto* type = new QComboBox(form);
    KsSetControlId(type, 1698);
    typeLabel->setBuddy(type);
    grid->addWidget(typeLabel, row, 1);
    grid->addWidget(type, row++, 2);
    for (std::size_t i = 1; i < std::size(columnEdits); ++i)
        AddEdit(form, grid, row++, columnEdits[i].id, columnEdits[i].label, columnEdits[i].unit);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(row, 1);
    connect(type, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ApplyType(); });
    form->resize(360, 340);
}

CSoylOpplKsView::~CSoylOpplKsView()
{
    m_FormData.ReleaseControls();
}

void CSoylOpplKsView::BindControls()
{
    m_Info.SetColumnGeometry(nullptr);
    CStatBjelkKsRec* root = AsStatBjelkKsRec(RootOf(GetDocument()));
    if (auto* combo = GetForm()->findChild<QComboBox*>(QString::number(1698))->findChild<CListComboBox*>()) {
        combo->SetStoreIndex(true);
        for (const auto& [id, text] :
             KsColumnForm::TypeChoices(root && root->IsDesignModel(), root ? root->GetModelId() : 0))
            combo->AddItem(id, text);
    }
    m_FormData.BindControl(1698, &m_Info, CSoylOpplKsElem::fieldKind);
    for (const ColumnEdit& e : columnEdits)
        m_FormData.BindControl(e.id, &m_Info, e.field);
}

int CSoylOpplKsView::ShowObject(CKsChangeView* view)
{
    auto* column = view ? dynamic_cast<CSoylOpplKsElem*>(view->GetDataSource()) : nullptr;
    if (!column)
        return CObjectItemView::ShowObject(view);
    m_Info.SetColumnGeometry(column);
    m_FormData.RefreshControls();
    ApplyType();
    UpdateNavigation();
    return 1;
}

void CSoylOpplKsView::FocusDefaultName()
{
    CKsDataSource* source = m_Info.GetMainSource();
    FocusNameEdit(GetForm()->findChild<QLineEdit*>(QString::number(1870)), source ? source->GetRecord(0) : nullptr,
                  CSoylOpplKsElem::fieldName);
}

void CSoylOpplKsView::ApplyType()
{
    CKsRecord* column = GetMainInfo()->GetMainSource() ? GetMainInfo()->GetMainSource()->GetRecord(0) : nullptr;
    CStatBjelkKsRec* root = AsStatBjelkKsRec(RootOf(GetDocument()));
    const int type = column ? column->GetFieldInt(CSoylOpplKsElem::fieldKind) : CSoylOpplKsElem::general;
    const KsColumnFormState state = KsColumnForm::StateOf(type, root ? root->GetModelId() : 0);
    QWidget* form = GetForm();
    auto show = [form](int id, bool visible, bool unit) {
        for (const QString& name : {QString::number(id), QStringLiteral("label%1").arg(id)})
            if (QWidget* w = form->findChild<QWidget*>(name))
                w->setVisible(visible);
        if (QWidget* u = form->findChild<QWidget*>(QStringLiteral("unit%1").arg(id)))
            u->setVisible(visible && unit);
    };
    show(1718, state.depthShown, state.depthUnitShown);
    show(1722, state.widthShown, true);
    show(1730, state.diametersShown, true);
    show(1734, state.diametersShown, true);
    if (QWidget* is = form->findChild<QWidget*>(QString::number(1088)))
        is->setEnabled(state.secondMomentEnabled);
    if (QWidget* b = form->findChild<QWidget*>(QString::number(1722)))
        b->setEnabled(state.widthEnabled);
}

std::intptr_t CSoylOpplKsView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CObjectItemView::OnViewMessage(message, wParam, lParam);
    if (message == KsViewMsg::setModified && m_bInitialised)
        ApplyType();
    return answer;
}

// Segments -----------------------------------------------------------------------------------------

CStavAvsVariabView::CStavAvsVariabView(QWidget* parent)
    : CTBasKBSnittAlfaView(formId, true, parent), m_Geometries([this] {
          m_Segments.SetUpTable(m_pTable->Control(), RootOf(GetDocument()));
          m_pTable->Control().Refresh();
      })
{
    SetSketchInfo(std::make_unique<CTegneInfo>(), helpTextId);
    m_FormData.SetFlag(CKsFormData::stretchX, true);
    m_FormData.SetFlag(CKsFormData::stretchY, true);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    grid->addWidget(NavigationBox(form), 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Felt Nummer"), form), 0, 1);
    m_pNumber = new QLineEdit(form);
    m_pNumber->setReadOnly(true);
    m_pNumber->setObjectName(QString::number(spanNumberId));
    grid->addWidget(m_pNumber, 0, 2);
    AddEdit(form, grid, 1, spanLengthId, "Spennvidde", "mm");
    m_pTable = new CKsTableWidget(form);
    KsSetControlId(m_pTable, tableId);
    m_pTable->SetColumns({"x1\nmm", "x2\nmm", "id G", "Ledd", "HLedd"}, {1244, 1248, 1252, 1260, 1264});
    grid->addWidget(m_pTable, 2, 1, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(2, 1);
    form->resize(520, 320);
}

CStavAvsVariabView::~CStavAvsVariabView()
{
    m_FormData.ReleaseControls();
    delete m_pTable;
}

void CStavAvsVariabView::BindControls()
{
    CKsRecord* root = RootOf(GetDocument());
    m_SpanInfo.SetSpan(GetSpan(0));
    m_FormData.BindControl(spanLengthId, &m_SpanInfo, 0);
    CSpreadControl& control = m_pTable->Control();
    control.SetSpreadInfo(&m_Segments);
    m_Segments.SetSpan(GetSpan(0));
    m_Segments.SetUpTable(control, root);
    QFont small = m_pTable->font();
    small.setPointSize(8);
    m_pTable->setFont(small);
    for (int col = 1; col <= 5; ++col)
        m_pTable->SetColWidth(col, 6.54);
    for (int col = 3; col <= 5; ++col)
        m_pTable->SetCellType(col, KsGrid::typeCombo);
    m_pTable->horizontalHeader()->setMinimumHeight(21);
    m_Geometries.Watch(root, KsList::geometries);
    ShowSpan(0);
}

void CStavAvsVariabView::ShowSpan(int n)
{
    CTBasKBSnittAlfaView::ShowSpan(n);
    m_Segments.SetSpan(GetSpan(n));
    m_pNumber->setText(QString::number(n + 1));
    m_pTable->Control().Refresh();
}

int CStavAvsVariabView::ShowObject(CKsChangeView* view)
{
    auto* span = view ? dynamic_cast<CStavKsElem*>(view->GetDataSource()) : nullptr;
    CKsRecordList* spans = KsModel::RootList(RootOf(GetDocument()), KsList::spans);
    if (!span || !spans)
        return CTBasKBSnittAlfaView::ShowObject(view);
    ShowSpan(spans->IndexOf(span));
    return 1;
}

void KsRegisterBeamGeometryForms()
{
    KsViewRegistry::Register("CGenGeomListView", [](QWidget* parent) { return new CGenGeomListView(parent); });
    KsViewRegistry::Register("CGenGeomView", [](QWidget* parent) { return new CGenGeomView(parent); });
    KsViewRegistry::Register("CSoylGeomListView", [](QWidget* parent) { return new CSoylGeomListView(parent); });
    KsViewRegistry::Register("CSoylOpplKsView", [](QWidget* parent) { return new CSoylOpplKsView(parent); });
    KsViewRegistry::Register("CStavAvsVariabView", [](QWidget* parent) { return new CStavAvsVariabView(parent); });
}
