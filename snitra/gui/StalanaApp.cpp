#include "StalanaApp.h"

#include "KsStalanaDoc.h"
#include "KsUndo.h"
#include "KsViewRegistry.h"
#include "Stalana3WaySplitter.h"
#include "StalanaMainFrame.h"
#include "StalanaTreeView.h"
#include "StalAnalyseKsRec.h"
#include "StanalClipboard.h"
#include "StanalDialogs.h"
#include "StanalTexts.h"
#include "StanalViews.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

namespace {
constexpr unsigned char g_colours[CKsStalanaApp::colorCount][3] = {
    {192, 192, 192}, {255, 128, 0}, {192, 192, 192}, {0, 0, 128},   {128, 0, 128},   {0, 0, 0},
    {128, 128, 128}, {255, 128, 128}, {0, 0, 0},     {0, 0, 0},     {128, 128, 128}, {128, 128, 128},
    {255, 0, 0},     {255, 0, 0},   {255, 255, 128}, {255, 255, 128},
};
constexpr int idWriteData = 27446;
}

CKsStalanaApp::CKsStalanaApp(const KsFamilyProgram& program) : CKsStalWinApp(program)
{
    KsStanalTexts::Install();
    SetProgramVersion(623);
    SetColorTable(colorCount, firstColorNameId);
    for (int i = 0; i < clipboardFormatCount; ++i)
        m_Formats[i] = KsStanalClipboard::Format(static_cast<KsStanalClipboard::Kind>(i));
    GetProfileApp().HideProfileTables(true);
    KsStanalNewDocumentSettings::Current() = KsStanalNewDocumentSettings{};
    KsRegisterStanalViews();
    CKsStalanaDoc::SetCalculationDialog([this](CKsStalanaDoc& document) { return RunCalcDialog(document); });
}

CKsStalanaApp::~CKsStalanaApp()
{
    CKsStalanaDoc::SetCalculationDialog({});
}

unsigned CKsStalanaApp::DefaultColor(int n)
{
    if (n < 0 || n >= colorCount)
        return 0;
    // 0x00BBGGRR.
    return g_colours[n][0] | (g_colours[n][1] << 8) | (g_colours[n][2] << 16);
}

unsigned CKsStalanaApp::GetColor(int n) const { return DefaultColor(n); }

bool CKsStalanaApp::InitInstance()
{
    if (!CKsStalWinApp::InitInstance())
        return false;
    if (m_Templates.empty())
        AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(
            this, [] { return std::unique_ptr<CTovDocument>(new CKsStalanaDoc); }, 3, "CStalana3WaySplitter",
            "CKsStalanaTreeCView"));
    return true;
}

std::unique_ptr<CKsMDIFrameWnd> CKsStalanaApp::CreateMainFrame() { return std::make_unique<CMainFrame>(this); }

CMainFrame* CKsStalanaApp::GetStalanaMainFrame() const { return dynamic_cast<CMainFrame*>(m_pMainFrame.get()); }

void CKsStalanaApp::CreateDocumentFrame(CTovDocument* document)
{
    auto* stalana = dynamic_cast<CKsStalanaDoc*>(document);
    if (!m_pMainFrame || !stalana) {
        CKsStalWinApp::CreateDocumentFrame(document);
        return;
    }
    auto* frame = new CStalana3WaySplitter(this, document);
    m_pMainFrame->GetMdiArea()->addSubWindow(frame);
    auto* tree = new CKsStalanaTreeCView;
    frame->CreateClient(tree);
    tree->InitialUpdate(stalana);
    frame->setWindowTitle(QString::fromStdString(document->GetTitle()));
    frame->ActivateFrame(1);
    if (CMainFrame* main = GetStalanaMainFrame())
        main->UpdateStalanaCommands();
}

void CKsStalanaApp::OnAnnex(int annex)
{
    KsStanalNewDocumentSettings::Current().nationalAnnex = annex;
    auto* document = dynamic_cast<CKsStalanaDoc*>(GetActiveDocument());
    if (CStalAnalyseKsRec* root = document ? document->GetAnalRoot() : nullptr) {
        KsUndoActionScope action(document->GetUndoList(), idWriteData);
        root->ChangeFieldInt(annex, KsChange::checkBefore | KsChange::checkAfter, nullptr,
                             CStalAnalyseKsRec::fieldNationalAnnex);
    }
    if (m_pMainFrame)
        m_pMainFrame->UpdateCommands();
}

bool CKsStalanaApp::IsAnnexChecked(int annex) const
{
    auto* document = dynamic_cast<CKsStalanaDoc*>(const_cast<CKsStalanaApp*>(this)->GetActiveDocument());
    CStalAnalyseKsRec* root = document ? document->GetAnalRoot() : nullptr;
    return (root ? root->GetNationalAnnex() : KsStanalNewDocumentSettings::Current().nationalAnnex) == annex;
}

bool CKsStalanaApp::RunCalcDialog(CKsStalanaDoc& document)
{
    CStanalBerDial dialog(&document, m_pMainFrame.get());
    if (m_calcHook) {
        dialog.show();
        m_calcHook(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    return dialog.exec() == QDialog::Accepted;
}

void CKsStalanaApp::ShowCredits()
{
    QDialog dialog(m_pMainFrame.get());
    dialog.setObjectName(QStringLiteral("500"));
    dialog.setWindowTitle(QStringLiteral("Utviklingsteam"));
    auto* layout = new QVBoxLayout(&dialog);
    for (const char* line : {"Stålprogram for tverrsnitt og staver etter Eurokode 3.",
                             "Laget av utviklingsteamet for programfamilien:", "Beregninger og kontroller: stålgruppen",
                             "Skjermbilder og utskrifter: brukergrensesnittgruppen"})
        layout->addWidget(new QLabel(QString::fromUtf8(line), &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}

std::unique_ptr<CTovWinApp> KsMakeStalanaApp(const KsFamilyProgram& program)
{
    return std::make_unique<CKsStalanaApp>(program);
}
