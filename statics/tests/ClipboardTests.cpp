// Copy and paste of the beam's combinations, load cases, geometries and main geometry between
// documents: what is pasted equals what was copied, and an unreadable paste keeps what it
// appended.

#include "BeamFixture.h"
#include "ColumnLayouts.h"
#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "JevnLastKBRec.h"
#include "KnuteOpplKBElem.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "LasterKBList.h"
#include "StatBjelkKsRec.h"
#include "SoyleGeomKBList.h"
#include "SoylOpplKsElem.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "YtreFriRec.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {
using Load = CEnkLastKsRec;
using Entry = CEnkKombKsRec;
// The tests compare it with a whole recorded message, so it has to match the program's text
// character for character.
const char* const readErrorText = "Dette gikk til @&* @@£$!";

// A beam document with spans of the given lengths and load cases of the given names.
struct Beam : BeamModel {
    // The root is fetched first because List, and the accessors built on it, go through it. An
    // empty span list leaves the caller free to add geometries before the first span, which
    // several tests need.
    explicit Beam(const std::vector<float>& spans, const std::vector<std::string>& cases = {})
    {
        root = StartBeamDocument(document);
        for (float length : spans)
            AddSpan(length);
        for (const std::string& name : cases)
            AddCase(name);
    }
    // Records replaced by a paste wait for idle time; they go while their document still exists.
    ~Beam() { g_DeletedRecords.DeleteAll(); }
    // The root comes from this object's own document member, so a copied Beam would point into the
    // document of the Beam it was copied from.
    Beam(const Beam&) = delete;
    Beam& operator=(const Beam&) = delete;
    // Gives the base list type, which is enough for counting, pasting and reading records. Callers
    // that need functions of a derived list cast the result, as the two accessors below do.
    CKsRecordList* List(int id) { return root->GetList(id); }
    CLasterKBList* Cases() { return dynamic_cast<CLasterKBList*>(List(KsList::loadCases)); }
    CKombinasjonerKBList* Combinations() { return dynamic_cast<CKombinasjonerKBList*>(List(KsList::combinations)); }
    void AddSpan(float length) { AppendSpan(length); }
    CLastKBRec* AddCase(const std::string& name) { return AddLoadCase(name); }
    // Named, its type typed in a view as a user sets it.
    CKombKBRec* AddCombination(int type, const std::string& name)
    {
        // With nullptr the list creates the record itself. AddTail returns a position, which GetAt
        // turns into the record; the cast then gives access to the combination's own functions.
        auto* combination = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(Combinations()->AddTail(nullptr)));
        combination->SetFieldString(name, CKombKsRec::fieldName);
        combination->ChangeFieldInt(type, viewEdit, nullptr, CKombKsRec::fieldType);
        return combination;
    }
    // As a member it is destroyed after the destructor's body has run, which is why that body can
    // still empty the deleted records while the document is alive.
    CTovDocument document;
};

// One row of values for a combination entry, so a test can write the kind and factors in the order
// γ_max, γ_min, ψ. The kind is one of the Entry kind constants.
struct EntryValues {
    int loadCase, kind;
    float gammaMax, gammaMin, psi;
};

// The entry refers to the load case record passed in, and the row supplies the kind and the
// factors. The leading :: reaches the global function of the same name, which this one would
// otherwise hide.
void AddEntry(CKombKBRec* combination, CKsRecord* loadCase, const EntryValues& v)
{
    ::AddEntry(combination, {loadCase, v.kind, v.gammaMax, v.gammaMin, v.psi});
}

// The two combinations live in different documents, so their load case references can't be
// compared as pointers; the pasted document's case list is passed in to translate them by
// position. A failed ASSERT leaves this helper, not the calling test, which goes on with its next
// line.
void ExpectSameCombination(CKombKBRec* copied, CKombKBRec* pasted, CKsRecordList* pastedCases)
{
    // Has to come before the first use of the pasted record, since a missing combination would
    // otherwise be dereferenced below.
    ASSERT_NE(pasted, nullptr);
    SCOPED_TRACE(copied->GetName());
    EXPECT_EQ(pasted->GetName(), copied->GetName());
    EXPECT_EQ(pasted->GetType(), copied->GetType());
    // A fatal check, because the loop runs over the copied count and reads the same index from the
    // pasted list.
    ASSERT_EQ(pasted->GetEntries()->GetCount(), copied->GetEntries()->GetCount());
    for (int i = 0; i < copied->GetEntries()->GetCount(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        // Example from the first test: entry 1 of "Brudd 1" refers to "Snø" at index 2, so the
        // pasted entry must refer to the target's case at index 2, which is "C". The differing
        // names show that the position decides.
        CKsRecord* a = copied->GetEntries()->GetRecord(i);
        CKsRecord* b = pasted->GetEntries()->GetRecord(i);
        // The load case at the same position in the other document.
        EXPECT_EQ(b->GetFieldRecord(Entry::fieldLoadCase),
                  pastedCases->GetRecord(a->GetFieldRecord(Entry::fieldLoadCase)->GetIndex()));
        for (int field : {Entry::fieldKind})
            EXPECT_EQ(b->GetFieldInt(field), a->GetFieldInt(field));
        // Compared exactly and without a tolerance: the factors must come through the clipboard
        // unchanged, with no rounding on the way.
        for (int field : {Entry::fieldGammaMax, Entry::fieldGammaMin, Entry::fieldPsi})
            EXPECT_EQ(b->GetFieldFloat(field), a->GetFieldFloat(field)) << "field " << field;
    }
}

// Shared by all the tests here: messages shown during a test are collected instead of displayed,
// so a test can assert both that a read error appeared and that none did.
class ClipboardTest : public ::testing::Test {
protected:
    // Runs after the test body, so the Beam objects declared in it are already gone, but before
    // the fixture's members are destroyed, so the message sink is still in place.
    void TearDown() override
    {
        g_DeletedRecords.DeleteAll();
        // The mode is a global that would otherwise carry over from one test to the next.
        g_nOperationMode = ksModeNone;
    }
    // Must be declared before the scope object, which holds its address. Members are destroyed in
    // reverse order, so the scope ends while the sink still exists.
    KsRecordingMessageSink messages;
    KsScopedMessageSink messageScope{&messages};
};
}

