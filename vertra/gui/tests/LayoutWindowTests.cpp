// The beam-and-column program's texts and drawings as the user sees them, offscreen with menus,
// clicks and keys: each dialog opens at a size that shows its title, texts and tables whole; a
// column's load drawing stays inside its pane with its labels clear of the selection's handles;
// the panes' footers keep their height while a raise runs.

#include "VertraWindowFixture.h"
#include "BeamGraphicFrames.h"
#include "BeamReportViews.h"
#include "BeamInputForms.h"
#include "BeamUserSteps.h"
#include "BeamViews.h"
#include "CombinationViews.h"
#include "KnuteOpplStlBAlfaView.h"
#include "KsCalcDialog.h"
#include "KsDrawViewWidget.h"
#include "KsFigure.h"
#include "LoadFigure.h"
#include "BeamTools.h"
#include "KsStaalBjelkeTreeCView.h"
#include "KsTableWidget.h"
#include "RecordingDevice.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjeBerDial.h"
#include "StalBjelk3WaySplitter.h"
#include "TextsWhole.h"
#include "UserInputSteps.h"

#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class LayoutWindowTest : public VertraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VertraWindowFixture::SetUp());
        ShowFrame();
        ASSERT_NO_FATAL_FAILURE(FileNewSteelBeam());
        ASSERT_NO_FATAL_FAILURE(ShowActiveDocument(document, split, tree));
    }
    void TypeSpans(std::initializer_list<const char*> lengths)
    {
        Click(tree, FindItem(tree, "Hovedgeometri"));
        auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
        ASSERT_NE(main, nullptr);
        int row = 1;
        for (const char* length : lengths)
            TypeInto(main->GetSpansTable(), 1, row++, length);
    }
    // A column of 5 000 + 3 400 mm of HE 260 B with "G": −820 kN at its top and −260 kN at the
    // step, typed as axial loads ("Normalkraft").
    void Column()
    {
        ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "HE260B"));
        ASSERT_NO_FATAL_FAILURE(TypeSpans({"5000", "3400"}));
        ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {}, 5));
        auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
        ASSERT_NE(form, nullptr);
        enum { span = 1, kind = 2, x1 = 4, value = 5 };
        const struct {
            const char *span, *x, *value;
        } loads[] = {{"2", "3400", "-820"}, {"2", "0", "-260"}};
        int row = 0;
        for (const auto& load : loads) {
            ++row;
            TypeInto(form->GetLoadsTable(), span, row, load.span);
            ASSERT_NO_FATAL_FAILURE(ChooseInto(form->GetLoadsTable(), kind, row, QStringLiteral("Normalkraft")));
            TypeInto(form->GetLoadsTable(), x1, row, load.x);
            TypeInto(form->GetLoadsTable(), value, row, load.value);
        }
    }
    // What the graphic pane's drawing view paints, recorded; the view itself.
    CKsDrawViewWidget* DrawingView()
    {
        CBjelkeGraphicsFrame* graphic = split->GetBeamGraphicFrame();
        return graphic ? dynamic_cast<CKsDrawViewWidget*>(graphic->GetActiveView()) : nullptr;
    }

    CStalBjelk3WaySplitter* split = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
};

struct Box {
    int left, top, right, bottom;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

}  // namespace

