// The beam-and-column program on its own start-up offscreen, along the user's way with menus,
// buttons and keys: the help pane as it starts under the documents, readable and true of the
// focused form; the computed self-weight made after the combinations were generated, which enters
// them as a permanent load; the sections the larger-profile search raised, named after the run
// and in the report, a stepped column's where it governs with the raised column's results; a
// section added in its empty list, and commands that cannot act saying why.

#include "VertraWindowFixture.h"
#include "BeamFixture.h"
#include "BeamInputForms.h"
#include "BeamGeometryForms.h"
#include "BeamUserSteps.h"
#include "CharacteristicEquation.h"
#include "ColumnHand.h"
#include "CombinationViews.h"
#include "EnkLastKsRec.h"
#include "KnuteOpplStlBAlfaView.h"
#include "KombKsRec.h"
#include "KombKBSpreadControl.h"
#include "KsCountrySettings.h"
#include "KsHelpPane.h"
#include "KsModelIds.h"
#include "KsPrintView.h"
#include "KsRecordList.h"
#include "KsStaalBjelkeTreeCView.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "MatStalBjAlfaView.h"
#include "StaBjeBerRec.h"
#include "StaalBjelkeKsRec.h"
#include "StaalMatEuroRec.h"
#include "StaalMatKsRec.h"
#include "StalBjeBerDial.h"
#include "StalBjeBerRec.h"
#include "StalBjelk3WaySplitter.h"
#include "StalBjelkStavElem.h"
#include "StalModelDlg.h"
#include "StalResultViews.h"
#include "StalGeometriKBView.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "TGeomKsRec.h"
#include "KsTableWidget.h"
#include "UserInputSteps.h"
#include "YtreFriRec.h"

#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

namespace {

double Number(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '%'; }), text.end());
    return text.empty() ? 1e30 : std::stod(text);
}

