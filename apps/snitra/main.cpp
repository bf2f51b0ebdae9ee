#include "KsPrintFile.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "StalanaApp.h"

int main(int argc, char** argv)
{
    // The printer file's intermediate-file setting is read with the other user settings.
    return KsRunFamilyProgram(21, argc, argv, &CKsPrintFile::ReadIntermediateFileSetting, &CKsPrintView::AddPrintCommands,
                              &KsMakeStalanaApp);
}
