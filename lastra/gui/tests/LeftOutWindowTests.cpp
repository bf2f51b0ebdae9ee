// What the beam program leaves out of the layers it is built on, seen as the user reaches it
// offscreen: the views of the horizontal plane, of span segments, of buckling and interaction and
// the steel combination table are unknown to the program's process; every item of its tree shows
// a view of its own; a span in the editor is only selected; a double click on a result cell
// opens nothing.

#include "BeamFigure.h"
#include "BeamFixture.h"
#include "LastraWindowFixture.h"
#include "BeamGraphicFrames.h"
#include "BeamInputForms.h"
#include "BjelkeMainFrame.h"
#include "EnkLastKsRec.h"
#include "GeometryViews.h"
#include "KsDrawViewWidget.h"
#include "KsGlobals.h"
#include "KsProgramMain.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "KsViewRegistry.h"
#include "LastraAnalysis.h"
#include "LastraApp.h"
#include "LastraFigures.h"
#include "LastraProgram.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "StalGeomKBRec.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkeTreeControlView.h"
#include "StavKBList.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
// The beam-and-column program's views of what this program leaves out.
const std::set<std::string> g_leftOut = {
    "CFeltKreftHorKBAlfaView", "CStavAvsVariabView",     "CStavAvsVariabFrame",   "CStavAvsVariabGrafView",
    "CStalStavFriKnekkView",   "CStalStavStyrtKnekkView", "CStalStavTorKnekkView", "CStalStavInterView",
    "CKombDimensKBListView",
};

// Closes every dialog shown while it lives and keeps its title.
class DialogWatch : public QObject {
public:
    DialogWatch() { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) {
                titles.push_back(dialog->windowTitle().toStdString());
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            }
        return false;
    }
    std::vector<std::string> titles;
};

std::string ClassOf(QWidget* view)
{
    return view ? view->property("ksViewClass").toString().toStdString() : std::string();
}

class LeftOutWindowTest : public LastraWindowFixture, public BeamModel {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LastraWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewDocument(true));
        root = AsStatBjelkKsRec(document->GetRootRecord());
        split = Split();
        ASSERT_NE(split, nullptr);
        split->showMaximized();
        QApplication::processEvents();
    }
    // Two spans of 6000 mm with IPE 300 under 10 kN/m, "Brudd" and "Bruks", calculated with the
    // steel design on.
    void TwoSpansDesigned()
    {
        AddSpans({6000.0f, 6000.0f});
        for (int j = 0; j <= 2; ++j)
            SetSupport(j, CKnuteOpplKBElem::pinned);
        ASSERT_FALSE(KsOpenProfileLibraries::GetAll().empty());
        auto* library = dynamic_cast<CStalProfilKjoringRec*>(KsOpenProfileLibraries::GetAll().front());
        ASSERT_NE(library, nullptr);
        auto* geometry = new CStalGeom_I_KBRec;
        root->GetList(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(library->FindTable(4)->FindRowByName("IPE300")));
        for (int i = 0; i < 2; ++i)
            dynamic_cast<CStavKBList*>(root->GetList(KsList::spans))->AssignGeometry(Span(i), geometry);
        CLastKBRec* load = AddLoadCase("G");
        for (int i = 0; i < 2; ++i)
            AddLoad(load, CEnkLastKsRec::kindUniform, i, 10.0f);
        AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})
            ->SetFieldString("Brudd", 1);
        AddCombination(KsCalcType::characteristic, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})
            ->SetFieldString("Bruks", 1);
        root->GetList(KsList::calcSettings)->GetRecord(0)->SetFieldInt(1, lastra::CStalBjeBerRec::fieldDesign);
        ASSERT_EQ(document->RunCalculation() & 0xE, 0xE);
        document->SendToAllViews(KsViewMsg::calcEnded, 0, 0);
        document->SendToAllViews(KsViewMsg::showDataAgain, 0, 0);
        QApplication::processEvents();
    }
    void EachItem(CTreeViewEx* tree, const std::function<void(KsTreeItem, const std::string&)>& visit,
                  KsTreeItem item = 0, const std::string& path = {})
    {
        for (KsTreeItem child = item ? tree->GetChildItem(item) : tree->GetRootItem(); child;
             child = tree->GetNextSiblingItem(child)) {
            const std::string at = path + "/" + tree->GetItemText(child);
            visit(child, at);
            EachItem(tree, visit, child, at);
        }
    }

    CStatBjelk3WaySplitter* split = nullptr;
};
}  // namespace

