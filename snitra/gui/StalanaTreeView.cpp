#include "StalanaTreeView.h"

#include "KsStalanaDoc.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {
constexpr int imageCount = 48;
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

CKsStalanaDoc* CKsStalanaTreeCView::GetStalanaDocument() const { return dynamic_cast<CKsStalanaDoc*>(GetDocument()); }

void CKsStalanaTreeCView::InitialUpdate(CKsStalanaDoc* document)
{
    SetDocument(document);
    if (!document)
        return;
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    Rebuild();
}

void CKsStalanaTreeCView::Rebuild()
{
    CKsStalanaDoc* document = GetStalanaDocument();
    if (!document)
        return;
    CKsChangeView* selected = GetItemChangeView(GetSelectedItem());
    document->BuildTree(this);
    RefreshAllImages();
    if (const QModelIndex root = GetModel()->IndexOf(GetRootItem()); root.isValid())
        expandAll();
    if (const KsTreeItem item = selected ? FindItemByChangeView(selected) : 0)
        SelectItem(item);
}

std::intptr_t CKsStalanaTreeCView::OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const std::intptr_t answer = CTreeViewEx::OnViewMessage(message, wParam, lParam);
    if (message == KsViewMsg::calcStateChanged || message == KsViewMsg::calcEnded)
        Rebuild();
    return answer;
}

bool CKsStalanaTreeCView::LoadContextMenu(QMenu* menu)
{
    menu->setTitle(QStringLiteral("Tremenu"));
    menu->addAction(QStringLiteral("Klipp &ut"), this, [this] { OnEditCut(); })->setEnabled(CanCut());
    menu->addAction(QStringLiteral("&Kopier"), this, [this] { OnEditCopy(); })->setEnabled(CanCopy());
    menu->addAction(QStringLiteral("&Lim inn"), this, [this] { OnEditPaste(); })->setEnabled(CanPaste());
    return true;
}
