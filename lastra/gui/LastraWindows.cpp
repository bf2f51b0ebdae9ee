#include "LastraWindows.h"

#include "BeamPropertyDialogs.h"
#include "KsDrawFrame.h"
#include "LastraFigures.h"
#include "KsStringTable.h"
#include "KsViewRegistry.h"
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

// Dialog 230 on this program's rules: six kinds, no fixities, the limits checked before storing.
class SupportRules : public CKnuteOpplKBProp::Rules {
public:
    explicit SupportRules(std::vector<CKsRecord*> nodes) : m_dialog(std::move(nodes)) {}
    std::vector<std::pair<int, std::string>> Kinds() const override
    {
        std::vector<std::pair<int, std::string>> out;
        for (const KindText& k : SupportDialog::Kinds())
            out.emplace_back(k.kind, k.text);
        return out;
    }
    Enabling Controls(int kind) const override
    {
        const SupportDialogEnabling on = m_dialog.Controls(kind);
        return {on.below, on.above, on.width, on.offset};
    }
    bool Ok(const Values& values) override
    {
        return m_dialog.Ok({values.kind, values.below, values.above, values.width, values.offset});
    }

private:
    SupportDialog m_dialog;
};
}

void InstallWindows()
{
    // The layers' views of what the program leaves out: section forces of the horizontal plane,
    // the segments of a span with their table and window, the buckling and interaction results,
    // and the steel design's combination table.
    KsViewRegistry::LeaveOut({"CFeltKreftHorKBAlfaView", "CStavAvsVariabView", "CStavAvsVariabFrame",
                              "CStalStavFriKnekkView", "CStalStavStyrtKnekkView", "CStalStavTorKnekkView",
                              "CStalStavInterView", "CKombDimensKBListView"});
    InstallPresentation();
    CKnuteOpplKBProp::SetRules([](std::vector<CKsRecord*> nodes) -> std::unique_ptr<CKnuteOpplKBProp::Rules> {
        return std::make_unique<SupportRules>(std::move(nodes));
    });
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
