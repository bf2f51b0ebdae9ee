// The design-result views on real widgets offscreen, over the calculated design job (DesignJob.h):
// the summary of the extremes and of each combination, the interaction's columns and headers,
// the navigation between combinations and the section stresses of a span.

#include "VertraWindowFixture.h"
#include "DesignJob.h"

#include "CheckResultLayouts.h"
#include "CheckResults.h"
#include "KsIniFile.h"
#include "KsSplitterFrame.h"
#include "KsDrawViewWidget.h"
#include "KsModelIds.h"
#include "KsProgramMain.h"
#include "KsRecordList.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "KsViewRegistry.h"
#include "MainFrame.h"
#include "ProfileLibraryRoot.h"
#include "ResultGraphs.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalResultGraph.h"
#include "StalResultViews.h"
#include "StalTverrsnitt.h"
#include "StavKBList.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
using vertratest::DesignJob;

constexpr int tableI = 4;
constexpr int tableAngles = 13;
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

std::pair<CKsRecord*, int> Selection(CKsRecord* record, int treeIndex)
{
    return {record, treeIndex};
}

// A frame stand-in: records what the views select in the tree.
class SelectorWidget : public QWidget, public KsRecordSelector {
public:
    bool SelectRecordInTree(CKsRecord* record, int treeIndex) override
    {
        selected.emplace_back(record, treeIndex);
        return true;
    }
    bool SelectListInTree(CKsRecordList* list, int treeIndex) override
    {
        lists.emplace_back(list, treeIndex);
        return true;
    }
    std::vector<std::pair<CKsRecord*, int>> selected;
    std::vector<std::pair<CKsRecordList*, int>> lists;
};

class ResultViewTest : public VertraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VertraWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewSteelBeam());
        doc = document;
        root = doc->GetStaalRoot();
        for (CProLibProfilKjoringRec* library : KsOpenProfileLibraries::GetAll())
            if (CProLibProfilTabell* table = library->FindTable(tableI); table && !ipe300)
                ipe300 = table->FindRowByName("IPE300");
        ASSERT_NE(ipe300, nullptr);
        job.Build(root, ipe300, true);
    }
    void TearDown() override
    {
        views.clear();
        VertraWindowFixture::TearDown();
    }
    void Calculate(bool designed = true)
    {
        CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
        app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
        const int state = doc->OnCalculate();
        ASSERT_EQ((state & 0x8) != 0, designed);
    }
    void SetFormula(int formula)
    {
        auto* settings = dynamic_cast<CStalBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
        settings->ChangeFieldInt(formula, userEdit, nullptr, CStalBjeBerRec::fieldFormula);
    }
    // A view of the class in the selector, initially updated as the frame does it.
    template <class View>
    View* Open(const char* viewClass)
    {
        auto holder = std::make_unique<SelectorWidget>();
        auto* view = dynamic_cast<View*>(KsViewRegistry::Create(KsViewClass{viewClass}, holder.get()));
        if (!view)
            return nullptr;
        view->SetDocument(doc);
        view->resize(900, 360);
        holder->resize(900, 360);
        holder->show();
        view->OnInitialUpdate();
        QApplication::processEvents();
        views.push_back(std::move(holder));
        return view;
    }
    static SelectorWidget* Frame(QWidget* view) { return dynamic_cast<SelectorWidget*>(view->parentWidget()); }
    static std::vector<std::string> Headers(CKsTableWidget* table)
    {
        std::vector<std::string> out;
        for (int col = 1; col <= table->GetColCount(); ++col)
            out.push_back(table->GetHeaderText(col));
        return out;
    }
    static bool Enabled(CListOrItemView* view, int command)
    {
        view->UpdateNavigation();
        QAction* action = view->GetNavigationAction(command);
        return action && action->isEnabled();
    }
    static void Screenshot(QWidget* widget, const char* name)
    {
        QDir().mkpath(KS_SCREENSHOT_DIR);
        EXPECT_TRUE(widget->grab().save(QString(KS_SCREENSHOT_DIR) + "/" + name));
    }
    // The number the cell shows, read in the user's decimal character.
    static double Number(CKsTableWidget* table, int col, int row)
    {
        std::string text = table->GetShownText(col, row);
        for (char& c : text)
            if (c == ',')
                c = '.';
        return std::strtod(text.c_str(), nullptr);
    }

    CKsStalbjelkDoc* doc = nullptr;
    CStaalBjelkeKsRec* root = nullptr;
    CProLibProfil* ipe300 = nullptr;
    DesignJob job;
    std::vector<std::unique_ptr<SelectorWidget>> views;
};

