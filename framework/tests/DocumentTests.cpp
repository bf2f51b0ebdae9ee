#include "FrameworkFixture.h"

#include "KjoringRecord.h"
#include "KsArchive.h"
#include "KsExceptions.h"
#include "KsFiles.h"
#include "KsMessages.h"
#include "KsProgramStarter.h"
#include "KsProgressHook.h"
#include "KsSettingsFiles.h"
#include "KsStringTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr std::int64_t fixedNow = 1700000000;  // 2023-11-14 22:13:20 UTC

class RecordingStarter : public KsProgramStarter {
public:
    bool StartProgram(const std::string& program, const std::string& path) override
    {
        started.push_back(program + " " + path);
        return true;
    }
    std::vector<std::string> started;
};

// A document of the test program: module 23, version 623, standard 2.
class DocumentTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        char pattern[] = "/tmp/ks-doc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        KsProgramInfo& program = KsProgramInfo::Running();
        saved = program;
        program.moduleId = 23;
        program.standard = 2;
        program.language = 1043;
        program.version = 623;
        program.userId = "kvt";
        program.acceptsModule = nullptr;
        KsTime::SetClock([] { return fixedNow; });
        KsSetProgramStarter(&starter);
    }
    void TearDown() override
    {
        KsSetProgramStarter(nullptr);
        KsTime::SetClock(nullptr);
        KsProgramInfo::Running() = saved;
        fs::remove_all(dir);
        FrameworkTest::TearDown();
    }

    // A new document of the test program with a few records that refer to each other.
    std::unique_ptr<CTovDocument> MakeFilledDocument()
    {
        auto d = std::make_unique<CTovDocument>();
        auto* r = new CTestRoot;
        d->SetRootRecord(r);
        r->CreateSubLists();
        d->OnNewDocument();
        auto* a = static_cast<CTestRecord*>(CKsRecordList::GetAt(r->m_list.AddTail(nullptr)));
        auto* b = static_cast<CTestRecord*>(CKsRecordList::GetAt(r->m_list.AddTail(nullptr)));
        a->SetFieldInt(-42, tfInt);
        a->SetFieldString("Bjelke æøå", tfText);
        a->SetFieldFloat(2.5f, tfFloat);
        a->SetFieldByte(200, tfByte);
        a->SetFieldLong(123456789, tfLong);
        b->SetFieldRecord(a, tfRef);
        a->SetFieldRecord(b, tfRef);
        d->SetComment("Kommentar");
        d->SetCalcState(0x6);
        return d;
    }

    std::string Path(const std::string& name) { return dir + "/" + name; }

    std::string dir;
    KsProgramInfo saved;
    RecordingStarter starter;
};

CTestRecord* RecordAt(CTovDocument& d, int index)
{
    return static_cast<CTestRecord*>(static_cast<CTestRoot*>(d.GetRootRecord())->m_list.GetRecord(index));
}

std::unique_ptr<CTovDocument> EmptyDocument()
{
    auto d = std::make_unique<CTovDocument>();
    auto* r = new CTestRoot;
    d->SetRootRecord(r);
    r->CreateSubLists();
    return d;
}
}

// A test record that logs, under its text, when it is severed and when it is deleted.
class CSeverLogRecord : public CTestRecord {
    KS_DECLARE_SERIAL(CSeverLogRecord)
    KS_DECLARE_RECORD_INFO()
public:
    ~CSeverLogRecord() override { log.push_back("delete " + m_text); }
    void Sever() override
    {
        log.push_back("sever " + m_text);
        CTestRecord::Sever();
    }
    static inline std::vector<std::string> log;
};

KS_IMPLEMENT_SERIAL(CSeverLogRecord, CTestRecord, 510)

