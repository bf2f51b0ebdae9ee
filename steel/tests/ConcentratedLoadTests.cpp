// The concentrated loads of a member: the load situation owns its forces, makes nothing else,
// keeps everything through a file and names its fields by the string-table convention.

#include "SectionFixture.h"

#include "KsArchive.h"
#include "KsGlobals.h"

using namespace sectiontest;

namespace {
// These tests build concentrated loads through the member and force lists of a design, then check
// who owns what, what a file round trip keeps and how text ids follow from field numbers. AddLoad
// gives a test a load situation hanging in a new member; RoundTrip writes it to bytes and reads
// those into a separate object the test can compare with the original. The original stays with the
// design's lists, while the copy belongs to the test. The text id test needs neither and runs
// without the fixture.
class ConcentratedLoadTest : public SectionTest {
protected:
    CStalKonsentrertLast* AddLoad()
    {
        CSecMember* member = design->AddMember();
        // AddTail(nullptr) has the list make the record itself. The cast is unchecked, so it
        // relies on this list making load situations. The pointer is borrowed: the caller must not
        // delete it.
        return static_cast<CStalKonsentrertLast*>(CKsRecordList::GetAt(member->loads.AddTail(nullptr)));
    }
    // Writes the load situation and reads it back as a file of the running program.
    std::unique_ptr<CStalKonsentrertLast> RoundTrip(CStalKonsentrertLast* load)
    {
        KsArchive out;
        out.m_pDocument = &designDoc;
        out.WriteObject(load);
        CTovDocument doc;
        doc.SetFileVersion(KsProgramInfo::Running().version);
        KsArchive in(out.GetBytes(), "dokument.ksdok");
        in.m_pDocument = &doc;
        CStalKonsentrertLast* read = nullptr;
        {
            // The reading mode covers just the ReadObject call and ends with this block, before
            // anything is checked.
            KsOperationModeScope reading(ksModeReading);
            read = dynamic_cast<CStalKonsentrertLast*>(in.ReadObject(KS_RUNTIME_CLASS(CStalKonsentrertLast)));
        }
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null is caught by the test below.
        EXPECT_NE(read, nullptr);
        if (!read || !in.Adopt(read))
            return nullptr;
        // The document read into is local and dies on return, while the load lives on. The pointer
        // to it is therefore cleared on the load, on its list and on each force.
        read->SetDocument(nullptr);
        if (CKsRecordList* forces = read->GetForces()) {
            forces->SetDocument(nullptr);
            for (int i = 0; i < forces->GetCount(); ++i)
                forces->GetRecord(i)->SetDocument(nullptr);
        }
        return std::unique_ptr<CStalKonsentrertLast>(read);
    }
};
}

TEST_F(ConcentratedLoadTest, LoadSituationOwnsItsForcesAndMakesNothingElse)
{
    CStalKonsentrertLast* load = AddLoad();
    CKsRecordList* forces = load->GetForces();
    ASSERT_NE(forces, nullptr);
    EXPECT_TRUE(forces->IsOwned());
    // Id and list must lead to each other: the id finds the slot holding this list, and the list
    // gives back the same id.
    EXPECT_EQ(*load->GetListRef(CStalKonsentrertLast::forceListId), forces);
    EXPECT_EQ(load->GetListId(forces), CStalKonsentrertLast::forceListId);
    EXPECT_EQ(forces->GetOwnerRecord(), load);

    CKsRecord* force = CKsRecordList::GetAt(forces->AddTail(nullptr));
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->GetRuntimeClass(), KS_RUNTIME_CLASS(CStalKonsentrertKraft));
    EXPECT_EQ(force->GetParentRecord(), load);

    // A list the load does not own, or no list at all, must yield no record.
    CKsRecordList other;
    EXPECT_EQ(load->CreateListRecord(&other, -1, -1), nullptr);
    EXPECT_EQ(load->CreateListRecord(nullptr, -1, -1), nullptr);

    // Removing the load situation takes its forces with it.
    CKsRecordList* loads = load->GetOwnerList();
    // AddLoad used a new member, so index 0 is this load. Neither it nor its forces may be used
    // afterwards.
    loads->RemoveAtIndex(0);
    EXPECT_EQ(loads->GetCount(), 0);
}