// With the program's window open (every layer has registered its views by then) none of the
// left-out names makes a view; the views the program shows are there.
TEST_F(LeftOutWindowTest, TheProgramsProcessKnowsNoneOfTheLeftOutViews)
{
    for (const std::string& name : g_leftOut) {
        EXPECT_FALSE(KsViewRegistry::IsRegistered(KsViewClass{name})) << name;
        EXPECT_EQ(KsViewRegistry::Create(KsViewClass{name}, nullptr), nullptr) << name;
    }
    for (const char* name : {"CFeltKreftKBAlfaView", "CTKombKBSnittAlfaView", "COpplKKreftKBAlfaView",
                             "CForskyFeltKBAlfaView", "CKombinasjonerKBListView", "CStalStavResView",
                             "CStalStavVippView", "CStalStavPlakneView", "CStalTverrSpennView", "CKnuteOpplKBGrafFrame"})
        EXPECT_TRUE(KsViewRegistry::IsRegistered(KsViewClass{name})) << name;
}

// Every item of the calculated and designed beam's tree, selected as the user clicks it, shows a
// form and a graphic window of the program; what an item names is a view the program has. The
// spans under "Hovedgeometri" show the main geometry, where their sections are chosen, and the
// combinations under the design results their plain list.
TEST_F(LeftOutWindowTest, EveryTreeItemShowsAViewOfTheProgram)
{
    TwoSpansDesigned();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    DialogWatch dialogs;
    int items = 0;
    std::map<std::string, std::string> forms;
    EachItem(tree, [&](KsTreeItem item, const std::string& path) {
        ++items;
        tree->SelectItem(item);
        QApplication::processEvents();
        const std::string form = ClassOf(split->GetFormView());
        const std::string graphic = ClassOf(split->GetGraphicFrame());
        forms[path] = form;
        EXPECT_FALSE(g_leftOut.count(form)) << path << ": " << form;
        EXPECT_FALSE(g_leftOut.count(graphic)) << path << ": " << graphic;
        if (CKsChangeView* view = tree->GetItemChangeView(item)) {
            for (const KsViewClass& named : {view->GetFormViewClass(), view->GetGraphicViewClass()})
                EXPECT_TRUE(named.IsNull() || KsViewRegistry::IsRegistered(named)) << path << ": " << named.name;
        }
    });
    EXPECT_GT(items, 30);
    EXPECT_TRUE(dialogs.titles.empty()) << dialogs.titles.front();
    const std::pair<const char*, const char*> expected[] = {
        {"/Dimensjonering av stålbjelke/Geometri/Hovedgeometri/Feltnummer: 1", "CKnuteOpplStlBAlfaView"},
        {"/Dimensjonering av stålbjelke/Statikkresultater/Ekstremverdier/Snittkrefter", "CFeltKreftKBAlfaView"},
        {"/Dimensjonering av stålbjelke/Utnyttelser/Enkeltkombinasjoner", "CKombinasjonerKBListView"},
        {"/Dimensjonering av stålbjelke/Utnyttelser/Enkeltkombinasjoner/Brudd/Vipping", "CStalStavVippView"},
        {"/Dimensjonering av stålbjelke/Utnyttelser/Enkeltkombinasjoner/Brudd/Plateknekking", "CStalStavPlakneView"},
    };
    for (auto [path, form] : expected)
        EXPECT_EQ(forms[path], form) << path;
    for (const auto& [path, form] : forms)
        EXPECT_EQ(path.find("horisontalt"), std::string::npos) << path;
}

// In the editor a click selects a span and a double click on it opens nothing; the properties
// command is off for a span and on for a support, whose double click opens "Opplegg egenskaper".
// A double click on a span's row in the spans table shows the span's item: the main geometry
// with that row current.
TEST_F(LeftOutWindowTest, ASpanIsOnlySelected)
{
    AddSpans({6000.0f, 6000.0f});
    split->RouteCommand(CStatBjelk3WaySplitter::mainGeometry);
    QApplication::processEvents();
    auto* editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    CBeamFigure& beam = *editor->GetEditorView()->GetBeamFigure();
    editor->GetViewWidget()->Invalidate(true);
    editor->GetViewWidget()->UpdateNow();
    QApplication::processEvents();
    CKsDrawViewWidget* widget = editor->GetViewWidget();
    QWidget* port = widget->viewport();
    auto at = [&](float x, float y) {
        const KsDevicePoint p = beam.WorldToView({x, y});
        return QPoint(p.x, p.y);
    };
    // The beam's axis in the middle of the window.
    widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->value() + at(0.0f, 0.0f).y() -
                                          port->height() / 2);
    QApplication::processEvents();
    DialogWatch dialogs;
    const QPoint span = at(3000.0f, -75.0f);
    auto click = [&](QPoint p) {
        QTest::mousePress(port, Qt::LeftButton, {}, p);
        QApplication::processEvents();
        QTest::mouseRelease(port, Qt::LeftButton, {}, p);
        QApplication::processEvents();
    };
    click(span);
    ASSERT_EQ(beam.GetSelection().size(), 1u);
    EXPECT_NE(dynamic_cast<CBeamFigObj*>(beam.GetSelection().front()->m_pOwner), nullptr);
    EXPECT_FALSE(beam.CanShowProperties());
    QTest::mouseDClick(port, Qt::LeftButton, {}, span);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.titles.empty()) << dialogs.titles.front();

    const QPoint support = at(6000.0f, -75.0f);
    click(support);
    EXPECT_TRUE(beam.CanShowProperties());
    QTest::mouseDClick(port, Qt::LeftButton, {}, support);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Opplegg egenskaper"}));

    split->RouteCommand(CStatBjelk3WaySplitter::mainGeometry);
    QApplication::processEvents();
    auto* form = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CStavKBSpreadControl* spans = form->findChild<CStavKBSpreadControl*>();
    ASSERT_NE(spans, nullptr);
    DoubleClickCell(spans, 1, 2);
    EXPECT_EQ(ClassOf(split->GetFormView()), "CKnuteOpplStlBAlfaView");
    auto* shown = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSpansTable()->GetActiveRow(), 2);
    EXPECT_EQ(dialogs.titles.size(), 1u);
}

