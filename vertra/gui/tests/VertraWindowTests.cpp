// The beam-and-column program on real widgets offscreen: the application as the program makes it
// (the model dialog of File New, "St&ålbjelke", the two tool bars), the material form, the form
// of one steel combination and the settings dialog of a design document.

#include "VertraWindowFixture.h"
#include "HelpPaneAtStart.h"
#include "BeamToolBarPresses.h"
#include "KsPrintView.h"
#include "BeamInputForms.h"
#include "BeamUserSteps.h"
#include "EnkLastKsRec.h"
#include "LastKBRec.h"
#include "CommandStatePath.h"
#include "DesignJob.h"
#include "GeometryViews.h"
#include "StavKsElem.h"
#include "UserInputSteps.h"
#include "KombStlBjAlfaView.h"
#include "KsStaalBjelkeTreeCView.h"
#include "KombStlBjRec.h"
#include "KsControls.h"
#include "KsFormView.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsProgramMain.h"
#include "KsQtMessageSink.h"
#include "KsRecordList.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsTableWidget.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "KsViewRegistry.h"
#include "MainFrame.h"
#include "ProLibApp.h"
#include "ProfileLibrary.h"
#include "ProfileTableDocument.h"
#include "MatStalBjAlfaView.h"
#include "StaalBjelkeKsRec.h"
#include "StaalMatKsRec.h"
#include "StalBjeBerDial.h"
#include "StalBjeBerRec.h"
#include "ToolBarPictures.h"
#include "ToolBarOverflow.h"
#include "StalBjelk3WaySplitter.h"
#include "StalGeometriKBView.h"
#include "StalModelDlg.h"
#include "VertraModel.h"
#include "GeomValgTreeCtrl.h"
#include "SoylOpplSlbjView.h"
#include <functional>

#include <QMdiArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QTest>
#include <QToolBar>

#include "UserInputSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

namespace {
// Waits until the calls and events queued so far have been delivered: a call queued behind them
// has run. False when it has not within QTest's wait.
bool DeliverQueued()
{
    auto reached = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([reached] { return *reached; });
}

class VertraWindowTest : public VertraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VertraWindowFixture::SetUp());
        messages.messages.clear();
    }
    void TearDown() override
    {
        changeView.SetDataSource(nullptr);
        VertraWindowFixture::TearDown();
    }
    // File New with the model dialog answered by choosing the index and pressing the button.
    CKsStalbjelkDoc* NewThroughDialog(int index, bool ok)
    {
        app->SetModelDialogHook([index, ok](CStalModelDlg& dialog) {
            dialog.GetButton(index)->click();
            if (ok)
                dialog.accept();
            else
                dialog.reject();
        });
        TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
        return dynamic_cast<CKsStalbjelkDoc*>(app->GetActiveDocument());
    }
    CStalBjelk3WaySplitter* ActiveSplit() const
    {
        return dynamic_cast<CStalBjelk3WaySplitter*>(frame->GetActiveChildFrame());
    }
    CKsStalbjelkDoc* NewDesignDocument()
    {
        TriggerShown(frame->findChild<QAction*>(QString::number(CKsStalbjelkApp::cmdSteelBeam)));
        return dynamic_cast<CKsStalbjelkDoc*>(app->GetActiveDocument());
    }
    // A new design document with the two-span job of DesignJob set up in its model by hand (its
    // typing is tested on its own), or none.
    CKsStalbjelkDoc* NewDesignedJob()
    {
        CKsStalbjelkDoc* design = NewDesignDocument();
        CProLibProfil* ipe300 = Row("IPE300");
        if (!design || !ipe300)
            return nullptr;
        vertratest::DesignJob job;
        job.Build(design->GetStaalRoot(), ipe300, false);
        return design;
    }
    template <class View>
    std::unique_ptr<View> Open(const char* viewClass, CTovDocument* document, CKsDataSource* shown)
    {
        std::unique_ptr<View> view(dynamic_cast<View*>(KsViewRegistry::Create(KsViewClass{viewClass}, nullptr)));
        if (!view)
            return view;
        view->SetDocument(document);
        view->resize(560, 480);
        view->show();
        view->OnInitialUpdate();
        changeView.SetDataSource(shown);
        view->ShowObject(&changeView);
        QApplication::processEvents();
        return view;
    }
    // The two-span job of NewDesignedJob calculated by the bar's Beregning, its progress dialog
    // shown as a new user's setting has it, and the user's click back into the beam's window.
    void CalculatedJob()
    {
        CKsStalbjelkDoc* design = NewDesignedJob();
        ASSERT_NE(design, nullptr);
        CStalBjelk3WaySplitter* split = ActiveSplit();
        ASSERT_NE(split, nullptr);
        app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
        ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
        ASSERT_NE(design->GetCalcState(), 0);
        app->SetSteelSettingsHook(nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    }
    static void Screenshot(QWidget* widget, const char* name)
    {
        QDir().mkpath(KS_SCREENSHOT_DIR);
        EXPECT_TRUE(widget->grab().save(QString(KS_SCREENSHOT_DIR) + "/" + name));
    }

    CKsChangeView changeView;
};

// Cancel in dialog 501 makes nothing and keeps the model; "Stål&bjelke" and OK make a design
// document titled by its model; "St&ålbjelke" makes one without asking and is marked.
TEST_F(VertraWindowTest, FileNewAsksTheModelAndTheSteelBeamCommandDoesNot)
{
    EXPECT_EQ(NewThroughDialog(1, false), nullptr);
    EXPECT_TRUE(app->GetDesignDocuments().empty());
    EXPECT_EQ(app->GetCurrentModel(), KsVertra::modelStatics);

    CKsStalbjelkDoc* design = NewThroughDialog(1, true);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetStaalRoot()->GetModelId(), KsVertra::modelDesign);
    EXPECT_EQ(design->GetTitle(), "Dimensjonering av stålbjelke");
    EXPECT_TRUE(design->GetStaalRoot()->GetMaterialRecord());

    CKsStalbjelkDoc* statics = NewThroughDialog(0, true);
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(statics->GetStaalRoot()->GetModelId(), KsVertra::modelStatics);

    CKsStalbjelkDoc* steel = NewDesignDocument();
    ASSERT_NE(steel, nullptr);
    EXPECT_NE(steel, statics);
    EXPECT_EQ(steel->GetStaalRoot()->GetModelId(), KsVertra::modelDesign);
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetSteelBeamAction()->isEnabled());
    EXPECT_TRUE(frame->GetSteelBeamAction()->isChecked());
    EXPECT_EQ(app->GetDesignDocuments().size(), 3u);
}

