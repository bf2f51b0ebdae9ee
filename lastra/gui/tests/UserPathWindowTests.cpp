// The beam program along a newcomer's whole path, with only menus, buttons and keys on the real
// windows offscreen: File > Ny, the spans typed, a section made and given to the spans where the
// main geometry shows them, the load cases typed (uniform loads, and a point load placed inside a
// span), the ultimate combinations generated, Beregning from the tool bar, the results read from
// the result forms, the report printed to a PDF, the document saved, closed and opened again.

#include "LastraWindowFixture.h"
#include "BeamUserSteps.h"
#include "EnkLastKsRec.h"
#include "GeometryViews.h"
#include "KnuteOpplStlBAlfaView.h"
#include "KsCountrySettings.h"
#include "KsIniFile.h"
#include "KsModelIds.h"
#include "KsPrintView.h"
#include "KombKsRec.h"
#include "KsRecordList.h"
#include "LastKBRec.h"
#include "MatStalBjAlfaView.h"
#include "StaalMatKsRec.h"
#include "StalGeometriKBView.h"
#include "StatBjelkeTreeControlView.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class UserPathWindowTest : public LastraWindowFixture {};

double Number(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text.empty() ? 1e30 : std::stod(text);
}

std::string SectionOf(CKsRecordList* spans, int span)
{
    auto* s = dynamic_cast<CStavKsElem*>(spans->GetRecord(span));
    CKsRecord* geometry = s ? s->GetGeometryAt(0, false) : nullptr;
    return geometry ? geometry->GetFieldString(CTGeomKsRec::fieldName) : std::string();
}
}  // namespace

