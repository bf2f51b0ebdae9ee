#pragma once

#include "KsBeamApp.h"
#include "KsWinApp.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CBjelkeDocument;
class CBjelkeMainFrame;
class CKsChangeView;
class CBjelkeGrafWnd;
class CTKombKBSnittGrafWnd;
struct KsFamilyProgram;
class QDialog;

// The application layer of the beam programs on the product-line application: the beam's colour
// table, the model and annex that new documents take, the ten clipboard formats of the beam data,
// the beam document's template and frame, the main frame with the "&Modell" and "Eurocode"
// commands, and the statics settings dialog the calculation shows. Owns what its bases own.
class CBjelkeApp : public CTovWinApp, public KsBeamApp {
    Q_OBJECT
public:
    static constexpr int colorCount = 26;
    static constexpr int firstColorNameId = 5088;
    static constexpr int clipboardFormatCount = 10;

    CBjelkeApp(int moduleId, int standard, unsigned flags);
    ~CBjelkeApp() override;

    bool InitInstance() override;
    std::unique_ptr<CKsMDIFrameWnd> CreateMainFrame() override;
    void CreateDocumentFrame(CTovDocument* document) override;

    // Default colour n of the beam's table; the user's colours are read with it as default.
    virtual unsigned GetColor(int n) const;
    unsigned GetDefaultColor(int n) const override { return GetColor(n); }
    static int GetColorNameId(int n) { return firstColorNameId + n; }
    // The user's colour n (its default when the table has none).
    unsigned GetUserColor(int n) const;
    // The framework's colour getters answer from the user's table: grid 0, exceedance 19,
    // selection 23, help window 24, result fields 25.
    unsigned GetGridColor() const override { return GetUserColor(0); }
    unsigned GetHighlightColor() const override { return GetUserColor(19); }
    unsigned GetMarkColor() const override { return GetUserColor(23); }
    unsigned GetControlColor1() const override { return GetUserColor(24); }
    unsigned GetControlColor2() const override { return GetUserColor(25); }
    int GetClipboardFormat(int index) const { return m_ClipboardFormats.at(index); }

    // The layer's templates: the beam document in its frame with the data-group tree.
    virtual void AddDocTemplates();
    // The graphic templates over the beam document, each once: the main geometry (6), the
    // geometry of a span (25) and the diagrams (19), with their window titles; a template whose
    // frame the program leaves out is not added.
    struct GraphicTemplate {
        int id;
        const char* title;
        const char* frameClass;
        const char* viewClass;
    };
    static const std::vector<GraphicTemplate>& GetGraphicTemplates();
    // The window title of a graphic template; empty for other ids.
    static std::string GetGraphicTemplateTitle(int id);
    void AddGraphicTemplates();
    // The frame of a geometry template (6 or 25) in a window of its own for the document, showing
    // the tree item's object; null without a main frame or for another template.
    CBjelkeGrafWnd* OpenGraphicWindow(CTovDocument* document, int templateId, CKsChangeView* view);
    // The diagrams of the tree item's change view in a window of their own for the document,
    // beside its frame; null without a main frame.
    CTKombKBSnittGrafWnd* OpenSectionForceWindow(CTovDocument* document, CKsChangeView* view);
    virtual bool AskModelOnNew() { return false; }
    // File New with the model asked for when ask is set (this layer never asks).
    virtual void NewDocumentWithModelChoice(bool ask);
    void NewDocumentOfModel(int model);
    void OnAnnex(int annex);

    bool RunCalcSettingsDialog(CBjelkeDocument& document) override;
    void SendMainCommand(int command) override;
    CBjelkeMainFrame* GetBeamMainFrame() const;
    // A test answers the settings dialog (shown and then confirmed or cancelled) here.
    void SetCalcSettingsHook(std::function<void(QDialog&)> hook) { m_calcSettingsHook = std::move(hook); }

private:
    std::array<int, clipboardFormatCount> m_ClipboardFormats{};
    std::function<void(QDialog&)> m_calcSettingsHook;
};

// The beam layer as a program of the family: its module id, name and description.
class CBeamFamilyApp : public CBjelkeApp {
public:
    explicit CBeamFamilyApp(const KsFamilyProgram& program);
    std::string GetProgramName() const override { return m_name; }
    int GetSplashBitmapId() const override { return 1; }

private:
    std::string m_name;
};

// The beam layer as a family program's application (its module id, name and description as the
// framework knows them), made but not started (for tests).
std::unique_ptr<CBjelkeApp> KsMakeBeamApp(int moduleId);
