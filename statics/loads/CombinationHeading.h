#pragma once

#include <string>

class CKombKBRec;

// The combination's name with its type text in parentheses, as the report's headings name a
// combination. A name that already ends with the type's caption (a generated "... Ofte
// forekommende") takes only what the type text adds, so that the caption does not stand twice.
std::string KsCombinationHeading(CKombKBRec& combination);