class NewcomerRoundWindowTest : public VertraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VertraWindowFixture::SetUp());
        ShowFrame();
        CKsPrintView::AddPrintCommands(frame);  // as the program's main adds them
        ASSERT_NO_FATAL_FAILURE(FileNewSteelBeam());
        ASSERT_NO_FATAL_FAILURE(TakeActiveDocument());
        // The recommended values from the Eurocode menu.
        ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetBeamAction(32835)));
        ASSERT_EQ(root->GetNationalAnnex(), 0);
    }
    // The document just made or opened, its window maximised as the user keeps it.
    void TakeActiveDocument()
    {
        ASSERT_NO_FATAL_FAILURE(ShowActiveDocument(document, split, tree));
        root = document->GetStaalRoot();
    }
    // Two spans of 6000 mm typed into "Hovedgeometri" with a section of the profile; "0" typed as
    // their lateral-torsional lengths where the beam is braced.
    void TwoSpans(const std::string& profile, bool braced)
    {
        ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, profile));
        Click(tree, FindItem(tree, "Hovedgeometri"));
        auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
        ASSERT_NE(main, nullptr);
        TypeInto(main->GetSpansTable(), 1, 1, "6000");
        TypeInto(main->GetSpansTable(), 1, 2, "6000");
        ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), 2);
        if (braced) {
            TypeInto(main->GetSpansTable(), CKnuteOpplStlBAlfaView::ltLengthColumn, 1, "0");
            TypeInto(main->GetSpansTable(), CKnuteOpplStlBAlfaView::ltLengthColumn, 2, "0");
        }
    }
    // S355 in "Materialdata".
    void S355()
    {
        Click(tree, FindItem(tree, "Materialdata"));
        auto* material = dynamic_cast<CMatStalBjAlfaView*>(split->GetFormView());
        ASSERT_NE(material, nullptr);
        ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(material->GetGradeCombo(), QStringLiteral("S355")));
    }
    // "Lasttilfelle" and its button "Beregne egenvekt" (or "Slett egenvekt") clicked.
    void PressSelfWeight(const char* caption)
    {
        Click(tree, FindItem(tree, "Lasttilfelle"));
        auto* list = dynamic_cast<CLasterKBListView*>(split->GetFormView());
        ASSERT_NE(list, nullptr);
        QPushButton* button = list->GetSelfWeightButton();
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        ASSERT_EQ(button->text().toStdString(), caption);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Beregning from the tool bar; the settings dialog answered with OK, "Stål" and "Øke
    // tverrsnitt ved behov" clicked where asked (the method stays "Elastisk").
    void Calculate(bool increasing)
    {
        WhenModalShown([increasing](QWidget* modal) {
            auto* dialog = dynamic_cast<CStalBjeBerDial*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (increasing) {
                auto* steel = dialog->Control<QCheckBox>(CStalBjeBerDial::idSteel);
                if (!steel->isChecked())
                    QTest::mouseClick(steel, Qt::LeftButton);
                auto* increase = dialog->Control<QCheckBox>(CStalBjeBerDial::idIncrease);
                if (!increase->isChecked())
                    QTest::mouseClick(increase, Qt::LeftButton);
            }
            QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
        ASSERT_NE(document->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
        ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    }
    // "Snittkrefter vertikalt": M2 of span 1, the moment over the middle support.
    double SupportMoment()
    {
        Click(tree, FindItem(tree, "Snittkrefter vertikalt"));
        auto* forces = dynamic_cast<CResultKBView*>(split->GetFormView());
        return forces ? Number(forces->GetResultTable()->GetShownText(6, 1)) : 1e30;
    }
    // What the combination's form shows in its entry table's column for the load case's row.
    std::string EntryShown(const std::string& combination, const std::string& loadCase, int column)
    {
        Click(tree, FindItem(tree, combination, FindItem(tree, "Lastkombinasjon")));
        auto* form = dynamic_cast<CKombKBAlfaView*>(split->GetFormView());
        if (!form)
            return "no form";
        CKombKBSpreadControl* table = form->GetEntryTable();
        for (int row = 1; row <= table->GetRowCount(); ++row)
            if (table->GetShownText(1, row) == loadCase)
                return table->GetShownText(column, row);
        return "no row";
    }
    // A column in a file, opened with Fil > Åpne: pinned at both ends, the lower profile up to
    // the step and the upper above it (sections made as the user makes them, from the profile
    // tables the program opened), as one span of two segments or as two spans over a joint free
    // in every direction ("Egendefinert", every box clear); axial loads (kN) at the top and at the
    // step in one load case, one combination at factor 1.0, "Elastisk", no displacements, both
    // planes. The material is the document's as set before.
    void OpenSteppedColumn(const std::string& name, const char* lower, const char* upper, float step, float length,
                           double top, double atStep, bool twoSpans = false)
    {
        constexpr unsigned edit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
        BeamModel beam;
        beam.root = root;
        ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, lower));
        ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, upper));
        CKsRecordList* sections = root->GetList(KsList::geometries);
        ASSERT_EQ(sections->GetCount(), 2);
        CKsRecord* below = sections->GetRecord(0);
        CKsRecord* above = sections->GetRecord(1);
        auto* spans = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
        CLastKBRec* load = beam.AddLoadCase("Last");
        if (twoSpans) {
            beam.AppendSpan(step);
            beam.AppendSpan(length - step);
            beam.SetSupport(0, CKnuteOpplKBElem::pinned);
            beam.SetSupport(1, CKnuteOpplKBElem::userDefined);
            beam.SetSupport(2, CKnuteOpplKBElem::roller);
            CKBYtreFriRec* freedoms = beam.Node(1)->GetFreedomRecord();
            ASSERT_NE(freedoms, nullptr);
            for (int i = 0; i < CYtreFriRec::freedomCount; ++i)
                freedoms->ChangeFieldInt(0, edit, nullptr, CYtreFriRec::fieldFx + i);
            spans->AssignGeometry(beam.Span(0), below);
            spans->AssignGeometry(beam.Span(1), above);
            beam.AddLoad(load, CEnkLastKsRec::kindAxial, 1, static_cast<float>(-top), length - step);
            beam.AddLoad(load, CEnkLastKsRec::kindAxial, 0, static_cast<float>(-atStep), step);
        } else {
            beam.AppendSpan(length);
            beam.SetSupport(0, CKnuteOpplKBElem::pinned);
            beam.SetSupport(1, CKnuteOpplKBElem::roller);
            spans->AssignGeometry(beam.Span(0), below);
            CKsRecordList* segments = beam.Span(0)->GetList(KsList::segments);
            ASSERT_EQ(segments->GetCount(), 1);
            segments->GetRecord(0)->SetFieldFloat(step, CStavAvsVariabRec::fieldX2);
            CKsRecord* second = CKsRecordList::GetAt(segments->AddTail(nullptr));
            second->SetFieldFloat(step, CStavAvsVariabRec::fieldX1);
            second->SetFieldFloat(length, CStavAvsVariabRec::fieldX2);
            second->SetFieldRecord(above, CStavAvsVariabRec::fieldGeometry);
            second->SetFieldRecord(above, CStavAvsVariabRec::fieldEndGeometry);
            beam.AddLoad(load, CEnkLastKsRec::kindAxial, 0, static_cast<float>(-top), length);
            beam.AddLoad(load, CEnkLastKsRec::kindAxial, 0, static_cast<float>(-atStep), step);
        }
        beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        CKsRecord* settings = root->GetList(KsList::calcSettings)->GetRecord(0);
        settings->ChangeFieldInt(0, edit, nullptr, CStaBjeBerRec::fieldDisplacements);
        settings->ChangeFieldInt(1, edit, nullptr, CStaBjeBerRec::fieldPlanes);
        settings->ChangeFieldInt(CStalBjeBerRec::methodElastic, edit, nullptr, CStalBjeBerRec::fieldMethod);

        const std::string path = dir + "/" + name + app->GetFileExtension(true);
        ASSERT_TRUE(document->OnSaveDocument(path));
        document->SetModifiedFlag(false);
        ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileClose)));
        ASSERT_EQ(app->GetActiveDocument(), nullptr);
        AnswerFileDialog(path);
        ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileOpen)));
        ASSERT_NO_FATAL_FAILURE(TakeActiveDocument());
    }
    bool Told(const std::string& part) const
    {
        return std::any_of(messages.messages.begin(), messages.messages.end(),
                           [&](const KsRecordingMessageSink::Message& m) { return m.text.find(part) != std::string::npos; });
    }

    CKsStalbjelkDoc* document = nullptr;
    CStalBjelk3WaySplitter* split = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
    CStaalBjelkeKsRec* root = nullptr;
};

// A label shows its whole text: the height its words take at its width fits in it.
void ExpectWhole(QLabel* label, const char* strip)
{
    ASSERT_TRUE(label->isVisible()) << strip;
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << strip << ": " << label->text().toStdString();
    EXPECT_GE(label->height(), label->fontMetrics().height()) << strip;
}
}  // namespace

