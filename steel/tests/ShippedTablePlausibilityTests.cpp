// Every row of the shipped standard table as the checks take it: positive constants, plastic
// moduli not below the elastic ones, and a section class under compression and under bending.

#include "OpenSectionFixture.h"
#include "ProfileLibraryRoot.h"
#include "ProfileTextFile.h"

#include <cmath>
#include <limits>
#include <string>

using namespace sectiontest;

namespace {
class ShippedTableTest : public OpenSectionTest {};
}

TEST_F(ShippedTableTest, EveryRowHasPlausibleConstantsAndAClass)
{
    CTovDocument doc;
    auto* library = new CStalProfilKjoringRec;
    doc.SetRootRecord(library);
    library->CreateSubLists();
    library->SetFieldInt(KsProfileKey::originStandard, CProLibProfilKjoringRec::fieldOrigin);
    ASSERT_EQ(KsProfileTextFile::Read(*library, KS_SHIPPED_TABLE).refused, 0);
    const std::unique_ptr<CStaalMatKsRec> s235 = Material(1);
    constexpr float largest = std::numeric_limits<float>::max();
    auto positive = [&](float v) { return std::isfinite(v) && v > 0 && v < largest; };
    int rowCount = 0;
    CKsRecordList* groups = library->GetGroups();
    for (int g = 0; g < groups->GetCount(); ++g) {
        auto* group = static_cast<CProLibProfilGruppeHolder*>(groups->GetRecord(g));
        for (int h = 0; h < group->GetHolders()->GetCount(); ++h) {
            auto* holder = static_cast<CProLibProfilTabellHolder*>(group->GetHolders()->GetRecord(h));
            CProLibProfilTabell* table = holder->GetTable();
            for (int i = 0; i < table->GetCount(); ++i, ++rowCount) {
                auto* row = dynamic_cast<CStlProfil*>(table->GetRecord(i));
                ASSERT_NE(row, nullptr);
                SCOPED_TRACE(row->GetFieldString(CProLibProfil::fieldName));
                EXPECT_TRUE(positive(row->GetArea(3, nullptr)));
                EXPECT_TRUE(positive(row->GetTorsionConstant()));
                EXPECT_GE(row->GetWarpingConstant(), 0.0f);
                for (int axis : {int(CStlProfil::axisY), int(CStlProfil::axisZ)}) {
                    SCOPED_TRACE(axis);
                    EXPECT_TRUE(positive(row->GetSecondMoment(axis, 3, nullptr)));
                    const float elastic = row->GetSectionModulus(axis, 3, nullptr);
                    EXPECT_TRUE(positive(elastic));
                    EXPECT_GE(row->GetSectionModulus(axis, 1, nullptr), elastic * (1 - 1e-6f));
                }
                // Compression, then bending about y: a class from 1 to 4 either way.
                for (CStaalKapSnittRec* load : {Load(-100, 0, 0), Load(0, 0, 10)}) {
                    const int sectionClass = Classify(row, load, s235.get());
                    EXPECT_GE(sectionClass, 1);
                    EXPECT_LE(sectionClass, 4);
                }
            }
        }
    }
    EXPECT_GE(rowCount, 500);
}