// A span length of 0 or less typed into the spans table of "Hovedgeometri" gets the run's own
// refusal at once (no question about the limits), and the span keeps its length; a length that
// cannot be a span's, typed anywhere in the table, makes no span and leaves the spare row empty.
TEST_F(VertraWindowTest, AZeroSpanLengthIsRefusedWhereItIsTyped)
{
    ShowFrame();
    CKsStalbjelkDoc* design = NewDesignDocument();
    ASSERT_NE(design, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    QApplication::processEvents();
    TriggerShown(frame->GetBeamAction(CStatBjelk3WaySplitter::mainGeometry));
    QApplication::processEvents();
    auto* main = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    CKsTableWidget* table = main->GetSpansTable();
    CKsRecordList* spans = design->GetStaalRoot()->GetList(KsList::spans);
    TypeInto(table, 1, 1, "6000");
    ASSERT_EQ(spans->GetCount(), 1);
    const std::string shown = table->GetShownText(1, 1);
    const std::string refusal = "Noen felt har lengde null eller mindre.";
    const int steps = design->GetUndoList()->GetUndoCount();
    const struct {
        const char* name;
        int row;
        const char* typed;
    } cases[] = {{"zero over a length", 1, "0"},          {"zero with decimals", 1, "0,0"},
                 {"zero in the spare row", 2, "0"},        {"below zero over a length", 1, "-3"},
                 {"below zero in the spare row", 2, "-3"}, {"below zero with decimals", 2, "-0.5"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        TypeInto(table, 1, row.row, row.typed);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, refusal);
        EXPECT_EQ(spans->GetCount(), 1);
        EXPECT_EQ(spans->GetRecord(0)->GetFieldFloat(CStavKsElem::fieldLength), 6000.0f);
        EXPECT_EQ(table->GetShownText(1, 1), shown);
        EXPECT_EQ(table->GetShownText(1, 2), "") << "the spare row keeps nothing";
        EXPECT_EQ(design->GetUndoList()->GetUndoCount(), steps) << "a refused value leaves no undo step";
    }
    // A length the spans can have is taken as before.
    messages.messages.clear();
    TypeInto(table, 1, 1, "4500");
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(spans->GetRecord(0)->GetFieldFloat(CStavKsElem::fieldLength), 4500.0f);
}

// Each load kind typed into a load case's table cell by cell on two spans of 6000 mm: the span
// typed, the kind and the direction chosen with F2 and the arrow keys, then every cell the kind
// uses; each cell stores what its header names, with a comma or a point for the decimals.
TEST_F(VertraWindowTest, EveryLoadKindsCellsTakeWhatTheirHeadersSay)
{
    ShowFrame();
    CKsStalbjelkDoc* design = NewDesignDocument();
    ASSERT_NE(design, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    QApplication::processEvents();
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    CKsRecordList* spans = design->GetStaalRoot()->GetList(KsList::spans);
    ASSERT_EQ(spans->GetCount(), 2);
    Click(tree, FindItem(tree, "Lasttilfelle"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* table = form->GetLoadsTable();
    enum { felt = 1, ltype = 2, retn = 3, x1 = 4, q1 = 5, x2 = 6, q2 = 7 };
    struct Cell {
        int col;
        const char* typed;
    };
    struct Expected {
        int kind, span, direction;
        float x1, value, extent, value2;
    };
    const struct {
        const char* kind;
        const char* direction;  // chosen, or null: the kind's own
        std::vector<Cell> cells;
        Expected stored;
    } rows[] = {
        {"Jevn last", "Y", {{felt, "2"}, {q1, "7,5"}}, {CEnkLastKsRec::kindUniform, 1, CEnkLastKsRec::directionY, 0, 7.5f, 0, 0}},
        {"Punktlast", "Z", {{felt, "1"}, {x1, "2500"}, {q1, "12.5"}},
         {CEnkLastKsRec::kindPoint, 0, CEnkLastKsRec::directionZ, 2500, 12.5f, 0, 0}},
        {"Momentlast", "Y", {{felt, "2"}, {x1, "3000,5"}, {q1, "-8.5"}},
         {CEnkLastKsRec::kindMoment, 1, CEnkLastKsRec::directionY, 3000.5f, -8.5f, 0, 0}},
        {"Trapeslast", "Z", {{felt, "1"}, {x1, "1000"}, {q1, "4"}, {x2, "2000,5"}, {q2, "8.5"}},
         {CEnkLastKsRec::kindTrapezoid, 0, CEnkLastKsRec::directionZ, 1000, 4, 2000.5f, 8.5f}},
        {"Normalkraft", nullptr, {{felt, "2"}, {x1, "1500"}, {q1, "20,5"}},
         {CEnkLastKsRec::kindAxial, 1, CEnkLastKsRec::directionX, 1500, 20.5f, 0, 0}},
    };
    CKsRecordList* loads = *design->GetStaalRoot()->GetList(KsList::loadCases)->GetRecord(0)->GetListRef(KsList::singleLoads);
    int row = 0;
    for (const auto& c : rows) {
        SCOPED_TRACE(c.kind);
        ++row;
        messages.messages.clear();
        // The span first: it makes the load; then the kind and its direction, then its values.
        TypeInto(table, felt, row, c.cells[0].typed);
        ASSERT_EQ(loads->GetCount(), row);
        ASSERT_NO_FATAL_FAILURE(ChooseInto(table, ltype, row, QString::fromUtf8(c.kind)));
        if (c.direction) {
            ASSERT_NO_FATAL_FAILURE(ChooseInto(table, retn, row, QString::fromUtf8(c.direction)));
        }
        for (std::size_t i = 1; i < c.cells.size(); ++i)
            TypeInto(table, c.cells[i].col, row, c.cells[i].typed);
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(row - 1));
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->GetKind(), c.stored.kind);
        EXPECT_EQ(load->GetSpan(), spans->GetRecord(c.stored.span));
        EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldDirection), c.stored.direction);
        EXPECT_FLOAT_EQ(load->GetX1(), c.stored.x1);
        EXPECT_FLOAT_EQ(load->GetValue(), c.stored.value);
        EXPECT_FLOAT_EQ(load->GetExtent(), c.stored.extent);
        EXPECT_FLOAT_EQ(load->GetValue2(), c.stored.value2);
        EXPECT_EQ(table->GetShownText(ltype, row), c.kind);
    }
}

// The first tool bar holds 28 entries, the second ("Grafiske inndata") 27, its commands not yet
// built disabled; a module-22 file is the program's to open.
TEST_F(VertraWindowTest, ToolBarsAndAcceptedModules)
{
    QToolBar* main = frame->GetToolBar(0);
    QToolBar* graphic = frame->GetToolBar(1);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(main->actions().size(), 28);
    EXPECT_EQ(graphic->actions().size(), 27);
    EXPECT_EQ(graphic->windowTitle(), "Grafiske inndata");
    for (QAction* action : graphic->actions())
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        }
    EXPECT_TRUE(app->AcceptsModule(22, 615));
    EXPECT_TRUE(app->AcceptsModule(23, 623));
    EXPECT_FALSE(app->AcceptsModule(21, 623));
}

// Both tool bars show pictures where the user looks for them, the tooltips kept.
TEST_F(VertraWindowTest, ToolBarButtonsShowPictures)
{
    ExpectPicturesOnToolBars(frame, QStringLiteral("vertra-toolbars.png"));
}

// Started with fresh settings, the program shows its help pane "Hjelpeinfo" under the documents,
// across the whole frame.
TEST_F(VertraWindowTest, TheHelpPaneStartsShownAtTheBottomAcrossTheFrame)
{
    ExpectHelpPaneShownAtTheBottom(frame);
}

