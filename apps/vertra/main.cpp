#include "KsProgramMain.h"
#include "ProfileTextFile.h"

int main(int argc, char** argv)
{
    // The standard profile table beside the program; without it the designs name no table.
    KsStandardProfileTable::OpenBeside(argc > 0 ? argv[0] : "");
    const int result = KsRunFamilyProgram(23, argc, argv);
    KsStandardProfileTable::Close();
    return result;
}
