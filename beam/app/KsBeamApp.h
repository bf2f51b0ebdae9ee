#pragma once

// What the beam document needs of its application, and the application's own state that a new
// document reads: the model of the next new document, its title and the annex default. The
// beam application on Qt is one; headless, a plain KsBeamApp serves the document and its tests.

#include <string>

class CBjelkeDocument;

class KsBeamApp {
public:
    enum Model : int { modelStatics = 0, modelSteelDesign = 4 };
    enum Annex : int { annexRecommended = 0, annexNorwegian = 1 };
    static constexpr int firstModelNameId = 5073;  // "Statikk for kontinuerlig bjelke"
    static constexpr int writeDataId = 27446;      // "Skrive data"
    static constexpr unsigned annexStoreFlags = 0x13800;

    virtual ~KsBeamApp() = default;

    // The application the beam documents of the process reach (the last one made); never null.
    static KsBeamApp& Current();
    static void SetCurrent(KsBeamApp* app);

    int GetCurrentModel() const { return m_nCurrentModel; }
    void SetCurrentModel(int model) { m_nCurrentModel = model; }
    int GetAnnexDefault() const { return m_nAnnexDefault; }
    void SetAnnexDefault(int annex) { m_nAnnexDefault = annex; }
    const std::string& GetModelTitle() const { return m_strModelTitle; }
    void SetModelTitle(const std::string& title) { m_strModelTitle = title; }

    // Model 0 gives its name; any other model leaves the text to a program layer.
    virtual void GetModelName(int model, std::string& out);
    // The model and its title become those of the next new document.
    void ChooseModel(int model);

    // The annex commands: the default of new documents, and the active document's annex as one
    // undoable "Skrive data" action.
    void SetAnnex(int annex, CBjelkeDocument* active);
    // The radio marks: the active document's annex or model, without one the default.
    bool IsAnnexChecked(int annex, CBjelkeDocument* active) const;
    static bool IsModelChecked(int model, CBjelkeDocument* active);

    // The calculation-settings dialog of the document, modal: true for OK. Headless: OK.
    virtual bool RunCalcSettingsDialog(CBjelkeDocument& document) { (void)document; return true; }
    // A menu command sent to the main window. Headless: nothing.
    virtual void SendMainCommand(int command) { (void)command; }

protected:
    int m_nCurrentModel = modelStatics;
    int m_nAnnexDefault = annexNorwegian;
    std::string m_strModelTitle;
};
