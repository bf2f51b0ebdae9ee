// The beam's input and result tables on real widgets (offscreen): a two-span beam typed into the
// main geometry's tables, its loads typed into a load case's table, calculated through the menu,
// and its reactions, summary and section forces read from the result tables; the accompanying
// forces of a value by a double click; the combination generator and the self-weight button.

#include "GuiFixture.h"

#include "BeamFixture.h"
#include "BeamGeometryForms.h"
#include "BeamGraphicFrames.h"
#include "BeamInputDialogs.h"
#include "BeamInputForms.h"
#include "BeamSketches.h"
#include "BjelkeApp.h"
#include "BjelkeDocument.h"
#include "BjelkeMainFrame.h"
#include "ClientDCDrawing.h"
#include "KsFormView.h"
#include "CombinationViews.h"
#include "KombKBRec.h"
#include "KombKBSpreadControl.h"
#include "KombKsRec.h"
#include "EnkLastKsRec.h"
#include "GrafikkFargerDialog.h"
#include "GeometryViews.h"
#include "KsCalcDialog.h"
#include "KsDrawViewWidget.h"
#include "KsHelpPane.h"
#include "KsIniFile.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "LoadFigure.h"
#include "LastKBRec.h"
#include "SoylOpplKsElem.h"
#include "TGeomKsRec.h"
#include "RecordingDevice.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkeTreeControlView.h"
#include "YtreFriRec.h"

#include "CommandStatePath.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include "UserInputSteps.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Acts on each window of the class once it is shown (from a timer of the window's own).
template <class W>
class OnShown : public QObject {
public:
    explicit OnShown(std::function<void(W*)> act) : m_act(std::move(act)) { qApp->installEventFilter(this); }
    ~OnShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<W*>(watched); w && w->isWindow()) {
                ++shown;
                auto* timer = new QTimer(w);
                timer->setSingleShot(true);
                auto act = m_act;
                QObject::connect(timer, &QTimer::timeout, w, [w, act] { act(w); });
                timer->start(0);
            }
        return false;
    }
    int shown = 0;

private:
    std::function<void(W*)> m_act;
};

double Number(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text.empty() ? 1e30 : std::stod(text);
}

class BeamInputWindowTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override
    {
        KsProgramInfo::Running().acceptsModule = {};
        app = KsMakeBeamApp(23);
        ASSERT_TRUE(app->Startup({}));
        frame = app->GetBeamMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(1100, 720);
    }
    void TearDown() override
    {
        testers.clear();
        if (frame)
            for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList())
                if (auto* child = dynamic_cast<CKsMDIChildWnd*>(w))
                    if (child->GetDocument())
                        child->GetDocument()->SetModifiedFlag(false);
        if (app)
            app->CloseAllDocuments();
        app.reset();
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
        g_bCalcCancelled = false;
    }
    CBjelkeDocument* New()
    {
        TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
        auto* document = dynamic_cast<CBjelkeDocument*>(app->GetActiveDocument());
        if (!document)
            return nullptr;
        root = document->GetBeamRoot();
        split = dynamic_cast<CStatBjelk3WaySplitter*>(frame->GetActiveChildFrame());
        return document;
    }
    // "B&eregning" clicked on the tool bar once it is shown enabled; dialog 220 confirmed.
    void CalculateFromTheToolBar()
    {
        CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
        app->SetCalcSettingsHook([](QDialog& dialog) { dialog.accept(); });
        QApplication::processEvents();
        QToolButton* calculate = ToolButtonOf(frame, frame->GetAction(KsMenuCommand::calculate));
        ASSERT_NE(calculate, nullptr);
        ASSERT_TRUE(calculate->isEnabled());
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        QTest::mouseClick(calculate, Qt::LeftButton);
    }
    // A new document's one span of 6 m with a section, its load-case list shown.
    CLasterKBListView* OneSpansLoadCases()
    {
        if (!New())
            return nullptr;
        SetModulus(210000.0f);
        AddGeometry(1e8f, 2e7f, 5000.0f);
        AddSpans({6000.0f});
        frame->show();
        return ShowGroup<CLasterKBListView>(CStatBjelk3WaySplitter::loadCases);
    }
    template <class V>
    V* ShowGroup(int command)
    {
        split->RouteCommand(command);
        QApplication::processEvents();
        return dynamic_cast<V*>(split->GetFormView());
    }
    void Watch(CKsTableWidget* table)
    {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            table->model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    static void DoubleClick(CKsTableWidget* table, int col, int row)
    {
        QApplication::processEvents();
        table->scrollTo(table->model()->index(row - 1, col - 1));
        const QRect cell = table->visualRect(table->model()->index(row - 1, col - 1));
        // The first click makes the cell current (the table tells its form), the second opens.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
    }

    std::unique_ptr<CBjelkeApp> app;
    CBjelkeMainFrame* frame = nullptr;
    CStatBjelk3WaySplitter* split = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};
}

