// The beam program's graphic input without windows: the editor's kinds, cursors, figure layout
// and section label, and the rules of the load and support dialogs.
#include "FigureFixture.h"

#include "BeamFigure.h"
#include "BeamTools.h"
#include "KsUndo.h"
#include "LastraInput.h"
#include "SoylOpplKsElem.h"
#include "TGeomKsRec.h"

#include <algorithm>

namespace lastra::test {

TEST(LoadDialogTest, OkStoresTheSpanWithinTheBeamAndZeroesWhatTheKindDoesNotUse)
{
    struct Row {
        const char* name;
        LoadDialogValues typed;
        int spans;
        LoadDialogValues stored;
    } rows[] = {
        {"moment keeps its distance", {2, 1, 1500, 20, 300, 7}, 2, {2, 1, 1500, 20, 300, 0}},
        {"point load", {1, 2, 1000, 5, 0, 3}, 2, {1, 2, 1000, 5, 0, 0}},
        {"uniform load", {0, 1, 1200, 10, 0, 4}, 2, {0, 1, 0, 10, 0, 0}},
        {"trapezoid keeps all", {3, 1, 500, 2, 1000, 6}, 2, {3, 1, 500, 2, 1000, 6}},
        {"span 0 is the first", {1, 0, 100, 1, 0, 0}, 3, {1, 1, 100, 1, 0, 0}},
        {"span n + 1 is the last", {1, 4, 100, 1, 0, 0}, 3, {1, 3, 100, 1, 0, 0}},
        {"a beam without spans", {1, 2, 100, 1, 0, 0}, 0, {1, 1, 100, 1, 0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LoadDialogOk(row.typed, row.spans), row.stored) << row.name;
}

TEST(LoadDialogTest, ControlsFollowTheKindAndWhetherTheLoadExists)
{
    struct Row {
        int kind;
        bool existing;
        LoadDialogEnabling on;
    } rows[] = {
        {0, false, {true, true, false, false, false}}, {1, false, {true, true, true, false, false}},
        {2, false, {true, true, true, false, false}},  {3, false, {true, true, true, true, true}},
        {3, true, {false, false, true, true, true}},   {0, true, {false, false, false, false, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LoadDialogControls(row.kind, row.existing), row.on) << row.kind << " " << row.existing;
}

TEST(GraphicInputTest, TheToolBarHasItsFifteenCommandsAndTheKindsTheirTexts)
{
    std::vector<int> commands;
    int separators = 0;
    for (int c : GraphicToolBar())
        c ? commands.push_back(c) : void(++separators);
    EXPECT_EQ(commands, (std::vector<int>{2016, 26071, 26072, 26073, 2017, 2018, 2019, 2020, 2021, 2022, 2023, 2028,
                                          2029, 2030, 2031}));
    EXPECT_EQ(separators, 3 + 3);
    std::vector<int> supports;
    for (const KindText& k : SupportKinds())
        supports.push_back(k.kind);
    EXPECT_EQ(supports, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_STREQ(SupportKinds()[2].text, "Søyle under");
    std::vector<int> loads;
    for (const KindText& k : LoadKinds())
        loads.push_back(k.kind);
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FigureTest, CursorsFollowTheKindsTheProgramHas)
{
    const std::vector<std::pair<int, int>> supports = {{0, 150}, {1, 151}, {3, 153}, {4, 154}, {5, 155}, {6, 152},
                                                       {2, 0},   {7, 0},   {8, 0},   {9, 0}};
    for (auto [kind, cursor] : supports)
        EXPECT_EQ(KsToolCursor::OfSupport(kind), cursor) << "support " << kind;
    const std::vector<std::pair<int, int>> loads = {{0, 163}, {1, 161}, {2, 162}, {3, 164}, {6, 0}};
    for (auto [kind, cursor] : loads)
        EXPECT_EQ(KsToolCursor::OfLoad(kind), cursor) << "load " << kind;
}

TEST_F(FigureTest, TheBeamFigureHasTheProgramsHeightsAndLabelsASectionGivenByItsValues)
{
    MakeBeam({6000.0f, 4000.0f});
    CBeamFigure figure;
    EXPECT_FLOAT_EQ(figure.GetSizeInView().height, 185.0f);
    EXPECT_FLOAT_EQ(figure.GetWorldSize().height, 1850.0f);
    EXPECT_FLOAT_EQ(figure.GetWorldOffset().y, 1450.0f);
    figure.SetDocument(doc.get());
    figure.AttachDocument();
    figure.Rebuild();
    ASSERT_EQ(root->GetSpanGeometryType(0), 0) << "the test's section is given by A and I";
    RecordingDevice device;
    CClientDCDrawing drawing(&device, false);
    figure.Draw(&drawing);
    int labels = 0;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        labels += c.text == "AI";
    EXPECT_EQ(labels, 2) << "one under each span";
}

// The sections under the spans carry no names: a section given by its values shows its "AI"
// alone, not run together with its name.
TEST_F(FigureTest, TheBeamFigureWritesNoSectionNames)
{
    MakeBeam({6000.0f, 4000.0f});
    CKsRecord* values = Span(0)->GetGeometryAt(0.0f, false);
    ASSERT_NE(values, nullptr);
    values->SetFieldString("Bjelke A", CTGeomKsRec::fieldName);
    CBeamFigure figure;
    figure.SetDocument(doc.get());
    figure.AttachDocument();
    figure.Rebuild();
    RecordingDevice device;
    CClientDCDrawing drawing(&device, false);
    figure.Draw(&drawing);
    std::vector<std::string> texts;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        texts.push_back(c.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "AI"), 2);
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("Bjelke A"), std::string::npos) << text;
}

}  // namespace lastra::test

namespace lastra::test {
namespace {
class SupportDialogTest : public LastraTest {
protected:
    void SetUp() override
    {
        LastraTest::SetUp();
        MakeBeam({6000.0f, 6000.0f});
        for (const char* name : {"S1", "S2"}) {
            CKsRecordList* columns = root->GetList(KsList::columnGeometries);
            CKsRecordList::GetAt(columns->AddTail(nullptr))->SetFieldString(name, CSoylOpplKsElem::fieldName);
        }
        undo = doc->GetUndoList();
        undo->ClearHistory();
    }
    CKsRecord* Column(int i) { return root->GetList(KsList::columnGeometries)->GetRecord(i); }
    // The node's values as the dialog shows them.
    SupportDialogValues Values(int node) { return SupportDialog({Node(node)}).Initial(); }

    CKsUndoList* undo = nullptr;
};
}  // namespace

TEST_F(SupportDialogTest, ControlsFollowTheKindTheSupportAndTheSelection)
{
    struct Row {
        int kind;
        std::vector<int> nodes;
        SupportDialogEnabling on;  // below, above, width, offset
    } rows[] = {
        {0, {0}, {false, false, false, false}}, {1, {0}, {false, false, true, true}},
        {3, {2}, {true, false, true, true}},    {4, {2}, {false, true, true, true}},
        {5, {0}, {true, true, true, true}},     {6, {2}, {false, false, true, true}},
        {5, {1}, {true, true, true, false}},    {1, {1}, {false, false, true, false}},
        {5, {0, 2}, {false, false, false, false}},
    };
    for (const Row& row : rows) {
        std::vector<CKsRecord*> nodes;
        for (int j : row.nodes)
            nodes.push_back(Node(j));
        EXPECT_EQ(SupportDialog(nodes).Controls(row.kind), row.on) << row.kind << " at " << row.nodes.front();
    }
}

TEST_F(SupportDialogTest, OkStoresTheKindColumnsWidthAndOffsetInOneActionWithoutFixities)
{
    SupportDialog dialog({Node(2)});
    std::vector<int> kinds;
    for (const KindText& k : SupportDialog::Kinds())
        kinds.push_back(k.kind);
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(dialog.ColumnChoices(), (std::vector<std::string>{"", "S1", "S2"}));
    const SupportDialogValues before = dialog.Initial();
    EXPECT_EQ(before, (SupportDialogValues{1, "", "", 300.0f, 0.0f}));

    ASSERT_TRUE(dialog.Ok({5, "S1", "S2", 200.0f, 50.0f}));
    CKnuteOpplKBElem* node = Node(2);
    EXPECT_EQ(node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnBelow), Column(0));
    EXPECT_EQ(node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnAbove), Column(1));
    EXPECT_EQ(Values(2), (SupportDialogValues{5, "S1", "S2", 200.0f, 50.0f}));
    ASSERT_EQ(undo->GetUndoCount(), 1);
    EXPECT_EQ(undo->GetUndoNameId(), SupportDialog::actionName);
    undo->Undo();
    EXPECT_EQ(Values(2), before);

    // No fixities: a support is its kind, and no node carries a fixity record.
    ASSERT_TRUE(dialog.Ok({6, "", "", 300.0f, 0.0f}));
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(Node(j)->GetFreedomRecord(), nullptr) << j;

    // Two supports take the kind only, in one action.
    undo->ClearHistory();
    ASSERT_TRUE(SupportDialog({Node(0), Node(2)}).Ok({5, "S1", "S2", 100.0f, 10.0f}));
    EXPECT_EQ(Values(0), (SupportDialogValues{5, "", "", 300.0f, 0.0f}));
    EXPECT_EQ(Values(2), (SupportDialogValues{5, "", "", 300.0f, 0.0f}));
    EXPECT_EQ(undo->GetUndoCount(), 1);
    EXPECT_EQ(Values(1).kind, 1) << "the middle support was not chosen";

    // A width or offset beyond the support's limits is shown with them, and nothing is stored.
    struct Refused {
        SupportDialogValues typed;
        const char* message;
    } refused[] = {
        {{3, "S1", "", -5.0f, 0.0f}, "Grensene for gyldige verdier er 0 og 10000."},
        {{3, "S1", "", 10001.0f, 0.0f}, "Grensene for gyldige verdier er 0 og 10000."},
        {{1, "", "", 300.0f, 5001.0f}, "Grensene for gyldige verdier er -5000 og 5000."},
    };
    for (const Refused& r : refused) {
        sink.messages.clear();
        EXPECT_FALSE(SupportDialog({Node(0)}).Ok(r.typed)) << r.message;
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, r.message);
        EXPECT_EQ(Values(0), (SupportDialogValues{5, "", "", 300.0f, 0.0f}));
        EXPECT_EQ(undo->GetUndoCount(), 1);
    }
}
}  // namespace lastra::test
