#pragma once

// The beam program's document on the beam-and-column program's layers: its run record, document,
// calculation settings with the steel design over the plane beam's analysis, the members and
// their statics without moment factors of their own, and the print choices of a combination.
// Each class is this program's own under the shared name, so a file reads back into it while
// this program runs.

#include "KsSpreadInfo.h"
#include "KsStalbjelkDoc.h"
#include "LastraRecords.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjelkStavElem.h"

#include <cstdint>
#include <string>

class CStalKapStavResultEuro;

namespace lastra {

// The program's identity as the application and its files know it.
constexpr int programVersion = 623;
constexpr int standard = 2;

// The calculation settings of a steel document: the plane beam's statics (0) and displacements
// (1), then steel design (2), the method (3: 0 "Elastisk", 1 "Plastisk"), a larger profile when a
// check fails (4) and the sections the last run that designed raised (5, one line "from\tto"
// each, not bound to the dialog; files of the older form, schema 510, have none).
class CStalBjeBerRec : public CStaBjeBerRec {
    KS_DECLARE_SERIAL(CStalBjeBerRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldDesign = 2, fieldMethod = 3, fieldIncrease = 4, fieldRaised = 5 };
    static constexpr int raisedSchema = 511;
    enum Method : int { methodElastic = 0, methodPlastic = 1 };
    static constexpr int designValid = 0x8;
    // "Kunne ikke kontrollere bruddgrensetilfeller. Beregningene avbrytes."
    static constexpr int msgChecksFailed = 3002;
    // "Inndata er endret. \nDa må du beregne statikken påny."
    static constexpr int msgStaticsStale = 1858;

    void DescribeFields(CKsDataExchange* pDX) override;
    // A record of the older form is read field by field, without field 5; once read it is
    // written in this form.
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    void Serialize(KsArchive& ar) override;
    // The analysis, then the steel design on the combinations' envelopes.
    int Run() override;

private:
    std::int32_t m_bDesign = 0;
    std::int32_t m_nMethod = methodElastic;
    std::int32_t m_bIncrease = 0;
    std::string m_strRaised;
};

// The column layout of the settings behind dialog 506: its owner is the run record, whose first
// record of list 1211 it binds; columns 0 to 4 are that record's fields 0 to 4.
class CStalBjeBerInfo : public CKsSpreadInfo {
public:
    enum Column : int { colStatics = 0, colDisplacements, colDesign, colMethod, colIncrease };
    void SetOwner(KsObject* owner) override;
};

// What the design report prints of one combination: the beam report's switches, then the
// utilisation table (6), the utilisation curves (7), lateral-torsional buckling (8) and plate
// buckling (9, on by default; files before its version keep the default).
class CKombValgStalBjRec : public CKombValgRec {
    KS_DECLARE_SERIAL(CKombValgStalBjRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldUtilisation = 6, fieldCurves = 7, fieldLateralTorsional = 8, fieldPlateBuckling = 9 };
    static constexpr int plateBucklingVersion = 612;

    void DescribeFields(CKsDataExchange* pDX) override;
    // Files of version 611 and older are read field by field; a file newer than the program is
    // refused.
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    // Its span choices carry the stress print of the span.
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;

private:
    std::int32_t m_b[4] = {0, 0, 0, 1};
};

// The print content, whose combination choices are this program's.
class CStalBjUtsRec : public ::CStalBjUtsRec {
    KS_DECLARE_SERIAL(CStalBjUtsRec)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    // The beam report, then with design results the maximum utilisations and per ultimate or
    // fire combination its heading, curves, utilisations, lateral-torsional and plate buckling
    // and the stresses of the chosen spans, as its choice asks.
    void AppendToReport(CTovPrintFile& file) override;
};

// The plane beam's statics of a steel member: the member's summary design result (list 1313);
// no moment factors of its own (the capacity records hold them).
class CStatikkStalStavKB : public CStatikkStavKB {
    KS_DECLARE_SERIAL(CStatikkStalStavKB)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int designListId = 1313;

    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    void OnAttach(bool reading) override;

