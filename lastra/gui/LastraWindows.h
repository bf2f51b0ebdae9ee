#pragma once

// The beam program's presentation on Qt: its figures, report and editor in the beam layer, the
// draw frames that erase their marks when moved, and the tool bar "Grafiske inndata".

class QToolBar;

namespace lastra {

void InstallWindows();
// The bar's fifteen commands in the program's order with its separators; what else the bar held
// goes.
void ArrangeGraphicToolBar(QToolBar* bar);

}  // namespace lastra
