#include "StalGeometriKBView.h"

#include "ClientDCDrawing.h"
#include "KsControls.h"
#include "KsDestinations.h"
#include "KsFormControls.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsTegneInfo.h"
#include "KsUndo.h"
#include "KsViewRegistry.h"
#include "KsWinApp.h"
#include "ProLibApp.h"
#include "ProfileDialogs.h"
#include "ProfileLibrary.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"
#include "QtPainterDevice.h"
#include "StaalBjelkeKsRec.h"
#include "StlProfil.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

namespace {
constexpr int choiceRootIndex = 6;   // the run record as the root of the profile choice tree
constexpr int choiceTreeIndex = 1;   // a profile table's items in a choice tree

CStaalBjelkeKsRec* rootOf(CTovDocument* document)
{
    return document ? AsStaalBjelkeKsRec(document->GetRootRecord()) : nullptr;
}

CProLibProfilKjoringRec* libraryOf(CKsRecord* record)
{
    return record ? dynamic_cast<CProLibProfilKjoringRec*>(record->GetRoot()) : nullptr;
}

CKsProLibProfilDoc* tableDocumentOf(CKsRecord* record)
{
    return record ? dynamic_cast<CKsProLibProfilDoc*>(record->GetDocument()) : nullptr;
}
}  // namespace

// The choice tree ------------------------------------------------------------------------------------

bool CStalGeomValgTreeCtrl::LoadContextMenu(QMenu* menu)
{
    const bool loaded = CGeomValgTreeCtrl::LoadContextMenu(menu);
    if (menuText)
        for (QAction* action : menu->actions()) {
            const QString text = action->isSeparator() ? QString() : menuText(action->objectName().toInt());
            if (!text.isEmpty())
                action->setText(text);
        }
    return loaded;
}

int CStalGeomValgTreeCtrl::OnSelectObject(KsTreeItem oldItem, KsTreeItem newItem)
{
    const int result = CGeomValgTreeCtrl::OnSelectObject(oldItem, newItem);
    if (selectionChanged)
        selectionChanged();
    return result;
}

// The form ---------------------------------------------------------------------------------------------

