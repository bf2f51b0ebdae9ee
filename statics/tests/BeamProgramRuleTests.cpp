// One rule for the files of the beam program without axial force (module 22): every record of a
// document read from such a file takes its old form, whichever record asks, and a file that the
// running program wrote itself is never taken for one.

#include "JevnLastKBRec.h"
#include "KsArchive.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMatrise.h"
#include "KsModelIds.h"
#include "MomentLastKBRec.h"
#include "StaBjeBerRec.h"
#include "StatBjelkKsRec.h"
#include "StatikkStavKB.h"
#include "TGeomKsRec.h"

#include <gtest/gtest.h>

namespace {
constexpr int beamProgram = 22;
constexpr int beamAndColumnProgram = 23;
constexpr int sectionProgram = 21;

// A document as read from a file: the header's module id, and optionally a program layer that
// answers 2 to IsOwnModuleFile for a file of the beam program.
class CReadDocument : public CTovDocument {
public:
    CReadDocument(int moduleId, bool layerAnswers) : m_bLayerAnswers(layerAnswers)
    {
        m_nModuleId = moduleId;
        m_nFileVersion = KsProgramInfo::Running().version;
    }
    int IsOwnModuleFile() override
    {
        if (m_bLayerAnswers && m_nModuleId == beamProgram)
            return KsModel::beamProgramModuleAnswer;
        return CTovDocument::IsOwnModuleFile();
    }

private:
    bool m_bLayerAnswers;
};

struct Row {
    const char* name;
    int fileModule;
    int runningModule;
    bool layerAnswers;
    bool oldForm;
};
const Row g_rows[] = {
    {"beam program's file, read by the beam-and-column program", beamProgram, beamAndColumnProgram, false, true},
    {"the same, its document layer answering 2", beamProgram, beamAndColumnProgram, true, true},
    {"the beam program's file, read by itself", beamProgram, beamProgram, false, false},
    {"own file", beamAndColumnProgram, beamAndColumnProgram, false, false},
    {"the section program's file", sectionProgram, beamAndColumnProgram, false, false},
};

// The rotation block of the vertical bending matrix, in units of EI/L: 4 on the diagonal, 2 off
// it (the slope-deflection terms of a prismatic member).
constexpr double rotations[2][2] = {{4.0, 2.0}, {2.0, 4.0}};

// The stiffness record in the form the file holds: the beam program stored the axial matrix and
// the 2 × 2 rotation block only; the others store the axial, vertical and horizontal matrices.
std::string StiffnessAsStored(bool oldForm)
{
    CKsKStivhetRec stored;
    KsArchive out;
    if (!oldForm) {
        CKsMatrise* vertical = stored.GetBendingMatrix(2);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                vertical->At(1 + 2 * i, 1 + 2 * j) = rotations[i][j];
        stored.Serialize(out);
        return out.GetBytes();
    }
    stored.CKsStivhetRec::Serialize(out);
    stored.GetAxialMatrix()->Serialize(out);
    CKsMatrise block(2, 2);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            block.At(i, j) = rotations[i][j];
    block.Serialize(out);
    return out.GetBytes();
}

class BeamProgramRuleTest : public ::testing::Test {
protected:
    void SetUp() override { saved = KsProgramInfo::Running(); }
    void TearDown() override
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
        KsProgramInfo::Running() = saved;
    }
    KsProgramInfo saved;
};
}

