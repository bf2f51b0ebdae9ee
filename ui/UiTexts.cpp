// The texts of the views and controls: the reasons a number does not parse.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry uiTexts[] = {
    {27072, "Ok."},
    {27073, "Tom tekst."},
    {27074, "Siffer mangler."},
    {27075, "Ulovlig tegn."},
    {27076, "Ulovlig dag-navn."},
    {27077, "Ulovlig dag-nummer."},
    {27078, "Ulovlig måned-navn."},
    {27079, "Ulovlig måned-nummer."},
    {27080, "Ulovlig valuta-symbol."},
    {27081, "For stor tallverdi."},
    {27082, "For liten tallverdi."},
};
}

KS_REGISTER_TEXTS(uiTexts)
