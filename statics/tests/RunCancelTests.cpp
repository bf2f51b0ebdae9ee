// A cancel pressed at any moment of a beam run, through the document's calculation command:
// the run ends cleanly with no valid results, the input as it was and no working copies left.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KsProgressHook.h"
#include "KsUserInterface.h"
#include "StaBjeBerRec.h"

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
