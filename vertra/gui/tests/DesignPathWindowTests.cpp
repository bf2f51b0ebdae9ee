// The beam-and-column program on real widgets offscreen. The newcomer's test at the end goes the
// user's whole way with menus, buttons and keys only. The larger-profile test before it reads the
// design through the tree's items, the section stresses, the five curves and the report, and sets
// part of its way up by hand to reach them quickly: the lists' new rows are made by calling their
// OnNew, the data groups are chosen by routing their commands to the document frame, the grade
// S355 is stored in the material record, and the report is printed by the print view's PrintOn on
// a printer the test makes, then saved by OnSaveDocument; what the user types and clicks between
// those steps goes through the widgets.

#include "VertraWindowFixture.h"
#include "CommandStatePath.h"
#include "CombinationViews.h"
#include "BeamInputForms.h"
#include "BeamGeometryForms.h"
#include "BeamInputDialogs.h"
#include "EnkLastKsRec.h"
#include "GeometryViews.h"
#include "KnuteOpplStlBAlfaView.h"
#include "KombDimensKBListView.h"
#include "KombKBSpreadControl.h"
#include "KombStlBjRec.h"
#include "KsCountrySettings.h"
#include "KsIniFile.h"
#include "KsModelIds.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "KsRecordList.h"
#include "KsStaalBjelkeTreeCView.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsTableWidget.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "LastKBRec.h"
#include "MainFrame.h"
#include "MatStalBjAlfaView.h"
#include "ProfileLibrary.h"
#include "ProfileTableDocument.h"
#include "StaalBjelkeKsRec.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsDial.h"
#include "StalBjeBerDial.h"
#include "StalBjeBerRec.h"
#include "StalBjelk3WaySplitter.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalGeometriKBView.h"
#include "StalModelDlg.h"
#include "ResultGraphs.h"
#include "StalResultGraph.h"
#include "StalResultViews.h"
#include "StavKBList.h"
#include "StavKsElem.h"
#include "VertraModel.h"
#include "GeomValgTreeCtrl.h"
#include "BeamUserSteps.h"
#include "UserInputSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Command(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

double Number(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    const bool percent = !text.empty() && text.back() == '%';
    if (percent)
        text.pop_back();
    if (text.empty())
        return 1e30;
    return std::stod(text) / (percent ? 100.0 : 1.0);
}

std::vector<std::string> Children(CTreeViewEx* tree, KsTreeItem parent)
{
    std::vector<std::string> texts;
    for (KsTreeItem item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item))
        texts.push_back(tree->GetItemText(item));
    return texts;
}

void Screenshot(QWidget* widget, const char* name)
{
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(widget->grab().save(QString(KS_SCREENSHOT_DIR) + "/" + name));
}

class DesignPathWindowTest : public VertraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VertraWindowFixture::SetUp());
        ShowFrame();
    }
    // The new document's window maximised: it and its tree; split becomes its window.
    void ShowNewDocument(CKsStalbjelkDoc*& document, CKsStaalBjelkeTreeCView*& tree)
    {
        ASSERT_NO_FATAL_FAILURE(ShowActiveDocument(document, split, tree));
    }
    template <class V>
    V* ShowGroup(int command)
    {
        split->RouteCommand(command);
        QApplication::processEvents();
        return dynamic_cast<V*>(split->GetFormView());
    }

    CStalBjelk3WaySplitter* split = nullptr;
};
}  // namespace

