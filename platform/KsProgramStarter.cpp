#include "KsProgramStarter.h"

#include <filesystem>
#include <spawn.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {
// Looks for the program beside the running one, and in the build layout apps/<name>/<name>.
std::string locate(const std::string& name)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    fs::path dir = self.parent_path();
    for (const fs::path& candidate : {dir / name, dir.parent_path() / name / name}) {
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

class SpawningStarter : public KsProgramStarter {
public:
    bool StartProgram(const std::string& programName, const std::string& documentPath) override
    {
        std::string exe = locate(programName);
        if (exe.empty())
            return false;
        std::string arg0 = exe, arg1 = documentPath;
        char* argv[] = {arg0.data(), arg1.data(), nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0)
            return false;
        // The started program lives on its own; when it ends it is reaped here, so that it leaves
        // no zombie behind while this program runs.
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
        return true;
    }
};

SpawningStarter g_spawning;
KsProgramStarter* g_starter = &g_spawning;
}

void KsSetProgramStarter(KsProgramStarter* starter)
{
    g_starter = starter ? starter : &g_spawning;
}

bool KsStartProgram(const std::string& programName, const std::string& documentPath)
{
    return g_starter->StartProgram(programName, documentPath);
}
