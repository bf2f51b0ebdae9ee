// The beam-and-column program on real widgets offscreen: the application as the program makes it
// (the model dialog of File New, "St&ålbjelke", the two tool bars), the material form, the form
// of one steel combination and the settings dialog of a design document.

#include "GeomValgTreeCtrl.h"
#include "KombStlBjAlfaView.h"
#include "KombStlBjRec.h"
#include "KsControls.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsProgramMain.h"
#include "KsRecordList.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsTableWidget.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "KsViewRegistry.h"
#include "MainFrame.h"
#include "MatStalBjAlfaView.h"
#include "ProLibApp.h"
#include "ProfileTableDocument.h"
#include "StaalBjelkeKsRec.h"
#include "StaalMatKsRec.h"
#include "StalBjeBerDial.h"
#include "StalBjeBerRec.h"
#include "SoylOpplSlbjView.h"
#include "StalModelDlg.h"
#include "VertraModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {
class VertraWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-vertra-gui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedXdg = old ? old : "";
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        saved = KsProgramInfo::Running();
        std::unique_ptr<CTovWinApp> made = KsMakeStalbjelkApp(*KsFindFamilyProgram(23));
        app.reset(dynamic_cast<CKsStalbjelkApp*>(made.release()));
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->Startup({}));
        frame = dynamic_cast<CMainFrame*>(app->GetMainFrame());
        ASSERT_NE(frame, nullptr);
        messages.messages.clear();
    }
    void TearDown() override
    {
        changeView.SetDataSource(nullptr);
        if (app) {
            for (CTovDocument* design : app->GetDesignDocuments())
                design->SetModifiedFlag(false);
            app->CloseAllDocuments();
        }
        app.reset();
        g_DeletedRecords.DeleteAll();
        if (savedXdg.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        KsProgramInfo::Running() = saved;
        fs::remove_all(dir);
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
        frame->GetAction(KsMenuCommand::fileNew)->trigger();
        return dynamic_cast<CKsStalbjelkDoc*>(app->GetActiveDocument());
    }
    CKsStalbjelkDoc* NewDesignDocument()
    {
        frame->findChild<QAction*>(QString::number(CKsStalbjelkApp::cmdSteelBeam))->trigger();
        return dynamic_cast<CKsStalbjelkDoc*>(app->GetActiveDocument());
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
    static void Screenshot(QWidget* widget, const char* name)
    {
        QDir().mkpath(KS_SCREENSHOT_DIR);
        EXPECT_TRUE(widget->grab().save(QString(KS_SCREENSHOT_DIR) + "/" + name));
    }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CKsStalbjelkApp> app;
    CMainFrame* frame = nullptr;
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
    frame->UpdateModelCommand();
    EXPECT_TRUE(frame->GetSteelBeamAction()->isEnabled());
    EXPECT_TRUE(frame->GetSteelBeamAction()->isChecked());
    EXPECT_EQ(app->GetDesignDocuments().size(), 3u);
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
        if (!action->isSeparator())
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(app->AcceptsModule(22, 615));
    EXPECT_TRUE(app->AcceptsModule(23, 623));
    EXPECT_FALSE(app->AcceptsModule(21, 623));
}

// Form 504 with "S355": 355 and 510 read-only; "Ukjent" keeps them and makes them editable.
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