// Two spans of 6000 mm under 55 kN/m, IPE 300 S355, "Plastisk" with the profile increased as
// needed, annex 0 (γM0 = 1.0). Over the middle support M = qL²/8 = 55·6²/8 = 247.5 kNm. IPE 300:
// Wpl,y = 628.4 cm³, Mpl,Rd = 628.4·355 = 223.1 kNm < 247.5, too small; IPE 330: Wpl,y = 804.3 cm³,
// Mpl,Rd = 285.5 kNm, so both spans are at 247.5/285.5 = 0.867.
TEST_F(DesignPathWindowTest, ATypedInBeamIsDesignedAndShownThroughTheTreeAndPrinted)
{
    TriggerShown(frame->findChild<QAction*>(QString::number(CKsStalbjelkApp::cmdSteelBeam)));
    CKsStalbjelkDoc* document = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowNewDocument(document, tree));
    CStaalBjelkeKsRec* root = document->GetStaalRoot();
    // "Anbefalte verdier" in the "Eurocode" menu: the recommended values.
    TriggerShown(frame->GetBeamAction(32835));
    ASSERT_EQ(root->GetNationalAnnex(), 0);
    // The new document's tree settles on the main geometry before the user's next command.
    QApplication::processEvents();

    // "Nytt &tverrsnitt" makes a steel section without asking its type and opens form 502; a
    // double click on IPE 300 in its choice tree takes the profile.
    CKsRecordList* geometries = root->GetList(KsList::geometries);
    const int before = geometries->GetCount();
    auto* sections = ShowGroup<CObjectListView>(CStatBjelk3WaySplitter::sectionGeometry);
    ASSERT_NE(sections, nullptr);
    sections->OnNew();
    QApplication::processEvents();
    ASSERT_EQ(geometries->GetCount(), before + 1);
    EXPECT_EQ(geometries->GetRecord(before)->GetFieldInt(CTGeomKsRec::fieldKind), CStalGeomKBRec::code);
    // Form 502 offers the new section's default name for typing: its edit focused, all selected.
    auto* sectionName = qobject_cast<QLineEdit*>(split->GetFormView()->focusWidget());
    ASSERT_NE(sectionName, nullptr);
    EXPECT_EQ(sectionName->text().toStdString(),
              geometries->GetRecord(before)->GetFieldDefaultText(CTGeomKsRec::fieldName));
    EXPECT_EQ(sectionName->selectedText(), sectionName->text());
    // The spans typed into form 201, which "&Hovedgeometri" opens.
    TriggerShown(frame->GetBeamAction(CStatBjelk3WaySplitter::mainGeometry));
    QApplication::processEvents();
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "Hovedgeometri");
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr) << (split->GetFormView() ? typeid(*split->GetFormView()).name() : "none");
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    CKsRecordList* spans = root->GetList(KsList::spans);
    ASSERT_EQ(spans->GetCount(), 2);
    // A typed span takes its length as its lateral-torsional length, which is now checked (it was
    // never before); the hand values below are the cross-section's: the beam braced, "0" typed.
    EXPECT_EQ(spans->GetRecord(0)->GetFieldFloat(CStalStavKsElem::fieldLLT), 6000.0f);
    TypeInto(main->GetSpansTable(), CKnuteOpplStlBAlfaView::ltLengthColumn, 1, "0");
    TypeInto(main->GetSpansTable(), CKnuteOpplStlBAlfaView::ltLengthColumn, 2, "0");
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(spans->GetRecord(i)->GetFieldFloat(CStalStavKsElem::fieldLLT), 0.0f) << i;
    // The new spans take the section there is.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(dynamic_cast<CStalBjelkStavElem*>(spans->GetRecord(i))->GetGeometryAt(0, false),
                  geometries->GetRecord(before)) << i;

    // The load case: 55 kN/m on each span.
    auto* cases = ShowGroup<CLasterKBListView>(CStatBjelk3WaySplitter::loadCases);
    ASSERT_NE(cases, nullptr);
    cases->OnNew();
    QApplication::processEvents();
    auto* loads = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(loads, nullptr);
    TypeInto(loads->GetLoadsTable(), 1, 1, "1");
    TypeInto(loads->GetLoadsTable(), 5, 1, "55");
    TypeInto(loads->GetLoadsTable(), 1, 2, "2");
    TypeInto(loads->GetLoadsTable(), 5, 2, "55");
    auto* loadCase = dynamic_cast<CLastKBRec*>(root->GetList(KsList::loadCases)->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    ASSERT_EQ((*loadCase->GetListRef(KsList::singleLoads))->GetCount(), 2);

    // The ultimate combination of the case at factor 1.0.
    auto* combinationList = ShowGroup<CKombinasjonerKBListView>(CStatBjelk3WaySplitter::combinations);
    ASSERT_NE(combinationList, nullptr);
    // The input list is the beam's own; the design results' list is the one that opens results.
    EXPECT_EQ(typeid(*combinationList), typeid(CKombinasjonerKBListView));
    combinationList->OnNew();
    QApplication::processEvents();
    auto* combinationForm = dynamic_cast<CKombKBAlfaView*>(split->GetFormView());
    ASSERT_NE(combinationForm, nullptr);
    QLineEdit* name = combinationForm->GetNameEdit();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Brudd"));
    combinationForm->GetTypeCombo()->setFocus();
    combinationForm->GetTypeCombo()->setCurrentIndex(0);
    QApplication::processEvents();
    CKombKBSpreadControl* entries = combinationForm->GetEntryTable();
    const QModelIndex cell = entries->model()->index(0, 0);
    entries->setFocus();
    entries->setCurrentIndex(cell);
    entries->edit(cell);
    auto* choice = entries->findChild<QComboBox*>();
    ASSERT_NE(choice, nullptr);
    choice->setCurrentIndex(choice->findText(QString::fromStdString(loadCase->GetFieldString(CLastKsRec::fieldName))));
    QTest::keyClick(choice, Qt::Key_Return);
    QApplication::processEvents();
    TypeInto(entries, 3, 1, "1");
    TypeInto(entries, 4, 1, "1");
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    ASSERT_EQ(combinations->GetCount(), 1);
    auto* uls = dynamic_cast<CKombStlBjRec*>(combinations->GetRecord(0));
    ASSERT_NE(uls, nullptr);
    ASSERT_EQ(uls->GetFieldInt(CKombKsRec::fieldType), KsCalcType::ultimate);
    EXPECT_EQ(uls->GetFieldString(CKombKsRec::fieldName), "Brudd");
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(dynamic_cast<CStalBjelkStavElem*>(spans->GetRecord(i))->GetGeometryAt(0, false),
                  geometries->GetRecord(before)) << i;

    // IPE 300 taken in form 502 for the section the spans have.
    const KsTreeItem section = tree->FindItemByChangeView(geometries->GetRecord(before)->GetChangeView(0, true));
    ASSERT_NE(section, 0u);
    Click(tree, section);
    auto* form = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
    ASSERT_NE(form, nullptr) << (split->GetFormView() ? typeid(*split->GetFormView()).name() : "none");
    const KsTreeItem ipe300 = FindItem(form->GetTree(), "IPE300");
    ASSERT_NE(ipe300, 0u);
    Click(form->GetTree(), ipe300, true);
    auto* geometry = dynamic_cast<CStalGeom_I_KBRec*>(form->GetGeometry());
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE300");
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(dynamic_cast<CStalBjelkStavElem*>(spans->GetRecord(i))->GetGeometryAt(0, false), geometry) << i;

    // S355 (grade 3 of the material's list).
    root->GetMaterialRecord()->ChangeFieldInt(3, KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView,
                                              nullptr, CStaalMatKsRec::fieldGrade);
    // The calculation through the menu: "Stål", "Plastisk", "Øke tverrsnitt ved behov".
    CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
    app->SetSteelSettingsHook([](QDialog& shown) {
        auto& dialog = dynamic_cast<CStalBjeBerDial&>(shown);
        auto* steel = dialog.Control<QCheckBox>(CStalBjeBerDial::idSteel);
        if (!steel->isChecked())
            QTest::mouseClick(steel, Qt::LeftButton);
        dialog.Control<QRadioButton>(CStalBjeBerDial::idPlastic)->click();
        auto* increase = dialog.Control<QCheckBox>(CStalBjeBerDial::idIncrease);
        if (!increase->isChecked())
            QTest::mouseClick(increase, Qt::LeftButton);
        dialog.accept();
    });
    // The tool bar's Beregning, enabled as the typed input became complete, without a menu opened.
    QApplication::processEvents();
    QToolButton* calculate = ToolButtonOf(frame, frame->GetAction(KsMenuCommand::calculate));
    ASSERT_NE(calculate, nullptr);
    ASSERT_TRUE(calculate->isEnabled());
    QTest::mouseClick(calculate, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(document->GetCalcState() & CStalBjeBerRec::designValid, 0);
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE330") << "IPE 300 is too small";
    CKsRecord* designed = geometries->GetRecord(geometries->GetCount() - 1);
    EXPECT_EQ(designed->GetFieldString(CTGeomKsRec::fieldName), "IPE330");

    // "&Dimensjonering": the summary of the extremes, both spans at 0.867.
    // Offscreen no window is active: the user's click on the document's window.
    frame->GetMdiArea()->setActiveSubWindow(split);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetDesignAction()->isEnabled());
    TriggerShown(frame->GetDesignAction());
    QApplication::processEvents();
    const KsTreeItem utilisations = tree->GetSelectedItem();
    EXPECT_EQ(tree->GetItemText(utilisations), "Utnyttelser");
    auto* summary = dynamic_cast<CStalStavResView*>(split->GetFormView());
    ASSERT_NE(summary, nullptr);
    CKsTableWidget* table = summary->GetResultTable();
    ASSERT_EQ(table->GetRowCount(), 2);
    for (int row = 1; row <= 2; ++row)
        EXPECT_NEAR(Number(table->GetShownText(5, row)), 0.867, 0.0015) << table->GetShownText(5, row);
    auto* graph = dynamic_cast<CStalKBResultGrafFrame*>(split->GetGraphicFrame());
    ASSERT_NE(graph, nullptr);
    auto* graphView = dynamic_cast<CStalKBResultGrafView*>(graph->GetDiagramView());
    ASSERT_NE(graphView, nullptr);
    EXPECT_EQ(graphView->GetFigures().size(), 5u);
    Screenshot(split, "vertra-path-summary.png");

    // The combination's items: the checks without second order, then the spans.
    const KsTreeItem single = FindItem(tree, "Enkeltkombinasjoner", utilisations);
    ASSERT_NE(single, 0u);
    tree->expand(tree->GetModel()->IndexOf(single));
    QApplication::processEvents();
    EXPECT_EQ(Children(tree, single), std::vector<std::string>{"Brudd"});
    Click(tree, single);
    ASSERT_NE(dynamic_cast<CKombDimensKBListView*>(split->GetFormView()), nullptr);
    const KsTreeItem brudd = tree->GetChildItem(single);
    ASSERT_NE(brudd, 0u);
    tree->expand(tree->GetModel()->IndexOf(brudd));
    QApplication::processEvents();
    const std::vector<std::string> items = Children(tree, brudd);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 6),
              (std::vector<std::string>{"Vipping", "Knekking om sterk akse", "Knekking om svak akse",
                                        "Torsjonsknekking", "Interaksjon", "Plateknekking"}));

    // Each check item opens its view, told the combination, with the combination's curves.
    struct Check {
        const char* text;
        std::function<bool(QWidget*)> isView;
    };
    const Check checks[] = {
        {"Vipping", [](QWidget* w) { return dynamic_cast<CStalStavVippView*>(w) != nullptr; }},
        {"Knekking om sterk akse", [](QWidget* w) { return dynamic_cast<CStalStavStyrtKnekkView*>(w) != nullptr; }},
        {"Knekking om svak akse", [](QWidget* w) { return dynamic_cast<CStalStavFriKnekkView*>(w) != nullptr; }},
        {"Torsjonsknekking", [](QWidget* w) { return dynamic_cast<CStalStavTorKnekkView*>(w) != nullptr; }},
        {"Interaksjon", [](QWidget* w) { return dynamic_cast<CStalStavInterView*>(w) != nullptr; }},
        {"Plateknekking", [](QWidget* w) { return dynamic_cast<CStalStavPlakneView*>(w) != nullptr; }},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.text);
        Click(tree, FindItem(tree, check.text, brudd));
        auto* view = dynamic_cast<CStalStavResultView*>(split->GetFormView());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(check.isView(view));
        EXPECT_EQ(view->GetCombination(), uls);
        EXPECT_EQ(view->GetResultTable()->GetRowCount(), 2);
        ASSERT_EQ(split->GetGraphicFrame(), graph);
        EXPECT_EQ(graphView->GetCombination(), uls);
        EXPECT_EQ(graphView->GetFigures().size(), 5u);
    }

    // The combination's own item: its summary; span 1's item: the section stresses of span 1.
    Click(tree, brudd);
    summary = dynamic_cast<CStalStavResView*>(split->GetFormView());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetCombination(), uls);
    table = summary->GetResultTable();
    for (int row = 1; row <= 2; ++row)
        EXPECT_NEAR(Number(table->GetShownText(5, row)), 0.867, 0.0015) << table->GetShownText(5, row);
    Click(tree, tree->GetChildItem(brudd) ? FindItem(tree, items[6], brudd) : 0);
    auto* stresses = dynamic_cast<CStalTverrSpennView*>(split->GetFormView());
    ASSERT_NE(stresses, nullptr);
    EXPECT_EQ(stresses->GetCombination(), uls);
    ASSERT_GT(stresses->GetResultTable()->GetRowCount(), 0);
    Screenshot(split, "vertra-path-stresses.png");
    EXPECT_EQ(graphView->GetFigures().size(), 5u);
    Screenshot(graph, "vertra-path-graph.png");

    // The print content: the utilisations and the combination with its curves and span 1.
    {
        CStalBjUtsDial dialog(document, frame);
        dialog.show();
        QApplication::processEvents();
        CTreeCtrlEx* choices = dialog.GetTree();
        const KsTreeItem all = FindItem(choices, "Utnyttelser");
        ASSERT_NE(all, 0u);
        const KsTreeItem one = FindItem(choices, "Kombinasjon: Brudd", all);
        ASSERT_NE(one, 0u);
        for (KsTreeItem item : {all, one, FindItem(choices, "Kurver for utnyttelse", one),
                                FindItem(choices, "Spenninger felt 1", one)})
            choices->SetItemCheck(item, true);
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    }
    const QString out = QStringLiteral(KS_SCREENSHOT_DIR "/../output");
    QDir().mkpath(out);
    const QString path = out + "/vertra-design-path.pdf";
    QFile::remove(path);
    CKsPrintView printView(frame);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_GT(printView.PrintOn(printer, document, false), 0);
    const std::string text = Command("pdftotext '" + path.toStdString() + "' - 2>/dev/null");
    for (const char* wanted : {"Maksimale utnyttelser", "Dimensjonering for kombinasjon:",
                               "Grafisk presentasjon av utnyttelser", "Spenninger", "Feltnummer: 1"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;

    // Saved, closed and opened again by dropping its file: Ctrl+S and the tool bar follow it.
    const std::string saved = dir + "/bjelke" + app->GetFileExtension(true);
    ASSERT_TRUE(document->OnSaveDocument(saved));
    document->SetModifiedFlag(false);
    ASSERT_TRUE(app->CloseAllDocuments());
    ExpectShortcutAndToolBarFollowTheDocument(frame, *app, saved);
}

// File New asks the model; "Stål&bjelke" chosen with a click and OK opens a design document whose
// tree holds its material, its sections and its combinations.
TEST_F(DesignPathWindowTest, FileNewWithTheSteelBeamOpensADesignDocumentWithItsInputInTheTree)
{
    bool asked = false;
    app->SetModelDialogHook([&](CStalModelDlg& dialog) {
        asked = true;
        dialog.GetButton(1)->click();
        EXPECT_EQ(dialog.GetButton(1)->text(), "Stål&bjelke");
        dialog.accept();
    });
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    QApplication::processEvents();
    EXPECT_TRUE(asked);
    ASSERT_EQ(app->GetDesignDocuments().size(), 1u);
    auto* document = dynamic_cast<CKsStalbjelkDoc*>(*app->GetDesignDocuments().begin());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetStaalRoot()->GetModelId(), KsVertra::modelDesign);
    for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
        if (auto* shown = dynamic_cast<CStalBjelk3WaySplitter*>(window); shown && !split)
            split = shown;
    ASSERT_NE(split, nullptr);
    auto* tree = dynamic_cast<CKsStaalBjelkeTreeCView*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    const KsTreeItem top = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemText(top), "Dimensjonering av stålbjelke");
    EXPECT_EQ(Children(tree, top), (std::vector<std::string>{"Materialdata", "Geometri", "Laster"}));
    EXPECT_EQ(Children(tree, FindItem(tree, "Geometri")),
              (std::vector<std::string>{"Hovedgeometri", "Tverrsnittsgeometrier", "Søylegeometrier"}));
    EXPECT_EQ(Children(tree, FindItem(tree, "Laster")), (std::vector<std::string>{"Lasttilfelle", "Lastkombinasjon"}));

    // Each opens its form: the material's, the sections' and the combinations' lists.
    CStaalBjelkeKsRec* root = document->GetStaalRoot();
    Click(tree, FindItem(tree, "Materialdata"));
    auto* material = dynamic_cast<CMatStalBjAlfaView*>(split->GetFormView());
    ASSERT_NE(material, nullptr);
    Click(tree, FindItem(tree, "Tverrsnittsgeometrier"));
    EXPECT_EQ(tree->GetSelectedItem(), tree->FindItemByChangeView(root->GetList(KsList::geometries)->GetChangeView(0, true)));
    EXPECT_NE(dynamic_cast<CObjectListView*>(split->GetFormView()), nullptr);
    Click(tree, FindItem(tree, "Lastkombinasjon"));
    EXPECT_EQ(tree->GetSelectedItem(), tree->FindItemByChangeView(root->GetList(KsList::combinations)->GetChangeView(0, true)));
    EXPECT_NE(dynamic_cast<CKombinasjonerKBListView*>(split->GetFormView()), nullptr);
}

