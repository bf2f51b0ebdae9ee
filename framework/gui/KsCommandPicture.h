#pragma once

class QIcon;

// A tool-bar button's picture: the desktop's icon theme for the common commands (new, open,
// save, print, preview, undo, redo, cut, copy, paste, help, zoom, options), Qt's standard
// pixmap where the theme has none, and the program's own small pictures for its own commands.
// Null for a command that has no picture.
QIcon KsCommandPicture(int command);

class QAction;
class QObject;

// A tool-bar button for a command that a later layer makes: there from the start, with its picture
// and tip (the second line of its tip string, else the command's name), and disabled, marked with
// the property below until the frame, once every layer has made its commands, binds the command in
// its place (CKsMDIFrameWnd::BindToolBarButtons).
QAction* KsCommandButton(int command, QObject* parent);
inline constexpr char KsUnboundCommandProperty[] = "ksUnboundCommand";
