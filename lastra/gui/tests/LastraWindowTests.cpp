// The beam program on real widgets offscreen: the application as the program makes it, its
// templates, and a new document's window in the program's main frame.

#include "AboutDialog.h"
#include "MenuClicks.h"
#include "BeamFixture.h"
#include "CheckResults.h"
#include "EnkLastKsRec.h"
#include "KsGlobals.h"
#include "ProLibApp.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "StaalMatKsRec.h"
#include "StalGeomKBRec.h"
#include "StalTverrsnitt.h"
#include "StavKBList.h"
#include "LastraWindowFixture.h"
#include "ToolBarPictures.h"
#include "ToolBarOverflow.h"
#include "DockSeparatorDrag.h"
#include "GeometryViews.h"
#include "StatBjelkeTreeControlView.h"
#include "HelpPaneAtStart.h"
#include "CommandStatePath.h"
#include "BeamToolBarPresses.h"
#include "BeamUserSteps.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "KsUserInterface.h"
#include "LastraAnalysis.h"
#include "LastraApp.h"
#include "LastraProgram.h"
#include "LastraSettingsDialog.h"
#include "KsRecordList.h"
#include "KsModelIds.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QPointer>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <cstdlib>
#include <memory>

namespace {
class LastraWindowTest : public LastraWindowFixture {
protected:
    // A new document of TwoSpanDesign calculated by the bar's Beregning with its progress dialog,
    // and the user's click back into the beam's window.
    void CalculatedTwoSpans();
    // A new document's window maximised, spans of 6000, 4000 and 5000 typed into "Hovedgeometri",
    // and the program at rest.
    void ThreeSpansTypedInTheMaximisedWindow(CStatBjelk3WaySplitter*& split)
    {
        ASSERT_NO_FATAL_FAILURE(NewDocument(true));
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        split = Split();
        ASSERT_NE(split, nullptr);
        split->showMaximized();
        CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
        ASSERT_NE(tree, nullptr);
        Click(tree, FindItem(tree, "Hovedgeometri"));
        auto* main = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
        ASSERT_NE(main, nullptr);
        TypeInto(main->GetSpansTable(), 1, 1, "6000");
        TypeInto(main->GetSpansTable(), 1, 2, "4000");
        TypeInto(main->GetSpansTable(), 1, 3, "5000");
        ASSERT_TRUE(ComesToRest());
    }
};

// The main template, then 6 and 19 (no per-span geometry 25), the profile table 173 and the
// check-result graph 28, each with its frame and view classes; the titles the program's windows
// take (the graph's with its trailing blank).
TEST_F(LastraWindowTest, TheTemplatesInOrderWithTheirTitles)
{
    struct Row {
        int id;
        const char* frame;
        const char* view;
        const char* title;
    };
    const Row rows[] = {
        {0, "", "", ""},
        {6, "CKnuteOpplKBGrafFrame", "CKnuteOpplKBGrafView", "Hovedgeometri grafisk"},
        {19, "CTKombKBSnittGrafFrame", "CTKombKBSnittGrafView", "Snittkrefter grafisk"},
        {173, "CProLibProfil3WaySplitter", "CKsStalProfilTreeCView", ""},
        {28, "CStalKBResultGrafFrame", "CStalKBResultGrafView", "Kapasitetsutnyttelser grafisk "},
    };
    const auto& templates = app->GetTemplates();
    ASSERT_EQ(templates.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(templates[i]->GetId(), rows[i].id) << i;
        EXPECT_EQ(templates[i]->GetFrameClass(), rows[i].frame) << i;
        EXPECT_EQ(templates[i]->GetViewClass(), rows[i].view) << i;
        EXPECT_EQ(lastra::Templates::Title(rows[i].id), rows[i].title) << i;
    }
    EXPECT_EQ(app->FindDocTemplateId("CStavAvsVariabFrame", "CStavAvsVariabGrafView"), 0);
}

// File New makes a design document of the program without asking for a model; its window opens
// in the program's main frame, whose bars hold none of the commands of what the program leaves
// out. The program is module 22 at version 623 and opens its own files and profile tables.
TEST_F(LastraWindowTest, ANewDocumentOpensInTheMainFrameWithoutTheLeftOutCommands)
{
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    QApplication::processEvents();
    auto* document = dynamic_cast<lastra::CKsStalbjelkDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    auto* root = dynamic_cast<lastra::CStaalBjelkeKsRec*>(document->GetStaalRoot());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetModelId(), 4);
    EXPECT_EQ(app->FramesOf(document).size(), 1u);
    EXPECT_EQ(KsProgramInfo::Running().moduleId, 22);
    EXPECT_EQ(KsProgramInfo::Running().version, 623);
    EXPECT_EQ(ModuleExtensionChar(22), ".ksm");
    CAboutDialog about(frame, 22, false, {});
    auto* version = about.findChild<QLabel*>(QStringLiteral("23154"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text().toStdString(), "Lastra versjon 6.21");

    for (int command : lastra::CMainFrame::leftOutCommands) {
        EXPECT_EQ(frame->GetBeamAction(command), nullptr) << command;
        EXPECT_EQ(frame->findChild<QAction*>(QString::number(command)), nullptr) << command;
    }
    // The supports and loads the program has are there.
    for (int command : {2017, 2018, 2019, 2020, 2021, 2022, 2023, 2028, 2029, 2030, 2031})
        EXPECT_NE(frame->GetBeamAction(command), nullptr) << command;

    EXPECT_TRUE(app->AcceptsModule(22, 623));
    EXPECT_FALSE(app->AcceptsModule(22, 624));
    EXPECT_FALSE(app->AcceptsModule(23, 623));
    EXPECT_TRUE(app->AcceptsModule(71, 623));

    // The model menu's statics command also makes a steel design document.
    QAction* statics = frame->GetBeamAction(32784);
    ASSERT_NE(statics, nullptr);
    TriggerShown(statics);
    auto* second = dynamic_cast<lastra::CKsStalbjelkDoc*>(app->GetActiveDocument());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, document);
    EXPECT_EQ(second->GetStaalRoot()->GetModelId(), 4);
}
// Two documents, the second's window maximised: the Window menu lists both windows under their
// titles, numbered in the order they opened, the second checked; the first chosen there is the
// active window again.
TEST_F(LastraWindowTest, TheWindowMenuListsTheOpenWindowsAndBringsOneBack)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(true));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->isActiveWindow(); }));
    CTovDocument* first = document;
    QMdiSubWindow* firstWindow = frame->GetMdiArea()->activeSubWindow();
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NO_FATAL_FAILURE(NewDocument(false));
    CTovDocument* second = document;
    ASSERT_NE(second, first);
    QMdiSubWindow* secondWindow = frame->GetMdiArea()->activeSubWindow();
    ASSERT_NE(secondWindow, firstWindow);
    secondWindow->showMaximized();
    QApplication::processEvents();

    QMenu* menu = OpenMenu(frame, QStringLiteral("&Vindu"));
    ASSERT_NE(menu, nullptr);
    std::vector<QAction*> entries;
    for (QAction* action : menu->actions())
        if (action->isVisible() && QRegularExpression(QStringLiteral("^&\\d ")).match(action->text()).hasMatch())
            entries.push_back(action);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->text(), "&1 " + firstWindow->windowTitle());
    EXPECT_EQ(entries[1]->text(), "&2 " + secondWindow->windowTitle());
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());

    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(menu, entries[0]));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(frame->GetMdiArea()->activeSubWindow(), firstWindow);
    EXPECT_EQ(app->GetActiveDocument(), first);
    EXPECT_TRUE(firstWindow->isVisible());
}

