// The result diagrams and the statics report headless: diagrams drawn on the recording device over
// a calculated two-span beam, the figure sets of the diagram view, and the report's printer file
// read back as the dump tool lists it.
#include "BeamFixture.h"
#include "BeamReportTexts.h"
#include "BjelkeDocument.h"
#include "BjelkeFigure.h"
#include "ClientDCDrawing.h"
#include "DrawFixture.h"
#include "EnkLastKsRec.h"
#include "KombKsRec.h"
#include "KsCountrySettings.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsPrinter.h"
#include "KsDrawConstants.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "PrintChoiceRecords.h"
#include "RecordingDevice.h"
#include "StaBjeUtsReport.h"
#include "StavKsElem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Draws result diagrams and prints statics reports without a window or printer, then compares the
// recorded device calls and the dumped print file with hand-worked values. A test builds a beam,
// calculates it so that its sections carry records, sometimes overwrites those records with chosen
// values or sets the state bits by hand, and only then draws or prints. Diagram tests read texts
// and points from the recording device, directly or through a fake window. Report tests reuse the
// same beam, pick what to print in the print selection, and read the result as listing lines or as
// device calls page by page. The calculation host, the view hooks and the operation mode are
// shared by the whole process, so they have to be put back after use.
class NoDialogHost : public KsCalcHost {};

// The two-span beam of the report's examples: spans 6000 + 6000, case A 10 kN/m and case B
// 5 kN/m on both spans, one ultimate and one serviceability combination of A at factor 1.0.
class DiagramTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override
    {
        // The host goes in before the document exists, and the root is fetched only after
        // OnNewDocument, so that the pointer is the one the finished document holds.
        KsSetCalcHost(&host);
        document.CreateRoot();
        document.OnNewDocument();
        root = document.GetBeamRoot();
        KsBeamReportGenerator::Install();
    }
    // Undoes what outlives a test. The calculation host points at a member of this fixture, and a
    // dialog hook may hold references to a test's local variables, so both would dangle in the
    // next test. The operation mode goes back to none because one test switches it to reading. The
    // figure set hook is not reset here; the test that sets it takes it off itself.
    void TearDown() override
    {
        KsSetCalcHost(nullptr);
        CTKombKBSnittGrafView::SetMinMaxDialogHook(nullptr);
        g_nOperationMode = ksModeNone;
    }
    // Makes one combination per entry of types, in that order, so the index of a combination
    // record is the index of its type: with the defaults, record 0 is the ultimate and record 1
    // the characteristic one. Nothing is calculated here, which leaves tests free to print before
    // Calculate.
    void TwoSpans(std::vector<int> types = {KsCalcType::ultimate, KsCalcType::characteristic})
    {
        SetModulus(210000.0f);
        AddGeometry(1e8f, 2e7f, 5000.0f);
        AddSpans({6000.0f, 6000.0f});
        caseA = AddLoadCase("A");
        AddLoad(caseA, CEnkLastKsRec::kindUniform, 0, 10.0f);
        AddLoad(caseA, CEnkLastKsRec::kindUniform, 1, 10.0f);
        // Case B goes into no combination. It shows in the load pictures and headings of the
        // report, while the forces come from case A's 10 kN/m alone, which is what the closed
        // forms in the tests count on.
        CLastKBRec* caseB = AddLoadCase("B");
        AddLoad(caseB, CEnkLastKsRec::kindUniform, 0, 5.0f);
        AddLoad(caseB, CEnkLastKsRec::kindUniform, 1, 5.0f);
        const char* names[] = {"ULS", "SLS", "Av"};
        for (int type : types) {
            CKombKBRec* c = AddCombination(type, {{caseA, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
            // Ultimate takes "ULS", not calculated takes "Av", and any other type falls through to
            // "SLS". The report tests search for these names in the combination headings.
            c->SetFieldString(names[type == KsCalcType::ultimate ? 0 : type == KsCalcType::notCalculated ? 2 : 1], 1);
        }
    }
    // Messages raised while calculating land in sink, and the scope ends with the call. The
    // returned state is a bit mask: tests ask for 0x6 when both limit states must have results,
    // and for 0x2 when only the ultimate one matters.
    int Calculate()
    {
        KsScopedMessageSink scope(&sink);
        return document.OnCalculate();
    }
    CStavKsElem* SpanAt(int i) { return dynamic_cast<CStavKsElem*>(root->GetList(KsList::spans)->GetRecord(i)); }
    // The cast's result is dereferenced at once, so the span must already exist in the model.
    CKsRecordList* Sections(int span) { return *SpanAt(span)->GetListRef(KsList::sections); }
    // Sets field f of the extremes record `index` of every section of the first span from the
    // values, the last value repeated to the span's end.
    void PlantValues(int field, const std::vector<float>& values, int index = 0)
    {
        CKsRecordList* sections = Sections(0);
        for (int j = 0; j < sections->GetCount(); ++j) {
            auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(j));
            CKsRecord* record = section->GetList(KsList::sectionExtremes)->GetRecord(index);
            // The list must not be empty, since back() supplies the sections past its end. With
            // {0.5, 250, 250} section 0 gets 0.5 and all later ones 250.
            const float v = j < static_cast<int>(values.size()) ? values[j] : values.back();
            // Overwrites a calculated result in place, so planting has to come after Calculate,
            // which gives the sections their records.
            record->SetFieldFloat(v, field);
        }
    }
    // One span of 6000 calculated, so that its sections carry records.
    void OneSpan()
    {
        SetModulus(210000.0f);
        AddGeometry(1e8f, 2e7f, 5000.0f);
        AddSpans({6000.0f});
        caseA = AddLoadCase("A");
        AddLoad(caseA, CEnkLastKsRec::kindUniform, 0, 10.0f);
        AddCombination(KsCalcType::ultimate, {{caseA, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        // A failed fatal assertion leaves only this helper, not the test that called it.
        ASSERT_NE(Calculate(), 0);
    }
    // Usable as a position along the whole beam because the first span starts at x = 0.
    float SectionX(int j) { return dynamic_cast<CKsTverrElem*>(Sections(0)->GetRecord(j))->GetPosition(); }
    // Builds the text a label should have under the user's settings. Formatting 0.5 with one
    // decimal gives three characters, and the middle one is the decimal sign: ("-45", "0") becomes
    // "-45,0" where the sign is a comma and "-45.0" where it is a point.
    static std::string Decimal(const std::string& whole, const std::string& decimals)
    {
        std::string half;
        KsCountry().FormatFloat(0.5f, half, "%.1f", false, 0);
        return whole + half[1] + decimals;
    }

    NoDialogHost host;
    KsRecordingMessageSink sink;
    CBjelkeDocument document;
    CLastKBRec* caseA = nullptr;
};

// The labels a figure drew, with their world point (the drawing maps one world unit to a pixel,
// world y = 0 at device row 2969).
struct Label {
    int x, y;
    std::string text;
};

// Takes every TextOut, so a figure's title is among the labels when it has one. The points are
// anchors, not corners, as the text alignment is not looked at. The flip by 2969 fits only a
// figure drawn straight onto the device, not one painted through a view.
std::vector<Label> Labels(const RecordingDevice& device)
{
    std::vector<Label> labels;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        labels.push_back({c.values[0], 2969 - c.values[1], c.text});
    return labels;
}

// Keeps drawing order and duplicates, so a test can count how often a text was drawn.
std::vector<std::string> Texts(const std::vector<Label>& labels)
{
    std::vector<std::string> texts;
    for (const Label& l : labels)
        texts.push_back(l.text);
    return texts;
}

std::vector<float> Xs(const std::vector<CMinMaxPoint>& points)
{
    std::vector<float> xs;
    for (const CMinMaxPoint& p : points)
        xs.push_back(p.x);
    return xs;
}
}

TEST_F(DiagramTest, TheMomentEnvelopeOfTheTwoSpanBeamLabelsItsSupportAndPeaks)
{
    TwoSpans();
    // Both bits are required: the envelope needs results, and a partial calculation should stop
    // the test here instead of failing later on missing labels.
    ASSERT_EQ(Calculate() & 0x6, 0x6);
    CMinMaxFigure figure(12000, 12000, 0, KsList::sectionExtremes, 0, 3, 2, true, false, false,
                         KsDiagramText::ulsEnvelopeTitles[0]);
    // The constructor gets only list, index and field numbers; the records they refer to are
    // reached through the document, so it is attached before drawing.
    figure.AttachDocument(&document);
    RecordingDevice device;
    CClientDCDrawing drawing(&device, false);
    // Forgets whatever setting up the drawing recorded, so that the counts below are those of Draw
    // alone.
    device.Clear();
    figure.Draw(&drawing);

    // Closed forms of two equal spans under q = 10 kN/m, L = 6 m: M_B = −qL²/8 = −45 kNm over the
    // middle support, 0 at both ends; the labels show the moments with the user's decimal.
    const std::vector<Label> labels = Labels(device);
    // Collects the value texts anchored exactly at x, in drawing order, leaving out the title by
    // its word "Vertikalt". The figure plots fields 3 and 2, so a point labelled by both curves
    // gives two entries, equal here because there is a single ultimate combination.
    auto at = [&](int x) {
        std::vector<std::string> texts;
        for (const Label& l : labels)
            if (l.x == x && l.text.find("Vertikalt") == std::string::npos)
                texts.push_back(l.text);
        return texts;
    };
    const std::string support = Decimal("-45", "0");
    EXPECT_EQ(at(6000), (std::vector<std::string>{support, support})) << "both curves label the support";
    EXPECT_EQ(at(0), (std::vector<std::string>{Decimal("0", "0"), Decimal("0", "0")}));
    EXPECT_EQ(at(12000), (std::vector<std::string>{Decimal("0", "0"), Decimal("0", "0")}))
        << "the end's value near zero shows no minus";
    // The field moment 9qL²/128 = 25.3 kNm peaks near 3L/8 in each span.
    for (const Label& l : labels)
        if (l.x != 0 && l.x != 6000 && l.x != 12000 && l.text.find("Vertikalt") == std::string::npos) {
            // The values carry one decimal, so the decimal sign is the second last character; it
            // is replaced by a point because stof would stop at a comma. "25,3" becomes 25.3,
            // against 9 × 10 × 36 / 128 = 25.31. The tolerance of 0.4 allows for labels standing
            // at sections, which need not hit 3L/8 = 2250 exactly.
            EXPECT_NEAR(std::fabs(std::stof(std::string(l.text).replace(l.text.size() - 2, 1, "."))), 25.3, 0.4)
                << l.text << " at " << l.x;
        }
    EXPECT_EQ(device.Count("Rectangle"), 2) << "one band per span";
    const std::vector<std::string> texts = Texts(labels);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), KsStringTable::Load(KsDiagramText::ulsEnvelopeTitles[0])), 1);
}

