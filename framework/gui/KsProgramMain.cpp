#include "KsProgramMain.h"

#include "KsShellOpen.h"
#include "KsStringTable.h"
#include "KsWinApp.h"

#include <QApplication>

#include <string>
#include <vector>

namespace {
constexpr int idTitle = 57344;
constexpr int idDescription = 27010;

const KsFamilyProgram g_programs[] = {
    {21, "Snitra", "Kontroll av ett stålsnitt eller én stålstav etter Eurokode 3, uten statisk analyse"},
    {22, "Lastra", "Dimensjonering av kontinuerlig stålbjelke etter Eurokode 3, med forenklet analyse"},
    {23, "Vertra", "Dimensjonering av kontinuerlig stålbjelke eller -søyle etter Eurokode 3"},
};
}

CKsFamilyApp::CKsFamilyApp(const KsFamilyProgram& program)
    : CTovWinApp(program.moduleId, 2, CKsWinApp::fieldPrompts), m_name(program.name)
{
    KsStringTable::SetProgramText(idTitle, program.name);
    KsStringTable::SetProgramText(idDescription, program.description);
    SetProgramVersion(623);
}

const KsFamilyProgram* KsFindFamilyProgram(int moduleId)
{
    for (const KsFamilyProgram& program : g_programs)
        if (program.moduleId == moduleId)
            return &program;
    return nullptr;
}

std::unique_ptr<CTovWinApp> KsMakeFamilyApp(const KsFamilyProgram& program)
{
    return std::make_unique<CKsFamilyApp>(program);
}

int KsRunFamilyProgram(int moduleId, int argc, char** argv, std::function<void(CAppUserFile&)> readUserSettings,
                       std::function<void(CKsMDIFrameWnd*)> frameHook, KsFamilyAppFactory makeApp)
{
    const KsFamilyProgram* program = KsFindFamilyProgram(moduleId);
    if (!program)
        return 1;
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(program->name));
    std::vector<std::string> commandLine(argv + 1, argv + argc);
    // A document opened from the desktop while the program runs goes to the running process.
    const QString shellSocket = KsShellOpenSocket(QString::fromUtf8(program->name));
    std::string file;
    for (const std::string& part : commandLine)
        file += (file.empty() ? "" : " ") + part;
    if (!file.empty()) {
        switch (KsHandToRunningProgram(shellSocket, file)) {
        case KsHandOver::opened: return 0;
        case KsHandOver::refused: return 1;
        case KsHandOver::noProgram: break;
        }
    }
    std::unique_ptr<CTovWinApp> app = makeApp ? makeApp(*program) : KsMakeFamilyApp(*program);
    if (readUserSettings)
        app->AddUserSettingsReader(std::move(readUserSettings));
    if (frameHook)
        app->AddMainFrameHook(std::move(frameHook));
    if (!app->Startup(commandLine))
        return 1;
    std::unique_ptr<KsShellOpenServer> shellOpen = KsListenForShellOpen(*app, shellSocket);
    int result = qt.exec();
    // No document is handed over while the program closes.
    shellOpen.reset();
    app->ExitInstance();
    return result;
}
