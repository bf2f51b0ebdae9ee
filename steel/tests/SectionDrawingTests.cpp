// Every shape drawn to scale from the published dimensions of one table row: the world window of
// its shape, an outline of b × h, the dimension texts in mm, and the angle's principal view
// turned by −alpha.
//
// Rows (EN 10365 / EN 10056-1 / EN 10055 / EN 10219 / EN 10210 dimensions, mm):
//   UNP 200  h 200, b 75, tw 8.5, tf 11.5, r 11.5, cy 20.1
//   UPE 200  h 200, b 80, tw 6, tf 11, r 13, cy 25.6
//   L 100 × 100 × 10  r 12, cy = cz 28.2, tan alpha 1.000
//   T 100    h = b 100, tf = tw 11, r 11, cz 27.4
//   SHS 100 × 100 × 5 (r 7.5), CHS 168.3 × 8, HE 200 B (200 × 200 × 9 × 15, r 18),
//   INP 200  h 200, b 90, tw 7.5, tf 11.3, r 7.5
// The hat is welded (h 300, bo 200 × 10, bu 400 × 20, tw 10): by hand its centroid lies
// (2000·5 + 8000·290 + 5400·145)/15400 = 202.1 mm below the top.

#include "ClientDCDrawing.h"
#include "RecordingDevice.h"
#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlHUPProfil.h"
#include "StlHattProfil.h"
#include "StlLProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// A window drawing that also keeps the world points of every outline (paths and circles).
class OutlineDrawing : public CClientDCDrawing {
public:
    using CClientDCDrawing::CClientDCDrawing;
    void BeginPath() override { m_inPath = true, CClientDCDrawing::BeginPath(); }
    void EndPath() override { m_inPath = false, CClientDCDrawing::EndPath(); }
    void MoveTo(float x, float y) override { keep(x, y), CClientDCDrawing::MoveTo(x, y); }
    void LineTo(float x, float y) override { keep(x, y), CClientDCDrawing::LineTo(x, y); }
    void Ellipse(float x1, float y1, float x2, float y2) override
    {
        ellipses.push_back({x2 - x1, y1 - y2});
        m_inPath = true, keep(x1, y1), keep(x2, y2), m_inPath = false;
        CClientDCDrawing::Ellipse(x1, y1, x2, y2);
    }
    float left = FLT_MAX, bottom = FLT_MAX, right = -FLT_MAX, top = -FLT_MAX;
    std::vector<CKsSize> ellipses;

private:
    void keep(float x, float y)
    {
        if (!m_inPath)
            return;
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
    bool m_inPath = false;
};

std::vector<std::string> Texts(const RecordingDevice& device)
{
    std::vector<std::string> texts;
    for (const KsRecordedCall& call : device.Calls("TextOut"))
        texts.push_back(call.text);
    return texts;
}

template <class Row>
std::unique_ptr<CStlProfil> MakeRow(const char* name, std::vector<std::pair<int, double>> millimetres)
{
    auto row = std::make_unique<Row>();
    row->SetFieldString(name, CProLibProfil::fieldName);
    for (auto [field, value] : millimetres)
        row->SetFieldFloat(static_cast<float>(value / 1000), field);
    return row;
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<CStlProfil>()> row;
    double left, below, width, height;   // the world window, mm
    double outlineLeft, outlineWidth, outlineHeight;
    std::vector<const char*> texts;
};

using I = CStlProfil_I;
using U = CStlProfil_U;
using L = CStlProfil_L;
using T = CStlProfil_T;
using H = CStlProfil_HATT;
using M = CStlUsymm_I_Profil;

std::vector<Case> Cases()
{
    return {
        // m = 20: max(cs + m, 3m) = 60 to the left, b + 60 + m wide, h + 5m high.
        {"UNP 200",
         [] { return MakeRow<CStlUNPProfil>("UNP 200", {{U::fieldH, 200}, {U::fieldB, 75}, {U::fieldTw, 8.5},
                                                         {U::fieldTf, 11.5}, {U::fieldR, 11.5}, {U::fieldCy, 20.1},
                                                         {U::fieldCs, 28.2}}); },
         60, 20, 155, 300, 0, 75, 200,
         {"h = 200", "b = 75", "tf = 11.5", "tw = 8.5", "cy = 20.1", "r = 11.5", "UNP 200", "Tp", "Sc"}},
        {"UPE 200",
         [] { return MakeRow<CStlProfil_U>("UPE 200", {{U::fieldH, 200}, {U::fieldB, 80}, {U::fieldTw, 6},
                                                        {U::fieldTf, 11}, {U::fieldR, 13}, {U::fieldCy, 25.6},
                                                        {U::fieldCs, 32.6}}); },
         60, 20, 160, 300, 0, 80, 200, {"h = 200", "b = 80", "tf = 11.0", "tw = 6.0", "cy = 25.6", "r = 13.0"}},
        // m = 10: 4m to the left, m below, b + 5m × h + 5m.
        {"L 100 x 100 x 10",
         [] {
             auto row = MakeRow<CStlProfil_L>("L 100x100x10", {{L::fieldH, 100}, {L::fieldB, 100}, {L::fieldT, 10},
                                                               {L::fieldR, 12}, {L::fieldCy, 28.2}, {L::fieldCz, 28.2}});
             row->SetFieldFloat(1.000f, L::fieldTanAlpha);
             return row;
         },
         40, 10, 150, 150, 0, 100, 100,
         {"h = 100", "b = 100", "t = 10.0", "cy = 28.2", "cz = 28.2", "r = 12.0", "U", "V", "Tp", "Sc"}},
        // Two angles: m = 0.1 max(2b, h) = 20, b + 4m to the left of the plane, 3b + 5m × h + 5m.
        {"2 * L 100 x 100 x 10",
         [] { return MakeRow<CStlDobbel_L_Profil>("2 * L100x100x10", {{L::fieldH, 100}, {L::fieldB, 100},
                                                                        {L::fieldT, 10}, {L::fieldR, 12},
                                                                        {L::fieldCy, 28.2}, {L::fieldCz, 28.2}}); },
         180, 20, 400, 200, -100, 200, 100, {"h = 100", "b = 100", "t = 10.0", "cz = 28.2", "r = 12.0"}},
        // m = 10: 4m to the left, m below, b + 5m × h + 4m.
        {"T 100",
         [] { return MakeRow<CStlProfil_T>("T 100", {{T::fieldH, 100}, {T::fieldB, 100}, {T::fieldTf, 11},
                                                      {T::fieldTw, 11}, {T::fieldR, 11}, {T::fieldCz, 27.4}}); },
         40, 10, 150, 140, 0, 100, 100, {"h = 100", "b = 100", "tf = 11.0", "tw = 11.0", "cz = 27.4", "r = 11.0"}},
        // The I's window, e = 20: 3e to the left, e below, b + 4e × h + 4e; sloped flange tips.
        {"INP 200",
         [] { return MakeRow<CStlINPProfil>("INP 200", {{I::fieldH, 200}, {I::fieldB, 90}, {I::fieldTf, 11.3},
                                                         {I::fieldTw, 7.5}, {I::fieldR, 7.5}}); },
         60, 20, 170, 280, 0, 90, 200, {"h = 200", "b = 90", "tf = 11.3", "tw = 7.5", "r = 7.5", "Tp", "Sc"}},
        // The I's window, e = 10: 3e to the left, e below, b + 4e × h + 4e.
        {"SHS 100 x 100 x 5",
         [] { return MakeRow<CStlProfil_HUP>("SHS 100x100x5", {{CStlProfil_HUP::fieldH, 100}, {CStlProfil_HUP::fieldB, 100},
                                                               {CStlProfil_HUP::fieldT, 5}, {CStlProfil_HUP::fieldR, 7.5}}); },
         30, 10, 140, 140, 0, 100, 100, {"h = 100", "b = 100", "t = 5.0", "Tp", "Sc"}},
        // m = 16.83: 3m to the left, m below, d + 4m × d + 2m.
        {"CHS 168.3 x 8",
         [] { return MakeRow<CStlProfil_Ror>("CHS 168.3x8", {{CStlProfil_Ror::fieldD, 168.3}, {CStlProfil_Ror::fieldT, 8}}); },
         50.49, 16.83, 235.62, 201.96, 0, 168.3, 168.3, {"d = 168.3", "t = 8.0", "Tp", "Sc"}},
        // HE 200 B as a built-up mono-symmetric I (cz = cs = h/2 by symmetry), e = 20: 5e to the
        // left, 2e below, bmax + 6e × h + 5e.
        {"HE 200 B built up",
         [] { return MakeRow<CStlUsymm_I_Profil>("HE 200 B", {{M::fieldH, 200}, {M::fieldBo, 200}, {M::fieldTfo, 15},
                                                               {M::fieldBu, 200}, {M::fieldTfu, 15}, {M::fieldTw, 9},
                                                               {M::fieldR, 18}, {M::fieldCz, 100}, {M::fieldCs, 100}}); },
         100, 40, 320, 300, 0, 200, 200,
         {"h = 200", "bo = 200", "bu = 200", "tfo = 15.0", "tfu = 15.0", "tw = 9.0", "cz = 100.0", "cs = 100.0",
          "r = 18.0"}},
        // The mono-symmetric I's window for bmax = 400, e = 40.
        {"hat",
         [] { return MakeRow<CStlProfil_HATT>("Hatt 300", {{H::fieldH, 300}, {H::fieldBo, 200}, {H::fieldTfo, 10},
                                                           {H::fieldBu, 400}, {H::fieldTfu, 20}, {H::fieldTw, 10},
                                                           {H::fieldCz, 202.1}}); },
         200, 80, 640, 500, 0, 400, 300,
         {"h = 300", "bo = 200", "bu = 400", "tfo = 10.0", "tfu = 20.0", "tw = 10.0", "cz = 202.1"}},
    };
}
}  // namespace

