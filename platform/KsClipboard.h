#pragma once

#include <string>

// The program's private clipboard formats, registered by name: the same name always gets the
// same id, from 0xC000 on.
namespace KsClipboard {
// Plain text (tab-separated table cells), the one format not registered by name.
constexpr int textFormat = 1;
int RegisterFormat(const std::string& name);
// The id of a registered name, 0 for a name never registered (data from outside registers none).
int FindFormat(const std::string& name);
// The name a format was registered under; empty for an id never registered.
std::string GetFormatName(int format);
}
