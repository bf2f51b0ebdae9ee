// The design report on real widgets offscreen: the supports form's lateral-torsional column,
// the design items of the print-content dialog, and the report of the designed two-span beam
// (IPE 300 S355, 40 kN/m, "Plastisk", a fire combination at 500 °C) printed to a PDF file.

#include "VertraWindowFixture.h"
#include "DesignJob.h"

#include "KnuteOpplStlBAlfaView.h"
#include "KombKBRec.h"
#include "KombKsRec.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "KsRecordList.h"
#include "KsIniFile.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsTableWidget.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"
#include "KsViewRegistry.h"
#include "MainFrame.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"
#include "StaalBjelkeKsRec.h"
#include "KsStaalBjelkeTreeCView.h"
#include "StalBjUtsDial.h"
#include "StalBjelkStavElem.h"
#include "TreeViewEx.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the command through the shell and returns what it wrote to standard output. The exit status
// is dropped and a pipe that can't be opened gives an empty string, so a caller notices a failed
// command only by the text it misses.
std::string Command(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at the end of the output, which ends the loop. The buffer has no
        // terminating zero, so the count goes along to append.
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class DesignReportWindowTest : public VertraWindowFixture {
protected:
    void SetUp() override
    {
        // A fatal assertion leaves only the function it stands in. The wrapper makes SetUp stop
        // too, so that the steps below don't run on a document that was never made.
        ASSERT_NO_FATAL_FAILURE(VertraWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewSteelBeam());
        root = document->GetStaalRoot();
        CProLibProfil* ipe300 = Row("IPE300");
        ASSERT_NE(ipe300, nullptr);
        job.Build(root, ipe300, true);
    }
    void TearDown() override
    {
        // The change view is a member and outlives TearDown, so its pointer to the document's node
        // list is cleared before the base class tears down.
        changeView.SetDataSource(nullptr);
        VertraWindowFixture::TearDown();
    }
    void Calculate()
    {
        CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
        // The hook accepts the settings dialog in the user's place. It has to be set before
        // OnCalculate, or the run would wait at the dialog.
        app->SetSteelSettingsHook([](QDialog& dialog) { dialog.accept(); });
        ASSERT_TRUE(document->OnCalculate() & CStalBjUtsRec::designValid);
    }
    // The dialog's item with the text under the parent (any depth below the root without one).
    static KsTreeItem Find(CTreeCtrlEx* tree, const std::string& text, KsTreeItem parent = 0)
    {
        // Depth first in tree order: an item is compared, then all below it, then its next
        // sibling. The first match wins and the parent itself is not compared. A text that may
        // stand under several combinations, such as "Spenninger felt 1", therefore needs its
        // combination as parent.
        for (KsTreeItem item = parent ? tree->GetChildItem(parent) : tree->GetRootItem(); item;
             item = tree->GetNextSiblingItem(item)) {
            if (tree->GetItemText(item) == text)
                return item;
            if (KsTreeItem below = Find(tree, text, item))
                return below;
        }
        return 0;
    }
    // Direct children only, in tree order, so a comparison with a list checks the order as well as
    // the texts.
    static std::vector<std::string> Children(CTreeCtrlEx* tree, KsTreeItem parent)
    {
        std::vector<std::string> texts;
        for (KsTreeItem item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item))
            texts.push_back(tree->GetItemText(item));
        return texts;
    }

    CStaalBjelkeKsRec* root = nullptr;
    vertratest::DesignJob job;
    CKsChangeView changeView;
};
}  // namespace

// Form 201 of a design document: the span table's fifth column is "Llt" in mm, the member's
// lateral-torsional length; a value typed into it is the member's.
TEST_F(DesignReportWindowTest, TheSpanTableTakesTheLateralTorsionalLength)
{
    std::unique_ptr<CKnuteOpplStlBAlfaView> view(
        dynamic_cast<CKnuteOpplStlBAlfaView*>(KsViewRegistry::Create(KsViewClass{"CKnuteOpplStlBAlfaView"}, nullptr)));
    ASSERT_NE(view, nullptr);
    view->SetDocument(document);
    view->resize(640, 360);
    view->show();
    view->OnInitialUpdate();
    // The form gets its nodes through the change view, so the source is set before ShowObject.
    changeView.SetDataSource(root->GetList(KsList::nodes));
    view->ShowObject(&changeView);
    QApplication::processEvents();
    CKsTableWidget* spans = view->GetSpansTable();
    ASSERT_EQ(spans->GetColCount(), 5);
    EXPECT_EQ(spans->GetHeaderText(5), "Llt\nmm");
    EXPECT_EQ(spans->font().pointSize(), 8);
    // The table counts (column, row) from 1 and its model (row, column) from 0: cell (5, 1) here
    // is index (0, 4) on the next line.
    spans->SetActiveCell(5, 1);
    ASSERT_TRUE(spans->Model()->setData(spans->Model()->index(0, 4), QStringLiteral("3000")));
    // Plays the user's move from row 1 down to row 2 of the column; the member's field is read
    // only after it.
    spans->Control().OnLeaveCell(5, 1, 5, 2);
    EXPECT_FLOAT_EQ(job.Member(0)->GetFieldFloat(CStalStavKsElem::fieldLLT), 3000.0f);
    EXPECT_EQ(spans->GetCellText(5, 1), "3000");
}

