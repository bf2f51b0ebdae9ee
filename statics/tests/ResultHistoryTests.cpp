// The results a run leaves follow the input alone: a document edited after a run and one that got
// the same input before any run hold the same records after their next run, and again once both
// are saved, reopened and run. Nothing a combination no longer fills (the deflections of a
// deleted or retyped serviceability combination, the values that went with the extremes of a
// limit state left without combinations) survives from the run before.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KsArchive.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsTime.h"
#include "KsUserInterface.h"
#include "StaBjeBerRec.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
// The combinations of a document: type and name.
using Combinations = std::vector<std::pair<int, const char*>>;

// A combination of the beam's two load cases (γ_G 1.35, γ_Q 1.5, span by span) of the type and
// name, made at the index (-1: at the end) as the user makes one.
void AddCombination(BeamModel& beam, int index, int type, const char* name)
{
    CKsRecordList* list = beam.root->GetList(KsList::combinations);
    auto* c = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(index < 0 ? list->AddTail(nullptr) : list->InsertAtIndex(index, nullptr)));
    c->ChangeFieldInt(type, viewEdit, nullptr, CKombKsRec::fieldType);
    c->ChangeFieldString(name, viewEdit, nullptr, CKombKsRec::fieldName);
    CKsRecordList* cases = beam.root->GetList(KsList::loadCases);
    AddEntry(c, {dynamic_cast<CLastKBRec*>(cases->GetRecord(0)), CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f});
    AddEntry(c, {dynamic_cast<CLastKBRec*>(cases->GetRecord(1)), CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f});
}

// Two spans with a permanent and a variable load, and a combination of each type and name given.
void BuildBeam(BeamModel& beam, const Combinations& combinations)
{
    beam.SetModulus(210000.0f);
    beam.AddGeometry(8.356e7f, 6.04e6f, 5381.0f);
    beam.AddSpans({6000.0f, 4500.0f});
    CLastKBRec* permanent = beam.AddLoadCase("G");
    beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, 0, 8.0f);
    beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, 1, 8.0f);
    CLastKBRec* variable = beam.AddLoadCase("Q");
    beam.AddLoad(variable, CEnkLastKsRec::kindPoint, 0, 30.0f, 2500.0f);
    beam.AddLoad(variable, CEnkLastKsRec::kindUniform, 1, 5.0f);
    for (const auto& [type, name] : combinations)
        AddCombination(beam, -1, type, name);
}

// The calculation as the command stores it: the answer becomes the document's state.
int Calculate(CTovDocument& document, CStatBjelkKsRec* root)
{
    KsRecordingMessageSink sink;
    KsScopedMessageSink scope(&sink);
    auto* settings = dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
    const int state = settings ? settings->Run() : 0;
    document.SetCalcState(state);
    return state;
}

void Retype(BeamModel& beam, int index, int type)
{
    beam.root->GetList(KsList::combinations)->GetRecord(index)->ChangeFieldInt(type, viewEdit, nullptr, CKombKsRec::fieldType);
}

class ResultHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { KsTime::SetClock([] { return std::int64_t{1700000000}; }); }
    void TearDown() override
    {
        KsTime::SetClock(nullptr);
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
        std::filesystem::remove_all(m_folder);
    }

    // The document saved, opened again and run: its records described, and its bytes as saved
    // then.
    struct Reopened {
        std::string described, bytes;
    };
    Reopened ReopenAndRun(CTovDocument& source, const std::string& name)
    {
        const std::string path = m_folder + '/' + name + ".ksn";
        EXPECT_TRUE(source.OnSaveDocument(path));
        CTovDocument opened;
        auto* read = new CStatBjelkKsRec;
        opened.SetRootRecord(read);
        read->CreateSubLists();
        EXPECT_TRUE(opened.OnOpenDocument(path));
        opened.SetCalcState(source.GetCalcState());
        EXPECT_NE(Calculate(opened, read), 0);
        KsOperationModeScope saving(ksModeSaving);
        KsArchive ar;
        ar.m_pDocument = &opened;
        opened.Serialize(ar);
        Reopened out{DescribeDocumentTree(read), ar.GetBytes()};
        g_DeletedRecords.DeleteAll();
        return out;
    }

    std::string m_folder = [] {
        char pattern[] = "/tmp/ks-history-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
};
}  // namespace

