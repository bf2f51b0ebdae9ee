#include "LastraWindows.h"

#include "KsDrawFrame.h"
#include "LastraFigures.h"
#include "LastraInput.h"

#include <QAction>
#include <QToolBar>

#include <algorithm>

#include <vector>

namespace lastra {

void InstallWindows()
{
    InstallPresentation();
    CDrawMDIChildWnd::SetEraseMarksOnMove(true);
}

void ArrangeGraphicToolBar(QToolBar* bar)
{
    if (!bar)
        return;
    std::vector<QAction*> kept;
    for (int command : GraphicToolBar())
        if (command != 0)
            for (QAction* action : bar->actions())
                if (action->objectName() == QString::number(command))
                    kept.push_back(action);
    // The empty places and separators go; the commands stay the frame's.
    for (QAction* action : bar->actions()) {
        bar->removeAction(action);
        if (std::find(kept.begin(), kept.end(), action) == kept.end() && action->parent() == bar)
            delete action;
    }
    auto next = kept.begin();
    for (int command : GraphicToolBar()) {
        if (command == 0)
            bar->addSeparator();
        else if (next != kept.end() && (*next)->objectName() == QString::number(command))
            bar->addAction(*next++);
    }
}

}  // namespace lastra
