#pragma once

#include "ProLibWinApp.h"

#include <array>
#include <functional>

class CKsStalanaDoc;
class CMainFrame;
class QDialog;

// The cross-section program's application on the steel and profile-library layers: its 16
// colours, its five clipboard formats, the annex that new documents take ("Anbefalte verdier" or
// "Norsk" of the "Eurocode" menu), the document template with its three-pane frame and tree, the
// main frame and the calculation dialog that the document's Calculate command shows.
class CKsStalanaApp : public CKsStalWinApp {
public:
    static constexpr int colorCount = 16;
    static constexpr int firstColorNameId = 15000;
    static constexpr int clipboardFormatCount = 5;
    enum Command : int { annexDefault = 32845, annexNorsk = 32846 };

    explicit CKsStalanaApp(const KsFamilyProgram& program);
    ~CKsStalanaApp() override;

    bool InitInstance() override;
    std::unique_ptr<CKsMDIFrameWnd> CreateMainFrame() override;
    void CreateDocumentFrame(CTovDocument* document) override;
    int GetSplashBitmapId() const override { return 4; }
    void ShowCredits() override;
    unsigned GetColor(int n) const override;
    static unsigned DefaultColor(int n);

    int GetClipboardFormat(int index) const { return m_Formats.at(index); }
    CMainFrame* GetStalanaMainFrame() const;
    // The annex for new documents, and the active document's through one "Skrive data".
    void OnAnnex(int annex);
    bool IsAnnexChecked(int annex) const;
    // A test answers the calculation dialog (shown, then confirmed or cancelled) here.
    void SetCalcDialogHook(std::function<void(QDialog&)> hook) { m_calcHook = std::move(hook); }
    bool RunCalcDialog(CKsStalanaDoc& document);

private:
    std::array<int, clipboardFormatCount> m_Formats{};
    std::function<void(QDialog&)> m_calcHook;
};

// The program's application as the family makes it (module 21), not yet started.
std::unique_ptr<CTovWinApp> KsMakeStalanaApp(const KsFamilyProgram& program);