TEST_F(DocumentTest, SavedDocumentReadsBackFieldForField)
{
    auto original = MakeFilledDocument();
    ASSERT_TRUE(original->OnSaveDocument(Path("a.ksn")));
    EXPECT_FALSE(original->IsModified());

    auto copy = EmptyDocument();
    ASSERT_TRUE(copy->OnOpenDocument(Path("a.ksn")));
    EXPECT_EQ(copy->GetCalcState(), 0x6);
    EXPECT_EQ(copy->GetModuleId(), 23);
    EXPECT_EQ(copy->GetComment(), "Kommentar");
    EXPECT_EQ(copy->GetCreatedBy(), "kvt");
    EXPECT_EQ(copy->GetSavedTime().seconds, fixedNow);
    EXPECT_FALSE(copy->IsModified());
    ASSERT_EQ(static_cast<CTestRoot*>(copy->GetRootRecord())->m_list.GetCount(), 2);
    CTestRecord* a = RecordAt(*copy, 0);
    CTestRecord* b = RecordAt(*copy, 1);
    EXPECT_TRUE(a->IsEqual(RecordAt(*original, 0), 6)) << "byte, bool, int, long, float, text";
    EXPECT_EQ(a->GetFieldString(tfText), "Bjelke æøå");
    EXPECT_EQ(a->GetFieldRecord(tfRef), b);
    EXPECT_EQ(b->GetFieldRecord(tfRef), a);
    EXPECT_EQ(a->GetBackReferenceCount(), 1);
    EXPECT_EQ(a->FindReferrer(b), b);
    // Fonts and blank lines travel with the document.
    CKjoringRecord* root = copy->GetRootRecord();
    EXPECT_EQ(root->GetFontList()->GetCount(), 12);
    EXPECT_EQ(root->GetBlankLineList()->GetCount(), 7);
}

TEST_F(DocumentTest, SavedFileMatchesTheGoldenBytes)
{
    auto d = MakeFilledDocument();
    ASSERT_TRUE(d->OnSaveDocument(Path("g.ksn")));
    std::string bytes = KsFiles::ReadAll(Path("g.ksn"));
    const std::string goldenPath = std::string(KS_TEST_DATA_DIR) + "/golden-document.ksn";
    if (std::getenv("KS_WRITE_GOLDEN")) {
        KsFiles::WriteAllReplacing(goldenPath, bytes);
        GTEST_SKIP() << "golden file written";
    }
    std::string golden = KsFiles::ReadAll(goldenPath);
    EXPECT_EQ(bytes, golden) << "the file form changed; if on purpose, run once with KS_WRITE_GOLDEN=1";
}

namespace {
// The bytes of a saved file with one 32-bit value replaced.
void PatchInt32(std::string& bytes, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Offsets of the long header: version word, identification (1 length byte + 27), module,
// standard, language.
constexpr std::size_t atVersion = 0, atIdentification = 4, atModule = 32, atStandard = 36;

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
}

TEST_F(DocumentTest, HeaderBytesAreThoseOfTheFileForm)
{
    auto d = MakeFilledDocument();
    ASSERT_TRUE(d->OnSaveDocument(Path("h.ksn")));
    std::string b = KsFiles::ReadAll(Path("h.ksn"));
    auto i32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 |
                                         std::uint8_t(b[at + 2]) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24);
    };
    EXPECT_EQ(i32(atVersion), 623 + CKsDocument::versionOffset);
    EXPECT_EQ(std::uint8_t(b[atIdentification]), 27);
    EXPECT_EQ(b.substr(atIdentification + 1, 27), "<This is a K-LARO document>");
    EXPECT_EQ(i32(atModule), 23);
    EXPECT_EQ(i32(atStandard), 2);
    EXPECT_EQ(i32(40), 1043);
    EXPECT_EQ(i32(44), fixedNow) << "created";
    EXPECT_EQ(b.substr(48, 4), std::string("\x03kvt", 4));
    EXPECT_EQ(i32(52), fixedNow) << "saved";
    EXPECT_EQ(b.substr(56, 4), std::string("\x03kvt", 4));
    EXPECT_EQ(b.substr(60, 10), std::string("\x09Kommentar", 10));
    EXPECT_EQ(i32(70), 0x6) << "calculation state";
}

