// Where the beam-and-column program's windows stand on a screen 1 400 px wide (offscreen, the
// screen's size set by the test's start-up): the main window maximised as the user keeps it, six
// documents made by File > Ny, each opening inside the work area, then Vindu > Side ved side.

#include "VertraWindowFixture.h"
#include "MenuClicks.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <string>
#include <vector>

namespace {

class WindowPlacementWindowTest : public VertraWindowFixture {};

// The window's rectangle in the work area's viewport, for the messages.
std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "×" +
           std::to_string(r.height());
}

}  // namespace

TEST_F(WindowPlacementWindowTest, SixDocumentsOpenAndTileInsideTheWorkAreaAndTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.width(), 1400) << "the test's screen";
    frame->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(screen.contains(frame->frameGeometry())) << Text(frame->frameGeometry());
    QMdiArea* area = frame->GetMdiArea();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(FileNewSteelBeam());
        QApplication::processEvents();
        QMdiSubWindow* made = area->activeSubWindow();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(area->viewport()->rect().contains(made->geometry())) << Text(made->geometry());
    }
    // The documents' windows; the profile tables' stay hidden.
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : area->subWindowList())
        if (!window->isHidden())
            shown.push_back(window);
    ASSERT_EQ(shown.size(), 6u);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::windowTile)));
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(frame->frameGeometry())) << Text(frame->frameGeometry());
    EXPECT_LE(frame->width(), screen.width());
    const QRect work = area->viewport()->rect();
    for (QMdiSubWindow* window : shown) {
        EXPECT_FALSE(window->isMaximized());
        EXPECT_TRUE(work.contains(window->geometry())) << Text(window->geometry()) << " in " << Text(work);
    }
}