// "Nytt oppsveist profil" from the "&Profil" menu over the document's maximised window, its table
// type dialog cancelled with "Avbryt": no window is left behind, no table stays open, and the
// document's window is as it was, maximised and active.
TEST_F(LastraWindowTest, ANewBuiltUpProfileCancelledLeavesTheWindowsAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(true));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->isActiveWindow(); }));
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    QApplication::processEvents();
    const QRect geometry = split->geometry();
    auto shownWindows = [this] {
        QList<QMdiSubWindow*> shown;
        for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
            if (window->isVisible())
                shown << window;
        return shown;
    };
    const QList<QMdiSubWindow*> before = shownWindows();
    const std::size_t tables = app->GetProfileApp().GetProfileDocuments().size();

    std::string asked;
    WhenModalShown([&asked](QWidget* modal) {
        asked = modal->windowTitle().toStdString();
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Avbryt"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    QMenu* menu = OpenMenu(frame, QStringLiteral("&Profil"));
    ASSERT_NE(menu, nullptr);
    QAction* command = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Nytt &oppsveist profil"))
            command = action;
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(menu, command));
    QApplication::processEvents();
    EXPECT_EQ(asked, "Velg tabelltype");
    EXPECT_EQ(shownWindows(), before);
    EXPECT_EQ(app->GetProfileApp().GetProfileDocuments().size(), tables);
    EXPECT_EQ(frame->GetMdiArea()->activeSubWindow(), split);
    EXPECT_TRUE(split->isMaximized());
    EXPECT_EQ(split->geometry(), geometry);
}

// Both tool bars show pictures where the user looks for them, the tooltips kept.
TEST_F(LastraWindowTest, ToolBarButtonsShowPictures)
{
    ExpectPicturesOnToolBars(frame, QStringLiteral("lastra-toolbars.png"));
}

// Started with fresh settings, the program shows its help pane "Hjelpeinfo" under the documents,
// across the whole frame.
TEST_F(LastraWindowTest, TheHelpPaneStartsShownAtTheBottomAcrossTheFrame)
{
    ExpectHelpPaneShownAtTheBottom(frame);
}

// Dialog 506 binds the five settings of the program's one settings record and stores them only on
// OK; there is no second-order, plane or correction-factor control.
TEST_F(LastraWindowTest, TheSettingsDialogBindsTheFiveSettingsAndStoresOnOk)
{
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    auto* document = dynamic_cast<lastra::CKsStalbjelkDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    auto* settings = dynamic_cast<lastra::CStalBjeBerRec*>(
        document->GetStaalRoot()->GetList(KsList::calcSettings)->GetRecord(0));
    ASSERT_NE(settings, nullptr);
    using D = lastra::CStalBjeBerDial;
    using S = lastra::CStalBjeBerRec;
    auto answer = [&](bool ok) {
        app->SetSettingsDialogHook([ok](QDialog& dialog) {
            auto* steel = dialog.findChild<QCheckBox*>(QString::number(D::idSteel));
            ASSERT_NE(steel, nullptr);
            EXPECT_TRUE(dialog.findChild<QCheckBox*>(QString::number(D::idStatics))->isChecked());
            EXPECT_TRUE(dialog.findChild<QCheckBox*>(QString::number(D::idDisplacements))->isChecked());
            EXPECT_FALSE(steel->isChecked());
            auto* plastic = dialog.findChild<QRadioButton*>(QString::number(D::idPlastic));
            EXPECT_FALSE(plastic->isEnabled());
            steel->click();
            EXPECT_TRUE(plastic->isEnabled());
            plastic->click();
            dialog.findChild<QCheckBox*>(QString::number(D::idIncrease))->click();
            for (int absent : {1680, 1788, 1780, 1784, 3500})
                EXPECT_EQ(dialog.findChild<QWidget*>(QString::number(absent)), nullptr) << absent;
            EXPECT_FALSE(static_cast<D&>(dialog).IsMarkShown(D::idSteelMark));
            if (ok)
                dialog.accept();
            else
                dialog.reject();
        });
    };
    answer(false);
    EXPECT_FALSE(app->RunCalcSettingsDialog(*document));
    EXPECT_EQ(settings->GetFieldInt(S::fieldDesign), 0);
    EXPECT_EQ(settings->GetFieldInt(S::fieldMethod), S::methodElastic);
    answer(true);
    EXPECT_TRUE(app->RunCalcSettingsDialog(*document));
    EXPECT_EQ(settings->GetFieldInt(S::fieldDesign), 1);
    EXPECT_EQ(settings->GetFieldInt(S::fieldMethod), S::methodPlastic);
    EXPECT_EQ(settings->GetFieldInt(S::fieldIncrease), 1);
    EXPECT_EQ(settings->GetFieldInt(S::fieldStatics), 1);
}