TEST_F(DiagramTest, LabelledPointsArePeaksTroughsAndTheLastSection)
{
    OneSpan();
    // The longest row below has seven values; with fewer sections its tail would not be planted
    // and the expected indices would not exist.
    ASSERT_GE(Sections(0)->GetCount(), 7);
    struct Row {
        const char* name;
        std::vector<float> values;
        // In the flat peak row the values 5, 5 are followed by 2, and the label belongs to index
        // 2, the last section of the flat part. The trough −3 is index 4, and the constant tail of
        // −1 gets no label before the last section.
        std::vector<int> labelled;  // section indices; -1 for (0, 0), 99 for the last section
    } rows[] = {
        {"constant", {7, 7}, {-1, 99}},
        {"one peak", {0, 3, 5, 4, 4}, {-1, 2, 99}},
        {"flat peak then trough", {1, 5, 5, 2, -3, -1, -1}, {-1, 2, 4, 99}},
        {"falling to a trough", {0, -2, -6, -2, 0}, {-1, 2, 99}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlantValues(3, row.values);
        // Field 2 gets the same values although the figure's second field is −1. The check that
        // the second point list is empty therefore shows that the field was not asked for, not
        // that it had nothing to plot.
        PlantValues(2, row.values);
        CMinMaxFigure figure(6000, 6000, 0, KsList::sectionExtremes, 0, 3, -1, false, false, false, 0);
        figure.AttachDocument(&document);
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        figure.Draw(&drawing);
        std::vector<float> expected;
        // Turns the row's markers into positions: −1 is the start of the beam, 99 its end at 6000,
        // and any other number is looked up as a section. Both markers are tested before the
        // lookup, since neither is a valid section index here.
        for (int j : row.labelled)
            expected.push_back(j == -1 ? 0.0f : j == 99 ? 6000.0f : SectionX(j));
        EXPECT_EQ(Xs(figure.GetPoints(0)), expected);
        EXPECT_TRUE(figure.GetPoints(1).empty()) << "no second field";
        // Title id 0 draws no title, so the number of texts must equal the number of labelled
        // points.
        EXPECT_EQ(static_cast<int>(Labels(device).size()), static_cast<int>(expected.size()));
    }
}

TEST_F(DiagramTest, CappedValuesStopAtOneHundredAndTheirPartAboveOneIsFilled)
{
    OneSpan();
    // 0.5 at the first section, 250 at the second: plotted as 100, k = 1000 / 100.
    PlantValues(3, {0.5f, 250.0f, 250.0f});
    // The second of the three flags turns on the cap at 100 and the filling above 1.0; the other
    // single-curve figures of this fixture leave it off.
    CMinMaxFigure figure(6000, 6000, 0, KsList::sectionExtremes, 0, 3, -1, false, true, false, 0);
    figure.AttachDocument(&document);
    RecordingDevice device;
    CClientDCDrawing drawing(&device, false);
    figure.Draw(&drawing);
    // The scale follows the capped value: 1000 units of height for 100 gives 10 units per 1.0. Had
    // 250 set the scale, the heights checked below would be different.
    EXPECT_FLOAT_EQ(figure.GetLargestMagnitude(), 100.0f);
    const std::vector<std::string> texts = Texts(Labels(device));
    // Capped figures label with two decimals, so the text looked for is 100 with two zeros. The
    // planted 250 must not show up as a label.
    EXPECT_NE(std::find(texts.begin(), texts.end(), Decimal("100", "00")), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), Decimal("250", "00")), texts.end());

    // The first fill is the triangle from the crossing of 1.0 between the first two sections:
    // xc = x0 + (1 − 0.5) / (100 − 0.5) × (x1 − x0), at height k = 10 up to (x1, 1000).
    const std::vector<KsRecordedCall> fills = device.Calls("Polygon");
    ASSERT_FALSE(fills.empty());
    const float x0 = SectionX(0), x1 = SectionX(1);
    // With sections at 0 and 500, for example, the curve would cross 1.0 at 0.5 / 99.5 × 500 =
    // 2.51, which rounds to pixel 3.
    const int xc = static_cast<int>(std::lround(x0 + 0.5 / 99.5 * (x1 - x0)));
    // Crossing point, curve point and foot, in drawing order. Device rows grow downwards, so the
    // level of 1.0 is row 2959 and the capped value row 1969.
    const std::vector<int> triangle = {xc, 2969 - 10, static_cast<int>(x1), 2969 - 1000, static_cast<int>(x1),
                                       2969 - 10};
    EXPECT_EQ(fills[0].values, triangle);
    // n sections have n − 1 steps between them. The first step contributes the triangle and each
    // later one a full fill, so the count is n − 1.
    EXPECT_EQ(static_cast<int>(fills.size()), Sections(0)->GetCount() - 1) << "every later step is filled whole";
}

