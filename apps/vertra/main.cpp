#include "BjelkeApp.h"
#include "KsPrintFile.h"
#include "KsPrintView.h"
#include "ProfileTextFile.h"

int main(int argc, char** argv)
{
    // The standard profile table beside the program; without it the designs name no table.
    KsStandardProfileTable::OpenBeside(argc > 0 ? argv[0] : "");
    // The beam layer is the program's application until the program's own layers stand on it;
    // the printer file's intermediate-file setting is read with the other user settings.
    const int result = KsRunBeamProgram(23, argc, argv, &CKsPrintFile::ReadIntermediateFileSetting,
                                          &CKsPrintView::AddPrintCommands);
    KsStandardProfileTable::Close();
    return result;
}