// Two 6 m spans of IPE 300 in S355 on three pinned supports under q (10 kN/m unless given), one
// ultimate and one characteristic combination of it at factor 1.0; the settings dialog answered
// with "Stål" and "Plastisk".
CKombKBRec* TwoSpanDesign(lastra::CKsStalbjelkDoc* document, BeamModel& beam, lastra::CKsStalbjelkApp& app,
                          float q = 10.0f)
{
    auto* root = document->GetStaalRoot();
    beam.root = root;
    for (int i = 0; i < 2; ++i)
        beam.AppendSpan(6000);
    for (int j = 0; j <= 2; ++j)
        beam.SetSupport(j, CKnuteOpplKBElem::pinned);
    constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
    root->GetMaterialRecord()->ChangeFieldInt(3, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    if (KsOpenProfileLibraries::GetAll().empty())
        return nullptr;
    auto* library = dynamic_cast<CStalProfilKjoringRec*>(KsOpenProfileLibraries::GetAll().front());
    if (!library)
        return nullptr;
    CProLibProfilTabell* table = library->FindTable(4);
    if (!table)
        return nullptr;
    auto* geometry = new CStalGeom_I_KBRec;
    root->GetList(KsList::geometries)->AddTail(geometry);
    if (!geometry->SetProfile(table->FindRowByName("IPE300")))
        return nullptr;
    for (int i = 0; i < 2; ++i) {
        dynamic_cast<CStavKBList*>(root->GetList(KsList::spans))->AssignGeometry(beam.Span(i), geometry);
        beam.Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    }
    CLastKBRec* load = beam.AddLoadCase("Nyttelast");
    for (int i = 0; i < 2; ++i)
        beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, q);
    CKombKBRec* uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    beam.AddCombination(KsCalcType::characteristic, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    using D = lastra::CStalBjeBerDial;
    app.SetSettingsDialogHook([](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QString::number(D::idSteel))->click();
        dialog.findChild<QRadioButton*>(QString::number(D::idPlastic))->click();
        dialog.accept();
    });
    return uls;
}

void LastraWindowTest::CalculatedTwoSpans()
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(false));
    auto* design = dynamic_cast<lastra::CKsStalbjelkDoc*>(document);
    ASSERT_NE(design, nullptr);
    BeamModel beam;
    ASSERT_NE(TwoSpanDesign(design, beam, *app), nullptr);
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(design->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    app->SetSettingsDialogHook(nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
}

// "B&eregning..." in a new document of two spans of 6000 mm under 10 kN/m with IPE 300 S355
// from the delivered table: the settings dialog turns on "Stål" and "Plastisk", and the middle
// support's section holds M = qL²/8 = 45.0 kNm checked against M_pl,Rd = 628.4 cm³ · 355 MPa /
// γM0, with γM0 = 1.05 of the Norwegian annex a new document takes.
TEST_F(LastraWindowTest, TheCalculationCommandDesignsTheBeam)
{
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    auto* document = dynamic_cast<lastra::CKsStalbjelkDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    auto* root = document->GetStaalRoot();
    BeamModel beam;
    CKombKBRec* uls = TwoSpanDesign(document, beam, *app);
    ASSERT_NE(uls, nullptr);
    messages.messages.clear();
    const int state = document->OnCalculate();
    EXPECT_EQ(state, 0x2 | 0x4 | 0x8) << (messages.messages.empty() ? "" : messages.messages.front().text);
    auto* member = dynamic_cast<lastra::CStalBjelkStavElem*>(beam.Span(0));
    ASSERT_NE(member, nullptr);
    CStalTverrsnitt* atB = nullptr;
    for (CStalTverrsnitt* section : member->GetSteelSections())
        if (!atB || std::fabs(section->GetPosition() - 6000) < std::fabs(atB->GetPosition() - 6000))
            atB = section;
    ASSERT_NE(atB, nullptr);
    CStaalKapSnittRec* forces = atB->FindCapacityRecord(uls);
    ASSERT_NE(forces, nullptr);
    EXPECT_NEAR(std::fabs(forces->GetFieldFloat(CStaalKapSnittRec::fieldMy)), 45.0, 45.0 * 1e-4);
    ASSERT_NE(forces->GetResult(), nullptr);
    EXPECT_EQ(root->GetNationalAnnex(), 1);
    EXPECT_NEAR(forces->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUMy),
                45.0 / (628.4e3 * 355 / 1e6 / 1.05), 0.002);
}

