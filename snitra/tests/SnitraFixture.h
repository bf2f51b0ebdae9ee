#pragma once

// A new cross-section document of the program (module 21, version 623) beside the standard
// profile table shipped with the programs, opened as a profile library; recorded messages; a
// calculation host without the cancel dialog unless a test asks for one.

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsProgressHook.h"
#include "KsUserInterface.h"
#include "KsStalanaDoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CProLibProfil;
class CStalAnalKapSnittRec;
class CStalKapStavResult;
class CStaalKapSnittRec;
class CStalAnalStavElem;
class CStalAnalyseKsRec;
class CStalProfilKjoringRec;

namespace snitratest {

// The cancel dialog: cancelled at its first event when told.
class TestProgress : public KsCalcProgress {
public:
    void ProcessOneEvent() override
    {
        if (cancelAtFirstEvent)
            g_bCalcCancelled = true;
    }
    void SetProgressText(const std::string&) override {}
    bool cancelAtFirstEvent = false;
};

class TestHost : public KsCalcHost {
public:
    int GetCancelSetting() override { return cancelSetting; }
    KsCalcProgress* CreateCalcDialog(bool) override { return &progress; }
    int cancelSetting = 0;
    TestProgress progress;
};

class SnitraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A row of the shipped table by its table kind and name.
    CProLibProfil* Row(int kind, const std::string& name);
    // The row taken for the section, as the form's "Bruk objekt" does.
    bool Use(const std::string& name, int kind = 4);
    // L as the user types it (the buckling lengths follow).
    void SetLength(float mm);
    void SetGrade(int grade);
    // The opened profile library, to which a test may add rows of its own.
    CStalProfilKjoringRec* Library() { return library; }
    // A row of the table named by key, its constants computed from its plates as a library of
    // built-up sections computes them; field ids with lengths in mm.
    void AddRow(const std::string& key, int kind, const std::string& name,
                const std::vector<std::pair<int, double>>& dims);
    // The member check's result that a set of section forces belongs to.
    static CStalKapStavResult* MemberResult(CStaalKapSnittRec* set);
    // A set of section forces with My (kNm) and its moment factors computed.
    CStalAnalKapSnittRec* AddSet(float my, bool computeFactors = true);

    std::unique_ptr<CKsStalanaDoc> doc;
    CStalAnalyseKsRec* root = nullptr;
    CStalAnalStavElem* member = nullptr;
    KsRecordingMessageSink messages;
    TestHost host;

private:
    std::unique_ptr<KsScopedMessageSink> messageScope;
    std::unique_ptr<CTovDocument> libraryDoc;
    CStalProfilKjoringRec* library = nullptr;
    KsProgramInfo savedProgram;
    std::string configDir;
};

// The string ids of the recorded messages are not kept; the texts are.
std::string Text(int id);

}  // namespace snitratest
