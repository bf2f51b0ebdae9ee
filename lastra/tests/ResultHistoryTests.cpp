// The plane beam's results follow the input alone: a document edited after a run and one that got
// the same input before any run hold the same records after their next run, and again once both
// are saved, reopened and run. No deflection of a deleted or retyped serviceability combination
// survives from the run before.

#include "LastraFixture.h"

#include "EnkLastKsRec.h"
#include "KombKsRec.h"
#include "KsArchive.h"
#include "KsGlobals.h"
#include "KsTime.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lastra::test {
namespace {

// The combinations of a document: type and name.
using Combinations = std::vector<std::pair<int, const char*>>;

class ResultHistoryTest : public LastraTest {
protected:
    void SetUp() override
    {
        LastraTest::SetUp();
        KsTime::SetClock([] { return std::int64_t{1700000000}; });
    }
    void TearDown() override
    {
        KsTime::SetClock(nullptr);
        std::filesystem::remove_all(m_folder);
        LastraTest::TearDown();
    }

    // Two spans with a permanent and a variable load, and a combination of the two (γ_G 1.35,
    // γ_Q 1.5, span by span) of each type and name given, made as the user makes one.
    void Build(const Combinations& combinations)
    {
        MakeBeam({6000.0f, 4500.0f});
        CLastKBRec* permanent = AddLoadCase("G");
        AddLoad(permanent, CEnkLastKsRec::kindUniform, 0, 8.0f);
        AddLoad(permanent, CEnkLastKsRec::kindUniform, 1, 8.0f);
        CLastKBRec* variable = AddLoadCase("Q");
        AddLoad(variable, CEnkLastKsRec::kindPoint, 0, 30.0f, 2500.0f);
        AddLoad(variable, CEnkLastKsRec::kindUniform, 1, 5.0f);
        for (const auto& [type, name] : combinations)
            AddCombination(-1, type, name);
    }

    // A combination of the two load cases of the type and name at the index (-1: at the end).
    void AddCombination(int index, int type, const char* name)
    {
        CKsRecordList* list = root->GetList(KsList::combinations);
        auto* c = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(index < 0 ? list->AddTail(nullptr) : list->InsertAtIndex(index, nullptr)));
        c->ChangeFieldInt(type, viewEdit, nullptr, CKombKsRec::fieldType);
        c->ChangeFieldString(name, viewEdit, nullptr, CKombKsRec::fieldName);
        CKsRecordList* cases = root->GetList(KsList::loadCases);
        AddEntry(c, {dynamic_cast<CLastKBRec*>(cases->GetRecord(0)), CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f});
        AddEntry(c, {dynamic_cast<CLastKBRec*>(cases->GetRecord(1)), CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f});
    }

    void Retype(int index, int type)
    {
        root->GetList(KsList::combinations)->GetRecord(index)->ChangeFieldInt(type, viewEdit, nullptr, CKombKsRec::fieldType);
    }

    // The document saved, opened again and run through the calculation command: its records
    // described, and its bytes as saved then.
    struct Reopened {
        std::string described, bytes;
    };
    Reopened ReopenAndRun(CalcDocument& source, const std::string& name)
    {
        const std::string path = m_folder + '/' + name + ".ksn";
        EXPECT_TRUE(source.OnSaveDocument(path));
        CalcDocument opened;
        auto* read = new CStatBjelkKsRec;
        opened.SetRootRecord(read);
        read->CreateSubLists();
        EXPECT_TRUE(opened.OnOpenDocument(path));
        opened.SetCalcState(source.GetCalcState());
        EXPECT_NE(opened.OnCalculate(), 0);
        KsOperationModeScope saving(ksModeSaving);
        KsArchive ar;
        ar.m_pDocument = &opened;
        opened.Serialize(ar);
        Reopened out{DescribeDocumentTree(read), ar.GetBytes()};
        g_DeletedRecords.DeleteAll();
        return out;
    }

    std::string m_folder = [] {
        char pattern[] = "/tmp/ks-lastra-history-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
};

// Each edit, after a run with ultimate and serviceability combinations, leaves a limit state
// without combinations, or makes a combination's rows before those of others. The edited document's next run leaves every field of every record as the
// run of a document that got the same input before any run; saved, reopened and run again, both
// give the same bytes. (Right after the edit the saved bytes may differ: a record's
// back-references are written in the order they were made.)
TEST_F(ResultHistoryTest, ARunAfterAnEditLeavesWhatARunOfTheSameInputLeaves)
{
    namespace T = KsCalcType;
    struct Row {
        const char* name;
        Combinations before;
        std::function<void()> edit;
        Combinations after;
    };
    const Row rows[] = {
        {"the last serviceability combination deleted",
         {{T::ultimate, "ULS"}, {T::characteristic, "SLS"}},
         [this] { root->GetList(KsList::combinations)->RemoveAtIndex(1); },
         {{T::ultimate, "ULS"}}},
        {"the last serviceability combination retyped to ultimate",
         {{T::ultimate, "ULS"}, {T::characteristic, "SLS"}},
         [this] { Retype(1, T::ultimate); },
         {{T::ultimate, "ULS"}, {T::ultimate, "SLS"}}},
        {"the last ultimate combination retyped to serviceability",
         {{T::characteristic, "SLS"}, {T::ultimate, "ULS"}},
         [this] { Retype(1, T::characteristic); },
         {{T::characteristic, "SLS"}, {T::characteristic, "ULS"}}},
        // The rows of a combination that becomes serviceability, or is inserted, stand in the
        // combinations' order, not after those that were there before. An inserted combination
        // is held against the same edit made before any run (no "after"): a record's
        // back-references keep the order the input was made in, whatever the runs.
        {"the first ultimate combination retyped to serviceability before another",
         {{T::ultimate, "ULS"}, {T::characteristic, "SLS"}},
         [this] { Retype(0, T::characteristic); },
         {{T::characteristic, "ULS"}, {T::characteristic, "SLS"}}},
        {"a combination inserted before the others",
         {{T::ultimate, "ULS"}, {T::characteristic, "SLS"}},
         [this] { AddCombination(0, T::characteristic, "NEW"); },
         {}},
        {"a serviceability combination inserted between two",
         {{T::characteristic, "A"}, {T::frequent, "C"}},
         [this] { AddCombination(1, T::quasiPermanent, "B"); },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Build(row.before);
        ASSERT_EQ(Calculate(), CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid);
        row.edit();
        const int editedState = Calculate();
        std::unique_ptr<CalcDocument> edited = std::move(doc);
        CStatBjelkKsRec* editedRoot = root;

        Restart();
        if (row.after.empty()) {
            Build(row.before);
            row.edit();
        } else {
            Build(row.after);
        }
        const int freshState = Calculate();
        ASSERT_NE(freshState, 0);
        EXPECT_EQ(editedState, freshState);
        EXPECT_EQ(FirstDifferentLine(DescribeDocumentTree(editedRoot), DescribeDocumentTree(root)), "");

        const std::string number = std::to_string(&row - rows);
        const Reopened a = ReopenAndRun(*edited, "edited" + number);
        const Reopened b = ReopenAndRun(*doc, "fresh" + number);
        EXPECT_EQ(FirstDifferentLine(a.described, b.described), "");
        EXPECT_TRUE(a.bytes == b.bytes) << "the saved bytes differ";
        g_DeletedRecords.DeleteAll();
    }
}

}  // namespace
}  // namespace lastra::test
