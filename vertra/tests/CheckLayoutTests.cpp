// The column layouts of the design results, read on the calculated design job against its hand
// values (DesignJob.h), and their captions from the string table.

#include "DesignJob.h"
#include "VertraFixture.h"

#include "CheckResultLayouts.h"
#include "DesignRun.h"
#include "KombStlBjRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using vertratest::DesignJob;
using vertratest::VertraTest;

constexpr int tableI = 4;
constexpr int tableAngles = 13;

class CheckLayoutTest : public VertraTest {
protected:
    void Calculate(bool withFire = true)
    {
        OpenShippedTable();
        job.Build(root, Row(tableI, "IPE300"), withFire);
        ASSERT_TRUE(doc->OnCalculate() & KsBeamDesign::designValid);
    }
    static float Cell(CKsSpreadInfo& info, int column, int row)
    {
        float value = -1;
        EXPECT_EQ(info.GetCellFloat(value, column, row), 1) << column << " " << row;
        return value;
    }
    static std::string Text(CKsSpreadInfo& info, int column, int row)
    {
        std::string text;
        info.FormatCell(text, column, row, 0, 0);
        return text;
    }
    DesignJob job;
};

// The summary of each combination and of the extremes: UtnS = 180.0/223.1 = 0.807 on both spans;
// in fire (half the load at 500 °C) 90/(0.78·223.1) = 0.517 with θ_cr = 618 °C.
TEST_F(CheckLayoutTest, SummaryOfEachCombinationAndOfTheExtremes)
{
    Calculate();
    CStalStavResInfo summary;
    summary.Bind(root, job.uls);
    ASSERT_EQ(summary.GetRowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_NEAR(Cell(summary, 5, row), 0.807, 0.003) << row;
        EXPECT_EQ(Text(summary, 8, row), "Plastisk");
        EXPECT_EQ(Text(summary, 13, row), "Ikke aktuelt");
        // Cmi.y of the ultimate combination is the capacity record's.
        EXPECT_EQ(summary.GetSubRecord(11, job.Member(row)), job.Member(row)->FindCapacityRecord(job.uls));
    }
    summary.Bind(root, job.fire);
    EXPECT_NEAR(Cell(summary, 5, 0), 90.0 / (0.78 * 223.08), 0.003);
    EXPECT_NEAR(Cell(summary, 13, 0), 618, 2);
    // The extremes: the members' summaries over both combinations, and the capacity record each
    // refers to.
    summary.Bind(root, nullptr);
    for (int row = 0; row < 2; ++row) {
        EXPECT_NEAR(Cell(summary, 5, row), 0.807, 0.003) << row;
        EXPECT_EQ(summary.GetSubRecord(9, job.Member(row)), job.Member(row)->FindCapacityRecord(job.uls));
    }
    EXPECT_EQ(summary.GetColumnCount(), 14);
}

// Span 1 at x = 6000 (the middle support): u = 180.0/223.1 = 0.807 from M_pl,Rd = 223.1 kNm, and
// u_V = 150.0/526.3 = 0.285 from V_pl,Rd = 25.68 cm² · 355/√3 = 526.3 kN.
TEST_F(CheckLayoutTest, SectionStressesOfTheFirstSpanAtTheSupport)
{
    Calculate(false);
    CStalTverrSpennInfo stresses;
    stresses.BindMember(root, job.Member(0), job.uls);
    int atSupport = -1;
    for (int row = 0; row < stresses.GetRowCount(); ++row)
        if (std::fabs(Cell(stresses, 0, row) - 6000) < 1)
            atSupport = row;
    ASSERT_GE(atSupport, 0);
    struct Expect { int column; double value, tolerance; };
    for (const Expect& e : std::vector<Expect>{{14, 0.807, 0.003}, {8, 0.807, 0.003}, {11, 0.285, 0.003},
                                              {2, 223.1, 0.2}, {5, 526.3, 0.5}})
        EXPECT_NEAR(Cell(stresses, e.column, atSupport), e.value, e.tolerance) << e.column;
    // Without a combination the rows stay and the cells are empty.
    stresses.BindMember(root, job.Member(1), nullptr);
    EXPECT_EQ(stresses.GetMainSource(), job.Member(1)->GetList(KsList::sections));
    float value = 0;
    EXPECT_EQ(stresses.GetCellFloat(value, 14, 0), 0);
}

// No compression: the buckling checks do not apply, their curves read "Ikke".
TEST_F(CheckLayoutTest, BucklingCurvesOfAMemberWithoutCompression)
{
    Calculate(false);
    CStalStavStyrtKnekkInfo strong;
    CStalStavFriKnekkInfo weak;
    strong.Bind(root, job.uls);
    weak.Bind(root, job.uls);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Text(strong, 1, row), "Ikke");
        EXPECT_EQ(Text(weak, 1, row), "Ikke");
    }
}

