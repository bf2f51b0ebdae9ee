/*
 * Checks the cross-section geometry record: its default values, the rule that names are unique,
 * the single default geometry, and the reading of older files and of files from another program.
 * The model tests append geometries to the fixture's document, change fields with flags that tell
 * where a change comes from, and then look at the field, at the messages caught by the sink or at
 * what the root was told. Names and the default flag are rules across the list, so those tests
 * need several geometries in it. The last test needs no model and sends one record through an
 * archive.
 */
#include "KsArchive.h"
#include "KsModelIds.h"
#include "KsUserInterface.h"
#include "ModelFixture.h"
#include "TGeomKsRec.h"

namespace {

class GeometryTest : public ModelTest {
protected:
    CTGeomKBRec* AddGeometry(const char* name)
    {
        auto* geometry = Append<CTGeomKBRec>(KsList::geometries);
        geometry->SetFieldString(name, CTGeomKsRec::fieldName);
        return geometry;
    }

    KsRecordingMessageSink messages;
    // Declared after messages and so destroyed before it, which means the sink is never left
    // pointing at a recorder that is gone.
    KsScopedMessageSink scopedSink{&messages};
};

// The defaults describe a 300 × 600 mm rectangle: A = b·h, Iz = h·b³/12, I = b·h³/12 (exact in
// float for these values).
TEST_F(GeometryTest, DefaultsAreThoseOfA300By600Rectangle)
{
    CTGeomKBRec* geometry = Append<CTGeomKBRec>(KsList::geometries);
    // The values are float because h · b³ = 1.62e10 would overflow a 32-bit int. The results are A
    // = 180 000 mm², Iz = 1.35e9 mm⁴ and I = 5.4e9 mm⁴.
    const float b = 300, h = 600;  // mm
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "Navn på tverrsnittsgeometri");
    EXPECT_FLOAT_EQ(geometry->GetFieldFloat(CTGeomKsRec::fieldArea), b * h);
    EXPECT_FLOAT_EQ(geometry->GetFieldFloat(CTGeomKsRec::fieldIz), h * b * b * b / 12);
    EXPECT_FLOAT_EQ(geometry->GetFieldFloat(CTGeomKsRec::fieldI), b * h * h * h / 12);
    EXPECT_FALSE(geometry->IsDefault());
    EXPECT_EQ(geometry->GetCalcState(), 1);
    EXPECT_TRUE(geometry->IsCopyable());
}

TEST_F(GeometryTest, NameInUseIsRefusedWhenTypedAndOnlyShownWhenPasted)
{
    // A typed change is also checked before it is stored and can therefore be refused, leaving the
    // old name. A pasted one is checked afterwards only, so the duplicate name stays and the
    // message merely reports it.
    const unsigned typed = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
    const unsigned pasted = KsChange::checkAfter;
    struct Row {
        const char* name;
        const char* text;
        unsigned flags;
        const char* kept;  // the name afterwards
        bool message;
    } rows[] = {
        {"typed, another geometry's name", "HEB 300", typed, "IPE 300", true},
        {"typed, a new name", "HEA 300", typed, "HEA 300", false},
        {"typed, its own name", "HEA 300", typed, "HEA 300", false},
        {"typed, differs in case only", "heb 300", typed, "heb 300", false},
        {"pasted, another geometry's name", "HEB 300", pasted, "HEB 300", true},
    };
    AddGeometry("HEB 300");
    CTGeomKBRec* geometry = AddGeometry("IPE 300");
    // The rows work on one geometry in turn, so each starts from the name the row before left.
    // Retyping the own name is no conflict, and "heb 300" beside "HEB 300" counts as a new name
    // because case matters.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        geometry->ChangeFieldString(row.text, row.flags, nullptr, CTGeomKsRec::fieldName);
        EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), row.kept);
        ASSERT_EQ(messages.messages.size(), row.message ? 1u : 0u);
        if (row.message) {
            EXPECT_EQ(messages.messages[0].text, "Dette navnet er allerede i bruk");
        }
    }
}

