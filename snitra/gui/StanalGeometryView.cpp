#include "StanalGeometryView.h"

#include "ClientDCDrawing.h"
#include "FormRules.h"
#include "GeomValgTreeCtrl.h"
#include "KsControls.h"
#include "KsDestinations.h"
#include "KsRecordList.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "KsTegneInfo.h"
#include "StanalSketches.h"
#include "KsWinApp.h"
#include "ProLibWinApp.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"
#include "QtPainterDevice.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StlProfil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

namespace {
CStalAnalyseKsRec* RootOf(CTovDocument* document)
{
    auto* stalana = dynamic_cast<CKsStalanaDoc*>(document);
    return stalana ? stalana->GetAnalRoot() : nullptr;
}
}

// The graphic pane ---------------------------------------------------------------------------------

CProfilGeomGrafView::CProfilGeomGrafView(QWidget* parent) : CProLibGrafView(parent)
{
    setObjectName(QStringLiteral("CProfilGeomGrafView"));
}

CProfilGeomGrafView::~CProfilGeomGrafView()
{
    m_pInfo.reset();
}

void CProfilGeomGrafView::OnInitialUpdate(CTovDocument* document)
{
    SetDocument(document);
    CStalAnalyseKsRec* root = RootOf(document);
    CStalGeomAnalRec* geometry = root ? root->GetGeometry() : nullptr;
    if (!geometry)
        return;
    m_pInfo = std::make_unique<CKsSpreadInfo>();
    m_pInfo->SetOwnerWindow(this);
    m_pInfo->SetOwner(root);
    m_pInfo->SetColumn(0, CStalGeomKsRec::fieldProfile, -1, nullptr);
    m_pInfo->SetColumn(1, CStalGeomKsRec::fieldPrincipalAxes, -1, nullptr);
    m_pInfo->SetMainSource(geometry);
    for (int column = 0; column < 2; ++column)
        m_pInfo->ConnectColumn(column, std::make_unique<CKsWndDestination>(this, column));
    TakeGeometryProfile();
}

void CProfilGeomGrafView::TakeGeometryProfile()
{
    CKsRecord* profile = nullptr;
    if (m_pInfo && m_pInfo->GetMainSource())
        m_pInfo->GetCellReference(profile, 0, 0);
    SetProfile(profile);
}

int CProfilGeomGrafView::ShowObject(CKsChangeView* view)
{
    if (!view) {
        SetProfile(nullptr);
        return 0;
    }
    if (auto* profile = dynamic_cast<CProLibProfil*>(view->GetDataSource())) {
        SetProfile(profile);
        return 1;
    }
    return 0;
}

std::intptr_t CProfilGeomGrafView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == KsViewMsg::cellChanged || (message == KsViewMsg::profileLinked && wParam)) {
        TakeGeometryProfile();
        repaint();
        return 0;
    }
    return CProLibGrafView::OnViewMessage(message, wParam, lParam);
}

void CProfilGeomGrafView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_pProfile)
        return;
    std::int32_t principal = 0;
    if (m_pInfo && m_pInfo->GetMainSource())
        m_pInfo->GetCellBool(principal, 1, 0);
    QtPainterDevice device(&painter);
    CClientDCDrawing drawing(&device, false);
    drawing.m_rotation = 0;
    m_pProfile->Draw(&drawing, principal ? 1 : 0);
    drawing.m_rotation = -1;
    ++m_nDraws;
}

// The form -----------------------------------------------------------------------------------------

CStalGeometriView::CStalGeometriView(QWidget* parent) : CTovAlfaFormView(templateId, true, parent)
{
    SetHelpContextId(0x20000 + templateId);
    SetSketchInfo(std::make_unique<CStalAnalTegneinfoKraft>(), 1676);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    m_pBar = new QToolBar(form);
    m_pBar->setObjectName(QStringLiteral("59401"));
    for (auto [command, text] : {std::pair{int(cmdEdit), "Editere objekt"}, std::pair{int(cmdUse), "Bruk objekt"},
                                 std::pair{int(cmdNewProfile), "Nytt profil"}}) {
        QAction* action = m_pBar->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::number(command));
        connect(action, &QAction::triggered, this, [this, command] {
            // The profile's own dialog (26043) and a new built-up profile (26216) belong to the
            // profile layers' dialogs.
            if (command == cmdUse)
                UseProfile(GetSelectedProfile());
            UpdateCommands();
        });
    }
    grid->addWidget(m_pBar, 0, 0, 1, 4);
    auto* name = new QLineEdit(form);
    KsSetControlId(name, idName);
    name->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Valgt profil for dette tverrsnitt"), form), 1, 0);
    grid->addWidget(name, 1, 1, 1, 3);
    int row = 2;
    auto editRow = [&](int checkId, const char* checkText, int editId, const char* label, const char* unit) {
        if (checkId) {
            auto* box = new QCheckBox(QString::fromUtf8(checkText), form);
            KsSetControlId(box, checkId);
            grid->addWidget(box, row, 0);
        }
        if (editId) {
            auto* edit = new QLineEdit(form);
            KsSetControlId(edit, editId);
            grid->addWidget(new QLabel(QString::fromUtf8(label), form), row, 1);
            grid->addWidget(edit, row, 2);
            grid->addWidget(new QLabel(QString::fromUtf8(unit), form), row, 3);
        }
        ++row;
    };
    editRow(0, "", idLength, "L", "mm");
    editRow(idBucklingY, "Knek. Y", idLky, "Lky", "mm");
    editRow(idBucklingZ, "Knek. Z", idLkz, "Lkz", "mm");
    editRow(idLT, "Vip.", idLlt, "Llt", "mm");
    editRow(idTorsional, "Torsj.knek.", idLkt, "Lkt", "mm");
    editRow(idEndPosts, "Stiv.E", idStiffeners, "Stiv.cc", "mm");
    editRow(idPrincipal, "Bruk U og V", 0, "", "");
    m_pTree = new CGeomValgTreeCtrl(form);
    KsSetControlId(m_pTree, idTree);
    m_pTree->setHeaderHidden(true);
    m_pTree->onCommand = [this](int command) {
        if (command == cmdUse)
            UseProfile(GetSelectedProfile());
    };
    m_pTree->isCommandEnabled = [this](int command) { return command != cmdUse || GetSelectedProfile() != nullptr; };
    m_pTree->viewport()->installEventFilter(this);
    grid->addWidget(m_pTree, 0, 4, row, 1);
    grid->setColumnStretch(4, 1);
    form->resize(760, 420);
}