TEST_F(DiagramTest, ValuesBelowTheSmallestMagnitudeDrawNoCurveAndLabelAtTheAxis)
{
    OneSpan();
    PlantValues(3, {0.0f, 0.004f, 0.001f});
    CMinMaxFigure figure(6000, 6000, 0, KsList::sectionExtremes, 0, 3, -1, false, false, false, 0);
    figure.AttachDocument(&document);
    RecordingDevice device;
    CClientDCDrawing drawing(&device, false);
    figure.Draw(&drawing);
    // A curve would add a LineTo for its steps, so exactly two means that it was left out
    // altogether. The labels still appear, at height 0.
    EXPECT_EQ(device.Count("LineTo"), 2) << "the dotted lines at the span's ends only";
    for (const Label& l : Labels(device))
        EXPECT_EQ(l.y, 0) << l.text;
}

TEST_F(DiagramTest, AClickMidwayBetweenTwoSectionsPicksTheLaterOne)
{
    OneSpan();
    struct Opened {
        CKsTverrElem* section;
        int span, mode;
        CKsRecord* combination;
    };
    std::vector<Opened> opened;
    // Stands in for the dialog and notes what it would have been opened with. It holds a reference
    // to the local list, so it must not be called after this test; TearDown removes it.
    CTKombKBSnittGrafView::SetMinMaxDialogHook([&](CKsTverrElem* s, int span, int mode, CKsRecord* c) {
        opened.push_back({s, span, mode, c});
    });
    FakeDrawHost viewHost;
    viewHost.document = &document;
    CTKombKBSnittGrafView view(&viewHost);
    auto* figure = new CMinMaxFigure(6000, 6000, 0, KsList::sectionExtremes, 0, 3, 2, true, false, false, 0);
    view.AddFigure(figure);
    figure->AttachDocument(&document);
    // Picking goes to the nearest section: the exact middle counts for section 2, and one
    // millimetre less goes back to section 1. The positions −1 and 6001 lie just outside the beam
    // of 6000 and open nothing.
    const float mid = (SectionX(1) + SectionX(2)) / 2.0f;
    figure->ShowValuesAt(mid);
    figure->ShowValuesAt(mid - 1.0f);
    figure->ShowValuesAt(-1.0f);
    figure->ShowValuesAt(6001.0f);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(opened.size(), 2u) << "nothing before or beyond the beam";
    EXPECT_EQ(opened[0].section, Sections(0)->GetRecord(2));
    EXPECT_EQ(opened[1].section, Sections(0)->GetRecord(1));
    EXPECT_EQ(opened[0].span, 0);
    EXPECT_EQ(opened[0].mode, 0) << "the ultimate extremes without a combination";
    EXPECT_EQ(opened[0].combination, nullptr);
}

