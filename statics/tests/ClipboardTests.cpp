// Copy and paste of the beam's combinations and load cases between documents: what is pasted
// equals what was copied, and an unreadable paste keeps what it appended.

#include "ColumnLayouts.h"
#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "JevnLastKBRec.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsDataObject.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "LasterKBList.h"
#include "StatBjelkKsRec.h"
#include "SoyleGeomKBList.h"
#include "SoylOpplKsElem.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using Load = CEnkLastKsRec;
using Entry = CEnkKombKsRec;
constexpr unsigned viewEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
const char* const readErrorText = "Dette gikk til @&* @@£$!";

// A beam document with spans of the given lengths and load cases of the given names.
struct Beam {
    explicit Beam(const std::vector<float>& spans, const std::vector<std::string>& cases = {})
    {
        root = new CStatBjelkKsRec;
        document.SetRootRecord(root);
        root->CreateSubLists();
        root->GetRecordInfo();
        root->ApplyDefaults();
        document.OnNewDocument();
        root->SetModelId(1);
        for (float length : spans)
            AddSpan(length);
        for (const std::string& name : cases)
            AddCase(name);
    }
    // Records replaced by a paste wait for idle time; they go while their document still exists.
    ~Beam() { g_DeletedRecords.DeleteAll(); }
    Beam(const Beam&) = delete;
    Beam& operator=(const Beam&) = delete;
    CKsRecordList* List(int id) { return root->GetList(id); }
    CLasterKBList* Cases() { return dynamic_cast<CLasterKBList*>(List(KsList::loadCases)); }
    CKombinasjonerKBList* Combinations() { return dynamic_cast<CKombinasjonerKBList*>(List(KsList::combinations)); }
    void AddSpan(float length)
    {
        auto* span = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(List(KsList::spans)->AddTail(nullptr)));
        span->ChangeFieldFloat(length, viewEdit, nullptr, CStavKsElem::fieldLength);
    }
    CLastKBRec* AddCase(const std::string& name)
    {
        auto* loadCase = dynamic_cast<CLastKBRec*>(CKsRecordList::GetAt(Cases()->AddTail(nullptr)));
        loadCase->SetFieldString(name, CLastKsRec::fieldName);
        return loadCase;
    }
    CKombKBRec* AddCombination(int type, const std::string& name)
    {
        auto* combination = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(Combinations()->AddTail(nullptr)));
        combination->SetFieldString(name, CKombKsRec::fieldName);
        combination->ChangeFieldInt(type, viewEdit, nullptr, CKombKsRec::fieldType);
        return combination;
    }
    CTovDocument document;
    CStatBjelkKsRec* root = nullptr;
};

struct EntryValues {
    int loadCase, kind;
    float gammaMax, gammaMin, psi;
};

void AddEntry(CKombKBRec* combination, CKsRecord* loadCase, const EntryValues& v)
{
    CKsRecord* entry = CKsRecordList::GetAt(combination->GetEntries()->AddTail(nullptr));
    entry->SetFieldRecord(loadCase, Entry::fieldLoadCase);
    entry->SetFieldInt(v.kind, Entry::fieldKind);
    entry->SetFieldFloat(v.gammaMax, Entry::fieldGammaMax);
    entry->SetFieldFloat(v.gammaMin, Entry::fieldGammaMin);
    entry->SetFieldFloat(v.psi, Entry::fieldPsi);
}

