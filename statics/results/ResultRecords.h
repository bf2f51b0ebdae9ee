#pragma once

#include "KsMatrise.h"
#include "KsRecord.h"

#include <cstdint>

class CEnkKombKsRec;

// Starting values of the kept extremes: a maximum starts below and a minimum above every result,
// the span summaries further out still, so that an untouched value stands out.
namespace KsResult {
constexpr float maxStart = -1e19f;
constexpr float minStart = 1e19f;
constexpr float spanMaxStart = -1e20f;
constexpr float spanMinStart = 1e20f;
}

// A kept maximum and minimum of one result value over the merged combinations.
struct KsMinMax {
    float max = KsResult::maxStart;
    float min = KsResult::minStart;

    void Reset() { max = KsResult::maxStart, min = KsResult::minStart; }
    void ResetSpan() { max = KsResult::spanMaxStart, min = KsResult::spanMinStart; }
    // A NaN is never kept: it would hide every later value.
    void Merge(float value)
    {
        if (value > max)
            max = value;
        if (value < min)
            min = value;
    }
    bool HasValue() const { return max >= min; }
};

// Asks the calculation dialog, when one is shown and cancel checks are on, for its events, as a
// field store does; a cancel pressed meanwhile leaves from here as the silent user exception.
void KsAskCalcDialogForEvents();

// A scope within which nothing can see a store to the result records of the record's document:
// no undo action records and no change notification is on. Checked once as the scope opens;
// within it the working records store their values at once (StoreOwnFloat). The calculation
// dialog, when one is shown, is asked for its events once as the scope opens (a cancel leaves
// from there) instead of at every store. Made around work that stores only into a run's own
// working records, opens no undo action and turns on no notification.
class KsQuietResultStores {
public:
    explicit KsQuietResultStores(CKsRecord* record);
    ~KsQuietResultStores() { s_depth -= m_counted; }
    KsQuietResultStores(const KsQuietResultStores&) = delete;
    KsQuietResultStores& operator=(const KsQuietResultStores&) = delete;
    static bool Active() { return s_depth > 0; }

private:
    int m_counted = 0;
    static inline int s_depth = 0;
};

// Base of the result records whose field 0 refers to their load case (root list 117) or
// combination (root list 119). Does not own what it refers to; the stored index -1 is none.
class CKsResultRefRec : public CKsRecord {
    KS_DECLARE_SERIAL(CKsResultRefRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldSource = 0 };

    void DescribeFields(CKsDataExchange* pDX) override;
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override;

    CKsRecord* GetSource() { return GetFieldRecord(fieldSource); }
    void SetSource(CKsRecord* source) { SetFieldRecord(source, fieldSource); }
    bool RefersTo(CKsRecord* source) { return source && GetSource() == source; }

protected:
    // The root list the stored index is resolved against; 0 resolves nothing.
    virtual int GetSourceListId() const { return 0; }
    // Stores the value in the record's own member of float field id: written at once where no
    // one can see the store (no undo action recording, no change notification, no progress
    // window pumping its events), else through SetFieldFloat. A run's working records take every
    // pattern's values this way.
    void StoreOwnFloat(float& member, float value, int id)
    {
        if (KsQuietResultStores::Active())
            member = value;
        else
            StoreOwnFloatChecked(member, value, id);
    }
    void StoreOwnFloatChecked(float& member, float value, int id);
    // Field 0 refers to nothing afterwards; where no one sees the store and it refers to nothing
    // already, nothing is stored (the hand-over and the extremes clear every accompanying record).
    void ClearSource()
    {
        if (!KsQuietResultStores::Active() || m_source.m_pRecord || m_source.m_nIndex != -1)
            SetSource(nullptr);
    }

    CKsRecordPtr m_source;
};