// Two 6 m spans of IPE 300 in S355 under q = 50 kN/m, the Norwegian annex a new document takes
// (γM0 = 1.05). Over the middle support M = qL²/8 = 225 kNm, V = 5qL/8 = 187.5 kN. Published
// section tables: IPE 300 W_pl = 628.4 cm³, A = 5381 mm², b = 150, t_w = 7.1, t_f = 10.7, r = 15;
// IPE 330 W_pl = 804.3 cm³, A = 6261 mm², b = 160, t_w = 7.5, t_f = 11.5, r = 18. By EN 1993-1-1
// 6.2.5 IPE 300 fails (225 / 212.5) and IPE 330, the next row, holds (225 / 271.9); the shear
// stays below half of V_pl,Rd (6.2.6, A_v = A - 2bt_f + (t_w + 2r)t_f) in both, so M is not
// reduced. Beregning with "Øke tverrsnitt ved behov" ticked in its dialog raises IPE 300 to IPE
// 330 and says so; saved by Lagre som, closed and opened again, the printed report still says so
// under "Økte tverrsnitt".
TEST_F(LastraWindowTest, ARaisedSectionIsStillNotedInThePrintAfterSaveAndReopen)
{
    constexpr double q = 50, L = 6000, fy = 355, gammaM0 = 1.05;
    struct Ipe {
        double wpl, area, b, tw, tf, r;   // mm³, mm², mm
    };
    const Ipe ipe300{628.4e3, 5381, 150, 7.1, 10.7, 15}, ipe330{804.3e3, 6261, 160, 7.5, 11.5, 18};
    const double mEd = q * L * L / 8 / 1e6, vEd = 5 * q * L / 8 / 1e3;   // kNm, kN
    auto bending = [&](const Ipe& p) { return mEd / (p.wpl * fy / gammaM0 / 1e6); };
    auto shear = [&](const Ipe& p) {
        const double av = p.area - 2 * p.b * p.tf + (p.tw + 2 * p.r) * p.tf;
        return vEd / (av * fy / std::sqrt(3.0) / gammaM0 / 1e3);
    };
    ASSERT_GT(bending(ipe300), 1.0);
    ASSERT_LT(bending(ipe330), 1.0);
    ASSERT_LT(std::max(shear(ipe300), shear(ipe330)), 0.5);

    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(NewDocument(false));
    auto* design = dynamic_cast<lastra::CKsStalbjelkDoc*>(document);
    ASSERT_NE(design, nullptr);
    BeamModel beam;
    ASSERT_NE(TwoSpanDesign(design, beam, *app, static_cast<float>(q)), nullptr);
    app->SetSettingsDialogHook(nullptr);
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    // Beregning from the tool bar; in its dialog "Stål", "Plastisk" and "Øke tverrsnitt ved
    // behov" clicked, each enabled, then OK.
    using D = lastra::CStalBjeBerDial;
    bool answered = false;
    WhenModalShown([&answered](QWidget* modal) {
        for (int id : {int(D::idSteel), int(D::idPlastic), int(D::idIncrease)}) {
            auto* control = modal->findChild<QAbstractButton*>(QString::number(id));
            if (!control || !control->isEnabled()) {
                modal->close();
                return;
            }
            // On its box, at the left: the label leaves the rest of the row's width blank.
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->height() / 2, control->height() / 2));
        }
        answered = true;
        QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton);
    });
    messages.messages.clear();
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_TRUE(answered) << "the settings dialog";
    ASSERT_NE(design->GetCalcState() & lastra::CStalBjeBerRec::designValid, 0)
        << (messages.messages.empty() ? "" : messages.messages.back().text);
    const std::string line = "IPE300 er økt til IPE330";
    EXPECT_TRUE(std::any_of(messages.messages.begin(), messages.messages.end(), [&](const auto& m) {
        return m.text == "Beregningen har økt disse tverrsnittene til et større profil:\n" + line;
    })) << (messages.messages.empty() ? "nothing said" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    // Saved, closed and opened again: the printed report still says what the run raised.
    CTovDocument* reopened = nullptr;
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(frame, *app, dir + "/hevet" + app->GetFileExtension(true), reopened));
    ASSERT_NE(reopened->GetCalcState() & lastra::CStalBjeBerRec::designValid, 0);
    QDir().mkpath(KS_TEST_OUTPUT_DIR "/output");
    const std::string text = PrintToPdf(frame, KS_TEST_OUTPUT_DIR "/output/lastra-raised-reopened.pdf");
    EXPECT_NE(text.find("Økte tverrsnitt"), std::string::npos);
    EXPECT_NE(text.find(line), std::string::npos);
}

// A saved beam opened by dropping its file: Ctrl+S saves a change made in a dialog and the tool
// bar's Beregning runs, with no menu opened before.
TEST_F(LastraWindowTest, ShortcutAndToolBarFollowTheDocument)
{
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    auto* document = dynamic_cast<lastra::CKsStalbjelkDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    BeamModel beam;
    ASSERT_NE(TwoSpanDesign(document, beam, *app), nullptr);
    const std::string path = dir + "/to-bjelker" + app->GetFileExtension(true);
    ASSERT_TRUE(document->OnSaveDocument(path));
    document->SetModifiedFlag(false);
    ASSERT_TRUE(app->CloseAllDocuments());
    ExpectShortcutAndToolBarFollowTheDocument(frame, *app, path);
}

