// The section geometries of a design document: a profile chosen for a geometry, the section
// values the statics take from it by the rotation, and the standard flag.

#include "VertraFixture.h"

#include "BeamFigure.h"
#include "ClientDCDrawing.h"
#include "DesignJob.h"
#include "StalBjelkStavElem.h"
#include "StavKsElem.h"
#include "KsArchive.h"
#include "KsDataObject.h"
#include "KsModelIds.h"
#include "KsUndo.h"
#include "ProfileLibraryRoot.h"
#include "RecordingDevice.h"
#include "VertraModel.h"
#include "KsRecordList.h"
#include "ProfileRow.h"
#include "StalGeomKBRec.h"
#include "StlProfil.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vertratest {
namespace {

class GeometryTest : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        OpenShippedTable();
    }
    CStalGeomKBRec* NewGeometry()
    {
        auto* list = dynamic_cast<CStaalGeomKBList*>(List(KsList::geometries));
        return list ? dynamic_cast<CStalGeomKBRec*>(list->InsertNewGeometry()) : nullptr;
    }
    float Field(CKsRecord* geometry, int id) { return geometry->GetFieldFloat(id); }
};

// IPE 300 (EN 10365): A 53.81 cm², I_y 8356 cm⁴, I_z 603.8 cm⁴, W_el,y 557.1 cm³, W_el,z 80.5 cm³.
// Upright, the strong axis's values go to fields 4 and 6; turned 90° or 270° the axes swap.
TEST_F(GeometryTest, AnIpe300TakenByANewGeometryGivesTheTablesValuesByRotation)
{
    CStalGeomKBRec* geometry = NewGeometry();
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetKindNumber(), CStalGeomKBRec::code);
    geometry->ChangeFieldInt(1, userEdit, nullptr, CTGeomKsRec::fieldDefault);
    geometry->ChangeFieldInt(2, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
    CStalGeomKBRec* ipe = KsChooseGeometryProfile(doc.get(), geometry, Row(4, "IPE300"));
    ASSERT_NE(ipe, nullptr);
    EXPECT_NE(dynamic_cast<CStalGeom_I_KBRec*>(ipe), nullptr);
    EXPECT_EQ(ipe->GetFieldString(CTGeomKsRec::fieldName), "IPE300");
    EXPECT_EQ(ipe->GetFieldInt(CTGeomKsRec::fieldDefault), 1);
    EXPECT_EQ(ipe->GetFieldInt(CProLibGeomKsRec::fieldOrientation), 2);
    EXPECT_EQ(ipe->GetInputError(), 0);

    struct Values {
        float a, f3, f4, f5, f6;
    };
    const Values upright{5381, 6.038e6f, 8.356e7f, 8.05e4f, 5.571e5f};
    const Values turned{5381, 8.356e7f, 6.038e6f, 5.571e5f, 8.05e4f};
    for (auto [rotation, expected] : {std::pair{2, upright}, {1, turned}, {2, upright}, {3, turned}, {0, upright}}) {
        SCOPED_TRACE(rotation);
        ipe->ChangeFieldInt(rotation, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
        EXPECT_NEAR(Field(ipe, 2), expected.a, expected.a * 1e-3);
        EXPECT_NEAR(Field(ipe, 3), expected.f3, expected.f3 * 1e-3);
        EXPECT_NEAR(Field(ipe, 4), expected.f4, expected.f4 * 1e-3);
        EXPECT_NEAR(Field(ipe, 5), expected.f5, expected.f5 * 1e-3);
        EXPECT_NEAR(Field(ipe, 6), expected.f6, expected.f6 * 1e-3);
    }

    // A tube afterwards keeps the rotation and the standard flag.
    ipe->ChangeFieldInt(1, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
    CStalGeomKBRec* tube = KsChooseGeometryProfile(doc.get(), ipe, Row(5, "CHS168.3x8"));
    ASSERT_NE(tube, nullptr);
    EXPECT_NE(dynamic_cast<CStalGeom_Ror_KBRec*>(tube), nullptr);
    EXPECT_EQ(tube->GetFieldInt(CTGeomKsRec::fieldDefault), 1);
    EXPECT_EQ(tube->GetFieldInt(CProLibGeomKsRec::fieldOrientation), 1);
    EXPECT_EQ(tube->GetFieldString(CTGeomKsRec::fieldName), "CHS168.3x8");
}

// One standard geometry in the list; a geometry without profile fails the input check.
TEST_F(GeometryTest, OneStandardGeometryAndNoProfileIsAnInputError)
{
    CStalGeomKBRec* first = NewGeometry();
    CStalGeomKBRec* second = NewGeometry();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetInputError(), CStalGeomKBRec::msgNoProfile);
    first->ChangeFieldInt(1, userEdit, nullptr, CTGeomKsRec::fieldDefault);
    second->ChangeFieldInt(1, userEdit, nullptr, CTGeomKsRec::fieldDefault);
    EXPECT_EQ(first->GetFieldInt(CTGeomKsRec::fieldDefault), 0);
    EXPECT_EQ(second->GetFieldInt(CTGeomKsRec::fieldDefault), 1);
    second->ChangeFieldInt(0, userEdit, nullptr, CTGeomKsRec::fieldDefault);
    EXPECT_EQ(first->GetFieldInt(CTGeomKsRec::fieldDefault), 0);
}

// The factory makes every type, 19 and 20 included, though the type column offers 12 to 18.
TEST_F(GeometryTest, FactoryMakesEveryTypeTheColumnOffersFewer)
{
    CKsRecordList* list = List(KsList::geometries);
    for (int type = 12; type <= 20; ++type) {
        std::unique_ptr<CKsRecord> made(root->CreateListRecord(list, type, CTGeomKsRec::fieldKind));
        auto* geometry = dynamic_cast<CStalGeomKBRec*>(made.get());
        ASSERT_NE(geometry, nullptr) << type;
        EXPECT_EQ(geometry->GetKindNumber(), type);
    }
    bool offers19 = false;
    for (auto choice : root->GetSectionTypeChoices())
        offers19 = offers19 || choice.value == 19;
    EXPECT_FALSE(offers19);
}

// A renamed, turned IPE 300 copied and pasted into another design document comes with its name,
// values and an equal profile copy; so does one whose profile is in no open table, by the kind
// of its class. A whole-list payload cut short changes nothing and says so once.
TEST_F(GeometryTest, GeometriesTravelWithTheirProfile)
{
    CStalGeomKBRec* ipe = KsChooseGeometryProfile(doc.get(), NewGeometry(), Row(4, "IPE300"));
    ASSERT_NE(ipe, nullptr);
    ipe->ChangeFieldString("Bjelke A", userEdit, nullptr, CTGeomKsRec::fieldName);
    ipe->ChangeFieldInt(1, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
    std::unique_ptr<KsDataObject> one(ipe->CreateClipboardData());
    std::unique_ptr<KsDataObject> all(List(KsList::geometries)->CreateClipboardData());
    ASSERT_TRUE(one->HasFormat(KsVertra::FormatId(KsVertra::oneSectionFormat)));
    ASSERT_TRUE(all->HasFormat(KsVertra::FormatId(KsVertra::allSectionsFormat)));
    // With no table open the profile goes by the kind of its class.
    for (auto* library : KsOpenProfileLibraries::GetAll())
        KsOpenProfileLibraries::Remove(library);
    std::unique_ptr<KsDataObject> closed(ipe->CreateClipboardData());

    auto first = std::move(doc);
    NewDocument(KsVertra::modelDesign);
    CKsRecordList* list = List(KsList::geometries);
    for (KsDataObject* data : {one.get(), closed.get()}) {
        const int before = list->GetCount();
        list->Paste(data);
        ASSERT_EQ(list->GetCount(), before + 1);
        auto* pasted = dynamic_cast<CStalGeom_I_KBRec*>(list->GetRecord(before));
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->GetFieldString(CTGeomKsRec::fieldName), "Bjelke A");
        EXPECT_EQ(pasted->GetFieldInt(CProLibGeomKsRec::fieldOrientation), 1);
        EXPECT_NEAR(Field(pasted, 3), 8.356e7f, 8.356e4f);
        ASSERT_NE(pasted->GetProfile(), nullptr);
        EXPECT_EQ(pasted->GetProfile()->GetFieldString(CProLibProfil::fieldName), "IPE300");
    }
    EXPECT_EQ(root->GetProfileCopies()->GetCount(), 1) << "an equal copy is reused";

    doc->GetUndoList()->ClearHistory();
    messages.messages.clear();
    const std::string& bytes = *all->GetData(KsVertra::FormatId(KsVertra::allSectionsFormat));
    KsDataObject cut;
    cut.SetData(KsVertra::FormatId(KsVertra::allSectionsFormat), bytes.substr(0, bytes.size() - 5));
    list->Paste(&cut);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(doc->GetUndoList()->GetUndoCount(), 0);
    list->Paste(all.get());
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(doc->GetUndoList()->GetUndoCount(), 1);
    first.reset();
}

// The world-level calls of a symbol: polygons, ellipses and texts with their positions.
class SymbolDrawing : public CClientDCDrawing {
public:
    explicit SymbolDrawing(RecordingDevice* device) : CClientDCDrawing(device, false) {}
    void Polygon(const CKsPoint* points, int count) override { polygons.emplace_back(points, points + count); }
    void Ellipse(float x1, float y1, float x2, float y2) override { ellipses.push_back({x1, y1, x2, y2}); }
    void TextOut(float x, float y, const std::string& text) override { texts.push_back({x, y, text}); }
    struct Text {
        float x, y;
        std::string text;
    };
    std::vector<std::vector<CKsPoint>> polygons;
    std::vector<std::array<float, 4>> ellipses;
    std::vector<Text> texts;
};

// Shoelace area of a closed outline.
double Area(const std::vector<CKsPoint>& p)
{
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const CKsPoint& a = p[i];
        const CKsPoint& b = p[(i + 1) % p.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

// The beam editor's picture under a span: the section's sketch, then its name, which stands clear
// to the right of the sketch at any scale along the beam (the sketch's rightmost point before the
// name's left edge).
TEST_F(GeometryTest, TheSectionNameUnderASpanStandsClearOfItsSketch)
{
    DesignJob job;
    job.Build(root, Row(4, "IPE300"), false);
    CKsRecordList* spans = List(KsList::spans);
    ASSERT_GT(spans->GetCount(), 0);
    auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(0));
    ASSERT_NE(span, nullptr);
    const float length = span->GetFieldFloat(CStavKsElem::fieldLength);
    RecordingDevice device;
    for (float scale : {0.5f, 1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(scale);
        SymbolDrawing drawing(&device);
        DrawSectionSymbol(&drawing, root, span, 0, 0.0f, length, scale, -1);
        ASSERT_EQ(drawing.polygons.size(), 1u);
        ASSERT_EQ(drawing.texts.size(), 1u);
        EXPECT_EQ(drawing.texts[0].text, "IPE300");
        float right = -1e30f;
        for (const CKsPoint& p : drawing.polygons[0])
            right = std::max(right, p.x);
        EXPECT_GT(drawing.texts[0].x, right);
    }
}

// The section symbols in a box 16 wide and 8 high at (100, 50), y upwards: the outlines' areas by
// hand from the plate proportions (I: two flanges w·h/8 and a web w/8·3h/4 = 11/32 w·h; T: 15/64;
// U: 9/32; L: 13/64), every point inside the box, the name 1.2 label widths to the right (U and L
// label by 3/4 of the width); a hollow section runs round its hole in the same polygon; a tube is
// a ring of two ellipses; a geometry without shape draws nothing.
TEST_F(GeometryTest, SectionSymbolsFillTheirBoxInTheShapesProportions)
{
    constexpr float x = 100, y = 50, w = 16, h = 8;
    struct Row {
        int type;
        std::size_t points;
        double area;  // in units of w·h; 0: a hole, not compared
        float labelWidth;
    };
    const Row rows[] = {
        {13, 12, 11.0 / 32, w}, {18, 8, 15.0 / 64, w}, {16, 8, 9.0 / 32, 0.75f * w}, {17, 6, 13.0 / 64, 0.75f * w},
        {15, 10, 0, w},         {19, 13, 0, w},
    };
    RecordingDevice device;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        std::unique_ptr<CTGeomKsRec> made(KsNewVertraGeometry(row.type));
        auto* geometry = dynamic_cast<CStalGeomKBRec*>(made.get());
        ASSERT_NE(geometry, nullptr);
        geometry->SetFieldString("S" + std::to_string(row.type), CTGeomKsRec::fieldName);
        SymbolDrawing drawing(&device);
        geometry->DrawSectionSymbol(&drawing, x, y, h, w);
        ASSERT_EQ(drawing.polygons.size(), 1u);
        const auto& outline = drawing.polygons.front();
        EXPECT_EQ(outline.size(), row.points);
        for (const CKsPoint& p : outline) {
            EXPECT_TRUE(p.x >= x && p.x <= x + w && p.y <= y && p.y >= y - h) << p.x << ", " << p.y;
        }
        if (row.area > 0) {
            EXPECT_NEAR(Area(outline), row.area * w * h, 1e-3);
        }
        ASSERT_EQ(drawing.texts.size(), 1u);
        EXPECT_EQ(drawing.texts[0].text, "S" + std::to_string(row.type));
        EXPECT_FLOAT_EQ(drawing.texts[0].x, x + 1.2f * row.labelWidth);
        EXPECT_FLOAT_EQ(drawing.texts[0].y, y);

        // The beam figure's segment symbol is the outline alone: the figure writes the name.
        SymbolDrawing sketch(&device);
        geometry->DrawSketch(&sketch, x, y, h, w);
        EXPECT_EQ(sketch.polygons.size(), 1u);
        EXPECT_TRUE(sketch.texts.empty());
    }

    CStalGeom_Ror_KBRec tube;
    SymbolDrawing ring(&device);
    tube.DrawSectionSymbol(&ring, x, y, h, w);
    ASSERT_EQ(ring.ellipses.size(), 2u);
    EXPECT_EQ(ring.ellipses[0], (std::array<float, 4>{x, y, x + w, y - h}));
    EXPECT_EQ(ring.ellipses[1], (std::array<float, 4>{x + 2, y - 1, x + 14, y - 7}));

    CStalGeom_GEN_KBRec general;
    SymbolDrawing text(&device);
    general.DrawSectionSymbol(&text, x, y, h, w);
    ASSERT_EQ(text.texts.size(), 2u);
    EXPECT_EQ(text.texts[0].text, "AI");
    EXPECT_FLOAT_EQ(text.texts[0].x, x);

    CStalGeomKBRec none;
    SymbolDrawing nothing(&device);
    none.DrawSectionSymbol(&nothing, x, y, h, w);
    EXPECT_TRUE(nothing.polygons.empty() && nothing.ellipses.empty() && nothing.texts.empty());
}

// Under each span the beam editor draws the section's picture, 250·s wide from 250·s left of the
// span's middle, and writes the geometry's name beside it, not over it, at every symbol scale.
TEST_F(GeometryTest, TheBeamEditorWritesTheSectionsNameBesideItsPicture)
{
    constexpr int tableI = 4;
    DesignJob job;
    job.Build(root, Row(tableI, "IPE300"), false);
    job.geometry->SetFieldString("Bjelke", CTGeomKsRec::fieldName);
    RecordingDevice device;
    for (float scale : {0.5f, 1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        SymbolDrawing drawing(&device);
        DrawSectionSymbol(&drawing, root, job.Member(0), 0, 0.0f, 6000.0f, scale, -1);
        ASSERT_EQ(drawing.polygons.size(), 1u);
        float right = -1e30f;
        for (const CKsPoint& p : drawing.polygons.front())
            right = std::max(right, p.x);
        EXPECT_FLOAT_EQ(right, 3000.0f) << "the picture ends at the span's middle";
        ASSERT_EQ(drawing.texts.size(), 1u);
        EXPECT_EQ(drawing.texts[0].text, "Bjelke");
        EXPECT_GT(drawing.texts[0].x, right) << "the name starts right of the picture";
    }
    // A span too short for the whole name at the zoom (one world unit a pixel; the name is 378
    // pixels wide): the name is cut short and ends within the span, before the next span's name.
    job.geometry->SetFieldString("Navn på tverrsnittsgeometri", CTGeomKsRec::fieldName);
    for (float end : {6000.0f, 700.0f, 400.0f}) {
        SCOPED_TRACE(end);
        SymbolDrawing drawing(&device);
        DrawSectionSymbol(&drawing, root, job.Member(0), 0, 0.0f, end, 1.0f, -1);
        ASSERT_LE(drawing.texts.size(), 1u);
        const std::string text = drawing.texts.empty() ? std::string() : drawing.texts[0].text;
        if (end == 6000.0f) {
            EXPECT_EQ(text, "Navn på tverrsnittsgeometri");
        } else if (!text.empty()) {
            EXPECT_EQ(text.substr(text.size() - 3), "...");
        }
        if (!text.empty()) {
            EXPECT_LE(drawing.texts[0].x + device.GetTextExtent(text).cx, end) << text;
        }
    }
}

}  // namespace
}  // namespace vertratest