// End forces of a member for one load case (member list 132).
class CKsEndKreftRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CKsEndKreftRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int tableRows = 2;
    static constexpr int tableColumns = 7;

    // Zeroes the table and the start axial load.
    virtual void ResetResult();
    virtual void PrepareResult(int arg) { (void)arg; }
    // The 2 × 7 table (row 0 the member's start, row 1 its end; N, N·mm); none for another
    // column count or a table that lost its shape.
    virtual CKsMatrise* GetMatrix(int columns);
    // The load kinds add their fixed-end table (2 rows × columns; N, N·mm) and the axial load at
    // the element start (N) through these. Columns beyond the table's are ignored.
    virtual void AddForceTable(int columns, const CKsMatrise& table);
    virtual void SetStartAxialLoad(float load) { m_fStartAxialLoad = load; }
    float GetStartAxialLoad() const { return m_fStartAxialLoad; }

    // The base's fields, then the table in the matrix archive form. A stored table of fewer
    // columns (2 × 3 of the vertical-only module) fills the first ones, the rest stay 0; a table
    // of any other row count is refused as a bad schema, leaving the record's table as it was.
    void Serialize(KsArchive& ar) override;

protected:
    int GetSourceListId() const override;

private:
    CKsMatrise m_table{tableRows, tableColumns};
    float m_fStartAxialLoad = 0;  // N, the axial load placed at the element start
};

class CTKombSnittRec;

// Span forces of a member (list 124): the two envelope records, then one per combination.
class CFeltKreftKsRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CFeltKreftKsRec)
    KS_DECLARE_RECORD_INFO()
public:
    // View 1: the span's forces in one combination (form 217 in the diagram frame), for every beam
    // program's span forces; the others as the base makes them.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // A list item for view 1, no node otherwise.
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // View 1: the statics bit for a combination that is calculated, else 0.
    int GetDataStatus(CKsChangeView* view) override;
    virtual bool ResetResult() { return true; }
    // Handed every section's record in position order after ResetResult.
    virtual bool AddSection(CTKombSnittRec* section, int number, int count, float position, int extremesIndex)
    {
        (void)section, (void)number, (void)count, (void)position, (void)extremesIndex;
        return true;
    }

protected:
    int GetSourceListId() const override;
};

// Span displacements of a member (list 145). The stored index is not resolved here; field 0 is
// not in files of program version 610 and older.
class CGenForskyFeltRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CGenForskyFeltRec)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int lastVersionWithoutSource = 610;

    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;

    virtual bool UpdateResult() { return true; }
    virtual bool UpdateResultFrom(CKsRecord* source, int flag) { (void)source, (void)flag; return true; }

private:
    bool IsFromOldFile() const;
};

// Stiffness of a member (list 131, one record); the member statics object fills it.
class CKsStivhetRec : public CKsRecord {
    KS_DECLARE_SERIAL(CKsStivhetRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual float GetAxialStiffness() { return 0.0f; }
    virtual float GetBendingStiffness(int plane) { (void)plane; return 0.0f; }
    virtual CKsMatrise* GetStiffnessMatrix(int plane) { (void)plane; return nullptr; }
    virtual CKsMatrise* GetTransformation() { return nullptr; }
    virtual int GetReleaseCount(int plane) { (void)plane; return 0; }
};

// Section forces for one load case (section list 133).
class CTLastSnittRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CTLastSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    // Called for every section before the single loads add their contributions.
    virtual void ComputeFromEndForces(CKsEndKreftRec* endForces, float position) { (void)endForces, (void)position; }
    virtual void ResetResult() {}
    virtual void PrepareLoad(int arg) { (void)arg; }
    virtual void FinishLoad(int arg) { (void)arg; }
    // The load kinds add their section row (1 × 8; N, N·mm) through this.
    virtual void AddRow(const CKsMatrise& row) { (void)row; }

protected:
    int GetSourceListId() const override;
};

