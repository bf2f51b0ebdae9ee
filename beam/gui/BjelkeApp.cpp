#include "BjelkeApp.h"
#include "Administrators.h"

#include "BeamReportViews.h"
#include "BeamGraphicFrames.h"
#include "BeamPropertyDialogs.h"
#include "KsDrawColours.h"

#include "BjelkeDocument.h"
#include "BjelkeFigure.h"
#include "BjelkeMainFrame.h"
#include "ColumnLayouts.h"
#include "KsProgramMain.h"
#include "KsStringTable.h"
#include "KsViewRegistry.h"
#include "StaBjeBerDial.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkKsRec.h"
#include "StatBjelkeTreeControlView.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QSplitter>

namespace {
// Defaults of the colour table, 0x00BBGGRR.
constexpr unsigned g_defaultColors[CBjelkeApp::colorCount] = {
    0xC0C0C0, 0xC0C0C0, 0x000000, 0x000000, 0x808080, 0x808080, 0x0000FF, 0x000000, 0x000000,
    0x808080, 0xC0C0C0, 0x800080, 0x800080, 0x800080, 0x800080, 0x004080, 0x004080, 0xFF0000,
    0x0000FF, 0x8080FF, 0x0000FF, 0xFF0000, 0x004080, 0x0000FF, 0x80FFFF, 0x80FFFF,
};
}

CBjelkeApp::CBjelkeApp(int moduleId, int standard, unsigned flags) : CTovWinApp(moduleId, standard, flags)
{
    // The beam's pictures draw in the colours the user chose.
    KsDrawColours::SetLookup([](int n) -> std::uint32_t {
        auto* app = dynamic_cast<CBjelkeApp*>(CKsWinApp::Instance());
        return app ? app->GetUserColor(n) : KsDrawColours::Default(n);
    });
    KsRegisterBeamGraphicFrames();
    KsInstallBeamPropertyDialogs();
    m_nColorCount = colorCount;
    m_nCurrentModel = modelStatics;
    m_nAnnexDefault = annexNorwegian;
    for (int i = 0; i < clipboardFormatCount; ++i)
        m_ClipboardFormats[i] = KsBeamClipboard::Format(static_cast<KsBeamClipboard::Kind>(i));
    KsBeamApp::SetCurrent(this);
    KsRegisterBeamReportViews();
    KsBeamColours::SetSource([this](int n) { return GetUserColor(n); });
}

CBjelkeApp::~CBjelkeApp()
{
    if (&KsBeamApp::Current() == this)
        KsBeamApp::SetCurrent(nullptr);
    KsBeamColours::SetSource(nullptr);
}

unsigned CBjelkeApp::GetColor(int n) const
{
    return n >= 0 && n < colorCount ? g_defaultColors[n] : 0;
}

unsigned CBjelkeApp::GetUserColor(int n) const
{
    return n >= 0 && n < static_cast<int>(m_Colors.size()) ? m_Colors[n] : GetColor(n);
}

bool CBjelkeApp::InitInstance()
{
    if (!CTovWinApp::InitInstance())
        return false;
    if (m_Templates.empty())
        AddDocTemplates();
    AddGraphicTemplates();
    return true;
}

const std::vector<CBjelkeApp::GraphicTemplate>& CBjelkeApp::GetGraphicTemplates()
{
    static const std::vector<GraphicTemplate> templates = {
        {6, "Hovedgeometri grafisk", "CKnuteOpplKBGrafFrame", "CKnuteOpplKBGrafView"},
        {25, "Geometri for et felt grafisk", "CStavAvsVariabFrame", "CStavAvsVariabGrafView"},
        {CTKombKBSnittGrafWnd::templateId, "Snittkrefter grafisk", KsBeamViews::resultFrame, "CTKombKBSnittGrafView"},
    };
    return templates;
}

std::string CBjelkeApp::GetGraphicTemplateTitle(int id)
{
    for (const GraphicTemplate& t : GetGraphicTemplates())
        if (t.id == id)
            return t.title;
    return {};
}

void CBjelkeApp::AddGraphicTemplates()
{
    for (const GraphicTemplate& graphic : GetGraphicTemplates()) {
        bool present = false;
        for (const auto& t : m_Templates)
            present = present || t->GetId() == graphic.id;
        if (present || !KsViewRegistry::IsRegistered(KsViewClass{graphic.frameClass}))
            continue;
        // The graphic windows show a document of the main template; they open none of their own.
        AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(
            this, [] { return std::unique_ptr<CTovDocument>(); }, graphic.id, graphic.frameClass, graphic.viewClass));
    }
}

