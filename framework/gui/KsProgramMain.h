#pragma once

#include <functional>
#include <memory>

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
// The program of that module id; null for an id that is no program of the family.
const KsFamilyProgram* KsFindFamilyProgram(int moduleId);

// The application of a program of the family, its name and description put into the string
// table, ready to be started.
std::unique_ptr<CTovWinApp> KsMakeFamilyApp(const KsFamilyProgram& program);

// Runs one program of the family on the framework until its own layers stand on it: the
// application with its module id and name, started with the command line, until the main
// window closes; the reader, when given, reads the user settings of the layers above the
// framework with the application's own; the frame hook adds their commands to the main frame.
// Answers the process's exit code.
int KsRunFamilyProgram(int moduleId, int argc, char** argv,
                       std::function<void(CAppUserFile&)> readUserSettings = {},
                       std::function<void(CKsMDIFrameWnd*)> frameHook = {});
