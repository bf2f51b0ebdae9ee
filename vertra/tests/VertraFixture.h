#pragma once

// A new document of the beam-and-column program (module 23, version 623) of the model the test
// asks for, with recorded messages and its settings in a folder of its own.

#include "KsBeamApp.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsStalbjelkDoc.h"
#include "KsUserInterface.h"
#include "StaalBjelkeKsRec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CProLibProfil;
class CStalProfilKjoringRec;

namespace vertratest {

class VertraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new document of the model; the fixture's doc and root become it.
    void NewDocument(int model);
    CKsRecordList* List(int listId) { return root->GetList(listId); }
    // A record appended to the root list as the user's insert makes it.
    CKsRecord* Append(int listId);
    // The standard profile table shipped with the programs, opened as a library.
    void OpenShippedTable();
    // A row of the opened table by its table kind and name.
    CProLibProfil* Row(int kind, const std::string& name);
    // The opened table's library, where a test reads in a row of its own.
    CStalProfilKjoringRec* Library() { return library; }

    KsBeamApp app;
    std::unique_ptr<CKsStalbjelkDoc> doc;
    CStaalBjelkeKsRec* root = nullptr;
    KsRecordingMessageSink messages;
    std::string configDir;

private:
    std::unique_ptr<KsScopedMessageSink> messageScope;
    std::unique_ptr<CTovDocument> libraryDoc;
    CStalProfilKjoringRec* library = nullptr;
    KsProgramInfo savedProgram;
};

// The checked store a user's edit makes.
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

}  // namespace vertratest