// A section made in "Tverrsnittsgeometrier" offers its profiles without a box to tick: a click
// where the box would stand takes nothing. A run from the menu then stops before its settings
// dialog with one message that names the section as the tree shows it; nothing is said of
// capacities or of a failed calculation. A double click on IPE 300 takes the profile, and the
// next run goes through.
TEST_F(DesignPathWindowTest, ARunWithASectionWithoutAProfileNamesThatSectionAndNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(FileNewSteelBeam());
    CKsStalbjelkDoc* document = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowNewDocument(document, tree));
    CStaalBjelkeKsRec* root = document->GetStaalRoot();
    CKsRecordList* geometries = root->GetList(KsList::geometries);

    // The section by the list's new-row button, named by typing into its tree label.
    Click(tree, FindItem(tree, "Tverrsnittsgeometrier"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    auto* section = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
    ASSERT_NE(section, nullptr);
    CTGeomKsRec* geometry = section->GetGeometry();
    ASSERT_NE(geometry, nullptr);
    if (auto* label = dynamic_cast<QLineEdit*>(QApplication::focusWidget()); label && tree->isAncestorOf(label)) {
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("Bjelke A"));
        QTest::keyClick(label, Qt::Key_Return);
        QApplication::processEvents();
    }
    const KsTreeItem sectionItem = tree->GetSelectedItem();
    const std::string shownName = tree->GetItemText(sectionItem);
    ASSERT_FALSE(shownName.empty());

    auto* choices = split->GetFormView()->findChild<CGeomValgTreeCtrl*>();
    ASSERT_NE(choices, nullptr);
    const KsTreeItem ipe300 = FindItem(choices, "IPE300");
    ASSERT_NE(ipe300, 0u);
    for (KsTreeItem p = choices->GetParentItem(ipe300); p; p = choices->GetParentItem(p))
        choices->expand(choices->GetModel()->IndexOf(p));
    QApplication::processEvents();
    for (KsTreeItem item : {choices->GetRootItem(), choices->GetParentItem(ipe300), ipe300}) {
        const QModelIndex index = choices->GetModel()->IndexOf(item);
        EXPECT_FALSE(index.flags() & Qt::ItemIsUserCheckable) << choices->GetItemText(item);
        EXPECT_FALSE(index.data(Qt::CheckStateRole).isValid()) << choices->GetItemText(item);
    }
    // A click at the row's start, where a box to tick would be, chooses nothing.
    const QModelIndex ipeIndex = choices->GetModel()->IndexOf(ipe300);
    choices->scrollTo(ipeIndex);
    const QRect row = choices->visualRect(ipeIndex);
    QTest::mouseClick(choices->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 6, row.center().y()));
    QApplication::processEvents();
    EXPECT_EQ(geometries->GetRecord(geometries->GetCount() - 1)->GetFieldInt(CTGeomKsRec::fieldKind),
              CStalGeomKBRec::code);

    // Spans, loads and combinations as the newcomer types them.
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5.0"}, {"2", "5,0"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));

    // Beregning from the menu: the one message, no settings dialog, no results.
    bool settingsShown = false;
    WhenModalShown([&settingsShown](QWidget* modal) {
        auto* dialog = dynamic_cast<CStalBjeBerDial*>(modal);
        ASSERT_NE(dialog, nullptr);
        settingsShown = true;
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    messages.messages.clear();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::calculate)));
    EXPECT_FALSE(settingsShown);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Du har ikke valgt noen stålprofil til tverrsnittet \"" + shownName + "\".");
    EXPECT_EQ(document->GetCalcState(), 0);

    // IPE 300 taken by a double click on the section's form; the run goes through.
    Click(tree, FindItem(tree, shownName));
    choices = split->GetFormView()->findChild<CGeomValgTreeCtrl*>();
    ASSERT_NE(choices, nullptr);
    Click(choices, FindItem(choices, "IPE300"), true);
    for (int i = 0; i < geometries->GetCount(); ++i)
        EXPECT_NE(geometries->GetRecord(i)->GetFieldInt(CTGeomKsRec::fieldKind), CStalGeomKBRec::code) << i;
    messages.messages.clear();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::calculate)));
    EXPECT_TRUE(settingsShown);
    EXPECT_NE(document->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    for (const auto& message : messages.messages)
        EXPECT_EQ(message.text.find("stålprofil"), std::string::npos) << message.text;
}