// A two-span beam through the tables and the menu: the reactions of two 6 m spans under 10 kN/m
// are 3/8 qL, 10/8 qL and 3/8 qL, and the hogging moment over the middle support is qL²/8,
// whatever E and I are. E and the section are set in the model by hand, not typed: the results
// read do not depend on them, and their forms are the geometry tests' to drive.
TEST_F(BeamInputWindowTest, ATwoSpanBeamTypedIntoTheTablesShowsItsReactionsAndMoments)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(split, nullptr);
    SetModulus(210000.0f);
    AddGeometry(1e8f, 2e7f, 5000.0f);
    frame->show();
    QApplication::processEvents();

    auto* geometry = ShowGroup<CKnuteOpplKBAlfaView>(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(geometry, nullptr);
    Watch(geometry->GetSupportsTable());
    Watch(geometry->GetSpansTable());
    TypeInto(geometry->GetSpansTable(), 1, 1, "6000");
    TypeInto(geometry->GetSpansTable(), 1, 2, "6000");
    ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), 2);
    CKnuteOpplKBSpreadControl* supports = geometry->GetSupportsTable();
    ASSERT_GE(supports->GetRowCount(), 3);
    EXPECT_EQ(Number(supports->GetShownText(1, 1)), 0.0);
    EXPECT_EQ(Number(supports->GetShownText(1, 2)), 6000.0);
    EXPECT_EQ(Number(supports->GetShownText(1, 3)), 12000.0);
    EXPECT_EQ(supports->GetShownText(2, 2), "Fri");
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(frame->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/main-geometry-form.png")));

    // A load case from the load-case list, its loads typed into table 2012.
    auto* cases = ShowGroup<CLasterKBListView>(CStatBjelk3WaySplitter::loadCases);
    ASSERT_NE(cases, nullptr);
    cases->OnNew();
    QApplication::processEvents();
    auto* loads = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(loads, nullptr);
    Watch(loads->GetLoadsTable());
    TypeInto(loads->GetLoadsTable(), 1, 1, "1");
    TypeInto(loads->GetLoadsTable(), 5, 1, "10");
    TypeInto(loads->GetLoadsTable(), 1, 2, "2");
    TypeInto(loads->GetLoadsTable(), 5, 2, "10");
    auto* loadCase = dynamic_cast<CLastKBRec*>(root->GetList(KsList::loadCases)->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    EXPECT_EQ(loads->GetLoadsTable()->GetShownText(2, 1), "Jevn last");
    CKsRecordList* typed = *loadCase->GetListRef(KsList::singleLoads);
    ASSERT_EQ(typed->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CKsRecord* load = typed->GetRecord(i);
        EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldKind), CEnkLastKsRec::kindUniform);
        EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(i));
        EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 10.0f);
    }
    // Two combinations of the case through the combination form: its type, the load case chosen
    // in the entry table, the factors typed.
    const std::string caseName = loadCase->GetFieldString(CLastKsRec::fieldName);
    auto combine = [&](const char* name, int typeIndex) {
        auto* list = ShowGroup<CKombinasjonerKBListView>(CStatBjelk3WaySplitter::combinations);
        ASSERT_NE(list, nullptr);
        list->OnNew();
        QApplication::processEvents();
        auto* form = dynamic_cast<CKombKBAlfaView*>(split->GetFormView());
        ASSERT_NE(form, nullptr);
        QLineEdit* edit = form->GetNameEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(name));
        form->GetTypeCombo()->setFocus();
        form->GetTypeCombo()->setCurrentIndex(typeIndex);
        QApplication::processEvents();
        CKombKBSpreadControl* entries = form->GetEntryTable();
        Watch(entries);
        const QModelIndex cell = entries->model()->index(0, 0);
        entries->setFocus();
        entries->setCurrentIndex(cell);
        entries->edit(cell);
        auto* choice = entries->findChild<QComboBox*>();
        ASSERT_NE(choice, nullptr);
        choice->setCurrentIndex(choice->findText(QString::fromStdString(caseName)));
        QTest::keyClick(choice, Qt::Key_Return);
        QApplication::processEvents();
        TypeInto(entries, 3, 1, "1");
        TypeInto(entries, 4, 1, "1");
    };
    combine("Brudd", 0);
    combine("Karakteristisk", 1);
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    ASSERT_EQ(combinations->GetCount(), 2);
    const int types[] = {KsCalcType::ultimate, KsCalcType::characteristic};
    for (int i = 0; i < 2; ++i) {
        auto* combination = dynamic_cast<CKombKBRec*>(combinations->GetRecord(i));
        ASSERT_NE(combination, nullptr);
        EXPECT_EQ(combination->GetFieldInt(CKombKsRec::fieldType), types[i]);
        ASSERT_EQ(combination->GetEntries()->GetCount(), 1);
        CKsRecord* entry = combination->GetEntries()->GetRecord(0);
        EXPECT_EQ(entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase), loadCase);
        EXPECT_FLOAT_EQ(entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMax), 1.0f);
        EXPECT_FLOAT_EQ(entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMin), 1.0f);
    }

    // The tool bar's button, enabled as the typed input became complete, without a menu opened.
    ASSERT_NO_FATAL_FAILURE(CalculateFromTheToolBar());
    ASSERT_NE(document->GetCalcState() & 2, 0);
    QApplication::processEvents();

    // The summary opens after the run: the moment at the right end of span 1 is the hogging
    // moment over the middle support.
    auto* summary = dynamic_cast<CFeltKreftKBAlfaView*>(split->GetFormView());
    ASSERT_NE(summary, nullptr);
    Watch(summary->GetResultTable());
    EXPECT_EQ(summary->GetCaptionEdit()->text(), QStringLiteral("Ekstremverdier fra alle bruddkombinasjoner"));
    EXPECT_NEAR(std::abs(Number(summary->GetResultTable()->GetShownText(6, 1))), 45.0, 0.05);
    EXPECT_NEAR(std::abs(Number(summary->GetResultTable()->GetShownText(4, 2))), 45.0, 0.05);

    auto* reactions = ShowGroup<COpplKKreftKBAlfaView>(CStatBjelk3WaySplitter::supportForces);
    ASSERT_NE(reactions, nullptr);
    Watch(reactions->GetResultTable());
    CResultTable* table = reactions->GetResultTable();
    ASSERT_EQ(table->GetRowCount(), 3);
    const double expected[] = {22.5, 75.0, 22.5};
    for (int row = 1; row <= 3; ++row)
        EXPECT_NEAR(Number(table->GetShownText(3, row)), expected[row - 1], 0.05) << "Nv+ at support " << row;
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/reactions-table.png")));

    // The section forces of span 1: a double click on a My- value opens dialog 177 with the
    // vertical moment's label replaced; on a position nothing opens.
    auto* sections = dynamic_cast<CTKombKBSnittAlfaView*>(
        (split->ShowFormView(KsViewClass{"CTKombKBSnittAlfaView"}, 0, true, 0), split->GetFormView()));
    ASSERT_NE(sections, nullptr);
    Watch(sections->GetResultTable());
    ASSERT_GT(sections->GetResultTable()->GetRowCount(), 2);
    QString label;
    OnShown<CTilhorDialog> dialogs([&label](CTilhorDialog* dialog) {
        label = dialog->GetLabel(2500)->text();
        dialog->accept();
    });
    DoubleClick(sections->GetResultTable(), 3, 2);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(label, QStringLiteral("Minimalt vertikalt moment"));
    DoubleClick(sections->GetResultTable(), 1, 2);
    EXPECT_EQ(dialogs.shown, 1) << "a position has no accompanying forces";
}

