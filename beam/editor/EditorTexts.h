#pragma once

// The beam editor's messages (string table ids).
namespace KsEditorText {
enum : int {
    innerCantileverOrFixed = 5171,  // "Kan ikke ha utkrager eller fast innspent her."
    noLoadCase = 5172,              // "Har ikke noe lasttilfelle å legge lasten i."
    badSpanLength = 5174,           // "Ugyldig feltlengde."
    notOnPositiveAxis = 5175,       // "Feltet må være på positiv akse"
    noSpanBehindEnd = 5176,         // "Kan ikke legge til nytt felt bak utkraget eller fast innspent opplegg."
};
// The message box of a string id.
void Show(int id);
}