// Section forces for one combination (section list 134). The accumulation operations add a
// source record into this one, the combination being built; false stops the caller.
class CTKombSnittRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CTKombSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual void ResetResult() {}
    virtual bool AccumulateCombination(CTKombSnittRec* source, float factor, int extra);
    virtual bool AccumulateLoadCase(CTLastSnittRec* source, int kind, float factor, int extra);
    virtual bool AccumulateCombinationEntry(CTKombSnittRec* source, CEnkKombKsRec* entry, int extra);
    virtual bool AccumulateLoadCaseEntry(CTLastSnittRec* source, CEnkKombKsRec* entry, int extra);
    virtual bool ResetIfFlagged(int flag);
    virtual bool CombinationHook(int a, int b, int c) { (void)a, (void)b, (void)c; return true; }
    virtual bool AfterCombination() { return true; }

protected:
    int GetSourceListId() const override;
};

// Section-force extremes (section list 141), found by their number in field 1.
class CTExtrBDSnittRec : public CTKombSnittRec {
    KS_DECLARE_SERIAL(CTExtrBDSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldExtremesNumber = 1 };  // 0 ultimate, 1 serviceability

    void DescribeFields(CKsDataExchange* pDX) override;
    int GetExtremesNumber() { return GetFieldInt(fieldExtremesNumber); }
    // Called once per combination of the record's limit state.
    virtual bool MergeCombination(CTKombSnittRec* combination, int flag) { (void)combination, (void)flag; return true; }

private:
    std::int32_t m_nExtremesNumber = 0;
};

// Base of the per-combination check records of the steel programs: field 1 is theirs.
class CKsCheckResultRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CKsCheckResultRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldValue = 1 };

    void DescribeFields(CKsDataExchange* pDX) override;

protected:
    int GetSourceListId() const override;

private:
    std::int32_t m_nValue = 0;
};

// Capacity check per section and combination (section list 135).
class CTKapSnittRec : public CKsCheckResultRec {
    KS_DECLARE_SERIAL(CTKapSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual bool CheckHook1() { return true; }
    virtual bool CheckHook2() { return true; }
    virtual bool CheckHook3() { return true; }
    virtual bool CheckHook4() { return true; }
    // 2 without a combination, 1 for an ultimate one (type 0), else 0.
    int IsUlsCombination();
};

// A second check record per section and combination (section list 136).
class CTRisSnittRec : public CKsCheckResultRec {
    KS_DECLARE_SERIAL(CTRisSnittRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual bool CheckHook1() { return true; }
    virtual bool CheckHook2() { return true; }
    virtual bool CheckHook3() { return true; }
    virtual bool CheckHook4() { return true; }
};

// Capacity check per member and combination (lists of the steel member).
class CTKapStavRec : public CKsCheckResultRec {
    KS_DECLARE_SERIAL(CTKapStavRec)
    KS_DECLARE_RECORD_INFO()
public:
    // 2 without a combination, 1 for a fire combination (type 8), else 0.
    int IsFireCombination();
};

// Section displacements (section lists 144 and 147).
class CGenForskyRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CGenForskyRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual float GetValue(int& kind) { kind = 0; return 0.0f; }
    virtual bool UpdateResult() { return true; }
    virtual bool UpdateResultFrom(CKsRecord* source) { (void)source; return true; }
    virtual float GetDisplacement(int direction) { (void)direction; return 0.0f; }
    virtual float GetMaximum(int direction) { (void)direction; return 0.0f; }
    virtual float GetMinimum(int direction) { (void)direction; return 0.0f; }

protected:
    int GetSourceListId() const override;
};

// Node displacements for one load case (node list 139).
class CKnutLForskyRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CKnutLForskyRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual void ResetResult() {}

protected:
    int GetSourceListId() const override;
};

// Node displacements for one combination (node list 140).
class CKnutKForskyRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(CKnutKForskyRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual void ResetResult() {}
    virtual bool AccumulateCombination(CKnutKForskyRec* source, float factor, int extra);
    virtual bool AccumulateLoadCase(CKnutLForskyRec* source, int kind, float factor, int extra);
    virtual bool AccumulateCombinationEntry(CKnutKForskyRec* source, CEnkKombKsRec* entry, int extra);
    virtual bool AccumulateLoadCaseEntry(CKnutLForskyRec* source, CEnkKombKsRec* entry, int extra);
    virtual float GetValue() { return 0.0f; }

protected:
    int GetSourceListId() const override;
};

