// The texts of the views and controls: the navigation bar, the prompts of the standard buttons,
// the reasons a number does not parse, the idle text of the status bar.
#include "KsStringTable.h"

namespace {
constexpr KsStringTable::Entry uiTexts[] = {
    {26040, "Velg forrige objekt\nForrige objekt"},
    {26041, "Velg oversikt over alle objekter\nOversikt"},
    {26042, "Velg nytt objekt av denne type\nNytt objekt"},
    {26043, "Velg å editere/se på dette objekt\nEditere objekt "},
    {26044, "Velg å slette dette objekt\nSlette objekt"},
    {26045, "Velg neste objekt\nNeste objekt"},
    {26046, "Velg å benytte/kopiere dette objekt\nBruk objekt"},
    {27062, "Svar bekreftende, lukk vinduet og lagre eventuelle endringer"},
    {27063, "Lukk vinduet og forkast eventuelle endringer"},
    {27064, "Avbryt handlingen"},
    {27065, "Gjenta handlingen"},
    {27066, "Ignorer feil"},
    {27067, "Svar ja på spørsmålet"},
    {27068, "Svar nei på spørsmålet"},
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
    {57345, "Trykk F1 for hjelp"},
};
}

KS_REGISTER_TEXTS(uiTexts)