TEST_F(DiagramTest, TheViewStacksTheFiguresOfItsStateAndCombination)
{
    struct Figure {
        int list, index, first, second;
        bool sign, negate;
        int title;
        // Member by member comparison, which also lets whole vectors of figures be compared with
        // ==. The members stand in the order in which they are read back from the view's figures
        // below.
        bool operator==(const Figure&) const = default;
    };
    using namespace KsDiagramText;
    const std::vector<Figure> ulsForces = {
        {141, 0, 3, 2, true, false, 6907}, {141, 0, 5, 4, false, false, 6908}, {141, 0, 7, 6, false, false, 6909}};
    const std::vector<Figure> slsEnvelope = {{147, 0, 2, 1, true, false, slsDisplacementEnvelope}};
    const std::vector<Figure> combination0 = {{134, 0, 3, 2, true, false, curvesVerticalMoments},
                                              {134, 0, 5, 4, false, false, curvesVerticalShear},
                                              {134, 0, 7, 6, false, false, curvesAxial}};
    // These two come on top of the vertical ones when the state has the bit 0x1000. The shear is
    // the only figure in these tables with negate set.
    const std::vector<Figure> horizontal0 = {{134, 0, 9, 8, false, false, curvesHorizontalMoments},
                                             {134, 0, 11, 10, true, true, curvesHorizontalShear}};
    // The forces of the serviceability combination use index 1, its place among all combinations,
    // while its displacements use index 0. The two indices are not interchangeable.
    const std::vector<Figure> sls1 = {{134, 1, 3, 2, true, false, curvesVerticalMoments},
                                      {134, 1, 5, 4, false, false, curvesVerticalShear},
                                      {134, 1, 7, 6, false, false, curvesAxial},
                                      {144, 0, 2, 1, true, false, curvesDisplacements}};
    // The order fixes the record numbers used in the rows: 0 ultimate, 1 serviceability, 2 not
    // calculated.
    TwoSpans({KsCalcType::ultimate, KsCalcType::characteristic, KsCalcType::notCalculated});
    ASSERT_EQ(Calculate() & 0x6, 0x6);
    auto* combinations = root->GetList(KsList::combinations);
    struct Row {
        const char* name;
        int state;
        CKsRecord* combination;
        std::vector<Figure> figures;
    } rows[] = {
        {"envelopes", 0x6, nullptr, [&] { auto f = ulsForces; f.insert(f.end(), slsEnvelope.begin(), slsEnvelope.end()); return f; }()},
        {"envelopes without displacements", 0x2, nullptr, ulsForces},
        {"ultimate combination", 0x6, combinations->GetRecord(0), combination0},
        {"both planes", 0x1006, combinations->GetRecord(0),
         [&] { auto f = combination0; f.insert(f.end(), horizontal0.begin(), horizontal0.end()); return f; }()},
        {"serviceability combination", 0x6, combinations->GetRecord(1), sls1},
        {"a combination not calculated", 0x6, combinations->GetRecord(2), {}},
        {"no results", 0, nullptr, {}},
    };
    FakeDrawHost viewHost;
    viewHost.document = &document;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One real calculation serves all rows; only the state bits change. They and the
        // combination have to be set before InitialUpdate, which picks the figures from them, and
        // each row gets a new view so that no figures carry over.
        document.SetCalcState(row.state);
        CTKombKBSnittGrafView view(&viewHost);
        view.SetCombination(row.combination);
        view.InitialUpdate();
        std::vector<Figure> made;
        for (CKsFigure* f : view.GetFigures()) {
            auto* m = dynamic_cast<CMinMaxFigure*>(f);
            ASSERT_NE(m, nullptr);
            made.push_back({m->GetListId(), m->GetIndex(), m->GetFirstField(), m->GetSecondField(), m->IsSign(),
                            m->IsNegate(), m->GetTitleId()});
        }
        EXPECT_TRUE(made == row.figures) << made.size() << " figures";
        // Stacked top to bottom, the first on top.
        for (std::size_t i = 1; i < view.GetFigures().size(); ++i)
            EXPECT_GT(view.GetFigures()[i - 1]->GetOriginInView().y, view.GetFigures()[i]->GetOriginInView().y);
    }
}

// The diagrams as the window shows them --------------------------------------------------------

