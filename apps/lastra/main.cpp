#include "KsPrintFile.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "LastraApp.h"

int main(int argc, char** argv)
{
    // The printer file's intermediate-file setting is read with the other user settings. The
    // application installs the plane beam's analysis before it starts.
    return KsRunFamilyProgram(lastra::CKsStalbjelkApp::moduleId, argc, argv, &CKsPrintFile::ReadIntermediateFileSetting,
                              &CKsPrintView::AddPrintCommands, &lastra::MakeApp);
}
