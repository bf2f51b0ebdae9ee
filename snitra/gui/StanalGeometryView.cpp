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
#include "ProfileDialogs.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"
#include "ProLibApp.h"
#include "QtPainterDevice.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StlProfil.h"
#include "SteelNeighbours.h"

#include <QAction>
#include <functional>
#include <QItemSelectionModel>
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

void CProfilGeomGrafView::OnInitialUpdate(CTovDocument* document)
{
    SetDocument(document);
    CStalAnalyseKsRec* root = RootOf(document);
    CStalGeomAnalRec* geometry = root ? root->GetGeometry() : nullptr;
    if (!geometry)
        return;
    BindRecord(root, geometry);
    MapColumn(CStalGeomKsRec::fieldProfile, 0);
    MapColumn(CStalGeomKsRec::fieldPrincipalAxes, 1);
    for (int column = 0; column < 2; ++column)
        GetBinding()->ConnectColumn(column, std::make_unique<CKsWndDestination>(this, column));
    TakeGeometryProfile();
}

void CProfilGeomGrafView::TakeGeometryProfile()
{
    CKsRecord* profile = nullptr;
    if (GetBinding() && GetBinding()->GetMainSource())
        GetBinding()->GetCellReference(profile, 0, 0);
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
    if (GetBinding() && GetBinding()->GetMainSource())
        GetBinding()->GetCellBool(principal, 1, 0);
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
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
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
    m_pTree->onCommand = [this](int command) { OnCommand(command); };
    m_pTree->isCommandEnabled = [this](int command) { return IsCommandEnabled(command); };
    m_pTree->commandText = [this](int command) { return CommandText(command); };
    m_pTreeViewport = m_pTree->viewport();
    m_pTreeViewport->installEventFilter(this);
    grid->addWidget(m_pTree, 0, 4, row, 1);
    grid->setColumnStretch(4, 1);
    form->resize(760, 420);
}

CStalGeometriView::~CStalGeometriView()
{
    if (m_pTreeViewport)
        m_pTreeViewport->removeEventFilter(this);
    m_pTreeViewport = nullptr;
    DestroyForm();
}

CStalAnalyseKsRec* CStalGeometriView::GetRoot() const { return RootOf(GetDocument()); }

bool CStalGeometriView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && m_pTree && watched == m_pTreeViewport) {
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
    CKsChangeView* choiceRoot = root ? root->GetChangeView(7, false) : nullptr;
    // The document's hierarchy keeps (and deletes) the choice tree's root view.
    if (CKsChangeView* top = GetDocument() ? GetDocument()->GetTreeRoot() : nullptr;
        top && choiceRoot && !choiceRoot->GetParent() && choiceRoot != top)
        top->InsertChild(choiceRoot, nullptr);
    m_pTree->Build(choiceRoot, tables);
    connect(m_pTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateCommands(); });
    SelectProfileInTree();
    RefreshStates();
    UpdateCommands();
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
    SelectProfileInTree(profile);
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
    for (QAction* action : m_pBar->actions())
        action->setEnabled(IsCommandEnabled(action->objectName().toInt()));
}

bool CStalGeometriView::SelectProfileInTree(CProLibProfil* row)
{
    if (!row) {
        CStalAnalyseKsRec* root = GetRoot();
        CStalGeomAnalRec* geometry = root ? root->GetGeometry() : nullptr;
        KsProfileCopyRoot* copies = geometry ? KsProfileCopyRootOf(geometry) : nullptr;
        row = copies && geometry->GetProfile() ? copies->FindProfileInTables(geometry->GetProfile()) : nullptr;
    }
    if (!row)
        return false;
    std::function<KsTreeItem(KsTreeItem)> find = [&](KsTreeItem item) -> KsTreeItem {
        for (; item; item = m_pTree->GetNextSiblingItem(item)) {
            CKsChangeView* view = m_pTree->GetItemChangeView(item);
            if (view && view->GetDataSource() == row)
                return item;
            if (const KsTreeItem found = find(m_pTree->GetChildItem(item)))
                return found;
        }
        return 0;
    };
    const KsTreeItem item = find(m_pTree->GetRootItem());
    if (item)
        m_pTree->SelectItem(item);
    return item != 0;
}

CProLibProfilTabellHolder* CStalGeometriView::GetSelectedTable() const
{
    CKsChangeView* view = m_pTree->GetItemChangeView(m_pTree->GetSelectedItem());
    CKsDataSource* source = view ? view->GetDataSource() : nullptr;
    if (auto* holder = dynamic_cast<CProLibProfilTabellHolder*>(source))
        return holder;
    auto* row = dynamic_cast<CProLibProfil*>(source);
    auto* table = row ? dynamic_cast<CProLibProfilTabell*>(row->GetOwnerList()) : nullptr;
    return table ? table->GetHolder() : nullptr;
}

namespace {
bool mayEdit(CKsRecord* record)
{
    auto* library = record ? dynamic_cast<CProLibProfilKjoringRec*>(record->GetRoot()) : nullptr;
    return library && library->CanEdit();
}

CKsProLibProfilDoc* tableDocumentOf(CKsRecord* record)
{
    return record ? dynamic_cast<CKsProLibProfilDoc*>(record->GetDocument()) : nullptr;
}

bool tablesHidden()
{
    CKsProLibAppCore* app = CKsProLibAppCore::Current();
    return app && app->AreTablesHidden();
}
}  // namespace

