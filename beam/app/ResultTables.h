#pragma once

// The layouts of the beam's result tables (read-only): the section-force summary per span, the
// displacements per span, the section forces along one span and the support reactions, each
// over a result choice (one combination or the ultimate or serviceability envelope), with the
// rules by which a view chooses; and the tree node of one calculated combination.

#include "KsPrintTables.h"
#include "KsSpreadInfo.h"
#include "KsViewInterfaces.h"

#include <string>
#include <vector>

class CStatBjelkKsRec;

// What a result table shows: a combination's records, or the envelope at an index (0 ultimate,
// 1 serviceability); none when there is nothing to show.
struct KsResultChoice {
    CKsRecord* combination = nullptr;
    int index = 0;
    bool none = false;
    // The caption beside "Kombinasjon" or "Oppleggskrefter".
    std::string caption;
};

namespace KsResultChoices {
constexpr int ulsCaption = 1310;  // "Ekstremverdier fra alle bruddkombinasjoner"
constexpr int slsCaption = 1314;  // "Ekstremverdier fra alle brukskombinasjoner"
// A combination: that combination, captioned by its name.
KsResultChoice OfCombination(CKsRecord* combination);
// The summaries' and the section forces' envelope: ultimate when an ultimate or fire combination
// exists, else serviceability when one exists, else the ultimate index (none for the section
// forces, which show nothing then).
KsResultChoice Envelope(CStatBjelkKsRec* root, bool noneWithout = false);
// The displacements' envelope: the serviceability one.
KsResultChoice Displacements();
// The reactions by the change view's index: 1 the ultimate list, 2 the serviceability list; 6 a
// combination's reactions.
KsResultChoice Reactions(CStatBjelkKsRec* root, int viewIndex, CKsRecord* combination);
}

// Base of the result layouts: the rows are records of a list of the owner; every value column
// is a derived column whose record the choice picks from the row's result lists.
class CKsResultKBInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CKsResultKBInfo)
public:
    void SetChoice(const KsResultChoice& choice);
    const KsResultChoice& GetChoice() const { return m_Choice; }
    int IsCellDisabled(int, int) override { return 1; }
    bool CanAddRow(int) override { return false; }
    bool CanRemoveRow(int) override { return false; }
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;
    // The row's chosen result record; null when it has none.
    CKsRecord* GetResultRecord(int row);

protected:
    // The per-combination list and the envelope list of a row.
    virtual int CombinationList() const = 0;
    virtual int EnvelopeList() const = 0;
    // The envelope record at the index; base: the index's record of the envelope list.
    virtual int EnvelopePosition(int index) const { return index; }

    KsResultChoice m_Choice;
    bool m_bColumns = false;
};

// The section-force summary (rows: the spans): 0 the span's length, 1 to 14 the summary's fields.
class CFeltKreftKBInfo : public CKsResultKBInfo {
    KS_DECLARE_DYNAMIC(CFeltKreftKBInfo)
public:
    void Bind(CKsRecord* root, const KsResultChoice& choice);

protected:
    int CombinationList() const override;
    int EnvelopeList() const override;
};

// The displacements per span: 0 to 5 the summary's fields 2, 3, 1, 4, 5, 6.
class CForskyFeltKBInfo : public CKsResultKBInfo {
    KS_DECLARE_DYNAMIC(CForskyFeltKBInfo)
public:
    void Bind(CKsRecord* root, const KsResultChoice& choice);

protected:
    int CombinationList() const override;
    int EnvelopeList() const override;
    // The envelope is the first record of the span's list.
    int EnvelopePosition(int) const override { return 0; }
};

// The section forces along one span (rows: its sections): 0 the position, 1 to 10 fields 2 to 11.
class CTKombKBSnittInfo : public CKsResultKBInfo {
    KS_DECLARE_DYNAMIC(CTKombKBSnittInfo)
public:
    void Bind(CKsRecord* span, const KsResultChoice& choice);

protected:
    int CombinationList() const override;
    int EnvelopeList() const override;
};

// The support reactions (rows: the supports): 0 to 9 the reaction record's fields 1 to 10.
class CTOpplKKreftKBInfo : public CKsResultKBInfo {
    KS_DECLARE_DYNAMIC(CTOpplKKreftKBInfo)
public:
    void Bind(CKsRecord* root, const KsResultChoice& choice);

protected:
    int CombinationList() const override;
    int EnvelopeList() const override;
};

// One column of a result table: title, unit (may be empty), help text and the layout's column.
struct KsResultColumn {
    const char* title;
    const char* unit;
    const char* help;
    int infoColumn;
};

// A program's own columns of the section-force, reaction and displacement tables and the record
// fields they show; none set: the continuous beam's.
struct KsResultTableVariant {
    std::vector<KsResultColumn> sectionForces, reactions, displacements;
    // The fields of the section-force layout's columns 1 to n and of the reaction layout's
    // columns 0 to n − 1.
    std::vector<int> sectionFields, reactionFields;
    // One plane: the result trees show "Snittkrefter" and no horizontal section forces.
    bool onePlane = false;

    static const KsResultTableVariant* Current();
    // Not owned; null for the continuous beam's.
    static void Set(const KsResultTableVariant* variant);
};

namespace KsResultColumns {
// Table columns 1 to n in order of the vertical and horizontal summaries, the displacements, the
// reactions and the section forces.
const std::vector<KsResultColumn>& VerticalSummary();
const std::vector<KsResultColumn>& HorizontalSummary();
const std::vector<KsResultColumn>& Displacements();
const std::vector<KsResultColumn>& Reactions();
const std::vector<KsResultColumn>& SectionForces();
}

// The accompanying forces of a result cell: the record that acted with the cell's extreme value
// (of a section's envelope or combination record, of a support's), null for any other cell.
CKsRecord* KsAccompanyingRecord(CKsRecord* resultRecord, int fieldId);

// The item of one combination under "Enkeltkombinasjoner": a calculated combination (type 0 to 3
// or 8) gets its vertical and horizontal section forces (the vertical ones with a child per
// span), its displacements (types 1 to 3) and its reactions; any other type none.
class CStatKombItemNode : public CTovListNode {
    KS_DECLARE_SERIAL(CStatKombItemNode)
public:
    int InsertChildren(bool create) override;
};
