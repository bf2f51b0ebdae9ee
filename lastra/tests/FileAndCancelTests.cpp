// The calculated beam saved and opened again with its results, and a cancel at any moment of the
// run: the input as it was, no working record and no record that refers to one.

#include "LastraFixture.h"

#include "EnkLastKsRec.h"
#include "KombKsRec.h"
#include "KsProgressHook.h"

#include <cstdlib>
#include <filesystem>

namespace lastra::test {
namespace {

// Stands in for the progress dialog and turns progress events into a clock. Each event raises a
// counter, and from the chosen count on the global cancel flag is set. A test can thus stop a
// calculation at a repeatable point, without threads or timing.
class CancellingDialog : public KsCalcProgress {
public:
    void ProcessOneEvent() override
    {
        ++events;
        // The >= sets the flag again on every later event of the run, not just on the one that
        // matches. A cancelAt of 0 means never cancel, so the same dialog also serves to count the
        // events of a full run.
        if (cancelAt > 0 && events >= cancelAt)
            g_bCalcCancelled = true;
    }
    void SetProgressText(const std::string&) override {}
    long events = 0;
    long cancelAt = 0;
};

class CancellingHost : public KsCalcHost {
public:
    // The dialog is a member of the host, so the caller gets a borrowed pointer and must not
    // delete it. The test can go on reading the event count after the run.
    KsCalcProgress* CreateCalcDialog(bool) override { return &dialog; }
    int GetCancelSetting() override { return 2; }
    CancellingDialog dialog;
};

// O5: G 10 (1.35 / 1.0) and Q 20 span by span (1.5 / 0) on two spans of 6000, and the same as a
// characteristic combination.
class O5Test : public LastraTest {
protected:
    void MakeO5()
    {
        MakeBeam({6000.0f, 6000.0f});
        G = AddLoadCase("G");
        Q = AddLoadCase("Q");
        // Each span gets its own load record, so the variable load can act on one span and be left
        // out on the other.
        for (int span = 0; span < 2; ++span) {
            AddLoad(G, CEnkLastKsRec::kindUniform, span, 10.0f);
            AddLoad(Q, CEnkLastKsRec::kindUniform, span, 20.0f);
        }
        // The first two factors are the upper and lower one. With both spans loaded the highest
        // load is 1.35 * 10 + 1.5 * 20 = 43.5, the lowest 1.0 * 10 + 0 * 20 = 10.
        uls = AddCombination(KsCalcType::ultimate, {{G, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                    {Q, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        sls = AddCombination(KsCalcType::characteristic, {{G, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f},
                                                          {Q, CEnkKombKsRec::kindVariableBySpan, 1.0f, 0.0f, 1.0f}});
    }
    // Puts the input records into one string, so that two states of the model compare with a
    // single equality. Results are left to ExpectOnlyModelResults.
    std::string Input()
    {
        return DescribeLists({KsList::spans, KsList::nodes, KsList::loadCases, KsList::combinations,
                              KsList::geometries, KsList::materials},
                             {KsList::singleLoads, KsList::combinationEntries});
    }
    // Every result record of the spans, sections and nodes: one per load case, combination or
    // extremes, none for anything else.
    void ExpectOnlyModelResults()
    {
        for (int i = 0; i < 2; ++i) {
            // The two are the load cases G and Q. A leftover from an earlier run would raise the
            // count.
            EXPECT_EQ(Span(i)->GetList(KsList::endForces)->GetCount(), 2);
            CKsRecordList* sections = Span(i)->GetList(KsList::sections);
            for (int s = 0; s < sections->GetCount(); ++s) {
                CKsRecord* section = sections->GetRecord(s);
                EXPECT_EQ((*section->GetListRef(KsList::sectionLoadCase))->GetCount(), 2);
                EXPECT_EQ((*section->GetListRef(KsList::sectionCombination))->GetCount(), 2);
            }
        }
        // Two spans have three nodes, each with one record for G and Q and one for each of the two
        // combinations.
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(Node(j)->GetList(KsList::supportLoadCase)->GetCount(), 2);
            EXPECT_EQ(Node(j)->GetList(KsList::supportCombination)->GetCount(), 2);
        }
        EXPECT_EQ(root->GetList(KsList::loadCopies)->GetCount(), 0);
        EXPECT_EQ(root->GetList(KsList::combinationCopies)->GetCount(), 0);
        EXPECT_EQ(Q->GetFieldRecord(CLastKsRec::fieldCombination), nullptr);
    }

    CLastKBRec* G = nullptr;
    CLastKBRec* Q = nullptr;
    CKombKBRec* uls = nullptr;
    CKombKBRec* sls = nullptr;
};

TEST_F(O5Test, SavedAndOpenedWithItsResults)
{
    MakeO5();
    ASSERT_EQ(Calculate(), 0x2 | 0x4);
    const float deflection = SectionValue(0, 2400.0f, KsList::sectionDisplacement, sls, 2);
    // Makes sure there is a real deflection to compare after opening, since two zeros would also
    // agree.
    EXPECT_LT(deflection, -1.0f);

    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/ks-lastra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/bjelke.ksn";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    auto opened = std::make_unique<CalcDocument>();
    auto* read = new CStatBjelkKsRec;
    opened->SetRootRecord(read);
    read->CreateSubLists();
    const bool ok = opened->OnOpenDocument(path);
    // Removed before the result of opening is asserted, so a failed read does not leave the
    // directory behind.
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(ok) << (sink.messages.empty() ? std::string() : sink.messages.back().text);
    // The fixture's helpers work on doc and root, so both are switched to the opened document. The
    // record pointers from MakeO5 belong to the old one and are looked up again below, in the
    // order they were added.
    doc = std::move(opened);
    root = read;
    uls = dynamic_cast<CKombKBRec*>(root->GetList(KsList::combinations)->GetRecord(0));
    sls = dynamic_cast<CKombKBRec*>(root->GetList(KsList::combinations)->GetRecord(1));
    G = dynamic_cast<CLastKBRec*>(root->GetList(KsList::loadCases)->GetRecord(0));
    Q = dynamic_cast<CLastKBRec*>(root->GetList(KsList::loadCases)->GetRecord(1));
    ASSERT_TRUE(uls && sls && G && Q);

    // The records come back as this program's own, with their values.
    auto* section = SectionAt(0, 6000.0f);
    ASSERT_NE(section, nullptr);
    auto* record = dynamic_cast<CTKombKBSnittRec*>(KsResultList::Find(section->GetList(KsList::sectionCombination), uls));
    ASSERT_NE(record, nullptr);
    // Moment over the middle support, q * L² / 8 with L in metres: 43.5 * 36 / 8 = 195.75 at most
    // and 10 * 36 / 8 = 45 at least.
    EXPECT_NEAR(record->Value(CTKombKBSnittRec::fieldMaxMoment), 195.75, 1e-3);
    EXPECT_NEAR(record->Value(CTKombKBSnittRec::fieldMinMoment), 45.0, 1e-3);
    // End support, highest with Q on the near span only: 1.35 * 22.5 + 1.5 * 52.5 = 109.125. The
    // lowest has Q on the far span only, which lifts this end: 22.5 - 1.5 * 7.5 = 11.25.
    EXPECT_NEAR(NodeValue(0, KsList::supportCombination, uls, 11), 109.125, 1e-3);
    EXPECT_NEAR(NodeValue(0, KsList::supportCombination, uls, 16), 11.25, 1e-3);
    // Middle support with both spans fully loaded: 1.25 * 43.5 * 6 = 326.25.
    EXPECT_NEAR(NodeValue(1, KsList::supportCombination, uls, 11), 326.25, 1e-3);
    EXPECT_NE(dynamic_cast<COpplKKreftKBRec*>(KsResultList::Find(Node(1)->GetList(KsList::supportCombination), uls)),
              nullptr);
    // Compared exactly, since the value is read from the file and not calculated anew.
    EXPECT_EQ(SectionValue(0, 2400.0f, KsList::sectionDisplacement, sls, 2), deflection);
    auto* stiffness = dynamic_cast<CKsKStivhetRec*>(Span(0)->GetList(KsList::stiffness)->GetRecord(0));
    ASSERT_NE(stiffness, nullptr);
    EXPECT_NEAR(stiffness->Stiffness().At(0, 0), 4.0 * EI / 6000.0, 4.0 * EI / 6000.0 * 1e-6);
    auto* end = dynamic_cast<CKsKEndKreftRec*>(KsResultList::Find(Span(0)->GetList(KsList::endForces), G));
    ASSERT_NE(end, nullptr);
    // The fixed-end matrix counts in millimetres: 10 * 6000² / 8 = 45e6, the same moment as the 45
    // above.
    EXPECT_NEAR(end->Matrix().At(1, 0), -45e6, 1e2);
    EXPECT_EQ(SpanSummary(0, uls)->GetMarker(), "  ");
    EXPECT_NE(dynamic_cast<CStatikkStavKB*>(Span(0)->GetStatikkStav()), nullptr);

    // And it calculates again to the same.
    sink.messages.clear();
    ASSERT_EQ(Calculate(), 0x2 | 0x4);
    EXPECT_NEAR(NodeValue(1, KsList::supportCombination, uls, 11), 326.25, 1e-3);
    ExpectOnlyModelResults();
}

// A stored class name reads as this program's class while it runs, as the shared one otherwise.
TEST(ClassRegistry, AProgramsOwnClassWinsWhileItRuns)
{
    const KsRuntimeClass* own = KS_RUNTIME_CLASS(CTKombKBSnittRec);
    KsRuntimeClass::SetRunningProgram(programId);
    EXPECT_EQ(KsRuntimeClass::FromName("CTKombKBSnittRec"), own);
    EXPECT_EQ(KsRuntimeClass::FromName("CStatikkStavKB"), KS_RUNTIME_CLASS(CStatikkStavKB));
    KsRuntimeClass::SetRunningProgram(0);
    const KsRuntimeClass* shared = KsRuntimeClass::FromName("CTKombKBSnittRec");
    ASSERT_NE(shared, nullptr);
    // Both classes carry the same name, so only the pointers tell them apart.
    EXPECT_NE(shared, own);
    EXPECT_EQ(std::string(shared->className), std::string(own->className));
    // Another program's number does not bring up this program's class either; the lookup falls
    // back to the shared one.
    KsRuntimeClass::SetRunningProgram(21);
    EXPECT_EQ(KsRuntimeClass::FromName("CTKombKBSnittRec"), shared);
    // The running program is global state, so it is set back for the tests that follow.
    KsRuntimeClass::SetRunningProgram(0);
}

// The whole run counted once, then cancelled at every 1000th store: each cancelled run answers 0
// with the state cleared and leaves the input as it was; the next run calculates again.
TEST_F(O5Test, ACancelAtAnyStoreLeavesTheInput)
{
    CancellingHost host;
    KsSetCalcHost(&host);
    MakeO5();
    const std::string before = Input();
    ASSERT_EQ(Calculate(), 0x2 | 0x4);
    host.dialog.events = 0;
    // Counted on a second run, because the cancelled runs below also start on a model that already
    // has results.
    ASSERT_EQ(Calculate(), 0x2 | 0x4);
    const long total = host.dialog.events;
    ASSERT_GT(total, 3000);
    // With a total of 3500 the runs are cancelled at events 1, 1001, 2001 and 3001; the assertion
    // above guarantees at least these four.
    for (long k = 1; k <= total; k += 1000) {
        SCOPED_TRACE(k);
        // The count runs on between calculations, so without the reset a later run would be
        // cancelled at its first event.
        host.dialog.events = 0;
        host.dialog.cancelAt = k;
        EXPECT_EQ(Calculate(), 0);
        EXPECT_EQ(doc->GetCalcState(), 0);
        // The run must clear the flag itself, or the next calculation would start out cancelled.
        EXPECT_FALSE(g_bCalcCancelled);
        EXPECT_EQ(Input(), before);
        ExpectOnlyModelResults();
    }
    host.dialog.cancelAt = 0;
    EXPECT_EQ(Calculate(), 0x2 | 0x4);
    EXPECT_NEAR(NodeValue(1, KsList::supportCombination, uls, 11), 326.25, 1e-3);
    KsSetCalcHost(nullptr);
}

}  // namespace
}  // namespace lastra::test
