// The computed self-weight follows the geometry's area and the material's density as the user
// changes them, and an undo takes the loads back with the value.

#include "BeamFixture.h"
#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "GenMatKBRec.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsUndo.h"
#include "LasterKBList.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <gtest/gtest.h>

namespace {
constexpr int idAction = 27446;  // "Skrive data"

// q = A · ρ · g with g taken as 10 m/s²: A mm² · 1e-6 · ρ kg/m³ · 10 / 1000 = kN/m.
constexpr double LineLoad(double areaMm2, double density) { return areaMm2 * 1e-6 * density * 10.0 / 1000.0; }

class SelfWeightUpkeepTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        geometry = AddGeometry();
        geometry->SetFieldFloat(5000.0f, CTGeomKsRec::fieldArea);  // mm²
        material = root->GetMaterialRecord();
        ASSERT_NE(dynamic_cast<CGenMatKBRec*>(material), nullptr);
        material->SetFieldFloat(7850.0f, CGenMatKsRec::fieldDensity);  // kg/m³, steel
        span = AppendSpan(6000.0f);  // mm
        loadCases = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
        ASSERT_TRUE(loadCases->AddSelfWeightCase());
        selfWeight = loadCases->FindSelfWeightCase();
    }
    // The one uniform load of the prismatic span, kN/m.
    double Load() { return SingleLoadOn(selfWeight, span); }

    CKsRecord* geometry = nullptr;
    CKsRecord* material = nullptr;
    CStavKsElem* span = nullptr;
    CLasterKBList* loadCases = nullptr;
    CEgenLastKBRec* selfWeight = nullptr;
};
}

// Span 6000 mm, one prismatic segment, A = 5000 mm², ρ = 7850 kg/m³: q = 0.3925 kN/m; float
// storage, tolerance 1e-6 kN/m.
TEST_F(SelfWeightUpkeepTest, AreaOrDensityTypedInRebuildsTheLoadAndUndoRestoresIt)
{
    ASSERT_NEAR(Load(), 0.3925, 1e-6);
    ASSERT_NEAR(Load(), LineLoad(5000, 7850), 1e-6);
    struct Row {
        const char* name;
        bool density;
        float value;
        double expected;  // kN/m
    } rows[] = {
        {"area 6000 mm²", false, 6000.0f, 0.471},
        {"area 4000 mm²", false, 4000.0f, LineLoad(4000, 7850)},
        {"density 2500 kg/m³ (concrete)", true, 2500.0f, LineLoad(5000, 2500)},
    };
    CKsUndoList* undo = document.GetUndoList();
    ASSERT_NE(undo, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        undo->BeginAction(idAction);
        CKsRecord* target = row.density ? material : geometry;
        const int field = row.density ? int{CGenMatKsRec::fieldDensity} : int{CTGeomKsRec::fieldArea};
        target->ChangeFieldFloat(row.value, viewEdit, nullptr, field);
        undo->EndAction();
        EXPECT_NEAR(Load(), row.expected, 1e-6);

        undo->Undo();
        EXPECT_NEAR(Load(), 0.3925, 1e-6) << "one load again, of the old value";
        EXPECT_EQ(target->GetFieldFloat(field), row.density ? 7850.0f : 5000.0f);
        undo->Redo();
        EXPECT_NEAR(Load(), row.expected, 1e-6) << "redo brings the rebuilt load back";
        undo->Undo();
    }
    g_DeletedRecords.DeleteAll();
}

// While the root is busy (a run, or a span changing its type) nothing is recomputed; a geometry
// that no segment uses leaves the loads as they are.
TEST_F(SelfWeightUpkeepTest, BusyRootAndUnusedGeometryLeaveTheLoads)
{
    root->SetBusy(true);
    geometry->ChangeFieldFloat(6000.0f, viewEdit, nullptr, CTGeomKsRec::fieldArea);
    material->ChangeFieldFloat(2500.0f, viewEdit, nullptr, CGenMatKsRec::fieldDensity);
    EXPECT_NEAR(Load(), 0.3925, 1e-6);
    EXPECT_FALSE(root->RecomputeSelfWeight());
    root->SetBusy(false);

    CKsRecord* unused = CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
    CKsRecord* load = selfWeight->GetLoads()->GetRecord(0);
    unused->ChangeFieldFloat(9000.0f, viewEdit, nullptr, CTGeomKsRec::fieldArea);
    EXPECT_EQ(selfWeight->GetLoads()->GetRecord(0), load) << "not rebuilt";

    EXPECT_TRUE(root->RecomputeSelfWeight());
    EXPECT_NEAR(Load(), LineLoad(6000, 2500), 1e-6) << "the values stored while busy, once asked";
}

// The density read for a rebuild is the material's at that moment: an undone density change must
// not live on in the next rebuild that another edit causes.
TEST_F(SelfWeightUpkeepTest, RebuildAfterAnUndoneDensityUsesTheRestoredDensity)
{
    CKsUndoList* undo = document.GetUndoList();
    undo->BeginAction(idAction);
    material->ChangeFieldFloat(2500.0f, viewEdit, nullptr, CGenMatKsRec::fieldDensity);
    undo->EndAction();
    undo->Undo();
    ASSERT_EQ(material->GetFieldFloat(CGenMatKsRec::fieldDensity), 7850.0f);

    geometry->ChangeFieldFloat(6000.0f, viewEdit, nullptr, CTGeomKsRec::fieldArea);
    EXPECT_NEAR(Load(), 0.471, 1e-6) << "6000 mm² at 7850 kg/m³, not at the undone 2500";
    g_DeletedRecords.DeleteAll();
}