// The item's text and its ancestors', which name it across a run that makes result items anew.
std::vector<std::string> PathOf(CTreeViewEx* tree, KsTreeItem item)
{
    std::vector<std::string> path;
    for (; item; item = tree->GetParentItem(item))
        path.push_back(tree->GetItemText(item));
    return path;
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

// The tree keeps the user's place: the items the user opened stay open through a run from the
// tool bar and a save by File > Lagre som, and after the save the selected item is still selected
// with the rows where they stood.
TEST_F(LastraWindowTest, ARunAndASaveKeepTheTreesOpenItemsAndSelection)
{
    frame->resize(900, 420);   // a small window: the tree's pane shows only part of it
    frame->show();
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    QApplication::processEvents();
    auto* design = dynamic_cast<lastra::CKsStalbjelkDoc*>(app->GetActiveDocument());
    ASSERT_NE(design, nullptr);
    BeamModel beam;
    ASSERT_NE(TwoSpanDesign(design, beam, *app), nullptr);
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    Click(tree, FindItem(tree, "Navn på lasttilfelle"));
    Click(tree, FindItem(tree, "Feltnummer: 2"));
    const std::set<std::vector<std::string>> opened = OpenItems(tree);
    ASSERT_EQ(opened.count({"Lasttilfelle", "Laster", tree->GetItemText(tree->GetRootItem())}), 1u);

    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(design->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    for (const std::vector<std::string>& path : opened)
        EXPECT_EQ(OpenItems(tree).count(path), 1u) << "after the run: " << path.front();

    // The user's item chosen again, the rows scrolled to the end, then saved.
    const KsTreeItem chosen = FindItem(tree, "Feltnummer: 2");
    Click(tree, chosen);
    const std::vector<std::string> chosenPath = PathOf(tree, chosen);
    const std::set<std::vector<std::string>> before = OpenItems(tree);
    const int scrolled = tree->verticalScrollBar()->value();
    const std::string path = dir + "/plassen" + app->GetFileExtension(true);
    AnswerFileDialog(path);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileSaveAs)));
    ASSERT_TRUE(std::filesystem::exists(path));
    QApplication::processEvents();
    EXPECT_EQ(OpenItems(tree), before);
    EXPECT_EQ(PathOf(tree, tree->GetSelectedItem()), chosenPath);
    EXPECT_EQ(tree->verticalScrollBar()->value(), scrolled);
}

// Both tool bars with a calculated beam open: every button shown enabled is pressed as the user
// presses it and does what its menu twin does, the graphic bar's (the select tool and the zoom
// among them) with the main geometry and the load case shown; the span typed after the run is
// undone and done again by the bar and the menu. The beam is built by hand (its typing is the
// user-path test's); it is calculated by the bar's Beregning with the progress dialog a new
// user's setting shows, its settings dialog answered with OK, and the user clicks back into the
// beam's window; afterwards the settings dialog is left to come up and be closed.
TEST_F(LastraWindowTest, EveryToolBarButtonShownEnabledDoesWhatItsMenuTwinDoes)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    ASSERT_NO_FATAL_FAILURE(NewDocument(true));
    frame->activateWindow();
    auto* design = dynamic_cast<lastra::CKsStalbjelkDoc*>(document);
    ASSERT_NE(design, nullptr);
    BeamModel beam;
    ASSERT_NE(TwoSpanDesign(design, beam, *app), nullptr);
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(design->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    app->SetSettingsDialogHook(nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    ASSERT_NO_FATAL_FAILURE(
        ExpectEveryBeamToolBarButtonDoesWhatItsTwinDoes(frame, split, tree, {"Hovedgeometri", "Navn på lasttilfelle"}, beam.Span(0)));
}
}  // namespace

namespace {
// The main window made large with its document maximised in it: before any run the input
// drawings of "Hovedgeometri" and the load case span the two spans of 6000 mm typed into it.
TEST_F(LastraWindowTest, TheInputDrawingsSpanTheBeamInAMaximisedWindow)
{
    frame->resize(1920, 1080);
    ASSERT_NO_FATAL_FAILURE(NewDocument(false));
    frame->show();
    auto* design = dynamic_cast<lastra::CKsStalbjelkDoc*>(document);
    ASSERT_NE(design, nullptr);
    BeamModel beam;
    ASSERT_NE(TwoSpanDesign(design, beam, *app), nullptr);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(
        ExpectInputDrawingsSpanTheBeam(Split(), {"Hovedgeometri", "Navn på lasttilfelle"}, 6000.0f + 6000.0f));
}

// "&Lukk" and "Lagre &som..." are off while there is no document (the profile table's hidden frame
// is none): at start, and again after "&Lukk".
TEST_F(LastraWindowTest, DocumentCommandsAreOffWithoutADocument)
{
    frame->show();
    QApplication::processEvents();
    const KsMenuCommand commands[] = {KsMenuCommand::fileClose, KsMenuCommand::fileSaveAs};
    for (KsMenuCommand command : commands) {
        QAction* action = frame->GetAction(command);
        ASSERT_NE(action, nullptr) << int(command);
        EXPECT_FALSE(action->isEnabled()) << int(command) << " at start";
    }

    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    QApplication::processEvents();
    for (KsMenuCommand command : commands)
        EXPECT_TRUE(frame->GetAction(command)->isEnabled()) << int(command) << " with a document";
    TriggerShown(frame->GetAction(KsMenuCommand::fileClose));
    QApplication::processEvents();
    ASSERT_EQ(app->GetActiveDocument(), nullptr);
    for (KsMenuCommand command : commands)
        EXPECT_FALSE(frame->GetAction(command)->isEnabled()) << int(command) << " after closing";
}
}  // namespace