// Texts that a user met in English: the "Eurocode" menu's choice beside "Norsk", and the file
// dialog's message when the file named in File > Åpne is not there (the dialog stays open with it).
TEST_F(VertraWindowTest, TheEurocodeMenuAndTheMissingFilesMessageSpeakNorwegian)
{
    ShowFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->isActiveWindow(); }));
    QMenu* eurocode = OpenMenu(frame, QStringLiteral("Eurocode"));
    ASSERT_NE(eurocode, nullptr);
    QStringList choices;
    for (QAction* action : eurocode->actions())
        if (action->isVisible() && !action->isSeparator())
            choices << action->text();
    EXPECT_EQ(choices, (QStringList{"Anbefalte verdier", "Norsk"}));
    QTest::keyClick(eurocode, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([eurocode] { return !eurocode->isVisible(); }));

    // The file dialog given a name that is not there and accepted: the message box's title and
    // text as shown, then its OK; the dialog cancelled after.
    const QString missing = QString::fromStdString(dir + "/finnes-ikke.ksm");
    QString title, text;
    bool dialogStayed = false;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // As AnswerFileDialog gives its path: the folder loading in the background may put the
        // suggested name back, so the name field is set again where it did.
        dialog->selectFile(missing);
        if (dialog->selectedFiles() != QStringList{missing})
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(missing);
        ASSERT_EQ(dialog->selectedFiles(), QStringList{missing});
        QTimer box;
        box.setInterval(10);
        QObject::connect(&box, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            box.stop();
            title = shown->windowTitle();
            text = shown->text();
            QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
        });
        box.start();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // The dialog takes the name as the other tests give it theirs (typing into it hangs the
        // offscreen platform), and is accepted as the name field's Enter does.
        static_cast<QDialog*>(dialog)->accept();
        box.stop();
        dialogStayed = dialog->isVisible();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QMenu* file = OpenMenu(frame, QStringLiteral("&Fil"));
    ASSERT_NE(file, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(file, frame->GetAction(KsMenuCommand::fileOpen)));
    EXPECT_EQ(title.toStdString(), "Åpne");
    EXPECT_EQ(text.toStdString(), "finnes-ikke.ksm\nFinner ikke filen.\nKontroller at riktig filnavn er oppgitt.");
    EXPECT_TRUE(dialogStayed);
    EXPECT_EQ(app->GetActiveDocument(), nullptr);
}

// Form 504 with "S355": 355 and 510 read-only; "Ukjent" keeps them and makes them editable. The
// form stands alone, outside a document window, so nothing refreshes it when its record changes:
// the test refreshes it by hand where the program's frame would (its views hear the record's
// change there).
TEST_F(VertraWindowTest, MaterialFormLocksTheGradesValues)
{
    CKsStalbjelkDoc* design = NewDesignDocument();
    ASSERT_NE(design, nullptr);
    CStaalMatKsRec* material = design->GetStaalRoot()->GetMaterialRecord();
    auto view = Open<CMatStalBjAlfaView>("CMatStalBjAlfaView", design, material);
    ASSERT_NE(view, nullptr);
    QComboBox* grade = view->GetGradeCombo();
    ASSERT_EQ(grade->count(), 27);
    EXPECT_EQ(grade->itemText(0), "Ukjent");
    EXPECT_EQ(grade->itemText(26), "S460 MH/MLH");
    grade->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(material->GetFieldInt(CStaalMatKsRec::fieldGrade), 3);
    view->GetFormData().RefreshControls();
    QLineEdit* fy = view->GetEdit(CMatStalBjAlfaView::idFy);
    QLineEdit* fu = view->GetEdit(CMatStalBjAlfaView::idFu);
    EXPECT_EQ(fy->text(), "355");
    EXPECT_EQ(fu->text(), "510");
    EXPECT_TRUE(fy->isReadOnly());
    EXPECT_TRUE(fu->isReadOnly());
    EXPECT_FALSE(view->GetEdit(CMatStalBjAlfaView::idE)->isReadOnly());
    EXPECT_FALSE(view->GetEdit(CMatStalBjAlfaView::idGammaM0)->isReadOnly());
    Screenshot(view.get(), "material-form.png");

    grade->setCurrentIndex(0);
    QApplication::processEvents();
    view->GetFormData().RefreshControls();
    EXPECT_EQ(fy->text(), "355");
    EXPECT_FALSE(fy->isReadOnly());
}

// Form 505: a "Brann" combination shows "t" 20 and one factor row per member; the type combo
// 0 → 8 → 1 shows and hides the temperature and the table at once.
TEST_F(VertraWindowTest, CombinationFormFollowsTheType)
{
    CKsStalbjelkDoc* design = NewDesignDocument();
    ASSERT_NE(design, nullptr);
    CStaalBjelkeKsRec* root = design->GetStaalRoot();
    CKsRecordList* spans = root->GetList(KsList::spans);
    for (int i = 0; i < 2; ++i)
        spans->AddTail(nullptr);
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    auto* fire = dynamic_cast<CKombStlBjRec*>(CKsRecordList::GetAt(combinations->AddTail(nullptr)));
    ASSERT_NE(fire, nullptr);
    fire->SetFieldInt(KsCalcType::fire, CKombKsRec::fieldType);
    auto view = Open<CKombStlBjAlfaView>("CKombStlBjAlfaView", design, fire);
    ASSERT_NE(view, nullptr);
    QComboBox* type = view->GetTypeCombo();
    ASSERT_EQ(type->count(), 6);
    EXPECT_EQ(type->itemText(5), "Brann");
    EXPECT_EQ(type->currentText(), "Brann");
    auto* temperature = qobject_cast<QLineEdit*>(view->GetTemperatureEdit());
    ASSERT_NE(temperature, nullptr);
    EXPECT_TRUE(temperature->isVisible());
    EXPECT_EQ(temperature->text(), "20");
    EXPECT_TRUE(view->GetFactorTable()->isVisible());
    EXPECT_EQ(view->GetFactorTable()->GetRowCount(), spans->GetCount());
    Screenshot(view.get(), "combination-steel-form.png");

    struct Step {
        int index;
        int type;
        bool temperature, factors;
    };
    for (Step s : {Step{0, KsCalcType::ultimate, false, true}, {5, KsCalcType::fire, true, true},
                   {1, KsCalcType::characteristic, false, false}}) {
        type->setCurrentIndex(s.index);
        QApplication::processEvents();
        EXPECT_EQ(fire->GetFieldInt(CKombKsRec::fieldType), s.type);
        EXPECT_EQ(temperature->isVisible(), s.temperature) << s.type;
        EXPECT_EQ(view->GetFactorTable()->isVisible(), s.factors) << s.type;
    }
}

