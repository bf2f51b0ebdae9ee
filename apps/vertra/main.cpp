// Vertra: the framework's multiple-document program until its own layers stand on it.

#include "KsWinApp.h"

#include <QApplication>

#include <string>
#include <vector>

namespace {
class CVertraApp : public CTovWinApp {
public:
    CVertraApp() : CTovWinApp(23, 2, CKsWinApp::fieldPrompts) { SetProgramVersion(623); }
    std::string GetProgramName() const override { return "Vertra"; }
    int GetSplashBitmapId() const override { return 1; }
};
}

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    CVertraApp app;
    std::vector<std::string> commandLine(argv + 1, argv + argc);
    if (!app.Startup(commandLine))
        return 1;
    int result = qt.exec();
    app.ExitInstance();
    return result;
}