namespace {
// The profile menu's entry of the text clicked, shown enabled.
void ClickProfileMenuEntry(lastra::CMainFrame* frame, const QString& text)
{
    QMenu* menu = OpenMenu(frame, QStringLiteral("&Profil"));
    ASSERT_NE(menu, nullptr);
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == text)
            entry = action;
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(menu, entry));
}

// The shown sub-window whose title starts with the text, or null.
QMdiSubWindow* ShownWindow(lastra::CMainFrame* frame, const QString& title)
{
    for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
        if (window->isVisible() && window->windowTitle().startsWith(title))
            return window;
    return nullptr;
}

// Answers the modal dialogs that come up, one after the other, each by its button of the text.
void PressInModals(std::shared_ptr<std::vector<QString>> buttons)
{
    WhenModalShown([buttons](QWidget* modal) {
        if (buttons->empty())
            return;
        const QString text = buttons->front();
        buttons->erase(buttons->begin());
        if (!buttons->empty())
            PressInModals(buttons);
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString() << " in " << modal->windowTitle().toStdString();
    });
}

// A profile-table window closes as every document window does: "Nytt oppsveist profil" confirmed
// with OK and the tables shown by "Profiltabeller", the built-up table's window is closed by
// Fil > Lukk (shown enabled; "Lukk tabellen." in the warning, which asks nothing more),
// the shipped table's window by Ctrl+F4 (nothing to save there). Each window is gone.
TEST_F(LastraWindowTest, AProfileTablesWindowClosesByFileCloseAndCtrlF4)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(true));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->isActiveWindow(); }));
    PressInModals(std::make_shared<std::vector<QString>>(std::vector<QString>{"OK", "OK"}));
    ASSERT_NO_FATAL_FAILURE(ClickProfileMenuEntry(frame, QStringLiteral("Nytt &oppsveist profil")));
    ASSERT_NO_FATAL_FAILURE(ClickProfileMenuEntry(frame, QStringLiteral("&Profiltabeller")));
    QApplication::processEvents();

    QMdiSubWindow* builtUp = ShownWindow(frame, QStringLiteral("Oppsve1"));
    ASSERT_NE(builtUp, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, builtUp));
    const QPointer<QMdiSubWindow> builtUpGone(builtUp);
    messages.messages.clear();
    messages.answers = {KsMb::idNo};
    PressInModals(std::make_shared<std::vector<QString>>(std::vector<QString>{"Lukk tabellen."}));
    QMenu* file = OpenMenu(frame, QStringLiteral("&Fil"));
    ASSERT_NE(file, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(file, frame->GetAction(KsMenuCommand::fileClose)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !builtUpGone || !builtUpGone->isVisible(); })) << "Fil > Lukk";
    // The warning was the one question: no second one on saving.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;

    QMdiSubWindow* shipped = ShownWindow(frame, QStringLiteral("stalprofiler.spr"));
    ASSERT_NE(shipped, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, shipped));
    const QPointer<QMdiSubWindow> shippedGone(shipped);
    PressInModals(std::make_shared<std::vector<QString>>(std::vector<QString>{"Lukk tabellen."}));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shipped, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shippedGone || !shippedGone->isVisible(); })) << "Ctrl+F4";
    EXPECT_EQ(ShownWindow(frame, QStringLiteral("stalprofiler.spr")), nullptr);
    EXPECT_EQ(ShownWindow(frame, QStringLiteral("Oppsve1")), nullptr);
}
}  // namespace

// A new built-up table's window asks one and the same question however it is closed: Ctrl+F4
// and Fil > Lukk both show the warning "Advarsel" and nothing else ("Avbryt" keeps the window, no
// file dialog, no second question); "Lukk tabellen." by Ctrl+F4 closes it without another word.
TEST_F(LastraWindowTest, CtrlF4AndFileCloseAskTheSameOneQuestionOfANewBuiltUpTable)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(true));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->isActiveWindow(); }));
    PressInModals(std::make_shared<std::vector<QString>>(std::vector<QString>{"OK", "OK"}));
    ASSERT_NO_FATAL_FAILURE(ClickProfileMenuEntry(frame, QStringLiteral("Nytt &oppsveist profil")));
    ASSERT_NO_FATAL_FAILURE(ClickProfileMenuEntry(frame, QStringLiteral("&Profiltabeller")));
    QApplication::processEvents();
    QMdiSubWindow* builtUp = ShownWindow(frame, QStringLiteral("Oppsve1"));
    ASSERT_NE(builtUp, nullptr);
    const QPointer<QMdiSubWindow> gone(builtUp);
    const std::vector<std::string> warning{"CCloseProLibProfileDlg"};

    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, builtUp));
    messages.messages.clear();
    EXPECT_EQ(ClosingDialogs([builtUp] {
                  QWidget* focus = QApplication::focusWidget();
                  QTest::keyClick(focus ? focus : builtUp, Qt::Key_F4, Qt::ControlModifier);
              }),
              warning)
        << "Ctrl+F4";
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    ASSERT_TRUE(gone && gone->isVisible());

    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, builtUp));
    QMenu* file = OpenMenu(frame, QStringLiteral("&Fil"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ClosingDialogs([this, file] { ClickMenuEntry(file, frame->GetAction(KsMenuCommand::fileClose)); }), warning)
        << "Fil > Lukk";
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    ASSERT_TRUE(gone && gone->isVisible());

    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, builtUp));
    PressInModals(std::make_shared<std::vector<QString>>(std::vector<QString>{"Lukk tabellen."}));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : builtUp, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gone || !gone->isVisible(); })) << "Ctrl+F4, Lukk tabellen.";
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
}

