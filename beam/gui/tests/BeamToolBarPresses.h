#pragma once

// What each tool bar button of the beam programs must have done when the user pressed it, told
// from what the user sees: the dialog that came up, the data group shown and marked, the editor's
// tool taken, the graphic view's zoom.

#include "BeamGraphicFrames.h"
#include "GeometryViews.h"
#include "KsRecord.h"
#include "StavKsElem.h"
#include "UserInputSteps.h"
#include "KsDrawView.h"
#include "StatBjelk3WaySplitter.h"
#include "ToolBarPresses.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class BeamToolBarCheck {
public:
    explicit BeamToolBarCheck(CKsMDIFrameWnd* frame, CStatBjelk3WaySplitter* split) : m_pFrame(frame), m_pSplit(split) {}

    void Before(QAction*)
    {
        CBjelkeGraphicsFrame* graphic = m_pSplit->GetBeamGraphicFrame();
        m_fZoom = graphic && graphic->GetBeamView() ? graphic->GetBeamView()->m_fZoom : 0.0f;
        m_nWindows = m_pFrame->GetMdiArea()->subWindowList().size();
    }

    void Check(QAction* action, const std::vector<std::string>& dialogs)
    {
        const int command = CommandOf(action);
        // The editors' palette ids, by command.
        static const std::map<int, int> paletteIds = {
            {2016, 1},  {2017, 2},  {2018, 3},  {2019, 4},  {2020, 5},  {2021, 6},
            {2022, 7},  {2034, 8},  {2035, 9},  {2036, 10}, {2023, 11}, {2024, 12},
            {2025, 13}, {2028, 14}, {2029, 15}, {2030, 16}, {2031, 17}, {2032, 18},
        };
        CBjelkeGraphicsFrame* graphic = m_pSplit->GetBeamGraphicFrame();
        if (auto it = paletteIds.find(command); it != paletteIds.end()) {
            ASSERT_NE(graphic, nullptr);
            EXPECT_EQ(graphic->GetToolId(), it->second) << "the tool taken";
            EXPECT_TRUE(action->isChecked());
            return;
        }
        switch (command) {
        case 26071:
        case 26072: {
            // A step of 1.5, stopping at 1 on the way past it.
            ASSERT_TRUE(graphic && graphic->GetBeamView());
            const float z = m_fZoom;
            const float expected = command == 26071 ? (z < 1.0f && z * 1.5f > 1.0f ? 1.0f : z * 1.5f)
                                                    : (z > 1.0f && z / 1.5f < 1.0f ? 1.0f : z / 1.5f);
            EXPECT_NEAR(graphic->GetBeamView()->m_fZoom, expected, 1e-4f * expected);
            return;
        }
        case 26073:
            EXPECT_EQ(dialogs, std::vector<std::string>{"CGrafikkOpsjonerDialog"});
            return;
        case 57608:
            EXPECT_EQ(dialogs, std::vector<std::string>{"QPrintDialog"});
            return;
        case 57609:
            EXPECT_EQ(dialogs, std::vector<std::string>{"QPrintPreviewDialog"});
            return;
        case 57600:
            // File New asks for the model, or makes the program's one kind of document.
            EXPECT_TRUE(!dialogs.empty() || m_pFrame->GetMdiArea()->subWindowList().size() == m_nWindows + 1);
            return;
        case 57601: case 57603: case 26001: case 26216: case 26080:
            EXPECT_FALSE(dialogs.empty()) << "a dialog";
            return;
        case 57643: case 57644:
            return;   // the test follows the change undone and done again
        case 32800: case 32801: case 32802: case 32805: case 32806: case 32824: case 32828: case 32829:
        case 32830: case 31003:
            // The menu's own action: the same routing to the document frame's tree.
            EXPECT_EQ(MenuTwin(m_pFrame, command), action);
            return;
        default:
            ADD_FAILURE() << "no check for the button " << command;
        }
    }