// The generator over "G" (self-weight) and "Q" (offices, dominant): the reliability class typed
// into its edit is stored with the categories and the combinations in one action.
TEST_F(BeamInputWindowTest, TheGeneratorStoresItsReliabilityClassWithTheCellsInOneAction)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(document, nullptr);
    AddSpans({6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    CLastKBRec* q = AddLoadCase("Q");
    root->SetFieldInt(3, CStatBjelkKsRec::fieldSetting);
    document->GetUndoList()->ClearHistory();
    const std::string before = DescribeLists({KsList::loadCases, KsList::combinations}, {KsList::combinationEntries});

    auto fill = [&](CKombGenererDial& dialog, const char* reliability, bool uls) {
        dialog.show();
        QApplication::processEvents();
        Watch(dialog.GetTable());
        auto* edit = Control<QLineEdit>(&dialog, CKombGenererDial::reliabilityId);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(reliability));
        Control<QCheckBox>(&dialog, CKombGenererDial::ultimateId)->setChecked(uls);
        CKsTableWidget* table = dialog.GetTable();
        table->SetCellText(2, 1, "Egenvekt");
        table->Control().SetDirty();
        table->Control().OnLeaveCell(2, 1, 2, 2);
        table->SetCellText(2, 2, "B: Kontorer");
        table->Control().SetDirty();
        table->Control().OnLeaveCell(2, 2, 3, 2);
        table->SetCellText(3, 2, "Ja");
        table->Control().SetDirty();
        table->Control().OnLeaveCell(3, 2, 3, 1);
    };
    {
        CKombGenererDial dialog(document, frame);
        fill(dialog, "2", true);
        EXPECT_EQ(g->GetFieldInt(CLastKBRec::fieldCategory), 0) << "nothing stored before OK";
        QTest::mouseClick(Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    }
    EXPECT_EQ(root->GetFieldInt(CStatBjelkKsRec::fieldSetting), 2);
    EXPECT_EQ(g->GetFieldInt(CLastKBRec::fieldCategory), 1);
    EXPECT_EQ(q->GetFieldInt(CLastKBRec::fieldCategory), 3);
    EXPECT_EQ(q->GetFieldInt(CLastKBRec::fieldDominant), 1);
    std::vector<std::string> names;
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    for (int i = 0; i < combinations->GetCount(); ++i)
        names.push_back(combinations->GetRecord(i)->GetFieldString(CKombKsRec::fieldName));
    EXPECT_NE(std::find(names.begin(), names.end(), "Ingen dominerende"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Q er dominerende"), names.end());
    ASSERT_EQ(document->GetUndoList()->GetUndoCount(), 1) << "one action";
    document->GetUndoList()->Undo();
    EXPECT_EQ(root->GetFieldInt(CStatBjelkKsRec::fieldSetting), 3);
    EXPECT_EQ(DescribeLists({KsList::loadCases, KsList::combinations}, {KsList::combinationEntries}), before);

    // An empty class is refused: the dialog stays open with nothing stored.
    {
        CKombGenererDial dialog(document, frame);
        fill(dialog, "", true);
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    }
    EXPECT_EQ(DescribeLists({KsList::loadCases, KsList::combinations}, {KsList::combinationEntries}), before);

    // Both boxes unticked: the categories and marks alone, in one action, and the user told why
    // no combination came.
    document->GetUndoList()->ClearHistory();
    {
        CKombGenererDial dialog(document, frame);
        fill(dialog, "3", false);
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        dialog.accept();
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages.front().text, CKombGenererDial::noLimitStateText);
    }
    EXPECT_EQ(q->GetFieldInt(CLastKBRec::fieldCategory), 3);
    EXPECT_EQ(combinations->GetCount(), 0);
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), 1);

    // "G" marked dominant: message 1890 once per generated set.
    g->SetFieldInt(1, CLastKBRec::fieldDominant);
    {
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        CKombGenererDial dialog(document, frame);
        dialog.show();
        QApplication::processEvents();
        Control<QCheckBox>(&dialog, CKombGenererDial::ultimateId)->setChecked(true);
        Control<QCheckBox>(&dialog, CKombGenererDial::serviceabilityId)->setChecked(true);
        dialog.accept();
        int shown = 0;
        for (const auto& m : sink.messages)
            shown += m.text.rfind("Du har angitt egenvekt og dominerende", 0) == 0;
        EXPECT_EQ(shown, 2) << "once for the ultimate set, once for the serviceability set";
    }
}

