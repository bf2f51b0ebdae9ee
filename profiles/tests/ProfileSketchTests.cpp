// The shapes' explanatory sketches on a recording device: the I's outline and its dimensions in
// order, the focused field's dimension alone highlighted, the layout of wide, tall and square
// pictures, the channel's shear centre left of its web, and the device left as it was found.

#include "ClientDCDrawing.h"
#include "ProfileSketches.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr KsColorRef red = 0x0000FF;  // the highlight colour without an application's table

struct Drawn {
    RecordingDevice device;
    CClientDCDrawing drawing;
    Drawn(int width, int height) : device(width / 4, height / 4, width, height), drawing(&device, false) {}
    KsDevicePoint At(float x, float y) { return {drawing.MapX(x), drawing.MapY(y)}; }
};

std::vector<std::string> Texts(const RecordingDevice& device)
{
    std::vector<std::string> texts;
    for (const KsRecordedCall& call : device.Calls())
        if (call.name == "TextOut")
            texts.push_back(call.text);
    return texts;
}
}

TEST(ProfileSketch, TheISectionIsOnePolygonOfThirteenPointsWithItsFiveDimensionsInOrder)
{
    Drawn d(1000, 500);
    CStalProfil_I_Tegneinfo sketch;
    sketch.Draw(d.drawing, 1000, 500);
    const std::vector<KsRecordedCall> polygons = d.device.Calls("Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    const float x0 = -500, y0 = 0;
    const float points[13][2] = {{0, 0},     {300, 0},   {300, 30}, {165, 30}, {165, 270}, {300, 270}, {300, 300},
                                 {0, 300},   {0, 270},   {135, 270}, {135, 30}, {0, 30},   {0, 0}};
    ASSERT_EQ(polygons[0].values.size(), 26u);
    for (int i = 0; i < 13; ++i) {
        const KsDevicePoint p = d.At(x0 + points[i][0], y0 + points[i][1]);
        EXPECT_EQ(polygons[0].values[2 * i], p.x) << "point " << i;
        EXPECT_EQ(polygons[0].values[2 * i + 1], p.y) << "point " << i;
    }
    // h, both tf lines, b, tw, then the fillet's leader.
    EXPECT_EQ(Texts(d.device), (std::vector<std::string>{"h", "tf", "tf", "b", "tw", "Rd"}));
}

TEST(ProfileSketch, TheFocusedFieldsDimensionAloneIsHighlighted)
{
    struct Case {
        int control;
        std::vector<std::string> highlighted;
    };
    const Case cases[] = {
        {21128, {"tf", "tf"}},  // both flange lines and their labels
        {21120, {"h"}},
        {21140, {}},            // Iy has no dimension line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Drawn d(1000, 500);
        CStalProfil_I_Tegneinfo sketch;
        sketch.SetControlId(c.control);
        sketch.Draw(d.drawing, 1000, 500);
        // The label of each text drawn while the pen is the width-2 red pen.
        std::vector<std::string> highlighted;
        KsLogPen pen;
        KsColorRef text = 0;
        for (const KsRecordedCall& call : d.device.Calls()) {
            if (call.name == "SelectPen")
                pen = KsLogPen{call.values[0], call.values[1], static_cast<KsColorRef>(call.values[2])};
            if (call.name == "SetTextColor")
                text = static_cast<KsColorRef>(call.values[0]);
            if (call.name == "TextOut" && pen.colour == red && text == red) {
                EXPECT_GT(pen.width, 1) << "a wider pen";
                highlighted.push_back(call.text);
            }
        }
        EXPECT_EQ(highlighted, c.highlighted);
        EXPECT_FALSE(sketch.IsHighlighting()) << "the drawing ends unhighlighted";
    }
}

TEST(ProfileSketch, AWideOrSquarePictureHasTheSectionLeftANarrowOneAbove)
{
    struct Case {
        int width, height;
        bool sectionLeft;
    };
    for (const Case& c : {Case{1000, 500, true}, Case{400, 400, true}, Case{300, 900, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Drawn d(c.width, c.height);
        CStalProfil_I_Tegneinfo sketch;
        sketch.Draw(d.drawing, c.width, c.height);
        const KsRecordedCall polygon = d.device.Calls("Polygon").at(0);
        const KsDevicePoint elevation = d.At(0, 0);
        if (c.sectionLeft) {
            EXPECT_LT(polygon.values[0], elevation.x) << "section left of the elevation";
            EXPECT_EQ(polygon.values[1], elevation.y) << "on the same base line";
        } else {
            EXPECT_EQ(polygon.values[0], elevation.x) << "section straight above the elevation";
            EXPECT_LT(polygon.values[1], elevation.y);
        }
    }
}

TEST(ProfileSketch, TheChannelsShearCentreCrossIsLeftOfItsWebAndTheDeviceIsRestored)
{
    Drawn d(1000, 500);
    const KsLogPen pen = d.device.Pen();
    const KsLogBrush brush = d.device.Brush();
    const KsColorRef text = d.device.TextColor();
    CStalProfil_U_Tegneinfo sketch;
    sketch.Draw(d.drawing, 1000, 500);
    // The cross of two 40-unit strokes through (-100, 150) of the section.
    const float x = -500 - 100, y = 150;
    bool horizontal = false, vertical = false;
    const auto& calls = d.device.Calls();
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        if (calls[i].name != "MoveTo" || calls[i + 1].name != "LineTo")
            continue;
        const KsDevicePoint a{calls[i].values[0], calls[i].values[1]}, b{calls[i + 1].values[0], calls[i + 1].values[1]};
        if (a.x == d.At(x - 20, y).x && a.y == d.At(x - 20, y).y && b.x == d.At(x + 20, y).x)
            horizontal = true;
        if (a.x == d.At(x, y - 20).x && a.y == d.At(x, y - 20).y && b.y == d.At(x, y + 20).y)
            vertical = true;
    }
    EXPECT_TRUE(horizontal);
    EXPECT_TRUE(vertical);
    EXPECT_EQ(d.device.Pen(), pen);
    EXPECT_EQ(d.device.Brush(), brush);
    EXPECT_EQ(d.device.TextColor(), text);
}