TEST_F(ClipboardTest, OneAndAllCombinationsPasteIntoAnotherDocumentWithTheirEntries)
{
    Beam source({6000.0f}, {"Egenvekt", "Nyttelast", "Snø"});
    CKsRecordList* cases = source.Cases();
    // Factors that the kind's defaults would not give: a permanent entry with ψ 0.8 and a
    // variable one with γ_inf 0.5.
    CKombKBRec* uls = source.AddCombination(KsCalcType::ultimate, "Brudd 1");
    AddEntry(uls, cases->GetRecord(0), {0, Entry::kindPermanent, 1.35f, 1.0f, 0.8f});
    AddEntry(uls, cases->GetRecord(2), {2, Entry::kindVariable, 1.5f, 0.5f, 0.7f});
    CKombKBRec* sls = source.AddCombination(KsCalcType::characteristic, "Karakteristisk");
    // Refers to the middle case, so the three entries of the two combinations together point at
    // three different positions in the case list.
    AddEntry(sls, cases->GetRecord(1), {1, Entry::kindVariableBySpan, 1.0f, 0.0f, 1.0f});

    // The caller owns the returned data object. It can be pasted more than once, and the test does
    // so with this one further down.
    std::unique_ptr<KsDataObject> one(sls->CreateClipboardData());
    std::unique_ptr<KsDataObject> all(source.Combinations()->CreateClipboardData());
    // Fatal, because both pointers are dereferenced in the next lines.
    ASSERT_TRUE(one && all);
    EXPECT_TRUE(one->HasFormat(KsBeamClipboard::Format(KsBeamClipboard::oneCombination)));
    EXPECT_TRUE(all->HasFormat(KsBeamClipboard::Format(KsBeamClipboard::allCombinations)));

    // All combinations replace those of the other document.
    Beam target({6000.0f}, {"A", "B", "C"});
    // This combination has to disappear. The count of 2 after the paste shows it was replaced; had
    // the paste appended, there would be 3.
    target.AddCombination(KsCalcType::ultimate, "Gammel");
    target.Combinations()->Paste(all.get());
    ASSERT_EQ(target.Combinations()->GetCount(), 2);
    ExpectSameCombination(uls, target.Combinations()->GetCombination(0), target.Cases());
    ExpectSameCombination(sls, target.Combinations()->GetCombination(1), target.Cases());

    // One combination is appended, through the list or through a combination of it.
    target.Combinations()->Paste(one.get());
    // Pasting on an existing combination does not overwrite it. Two combinations plus one from
    // each paste give 4, and the two new ones are found at index 2 and 3.
    target.Combinations()->GetCombination(0)->Paste(one.get());
    ASSERT_EQ(target.Combinations()->GetCount(), 4);
    ExpectSameCombination(sls, target.Combinations()->GetCombination(2), target.Cases());
    ExpectSameCombination(sls, target.Combinations()->GetCombination(3), target.Cases());
    EXPECT_TRUE(messages.messages.empty() ||
                messages.messages.front().text != readErrorText);

    // A format the list does not take changes nothing.
    KsDataObject other;
    other.SetData(KsBeamClipboard::Format(KsBeamClipboard::oneLoadCase), std::string(8, '\0'));
    target.Combinations()->Paste(&other);
    EXPECT_EQ(target.Combinations()->GetCount(), 4);
}

