#pragma once

class QIcon;
class QString;

// A tool-bar button's small picture of ours: a tile coloured by the command's group with the
// first letter or digit of its text.
QIcon KsCommandPicture(int command, const QString& text);