    CStalKapStavResultEuro* GetDesignResult();
    // Over the member results of the ultimate and fire combinations, then each check section's.
    bool BuildSummary(CStalStavKsElem* member);

private:
    CKsRecordList* m_pDesign = nullptr;
};

// A member: the beam-and-column member with the plane beam's statics, whose moment factors are
// those of its one bending axis.
class CStalBjelkStavElem : public ::CStalBjelkStavElem {
    KS_DECLARE_SERIAL(CStalBjelkStavElem)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    // Change view 0 shows the main geometry with the span's row, where its section is chosen.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // β_M about y from the diagram about y, z marked not applicable; for a member turned 90° or
    // 270° the stored factor about y. GetBetaMz the other way round.
    float GetBetaMy(CKsRecord* combination) override;
    float GetBetaMz(CKsRecord* combination) override;
    // The design forces come from the envelopes before the checks: nothing to prepare.
    void PrepareMomentData(CKsRecord*) override {}
    // The rotation code of the geometry at the member's start (0 without one).
    int GetStartRotation();
};

// The run record: the beam-and-column program's, with the beam layer's plain member list, the
// standard's Norwegian name written "NS-EN1993" and this program's records.
class CStaalBjelkeKsRec : public ::CStaalBjelkeKsRec {
    KS_DECLARE_SERIAL(CStaalBjelkeKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecordList* CreateList(int listId) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    void GetStandardName(std::string& out) override;
    // (The field formats are the beam-and-column program's with AdjustFieldFormat's exceptions,
    // installed with the program: the capacity records ask for them outside a document too.)

    // The design's steps on the combinations' envelopes (list 134 of each check section).
    bool PrepareSectionForces();
    // Every member for every ultimate and fire combination in list order, a fire combination at
    // its temperature (20 °C again however it ends); increased tells whether a profile grew.
    bool CheckSections(int method, bool increase, bool& increased);
    bool DesignCompleted();

protected:
    // The note of the raised sections is field 5 of this program's settings; a run designed
    // where "Stål" was on and an ultimate or fire combination existed.
    RaisedNoteField GetRaisedNoteField() override;
    bool LastRunDesigned() override;
};

// The document: the beam-and-column document with this program's run record; its calculation
// runs this program's settings.
class CKsStalbjelkDoc : public ::CKsStalbjelkDoc {
    KS_DECLARE_SERIAL(CKsStalbjelkDoc)
public:
    CKsStalbjelkDoc();
    // Every new document designs a steel beam, whichever model was asked for.
    bool OnNewDocument() override;
    // The program's own files only.
    int IsOwnModuleFile() override;
    // A file whose loads carry another direction than the vertical is read with every load
    // vertical, as the analysis takes them, and says so (the document is then modified).
    bool OnOpenDocument(const std::string& path) override;
    // "Lasteretning ..." shown when loads were turned into the vertical plane.
    static constexpr int msgLoadsMadeVertical = 18848;
    int RunCalculation() override;
};

// The design forces of one check section from the envelope's largest and smallest moment (f2,
// f5) and shear (f8, f11): the larger in magnitude of each pair (the first on a tie), placed by
// the rotation of the member's geometry.
struct DesignForces {
    float my = 0, mz = 0, vz = 0, vy = 0;
    bool aboutZ = false;
};
DesignForces DesignForcesOf(int rotation, float f2, float f5, float f8, float f11);

// Whether the beam-and-column program's format of the field applies here (flags as adjusted).
bool AdjustFieldFormat(int recordType, int id, unsigned& flags);

// The standard's text by annex (0 recommended values, 1 Norwegian, 2 Swedish), empty otherwise.
std::string StandardName(int annex);

}  // namespace lastra