// Node displacement extremes (node list 143: record 0 ultimate, record 1 serviceability).
class CKnutExtForskyRec : public CKnutKForskyRec {
    KS_DECLARE_SERIAL(CKnutExtForskyRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual bool MergeCombination(CKnutKForskyRec* combination, int flag) { (void)combination, (void)flag; return true; }
};

// Support forces for one load case (support list 137).
class COpplLKreftRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(COpplLKreftRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual void ResetResult() {}
    // One member end's force row, with the transposed member transformation.
    virtual bool AddEndForces(int count, const float* forces, const CKsMatrise* transformation)
    {
        (void)count, (void)forces, (void)transformation;
        return true;
    }

protected:
    int GetSourceListId() const override;
};

// Support forces for one combination (support list 138).
class COpplKKreftRec : public CKsResultRefRec {
    KS_DECLARE_SERIAL(COpplKKreftRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual void ResetResult() {}
    virtual bool AccumulateCombination(COpplKKreftRec* source, float factor, int extra);
    virtual bool AccumulateLoadCase(COpplLKreftRec* source, int kind, float factor, int extra);
    virtual bool AccumulateCombinationEntry(COpplKKreftRec* source, CEnkKombKsRec* entry, int extra);
    virtual bool AccumulateLoadCaseEntry(COpplLKreftRec* source, CEnkKombKsRec* entry, int extra);

protected:
    int GetSourceListId() const override;
};

// Support-force extremes (support list 142: record 0 ultimate, record 1 serviceability).
class COpplExtKreftRec : public COpplKKreftRec {
    KS_DECLARE_SERIAL(COpplExtKreftRec)
    KS_DECLARE_RECORD_INFO()
public:
    virtual bool MergeCombination(COpplKKreftRec* combination, int flag) { (void)combination, (void)flag; return true; }
};

// The results bookkeeping on one result list; an absent (null) list is skipped.
namespace KsResultList {
// A new record of the list at the index whose field 0 refers to the source. With -1 it goes
// before the first record of a source that stands later in the source's own list (at the end when
// there is none): the rows of a combination inserted or retyped after a run stand where a run of
// the same input from scratch puts them, so the same input saves the same bytes.
CKsRecord* Add(CKsRecordList* list, CKsRecord* source, int index);
// The index Add(list, source, -1) inserts at, or -1 for the end, with the source referred to by
// the records' field fieldId.
int OrderedIndex(CKsRecordList* list, CKsRecord* source, int fieldId = 0);
// Removes the record at the index, or with -1 the first whose field 0 is the source.
void Remove(CKsRecordList* list, CKsRecord* source, int index);
void Clear(CKsRecordList* list);
// The first record whose field 0 is the source; null without one.
CKsRecord* Find(CKsRecordList* list, CKsRecord* source);
// Appends records until the list holds count; the n-th new record gets n in field numberField
// unless that is -1.
void FillUpTo(CKsRecordList* list, int count, int numberField = -1);
// The owned list 1266 of the values that acted with each extreme of the owner: from the root's
// list factory, or a plain list for a record outside a model.
CKsRecordList* MakeAccompanyingList(CKsRecord* owner);
// Copies every value field of one result record into another of its class; field 0, the
// reference, stays: re-pointing it back and forth costs a search in both referred records.
void CopyValues(CKsRecord* to, CKsRecord* from);
// Adds one end (row 0 the start, 1 the end) of a member's 2 × 7 end-force table to the support
// forces of the node there, as they stand: the beam's members lie along the global axis.
bool AddEndForceRow(COpplLKreftRec* supportForces, const CKsMatrise& table, int end);
}
