// The beam program's check-result graph on O1 (spans 6000 + 6000, q = 10 kN/m, IPE 300 S355,
// "Brudd" at 1.0, plastic, recommended values): over the middle support M = qL²/8 = 45.0 kNm
// against M_pl,Rd = 628.4 cm³ · 355 MPa = 223.1 kNm.

#include "BeamFixture.h"
#include "LastraWindowFixture.h"
#include "EnkLastKsRec.h"
#include "KombKsRec.h"
#include "KsGlobals.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "KsStringTable.h"
#include "KsTableWidget.h"
#include "KsViewRegistry.h"
#include "LastraAnalysis.h"
#include "LastraApp.h"
#include "LastraDesignViews.h"
#include "LastraFigures.h"
#include "LastraProgram.h"
#include "LastraResultGraph.h"
#include "ProfileLibraryRoot.h"
#include "StaalMatKsRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalTverrsnitt.h"
#include "StavKBList.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
constexpr int gradeS355 = 3;
constexpr int tableI = 4;

class DesignGraphWindowTest : public LastraWindowFixture, public BeamModel {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LastraWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewDocument(false));
        steel = dynamic_cast<lastra::CStaalBjelkeKsRec*>(document->GetRootRecord());
        ASSERT_NE(steel, nullptr);
        root = steel;
    }
    void TearDown() override
    {
        lastra::InstallResultGraph();
        frames.clear();
        LastraWindowFixture::TearDown();
    }
    // O1 with IPE 300 S355, designed plastically.
    void DesignO1()
    {
        CProLibProfil* ipe300 = nullptr;
        for (CProLibProfilKjoringRec* library : KsOpenProfileLibraries::GetAll())
            if (CProLibProfilTabell* table = library->FindTable(tableI); table && !ipe300)
                ipe300 = table->FindRowByName("IPE300");
        ASSERT_NE(ipe300, nullptr);
        for (int i = 0; i < 2; ++i)
            AppendSpan(6000);
        for (int j = 0; j <= 2; ++j)
            SetSupport(j, CKnuteOpplKBElem::pinned);
        steel->SetNationalAnnex(0, 0);
        steel->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        steel->GetList(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(ipe300));
        auto* members = dynamic_cast<CStavKBList*>(steel->GetList(KsList::spans));
        ASSERT_NE(members, nullptr);
        for (int i = 0; i < 2; ++i) {
            members->AssignGeometry(Span(i), geometry);
            Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        }
        CLastKBRec* load = AddLoadCase("G");
        for (int i = 0; i < 2; ++i)
            AddLoad(load, CEnkLastKsRec::kindUniform, i, 10.0f);
        uls = AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        uls->SetFieldString("Brudd", 1);
        CKsRecord* settings = steel->GetList(KsList::calcSettings)->GetRecord(0);
        settings->ChangeFieldInt(1, userEdit, nullptr, lastra::CStalBjeBerRec::fieldDesign);
        settings->ChangeFieldInt(lastra::CStalBjeBerRec::methodPlastic, userEdit, nullptr,
                                 lastra::CStalBjeBerRec::fieldMethod);
        ASSERT_EQ(document->RunCalculation() & 0x8, 0x8);
        document->SendToAllViews(KsViewMsg::calcEnded, 0, 0);
        QApplication::processEvents();
    }
    // The result view of that class, shown in the holder on the document as the frame shows it.
    template <class View>
    View* ShowResultView(const char* name, QWidget& holder)
    {
        auto* view = dynamic_cast<View*>(KsViewRegistry::Create(KsViewClass{name}, &holder));
        if (!view)
            return nullptr;
        view->SetDocument(document);
        view->resize(900, 360);
        holder.resize(900, 360);
        holder.show();
        view->OnInitialUpdate();
        QApplication::processEvents();
        return view;
    }
    // The frame the registry makes under the shared name, showing the item.
    lastra::CStalKBResultGrafFrame* Show(CKsChangeView* item)
    {
        std::unique_ptr<QWidget> made(KsViewRegistry::Create(KsViewClass{"CStalKBResultGrafFrame"}, nullptr));
        auto* graph = dynamic_cast<lastra::CStalKBResultGrafFrame*>(made.get());
        if (!graph)
            return nullptr;
        frames.push_back(std::move(made));
        graph->resize(900, 700);
        graph->show();
        graph->ShowSelection(document, item);
        QApplication::processEvents();
        return graph;
    }
    static std::vector<std::vector<int>> Figures(lastra::CStalKBResultGrafFrame* graph)
    {
        std::vector<std::vector<int>> out;
        for (CKsFigure* f : graph->GetDiagramView()->GetFigures())
            if (auto* m = dynamic_cast<CMinMaxFigure*>(f))
                out.push_back({m->GetListId(), m->GetIndex(), m->GetFirstField()});
        return out;
    }

    lastra::CStaalBjelkeKsRec* steel = nullptr;
    CKombKBRec* uls = nullptr;
    std::vector<std::unique_ptr<QWidget>> frames;
};
}  // namespace