TEST_F(DocumentTest, ShortHeaderOfTheOldestFilesIsReadWith16BitIds)
{
    // Version 0: module, standard, language and the calculation state are 16-bit.
    KsArchive ar;
    ar.WriteInt32(CKsDocument::versionOffset);
    ar.WriteString(CKsDocument::identification);
    ar.WriteInt16(23);
    ar.WriteInt16(2);
    ar.WriteInt16(1043);
    ar.WriteTime(KsTime{1000});
    ar.WriteString("abc");
    ar.WriteTime(KsTime{2000});
    ar.WriteString("def");
    ar.WriteString("");
    ar.WriteInt16(-2);
    WriteBytes(Path("old.ksn"), ar.GetBytes());

    CTovDocument d;
    ASSERT_TRUE(d.ReadHeaderOnly(Path("old.ksn"), true));
    EXPECT_EQ(d.GetFileVersion(), 0);
    EXPECT_EQ(d.GetModuleId(), 23);
    EXPECT_EQ(d.GetLanguage(), 1043);
    EXPECT_EQ(d.GetSavedBy(), "def");
    EXPECT_EQ(d.GetCalcState(), -2) << "sign-extended";
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DocumentTest, ForeignFilesAreRefusedWithTheirQuestion)
{
    auto d = MakeFilledDocument();
    ASSERT_TRUE(d->OnSaveDocument(Path("a.ksn")));
    const std::string good = KsFiles::ReadAll(Path("a.ksn"));
    struct Row {
        const char* name;
        std::size_t at;
        std::int32_t value;
        int answer;
        const char* question;
        const char* started;
    } rows[] = {
        {"a file of the beam program, started on yes", atModule, 22, KsMb::idYes,
         "Denne filen er generert av Lastra. Vil du starte denne modulen?", "lastra"},
        {"a file of the section program, declined", atModule, 21, KsMb::idNo,
         "Denne filen er generert av Snitra. Vil du starte denne modulen?", nullptr},
        {"an unknown module starts nothing", atModule, 7, KsMb::idYes,
         "Denne filen er generert av Modul nummer 7. Vil du starte denne modulen?", nullptr},
        {"a module id past the names is no other text", atModule, 348, KsMb::idNo,
         "Denne filen er generert av Modul nummer 348. Vil du starte denne modulen?", nullptr},
        {"the largest module id", atModule, 2147483647, KsMb::idNo,
         "Denne filen er generert av Modul nummer 2147483647. Vil du starte denne modulen?", nullptr},
        {"the smallest module id", atModule, -2147483647 - 1, KsMb::idNo,
         "Denne filen er generert av Modul nummer -2147483648. Vil du starte denne modulen?", nullptr},
        {"another standard is refused whatever the answer", atStandard, 3, KsMb::idYes,
         "Denne filen inneholder norm DIN. Vil du starte aktuell modul?", nullptr},
        {"a standard outside the codes", atStandard, 9, KsMb::idNo,
         "Denne filen inneholder norm . Vil du starte aktuell modul?", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string bytes = good;
        PatchInt32(bytes, row.at, row.value);
        WriteBytes(Path("f.ksn"), bytes);
        messages.messages.clear();
        messages.answers = {row.answer};
        starter.started.clear();
        auto copy = EmptyDocument();
        EXPECT_FALSE(copy->OnOpenDocument(Path("f.ksn")));
        ASSERT_EQ(messages.messages.size(), 1u) << "the question only; the refusal itself is silent";
        EXPECT_EQ(messages.messages[0].text, row.question);
        EXPECT_EQ(messages.messages[0].type, unsigned(KsMb::yesNo | KsMb::iconQuestion));
        if (row.started)
            EXPECT_EQ(starter.started, std::vector<std::string>{std::string(row.started) + " " + Path("f.ksn")});
        else
            EXPECT_TRUE(starter.started.empty());
        EXPECT_EQ(static_cast<CTestRoot*>(copy->GetRootRecord())->m_list.GetCount(), 0);
    }
    // A file of the running program is never handed to itself.
    KsProgramInfo::Running().acceptsModule = [](int, int) { return false; };
    messages.answers = {KsMb::idYes};
    starter.started.clear();
    auto own = EmptyDocument();
    EXPECT_FALSE(own->OnOpenDocument(Path("a.ksn")));
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(DocumentTest, NotAFamilyFileAndNewerVersionsAreRefusedWithTheirMessage)
{
    auto d = MakeFilledDocument();
    ASSERT_TRUE(d->OnSaveDocument(Path("a.ksn")));
    std::string bytes = KsFiles::ReadAll(Path("a.ksn"));
    std::string foreign = bytes;
    foreign[atIdentification + 2] = 'X';
    WriteBytes(Path("x.ksn"), foreign);
    auto copy = EmptyDocument();
    EXPECT_FALSE(copy->OnOpenDocument(Path("x.ksn")));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Filen \"x.ksn\" kan ikke åpnes: den er ikke et dokument lagret av Vertra, Lastra eller Snitra (en K-LARO-fil).");

    std::string newer = bytes;
    PatchInt32(newer, atVersion, 700 + CKsDocument::versionOffset);
    WriteBytes(Path("n.ksn"), newer);
    messages.messages.clear();
    auto copy2 = EmptyDocument();
    EXPECT_FALSE(copy2->OnOpenDocument(Path("n.ksn")));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].text, "Filen er laget med en nyere programversjon enn den du benytter.");
    EXPECT_EQ(messages.messages[1].text, "Feil har oppstått ved serialisering.\nFilen har et format som ikke kan leses.");
    // The header alone is readable: the newer program's header still says whose file it is.
    CTovDocument header;
    EXPECT_TRUE(header.ReadHeaderOnly(Path("n.ksn"), true));
    EXPECT_EQ(header.GetFileVersion(), 700);
}

