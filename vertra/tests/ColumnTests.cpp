// The column geometries of a design document: a steel profile taken by a column, and a column
// copied and pasted with its profile into another document.

#include "VertraFixture.h"

#include "KsDataObject.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "ProfileRow.h"
#include "SoylOpplSlbjElem.h"
#include "StlGenProfil.h"
#include "StlHattProfil.h"
#include "StlProfil.h"
#include "VertraModel.h"

namespace vertratest {
namespace {

constexpr int kindHEB = 1;

class ColumnTest : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        OpenShippedTable();
    }
    CSoylOpplSlbjElem* NewColumn() { return dynamic_cast<CSoylOpplSlbjElem*>(Append(KsList::columnGeometries)); }
    static void SetType(CKsRecord* column, int type)
    {
        column->ChangeFieldInt(type, userEdit, nullptr, CSoylOpplKsElem::fieldKind);
    }
};

// A new column of the design model is general: 3, Es 210000 MPa, Is 6.75e8 mm⁴, Ls 2500 mm, and
// complete without a profile; a steel-profile column without one is not. The statics model keeps
// the beam's column (Es 20000).
TEST_F(ColumnTest, ANewColumnIsGeneralWithSteelsModulusAndCompleteWithoutProfile)
{
    CSoylOpplSlbjElem* column = NewColumn();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetFieldInt(CSoylOpplKsElem::fieldKind), 3);
    EXPECT_FLOAT_EQ(column->GetFieldFloat(CSoylOpplKsElem::fieldModulus), 210000.0f);
    EXPECT_FLOAT_EQ(column->GetFieldFloat(CSoylOpplKsElem::fieldI), 6.75e8f);
    EXPECT_FLOAT_EQ(column->GetFieldFloat(CSoylOpplKsElem::fieldLength), 2500.0f);
    EXPECT_EQ(column->GetProfile(), nullptr);
    EXPECT_EQ(column->GetDataStatus(nullptr), 1);
    SetType(column, CSoylOpplSlbjElem::steelProfile);
    EXPECT_EQ(column->GetFieldInt(CSoylOpplKsElem::fieldKind), 4);
    EXPECT_EQ(column->GetDataStatus(nullptr), 0);

    NewDocument(KsVertra::modelStatics);
    CKsRecord* beamColumn = Append(KsList::columnGeometries);
    ASSERT_NE(beamColumn, nullptr);
    EXPECT_EQ(dynamic_cast<CSoylOpplSlbjElem*>(beamColumn), nullptr);
    EXPECT_FLOAT_EQ(beamColumn->GetFieldFloat(CSoylOpplKsElem::fieldModulus), 20000.0f);
}

// HE 200 B (EN 10365): I_y 5696 cm⁴ = 5.696e7 mm⁴. Taken by a steel-profile column it sets Is and
// the name in one undo step; a general column links it without applying it, and turning the
// column into a steel-profile one afterwards does not apply it either.
TEST_F(ColumnTest, AProfileGivesASteelColumnItsIyAndNameAndAGeneralColumnOnlyItsLink)
{
    CProLibProfil* heb = Row(kindHEB, "HE200B");
    ASSERT_NE(heb, nullptr);
    CSoylOpplSlbjElem* steel = NewColumn();
    SetType(steel, CSoylOpplSlbjElem::steelProfile);
    doc->GetUndoList()->ClearHistory();
    ASSERT_TRUE(KsTakeColumnProfile(doc.get(), steel, heb));
    EXPECT_NEAR(steel->GetFieldFloat(CSoylOpplKsElem::fieldI), 5.696e7, 5.696e7 * 1e-3);
    EXPECT_EQ(steel->GetFieldString(CSoylOpplKsElem::fieldName), heb->GetFieldString(CProLibProfil::fieldName));
    EXPECT_EQ(steel->GetDataStatus(nullptr), 1);
    doc->GetUndoList()->Undo();
    EXPECT_FLOAT_EQ(steel->GetFieldFloat(CSoylOpplKsElem::fieldI), 6.75e8f);
    EXPECT_EQ(steel->GetProfile(), nullptr);

    CSoylOpplSlbjElem* general = NewColumn();
    const std::string name = general->GetFieldString(CSoylOpplKsElem::fieldName);
    ASSERT_TRUE(KsTakeColumnProfile(doc.get(), general, heb));
    ASSERT_NE(general->GetProfile(), nullptr);
    EXPECT_TRUE(general->GetProfile()->IsSameProfile(heb));
    EXPECT_FLOAT_EQ(general->GetFieldFloat(CSoylOpplKsElem::fieldI), 6.75e8f);
    EXPECT_EQ(general->GetFieldString(CSoylOpplKsElem::fieldName), name);
    SetType(general, CSoylOpplSlbjElem::steelProfile);
    EXPECT_FLOAT_EQ(general->GetFieldFloat(CSoylOpplKsElem::fieldI), 6.75e8f);
    EXPECT_NE(general->GetProfile(), nullptr);
}