// A window narrower than its bars cuts the bar of the load tools: after a run, as the newcomer met
// it, "»" clicked where the user clicks opens the cut-off tools ("Jevnt fordelt last" and
// "Trapes-last" among them) on top of the window, and a tool chosen there is pressed. The run's
// dialog once took away the queued call that starts Qt's animations, and the bar opens by one.
TEST_F(LastraWindowTest, TheToolBarsOverflowButtonOpensTheCutOffLoadTools)
{
    // Offscreen the buttons are narrower than on the desktop: the bar is cut at a smaller width.
    frame->resize(1000, 800);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ASSERT_NO_FATAL_FAILURE(CalculatedTwoSpans());
    QApplication::processEvents();
    QAction* uniform = frame->GetBeamAction(2030);
    QAction* trapezoid = frame->GetBeamAction(2031);
    ASSERT_TRUE(uniform && trapezoid);
    QToolBar* bar = nullptr;
    for (QToolBar* candidate : frame->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (candidate->actions().contains(uniform))
            bar = candidate;
    ASSERT_NE(bar, nullptr);
    const std::vector<QAction*> cut = CutOffActions(bar);
    ASSERT_NE(std::find(cut.begin(), cut.end(), uniform), cut.end()) << "the bar is not cut at this width";
    QToolButton* more = OverflowButton(bar);
    ASSERT_TRUE(OnTopAtItsMiddle(more));
    ASSERT_NO_FATAL_FAILURE(ClickThroughWindow(more));
    // The bar opens as the window animates it.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(cut.begin(), cut.end(), [&](QAction* a) { return OnTopAtItsMiddle(BarButton(bar, a)); });
    }));
    QAction* chosen = nullptr;
    for (QAction* action : cut) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(OnTopAtItsMiddle(BarButton(bar, action)));
        if (!chosen && action->isCheckable() && action->isEnabled())
            chosen = action;
    }
    EXPECT_NE(std::find(cut.begin(), cut.end(), trapezoid), cut.end());
    ASSERT_NE(chosen, nullptr) << "no tool among the cut-off buttons is enabled";
    ASSERT_NO_FATAL_FAILURE(ClickThroughWindow(BarButton(bar, chosen)));
    EXPECT_TRUE(chosen->isChecked()) << chosen->objectName().toStdString();
}

// The bar of the load tools, dragged by its handle into the window after a run, floats; dragged
// back by its handle onto the row of bars it docks again beside the main bar (the run's dialog
// once stopped Qt's animations, and the bar stayed afloat where it was dropped).
TEST_F(LastraWindowTest, AFloatedToolBarDocksAgainWhenDraggedBackOntoTheBars)
{
    frame->resize(1400, 900);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    ASSERT_NO_FATAL_FAILURE(CalculatedTwoSpans());
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(ExpectAFloatedBarDocksAgain(frame, frame->GetToolBar(1), frame->GetToolBar(0)));
}

// Three spans typed into "Hovedgeometri" of the maximised window, its input drawing beside the
// table; the help pane "Hjelpeinfo" dragged by its separator a few pixels at a time from its
// starting height to far higher, down again and up, then the graphic bar floated, docked again and
// floated once more, and a tool clicked on the floating bar: the program comes to rest after every
// move, and the tool takes the click (the drawing, fitted to what its scroll bars left, brought a
// bar with one fit and took it with the next, for ever, at heights between).
TEST_F(LastraWindowTest, TheProgramComesToRestAtEveryHeightOfTheHelpPaneAndWithTheBarFloated)
{
    CStatBjelk3WaySplitter* split = nullptr;
    ASSERT_NO_FATAL_FAILURE(ThreeSpansTypedInTheMaximisedWindow(split));
    ASSERT_NE(split->GetBeamGraphicFrame(), nullptr) << "the input drawing is shown";

    QDockWidget* dock = frame->GetHelpWindow();
    ASSERT_NE(dock, nullptr);
    ASSERT_NO_FATAL_FAILURE(DragBottomPaneTo(frame, dock, 520, 2));
    EXPECT_GT(dock->height(), 400);
    ASSERT_NO_FATAL_FAILURE(DragBottomPaneTo(frame, dock, 100, 2));
    ASSERT_NO_FATAL_FAILURE(DragBottomPaneTo(frame, dock, 330, 2));

    QToolBar* bar = frame->GetToolBar(1);
    ASSERT_NO_FATAL_FAILURE(ExpectAFloatedBarDocksAgain(frame, bar, frame->GetToolBar(0)));
    ASSERT_TRUE(ComesToRest());
    ASSERT_TRUE(bar->isFloating());
    QAction* tool = frame->GetBeamAction(2018);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->isEnabled());
    ASSERT_TRUE(OnTopAtItsMiddle(BarButton(bar, tool)));
    ASSERT_NO_FATAL_FAILURE(ClickThroughWindow(BarButton(bar, tool)));
    EXPECT_TRUE(tool->isChecked()) << "the floating bar's tool takes the click";
    EXPECT_TRUE(ComesToRest());
}

