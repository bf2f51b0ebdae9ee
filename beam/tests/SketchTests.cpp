// The explanatory sketches of the beam input on the recording device: which elements the focused
// column puts in the highlight colour, the column view's sketch by column type, and the column
// sketch's two windows in wide and tall panes.
#include "BeamSketches.h"
#include "ClientDCDrawing.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr KsColorRef highlight = 0x00FF00FF;

// What a sketch drew in the highlight colour: the texts and the number of strokes.
struct Highlighted {
    std::vector<std::string> texts;
    int strokes = 0;
};

class SketchTest : public ::testing::Test {
protected:
    void SetUp() override { CTegneInfo::SetColourSource([](int) { return highlight; }); }
    void TearDown() override { CTegneInfo::SetColourSource(nullptr); }

    static Highlighted Draw(CTegneInfo& sketch, int control, int column, int width = 400, int height = 400)
    {
        sketch.SetControlId(control);
        sketch.SetSubId(column);
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        device.Clear();
        sketch.Draw(drawing, width, height);
        Highlighted h;
        KsColorRef pen = 0, text = 0;
        for (const KsRecordedCall& c : device.Calls()) {
            if (c.name == "SelectPen")
                pen = static_cast<KsColorRef>(c.values[2]);
            else if (c.name == "SetTextColor")
                text = static_cast<KsColorRef>(c.values[0]);
            else if (c.name == "TextOut" && text == highlight)
                h.texts.push_back(c.text);
            else if ((c.name == "LineTo" || c.name == "Polyline" || c.name == "Polygon") && pen == highlight)
                ++h.strokes;
        }
        return h;
    }
};
}

TEST_F(SketchTest, TheFocusedColumnHighlightsOnlyItsElement)
{
    CHovedGeomTegneInfo sketch;
    struct Row {
        int table, column;
        std::vector<std::string> texts;
        bool strokes;
    } rows[] = {
        {2001, 1036, {"L"}, true},
        {2000, 1056, {"X"}, true},
        {2000, 1060, {"Xb"}, true},
        {2000, 1064, {"Avvik"}, true},
        {2001, 1084, {"S"}, true},
        {2000, 1096, {}, true},
        {2001, 1072, {}, true},
        {2001, 9999, {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.column);
        const Highlighted h = Draw(sketch, row.table, row.column);
        EXPECT_EQ(h.texts, row.texts);
        EXPECT_EQ(h.strokes > 0, row.strokes);
    }
    // The section's type and its two identification columns share one arrow element.
    const int shared = Draw(sketch, 2001, 1072).strokes;
    EXPECT_EQ(Draw(sketch, 2001, 1080).strokes, shared);
    EXPECT_EQ(Draw(sketch, 2001, 1694).strokes, shared);
    EXPECT_EQ(shared, Draw(sketch, 2000, 1100).strokes) << "the same line with two arrows as a column's";
}

TEST_F(SketchTest, EveryFormOfTheBeamFindsItsSketch)
{
    for (int id : {201, 229, 230, 236})
        EXPECT_NE(dynamic_cast<CHovedGeomTegneInfo*>(KsCreateBeamSketch(id).get()), nullptr) << id;
    EXPECT_NE(dynamic_cast<CHovedLastTegneInfo*>(KsCreateBeamSketch(208).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHovedLastTegneInfo*>(KsCreateBeamSketch(228).get()), nullptr);
    EXPECT_NE(dynamic_cast<CForskyvningerTegneInfo*>(KsCreateBeamSketch(213).get()), nullptr);
    EXPECT_NE(dynamic_cast<COpplKrefterTegneInfo*>(KsCreateBeamSketch(214).get()), nullptr);
    EXPECT_NE(dynamic_cast<CKrefterTegneInfo*>(KsCreateBeamSketch(216).get()), nullptr);
    EXPECT_NE(dynamic_cast<CKrefterTegneInfo*>(KsCreateBeamSketch(217).get()), nullptr);
    EXPECT_NE(dynamic_cast<CAvsnittTegneInfo*>(KsCreateBeamSketch(235).get()), nullptr);
    EXPECT_EQ(KsCreateBeamSketch(203), nullptr) << "the column view holds its own";

    // Each labelled element of the others by its table and column.
    struct Row {
        int form, table, column;
        std::vector<std::string> texts;
    } rows[] = {
        {217, 2006, 1488, {"x"}}, {216, 2005, 1428, {"M"}}, {217, 2006, 1512, {"V"}},
        {213, 2003, 1376, {"fvmax"}}, {213, 2003, 1380, {"fvmin"}}, {214, 2004, 1328, {"N"}},
        {214, 2004, 1336, {"M"}}, {208, 2012, 1140, {"q1/P/M"}}, {208, 2012, 1148, {"x2"}},
        {235, 1950, 1244, {"x1"}}, {235, 1950, 1248, {"x2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.form) + "/" + std::to_string(row.column));
        std::unique_ptr<CTegneInfo> sketch = KsCreateBeamSketch(row.form);
        EXPECT_EQ(Draw(*sketch, row.table, row.column).texts, row.texts);
    }
}

TEST_F(SketchTest, TheColumnTypeChoosesTheColumnSketch)
{
    KsColumnSketches sketches;
    EXPECT_NE(dynamic_cast<CBetbjTegneInfoRSGeom*>(sketches.Select("Rektangulær")), nullptr);
    EXPECT_EQ(Draw(*sketches.Current(), 1722, -1).texts, std::vector<std::string>{"b"});
    EXPECT_EQ(Draw(*sketches.Current(), 1718, -1).texts, std::vector<std::string>{"h"});
    EXPECT_NE(dynamic_cast<CBetbjTegneInfoSSGeom*>(sketches.Select("Sirkulær")), nullptr);
    EXPECT_EQ(Draw(*sketches.Current(), 1730, -1).texts, std::vector<std::string>{"dy"});
    EXPECT_EQ(Draw(*sketches.Current(), 1734, -1).texts, std::vector<std::string>{"di"});
    for (const char* plain : {"Vegg", "Generell"}) {
        CTegneInfo* sketch = sketches.Select(plain);
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        device.Clear();
        sketch->Draw(drawing, 400, 400);
        EXPECT_TRUE(device.Calls().empty()) << plain << ": the sketch row stays empty";
    }
}

TEST_F(SketchTest, AColumnSketchStandsSideBySideWhenWideAndStackedWhenTall)
{
    // The sketch drawn into a printer file: the world window and the label points in world units.
    auto windows = [](int width, int height) {
        CBetbjTegneInfoRSGeom sketch;
        CTovPrintFile file;
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        EXPECT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        sketch.Draw(file, width, height);
        file.EndPicture();
        file.Finish();
        std::string dump;
        KsPrint::Dump(*file.Target(), dump);
        std::vector<std::string> lines;
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("32 ", 0) == 0)
                lines.push_back(line.substr(line.find(' ', 3) + 1));
        return lines;
    };
    // The deferred bit (0x10 of 52) leaves the file as 36.
    EXPECT_EQ(windows(400, 200), std::vector<std::string>{"1000 500 40 40 480.000 80.000 800.000 400.000 36"});
    EXPECT_EQ(windows(200, 400), std::vector<std::string>{"500 1000 40 40 80.000 80.000 400.000 800.000 36"});
    EXPECT_EQ(windows(300, 300), windows(400, 200)) << "a square pane counts as wide";
}
