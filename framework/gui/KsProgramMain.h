#pragma once

// Runs one program of the family on the framework until its own layers stand on it: the
// application with its module id and name, started with the command line, until the main
// window closes. Answers the process's exit code.
int KsRunFamilyProgram(int moduleId, const char* programName, int argc, char** argv);