TEST_F(ConcentratedLoadTest, EverythingSurvivesAFileAndAnEmptyForceListStaysEmpty)
{
    struct Row {
        const char* name;
        int forceCount;
    };
    const Row rows[] = {{"no forces", 0}, {"two forces", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own member and load, so forces from one row cannot show up in the
        // next.
        CStalKonsentrertLast* load = AddLoad();
        load->SetFieldBool(1, CStalKonsentrertLast::fieldBetweenStiffeners);
        load->SetFieldBool(1, CStalKonsentrertLast::fieldBothFlanges);
        // The four numbers differ, so two fields swapped in the file would not compare equal.
        load->SetFieldFloat(150, CStalKonsentrertLast::fieldWidth);
        load->SetFieldFloat(1200, CStalKonsentrertLast::fieldStiffenerDistance);
        load->SetFieldFloat(75.5f, CStalKonsentrertLast::fieldEndDistance);
        load->SetFieldFloat(3, CStalKonsentrertLast::fieldFurther);
        for (int i = 0; i < row.forceCount; ++i) {
            CKsRecord* force = CKsRecordList::GetAt(load->GetForces()->AddTail(nullptr));
            // Field f holds 100 + f in the first force and 200 + f in the second, which exposes
            // mixed-up fields as well as mixed-up forces.
            for (int field = CStalKonsentrertKraft::fieldForce; field <= CStalKonsentrertKraft::fieldUtilisation; ++field)
                force->SetFieldFloat(100.0f * (i + 1) + field, field);
        }

        std::unique_ptr<CStalKonsentrertLast> read = RoundTrip(load);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->IsEqual(load, -1));
        CKsRecordList* forces = read->GetForces();
        ASSERT_NE(forces, nullptr);
        EXPECT_TRUE(forces->IsOwned());
        // The loop below indexes by the expected count, so a shorter list has to stop the test
        // here.
        ASSERT_EQ(forces->GetCount(), row.forceCount);
        for (int i = 0; i < row.forceCount; ++i) {
            CKsRecord* force = forces->GetRecord(i);
            EXPECT_EQ(force->GetRuntimeClass(), KS_RUNTIME_CLASS(CStalKonsentrertKraft));
            EXPECT_TRUE(force->IsEqual(load->GetForces()->GetRecord(i), -1)) << i;
        }
    }
}

// Field texts: description 1700 + 4k for the load situation, 1724 + 4(k − 1) for a force; the
// symbol and the unit follow at +2 and +3.
TEST(ConcentratedLoadTexts, FieldTextIdsFollowTheConvention)
{
    struct Row {
        const char* name;
        int (*description)(int);
        int (*symbol)(int);
        int (*unit)(int);
        int field;
        // The description id; 0 means the field has no text.
        int expected;
    };
    // The zero rows guard the edges where the two number ranges meet. Load field 6 would come to
    // 1700 + 24 = 1724, the first force's description, and force field 0 to 1724 − 4 = 1720, the
    // load's end distance.
    const Row rows[] = {
        {"load at the end", CStalKonsentrertLast::GetDescriptionId, CStalKonsentrertLast::GetSymbolId,
         CStalKonsentrertLast::GetUnitId, 0, 1700},
        {"load width s_s", CStalKonsentrertLast::GetDescriptionId, CStalKonsentrertLast::GetSymbolId,
         CStalKonsentrertLast::GetUnitId, 3, 1712},
        {"distance to the end c", CStalKonsentrertLast::GetDescriptionId, CStalKonsentrertLast::GetSymbolId,
         CStalKonsentrertLast::GetUnitId, 5, 1720},
        {"further value: no text of its own", CStalKonsentrertLast::GetDescriptionId,
         CStalKonsentrertLast::GetSymbolId, CStalKonsentrertLast::GetUnitId, 6, 0},
        {"no such load field", CStalKonsentrertLast::GetDescriptionId, CStalKonsentrertLast::GetSymbolId,
         CStalKonsentrertLast::GetUnitId, -1, 0},
        {"force reference: no text", CStalKonsentrertKraft::GetDescriptionId, CStalKonsentrertKraft::GetSymbolId,
         CStalKonsentrertKraft::GetUnitId, 0, 0},
        {"force F_f", CStalKonsentrertKraft::GetDescriptionId, CStalKonsentrertKraft::GetSymbolId,
         CStalKonsentrertKraft::GetUnitId, 1, 1724},
        {"critical force F_cr", CStalKonsentrertKraft::GetDescriptionId, CStalKonsentrertKraft::GetSymbolId,
         CStalKonsentrertKraft::GetUnitId, 7, 1748},
        {"utilisation", CStalKonsentrertKraft::GetDescriptionId, CStalKonsentrertKraft::GetSymbolId,
         CStalKonsentrertKraft::GetUnitId, 11, 1764},
        {"no such force field", CStalKonsentrertKraft::GetDescriptionId, CStalKonsentrertKraft::GetSymbolId,
         CStalKonsentrertKraft::GetUnitId, 12, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.description(row.field), row.expected);
        // The offset applies only where there is a text: 1748 gives symbol 1750 and unit 1751, but
        // 0 must stay 0 and not become 2 or 3.
        EXPECT_EQ(row.symbol(row.field), row.expected ? row.expected + 2 : 0);
        EXPECT_EQ(row.unit(row.field), row.expected ? row.expected + 3 : 0);
    }
}