// From "Utnyttelser" the summary shows the extremes (string 1310) with "Editere" off; from a
// combination's item its name, the utilisations 180.0/223.1 = 0.807, and "Editere" on, which
// shows the current row's capacity record of that combination.
TEST_F(ResultViewTest, SummaryOfTheExtremesAndOfACombination)
{
    Calculate();
    auto* view = Open<CStalStavResView>("CStalStavResView");
    ASSERT_NE(view, nullptr);
    CKsTableWidget* table = view->GetResultTable();
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(view->ShowObject(root->GetChangeView(CStalStavResView::extremesTree, false)), 1);
    EXPECT_EQ(view->GetCaptionEdit()->text().toStdString(), "Ekstremverdier fra alle bruddkombinasjoner");
    EXPECT_FALSE(Enabled(view, CListOrItemView::edit));
    ASSERT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(Headers(table), (std::vector<std::string>{"UtnY", "UtnZ", "UtnLT", "UtnW", "UtnS", "vMises\nMPa", "Tv.Kl",
                                                        "Beregn.", "BetaMy", "BetaMz", "Cmi.y", "Cmi.z",
                                                        "Theta cr\ngrad"}));
    EXPECT_EQ(table->GetShownText(4, 1), "OK");
    EXPECT_EQ(table->GetShownText(8, 1), "Plastisk");

    ASSERT_EQ(view->ShowObject(job.uls->GetChangeView(CStalStavResultView::designTree, false)), 1);
    EXPECT_EQ(view->GetCaptionEdit()->text(), "ULS");
    for (int row = 1; row <= 2; ++row)
        EXPECT_NEAR(Number(table, 5, row) / (table->GetShownText(5, row).find('%') != std::string::npos ? 100 : 1),
                    0.807, 0.005)
            << table->GetShownText(5, row);
    EXPECT_TRUE(Enabled(view, CListOrItemView::edit));
    table->setCurrentIndex(table->model()->index(1, 0));
    view->OnNavigate(CListOrItemView::edit);
    ASSERT_FALSE(Frame(view)->selected.empty());
    EXPECT_EQ(Frame(view)->selected.back().first, job.Member(1)->GetCapacityRecord(job.uls));
    // A double click on a row shows the capacity record of its column 9.
    dynamic_cast<CNodeListControlStaldim*>(table)->OnDoubleClick(3, 1);
    EXPECT_EQ(Frame(view)->selected.back(), Selection(job.Member(0)->GetCapacityRecord(job.uls), 2));
    Screenshot(view, "vertra-summary.png");
}

// With formula 2 the interaction has 11 columns and no Cyy to Czz, with formula 1 15. After a
// fire combination its factors read "ky" and "kz", and after an ultimate one "Kyy" and "Kzz"
// again, whichever way the combination came.
TEST_F(ResultViewTest, InteractionColumnsFollowTheFormulaAndTheCombinationsType)
{
    SetFormula(2);
    Calculate();
    auto* view = Open<CStalStavInterView>("CStalStavInterView");
    ASSERT_NE(view, nullptr);
    CKsTableWidget* table = view->GetResultTable();
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    view->ShowObject(job.uls->GetChangeView(11, false));
    EXPECT_EQ(Headers(table), (std::vector<std::string>{"UtnY", "UtnZ", "UtnLT", "Kyy", "Kyz", "Kzy", "Kzz", "kLT",
                                                        "my y", "my z", "my LT"}));
    view->ShowObject(job.fire->GetChangeView(11, false));
    EXPECT_EQ(table->GetHeaderText(4), "ky");
    EXPECT_EQ(table->GetHeaderText(7), "kz");
    view->ShowObject(job.uls->GetChangeView(11, false));
    EXPECT_EQ(table->GetHeaderText(4), "Kyy");
    EXPECT_EQ(table->GetHeaderText(7), "Kzz");

    SetFormula(1);
    auto* annexA = Open<CStalStavInterView>("CStalStavInterView");
    annexA->ShowObject(job.fire->GetChangeView(11, false));
    ASSERT_EQ(annexA->GetResultTable()->GetColCount(), 15);
    EXPECT_EQ(annexA->GetResultTable()->GetHeaderText(4), "ky");
    EXPECT_EQ(annexA->GetResultTable()->GetHeaderText(15), "Czz");
}