// Three spans typed into "Hovedgeometri" of the maximised window, then the help pane "Hjelpeinfo"
// dragged by its separator far higher, lower and higher again: as typed and after each drag the
// input drawing spans the beam (its ruler reaches past the 15 000 mm and not beyond twice that,
// the beam's end in the right half of the view and inside its height), without the view being
// entered again. It stayed fitted to the empty beam (a 0-48 000 ruler) until the pane changed,
// and in a low pane the empty load figure above the beam set the fit.
TEST_F(LastraWindowTest, TheInputDrawingSpansTheBeamAsTypedAndAfterTheHelpPaneIsDragged)
{
    CStatBjelk3WaySplitter* split = nullptr;
    ASSERT_NO_FATAL_FAILURE(ThreeSpansTypedInTheMaximisedWindow(split));
    const float length = 15000.0f;
    auto spansTheBeam = [&] {
        ShownInputDrawing shown;
        ASSERT_NO_FATAL_FAILURE(ReadInputDrawing(split, length, shown));
        EXPECT_GE(shown.rulerEnd, length);
        EXPECT_LE(shown.rulerEnd, 2 * length);
        EXPECT_GT(shown.pixel, shown.width / 2) << "of " << shown.width;
        EXPECT_LE(shown.pixel, shown.width);
        EXPECT_GE(shown.pixelY, 0) << "the beam in view";
        EXPECT_LE(shown.pixelY, shown.height) << "the beam in view";
    };
    {
        SCOPED_TRACE("as typed");
        ASSERT_NO_FATAL_FAILURE(spansTheBeam());
    }
    QDockWidget* dock = frame->GetHelpWindow();
    ASSERT_NE(dock, nullptr);
    for (int height : {520, 150, 400}) {
        SCOPED_TRACE(height);
        ASSERT_NO_FATAL_FAILURE(DragBottomPaneTo(frame, dock, height, 7));
        ASSERT_NO_FATAL_FAILURE(spansTheBeam());
    }
}

// Three spans typed into "Hovedgeometri" of the maximised window, then "Zoom inn" clicked on the
// tool bar while it is enabled, three times at most: the middle of the drawn beam stays where it
// was, within a few pixels, and so the beam stays in the view (each step pushed it further
// towards the pane's bottom edge, and out).
TEST_F(LastraWindowTest, ZoomInKeepsTheBeamWhereItIsDrawn)
{
    CStatBjelk3WaySplitter* split = nullptr;
    ASSERT_NO_FATAL_FAILURE(ThreeSpansTypedInTheMaximisedWindow(split));
    CBjelkeGraphicsFrame* graphic = split->GetBeamGraphicFrame();
    ASSERT_NE(graphic, nullptr);
    auto* view = dynamic_cast<CKsDrawViewWidget*>(graphic->GetActiveView());
    ASSERT_NE(view, nullptr);
    CKsFigure* beam = view->GetModel()->GetFigures().back();
    const KsDevicePoint middle = beam->WorldToView({7500.0f, 0.0f});
    ASSERT_GE(middle.y, 0);
    ASSERT_LE(middle.y, view->viewport()->height());
    QAction* zoomIn = frame->GetBeamAction(26071);
    ASSERT_NE(zoomIn, nullptr);
    for (int step = 1; step <= 3 && zoomIn->isEnabled(); ++step) {
        SCOPED_TRACE(step);
        const float zoom = view->GetModel()->m_fZoom;
        ASSERT_NO_FATAL_FAILURE(TriggerShown(zoomIn));
        ASSERT_TRUE(ComesToRest());
        EXPECT_GT(view->GetModel()->m_fZoom, zoom);
        const KsDevicePoint now = beam->WorldToView({7500.0f, 0.0f});
        EXPECT_NEAR(now.x, middle.x, 3);
        EXPECT_NEAR(now.y, middle.y, 3);
    }
}

// Two documents by Fil > Ny in the maximised window, then the second closed by Fil > Lukk, and
// the profile tables shown and hidden again by "Profil > Profiltabeller": each time the document
// window that remains stays maximised and active, with print and preview enabled at once.
TEST_F(LastraWindowTest, TheWindowThatRemainsStaysMaximisedAndActiveWhenAnotherClosesOrHides)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    ASSERT_NO_FATAL_FAILURE(NewDocument(true));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QMdiArea* area = frame->GetMdiArea();
    QMdiSubWindow* first = area->activeSubWindow();
    ASSERT_NE(first, nullptr);
    first->showMaximized();
    auto expectRemains = [&](const char* after) {
        SCOPED_TRACE(after);
        ASSERT_TRUE(ComesToRest());
        EXPECT_EQ(area->activeSubWindow(), first);
        EXPECT_TRUE(first->isVisible());
        EXPECT_TRUE(first->isMaximized());
        EXPECT_EQ(first->geometry(), area->viewport()->rect());
        EXPECT_TRUE(frame->GetAction(KsMenuCommand::filePrint)->isEnabled());
        EXPECT_TRUE(frame->GetAction(KsMenuCommand::filePrintPreview)->isEnabled());
    };
    ASSERT_NO_FATAL_FAILURE(expectRemains("the first document"));

    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    QMdiSubWindow* second = area->activeSubWindow();
    ASSERT_NE(second, first);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileClose)));
    ASSERT_NO_FATAL_FAILURE(expectRemains("Fil > Lukk of the second"));

    QAction* tables = frame->findChild<QAction*>(QString::number(CKsProLibAppCore::cmdShowTables));
    ASSERT_NE(tables, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(tables));
    ASSERT_TRUE(ComesToRest());
    ASSERT_NE(area->activeSubWindow(), first) << "a table's window shown";
    ASSERT_NO_FATAL_FAILURE(TriggerShown(tables));
    ASSERT_NO_FATAL_FAILURE(expectRemains("the tables hidden"));
}

// Hjelp > Om names the program's module by its number; its OK, which only closes it, says so.
TEST_F(LastraWindowTest, TheAboutBoxNamesTheModuleNumber)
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
    EXPECT_EQ(module, "Modul nummer 22");
    // Its OK closes a box that keeps nothing, and its tip and prompt say so.
    EXPECT_EQ(tip, "Lukk vinduet");
    for (const std::string& text : messages.statusTexts)
        EXPECT_EQ(text.find("lagre"), std::string::npos) << text;
}
