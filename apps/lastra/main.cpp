#include "KsPrintFile.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "ProfileTextFile.h"

int main(int argc, char** argv)
{
    // The standard profile table beside the program; without it the designs name no table.
    KsStandardProfileTable::OpenBeside(argc > 0 ? argv[0] : "");
    // The printer file's intermediate-file setting is read with the other user settings.
    const int result = KsRunFamilyProgram(22, argc, argv, &CKsPrintFile::ReadIntermediateFileSetting,
                                          &CKsPrintView::AddPrintCommands);
    KsStandardProfileTable::Close();
    return result;
}