// "Forrige" is off on the first combination and "Neste" on the last; "Neste" shows the next
// combination in the same kind of view, "Oversikt" the combination list.
TEST_F(ResultViewTest, NavigationBetweenTheCombinations)
{
    Calculate();
    struct Case {
        const char* viewClass;
        int treeIndex;
        int window;  // help context 0x20000 + window
    };
    for (const Case& c : {Case{"CStalStavVippView", 7, 27}, Case{"CStalStavStyrtKnekkView", 8, 31},
                          Case{"CStalStavFriKnekkView", 9, 32}, Case{"CStalStavTorKnekkView", 10, 33},
                          Case{"CStalStavPlakneView", 12, 30}, Case{"CStalStavResView", 2, 26}}) {
        SCOPED_TRACE(c.viewClass);
        auto* view = Open<CStalStavResultView>(c.viewClass);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetHelpContextId(), 0x20000 + c.window);
        view->ShowObject(job.uls->GetChangeView(c.treeIndex, false));
        EXPECT_EQ(view->GetResultTable()->GetRowCount(), 2);
        EXPECT_FALSE(Enabled(view, CListOrItemView::previous));
        EXPECT_TRUE(Enabled(view, CListOrItemView::next));
        EXPECT_TRUE(Enabled(view, CListOrItemView::overview));
        view->OnNavigate(CListOrItemView::next);
        ASSERT_FALSE(Frame(view)->selected.empty());
        EXPECT_EQ(Frame(view)->selected.back(), Selection(job.fire, c.treeIndex));
        view->ShowObject(job.fire->GetChangeView(c.treeIndex, false));
        EXPECT_TRUE(Enabled(view, CListOrItemView::previous));
        EXPECT_FALSE(Enabled(view, CListOrItemView::next));
        view->OnNavigate(CListOrItemView::overview);
        ASSERT_FALSE(Frame(view)->lists.empty());
        EXPECT_EQ(Frame(view)->lists.back().first, job.fire->GetOwnerList());
    }
}

