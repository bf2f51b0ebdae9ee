#pragma once

#include <functional>

class QAction;
class QIcon;
class QToolBar;

// The buttons of the beam programs' main tool bar, in order; 0 is a separator.
inline constexpr int g_BeamToolBarButtons[] = {
    57600, 57601, 57603, 0, 26001, 57608, 57609, 0, 57643, 57644, 0, 32800, 32802, 26216, 32801, 32805,
    32806, 0, 26080, 0, 32824, 32828, 32829, 32830, 31003, 0, 57666, 57669,
};

// Fills the tool bar with the buttons. A button runs the frame's own action of its command (found
// through findAction) and gets a small picture of ours; a command the frame has no action for yet
// gets a button that stays disabled.
void KsFillBeamToolBar(QToolBar* bar, const std::function<QAction*(int)>& findAction);

// The palette's small pictures: a support, a load or a tool mark of the command.
QIcon KsPaletteIcon(int command);