// Dialog 506: without "Stål" the method and the increase are grey; checking it enables them; OK
// stores the choice and adds no undo step.
TEST_F(VertraWindowTest, SettingsDialogGreysTheSteelChoicesAndAddsNoUndoStep)
{
    CKsStalbjelkDoc* design = NewDesignDocument();
    ASSERT_NE(design, nullptr);
    design->GetUndoList()->ClearHistory();
    bool checked = false;
    app->SetSteelSettingsHook([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CStalBjeBerDial&>(shown);
        auto* steel = dialog.Control<QCheckBox>(CStalBjeBerDial::idSteel);
        ASSERT_NE(steel, nullptr);
        EXPECT_FALSE(steel->isChecked());
        for (int id : {CStalBjeBerDial::idElastic, CStalBjeBerDial::idPlastic, CStalBjeBerDial::idIncrease})
            EXPECT_FALSE(dialog.Control<QWidget>(id)->isEnabled()) << id;
        EXPECT_TRUE(dialog.Control<QWidget>(CStalBjeBerDial::idFormula)->isEnabled());
        auto* formula = dialog.Control<QComboBox>(CStalBjeBerDial::idFormula);
        EXPECT_EQ(formula->count(), 3);
        EXPECT_EQ(formula->currentText(), "Cm etter tillegg B i EN 1993-1-1");
        Screenshot(&dialog, "settings-dialog.png");
        QTest::mouseClick(steel, Qt::LeftButton);
        for (int id : {CStalBjeBerDial::idElastic, CStalBjeBerDial::idPlastic, CStalBjeBerDial::idIncrease})
            EXPECT_TRUE(dialog.Control<QWidget>(id)->isEnabled()) << id;
        dialog.Control<QRadioButton>(CStalBjeBerDial::idPlastic)->click();
        checked = true;
        dialog.accept();
    });
    EXPECT_TRUE(design->ShowCalcSettings());
    EXPECT_TRUE(checked);
    auto* settings = dynamic_cast<CStalBjeBerRec*>(design->GetStaalRoot()->GetList(KsList::calcSettings)->GetRecord(0));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsDesignOn());
    EXPECT_EQ(settings->GetMethod(), CStalBjeBerRec::methodPlastic);
    EXPECT_EQ(design->GetUndoList()->GetUndoCount(), 0);
}
// "&Dimensjonering" (31003) is off for a statics document, and in a design document without
// design results (its tip says why). With current design results it selects "Utnyttelser" in the program's tree and shows pressed while that item
// is the selected one; a double click on a tree item toggles its check mark.
TEST_F(VertraWindowTest, DesignCommandSelectsTheDesignResultsAndShowsPressed)
{
    ASSERT_NE(NewThroughDialog(0, true), nullptr);
    QAction* design = frame->GetDesignAction();
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->text(), "&Dimensjonering");
    EXPECT_FALSE(design->isEnabled()) << "model 0";

    CKsStalbjelkDoc* steel = NewDesignDocument();
    ASSERT_NE(steel, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    auto* tree = dynamic_cast<CKsStaalBjelkeTreeCView*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->HasStateImages());
    // Offscreen no window is active: the user's click on the document's window.
    frame->activateWindow();
    frame->GetMdiArea()->setActiveSubWindow(split);
    QApplication::processEvents();
    // Nothing to show before a run with the design: off, and its tip says why.
    EXPECT_FALSE(design->isEnabled());
    EXPECT_NE(design->toolTip().indexOf(QStringLiteral("Ingen dimensjoneringsresultater")), -1)
        << design->toolTip().toStdString();
    EXPECT_FALSE(design->isChecked());

    // Results of an ultimate combination, the design's included.
    CStaalBjelkeKsRec* root = steel->GetStaalRoot();
    root->GetList(KsList::spans)->AddTail(nullptr);
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    CKsRecordList::GetAt(combinations->AddTail(nullptr))->SetFieldInt(KsCalcType::ultimate, CKombKsRec::fieldType);
    steel->SetCalcState(CBjelkeDocument::staticsValid | CStalBjeBerRec::designValid);
    CKsChangeView* results = root->GetChangeView(CStaalBjelkeKsRec::designResultsTree, true);
    ASSERT_NE(results, nullptr);
    const KsTreeItem item = tree->FindItemByChangeView(results);
    ASSERT_NE(item, 0u);
    EXPECT_EQ(tree->GetItemText(item), "Utnyttelser");
    const KsTreeItem single = tree->GetChildItem(item);
    ASSERT_NE(single, 0u);
    EXPECT_EQ(tree->GetItemText(single), "Enkeltkombinasjoner");
    EXPECT_TRUE(tree->GetItemCheck(single));

    TriggerShown(design);
    EXPECT_EQ(tree->GetSelectedItem(), item);
    EXPECT_TRUE(design->isChecked());
    tree->SelectItem(tree->GetRootItem());
    QApplication::processEvents();
    EXPECT_FALSE(design->isChecked()) << "the button follows the tree's selection";

    // The root hands its selection on to the main geometry, whose branch opens in place of the results'.
    tree->expand(tree->GetModel()->IndexOf(item));
    QApplication::processEvents();
    const QRect row = tree->visualRect(tree->GetModel()->IndexOf(single));
    ASSERT_TRUE(row.isValid());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_FALSE(tree->GetItemCheck(single));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_TRUE(tree->GetItemCheck(single));

    steel->SetCalcState(0);
    EXPECT_EQ(tree->FindItemByChangeView(results), 0u) << "no design results, no item";
}

namespace {
void DoubleClick(CTreeViewEx* tree, KsTreeItem item)
{
    const QModelIndex index = tree->GetModel()->IndexOf(item);
    tree->scrollTo(index);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    QApplication::processEvents();
}

// The drawn extent of a pane's picture: the box around every pixel that is not the background.
QRect DrawnBox(QWidget* pane)
{
    const QImage image = pane->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}
}  // namespace