// The generator as the user fills it over "G" and "Q" on two spans: choosing "B: Kontorer" for
// "Q" marks it dominant at once, so ULS generation makes "Q er dominerende" (6.10b) beside
// "Ingen dominerende", and the office load enters span by span ("Variabel feltvis", EN 1991-1-1
// 6.2.1 (1)P). With "Q" set back to "Nei" only 6.10a is made, and the message names the 6.10b
// combination left out. A choice is put into its cell as the cell's editor does, then the cell is
// left.
TEST_F(BeamInputWindowTest, TheGeneratorMakesTheOfficeLoadDominantAndSpanWise)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(document, nullptr);
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    CLastKBRec* q = AddLoadCase("Q");
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    auto choose = [](CKsTableWidget* table, int col, int row, const char* text) {
        const QModelIndex cell = table->Model()->index(row - 1, col - 1);
        table->setCurrentIndex(cell);
        table->Model()->setData(cell, QString::fromUtf8(text));
        table->setCurrentIndex(table->Model()->index(row - 1, 0));
    };
    auto names = [&] {
        std::vector<std::string> all;
        for (int i = 0; i < combinations->GetCount(); ++i)
            all.push_back(combinations->GetRecord(i)->GetFieldString(CKombKsRec::fieldName));
        return all;
    };
    // The dialog filled by fill, ULS ticked, OK clicked: the messages shown.
    auto generate = [&](const std::function<void(CKsTableWidget*)>& fill) {
        CKombGenererDial dialog(document, frame);
        dialog.show();
        QApplication::processEvents();
        Watch(dialog.GetTable());
        fill(dialog.GetTable());
        Control<QCheckBox>(&dialog, CKombGenererDial::ultimateId)->setChecked(true);
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        QTest::mouseClick(Control<QPushButton>(&dialog, 1), Qt::LeftButton);
        std::vector<std::string> texts;
        for (const auto& m : sink.messages)
            texts.push_back(m.text);
        return texts;
    };
    EXPECT_TRUE(generate([&](CKsTableWidget* table) {
                    EXPECT_EQ(table->GetShownText(3, 2), "Nei");
                    choose(table, 2, 1, "Egenvekt");
                    choose(table, 2, 2, "B: Kontorer");
                    EXPECT_EQ(table->GetShownText(3, 2), "Ja") << "a variable category starts dominant";
                    EXPECT_EQ(table->GetShownText(3, 1), "Nei") << "self-weight does not";
                }).empty());
    EXPECT_EQ(q->GetFieldInt(CLastKBRec::fieldDominant), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ingen dominerende", "Q er dominerende"}));
    for (int i = 0; i < combinations->GetCount(); ++i) {
        CKsRecordList* entries = static_cast<CKombKBRec*>(combinations->GetRecord(i))->GetEntries();
        ASSERT_EQ(entries->GetCount(), 2);
        EXPECT_EQ(entries->GetRecord(0)->GetFieldRecord(CEnkKombKsRec::fieldLoadCase), g);
        EXPECT_EQ(entries->GetRecord(0)->GetFieldInt(CEnkKombKsRec::fieldKind), CEnkKombKsRec::kindPermanent);
        EXPECT_EQ(entries->GetRecord(1)->GetFieldInt(CEnkKombKsRec::fieldKind), CEnkKombKsRec::kindVariableBySpan);
    }

    // The user sets "Nei": 6.10a alone, and the message names what was not made.
    EXPECT_EQ(generate([&](CKsTableWidget* table) {
                  EXPECT_EQ(table->GetShownText(3, 2), "Ja");
                  choose(table, 3, 2, "Nei");
              }),
              (std::vector<std::string>{"Ingen variabel last er satt som dominerende. Disse kombinasjonene etter "
                                        "6.10b i EN 1990 er ikke laget:\nQ er dominerende"}));
    EXPECT_EQ(q->GetFieldInt(CLastKBRec::fieldDominant), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ingen dominerende"}));
}

// "Beregne egenvekt" adds the computed self-weight case, "Slett egenvekt" removes it again.
TEST_F(BeamInputWindowTest, TheSelfWeightButtonAddsAndRemovesTheComputedCase)
{
    auto* cases = OneSpansLoadCases();
    ASSERT_NE(cases, nullptr);
    QPushButton* button = cases->GetSelfWeightButton();
    EXPECT_EQ(button->text(), QStringLiteral("Beregne egenvekt"));
    QTest::mouseClick(button, Qt::LeftButton);
    CKsRecordList* list = root->GetList(KsList::loadCases);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetRecord(0)->GetFieldString(CLastKsRec::fieldName), "Beregnet egenvekt");
    EXPECT_EQ(button->text(), QStringLiteral("Slett egenvekt"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(button->text(), QStringLiteral("Beregne egenvekt"));
}

// The computed self-weight case is shown, not edited: its table takes no typing and the editor
// beside it offers its loads to no tool; an ordinary load case is edited as before.
TEST_F(BeamInputWindowTest, TheComputedSelfWeightIsShownReadOnlyInItsTableAndInTheEditor)
{
    auto* cases = OneSpansLoadCases();
    ASSERT_NE(cases, nullptr);
    QTest::mouseClick(cases->GetSelfWeightButton(), Qt::LeftButton);
    CLastKBRec* live = AddLoadCase("Nyttelast");
    AddLoad(live, CEnkLastKsRec::kindUniform, 0, 10.0f);
    CKsRecordList* list = root->GetList(KsList::loadCases);
    ASSERT_EQ(list->GetCount(), 2);
    auto* selfWeight = dynamic_cast<CLastKBRec*>(list->GetRecord(0));
    ASSERT_NE(selfWeight, nullptr);
    ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 1);
    CKsRecord* computed = selfWeight->GetLoads()->GetRecord(0);
    const float q = computed->GetFieldFloat(CEnkLastKsRec::fieldValue);
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);

    struct Row {
        const char* name;
        CLastKBRec* loadCase;
        bool editable;
    } rows[] = {{"computed self-weight", selfWeight, false}, {"typed load case", live, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tree->SelectItem(tree->FindItemByChangeView(row.loadCase->GetChangeView(0, true)));
        QApplication::processEvents();
        auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
        ASSERT_NE(form, nullptr);
        CKsRecord* load = row.loadCase->GetLoads()->GetRecord(0);
        const float before = load->GetFieldFloat(CEnkLastKsRec::fieldValue);
        TypeInto(form->GetLoadsTable(), 5, 1, "99");
        EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), row.editable ? 99.0f : before);
        auto* editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
        ASSERT_NE(editor, nullptr);
        CLoadFigure* loads = editor->GetEditorView()->GetLoadFigure();
        EXPECT_EQ(loads->GetLoadCase(), row.loadCase);
        EXPECT_EQ(loads->IsEditable(), row.editable);
        EXPECT_EQ(editor->GetEditorView()->AreLoadsEditable(), row.editable);
        EXPECT_TRUE(loads->IsShown() || loads->IsEditable()) << "its loads are drawn";
    }
    EXPECT_EQ(computed->GetFieldFloat(CEnkLastKsRec::fieldValue), q);
}

