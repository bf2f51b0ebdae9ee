#include "LastraWindows.h"

#include "KsDrawFrame.h"
#include "LastraFigures.h"
#include "KsStringTable.h"
#include "LastraInput.h"
#include "StaMinMaxDialog.h"

#include <QAction>
#include <QToolBar>

#include <algorithm>

#include <vector>

namespace lastra {

namespace {
// Dialog 219: the plane beam's moment and shear extremes (fields 5, 2, 8, 11).
const std::vector<CMinMaxDialog::ForceRow> g_minMaxRows = {
    {CMinMaxDialog::idMaxMoment, 5, "kNm"},
    {CMinMaxDialog::idMinMoment, 2, "kNm"},
    {CMinMaxDialog::idMaxShear, 8, "kN"},
    {CMinMaxDialog::idMinShear, 11, "kN"},
};
}

void InstallWindows()
{
    InstallPresentation();
    CDrawMDIChildWnd::SetEraseMarksOnMove(true);
    CMinMaxDialog::SetForceRows(&g_minMaxRows);
    for (auto [id, text] : {std::pair{int(CMinMaxDialog::idMaxMoment), "Max. &moment:"},
                            std::pair{int(CMinMaxDialog::idMinMoment), "Min. m&oment:"},
                            std::pair{int(CMinMaxDialog::idMaxShear), "Max. &skjær:"},
                            std::pair{int(CMinMaxDialog::idMinShear), "Min. s&kjær:"}})
        KsStringTable::SetProgramText(id, text);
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
