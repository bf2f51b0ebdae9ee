#pragma once

// The beam-and-column program's application on the steel and profile-library layers of the beam
// application: its identity, its two models with the model dialog of File New, the command
// "St&ålbjelke", its document template, its main frame and the settings dialog of a design
// document.

#include "VertraApp.h"

#include <functional>
#include <memory>
#include <string>

class CStalModelDlg;
class QDialog;

class CKsStalbjelkApp : public CVertraApp {
public:
    static constexpr int cmdSteelBeam = 32788;  // "St&ålbjelke" in "&Modell"

    explicit CKsStalbjelkApp(const KsFamilyProgram& program);

    // Documents of the plane-beam program are opened and converted (the document judges their
    // version); others as the steel layer.
    bool AcceptsModule(int moduleId, int fileVersion) override;
    // The main template (3) shows a document in CStalBjelk3WaySplitter around its tree
    // CKsStaalBjelkeTreeCView; the result-graph template (29) names the graph's frame and view,
    // which the frame makes by name.
    static constexpr int mainTemplateId = 3;
    static constexpr int graphTemplateId = 29;
    void AddDocTemplates() override;
    // A design document's frame: the program's frame around the program's tree.
    void CreateDocumentFrame(CTovDocument* document) override;
    bool AskModelOnNew() override { return true; }
    // With ask set the model dialog chooses the model (Cancel makes nothing); then File New.
    void NewDocumentWithModelChoice(bool ask) override;
    // Model 4 "Dimensjonering av stålbjelke"; others as the beam layer.
    void GetModelName(int model, std::string& out) override;
    std::unique_ptr<CKsMDIFrameWnd> CreateMainFrame() override;
    // A design document's settings dialog 506; a statics document's the beam layer's.
    bool RunCalcSettingsDialog(CBjelkeDocument& document) override;
    void ShowCredits() override;
    int GetSplashBitmapId() const override { return 4; }

    // 32788: a model-4 document without asking.
    void OnSteelBeamModel();
    bool IsSteelBeamModelEnabled() const { return GetModuleId() == 23; }

    // Tests answer the model dialog and the settings dialog (shown, then confirmed or not) here.
    void SetModelDialogHook(std::function<void(CStalModelDlg&)> hook) { m_modelHook = std::move(hook); }
    void SetSteelSettingsHook(std::function<void(QDialog&)> hook) { m_settingsHook = std::move(hook); }

private:
    std::function<void(CStalModelDlg&)> m_modelHook;
    std::function<void(QDialog&)> m_settingsHook;
};

// The program's application, made but not started.
std::unique_ptr<CTovWinApp> KsMakeStalbjelkApp(const KsFamilyProgram& program);