// Four loads, each of a different kind and spread over two spans, are copied with their case. The
// test pastes the case on a case, on the list, and as a whole list, and then compares the last
// result with the rows field by field.
TEST_F(ClipboardTest, ALoadCasePastesWithItsLoadsOnTheSpansAtTheSamePositions)
{
    Beam source({6000.0f, 4000.0f});
    CLastKBRec* loadCase = source.AddCase("Nyttelast");
    // Set so that the comparison further down covers a field of the case itself and not just its
    // loads.
    loadCase->SetFieldInt(2, CLastKBRec::fieldKind);
    CKsRecordList* loads = loadCase->GetLoads();
    // The rows are used twice: to fill the source case and as the expected values for the pasted
    // one. The span is an index into the document's span list, since the span records differ
    // between the documents.
    struct LoadRow {
        int kind, span, direction;
        float x1, extent, q1, q2;
    } rows[] = {
        {Load::kindUniform, 0, Load::directionZ, 0.0f, 0.0f, 12.5f, 0.0f},
        {Load::kindPoint, 1, Load::directionY, 1500.0f, 0.0f, 30.0f, 0.0f},
        {Load::kindTrapezoid, 0, Load::directionZ, 1000.0f, 2500.0f, 2.0f, 8.0f},
        {Load::kindAxial, 1, Load::directionX, 2000.0f, 0.0f, -50.0f, 0.0f},
    };
    for (const LoadRow& r : rows) {
        // The list creates the record from the kind before it is appended. The run-time class is
        // compared after the paste, so the paste has to pick the same class for the kind.
        CKsRecord* load = CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(r.kind, 0)));
        // The load holds a reference to a span record of the source. After the paste it must refer
        // to the target's span at the same index; the row with span 1 would expose a paste that
        // always chose the first span.
        load->SetFieldRecord(source.List(KsList::spans)->GetRecord(r.span), Load::fieldSpan);
        load->SetFieldInt(r.direction, Load::fieldDirection);
        load->SetFieldFloat(r.x1, Load::fieldX1);
        load->SetFieldFloat(r.extent, Load::fieldExtent);
        load->SetFieldFloat(r.q1, Load::fieldValue);
        load->SetFieldFloat(r.q2, Load::fieldValue2);
    }
    std::unique_ptr<KsDataObject> one(loadCase->CreateClipboardData());
    std::unique_ptr<KsDataObject> all(source.Cases()->CreateClipboardData());

    Beam target({6000.0f, 4000.0f}, {"Før"});
    // Pasting one case on an existing case appends it just as pasting on the list does: "Før" plus
    // two copies gives the 3 expected below.
    target.Cases()->GetLoadCase(0)->Paste(one.get());
    target.Cases()->Paste(one.get());
    ASSERT_EQ(target.Cases()->GetCount(), 3);
    // The source has a single case, so replacing the list leaves 1. Appending would have given 4.
    target.Cases()->Paste(all.get());
    ASSERT_EQ(target.Cases()->GetCount(), 1) << "the whole list replaces the cases";
    // This is the case that came with the whole list; the two pasted one at a time were replaced
    // by it.
    for (CLastKBRec* pasted : {target.Cases()->GetLoadCase(0)}) {
        EXPECT_EQ(pasted->GetName(), "Nyttelast");
        EXPECT_EQ(pasted->GetFieldInt(CLastKBRec::fieldKind), 2);
        ASSERT_EQ(pasted->GetLoads()->GetCount(), static_cast<int>(std::size(rows)));
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            SCOPED_TRACE("load " + std::to_string(i));
            auto* load = dynamic_cast<Load*>(pasted->GetLoads()->GetRecord(static_cast<int>(i)));
            ASSERT_NE(load, nullptr);
            // Reads the source's load list again, so the source document must outlive the
            // comparison.
            EXPECT_EQ(load->GetRuntimeClass(), loads->GetRecord(static_cast<int>(i))->GetRuntimeClass());
            EXPECT_EQ(load->GetKind(), rows[i].kind);
            // The expected span is looked up in the target, so a reference still pointing into the
            // source document would fail here.
            EXPECT_EQ(load->GetSpan(), target.List(KsList::spans)->GetRecord(rows[i].span));
            EXPECT_EQ(load->GetDirection(), rows[i].direction);
            EXPECT_EQ(load->GetX1(), rows[i].x1);
            EXPECT_EQ(load->GetExtent(), rows[i].extent);
            EXPECT_EQ(load->GetValue(), rows[i].q1);
            EXPECT_EQ(load->GetValue2(), rows[i].q2);
        }
    }
}

// 6000 mm span, A = 5000 mm², ρ = 7850 kg/m³: q = 5000 · 7850 · 1e-8 = 0.3925 kN/m.
TEST_F(ClipboardTest, TheSelfWeightCasePastesAsACaseComputedInTheOtherDocument)
{
    // The source has a shorter span and its geometry keeps the area it was created with, while the
    // target's area is set to 5000 mm². The load value expected at the end follows from the
    // target's own data.
    Beam source({});
    source.List(KsList::geometries)->AddTail(nullptr);
    source.AddSpan(3000.0f);
    source.root->GetMaterialRecord()->SetFieldFloat(7850.0f, CGenMatKsRec::fieldDensity);
    // The case must exist before it can be found and copied in the next line, hence a fatal check.
    ASSERT_TRUE(source.Cases()->AddSelfWeightCase());
    std::unique_ptr<KsDataObject> copied(source.Cases()->FindSelfWeightCase()->CreateClipboardData());

    // Spans get the geometry there is when they are made.
    Beam target({});
    CKsRecord* geometry = CKsRecordList::GetAt(target.List(KsList::geometries)->AddTail(nullptr));
    geometry->SetFieldFloat(5000.0f, CTGeomKsRec::fieldArea);
    target.AddSpan(6000.0f);
    target.root->GetMaterialRecord()->SetFieldFloat(7850.0f, CGenMatKsRec::fieldDensity);
    target.Cases()->Paste(copied.get());
    CEgenLastKBRec* selfWeight = target.Cases()->FindSelfWeightCase();
    ASSERT_NE(selfWeight, nullptr);
    EXPECT_EQ(selfWeight->GetName(), "Beregnet egenvekt");
    // The target has one span and gets one load. The check is fatal because record 0 is read next.
    ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 1);
    auto* load = dynamic_cast<CJevnLastKBRec*>(selfWeight->GetLoads()->GetRecord(0));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetSpan(), target.List(KsList::spans)->GetRecord(0));
    // The value is the result of a calculation in float, so a small tolerance is allowed, unlike
    // for the copied fields elsewhere, which are compared exactly.
    EXPECT_NEAR(load->GetValue(), 0.3925, 1e-6);

    // A second one is not made: only one computed self-weight case is kept up to date.
    target.Cases()->Paste(copied.get());
    EXPECT_EQ(target.Cases()->GetCount(), 1);
}

