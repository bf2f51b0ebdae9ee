#include "VertraFixture.h"

#include "KsRecordList.h"
#include "VertraModel.h"

#include <cstdlib>
#include <filesystem>

namespace vertratest {

void VertraTest::SetUp()
{
    char pattern[] = "/tmp/ks-vertra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    configDir = pattern;
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    KsProgramInfo& program = KsProgramInfo::Running();
    savedProgram = program;
    program.moduleId = KsVertra::moduleId;
    program.standard = KsVertra::standard;
    program.version = KsVertra::programVersion;
    KsBeamApp::SetCurrent(&app);
    messageScope = std::make_unique<KsScopedMessageSink>(&messages);
    NewDocument(KsVertra::modelDesign);
}

void VertraTest::NewDocument(int model)
{
    doc.reset();
    app.SetCurrentModel(model);
    doc = std::make_unique<CKsStalbjelkDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    root = doc->GetStaalRoot();
    ASSERT_NE(root, nullptr);
    messages.messages.clear();
}

CKsRecord* VertraTest::Append(int listId)
{
    CKsRecordList* list = List(listId);
    return list ? CKsRecordList::GetAt(list->AddTail(nullptr)) : nullptr;
}

void VertraTest::TearDown()
{
    doc.reset();
    g_DeletedRecords.DeleteAll();
    g_nOperationMode = ksModeNone;
    g_bNotifyChanges = true;
    messageScope.reset();
    KsBeamApp::SetCurrent(nullptr);
    KsProgramInfo::Running() = savedProgram;
    std::filesystem::remove_all(configDir);
}

}  // namespace vertratest
