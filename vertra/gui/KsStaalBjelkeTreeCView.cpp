#include "KsStaalBjelkeTreeCView.h"

#include "KsStalbjelkDoc.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// Up to the design results' images (76, 77) and the steel geometries' (3 x 20 + 14).
constexpr int imageCount = 81;
}

CKsStaalBjelkeTreeCView::CKsStaalBjelkeTreeCView(QWidget* parent) : CStatBjelkeTreeControlView(parent)
{
    setObjectName(QStringLiteral("KsStaalBjelkeTree"));
}

CKsStaalBjelkeTreeCView::~CKsStaalBjelkeTreeCView() = default;

std::vector<QIcon> CKsStaalBjelkeTreeCView::MakeImages()
{
    static const QColor kinds[] = {Qt::darkBlue, Qt::darkGreen, Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow,
                                   Qt::blue, Qt::darkGray, Qt::darkRed, QColor(160, 82, 45), QColor(0, 110, 160)};
    std::vector<QIcon> images;
    for (int i = 0; i < imageCount; ++i) {
        const int role = i % 3;  // 0 status, 1 normal, 2 selected
        const int kind = i / 3;
        const QColor colour = kinds[kind % std::size(kinds)];
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setPen(colour);
        painter.setBrush(role == 2 ? colour : QColor(Qt::white));
        // The steel section kinds (images 53 to 74) show a small I, the others a box.
        if (kind >= 17 && kind <= 24) {
            painter.drawRect(3, 2, 10, 2);
            painter.drawRect(7, 4, 2, 8);
            painter.drawRect(3, 12, 10, 2);
        } else {
            painter.drawRect(2, 2, 11, 11);
        }
        if (role == 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 160, 0));
            painter.drawEllipse(5, 5, 6, 6);
        }
        painter.end();
        images.emplace_back(picture);
    }
    return images;
}

std::vector<QIcon> CKsStaalBjelkeTreeCView::MakeStateImages()
{
    std::vector<QIcon> images;
    for (bool checked : {false, true}) {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(2, 2, 11, 11);
        if (checked) {
            painter.drawLine(4, 8, 7, 11);
            painter.drawLine(7, 11, 12, 4);
        }
        painter.end();
        images.emplace_back(picture);
    }
    return images;
}

void CKsStaalBjelkeTreeCView::OnInitialUpdate(CKsStalbjelkDoc* document)
{
    SetImageList(MakeImages());
    m_StateImages = MakeStateImages();
    // Buttons, lines, lines at the root, label editing, the selection always shown; a selected
    // branch opens.
    setRootIsDecorated(true);
    setAnimated(false);
    setAutoExpandDelay(-1);
    setAcceptDrops(true);
    InitialUpdate(document);
}

bool CKsStaalBjelkeTreeCView::LoadContextMenu(QMenu* menu)
{
    const bool loaded = CStatBjelkeTreeControlView::LoadContextMenu(menu);
    menu->setObjectName(QStringLiteral("menu%1").arg(menuId));
    return loaded;
}

int CKsStaalBjelkeTreeCView::OnSelectObject(KsTreeItem oldItem, KsTreeItem newItem)
{
    const int result = CStatBjelkeTreeControlView::OnSelectObject(oldItem, newItem);
    // The newly selected branch opens; the others stay as the user left them.
    if (newItem)
        if (const QModelIndex index = GetModel()->IndexOf(newItem); index.isValid())
            expand(index);
    emit SelectionChanged();
    return result;
}

void CKsStaalBjelkeTreeCView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CStatBjelkeTreeControlView::mouseDoubleClickEvent(event);
    if (!HasStateImages() || event->button() != Qt::LeftButton)
        return;
    if (const KsTreeItem item = GetModel()->ItemAt(indexAt(event->position().toPoint())))
        SetItemCheck(item, !GetItemCheck(item));
}