TEST_F(BeamProgramRuleTest, EveryRecordOfTheDocumentTakesTheSameForm)
{
    EXPECT_FALSE(KsModel::IsBeamProgramFile(nullptr));
    CStaBjeBerRec detached;
    EXPECT_FALSE(KsModel::IsBeamProgramFile(&detached)) << "a record without a document";

    // A geometry with I = 8e9 mm⁴: the beam program had no horizontal plane, Iz is taken as I / 4.
    CTGeomKBRec geometry;
    geometry.SetFieldFloat(8e9f, CTGeomKsRec::fieldI);
    geometry.SetFieldFloat(1.35e9f, CTGeomKsRec::fieldIz);
    KsArchive geometryOut;
    geometry.Serialize(geometryOut);

    for (const Row& row : g_rows) {
        SCOPED_TRACE(row.name);
        KsProgramInfo::Running().moduleId = row.runningModule;
        CReadDocument document(row.fileModule, row.layerAnswers);
        auto* root = new CStatBjelkKsRec;
        document.SetRootRecord(root);
        root->CreateSubLists();
        EXPECT_EQ(KsModel::IsBeamProgramFile(root), row.oldForm);

        // The root: no element or node copies, and the flag its lists read.
        int loadFlags = 0;
        ASSERT_TRUE(root->CheckVersion(loadFlags));
        EXPECT_EQ((loadFlags & CStatBjelkKsRec::loadBeamProgramFile) != 0, row.oldForm);
        EXPECT_EQ(root->IsChildStored(root->GetList(KsList::elementCopies)), !row.oldForm);
        EXPECT_EQ(root->IsChildStored(root->GetList(KsList::nodeCopies)), !row.oldForm);

        // The calculation settings: no second order, curvature or planes.
        CStaBjeBerRec settings;
        settings.SetDocument(&document);
        EXPECT_EQ(settings.IsFieldStored(CStaBjeBerRec::fieldPlanes), !row.oldForm);
        EXPECT_TRUE(settings.IsFieldStored(CStaBjeBerRec::fieldStatics));
        int settingsFlags = 0;
        ASSERT_TRUE(settings.CheckVersion(settingsFlags));
        EXPECT_EQ((settingsFlags & KsLoad::fieldByField) != 0, row.oldForm) << "absent fields are skipped";
        settings.SetDocument(nullptr);

        KsOperationModeScope reading(ksModeReading);

        KsArchive geometryIn(geometryOut.GetBytes(), "geometri");
        geometryIn.m_pDocument = &document;
        CTGeomKBRec readGeometry;
        readGeometry.Serialize(geometryIn);
        EXPECT_FLOAT_EQ(readGeometry.GetFieldFloat(CTGeomKsRec::fieldIz), row.oldForm ? 2e9f : 1.35e9f);
        readGeometry.SetDocument(nullptr);

        // The stiffness: read in the file's form to its last byte, the rotation block at rows
        // and columns 1 and 3 of the vertical matrix either way.
        KsArchive stiffnessIn(StiffnessAsStored(row.oldForm), "stivhet");
        stiffnessIn.m_pDocument = &document;
        CKsKStivhetRec readStiffness;
        ASSERT_NO_THROW(readStiffness.Serialize(stiffnessIn));
        EXPECT_EQ(stiffnessIn.Remaining(), 0u);
        const CKsMatrise* vertical = readStiffness.GetBendingMatrix(2);
        ASSERT_EQ(vertical->GetRows(), 4);
        ASSERT_EQ(vertical->GetColumns(), 4);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                EXPECT_EQ(vertical->At(1 + 2 * i, 1 + 2 * j), rotations[i][j]) << i << ", " << j;
                EXPECT_EQ(vertical->At(2 * i, 2 * j), 0.0) << "no translation terms, " << i << ", " << j;
            }
        readStiffness.SetDocument(nullptr);

        // Loads: the beam program stored no direction; its forces act along z, its moments
        // about y. A file of any other program keeps the stored direction.
        for (const auto& [load, expected] : {std::pair<CEnkLastKsRec*, int>{new CJevnLastKBRec, CEnkLastKsRec::directionZ},
                                             {new CMomentLastKBRec, CEnkLastKsRec::directionY}}) {
            const int stored = expected == CEnkLastKsRec::directionZ ? CEnkLastKsRec::directionY : CEnkLastKsRec::directionZ;
            load->SetFieldInt(stored, CEnkLastKsRec::fieldDirection);
            KsArchive loadOut;
            load->Serialize(loadOut);
            KsArchive loadIn(loadOut.GetBytes(), "last");
            loadIn.m_pDocument = &document;
            load->Serialize(loadIn);
            EXPECT_EQ(load->GetDirection(), row.oldForm ? expected : stored);
            load->SetDocument(nullptr);
            delete load;
        }
    }
}
