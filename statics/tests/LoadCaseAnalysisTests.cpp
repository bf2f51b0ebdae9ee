// One load case of the beam through the analysis copies and the solver: end forces written into
// the element copies' records, support reactions, the input model left as it was, and the
// end-force table's file form.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KnuteKopiKBElem.h"
#include "KsArchive.h"
#include "KsExceptions.h"
#include "KsDocument.h"
#include "KsLoadCaseAnalysis.h"
#include "KsModelIds.h"
#include "LastKBRec.h"
#include "LastKopiKBRec.h"
#include "ResultRecords.h"
#include "StatBjelkKsRec.h"
#include "StavKopiKBElem.h"
#include "TGeomKsRec.h"

#include <string>

namespace {
class LoadCaseAnalysisTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        SetModulus(210000.0f);             // N/mm²
        AddGeometry(1e8f, 2e7f, 5000.0f);  // I, Iz mm⁴; A mm²
        AddSpans({6000.0f, 6000.0f});
        loadCase = AddLoadCase();
        for (int i = 0; i < 2; ++i)
            AddLoad(loadCase, CEnkLastKsRec::kindUniform, i, 10.0f);  // kN/m = N/mm
    }
    void TearDown() override
    {
        KsLoadCaseAnalysis::Clear(root);
        BeamTest::TearDown();
    }
    CStavKopiKBElem* ElementCopy(int i)
    {
        return dynamic_cast<CStavKopiKBElem*>(root->GetList(KsList::elementCopies)->GetRecord(i));
    }
    CKsMatrise* EndForces(int element, CKsRecord* loadCopy)
    {
        float length = 0;
        int key = 0;
        CKsEndKreftRec* record = ElementCopy(element)->FindEndForces(loadCopy, length, key);
        return record ? record->GetMatrix(CKsEndKreftRec::tableColumns) : nullptr;
    }

    // Every field of every record of the input lists and their child lists.
    std::string Snapshot()
    {
        return DescribeLists({KsList::spans, KsList::nodes, KsList::loadCases, KsList::geometries, KsList::materials},
                             {KsList::list161, KsList::segments, KsList::sections, KsList::endForces});
    }

    CLastKBRec* loadCase = nullptr;
};
}