TEST_F(DocumentTest, EveryTruncationAndAWrongClassFailCleanlyAndLoseNothingOpen)
{
    CTestRecord* mine = AddRecord();
    mine->SetFieldInt(7, tfInt);
    auto d = MakeFilledDocument();
    ASSERT_TRUE(d->OnSaveDocument(Path("a.ksn")));
    const std::string bytes = KsFiles::ReadAll(Path("a.ksn"));
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        WriteBytes(Path("t.ksn"), bytes.substr(0, n));
        messages.messages.clear();
        auto copy = EmptyDocument();
        EXPECT_FALSE(copy->OnOpenDocument(Path("t.ksn")));
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(static_cast<CTestRoot*>(copy->GetRootRecord())->m_list.GetCount(), 0);
    }
    // A class that is not a record where a record is expected (same name length).
    std::string wrong = bytes;
    std::size_t at = wrong.find("CTestRecord");
    ASSERT_NE(at, std::string::npos);
    wrong.replace(at, 11, "CKsDocument");
    WriteBytes(Path("w.ksn"), wrong);
    messages.messages.clear();
    auto copy = EmptyDocument();
    EXPECT_FALSE(copy->OnOpenDocument(Path("w.ksn")));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Feil har oppstått ved serialisering.\nUkjent eller uventet objekttype i filen.");
    // The document that was open before is as it was.
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(mine->GetFieldInt(tfInt), 7);
}

// Records read through an archive that nobody adopts go with it, whatever they refer to and
// whatever their back-references say: here the record read first does not know of the one that
// refers to it, and goes first (the sanitizer build shows a read of it after it went). The records
// written are made as the program makes records, with new: one that refers to another is torn down
// by its delete while it is whole, not by the base destructor after its fields are gone.
TEST_F(DocumentTest, RecordsDroppedWithTheirArchiveGoWhateverTheyReferTo)
{
    auto a = std::make_unique<CTestRecord>();
    auto b = std::make_unique<CTestRecord>();
    b->SetFieldRecord(a.get(), tfRef);
    a->RemoveBackReference(b.get(), tfRef);
    KsArchive out;
    out.WriteObject(a.get());
    out.WriteObject(b.get());
    a->AddBackReference(b.get(), tfRef);
    KsArchive in(out.GetBytes(), "x.ksn");
    auto* first = static_cast<CKsRecord*>(in.ReadObject(KS_RUNTIME_CLASS(CKsRecord)));
    auto* second = static_cast<CKsRecord*>(in.ReadObject(KS_RUNTIME_CLASS(CKsRecord)));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->GetFieldRecord(tfRef), first);
    EXPECT_EQ(first->GetBackReferenceCount(), 0);
}

