// The page-setup sheet "Utskriftsformat" on a document's run record, offscreen: its pages, the
// template and default buttons, and what reaches the run record on OK and Cancel.
#include "KjoringRecord.h"
#include "KsControls.h"
#include "KsDocument.h"
#include "KsProjectIniFile.h"
#include "KsUserInterface.h"
#include "SideOppsettSheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
enum Page { pageSetup, firstPage, lastPage, header, footer, fonts, blankLines };

class PageSetupSheetTest : public ::testing::Test {
protected:
    PageSetupSheetTest()
    {
        doc.SetRootRecord(run);
        run->CreateSubLists();
        run->LoadPrintSettings();
        run->SetFieldString("Dokument A", CKjoringRecord::fieldDocumentHeader);
        run->SetFieldString("Forside A", CKjoringRecord::fieldDocumentFirstPage);
        run->SetFieldString("Prosjekt A", CKjoringRecord::fieldProjectHeader);
        doc.SetModifiedFlag(false);
        char pattern[] = "/tmp/ks-sheet-XXXXXX";
        dir = mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~PageSetupSheetTest() override
    {
        sheet.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The sheet on the document, shown and active, its first page up.
    void Open()
    {
        sheet = std::make_unique<CSideOppsettSheet>();
        sheet->SetDocument(&doc);
        sheet->AddPages(true);
        sheet->show();
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
        setupPage()->fileDialog = [this](QWidget*, bool) { return QString::fromStdString(filePath); };
    }
    CSideOppsettPage* setupPage() const { return static_cast<CSideOppsettPage*>(sheet->GetPage(pageSetup)); }
    template <class T>
    T* Control(int id) const
    {
        T* control = sheet->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    void Click(int id) { QTest::mouseClick(Control<QAbstractButton>(id), Qt::LeftButton); }
    // On its box: a check box takes only clicks on its box and label.
    static void Tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Typed over the edit's text, as a user types.
    void Type(int id, const char* text)
    {
        QLineEdit* edit = Control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    std::string path(const char* name) const { return dir + "/" + name; }
    static std::string fileText(const std::string& p)
    {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    float Float(int field) const { return run->GetFieldFloat(field); }
    std::string String(int field) const { return run->GetFieldString(field); }

    KsRecordingMessageSink messages;
    KsScopedMessageSink scopedSink{&messages};
    CTovDocument doc;
    CKjoringRecord* run = new CKjoringRecord;
    std::unique_ptr<CSideOppsettSheet> sheet;
    std::string dir, filePath;
};
}

TEST_F(PageSetupSheetTest, SevenPagesInOrderOnTheDocumentsLayout)
{
    run->SetFieldFloat(17.0f, CKjoringRecord::fieldTopMargin);
    Open();
    EXPECT_EQ(sheet->windowTitle(), "Utskriftsformat");
    const char* captions[] = {"Sideoppsett", "Første side", "Siste side", "Topptekst", "Bunntekst", "Skrift", "Blanke linjer"};
    ASSERT_EQ(sheet->GetPageCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(sheet->GetPage(i)->GetTemplateId(), 901 + i);
        EXPECT_EQ(sheet->GetTabs()->tabText(i), QString::fromUtf8(captions[i]));
    }
    double top = 0;
    EXPECT_EQ(Control<QLineEdit>(23014)->maxLength(), 5);
    EXPECT_EQ(Control<QLineEdit>(23009)->maxLength(), 3);
    EXPECT_EQ(Control<QLineEdit>(23027)->maxLength(), 4);
    EXPECT_TRUE(Control<QLineEdit>(23014)->findChild<CKsEdit*>()->GetValue(top));
    EXPECT_DOUBLE_EQ(top, 17.0);
    // The default layout: page frame on (0x10), contents on (0x8), new page at chapter off.
    EXPECT_TRUE(Control<QCheckBox>(23025)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(23013)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(23010)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(23008)->text(), "Side:  ");
    // The fonts and blank lines lists name the report's twelve fonts and seven entries.
    sheet->SetActivePage(fonts);
    ASSERT_EQ(Control<QListWidget>(23088)->count(), 12);
    EXPECT_EQ(Control<QListWidget>(23088)->item(5)->text(), "Kapitteloverskrift nivå 1");
    sheet->SetActivePage(blankLines);
    ASSERT_EQ(Control<QListWidget>(23104)->count(), 7);
    EXPECT_EQ(Control<QListWidget>(23104)->item(6)->text(), "Før tabellkropp");
    EXPECT_EQ(Control<QLineEdit>(23105)->text(), "1");
}

TEST_F(PageSetupSheetTest, LoadedTemplateShowsOnTheHeaderPageAndCancelLeavesTheDocument)
{
    filePath = path("mal.vpk");
    {
        CTovProject project(filePath);
        ASSERT_TRUE(project.Save());
        CProjectIniFile& store = *project.GetStore();
        store.SetTopMargin(33);
        store.SetHeaderText("Malprosjekt");
        // Header: horizontal line before on (off by default), page number off.
        store.SetFlag((CProjectIniFile::defaultFlag | 0x800000) & ~0x10000);
    }
    Open();
    Click(23021);
    double top = 0;
    EXPECT_TRUE(Control<QLineEdit>(23014)->findChild<CKsEdit*>()->GetValue(top));
    EXPECT_DOUBLE_EQ(top, 33.0);
    sheet->SetActivePage(header);
    EXPECT_EQ(Control<QLineEdit>(23060)->text(), "Malprosjekt");
    EXPECT_TRUE(Control<QCheckBox>(23063)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(23065)->isChecked());
    // The document's own heading is no template's.
    EXPECT_EQ(Control<QLineEdit>(23057)->text(), "Dokument A");

    Click(2);
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_FLOAT_EQ(Float(CKjoringRecord::fieldTopMargin), 10.0f);
    EXPECT_EQ(String(CKjoringRecord::fieldProjectHeader), "Prosjekt A");
    EXPECT_EQ(run->GetFieldInt(CKjoringRecord::fieldFlag), CProjectIniFile::defaultFlag);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PageSetupSheetTest, PenWidthEditFollowsTheTwoFrameBoxes)
{
    Open();
    QCheckBox* page = Control<QCheckBox>(23025);
    QCheckBox* figure = Control<QCheckBox>(23026);
    QLineEdit* pen = Control<QLineEdit>(23027);
    const struct {
        bool page, figure, enabled;
    } rows[] = {{true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const auto& row : rows) {
        if (page->isChecked() != row.page)
            Tick(page);
        if (figure->isChecked() != row.figure)
            Tick(figure);
        EXPECT_EQ(pen->isEnabled(), row.enabled) << row.page << row.figure;
    }
    // The state is shown again when the page comes back.
    sheet->SetActivePage(footer);
    sheet->SetActivePage(pageSetup);
    EXPECT_FALSE(pen->isEnabled());
}

TEST_F(PageSetupSheetTest, ChangedBlankLineCountStaysWithTheEntryThatWasSelected)
{
    for (bool focusFirst : {true, false}) {
        SCOPED_TRACE(focusFirst ? "the list takes the focus first" : "the selection moves alone");
        run->GetBlankLine(2)->SetValue(1);
        Open();
        sheet->SetActivePage(blankLines);
        QListWidget* list = Control<QListWidget>(23104);
        list->setCurrentRow(2);
        Type(23105, "5");
        if (focusFirst)
            list->setFocus();
        list->setCurrentRow(4);
        EXPECT_EQ(Control<QLineEdit>(23105)->text(), "1") << "entry 4's count";
        list->setCurrentRow(2);
        EXPECT_EQ(Control<QLineEdit>(23105)->text(), "5");
        Click(1);
        EXPECT_EQ(run->GetBlankLine(2)->GetValue(), 5);
        EXPECT_EQ(run->GetBlankLine(4)->GetValue(), 1);
        EXPECT_EQ(run->GetBlankLine(6)->GetValue(), 0);
    }
}

TEST_F(PageSetupSheetTest, OkWithTheFocusInAMarginEditStoresThatMargin)
{
    Open();
    Type(23016, "35");
    ASSERT_EQ(QApplication::focusWidget(), Control<QLineEdit>(23016));
    sheet->accept();
    EXPECT_FLOAT_EQ(Float(CKjoringRecord::fieldLeftMargin), 35.0f);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(messages.messages.empty());
}

// An unreadable value is said, keeps its old value, and the page can still be left; the values
// after it keep theirs too.
TEST_F(PageSetupSheetTest, AnUnreadableMarginKeepsItsValueAndThePageIsLeft)
{
    Open();
    Type(23014, "12");
    Control<QLineEdit>(23015)->setText("1x");   // pasted, not typed: the keys would be refused
    Type(23016, "44");
    sheet->SetActivePage(header);
    EXPECT_EQ(sheet->GetActivePage(), sheet->GetPage(header));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text.rfind("Kan ikke konvertere \"1x\" til et tall.", 0), 0u) << messages.messages[0].text;
    // A margin beyond its limits is refused with the limits.
    sheet->SetActivePage(pageSetup);
    Type(23017, "1000");
    sheet->accept();
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_NE(messages.messages[1].text.find("Grensene for gyldige verdier er"), std::string::npos);
    EXPECT_FLOAT_EQ(Float(CKjoringRecord::fieldTopMargin), 12.0f);
    EXPECT_FLOAT_EQ(Float(CKjoringRecord::fieldBottomMargin), 10.0f);
    EXPECT_FLOAT_EQ(Float(CKjoringRecord::fieldLeftMargin), 20.0f) << "read after the unreadable one";
    EXPECT_FLOAT_EQ(Float(CKjoringRecord::fieldRightMargin), 10.0f);
}

TEST_F(PageSetupSheetTest, TemplatesAndTheDefaultNeverCarryTheDocumentHeadings)
{
    filePath = path("lagret.vpk");
    Open();
    Type(23014, "42");
    sheet->SetActivePage(firstPage);
    EXPECT_EQ(Control<QPlainTextEdit>(23049)->toPlainText(), "Forside A");
    Control<QPlainTextEdit>(23046)->setPlainText("Linje 1\nLinje 2");
    sheet->SetActivePage(pageSetup);
    Click(23022);
    Click(23020);
    Click(2);
    ASSERT_TRUE(std::filesystem::exists(filePath)) << "a template saved from the sheet stays saved after Cancel";
    const std::string text = fileText(filePath);
    for (const char* heading : {"Dokument A", "Forside A"})
        EXPECT_EQ(text.find(heading), std::string::npos) << heading;
    CProjectIniFile saved(filePath.c_str());
    EXPECT_DOUBLE_EQ(saved.GetTopMargin(), 42.0);
    EXPECT_EQ(saved.GetFirstPageText(), "Linje 1\r\nLinje 2");
    EXPECT_EQ(saved.GetHeaderText(), "Prosjekt A");
    EXPECT_EQ(saved.GetFontCount(), 12);
    EXPECT_DOUBLE_EQ(CProjectIniFile().GetTopMargin(), 42.0) << "the default layout";
    EXPECT_FLOAT_EQ(Float(CKjoringRecord::fieldTopMargin), 10.0f);

    // Loading the template and the default into another document keeps its headings.
    run->SetFieldString("Dokument B", CKjoringRecord::fieldDocumentHeader);
    for (int button : {23021, 23019}) {
        Open();
        Click(button);
        sheet->SetActivePage(header);
        EXPECT_EQ(Control<QLineEdit>(23057)->text(), "Dokument B") << button;
        Click(1);
        EXPECT_FLOAT_EQ(Float(CKjoringRecord::fieldTopMargin), 42.0f) << button;
        EXPECT_EQ(String(CKjoringRecord::fieldDocumentHeader), "Dokument B") << button;
        EXPECT_EQ(String(CKjoringRecord::fieldDocumentFirstPage), "Forside A") << button;
    }
    CProjectIniFile().ResetToDefaults();
}

TEST_F(PageSetupSheetTest, TextEditsFollowTheirBoxesAndSwitchesReachTheRunRecord)
{
    Open();
    sheet->SetActivePage(footer);
    QCheckBox* footerBox = Control<QCheckBox>(23072);
    QLineEdit* footerText = Control<QLineEdit>(23073);
    EXPECT_TRUE(footerBox->isChecked());
    EXPECT_TRUE(footerText->isEnabled());
    Tick(footerBox);
    EXPECT_FALSE(footerText->isEnabled());
    Tick(Control<QCheckBox>(23076));
    sheet->SetActivePage(lastPage);
    Tick(Control<QCheckBox>(23137));
    EXPECT_TRUE(Control<QPlainTextEdit>(23136)->isEnabled());
    Control<QPlainTextEdit>(23136)->setPlainText("Slutt");
    sheet->accept();
    const std::int32_t expected = (CProjectIniFile::defaultFlag & ~0x2000000) | 0x10000000 | 0x8000;
    EXPECT_EQ(run->GetFieldInt(CKjoringRecord::fieldFlag), expected);
    EXPECT_EQ(String(CKjoringRecord::fieldLastPageText), "Slutt");
}

TEST_F(PageSetupSheetTest, FontDialogAndColourButtonChangeTheSelectedFontOnly)
{
    Open();
    sheet->SetActivePage(fonts);
    auto* page = static_cast<CSkriftPage*>(sheet->GetPage(fonts));
    page->fontDialog = [](QWidget*, QFont& font) {
        font.setFamily("DejaVu Serif");
        font.setPointSize(14);
        font.setItalic(true);
        return true;
    };
    page->colourDialog = [](QWidget*, QColor& colour) {
        colour = QColor(0x12, 0x34, 0x56);
        return true;
    };
    Control<QListWidget>(23088)->setCurrentRow(7);
    Click(23090);
    QTest::mouseClick(sheet->findChild<QPushButton*>("colour"), Qt::LeftButton);
    Click(1);
    CSkriftRecord* font = run->GetFont(7);
    KsLogFont logFont;
    int points = 0;
    KsColorRef colour = 0;
    font->GetLogFont(logFont, points, colour);
    EXPECT_EQ(logFont.faceName, "DejaVu Serif");
    EXPECT_EQ(points, 140);
    EXPECT_EQ(logFont.height, -19) << "14 points at 96 per inch";
    EXPECT_EQ(logFont.italic, 1);
    EXPECT_EQ(colour, 0x563412u);
    run->GetFont(6)->GetLogFont(logFont, points, colour);
    EXPECT_EQ(logFont.faceName, "Arial");
    EXPECT_EQ(points, 100);
}