namespace {
// What a painted view shows: each text's box and each drawn point, in device pixels.
struct Shown {
    struct Text {
        std::string text;
        KsDeviceRect box;
    };
    std::vector<Text> texts;
    std::vector<KsDevicePoint> points;
};

// Replays the calls in order, because the alignment set last governs the texts that follow. A
// text's box is computed from its anchor, the device's text extent and one line height taken for
// all texts; lines and polygons give only their corner points.
Shown ReadBack(RecordingDevice& device)
{
    Shown shown;
    const int height = device.GetTextMetrics().height;
    int align = 0;
    for (const KsRecordedCall& c : device.Calls()) {
        if (c.name == "SetTextAlign") {
            align = c.values[0];
        } else if (c.name == "TextOut") {
            const int width = device.GetTextExtent(c.text).cx;
            const int x = c.values[0], y = c.values[1];
            // The alignment bits follow the Windows values, where centred (6) contains the bit of
            // right-aligned (2), so the masked value is compared as a whole. A text 40 wide
            // anchored at x = 100 starts at 80 when centred, at 60 when right-aligned and at 100
            // otherwise.
            const int left = (align & 6) == 6 ? x - width / 2 : (align & 6) == 2 ? x - width : x;
            // Only bottom-aligned text lies above its anchor; any other vertical alignment is
            // taken as hanging from it.
            const int top = (align & 24) == 8 ? y - height : y;
            shown.texts.push_back({c.text, {left, top, left + width, top + height}});
        } else if (c.name == "MoveTo" || c.name == "LineTo") {
            shown.points.push_back({c.values[0], c.values[1]});
        } else if (c.name == "Polygon" || c.name == "Polyline") {
            // The values are x, y pairs; testing i + 1 keeps the loop from reading past the end of
            // an odd list.
            for (std::size_t i = 0; i + 1 < c.values.size(); i += 2)
                shown.points.push_back({c.values[i], c.values[i + 1]});
        }
    }
    return shown;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: 0 to 10 and 10 to
// 20 are clear of each other.
bool Overlap(const KsDeviceRect& a, const KsDeviceRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The figure's band in the window: from its world's top to its bottom, across the window.
KsDeviceRect Band(CKsFigure& figure, int clientWidth)
{
    const CKsPoint offset = figure.GetWorldOffset();
    const CKsSize world = figure.GetWorldSize();
    // The offset lifts the world's zero above its lower edge: a world 3000 high with an offset of
    // 1000 runs from 2000 down to −1000. The ends are sorted afterwards because a band needs its
    // smaller device row first.
    const KsDevicePoint top = figure.WorldToView({0.0f, world.height - offset.y});
    const KsDevicePoint bottom = figure.WorldToView({0.0f, -offset.y});
    return {0, std::min(top.y, bottom.y), clientWidth, std::max(top.y, bottom.y)};
}

// Edges count as inside, which also lets a single point be tested as a rectangle without extent.
bool Inside(const KsDeviceRect& outer, const KsDeviceRect& r)
{
    return r.left >= outer.left && r.right <= outer.right && r.top >= outer.top && r.bottom <= outer.bottom;
}
}  // namespace

// In the window the texts keep their size while the zoom fits the beam to the window (at 254
// pixels per inch: some 13 by 8 cm and 40 by 30 cm): in a small window as in a large one, no value label reaches a title or another label, and every label and every
// point of a curve stays in its own figure, the downward values of the displacements too. The
// utilisation figures show only the upper half, their title over the curves; the first of them
// starts at 0.17 beside the axis's 0.00.
TEST_F(DiagramTest, TheWindowsDiagramsKeepTheirLabelsClearOfTheTitlesAndInsideTheirFigures)
{
    TwoSpans();
    ASSERT_EQ(Calculate() & 0x6, 0x6);
    const std::vector<float> utilisation = {0.17f, 0.12f, 0.1f, 0.2f, 0.35f, 0.45f, 0.4f, 0.3f, 0.5f, 0.81f};
    for (int span : {0, 1}) {
        CKsRecordList* sections = Sections(span);
        for (int j = 0; j < sections->GetCount(); ++j) {
            auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(j));
            // The second span is filled from its far end, so the picture is symmetric about the
            // middle support. With 11 sections, section 0 of the first span and section 10 of the
            // second get 0.17, while those past the tenth value keep 0.81.
            const std::size_t at = span == 0 ? std::min<std::size_t>(j, utilisation.size() - 1)
                                             : std::min<std::size_t>(sections->GetCount() - 1 - j, utilisation.size() - 1);
            // Extremes record 1, field 2, is what the utilisation figures below read. The
            // envelopes use record 0, so the planted values leave their rows alone.
            section->GetList(KsList::sectionExtremes)->GetRecord(1)->SetFieldFloat(utilisation[at], 2);
        }
    }
    struct Row {
        const char* name;
        bool utilisations;
        int width, height;
    } rows[] = {{"envelopes, a large window", false, 4000, 3000},
                {"envelopes, a small window", false, 1300, 800},
                {"utilisations, a large window", true, 4000, 3000},
                {"utilisations, a small window", true, 1300, 800}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.utilisations)
            CTKombKBSnittGrafView::SetFigureSetHook([&](CTKombKBSnittGrafView& view) {
                for (int title : {6907, 6908, 6909}) {
                    auto* figure = new CMinMaxFigure(5000.0f, 50000.0f, 500.0f, KsList::sectionExtremes, 1, 2, -1,
                                                     false, true, false, title);
                    view.AddFigure(figure);
                    figure->AttachDocument(&document);
                }
            });
        FakeDrawHost host;
        host.document = &document;
        host.width = row.width;
        host.height = row.height;
        CTKombKBSnittGrafView view(&host);
        // View and host refer to each other: the view is made with its host, and the host has to
        // know the view before UpdateNow can paint it.
        host.view = &view;
        view.SelectChangeView(nullptr);
        CTKombKBSnittGrafView::SetFigureSetHook(nullptr);
        ASSERT_GE(view.GetFigures().size(), 3u);
        // Drops what was recorded while the view was set up and then forces one full painting. Two
        // paintings in the record would make each text overlap its own copy.
        host.device.Clear();
        host.dirty = true;
        host.UpdateNow();
        const Shown shown = ReadBack(host.device);
        std::vector<std::string> titles;
        std::vector<KsDeviceRect> bands;
        for (CKsFigure* f : view.GetFigures()) {
            titles.push_back(KsStringTable::Load(dynamic_cast<CMinMaxFigure*>(f)->GetTitleId()));
            bands.push_back(Band(*f, row.width));
        }
        // The record does not tell which figure made a call, so any one band will do. A box lying
        // across the border of two bands fails, as no single band contains it.
        const auto inSomeBand = [&](const KsDeviceRect& r) {
            return std::any_of(bands.begin(), bands.end(), [&](const KsDeviceRect& b) { return Inside(b, r); });
        };
        int labels = 0;
        for (std::size_t i = 0; i < shown.texts.size(); ++i) {
            const Shown::Text& t = shown.texts[i];
            EXPECT_TRUE(inSomeBand(t.box)) << t.text << " at " << t.box.left << ", " << t.box.top;
            const bool title = std::find(titles.begin(), titles.end(), t.text) != titles.end();
            labels += title ? 0 : 1;
            // Starting at i + 1 compares each pair once and never a text with itself.
            for (std::size_t j = i + 1; j < shown.texts.size(); ++j)
                EXPECT_FALSE(Overlap(t.box, shown.texts[j].box)) << t.text << " over " << shown.texts[j].text;
        }
        // A curve labels at least its start and its end, hence two per figure. Without this an
        // empty picture would pass the overlap checks.
        EXPECT_GE(labels, 2 * static_cast<int>(bands.size())) << "the values are labelled";
        for (const KsDevicePoint& p : shown.points)
            EXPECT_TRUE(inSomeBand({p.x, p.y, p.x, p.y})) << p.x << ", " << p.y;
    }
}

// The window shows the beam, not the figures' whole world: the ruler over it runs from the
// beam's start to its end, within a step of the ruler, for a beam of 14.2 m and one of 41.2 m.
TEST_F(DiagramTest, TheWindowFitsTheBeamAcrossItsWidth)
{
    SetModulus(210000.0f);
    AddGeometry(1e8f, 2e7f, 5000.0f);
    // One load case and one combination serve both lengths; the loads are added to the case as the
    // spans arrive.
    CLastKBRec* load = AddLoadCase("A");
    AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    const std::vector<std::vector<float>> added = {{5800.0f, 4200.0f, 4200.0f}, {9000.0f, 9000.0f, 9000.0f}};
    float length = 0.0f;
    for (const std::vector<float>& spans : added) {
        for (float l : spans) {
            // Spans are appended, not replaced: the first round gives 5800 + 4200 + 4200 = 14200,
            // the second adds 27000 and reaches 41200. The load goes to index count − 1, the span
            // just appended, and the longer beam is calculated anew in each round.
            AppendSpan(l);
            AddLoad(load, CEnkLastKsRec::kindUniform, root->GetList(KsList::spans)->GetCount() - 1, 10.0f);
            length += l;
        }
        SCOPED_TRACE(length);
        ASSERT_NE(Calculate() & 0x2, 0);
        FakeDrawHost host;
        host.document = &document;
        host.width = 3600;
        host.height = 2400;
        CTKombKBSnittGrafView view(&host);
        host.view = &view;
        view.SelectChangeView(nullptr);
        ASSERT_FALSE(view.GetFigures().empty());
        CKsFigure& figure = *view.GetFigures().front();
        // The window's left and right edges are turned back into world positions: the beam must
        // begin within 1000 of the left one and end within 1000 of the right one.
        EXPECT_NEAR(figure.ViewToWorld({0, 0}).x, 0.0f, 1000.0f);
        EXPECT_NEAR(figure.ViewToWorld({host.width, 0}).x, length, 1000.0f);
    }
}

