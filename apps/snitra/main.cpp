// Snitra: the framework's multiple-document program until its own layers stand on it.

#include "KsWinApp.h"

#include <QApplication>

#include <string>
#include <vector>

namespace {
class CSnitraApp : public CTovWinApp {
public:
    CSnitraApp() : CTovWinApp(21, 2, CKsWinApp::fieldPrompts) { SetProgramVersion(623); }
    std::string GetProgramName() const override { return "Snitra"; }
    int GetSplashBitmapId() const override { return 1; }
};
}

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    CSnitraApp app;
    std::vector<std::string> commandLine(argv + 1, argv + argc);
    if (!app.Startup(commandLine))
        return 1;
    int result = qt.exec();
    app.ExitInstance();
    return result;
}
