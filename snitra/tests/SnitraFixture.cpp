/*
 * Builds and dismantles the environment that each test runs in, and gives tests short helpers for
 * editing the section document. SetUp redirects global state (program info, calculation host,
 * message sink, configuration directory), registers a profile library and then creates the
 * document from which root and member are taken. The helpers work through those two pointers and
 * the library, so they need a completed SetUp. TearDown takes the document down first and puts the
 * saved program info back near the end.
 */
#include "SnitraFixture.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StaalMatKsRec.h"
#include "StlProfil.h"

#include <cstdlib>
#include <filesystem>

namespace snitratest {

std::string Text(int id) { return KsStringTable::Load(id); }

void SnitraTest::SetUp()
{
    char pattern[] = "/tmp/ks-snitra-XXXXXX";
    // mkdtemp replaces the X characters in pattern itself, so the array must be writable and holds
    // the real directory name afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    configDir = pattern;
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    KsProgramInfo& program = KsProgramInfo::Running();
    // The copy must be taken before the assignments below, since program refers to the global
    // object that TearDown restores.
    savedProgram = program;
    program.moduleId = 21;
    program.standard = 2;
    program.version = 623;
    program.acceptsModule = nullptr;
    KsSetCalcHost(&host);
    messageScope = std::make_unique<KsScopedMessageSink>(&messages);

    libraryDoc = std::make_unique<CTovDocument>();
    library = new CStalProfilKjoringRec;
    libraryDoc->SetRootRecord(library);
    library->CreateSubLists();
    ASSERT_EQ(KsProfileTextFile::Read(*library, KS_SHIPPED_TABLE).refused, 0);
    KsOpenProfileLibraries::Add(library);

    doc = std::make_unique<CKsStalanaDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    root = doc->GetAnalRoot();
    member = root->GetMember();
    // Messages recorded during setup are dropped, so a test sees only those it causes.
    messages.messages.clear();
}

void SnitraTest::TearDown()
{
    doc.reset();
    // The library leaves the open list before the document it was set into as root record is
    // reset.
    if (library)
        KsOpenProfileLibraries::Remove(library);
    libraryDoc.reset();
    g_DeletedRecords.DeleteAll();
    g_nOperationMode = ksModeNone;
    g_bNotifyChanges = true;
    KsSetCalcHost(nullptr);
    messageScope.reset();
    KsProgramInfo::Running() = savedProgram;
    std::filesystem::remove_all(configDir);
}

void SnitraTest::AddRow(const std::string& key, int kind, const std::string& name,
                        const std::vector<std::pair<int, double>>& dims)
{
    ASSERT_TRUE(library->ReadTextLine(key + ";   0;\t'" + name + "';\t\t'';\t'';\t'';\t 0"));
    CProLibProfil* row = Row(kind, name);
    ASSERT_NE(row, nullptr);
    // Dimensions arrive in mm and are stored divided by 1000, so 200 becomes 0.2.
    for (auto [id, value] : dims)
        row->SetFieldFloat(static_cast<float>(value / 1000), id);
    const int origin = library->GetOrigin();
    // The origin belongs to the whole library, so it is switched only while the section constants
    // are computed and put back before the derived values.
    library->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
    static_cast<CStlProfil*>(row)->ComputeSectionConstants();
    library->SetFieldInt(origin, CProLibProfilKjoringRec::fieldOrigin);
    static_cast<CStlProfil*>(row)->ComputeDerivedValues();
}

CStalKapStavResult* SnitraTest::MemberResult(CStaalKapSnittRec* set)
{
    // dynamic_cast yields null for an empty field or another record type, and the caller then gets
    // nullptr.
    auto* capacity = dynamic_cast<CStaalKapStavRec*>(set->GetFieldRecord(CStaalKapSnittRec::fieldMemberCapacity));
    return capacity ? capacity->GetResult() : nullptr;
}

CProLibProfil* SnitraTest::Row(int kind, const std::string& name)
{
    CProLibProfilTabell* table = library->FindTable(kind);
    return table ? table->FindRowByName(name) : nullptr;
}

bool SnitraTest::Use(const std::string& name, int kind)
{
    CProLibProfil* row = Row(kind, name);
    EXPECT_NE(row, nullptr) << name;
    const bool used = KsUseProfile(doc.get(), row);
    // Fetched again after the profile change, so that later helpers work on the member root holds
    // now.
    member = root->GetMember();
    return used;
}

void SnitraTest::SetLength(float mm)
{
    member->ChangeFieldFloat(mm, KsChange::checkBefore | KsChange::checkAfter, nullptr, CStavKsElem::fieldLength);
}

void SnitraTest::SetGrade(int grade)
{
    root->GetMaterialRecord()->ChangeFieldInt(grade, KsChange::checkBefore | KsChange::checkAfter, nullptr,
                                              CStaalMatKsRec::fieldGrade);
}

CStalAnalKapSnittRec* SnitraTest::AddSet(float my, bool computeFactors)
{
    CKsRecordList* sets = root->GetSectionForceList();
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(CKsRecordList::GetAt(sets->AddTail(nullptr)));
    if (!set)
        return nullptr;
    set->ChangeFieldFloat(my, KsChange::checkBefore | KsChange::checkAfter, nullptr, CStaalKapSnittRec::fieldMy);
    // The same My at both ends and in the span describes a uniform moment; it must be entered
    // before ComputeCmi runs.
    if (CStaalKapStavEuroRec* factors = set->GetMomentFactors())
        for (int id : {CStaalKapStavEuroRec::fieldMyEnd1, CStaalKapStavEuroRec::fieldMySpan,
                       CStaalKapStavEuroRec::fieldMyEnd2})
            factors->ChangeFieldFloat(my, KsChange::checkBefore | KsChange::checkAfter, nullptr, id);
    if (computeFactors) {
        EXPECT_TRUE(set->ComputeCmi());
    }
    return set;
}

}  // namespace snitratest