// The help pane as the program starts it, 80 pixels under the documents: its strips stand side by
// side at the pane's height, the focused column's description and the form's title each whole in
// its strip, and no sketch squeezed below the height its labels need. A span's own item shows the
// span's segment form, whose title says what the form is for; nothing about combinations, which
// the document has, with a dominant load, only after they are generated.
TEST_F(NewcomerRoundWindowTest, TheHelpPaneIsReadableAtItsStartingSizeAndTrueOfTheForm)
{
    QDockWidget* dock = frame->GetHelpWindow();
    ASSERT_NE(dock, nullptr);
    auto* pane = dock->findChild<CHelpDockingWnd*>();
    ASSERT_NE(pane, nullptr);
    ASSERT_LE(dock->height(), 90) << "the pane as it starts";
    ASSERT_NO_FATAL_FAILURE(TwoSpans("IPE300", false));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 5));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Q", {{"1", "10"}, {"2", "10"}}, 5));
    auto look = [&](const char* item, const std::string& title) {
        SCOPED_TRACE(item);
        Click(tree, FindItem(tree, item));
        QApplication::processEvents();
        EXPECT_TRUE(pane->IsSideBySide());
        QLabel* sketch = pane->GetRow(0)->GetText();
        if (sketch->isVisible()) {
            EXPECT_GE(sketch->height(), CHelpDockingWnd::minimumSketch);
        }
        QLabel* caption = pane->GetRow(1)->GetText();
        QLabel* heading = pane->GetRow(2)->GetText();
        EXPECT_EQ(heading->text().toStdString(), title);
        EXPECT_EQ(heading->text().indexOf(QStringLiteral("6.10b")), -1);
        if (!caption->text().isEmpty())
            ExpectWhole(caption, "caption");
        if (!heading->text().isEmpty())
            ExpectWhole(heading, "title");
    };
    const std::string segments = KsStringTable::Load(CStavAvsVariabView::helpTextId);
    ASSERT_EQ(segments.rfind("Avsnitt i feltet: hvert avsnitt går fra x1 til x2 med sin egen tverrsnittsgeometri "
                             "(id G)", 0), 0u);
    look("Feltnummer: 1", segments);
    auto* form = dynamic_cast<CStavAvsVariabView*>(split->GetFormView());
    ASSERT_NE(form, nullptr) << "a span's item opens its segments";
    // A click into the spans table's "L" of "Hovedgeometri": its description whole in the caption.
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    CKsTableWidget* table = main->GetSpansTable();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 0)).center());
    QApplication::processEvents();
    if (!pane->GetRow(1)->GetText()->text().isEmpty())
        ExpectWhole(pane->GetRow(1)->GetText(), "caption");
    EXPECT_TRUE(pane->IsSideBySide());

    // With Q dominant and its 6.10b combination made, every span's item says the same.
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt", "B: Kontorer"}));
    EXPECT_FALSE(Told("6.10b")) << "Q is dominant";
    look("Feltnummer: 1", segments);
    look("Feltnummer: 2", segments);
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(frame->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/vertra-help-pane-at-start.png")));
}

// A column with a step in profile typed the way the span's own form says (its help title) and the
// README: HE 260 B and HE 220 B made in "Tverrsnittsgeometrier", one span of 8 400 mm typed in
// "Hovedgeometri"; in the span's form ("Feltnummer: 1") x1 = 5000, where the profile changes, typed
// into the segment table's empty row makes a second segment from there to the span's end, and its
// "id G" is chosen. The span is one member of two profiles: HE 260 B below 5 000 mm, HE 220 B above.
TEST_F(NewcomerRoundWindowTest, ASpanTakesTwoProfilesTheWayItsFormSays)
{
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "HE260B"));
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "HE220B"));
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "8400");
    ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), 1);
    Click(tree, FindItem(tree, "Feltnummer: 1"));
    auto* form = dynamic_cast<CStavAvsVariabView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    auto* pane = frame->GetHelpWindow()->findChild<CHelpDockingWnd*>();
    ASSERT_NE(pane, nullptr);
    const std::string hint = pane->GetRow(2)->GetText()->text().toStdString();
    EXPECT_NE(hint.find("To profiler i feltet"), std::string::npos) << hint;
    CKsTableWidget* segments = form->GetSegmentsTable();
    ASSERT_EQ(segments->GetShownText(3, 1), "HE260B") << "the span's first section";
    TypeInto(segments, 1, 2, "5000");
    ASSERT_NO_FATAL_FAILURE(ChooseInto(segments, 3, 2, QStringLiteral("HE220B")));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    const struct {
        int row;
        double x1, x2;
        const char* section;
    } rows[] = {{1, 0, 5000, "HE260B"}, {2, 5000, 8400, "HE220B"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(Number(segments->GetShownText(1, r.row)), r.x1);
        EXPECT_EQ(Number(segments->GetShownText(2, r.row)), r.x2);
        EXPECT_EQ(segments->GetShownText(3, r.row), r.section);
    }
    EXPECT_EQ(segments->GetShownText(1, 3), "") << "two segments, the empty row below";
    ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), 1) << "one member";
    auto* span = dynamic_cast<CStavKsElem*>(root->GetList(KsList::spans)->GetRecord(0));
    ASSERT_NE(span, nullptr);
    for (auto [x, section] : {std::pair{2500.0f, "HE260B"}, {7000.0f, "HE220B"}}) {
        CKsRecord* geometry = span->GetGeometryAt(x, true);
        ASSERT_NE(geometry, nullptr) << x;
        EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), section) << x;
    }
}