// The graph window of the extremes and of the ultimate combination: its title with the trailing
// blank and three curves, lateral-torsional buckling, stress utilisation and von Mises stress; a
// click at the middle support opens dialog 513 with the stress utilisation 45.0/223.1 = 20.2 %
// and no buckling rows.
TEST_F(DesignGraphWindowTest, ThreeCurvesAndTheirDialog)
{
    DesignO1();
    CKsChangeView extremes;
    extremes.SetDataSource(steel);
    lastra::CStalKBResultGrafFrame* graph = Show(&extremes);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->windowTitle().toStdString(), "Kapasitetsutnyttelser grafisk ");
    EXPECT_EQ(Figures(graph), (std::vector<std::vector<int>>{{1314, 0, 19}, {1314, 0, 9}, {1314, 0, 20}}));
    extremes.SetDataSource(nullptr);

    lastra::CStalKBResultGrafFrame* one = Show(uls->GetChangeView(2, false));
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(Figures(one), (std::vector<std::vector<int>>{{782, 0, 19}, {782, 0, 9}, {782, 0, 20}}));

    std::unique_ptr<std::string> stress, free;
    lastra::InstallResultGraph([&](lastra::CStlMinMaxDialog& dialog) {
        auto text = [&](int id) {
            QLineEdit* edit = dialog.findChild<QLineEdit*>(QString::number(id));
            return std::make_unique<std::string>(edit ? edit->text().replace(QLatin1Char(','), QLatin1Char('.')).toStdString()
                                                      : "none");
        };
        stress = text(lastra::CStlMinMaxDialog::idStress);
        free = text(3280);
        dialog.reject();
    });
    dynamic_cast<CMinMaxFigure*>(one->GetDiagramView()->GetFigures().at(1))->ShowValuesAt(5999);
    ASSERT_NE(stress, nullptr) << "no dialog";
    EXPECT_NEAR(std::strtod(stress->c_str(), nullptr), 100.0 * 45.0 / 223.08, 0.15) << *stress;
    EXPECT_EQ(*free, "none");
}

// The check-result views the tree opens, with the program's window numbers (help context
// 0x20000 plus the number) and titles; the lateral-torsional view explains its table.
TEST_F(DesignGraphWindowTest, TheCheckViewsHaveTheProgramsNumbersAndTitles)
{
    struct Row {
        const char* name;
        int number;
        const char* title;
    };
    const Row rows[] = {
        {"CStalStavResView", 25, "Kapasitetsutnyttelser"},
        {"CStalStavVippView", 26, "Vippingskontroll"},
        {"CStalTverrSpennView", 27, "Spenningskontroll"},
        {"CStalStavPlakneView", 29, "Plateknekkingskontroll"},
    };
    for (const Row& row : rows) {
        std::unique_ptr<QWidget> made(KsViewRegistry::Create(KsViewClass{row.name}, nullptr));
        auto* view = dynamic_cast<CKsFormView*>(made.get());
        ASSERT_NE(view, nullptr) << row.name;
        EXPECT_EQ(view->GetHelpContextId(), 0x20000 + row.number) << row.name;
        EXPECT_EQ(view->windowTitle().toStdString(), row.title) << row.name;
    }
    EXPECT_EQ(KsStringTable::Load(3392), "\tVipping\n\nTabellen viser resultatene fra vippingsberegningen for hvert felt "
                                         "for bruddgrenskombinasjoner. Bruksgrensekombinasjoner beregnes ikke.");
}