// A double click on the freedoms of a user-defined support opens dialog 172; its OK stores the
// boxes in one "Egenskaper..." action. Another support type opens nothing.
TEST_F(BeamInputWindowTest, TheFreedomsOfAUserDefinedSupportAreEditedInTheirDialog)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(document, nullptr);
    AddSpans({4000.0f, 4000.0f});
    {
        // Any question the new type asks is answered by the dialog's defaults.
        OnShown<CFriheterDlg> asked([](CFriheterDlg* dialog) { dialog->reject(); });
        SetSupport(1, CKnuteOpplKBElem::userDefined);
    }
    CKBYtreFriRec* freedoms = Node(1)->GetFreedomRecord();
    ASSERT_NE(freedoms, nullptr);
    const int fx = freedoms->GetFieldInt(CYtreFriRec::fieldFx);
    frame->show();
    auto* geometry = ShowGroup<CKnuteOpplKBAlfaView>(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(geometry, nullptr);
    Watch(geometry->GetSupportsTable());
    document->GetUndoList()->ClearHistory();
    OnShown<CFriheterDlg> dialogs([](CFriheterDlg* dialog) {
        Control<QCheckBox>(dialog, 1176)->click();
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    DoubleClick(geometry->GetSupportsTable(), 3, 2);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(freedoms->GetFieldInt(CYtreFriRec::fieldFx), fx ? 0 : 1);
    ASSERT_EQ(document->GetUndoList()->GetUndoCount(), 1);
    EXPECT_EQ(document->GetUndoList()->GetUndoNameId(), ksPropertiesActionId);
    document->GetUndoList()->Undo();
    EXPECT_EQ(freedoms->GetFieldInt(CYtreFriRec::fieldFx), fx);
    DoubleClick(geometry->GetSupportsTable(), 3, 1);
    EXPECT_EQ(dialogs.shown, 1) << "a simple support has no dialog";
}

// "Snittinn&deling..." opens dialog 212 on the first span's division; OK stores the choice in one
// action. Dialog 227 offers the types of the model, and its OK answers the chosen one.
TEST_F(BeamInputWindowTest, TheSectionDivisionAndGeometryTypeDialogs)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(document, nullptr);
    AddSpans({4000.0f, 4000.0f});
    document->GetUndoList()->ClearHistory();
    QApplication::processEvents();
    QAction* division = frame->GetBeamAction(CStatBjelk3WaySplitter::sectionDivision);
    ASSERT_TRUE(division->isEnabled());
    OnShown<CKSnittDelKBDial> shown([](CKSnittDelKBDial* dialog) {
        Control<QRadioButton>(dialog, 2121)->click();
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    TriggerShown(division);
    EXPECT_EQ(shown.shown, 1);
    CKsRecord* first = (*Span(0)->GetListRef(KsList::division))->GetRecord(0);
    EXPECT_EQ(first->GetFieldInt(0), 1);
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), 1);

    struct Case {
        int model;
        std::vector<int> enabled;  // the types offered
    };
    const Case cases[] = {{0, {0}}, {1, {5, 6, 7}}, {2, {3}}, {4, {3, 5, 6, 7, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model));
        CVelgGeomDial dialog(c.model, -1, frame);
        std::vector<int> offered;
        const std::pair<int, int> buttons[] = {{2230, 3}, {2231, 5}, {2232, 6}, {2233, 7}, {2234, 0}};
        for (const auto& [id, type] : buttons)
            if (Control<QRadioButton>(&dialog, id)->isEnabled())
                offered.push_back(type);
        EXPECT_EQ(offered, c.enabled);
        EXPECT_TRUE(Control<QRadioButton>(&dialog, 2234)->isChecked()) << "another type selects the general one";
    }
    CVelgGeomDial dialog(1, 5, frame);
    Control<QRadioButton>(&dialog, 2232)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.GetType(), 6);
}