// Two spans of 6000 mm, IPE 300, G 5 kN/m and Q 10 kN/m (category B) on both, the ultimate
// combinations generated, then "Beregne egenvekt". The computed self-weight enters both generated
// combinations as a permanent load with the generator's factors: 6.10a γ_G,sup = 1.35, 6.10b
// ξ·γ_G,sup = 0.85·1.35 = 1.1475, γ_G,inf = 1.0 (EN 1990 Table A1.2(B), recommended values).
// Self-weight of IPE 300: A = 53.81 cm² (the published section table) at 78.5 kN/m³ (steel, EN
// 1991-1-1 Table A.4): g_sw = 0.4224 kN/m. 6.10b governs: g = 1.1475·(5 + 0.4224) = 6.2222,
// q = 15 kN/m; over the middle support of two equal spans M = -(g+q)L²/8 = -95.50 kNm (without
// the self-weight -93.32). A second press takes it out again ("Ja" to the combinations' question),
// a third puts it in once more: the same moment, counted once. Shown with one decimal: 0.05.
TEST_F(NewcomerRoundWindowTest, TheSelfWeightMadeAfterGeneratingEntersTheGeneratedCombinations)
{
    ASSERT_NO_FATAL_FAILURE(TwoSpans("IPE300", false));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 5));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Q", {{"1", "10"}, {"2", "10"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt", "B: Kontorer"}));
    const std::size_t told = messages.messages.size();
    ASSERT_NO_FATAL_FAILURE(PressSelfWeight("Beregne egenvekt"));
    EXPECT_EQ(messages.messages.size(), told) << "every combination took it: nothing to say";
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Sett inn\tCtrl+Z");
    const std::string name = "Beregnet egenvekt";
    const std::string dec(1, KsCountry().GetDecimalChar());
    // Kind, largest and smallest factor as the combination's form shows them.
    EXPECT_EQ(EntryShown("Ingen dominerende", name, 2), "Permanent");
    EXPECT_EQ(Number(EntryShown("Ingen dominerende", name, 3)), 1.35);
    EXPECT_EQ(Number(EntryShown("Ingen dominerende", name, 4)), 1.0);
    EXPECT_NEAR(Number(EntryShown("Q er dominerende", name, 3)), 0.85 * 1.35, 0.006);
    EXPECT_EQ(Number(EntryShown("Q er dominerende", name, 4)), 1.0);

    const double L = 6.0, selfWeight = 53.81e-4 * 78.5;
    auto support = [&](double sw) { return -(0.85 * 1.35 * (5.0 + sw) + 1.5 * 10.0) * L * L / 8; };
    ASSERT_NO_FATAL_FAILURE(Calculate(false));
    EXPECT_NEAR(SupportMoment(), support(selfWeight), 0.05) << "with the self-weight";

    // "Slett egenvekt": the combinations' question answered "Ja"; the moment of G and Q alone.
    messages.answers.push_back(KsMb::idYes);
    ASSERT_NO_FATAL_FAILURE(PressSelfWeight("Slett egenvekt"));
    ASSERT_NO_FATAL_FAILURE(Calculate(false));
    EXPECT_NEAR(SupportMoment(), support(0.0), 0.05) << "without it";
    // In again: once in each combination.
    ASSERT_NO_FATAL_FAILURE(PressSelfWeight("Beregne egenvekt"));
    ASSERT_NO_FATAL_FAILURE(Calculate(false));
    EXPECT_NEAR(SupportMoment(), support(selfWeight), 0.05) << "counted once";
}

// A combination the user typed keeps the factors the user gave it: the self-weight is not put
// into it, and the user is told so plainly, with its name and how to add it; the generated
// combination takes it. One Undo ("Angre Sett inn") takes the case and its entries back.
TEST_F(NewcomerRoundWindowTest, TheSelfWeightNamesTheTypedCombinationsItIsNotIn)
{
    ASSERT_NO_FATAL_FAILURE(TwoSpans("IPE300", false));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    // A combination of the user's own: the list's new-row button.
    Click(tree, FindItem(tree, "Lastkombinasjon"));
    auto* list = dynamic_cast<CKombinasjonerKBListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    CKsRecordList* combinations = root->GetList(KsList::combinations);
    ASSERT_EQ(combinations->GetCount(), 2);
    const std::string own = combinations->GetRecord(1)->GetFieldString(CKombKsRec::fieldName);
    ASSERT_EQ(own, "Navn på lastkombinasjon") << "the new row's name";

    const std::size_t told = messages.messages.size();
    ASSERT_NO_FATAL_FAILURE(PressSelfWeight("Beregne egenvekt"));
    ASSERT_EQ(messages.messages.size(), told + 1);
    const std::string& text = messages.messages.back().text;
    EXPECT_NE(text.find("Beregnet egenvekt er ikke med i disse lastkombinasjonene:\n" + own + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Legg den inn i hver av dem som permanent last"), std::string::npos) << text;
    EXPECT_EQ(text.find("Ingen dominerende"), std::string::npos) << "the generated one took it";
    EXPECT_EQ(EntryShown(own, "Beregnet egenvekt", 3), "no row");
    EXPECT_EQ(Number(EntryShown("Ingen dominerende", "Beregnet egenvekt", 3)), 1.35);

    // One step back: no self-weight case, no entry of it.
    ASSERT_EQ(document->GetUndoMenuText(), "Angre Sett inn\tCtrl+Z");
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::editUndo)));
    EXPECT_EQ(root->GetList(KsList::loadCases)->GetCount(), 1);
    EXPECT_EQ(EntryShown("Ingen dominerende", "Beregnet egenvekt", 3), "no row");
}

