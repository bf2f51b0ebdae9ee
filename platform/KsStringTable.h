#pragma once

#include <string>

// The program's string table: id -> UTF-8 text.
namespace KsStringTable {
// The text of the id, or an empty text when the table has none.
std::string Load(int id);
bool Has(int id);
// A program's own text for an id (its name, title, description): replaces the shared one.
void SetProgramText(int id, const std::string& text);
void ClearProgramTexts();
}