// Form 502, reached through the document's tree: a double click on a table opens it, on IPE 300
// takes it (the geometry becomes an I named after it); an angle shows "Bruk U og V", an I hides it
// again; the rotation 90 redraws the pane at once, turned; closing the profile table takes its
// branch out of the tree and disables the table commands; the tree's images wait during a run.
TEST_F(VertraWindowTest, GeometryFormTakesProfilesFromTheChoiceTree)
{
    CKsStalbjelkDoc* design = NewDesignDocument();
    ASSERT_NE(design, nullptr);
    CKsProLibAppCore& tables = app->GetProfileApp();
    ASSERT_EQ(tables.GetProfileDocuments().size(), 1u) << "the shipped table is open";
    tables.HideProfileTables(true);
    auto* geometries = dynamic_cast<CStaalGeomKBList*>(design->GetStaalRoot()->GetList(KsList::geometries));
    ASSERT_NE(geometries, nullptr);
    ASSERT_NE(geometries->InsertNewGeometry(), nullptr);
    auto* geometry = dynamic_cast<CStalGeomKBRec*>(geometries->GetRecord(geometries->GetCount() - 1));
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    split->resize(1100, 520);
    ASSERT_TRUE(split->GetTreeView()->SelectRecord(geometry, 0));
    QApplication::processEvents();
    auto* form = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    auto* pane = dynamic_cast<CProfilGeomKBGrafView*>(split->GetGraphicView());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(form->GetGeometry(), geometry);
    CTreeViewEx* choice = form->GetTree();
    EXPECT_EQ(choice->GetItemText(choice->GetRootItem()), "Tilgjengelige stålprofiler");

    const KsTreeItem ipeTable = FindItem(choice, "IPE-profiler");
    ASSERT_NE(ipeTable, 0u);
    choice->collapse(choice->GetModel()->IndexOf(ipeTable));
    DoubleClick(choice, ipeTable);
    EXPECT_TRUE(choice->isExpanded(choice->GetModel()->IndexOf(ipeTable)));
    EXPECT_EQ(form->GetGeometry(), geometry) << "a table takes nothing";
    EXPECT_EQ(geometry->GetKindNumber(), CStalGeomKBRec::code);

    const KsTreeItem angle = FindItem(choice, "L60x60x6");
    ASSERT_NE(angle, 0u);
    choice->expand(choice->GetModel()->IndexOf(choice->GetParentItem(angle)));
    DoubleClick(choice, angle);
    ASSERT_NE(dynamic_cast<CStalGeom_L_KBRec*>(form->GetGeometry()), nullptr);
    EXPECT_TRUE(form->GetPrincipalCheck()->isVisible());
    // The angle is drawn to scale as well, and turned into its principal axes when they are asked for.
    QApplication::processEvents();
    ASSERT_NE(pane->GetProfile(), nullptr);
    EXPECT_EQ(pane->GetProfile()->GetFieldString(0), "L60x60x6");
    EXPECT_FALSE(DrawnBox(pane).isEmpty());
    const QImage tableAxes = pane->grab().toImage();
    form->GetPrincipalCheck()->click();
    QApplication::processEvents();
    EXPECT_NE(form->GetGeometry()->GetFieldInt(CStalGeomKsRec::fieldPrincipalAxes), 0);
    EXPECT_NE(pane->grab().toImage(), tableAxes);

    const KsTreeItem ipe300 = FindItem(choice, "IPE300");
    ASSERT_NE(ipe300, 0u);
    const int undoSteps = design->GetUndoList()->GetUndoCount();
    DoubleClick(choice, ipe300);
    EXPECT_EQ(design->GetUndoList()->GetUndoCount(), undoSteps + 1) << "one \"Skrive data\"";
    auto* ipe = dynamic_cast<CStalGeom_I_KBRec*>(form->GetGeometry());
    ASSERT_NE(ipe, nullptr);
    EXPECT_EQ(ipe->GetFieldString(CTGeomKsRec::fieldName), "IPE300");
    EXPECT_FALSE(form->GetPrincipalCheck()->isVisible());
    EXPECT_EQ(geometries->GetRecord(geometries->GetCount() - 1), ipe);
    EXPECT_EQ(choice->GetSelectedItem(), ipe300);
    EXPECT_EQ(pane->GetGeometry(), ipe) << "the pane follows the replacing record";
    EXPECT_EQ(pane->GetProfile(), ipe->GetProfile());

    // IPE 300 stands 300 mm high and 150 mm wide; turned a quarter it lies.
    QApplication::processEvents();
    const QRect upright = DrawnBox(pane);
    ASSERT_FALSE(upright.isEmpty());
    EXPECT_GT(upright.height(), upright.width());
    const int draws = pane->GetDrawCount();
    form->GetRotationCombo()->setCurrentIndex(1);
    EXPECT_EQ(ipe->GetFieldInt(CProLibGeomKsRec::fieldOrientation), 1);
    EXPECT_GT(pane->GetDrawCount(), draws) << "redrawn at once";
    const QRect turned = DrawnBox(pane);
    EXPECT_GT(turned.width(), turned.height());
    Screenshot(split, "geometry-form.png");

    // The tree's images wait while a calculation runs.
    const int refreshes = choice->GetImageRefreshCount();
    design->SendToAllViews(KsViewMsg::calcBegins, 0, 0);
    design->SendToAllViews(KsViewMsg::refresh, 1, 0);
    EXPECT_EQ(choice->GetImageRefreshCount(), refreshes);
    design->SendToAllViews(KsViewMsg::calcEnded, 0, 0);
    design->SendToAllViews(KsViewMsg::refresh, 1, 0);
    EXPECT_GT(choice->GetImageRefreshCount(), refreshes);

    // A table holding a profile that may not be edited: the table commands are off.
    EXPECT_TRUE(form->IsCommandEnabled(CStalGeometriKBView::cmdUse));
    CKsStalProfilDoc* table = tables.GetProfileDocuments().front();
    table->GetSteelLibrary()->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
    EXPECT_TRUE(form->IsCommandEnabled(CStalGeometriKBView::cmdNewProfileIn));
    EXPECT_TRUE(form->IsCommandEnabled(CStalGeometriKBView::cmdEditProfile));
    EXPECT_EQ(form->CommandText(CStalGeometriKBView::cmdRemoveProfile), "Fjern profil IPE300");
    tables.GetProfileTemplate().CloseDocument(table);
    EXPECT_EQ(FindItem(choice, "IPE300"), 0u);
    EXPECT_EQ(choice->GetChildItem(choice->GetRootItem()), 0u);
    for (int command : {CStalGeometriKBView::cmdNewProfileIn, CStalGeometriKBView::cmdEditProfile,
                        CStalGeometriKBView::cmdRemoveProfile, CStalGeometriKBView::cmdUse})
        EXPECT_FALSE(form->IsCommandEnabled(command)) << command;

    // Undoing the rotation and then the choice brings the angle back.
    design->GetUndoList()->Undo();
    design->GetUndoList()->Undo();
    auto* back = dynamic_cast<CStalGeom_L_KBRec*>(geometries->GetRecord(geometries->GetCount() - 1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFieldString(CTGeomKsRec::fieldName), "L60x60x6");
    EXPECT_EQ(back->GetFieldInt(CProLibGeomKsRec::fieldOrientation), 0);
}

// A new section, made by New on the section list or by "Nytt &tverrsnitt" in the tree's menu, is
// the tree's selected item with its form 502 beside it, its name ready to be typed.
TEST_F(VertraWindowTest, ANewSectionIsSelectedWithItsForm)
{
    frame->resize(1280, 800);
    frame->show();
    CKsStalbjelkDoc* design = NewDesignDocument();
    ASSERT_NE(design, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    auto* tree = dynamic_cast<CKsStaalBjelkeTreeCView*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    CKsRecordList* geometries = design->GetStaalRoot()->GetList(KsList::geometries);
    // The section list chosen at once, before the new document's tree has settled on the main
    // geometry, stays chosen.
    QApplication::processEvents();
    split->RouteCommand(CStatBjelk3WaySplitter::sectionGeometry);
    ASSERT_TRUE(DeliverQueued()) << "the calls queued before have run";
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "Tverrsnittsgeometrier");
    const std::function<void()> ways[4] = {
        [&] {
            split->RouteCommand(CStatBjelk3WaySplitter::sectionGeometry);
            QApplication::processEvents();
            auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
            ASSERT_NE(list, nullptr);
            list->OnNew();
        },
        [&] {
            split->RouteCommand(CStatBjelk3WaySplitter::mainGeometry);
            QApplication::processEvents();
            tree->OnCommand(CKsStaalBjelkeTreeCView::newSection);
        },
        [&] {
            split->RouteCommand(CStatBjelk3WaySplitter::sectionGeometry);
            QApplication::processEvents();
            tree->OnCommand(CKsStaalBjelkeTreeCView::newSection);
        },
        [&] {
            split->RouteCommand(CStatBjelk3WaySplitter::sectionGeometry);
            QApplication::processEvents();
            frame->GetBeamAction(CKsStaalBjelkeTreeCView::newSection)->trigger();
        },
    };
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        const int before = geometries->GetCount();
        ways[way]();
        // Until the tree and the form have come to the new record, and its name to the typing.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            if (geometries->GetCount() != before + 1)
                return false;
            CKsRecord* made = geometries->GetRecord(before);
            auto* form = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
            auto* label = dynamic_cast<QLineEdit*>(QApplication::focusWidget());
            return tree->GetSelectedItem() == tree->FindItemByChangeView(made->GetChangeView(0, true)) && form &&
                   form->GetGeometry() == made && (way == 0 || (label && tree->isAncestorOf(label)));
        }));
        ASSERT_EQ(geometries->GetCount(), before + 1);
        auto* made = dynamic_cast<CStalGeomKBRec*>(geometries->GetRecord(before));
        ASSERT_NE(made, nullptr);
        const KsTreeItem item = tree->FindItemByChangeView(made->GetChangeView(0, true));
        ASSERT_NE(item, 0u);
        EXPECT_EQ(tree->GetSelectedItem(), item) << tree->GetItemText(tree->GetSelectedItem());
        auto* form = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
        ASSERT_NE(form, nullptr) << (split->GetFormView() ? typeid(*split->GetFormView()).name() : "none");
        EXPECT_EQ(form->GetGeometry(), made);
        if (way > 0) {
            auto* label = dynamic_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(label && tree->isAncestorOf(label)) << "the new name is typed at once";
            label->selectAll();
            QTest::keyClicks(label, QStringLiteral("Bjelke %1").arg(way));
            QTest::keyClick(label, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(made->GetFieldString(CTGeomKsRec::fieldName), "Bjelke " + std::to_string(way));
            EXPECT_EQ(tree->GetSelectedItem(), item);
        }
        // Taking a profile replaces the record by an I section's: the tree and the form stay on it.
        CTreeViewEx* choice = form->GetTree();
        const KsTreeItem ipe300 = FindItem(choice, "IPE300");
        ASSERT_NE(ipe300, 0u);
        choice->expand(choice->GetModel()->IndexOf(choice->GetParentItem(ipe300)));
        DoubleClick(choice, ipe300);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            auto* now = dynamic_cast<CStalGeom_I_KBRec*>(geometries->GetRecord(before));
            auto* shown = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
            return now && tree->GetSelectedItem() == tree->FindItemByChangeView(now->GetChangeView(0, true)) &&
                   shown && shown->GetGeometry() == now;
        }));
        auto* taken = dynamic_cast<CStalGeom_I_KBRec*>(geometries->GetRecord(before));
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(tree->GetSelectedItem(), tree->FindItemByChangeView(taken->GetChangeView(0, true)))
            << tree->GetItemText(tree->GetSelectedItem());
        EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "IPE300");
        form = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetGeometry(), taken);
    }
}