// Two spans of 6000 mm of IPE 330 S355, braced, under G = 52 kN/m ("Egenvekt", so "Ingen
// dominerende" takes 1.35 G), elastic design with "Øke tverrsnitt ved behov", recommended values
// (γ_M0 = 1.0). Over the middle support M = 1.35·52·6²/8 = 315.9 kNm. IPE 330: W_el,y = 713.1 cm³,
// M_el,Rd = 253.2 kNm < 315.9: too small; IPE 360: W_el,y = 903.6 cm³ (published section table),
// M_el,Rd = 320.8 kNm, 315.9/320.8 = 0.985 (shown in per cent, two decimals: 0.02 %). The shear
// over the support, V = 5/8·1.35·52·6 = 263.3 kN, stays below half of V_pl,Rd = 35.14 cm²·355/√3 =
// 720.2 kN (EN 1993-1-1 6.2.8 (2)), and without a torque the yield criterion of 6.2.1 (5) is no
// utilisation of its own. The run raises IPE 330 to IPE 360 and says so after the run, in
// Norwegian; so does the printed report.
TEST_F(NewcomerRoundWindowTest, TheRaisedSectionIsNamedAfterTheRunAndInTheReport)
{
    ASSERT_NO_FATAL_FAILURE(S355());
    ASSERT_NO_FATAL_FAILURE(TwoSpans("IPE330", true));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "52"}, {"2", "52"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    ASSERT_NO_FATAL_FAILURE(Calculate(true));
    ASSERT_NE(document->GetCalcState() & CStalBjeBerRec::designValid, 0);
    const std::string said = "Beregningen har økt disse tverrsnittene til et større profil:\nIPE330 er økt til IPE360";
    EXPECT_TRUE(Told(said)) << (messages.messages.empty() ? "nothing said" : messages.messages.back().text);

    // "&Dimensjonering": both spans at 315.9/320.8.
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetDesignAction()));
    auto* summary = dynamic_cast<CStalStavResView*>(split->GetFormView());
    ASSERT_NE(summary, nullptr);
    const double percent = 100 * 1.35 * 52 * 36 / 8 / (903.6e-6 * 355e3);
    for (int row = 1; row <= 2; ++row)
        EXPECT_NEAR(Number(summary->GetResultTable()->GetShownText(5, row)), percent, 0.02)
            << summary->GetResultTable()->GetShownText(5, row);

    const QString out = QStringLiteral(KS_SCREENSHOT_DIR "/../output");
    QDir().mkpath(out);
    const std::string text = PrintToPdf(frame, (out + "/vertra-raised-section.pdf").toStdString());
    EXPECT_NE(text.find("Økte tverrsnitt"), std::string::npos);
    EXPECT_NE(text.find("IPE330 er økt til IPE360"), std::string::npos);

    // A second run raises nothing more: nothing said, nothing in the report.
    const std::size_t told = messages.messages.size();
    ASSERT_NO_FATAL_FAILURE(Calculate(true));
    for (std::size_t i = told; i < messages.messages.size(); ++i)
        EXPECT_EQ(messages.messages[i].text.find("er økt til"), std::string::npos) << messages.messages[i].text;
    EXPECT_TRUE(root->GetRaisedSections().empty());
}

namespace {
// The entry of the text in the menu that pops up, read as shown, then clicked when it is on; the
// menu closed without a choice otherwise.
struct PopupChoice {
    QString entry;
    std::map<QString, bool> shown;   // every entry's text and whether it is on
    bool clicked = false;
};

void ChooseInNextPopup(PopupChoice& choice)
{
    QTimer::singleShot(0, [&choice] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            choice.shown[action->text()] = action->isEnabled();
            if (action->text() == choice.entry)
                chosen = action;
        }
        if (chosen && chosen->isEnabled()) {
            choice.clicked = true;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
        } else {
            menu->close();
        }
    });
}
}  // namespace

