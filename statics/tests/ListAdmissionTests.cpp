// A beam document's lists take back from a file only the records they can hold: a record of
// another class in the node list, which the validation and the analysis would ask for a field
// it does not have, makes the open fail with the archive's message and leaves nothing behind.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "JevnLastKBRec.h"
#include "KnuteKsElem.h"
#include "KsExceptions.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
const char* const foreignClassMessage = "Feil har oppstått ved serialisering.\nUkjent eller uventet objekttype i filen.";

// A beam root whose node list is handed records of another class, as a damaged file holds them.
// The root is written without a class tag, so its file is that of the beam's own root.
class CForeignNodeRoot : public CStatBjelkKsRec {
public:
    explicit CForeignNodeRoot(std::function<CKsRecord*()> make) : m_make(std::move(make)) {}
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (m_make && GetListId(list) == KsList::nodes)
            return m_make();
        return CStatBjelkKsRec::CreateListRecord(list, typeValue, fieldId);
    }

private:
    std::function<CKsRecord*()> m_make;
};

class ListAdmissionTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-admission-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        KsSetMessageSink(&messages);
    }
    void TearDown() override
    {
        KsSetMessageSink(nullptr);
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
        std::filesystem::remove_all(m_dir);
    }
    std::string Path(const char* name) const { return m_dir + "/" + name; }

    // Opens the file into a new beam document as File Open does (a bare root with its lists).
    bool Open(CTovDocument& document, const std::string& path)
    {
        auto* fresh = new CStatBjelkKsRec;
        document.SetRootRecord(fresh);
        fresh->CreateSubLists();
        return document.OnOpenDocument(path);
    }

    KsRecordingMessageSink messages;
    std::string m_dir;
};
}

TEST_F(ListAdmissionTest, NodeListHoldingAnotherRecordClassIsRefused)
{
    struct Row {
        const char* name;
        std::function<CKsRecord*()> make;
        bool opens;
    } rows[] = {
        {"the beam's own nodes", nullptr, true},
        {"a plain node", [] { return new CKnuteKsElem; }, false},
        {"a support node without the beam's fields", [] { return new CKnuteOpplElem; }, false},
        {"a load record", [] { return new CJevnLastKBRec; }, false},
        {"a section record", [] { return new CKsTverrElem; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        int nodeCount = 0;
        {
            CTovDocument written;
            root = StartBeamDocument(written, new CForeignNodeRoot(row.make));
            AppendSpan(4000.0f);
            nodeCount = root->GetList(KsList::nodes)->GetCount();
            ASSERT_GE(nodeCount, 1) << "the first node is made with the root";
            ASSERT_TRUE(written.OnSaveDocument(Path("bjelke.ksn")));
            g_DeletedRecords.DeleteAll();
        }
        CTovDocument read;
        const bool opened = Open(read, Path("bjelke.ksn"));
        EXPECT_EQ(opened, row.opens);
        auto* readRoot = AsStatBjelkKsRec(read.GetRootRecord());
        ASSERT_NE(readRoot, nullptr);
        if (row.opens) {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(nodeCount, 2) << "the span brought its end node";
            EXPECT_EQ(readRoot->GetList(KsList::nodes)->GetCount(), 2);
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, foreignClassMessage);
            EXPECT_EQ(readRoot->GetList(KsList::nodes)->GetCount(), 0) << "nothing read is kept";
            EXPECT_EQ(readRoot->GetList(KsList::spans)->GetCount(), 0);
        }
    }
}

// Every kind of load is made by the load list's factory for its kind value only; a file with
// all of them opens.
TEST_F(ListAdmissionTest, RecordsMadeForATypeValueAreAdmitted)
{
    std::vector<std::string> written;
    {
        CTovDocument document;
        root = StartBeamDocument(document);
        AppendSpan(6000.0f);
        CLastKBRec* loadCase = AddLoadCase("G");
        for (int kind : {CEnkLastKsRec::kindUniform, CEnkLastKsRec::kindPoint, CEnkLastKsRec::kindMoment,
                         CEnkLastKsRec::kindTrapezoid, CEnkLastKsRec::kindAxial})
            written.push_back(AddLoad(loadCase, kind, 0, 2.0f, 1000.0f)->GetRuntimeClass()->className);
        ASSERT_EQ(written.size(), 5u);
        EXPECT_NE(written[1], written[0]) << "the kinds are records of their own classes";
        ASSERT_TRUE(document.OnSaveDocument(Path("laster.ksn")));
        g_DeletedRecords.DeleteAll();
    }
    CTovDocument read;
    ASSERT_TRUE(Open(read, Path("laster.ksn"))) << (messages.messages.empty() ? "" : messages.messages[0].text);
    auto* readRoot = AsStatBjelkKsRec(read.GetRootRecord());
    auto* loadCase = dynamic_cast<CLastKBRec*>(readRoot->GetList(KsList::loadCases)->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    ASSERT_EQ(loadCase->GetLoads()->GetCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loadCase->GetLoads()->GetRecord(i)->GetRuntimeClass()->className, written[i]);
}

// A record of another class that reaches the node list in memory is asked for the support width
// by the validation: the field access refuses it instead of reading beside the record.
TEST_F(ListAdmissionTest, ValidationOfANodeWithoutTheWidthIsRefusedNotACrash)
{
    CTovDocument document;
    root = StartBeamDocument(document, new CForeignNodeRoot([] { return new CKnuteKsElem; }));
    AppendSpan(4000.0f);
    AddLoadCase("G");
    EXPECT_THROW(root->Validate(2, -1), KsFieldIdException);
    g_DeletedRecords.DeleteAll();
}
