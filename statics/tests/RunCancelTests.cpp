// A cancel pressed at any moment of a beam run, through the document's calculation command:
// the run ends cleanly with no valid results, the input as it was and no working copies left.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KsProgressHook.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "ModelFixture.h"
#include "StaBjeBerRec.h"

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

namespace {
// The beam document's calculation: the settings record runs the statics.
class BeamCalcDocument : public CTovDocument {
public:
    int RunCalculation() override
    {
        auto* root = dynamic_cast<CStatBjelkKsRec*>(GetRootRecord());
        auto* settings = root ? dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0)) : nullptr;
        const int state = settings ? settings->Run() : 0;
        SetCalcState(state);
        return state;
    }
};

// The calculation dialog, whose Cancel is pressed at its k-th event (never when k is 0).
class CancellingDialog : public KsCalcProgress {
public:
    void ProcessOneEvent() override
    {
        ++events;
        if (cancelAt > 0 && events >= cancelAt)
            g_bCalcCancelled = true;
    }
    void SetProgressText(const std::string&) override {}
    long events = 0;
    long cancelAt = 0;
};

class CancellingHost : public KsCalcHost {
public:
    KsCalcProgress* CreateCalcDialog(bool) override { return &dialog; }
    int GetCancelSetting() override { return 2; }
    CancellingDialog dialog;
};

class RunCancelTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override
    {
        root = StartBeamDocument(document);
        KsSetCalcHost(&host);
        SetModulus(210000.0f);
        AddGeometry(1e8f, 2e7f, 5000.0f);
        AddSpans({6000.0f, 6000.0f});
        CLastKBRec* permanent = AddLoadCase();
        CLastKBRec* imposed = AddLoadCase();
        for (int span = 0; span < 2; ++span) {
            AddLoad(permanent, CEnkLastKsRec::kindUniform, span, 10.0f);
            AddLoad(imposed, CEnkLastKsRec::kindPoint, span, 20.0f, 2500.0f);
        }
        AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                              {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        AddCombination(KsCalcType::characteristic, {{permanent, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f},
                                                    {imposed, CEnkKombKsRec::kindVariableBySpan, 1.0f, 0.0f, 1.0f}});
    }
    void TearDown() override
    {
        KsSetCalcHost(nullptr);
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    // Every result record the run leaves in the model, every number to the last bit: per span its
    // summaries, per section its load-case, combination and extremes records with the values
    // that acted with each extreme, per node its support, displacement and extremes records.
    std::string Results()
    {
        std::ostringstream out;
        out << std::setprecision(9);
        std::function<void(CKsRecord*, std::initializer_list<int>)> describe =
            [&](CKsRecord* record, std::initializer_list<int> lists) {
                for (int id : lists) {
                    CKsRecordList** slot = record->GetListRef(id);
                    for (int k = 0; slot && *slot && k < (*slot)->GetCount(); ++k) {
                        DescribeRecord(out, (*slot)->GetRecord(k));
                        if (id != KsList::accompanyingValues)
                            describe((*slot)->GetRecord(k), {KsList::accompanyingValues});
                    }
                }
            };
        for (int i = 0; i < root->GetList(KsList::spans)->GetCount(); ++i) {
            describe(Span(i), {KsList::spanForces});
            CKsRecordList** sections = Span(i)->GetListRef(KsList::sections);
            for (int k = 0; sections && *sections && k < (*sections)->GetCount(); ++k)
                describe((*sections)->GetRecord(k),
                         {KsList::sectionLoadCase, KsList::sectionCombination, KsList::sectionExtremes,
                          KsList::sectionDisplacement, KsList::sectionDisplacementExtremes});
        }
        for (int j = 0; j < root->GetList(KsList::nodes)->GetCount(); ++j)
            describe(Node(j), {KsList::supportLoadCase, KsList::supportCombination, KsList::nodeLoadCase,
                               KsList::nodeCombination, KsList::supportExtremes, KsList::nodeExtremes});
        return out.str();
    }
    void SetSecondOrder(bool on)
    {
        root->GetList(KsList::calcSettings)->GetRecord(0)->SetFieldInt(on ? 1 : 0, CStaBjeBerRec::fieldSecondOrder);
    }
    std::string Snapshot()
    {
        return DescribeLists({KsList::spans, KsList::nodes, KsList::loadCases, KsList::combinations, KsList::geometries,
                              KsList::materials},
                             {KsList::segments, KsList::singleLoads, KsList::combinationEntries});
    }

    BeamCalcDocument document;
    CancellingHost host;
    KsRecordingMessageSink sink;
};
}

