#include "KsPrintFile.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "KsStalbjelkApp.h"

int main(int argc, char** argv)
{
    // The printer file's intermediate-file setting is read with the other user settings. The
    // profile-library layers open the delivered table beside the program at start-up.
    return KsRunFamilyProgram(23, argc, argv, &CKsPrintFile::ReadIntermediateFileSetting, &CKsPrintView::AddPrintCommands,
                              &KsMakeStalbjelkApp);
}