private:
    CKsMDIFrameWnd* m_pFrame;
    CStatBjelk3WaySplitter* m_pSplit;
    float m_fZoom = 0.0f;
    qsizetype m_nWindows = 0;
};

// Both bars of a beam program with a calculated beam open: the main bar's buttons pressed, the
// graphic bar's with each tree item shown, then the first span's length typed into
// "Hovedgeometri", undone and done again by the bar's buttons and then by the menu's, and File
// New last. Every button but help's (there is no help file; the help menu's commands are off
// too) must have been on at some point.
inline void ExpectEveryBeamToolBarButtonDoesWhatItsTwinDoes(CKsMDIFrameWnd* frame, CStatBjelk3WaySplitter* split,
                                                          CTreeViewEx* tree, const std::vector<std::string>& items,
                                                          CKsRecord* firstSpan)
{
    BeamToolBarCheck check(frame, split);
    std::set<int> pressed;
    auto press = [&](const std::vector<QAction*>& buttons) {
        PressEveryEnabledButton(
            frame, buttons, [&](QAction* action) { check.Before(action); },
            [&](QAction* action, const std::vector<std::string>& dialogs) { check.Check(action, dialogs); }, pressed);
    };
    auto buttonsOf = [](QToolBar* bar) {
        std::vector<QAction*> buttons;
        for (QAction* action : bar->actions())
            if (!action->isSeparator())
                buttons.push_back(action);
        return buttons;
    };
    std::vector<QAction*> main = buttonsOf(frame->GetToolBar(0));
    // File New last of all: it may make a document without asking and put its window in front.
    const auto fileNew = std::find_if(main.begin(), main.end(), [](QAction* a) { return CommandOf(a) == 57600; });
    ASSERT_NE(fileNew, main.end());
    QAction* newButton = *fileNew;
    main.erase(fileNew);
    ASSERT_NO_FATAL_FAILURE(press(main));
    // A window the bar opened (a new built-up profile's table) may stand in front: back to the beam's.
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    const std::vector<QAction*> graphic = buttonsOf(frame->GetToolBar(1));
    for (const std::string& item : items) {
        SCOPED_TRACE(item);
        const KsTreeItem shown = FindItem(tree, item);
        ASSERT_NE(shown, 0u);
        Click(tree, shown);
        ASSERT_NO_FATAL_FAILURE(press(graphic));
    }

    // A span's length typed, then undone and done again from the bar.
    frame->activateWindow();
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* geometry = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(geometry, nullptr);
    const float typed = 7000.0f, before = firstSpan->GetFieldFloat(CStavKsElem::fieldLength);
    TypeInto(geometry->GetSpansTable(), 1, 1, "7000");
    ASSERT_FLOAT_EQ(firstSpan->GetFieldFloat(CStavKsElem::fieldLength), typed);
    // Each step shown enabled on the bar and in "Rediger" alike, taken once by each.
    const std::pair<KsMenuCommand, float> steps[] = {{KsMenuCommand::editUndo, before},
                                                     {KsMenuCommand::editRedo, typed}};
    for (bool byMenu : {false, true}) {
        for (const auto& [command, length] : steps) {
            SCOPED_TRACE(byMenu ? "from the menu" : "from the bar");
            QAction* action = frame->GetAction(command);
            QApplication::processEvents();
            QToolButton* button = ToolButtonOf(frame, action);
            ASSERT_TRUE(button && button->isEnabled()) << int(command) << " shown off";
            if (byMenu)
                ChooseClosingDialogs(MenuTwin(frame, int(command)));
            else
                ASSERT_NO_FATAL_FAILURE(press({action}));
            EXPECT_FLOAT_EQ(firstSpan->GetFieldFloat(CStavKsElem::fieldLength), length) << int(command);
        }
    }
    ASSERT_NO_FATAL_FAILURE(press({newButton}));

    for (QAction* action : ToolBarButtons(frame))
        if (const int command = CommandOf(action); command != 57666 && command != 57669) {
            EXPECT_TRUE(pressed.count(command)) << command << " was never on";
        }
}