// Form 507: a new column is "Generell" with Is open and the choice tree off; "Stålprofil" turns
// them round, and a double click on HE 200 B in the tree gives the column the profile's name and
// I_y (5696 cm⁴ = 5.696e7 mm⁴, EN 10365) as one "Skrive data" that one Undo takes back.
TEST_F(VertraWindowTest, ColumnFormTakesASteelProfileOnlyForASteelColumn)
{
    CKsStalbjelkDoc* design = NewDesignDocument();
    ASSERT_NE(design, nullptr);
    CKsRecordList* columns = design->GetStaalRoot()->GetList(KsList::columnGeometries);
    auto* column = dynamic_cast<CSoylOpplSlbjElem*>(CKsRecordList::GetAt(columns->AddTail(nullptr)));
    ASSERT_NE(column, nullptr);
    design->GetUndoList()->ClearHistory();
    auto view = Open<CSoylOpplSlbjView>("CSoylOpplSlbjView", design, column);
    ASSERT_NE(view, nullptr);
    QComboBox* type = view->GetTypeCombo();
    ASSERT_EQ(type->count(), 2);
    EXPECT_EQ(type->itemText(0), "Stålprofil");
    EXPECT_EQ(type->itemText(1), "Generell");
    EXPECT_EQ(type->currentText(), "Generell");
    QWidget* is = view->GetForm()->findChild<QWidget*>(QString::number(CSoylOpplSlbjView::idIs));
    ASSERT_NE(is, nullptr);
    EXPECT_TRUE(is->isEnabled());
    CGeomValgTreeCtrl* tree = view->GetTree();
    EXPECT_FALSE(tree->isEnabled());

    // Depth first through the tree's labels.
    std::function<KsTreeItem(KsTreeItem)> find = [&](KsTreeItem item) -> KsTreeItem {
        for (; item; item = tree->GetNextSiblingItem(item)) {
            if (tree->GetItemText(item) == "HE200B")
                return item;
            if (KsTreeItem found = find(tree->GetChildItem(item)))
                return found;
        }
        return 0;
    };
    const KsTreeItem heb = find(tree->GetRootItem());
    ASSERT_NE(heb, 0u);
    auto doubleClick = [&] {
        const QModelIndex index = tree->GetModel()->IndexOf(heb);
        tree->scrollTo(index);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        QApplication::processEvents();
    };
    doubleClick();
    EXPECT_EQ(column->GetProfile(), nullptr) << "a disabled tree takes nothing";
    QAction* use = view->GetNavigationAction(CSoylOpplSlbjView::cmdUse);
    ASSERT_NE(use, nullptr) << "the seventh button";
    tree->SelectItem(heb);
    view->UpdateNavigation();
    EXPECT_FALSE(use->isEnabled()) << "only a steel-profile column takes a profile";

    type->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(column->GetFieldInt(CSoylOpplKsElem::fieldKind), 4);
    EXPECT_FALSE(is->isEnabled());
    EXPECT_TRUE(tree->isEnabled());
    view->UpdateNavigation();
    EXPECT_TRUE(use->isEnabled());
    design->GetUndoList()->ClearHistory();
    doubleClick();
    ASSERT_NE(column->GetProfile(), nullptr);
    EXPECT_NEAR(column->GetFieldFloat(CSoylOpplKsElem::fieldI), 5.696e7, 5.696e7 * 1e-3);
    EXPECT_EQ(view->GetForm()->findChild<QLineEdit*>(QString::number(CSoylOpplSlbjView::idName))->text(), "HE200B");
    EXPECT_EQ(design->GetUndoMenuText(), "Angre Skrive data\tCtrl+Z");
    Screenshot(view.get(), "column-form.png");
    design->OnEditUndo();
    EXPECT_EQ(column->GetProfile(), nullptr);
    EXPECT_FLOAT_EQ(column->GetFieldFloat(CSoylOpplKsElem::fieldI), 6.75e8f);
    EXPECT_FALSE(design->GetUndoList()->CanUndo()) << "one action";

    // The shipped table closed and opened again: its branch goes and comes back.
    CKsStalProfilDoc* table = CKsProLibAppCore::Current()->GetProfileDocuments().front();
    const auto object = reinterpret_cast<std::intptr_t>(static_cast<CTovDocument*>(table));
    design->SendToAllViews(CKsProLibAppCore::hintTableClosed, 0, object);
    EXPECT_EQ(find(tree->GetRootItem()), 0u);
    design->SendToAllViews(CKsProLibAppCore::hintTableOpened, 0, object);
    EXPECT_NE(find(tree->GetRootItem()), 0u);
}
}  // namespace

// A calculation from the tool bar rebuilds the results' branch of the tree: the input items the
// user opened stay open, the selected one with them, and the program opens the summary of the
// section forces beside them as it does after every run.
TEST_F(VertraWindowTest, ARunKeepsTheTreesOpenItems)
{
    ShowFrame();
    CKsStalbjelkDoc* design = NewDesignedJob();
    ASSERT_NE(design, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    QApplication::processEvents();
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    auto isOpen = [tree](KsTreeItem item) { return tree->isExpanded(tree->GetModel()->IndexOf(item)); };
    const KsTreeItem loadCase = FindItem(tree, "Navn på lasttilfelle");
    const KsTreeItem span = FindItem(tree, "Feltnummer: 1");
    ASSERT_NE(loadCase, 0u);
    ASSERT_NE(span, 0u);
    Click(tree, loadCase);
    Click(tree, span);
    std::vector<std::string> open;
    std::function<void(KsTreeItem)> walk = [&](KsTreeItem item) {
        for (; item; item = tree->GetNextSiblingItem(item)) {
            if (isOpen(item))
                open.push_back(tree->GetItemText(item));
            walk(tree->GetChildItem(item));
        }
    };
    walk(tree->GetRootItem());
    ASSERT_EQ(open, (std::vector<std::string>{"Dimensjonering av stålbjelke", "Geometri", "Hovedgeometri",
                                              "Feltnummer: 1", "Laster", "Lasttilfelle", "Navn på lasttilfelle"}));

    CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
    app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
    QApplication::processEvents();
    QToolButton* calculate = ToolButtonOf(frame, frame->GetAction(KsMenuCommand::calculate));
    ASSERT_TRUE(calculate && calculate->isEnabled());
    QTest::mouseClick(calculate, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(design->GetCalcState(), 0);

    for (const std::string& text : open) {
        SCOPED_TRACE(text);
        const KsTreeItem item = FindItem(tree, text);
        ASSERT_NE(item, 0u);
        EXPECT_TRUE(isOpen(item));
    }
    EXPECT_EQ(FindItem(tree, "Feltnummer: 1"), span) << "the input items are the same items";
    const KsTreeItem summary = tree->GetSelectedItem();
    EXPECT_EQ(tree->GetItemText(summary), "Snittkrefter vertikalt");
    EXPECT_EQ(tree->GetItemText(tree->GetParentItem(tree->GetParentItem(summary))), "Statikkresultater");
}

namespace {
// The user's click into a scroll bar's track below its handle: the bar moves one page down.
void ClickPageDown(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const QRect page = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
    ASSERT_FALSE(page.isEmpty()) << "no track below the handle";
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, page.center());
    QApplication::processEvents();
}

// The item's text and its ancestors', which name it across a run that makes the result items anew.
std::vector<std::string> PathOf(CTreeViewEx* tree, KsTreeItem item)
{
    std::vector<std::string> path;
    for (; item; item = tree->GetParentItem(item))
        path.push_back(tree->GetItemText(item));
    return path;
}

// A designed beam's tree, longer than its pane with the results, scrolled down a page by the
// user's click into its scroll bar, then Beregning again from the tool bar with the progress
// dialog a new user's setting shows: the rows stay where the user scrolled them, so the item under
// a point of the tree is the one that was under it before the run, at the same height, and the
// user's next click there selects it.
TEST_F(VertraWindowTest, ARunKeepsTheTreesRowsWhereTheUserScrolledThem)
{
    frame->resize(900, 420);   // a small window: the tree's pane shows only part of it
    frame->show();
    frame->activateWindow();
    CKsStalbjelkDoc* design = NewDesignedJob();
    ASSERT_NE(design, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    QApplication::processEvents();
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
    QAction* calculate = frame->GetAction(KsMenuCommand::calculate);
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, calculate));
    ASSERT_NE(design->GetCalcState(), 0);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    // The load case and a check of the design opened by clicks: more rows than the pane shows.
    Click(tree, FindItem(tree, "Navn på lasttilfelle"));
    Click(tree, FindItem(tree, "Plateknekking"));
    QScrollBar* bar = tree->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the tree fits its pane: nothing to scroll";
    // The rows moved away from where the selection's item put them.
    const int shown = bar->value();
    ASSERT_NO_FATAL_FAILURE(ClickPageDown(bar));
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, shown);
    const QPoint aim(tree->viewport()->width() / 4, tree->viewport()->height() / 2);
    const KsTreeItem aimed = tree->GetModel()->ItemAt(tree->indexAt(aim));
    ASSERT_NE(aimed, 0u);
    const std::vector<std::string> path = PathOf(tree, aimed);
    const int top = tree->visualRect(tree->GetModel()->IndexOf(aimed)).top();

    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, calculate));
    ASSERT_NE(design->GetCalcState(), 0);
    app->SetSteelSettingsHook(nullptr);

    const KsTreeItem under = tree->GetModel()->ItemAt(tree->indexAt(aim));
    ASSERT_NE(under, 0u);
    EXPECT_EQ(PathOf(tree, under), path) << "another item under the point";
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_EQ(tree->visualRect(tree->GetModel()->IndexOf(under)).top(), top);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, aim);
    QApplication::processEvents();
    EXPECT_EQ(PathOf(tree, tree->GetSelectedItem()), path) << "the click landed elsewhere";
}