// Spans typed before there is any section, then "Tverrsnittsgeometrier": in its empty table the
// right-click menu offers only "Sett inn", which makes a section as "Ny" does; so does a double
// click below the rows. "Bruk som standard" ticked tells in the help pane what it does: new spans
// and the tool "Standard tverrsnitt" get the section, spans there are keep theirs. "Beregne
// egenvekt" with spans that have no section makes nothing and says why, naming the spans.
TEST_F(NewcomerRoundWindowTest, ASectionIsAddedInItsEmptyListAndACommandThatCannotActSaysWhy)
{
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), 2);
    CKsRecordList* sections = root->GetList(KsList::geometries);
    ASSERT_EQ(sections->GetCount(), 0);

    Click(tree, FindItem(tree, "Tverrsnittsgeometrier"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    CKsTableWidget* table = list->GetTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), 0);
    PopupChoice insert;
    insert.entry = QStringLiteral("Sett inn");
    ChooseInNextPopup(insert);
    // The right click as the window system brings it: to the main window, where it makes the menu.
    QWidget* top = table->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier, table->viewport()->mapTo(top, QPoint(20, 10)));
    QApplication::processEvents();
    ASSERT_TRUE(insert.clicked) << "\"Sett inn\" shown on";
    // The window system gives the window its activation back when the menu closes; the offscreen
    // platform does not.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == frame; }));
    for (const char* off : {"Klipp ut", "Kopier", "Lim inn", "Slett"})
        EXPECT_FALSE(insert.shown[QString::fromUtf8(off)]) << off << ": nothing to act on";
    ASSERT_EQ(sections->GetCount(), 1);

    Click(tree, FindItem(tree, "Tverrsnittsgeometrier"));
    list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    table = list->GetTable();
    const QRect last = table->visualRect(table->model()->index(table->model()->rowCount() - 1, 0));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(last.center().x(), last.bottom() + 20));
    QApplication::processEvents();
    ASSERT_EQ(sections->GetCount(), 2) << "a double click below the rows";

    // The second section's form: "Bruk som standard" clicked, and the help pane says what it does.
    Click(tree, FindItem(tree, sections->GetRecord(1)->GetFieldString(CTGeomKsRec::fieldName),
                         FindItem(tree, "Tverrsnittsgeometrier")));
    auto* form = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    auto* standard = form->GetForm()->findChild<QCheckBox*>(QString::number(CStalGeometriKBView::idStandard));
    ASSERT_NE(standard, nullptr);
    QTest::mouseClick(standard, Qt::LeftButton);
    QApplication::processEvents();
    auto* pane = frame->GetHelpWindow()->findChild<CHelpDockingWnd*>();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetRow(1)->GetText()->text().toStdString(),
              "Bruk som standard: nye felt får dette tverrsnittet, og det gjør et felt du klikker på med verktøyet "
              "«Standard tverrsnitt». Felt som alt finnes, beholder sitt tverrsnitt.");

    // The spans have no section: the self-weight cannot be made, and the user is told which.
    messages.messages.clear();
    ASSERT_NO_FATAL_FAILURE(PressSelfWeight("Beregne egenvekt"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Egenvekten kan ikke beregnes før hvert felt har et tverrsnitt (velg "
                                         "tverrsnitt i Hovedgeometri). Gjelder felt 1 og 2.");
    EXPECT_EQ(root->GetList(KsList::loadCases)->GetCount(), 0);
    auto* cases = dynamic_cast<CLasterKBListView*>(split->GetFormView());
    ASSERT_NE(cases, nullptr);
    EXPECT_EQ(cases->GetSelfWeightButton()->text().toStdString(), "Beregne egenvekt");
}

// Spans typed before their section was made have none: "B&eregning..." names them. Given IPE300
// in their section cells, a run without the steel design leaves "Dimensjonering" off with the
// reason in its tip; a run with "Stål" turns it on, and it shows "Utnyttelser".
TEST_F(NewcomerRoundWindowTest, TheRunNamesSpansWithoutASectionAndDesignIsOnOnlyWithDesignResults)
{
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    messages.messages.clear();
    WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_EQ(document->GetCalcState(), 0);
    EXPECT_TRUE(Told("Noen staver mangler geometridata. Gjelder felt 1 og 2."))
        << (messages.messages.empty() ? "" : messages.messages.front().text);
    // The status line says the run did not finish.
    ASSERT_FALSE(messages.statusTexts.empty());
    EXPECT_EQ(messages.statusTexts.back(), "Beregningen ble ikke fullført.");
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    Click(tree, FindItem(tree, "Hovedgeometri"));
    main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    for (int row = 1; row <= 2; ++row)
        ASSERT_NO_FATAL_FAILURE(ChooseInto(main->GetSpansTable(), CKnuteOpplKBAlfaView::spanSectionColumn, row,
                                           QStringLiteral("IPE300")));
    QAction* design = frame->GetDesignAction();
    ASSERT_NE(design, nullptr);
    ASSERT_NO_FATAL_FAILURE(Calculate(false));
    EXPECT_EQ(messages.statusTexts.back(), "Beregning ferdig!");
    QApplication::processEvents();
    EXPECT_FALSE(design->isEnabled()) << "nothing to show";
    EXPECT_NE(design->toolTip().indexOf(QStringLiteral("Ingen dimensjoneringsresultater")), -1)
        << design->toolTip().toStdString();
    ASSERT_NO_FATAL_FAILURE(Calculate(true));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(design));
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "Utnyttelser");
    EXPECT_TRUE(design->isChecked());
}

// A stepped column in a file, opened with Fil > Åpne: HE 240 B over 0-4.5 m and HE 200 B up to
// 7 m in one span, pinned at both ends, 700 kN at the top and 200 kN more at the step (axial
// loads, one combination at factor 1.0), S235, "Elastisk", γ_M1 = 1.10. About z (α_cr from the
// stepped column's characteristic equation, EN 1993-1-1 6.3.1 per profile with N_cr = α_cr·N_Ed
// there) the HE 200 B fails at 1.019 and the HE 240 B at 1.002. "Øke tverrsnitt ved behov"
// ticked in the run's settings: the HE 200 B, which governs, steps to HE 220 B, the run says so,
// and "Dimensjonering" shows the raised column's utilisations (α_cr,z 1.905: 0.922 about z),
// not the column the file held. HE 240 B (published): A = 106.0 cm², I_y = 11260 cm⁴,
// I_z = 3923 cm⁴; HE 220 B A = 91.04 cm², I_y = 8091 cm⁴, I_z = 2843 cm⁴; HE 200 B A = 78.08 cm²,
// I_y = 5696 cm⁴, I_z = 2003 cm⁴; curves b (y) and c (z). Tolerance 0.5 %.
TEST_F(NewcomerRoundWindowTest, TheRaiseOfAFailingSteppedColumnShowsTheRaisedColumnsUtilisations)
{
    constexpr double top = 700, step = 200, fy = 235, gammaM1 = 1.10;
    struct Profile {
        double area, iy, iz;   // mm², mm⁴
    };
    const Profile heb240{10600, 11260e4, 3923e4}, heb220{9104, 8091e4, 2843e4}, heb200{7808, 5696e4, 2003e4};
    const double alphaY = 0.34, alphaZ = 0.49;

    constexpr unsigned edit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
    root->GetMaterialRecord()->ChangeFieldInt(1, edit, nullptr, CStaalMatKsRec::fieldGrade);
    root->GetMaterialRecord()->ChangeFieldFloat(static_cast<float>(gammaM1), edit, nullptr, CStaalMatEuroRec::fieldGammaM1);
    ASSERT_NO_FATAL_FAILURE(OpenSteppedColumn("trappesoyle", "HE240B", "HE200B", 4500, 7000, top, step));
    messages.messages.clear();
    ASSERT_NO_FATAL_FAILURE(Calculate(true));
    ASSERT_NE(document->GetCalcState() & CStalBjeBerRec::designValid, 0);
    EXPECT_TRUE(Told("Beregningen har økt disse tverrsnittene til et større profil:\nHE200B er økt til HE220B"))
        << (messages.messages.empty() ? "nothing said" : messages.messages.back().text);
    EXPECT_FALSE(Told("HE240B er økt")) << "the profile that holds better stays";

    // By hand, the larger utilisation about y and about z of the column with this upper profile.
    auto byHand = [&](const Profile& above) {
        using namespace vertratest::line;
        std::array<double, 2> worst{};
        for (int plane = 0; plane < 2; ++plane) {
            const auto inertia = [plane](const Profile& p) { return plane == 0 ? p.iy : p.iz; };
            const double alpha = CriticalFactor(Line{{Piece{4500, inertia(heb240), (top + step) * 1000},
                                                      Piece{2500, inertia(above), top * 1000}},
                                                     {Joint::pinned, Joint::through, Joint::pinned}});
            for (const auto& [p, n] : {std::pair{heb240, top + step}, std::pair{above, top}}) {
                const double npl = p.area * fy / 1000;
                const double chi = vertratest::hand::Chi(std::sqrt(npl / (alpha * n)), plane == 0 ? alphaY : alphaZ);
                worst[plane] = std::max(worst[plane], n / (chi * npl / gammaM1));
            }
        }
        return worst;
    };
    const auto before = byHand(heb200), after = byHand(heb220);
    ASSERT_GT(before[1], 1.0) << "the column in the file fails about z";

    // "&Dimensjonering": the member's "Utnyttelse ved styrt knekking" (about y) and "ved fri
    // knekking" (about z) in per cent are the raised column's; the column in the file would show
    // "> 100.0 %" about z.
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetDesignAction()));
    auto* summary = dynamic_cast<CStalStavResView*>(split->GetFormView());
    ASSERT_NE(summary, nullptr);
    for (int plane = 0; plane < 2; ++plane) {
        const std::string shown = summary->GetResultTable()->GetShownText(1 + plane, 1);
        ASSERT_EQ(shown.find('>'), std::string::npos) << shown;
        EXPECT_NEAR(Number(shown), 100 * after[plane], 0.5 * after[plane]) << (plane == 0 ? "about y " : "about z ") << shown;
    }
}