// The whole run counted once, then cancelled at every 1000th event of it: each cancelled run
// answers 0 with the calculation state cleared, leaves the input and the root as they were, and
// the next run calculates again.
TEST_F(RunCancelTest, ACancelAtAnyEventEndsTheRunCleanly)
{
    KsScopedMessageSink scope(&sink);
    const std::string before = Snapshot();
    const int valid = document.OnCalculate();
    ASSERT_NE(valid, 0);
    // A repeated run keeps the sections the first one made, and makes fewer events: the events
    // are counted on one.
    host.dialog.events = 0;
    ASSERT_EQ(document.OnCalculate(), valid);
    const long total = host.dialog.events;
    ASSERT_GT(total, 3300);
    for (long k = 1; k <= total; k += 1000) {
        SCOPED_TRACE(k);
        host.dialog.events = 0;
        host.dialog.cancelAt = k;
        EXPECT_EQ(document.OnCalculate(), 0);
        EXPECT_EQ(document.GetCalcState(), 0);
        EXPECT_FALSE(g_bCalcCancelled);
        EXPECT_FALSE(root->IsBusy());
        for (int list : {KsList::loadCopies, KsList::combinationCopies, KsList::elementCopies, KsList::nodeCopies})
            EXPECT_EQ(root->GetList(list)->GetCount(), 0) << list;
        EXPECT_EQ(Snapshot(), before);
    }
    host.dialog.cancelAt = 0;
    EXPECT_EQ(document.OnCalculate(), valid);
    EXPECT_TRUE(sink.messages.empty());
}

// Where nothing can see them, the working records of a run take their values at once, and the
// calculation dialog is asked for its events once per solved pattern instead of at every store.
// The results are those of a run in which every store goes through the checked setter (a run
// inside a recording undo action), in first order (superposed unit cases) and in second order
// (every pattern solved).
TEST_F(RunCancelTest, TheCalculationCommandGivesTheResultsOfAFullyCheckedRun)
{
    KsScopedMessageSink scope(&sink);
    CKsUndoList* undo = document.GetUndoList();
    auto* settings = dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
    for (bool secondOrder : {false, true}) {
        SCOPED_TRACE(secondOrder ? "second order" : "first order");
        SetSecondOrder(secondOrder);
        int valid = 0;
        {
            KsUndoActionScope action(undo, 27440);
            ASSERT_TRUE(undo->IsRecording());
            valid = settings->Run();
        }
        ASSERT_NE(valid, 0);
        const std::string checked = Results();
        ASSERT_NE(checked.find('\n'), std::string::npos);
        undo->ClearHistory();
        host.dialog.events = 0;
        ASSERT_EQ(document.OnCalculate(), valid);
        EXPECT_GT(host.dialog.events, 0);
        EXPECT_EQ(Results(), checked);
    }
    EXPECT_TRUE(sink.messages.empty());
}

// The user's edits stay undoable across runs: a run, a cancelled run and a run that fails in its
// analysis (an axial force past the Euler load in second order) add no undo action, and Undo
// still takes back the edit made before them. The failed and the cancelled run leave the input as
// it was, no working copy and no valid state.
TEST_F(RunCancelTest, RunsLeaveTheUndoHistoryAndAFailedRunTheInput)
{
    KsScopedMessageSink scope(&sink);
    for (int j = 1; j <= 2; ++j)
        SetSupport(j, CKnuteOpplKBElem::roller);
    // 8000 kN into the right end; a span's Euler load is π²·210000·1e8/6000² N = 5757 kN.
    auto* permanent = dynamic_cast<CLastKBRec*>(root->GetList(KsList::loadCases)->GetRecord(0));
    AddLoad(permanent, CEnkLastKsRec::kindAxial, 1, -8000.0f, 6000.0f);
    const std::string beforeEdit = Snapshot();
    CKsUndoList* undo = document.GetUndoList();
    {
        KsUndoActionScope action(undo, 27440);
        auto* imposed = dynamic_cast<CLastKBRec*>(root->GetList(KsList::loadCases)->GetRecord(1));
        imposed->GetLoads()->GetRecord(0)->ChangeFieldFloat(35.0f, viewEdit, nullptr, CEnkLastKsRec::fieldValue);
    }
    ASSERT_EQ(undo->GetUndoCount(), 1);
    const std::string edited = Snapshot();
    ASSERT_NE(edited, beforeEdit);

    ASSERT_NE(document.OnCalculate(), 0) << (sink.messages.empty() ? "" : sink.messages.front().text);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(undo->GetUndoCount(), 1);

    const std::string input = Snapshot();
    auto leftAsItWas = [&] {
        EXPECT_EQ(document.GetCalcState(), 0);
        EXPECT_EQ(Snapshot(), input);
        for (int list : {KsList::loadCopies, KsList::combinationCopies, KsList::elementCopies, KsList::nodeCopies})
            EXPECT_EQ(root->GetList(list)->GetCount(), 0) << list;
        EXPECT_EQ(undo->GetUndoCount(), 1);
    };
    {
        SCOPED_TRACE("failed");
        SetSecondOrder(true);
        EXPECT_EQ(document.OnCalculate(), 0);
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_NE(sink.messages.front().text.find("knekker"), std::string::npos) << sink.messages.front().text;
        leftAsItWas();
    }
    {
        SCOPED_TRACE("cancelled");
        SetSecondOrder(false);
        host.dialog.events = 0;
        host.dialog.cancelAt = 2;
        EXPECT_EQ(document.OnCalculate(), 0);
        host.dialog.cancelAt = 0;
        leftAsItWas();
    }
    document.OnEditUndo();
    EXPECT_EQ(Snapshot(), beforeEdit);
}
