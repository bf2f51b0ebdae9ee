/*
 * Builds the concrete layered application for the given program and gives the caller sole
 * ownership through the base type.
 */
#include "VertraApp.h"

std::unique_ptr<CTovWinApp> KsMakeVertraApp(const KsFamilyProgram& program)
{
    return std::make_unique<CVertraApp>(program);
}
