// The support and load symbols in world mm, against the shapes' own measures.

#include "BeamEditorFixture.h"
#include "EnkLastKsRec.h"
#include "WorldRecorder.h"

namespace {
using Stroke = std::vector<float>;

class SymbolTest : public BeamEditorTest {
protected:
    // The strokes and polygons the support's symbol draws.
    WorldRecorder& DrawSupport(int index)
    {
        recorder.calls.clear();
        Beam().GetSupportFigObj(index)->Draw(&recorder);
        return recorder;
    }
    RecordingDevice device;
    WorldRecorder recorder{&device};
};
}

TEST_F(SymbolTest, FixedEndsHatchOutwardAndAColumnPairReachesHalfTheBeamDepth)
{
    Open({6000, 4000});
    SetSupport(0, KsSupportKind::fixedEnd);
    SetSupport(2, KsSupportKind::fixedEnd);
    Beam().Rebuild();
    // First support: wall (0, −300)–(0, 150), five strokes from (−100, 37.5)–(0, 112.5) 75 apart.
    std::vector<Stroke> first = {{0, -300, 0, 150}};
    for (int i = 0; i < 5; ++i)
        first.push_back({-100, 37.5f - 75 * i, 0, 112.5f - 75 * i});
    EXPECT_EQ(DrawSupport(0).Strokes(), first);
    // The last support is hatched on its right.
    std::vector<Stroke> last = {{10000, -300, 10000, 150}};
    for (int i = 0; i < 5; ++i)
        last.push_back({10100, 37.5f - 75 * i, 10000, 112.5f - 75 * i});
    EXPECT_EQ(DrawSupport(2).Strokes(), last);
    // Kind 5 at the last support: the column above comes down to y = −75 on its right (half the
    // beam depth, where there is no span), to the top of the beam (0) on its left.
    SetSupport(2, KsSupportKind::columnBoth);
    const std::vector<WorldCall> polygons = DrawSupport(2).Of("Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[1].values,
              (std::vector<float>{10000, -75, 10075, -75, 10075, 400, 9925, 400, 9925, 0, 10000, 0}));
    // The column below hangs from the beam's bottom edge, up to half the depth on its left.
    EXPECT_EQ(polygons[0].values,
              (std::vector<float>{10000, -150, 10000, -75, 10075, -75, 10075, -550, 9925, -550, 9925, -150, 10000, -150}));
}

TEST_F(SymbolTest, AFreeEndShowsNothingButIsHitAndASpringHasNoSymbol)
{
    Open({6000, 4000});
    SetSupport(2, KsSupportKind::freeEnd);
    SetSupport(1, KsSupportKind::spring);
    Paint();
    EXPECT_EQ(Beam().GetSupportFigObj(1)->GetDrawObjectCount(), 0);
    CKsDrawObject* freeEnd = Beam().GetSupportFigObj(2)->GetDrawObjectAt(0);
    ASSERT_NE(freeEnd, nullptr);
    // Hit by its x-range whatever the y.
    EXPECT_EQ(Beam().FindObjectAt(At(Beam(), 10000, 300)), freeEnd);
    // Its outline is drawn with the null pen.
    device.Clear();
    DrawSupport(2);
    EXPECT_EQ(device.Calls("SelectPen").front().values.front(), 5);
}

namespace {
class LoadTest : public BeamEditorTest {
protected:
    void SetUp() override
    {
        BeamEditorTest::SetUp();
        Open({6000, 4000});
        loadCase = AddLoadCase("G");
        view.SelectChangeView(loadCase);
        Paint();
    }
    CKsRecord* Trapezoid(float x1, float extent, float q1, float q2)
    {
        CKsRecord* load = AddLoad(loadCase, CEnkLastKsRec::kindTrapezoid, 0, q1, x1);
        load->SetFieldFloat(extent, CEnkLastKsRec::fieldExtent);
        load->SetFieldFloat(q2, CEnkLastKsRec::fieldValue2);
        Loads().Rebuild();
        return load;
    }
    WorldRecorder& DrawLoad(int row)
    {
        recorder.calls.clear();
        Loads().GetSymbol(row)->DrawShape(&recorder);
        return recorder;
    }
    CLastKBRec* loadCase = nullptr;
    RecordingDevice device;
    WorldRecorder recorder{&device};
};
}

TEST_F(LoadTest, ATrapezoidOfOppositeSignsCrossesItsBaseAtTwoThirds)
{
    Trapezoid(0, 1500, 10, -5);
    // The arrows of the two parts meet where the outline crosses the base: x = 1500 × 10 / 15.
    std::vector<float> xs;
    for (const WorldCall& a : DrawLoad(0).Of("Arrow"))
        xs.push_back(a.values[0]);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(xs.front(), 0.0f);
    const float crossing = 1000.0f;
    EXPECT_TRUE(std::find(xs.begin(), xs.end(), crossing) == xs.end());   // no arrow of height 0
    // The first part's inner arrows step 1000 / 4 up to the crossing, the second part starts there.
    EXPECT_EQ(xs, (std::vector<float>{0, 250, 500, 750, 1500}));
}

TEST_F(LoadTest, InnerArrowsByExtent)
{
    struct Row {
        float extent;
        int inner;
    } rows[] = {{1000, 3}, {500, 0}, {2000, 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.extent);
        loadCase->GetLoads()->RemoveAll();
        Trapezoid(0, r.extent, 10, 10);
        const int arrows = static_cast<int>(DrawLoad(0).Of("Arrow").size());
        EXPECT_EQ(arrows - 2, r.inner);
    }
}

TEST_F(LoadTest, BandsOfAUniformLoadAndAPointLoad)
{
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10);
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 1, 20, 1000);
    Loads().Rebuild();
    EXPECT_EQ(Loads().GetScale(), 50.0f);
    EXPECT_EQ(Loads().GetUniformBase(), 0.0f);
    EXPECT_EQ(Loads().GetTrapezoidBase(), 900.0f);
    EXPECT_EQ(Loads().GetPointBase(), 900.0f);
    EXPECT_EQ(Loads().GetTotalHeight(), 2300.0f);
    // The point load's arrow: from 1000 (20 × 50) above its band down to it, at 6000 + 1000.
    const std::vector<WorldCall> arrows = DrawLoad(1).Of("Arrow");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].values, (std::vector<float>{7000, 1900, 7000, 900}));
}

TEST_F(LoadTest, LoadsOfZeroIntensityLayOutFlatAndDrawNothing)
{
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 0, 100);
    Loads().Rebuild();
    EXPECT_EQ(Loads().GetScale(), 0.0f);
    EXPECT_EQ(Loads().GetTotalHeight(), 0.0f);
    EXPECT_TRUE(DrawLoad(0).calls.empty());
}