// A point load's position typed beyond its span (x1 9000 mm in a 5800 mm span) gets the run's own
// message where it is typed and is not stored; inside the span it is taken, with a comma or a
// point.
TEST_F(DesignPathWindowTest, ALoadPositionOutsideItsSpanIsRefusedWhereItIsTyped)
{
    ASSERT_NO_FATAL_FAILURE(FileNewSteelBeam());
    CKsStalbjelkDoc* document = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowNewDocument(document, tree));
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "5800");
    TypeInto(main->GetSpansTable(), 1, 2, "4200");
    // Span, kind, direction, x1, P.
    constexpr int ltype = 2, x1 = 4;
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Q", {{"1", "10"}}, 5));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* table = form->GetLoadsTable();
    ASSERT_NO_FATAL_FAILURE(ChooseInto(table, ltype, 1, QStringLiteral("Punktlast")));
    TypeInto(table, x1, 1, "2125");
    CKsRecordList* cases = document->GetStaalRoot()->GetList(KsList::loadCases);
    auto* load = dynamic_cast<CEnkLastKsRec*>(dynamic_cast<CLastKBRec*>(cases->GetRecord(0))->GetLoads()->GetRecord(0));
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(load->GetKind(), CEnkLastKsRec::kindPoint);
    ASSERT_FLOAT_EQ(load->GetX1(), 2125.0f);
    CKsRecord* span = load->GetSpan();
    const struct {
        const char* typed;
        bool taken;
        float stored;
    } rows[] = {{"9000", false, 2125.0f}, {"5800,5", false, 2125.0f}, {"4000.5", true, 4000.5f}, {"3000,25", true, 3000.25f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        messages.messages.clear();
        TypeInto(table, x1, 1, r.typed);
        if (r.taken) {
            EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "Noen laster ligger utenfor det felt de tilhører. Felt 1 er 5800 mm langt.");
        }
        EXPECT_FLOAT_EQ(load->GetX1(), r.stored);
        EXPECT_EQ(load->GetSpan(), span);
    }
}