// A list read as an object of its own deletes the records it took when the archive drops it; the
// archive severs them through the list before anything goes. Here the list's record refers to a
// record read before the list that does not know of it (the sanitizer build shows the read of the
// deleted record when the list's record is not severed).
TEST_F(DocumentTest, RecordsOfADroppedListAreSeveredBeforeAnyDroppedRecordGoes)
{
    CSeverLogRecord a;
    a.m_text = "a";
    auto* b = new CSeverLogRecord;
    CKsRecordList loose;
    loose.AddTail(b);
    b->m_text = "b";
    b->SetFieldRecord(&a, tfRef);
    a.RemoveBackReference(b, tfRef);
    KsArchive out;
    out.WriteObject(&a);
    out.WriteObject(&loose);
    a.AddBackReference(b, tfRef);
    {
        KsArchive in(out.GetBytes(), "x.ksn");
        ASSERT_NE(in.ReadObject(KS_RUNTIME_CLASS(CKsRecord)), nullptr);
        auto* read = static_cast<CKsRecordList*>(in.ReadObject(KS_RUNTIME_CLASS(CKsRecordList)));
        ASSERT_TRUE(read && read->GetCount() == 1);
        CSeverLogRecord::log.clear();
    }
    EXPECT_EQ(CSeverLogRecord::log, (std::vector<std::string>{"sever a", "sever b", "delete a", "delete b"}));
}

TEST_F(DocumentTest, AFailedSaveKeepsThePreviousFile)
{
    auto d = MakeFilledDocument();
    ASSERT_TRUE(d->OnSaveDocument(Path("a.ksn")));
    const std::string before = KsFiles::ReadAll(Path("a.ksn"));
    // The temporary file beside the target cannot be made.
    fs::create_directory(KsFiles::TemporaryFor(Path("a.ksn")));
    RecordAt(*d, 0)->SetFieldInt(99, tfInt);
    EXPECT_FALSE(d->OnSaveDocument(Path("a.ksn")));
    EXPECT_TRUE(d->IsModified());
    EXPECT_EQ(KsFiles::ReadAll(Path("a.ksn")), before);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Feil har oppstått ved fil I/O.\nIngen tilgang til filen.");
}