// Headers from the explanation's id + 2 and the unit at + 3; the table columns of each view in
// order; the interaction's fire headers follow the combination bound, whatever came before.
TEST_F(CheckLayoutTest, HeadersAndTableColumns)
{
    OpenShippedTable();
    job.Build(root, Row(tableI, "IPE300"), true);
    CStalStavInterInfo interaction;
    CStalStavStyrtKnekkInfo strong;
    CStalStavFriKnekkInfo weak;
    CStalStavTorKnekkInfo torsional;
    CStalStavVippInfo lateral;
    CStalStavPlakneInfo plate;
    CStalStavResInfo summary;
    CStalTverrSpennInfo stresses;
    struct Case {
        CStalCheckResultInfo* info;
        std::vector<std::string> headers;  // table columns 1, 2, ...
    };
    interaction.Bind(root, job.uls);
    stresses.BindMember(root, job.Member(0), job.uls);
    const std::vector<Case> cases = {
        {&interaction, {"UtnY", "UtnZ", "UtnLT", "Kyy", "Kyz", "Kzy", "Kzz", "kLT", "my y", "my z", "my LT", "Cyy",
                        "Cyz", "Czy", "Czz"}},
        {&strong, {"KurveY", "AlfaY", "LambdaY'", "ChiY", "Ncr.Y\nkN", "Nb.Rdy\nkN", "ny"}},
        {&weak, {"KurveZ", "AlfaZ", "LambdaZ'", "ChiZ", "Ncr.Z\nkN", "Nb.Rdz\nkN", "nz"}},
        {&torsional, {"Ncr.T\nkN", "Nb.Rdt\nkN", "nt", "Lambda.T", "Chi.T"}},
        {&lateral, {"Mdb\nkNm", "nLT", "Mcr\nkNm", "KurveLT", "AlfaLT", "LambdaLT'", "KappaLT"}},
        {&plate, {"IndY", "Steg", "Vz,Ed\nkN", "Chiw", "Lambdaw'", "IndZ", "Flens", "Vy,Ed\nkN", "Chiw.y",
                  "Lambdaw'y"}},
        {&summary, {"UtnY", "UtnZ", "UtnLT", "UtnW", "UtnS", "vMises\nMPa", "Tv.Kl", "Beregn.", "BetaMy", "BetaMz",
                    "Cmi.y", "Cmi.z", "Theta cr\ngrad"}},
        {&stresses, {"x\nmm", "Tv.Kl", "Utn", "n'", "my'", "mz'", "vy'", "vz'", "vMises\nMPa", "Nx,Rd\nkN",
                     "My,Rd\nkNm", "Mz,Rd\nkNm", "Vy,Rd\nkN", "Vz,Rd\nkN"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> headers;
        for (int col = 1; col <= c.info->GetTableColumnCount(); ++col)
            headers.push_back(c.info->GetHeaderText(c.info->LayoutColumnOf(col)));
        EXPECT_EQ(headers, c.headers) << c.info->GetRuntimeClass()->className;
    }
    EXPECT_EQ(summary.GetHeader(0), "Felt");
    EXPECT_EQ(stresses.LayoutColumnOf(0), -1);
    // The layout numbers the printed tables use.
    EXPECT_EQ(weak.GetHeader(9), "nz");
    EXPECT_EQ(lateral.GetHeader(4), "Mdb");
    EXPECT_EQ(plate.GetHeader(11), "IndY");
    EXPECT_EQ(stresses.GetHeader(26), "Tv.Kl");

    interaction.Bind(root, job.fire);
    EXPECT_EQ(interaction.GetHeader(7), "ky");
    EXPECT_EQ(interaction.GetHeader(10), "kz");
    interaction.Bind(root, job.uls);
    EXPECT_EQ(interaction.GetHeader(7), "Kyy");
    EXPECT_EQ(interaction.GetHeader(10), "Kzz");
}

// An angle calculated about its principal axes heads the stress columns by u and v.
TEST_F(CheckLayoutTest, AnglesPrincipalAxesHeadTheStressColumns)
{
    OpenShippedTable();
    job.Build(root, Row(tableI, "IPE300"), false);
    auto* angle = new CStalGeom_L_KBRec;
    List(KsList::geometries)->AddTail(angle);
    ASSERT_TRUE(angle->SetProfile(Row(tableAngles, "L100x100x10")));
    dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(job.Member(0), angle);
    CStalTverrSpennInfo stresses;
    stresses.BindMember(root, job.Member(0), nullptr);
    const auto headers = [&] {
        return std::vector<std::string>{stresses.GetHeader(8), stresses.GetHeader(9), stresses.GetHeader(10),
                                        stresses.GetHeader(11)};
    };
    EXPECT_EQ(headers(), (std::vector<std::string>{"my'", "mz'", "vy'", "vz'"}));
    angle->ChangeFieldInt(1, vertratest::userEdit, nullptr, CStalGeomKsRec::fieldPrincipalAxes);
    EXPECT_EQ(headers(), (std::vector<std::string>{"mu'", "mv'", "vu'", "vv'"}));
}

// Column 6 of the member table is the member's lateral-torsional length, typed in.
TEST_F(CheckLayoutTest, MemberTableTakesTheLateralTorsionalLength)
{
    OpenShippedTable();
    job.Build(root, Row(tableI, "IPE300"), false);
    CStavStlBInfo members;
    members.SetOwner(root);
    EXPECT_EQ(members.IsCellDisabled(CStavStlBInfo::columnLLT, 1), 0);
    EXPECT_EQ(members.SetCellFloat(3000, vertratest::userEdit, nullptr, CStavStlBInfo::columnLLT, 1), 1);
    EXPECT_FLOAT_EQ(job.Member(1)->GetFieldFloat(CStalStavKsElem::fieldLLT), 3000);
    EXPECT_FLOAT_EQ(Cell(members, CStavStlBInfo::columnLength, 1), 6000);
}

}  // namespace