// The summary view of the ultimate combination and of the extremes: the program's nine columns,
// the stress utilisation 45.0/223.1 = 20.17 % in both rows.
TEST_F(DesignGraphWindowTest, TheSummaryViewShowsTheProgramsColumns)
{
    DesignO1();
    QWidget holder;
    auto* view = ShowResultView<lastra::CStalStavResView>("CStalStavResView", holder);
    ASSERT_NE(view, nullptr);
    CKsTableWidget* table = view->GetResultTable();
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    auto headers = [&] {
        std::vector<std::string> out;
        for (int col = 1; col <= table->GetColCount(); ++col)
            out.push_back(table->GetHeaderText(col));
        return out;
    };
    const std::vector<std::string> wanted = {"UtnLT", "UtnW", "UtnS", "vMises\nMPa", "Tv.Kl", "Beregn.",
                                             "BetaMy", "BetaMz", "Theta cr\ngrad"};
    CKsChangeView extremes;
    extremes.SetDataSource(steel);
    for (CKsChangeView* item : {uls->GetChangeView(2, false), steel->GetChangeView(5, false)}) {
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(view->ShowObject(item), 1);
        EXPECT_EQ(headers(), wanted);
        ASSERT_EQ(table->GetRowCount(), 2);
        for (int row = 1; row <= 2; ++row) {
            std::string text = table->GetShownText(3, row);
            for (char& c : text)
                if (c == ',')
                    c = '.';
            EXPECT_NEAR(std::strtod(text.c_str(), nullptr), 100.0 * 45.0 / 223.08, 0.02) << text;
        }
    }
    extremes.SetDataSource(nullptr);
    // "Editere" on a row of the combination finds the member's capacity record without failing.
    ASSERT_EQ(view->ShowObject(uls->GetChangeView(2, false)), 1);
    table->setCurrentIndex(table->model()->index(1, 0));
    view->OnEdit();
}

// The stress view of a member in the ultimate combination: "x", "Utn", the resistances and
// utilisations about both axes, both shear checks, "vMises". Over the middle support about y
// 45.0/223.1 = 20.17 % with My,Rd = 628.4 cm³ · 355 MPa = 223.1 kNm; turned 90° 45.0/(Mz,Rd =
// 125.2 cm³ · 355 MPa = 44.4 kNm) = 101 %, shown as "> 100.0 %".
TEST_F(DesignGraphWindowTest, TheStressViewShowsTheProgramsColumns)
{
    DesignO1();
    QWidget holder;
    auto* view = ShowResultView<lastra::CStalTverrSpennView>("CStalTverrSpennView", holder);
    ASSERT_NE(view, nullptr);
    CKsTableWidget* table = view->GetResultTable();
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    const std::vector<std::string> wanted = {"x",  "Utn", "My,Rd", "Mz,Rd", "Vy,Rd", "Vz,Rd", "my'",
                                             "mz'", "vy'", "vz'",  "mvy'",  "mvz'",  "vMises"};
    struct Row {
        int rotation;
        int resistanceColumn;  // the bending axis's moment resistance
        double resistance;     // kNm
        const char* utilisation;  // at the middle support; null: 100 · 45.0 / resistance
    };
    const Row rows[] = {
        {0, 3, 628.4 * 0.355, nullptr},
        {1, 4, 125.2 * 0.355, "> 100.0 %"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rotation);
        steel->GetList(KsList::geometries)->GetRecord(0)->ChangeFieldInt(row.rotation, userEdit, nullptr,
                                                                          CProLibGeomKsRec::fieldOrientation);
        ASSERT_EQ(document->RunCalculation() & 0x8, 0x8);
        auto* member = dynamic_cast<::CStalBjelkStavElem*>(Span(0));
        ASSERT_NE(member, nullptr);
        CKsRecord* capacity = member->GetCapacityRecord(uls);
        ASSERT_NE(capacity, nullptr);
        CKsChangeView item;
        item.SetDataSource(capacity);
        ASSERT_EQ(view->ShowObject(&item), 1);
        item.SetDataSource(nullptr);
        std::vector<std::string> headers;
        for (int col = 1; col <= table->GetColCount(); ++col) {
            const std::string text = table->GetHeaderText(col);
            headers.push_back(text.substr(0, text.find('\n')));
        }
        EXPECT_EQ(headers, wanted);
        // The last section of the first span is over the middle support.
        ASSERT_GT(table->GetRowCount(), 1);
        auto number = [&](int col) {
            std::string text = table->GetShownText(col, table->GetRowCount());
            for (char& c : text)
                if (c == ',')
                    c = '.';
            return std::strtod(text.c_str(), nullptr);
        };
        EXPECT_NEAR(number(1), 6000.0, 0.5);
        EXPECT_NEAR(number(row.resistanceColumn), row.resistance, 0.5) << "shown in whole kNm";
        if (row.utilisation)
            EXPECT_EQ(table->GetShownText(2, table->GetRowCount()), row.utilisation);
        else
            EXPECT_NEAR(number(2), 100.0 * 45.0 / row.resistance, 0.05);
    }
}