// Done means: the design items of dialog 221 chosen with the user's clicks, the report printed to
// a PDF file in which pdftotext finds the design part.
TEST_F(DesignReportWindowTest, TheDesignReportPrintsToAPdfFile)
{
    // The names are set before the dialog is built, because its items are looked up below as
    // "Kombinasjon: " followed by the name.
    job.uls->SetFieldString("Brudd", CKombKsRec::fieldName);
    job.fire->SetFieldString("Brann", CKombKsRec::fieldName);
    // A serviceability combination gets no design items.
    job.beam.AddCombination(KsCalcType::characteristic, {{job.load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})
        ->SetFieldString("Bruks", CKombKsRec::fieldName);
    Calculate();
    {
        CStalBjUtsDial dialog(document, frame);
        dialog.show();
        QApplication::processEvents();
        CTreeCtrlEx* tree = dialog.GetTree();
        const KsTreeItem utilisations = Find(tree, "Utnyttelser");
        ASSERT_NE(utilisations, 0u);
        EXPECT_EQ(tree->GetParentItem(utilisations), tree->GetRootItem());
        // It shows the program tree's pictures 3 and, selected, 5.
        const std::vector<QIcon> images = CKsStaalBjelkeTreeCView::MakeImages();
        // QIcon has no equality operator, so the icons are compared as images drawn at 16 pixels.
        const auto picture = [tree](KsTreeItem item) {
            const QVariant shown = tree->GetModel()->data(tree->GetModel()->IndexOf(item), Qt::DecorationRole);
            return qvariant_cast<QIcon>(shown).pixmap(16).toImage();
        };
        EXPECT_EQ(picture(utilisations), images[3].pixmap(16).toImage());
        tree->SelectItem(utilisations);
        EXPECT_EQ(picture(utilisations), images[5].pixmap(16).toImage());
        EXPECT_EQ(Children(tree, utilisations),
                  (std::vector<std::string>{"Kombinasjon: Brudd", "Kombinasjon: Brann"}));
        const KsTreeItem uls = Find(tree, "Kombinasjon: Brudd", utilisations);
        EXPECT_EQ(Children(tree, uls),
                  (std::vector<std::string>{"Kurver for utnyttelse", "Knekking om svak akse", "Knekking om sterk akse",
                                            "Torsjonsknekking", "Vipping", "Interaksjon", "Plateknekking",
                                            "Spenninger felt 1", "Spenninger felt 2"}));
        // Each level on the way down is ticked along with the two leaves, which are searched under
        // "Brudd" only. "Brann" stays unticked, and the last check of the test rests on that.
        for (KsTreeItem item : {utilisations, uls, Find(tree, "Kurver for utnyttelse", uls),
                                Find(tree, "Spenninger felt 1", uls)})
            tree->SetItemCheck(item, true);
        // click() runs the connected slots before it returns, so the choice can be read from the
        // root once the dialog is gone.
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    }
    CStalBjUtsRec* print = dynamic_cast<CStalBjUtsRec*>(root->GetPrintSelection());
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->GetFieldInt(CStalBjUtsRec::fieldUtilisations), 1);

    const QString out = QStringLiteral(KS_SCREENSHOT_DIR "/../output");
    QDir().mkpath(out);
    const QString path = out + "/vertra-design-report.pdf";
    // A file left by an earlier run could otherwise satisfy the text checks.
    QFile::remove(path);
    CKsPrintView printView(frame);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_GT(printView.PrintOn(printer, document, false), 0);
    // The "-" sends pdftotext's text to standard output, where Command reads it.
    const std::string text = Command("pdftotext '" + path.toStdString() + "' - 2>/dev/null");
    // These also guard the check after the loop: an empty text would pass that one but fails here.
    for (const char* wanted : {"Maksimale utnyttelser", "Dimensjonering for kombinasjon: Brudd",
                               "Grafisk presentasjon av utnyttelser", "Spenninger", "Feltnummer: 1"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    // The fire combination was calculated and offered in the dialog, so its absence shows that the
    // report follows the ticks.
    EXPECT_EQ(text.find("Dimensjonering for kombinasjon: Brann"), std::string::npos);
}
