/*
 * Fills and drives a tree from which a profile row of the open tables is chosen. Build inserts the
 * root and lets each table put its own library under it; afterwards OnTableMessage adds or removes
 * single tables as they open and close, so the tree follows the application without being rebuilt.
 * The menu commands all pass through SendCommand, which serves either the handler set by the owner
 * or the frame around the tree. The images are painted in code, and their order must match the
 * image indices that the tree items use.
 */
#include "GeomValgTreeCtrl.h"

#include "KsMDIFrameWnd.h"
#include "KsStringTable.h"
#include "ProLibApp.h"
#include "ProfileShapes.h"
#include "ProfileTableDocument.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

std::vector<QIcon> CGeomValgTreeCtrl::MakeImages()
{
    // Per tree image index: the library (1, 2), then per shape group a group, a table and a row,
    // each a status, normal and selected image; the colours tell the groups apart.
    static const QColor groups[] = {Qt::darkBlue, Qt::darkCyan, Qt::darkGreen, Qt::darkMagenta,
                                    Qt::darkYellow, Qt::darkRed, QColor(160, 82, 45), Qt::darkGray};
    std::vector<QIcon> images;
    for (int i = 0; i < KsProfileShapes::imageCount; ++i) {
        // The first three images belong to the library, and after them each group takes nine.
        // Index 16 gives 13 / 9 = group 1, (13 % 9) / 3 = 1 for a table and 16 % 3 = 1 for the
        // normal image.
        const int group = i >= 3 ? (i - 3) / 9 : -1;
        const int kind = i >= 3 ? ((i - 3) % 9) / 3 : 0;  // 0 group, 1 table, 2 row
        const int role = i % 3;                          // 0 status, 1 normal, 2 selected
        // The library, and a group beyond the eight colours, falls back to black instead of
        // reading past the array.
        const QColor colour = group >= 0 && group < 8 ? groups[group] : QColor(Qt::black);
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setPen(colour);
        painter.setBrush(role == 2 ? colour : QColor(Qt::white));
        if (group < 0 || kind == 0)
            painter.drawRect(1, 3, 13, 10);
        else if (kind == 1)
            painter.drawRect(3, 2, 9, 12);
        else
            painter.drawEllipse(3, 3, 9, 9);
        if (role == 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 160, 0));
            painter.drawEllipse(6, 6, 4, 4);
        }
        // The painter must let go of the pixmap before the icon takes its copy.
        painter.end();
        images.emplace_back(picture);
    }
    return images;
}

CGeomValgTreeCtrl::CGeomValgTreeCtrl(QWidget* parent) : CTreeCtrlEx(parent)
{
    setObjectName(QStringLiteral("CGeomValgTreeCtrl"));
    // A profile is taken by a double click or "Bruk denne"; a box to tick would choose nothing.
    GetModel()->SetCheckBoxes(false);
    SetImageList(MakeImages());
}

void CGeomValgTreeCtrl::Build(CKsChangeView* rootView, const std::vector<CKsStalProfilDoc*>& tables)
{
    // A table hangs its library under the root, so the root has to be inserted before the loop.
    const KsTreeItem root = KsInsertTreeItem(this, KsProfileChoiceTree::rootTitle, 0, 1, rootView, 0, 0);
    for (CKsStalProfilDoc* table : tables) {
        if (table)
            table->AddToChoiceTree(this);
        RefreshAllImages();
    }
    if (const QModelIndex index = GetModel()->IndexOf(root); index.isValid())
        expand(index);
}

void CGeomValgTreeCtrl::AddTable(CKsStalProfilDoc* table)
{
    if (!table)
        return;
    table->AddToChoiceTree(this);
    RefreshAllImages();
    if (const QModelIndex index = GetModel()->IndexOf(GetRootItem()); index.isValid())
        expand(index);
}

void CGeomValgTreeCtrl::RemoveTable(CKsStalProfilDoc* table)
{
    if (table)
        table->RemoveChoiceTree(this);
}

bool CGeomValgTreeCtrl::OnTableMessage(KsViewMsg message, std::intptr_t lParam)
{
    if (message != CKsProLibAppCore::hintTableOpened && message != CKsProLibAppCore::hintTableClosed)
        return false;
    // A document of another kind becomes null in the cast. AddTable and RemoveTable skip null, and
    // the message still counts as handled.
    auto* table = dynamic_cast<CKsStalProfilDoc*>(reinterpret_cast<CTovDocument*>(lParam));
    if (message == CKsProLibAppCore::hintTableOpened)
        AddTable(table);
    else
        RemoveTable(table);
    return true;
}

void CGeomValgTreeCtrl::SendCommand(int command)
{
    // An owner's handler takes the command alone. Without one the nearest child frame among the
    // parents gets it, and a tree outside such a frame drops the command.
    if (onCommand) {
        onCommand(command);
        return;
    }
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<CKsMDIChildWnd*>(w)) {
            frame->RouteCommand(command);
            return;
        }
}

bool CGeomValgTreeCtrl::LoadContextMenu(QMenu* menu)
{
    menu->setTitle(QStringLiteral("Profilvalg"));
    menu->setObjectName(QStringLiteral("menu371"));
    auto add = [&](int command, const char* text) {
        // Text and enabled state are asked for while the menu is being filled, so they hold for
        // this one opening.
        const std::string now = commandText ? commandText(command) : std::string();
        QAction* action = menu->addAction(QString::fromStdString(now.empty() ? std::string(text) : now), this,
                                          [this, command] { SendCommand(command); });
        action->setObjectName(QString::number(command));
        action->setStatusTip(QString::fromStdString(KsStringTable::Load(command)));
        action->setEnabled(!isCommandEnabled || isCommandEnabled(command));
    };
    add(cmdNewAnyProfile, "Nytt vilkårlig &Profil");
    add(cmdNewProfileIn, "&Nytt profil i ");
    add(cmdEditProfile, "&Endre dette profil");
    add(cmdRemoveProfile, "Fjern dette profil");
    add(cmdOpenBuiltUp, "&Åpne eksisterende profiler");
    menu->addSeparator();
    add(cmdUseProfile, "&Velg dette profil");
    return true;
}
