#pragma once

// What the user sees on a program's tool bars: a picture on every button that stands for a
// command (never a letter or the command's text in its place) and the tooltip; the bars are left
// as a picture in the screenshots folder.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

inline void ExpectPicturesOnToolBars(QMainWindow* frame, const QString& screenshot)
{
    frame->resize(1400, 800);
    frame->show();
    QApplication::processEvents();
    const QList<QToolBar*> bars = frame->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(bars.isEmpty());
    int buttons = 0;
    int height = 0, width = 0;
    for (QToolBar* bar : bars) {
        if (!bar->isVisible())
            continue;
        height += bar->sizeHint().height();
        width = std::max(width, bar->sizeHint().width());
        for (QAction* action : bar->actions()) {
            bool numbered = false;
            const int command = action->objectName().toInt(&numbered);
            if (action->isSeparator() || !numbered || command <= 0)
                continue;   // a separator or an empty slot
            SCOPED_TRACE(command);
            ++buttons;
            EXPECT_FALSE(action->icon().isNull());
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << "the picture is drawn";
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << "the face is the picture, not a text";
            EXPECT_FALSE(action->toolTip().isEmpty());
        }
    }
    EXPECT_GT(buttons, 10);
    QImage shot(width, height, QImage::Format_ARGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    int y = 0;
    for (QToolBar* bar : bars)
        if (bar->isVisible()) {
            bar->resize(bar->sizeHint());
            bar->render(&painter, QPoint(0, y));
            y += bar->sizeHint().height();
        }
    painter.end();
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QStringLiteral(KS_SCREENSHOT_DIR "/") + screenshot));
}