// The newcomers' column in a file, opened with Fil > Åpne: two spans, HE 260 B from 0 to 5 m and
// HE 220 B up to 8.4 m over a joint free in every direction, pinned at both ends, S355,
// recommended values (γ_M1 = 1.0), 1.35·820 = 1107 kN at the top and 1.35·260 = 351 kN more at
// the joint, no self-weight, "Elastisk". Both spans fail about z (1.419 and 1.416, α_cr,z 0.936).
// With "Øke tverrsnitt ved behov" ticked the run raises one profile a row at a time, each step on
// a run of the column as raised, and ends at a set that holds from which neither profile can be
// a row lighter with the column still holding: HE 300 B / HE 240 B (0.973 / 0.986 about z);
// HE 280 B / HE 240 B reads 1.104, HE 300 B / HE 220 B 1.193. (A search that stepped each span
// until it held under the column it started from ended at HE 300 B / HE 260 B.) The run says
// what it raised from what, the tree shows the sections, "Dimensjonering" each span's
// utilisations, and the report printed after Lagre som, Lukk and Åpne still has "Økte
// tverrsnitt" with both lines.
// By hand: α_cr of the two-part column from its characteristic equation in each plane, EN
// 1993-1-1 6.3.1 per profile with N_cr = α_cr·N_Ed there. Published: HE 220 B A = 91.04 cm²,
// I_y = 8091 cm⁴, I_z = 2843 cm⁴; HE 240 B 106.0, 11260, 3923; HE 260 B 118.4, 14920, 5135;
// HE 280 B 131.4, 19270, 6595; HE 300 B 149.1, 25170, 8563; curves b (y) and c (z); f_y = 355
// (flanges up to 19 mm). Tolerance 0.5 %.
TEST_F(NewcomerRoundWindowTest, TheRaiseOfASteppedColumnEndsAtTheLightestSetThatHoldsAndIsNotedAfterReopening)
{
    constexpr double top = 1.35 * 820, step = 1.35 * 260, fy = 355;
    struct Profile {
        double area, iy, iz;   // mm², mm⁴
    };
    const Profile heb220{9104, 8091e4, 2843e4}, heb240{10600, 11260e4, 3923e4}, heb260{11840, 14920e4, 5135e4},
        heb280{13140, 19270e4, 6595e4}, heb300{14910, 25170e4, 8563e4};
    // Per plane, each profile's utilisation, the lower first.
    auto byHand = [&](const Profile& below, const Profile& above) {
        using namespace vertratest::line;
        std::array<std::array<double, 2>, 2> each{};
        for (int plane = 0; plane < 2; ++plane) {
            const auto inertia = [plane](const Profile& p) { return plane == 0 ? p.iy : p.iz; };
            const double alpha = CriticalFactor(Line{{Piece{5000, inertia(below), (top + step) * 1000},
                                                      Piece{3400, inertia(above), top * 1000}},
                                                     {Joint::pinned, Joint::through, Joint::pinned}});
            int k = 0;
            for (const auto& [p, n] : {std::pair{below, top + step}, std::pair{above, top}}) {
                const double npl = p.area * fy / 1000;
                const double chi = vertratest::hand::Chi(std::sqrt(npl / (alpha * n)), plane == 0 ? 0.34 : 0.49);
                each[plane][k++] = n / (chi * npl);
            }
        }
        return each;
    };
    auto fails = [](const auto& each) { return std::max(each[1][0], each[1][1]) > 1.0; };
    ASSERT_TRUE(fails(byHand(heb260, heb220))) << "the column in the file fails about z";
    const auto raised = byHand(heb300, heb240);
    ASSERT_FALSE(fails(raised) || std::max(raised[0][0], raised[0][1]) > 1.0);
    EXPECT_TRUE(fails(byHand(heb280, heb240))) << "the lower profile a row lighter fails";
    EXPECT_TRUE(fails(byHand(heb300, heb220))) << "the upper profile a row lighter fails";

    ASSERT_NO_FATAL_FAILURE(S355());
    ASSERT_NO_FATAL_FAILURE(OpenSteppedColumn("vandring", "HE260B", "HE220B", 5000, 8400, top, step, true));
    messages.messages.clear();
    ASSERT_NO_FATAL_FAILURE(Calculate(true));
    ASSERT_NE(document->GetCalcState() & CStalBjeBerRec::designValid, 0);
    const char* lines[] = {"HE260B er økt til HE300B", "HE220B er økt til HE240B"};
    EXPECT_TRUE(Told(std::string("Beregningen har økt disse tverrsnittene til et større profil:\n") + lines[0] + "\n" +
                     lines[1]))
        << (messages.messages.empty() ? "nothing said" : messages.messages.back().text);
    for (const char* name : {"HE300B", "HE240B"})
        EXPECT_NE(FindItem(tree, name, FindItem(tree, "Tverrsnittsgeometrier")), 0u) << name;

    // "&Dimensjonering": each span's utilisations about y and about z.
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetDesignAction()));
    auto* summary = dynamic_cast<CStalStavResView*>(split->GetFormView());
    ASSERT_NE(summary, nullptr);
    for (int span = 0; span < 2; ++span)
        for (int plane = 0; plane < 2; ++plane) {
            const std::string shown = summary->GetResultTable()->GetShownText(1 + plane, 1 + span);
            const double expected = raised[plane][span];
            EXPECT_NEAR(Number(shown), 100 * expected, 0.5 * expected)
                << "span " << span + 1 << (plane == 0 ? " about y " : " about z ") << shown;
        }

    // Saved, closed and opened again: the printed report still says what the run raised.
    CTovDocument* reopened = nullptr;
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(frame, *app, dir + "/vandring-hevet" + app->GetFileExtension(true), reopened));
    ASSERT_NO_FATAL_FAILURE(TakeActiveDocument());
    ASSERT_NE(document->GetCalcState() & CStalBjeBerRec::designValid, 0);
    const QString out = QStringLiteral(KS_SCREENSHOT_DIR "/../output");
    QDir().mkpath(out);
    const std::string text = PrintToPdf(frame, (out + "/vertra-raised-column-reopened.pdf").toStdString());
    EXPECT_NE(text.find("Økte tverrsnitt"), std::string::npos);
    for (const char* line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The report of the raised beam (IPE 330 to IPE 360, as above) read back from the printed PDF's
// contents: its chapters stand numbered 1, 2, 3 … in print order, each section under its own
// chapter, and the raise is a chapter of its own after "Fortegnsregler" (it stood as
// "12.1 Økte tverrsnitt" under "12. Fortegnsregler").
TEST_F(NewcomerRoundWindowTest, TheReportsChaptersAreNumberedInOrderAndTheRaiseIsOneOfThem)
{
    ASSERT_NO_FATAL_FAILURE(S355());
    ASSERT_NO_FATAL_FAILURE(TwoSpans("IPE330", true));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "52"}, {"2", "52"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    ASSERT_NO_FATAL_FAILURE(Calculate(true));
    ASSERT_FALSE(root->GetRaisedSections().empty());
    const QString out = QStringLiteral(KS_SCREENSHOT_DIR "/../output");
    QDir().mkpath(out);
    const std::string text = PrintToPdf(frame, (out + "/vertra-report-chapters.pdf").toStdString());

    // The headings as the printed contents at the end list them: number, title, page.
    const std::size_t contents = text.rfind("Innholdsfortegnelse");
    ASSERT_NE(contents, std::string::npos);
    const std::regex heading(R"(^\s*(\d+)\.(\d+)?\s+(\S.*?)\s+\d+\s*$)");
    std::vector<std::tuple<int, int, std::string>> headings;
    std::istringstream lines(text.substr(contents));
    for (std::string line; std::getline(lines, line);)
        if (std::smatch m; std::regex_match(line, m, heading))
            headings.emplace_back(std::stoi(m[1]), m[2].matched ? std::stoi(m[2]) : 0, m[3]);
    ASSERT_FALSE(headings.empty());
    int chapter = 0, section = 0;
    std::string listing;
    for (const auto& [c, s, title] : headings)
        listing += std::to_string(c) + "." + (s ? std::to_string(s) : std::string()) + " " + title + "\n";
    std::size_t signRules = 0, raised = 0;
    for (std::size_t k = 0; k < headings.size(); ++k) {
        const auto& [c, s, title] = headings[k];
        if (s == 0) {
            EXPECT_EQ(c, chapter + 1) << listing;
            chapter = c, section = 0;
        } else {
            EXPECT_EQ(c, chapter) << listing;
            EXPECT_EQ(s, section + 1) << listing;
            section = s;
        }
        if (title == "Fortegnsregler")
            signRules = k + 1;
        if (title == "Økte tverrsnitt") {
            raised = k + 1;
            EXPECT_EQ(s, 0) << "a chapter of its own\n" << listing;
        }
    }
    ASSERT_GT(signRules, 0u) << listing;
    ASSERT_GT(raised, signRules) << listing;
    // The body prints it under the number the contents give it.
    const std::string numbered = std::to_string(std::get<0>(headings[raised - 1])) + ". Økte tverrsnitt";
    EXPECT_LT(text.find(numbered), contents) << numbered;
}
