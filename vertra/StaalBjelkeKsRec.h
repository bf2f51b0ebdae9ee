#pragma once

#include "DesignRun.h"
#include "StalBibKjorKsRec.h"

#include <string>
#include <vector>

class CKsChangeView;
class CTovPrintFile;
class KsDataObject;

// The root record of a beam-and-column document, the top of the run-record chain. Chooses by the
// document's model (field 14: 0 the beam layer's statics, 4 steel design) which records the data
// groups get, gives the steel records this program's formats, chooses the clipboard formats and
// views of the groups, names the standard by the annex, and holds the state of a design run (not
// stored). Lists 111, 112, 119 are always this program's classes, whatever the model.
class CStaalBjelkeKsRec : public CStalBibBjelkKjorKsRec {
    KS_DECLARE_SERIAL(CStaalBjelkeKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    // Views of the tree indexes of a design model.
    static constexpr int supportsTree = 0;
    static constexpr int designResultsTree = 5;
    static constexpr int firstEmptyTree = 6;
    // Lists whose class is a plain record list here.
    static constexpr int designMemberResults = 1313;
    static constexpr int designSectionResults = 1314;

    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    int GetDataStatus(CKsChangeView* view) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void GetStandardName(std::string& out) override;
    void SetupFieldFormats(CKsRecordInfo* info, CKsRecord* record, int recordType) override;
    CKsRecordList* CreateList(int listId) override;
    CAppAdministrator* GetAdministrator(int listId) override;
    void SetNationalAnnex(int code, unsigned flags) override;
    bool IsDesignModel() override { return GetModelId() != 0; }
    bool HasFireCombination() override;
    int GetSpanGeometryType(int spanIndex) override;
    // The material when it is steel: the first record of list 114.
    CStaalMatKsRec* GetMaterialRecord() override;
    void PrintMaterial(KsPrintTables& file) override;

    // The type (field 1) of the geometry at the start of member n; 0 without member or geometry.
    int GetMemberSectionType(int member) { return GetSpanGeometryType(member); }
    // Formats by model: model 0 the beam layer's, model 4 this program's, other models none.
    int GetSectionListFormat();
    int GetColumnListFormat() override;
    void AddSectionFormats(CKsChangeView* view);
    void AddColumnFormats(CKsChangeView* view) override;
    // The block of the all-sections (all-columns) format with all set, else of the one-section
    // (one-column) format with all clear, else null.
    const std::string* GetSectionPasteData(KsDataObject* data, bool& all);
    const std::string* GetColumnPasteData(KsDataObject* data, bool& all) override;
    // The geometry types the type column offers, with their texts: model 0 "Generell" only;
    // model 4 types 12 to 18 (19 and 20 are made by the factory, never offered).
    struct TypeChoice {
        int value;
        int stringId;
    };
    std::vector<TypeChoice> GetSectionTypeChoices();
    // Field 8 of the calculation settings: the formula of the correction factors.
    int GetInteractionFormula();

    // The state of a design run; none of it is stored.
    CKsRecord* GetDesignCombination() const { return m_design.GetCurrentCombination(); }
    bool IsDesignOn() const { return m_design.IsDesignOn(); }
    bool IsSectionIncreased() const { return m_design.IsSectionIncreased(); }

    // The sections the larger-profile search raised in the last run that designed, each from
    // the profile it started with to the one it ended with. Kept with the document where its
    // settings record has the place (GetRaisedNoteField), else in memory from one run to the next.
    struct RaisedSection {
        std::string from, to;
    };
    // "Beregningen har økt disse tverrsnittene til et større profil:"
    static constexpr int msgSectionsRaised = 3113;
    // "Økte tverrsnitt", the report's heading.
    static constexpr int idRaisedHeading = 3114;
    // "%s er økt til %s", a line of the message and the report.
    static constexpr int idRaisedLine = 3115;
    // Before a run: each section's profile, to tell afterwards which the run changed.
    void NoteProfilesAtRunStart();
    // After a run: the sections whose profile changed, none when the run failed (ran false);
    // a run that did not design keeps those of the last that did.
    void NoteRaisedSections(bool ran);
    std::vector<RaisedSection> GetRaisedSections();
    // One line per raised section, "IPE330 er økt til IPE360"; empty when none was.
    std::string RaisedSectionLines();
    // The message that names those the run raised, shown after it; nothing when it raised none.
    void TellRaisedSections();
    // The report's part: its heading and lines, nothing when none was raised.
    void PrintRaisedSections(CTovPrintFile& file);

    // The steel design inside the statics' run (DesignRun.h): its hooks after the statics' own.
    KsBeamDesign& GetDesign() { return m_design; }
    void BeginCombination(CKsRecord* combination) override;
    bool BeginCombinationAnalysis(CKombKopiKBRec* copy) override;
    bool EnvelopePattern(CKombKopiKBRec* copy, CLastKopiKBRec* loads, bool permanentOnly) override;
    bool EndCombinationAnalysis(CKsRecord* combination, CKombKopiKBRec* copy) override;
    void EndCombination(CKsRecord* combination) override;
    bool WantsLoadPatterns(CKombKopiKBRec* copy) override;
    bool ChooseLoadPatterns(CKombKopiKBRec* copy, CLastKopiKBRec* loads, const std::vector<PatternSet>& sets,
                            std::vector<std::pair<std::size_t, std::vector<unsigned char>>>& chosen) override;
    ChosenOutcome AfterChosenPatterns(CKombKopiKBRec* copy) override;

protected:
    // Where the document keeps the note of the raised sections: the settings record (null where
    // it has no place for it) and its text field, one line "from\tto" per section.
    struct RaisedNoteField {
        CKsRecord* settings = nullptr;
        int id = 0;
    };
    virtual RaisedNoteField GetRaisedNoteField();
    // Whether the last run designed: the note of one that did not is that of the last that did.
    virtual bool LastRunDesigned() { return m_design.DesignRan(); }

private:
    KsBeamDesign m_design{this};
    // Per geometry of list 112 at the run's start: the geometry and its profile's name.
    std::vector<std::pair<CKsRecord*, std::string>> m_startProfiles;
    // Raised by the last run; kept, where the settings have no place for them, for the report.
    std::vector<RaisedSection> m_raised;
    std::vector<RaisedSection> m_kept;
};

// The object when it is a beam-and-column root record, else null.
CStaalBjelkeKsRec* AsStaalBjelkeKsRec(KsObject* object);
