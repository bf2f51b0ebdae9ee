#pragma once

#include "ProLibBasisDoc.h"

#include <functional>

class CStalAnalyseKsRec;

// What the application decides for new cross-section documents: their model id and national
// annex (0 recommended values, 1 Norwegian, 2 Swedish), the annex following the last choice of
// the program's Eurocode menu.
struct KsStanalNewDocumentSettings {
    int modelId = 0;
    int nationalAnnex = 1;
    static KsStanalNewDocumentSettings& Current();
};

// The document of the cross-section program: one section or member with its material,
// geometry, section forces, concentrated loads, calculation settings, print selection and
// results, under one root record that lives as long as the document. Results are valid while
// the calculation state holds bit 1. Stands on the steel document layer of the product-line
// document (profile lookup in the open tables, the steel warnings' texts).
class CKsStalanaDoc : public CKsStalBasisDoc {
    KS_DECLARE_SERIAL(CKsStalanaDoc)
public:
    // The calculation dialog (131): true when the user confirmed it. Without one the settings
    // stand as they are and the calculation goes on.
    using CalculationDialog = std::function<bool(CKsStalanaDoc&)>;
    static void SetCalculationDialog(CalculationDialog dialog);
    // A warning of a fire run's concentrated loads being checked at 20 °C.
    static constexpr int msgPatchAtRoomTemperature = 22158;

    CKsStalanaDoc();

    bool OnNewDocument() override;
    bool OffersSendMail() const override { return true; }
    bool OnSaveDocument(const std::string& path) override;
    // The input validated with every message shown, then the calculation dialog with undo
    // suspended; true when the calculation may run.
    bool ShowCalcSettings() override { return EditCalculationSettings(); }
    bool EditCalculationSettings();
    // The check through the calculation settings; the state becomes the run's answer.
    int RunCalculation() override;
    void AfterCalculation(int) override {}
    bool IsInputComplete() override { return true; }
    int GetWarningId(unsigned bit, int index) override;
    // Every profile copy of the document is found in an open profile table, or none is open.
    bool CheckUsedProfiles() override { return AreAllCopiesInOpenTables(); }

    CStalAnalyseKsRec* GetAnalRoot();
    // The document's tree: the root with material, geometry, the force sets (one item each),
    // the concentrated loads and the results; rebuilt when the tree holds it already.
    void BuildTree(KsTreeHost* tree) override;
};