// Two spans of 6000 mm, IPE 300 S355, the Norwegian annex a new
// document takes; a permanent load case G (5.0 kN/m on span 1; 2,5 + 2.5 kN/m on span 2) and an
// office load case Q (10 kN/m, category B, placed span by span). By hand to EN 1990 with the
// Norwegian annex (reliability class 2): 6.10a 1.35 G + 1.5·0.7 Q, 6.10b 0.89·1.35 G + 1.5 Q;
// 6.10b governs: g = 6.0075, q = 15 kN/m. Closed forms of two equal spans: both loaded, over the
// middle support M = -(g+q)L²/8 = -94.53 kNm, the middle reaction 10(g+q)L/8 = 157.56 kN; an
// end reaction is largest with q on its own span only: 3gL/8 + 7qL/16 = 13.52 + 39.38 = 52.89
// kN. The least reactions take G at 1.0: at an end with q on the far span 3·5·L/8 - qL/16 = 5.63
// kN, in the middle 10·5·L/8 = 37.5 kN. The shown values have one decimal: tolerance 0.05.
TEST_F(UserPathWindowTest, ANewcomerDesignsATwoSpanBeamFromFileNewToThePdfAndBack)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    frame->resize(1400, 900);
    frame->show();
    frame->activateWindow();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    CTovDocument* document = app->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    CKsRecord* root = document->GetRootRecord();
    CKsRecordList* spans = KsModel::RootList(root, KsList::spans);

    // S355 in "Materialdata".
    Click(tree, FindItem(tree, "Materialdata"));
    auto* material = dynamic_cast<CMatStalBjAlfaView*>(split->GetFormView());
    ASSERT_NE(material, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(material->GetGradeCombo(), QStringLiteral("S355")));
    auto* steel = dynamic_cast<lastra::CKsStalbjelkDoc*>(document);
    ASSERT_NE(steel, nullptr);
    EXPECT_EQ(steel->GetStaalRoot()->GetMaterialRecord()->GetFieldInt(CStaalMatKsRec::fieldGrade), 3);

    // The spans typed into "Hovedgeometri" before there is a section.
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    ASSERT_EQ(spans->GetCount(), 2);

    // IPE 300 made in "Tverrsnittsgeometrier" by the list's new-row button and a double click in
    // the form's choice tree.
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    auto* section = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetGeometry()->GetFieldString(CTGeomKsRec::fieldName), "IPE300");

    // Each span given IPE 300 in its section cell of "Hovedgeometri": F2 opens the choice.
    Click(tree, FindItem(tree, "Hovedgeometri"));
    main = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    CStavKBSpreadControl* table = main->GetSpansTable();
    for (int row = 1; row <= 2; ++row) {
        if (SectionOf(spans, row - 1) == "IPE300")
            continue;
        table->setFocus(Qt::OtherFocusReason);
        table->setCurrentIndex(table->model()->index(row - 1, CKnuteOpplKBAlfaView::spanSectionColumn - 1));
        QApplication::processEvents();
        QTest::keyClick(table, Qt::Key_F2);
        QApplication::processEvents();
        auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(choice, QStringLiteral("IPE300"))) << row;
        QTest::keyClick(choice, Qt::Key_Return);
        QApplication::processEvents();
    }
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(SectionOf(spans, row - 1), "IPE300") << row;
        EXPECT_EQ(table->GetShownText(CKnuteOpplKBAlfaView::spanSectionColumn, row), "IPE300") << row;
    }

    // The load cases (the value in the loads table's fourth column) and the combinations.
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5.0"}, {"2", "2,5"}, {"2", "2.5"}}, 4));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Q", {{"1", "10"}, {"2", "10"}}, 4));
    CKsRecordList* cases = KsModel::RootList(root, KsList::loadCases);
    ASSERT_EQ(cases->GetCount(), 2);
    const std::vector<float> typed{5.0f, 2.5f, 2.5f};
    ASSERT_NO_FATAL_FAILURE(ExpectLoadValues(cases->GetRecord(0), typed));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt", "B: Kontorer"}));
    CKsRecordList* combinations = KsModel::RootList(root, KsList::combinations);
    ASSERT_EQ(combinations->GetCount(), 2);
    EXPECT_EQ(combinations->GetRecord(1)->GetFieldString(CKombKsRec::fieldName), "Q er dominerende");

    // Beregning from the tool bar; the settings dialog answered with OK.
    WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(document->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    const double gd = 0.89 * 1.35 * 5.0, qd = 1.5 * 10.0, L = 6.0;
    Click(tree, FindItem(tree, "Oppleggskrefter Bruddkombinasjoner"));
    auto* reactions = dynamic_cast<CResultKBView*>(split->GetFormView());
    ASSERT_NE(reactions, nullptr);
    CResultTable* forces = reactions->GetResultTable();
    ASSERT_EQ(forces->GetRowCount(), 3);
    // N1 the largest reaction, N2 the least (columns 1 and 4).
    const double most[] = {3 * gd * L / 8 + 7 * qd * L / 16, 10 * (gd + qd) * L / 8, 3 * gd * L / 8 + 7 * qd * L / 16};
    const double least[] = {3 * 5.0 * L / 8 - qd * L / 16, 10 * 5.0 * L / 8, 3 * 5.0 * L / 8 - qd * L / 16};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_NEAR(Number(forces->GetShownText(1, row)), most[row - 1], 0.05) << "N1 at support " << row;
        EXPECT_NEAR(Number(forces->GetShownText(4, row)), least[row - 1], 0.05) << "N2 at support " << row;
    }

    // "Snittkrefter" of the extremes, one row per span: over the middle support M = -(g+q)L²/8
    // and V = -5(g+q)L/8 in span 1, the same M at the start of span 2.
    Click(tree, FindItem(tree, "Snittkrefter"));
    auto* spanForces = dynamic_cast<CResultKBView*>(split->GetFormView());
    ASSERT_NE(spanForces, nullptr);
    forces = spanForces->GetResultTable();
    ASSERT_EQ(forces->GetRowCount(), 2);
    const double support = -(gd + qd) * L * L / 8;
    EXPECT_NEAR(Number(forces->GetShownText(6, 1)), support, 0.05) << "M2 of span 1";
    EXPECT_NEAR(Number(forces->GetShownText(5, 1)), -5 * (gd + qd) * L / 8, 0.05) << "V2 of span 1";
    EXPECT_NEAR(Number(forces->GetShownText(4, 2)), support, 0.05) << "M1 of span 2";

    // The report to a PDF through File > Skriv ut.
    QDir().mkpath(KS_TEST_OUTPUT_DIR "/output");
    const std::string text = PrintToPdf(frame, KS_TEST_OUTPUT_DIR "/output/lastra-newcomer.pdf");
    // The status line told of the printing while it lasted, not after.
    QApplication::processEvents();
    EXPECT_EQ(frame->GetStatusBar()->currentMessage().indexOf(QStringLiteral("Sender utskrift")), -1)
        << frame->GetStatusBar()->currentMessage().toStdString();
    const std::string dec(1, KsCountry().GetDecimalChar());
    for (const std::string& wanted : {std::string("Q er dominerende"), std::string("Oppleggskrefter"),
                                      "157" + dec + "6", "52" + dec + "9", "-94" + dec + "5"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;

    // Saved through Lagre som, closed, opened through Åpne: what was typed, as it was.
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(frame, *app, dir + "/to-felt" + app->GetFileExtension(true), document));
    root = document->GetRootRecord();
    steel = dynamic_cast<lastra::CKsStalbjelkDoc*>(document);
    ASSERT_NE(steel, nullptr);
    EXPECT_EQ(steel->GetStaalRoot()->GetMaterialRecord()->GetFieldInt(CStaalMatKsRec::fieldGrade), 3);
    spans = KsModel::RootList(root, KsList::spans);
    ASSERT_EQ(spans->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength), 6000.0f) << i;
        EXPECT_EQ(SectionOf(spans, i), "IPE300") << i;
    }
    cases = KsModel::RootList(root, KsList::loadCases);
    ASSERT_EQ(cases->GetCount(), 2);
    ASSERT_NO_FATAL_FAILURE(ExpectLoadValues(cases->GetRecord(0), typed));
    EXPECT_EQ(cases->GetRecord(1)->GetFieldString(CLastKsRec::fieldName), "Q");
    combinations = KsModel::RootList(root, KsList::combinations);
    ASSERT_EQ(combinations->GetCount(), 2);
    EXPECT_EQ(combinations->GetRecord(1)->GetFieldString(CKombKsRec::fieldName), "Q er dominerende");
}

