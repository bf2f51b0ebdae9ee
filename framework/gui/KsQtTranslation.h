#pragma once

// The Qt dialogs the programs show (file, print, print preview, colours, the edit fields' menus)
// speak Norwegian like the rest of the program: the program's own translation of Qt's texts is
// installed once per process. False when it could not be loaded.
bool KsInstallQtTranslation();
