#pragma once

#include "KsGdiValues.h"
#include "KsRuntimeClass.h"

#include <functional>
#include <memory>
#include <string>

class CKsDrawing;
class CTegneInfo;
class CTovDocument;

// The pane that shows a sketch, as the sketch sees it: told when the sketch goes.
class KsSketchPane {
public:
    virtual ~KsSketchPane() = default;
    virtual void ForgetSketch(CTegneInfo* sketch) = 0;
};

// A window that shows one line of text (the help pane's caption and title rows).
class KsTextWindow {
public:
    virtual ~KsTextWindow() = default;
    virtual void SetWindowText(const std::string& text) = 0;
};

// The explanatory sketch of a dialog or form: knows the focused control (and the column or
// part within it), draws a small picture with the matching element in the highlight colour,
// and gives the help pane the sketch's title and the focused field's description. The base
// draws nothing. Owned by its dialog or form; the pane only points at it.
class CTegneInfo : public KsObject {
    KS_DECLARE_SERIAL(CTegneInfo)
public:
    CTegneInfo() = default;
    ~CTegneInfo() override;
    CTegneInfo(const CTegneInfo&) = delete;
    CTegneInfo& operator=(const CTegneInfo&) = delete;

    // The string of the title id.
    virtual void ShowTitle(KsTextWindow& window);
    // The string of the detail id, or of the control id when there is no detail (-1).
    virtual void ShowCaption(KsTextWindow& window);
    // Draws the sketch into a picture of the given size in pixels; base: nothing.
    virtual void Draw(CKsDrawing& drawing, int width, int height) { (void)drawing, (void)width, (void)height; }

    // Before each labelled element with its (control id, detail id), and once with (-1, -1,
    // false) at the end: the matching element is drawn with a pen of width 2 and text in
    // application colour 1; keep leaves a highlight on for the next label of the same element.
    void HighlightIfMatches(CKsDrawing& drawing, int controlId, int detailId, bool keep);
    bool IsHighlighting() const { return m_bHighlighting; }

    void SetHelpPane(KsSketchPane* pane) { m_pPane = pane; }
    KsSketchPane* GetHelpPane() const { return m_pPane; }
    void SetTitleId(int id) { m_nTitleId = id; }
    int GetTitleId() const { return m_nTitleId; }
    void SetControlId(int id) { m_nControlId = id; }
    int GetControlId() const { return m_nControlId; }
    void SetSubId(int id) { m_nDetailId = id; }
    int GetSubId() const { return m_nDetailId; }
    void SetDocument(CTovDocument* document) { m_pDocument = document; }
    CTovDocument* GetDocument() const { return m_pDocument; }

    // The program's colour table, entry by index; without one colour 1 is red.
    static void SetColourSource(std::function<KsColorRef(int)> source);
    static KsColorRef ApplicationColour(int index);

private:
    int m_nTitleId = 0;
    int m_nControlId = 0;
    int m_nDetailId = -1;
    KsSketchPane* m_pPane = nullptr;
    CTovDocument* m_pDocument = nullptr;
    bool m_bHighlighting = false;
};

// The sketches of forms and dialogs by template id, registered by the program layers: a form or
// dialog whose own sketch is missing or draws nothing (a plain CTegneInfo) takes the registered
// one.
namespace KsSketches {
using Factory = std::function<std::unique_ptr<CTegneInfo>()>;
void Register(int templateId, Factory factory);
// A new sketch of the template, or null when none is registered.
std::unique_ptr<CTegneInfo> Create(int templateId);
// Puts the registered sketch in place of a missing or plain one; true when it did.
bool TakeRegistered(int templateId, std::unique_ptr<CTegneInfo>& sketch);
}