// Span 1 of the ultimate combination: at the middle support x = 6000 Utn and my' 0.807 and vz'
// 150.0/526.3 = 0.285, My,Rd 223.1 kNm and Vz,Rd 526.3 kN; an angle about its principal axes
// heads the stress columns by u and v.
TEST_F(ResultViewTest, SectionStressesOfASpan)
{
    Calculate();
    auto* view = Open<CStalTverrSpennView>("CStalTverrSpennView");
    ASSERT_NE(view, nullptr);
    CKsTableWidget* table = view->GetResultTable();
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(view->ShowObject(job.Member(0)->GetCapacityRecord(job.uls)->GetChangeView(2, false)), 1);
    EXPECT_EQ(view->findChild<QLineEdit*>("1941")->text(), "ULS");
    EXPECT_EQ(view->findChild<QLineEdit*>("1032")->text(), "1");
    EXPECT_EQ(Headers(table), (std::vector<std::string>{"x\nmm", "Tv.Kl", "Utn", "n'", "my'", "mz'", "vy'", "vz'",
                                                        "vMises\nMPa", "Nx,Rd\nkN", "My,Rd\nkNm", "Mz,Rd\nkNm",
                                                        "Vy,Rd\nkN", "Vz,Rd\nkN"}));
    int atSupport = 0;
    for (int row = 1; row <= table->GetRowCount(); ++row)
        if (std::abs(Number(table, 1, row) - 6000) < 1)
            atSupport = row;
    ASSERT_GT(atSupport, 0);
    const auto ratio = [&](int col) {
        const double shown = Number(table, col, atSupport);
        return table->GetShownText(col, atSupport).find('%') != std::string::npos ? shown / 100 : shown;
    };
    EXPECT_NEAR(ratio(3), 0.807, 0.005);
    EXPECT_NEAR(ratio(5), 0.807, 0.005);
    EXPECT_NEAR(ratio(8), 0.285, 0.005);
    EXPECT_NEAR(Number(table, 11, atSupport), 223.1, 0.6);
    EXPECT_NEAR(Number(table, 14, atSupport), 526.3, 0.6);
    Screenshot(view, "vertra-stresses.png");

    // "Neste" shows span 2's capacity record of the combination.
    view->OnNavigate(CListOrItemView::next);
    EXPECT_EQ(Frame(view)->selected.back(), Selection(job.Member(1)->GetCapacityRecord(job.uls), 2));

    CProLibProfil* angle = nullptr;
    for (CProLibProfilKjoringRec* library : KsOpenProfileLibraries::GetAll())
        if (CProLibProfilTabell* t = library->FindTable(tableAngles); t && !angle)
            angle = t->FindRowByName("L100x100x10");
    ASSERT_NE(angle, nullptr);
    auto* geometry = new CStalGeom_L_KBRec;
    root->GetList(KsList::geometries)->AddTail(geometry);
    ASSERT_TRUE(geometry->SetProfile(angle));
    geometry->ChangeFieldInt(1, userEdit, nullptr, CStalGeomKsRec::fieldPrincipalAxes);
    dynamic_cast<CStavKBList*>(root->GetList(KsList::spans))->AssignGeometry(job.Member(1), geometry);
    CKsChangeView memberItem;
    memberItem.SetDataSource(job.Member(1));
    view->ShowObject(&memberItem);
    EXPECT_EQ(view->findChild<QLineEdit*>("1032")->text(), "2");
    EXPECT_EQ(view->findChild<QLineEdit*>("1941")->text(), "");
    const std::vector<std::string> headers = Headers(table);
    EXPECT_EQ(std::vector<std::string>(headers.begin() + 4, headers.begin() + 8),
              (std::vector<std::string>{"mu'", "mv'", "vu'", "vv'"}));
    memberItem.SetDataSource(nullptr);
}

// The graph window --------------------------------------------------------------------------------

class ResultGraphTest : public ResultViewTest {
protected:
    void TearDown() override
    {
        CStalKBResultGrafView::SetDialogHook(nullptr);
        frames.clear();
        ResultViewTest::TearDown();
    }
    // A graph frame showing the item, as the document frame makes it.
    CStalKBResultGrafFrame* Show(CKsChangeView* item, CTovDocument* document = nullptr)
    {
        auto frame = std::make_unique<CStalKBResultGrafFrame>();
        frame->resize(900, 700);
        frame->show();
        frame->ShowSelection(document ? document : doc, item);
        QApplication::processEvents();
        frames.push_back(std::move(frame));
        return frames.back().get();
    }
    // The frame shows the item and paints.
    static void Select(CStalKBResultGrafFrame* frame, CTovDocument* document, CKsChangeView* item)
    {
        frame->ShowSelection(document, item);
        QApplication::processEvents();
    }
    static CStalKBResultGrafView* View(CStalKBResultGrafFrame* frame)
    {
        return dynamic_cast<CStalKBResultGrafView*>(frame->GetDiagramView());
    }
    // The figures' result list, index and field in their order.
    static std::vector<std::vector<int>> Figures(CStalKBResultGrafFrame* frame)
    {
        std::vector<std::vector<int>> out;
        for (CKsFigure* f : View(frame)->GetFigures())
            if (auto* m = dynamic_cast<CMinMaxFigure*>(f))
                out.push_back({m->GetListId(), m->GetIndex(), m->GetFirstField()});
        return out;
    }
    // The largest value of the stress-utilisation curve (the fourth figure).
    static float LargestStressUtilisation(CStalKBResultGrafFrame* frame)
    {
        float largest = 0;
        auto* figure = dynamic_cast<CMinMaxFigure*>(View(frame)->GetFigures().at(3));
        for (const CMinMaxPoint& p : figure->GetPoints(0))
            largest = std::max(largest, p.value);
        return largest;
    }

    std::vector<std::unique_ptr<CStalKBResultGrafFrame>> frames;
};