TEST(SectionDrawing, EveryShapeIsDrawnInItsWindowToScaleWithItsDimensions)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CStlProfil> row = c.row();
        EXPECT_TRUE(row->HasDrawing());
        RecordingDevice device(100, 100, 1000, 1000);
        const KsLogPen pen = device.Pen();
        const KsLogBrush brush = device.Brush();
        const KsColorRef textColour = device.TextColor();
        OutlineDrawing drawing(&device, false);
        row->Draw(&drawing, 0);

        CKsPoint origin;
        drawing.GetOrigin(origin);
        EXPECT_NEAR(origin.x * 1000, c.left, 0.01);
        EXPECT_NEAR(origin.y * 1000, c.below, 0.01);
        EXPECT_NEAR(drawing.WorldSize().width * 1000, c.width, 0.01);
        EXPECT_NEAR(drawing.WorldSize().height * 1000, c.height, 0.01);

        EXPECT_NEAR(drawing.left * 1000, c.outlineLeft, 0.01);
        EXPECT_NEAR(drawing.bottom * 1000, 0, 0.01);
        EXPECT_NEAR((drawing.right - drawing.left) * 1000, c.outlineWidth, 0.01);
        EXPECT_NEAR((drawing.top - drawing.bottom) * 1000, c.outlineHeight, 0.01);

        const std::vector<std::string> texts = Texts(device);
        for (const char* expected : c.texts)
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;

        EXPECT_EQ(device.Pen().colour, pen.colour);
        EXPECT_EQ(device.Brush().colour, brush.colour);
        EXPECT_EQ(device.TextColor(), textColour);
    }
}

