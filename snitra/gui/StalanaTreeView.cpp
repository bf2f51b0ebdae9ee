#include "StalanaTreeView.h"

#include "KsDestinations.h"
#include "KsRecordList.h"
#include "KsSpreadInfo.h"
#include "StalAnalCheckRecords.h"
#include "KsStalanaDoc.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"

#include <QMenu>
#include <QScrollBar>
#include <QPainter>
#include <QPixmap>

#include <set>
#include <string>

namespace {
constexpr int imageCount = 48;

// The item's name across a rebuild: its text and its ancestors', with its place among the
// siblings of the same text ("Snittkrefter : 1" stands under each check).
std::string PathOf(const CTreeViewEx& tree, KsTreeItem item)
{
    std::string path;
    for (; item; item = tree.GetParentItem(item)) {
        const std::string text = tree.GetItemText(item);
        const KsTreeItem parent = tree.GetParentItem(item);
        int place = 0;
        for (KsTreeItem sibling = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); sibling && sibling != item;
             sibling = tree.GetNextSiblingItem(sibling))
            place += tree.GetItemText(sibling) == text;
        path = std::to_string(place) + "|" + text + "\n" + path;
    }
    return path;
}

template <class F>
void ForEachItem(const CTreeViewEx& tree, KsTreeItem item, const F& f)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        f(item);
        ForEachItem(tree, tree.GetChildItem(item), f);
    }
}
}

CKsStalanaTreeCView::CKsStalanaTreeCView(QWidget* parent) : CTreeViewEx(parent)
{
    setObjectName(QStringLiteral("StalanaTree"));
    SetImageList(MakeImages());
}

std::vector<QIcon> CKsStalanaTreeCView::MakeImages()
{
    // Pairs of normal and selected pictures, the kinds told apart by colour.
    static const QColor kinds[] = {Qt::darkBlue, Qt::darkGreen, Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow,
                                   QColor(160, 82, 45)};
    std::vector<QIcon> images;
    for (int i = 0; i < imageCount; ++i) {
        const QColor colour = kinds[(i / 6) % std::size(kinds)];
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setPen(colour);
        painter.setBrush(i % 2 ? colour : QColor(Qt::white));
        painter.drawRect(2, 2, 11, 11);
        painter.end();
        images.emplace_back(picture);
    }
    return images;
}

CKsStalanaTreeCView::~CKsStalanaTreeCView()
{
    m_pSetsWatch.reset();
}

CKsStalanaDoc* CKsStalanaTreeCView::GetStalanaDocument() const { return dynamic_cast<CKsStalanaDoc*>(GetDocument()); }

void CKsStalanaTreeCView::InitialUpdate(CKsStalanaDoc* document)
{
    SetDocument(document);
    if (!document)
        return;
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    if (CStalAnalyseKsRec* root = document->GetAnalRoot(); root && root->GetSectionForceList()) {
        m_pSetsWatch = std::make_unique<CKsSpreadInfo>();
        m_pSetsWatch->SetOwner(root);
        m_pSetsWatch->SetColumn(0, CStaalKapSnittRec::fieldMy, -1, nullptr);
        m_pSetsWatch->SetMainSource(root->GetSectionForceList());
        m_pSetsEvents = std::make_unique<CKsWndDestination>(this, 0);
        m_pSetsWatch->SetDestination(m_pSetsEvents.get());
    }
    Rebuild();
}

void CKsStalanaTreeCView::Rebuild()
{
    CKsStalanaDoc* document = GetStalanaDocument();
    if (!document)
        return;
    CKsChangeView* selected = GetItemChangeView(GetSelectedItem());
    // The user's place: the items closed by the user stay closed, and the rows stay where they
    // were scrolled, so that the next click lands on the item it aims at. New items come open.
    std::set<std::string> closed;
    ForEachItem(*this, GetRootItem(), [&](KsTreeItem item) {
        if (GetChildItem(item) && !isExpanded(GetModel()->IndexOf(item)))
            closed.insert(PathOf(*this, item));
    });
    const int scroll = verticalScrollBar()->value();
    m_Counts = CountsNow();
    document->BuildTree(this);
    RefreshAllImages();
    if (const QModelIndex root = GetModel()->IndexOf(GetRootItem()); root.isValid())
        expandAll();
    if (!closed.empty())
        ForEachItem(*this, GetRootItem(), [&](KsTreeItem item) {
            if (closed.count(PathOf(*this, item)))
                collapse(GetModel()->IndexOf(item));
        });
    if (const KsTreeItem item = selected ? FindItemByChangeView(selected) : 0)
        SelectItem(item);
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(scroll);
}

std::intptr_t CKsStalanaTreeCView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CTreeViewEx::OnViewMessage(message, wParam, lParam);
    if (message == KsViewMsg::calcStateChanged || message == KsViewMsg::calcEnded)
        Rebuild();
    else if (message == KsViewMsg::rowsInserted || message == KsViewMsg::rowsRemoved)
        // Built again once the change that added or removed the set is through.
        QMetaObject::invokeMethod(this, [this] { if (CountsNow() != m_Counts) Rebuild(); }, Qt::QueuedConnection);
    else if ((message == KsViewMsg::bulkChangeEnded || message == KsViewMsg::updateAllViews
              || message == KsViewMsg::dataChangedInBulk)
             && CountsNow() != m_Counts)
        Rebuild();
    return answer;
}

std::vector<int> CKsStalanaTreeCView::CountsNow() const
{
    CKsStalanaDoc* document = GetStalanaDocument();
    CStalAnalyseKsRec* root = document ? document->GetAnalRoot() : nullptr;
    if (!root)
        return {};
    std::vector<int> counts;
    for (CKsRecordList* list : {root->GetSectionForceList(), root->GetSectionResultList(), root->GetMemberResultList()})
        counts.push_back(list ? list->GetCount() : -1);
    // The geometry's item shows its shape.
    counts.push_back(root->GetGeometry() ? root->GetGeometry()->GetKindNumber() : -1);
    return counts;
}

bool CKsStalanaTreeCView::LoadContextMenu(QMenu* menu)
{
    menu->setTitle(QStringLiteral("Tremenu"));
    menu->addAction(QStringLiteral("Klipp &ut"), this, [this] { OnEditCut(); })->setEnabled(CanCut());
    menu->addAction(QStringLiteral("&Kopier"), this, [this] { OnEditCopy(); })->setEnabled(CanCopy());
    menu->addAction(QStringLiteral("&Lim inn"), this, [this] { OnEditPaste(); })->setEnabled(CanPaste());
    return true;
}