// Cutting bytes off the end lets the reading start normally and fail late, which shows what a
// half-finished paste leaves behind, first for the whole case list and then for a single
// combination.
TEST_F(ClipboardTest, ATruncatedPasteShowsTheReadErrorAndKeepsTheCasesAppended)
{
    Beam source({6000.0f}, {"L1", "L2", "L3"});
    // Only the last case gets a load, so the end of the copied bytes falls in that load's row and
    // the cases before it can be read whole.
    CKsRecordList* loads = source.Cases()->GetLoadCase(2)->GetLoads();
    CKsRecord* load = CKsRecordList::GetAt(loads->AddTail(nullptr));
    load->SetFieldRecord(source.List(KsList::spans)->GetRecord(0), Load::fieldSpan);
    load->SetFieldFloat(4.0f, Load::fieldValue);
    std::unique_ptr<KsDataObject> all(source.Cases()->CreateClipboardData());
    const int format = KsBeamClipboard::Format(KsBeamClipboard::allLoadCases);
    // Copies the bytes into a string of its own, from which the shortened block is cut.
    const std::string bytes = *all->GetData(format);

    Beam target({6000.0f}, {"Gammel"});
    KsDataObject cut;
    cut.SetData(format, bytes.substr(0, bytes.size() - 2));  // inside the last load's row
    // The old case is gone even though the reading fails: a whole-list paste replaces the list.
    // The third case is appended before its loads are read to the end, so the count below is 3 and
    // not 2.
    target.Cases()->Paste(&cut);
    // Fatal and exact: the text is read from index 0 next, and a second message for the same
    // failure would also be wrong.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, readErrorText);
    ASSERT_EQ(target.Cases()->GetCount(), 3);
    EXPECT_EQ(target.Cases()->GetLoadCase(0)->GetName(), "L1");
    EXPECT_EQ(target.Cases()->GetLoadCase(1)->GetName(), "L2");

    // The same for a combination: the appended one stays.
    CKombKBRec* combination = source.AddCombination(KsCalcType::ultimate, "K");
    AddEntry(combination, source.Cases()->GetRecord(0), {0, Entry::kindPermanent, 1.35f, 1.0f, 1.0f});
    std::unique_ptr<KsDataObject> one(combination->CreateClipboardData());
    const std::string block = *one->GetData(KsBeamClipboard::Format(KsBeamClipboard::oneCombination));
    // Here the bytes go straight to the list without a data object, and the failure is also
    // visible in the return value. One missing byte is enough to make the block unreadable.
    EXPECT_FALSE(target.Combinations()->PasteRecord(block.substr(0, block.size() - 1)));
    // The sink is not cleared in between: one message came from the case list and one from the
    // combination.
    EXPECT_EQ(messages.messages.size(), 2u);
    // The target had no combinations before, so this one is the partly read record that stays.
    EXPECT_EQ(target.Combinations()->GetCount(), 1);
}

// Two geometries go through the clipboard as a whole list, while the column geometry is written to
// an archive and pasted from its bytes. The fields get differing values, so a swapped or skipped
// field shows.
TEST_F(ClipboardTest, GeometriesAndColumnGeometriesPasteWithTheirValues)
{
    Beam source({});
    CKsRecordList* geometries = source.List(KsList::geometries);
    for (int i = 0; i < 2; ++i) {
        CKsRecord* g = CKsRecordList::GetAt(geometries->AddTail(nullptr));
        g->SetFieldString("G" + std::to_string(i), CTGeomKsRec::fieldName);
        // Relies on the field numbers running without gaps from the area to the last value. The
        // value is 1000 times the field number, plus 10000 for the second geometry, so mixing up
        // two neighbouring fields or the two geometries changes the result.
        for (int field = CTGeomKsRec::fieldArea; field <= CTGeomKsRec::fieldValue7; ++field)
            g->SetFieldFloat(1000.0f * static_cast<float>(field + 10 * i), field);
    }
    CKsRecordList* columns = source.List(KsList::columnGeometries);
    CKsRecord* column = CKsRecordList::GetAt(columns->AddTail(nullptr));
    column->SetFieldString("S1", CSoylOpplKsElem::fieldName);
    column->SetFieldInt(CSoylOpplKsElem::general, CSoylOpplKsElem::fieldKind);
    // The same stepping through consecutive field numbers: a field numbered n gets 100 + n, which
    // differs from field to field.
    for (int field = CSoylOpplKsElem::fieldLength; field <= CSoylOpplKsElem::fieldInnerDiameter; ++field)
        column->SetFieldFloat(100.0f + static_cast<float>(field), field);
    std::unique_ptr<KsDataObject> allGeometries(geometries->CreateClipboardData());
    // Holds a single column geometry as raw bytes, the form that the paste function further down
    // accepts.
    KsArchive oneColumn;
    CSoyleGeomKBList::WriteColumnGeometry(oneColumn, column);

    Beam target({});
    CKsRecordList* pastedGeometries = target.List(KsList::geometries);
    // One geometry is there beforehand, so a count of 2 after the paste means it was replaced;
    // appending would give 3.
    pastedGeometries->AddTail(nullptr);
    pastedGeometries->Paste(allGeometries.get());
    ASSERT_EQ(pastedGeometries->GetCount(), 2) << "the whole list replaces the geometries";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("geometry " + std::to_string(i));
        CKsRecord* g = pastedGeometries->GetRecord(i);
        EXPECT_EQ(g->GetFieldString(CTGeomKsRec::fieldName), "G" + std::to_string(i));
        // The expected values are worked out from the formula again and not read from the source,
        // so an error in copying shows as well as one in pasting.
        for (int field = CTGeomKsRec::fieldArea; field <= CTGeomKsRec::fieldValue7; ++field)
            EXPECT_EQ(g->GetFieldFloat(field), 1000.0f * static_cast<float>(field + 10 * i)) << "field " << field;
    }

    auto* pastedColumns = dynamic_cast<CSoyleGeomKBList*>(target.List(KsList::columnGeometries));
    ASSERT_NE(pastedColumns, nullptr);
    ASSERT_TRUE(pastedColumns->PasteFromHandle(oneColumn.GetBytes()));
    ASSERT_EQ(pastedColumns->GetCount(), 1);
    CKsRecord* pasted = pastedColumns->GetRecord(0);
    EXPECT_EQ(pasted->GetFieldString(CSoylOpplKsElem::fieldName), "S1");
    EXPECT_EQ(pasted->GetFieldInt(CSoylOpplKsElem::fieldKind), CSoylOpplKsElem::general);
    for (int field = CSoylOpplKsElem::fieldLength; field <= CSoylOpplKsElem::fieldInnerDiameter; ++field)
        EXPECT_EQ(pasted->GetFieldFloat(field), column->GetFieldFloat(field)) << "field " << field;
}