// The open items of the tree, each by its path.
std::set<std::vector<std::string>> OpenItems(CTreeViewEx* tree)
{
    std::set<std::vector<std::string>> open;
    std::function<void(KsTreeItem)> walk = [&](KsTreeItem item) {
        for (; item; item = tree->GetNextSiblingItem(item)) {
            if (tree->isExpanded(tree->GetModel()->IndexOf(item)))
                open.insert(PathOf(tree, item));
            walk(tree->GetChildItem(item));
        }
    };
    walk(tree->GetRootItem());
    return open;
}

// The tree keeps the user's place through a run from the menu, which adds the design results'
// items, through Ctrl+S (its file dialog answered), Fil > Lagre som into another file, and a
// second run from the tool bar: the items the user opened stay open, and after each save the item
// the user selected deep in the results is still selected with the rows where the user scrolled
// them. After a run the program selects its summary, as it does by design.
TEST_F(VertraWindowTest, ARunAndASaveKeepTheTreesOpenItemsSelectionAndScroll)
{
    frame->resize(900, 420);   // a small window: the tree's pane shows only part of it
    frame->show();
    frame->activateWindow();
    CKsStalbjelkDoc* design = NewDesignedJob();
    ASSERT_NE(design, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    Click(tree, FindItem(tree, "Navn på lasttilfelle"));
    Click(tree, FindItem(tree, "Feltnummer: 1"));
    const std::set<std::vector<std::string>> input = OpenItems(tree);
    ASSERT_EQ(input.count({"Lasttilfelle", "Laster", tree->GetItemText(tree->GetRootItem())}), 1u);

    app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
    QMenu* calc = OpenMenu(frame, QStringLiteral("&Beregning"));
    ASSERT_NE(calc, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(calc, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(design->GetCalcState(), 0);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    for (const std::vector<std::string>& path : input)
        EXPECT_EQ(OpenItems(tree).count(path), 1u) << "after the run from the menu: " << path.front();

    // A check of the design chosen deep in the results, the rows scrolled a page down.
    const KsTreeItem chosen = FindItem(tree, "Plateknekking");
    ASSERT_NE(chosen, 0u);
    Click(tree, chosen);
    const std::vector<std::string> chosenPath = PathOf(tree, chosen);
    QScrollBar* bar = tree->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the tree fits its pane: nothing to scroll";
    ASSERT_NO_FATAL_FAILURE(ClickPageDown(bar));
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);
    const std::set<std::vector<std::string>> before = OpenItems(tree);
    auto expectPlaceKept = [&](const char* after) {
        QApplication::processEvents();
        EXPECT_EQ(OpenItems(tree), before) << after;
        EXPECT_EQ(PathOf(tree, tree->GetSelectedItem()), chosenPath) << after;
        EXPECT_EQ(bar->value(), scrolled) << after;
    };

    const std::string first = dir + "/plassen" + app->GetFileExtension(true);
    AnswerFileDialog(first);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tree, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(first); })) << "Ctrl+S";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !design->IsModified(); }));
    expectPlaceKept("Ctrl+S");

    const std::string second = dir + "/plassen-2" + app->GetFileExtension(true);
    AnswerFileDialog(second);
    QMenu* file = OpenMenu(frame, QStringLiteral("&Fil"));
    ASSERT_NE(file, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(file, frame->GetAction(KsMenuCommand::fileSaveAs)));
    ASSERT_TRUE(std::filesystem::exists(second)) << "Fil > Lagre som";
    expectPlaceKept("Fil > Lagre som");

    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(design->GetCalcState(), 0);
    app->SetSteelSettingsHook(nullptr);
    for (const std::vector<std::string>& path : before)
        EXPECT_EQ(OpenItems(tree).count(path), 1u) << "after the second run: " << path.front();
    EXPECT_EQ(bar->value(), scrolled) << "after the second run";
}

// Both tool bars with a designed beam open: every button shown enabled is pressed as the user
// presses it, after the frame's own idle update, and does what its menu twin does (the dialog
// it opens, the data group it shows, the tool it takes, the zoom step). The graphic bar is
// pressed with the main geometry, a load case and a span's segments shown. The span typed into
// "Hovedgeometri" after the run is undone and done again by the bar's buttons and the menu's. The
// beam itself is built by hand (typing it in is the user-path test's); it is designed by the
// bar's Beregning. Only the help buttons stay off: there is no help file, and their menu twins
// are off too.
TEST_F(VertraWindowTest, EveryToolBarButtonShownEnabledDoesWhatItsMenuTwinDoes)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    ShowFrame();
    frame->activateWindow();
    CKsStalbjelkDoc* design = NewDesignedJob();
    ASSERT_NE(design, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    // The run shows its progress dialog, as a new user's setting has it; the user clicks back into
    // the beam's window once it has gone.
    app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(design->GetCalcState(), 0);
    app->SetSteelSettingsHook(nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    ASSERT_NO_FATAL_FAILURE(ExpectEveryBeamToolBarButtonDoesWhatItsTwinDoes(
        frame, split, tree, {"Hovedgeometri", "Navn på lasttilfelle", "Feltnummer: 1"},
        design->GetStaalRoot()->GetList(KsList::spans)->GetRecord(0)));
}
}  // namespace