// A span length of zero or less typed into the spare row after a double click on it is refused and
// makes nothing: after a run of 6000 mm and a 2000 mm cantilever, "0" and "-3" each give the one
// message, and the spans, the supports (the cantilever's free end too), the results and the Rediger
// menu's "Angre" stay as they were. A length then typed there makes the span with that length,
// typed where the double click opened the row.
TEST_F(DesignPathWindowTest, ARefusedLengthInANewSpanRowMakesNothing)
{
    ASSERT_NO_FATAL_FAILURE(FileNewSteelBeam());
    CKsStalbjelkDoc* document = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowNewDocument(document, tree));
    CStaalBjelkeKsRec* root = document->GetStaalRoot();
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "2000");
    ASSERT_NO_FATAL_FAILURE(ChooseInto(main->GetSupportsTable(), 2, 3, QStringLiteral("Utkrager")));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5.0"}, {"2", "5.0"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    WhenModalShown([](QWidget* modal) {
        auto* dialog = dynamic_cast<CStalBjeBerDial*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(document->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    Click(tree, FindItem(tree, "Hovedgeometri"));
    main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    CKsTableWidget* spansTable = main->GetSpansTable();
    CKsTableWidget* supportsTable = main->GetSupportsTable();
    CKsRecordList* spans = root->GetList(KsList::spans);
    CKsRecordList* supports = root->GetList(KsList::nodes);
    ASSERT_EQ(spans->GetCount(), 2);
    auto beam = [&] {
        std::vector<std::string> shown;
        for (int row = 1; row <= supportsTable->GetRowCount(); ++row)
            for (int col = 1; col <= 2; ++col)
                shown.push_back(supportsTable->GetShownText(col, row));
        for (int i = 0; i < spans->GetCount(); ++i)
            shown.push_back(std::to_string(spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength)));
        return shown;
    };
    // The Rediger menu's first entry as the opened menu shows it.
    auto undoText = [&] {
        QMenu* edit = OpenMenu(frame, QStringLiteral("&Rediger"));
        EXPECT_NE(edit, nullptr);
        const QString text = edit ? frame->GetAction(KsMenuCommand::editUndo)->text() : QString();
        if (edit)
            edit->close();
        // The window system gives the window its activation back when the menu closes; the
        // offscreen platform does not.
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        return text.toStdString();
    };
    const std::vector<std::string> before = beam();
    ASSERT_EQ(before[5], "Utkrager") << "the cantilever's free end";
    const int supportCount = supports->GetCount();
    const std::string undo = undoText();
    ASSERT_NE(undo.find("Angre"), std::string::npos) << undo;
    const int state = document->GetCalcState();
    auto doubleClickSpare = [&](bool fromFirst = true) {
        const int spare = spans->GetCount() + 1;
        ASSERT_EQ(spansTable->GetRowCount(), spare);
        const QPoint at = spansTable->visualRect(spansTable->model()->index(spare - 1, 0)).center();
        // From the first span's length, as the user comes to the spare row; or at once again after
        // a refusal, on the cell still current.
        if (fromFirst)
            QTest::mouseClick(spansTable->viewport(), Qt::LeftButton, Qt::NoModifier,
                              spansTable->visualRect(spansTable->model()->index(0, 0)).center());
        QApplication::processEvents();
        QTest::mouseClick(spansTable->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(spansTable->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(spansTable->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    };
    auto type = [](const std::string& text, Qt::Key last) {
        for (char c : text) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), c);
        }
        QTest::keyClick(QApplication::focusWidget(), last);
        QApplication::processEvents();
    };
    for (const char* typed : {"0", "-3", "0,0", "-0.5"}) {
        SCOPED_TRACE(typed);
        messages.messages.clear();
        ASSERT_NO_FATAL_FAILURE(doubleClickSpare());
        EXPECT_EQ(spans->GetCount(), 2) << "the double click makes no span";
        ASSERT_TRUE(spansTable->isAncestorOf(QApplication::focusWidget())) << "the keys go into the table";
        ASSERT_NO_FATAL_FAILURE(type(typed, Qt::Key_Return));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Noen felt har lengde null eller mindre.");
        EXPECT_EQ(beam(), before);
        EXPECT_EQ(supports->GetCount(), supportCount);
        EXPECT_EQ(document->GetCalcState(), state) << "the results are kept";
        EXPECT_EQ(spansTable->GetShownText(1, 3), "") << "the spare row keeps nothing";
    }
    EXPECT_EQ(undoText(), undo);

    // A length typed there makes the span, in the column it is typed into, though the same cell is
    // double-clicked again straight after the refusal and typed into at once.
    messages.messages.clear();
    ASSERT_NO_FATAL_FAILURE(doubleClickSpare(false));
    ASSERT_NO_FATAL_FAILURE(type("3000,5", Qt::Key_Tab));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    ASSERT_EQ(spans->GetCount(), 3);
    EXPECT_FLOAT_EQ(spans->GetRecord(2)->GetFieldFloat(CStavKsElem::fieldLength), 3000.5f);
    EXPECT_FLOAT_EQ(spans->GetRecord(1)->GetFieldFloat(CStavKsElem::fieldLength), 2000.0f);
}