TEST_F(GeometryTest, OnlyOneGeometryIsTheDefault)
{
    CTGeomKBRec* a = AddGeometry("A");
    CTGeomKBRec* b = AddGeometry("B");
    CTGeomKBRec* c = AddGeometry("C");
    a->SetDefault(true);
    ASSERT_TRUE(a->IsDefault());

    // Setting the flag as a user would must clear it on A, the earlier default, through the checks
    // that follow the change.
    b->ChangeFieldInt(1, KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView, nullptr,
                      CTGeomKsRec::fieldDefault);
    EXPECT_FALSE(a->IsDefault());
    EXPECT_TRUE(b->IsDefault());
    EXPECT_FALSE(c->IsDefault());

    // Clearing the flag does not pass it on: having no default at all is a valid state.
    b->SetDefault(false);
    EXPECT_FALSE(a->IsDefault() || b->IsDefault() || c->IsDefault());
}

TEST_F(GeometryTest, AreaChangeTellsTheRootOtherFieldsDoNot)
{
    CTGeomKBRec* geometry = AddGeometry("A");
    // The second moment of area is changed first, to show that the root's list stays empty until
    // the area itself changes.
    geometry->ChangeFieldFloat(250000, KsChange::checkAfter | KsChange::fromView, nullptr, CTGeomKsRec::fieldI);
    EXPECT_TRUE(root->areaChanged.empty());
    geometry->ChangeFieldFloat(250000, KsChange::checkAfter | KsChange::fromView, nullptr, CTGeomKsRec::fieldArea);
    ASSERT_EQ(root->areaChanged.size(), 1u);
    EXPECT_EQ(root->areaChanged[0], geometry);
}

// Version 602 is the first to store the default flag. Older files are read field by field, so that
// the missing field can be left out without shifting the rest.
TEST_F(GeometryTest, FilesBefore602HaveNoDefaultFlag)
{
    struct Row {
        const char* name;
        int fileVersion;
        bool accepted;
        bool defaultStored;
        bool oldForm;
    } rows[] = {
        {"version 601", 601, true, false, true},
        {"version 602", 602, true, true, false},
        {"newer than the program", KsProgramInfo::Running().version + 1, false, true, false},
    };
    CTGeomKBRec* geometry = AddGeometry("A");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc.SetFileVersion(row.fileVersion);
        int loadFlags = 0;
        EXPECT_EQ(geometry->CheckVersion(loadFlags), row.accepted);
        EXPECT_EQ(geometry->IsFieldStored(CTGeomKsRec::fieldDefault), row.defaultStored);
        EXPECT_TRUE(geometry->IsFieldStored(CTGeomKsRec::fieldI));
        if (row.accepted) {
            EXPECT_EQ((loadFlags & KsLoad::fieldByField) != 0, row.oldForm);
        }
    }
}

class CModuleDocument : public CTovDocument {
public:
    void SetModuleId(int id) { m_nModuleId = id; }
};

// Documents of the program without a horizontal plane read Iz = I / 4: I = 8e9 mm⁴ gives 2e9.
TEST(GeometryFile, VerticalOnlyDocumentsReadIzAsAQuarterOfI)
{
    struct Row {
        const char* name;
        int moduleId;
        float iz;  // mm⁴
    } rows[] = {
        {"vertical-only program", CTGeomKBRec::verticalOnlyModule, 2e9f},
        {"beam program", 21, 1.35e9f},
    };
    // Both rows read the same bytes, which hold 1.35e9 for Iz. The beam program keeps that value,
    // while for the vertical-only one it is replaced by 8e9 / 4 = 2e9.
    CTGeomKBRec written;
    written.SetFieldFloat(8e9f, CTGeomKsRec::fieldI);
    written.SetFieldFloat(1.35e9f, CTGeomKsRec::fieldIz);
    KsArchive out;
    written.Serialize(out);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CModuleDocument document;
        document.SetModuleId(row.moduleId);
        document.SetFileVersion(KsProgramInfo::Running().version);
        KsArchive in(out.GetBytes(), "geometri");
        // Set before Serialize, since the record learns from the archive's document which program
        // wrote the file.
        in.m_pDocument = &document;
        CTGeomKBRec read;
        {
            KsOperationModeScope reading(ksModeReading);
            read.Serialize(in);
        }
        EXPECT_FLOAT_EQ(read.GetFieldFloat(CTGeomKsRec::fieldI), 8e9f);
        EXPECT_FLOAT_EQ(read.GetFieldFloat(CTGeomKsRec::fieldIz), row.iz);
        read.SetDocument(nullptr);
    }
}

}
