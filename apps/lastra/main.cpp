#include "KsProgramMain.h"

int main(int argc, char** argv)
{
    return KsRunFamilyProgram(22, argc, argv);
}