// The main geometry's tables keep their rows in step and follow a record selected elsewhere;
// "Editere" opens the segments of the span, whose navigation steps through the spans.
TEST_F(BeamInputWindowTest, TheMainGeometryFollowsSelectionsAndOpensTheSegmentsOfASpan)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(document, nullptr);
    AddGeometry(1e8f, 2e7f, 5000.0f);
    AddSpans({4000.0f, 5000.0f, 6000.0f});
    frame->show();
    auto* geometry = ShowGroup<CKnuteOpplKBAlfaView>(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(geometry, nullptr);
    Watch(geometry->GetSupportsTable());
    Watch(geometry->GetSpansTable());
    split->NotifySelected(Node(2), nullptr);
    EXPECT_EQ(geometry->GetSupportsTable()->GetActiveRow(), 3);
    split->NotifySelected(Span(1), nullptr);
    EXPECT_EQ(geometry->GetSpansTable()->GetActiveRow(), 2);
    EXPECT_EQ(geometry->GetSupportsTable()->GetActiveRow(), 2) << "the span's left support";
    geometry->UpdateNavigation();
    EXPECT_TRUE(geometry->OnUpdateNavigate(CListOrItemView::previous));
    EXPECT_TRUE(geometry->OnUpdateNavigate(CListOrItemView::next));

    // A double click below the last span opens its length; the length typed makes the span, with
    // the standard geometry.
    DoubleClick(geometry->GetSpansTable(), 1, 4);
    EXPECT_EQ(root->GetList(KsList::spans)->GetCount(), 3) << "nothing made before a length is typed";
    // Each key to the widget that has the focus then, as the keyboard sends it: the first opens
    // the cell's editor.
    for (const char key : std::string("3000")) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), 4);
    EXPECT_EQ(Span(3)->GetFieldFloat(CStavKsElem::fieldLength), 3000.0f);
    EXPECT_NE(Span(3)->GetGeometryAt(0.0f, true), nullptr);
    document->GetUndoList()->Undo();
    ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), 3);

    geometry->GetSpansTable()->SetActiveCell(1, 2);
    geometry->OnEdit();
    QApplication::processEvents();
    auto* segments = dynamic_cast<CStavAvsVariabView*>(split->GetFormView());
    ASSERT_NE(segments, nullptr);
    Watch(segments->GetSegmentsTable());
    EXPECT_EQ(segments->GetSpanIndex(), 1);
    EXPECT_EQ(Number(segments->GetSegmentsTable()->GetShownText(2, 1)), 5000.0) << "x2 of the one segment";
    segments->OnNext();
    EXPECT_EQ(segments->GetSpanIndex(), 2);
    EXPECT_FALSE(segments->OnUpdateNavigate(CListOrItemView::next));
}

