#pragma once

#include <string>

// Starts another program of the family with one document as its only argument. Only the
// programs' own names are started, from beside the running program, never through a shell.
class KsProgramStarter {
public:
    virtual ~KsProgramStarter() = default;
    virtual bool StartProgram(const std::string& programName, const std::string& documentPath) = 0;
};

// The installed starter (tests install a recording one); the default spawns the executable.
void KsSetProgramStarter(KsProgramStarter* starter);
bool KsStartProgram(const std::string& programName, const std::string& documentPath);