// The extremes (list 1314) and each designed combination (list 782 at its place among the
// ultimate and fire combinations) get the five curves, in the order free, restrained,
// lateral-torsional, stress, von Mises; the stress curve peaks at the support with 0.807 and,
// in fire, 90/(0.78·223.1) = 0.517. A serviceability combination gets none.
TEST_F(ResultGraphTest, TheFiveCurvesOfTheExtremesAndOfEachCombination)
{
    CKombKBRec* sls = job.beam.AddCombination(KsCalcType::characteristic,
                                              {{job.load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    Calculate();
    CStalKBResultGrafFrame* frame = Show(root->GetChangeView(CStalStavResView::extremesTree, false));
    EXPECT_EQ(frame->windowTitle(), "Kapasitetsutnyttelser grafisk ");
    EXPECT_EQ(Figures(frame), (std::vector<std::vector<int>>{{1314, 0, 18}, {1314, 0, 17}, {1314, 0, 19},
                                                              {1314, 0, 9}, {1314, 0, 20}}));
    EXPECT_NEAR(LargestStressUtilisation(frame), 0.807, 0.003);
    Select(frame, doc, job.fire->GetChangeView(2, false));
    EXPECT_EQ(Figures(frame), (std::vector<std::vector<int>>{{782, 1, 18}, {782, 1, 17}, {782, 1, 19},
                                                              {782, 1, 9}, {782, 1, 20}}));
    EXPECT_NEAR(LargestStressUtilisation(frame), 90.0 / (0.78 * 223.08), 0.003);
    // A span's capacity record of a combination shows that combination.
    Select(frame, doc, job.Member(1)->GetCapacityRecord(job.uls)->GetChangeView(2, false));
    ASSERT_EQ(Figures(frame).size(), 5u);
    EXPECT_EQ(Figures(frame)[0][1], 0);
    EXPECT_NEAR(LargestStressUtilisation(frame), 0.807, 0.003);
    Screenshot(frame, "vertra-graph.png");
    CKsChangeView slsItem;
    slsItem.SetDataSource(sls);
    Select(frame, doc, &slsItem);
    EXPECT_TRUE(View(frame)->GetFigures().empty());
    slsItem.SetDataSource(nullptr);
}

// An input change empties the graph at once, and a graph opened afterwards stays empty; the
// next calculation brings the curves back.
TEST_F(ResultGraphTest, NothingIsDrawnWhileTheDesignResultsAreNotCurrent)
{
    Calculate();
    CStalKBResultGrafFrame* frame = Show(job.uls->GetChangeView(2, false));
    ASSERT_EQ(View(frame)->GetFigures().size(), 5u);
    job.beam.Span(0)->ChangeFieldFloat(6100, userEdit, nullptr, CStavKsElem::fieldLength);
    ASSERT_EQ(doc->GetCalcState() & 0x8, 0);
    EXPECT_TRUE(View(frame)->GetFigures().empty());
    CStalKBResultGrafFrame* later = Show(root->GetChangeView(CStalStavResView::extremesTree, false));
    EXPECT_TRUE(View(later)->GetFigures().empty());
    Calculate();
    EXPECT_EQ(View(frame)->GetFigures().size(), 5u);
    EXPECT_EQ(View(later)->GetFigures().size(), 5u);
}

// Without an ultimate or fire combination the extremes have no curves; nor has the statics
// model.
TEST_F(ResultGraphTest, NoCurvesWithoutDesignedCombinationsOrOutsideTheDesignModel)
{
    for (CKombKBRec* c : {job.uls, job.fire})
        c->ChangeFieldInt(KsCalcType::characteristic, userEdit, nullptr, CKombKsRec::fieldType);
    Calculate(false);
    // Whatever the state says, there are no extremes to draw.
    doc->SetCalcState(doc->GetCalcState() | 0x8);
    EXPECT_TRUE(View(Show(root->GetChangeView(CStalStavResView::extremesTree, false)))->GetFigures().empty());

    app->NewDocumentOfModel(0);
    auto* statics = dynamic_cast<CKsStalbjelkDoc*>(app->GetActiveDocument());
    ASSERT_NE(statics, nullptr);
    ASSERT_EQ(statics->GetStaalRoot()->GetModelId(), 0);
    BeamModel model;
    model.root = statics->GetStaalRoot();
    model.AddCombination(KsCalcType::ultimate, {});
    statics->SetCalcState(0x8 | 0x2);
    CKsChangeView runItem;
    runItem.SetDataSource(statics->GetStaalRoot());
    EXPECT_TRUE(View(Show(&runItem, statics))->GetFigures().empty());
    runItem.SetDataSource(nullptr);
}

// A click on a curve opens dialog 515 at the nearest section: at the support of span 1 it shows
// the ultimate combination's stress utilisation 0.807.
TEST_F(ResultGraphTest, AClickOpensTheSectionsUtilisations)
{
    Calculate();
    CStalKBResultGrafFrame* frame = Show(job.uls->GetChangeView(2, false));
    std::unique_ptr<CStlMinMaxDialog> dialog;
    CStalTverrsnitt* clicked = nullptr;
    CStalKBResultGrafView::SetDialogHook([&](CKsTverrElem* section, int span, int mode, CKsRecord* combination) {
        clicked = dynamic_cast<CStalTverrsnitt*>(section);
        EXPECT_EQ(span, 0);
        EXPECT_EQ(mode, -1);
        EXPECT_EQ(combination, job.uls);
        EXPECT_NEAR(section->GetFieldFloat(0), 6000, 1);
        dialog = std::make_unique<CStlMinMaxDialog>(section, span, mode, combination);
        dialog->show();
    });
    auto* stress = dynamic_cast<CMinMaxFigure*>(View(frame)->GetFigures().at(3));
    stress->ShowValuesAt(5999);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(dialog->GetUtilisationRecord(), clicked->FindCapacityRecord(job.uls)->GetResult());
    std::string text = dialog->findChild<QLineEdit*>("3136")->text().toStdString();
    for (char& c : text)
        if (c == ',')
            c = '.';
    EXPECT_NEAR(std::strtod(text.c_str(), nullptr), 80.7, 0.3) << text;
    dialog->close();
}

// Through the document's frame, as its tree selects an item: the extremes' item puts the summary
// in the form pane and the five curves in the graphic pane; a combination's item its summary, a
// span's item of that combination the span's stresses, each told what to show.
TEST_F(ResultGraphTest, TheFrameShowsTheTablesAndTheGraphOfAnItem)
{
    Calculate();
    C3WaySplitterFrame* split = nullptr;
    for (QMdiSubWindow* w : dynamic_cast<CMainFrame*>(app->GetMainFrame())->GetMdiArea()->subWindowList())
        if (auto* s = dynamic_cast<C3WaySplitterFrame*>(w); s && s->GetDocument() == doc)
            split = s;
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    // What the tree does with the item it selects.
    const auto select = [&](CKsChangeView* item) {
        ASSERT_NE(item, nullptr);
        split->ShowFormView(item->GetFormViewClass(), item->GetFormViewFlags(), false, item->GetIndex());
        split->ShowGraphicView(item->GetGraphicViewClass(), item->GetGraphicViewFlags(), false);
        if (auto* graph = dynamic_cast<CStalKBResultGrafFrame*>(split->GetGraphicFrame()))
            graph->ShowSelection(doc, item);
        if (item->GetTreeFlags() & CKsChangeView::treeShowViews)
            split->ShowObject(item);
        QApplication::processEvents();
    };
    select(root->GetChangeView(CStalStavResView::extremesTree, false));
    auto* summary = dynamic_cast<CStalStavResView*>(split->GetFormView());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetCaptionEdit()->text(), "Ekstremverdier fra alle bruddkombinasjoner");
    auto* graph = dynamic_cast<CStalKBResultGrafFrame*>(split->GetGraphicFrame());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(View(graph)->GetFigures().size(), 5u);

    select(job.fire->GetChangeView(2, false));
    ASSERT_EQ(split->GetFormView(), summary) << "the same kind of view shows the combination";
    EXPECT_EQ(summary->GetCaptionEdit()->text(), "Brann 500");
    EXPECT_EQ(View(graph)->GetCombination(), job.fire);

    select(job.Member(1)->GetCapacityRecord(job.fire)->GetChangeView(2, false));
    auto* stresses = dynamic_cast<CStalTverrSpennView*>(split->GetFormView());
    ASSERT_NE(stresses, nullptr);
    EXPECT_EQ(stresses->GetCombination(), job.fire);
    EXPECT_EQ(stresses->findChild<QLineEdit*>("1032")->text(), "2");
    Screenshot(split, "vertra-results-frame.png");
}

}  // namespace