// In the three-pane frame the main geometry's form shows its sketch in the help pane, and a click
// into the span table's "L" column puts just the "L" of the sketch in the highlight colour.
TEST_F(BeamInputWindowTest, TheSpanLengthColumnHighlightsItsDimensionInTheHelpPane)
{
    ASSERT_NE(New(), nullptr);
    AddSpans({6000.0f, 6000.0f});
    QDockWidget* dock = frame->GetHelpWindow();
    ASSERT_NE(dock, nullptr);
    auto* pane = dock->findChild<CHelpDockingWnd*>();
    ASSERT_NE(pane, nullptr);
    frame->show();
    dock->show();
    auto* geometry = ShowGroup<CKnuteOpplKBAlfaView>(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(geometry, nullptr);
    EXPECT_NE(dynamic_cast<CHovedGeomTegneInfo*>(pane->GetCurrentSketch()), nullptr);
    EXPECT_EQ(pane->GetTemplateId(), CKnuteOpplKBAlfaView::formId);

    // The user clicks the second span's "S", then its "L".
    CKsTableWidget* spans = geometry->GetSpansTable();
    auto click = [&](int col, int row) {
        const QModelIndex index = spans->model()->index(row - 1, col - 1);
        QTest::mouseClick(spans->viewport(), Qt::LeftButton, Qt::NoModifier, spans->visualRect(index).center());
        QApplication::processEvents();
    };
    click(2, 2);
    click(1, 2);
    CTegneInfo* sketch = pane->GetCurrentSketch();
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch, geometry->GetSketchInfo());
    EXPECT_EQ(sketch->GetControlId(), CKnuteOpplKBAlfaView::spansId);
    EXPECT_EQ(sketch->GetSubId(), 1036);

    // What the pane paints: only "L" in the highlight colour.
    const KsColorRef highlight = CTegneInfo::ApplicationColour(1);
    RecordingDevice device;
    CClientDCDrawing drawing(&device, false);
    device.Clear();
    sketch->Draw(drawing, 400, 400);
    std::vector<std::string> highlighted;
    KsColorRef text = 0;
    for (const KsRecordedCall& c : device.Calls()) {
        if (c.name == "SetTextColor")
            text = static_cast<KsColorRef>(c.values[0]);
        else if (c.name == "TextOut" && text == highlight)
            highlighted.push_back(c.text);
    }
    EXPECT_EQ(highlighted, std::vector<std::string>{"L"});
}

// What is typed into the spare row of the load-case list is the new case's name: the first key
// opens the cell and is its first letter, Return makes the case.
TEST_F(BeamInputWindowTest, NamesTypedIntoTheSpareRowOfTheLoadCasesAreTheNewCasesNames)
{
    ASSERT_NE(New(), nullptr);
    frame->show();
    QApplication::processEvents();
    auto* cases = ShowGroup<CLasterKBListView>(CStatBjelk3WaySplitter::loadCases);
    ASSERT_NE(cases, nullptr);
    auto* table = cases->findChild<CKsTableWidget*>();
    ASSERT_NE(table, nullptr);
    Watch(table);
    CKsRecordList* list = root->GetList(KsList::loadCases);
    ASSERT_EQ(list->GetCount(), 0);
    ASSERT_EQ(table->model()->rowCount(), 1) << "the spare row only";
    TypeInto(table, 1, 1, "Nytte");
    TypeInto(table, 1, 2, "Vind");
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetRecord(0)->GetFieldString(CLastKsRec::fieldName), "Nytte");
    EXPECT_EQ(list->GetRecord(1)->GetFieldString(CLastKsRec::fieldName), "Vind");
    EXPECT_EQ(table->GetShownText(1, 2), "Vind");
    EXPECT_EQ(table->model()->rowCount(), 3);
}

