/*
 * Sets up and takes down the process-wide state that a document under test works in: the running
 * program's identity, the current application, the message sink, the open libraries and the
 * settings folder. SetUp ends by making a first document, and a test may call NewDocument again
 * for another model. Row finds nothing until OpenShippedTable has run.
 */
#include "VertraFixture.h"

#include "KsRecordList.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"
#include "VertraModel.h"

#include <cstdlib>
#include <filesystem>

namespace vertratest {

void VertraTest::SetUp()
{
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/ks-vertra-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    configDir = pattern;
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    KsProgramInfo& program = KsProgramInfo::Running();
    // Copied before the assignments below, since program refers to the global itself; TearDown
    // writes the copy back.
    savedProgram = program;
    program.moduleId = KsVertra::moduleId;
    program.standard = KsVertra::standard;
    program.version = KsVertra::programVersion;
    program.acceptsModule = &KsVertra::AcceptsModule;
    KsBeamApp::SetCurrent(&app);
    messageScope = std::make_unique<KsScopedMessageSink>(&messages);
    NewDocument(KsVertra::modelDesign);
}

void VertraTest::NewDocument(int model)
{
    // The old document is destroyed before the current model changes, and the new one is made
    // after.
    doc.reset();
    app.SetCurrentModel(model);
    doc = std::make_unique<CKsStalbjelkDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    root = doc->GetStaalRoot();
    ASSERT_NE(root, nullptr);
    // Drops messages from creating the document, so a test sees only those of its own steps.
    messages.messages.clear();
}

CKsRecord* VertraTest::Append(int listId)
{
    CKsRecordList* list = List(listId);
    // Null when the root has no list of that id.
    return list ? CKsRecordList::GetAt(list->AddTail(nullptr)) : nullptr;
}

void VertraTest::OpenShippedTable()
{
    libraryDoc = std::make_unique<CTovDocument>();
    library = new CStalProfilKjoringRec;
    libraryDoc->SetRootRecord(library);
    library->CreateSubLists();
    // A single refused line ends the function here, before the library is added to the open ones.
    ASSERT_EQ(KsProfileTextFile::Read(*library, KS_SHIPPED_TABLE).refused, 0);
    KsOpenProfileLibraries::Add(library);
}

CProLibProfil* VertraTest::Row(int kind, const std::string& name)
{
    CProLibProfilTabell* table = library ? library->FindTable(kind) : nullptr;
    // Null when no table is open, the kind is missing or no row has the name.
    return table ? table->FindRowByName(name) : nullptr;
}

void VertraTest::TearDown()
{
    doc.reset();
    // Taken off the open libraries before its document goes, so no pointer to it stays listed.
    if (library)
        KsOpenProfileLibraries::Remove(library);
    libraryDoc.reset();
    g_DeletedRecords.DeleteAll();
    // These globals outlive the fixture, so a mode set by one test would otherwise carry into the
    // next.
    g_nOperationMode = ksModeNone;
    g_bNotifyChanges = true;
    messageScope.reset();
    KsBeamApp::SetCurrent(nullptr);
    KsProgramInfo::Running() = savedProgram;
    std::filesystem::remove_all(configDir);
}

}  // namespace vertratest