// The report ------------------------------------------------------------------------------------

namespace {
// The dump tool's listing of the report's printer file.
std::string Dump(CTovPrintFile& file)
{
    std::string text;
    // On failure the text is shown with the message, and what there is of it is still returned,
    // since the expectation does not stop the test.
    EXPECT_TRUE(KsPrint::Dump(*file.Target(), text)) << text;
    return text;
}

// The quoted texts of the listing's lines of the op, in order.
std::vector<std::string> Quoted(const std::string& dump, int op)
{
    std::vector<std::string> texts;
    std::istringstream lines(dump);
    // The space after the number keeps op 4 from also matching lines of op 40.
    const std::string prefix = std::to_string(op) + " ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        // Cuts from the first to the last quote, so quotes inside the text are kept. A line
        // without quotes or with a single one is skipped, while an empty pair yields an empty
        // text.
        const std::size_t open = line.find('"'), close = line.rfind('"');
        if (open != std::string::npos && close > open)
            texts.push_back(line.substr(open + 1, close - open - 1));
    }
    return texts;
}

std::vector<std::string> Lines(const std::string& dump, int op)
{
    std::vector<std::string> found;
    std::istringstream lines(dump);
    const std::string prefix = std::to_string(op) + " ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// Whether the texts appear in this order (others may stand between).
bool InOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted)
{
    auto it = all.begin();
    for (const std::string& w : wanted) {
        // A text matches when it contains the wanted one, with case respected: "Geometri" does not
        // match "Hovedgeometri". The search goes on behind the last match, so one text cannot
        // answer two wanted entries.
        it = std::find_if(it, all.end(), [&](const std::string& t) { return t.find(w) != std::string::npos; });
        if (it == all.end())
            return false;
        ++it;
    }
    return true;
}

bool Has(const std::vector<std::string>& all, const std::string& text)
{
    return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

class ReportTest : public DiagramTest {
protected:
    // The caller of GenerateReport owns the file, and the listing is taken before it is freed. If
    // there is no file the test is marked as failed and continues with an empty listing.
    std::string Report()
    {
        std::unique_ptr<CTovPrintFile> file(root->GetPrintSelection()->GenerateReport());
        EXPECT_NE(file, nullptr);
        return file ? Dump(*file) : std::string();
    }
    CStaBjeUtsRec* Print() { return root->GetPrintSelection(); }
    void Only(std::initializer_list<int> fields)
    {
        // Switches off all choices of the selection except the combination field, then turns on
        // those named. Choices belonging to single combinations are stored in their own records
        // and are not touched, so a test sets them separately.
        for (int f = 0; f < CStaBjeUtsRec::fieldCount; ++f)
            if (f != CStaBjeUtsRec::fieldCombination)
                Print()->SetFieldInt(0, f);
        for (int f : fields)
            Print()->SetFieldInt(1, f);
        // The envelopes' span tables too.
        for (int j = 0; j < Print()->GetSpanChoices()->GetCount(); ++j)
            Print()->GetSpanChoices()->GetRecord(j)->SetFieldInt(0, CFeltValgRec::fieldPrintSections);
    }
    // The ultimate envelopes' diagrams of the two spans, calculated, printed on the recording
    // device page by page: each page's calls.
    void OnEachPageOfTheUlsDiagrams(const std::function<void(const std::vector<KsRecordedCall>&)>& look)
    {
        TwoSpans({KsCalcType::ultimate});
        // Fatal assertions here leave only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(Calculate(), 0);
        Only({CStaBjeUtsRec::fieldUlsCurves});
        std::unique_ptr<CTovPrintFile> file(root->GetPrintSelection()->GenerateReport());
        ASSERT_NE(file, nullptr);
        CKsPrinter printer;
        ASSERT_TRUE(printer.Open(*file));
        RecordingDevice device;
        // Pages count from 1 and printing ends with the first page that is not printed. The limit
        // of 20 stops the loop if that never happens. Clearing after each page gives the callback
        // only that page's calls.
        for (int page = 1; page < 20 && printer.PrintPage(device, {page, false}) == CKsPrinter::PageResult::printed; ++page) {
            look(device.Calls());
            device.Clear();
        }
    }
    static constexpr int heading = KsPrint::opHeading;
};
}

TEST_F(ReportTest, HeadingsOfEachChoiceInOrder)
{
    TwoSpans();
    ASSERT_EQ(Calculate() & 0x6, 0x6);
    const std::string inputFigures = "Grafisk presentasjon av inndata";
    const std::string resultFigures = "Grafisk presentasjon av snittkrefter og nedbøyninger";
    const std::string signs = "Fortegnsregler";
    const std::string firstOrder = "Resultatene er beregnet etter 1. ordens teori.";

    // Defaults: input pictures, input, the envelopes' pictures and tables, the sign rules.
    std::string dump = Report();
    std::vector<std::string> headings = Quoted(dump, heading);
    EXPECT_TRUE(InOrder(headings, {inputFigures, "Lasttilfeller", "A", "B", "Geometri", "Hovedgeometri", "Laster",
                                   "Lasttilfeller", "Lastkombinasjoner", resultFigures, "Oppleggskrefter", signs}))
        << dump;
    EXPECT_FALSE(Has(headings, "Resultater for kombinasjon")) << "no combination is chosen by default";
    EXPECT_TRUE(Has(Quoted(dump, KsPrint::opText), firstOrder));
    EXPECT_EQ(Lines(dump, KsPrint::opPictureStart).size(), 2u + 1u + 1u + 3u + 3u)
        << "the two load cases, the geometry, the displacements and three diagrams of each limit state";
    // The envelopes' diagrams in their order: displacements, then the ultimate and the
    // serviceability forces.
    EXPECT_TRUE(InOrder(Quoted(dump, KsPrint::opTextOut),
                        {"Forskyvning fra bruksgrensekombinasjoner", "Vertikalt moment fra bruddgrensekombinasjoner",
                         "Vertikalt skjær fra bruddgrensekombinasjoner", "Normalkraft fra bruddgrensekombinasjoner",
                         "Vertikalt moment fra bruksgrensekombinasjoner", "Vertikalt skjær fra bruksgrensekombinasjoner",
                         "Normalkraft fra bruksgrensekombinasjoner"}));

    // Only "Figur Geometri": the geometry heading with the cross-sections, no main geometry table.
    Only({CStaBjeUtsRec::fieldGeometryFigure});
    headings = Quoted(Report(), heading);
    EXPECT_TRUE(InOrder(headings, {inputFigures, "Hovedgeometri", "Geometri", signs}));
    EXPECT_EQ(std::count_if(headings.begin(), headings.end(),
                            [](const std::string& h) { return h.find("Hovedgeometri") != std::string::npos; }),
              1)
        << "the picture's heading only";

    // A combination chosen: its heading, figure heading and order notes.
    Only({});
    // Choice 0 belongs to the first combination, "ULS". With everything else off, what remains in
    // the listing comes from this choice and from the fixed parts such as the sign rules.
    CKombValgRec* choice = Print()->GetCombinationChoice(0);
    ASSERT_NE(choice, nullptr);
    choice->SetFieldInt(1, CKombValgRec::fieldSectionCurves);
    choice->SetFieldInt(1, CKombValgRec::fieldReactions);
    dump = Report();
    headings = Quoted(dump, heading);
    EXPECT_TRUE(InOrder(headings, {"Resultater for kombinasjon: ULS", "Grafisk presentasjon av snittkrefter", signs}))
        << dump;
    EXPECT_EQ(Lines(dump, KsPrint::opPictureStart).size(), 3u) << "moment, shear and axial force of the combination";
    const std::vector<std::string> texts = Quoted(dump, KsPrint::opText);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), firstOrder), 2) << "after the figure heading and the table";
}