CStalGeometriKBView::CStalGeometriKBView(QWidget* parent) : CBasGeomView(formId, true, parent)
{
    SetHelpContextId(helpContextId);
    SetSketchInfo(std::make_unique<CTegneInfo>(), sketchId);
    QWidget* form = GetForm();
    auto* grid = new QGridLayout(form);
    auto* box = new QGroupBox(form);
    KsSetControlId(box, CListOrItemView::navigationBoxId);
    box->setFixedWidth(34);
    grid->addWidget(box, 0, 0, 6, 1, Qt::AlignTop);

    auto* name = new QLineEdit(form);
    KsSetControlId(name, idName);
    auto* nameLabel = new QLabel(QStringLiteral("Valgt profil for dette tverrsnitt"), form);
    nameLabel->setBuddy(name);
    grid->addWidget(nameLabel, 0, 1, 1, 2);
    grid->addWidget(name, 1, 1, 1, 2);
    auto* standard = new QCheckBox(QStringLiteral("Bruk som standard"), form);
    KsSetControlId(standard, idStandard);
    grid->addWidget(standard, 2, 1, 1, 2);
    m_pRotation = new QComboBox(form);
    KsSetControlId(m_pRotation, idRotation);
    auto* rotationLabel = new QLabel(QStringLiteral("Rotasjon om lengdeaksen"), form);
    rotationLabel->setBuddy(m_pRotation);
    grid->addWidget(rotationLabel, 3, 1);
    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(m_pRotation);
    rotationRow->addWidget(new QLabel(QStringLiteral("Grader"), form));
    grid->addLayout(rotationRow, 3, 2);
    m_pPrincipal = new QCheckBox(QStringLiteral("Bruk U og V"), form);
    KsSetControlId(m_pPrincipal, idPrincipal);
    grid->addWidget(m_pPrincipal, 4, 1, 1, 2);

    m_pTree = new CStalGeomValgTreeCtrl(form);
    KsSetControlId(m_pTree, idTree);
    m_pTree->setHeaderHidden(true);
    m_pTree->onCommand = [this](int command) { OnCommand(command); };
    m_pTree->isCommandEnabled = [this](int command) { return IsCommandEnabled(command); };
    m_pTree->menuText = [this](int command) { return CommandText(command); };
    m_pTree->selectionChanged = [this] { UpdateNavigation(); };
    m_pTree->viewport()->installEventFilter(this);
    grid->addWidget(m_pTree, 0, 3, 6, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    form->resize(640, 360);
    // Room for the seven buttons of the navigation bar.
    form->setMinimumHeight(330);
}

CStalGeometriKBView::~CStalGeometriKBView()
{
    m_FormData.ReleaseControls();
}

bool CStalGeometriKBView::TablesHidden() const
{
    CKsProLibAppCore* app = CKsProLibAppCore::Current();
    return !app || app->AreTablesHidden();
}

void CStalGeometriKBView::OnInitialUpdate()
{
    if (m_bInitialised)
        return;
    CBasGeomView::OnInitialUpdate();
    // The navigation bar's seventh button takes the selected profile.
    if (QAction* use = GetNavigationAction(cmdUse))
        connect(use, &QAction::triggered, this, [this] {
            OnCommand(cmdUse);
            UpdateNavigation();
        });
    CStaalBjelkeKsRec* root = rootOf(GetDocument());
    CKsChangeView* choiceRoot = root ? root->GetChangeView(choiceRootIndex, false) : nullptr;
    // The document's tree hierarchy keeps the choice tree's root link, as it keeps the others.
    CKsChangeView* top = choiceRoot ? GetDocument()->GetTreeRoot() : nullptr;
    if (top && choiceRoot != top && !choiceRoot->GetParent())
        top->InsertChild(choiceRoot, nullptr);
    CKsProLibAppCore* app = CKsProLibAppCore::Current();
    m_pTree->Build(choiceRoot, app ? app->GetProfileDocuments() : std::vector<CKsStalProfilDoc*>{});
    // A form without any table gets the default one (its hint then fills the tree).
    if (app && app->GetProfileDocuments().empty())
        app->OpenDefaultProfileTable();
    SelectGeometryProfile();
    UpdateNavigation();
}

void CStalGeometriKBView::BindControls()
{
    m_Info.SetOwner(GetDocument() ? GetDocument()->GetRootRecord() : nullptr);
    m_Info.SetGeometry(nullptr);
    if (auto* combo = m_pRotation->findChild<CListComboBox*>()) {
        combo->SetStoreIndex(true);
        for (int quarter = 0; quarter < 4; ++quarter)
            combo->AddItem(quarter, std::to_string(90 * quarter));
    }
    m_FormData.BindControl(idName, &m_Info, CStalGeomKBInfo::colName);
    m_FormData.BindControl(idStandard, &m_Info, CStalGeomKBInfo::colDefault);
    m_FormData.BindControl(idRotation, &m_Info, CStalGeomKBInfo::colRotation);
    m_FormData.BindControl(idPrincipal, &m_Info, CStalGeomKBInfo::colPrincipalAxes);
}

int CStalGeometriKBView::ShowObject(CKsChangeView* view)
{
    auto* geometry = view ? dynamic_cast<CStalGeomKBRec*>(view->GetDataSource()) : nullptr;
    if (!geometry)
        return CBasGeomView::ShowObject(view);
    m_Info.SetGeometry(geometry);
    m_FormData.RefreshControls();
    SelectGeometryProfile();
    UpdateNavigation();
    return 1;
}

void CStalGeometriKBView::FocusDefaultName()
{
    FocusNameEdit(GetForm()->findChild<QLineEdit*>(QString::number(idName)), GetGeometry(), CTGeomKsRec::fieldName);
}

CProLibProfil* CStalGeometriKBView::GetSelectedProfile() const
{
    CKsChangeView* view = m_pTree->GetItemChangeView(m_pTree->GetSelectedItem());
    return view ? dynamic_cast<CProLibProfil*>(view->GetDataSource()) : nullptr;
}

CProLibProfilTabellHolder* CStalGeometriKBView::GetSelectedTable() const
{
    CKsChangeView* view = m_pTree->GetItemChangeView(m_pTree->GetSelectedItem());
    CKsDataSource* source = view ? view->GetDataSource() : nullptr;
    if (auto* holder = dynamic_cast<CProLibProfilTabellHolder*>(source))
        return holder;
    // A profile remembers the table it belongs to.
    auto* profile = dynamic_cast<CProLibProfil*>(source);
    CKsRecordList* table = profile ? profile->GetOwnerList() : nullptr;
    return table ? dynamic_cast<CProLibProfilTabellHolder*>(table->GetOwnerRecord()) : nullptr;
}

void CStalGeometriKBView::UpdatePrincipalAxes()
{
    m_pPrincipal->setVisible(m_Info.UsesPrincipalAxes());
}

void CStalGeometriKBView::SelectGeometryProfile()
{
    CStalGeomKBRec* geometry = GetGeometry();
    CProLibProfil* copy = geometry ? geometry->GetProfile() : nullptr;
    CProLibProfil* row = copy ? KsOpenProfileLibraries::FindProfile(copy) : nullptr;
    CKsChangeView* view = row ? row->GetChangeView(choiceTreeIndex, true) : nullptr;
    if (const KsTreeItem item = view ? m_pTree->FindItemByChangeView(view) : 0)
        m_pTree->SelectItem(item);
    UpdatePrincipalAxes();
}

bool CStalGeometriKBView::TakeProfile(CProLibProfil* profile)
{
    CStalGeomKBRec* geometry = GetGeometry();
    CTovDocument* document = GetDocument();
    if (!geometry || !profile || !document)
        return false;
    ReleaseFocus();
    CStalGeomKBRec* holder = KsChooseGeometryProfile(document, geometry, profile);
    // The record may have been replaced by one of the profile's shape.
    m_Info.SetGeometry(holder ? holder : m_Info.GetGeometry());
    m_FormData.RefreshControls();
    UpdatePrincipalAxes();
    UpdateNavigation();
    return holder != nullptr;
}

bool CStalGeometriKBView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pTree && watched == m_pTree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex index = m_pTree->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (const KsTreeItem item = m_pTree->GetModel()->ItemAt(index)) {
            m_pTree->SelectItem(item);
            if (CProLibProfil* profile = GetSelectedProfile()) {
                TakeProfile(profile);
                return true;
            }
        }
    }
    return CBasGeomView::eventFilter(watched, event);
}