void ExpectSameCombination(CKombKBRec* copied, CKombKBRec* pasted, CKsRecordList* pastedCases)
{
    ASSERT_NE(pasted, nullptr);
    SCOPED_TRACE(copied->GetName());
    EXPECT_EQ(pasted->GetName(), copied->GetName());
    EXPECT_EQ(pasted->GetType(), copied->GetType());
    ASSERT_EQ(pasted->GetEntries()->GetCount(), copied->GetEntries()->GetCount());
    for (int i = 0; i < copied->GetEntries()->GetCount(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        CKsRecord* a = copied->GetEntries()->GetRecord(i);
        CKsRecord* b = pasted->GetEntries()->GetRecord(i);
        // The load case at the same position in the other document.
        EXPECT_EQ(b->GetFieldRecord(Entry::fieldLoadCase),
                  pastedCases->GetRecord(a->GetFieldRecord(Entry::fieldLoadCase)->GetIndex()));
        for (int field : {Entry::fieldKind})
            EXPECT_EQ(b->GetFieldInt(field), a->GetFieldInt(field));
        for (int field : {Entry::fieldGammaMax, Entry::fieldGammaMin, Entry::fieldPsi})
            EXPECT_EQ(b->GetFieldFloat(field), a->GetFieldFloat(field)) << "field " << field;
    }
}

class ClipboardTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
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
    AddEntry(sls, cases->GetRecord(1), {1, Entry::kindVariableBySpan, 1.0f, 0.0f, 1.0f});

    std::unique_ptr<KsDataObject> one(sls->CreateClipboardData());
    std::unique_ptr<KsDataObject> all(source.Combinations()->CreateClipboardData());
    ASSERT_TRUE(one && all);
    EXPECT_TRUE(one->HasFormat(KsBeamClipboard::Format(KsBeamClipboard::oneCombination)));
    EXPECT_TRUE(all->HasFormat(KsBeamClipboard::Format(KsBeamClipboard::allCombinations)));

    // All combinations replace those of the other document.
    Beam target({6000.0f}, {"A", "B", "C"});
    target.AddCombination(KsCalcType::ultimate, "Gammel");
    target.Combinations()->Paste(all.get());
    ASSERT_EQ(target.Combinations()->GetCount(), 2);
    ExpectSameCombination(uls, target.Combinations()->GetCombination(0), target.Cases());
    ExpectSameCombination(sls, target.Combinations()->GetCombination(1), target.Cases());

    // One combination is appended, through the list or through a combination of it.
    target.Combinations()->Paste(one.get());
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

TEST_F(ClipboardTest, ALoadCasePastesWithItsLoadsOnTheSpansAtTheSamePositions)
{
    Beam source({6000.0f, 4000.0f});
    CLastKBRec* loadCase = source.AddCase("Nyttelast");
    loadCase->SetFieldInt(2, CLastKBRec::fieldKind);
    CKsRecordList* loads = loadCase->GetLoads();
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
        CKsRecord* load = CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(r.kind, 0)));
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
    target.Cases()->GetLoadCase(0)->Paste(one.get());
    target.Cases()->Paste(one.get());
    ASSERT_EQ(target.Cases()->GetCount(), 3);
    target.Cases()->Paste(all.get());
    ASSERT_EQ(target.Cases()->GetCount(), 1) << "the whole list replaces the cases";
    for (CLastKBRec* pasted : {target.Cases()->GetLoadCase(0)}) {
        EXPECT_EQ(pasted->GetName(), "Nyttelast");
        EXPECT_EQ(pasted->GetFieldInt(CLastKBRec::fieldKind), 2);
        ASSERT_EQ(pasted->GetLoads()->GetCount(), static_cast<int>(std::size(rows)));
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            SCOPED_TRACE("load " + std::to_string(i));
            auto* load = dynamic_cast<Load*>(pasted->GetLoads()->GetRecord(static_cast<int>(i)));
            ASSERT_NE(load, nullptr);
            EXPECT_EQ(load->GetRuntimeClass(), loads->GetRecord(static_cast<int>(i))->GetRuntimeClass());
            EXPECT_EQ(load->GetKind(), rows[i].kind);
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
    Beam source({});
    source.List(KsList::geometries)->AddTail(nullptr);
    source.AddSpan(3000.0f);
    source.root->GetMaterialRecord()->SetFieldFloat(7850.0f, CGenMatKsRec::fieldDensity);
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
    ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 1);
    auto* load = dynamic_cast<CJevnLastKBRec*>(selfWeight->GetLoads()->GetRecord(0));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetSpan(), target.List(KsList::spans)->GetRecord(0));
    EXPECT_NEAR(load->GetValue(), 0.3925, 1e-6);

    // A second one is not made: only one computed self-weight case is kept up to date.
    target.Cases()->Paste(copied.get());
    EXPECT_EQ(target.Cases()->GetCount(), 1);
}

TEST_F(ClipboardTest, ATruncatedPasteShowsTheReadErrorAndKeepsTheCasesAppended)
{
    Beam source({6000.0f}, {"L1", "L2", "L3"});
    CKsRecordList* loads = source.Cases()->GetLoadCase(2)->GetLoads();
    CKsRecord* load = CKsRecordList::GetAt(loads->AddTail(nullptr));
    load->SetFieldRecord(source.List(KsList::spans)->GetRecord(0), Load::fieldSpan);
    load->SetFieldFloat(4.0f, Load::fieldValue);
    std::unique_ptr<KsDataObject> all(source.Cases()->CreateClipboardData());
    const int format = KsBeamClipboard::Format(KsBeamClipboard::allLoadCases);
    const std::string bytes = *all->GetData(format);

    Beam target({6000.0f}, {"Gammel"});
    KsDataObject cut;
    cut.SetData(format, bytes.substr(0, bytes.size() - 2));  // inside the last load's row
    target.Cases()->Paste(&cut);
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
    EXPECT_FALSE(target.Combinations()->PasteRecord(block.substr(0, block.size() - 1)));
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(target.Combinations()->GetCount(), 1);
}

TEST_F(ClipboardTest, GeometriesAndColumnGeometriesPasteWithTheirValues)
{
    Beam source({});
    CKsRecordList* geometries = source.List(KsList::geometries);
    for (int i = 0; i < 2; ++i) {
        CKsRecord* g = CKsRecordList::GetAt(geometries->AddTail(nullptr));
        g->SetFieldString("G" + std::to_string(i), CTGeomKsRec::fieldName);
        for (int field = CTGeomKsRec::fieldArea; field <= CTGeomKsRec::fieldValue7; ++field)
            g->SetFieldFloat(1000.0f * static_cast<float>(field + 10 * i), field);
    }
    CKsRecordList* columns = source.List(KsList::columnGeometries);
    CKsRecord* column = CKsRecordList::GetAt(columns->AddTail(nullptr));
    column->SetFieldString("S1", CSoylOpplKsElem::fieldName);
    column->SetFieldInt(CSoylOpplKsElem::general, CSoylOpplKsElem::fieldKind);
    for (int field = CSoylOpplKsElem::fieldLength; field <= CSoylOpplKsElem::fieldInnerDiameter; ++field)
        column->SetFieldFloat(100.0f + static_cast<float>(field), field);
    std::unique_ptr<KsDataObject> allGeometries(geometries->CreateClipboardData());
    KsArchive oneColumn;
    CSoyleGeomKBList::WriteColumnGeometry(oneColumn, column);

    Beam target({});
    CKsRecordList* pastedGeometries = target.List(KsList::geometries);
    pastedGeometries->AddTail(nullptr);
    pastedGeometries->Paste(allGeometries.get());
    ASSERT_EQ(pastedGeometries->GetCount(), 2) << "the whole list replaces the geometries";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("geometry " + std::to_string(i));
        CKsRecord* g = pastedGeometries->GetRecord(i);
        EXPECT_EQ(g->GetFieldString(CTGeomKsRec::fieldName), "G" + std::to_string(i));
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