TEST_F(ReportTest, StatesAndCombinationsThatPrintNoResults)
{
    // A single support: no figure at all.
    SetModulus(210000.0f);
    std::string dump = Report();
    EXPECT_TRUE(Lines(dump, KsPrint::opPictureStart).empty());
    EXPECT_FALSE(Has(Quoted(dump, heading), "Fortegnsregler")) << "state 0: the input only";

    TwoSpans({KsCalcType::characteristic, KsCalcType::notCalculated});
    // Choice 1 belongs to the combination that is not calculated. All its prints are switched on,
    // through fields numbered in one unbroken run, so that its missing heading can only be due to
    // its type.
    CKombValgRec* av = Print()->GetCombinationChoice(1);
    for (int f = CKombValgRec::fieldSummary; f <= CKombValgRec::fieldDeflectionCurves; ++f)
        av->SetFieldInt(1, f);
    dump = Report();
    EXPECT_FALSE(Has(Quoted(dump, heading), "Fortegnsregler")) << "not calculated yet";
    EXPECT_EQ(Lines(dump, KsPrint::opPictureStart).size(), 3u) << "the two load cases and the geometry only";

    // The same choices are printed again after calculating, so the sign rules and diagrams that
    // now appear come from the new state.
    ASSERT_NE(Calculate(), 0);
    dump = Report();
    const std::vector<std::string> headings = Quoted(dump, heading);
    // Serviceability only: no ultimate tables or diagrams; the serviceability summary by field 10.
    EXPECT_FALSE(Has(headings, "Resultater for kombinasjon: Av")) << "a combination not calculated prints nothing";
    EXPECT_TRUE(Has(headings, "Fortegnsregler"));
    const std::vector<std::string> texts = Quoted(dump, KsPrint::opTextOut);
    EXPECT_FALSE(Has(texts, "bruddgrensekombinasjoner"));
    EXPECT_TRUE(Has(texts, "Vertikalt moment fra bruksgrensekombinasjoner"));
    EXPECT_TRUE(Has(texts, "Forskyvning fra bruksgrensekombinasjoner"));
}

TEST_F(ReportTest, SecondOrderAndBothPlanesChangeTheNotesSignRulesAndDiagrams)
{
    TwoSpans({KsCalcType::ultimate});
    ASSERT_NE(Calculate(), 0);
    Only({CStaBjeUtsRec::fieldUlsCurves});
    // The states differ from 0x6 by one bit each: 0x2000 changes the note to second order, and
    // 0x1000 adds the two horizontal diagrams and four sign rule texts, 3 + 2 = 5 and 7 + 4 = 11.
    struct Row {
        const char* name;
        int state;
        const char* note;
        std::size_t diagrams, signRules;
    } rows[] = {
        {"first order, vertical plane", 0x6, "1. ordens", 3, 7},
        {"second order", 0x2006, "2. ordens", 3, 7},
        {"both planes", 0x1006, "1. ordens", 5, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document.SetCalcState(row.state);
        const std::string dump = Report();
        const std::vector<std::string> texts = Quoted(dump, KsPrint::opText);
        EXPECT_TRUE(Has(texts, std::string("Resultatene er beregnet etter ") + row.note));
        EXPECT_EQ(Lines(dump, KsPrint::opPictureStart).size(), row.diagrams);
        // Counts the sign rule texts by how they begin; rfind with position 0 matches only at the
        // start of the text.
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
                      return t.rfind("Positiv", 0) == 0 || t.rfind("For horisontale", 0) == 0 ||
                             t.rfind("Her er", 0) == 0 || t.rfind("Ser vi", 0) == 0 || t.rfind("strekk i", 0) == 0;
                  })),
                  row.signRules);
    }
}

TEST_F(ReportTest, PicturesOfTheGeometryAndTheDiagramsTakeTheirWindows)
{
    TwoSpans({KsCalcType::ultimate});
    ASSERT_NE(Calculate(), 0);
    Only({CStaBjeUtsRec::fieldGeometryFigure, CStaBjeUtsRec::fieldUlsCurves});
    // Picture 0 is the geometry and 1 to 3 are the ultimate diagrams, in the order of the report.
    const std::vector<std::string> pictures = Lines(Report(), KsPrint::opPictureStart);
    ASSERT_EQ(pictures.size(), 4u);
    // The deferred flag (0x10 of 116) is the writer's and leaves the file: 100 is written.
    EXPECT_NE(pictures[0].find(" 0 375 40 0 0.000 1875.000 12000.000 2275.000 100"), std::string::npos) << pictures[0];
    for (std::size_t i = 1; i < pictures.size(); ++i)
        EXPECT_NE(pictures[i].find(" 0 350 40 40 0.000 2070.000 12000.000 3570.000 100"), std::string::npos)
            << pictures[i];
}