bool CStalGeometriKBView::OnUpdateNavigate(int command)
{
    if (command == cmdUse)
        return IsCommandEnabled(cmdUse);
    if (command == cmdEdit)
        return IsCommandEnabled(cmdEdit);
    return CBasGeomView::OnUpdateNavigate(command);
}

bool CStalGeometriKBView::IsCommandEnabled(int command)
{
    switch (command) {
    case cmdUse: return GetGeometry() && GetSelectedProfile();
    case cmdEdit: {
        CStalGeomKBRec* geometry = GetGeometry();
        CStlProfil* profile = geometry ? geometry->GetSteelProfile() : nullptr;
        return profile && profile->CanEdit();
    }
    case cmdNewProfileIn: {
        CProLibProfilKjoringRec* library = libraryOf(GetSelectedTable());
        return library && library->CanEdit();
    }
    case cmdEditProfile:
    case cmdRemoveProfile: {
        CProLibProfil* profile = GetSelectedProfile();
        return profile && profile->CanEditLibrary();
    }
    case cmdNewAnyProfile: return CKsProLibAppCore::Current() != nullptr;
    default: return false;
    }
}

QString CStalGeometriKBView::CommandText(int command)
{
    switch (command) {
    case cmdNewProfileIn: {
        CProLibProfilTabellHolder* table = GetSelectedTable();
        return table ? QStringLiteral("Nytt profil i ") +
                           QString::fromStdString(table->GetFieldString(CProLibProfilTabellHolder::fieldTitle))
                     : QString();
    }
    case cmdEditProfile:
    case cmdRemoveProfile: {
        CProLibProfil* profile = GetSelectedProfile();
        if (!profile)
            return {};
        const QString name = QString::fromStdString(profile->GetFieldString(CProLibProfil::fieldName));
        return (command == cmdEditProfile ? QStringLiteral("Editer profil ") : QStringLiteral("Fjern profil ")) + name;
    }
    default: return {};
    }
}

