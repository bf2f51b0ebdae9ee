// Removing a span of the beam: the load cases with loads on it ask once, and the answer decides
// whether the span and its loads go.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "LasterKBList.h"
#include "StatBjelkKsRec.h"
#include "StavKBList.h"
#include "StavKsElem.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Compared word for word with what the program asks, so a new wording there must be repeated here.
const std::string releaseSpanQuestion = "Dette feltet har laster. Skal disse lastene slettes?";

class SpanRemovalTest : public BeamTest {
protected:
    // The base set-up makes the root, so it runs first. Two spans are appended: the tests load
    // span 0 and leave span 1 without loads.
    void SetUp() override
    {
        BeamTest::SetUp();
        AddGeometry();
        spans = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
        ASSERT_NE(spans, nullptr);
        spans->AddTail(nullptr);
        spans->AddTail(nullptr);
    }
    // A load belongs to a span only through its fieldSpan, not through the list it lies in, so
    // each call gives a case of its own with one uniform load pointing at loadedSpan.
    CLastKBRec* AddCase(const std::string& name, CKsRecord* loadedSpan)
    {
        CLastKBRec* loadCase = AddLoadCase(name);
        CKsRecordList* loads = loadCase->GetLoads();
        CKsRecord* load = CKsRecordList::GetAt(
            loads->AddTail(loads->CreateListRecord(CEnkLastKsRec::kindUniform, CEnkLastKsRec::fieldKind)));
        load->SetFieldRecord(loadedSpan, CEnkLastKsRec::fieldSpan);
        return loadCase;
    }

    CStavKBList* spans = nullptr;
};
}

TEST_F(SpanRemovalTest, LoadsOnTheSpanAskOnceAndTheAnswerDecides)
{
    struct Row {
        const char* name;
        int answer;
        bool released;
        int loadsLeft;  // per load case
    } rows[] = {
        {"Yes removes the loads", KsMb::idYes, true, 0},
        {"No keeps the loads", KsMb::idNo, true, 1},
        {"Cancel keeps span and loads", KsMb::idCancel, false, 1},
    };
    CStavKsElem* span = spans->GetSpan(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The No and Cancel rows leave their loads in place, so the old cases go before the next
        // row; otherwise they would still hold loads on the same span.
        root->GetList(KsList::loadCases)->RemoveAll();
        CLastKBRec* first = AddCase("Nyttelast", span);
        CLastKBRec* second = AddCase("Snø", span);
        KsRecordingMessageSink messages;
        messages.answers = {row.answer};
        KsScopedMessageSink scope(&messages);

        // CanRemoveRecord asks the question and deletes the loads itself, but leaves the span in
        // its list. That is why one span pointer serves all three rows.
        EXPECT_EQ(spans->CanRemoveRecord(span), row.released);
        ASSERT_EQ(messages.messages.size(), 1u) << "one question for both load cases";
        EXPECT_EQ(messages.messages[0].text, releaseSpanQuestion);
        EXPECT_EQ(messages.messages[0].type, KsMb::yesNoCancel | KsMb::iconQuestion);
        EXPECT_EQ(first->GetLoads()->GetCount(), row.loadsLeft);
        EXPECT_EQ(second->GetLoads()->GetCount(), row.loadsLeft);
    }
}

TEST_F(SpanRemovalTest, SpanWithoutLoadsAndElementCopiesGoUnasked)
{
    // Span 0 is loaded while span 1 is asked about, so a load elsewhere on the beam must not raise
    // the question.
    AddCase("Nyttelast", spans->GetSpan(0));
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope(&messages);
    EXPECT_TRUE(spans->CanRemoveRecord(spans->GetSpan(1)));

    auto* copies = dynamic_cast<CStavKBList*>(root->GetList(KsList::elementCopies));
    ASSERT_NE(copies, nullptr);
    copies->AddTail(nullptr);
    // The copy carries a load as well, so the silence comes from the list it lies in and not from
    // a lack of loads.
    AddCase("Kopi", copies->GetSpan(0));
    EXPECT_TRUE(copies->CanRemoveRecord(copies->GetSpan(0))) << "a run's copy is no span of the user";
    EXPECT_TRUE(messages.messages.empty());
}