// Pasting a combination has to do more than copy its fields: sections that already exist in the
// target need a displacement record for it if it is a serviceability combination, and none if it
// is an ultimate one.
TEST_F(ClipboardTest, APastedServiceabilityCombinationGetsItsDisplacementRecordsInEverySection)
{
    Beam source({6000.0f}, {"Nyttelast"});
    CKombKBRec* sls = source.AddCombination(KsCalcType::characteristic, "Karakteristisk");
    CKombKBRec* uls = source.AddCombination(KsCalcType::ultimate, "Brudd");
    std::unique_ptr<KsDataObject> copiedSls(sls->CreateClipboardData());
    std::unique_ptr<KsDataObject> copiedUls(uls->CreateClipboardData());

    Beam target({6000.0f, 4000.0f}, {"Nyttelast"});
    // The spans are divided before the paste, so the sections are already there when the
    // combinations arrive. Done the other way round, the test would not show that a paste extends
    // existing sections.
    for (int s = 0; s < 2; ++s)
        ASSERT_TRUE(dynamic_cast<CStavKsElem*>(target.List(KsList::spans)->GetRecord(s))->Subdivide(1000.0f));
    // Each paste of a single combination appends, so the order of these two calls gives the
    // serviceability one index 0 and the ultimate one index 1.
    target.Combinations()->Paste(copiedSls.get());
    target.Combinations()->Paste(copiedUls.get());
    ASSERT_EQ(target.Combinations()->GetCount(), 2);
    CKombKBRec* pastedSls = target.Combinations()->GetCombination(0);
    CKombKBRec* pastedUls = target.Combinations()->GetCombination(1);
    // The displacement checks depend on the type, so it has to have survived the paste before they
    // mean anything.
    ASSERT_EQ(pastedSls->GetType(), KsCalcType::characteristic);
    int sections = 0;
    for (int s = 0; s < target.List(KsList::spans)->GetCount(); ++s) {
        auto* span = dynamic_cast<CStavKsElem*>(target.List(KsList::spans)->GetRecord(s));
        // The section counter is stepped along with the index and keeps running across the spans,
        // for the check after the loops.
        for (int i = 0; i < span->GetList(KsList::sections)->GetCount(); ++i, ++sections) {
            SCOPED_TRACE("span " + std::to_string(s) + ", section " + std::to_string(i));
            CKsTverrElem* section = span->GetSection(i);
            EXPECT_NE(section->FindCombinationDisplacement(pastedSls), nullptr);
            EXPECT_EQ(section->FindCombinationDisplacement(pastedUls), nullptr) << "ultimate: no displacements";
        }
    }
    // With no sections the loops would have checked nothing and the test would pass without saying
    // anything.
    EXPECT_GT(sections, 0);
}