// Each dialog as its menu or button opens it: its title, texts and table whole at the size it
// opens at (Firmaopplysninger opened 216 px wide with its title cut; the generator 294 × 346 px
// with its table cut at "Dominerende").
TEST_F(LayoutWindowTest, EachDialogShowsItsTextsAndTablesWhole)
{
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(TypeSpans({"6000", "6000"}));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 5));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Q", {{"1", "10"}, {"2", "10"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt", "B: Kontorer"}));
    const struct {
        const char* dialog;
        std::function<void()> open;
    } dialogs[] = {
        {"Firmaopplysninger", [&] { ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::companyData))); }},
        {"Generering kombinasjoner",
         [&] {
             Click(tree, FindItem(tree, "Lastkombinasjon"));
             auto* list = dynamic_cast<CKombinasjonerKBListView*>(split->GetFormView());
             ASSERT_NE(list, nullptr);
             ASSERT_TRUE(list->GetGenerateButton()->isEnabled());
             QTest::mouseClick(list->GetGenerateButton(), Qt::LeftButton);
         }},
        {"Beregninger", [&] { ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate))); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        std::vector<KsCutText> cut;
        QString title;
        bool shown = false;
        WhenModalShown([&](QWidget* modal) {
            shown = true;
            title = modal->windowTitle();
            cut = KsCutTexts(modal, true);
            QTest::mouseClick(Control<QPushButton>(modal, 2), Qt::LeftButton);
        });
        d.open();
        QApplication::processEvents();
        ASSERT_TRUE(shown);
        EXPECT_EQ(title.toStdString(), d.dialog);
        EXPECT_TRUE(cut.empty()) << KsDescribe(cut);
    }
}

// The column's load case drawn in its pane: every line, arrow and text the view paints lies inside
// the pane (the −820 kN arrow at the top ran off it), and with the −260 kN load selected by a click
// on its arrow its label "−260,0" stands clear of the selection's handles.
TEST_F(LayoutWindowTest, AColumnsLoadDrawingStaysInItsPaneWithItsLabelsClearOfTheHandles)
{
    ASSERT_NO_FATAL_FAILURE(Column());
    // The window as tall as it is wide: the drawing fills the pane's width.
    split->showNormal();
    split->resize(700, 700);
    Click(tree, FindItem(tree, "G"));
    QApplication::processEvents();
    CKsDrawViewWidget* view = DrawingView();
    ASSERT_NE(view, nullptr);
    const Box pane{0, 0, view->viewport()->width(), view->viewport()->height()};

    auto record = [&](RecordingDevice& device) {
        device.Clear();
        view->GetModel()->Paint(device);
    };
    RecordingDevice device;
    record(device);
    int items = 0;
    for (const KsRecordedCall& c : device.Calls()) {
        if (c.name != "MoveTo" && c.name != "LineTo" && c.name != "TextOut")
            continue;
        for (std::size_t i = 0; i + 1 < 2 && i + 1 < c.values.size(); i += 2) {
            ++items;
            EXPECT_GE(c.values[i], pane.left) << c.name << " " << c.text;
            EXPECT_LE(c.values[i], pane.right) << c.name << " " << c.text;
            EXPECT_GE(c.values[i + 1], pane.top) << c.name << " " << c.text;
            EXPECT_LE(c.values[i + 1], pane.bottom) << c.name << " " << c.text;
        }
    }
    EXPECT_GT(items, 0);

    // The −260 kN load's arrow clicked with the select tool: its handles go round its label.
    CLoadFigure* loads = nullptr;
    for (CKsFigure* figure : view->GetModel()->GetFigures())
        if (auto* f = dynamic_cast<CLoadFigure*>(figure))
            loads = f;
    ASSERT_NE(loads, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetBeamAction(KsPalette::select)));
    const float arrow = std::max(260.0f * loads->GetScale(), CLoadFigure::minimumSymbol);
    const KsDevicePoint middle = loads->WorldToView({5000.0f + arrow / 2, loads->GetPointBase()});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(middle.x, middle.y));
    QApplication::processEvents();
    ASSERT_NE(loads->GetCurrentObject(), nullptr) << "the click took the load";
    ASSERT_EQ(loads->GetCurrentObject(), loads->GetSymbol(1));
    // Twice: the handles stand round what the object drew last, measured on this device.
    record(device);
    record(device);
    const KsRecordedCall* label = nullptr;
    int fontHeight = 0, labelFont = 0;
    std::vector<Box> handles;
    for (const KsRecordedCall& c : device.Calls()) {
        if (c.name == "SelectFont" && !c.values.empty())
            fontHeight = std::abs(c.values[0]);
        if (c.name == "TextOut" && (c.text.find("260,0") != std::string::npos || c.text.find("260.0") != std::string::npos))
            label = &c, labelFont = fontHeight;
        // The handles: the tracker's small squares.
        if (c.name == "Rectangle" && c.values.size() == 4 && c.values[2] - c.values[0] <= 6 && c.values[3] - c.values[1] <= 6)
            handles.push_back({c.values[0], c.values[1], c.values[2], c.values[3]});
    }
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(handles.size(), 8u);
    // Drawn centred on its point and standing on it, in the font selected then (the recorder's
    // characters are half the font's height wide).
    ASSERT_GT(labelFont, 0);
    const int width = static_cast<int>(label->text.size()) * (labelFont / 2);
    const Box text{label->values[0] - width / 2, label->values[1] - labelFont, label->values[0] + width / 2,
                   label->values[1]};
    for (const Box& h : handles)
        EXPECT_FALSE(h.Overlaps(text)) << h.left << "," << h.top << " over the label at " << text.left << "," << text.top;
}

