#include "KsClipboard.h"
#include "KsExceptions.h"
#include "KsProgramStarter.h"
#include "KsRuntimeClass.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

class TestShape : public KsObject {
    KS_DECLARE_SERIAL(TestShape)
};
class TestCircle : public TestShape {
    KS_DECLARE_SERIAL(TestCircle)
};
class TestAbstract : public KsObject {
    KS_DECLARE_DYNAMIC(TestAbstract)
};

KS_IMPLEMENT_SERIAL(TestShape, KsObject, 510)
KS_IMPLEMENT_SERIAL(TestCircle, TestShape, 520)
KS_IMPLEMENT_DYNAMIC(TestAbstract, KsObject)

TEST(RuntimeClass, CreatesRegisteredClassesByNameWithTheirSchema)
{
    const KsRuntimeClass* cls = KsRuntimeClass::FromName("TestCircle");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->schema, 520);
    EXPECT_TRUE(cls->versionable);
    std::unique_ptr<KsObject> obj(cls->CreateObject());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetRuntimeClass(), KS_RUNTIME_CLASS(TestCircle));
    EXPECT_TRUE(obj->IsKindOf(KS_RUNTIME_CLASS(TestShape)));
    EXPECT_TRUE(obj->IsKindOf(KS_RUNTIME_CLASS(KsObject)));
    EXPECT_FALSE(obj->IsKindOf(KS_RUNTIME_CLASS(TestAbstract)));
}

TEST(RuntimeClass, UnknownNamesAndAbstractClassesCreateNothing)
{
    EXPECT_EQ(KsRuntimeClass::FromName("NoSuchClass"), nullptr);
    const KsRuntimeClass* abstract = KsRuntimeClass::FromName("TestAbstract");
    ASSERT_NE(abstract, nullptr);
    EXPECT_EQ(abstract->CreateObject(), nullptr);
}

TEST(StringTable, HoldsTheNorwegianTextsAndNothingForUnknownIds)
{
    EXPECT_EQ(KsStringTable::Load(27400), "Ja");
    EXPECT_EQ(KsStringTable::Load(27401), "Nei");
    EXPECT_EQ(KsStringTable::Load(27408), "lørdag");
    EXPECT_EQ(KsStringTable::Load(27446), "Skrive data");
    EXPECT_FALSE(KsStringTable::Has(1));
    EXPECT_EQ(KsStringTable::Load(1), "");
}

TEST(MessageSink, WithoutASinkEveryQuestionIsDeclined)
{
    KsScopedMessageSink none(nullptr);
    EXPECT_EQ(KsMessageBox("x", KsMb::ok), KsMb::idOk);
    EXPECT_EQ(KsMessageBox("x", KsMb::okCancel), KsMb::idCancel);
    EXPECT_EQ(KsMessageBox("x", KsMb::yesNo | KsMb::iconQuestion), KsMb::idNo);
    EXPECT_EQ(KsMessageBox("x", KsMb::yesNoCancel), KsMb::idCancel);
}

TEST(MessageSink, RecordsMessagesAndGivesQueuedAnswers)
{
    KsRecordingMessageSink sink;
    sink.answers = {KsMb::idYes};
    {
        KsScopedMessageSink scope(&sink);
        EXPECT_EQ(KsMessageBox("Vil du avbryte?", KsMb::yesNo), KsMb::idYes);
        EXPECT_EQ(KsMessageBox("Igjen?", KsMb::yesNo), KsMb::idNo);
        KsSetStatusText("Klar", true);
    }
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, "Vil du avbryte?");
    EXPECT_EQ(sink.messages[1].type, unsigned(KsMb::yesNo));
    EXPECT_EQ(sink.statusTexts, std::vector<std::string>{"Klar"});
    EXPECT_EQ(KsGetMessageSink(), nullptr);
}

TEST(Exceptions, ArchiveExceptionCarriesItsCause)
{
    try {
        throw KsArchiveException(KsArchiveException::badSchema, "a.ksn");
    } catch (const KsException& e) {
        auto& archive = dynamic_cast<const KsArchiveException&>(e);
        EXPECT_EQ(archive.GetCause(), KsArchiveException::badSchema);
        EXPECT_EQ(archive.GetFileName(), "a.ksn");
    }
}

// A registered format's id names it again (the tree's clipboard types are made from the names).
TEST(ClipboardFormatTest, NamesAndIdsGoBothWays)
{
    const int rows = KsClipboard::RegisterFormat("KsFormatTestRows");
    EXPECT_GE(rows, 0xC000);
    EXPECT_EQ(KsClipboard::RegisterFormat("KsFormatTestRows"), rows);
    EXPECT_EQ(KsClipboard::GetFormatName(rows), "KsFormatTestRows");
    EXPECT_EQ(KsClipboard::GetFormatName(0x10), "");
    EXPECT_EQ(KsClipboard::FindFormat("KsFormatTestRows"), rows);
    EXPECT_EQ(KsClipboard::FindFormat("KsFormatTestNever"), 0);
    EXPECT_EQ(KsClipboard::GetFormatName(KsClipboard::FindFormat("KsFormatTestNever")), "");
}

// A program started to open another program's file is reaped when it ends: no child of this
// process is left a zombie.
TEST(ProgramStarterTest, AStartedProgramLeavesNoZombieWhenItEnds)
{
    namespace fs = std::filesystem;
    const fs::path probe = fs::read_symlink("/proc/self/exe").parent_path() / "ks-reap-probe";
    std::ofstream(probe) << "#!/bin/sh\nexit 0\n";
    fs::permissions(probe, fs::perms::owner_all);
    ASSERT_TRUE(KsStartProgram("ks-reap-probe", "dokument.ks3"));
    auto zombieChildren = [] {
        int zombies = 0;
        const std::string self = std::to_string(::getpid());
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line))
                continue;
            // pid (name) state ppid ...
            std::istringstream rest(line.substr(line.rfind(')') + 2));
            std::string state, parent;
            rest >> state >> parent;
            zombies += parent == self && state == "Z";
        }
        return zombies;
    };
    int left = 1;
    for (int i = 0; i < 60 && left > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        left = zombieChildren();
    }
    EXPECT_EQ(left, 0);
    fs::remove(probe);
}