// "Ny" on the navigation bar of a group's list makes a record; the tree shows it in its form,
// whose name edit then holds the focus with the default name selected, so typing replaces it.
TEST_F(BeamInputWindowTest, ANewRecordOffersItsDefaultNameForTyping)
{
    struct Case {
        const char* name;
        int group;
        int list;
        int nameField;
    };
    const Case cases[] = {
        {"section geometry", CStatBjelk3WaySplitter::sectionGeometry, KsList::geometries, CTGeomKsRec::fieldName},
        {"column", CStatBjelk3WaySplitter::columnData, KsList::columnGeometries, CSoylOpplKsElem::fieldName},
        {"load case", CStatBjelk3WaySplitter::loadCases, KsList::loadCases, CLastKsRec::fieldName},
    };
    ASSERT_NE(New(), nullptr);
    frame->show();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    QApplication::processEvents();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto* list = ShowGroup<CListOrItemView>(row.group);
        ASSERT_NE(list, nullptr);
        QAction* add = list->findChild<QAction*>(QString::number(CListOrItemView::add));
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->isEnabled());
        const int count = root->GetList(row.list)->GetCount();
        TriggerShown(add);
        QApplication::processEvents();
        ASSERT_EQ(root->GetList(row.list)->GetCount(), count + 1);
        CKsRecord* record = root->GetList(row.list)->GetRecord(count);
        ASSERT_NE(split->GetFormView(), list) << "the tree shows the new record in its form";

        auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(split->GetFormView()->isAncestorOf(name));
        EXPECT_EQ(name->text().toStdString(), record->GetFieldDefaultText(row.nameField));
        EXPECT_EQ(name->selectedText(), name->text());
        QTest::keyClicks(name, QStringLiteral("Ny"));
        QTest::keyClick(name, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(record->GetFieldString(row.nameField), "Ny");
    }
}

// The main geometry's tables title their row numbers in the corner above them.
TEST_F(BeamInputWindowTest, TheSupportsAndSpansTablesTitleTheirRowNumbers)
{
    ASSERT_NE(New(), nullptr);
    frame->show();
    auto* geometry = ShowGroup<CKnuteOpplKBAlfaView>(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(geometry, nullptr);
    const std::pair<CKsTableWidget*, QString> tables[] = {
        {geometry->GetSupportsTable(), QStringLiteral("Oppl.")},
        {geometry->GetSpansTable(), QStringLiteral("Felt")},
    };
    for (const auto& [table, title] : tables) {
        SCOPED_TRACE(title.toStdString());
        auto* corner = table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(corner, nullptr);
        EXPECT_TRUE(corner->isVisible());
        EXPECT_EQ(corner->text(), title);
        EXPECT_GT(corner->width(), 0);
    }
}

// The user's colours of the help window (24) and of the result fields (25), changed through
// "&Farger..." in a figure's menu, reach the read-only result edit of the form on show.
TEST_F(BeamInputWindowTest, ChangedControlColoursReachTheResultFields)
{
    // The colours this test picks are saved; the next program starts with the table's own.
    auto forgetSaved = [this] {
        for (int entry : {24, 25})
            app->GetUserFile().DeleteValue("Oppsett", CKsIniFile::MakeNumberedKey("Farge", entry, false));
    };
    CBjelkeDocument* document = New();
    ASSERT_NE(document, nullptr);
    SetModulus(210000.0f);
    AddGeometry(1e8f, 2e7f, 5000.0f);
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase("Egenlast");
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    frame->show();
    ASSERT_NO_FATAL_FAILURE(CalculateFromTheToolBar());
    QApplication::processEvents();
    auto* summary = dynamic_cast<CFeltKreftKBAlfaView*>(split->GetFormView());
    ASSERT_NE(summary, nullptr);
    QLineEdit* caption = summary->GetCaptionEdit();
    ASSERT_TRUE(caption->isReadOnly());
    const QColor before = caption->palette().color(QPalette::Base);
    EXPECT_EQ(before, QColor(0xFF, 0xFF, 0x80)) << "colour 25 of the beam's table";

    // "&Farger..." from the right-click menu of the figure beside the form.
    CKsDrawViewWidget* figure = nullptr;
    for (auto* view : split->findChildren<CKsDrawViewWidget*>())
        if (view->isVisible())
            figure = view;
    ASSERT_NE(figure, nullptr);
    OnShown<CGrafikkFargerDialog> colours([](CGrafikkFargerDialog* dialog) {
        const unsigned picked[] = {0x336699, 0x99CC33};
        for (int entry : {24, 25}) {
            const unsigned rgb = picked[entry - 24];
            dialog->colourDialog = [rgb](QWidget*, unsigned& answer) {
                answer = rgb;
                return true;
            };
            dialog->GetList()->setCurrentRow(entry);
            QTest::mouseClick(Control<QPushButton>(dialog, 23186), Qt::LeftButton);
        }
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    QTest::mouseClick(figure->viewport(), Qt::RightButton, Qt::NoModifier, figure->viewport()->rect().center());
    QApplication::processEvents();
    QMenu* menu = figure->LastContextMenu();
    ASSERT_NE(menu, nullptr);
    QAction* coloursCommand = nullptr;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == 26074)
            coloursCommand = action;
    ASSERT_NE(coloursCommand, nullptr);
    ASSERT_TRUE(coloursCommand->isEnabled());
    coloursCommand->trigger();
    QApplication::processEvents();
    EXPECT_EQ(colours.shown, 1);

    // 0x00BBGGRR: the result field's background and the help window's brush.
    EXPECT_EQ(caption->palette().color(QPalette::Base), QColor(0x33, 0xCC, 0x99));
    EXPECT_EQ(frame->GetControlBrush1().color(), QColor(0x99, 0x66, 0x33));
    forgetSaved();
}