// A drawing pane's footer before its view is made, and a run that raises IPE 200 (two spans of 6 000 mm under 20 kN/m: M_Ed ≈ 1.35·20·6²/8 = 121.5 kNm
// against W_pl·f_y = 220.6 cm³·235 MPa = 51.8 kNm) with "Øke tverrsnitt ved behov" ticked: while
// it runs and after it, every pane's footer under a drawing keeps its own height at the pane's
// foot (its labels stood stretched over the whole pane).
TEST_F(LayoutWindowTest, WhileARaiseRunsThePanesFootersKeepTheirHeight)
{
    // A drawing pane shown before its view is made, as while a run remakes the views: the footer
    // stands at its foot at its own height.
    const std::function<QWidget*()> panes[] = {[] { return new CKnuteOpplKBGrafFrame; },
                                               [] { return new CTKombKBSnittGrafFrame; }};
    for (const auto& make : panes) {
        std::unique_ptr<QWidget> pane(make());
        pane->resize(600, 400);
        pane->show();
        QApplication::processEvents();
        auto* footer = pane->findChild<QStatusBar*>();
        ASSERT_NE(footer, nullptr);
        SCOPED_TRACE(pane->objectName().toStdString());
        EXPECT_LE(footer->height(), 2 * footer->sizeHint().height());
        EXPECT_EQ(footer->geometry().bottom(), pane->rect().bottom());
    }
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE200"));
    ASSERT_NO_FATAL_FAILURE(TypeSpans({"6000", "6000"}));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "20"}, {"2", "20"}}, 5));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    Click(tree, FindItem(tree, "Hovedgeometri"));
    QApplication::processEvents();

    std::vector<std::string> stretched;
    int looks = 0;
    auto look = [&] {
        for (QStatusBar* footer : split->findChildren<QStatusBar*>()) {
            if (!footer->isVisible())
                continue;
            ++looks;
            const QWidget* pane = footer->parentWidget();
            if (footer->height() > 2 * footer->sizeHint().height() ||
                footer->geometry().bottom() != pane->contentsRect().bottom())
                stretched.push_back(pane->objectName().toStdString() + " " + std::to_string(footer->height()) +
                                    " px of " + std::to_string(pane->height()));
        }
    };
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, look);
    during.start(0);
    WhenModalShown([](QWidget* modal) {
        auto* dialog = dynamic_cast<CStalBjeBerDial*>(modal);
        ASSERT_NE(dialog, nullptr);
        for (int id : {int(CStalBjeBerDial::idSteel), int(CStalBjeBerDial::idIncrease)})
            if (auto* box = dialog->Control<QCheckBox>(id); !box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    during.stop();
    ASSERT_NE(document->GetCalcState(), 0);
    ASSERT_FALSE(document->GetStaalRoot()->GetRaisedSections().empty());
    QApplication::processEvents();
    look();
    EXPECT_GT(looks, 0);
    EXPECT_TRUE(stretched.empty()) << ::testing::PrintToString(stretched);
}