CBjelkeGrafWnd* CBjelkeApp::OpenGraphicWindow(CTovDocument* document, int templateId, CKsChangeView* view)
{
    const std::string title = GetGraphicTemplateTitle(templateId);
    if (!m_pMainFrame || !document || title.empty() || templateId == CTKombKBSnittGrafWnd::templateId)
        return nullptr;
    const char* frameClass = nullptr;
    for (const GraphicTemplate& t : GetGraphicTemplates())
        if (t.id == templateId)
            frameClass = t.frameClass;
    auto* frame = dynamic_cast<CBjelkeGraphicsFrame*>(KsViewRegistry::Create(KsViewClass{frameClass}, nullptr));
    if (!frame)
        return nullptr;
    auto* window = new CBjelkeGrafWnd(document, templateId, title, frame);
    m_pMainFrame->GetMdiArea()->addSubWindow(window);
    window->resize(760, 420);
    window->show();
    window->ShowSelection(view);
    m_pMainFrame->GetMdiArea()->setActiveSubWindow(window);
    return window;
}

CTKombKBSnittGrafWnd* CBjelkeApp::OpenSectionForceWindow(CTovDocument* document, CKsChangeView* view)
{
    if (!m_pMainFrame || !document)
        return nullptr;
    auto* window = new CTKombKBSnittGrafWnd(document);
    m_pMainFrame->GetMdiArea()->addSubWindow(window);
    window->resize(760, 520);
    window->show();
    window->ShowSelection(view);
    m_pMainFrame->GetMdiArea()->setActiveSubWindow(window);
    return window;
}

void CBjelkeApp::AddDocTemplates()
{
    AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(this, [] {
        auto document = std::make_unique<CBjelkeDocument>();
        document->CreateRoot();
        return std::unique_ptr<CTovDocument>(std::move(document));
    }));
}

std::unique_ptr<CKsMDIFrameWnd> CBjelkeApp::CreateMainFrame()
{
    return std::make_unique<CBjelkeMainFrame>(this);
}

CBjelkeMainFrame* CBjelkeApp::GetBeamMainFrame() const
{
    return dynamic_cast<CBjelkeMainFrame*>(m_pMainFrame.get());
}

void CBjelkeApp::CreateDocumentFrame(CTovDocument* document)
{
    auto* beam = dynamic_cast<CBjelkeDocument*>(document);
    if (!m_pMainFrame || !beam || !beam->GetRootRecord()) {
        CTovWinApp::CreateDocumentFrame(document);
        return;
    }
    // The three-pane frame around the document's tree.
    auto* frame = new CStatBjelk3WaySplitter(this, document);
    m_pMainFrame->GetMdiArea()->addSubWindow(frame);
    auto* tree = new CStatBjelkeTreeControlView;
    frame->CreateClient(tree);
    tree->InitialUpdate(beam);
    frame->setWindowTitle(QString::fromStdString(document->GetTitle()));
    frame->ActivateFrame(1);
    if (auto* main = GetBeamMainFrame())
        main->UpdateBeamCommands();
}

void CBjelkeApp::NewDocumentWithModelChoice(bool)
{
    OnFileNew();
}

void CBjelkeApp::NewDocumentOfModel(int model)
{
    ChooseModel(model);
    NewDocumentWithModelChoice(false);
}

void CBjelkeApp::OnAnnex(int annex)
{
    SetAnnex(annex, dynamic_cast<CBjelkeDocument*>(GetActiveDocument()));
    if (m_pMainFrame)
        m_pMainFrame->UpdateCommands();
}

bool CBjelkeApp::RunCalcSettingsDialog(CBjelkeDocument& document)
{
    CStaBjeBerDial dialog(&document, m_pMainFrame.get());
    if (m_calcSettingsHook) {
        dialog.show();
        m_calcSettingsHook(dialog);
        return dialog.result() == QDialog::Accepted;
    }
    return dialog.exec() == QDialog::Accepted;
}

void CBjelkeApp::SendMainCommand(int command)
{
    if (CBjelkeMainFrame* frame = GetBeamMainFrame())
        frame->OnCommand(command);
}

// Start ----------------------------------------------------------------------------------------------

CBeamFamilyApp::CBeamFamilyApp(const KsFamilyProgram& program)
    : CBjelkeApp(program.moduleId, 2, CKsWinApp::fieldPrompts), m_name(program.name)
{
    KsStringTable::SetProgramText(57344, program.name);
    KsStringTable::SetProgramText(27010, program.description);
    SetProgramVersion(623);
}

std::unique_ptr<CBjelkeApp> KsMakeBeamApp(int moduleId)
{
    const KsFamilyProgram* program = KsFindFamilyProgram(moduleId);
    return program ? std::make_unique<CBeamFamilyApp>(*program) : nullptr;
}