// A hat and a general column are copied, one by one and as the whole list, and pasted into
// another document: each comes back with a profile of its own shape's class, equal to the one
// copied, and the column's values. (A plain steel row cannot read either shape's row.)
TEST_F(ColumnTest, HatAndGeneralColumnsComeBackWithTheirShapesThroughTheClipboard)
{
    CStlProfil_HATT hat;
    hat.SetFieldString("HATT 1", CProLibProfil::fieldName);
    hat.SetFieldFloat(0.2f, CStlProfil_HATT::fieldH);
    hat.SetFieldFloat(3.1e-3f, CStlProfil_HATT::fieldA);
    CStlProfil_GEN general;
    general.SetFieldString("GEN 1", CProLibProfil::fieldName);
    general.SetFieldFloat(4.0e-3f, CStlProfil_GEN::fieldA);
    general.SetFieldFloat(1.2e-4f, CStlProfil_GEN::fieldIy);
    general.SetFieldFloat(3.0e-5f, CStlProfil_GEN::fieldIz);

    std::vector<CSoylOpplSlbjElem*> columns;
    for (CProLibProfil* profile : {static_cast<CProLibProfil*>(&hat), static_cast<CProLibProfil*>(&general)}) {
        CSoylOpplSlbjElem* column = NewColumn();
        SetType(column, CSoylOpplSlbjElem::steelProfile);
        column->ChangeFieldFloat(3200.0f, userEdit, nullptr, CSoylOpplKsElem::fieldLength);
        ASSERT_TRUE(KsTakeColumnProfile(doc.get(), column, profile));
        columns.push_back(column);
    }
    // The general profile's Iy in mm⁴: 1.2e-4 m⁴ × 1e12.
    EXPECT_NEAR(columns[1]->GetFieldFloat(CSoylOpplKsElem::fieldI), 1.2e8, 1.2e8 * 1e-6);
    const float hatIs = columns[0]->GetFieldFloat(CSoylOpplKsElem::fieldI);
    std::unique_ptr<KsDataObject> one(columns[0]->CreateClipboardData());
    std::unique_ptr<KsDataObject> all(List(KsList::columnGeometries)->CreateClipboardData());
    ASSERT_NE(one->GetData(KsVertra::FormatId(KsVertra::oneColumnFormat)), nullptr);
    ASSERT_NE(all->GetData(KsVertra::FormatId(KsVertra::allColumnsFormat)), nullptr);

    NewDocument(KsVertra::modelDesign);
    CKsRecordList* list = List(KsList::columnGeometries);
    NewColumn();
    list->GetRecord(0)->Paste(one.get());
    ASSERT_EQ(list->GetCount(), 2);
    list->Paste(all.get());
    ASSERT_EQ(list->GetCount(), 2);
    list->Paste(one.get());
    ASSERT_EQ(list->GetCount(), 3);

    struct Expected {
        int row;
        CProLibProfil* profile;
        float is;
    };
    for (const Expected& e : {Expected{0, &hat, hatIs}, Expected{1, &general, 1.2e8f}, Expected{2, &hat, hatIs}}) {
        SCOPED_TRACE(e.row);
        auto* column = dynamic_cast<CSoylOpplSlbjElem*>(list->GetRecord(e.row));
        ASSERT_NE(column, nullptr);
        CProLibProfil* pasted = column->GetProfile();
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->GetRuntimeClass(), e.profile->GetRuntimeClass());
        EXPECT_TRUE(pasted->IsSameProfile(e.profile));
        EXPECT_EQ(column->GetFieldInt(CSoylOpplKsElem::fieldKind), 4);
        EXPECT_EQ(column->GetFieldString(CSoylOpplKsElem::fieldName), e.profile->GetFieldString(0));
        EXPECT_FLOAT_EQ(column->GetFieldFloat(CSoylOpplKsElem::fieldLength), 3200.0f);
        EXPECT_NEAR(column->GetFieldFloat(CSoylOpplKsElem::fieldI), e.is, e.is * 1e-5);
    }
}

}  // namespace
}  // namespace vertratest