// The tube's two circles, and the hat's two webs each with its thickness.
TEST(SectionDrawing, TheTubeIsTwoCirclesAndTheHatShowsBothWebs)
{
    for (const Case& c : Cases()) {
        if (std::string(c.name) != "CHS 168.3 x 8" && std::string(c.name) != "hat")
            continue;
        SCOPED_TRACE(c.name);
        RecordingDevice device(100, 100, 1000, 1000);
        OutlineDrawing drawing(&device, false);
        c.row()->Draw(&drawing, 0);
        if (c.name[0] == 'C') {
            ASSERT_EQ(drawing.ellipses.size(), 2u);
            EXPECT_NEAR(drawing.ellipses[0].width * 1000, 168.3, 0.01);
            EXPECT_NEAR(drawing.ellipses[1].width * 1000, 168.3 - 2 * 8, 0.01);
            EXPECT_NEAR(drawing.ellipses[1].height * 1000, 168.3 - 2 * 8, 0.01);
        } else {
            const std::vector<std::string> texts = Texts(device);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "tw = 10.0"), 2);
        }
    }
}

// In its principal view the angle is turned by −alpha about the heel (tan alpha = 1 for equal
// legs): the horizontal leg's tip goes down to −b sin alpha, the vertical leg's top stays at
// h cos alpha, and the window frames the turned section.
TEST(SectionDrawing, TheAngleInItsPrincipalAxesIsTurnedByMinusAlpha)
{
    const std::vector<Case> cases = Cases();
    const auto angle = std::find_if(cases.begin(), cases.end(), [](const Case& c) { return c.name[0] == 'L'; });
    ASSERT_NE(angle, cases.end());
    auto row = angle->row();
    const double alpha = std::atan(1.000), m = 10, b = 100, h = 100;
    EXPECT_NEAR(std::atan(row->GetFieldFloat(CStlProfil_L::fieldTanAlpha)), alpha, 1e-6);
    RecordingDevice device(100, 100, 1000, 1000);
    OutlineDrawing drawing(&device, false);
    row->Draw(&drawing, 1);

    EXPECT_NEAR(drawing.bottom * 1000, -b * std::sin(alpha), 0.01);
    EXPECT_NEAR(drawing.top * 1000, h * std::cos(alpha), 0.01);
    EXPECT_NEAR(drawing.left * 1000, 0, 0.01);
    CKsPoint origin;
    drawing.GetOrigin(origin);
    EXPECT_NEAR(origin.x * 1000, 3 * m * std::cos(alpha) + m, 0.01);
    EXPECT_NEAR(origin.y * 1000, b * std::sin(alpha) + m, 0.01);

    // Flag 0 keeps the table's axes.
    RecordingDevice plainDevice(100, 100, 1000, 1000);
    OutlineDrawing plain(&plainDevice, false);
    row->Draw(&plain, 0);
    EXPECT_NEAR(plain.bottom, 0, 1e-6);
}

// The general section has no dimensions: no drawing, and Draw leaves the device untouched.
TEST(SectionDrawing, TheGeneralSectionDrawsNothing)
{
    CStlProfil_GEN general;
    EXPECT_FALSE(general.HasDrawing());
    RecordingDevice device(100, 100, 1000, 1000);
    CClientDCDrawing drawing(&device, false);
    const std::size_t before = device.Calls().size();
    general.Draw(&drawing, 0);
    EXPECT_EQ(device.Calls().size(), before);
}
