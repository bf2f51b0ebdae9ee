#include "KsProgramMain.h"

#include "KsWinApp.h"

#include <QApplication>

#include <string>
#include <vector>

namespace {
class CFamilyApp : public CTovWinApp {
public:
    CFamilyApp(int moduleId, const char* name) : CTovWinApp(moduleId, 2, CKsWinApp::fieldPrompts), m_name(name)
    {
        SetProgramVersion(623);
    }
    std::string GetProgramName() const override { return m_name; }
    int GetSplashBitmapId() const override { return 1; }

private:
    std::string m_name;
};
}

int KsRunFamilyProgram(int moduleId, const char* programName, int argc, char** argv)
{
    QApplication qt(argc, argv);
    CFamilyApp app(moduleId, programName);
    std::vector<std::string> commandLine(argv + 1, argv + argc);
    if (!app.Startup(commandLine))
        return 1;
    int result = qt.exec();
    app.ExitInstance();
    return result;
}
