// The beam program's envelope figures over a calculated two-span beam, drawn on the recording
// device, and the figure sets of the diagram window.
#include "FigureFixture.h"

#include "KsCountrySettings.h"
#include "KsStringTable.h"

#include <cmath>
#include <string>
#include <vector>

namespace lastra::test {

// The curves are drawn through every section, and labelled where they turn and at their ends;
// where the two curves meet, one label says the value.
TEST_F(FigureTest, TheUltimateMomentEnvelopeLabelsItsExtremesOnceAgainstTheClosedForms)
{
    TwoSpansCalculated();
    // q = 10 kN/m over two spans of L = 6 m: −qL²/8 = −45 kNm over the middle support; the sagging
    // moment R·x − qx²/2 with R = 3qL/8 peaks at 9qL²/128 = 25.31 at 3L/8 = 2250 (9750 in span 2),
    // between the sections 2100 and 2400 (25.20): the label stands at the peak, as the span table
    // gives it.
    struct Row {
        const char* name;
        std::shared_ptr<KsIntlMapSource> intl;
        const char* support;
        const char* field;
        const char* zero;
    } rows[] = {{"English", EnglishIntl(), "-45.00", "25.31", "0.00"},
                {"Norwegian", NorwegianIntl(), "-45,00", "25,31", "0,00"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KsCountry().SetSource(row.intl);
        KsCountry().Reload(nullptr);
        CMinMaxMomentFigure figure(12000, 12000, 0, KsList::sectionExtremes, 0, FigureText::ulsMoment);
        const std::vector<Label> labels = Draw(figure);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.back().text, "Moment fra bruddgrensekombinasjoner");
        EXPECT_EQ(TextsAt(labels, 6000), std::vector<std::string>{row.support}) << "both curves meet there";
        for (float x : {0.0f, 12000.0f})
            EXPECT_EQ(TextsAt(labels, x), std::vector<std::string>{row.zero}) << x;
        for (float x : {2250.0f, 9750.0f})
            EXPECT_EQ(TextsAt(labels, x), std::vector<std::string>{row.field}) << x;
        EXPECT_EQ(labels.size(), 6u) << "the five values and the title";
        // No two labels at one point with one text.
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].x == labels[j].x && labels[i].y == labels[j].y && labels[i].text == labels[j].text)
                    << labels[i].text << " at " << labels[i].x;
        // The curve as stored (hogging up), scaled to 1000 at the largest value: no negated scale.
        EXPECT_NEAR(figure.GetLargestMagnitude(), 45.0f, 1e-3f);
        EXPECT_NEAR(LabelY(labels, 6000), 1000.0f, 1.0f);
    }
}

TEST_F(FigureTest, AllZeroResultsDrawOnTheAxisAndLabelZeroWithoutASign)
{
    TwoSpansCalculated();
    for (int j = 0; j < 21; ++j)
        for (int field : {2, 5, 8, 11})
            ExtremesAt(0, j)->SetFieldFloat(j % 2 ? -0.0f : 0.0f, field);
    for (int j = 0; j < 21; ++j)
        for (int field : {2, 5, 8, 11})
            ExtremesAt(1, j)->SetFieldFloat(-1e-30f, field);
    // The span summaries of all-zero results: their largest moment too.
    for (int span = 0; span < 2; ++span)
        Span(span)->GetList(KsList::spanForces)->GetRecord(0)->SetFieldFloat(0.0f, CFeltKreftKBRec::fieldSpanMoment);
    KsCountry().SetSource(EnglishIntl());
    KsCountry().Reload(nullptr);
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CLastraMinMaxFigure> figure;
        if (kind == 0)
            figure = std::make_unique<CMinMaxMomentFigure>(12000, 12000, 0, KsList::sectionExtremes, 0, 0);
        else
            figure = std::make_unique<CMinMaxSkjaerFigure>(12000, 12000, 0, KsList::sectionExtremes, 0, 0);
        const std::vector<Label> labels = Draw(*figure);
        ASSERT_FALSE(labels.empty());
        for (const Label& l : labels) {
            EXPECT_EQ(l.text, "0.00") << "at " << l.x;
            EXPECT_EQ(l.y, 0) << "scale 0: on the axis";
        }
    }
}