// The supports table of "Hovedgeometri" has the program's four columns and six kinds: no
// freedoms, no roller, lateral or user-defined support; a double click on any of its cells opens
// no dialog.
TEST_F(LeftOutWindowTest, TheSupportsTableHasNoUserDefinedSupport)
{
    AddSpans({6000.0f, 6000.0f});
    split->RouteCommand(CStatBjelk3WaySplitter::mainGeometry);
    QApplication::processEvents();
    auto* form = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKnuteOpplKBSpreadControl* supports = form->GetSupportsTable();
    QStringList headers;
    for (int c = 0; c < supports->model()->columnCount(); ++c)
        headers << supports->model()->headerData(c, Qt::Horizontal).toString().section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(headers.join(QLatin1Char(' ')).toStdString(), "X Oppl.type idU idO");
    EXPECT_EQ(supports->GetChoices(2), (std::vector<std::string>{"Utkrager", "Fri", "Søyle under", "Søyle over",
                                                                 "Søyle under/over", "Innspent"}));
    DialogWatch dialogs;
    for (int col = 1; col <= supports->model()->columnCount(); ++col)
        DoubleClickCell(supports, col, 2);
    EXPECT_TRUE(dialogs.titles.empty()) << dialogs.titles.front();
}

// The section forces (217) and support forces (214) of the envelopes and of each combination, as
// the tree shows them: a double click on a value cell opens no dialog.
TEST_F(LeftOutWindowTest, ADoubleClickOnAResultCellOpensNothing)
{
    TwoSpansDesigned();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    DialogWatch dialogs;
    std::set<std::string> tables;
    EachItem(tree, [&](KsTreeItem item, const std::string& path) {
        tree->SelectItem(item);
        QApplication::processEvents();
        auto* form = dynamic_cast<CResultKBView*>(split->GetFormView());
        CResultTable* table = form ? form->GetResultTable() : nullptr;
        const std::string name = ClassOf(split->GetFormView());
        if (!table || (name != "CTKombKBSnittAlfaView" && name != "COpplKKreftKBAlfaView") || table->GetRowCount() == 0)
            return;
        tables.insert(path);
        const int columns = static_cast<int>(table->GetResultColumns().size());
        for (int col = 1; col <= columns; ++col)
            for (int row : {1, table->GetRowCount()})
                DoubleClickCell(table, col, row);
        EXPECT_TRUE(dialogs.titles.empty()) << path << ": " << dialogs.titles.front();
        dialogs.titles.clear();
    });
    EXPECT_GE(tables.size(), 6u);
}

// A combination's span under its "Snittkrefter" shows that span's section forces for the
// combination: the last row of span 1 is the middle support, M = −qL²/8 = −45.0 kNm.
TEST_F(LeftOutWindowTest, ACombinationsSpanShowsItsSectionForces)
{
    TwoSpansDesigned();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    std::map<std::string, KsTreeItem> items;
    EachItem(tree, [&](KsTreeItem item, const std::string& path) { items[path] = item; });
    std::string found;
    for (const auto& [path, item] : items)
        if (path.find("/Brudd/Snittkrefter/Feltnummer: 1") != std::string::npos)
            found = path;
    ASSERT_FALSE(found.empty());
    tree->SelectItem(items[found]);
    QApplication::processEvents();
    ASSERT_EQ(ClassOf(split->GetFormView()), "CTKombKBSnittAlfaView") << found;
    auto* form = dynamic_cast<CResultKBView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CResultTable* table = form->GetResultTable();
    ASSERT_NE(table, nullptr);
    QAbstractItemModel* model = table->model();
    ASSERT_GT(model->rowCount(), 1);
    int momentColumn = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString().startsWith(QStringLiteral("M")) && momentColumn < 0)
            momentColumn = c;
    ASSERT_GE(momentColumn, 0);
    const QString last = model->index(model->rowCount() - 1, momentColumn).data().toString();
    EXPECT_NEAR(last.toDouble(), -45.0, 0.05) << last.toStdString();
}
