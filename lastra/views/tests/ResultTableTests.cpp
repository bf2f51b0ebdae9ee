// The beam program's result tables over the two-span beam: the support forces (form 214), the
// section forces along a span (form 217) and the displacements, read as the views show them.
#include "FigureFixture.h"

#include "ResultTables.h"

namespace lastra::test {
namespace {
std::vector<std::string> Titles(const std::vector<KsResultColumn>& columns)
{
    std::vector<std::string> titles;
    for (const KsResultColumn& c : columns)
        titles.push_back(c.title);
    return titles;
}
}  // namespace

TEST_F(FigureTest, TheResultTablesShowThePlaneBeamsColumns)
{
    EXPECT_EQ(Titles(KsResultColumns::SectionForces()),
              (std::vector<std::string>{"x", "V1", "M1", "V2", "M2", "V3", "M3", "V4", "M4"}));
    EXPECT_EQ(Titles(KsResultColumns::Reactions()), (std::vector<std::string>{"N1", "M1U", "M1O", "N2", "M2U", "M2O",
                                                                              "N3", "M3U", "M3O", "N4", "M4U", "M4O"}));
    EXPECT_EQ(Titles(KsResultColumns::Displacements()), (std::vector<std::string>{"fg", "fmax", "fmin"}));
}

TEST_F(FigureTest, TheResultTablesReadTheClosedFormsOfTheTwoSpanBeam)
{
    TwoSpansCalculated();
    KsCountry().SetSource(EnglishIntl());
    KsCountry().Reload(nullptr);
    auto text = [](CKsSpreadInfo& info, int column, int row) {
        std::string t;
        info.FormatCell(t, column, row, 0, 0);
        return t;
    };
    // Reactions 3qL/8, 5qL/4, 3qL/8 in every force column; no moment at a simple support.
    CTOpplKKreftKBInfo reactions;
    reactions.Bind(root, KsResultChoices::Reactions(root, 1, nullptr));
    EXPECT_EQ(reactions.GetChoice().caption, "Ekstremverdier fra alle bruddkombinasjoner");
    const char* forces[] = {"22.5", "75.0", "22.5"};
    for (int row = 0; row < 3; ++row)
        for (int column : {0, 3, 6, 9}) {
            EXPECT_EQ(text(reactions, column, row), forces[row]) << column << ", " << row;
            EXPECT_EQ(text(reactions, column + 1, row), "0.0") << column + 1 << ", " << row;
        }

    // Along span 1 of "Brudd": at 2100 the sagging moment R·x − qx²/2 = 25.2 kNm with the shear
    // R − qx = 1.5 kN; at 6000 the hogging −qL²/8 = −45.0 with −5qL/8 = −37.5.
    CTKombKBSnittInfo sections;
    sections.Bind(Span(0), KsResultChoices::OfCombination(uls));
    struct Row {
        int row;
        const char* x;
        const char* shear;
        const char* moment;
    } rows[] = {{7, "2100", "1.5", "25.2"}, {20, "6000", "-37.5", "-45.0"}};
    for (const Row& r : rows) {
        EXPECT_EQ(text(sections, 0, r.row), r.x);
        for (int group = 0; group < 4; ++group) {
            // V1 M1, V2 M2, V3 M3, V4 M4: one combination's groups are one state.
            EXPECT_EQ(text(sections, 1 + 2 * group, r.row), r.shear) << group;
            EXPECT_EQ(text(sections, 2 + 2 * group, r.row), r.moment) << group;
        }
    }
}

}  // namespace lastra::test
