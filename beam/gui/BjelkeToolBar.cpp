/*
 * Fills the beam programs' main tool bar from the fixed command list and draws the palette's icons
 * with QPainter. Filling asks the caller's lookup for each command's action first and makes a
 * button itself only when the lookup gives none, so a command already in the menus shares one
 * action with the bar. The icon drawing keeps no state and depends on the command number alone.
 */
#include "BjelkeToolBar.h"

#include "KsCommandPicture.h"
#include "KsStringTable.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

void KsFillBeamToolBar(QToolBar* bar, const std::function<QAction*(int)>& findAction)
{
    for (int command : g_BeamToolBarButtons) {
        if (command == 0) {
            bar->addSeparator();
            continue;
        }
        // Calling an empty std::function throws, so an empty lookup counts as no action found.
        QAction* action = findAction ? findAction(command) : nullptr;
        if (!action)
            action = KsCommandButton(command, bar);   // a later layer's command, bound by the frame
        // An icon the action already carries is kept.
        if (action->icon().isNull())
            action->setIcon(KsCommandPicture(command));
        bar->addAction(action);
    }
}

QIcon KsPaletteIcon(int command)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined content, so it must be cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(command >= 2028 && command <= 2032 ? QColor(128, 0, 128) : QColor(128, 128, 128));
    switch (command) {
    case 2016: p.drawPolygon(QPolygon({QPoint(3, 2), QPoint(12, 10), QPoint(7, 10), QPoint(3, 14)})); break;
    case 2017: p.drawRect(2, 6, 12, 3); break;
    case 2018: case 2034: p.drawRect(1, 3, 14, 3); p.drawPolygon(QPolygon({QPoint(8, 6), QPoint(13, 13), QPoint(3, 13)})); break;
    case 2019: p.drawRect(4, 6, 11, 3); p.drawLine(3, 1, 3, 15); break;
    // The block touches the bar: for 2021 it spans y 0 to 6 and ends at the bar's top, for the
    // other two it starts at 9, the bar's lower edge.
    case 2020: case 2021: case 2022: p.drawRect(1, 6, 14, 3); p.drawRect(6, command == 2021 ? 0 : 9, 4, 6); break;
    case 2035: p.drawRect(1, 9, 14, 3); p.drawPolygon(QPolygon({QPoint(8, 8), QPoint(3, 2), QPoint(13, 2)})); break;
    case 2036: p.drawRect(1, 3, 14, 3); p.drawEllipse(4, 7, 8, 8); break;
    case 2023: p.drawRect(3, 2, 10, 2); p.drawRect(7, 4, 2, 8); p.drawRect(3, 12, 10, 2); break;
    case 2028: p.drawLine(8, 1, 8, 13); p.drawPolygon(QPolygon({QPoint(8, 15), QPoint(5, 10), QPoint(11, 10)})); break;
    // Qt counts arc angles in sixteenths of a degree: the arc starts at 30 degrees and sweeps 300,
    // leaving a 60 degree gap on the right.
    case 2029: p.setBrush(Qt::NoBrush); p.drawArc(3, 3, 10, 10, 30 * 16, 300 * 16); break;
    case 2030: p.drawRect(1, 3, 14, 8); break;
    case 2031: p.drawPolygon(QPolygon({QPoint(1, 12), QPoint(1, 8), QPoint(15, 2), QPoint(15, 12)})); break;
    case 2032: p.drawLine(1, 8, 13, 8); p.drawPolygon(QPolygon({QPoint(15, 8), QPoint(10, 5), QPoint(10, 11)})); break;
    default: p.drawRect(3, 3, 10, 10); break;
    }
    return QIcon(pixmap);
}
