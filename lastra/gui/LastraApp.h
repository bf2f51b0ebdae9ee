#pragma once

// The beam program on Qt: the beam-and-column program's application, main frame and document in
// the reduced configuration of one steel beam in the vertical plane. Its documents are of module
// 22 (".ksm") and always of the steel design model; what the reduced configuration leaves out
// (span segments, hinges, axial force, roller, lateral and user-defined supports) has no command.

#include "KsStalbjelkApp.h"
#include "MainFrame.h"

#include <functional>
#include <memory>
#include <string>

namespace lastra {

// The document templates of the program, in the order they are registered; each has the
// window title of its number.
namespace Templates {
constexpr int main = 0;
constexpr int mainGeometry = 6;    // "Hovedgeometri grafisk"
constexpr int sectionForces = 19;  // "Snittkrefter grafisk"
constexpr int checkResults = 28;   // "Kapasitetsutnyttelser grafisk " (the graph window)
constexpr int profileTable = 173;
// The window title of a template's frames; empty for the main template and unknown numbers.
std::string Title(int id);
}  // namespace Templates

class CMainFrame;

class CKsStalbjelkApp : public ::CKsStalbjelkApp {
public:
    static constexpr int moduleId = 22;
    static constexpr int idVersionText = 27009;  // the program's name and version in "Om ..."

    explicit CKsStalbjelkApp(const KsFamilyProgram& program);

    // The program's own documents up to its version, and profile tables.
    bool AcceptsModule(int moduleId, int fileVersion) override;
    // Main, main geometry (6) and section forces (19), the profile table (173), then the
    // check-result graph (28); there is no per-span geometry window.
    void AddDocTemplates() override;
    bool AskModelOnNew() override { return false; }
    // Every document designs a steel beam: File New makes one without asking.
    void NewDocumentWithModelChoice(bool ask) override;
    std::unique_ptr<CKsMDIFrameWnd> CreateMainFrame() override;
    // The program's dialog 506, whatever the document's model.
    bool RunCalcSettingsDialog(CBjelkeDocument& document) override;
    // A test answers the settings dialog (shown, then confirmed or not) here.
    void SetSettingsDialogHook(std::function<void(QDialog&)> hook) { m_settingsDialogHook = std::move(hook); }
    const std::vector<std::unique_ptr<CKsMultiDocTemplate>>& GetTemplates() const { return m_Templates; }

private:
    std::function<void(QDialog&)> m_settingsDialogHook;
};

// The main frame: the beam-and-column program's frame without the commands of what the program
// leaves out.
class CMainFrame : public ::CMainFrame {
    Q_OBJECT
public:
    // Span segments, hinges, axial force, roller, lateral and user-defined supports.
    static constexpr int leftOutCommands[] = {2024, 2025, 2032, 2034, 2035, 2036};
    explicit CMainFrame(CKsStalbjelkApp* app);
};

// The program's application, made but not started; the plane beam's analysis is installed.
std::unique_ptr<CTovWinApp> MakeApp(const KsFamilyProgram& program);

}  // namespace lastra