// On paper (the recording device, a pixel 1/10 mm) each diagram's title stands clear above the
// value labels of its curves: its lowest pixel above the top of the highest label (labels
// stand on their points, bottom-aligned; the title hangs from its point, top-aligned).
TEST_F(ReportTest, TheDiagramTitlesStandAboveTheirValueLabels)
{
    std::vector<std::string> titles;
    for (int id : KsDiagramText::ulsEnvelopeTitles)
        titles.push_back(KsStringTable::Load(id));
    int checked = 0;
    ASSERT_NO_FATAL_FAILURE(OnEachPageOfTheUlsDiagrams([&](const std::vector<KsRecordedCall>& calls) {
        // Starts afresh for each page. INT_MAX means that no value label has been seen yet, in
        // which case any title passes.
        int height = 0, align = 0, labelsTop = INT_MAX;
        for (const KsRecordedCall& call : calls) {
            // A font height may be given as a negative number, so its size is taken without the
            // sign.
            if (call.name == "SelectFont")
                height = std::abs(call.values[0]);
            else if (call.name == "SetTextAlign")
                align = call.values[0];
            else if (call.name == "TextOut" && std::find(titles.begin(), titles.end(), call.text) != titles.end()) {
                EXPECT_EQ(align & KsDraw::AlignBottom, 0) << "hangs from its point";
                // Rows grow downwards, so the title is above when its bottom is the smaller
                // number: with height 30, a title at 400 ends at 430, clear of a label anchored at
                // 500, whose top is 470.
                EXPECT_LT(call.values[1] + height, labelsTop) << call.text;
                ++checked;
                // The title closes its diagram, as the labels come before it in the record; the
                // next diagram on the page must not be measured against them.
                labelsTop = INT_MAX;
            } else if (call.name == "TextOut" && (align & KsDraw::AlignBottom) && !call.text.empty()
                       && call.text.find_first_not_of("-0123456789.,") == std::string::npos) {
                // A value label is bottom-aligned and consists only of digits, minus and decimal
                // signs. The smallest top is that of the highest label.
                labelsTop = std::min(labelsTop, call.values[1] - height);
            }
        }
    }));
    // Guards against a run in which no title was found and nothing compared.
    EXPECT_GE(checked, 2);
}

// On paper each value of a diagram stands on a white ground drawn over the hatching it would
// otherwise stand on: the text is drawn after the hatch lines, opaque, on white.
TEST_F(ReportTest, TheDiagramValuesStandOnWhiteOverTheHatching)
{
    int values = 0;
    ASSERT_NO_FATAL_FAILURE(OnEachPageOfTheUlsDiagrams([&](const std::vector<KsRecordedCall>& calls) {
        int mode = 0;
        unsigned ground = 0, colour = 0;
        // Set by the first line on the page and kept, so values are checked only once something
        // has been drawn that they could stand on.
        bool hatched = false;
        for (const KsRecordedCall& call : calls) {
            if (call.name == "SetTextColor")
                colour = static_cast<unsigned>(call.values[0]);
            else if (call.name == "SetBkMode")
                mode = call.values[0];
            else if (call.name == "SetBkColor")
                ground = static_cast<unsigned>(call.values[0]);
            else if (call.name == "LineTo")
                hatched = true;
            else if (call.name == "TextOut" && hatched && colour == KsBeamColours::Get(KsBeamColours::label)
                     && !call.text.empty() && call.text.find_first_not_of("-0123456789.,") == std::string::npos) {
                EXPECT_EQ(mode, KsDraw::BkOpaque) << call.text;
                // Only the three colour bytes are compared; the top byte of the colour value does
                // not matter.
                EXPECT_EQ(ground & 0xFFFFFFu, 0xFFFFFFu) << call.text;
                ++values;
            }
        }
    }));
    EXPECT_GE(values, 6);
}

TEST_F(ReportTest, AnOldFileGetsOneChoicePerCombination)
{
    TwoSpans();
    // Brings the selection into the state of a file from before version 611, which carries no
    // combination choices: they are removed, and the version check must then set both bits of
    // 0x18.
    Print()->RemoveAllCombinationChoices();
    document.SetFileVersion(610);
    int loadFlags = 0;
    ASSERT_TRUE(Print()->CheckVersion(loadFlags));
    EXPECT_EQ(loadFlags & 0x18, 0x18);
    EXPECT_FALSE(Print()->IsChildStored(Print()->GetCombinationChoices()));
    g_nOperationMode = ksModeReading;
    // Attached twice on purpose: the choices are made while reading, and the second call must find
    // them and add none, so two combinations give two choices and not four.
    Print()->OnAttach(true);
    Print()->OnAttach(true);
    g_nOperationMode = ksModeNone;
    ASSERT_EQ(Print()->GetCombinationChoices()->GetCount(), 2) << "once per combination";
    EXPECT_EQ(Print()->GetCombinationChoice(1)->GetCombination(), root->GetList(KsList::combinations)->GetRecord(1));
    document.SetFileVersion(611);
    // From version 611 on the list is part of the file, so it counts as stored; at 610 it did not.
    EXPECT_TRUE(Print()->IsChildStored(Print()->GetCombinationChoices()));
}

TEST_F(ReportTest, LoadPicturesOfAllCasesShareOneScale)
{
    TwoSpans({KsCalcType::ultimate});
    // Load pictures show input only, so nothing is calculated here.
    Only({CStaBjeUtsRec::fieldLoadFigures});
    const std::vector<std::string> pictures = Lines(Report(), KsPrint::opPictureStart);
    ASSERT_EQ(pictures.size(), 2u) << "one per load case with loads";
    // Case A at 10 kN/m and case B at 5 kN/m on the scale of the largest (k = 1000 / 10): A's band
    // is 10 k + 400 = 1400 high, B's 5 k + 400 = 900; printed at 4300 the world heights are
    // 4300 - 4200 + band = 1500 and 1000, drawn H x 400 / 4300 tenths of a millimetre high.
    std::vector<int> heights;
    // In the order of the load cases, A before B. The size check above keeps the index within
    // these two.
    const char* const worlds[] = {" 12000.000 1500.000 ", " 12000.000 1000.000 "};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string& line = pictures[i];
        EXPECT_NE(line.find(worlds[i]), std::string::npos) << line;
        std::istringstream in(line);
        std::string op, name;
        int width = 0, height = 0;
        in >> op >> name >> width >> height;
        heights.push_back(height);
        EXPECT_NE(line.find(" 40 0 0.000 100.000 12000.000 "), std::string::npos) << line;
    }
    // Multiplied before dividing, in whole numbers, so the fractions are dropped: 600000 / 4300
    // gives 139 and 400000 / 4300 gives 93.
    EXPECT_EQ(heights, (std::vector<int>{1500 * 400 / 4300, 1000 * 400 / 4300}));
}
