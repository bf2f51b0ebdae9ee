#pragma once

#include "BjelkeDocument.h"
#include "ProLibBasisDoc.h"

#include <string>

class CStaalBjelkeKsRec;

// The beam document with the profile-library and steel layers.
using CKsStalBjelkBasisDoc = TStalBasisDoc<TProLibBasisDoc<CBjelkeDocument>>;

// The beam-and-column document: owns its run record CStaalBjelkeKsRec, takes over documents of
// the plane-beam program (module 22) written before its version 616 and saves them as its own.
class CKsStalbjelkDoc : public CKsStalBjelkBasisDoc {
    KS_DECLARE_SERIAL(CKsStalbjelkDoc)
public:
    // The plane-beam program's files from this version on are not read.
    static constexpr int firstRefusedBeamProgramVersion = 616;

    CKsStalbjelkDoc();
    ~CKsStalbjelkDoc() override;

    CStaalBjelkeKsRec* GetStaalRoot() const;

    // 2 for a file of module 22, 1 for the program's own module, else 0.
    int IsOwnModuleFile() override;
    // The base's answer, and the module the program's own or 22 before version 616.
    bool CanOpenModuleFile() override;
    // Model 0: every profile is fine; else every copy is looked up in the open tables.
    bool CheckUsedProfiles() override;
    // A section without a steel profile could only fail every check: the calculation stops
    // before its settings dialog with one message that names the section.
    bool ShowCalcSettings() override;
    // The run notes the profiles it starts from, to tell which sections it raised.
    int RunCalculation() override;
    // After a run that stands, the sections the larger-profile search raised are named.
    void AfterCalculation(int result) override;
    // The first section of the design without a steel profile: "Du har ikke valgt noen stålprofil
    // til tverrsnittet" with its name (its number when it has none); empty when all have one.
    std::string MissingProfileMessage();
    // A file of module 22 becomes a document of this program under the program's extension (…m
    // turns …n); when a file of that name exists, the first save there asks before replacing it.
    bool OnOpenDocument(const std::string& path) override;
    // Empties the undo history first. False, saving nothing, when the user declines replacing a
    // file the converted document was never saved to.
    bool OnSaveDocument(const std::string& path) override;

    // The beam's result items; with design results current also "Utnyttelser" last under the
    // model item, with "Enkeltkombinasjoner" (checked, one item per combination) under it.
    int AddResultTreeItems(KsTreeHost* tree, int previousState) override;
    void RemoveResultTreeItems(KsTreeHost* tree) override;
    CKsChangeView* GetDesignChangeView() const { return m_pDesignView; }

    // The path of a file of module 22 under this program's extension.
    static std::string ConvertedPath(const std::string& path);
    // "%s finnes fra før.\nVil du erstatte den?"
    static constexpr int msgReplaceFile = 22014;

protected:
    // A program on these layers gives its own run record.
    explicit CKsStalbjelkDoc(CStaalBjelkeKsRec* root);

private:
    std::string m_strAskBeforeReplacing;
    // The design results' change view under the document's top view while a tree shows it.
    CKsChangeView* m_pDesignView = nullptr;
};