// A pasted kind keeps the copied factors, whether it is read before or after them; a typed kind
// still sets its defaults (permanent: γ_min = ψ = 1).
TEST_F(ClipboardTest, APastedEntryKeepsItsFactorsWhateverTheReadOrder)
{
    Beam source({6000.0f}, {"Egenvekt"});
    CKombKBRec* combination = source.AddCombination(KsCalcType::ultimate, "K");
    // The values 0.9 and 0.7 differ from the defaults of 1 for a permanent entry, so a kind that
    // resets the factors while being read is noticed.
    AddEntry(combination, source.Cases()->GetRecord(0), {0, Entry::kindPermanent, 1.35f, 0.9f, 0.7f});

    struct Row {
        const char* name;
        std::vector<int> declared;  // read in reverse order of declaration
    } rows[] = {
        {"kind read first", {Entry::fieldGammaMax, Entry::fieldGammaMin, Entry::fieldPsi, Entry::fieldKind}},
        {"kind read last", {Entry::fieldKind, Entry::fieldGammaMax, Entry::fieldGammaMin, Entry::fieldPsi}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Writer and reader get the same columns in the same order, so that the values are read
        // back into the fields they were written from.
        CKsSpreadInfo out, in;
        for (int field : row.declared) {
            out.SetColumn(field, field, -1, nullptr);
            in.SetColumn(field, field, -1, nullptr);
        }
        out.SetMainSource(combination->GetEntries());
        KsArchive ar;
        out.WriteRows(ar);

        Beam target({6000.0f}, {"Egenvekt"});
        // Starts without entries; the single entry found after reading is the one made from the
        // block.
        CKombKBRec* pasted = target.AddCombination(KsCalcType::ultimate, "K");
        in.SetMainSource(pasted->GetEntries());
        // A new archive over the written bytes, so reading starts from the beginning of the block.
        KsArchive block(ar.GetBytes(), {});
        in.ReadRowsReplace(block);
        ASSERT_EQ(pasted->GetEntries()->GetCount(), 1);
        CKsRecord* entry = pasted->GetEntries()->GetRecord(0);
        // The second row is the demanding one: the kind arrives after γ_min 0.9 and ψ 0.7 have
        // been stored, and setting it must not turn them into 1.
        EXPECT_EQ(entry->GetFieldInt(Entry::fieldKind), Entry::kindPermanent);
        EXPECT_EQ(entry->GetFieldFloat(Entry::fieldGammaMax), 1.35f);
        EXPECT_EQ(entry->GetFieldFloat(Entry::fieldGammaMin), 0.9f);
        EXPECT_EQ(entry->GetFieldFloat(Entry::fieldPsi), 0.7f);

        // The entry is already permanent, so it is switched to variable first; the next line is
        // then a real change of kind back to permanent.
        entry->ChangeFieldInt(Entry::kindVariable, viewEdit, nullptr, Entry::fieldKind);
        entry->ChangeFieldInt(Entry::kindPermanent, viewEdit, nullptr, Entry::fieldKind);
        EXPECT_EQ(entry->GetFieldFloat(Entry::fieldGammaMin), 1.0f) << "typed: the kind's defaults";
        EXPECT_EQ(entry->GetFieldFloat(Entry::fieldPsi), 1.0f);
        // The reader is declared before the target and outlives it. Its source is cleared here so
        // that it does not keep pointing at entries that go with the target's document.
        in.SetMainSource(nullptr);
    }
}

namespace {
using Node = CKnuteOpplKBElem;
using Segment = CStavAvsVariabRec;

// One support as it is typed into the source and later expected in the target. In the freedoms 1
// is held and 0 is free, and their order must follow the field numbers, since the loops add the
// index to the first field.
struct SupportRow {
    int type;
    float width, offset;  // mm
    int columnBelow, columnAbove;  // index in the column-geometry list, -1 none
    std::array<int, 6> freedoms;   // Fx Fz Fy Rx Rz Ry
};

// Three spans of 6000, 4500 and 3000 mm on four supports: fixed at the start, a column below, a
// user-defined support with Rx and Rz free, a cantilever end. The middle span has two segments of
// different geometries with a hinge between them and a horizontal hinge at its end.
const float g_spans[] = {6000.0f, 4500.0f, 3000.0f};
// One row for each node, which is one more than there are spans. The node index is used directly
// as row index, so adding a span above requires another row here. The column below uses index 1,
// so a reference that always fell back to the first record would be caught.
const SupportRow g_supports[] = {
    {Node::fixed, 300.0f, 0.0f, -1, -1, {1, 1, 1, 1, 1, 1}},
    {Node::columnBelow, 250.0f, 20.0f, 1, -1, {1, 1, 1, 1, 0, 0}},
    {Node::userDefined, 400.0f, -15.0f, -1, -1, {1, 1, 0, 0, 0, 1}},
    {Node::cantilever, 0.0f, 0.0f, -1, -1, {0, 0, 0, 0, 0, 0}},
};

// Two geometries and two column geometries, so the references have more than one place to point.
void AddReferencedRecords(Beam& beam)
{
    // Called for the target as well as the source: the references are compared by position in the
    // lists, and index 1 needs a second record to point to.
    for (int i = 0; i < 2; ++i) {
        beam.List(KsList::geometries)->AddTail(nullptr);
        beam.List(KsList::columnGeometries)->AddTail(nullptr);
    }
}

// Builds the display text expected for a row. The marks stand three characters apart and the rest
// of the text is kept. For {1, 1, 0, 0, 0, 1} the X goes to positions 0, 3 and 15, and the
// underscore to 6, 9 and 12.
std::string FreedomText(const std::array<int, 6>& freedoms)
{
    std::string text = CKBYtreFriRec::allFree;
    for (std::size_t i = 0; i < freedoms.size(); ++i)
        text[3 * i] = freedoms[i] ? 'X' : '_';
    return text;
}

// Builds the beam of the tables. The order matters: geometries and columns first so they can be
// referred to, then the spans, whose nodes are filled in afterwards, and finally the segments of
// the middle span.
void BuildMainGeometry(Beam& beam)
{
    AddReferencedRecords(beam);
    for (float length : g_spans)
        beam.AddSpan(length);
    CKsRecordList* nodes = beam.List(KsList::nodes);
    CKsRecordList* columns = beam.List(KsList::columnGeometries);
    // The nodes are not added here; they come with the spans, four for the three spans.
    for (int i = 0; i < nodes->GetCount(); ++i) {
        const SupportRow& row = g_supports[i];
        CKsRecord* node = nodes->GetRecord(i);
        // The fields are changed as if typed in a view. The freedoms come last, so the row's
        // values are what the node ends up with even if an earlier change also sets some of them.
        node->ChangeFieldInt(row.type, viewEdit, nullptr, Node::fieldSupportType);
        node->ChangeFieldFloat(row.width, viewEdit, nullptr, Node::fieldWidth);
        node->ChangeFieldFloat(row.offset, viewEdit, nullptr, Node::fieldOffset);
        // A row with -1 leaves the reference as the node was created with it.
        if (row.columnBelow >= 0)
            node->ChangeFieldRecord(columns->GetRecord(row.columnBelow), viewEdit, nullptr, Node::fieldColumnBelow);
        CKBYtreFriRec* freedoms = dynamic_cast<Node*>(node)->GetFreedomRecord();
        for (int f = 0; f < 6; ++f)
            freedoms->ChangeFieldInt(row.freedoms[static_cast<std::size_t>(f)], viewEdit, nullptr,
                                     CYtreFriRec::fieldFx + f);
    }
    CKsRecordList* geometries = beam.List(KsList::geometries);
    auto* middle = dynamic_cast<CStavKsElem*>(beam.List(KsList::spans)->GetRecord(1));
    CKsRecordList* segments = middle->GetList(KsList::segments);
    auto* first = dynamic_cast<Segment*>(segments->GetRecord(0));
    // The span already has one segment, the record at index 0, so one more gives the two that are
    // wanted.
    auto* second = dynamic_cast<Segment*>(CKsRecordList::GetAt(segments->AddTail(nullptr)));
    // The two segments meet at 2000 mm and together cover the 4500 mm of the span. The first has
    // no end geometry and the second has one, so both an empty and a filled reference are copied.
    first->Set(geometries->GetRecord(0), 0.0f, 2000.0f, nullptr);
    second->Set(geometries->GetRecord(1), 2000.0f, 4500.0f, geometries->GetRecord(0));
    first->SetFieldBool(1, Segment::fieldHinge);
    second->SetFieldBool(1, Segment::fieldHorizontalHinge);
    // A span of another kind, as a geometry of another type leaves it.
    middle->SetFieldInt(3, CStavKsElem::fieldKind);
}

// Makes references comparable between documents by turning a record into its position. An empty
// reference gives -1, the same value the support rows use for none.
int IndexIn(CKsRecordList* list, CKsRecord* record)
{
    return record ? list->IndexOf(record) : -1;
}

// Every span, support, freedom and segment of the pasted beam against the copied one.
void ExpectSameMainGeometry(Beam& copied, Beam& pasted)
{
    CKsRecordList* spans = pasted.List(KsList::spans);
    CKsRecordList* nodes = pasted.List(KsList::nodes);
    ASSERT_EQ(spans->GetCount(), copied.List(KsList::spans)->GetCount());
    // A beam has one node more than it has spans. The loop below reads the node of each span, so
    // this must hold before it starts.
    ASSERT_EQ(nodes->GetCount(), spans->GetCount() + 1);
    float x = 0;  // mm, running sum of the span lengths
    for (int i = 0; i < spans->GetCount(); ++i) {
        SCOPED_TRACE("span " + std::to_string(i));
        auto* a = dynamic_cast<CStavKsElem*>(copied.List(KsList::spans)->GetRecord(i));
        auto* b = dynamic_cast<CStavKsElem*>(spans->GetRecord(i));
        EXPECT_EQ(b->GetFieldFloat(CStavKsElem::fieldLength), a->GetFieldFloat(CStavKsElem::fieldLength));
        EXPECT_EQ(b->GetFieldInt(CStavKsElem::fieldKind), a->GetFieldInt(CStavKsElem::fieldKind));
        // The link is checked from both sides: the span knows its start node, and that node has
        // the span on its right.
        EXPECT_EQ(b->GetFieldRecord(CStavKsElem::fieldStartNode), nodes->GetRecord(i));
        EXPECT_EQ(nodes->GetRecord(i)->GetFieldRecord(Node::fieldRightSpan), b);
        EXPECT_EQ(nodes->GetRecord(i)->GetFieldFloat(CKnuteKsElem::fieldX), x);
        // The lengths come from the table and not from the copied beam, so this helper fits only
        // beams made by BuildMainGeometry. The nodes are expected at 0, 6000, 10500 and 13500 mm.
        x += g_spans[i];
        CKsRecordList* sa = a->GetList(KsList::segments);
        CKsRecordList* sb = b->GetList(KsList::segments);
        ASSERT_EQ(sb->GetCount(), sa->GetCount());
        for (int j = 0; j < sa->GetCount(); ++j) {
            SCOPED_TRACE("segment " + std::to_string(j));
            CKsRecord* p = sa->GetRecord(j);
            CKsRecord* q = sb->GetRecord(j);
            for (int field : {Segment::fieldX1, Segment::fieldX2})
                EXPECT_EQ(q->GetFieldFloat(field), p->GetFieldFloat(field)) << "field " << field;
            for (int field : {Segment::fieldHinge, Segment::fieldHorizontalHinge})
                EXPECT_EQ(q->GetFieldInt(field), p->GetFieldInt(field)) << "field " << field;
            // Compared by position in each document's own geometry list. A missing end geometry
            // gives -1 on both sides and so counts as equal.
            for (int field : {Segment::fieldGeometry, Segment::fieldEndGeometry})
                EXPECT_EQ(IndexIn(pasted.List(KsList::geometries), q->GetFieldRecord(field)),
                          IndexIn(copied.List(KsList::geometries), p->GetFieldRecord(field)))
                    << "field " << field;
        }
    }
    // The end node has no span to its right and is therefore not reached by the loop above. Its
    // position is the total length, 13500 mm.
    EXPECT_EQ(nodes->GetRecord(nodes->GetCount() - 1)->GetFieldFloat(CKnuteKsElem::fieldX), x);
    for (int i = 0; i < nodes->GetCount(); ++i) {
        SCOPED_TRACE("support " + std::to_string(i));
        // The supports are compared with the table and not with the copied beam, so a value lost
        // already in the source would also be found.
        const SupportRow& row = g_supports[i];
        auto* node = dynamic_cast<Node*>(nodes->GetRecord(i));
        EXPECT_EQ(node->GetSupportType(), row.type);
        EXPECT_EQ(node->GetFieldFloat(Node::fieldWidth), row.width);
        EXPECT_EQ(node->GetFieldFloat(Node::fieldOffset), row.offset);
        EXPECT_EQ(IndexIn(pasted.List(KsList::columnGeometries), node->GetFieldRecord(Node::fieldColumnBelow)),
                  row.columnBelow);
        EXPECT_EQ(IndexIn(pasted.List(KsList::columnGeometries), node->GetFieldRecord(Node::fieldColumnAbove)),
                  row.columnAbove);
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(node->GetFreedom(CYtreFriRec::fieldFx + f), row.freedoms[static_cast<std::size_t>(f)])
                << "freedom " << f + 1;
        // The text shown to the user is checked besides the single values, since it could be out
        // of step with them.
        EXPECT_EQ(node->GetFreedomRecord()->GetFieldString(CKBYtreFriRec::fieldDisplay), FreedomText(row.freedoms));
    }
}
}

TEST_F(ClipboardTest, TheMainGeometryPastesIntoAnotherDocumentWithSupportsFreedomsAndSegments)
{
    Beam source({});
    BuildMainGeometry(source);
    // The copied beam is what the rows describe; a mistake here would make the comparison moot.
    auto* sourceNode = dynamic_cast<Node*>(source.List(KsList::nodes)->GetRecord(2));
    ASSERT_EQ(sourceNode->GetSupportType(), Node::userDefined);
    ASSERT_EQ(sourceNode->GetFreedom(CYtreFriRec::fieldRx), 0);

    auto* spans = dynamic_cast<CStavKBList*>(source.List(KsList::spans));
    std::unique_ptr<KsDataObject> copied(spans->CreateClipboardData());
    ASSERT_TRUE(copied);
    // The full list is compared, so the data object must offer this one format and no other.
    EXPECT_EQ(copied->GetFormats(), (std::vector<int>{KsBeamClipboard::Format(KsBeamClipboard::mainGeometry)}));

    // The other document's own spans give way to the copied ones.
    Beam target({});
    AddReferencedRecords(target);
    // If this span stayed, the target would have four spans and not three, and the comparison
    // would stop at the span count.
    target.AddSpan(8000.0f);
    target.List(KsList::spans)->Paste(copied.get());
    ExpectSameMainGeometry(source, target);
    // The streamed text is evaluated only when the expectation fails, that is when there is at
    // least one message, so reading the front of an empty list does not occur.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;

    // A format the span list does not take changes nothing.
    KsDataObject other;
    other.SetData(KsBeamClipboard::Format(KsBeamClipboard::allGeometries), std::string(8, '\0'));
    target.List(KsList::spans)->Paste(&other);
    // The full comparison is repeated, so a change to any span, support or segment would be seen
    // and not just a changed count.
    ExpectSameMainGeometry(source, target);
}

// Depending on where the block breaks, the paste either keeps the copied spans it has read or
// leaves the target's own span alone. In both cases there is exactly one message and the beam
// still has matching spans and nodes.
TEST_F(ClipboardTest, AnUnreadableMainGeometryShowsTheReadErrorAndLosesNothing)
{
    Beam source({});
    BuildMainGeometry(source);
    std::unique_ptr<KsDataObject> copied(source.List(KsList::spans)->CreateClipboardData());
    const int format = KsBeamClipboard::Format(KsBeamClipboard::mainGeometry);
    const std::string bytes = *copied->GetData(format);

    struct Row {
        const char* name;
        // The short blocks below are built with an explicit length of 4, because a plain literal
        // would end at its first zero byte.
        std::string block;
        std::vector<float> spansLeft;  // mm
    } rows[] = {
        // The spans and segments are read whole; the last support's freedoms are missing.
        {"cut inside the last support's row", bytes.substr(0, bytes.size() - 2), {6000.0f, 4500.0f, 3000.0f}},
        // Refused at the span count, before the spans of the document go.
        {"only the span count", bytes.substr(0, 4), {8000.0f}},
        {"a span count the rest cannot hold", std::string("\xFF\xFF\x00\x00", 4), {8000.0f}},
        {"a negative span count", std::string("\xFF\xFF\xFF\xFF", 4), {8000.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new target for each row, since a paste that fails late has already replaced the spans.
        Beam target({});
        AddReferencedRecords(target);
        target.AddSpan(8000.0f);
        // The sink belongs to the whole test, so it is emptied before each row for the count of
        // one message to hold.
        messages.messages.clear();
        KsDataObject cut;
        cut.SetData(format, row.block);
        target.List(KsList::spans)->Paste(&cut);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, readErrorText);
        CKsRecordList* spans = target.List(KsList::spans);
        ASSERT_EQ(spans->GetCount(), static_cast<int>(row.spansLeft.size()));
        for (std::size_t i = 0; i < row.spansLeft.size(); ++i)
            EXPECT_EQ(spans->GetRecord(static_cast<int>(i))->GetFieldFloat(CStavKsElem::fieldLength), row.spansLeft[i]);
        // Also true after a failed paste: four nodes when the three copied spans were read, two
        // when the original span was kept.
        EXPECT_EQ(target.List(KsList::nodes)->GetCount(), spans->GetCount() + 1);
    }
}

// The material goes over as its modulus and density; a cut block shows the read error.
TEST_F(ClipboardTest, TheMaterialPastesItsModulusAndDensity)
{
    Beam source({6000.0f});
    CKsRecord* material = source.List(KsList::materials)->GetRecord(0);
    material->SetFieldFloat(200000.0f, CGenMatKsRec::fieldModulus);
    material->SetFieldFloat(7700.0f, CGenMatKsRec::fieldDensity);
    std::unique_ptr<KsDataObject> copied(material->CreateClipboardData());
    ASSERT_NE(copied, nullptr);

    Beam target({6000.0f});
    // The target has a material from the start, and pasting on the record overwrites its values;
    // nothing is appended here, unlike for load cases and combinations.
    CKsRecord* pastedInto = target.List(KsList::materials)->GetRecord(0);
    pastedInto->Paste(copied.get());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(pastedInto->GetFieldFloat(CGenMatKsRec::fieldModulus), 200000.0f);
    EXPECT_EQ(pastedInto->GetFieldFloat(CGenMatKsRec::fieldDensity), 7700.0f);

    const int format = KsBeamClipboard::Format(KsBeamClipboard::material);
    KsDataObject cut;
    cut.SetData(format, copied->GetData(format)->substr(0, 6));
    pastedInto->SetFieldFloat(210000.0f, CGenMatKsRec::fieldModulus);
    pastedInto->Paste(&cut);
    // The successful paste above left no message, so the single one here belongs to the cut block.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, readErrorText);
}