CStalGeometriView::~CStalGeometriView()
{
    DestroyForm();
}

CStalAnalyseKsRec* CStalGeometriView::GetRoot() const { return RootOf(GetDocument()); }

bool CStalGeometriView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pTree && watched == m_pTree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index = m_pTree->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (const KsTreeItem item = m_pTree->GetModel()->ItemAt(index)) {
            m_pTree->SelectItem(item);
            // A table or the library item takes nothing.
            if (CProLibProfil* profile = GetSelectedProfile()) {
                UseProfile(profile);
                return true;
            }
        }
    }
    return CTovAlfaFormView::eventFilter(watched, event);
}

void CStalGeometriView::OnInitialUpdate()
{
    CTovAlfaFormView::OnInitialUpdate();
    CStalAnalyseKsRec* root = GetRoot();
    std::vector<CKsStalProfilDoc*> tables;
    if (auto* app = dynamic_cast<CKsStalWinApp*>(CKsWinApp::Instance()))
        tables = app->GetProfileApp().GetProfileDocuments();
    m_pTree->Build(root ? root->GetChangeView(7, false) : nullptr, tables);
    RefreshStates();
}

void CStalGeometriView::BindControls()
{
    if (!m_Info.Bind(GetRoot()))
        return;
    using G = CStalGeomKsInfo;
    const std::pair<int, int> controls[] = {
        {idName, G::colName}, {idLength, G::colLength}, {idBucklingY, G::colBucklingY}, {idLky, G::colLky},
        {idBucklingZ, G::colBucklingZ}, {idLkz, G::colLkz}, {idLT, G::colLT}, {idLlt, G::colLlt},
        {idTorsional, G::colTorsional}, {idLkt, G::colLkt}, {idEndPosts, G::colEndPosts},
        {idStiffeners, G::colStiffeners}, {idPrincipal, G::colPrincipal}};
    for (auto [id, column] : controls)
        m_FormData.BindControl(id, &m_Info, column);
}

CProLibProfil* CStalGeometriView::GetSelectedProfile() const
{
    CKsChangeView* view = m_pTree->GetItemChangeView(m_pTree->GetSelectedItem());
    return view ? dynamic_cast<CProLibProfil*>(view->GetDataSource()) : nullptr;
}

bool CStalGeometriView::UseProfile(CProLibProfil* profile)
{
    if (!profile || !GetDocument())
        return false;
    const bool used = KsUseProfile(GetDocument(), profile);
    // The record may have been replaced by one of the profile's shape.
    m_Info.Bind(GetRoot());
    m_FormData.RefreshControls();
    RefreshStates();
    UpdateCommands();
    return used;
}

void CStalGeometriView::RefreshStates()
{
    CStalAnalyseKsRec* root = GetRoot();
    CStalAnalStavElem* member = root ? root->GetMember() : nullptr;
    CStalGeomAnalRec* geometry = root ? root->GetGeometry() : nullptr;
    if (!member || !geometry)
        return;
    CStlProfil* profile = geometry->GetSteelProfile();
    using S = CStalStavKsElem;
    const auto c = KsStanalForms::GeometryFormControls(
        member->GetFieldInt(S::fieldBucklingY), member->GetFieldInt(S::fieldBucklingZ),
        member->GetFieldInt(S::fieldLateralTorsional), member->GetFieldInt(14),
        profile && profile->UsesPrincipalAxes());
    auto set = [this](int id, bool on) {
        if (QWidget* w = GetForm()->findChild<QWidget*>(QString::number(id)))
            w->setEnabled(on);
    };
    set(idLky, c.lky);
    set(idLkz, c.lkz);
    set(idLlt, c.llt);
    set(idLkt, c.lkt);
    if (QWidget* w = GetForm()->findChild<QWidget*>(QString::number(idPrincipal)))
        w->setVisible(c.principalAxesShown);
}

void CStalGeometriView::UpdateCommands()
{
    CStalAnalyseKsRec* root = GetRoot();
    CStalGeomAnalRec* geometry = root ? root->GetGeometry() : nullptr;
    for (QAction* action : m_pBar->actions()) {
        const int command = action->objectName().toInt();
        if (command == cmdUse)
            action->setEnabled(GetSelectedProfile() != nullptr);
        else if (command == cmdEdit)
            action->setEnabled(geometry && geometry->GetSteelProfile() && geometry->GetSteelProfile()->CanEdit());
    }
}

std::intptr_t CStalGeometriView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CTovAlfaFormView::OnViewMessage(message, wParam, lParam);
    if (message == KsViewMsg::setModified || message == KsViewMsg::showDataAgain || message == KsViewMsg::bulkChangeEnded)
        RefreshStates();
    return answer;
}
