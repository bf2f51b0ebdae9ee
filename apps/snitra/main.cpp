#include "KsProgramMain.h"

int main(int argc, char** argv)
{
    return KsRunFamilyProgram(21, argc, argv);
}