// The whole path as a newcomer goes it, from File > Ny to the PDF and back through Lagre som and
// Åpne, with only menus, buttons and keys: two spans of 6000 mm, IPE 300 S355, the recommended
// values, a permanent load case G (5.0 kN/m on span 1; 2,5 + 2.5 kN/m on span 2) and an office
// load case Q (10 kN/m, category B, placed span by span), the ultimate combinations generated.
// By hand to EN 1990 (recommended values, reliability class 2): 6.10a 1.35 G + 1.5·0.7 Q,
// 6.10b 0.85·1.35 G + 1.5 Q; 6.10b governs: g = 5.7375, q = 15 kN/m. Closed forms of two equal
// spans: both spans loaded, M over the middle support = (g+q)L²/8 = 93.32 kNm and the middle
// reaction 10(g+q)L/8 = 155.53 kN; an end reaction is largest with q on its own span only:
// 3gL/8 + 7qL/16 = 12.91 + 39.38 = 52.28 kN; the least reactions take G at 1.0: at an end with q
// on the far span only 3·5·L/8 - qL/16 = 5.63 kN, in the middle 10·5·L/8 = 37.5 kN. The shown
// values have one decimal: tolerance 0.05.
TEST_F(DesignPathWindowTest, ANewcomerDesignsATwoSpanBeamFromFileNewToThePdfAndBack)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    ASSERT_NO_FATAL_FAILURE(FileNewSteelBeam());
    CKsStalbjelkDoc* document = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowNewDocument(document, tree));
    CStaalBjelkeKsRec* root = document->GetStaalRoot();
    // The recommended values from the Eurocode menu.
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetBeamAction(32835)));
    ASSERT_EQ(root->GetNationalAnnex(), 0);

    // S355 in "Materialdata".
    Click(tree, FindItem(tree, "Materialdata"));
    auto* material = dynamic_cast<CMatStalBjAlfaView*>(split->GetFormView());
    ASSERT_NE(material, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(material->GetGradeCombo(), QStringLiteral("S355")));
    EXPECT_EQ(root->GetMaterialRecord()->GetFieldInt(CStaalMatKsRec::fieldGrade), 3);

    // A section with the list's new-row button; IPE 300 by a double click in its choice tree.
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    auto* section = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetGeometry()->GetFieldString(CTGeomKsRec::fieldName), "IPE300");

    // The spans typed into "Hovedgeometri"; they take the section there is.
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    CKsRecordList* spans = root->GetList(KsList::spans);
    ASSERT_EQ(spans->GetCount(), 2);

    // The load cases, each with its name and loads typed (the value in the loads table's fifth
    // column, after the direction).
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5.0"}, {"2", "2,5"}, {"2", "2.5"}}, 5));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Q", {{"1", "10"}, {"2", "10"}}, 5));
    CKsRecordList* cases = root->GetList(KsList::loadCases);
    ASSERT_EQ(cases->GetCount(), 2);
    const std::vector<float> typed{5.0f, 2.5f, 2.5f};
    ASSERT_NO_FATAL_FAILURE(ExpectLoadValues(cases->GetRecord(0), typed));

    // "Lastkombinasjon": "Generer" opens the generation; G as "Egenvekt", Q as "B: Kontorer".
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt", "B: Kontorer"}));
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    std::vector<std::string> names;
    for (int i = 0; i < combinations->GetCount(); ++i)
        names.push_back(combinations->GetRecord(i)->GetFieldString(CKombKsRec::fieldName));
    EXPECT_EQ(names, (std::vector<std::string>{"Ingen dominerende", "Q er dominerende"}));

    // Beregning from the tool bar; the settings dialog answered with OK.
    WhenModalShown([](QWidget* modal) {
        auto* dialog = dynamic_cast<CStalBjeBerDial*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(document->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    // "Oppleggskrefter Bruddkombinasjoner": the largest reactions N1 by support.
    Click(tree, FindItem(tree, "Oppleggskrefter Bruddkombinasjoner"));
    auto* reactions = dynamic_cast<COpplKKreftKBAlfaView*>(split->GetFormView());
    ASSERT_NE(reactions, nullptr);
    CResultTable* table = reactions->GetResultTable();
    ASSERT_EQ(table->GetRowCount(), 3);
    const double gd = 0.85 * 1.35 * 5.0, qd = 1.5 * 10.0, L = 6.0;
    const double ends = 3 * gd * L / 8 + 7 * qd * L / 16, middle = 10 * (gd + qd) * L / 8;
    const double expected[] = {ends, middle, ends};
    for (int row = 1; row <= 3; ++row)
        EXPECT_NEAR(Number(table->GetShownText(3, row)), expected[row - 1], 0.05) << "N1 at support " << row;
    const double endsLeast = 3 * 5.0 * L / 8 - qd * L / 16, middleLeast = 10 * 5.0 * L / 8;
    EXPECT_NEAR(Number(table->GetShownText(4, 1)), endsLeast, 0.05) << "the least at an end: 1.0 G, Q on the far span";
    EXPECT_NEAR(Number(table->GetShownText(4, 2)), middleLeast, 0.05) << "the least in the middle: 1.0 G alone";

    // "Snittkrefter vertikalt" of the extremes, one row per span: over the middle support
    // M = -(g+q)L²/8 and V = -5(g+q)L/8 in span 1, the same M at the start of span 2.
    Click(tree, FindItem(tree, "Snittkrefter vertikalt"));
    auto* spanForces = dynamic_cast<CResultKBView*>(split->GetFormView());
    ASSERT_NE(spanForces, nullptr);
    CResultTable* forces = spanForces->GetResultTable();
    ASSERT_EQ(forces->GetRowCount(), 2);
    const double support = -(gd + qd) * L * L / 8;
    EXPECT_NEAR(Number(forces->GetShownText(6, 1)), support, 0.05) << "M2 of span 1";
    EXPECT_NEAR(Number(forces->GetShownText(5, 1)), -5 * (gd + qd) * L / 8, 0.05) << "V2 of span 1";
    EXPECT_NEAR(Number(forces->GetShownText(4, 2)), support, 0.05) << "M1 of span 2";

    // The report to a PDF through File > Skriv ut.
    const QString out = QStringLiteral(KS_SCREENSHOT_DIR "/../output");
    QDir().mkpath(out);
    const std::string text = PrintToPdf(frame, (out + "/vertra-newcomer.pdf").toStdString());
    const std::string dec(1, KsCountry().GetDecimalChar());
    for (const std::string& wanted : {std::string("Q er dominerende (Brudd)"), std::string("8. Oppleggskrefter"),
                                      std::string("Ekstremverdier fra alle bruddkombinasjoner"),
                                      "155" + dec + "5", "52" + dec + "3", "-93" + dec + "3", "-77" + dec + "8"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;

    // Saved through Lagre som, closed, opened through Åpne: what was typed, as it was.
    CTovDocument* reopened = nullptr;
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(frame, *app, dir + "/to-felt" + app->GetFileExtension(true), reopened));
    document = dynamic_cast<CKsStalbjelkDoc*>(reopened);
    ASSERT_NE(document, nullptr);
    root = document->GetStaalRoot();
    EXPECT_EQ(root->GetModelId(), KsVertra::modelDesign);
    EXPECT_EQ(root->GetNationalAnnex(), 0);
    EXPECT_EQ(root->GetMaterialRecord()->GetFieldInt(CStaalMatKsRec::fieldGrade), 3);
    spans = root->GetList(KsList::spans);
    ASSERT_EQ(spans->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* span = dynamic_cast<CStalBjelkStavElem*>(spans->GetRecord(i));
        ASSERT_NE(span, nullptr);
        EXPECT_EQ(span->GetFieldFloat(CStavKsElem::fieldLength), 6000.0f) << i;
        ASSERT_NE(span->GetGeometryAt(0, false), nullptr);
        EXPECT_EQ(span->GetGeometryAt(0, false)->GetFieldString(CTGeomKsRec::fieldName), "IPE300") << i;
    }
    cases = root->GetList(KsList::loadCases);
    ASSERT_EQ(cases->GetCount(), 2);
    ASSERT_NO_FATAL_FAILURE(ExpectLoadValues(cases->GetRecord(0), typed));
    EXPECT_EQ(cases->GetRecord(1)->GetFieldString(CLastKsRec::fieldName), "Q");
    combinations = root->GetList(KsList::combinations);
    ASSERT_EQ(combinations->GetCount(), 2);
    EXPECT_EQ(combinations->GetRecord(1)->GetFieldString(CKombKsRec::fieldName), "Q er dominerende");
}
