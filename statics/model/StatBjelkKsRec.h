#pragma once

#include "TGeomKsRec.h"
#include "TekKjoringRec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class CKsChangeView;
class KsDataObject;
class CEnkKombKsRec;
class CKsDrawing;
class CKnuteKsElem;
class CKombKopiKBRec;
class CLastKBRec;

struct KsBeamRun;
struct KsSuperposedEntry;
class KsPatternSpace;
class KsUnitResponses;
class CLastKopiKBRec;
class CKnuteOpplKBElem;
class CStaBjeUtsRec;
class CTGeomKsRec;
class KsPrintTables;
class CStatBjelkKsRec;

// What the load-case list does for the computed self-weight when the spans change.
class KsSpanChangeSink {
public:
    virtual ~KsSpanChangeSink() = default;
    virtual bool OnSpanChanged(CStavKsElem* span) = 0;
    virtual bool OnSpanListChanged(CStavKsElem* span, bool inserted) = 0;
};

// A program that analyses the beam its own way puts its analysis, its calculation settings and
// its result records in place of the root's while it runs: the root and its lists stay one
// chain. Each answer null (or not handled) leaves the root's own.
class KsBeamProgram {
public:
    virtual ~KsBeamProgram() = default;
    // A record of one of the root's lists (by id), or null.
    virtual CKsRecord* CreateRootListRecord(CStatBjelkKsRec* root, int listId) = 0;
    // A record of a list (by id) of a span, a section or a node (ownerList: the list those are
    // records of, 111, 113 or 115), or null.
    virtual CKsRecord* CreateResultRecord(int ownerList, int listId) = 0;
    virtual bool Validate(CStatBjelkKsRec* root, int group, int index) = 0;
    virtual bool Analyze(CStatBjelkKsRec* root) = 0;
    virtual bool ComputeExtremes(CStatBjelkKsRec* root) = 0;
    virtual bool ComputeDisplacements(CStatBjelkKsRec* root) = 0;
    virtual void ShowAnalysisError(CStatBjelkKsRec* root, int code) = 0;
    // The program's text of a combination's calculation type, or null for the shared one.
    virtual const char* CombinationTypeText(int type) { (void)type; return nullptr; }
    // What of the shared model a reduced program has none of: while it runs no list or record
    // of that is made, so a file or a paste that carries one is refused. Without segments a span
    // has one prismatic stretch over its whole length. Without load directions every load acts
    // in the vertical plane: its tables and prints have no direction.
    enum class Omitted { fixities, workingCopies, axialForce, segments, loadDirections };
    virtual bool Omits(Omitted what) { (void)what; return false; }
    static bool IsOmitted(Omitted what) { return s_installed && s_installed->Omits(what); }

    // The program's analysis, or null; one per process, installed at start-up.
    static KsBeamProgram* Installed() { return s_installed; }
    static void Install(KsBeamProgram* program) { s_installed = program; }
    // The installed program's record of that list of a span, section or node, else null.
    static CKsRecord* ResultRecord(int ownerList, int listId)
    {
        return s_installed ? s_installed->CreateResultRecord(ownerList, listId) : nullptr;
    }

private:
    static inline KsBeamProgram* s_installed = nullptr;
};

// The root record of every continuous-beam document and base of the steel programs' roots. Owns
// the input lists of the beam and the four working lists of a run (stored empty); makes the
// model's lists and administrators; passes the results bookkeeping on to spans and nodes (to the
// element and node copies for a calculation copy); holds the model id and the national annex,
// whose factor set it rebuilds after every change, undo and read.
class CStatBjelkKsRec : public CTekKjoringRec, public KsGeometryRootHooks {
    KS_DECLARE_SERIAL(CStatBjelkKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldModelId = 14, fieldSetting = 15, fieldNationalAnnex = 16 };
    static constexpr int rootListCount = 13;
    // Field 15 is in the files of this program version and later.
    static constexpr int firstVersionWithSetting = 617;
    // Load flag: the file is one of the beam program, without the element and node copies.
    static constexpr int loadBeamProgramFile = 0x10;

    CStatBjelkKsRec();
    ~CStatBjelkKsRec() override;