// A file the user protected is not replaced by a save in a folder the user may write: the access
// message, the file as it was, the document still modified. Run as the administrator, whom the
// system lets write anything, the file has no write permission bit left.
TEST_F(DocumentTest, SavingOverAWriteProtectedFileKeepsIt)
{
    struct Row {
        const char* name;
        bool otherOwner;
    } rows[] = {{"own file, mode 0444", false}, {"another user's file, mode 0444", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = MakeFilledDocument();
        const std::string path = Path(std::string(row.otherOwner ? "other" : "own") + ".ksn");
        ASSERT_TRUE(d->OnSaveDocument(path));
        const std::string before = KsFiles::ReadAll(path);
        if (row.otherOwner && ::chown(path.c_str(), 65534, 65534) != 0)
            continue;  // only the administrator can give a file away
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        RecordAt(*d, 0)->SetFieldInt(99, tfInt);
        messages.messages.clear();
        EXPECT_FALSE(d->OnSaveDocument(path));
        EXPECT_TRUE(d->IsModified());
        EXPECT_EQ(KsFiles::ReadAll(path), before);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Feil har oppstått ved fil I/O.\nIngen tilgang til filen.");
    }
}

// Every removal that undo can take back leaves records outside the lists that still refer to
// those in them. The saved file holds only what the lists hold, and it opens again.
TEST_F(DocumentTest, ADocumentSavedAfterAnUndoableRemovalOpensAgain)
{
    struct Row {
        const char* name;
        std::function<void(CTovDocument&, CKsRecordList&)> edit;
        int count;          // records in the list after reopening
        bool firstRefersToSecond;
    };
    auto inAction = [](CTovDocument& d, const std::function<void()>& change) {
        ASSERT_TRUE(d.GetUndoList()->BeginAction(27446));
        change();
        d.GetUndoList()->EndAction();
    };
    const Row rows[] = {
        {"remove the referring record", [&](CTovDocument& d, CKsRecordList& l) {
             inAction(d, [&] { l.RemoveAtIndex(1, 0, nullptr); });
         }, 1, false},
        {"remove the referred record", [&](CTovDocument& d, CKsRecordList& l) {
             inAction(d, [&] { l.RemoveAtIndex(0, 0, nullptr); });
         }, 1, false},
        {"remove a range", [&](CTovDocument& d, CKsRecordList& l) {
             CKsRecord* c = CKsRecordList::GetAt(l.AddTail(nullptr));
             c->SetFieldRecord(l.GetRecord(0), tfRef);
             inAction(d, [&] { l.RemoveRangeAt(1, 2, 0, nullptr); });
         }, 1, false},
        {"remove all", [&](CTovDocument& d, CKsRecordList& l) {
             inAction(d, [&] { l.RemoveAll(0, nullptr); });
         }, 0, false},
        {"remove, undo, redo", [&](CTovDocument& d, CKsRecordList& l) {
             inAction(d, [&] { l.RemoveAtIndex(1, 0, nullptr); });
             d.OnEditUndo();
             d.OnEditRedo();
         }, 1, false},
        {"class change", [&](CTovDocument& d, CKsRecordList& l) {
             inAction(d, [&] { l.GetRecord(1)->ChangeFieldInt(1, 0, nullptr, tfType); });
         }, 2, true},
        {"class change undone", [&](CTovDocument& d, CKsRecordList& l) {
             inAction(d, [&] { l.GetRecord(1)->ChangeFieldInt(1, 0, nullptr, tfType); });
             d.OnEditUndo();
         }, 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        auto d = MakeFilledDocument();
        CKsRecordList& l = static_cast<CTestRoot*>(d->GetRootRecord())->m_list;
        row.edit(*d, l);
        ASSERT_TRUE(d->OnSaveDocument(Path("r.ksn")));
        EXPECT_FALSE(d->CanUndo()) << "saving clears the history";

        auto copy = EmptyDocument();
        ASSERT_TRUE(copy->OnOpenDocument(Path("r.ksn")));
        EXPECT_TRUE(messages.messages.empty());
        CKsRecordList& read = static_cast<CTestRoot*>(copy->GetRootRecord())->m_list;
        ASSERT_EQ(read.GetCount(), row.count);
        for (int i = 0; i < read.GetCount(); ++i) {
            if (CKsRecord* target = read.GetRecord(i)->GetFieldRecord(tfRef)) {
                EXPECT_EQ(target->GetOwnerList(), &read);
            }
        }
        if (row.count == 2) {
            EXPECT_EQ(read.GetRecord(0)->GetFieldRecord(tfRef) == read.GetRecord(1), row.firstRefersToSecond);
            EXPECT_EQ(read.GetRecord(1)->GetFieldRecord(tfRef), read.GetRecord(0));
            EXPECT_EQ(read.GetRecord(0)->GetBackReferenceCount(), 1);
        }
        if (row.count == 1) {
            EXPECT_EQ(read.GetRecord(0)->GetBackReferenceCount(), 0);
        }
    }
}

// Even with the history intact, a record that undo holds never reaches the file.
TEST_F(DocumentTest, ARecordThatUndoHoldsIsNeverWritten)
{
    auto d = MakeFilledDocument();
    CKsRecordList& l = static_cast<CTestRoot*>(d->GetRootRecord())->m_list;
    ASSERT_TRUE(d->GetUndoList()->BeginAction(27446));
    l.RemoveAtIndex(1, 0, nullptr);
    d->GetUndoList()->EndAction();
    KsArchive out;
    out.m_pDocument = d.get();
    {
        KsOperationModeScope saving(ksModeSaving);
        d->Serialize(out);
    }
    EXPECT_TRUE(d->CanUndo());
    std::ofstream(Path("h.ksn"), std::ios::binary) << out.GetBytes();
    auto copy = EmptyDocument();
    ASSERT_TRUE(copy->OnOpenDocument(Path("h.ksn")));
    EXPECT_EQ(RecordAt(*copy, 0)->GetBackReferenceCount(), 0);
    // The undo still works on the document that stayed open.
    d->OnEditUndo();
    EXPECT_EQ(l.GetCount(), 2);
    EXPECT_EQ(RecordAt(*d, 0)->GetBackReferenceCount(), 1);
}

// The modified flag says whether the document differs from its file, whatever undo does
// around a save: the user is asked on close exactly when something would be lost.
TEST_F(DocumentTest, UndoAroundASaveKeepsTheModifiedFlagTrue)
{
    struct Row {
        const char* name;
        std::vector<std::string> steps;   // "edit N", "save", "undo", "redo"
    };
    const Row rows[] = {
        {"edit, save, undo", {"edit 99", "save", "undo"}},
        {"edit, save, edit, undo", {"edit 99", "save", "edit 5", "undo"}},
        {"edit, save, edit, undo, undo", {"edit 99", "save", "edit 5", "undo", "undo"}},
        {"edit, undo, save, redo", {"edit 99", "undo", "save", "redo"}},
        {"edit, edit, undo", {"edit 99", "edit 5", "undo"}},
        {"edit, undo", {"edit 99", "undo"}},
    };
    auto start = MakeFilledDocument();
    RecordAt(*start, 0)->SetFieldInt(7, tfInt);
    ASSERT_TRUE(start->OnSaveDocument(Path("m.ksn")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(start->OnSaveDocument(Path("m.ksn")));
        auto d = EmptyDocument();
        ASSERT_TRUE(d->OnOpenDocument(Path("m.ksn")));
        for (const std::string& step : row.steps) {
            if (step.rfind("edit ", 0) == 0) {
                ASSERT_TRUE(d->GetUndoList()->BeginAction(27446));
                RecordAt(*d, 0)->ChangeFieldInt(std::stoi(step.substr(5)), 0, nullptr, tfInt);
                d->GetUndoList()->EndAction();
            } else if (step == "save") {
                ASSERT_TRUE(d->OnSaveDocument(Path("m.ksn")));
            } else if (step == "undo") {
                d->OnEditUndo();
            } else if (step == "redo") {
                d->OnEditRedo();
            }
        }
        auto file = EmptyDocument();
        ASSERT_TRUE(file->OnOpenDocument(Path("m.ksn")));
        const bool differs = RecordAt(*d, 0)->GetFieldInt(tfInt) != RecordAt(*file, 0)->GetFieldInt(tfInt);
        EXPECT_EQ(d->IsModified(), differs);
    }
}

// A class change with no action open leaves the old record to the idle time. Closing the
// document before that idle time frees it with the document; the idle time then reaches
// nothing that was freed.
TEST_F(DocumentTest, RecordsWaitingForIdleDeletionGoWithTheirDocument)
{
    auto d = MakeFilledDocument();
    RecordAt(*d, 1)->ChangeFieldInt(1, 0, nullptr, tfType);
    ASSERT_EQ(g_DeletedRecords.GetCount(), 1);
    d->OnCloseDocument();
    d.reset();
    EXPECT_EQ(g_DeletedRecords.GetCount(), 0);
    g_DeletedRecords.DeleteAll();
}

// At exit the queue is emptied by a static destructor, after the function statics made later
// are gone; deleting a record must not reach them.
TEST_F(DocumentTest, RecordsStillQueuedAtExitAreDeletedCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // An undo item of a document still open at exit names another record.
            static CKsUndoItem* const alive = new CKsUndoChangeInt(new CTestRecord, tfInt, 0);
            (void)alive;
            g_DeletedRecords.Add(new CTestRecord);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A FIFO or a folder named as a document is refused at once instead of a program that waits, each
// named for what it is: a folder as a folder or a device, a FIFO (neither) as an invalid file.
TEST_F(DocumentTest, AFifoOrAFolderNamedAsADocumentIsNamedAsNotAFile)
{
    ASSERT_EQ(::mkfifo(Path("fifo.ksn").c_str(), 0600), 0);
    fs::create_directory(Path("mappe.ksn"));
    struct Row {
        const char* name;
        const char* cause;
    } rows[] = {
        {"fifo.ksn", "Ugyldig fil."},
        {"mappe.ksn", "Dette er ikke en fil, men en mappe eller en enhet."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        auto d = EmptyDocument();
        EXPECT_FALSE(d->OnOpenDocument(Path(row.name)));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, std::string("Feil har oppstått ved fil I/O.\n") + row.cause);
        EXPECT_FALSE(IsReadableDocument(Path(row.name)));
    }
}

// What follows a whole document in its file is not read, and the user is told so; the document
// opens. A file that does not begin as a document is refused from its start: here 8 GB (a sparse
// file) that reading whole would never hold.
TEST_F(DocumentTest, TrailingBytesAreToldOfAndAForeignFileIsRefusedFromItsStart)
{
    auto d = MakeFilledDocument();
    ASSERT_TRUE(d->OnSaveDocument(Path("a.ksn")));
    WriteBytes(Path("lang.ksn"), KsFiles::ReadAll(Path("a.ksn")) + std::string(1 << 20, '\0'));
    messages.messages.clear();
    auto longer = EmptyDocument();
    EXPECT_TRUE(longer->OnOpenDocument(Path("lang.ksn")));
    EXPECT_EQ(RecordAt(*longer, 0)->GetFieldInt(tfInt), -42);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Filen har flere data etter dokumentet. Slutten av filen ble ikke lest.");

    std::string start(4096, '\x5a');
    WriteBytes(Path("stor.ksn"), start);
    ASSERT_EQ(::truncate(Path("stor.ksn").c_str(), off_t{8} << 30), 0);
    for (bool headerOnly : {false, true}) {
        SCOPED_TRACE(headerOnly ? "header only" : "open");
        messages.messages.clear();
        auto foreign = EmptyDocument();
        EXPECT_FALSE(headerOnly ? foreign->ReadHeaderOnly(Path("stor.ksn"), true)
                                : foreign->OnOpenDocument(Path("stor.ksn")));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Filen \"stor.ksn\" kan ikke åpnes: den er ikke et dokument lagret av Vertra, Lastra eller Snitra (en K-LARO-fil).");
    }
}

// A posted message (the tree's 32816) is a call queued for later: never made inside the poster,
// delivered in order, one posted during a delivery waits for the next, and a window that goes
// hears none of its messages.
TEST(PostedMessageTest, DeliveredLaterInOrderAndNeverToAWindowThatWent)
{
    LogView tree, other;
    KsPostViewMessage(&tree, KsViewMsg::selectTreeNode, 1, 11);
    KsPostViewMessage(&other, KsViewMsg::selectTreeNode, 2, 22);
    KsPostViewMessage(&tree, KsViewMsg::selectTreeNode, 3, 33);
    EXPECT_TRUE(tree.messages.empty()) << "nothing inside the poster";
    KsForgetPostedMessages(&other);
    EXPECT_EQ(KsDeliverPostedMessages(), 2);
    ASSERT_EQ(tree.messages.size(), 2u);
    EXPECT_EQ(tree.messages[0].wParam, 1u);
    EXPECT_EQ(tree.messages[1].wParam, 3u);
    EXPECT_TRUE(other.messages.empty());

    // A receiver that posts again: the new message waits for the next delivery.
    class Reposting : public KsViewSink {
    public:
        std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
        {
            if (++heard == 1)
                KsPostViewMessage(this, message, 0, 0);
            return 0;
        }
        int heard = 0;
    } reposting;
    KsPostViewMessage(&reposting, KsViewMsg::selectTreeNode, 0, 0);
    EXPECT_EQ(KsDeliverPostedMessages(), 1);
    EXPECT_EQ(reposting.heard, 1);
    EXPECT_EQ(KsDeliverPostedMessages(), 1);
    EXPECT_EQ(reposting.heard, 2);
    EXPECT_EQ(KsDeliverPostedMessages(), 0);
}

// A message is cut at 256 letters, never in the middle of one: "ø" takes two bytes in UTF-8.
TEST(MessageTextTest, AMessageCutAt256LettersKeepsEveryLetterWhole)
{
    std::string argument;
    for (int i = 0; i < 300; ++i)
        argument += "ø";
    std::string expected = "Modul nummer ";
    for (int i = 0; i < 256 - 13; ++i)
        expected += "ø";
    EXPECT_EQ(FormatMessageId(27014, argument), expected);
}
