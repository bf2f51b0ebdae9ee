#pragma once

#include "KsWinApp.h"

#include <functional>
#include <memory>
#include <string>

class CAppUserFile;
class CKsMDIFrameWnd;

class CTovWinApp;

// A program of the family: its module id, its name (the application title, shown in the main
// window's caption and the About box) and what it does (the About box's description).
struct KsFamilyProgram {
    int moduleId;
    const char* name;
    const char* description;
};
// The application of a program of the family: its name and description in the string table,
// program version 623, the splash screen with its name.
class CKsFamilyApp : public CTovWinApp {
public:
    explicit CKsFamilyApp(const KsFamilyProgram& program);
    std::string GetProgramName() const override { return m_name; }
    int GetSplashBitmapId() const override { return 1; }

private:
    std::string m_name;
};

// The program of that module id; null for an id that is no program of the family.
const KsFamilyProgram* KsFindFamilyProgram(int moduleId);

// The application of a program of the family, its name and description put into the string
// table, ready to be started.
std::unique_ptr<CTovWinApp> KsMakeFamilyApp(const KsFamilyProgram& program);
// Makes the application of a program; the layers above the framework make theirs on the
// family's (CKsFamilyApp).
using KsFamilyAppFactory = std::function<std::unique_ptr<CTovWinApp>(const KsFamilyProgram&)>;

// Runs one program of the family on the framework until its own layers stand on it: the
// application with its module id and name, started with the command line, until the main
// window closes; the reader, when given, reads the user settings of the layers above the
// framework with the application's own; the frame hook adds their commands to the main frame.
// Answers the process's exit code.
int KsRunFamilyProgram(int moduleId, int argc, char** argv,
                       std::function<void(CAppUserFile&)> readUserSettings = {},
                       std::function<void(CKsMDIFrameWnd*)> frameHook = {}, KsFamilyAppFactory makeApp = {});
