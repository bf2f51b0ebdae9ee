// Reading a steel member from files of earlier program versions: before version 616 a member
// has no list of concentrated loads (752); a file of a newer program is refused.

#include "ConcentratedLoads.h"
#include "KsArchive.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsRecordInfo.h"
#include "KsRecordList.h"
#include "StalStavKsElem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
constexpr float lcrZ = 4321.5f;   // mm, a value no other field of the member spells

// The member's bytes as the current program writes them, and those of its (empty) list 752 alone.
struct WrittenMember {
    std::string member;
    std::string loads;
};

WrittenMember WriteMember()
{
    WrittenMember written;
    CTovDocument doc;
    doc.SetFileVersion(KsProgramInfo::Running().version);
    CStalStavKsElem member;
    member.SetDocument(&doc);
    member.CreateSubLists();
    member.SetFieldFloat(lcrZ, CStalStavKsElem::fieldLcrZ);
    member.SetFieldInt(1, CStalStavKsElem::fieldBucklingZ);
    KsArchive out;
    out.m_pDocument = &doc;
    out.WriteObject(&member);
    written.member = out.GetBytes();
    KsArchive list;
    list.m_pDocument = &doc;
    member.GetList(CStalStavKsElem::loadListId)->Serialize(list);
    written.loads = list.GetBytes();
    member.SetDocument(nullptr);
    return written;
}

// Reads a member from bytes under a document of the version; null when the archive refused.
std::unique_ptr<CStalStavKsElem> ReadMember(const std::string& bytes, int version, std::size_t& remaining)
{
    CTovDocument doc;
    doc.SetFileVersion(version);
    KsArchive in(bytes, "dokument.ksdok");
    in.m_pDocument = &doc;
    CStalStavKsElem* read = nullptr;
    try {
        KsOperationModeScope reading(ksModeReading);
        read = dynamic_cast<CStalStavKsElem*>(in.ReadObject(KS_RUNTIME_CLASS(CStalStavKsElem)));
    } catch (const KsArchiveException&) {
        return nullptr;
    }
    remaining = in.Remaining();
    if (!read || !in.Adopt(read))
        return nullptr;
    read->SetDocument(nullptr);
    return std::unique_ptr<CStalStavKsElem>(read);
}
}  // namespace

TEST(MemberFileVersions, LoadListOnlyFromVersion616)
{
    struct Row {
        const char* name;
        int version;
        bool fieldByField;
        bool loadsStored;
    };
    const Row table[] = {
        {"615: no list 752", 615, true, false},
        {"616: list 752", 616, false, true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CTovDocument doc;
        doc.SetFileVersion(row.version);
        CStalStavKsElem member;
        member.SetDocument(&doc);
        member.CreateSubLists();
        int flags = 0;
        EXPECT_TRUE(member.CheckVersion(flags));
        EXPECT_EQ((flags & KsLoad::fieldByField) != 0, row.fieldByField);
        EXPECT_EQ(member.IsChildStored(member.GetList(CStalStavKsElem::loadListId)), row.loadsStored);
        EXPECT_TRUE(member.IsChildStored(member.GetList(CStalStavKsElem::capacityListId)));
        for (std::uint16_t id : member.GetRecordInfo()->GetFieldIds())
            EXPECT_TRUE(member.IsFieldStored(id)) << "field " << id;
        member.SetDocument(nullptr);
    }
    CTovDocument newer;
    newer.SetFileVersion(KsProgramInfo::Running().version + 1);
    CStalStavKsElem member;
    member.SetDocument(&newer);
    int flags = 0;
    EXPECT_FALSE(member.CheckVersion(flags)) << "a file of a newer program";
    member.SetDocument(nullptr);
}

// A member written before version 616 ends where list 752 would begin: read as such a file it
// reads whole, with its fields and an empty load list; read as a current file the same bytes
// are too short.
TEST(MemberFileVersions, Version615MemberReadsWithoutItsLoadList)
{
    const WrittenMember written = WriteMember();
    ASSERT_GT(written.member.size(), written.loads.size());
    ASSERT_EQ(written.member.compare(written.member.size() - written.loads.size(), std::string::npos, written.loads), 0)
        << "list 752 is the member's last part";
    const std::string old = written.member.substr(0, written.member.size() - written.loads.size());

    std::size_t remaining = 1;
    std::unique_ptr<CStalStavKsElem> read = ReadMember(old, 615, remaining);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(read->GetFieldFloat(CStalStavKsElem::fieldLcrZ), lcrZ);
    EXPECT_EQ(read->GetFieldInt(CStalStavKsElem::fieldBucklingZ), 1);
    ASSERT_NE(read->GetList(CStalStavKsElem::loadListId), nullptr);
    EXPECT_EQ(read->GetList(CStalStavKsElem::loadListId)->GetCount(), 0);

    EXPECT_EQ(ReadMember(old, 616, remaining), nullptr);
    std::unique_ptr<CStalStavKsElem> current = ReadMember(written.member, KsProgramInfo::Running().version, remaining);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(remaining, 0u);
    EXPECT_EQ(current->GetFieldFloat(CStalStavKsElem::fieldLcrZ), lcrZ);
}