// Each edit, after a run with ultimate and serviceability combinations, leaves a limit state
// without combinations, or makes a combination's rows before those of others. The edited document's next run leaves every field of every record (the
// end-force tables beside them) as the run of a document that got the same input before any run;
// saved, reopened and run again, both give the same bytes. (Right after the edit the saved bytes
// may differ: a record's back-references are written in the order they were made.)
TEST_F(ResultHistoryTest, ARunAfterAnEditLeavesWhatARunOfTheSameInputLeaves)
{
    namespace T = KsCalcType;
    struct Row {
        const char* name;
        Combinations before;
        std::function<void(BeamModel&)> edit;
        Combinations after;
    };
    const Row rows[] = {
        {"the last serviceability combination deleted",
         {{T::ultimate, "ULS"}, {T::characteristic, "SLS"}},
         [](BeamModel& beam) { beam.root->GetList(KsList::combinations)->RemoveAtIndex(1); },
         {{T::ultimate, "ULS"}}},
        {"the last serviceability combination retyped to ultimate",
         {{T::ultimate, "ULS"}, {T::characteristic, "SLS"}},
         [](BeamModel& beam) { Retype(beam, 1, T::ultimate); },
         {{T::ultimate, "ULS"}, {T::ultimate, "SLS"}}},
        {"the last ultimate combination retyped to serviceability",
         {{T::characteristic, "SLS"}, {T::ultimate, "ULS"}},
         [](BeamModel& beam) { Retype(beam, 1, T::characteristic); },
         {{T::characteristic, "SLS"}, {T::characteristic, "ULS"}}},
        // The rows of a combination that becomes serviceability, or is inserted, stand in the
        // combinations' order, not after those that were there before. An inserted combination
        // is held against the same edit made before any run (no "after"): a record's
        // back-references keep the order the input was made in, whatever the runs.
        {"the first ultimate combination retyped to serviceability before another",
         {{T::ultimate, "ULS"}, {T::characteristic, "SLS"}},
         [](BeamModel& beam) { Retype(beam, 0, T::characteristic); },
         {{T::characteristic, "ULS"}, {T::characteristic, "SLS"}}},
        {"a combination inserted before the others",
         {{T::ultimate, "ULS"}, {T::characteristic, "SLS"}},
         [](BeamModel& beam) { AddCombination(beam, 0, T::characteristic, "NEW"); },
         {}},
        {"a serviceability combination inserted between two",
         {{T::characteristic, "A"}, {T::frequent, "C"}},
         [](BeamModel& beam) { AddCombination(beam, 1, T::quasiPermanent, "B"); },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTovDocument editedDocument;
        BeamModel edited;
        edited.root = StartBeamDocument(editedDocument);
        BuildBeam(edited, row.before);
        ASSERT_EQ(Calculate(editedDocument, edited.root), CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid);
        row.edit(edited);
        const int editedState = Calculate(editedDocument, edited.root);

        CTovDocument freshDocument;
        BeamModel fresh;
        fresh.root = StartBeamDocument(freshDocument);
        if (row.after.empty()) {
            BuildBeam(fresh, row.before);
            row.edit(fresh);
        } else {
            BuildBeam(fresh, row.after);
        }
        const int freshState = Calculate(freshDocument, fresh.root);
        ASSERT_NE(freshState, 0);
        EXPECT_EQ(editedState, freshState);
        EXPECT_EQ(FirstDifferentLine(DescribeDocumentTree(edited.root), DescribeDocumentTree(fresh.root)), "");

        const std::string number = std::to_string(&row - rows);
        const Reopened a = ReopenAndRun(editedDocument, "edited" + number);
        const Reopened b = ReopenAndRun(freshDocument, "fresh" + number);
        EXPECT_EQ(FirstDifferentLine(a.described, b.described), "");
        EXPECT_TRUE(a.bytes == b.bytes) << "the saved bytes differ";
        g_DeletedRecords.DeleteAll();
    }
}