bool CStalGeometriView::IsCommandEnabled(int command) const
{
    switch (command) {
    case cmdEdit: {
        CStalAnalyseKsRec* root = GetRoot();
        CStlProfil* profile = root && root->GetGeometry() ? root->GetGeometry()->GetSteelProfile() : nullptr;
        return profile && profile->CanEdit();
    }
    case cmdUse: return GetSelectedProfile() != nullptr;
    case cmdNewProfileIn: return mayEdit(GetSelectedTable());
    case cmdEditProfile:
    case cmdRemoveProfile: return mayEdit(GetSelectedProfile());
    case CGeomValgTreeCtrl::cmdOpenBuiltUp: {
        CKsProLibAppCore* app = CKsProLibAppCore::Current();
        return app && app->IsCommandEnabled(command);
    }
    default: return true;
    }
}

std::string CStalGeometriView::CommandText(int command) const
{
    if (command == cmdNewProfileIn) {
        CProLibProfilTabellHolder* holder = GetSelectedTable();
        if (!holder)
            return {};
        // The standard table's title for a table kind, else its shape group's.
        const int kind = holder->GetKind();
        auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(holder->GetParentRecord());
        const std::string name = kind >= 0 ? KsStringTable::Load(KsProfileKey::idTableTitle + kind)
                                 : group ? KsStringTable::Load(KsProfileKey::idGroupTitle + group->GetGroupType())
                                         : std::string();
        return KsStringTable::Load(idNewProfileIn) + name;
    }
    if (command == cmdEditProfile || command == cmdRemoveProfile) {
        CProLibProfil* profile = GetSelectedProfile();
        if (!profile)
            return {};
        return KsStringTable::Load(command == cmdEditProfile ? idEditProfile : idRemoveProfile)
               + profile->GetFieldString(0);
    }
    return {};
}

void CStalGeometriView::OnCommand(int command)
{
    if (!IsCommandEnabled(command))
        return;
    CProLibProfil* made = nullptr;
    switch (command) {
    case cmdUse: UseProfile(GetSelectedProfile()); break;
    case cmdEdit: {
        // The linked profile's own dialog, owned by this document; nothing is stored on return.
        CStlProfil* profile = GetRoot()->GetGeometry()->GetSteelProfile();
        std::unique_ptr<CKsDialog> dialog(profile->CreateInputDialog());
        if (!dialog)
            dialog.reset(profile->CreateGeometryDialog());
        if (auto* input = dynamic_cast<CProLibProfilDialog*>(dialog.get())) {
            input->SetRecord(profile);
            input->SetDocument(GetDocument());
            input->exec();
        }
        break;
    }
    case cmdNewProfile:
        if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
            made = app->NewBuiltUpProfile();
        break;
    case CGeomValgTreeCtrl::cmdOpenBuiltUp:
        // The application's "&Åpne eksisterende profiler": the last built-up table.
        if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
            app->OnCommand(command);
        break;
    case cmdNewProfileIn: {
        CProLibProfilTabellHolder* holder = GetSelectedTable();
        CKsProLibProfilDoc* table = tableDocumentOf(holder);
        CProLibProfilTabell* list = holder ? holder->GetTable() : nullptr;
        made = table ? table->AddNewProfile(list) : nullptr;
        // The new row's input dialog: cancelled, the row goes again.
        if (made && table->editProfile && !table->editProfile(made)) {
            table->RemoveProfile(list, made);
            made = nullptr;
        }
        break;
    }
    case cmdEditProfile: {
        CProLibProfil* profile = GetSelectedProfile();
        CKsProLibProfilDoc* table = tableDocumentOf(profile);
        if (table && (!table->editProfile || table->editProfile(profile)))
            made = profile;
        break;
    }
    case cmdRemoveProfile: {
        CProLibProfil* profile = GetSelectedProfile();
        CKsProLibProfilDoc* table = tableDocumentOf(profile);
        if (table)
            table->RemoveProfile(dynamic_cast<CProLibProfilTabell*>(profile->GetOwnerList()), profile);
        break;
    }
    default: break;
    }
    // While the tables are hidden the new or edited profile is taken for the section.
    if (made && tablesHidden())
        UseProfile(made);
    UpdateCommands();
}

std::intptr_t CStalGeometriView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The choice tree follows the profile tables as they open and close.
    if (m_pTree->OnTableMessage(message, lParam)) {
        UpdateCommands();
        return 0;
    }
    const std::intptr_t answer = CTovAlfaFormView::OnViewMessage(message, wParam, lParam);
    if (message == KsViewMsg::setModified || message == KsViewMsg::showDataAgain || message == KsViewMsg::bulkChangeEnded)
        RefreshStates();
    // A profile linked by a paste, an undo or a redo: its row is selected in the choice tree.
    if ((message == KsViewMsg::profileLinked && wParam) || message == KsViewMsg::bulkChangeEnded
        || message == KsViewMsg::updateAllViews) {
        SelectProfileInTree();
        UpdateCommands();
    }
    return answer;
}