// With the presentation installed, as the running program has it, the figures' titles and the
// section results' texts both stand: the design tables of a member turned 90 degrees print "mvy'"
// over their shear check, not a figure's title.
TEST_F(FigureTest, TitlesLeaveTheSectionResultsTextsAlone)
{
    EXPECT_EQ(KsStringTable::Load(1844), "Kapasitetspåvisning mhp. skjærkraft Y");
    EXPECT_EQ(KsStringTable::Load(1846), "mvy'");
    EXPECT_EQ(KsStringTable::Load(1850), "mvz'");
    EXPECT_EQ(KsStringTable::Load(FigureText::slsShear), "Skjær fra bruksgrensekombinasjoner");
    EXPECT_EQ(KsStringTable::Load(FigureText::curvesShear), "Kurver for skjærkrefter");
}

TEST_F(FigureTest, AFigureOverAListTheSectionsLackDrawsNothing)
{
    TwoSpansCalculated();
    struct Row {
        const char* name;
        int list, index;
    } rows[] = {{"a list no section has", KsList::sectionCapacity, 0},
                {"an index the list lacks", KsList::sectionExtremes, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMinMaxForskyFigure figure(12000, 12000, 0, row.list, row.index, FigureText::slsDisplacement);
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        figure.AttachDocument(doc.get());
        figure.Draw(&drawing);
        for (const char* call : {"Rectangle", "LineTo", "TextOut"})
            EXPECT_EQ(device.Count(call), 0) << call;
    }
}

TEST_F(FigureTest, TheWindowsFigureSetFollowsTheStateAndTheCombination)
{
    struct Made {
        std::string kind;
        int list, index, title;
        bool operator==(const Made&) const = default;
    };
    const Made ulsMoment{"moment", 141, 0, FigureText::ulsMoment}, ulsShear{"shear", 141, 0, FigureText::ulsShear};
    const Made slsMoment{"sls moment", 141, 1, FigureText::slsMoment}, slsShear{"sls shear", 141, 1, FigureText::slsShear};
    const Made envelopeDisplacement{"displacement", 147, 0, FigureText::slsDisplacement};
    auto forces = [](int index) {
        return std::vector<Made>{{"moment", 134, index, FigureText::curvesMoments},
                                 {"shear", 134, index, FigureText::curvesShear}};
    };
    auto plus = [](std::vector<Made> a, const std::vector<Made>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Made slsDisplacement{"displacement", 144, 0, FigureText::curvesDisplacements};

    struct Row {
        const char* name;
        std::vector<int> types;  // the beam's combinations
        int state;
        int chosen;  // -1: none
        std::vector<Made> figures;
    } rows[] = {
        {"no results", {0, 1}, 0, -1, {}},
        {"envelopes, statics only", {0, 1}, 2, -1, {ulsMoment, ulsShear}},
        {"envelopes with displacements", {0, 1}, 6, -1, {ulsMoment, ulsShear, envelopeDisplacement}},
        {"fire only", {8}, 2, -1, {ulsMoment, ulsShear}},
        {"serviceability only", {1, 3}, 6, -1, {slsMoment, slsShear, envelopeDisplacement}},
        {"ultimate combination", {0, 1}, 6, 0, forces(0)},
        {"serviceability combination", {0, 1}, 6, 1, plus(forces(1), {slsDisplacement})},
        {"serviceability combination, statics only", {0, 1}, 2, 1, forces(1)},
        {"second serviceability after one not calculated", {1, -2, 2}, 6, 2,
         plus(forces(1), {{"displacement", 144, 1, FigureText::curvesDisplacements}})},
        {"not calculated", {0, -2}, 6, 1, {}},
        {"no results for a combination", {0, 1}, 0, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        MakeBeam({6000.0f, 6000.0f});
        CLastKBRec* g = AddLoadCase("G");
        for (int type : row.types)
            AddCombination(type, {{g, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        doc->SetCalcState(row.state);
        CKsRecord* chosen = row.chosen < 0 ? nullptr : root->GetList(KsList::combinations)->GetRecord(row.chosen);
        std::vector<Made> made;
        MakeWindowFigures(doc.get(), chosen, 5000, 50000, 500, [&](CLastraMinMaxFigure* f) {
            std::unique_ptr<CLastraMinMaxFigure> owned(f);
            made.push_back({KindOf(*f), f->GetListId(), f->GetIndex(), f->GetTitleId()});
        });
        EXPECT_EQ(made, row.figures);
    }
}

}  // namespace lastra::test