// The main window made large with its document maximised in it: before and after a calculation
// and after the document is saved and reopened, the input drawings of "Hovedgeometri",
// "Materialdata" and the load case span the typed beam of 6000 + 6000 mm.
TEST_F(VertraWindowTest, TheInputDrawingsSpanTheBeamInAMaximisedWindow)
{
    const float beamLength = 6000.0f + 6000.0f;   // the spans DesignJob types
    frame->resize(1920, 1080);
    frame->show();
    frame->activateWindow();
    CKsStalbjelkDoc* design = NewDesignedJob();
    ASSERT_NE(design, nullptr);
    QApplication::processEvents();
    const auto items = {"Hovedgeometri", "Materialdata", "Navn på lasttilfelle"};
    // The document's window, whether or not the offscreen main window counts as active.
    auto split = [this] {
        for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
            if (auto* found = dynamic_cast<CStalBjelk3WaySplitter*>(window))
                return found;
        return static_cast<CStalBjelk3WaySplitter*>(nullptr);
    };
    {
        SCOPED_TRACE("before the run");
        ASSERT_NO_FATAL_FAILURE(ExpectInputDrawingsSpanTheBeam(split(), items, beamLength));
    }

    CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
    app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(design->GetCalcState(), 0);
    {
        SCOPED_TRACE("after the run");
        ASSERT_NO_FATAL_FAILURE(ExpectInputDrawingsSpanTheBeam(split(), items, beamLength));
    }

    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split()));
    CTovDocument* reopened = nullptr;
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(frame, *app, dir + "/maks" + app->GetFileExtension(true), reopened));
    SCOPED_TRACE("after the reopen");
    // The reopened tree names the load case by its name.
    ASSERT_NO_FATAL_FAILURE(
        ExpectInputDrawingsSpanTheBeam(split(), {"Hovedgeometri", "Materialdata", "Nyttelast"}, beamLength));
}

// A window narrower than its bars cuts the graphic input's bar: after a run, as the newcomer met
// it, its "»" button, clicked where the user clicks, opens the cut-off drawing tools on top of the
// window, and a tool chosen there is pressed. (Offscreen the buttons are narrower than on the
// desktop: the window is narrower too.) The run's dialog once took away the queued call that
// starts Qt's animations, and the bar opens by one.
TEST_F(VertraWindowTest, TheToolBarsOverflowButtonOpensTheCutOffToolsAndOneCanBeChosen)
{
    frame->resize(1000, 800);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ASSERT_NO_FATAL_FAILURE(CalculatedJob());
    QApplication::processEvents();
    QToolBar* graphic = frame->GetToolBar(1);
    ASSERT_NE(graphic, nullptr);
    const std::vector<QAction*> cut = CutOffActions(graphic);
    ASSERT_FALSE(cut.empty()) << "the bar is not cut at this width";
    QToolButton* more = OverflowButton(graphic);
    ASSERT_TRUE(OnTopAtItsMiddle(more));
    ASSERT_NO_FATAL_FAILURE(ClickThroughWindow(more));
    // The bar opens as the window animates it.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(cut.begin(), cut.end(), [&](QAction* a) { return OnTopAtItsMiddle(BarButton(graphic, a)); });
    }));
    QAction* chosen = nullptr;
    for (QAction* action : cut) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(OnTopAtItsMiddle(BarButton(graphic, action)));
        if (!chosen && action->isCheckable() && action->isEnabled())
            chosen = action;
    }
    ASSERT_NE(chosen, nullptr) << "no tool among the cut-off buttons is enabled";
    ASSERT_NO_FATAL_FAILURE(ClickThroughWindow(BarButton(graphic, chosen)));
    EXPECT_TRUE(chosen->isChecked()) << chosen->objectName().toStdString();
}

// The graphic input's bar, dragged by its handle into the window after a run, floats; dragged
// back by its handle onto the row of bars it docks again beside the main bar (the run's dialog
// once stopped Qt's animations, and the bar stayed afloat where it was dropped).
TEST_F(VertraWindowTest, AFloatedToolBarDocksAgainWhenDraggedBackOntoTheBars)
{
    ShowFrame();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ASSERT_NO_FATAL_FAILURE(CalculatedJob());
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(ExpectAFloatedBarDocksAgain(frame, frame->GetToolBar(1), frame->GetToolBar(0)));
}

// A span's length typed into "Hovedgeometri", then Fil > Lukk: "Avbryt" in the question whether
// to save keeps the window and the change, and Rediger still offers the step, which takes the
// length back. Before, the question came after the undo history had been cleared.
TEST_F(VertraWindowTest, CancellingTheSaveQuestionOfCloseKeepsTheUndoSteps)
{
    ShowFrame();
    frame->activateWindow();
    CKsStalbjelkDoc* design = NewDesignedJob();
    ASSERT_NE(design, nullptr);
    CStalBjelk3WaySplitter* split = ActiveSplit();
    ASSERT_NE(split, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* geometry = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(geometry, nullptr);
    CKsRecord* span = design->GetStaalRoot()->GetList(KsList::spans)->GetRecord(0);
    const float before = span->GetFieldFloat(CStavKsElem::fieldLength);
    TypeInto(geometry->GetSpansTable(), 1, 1, "7000");
    ASSERT_FLOAT_EQ(span->GetFieldFloat(CStavKsElem::fieldLength), 7000.0f);
    ASSERT_TRUE(design->IsModified());

    // The program's own message box, answered by its button.
    KsQtMessageSink boxes;
    KsScopedMessageSink shown(&boxes);
    QString question;
    WhenModalShown([&question](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            question = box->text();
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Avbryt")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        modal->close();
        ADD_FAILURE() << "no Avbryt";
    });
    QMenu* file = OpenMenu(frame, QStringLiteral("&Fil"));
    ASSERT_NE(file, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(file, frame->GetAction(KsMenuCommand::fileClose)));
    EXPECT_TRUE(question.startsWith(QStringLiteral("Vil du lagre endringene"))) << question.toStdString();
    ASSERT_TRUE(split->isVisible()) << "the window stays";
    ASSERT_EQ(app->GetActiveDocument(), design);
    EXPECT_FLOAT_EQ(span->GetFieldFloat(CStavKsElem::fieldLength), 7000.0f);

    QMenu* edit = OpenMenu(frame, QStringLiteral("&Rediger"));
    ASSERT_NE(edit, nullptr);
    QAction* undo = frame->GetAction(KsMenuCommand::editUndo);
    EXPECT_TRUE(undo->text().startsWith(QStringLiteral("Angre "))) << undo->text().toStdString();
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(edit, undo));
    EXPECT_FLOAT_EQ(span->GetFieldFloat(CStavKsElem::fieldLength), before);
}

// Hjelp > Om names the program's module by its number; its OK, which only closes it, says so.
TEST_F(VertraWindowTest, TheAboutBoxNamesTheModuleNumber)
{
    frame->resize(1280, 800);
    frame->show();
    frame->activateWindow();
    std::string module, tip;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&module, &tip, &reader] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about)
            return;
        if (auto* label = about->findChild<QLabel*>(QStringLiteral("23156")))
            module = label->text().toStdString();
        if (auto* ok = about->findChild<QPushButton*>())
            tip = ok->toolTip().toStdString();
        about->close();
        reader.stop();
    });
    reader.start();
    QMenu* help = OpenMenu(frame, QStringLiteral("&Hjelp"));
    ASSERT_NE(help, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(help, frame->GetAction(KsMenuCommand::helpAbout)));
    EXPECT_EQ(module, "Modul nummer 23");
    // Its OK closes a box that keeps nothing, and its tip and prompt say so.
    EXPECT_EQ(tip, "Lukk vinduet");
    for (const std::string& text : messages.statusTexts)
        EXPECT_EQ(text.find("lagre"), std::string::npos) << text;
}
