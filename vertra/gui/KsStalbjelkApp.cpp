#include "KsStalbjelkApp.h"

#include "KsStaalBjelkeTreeCView.h"
#include "KsStalbjelkDoc.h"
#include "KsStringTable.h"
#include "MainFrame.h"
#include "StalBjeBerDial.h"
#include "StalBjelk3WaySplitter.h"
#include "StalModelDlg.h"
#include "StaalBjelkeKsRec.h"
#include "VertraModel.h"

#include <QMdiArea>

CKsStalbjelkApp::CKsStalbjelkApp(const KsFamilyProgram& program) : CVertraApp(program)
{
    KsVertra::RegisterFormats();
    // Profile-table windows start hidden.
    GetProfileApp().HideProfileTables(true);
    SetAnnexDefault(annexNorwegian);
}

bool CKsStalbjelkApp::AcceptsModule(int moduleId, int fileVersion)
{
    return KsVertra::AcceptsModule(moduleId, fileVersion) || CVertraApp::AcceptsModule(moduleId, fileVersion);
}

void CKsStalbjelkApp::AddDocTemplates()
{
    auto makeDocument = [] { return std::unique_ptr<CTovDocument>(std::make_unique<CKsStalbjelkDoc>()); };
    AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, makeDocument, mainTemplateId, "CStalBjelk3WaySplitter",
                                                         "CKsStaalBjelkeTreeCView"));
    AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, makeDocument, graphTemplateId, "CStalKBResultGrafFrame",
                                                         "CStalKBResultGrafView"));
}

void CKsStalbjelkApp::CreateDocumentFrame(CTovDocument* document)
{
    auto* design = dynamic_cast<CKsStalbjelkDoc*>(document);
    auto* main = dynamic_cast<CMainFrame*>(GetMainFrame());
    if (!main || !design || !design->GetRootRecord()) {
        CVertraApp::CreateDocumentFrame(document);
        return;
    }
    auto* frame = new CStalBjelk3WaySplitter(this, document);
    main->GetMdiArea()->addSubWindow(frame);
    auto* tree = new CKsStaalBjelkeTreeCView;
    frame->CreateClient(tree);
    tree->OnInitialUpdate(design);
    QObject::connect(tree, &CKsStaalBjelkeTreeCView::SelectionChanged, main, &CMainFrame::UpdateDesignCommand);
    frame->setWindowTitle(QString::fromStdString(document->GetTitle()));
    frame->ActivateFrame(1);
    main->UpdateBeamCommands();
    main->UpdateDesignCommand();
}

void CKsStalbjelkApp::NewDocumentWithModelChoice(bool ask)
{
    int model = GetCurrentModel();
    if (ask) {
        CStalModelDlg dialog(GetMainFrame());
        dialog.SetSelectedIndex(KsVertra::IndexOfModel(model));
        bool accepted = false;
        if (m_modelHook) {
            dialog.show();
            m_modelHook(dialog);
            accepted = dialog.result() == QDialog::Accepted;
        } else {
            accepted = dialog.exec() == QDialog::Accepted;
        }
        if (!accepted)
            return;
        model = KsVertra::ModelOfIndex(dialog.GetSelectedIndex());
    }
    ChooseModel(model);
    OnFileNew();
}

void CKsStalbjelkApp::GetModelName(int model, std::string& out)
{
    if (model == KsVertra::modelDesign) {
        out = KsStringTable::Load(KsVertra::idModelDesign);
        return;
    }
    CVertraApp::GetModelName(model, out);
}

std::unique_ptr<CKsMDIFrameWnd> CKsStalbjelkApp::CreateMainFrame() { return std::make_unique<CMainFrame>(this); }

bool CKsStalbjelkApp::RunCalcSettingsDialog(CBjelkeDocument& document)
{
    auto* design = dynamic_cast<CKsStalbjelkDoc*>(&document);
    CStaalBjelkeKsRec* root = design ? design->GetStaalRoot() : nullptr;
    if (!root || root->GetModelId() == KsVertra::modelStatics)
        return CVertraApp::RunCalcSettingsDialog(document);
    CStalBjeBerDial dialog(&document, GetMainFrame());
    if (m_settingsHook) {
        dialog.show();
        m_settingsHook(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    return dialog.exec() == QDialog::Accepted;
}

void CKsStalbjelkApp::ShowCredits()
{
    CHiddenInfoDlg dialog(GetMainFrame());
    dialog.exec();
}

void CKsStalbjelkApp::OnSteelBeamModel()
{
    if (!IsSteelBeamModelEnabled())
        return;
    NewDocumentOfModel(KsVertra::modelDesign);
}

std::unique_ptr<CTovWinApp> KsMakeStalbjelkApp(const KsFamilyProgram& program)
{
    return std::make_unique<CKsStalbjelkApp>(program);
}
