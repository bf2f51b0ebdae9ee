#include "KsProgramMain.h"

int main(int argc, char** argv)
{
    return KsRunFamilyProgram(23, argc, argv);
}