// Two spans of 6000 mm, IPE 300 given to both; a permanent load case G of 5 kN/m on both spans
// and an office load case Q (category B) of one point load P = 30 kN at a = 2000 mm in span 1,
// its kind chosen and its place typed into the load table. By hand, EN 1990 with the Norwegian
// annex as a new document takes it: 6.10b governs every value read here (g = 0.89·1.35·5 =
// 6.0075 kN/m, P = 1.5·30 = 45 kN; 6.10a gives 1.35·5 and 1.5·0.7·30, less everywhere below).
// The support moment by the three-moment equation of two equal spans, end moments zero:
//   4·L·M_B = -(g·L³/4 + g·L³/4) - P·a·(L² - a²)/L, so M_B = -g·L²/8 - P·a·(L² - a²)/(4·L²)
//   = -27.034 - 20.000 = -47.03 kNm.
// Reactions from the free bodies of the spans with m = P·a·(L² - a²)/(4·L²) = 20 kNm:
//   R_A = 3·g·L/8 + P·(L - a)/L - m/L = 13.517 + 30 - 3.333 = 40.18 kN,
//   R_B = 10·g·L/8 + P·a/L + 2·m/L = 45.056 + 15 + 6.667 = 66.72 kN.
// The largest span moment is under the load: M(a) = R_A·a - g·a²/2 = 80.367 - 12.015 = 68.35 kNm
// (with G at 1.0 it is 65.83); the span's sections lie 0.3 mm either side of a point load, and the
// one before it holds M(a - 0.3 mm) = 68.34 kNm. The shown values have one decimal: tolerance 0.05.
TEST_F(UserPathWindowTest, ATwoSpanBeamWithAPointLoadPlacedInASpanMatchesTheThreeMomentEquation)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    frame->resize(1400, 900);
    frame->show();
    frame->activateWindow();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    CTovDocument* document = app->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    CKsRecord* root = document->GetRootRecord();
    CKsRecordList* spans = KsModel::RootList(root, KsList::spans);

    // The section first, then the spans typed into "Hovedgeometri" take it.
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    ASSERT_EQ(spans->GetCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(SectionOf(spans, i), "IPE300") << i;

    // G as uniform loads; Q's point load: its span, its kind chosen, its place and force typed.
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5,0"}}, 4));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Q", {}, 4));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* loads = form->GetLoadsTable();
    TypeInto(loads, 1, 1, "1");
    ASSERT_NO_FATAL_FAILURE(ChooseInto(loads, 2, 1, QStringLiteral("Punktlast")));
    TypeInto(loads, 3, 1, "2000");
    TypeInto(loads, 4, 1, "30.0");
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    CKsRecordList* cases = KsModel::RootList(root, KsList::loadCases);
    ASSERT_EQ(cases->GetCount(), 2);
    auto expectPointLoad = [](CKsRecord* loadCase, CKsRecord* span) {
        auto* q = dynamic_cast<CLastKBRec*>(loadCase);
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(q->GetLoads()->GetCount(), 1);
        auto* load = dynamic_cast<CEnkLastKsRec*>(q->GetLoads()->GetRecord(0));
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->GetKind(), CEnkLastKsRec::kindPoint);
        EXPECT_EQ(load->GetSpan(), span);
        EXPECT_FLOAT_EQ(load->GetX1(), 2000.0f);
        EXPECT_FLOAT_EQ(load->GetValue(), 30.0f);
    };
    ASSERT_NO_FATAL_FAILURE(expectPointLoad(cases->GetRecord(1), spans->GetRecord(0)));
    ASSERT_NO_FATAL_FAILURE(ExpectLoadValues(cases->GetRecord(0), {5.0f, 5.0f}));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt", "B: Kontorer"}));
    CKsRecordList* combinations = KsModel::RootList(root, KsList::combinations);
    const int generated = combinations->GetCount();
    ASSERT_GE(generated, 1);

    // Beregning from the tool bar; the settings dialog answered with OK.
    WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(document->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    const double L = 6.0, a = 2.0, g = 0.89 * 1.35 * 5.0, P = 1.5 * 30.0;
    const double m = P * a * (L * L - a * a) / (4 * L * L);
    const double supportMoment = -g * L * L / 8 - m;
    const double reactionA = 3 * g * L / 8 + P * (L - a) / L - m / L;
    const double reactionB = 10 * g * L / 8 + P * a / L + 2 * m / L;
    const double x = a - 0.0003;   // the section 0.3 mm before the load
    const double spanMoment = reactionA * x - g * x * x / 2;
    Click(tree, FindItem(tree, "Oppleggskrefter Bruddkombinasjoner"));
    auto* reactions = dynamic_cast<CResultKBView*>(split->GetFormView());
    ASSERT_NE(reactions, nullptr);
    CResultTable* forces = reactions->GetResultTable();
    ASSERT_EQ(forces->GetRowCount(), 3);
    EXPECT_NEAR(Number(forces->GetShownText(1, 1)), reactionA, 0.05) << "N1 at support 1";
    EXPECT_NEAR(Number(forces->GetShownText(1, 2)), reactionB, 0.05) << "N1 at support 2";

    // "Snittkrefter" of the extremes, one row per span: x and Mf the largest span moment, Mh the
    // moment at the right end (over the middle support), Mv at the left end.
    Click(tree, FindItem(tree, "Snittkrefter"));
    auto* spanForces = dynamic_cast<CResultKBView*>(split->GetFormView());
    ASSERT_NE(spanForces, nullptr);
    forces = spanForces->GetResultTable();
    ASSERT_EQ(forces->GetRowCount(), 2);
    EXPECT_NEAR(Number(forces->GetShownText(1, 1)), a * 1000, 0.5) << "x of Mf in span 1";
    EXPECT_NEAR(Number(forces->GetShownText(2, 1)), spanMoment, 0.05) << "Mf of span 1";
    EXPECT_NEAR(Number(forces->GetShownText(6, 1)), supportMoment, 0.05) << "Mh of span 1";
    EXPECT_NEAR(Number(forces->GetShownText(4, 2)), supportMoment, 0.05) << "Mv of span 2";

    // The report to a PDF through File > Skriv ut: the point load and the same figures.
    QDir().mkpath(KS_TEST_OUTPUT_DIR "/output");
    const std::string text = PrintToPdf(frame, KS_TEST_OUTPUT_DIR "/output/lastra-point-load.pdf");
    const std::string dec(1, KsCountry().GetDecimalChar());
    for (const std::string& wanted : {std::string("Punktlast"), std::string("Oppleggskrefter"), "40" + dec + "2",
                                      "66" + dec + "7", "-47" + dec + "0", "68" + dec + "3"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;

    // Saved through Lagre som, closed, opened through Åpne: the point load where it was placed.
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(frame, *app, dir + "/punktlast" + app->GetFileExtension(true), document));
    root = document->GetRootRecord();
    spans = KsModel::RootList(root, KsList::spans);
    ASSERT_EQ(spans->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength), 6000.0f) << i;
        EXPECT_EQ(SectionOf(spans, i), "IPE300") << i;
    }
    cases = KsModel::RootList(root, KsList::loadCases);
    ASSERT_EQ(cases->GetCount(), 2);
    ASSERT_NO_FATAL_FAILURE(ExpectLoadValues(cases->GetRecord(0), {5.0f, 5.0f}));
    ASSERT_NO_FATAL_FAILURE(expectPointLoad(cases->GetRecord(1), spans->GetRecord(0)));
    EXPECT_EQ(KsModel::RootList(root, KsList::combinations)->GetCount(), generated);
}
