/*
 * Sets the beam-and-column application up as the single-beam program. MakeApp installs the
 * analysis, windows and result graph first and then constructs the application, whose constructor
 * fixes the version and the steel design model. The templates registered here name their frames
 * and views by class-name strings, and the main frame strips the commands this program leaves out
 * before its graphic bar is rearranged.
 */
#include "LastraApp.h"

#include "KsStringTable.h"
#include "KsWinApp.h"
#include "LastraAnalysis.h"
#include "LastraWindows.h"
#include "LastraProgram.h"
#include "LastraResultGraph.h"
#include "LastraSettingsDialog.h"
#include "VertraModel.h"

#include <QAction>

namespace lastra {

// The profile table's number, 173, has no case either, so it gets the empty title along with the
// main template.
std::string Templates::Title(int id)
{
    switch (id) {
    case mainGeometry: return "Hovedgeometri grafisk";
    case sectionForces: return "Snittkrefter grafisk";
    // With its trailing blank.
    case checkResults: return "Kapasitetsutnyttelser grafisk ";
    default: return {};
    }
}

CKsStalbjelkApp::CKsStalbjelkApp(const KsFamilyProgram& program) : ::CKsStalbjelkApp(program)
{
    SetProgramVersion(programVersion);
    // Version 623 is shown as 6.21.
    KsStringTable::SetProgramText(idVersionText, "%s versjon 6.21");
    SetCurrentModel(KsVertra::modelDesign);
}

bool CKsStalbjelkApp::AcceptsModule(int module, int fileVersion)
{
    // For its own module the version alone decides and the base class isn't asked: a file of
    // version 623 opens in a program of version 623, one of 624 is refused.
    if (module == moduleId)
        return fileVersion <= programVersion;
    // The profile tables; not the beam-and-column program's documents.
    return CVertraApp::AcceptsModule(module, fileVersion);
}

void CKsStalbjelkApp::AddDocTemplates()
{
    // Only this template carries a document factory; those below pass nullptr and add just a frame
    // and a view class to documents that already exist.
    AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, [] {
        return std::unique_ptr<CTovDocument>(std::make_unique<CKsStalbjelkDoc>());
    }));
    AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, nullptr, Templates::mainGeometry,
                                                         "CKnuteOpplKBGrafFrame", "CKnuteOpplKBGrafView"));
    AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, nullptr, Templates::sectionForces,
                                                         "CTKombKBSnittGrafFrame", "CTKombKBSnittGrafView"));
    AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, nullptr, Templates::profileTable,
                                                         "CProLibProfil3WaySplitter", "CKsStalProfilTreeCView"));
    AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, nullptr, Templates::checkResults,
                                                         "CStalKBResultGrafFrame", "CStalKBResultGrafView"));
}

void CKsStalbjelkApp::NewDocumentWithModelChoice(bool)
{
    // The model must be chosen before OnFileNew, which makes the document; the argument is ignored
    // because there is nothing to ask.
    ChooseModel(KsVertra::modelDesign);
    OnFileNew();
}

std::unique_ptr<CKsMDIFrameWnd> CKsStalbjelkApp::CreateMainFrame() { return std::make_unique<CMainFrame>(this); }

bool CKsStalbjelkApp::RunCalcSettingsDialog(CBjelkeDocument& document)
{
    CStalBjeBerDial dialog(&document, GetMainFrame());
    // show() doesn't block, so the hook has to accept or reject the dialog before it returns; a
    // dialog left unanswered counts as cancelled.
    if (m_settingsDialogHook) {
        dialog.show();
        m_settingsDialogHook(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    return dialog.exec() == QDialog::Accepted;
}

CMainFrame::CMainFrame(CKsStalbjelkApp* app) : ::CMainFrame(app)
{
    for (int command : leftOutCommands) {
        RemoveBeamCommand(command);
        // The graphic bar's places of commands no frame answers yet.
        const QString name = QString::number(command);
        // findChildren returns a separate list, so deleting actions inside the loop doesn't
        // disturb it. Deleting an action also takes it off the bars that show it.
        for (QAction* action : findChildren<QAction*>(name))
            delete action;
    }
    ArrangeGraphicToolBar(GetToolBar(1));
}

std::unique_ptr<CTovWinApp> MakeApp(const KsFamilyProgram& program)
{
    Install();
    InstallWindows();
    InstallResultGraph();
    return std::make_unique<CKsStalbjelkApp>(program);
}

}  // namespace lastra