// Two equal spans L = 6000 mm under q = 10 N/mm: beam tables for the continuous beam on three
// supports (e.g. Schneider, Bautabellen, Durchlaufträger): A = C = 3qL/8 = 22.5 kN,
// B = 10qL/8 = 75.0 kN, support moment M_B = −qL²/8 = −45.0 kNm (hogging negative), shear beside
// B 5qL/8 = 37.5 kN. Tolerance 1e-3 in kN and kNm.
TEST_F(LoadCaseAnalysisTest, TwoEqualSpansUnderUniformLoadMatchTheBeamTables)
{
    const std::string before = Snapshot();
    KsLoadCaseResult result = KsLoadCaseAnalysis::Solve(root, loadCase, false);
    ASSERT_EQ(result.status, SolveStatus::ok);
    EXPECT_EQ(result.axialStatus, SolveStatus::ok);
    ASSERT_NE(result.loadCopy, nullptr);

    const double expected[] = {22.5, 75.0, 22.5};
    ASSERT_EQ(result.reactions.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(result.reactions[j].support, root->GetList(KsList::nodes)->GetRecord(static_cast<int>(j)));
        EXPECT_NEAR(result.reactions[j].vertical / 1000.0, expected[j], 1e-3);
        EXPECT_NEAR(result.reactions[j].axial, 0.0, 1e-6);
    }

    // The records of the element copies hold the completed end forces: no load cut the spans.
    ASSERT_EQ(root->GetList(KsList::elementCopies)->GetCount(), 2);
    CKsMatrise* first = EndForces(0, result.loadCopy);
    CKsMatrise* second = EndForces(1, result.loadCopy);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Section moment M(x) = F(0,0) − F(0,1)·x is stored hogging positive; tables show it negated.
    EXPECT_NEAR(-second->At(0, KsSystemSolver::colMoment2) / 1e6, -45.0, 1e-3);
    EXPECT_NEAR(first->At(1, KsSystemSolver::colMoment2) / 1e6, -45.0, 1e-3) << "end moment as a nodal moment";
    EXPECT_NEAR(first->At(0, KsSystemSolver::colMoment2) / 1e6, 0.0, 1e-3) << "end support pinned";
    EXPECT_NEAR(second->At(1, KsSystemSolver::colMoment2) / 1e6, 0.0, 1e-3);
    EXPECT_NEAR(first->At(0, KsSystemSolver::colShear2) / 1000.0, 22.5, 1e-3);
    EXPECT_NEAR(first->At(1, KsSystemSolver::colShear2) / 1000.0, 37.5, 1e-3);
    EXPECT_NEAR(first->At(1, KsSystemSolver::colSectionShear2) / 1000.0, -37.5, 1e-3);
    EXPECT_NEAR(second->At(0, KsSystemSolver::colSectionShear2) / 1000.0, 37.5, 1e-3);

    // The input model is read only, also with its own end-force records of the load case.
    EXPECT_EQ(Snapshot(), before);
    KsLoadCaseAnalysis::Clear(root);
    EXPECT_EQ(root->GetList(KsList::elementCopies)->GetCount(), 0);
    EXPECT_EQ(root->GetList(KsList::nodeCopies)->GetCount(), 0);
    EXPECT_EQ(root->GetList(KsList::loadCopies)->GetCount(), 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LoadCaseAnalysisTest, ElementWithoutGeometryIsABadModelAndSolvesNothing)
{
    root->GetList(KsList::geometries)->GetRecord(0)->SetFieldFloat(0.0f, CTGeomKsRec::fieldI);
    KsLoadCaseResult result = KsLoadCaseAnalysis::Solve(root, loadCase, false);
    EXPECT_EQ(result.status, SolveStatus::badModel);
    EXPECT_TRUE(result.reactions.empty());
}

namespace {
std::string Stored(CKsEndKreftRec& record)
{
    KsArchive ar;
    record.Serialize(ar);
    return ar.GetBytes();
}
std::string StoredMatrix(const CKsMatrise& m)
{
    KsArchive ar;
    const_cast<CKsMatrise&>(m).Serialize(ar);
    return ar.GetBytes();
}
}

// Archive form: the base's fields, then the 2 × 7 table as a matrix (int32 rows, columns, doubles).
TEST(EndForceRecordFile, TableRoundTripsAndAShortTableFillsTheFirstColumns)
{
    CKsEndKreftRec written;
    CKsMatrise load(2, 7);
    for (int c = 0; c < 7; ++c) {
        load.At(0, c) = 1.5 * (c + 1);
        load.At(1, c) = -1e6 * (c + 1);
    }
    written.AddForceTable(7, load);
    written.AddForceTable(7, load);
    const std::string bytes = Stored(written);
    const std::string table = StoredMatrix(*written.GetMatrix(7));
    ASSERT_EQ(table.size(), 8u + 14u * 8u);
    ASSERT_GE(bytes.size(), table.size());
    EXPECT_EQ(bytes.substr(bytes.size() - table.size()), table);

    CKsEndKreftRec read;
    KsArchive in(bytes, "end.bin");
    read.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_NE(read.GetMatrix(7), nullptr);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_DOUBLE_EQ(read.GetMatrix(7)->At(r, c), 2 * load.At(r, c));
    EXPECT_EQ(read.GetMatrix(3), nullptr);

    // The vertical-only module stores 2 × 3: columns 0 to 2, the rest 0.
    CKsMatrise shortTable(2, 3);
    shortTable.At(0, 0) = 7.0;
    shortTable.At(1, 2) = -3.0;
    const std::string fields = bytes.substr(0, bytes.size() - table.size());
    CKsEndKreftRec oldRead;
    KsArchive oldIn(fields + StoredMatrix(shortTable), "old.bin");
    oldRead.Serialize(oldIn);
    ASSERT_NE(oldRead.GetMatrix(7), nullptr);
    EXPECT_EQ(oldRead.GetMatrix(7)->At(0, 0), 7.0);
    EXPECT_EQ(oldRead.GetMatrix(7)->At(1, 2), -3.0);
    EXPECT_EQ(oldRead.GetMatrix(7)->At(1, 3), 0.0);

    // A table of another row count is refused and leaves the record's table whole.
    CKsEndKreftRec refused;
    KsArchive badIn(fields + StoredMatrix(CKsMatrise(3, 7)), "bad.bin");
    EXPECT_THROW(refused.Serialize(badIn), KsArchiveException);
    ASSERT_NE(refused.GetMatrix(7), nullptr);

    written.ResetResult();
    EXPECT_EQ(written.GetMatrix(7)->At(1, 6), 0.0);
}