    void Serialize(KsArchive& ar) override;
    void OnAttach(bool reading) override;
    bool CheckVersion(int& loadFlags) override;
    // Nodes and supports read without their extremes records, and spans without their span-force
    // summaries, get them back, so that the file calculates.
    void AfterLoad(const std::string& path) override;
    bool IsFieldStored(int id) override;
    bool IsChildStored(CKsRecordList* list) override;
    void AfterUndo(CKsUndoItem* item, int itemKind) override;
    // 0 the main geometry, 1 the load cases, 2 to 4 the results; no other view.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // 0: the whole input valid; 1: the load cases and combinations valid; 2: the results present
    // (statics and displacement bits); others as the framework.
    int GetDataStatus(CKsChangeView* view) override;
    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    void GetStandardName(std::string& out) override;

    void SetupFieldFormats(CKsRecordInfo* info, CKsRecord* record, int listId) override;
    CKsRecordList* CreateList(int listId) override;
    CAppAdministrator* GetAdministrator(int listId) override;
    CStavKsElem* GetNextSpan(CStavKsElem* span) override;

    void AddLoadCaseResults(CKsRecord* loadCase, int index) override;
    void RemoveLoadCaseResults(CKsRecord* loadCase, int index) override;
    void ClearLoadCaseResults() override;
    void AddCombinationResults(CKsRecord* combination, int index) override;
    void RetypeCombinationResults(CKsRecord* combination, int newType, int index) override;
    void RemoveCombinationResults(CKsRecord* combination, int index) override;
    void ClearCombinationResults() override;
    void ComputeSectionsFromEndForces(CKsRecord* loadCase) override;
    void ResetEndForces(CKsRecord* loadCase) override;
    void ResetLoadCaseResults(CKsRecord* loadCase) override;
    void ResetCombinationResults(CKsRecord* combination, int extremesIndex) override;
    bool AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra) override;
    bool AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor, int extra) override;
    bool AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry, int extra) override;
    bool AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry, int extra) override;
    bool UsesEurocodes() override { return true; }

    // File New: the model id, then one settings record, one print selection and one material,
    // and a first node when there is none.
    virtual void SetModelId(int modelId);
    // Stores field 16 with the flags; the factor set always follows the stored value.
    virtual void SetNationalAnnex(int code, unsigned flags);
    virtual bool HasModelId() { return false; }
    // Whether the model designs the steel (a program layer's models); the beam's own is statics.
    virtual bool IsDesignModel() { return false; }
    virtual int Reserved6() { return 0; }
    virtual bool HasFireCombination() { return false; }
    virtual int GetSpanGeometryType(int spanIndex) { (void)spanIndex; return 0; }
    // Whether the supports table shows the support width and the offset from the support's
    // centre; the continuous beam's root does not.
    virtual bool HasSupportWidth() { return false; }
    // The geometry types a table offers, value and text: the continuous beam has "Generell" (0).
    virtual void AddGeometryTypeChoices(std::vector<std::pair<int, std::string>>& choices);
    // The column geometries' clipboard formats: the whole list's, both offered on a view, and
    // the block a paste takes (all set for the whole list's); the beam's own here.
    virtual int GetColumnListFormat();
    virtual void AddColumnFormats(CKsChangeView* view);
    virtual const std::string* GetColumnPasteData(KsDataObject* data, bool& all);
    virtual void BeginCombination(CKsRecord* combination) { (void)combination; }
    virtual void EndCombination(CKsRecord* combination) { (void)combination; }

    int GetModelId() { return GetFieldInt(fieldModelId); }
    int GetNationalAnnex() { return GetFieldInt(fieldNationalAnnex); }
    CKsRecordList* GetList(int listId) { return *GetListRef(listId); }
    // Whether the load case or combination is a working copy of a run (root lists 1261, 1262).
    bool IsCalculationCopy(CKsRecord* record);

    // The first geometry with the default flag, else the first geometry; null without one.
    CTGeomKsRec* GetStandardGeometry();
    // Each segment's (or the one's, segment ≥ 0) start geometry draws its sketch at
    // (x + the segment's middle, y), and its label at (x0 + middle, y) with the offset.
    void DrawSpanSections(CStavKsElem* span, CKsDrawing* drawing, float x, float y, float size, float scaled,
                          int segment);
    void DrawGeometryLabels(int spanIndex, CKsDrawing* drawing, float x0, float y, int unused, float offset,
                            int segment);
    void ClearOtherDefaultGeometries(CTGeomKsRec* geometry);
    // The span at the index takes the standard geometry, when there is one; the document's views
    // hear 32871.
    void SetSpanStandardGeometry(int index);
    // Node abscissae from the span on = running sums of the span lengths (mm, single precision).
    // False, doing nothing, while it already runs.
    bool UpdateNodePositions(CStavKsElem* span, unsigned flags, CKsDataDestination* destination);

    // Keep node i as the left support of span i, with one node more than spans, as spans and
    // nodes come and go: called after S or N was inserted and when it is detached. False, doing
    // nothing, while a structure change runs (so the change each one causes does not recurse).
    bool InsertSpan(CStavKsElem* span, unsigned flags, CKsDataDestination* destination);
    bool InsertNode(CKnuteOpplKBElem* node, unsigned flags, CKsDataDestination* destination);
    bool RemoveSpan(CStavKsElem* span, unsigned flags, CKsDataDestination* destination);
    bool RemoveNode(CKnuteOpplKBElem* node, unsigned flags, CKsDataDestination* destination);

    // A span's segments changed, or a span came or went: passed on to the load-case list when it
    // keeps a computed self-weight; false while busy or without one.
    virtual bool OnSpanChanged(CStavKsElem* span);
    virtual bool OnSpanListChanged(CStavKsElem* span, bool inserted);
    // The material density or a geometry's area changed: the self-weight loads follow; false
    // while busy or without a computed self-weight.
    virtual bool RecomputeSelfWeight();
    virtual bool OnGeometryChanged(CKsRecord* geometry);
    void OnGeometryAreaChanged(CTGeomKsRec* geometry) override;
    // Asked before a span is removed: the load cases with loads on it ask once; false keeps it.
    virtual bool ReleaseSpan(CStavKsElem* span);
    // The print-content record (first of root list 1212), or null.
    CStaBjeUtsRec* GetPrintSelection();
    // Asked before a geometry or a column geometry is removed; false keeps it.
    virtual bool ReleaseGeometry(CKsRecord* geometry);
    virtual bool ReleaseColumnGeometry(CKsRecord* columnGeometry);
    // The material whose density the computed self-weight takes: the first of root list 114.
    virtual CKsRecord* GetMaterialRecord();
    // The report's material group: the beam's own material prints itself; a program whose
    // material is another class prints it here.
    virtual void PrintMaterial(KsPrintTables& file);
    // Asked before a load case is removed: the combinations drop their entries of it, or the
    // user cancels (false).
    virtual bool ReleaseLoadCase(CKsRecord* loadCase);

    // The statics run (StatBjelkAnalysis.cpp): validation with its messages, the analysis copies,
    // every combination through its load patterns, the extremes. Group 0 shows the messages, 2 is
    // silent, the other codes check one group (index: the one record that reports).
    virtual bool Validate(int group, int index);
    virtual bool Analyze(bool secondOrder, bool initialCurvature, int planes);
    virtual bool CreateAnalysisCopies(bool secondOrder);
    virtual bool RunCombinations(bool secondOrder, bool initialCurvature, int planes);
    virtual bool ComputeExtremes();
    virtual bool ComputeDisplacements();
    // Without a serviceability combination nothing fills the spans' deflection summaries and the
    // sections' deflection extremes: they go back to what a beam never run with one holds (a
    // span's one summary and a section's extremes as made), so that no deflection of a deleted or
    // retyped combination stays behind.
    void EmptyDisplacementSummaries();
    virtual bool HasUlsCombination();
    virtual bool HasSlsCombination();
    // Around the analysis of one combination: the steel root runs its checks per pattern here.
    virtual bool BeginCombinationAnalysis(CKombKopiKBRec* copy);
    virtual bool EnvelopePattern(CKombKopiKBRec* copy, CLastKopiKBRec* loads, bool permanentOnly);
    virtual bool EndCombinationAnalysis(CKsRecord* combination, CKombKopiKBRec* copy);
    virtual void ShowAnalysisError(int code);
    // A higher layer that must see every load pattern (its EnvelopePattern) answers true for the
    // combination; otherwise a first-order combination is enveloped without enumerating them.
    virtual bool WantsLoadPatterns(CKombKopiKBRec* copy) { (void)copy; return false; }
    // The patterns of a combination that share one space of unit responses: all of a first-order
    // combination's, or under second order those of one set of axial forces, whose choices of the
    // entries that place axial loads it fixes (one per entry of the space, 0xff where the space
    // chooses; empty: none fixed).
    struct PatternSet {
        const KsPatternSpace* space = nullptr;
        std::vector<unsigned char> fixed;
    };
    // A layer that wants the patterns may name, in the enumeration's order, the only patterns of a
    // combination it needs to see, each as its set and one choice per entry of the set's space;
    // false: it sees every pattern.
    virtual bool ChooseLoadPatterns(CKombKopiKBRec* copy, CLastKopiKBRec* loads, const std::vector<PatternSet>& sets,
                                    std::vector<std::pair<std::size_t, std::vector<unsigned char>>>& chosen)
    {
        (void)copy, (void)loads, (void)sets, (void)chosen;
        return false;
    }
    // What the named patterns made of the combination: settled; not settled after all, so that
    // every pattern is to be seen (the layer has set itself back to the combination's start); or
    // the layer changed what it checks with (a larger profile) and names its patterns anew.
    enum class ChosenOutcome { settled, everyPattern, chooseAgain };
    virtual ChosenOutcome AfterChosenPatterns(CKombKopiKBRec* copy)
    {
        (void)copy;
        return ChosenOutcome::settled;
    }
    // The first result item of the section whose load-copy forces are the record (a unit response
    // row holds KsBeamRun::sectionItems per section; the force fields 1 to 8 first); −1 for none.
    long SectionItemBase(const CKsRecord* loadForces) const;
    // True: every pattern is analysed on its own, also in first order (the reference of tests).
    virtual bool AnalyzesEveryPattern() { return false; }
    // Inside EnvelopePattern: makes the load copy's records hold the pattern's section forces,
    // displacements and support forces; a superposed pattern writes them only when asked, and
    // with sectionForcesOnly only the sections' forces (the other records keep what they held),
    // and where `only` is given, only those of its force records.
    bool FillPatternRecords(bool sectionForcesOnly = false, const std::unordered_set<const CKsRecord*>* only = nullptr);

    bool IsUpdatingPositions() const { return m_bUpdatingPositions != 0; }
    bool IsChangingStructure() const { return m_bChangingStructure != 0; }
    bool IsBusy() const { return m_bBusy != 0; }
    void SetBusy(bool busy) { m_bBusy = busy ? 1 : 0; }
    int GetPatternCounter() const { return m_nPatternCounter; }
    void SetPatternCounter(int counter) { m_nPatternCounter = counter; }

    void EmptyWorkingLists();

