#include "KsCommandPicture.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QString>

QIcon KsCommandPicture(int command, const QString& text)
{
    QColor colour = command >= 57600 ? QColor(90, 120, 170)
                    : command >= 32824 ? QColor(200, 110, 60)
                    : command >= 32800 ? QColor(70, 150, 90)
                                       : QColor(130, 90, 160);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QString letter;
    for (QChar c : text)
        if (c.isLetterOrNumber()) {
            letter = c.toUpper();
            break;
        }
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}
