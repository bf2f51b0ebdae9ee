// The general section, known only by its entered constants: its text line keeps every field, and
// through the member check it is class 3 with the stresses of its extreme fibres, its stored
// buckling curve and no torsion.

#include "EuroStavKontroll.h"
#include "SectionFixture.h"
#include "StlGenProfil.h"

#include <cmath>
#include <memory>

using namespace sectiontest;

namespace {
using G = CStlProfil_GEN;

// A library of general rows (kind 20, group 7, as the fixture's table).
class CGenLibrary : public CTekKjoringRec, public KsProfileLibraryRoot {
    KS_DECLARE_SERIAL(CGenLibrary)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override
    {
        AddChildList(&table);
        CTekKjoringRec::CreateSubLists();
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (list == &table)
            return new CStlProfil_GEN;
        return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
    }
    bool IsEditableByOrigin() override { return false; }
    CSecTable table;
};
KS_IMPLEMENT_SERIAL(CGenLibrary, CTekKjoringRec, 510)

// A: 50 cm², Aliv 20 cm², Iy 5000 cm⁴, Iz 1500 cm⁴, Wy 400 cm³, Wz 150 cm³, Wpy 460 cm³,
// Wpz 230 cm³, IT 30 cm⁴, Iw 1e-7 m⁶; curve d.
void Fill(CStlProfil* row)
{
    const float values[] = {0.85f, 50e-4f, 20e-4f, 39.25f, 5000e-8f, 1500e-8f, 400e-6f, 150e-6f,
                            460e-6f, 230e-6f, 30e-8f, 1e-7f};
    row->SetFieldInt(4, G::fieldCurve);
    for (int id = G::fieldSurface; id < G::fieldCount; ++id)
        row->SetFieldFloat(values[id - G::fieldSurface], id);
}

// The values text of a line: what follows its seventh ";".
std::string ValuesOf(const std::string& line)
{
    std::size_t pos = 0;
    for (int i = 0; i < 7; ++i) {
        pos = line.find(';', pos);
        if (pos == std::string::npos)
            return {};
        ++pos;
    }
    return line.substr(pos);
}

class GeneralSectionTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        rows = new CGenLibrary;
        rowDoc.SetRootRecord(rows);
        rows->CreateSubLists();
    }
    G* Row() { return static_cast<G*>(CKsRecordList::GetAt(rows->table.AddTail(nullptr))); }
    CSecDocument rowDoc;
    CGenLibrary* rows = nullptr;
};

// Fields 3 to 15 go out and come back, the curve as an integer; the read row writes the same line.
TEST_F(GeneralSectionTest, TextLineKeepsEveryField)
{
    G* written = Row();
    written->SetFieldString("GEN 1", CProLibProfil::fieldName);
    Fill(written);
    const std::string line = written->FormatTextLine();
    EXPECT_NE(line.find(";\t4;\t0.8500;"), std::string::npos) << line;

    G* read = Row();
    EXPECT_EQ(read->ApplyTextLine("GEN 1", "", ValuesOf(line), 0), 1);
    EXPECT_EQ(read->GetFieldInt(G::fieldCurve), 4);
    for (int id = G::fieldSurface; id < G::fieldCount; ++id) {
        const float original = written->GetFieldFloat(id);
        EXPECT_NEAR(read->GetFieldFloat(id), original, std::fabs(original) * 5e-4) << id;
    }
    EXPECT_EQ(read->FormatTextLine(), line);
}

// Entered plastic moduli are not used: class 3, elastic. The curve is the row's (4: d). IT > 0,
// yet no torsion. Shear areas Aliv along z and A − Aliv along y.
TEST_F(GeneralSectionTest, ElasticClassCurveAndNoTorsion)
{
    G* row = Row();
    Fill(row);
    EXPECT_EQ(row->ClassifySection(nullptr, nullptr, nullptr), 3);
    EXPECT_EQ(row->GetBucklingCurve(CStlProfil::axisY, 355), 4);
    EXPECT_FALSE(row->CanTakeTorsion());
    EXPECT_NEAR(row->GetShearArea(CStlProfil::axisZ, 3), 20e-4, 1e-9);
    EXPECT_NEAR(row->GetShearArea(CStlProfil::axisY, 3), 30e-4, 1e-9);
    EXPECT_NEAR(row->GetRadiusOfGyration(CStlProfil::axisZ), std::sqrt(1500e-8 / 50e-4), 1e-7);
}

// N = −200 kN, My = 30 kNm, Mz = −10 kNm in S355 through the member check: class 3; the most
// stressed fibre of an outline not known carries 200/A + 30/Wy + 10/Wz whatever the signs of the
// moments (40 + 75 + 66.7 MPa); the resistances are elastic, A·f_y and W·f_y; curve d.
TEST(GeneralSectionMemberCheck, ElasticFibreStressesAndCurveD)
{
    CheckedMember member([] { return new CStlProfil_GEN; }, [](CSecTable&) {}, Fill, SecForces{-200, 30, -10});
    const double fy = 355;
    for (CStalKapTverrResult* result : member.sections) {
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResultEuro::fieldMaxAbsNormalStress),
                    0.2 / 50e-4 + 0.03 / 400e-6 + 0.01 / 150e-6, 0.05);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUN), 200 / (50e-4 * fy * 1000), 5e-4);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), 30 / (400e-6 * fy * 1000), 5e-4);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUMz), 10 / (150e-6 * fy * 1000), 5e-4);
    }
    using R = CStalKapStavResultEuro;
    EXPECT_EQ(member.result->GetFieldInt(R::fieldCurveY), CEuroStavKontroll::curveNameId + CEuroStavKontroll::curveD);
    EXPECT_EQ(member.result->GetFieldInt(R::fieldCurveZ), CEuroStavKontroll::curveNameId + CEuroStavKontroll::curveD);
}
}  // namespace