private:
    template <class Op>
    bool ForEachSpan(CKsRecord* subject, Op op);
    template <class Op>
    bool ForEachNode(CKsRecord* subject, Op op);
    // Resets the spans' section records of every combination in the list (extremesIndex −1) or
    // the extremes records of the index.
    void ResetSectionCombinationResults(CKsRecordList* combinations, int extremesIndex);
    bool AnalyzePattern(CKombKopiKBRec* copy, CLastKopiKBRec* loads, bool permanentOnly, bool& rebuildBending);
    // The run's parts of the pattern solved: end forces, displacements, support and section
    // forces into the load copy's records.
    bool SolvePattern(bool& rebuildBending);
    // Every pattern analysed on its own over loads placed once per run (PatternPlacement.cpp).
    bool EnvelopeByPlacedPatterns(CKombKopiKBRec* copy);
    // Superposition of first order (PatternEnvelope.cpp).
    bool EnvelopeBySuperposition(CKombKopiKBRec* copy);
    // Superposition of second order over the patterns of equal axial forces (PatternEnvelope.cpp);
    // handled false: the patterns are better solved one by one.
    // Under initial curvature the last entries are the bows' sides (PatternPlacement.cpp).
    bool EnvelopeByAxialGroups(CKombKopiKBRec* copy, const std::vector<KsSuperposedEntry>& entries, bool& handled);
    int UnitOf(CKsRecord* loadCase);
    bool AddSpanUnits(CKombKopiKBRec* copy, CEnkKombKsRec* entry);
    bool SolveUnit(CLastKBRec* loadCase, const void* key, const void* span);
    bool ComputeElementSectionForces(CLastKopiKBRec* loads, int plane, bool permanentOnly, bool secondOrder,
                                     bool initialCurvature);

    std::array<CKsRecordList*, rootListCount> m_lists{};
    std::int32_t m_nModelId = 0;
    std::int32_t m_nSetting = 0;
    std::int32_t m_nNationalAnnex = 0;
    int m_bUpdatingPositions = 0;
    int m_bChangingStructure = 0;
    int m_bBusy = 0;
    int m_nPatternCounter = 0;
    KsBeamRun* m_pRun = nullptr;  // the state of RunCombinations while it runs
};

// The object when it is a continuous-beam root record, else null.
CStatBjelkKsRec* AsStatBjelkKsRec(KsObject* object);
