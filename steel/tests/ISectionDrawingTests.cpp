// The I section drawn to scale: an IPE 300 (h 300, b 150, tf 10.7, tw 7.1, r 15 mm, the
// published dimensions) keeps its proportions on the device, carries its dimensions in mm and
// leaves the device as it found it.

#include "ClientDCDrawing.h"
#include "KsDrawConstants.h"
#include "RecordingDevice.h"
#include "StlIProfil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

// The device extent of the outline: the points of the path between BeginPath and EndPath.
Box OutlineBox(const RecordingDevice& device)
{
    Box box;
    bool inPath = false;
    for (const KsRecordedCall& call : device.Calls()) {
        if (call.name == "BeginPath")
            inPath = true;
        else if (call.name == "EndPath")
            break;
        else if (inPath && (call.name == "MoveTo" || call.name == "LineTo")) {
            box.left = std::min(box.left, call.values[0]);
            box.right = std::max(box.right, call.values[0]);
            box.top = std::min(box.top, call.values[1]);
            box.bottom = std::max(box.bottom, call.values[1]);
        }
    }
    return box;
}

std::vector<std::string> Texts(const RecordingDevice& device)
{
    std::vector<std::string> texts;
    for (const KsRecordedCall& call : device.Calls())
        if (call.name == "TextOut")
            texts.push_back(call.text);
    return texts;
}
}

TEST(ISectionDrawing, AnIpe300IsDrawnToScaleWithItsDimensionsInMillimetres)
{
    RecordingDevice device(100, 100, 1000, 1000);
    const KsLogPen pen = device.Pen();
    const KsLogBrush brush = device.Brush();
    const KsColorRef textColour = device.TextColor();
    CClientDCDrawing drawing(&device, false);
    CStlProfil_I::SetupSectionDrawing(&drawing, 0.300f, 0.150f);
    CStlProfil_I::DrawSection(&drawing, 0.300f, 0.150f, 0.0107f, 0.0071f, 0.015f, "IPE 300");

    const Box box = OutlineBox(device);
    const double width = box.right - box.left, height = box.bottom - box.top;
    ASSERT_GT(width, 0);
    EXPECT_NEAR(height / width, 300.0 / 150.0, 0.02) << "drawn to scale";
    // The outline path is stroked and filled as one.
    const auto& calls = device.Calls();
    const auto end = std::find_if(calls.begin(), calls.end(), [](const KsRecordedCall& c) { return c.name == "EndPath"; });
    ASSERT_NE(end, calls.end());
    EXPECT_EQ((end + 1)->name, "StrokeAndFillPath");

    const std::vector<std::string> texts = Texts(device);
    for (const char* expected : {"h = 300", "tf = 10.7", "b = 150", "tw = 7.1", "r = 15.0", "IPE 300", "Tp", "Sc"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "tf = 10.7"), 2) << "bottom and top flange";

    // Pens, brush and text colour are back.
    EXPECT_EQ(device.Pen().colour, pen.colour);
    EXPECT_EQ(device.Pen().width, pen.width);
    EXPECT_EQ(device.Brush().colour, brush.colour);
    EXPECT_EQ(device.TextColor(), textColour);
}

// The radius's label stands level in the free corner it names, right of the web and below the top
// flange, reaching away from them (left-top aligned); along its leader it ran upside down over the
// fillet and the flange.
TEST(ISectionDrawing, TheRadiusLabelStandsLevelClearOfTheOutline)
{
    RecordingDevice device(100, 100, 1000, 1000);
    CClientDCDrawing drawing(&device, false);
    CStlProfil_I::SetupSectionDrawing(&drawing, 0.300f, 0.150f);
    CStlProfil_I::DrawSection(&drawing, 0.300f, 0.150f, 0.0107f, 0.0071f, 0.015f, "IPE 300");
    const Box box = OutlineBox(device);
    const double scale = (box.right - box.left) / 0.150;   // pixels per metre
    const double webRight = box.left + (0.150 + 0.0071) / 2 * scale;
    const double flangeUnderside = box.top + 0.0107 * scale;

    int escapement = -1, align = -1;
    bool found = false;
    for (const KsRecordedCall& call : device.Calls()) {
        if (call.name == "SelectFont")
            escapement = call.values[2];
        else if (call.name == "SetTextAlign")
            align = call.values[0];
        else if (call.name == "TextOut" && call.text == "r = 15.0") {
            found = true;
            EXPECT_EQ(escapement, 0) << "level";
            EXPECT_EQ(align, KsDraw::AlignLeft | KsDraw::AlignTop);
            EXPECT_GT(call.values[0], webRight);
            EXPECT_GT(call.values[1], flangeUnderside);
        }
    }
    EXPECT_TRUE(found);
}

TEST(ISectionDrawing, ARowWithoutRadiusHasNoRadiusTextAndAThickFlangeIsLimited)
{
    RecordingDevice device(100, 100, 1000, 1000);
    CClientDCDrawing drawing(&device, false);
    CStlProfil_I row;
    row.SetFieldFloat(0.2f, CStlProfil_I::fieldH);
    row.SetFieldFloat(0.2f, CStlProfil_I::fieldB);
    row.SetFieldFloat(0.15f, CStlProfil_I::fieldTf);   // more than h/2
    row.SetFieldFloat(0.01f, CStlProfil_I::fieldTw);
    row.Draw(&drawing, 0);
    const std::vector<std::string> texts = Texts(device);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("r =", 0) == 0; }), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "tf = 100.0"), 2) << "tf limited to h/2";
}