void CStalGeometriKBView::OnCommand(int command)
{
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case cmdUse: TakeProfile(GetSelectedProfile()); break;
    case cmdEdit: {
        CStalGeomKBRec* geometry = GetGeometry();
        CStlProfil* profile = geometry ? geometry->GetSteelProfile() : nullptr;
        std::unique_ptr<CKsDialog> dialog(profile ? profile->CreateGeometryDialog() : nullptr);
        if (auto* section = dynamic_cast<CProLibProfilDialog*>(dialog.get())) {
            section->SetRecord(profile);
            section->SetDocument(GetDocument());
            section->exec();
        }
        break;
    }
    case cmdNewAnyProfile: {
        CProLibProfil* made = CKsProLibAppCore::Current()->NewBuiltUpProfile();
        if (made && TablesHidden())
            TakeProfile(made);
        break;
    }
    case cmdNewProfileIn: {
        CProLibProfilTabellHolder* table = GetSelectedTable();
        CKsProLibProfilDoc* document = tableDocumentOf(table);
        CProLibProfil* made = document ? document->AddNewProfile(table->GetTable()) : nullptr;
        if (!made)
            break;
        // With the tables shown the new row waits in its table's window.
        if (!TablesHidden()) {
            CKsProLibAppCore::Current()->GetHost().ActivateFrames(document);
            break;
        }
        // The new row's input dialog; cancelling it takes the row away again.
        if (document->editProfile && !document->editProfile(made)) {
            document->RemoveProfile(table->GetTable(), made);
            break;
        }
        TakeProfile(made);
        break;
    }
    case cmdEditProfile: {
        CProLibProfil* profile = GetSelectedProfile();
        CKsProLibProfilDoc* document = tableDocumentOf(profile);
        if (!document)
            break;
        if (!TablesHidden()) {
            CKsProLibAppCore::Current()->GetHost().ActivateFrames(document);
            break;
        }
        if (!document->editProfile || document->editProfile(profile))
            TakeProfile(profile);
        break;
    }
    case cmdRemoveProfile: {
        CProLibProfil* profile = GetSelectedProfile();
        CProLibProfilTabellHolder* table = GetSelectedTable();
        if (CKsProLibProfilDoc* document = tableDocumentOf(profile); document && table)
            document->RemoveProfile(table->GetTable(), profile);
        break;
    }
    default: break;
    }
    UpdateNavigation();
}

std::intptr_t CStalGeometriKBView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == CKsProLibAppCore::hintTableClosed) {
        m_pTree->RemoveTable(dynamic_cast<CKsStalProfilDoc*>(reinterpret_cast<CTovDocument*>(lParam)));
        // The remembered table and profile go with it.
        m_pTree->SelectItem(m_pTree->GetRootItem());
        UpdateNavigation();
        return 0;
    }
    if (message == CKsProLibAppCore::hintTableOpened) {
        m_pTree->AddTable(dynamic_cast<CKsStalProfilDoc*>(reinterpret_cast<CTovDocument*>(lParam)));
        SelectGeometryProfile();
        UpdateNavigation();
        return 0;
    }
    switch (message) {
    case KsViewMsg::calcBegins: m_bCalculating = true; break;
    case KsViewMsg::calcEnded: m_bCalculating = false; break;
    case KsViewMsg::refresh:
        // Tree images wait while a calculation runs.
        if (wParam && !m_bCalculating) {
            auto* view = reinterpret_cast<CKsChangeView*>(lParam);
            if (!view)
                m_pTree->RefreshAllImages();
            else if (const KsTreeItem item = m_pTree->FindItemByChangeView(view))
                m_pTree->RefreshImage(item, false);
        }
        break;
    default: break;
    }
    const std::intptr_t answer = CBasGeomView::OnViewMessage(message, wParam, lParam);
    if ((message == KsViewMsg::setModified && wParam &&
         reinterpret_cast<QWidget*>(lParam) == GetForm()->findChild<QWidget*>(QString::number(idName))) ||
        message == KsViewMsg::updateAllViews)
        SelectGeometryProfile();
    else if (message == KsViewMsg::bulkChangeEnded || message == KsViewMsg::dataChangedInBulk)
        UpdatePrincipalAxes();
    return answer;
}

// The graphic pane -----------------------------------------------------------------------------------

CProfilGeomKBGrafView::CProfilGeomKBGrafView(QWidget* parent) : CProLibGrafView(parent)
{
    setObjectName(QStringLiteral("CProfilGeomKBGrafView"));
}

