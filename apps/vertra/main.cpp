#include "KsPrintFile.h"
#include "KsProgramMain.h"

int main(int argc, char** argv)
{
    // The printer file's intermediate-file setting is read with the other user settings.
    return KsRunFamilyProgram(23, argc, argv, &CKsPrintFile::ReadIntermediateFileSetting);
}