CProfilGeomKBGrafView::~CProfilGeomKBGrafView()
{
    m_Info.Disconnect();
}

void CProfilGeomKBGrafView::OnInitialUpdate(CTovDocument* document)
{
    SetDocument(document);
    CStaalBjelkeKsRec* root = rootOf(document);
    if (!root || m_bBound)
        return;
    m_Info.SetOwner(root);
    m_Info.SetMainSource(root->GetList(KsList::geometries));
    const int fields[] = {CProLibGeomKsRec::fieldProfile, CProLibGeomKsRec::fieldOrientation,
                          CStalGeomKsRec::fieldPrincipalAxes, CTGeomKsRec::fieldKind};
    for (int column = 0; column < 4; ++column) {
        m_Info.SetColumn(column, fields[column], -1, nullptr);
        m_Info.ConnectColumn(column, std::make_unique<CKsWndDestination>(this, column));
    }
    m_bBound = true;
    SetGeometry(m_pGeometry, true);
}

bool CProfilGeomKBGrafView::IsInList(CStalGeomKBRec* geometry) const
{
    CStaalBjelkeKsRec* root = rootOf(GetDocument());
    CKsRecordList* list = root ? root->GetList(KsList::geometries) : nullptr;
    return geometry && list && list->IndexOf(geometry) >= 0;
}

void CProfilGeomKBGrafView::SetGeometry(CStalGeomKBRec* geometry, bool force)
{
    if (force || !m_pGeometry || !IsInList(m_pGeometry))
        m_pGeometry = geometry;
    // A geometry that left its list may be gone: its profile is not asked for.
    SetProfile(IsInList(m_pGeometry) ? m_pGeometry->GetProfile() : nullptr);
}

void CProfilGeomKBGrafView::ShowSelection(CTovDocument* document, CKsChangeView* view)
{
    if (!m_bBound || document != GetDocument())
        OnInitialUpdate(document);
    ShowChangeViewRecord(view);
}

void CProfilGeomKBGrafView::ShowChangeViewRecord(CKsChangeView* view)
{
    if (auto* geometry = view ? dynamic_cast<CStalGeomKBRec*>(view->GetDataSource()) : nullptr)
        SetGeometry(geometry, true);
}

std::intptr_t CProfilGeomKBGrafView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == msgGeometryReplaced && wParam == 1) {
        if (!IsInList(m_pGeometry))
            SetGeometry(reinterpret_cast<CStalGeomKBRec*>(lParam), true);
        repaint();
        return 0;
    }
    if (message == KsViewMsg::cellChanged) {
        const auto* data = reinterpret_cast<const CKsUpdateData*>(lParam);
        const CKsDataCell* cell = data ? data->cell : nullptr;
        auto* record = cell ? dynamic_cast<CStalGeomKBRec*>(cell->GetRecord()) : nullptr;
        if (record && cell->GetFieldId() == CTGeomKsRec::fieldKind)
            SetGeometry(record, true);
        else if (record && record == m_pGeometry && cell->GetFieldId() == CProLibGeomKsRec::fieldProfile)
            SetGeometry(record, true);
        repaint();
        return 0;
    }
    if (message == KsViewMsg::controlStored || message == KsViewMsg::setModified) {
        repaint();
        return 0;
    }
    return CProLibGrafView::OnViewMessage(message, wParam, lParam);
}

void CProfilGeomKBGrafView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_pProfile || !m_pGeometry || !IsInList(m_pGeometry))
        return;
    QtPainterDevice device(&painter);
    CClientDCDrawing drawing(&device, false);
    drawing.m_rotation = m_pGeometry->GetFieldInt(CProLibGeomKsRec::fieldOrientation);
    m_pProfile->Draw(&drawing, m_pGeometry->GetFieldInt(CStalGeomKsRec::fieldPrincipalAxes) ? 1 : 0);
    drawing.m_rotation = -1;
    ++m_nDraws;
}

void KsRegisterGeometryViews()
{
    KsViewRegistry::Register("CStalGeometriKBView", [](QWidget* parent) { return new CStalGeometriKBView(parent); });
    KsViewRegistry::Register("CProfilGeomKBGrafView",
                             [](QWidget* parent) { return new CProfilGeomKBGrafView(parent); });
}
