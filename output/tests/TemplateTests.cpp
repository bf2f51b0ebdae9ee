// Layout templates (".vpk") and the layout being edited, saved and loaded headless.
#include "KjoringRecord.h"
#include "KsDocument.h"
#include "KsProjectIniFile.h"
#include "KsSideOppsett.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-template-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const char* name) const { return dir + "/" + name; }
    static std::string fileText(const std::string& p)
    {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The layout of a new document: twelve fonts, seven blank-line entries.
    static CKsSideOppsettInfo documentLayout()
    {
        CTovDocument doc;
        auto* run = new CKjoringRecord;
        doc.SetRootRecord(run);
        run->CreateSubLists();
        run->LoadPrintSettings();
        CKsSideOppsettInfo info;
        info.LoadFromDocument(*run);
        return info;
    }
    // The lines of a section of an ini text.
    static std::string section(const std::string& text, const std::string& name)
    {
        const auto at = text.find("[" + name + "]");
        if (at == std::string::npos)
            return {};
        const auto end = text.find("\n[", at + 1);
        return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    std::string dir;
};
}

TEST_F(TemplateTest, ASavedTemplateHasFullCountsAndNoDocumentHeading)
{
    CKsSideOppsettInfo info = documentLayout();
    ASSERT_EQ(info.fonts.size(), 12u);
    // An edited layout with fewer entries than a template holds.
    info.fonts.resize(3);
    info.blankLines.resize(2);
    info.blankLines[1] = 4;
    info.headerDocument = "Dokumentoverskrift";
    info.firstPageDocument = "Forsidens dokumentoverskrift";
    info.headerProject = "Prosjekt";
    {
        CTovProject project(path("mal.vpk"));
        EXPECT_EQ(project.GetTitle(), "mal");
        ASSERT_TRUE(project.Save());
        info.StoreToIni(*project.GetStore());
    }
    const std::string text = fileText(path("mal.vpk"));
    const std::string fonts = section(text, "Fonts"), blanks = section(text, "BlankLines");
    EXPECT_NE(fonts.find("Count=12"), std::string::npos) << fonts;
    EXPECT_NE(blanks.find("Count=7"), std::string::npos) << blanks;
    EXPECT_EQ(text.find("Dokumentoverskrift"), std::string::npos);
    EXPECT_EQ(text.find("Forsidens"), std::string::npos);
    CProjectIniFile store(path("mal.vpk").c_str());
    EXPECT_EQ(store.GetHeaderText(), "Prosjekt");
    EXPECT_EQ(store.GetBlankLines(1), 4);
    // Not overwritten: the defaults the reset wrote.
    EXPECT_EQ(store.GetBlankLines(6), CProjectIniFile::GetDefaultBlankLines(6));
    KsLogFont font, expected;
    int size = 0, expectedSize = 0;
    KsColorRef colour = 1, expectedColour = 0;
    CProjectIniFile::GetDefaultFont(11, expected, expectedSize, expectedColour);
    ASSERT_TRUE(store.GetFont(11, font, size, colour));
    EXPECT_EQ(CProjectIniFile::FormatFont(font, size, colour),
              CProjectIniFile::FormatFont(expected, expectedSize, expectedColour));
}

TEST_F(TemplateTest, DamagedCountsReadOnlyTheEntriesHeld)
{
    struct Row {
        const char* name;
        int count;
        bool read;
    } rows[] = {{"Count=99", 99, true}, {"Count=-1", -1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            CProjectIniFile store(path("tall.vpk").c_str());
            store.ResetToDefaults();
            KsLogFont f;
            f.faceName = "Courier New";
            store.SetFont(0, f, 120, 0);
            store.SetBlankLines(0, 3);
            store.SetFontCount(row.count);
            store.SetBlankLineCount(row.count);
        }
        CKsSideOppsettInfo info = documentLayout();
        CProjectIniFile store(path("tall.vpk").c_str());
        info.LoadFromIni(store);
        EXPECT_EQ(info.fonts.size(), 12u);
        EXPECT_EQ(info.blankLines.size(), 7u);
        EXPECT_EQ(info.fonts[0].font.faceName == "Courier New", row.read);
        EXPECT_EQ(info.blankLines[0] == 3, row.read);
    }
}

TEST_F(TemplateTest, DocumentHeadingsSurviveATemplateLoad)
{
    {
        CTovProject project(path("mal.vpk"));
        project.Save();
    }
    CKsSideOppsettInfo info = documentLayout();
    info.headerDocument = "Topptekstens overskrift";
    info.firstPageDocument = "Forsidens overskrift";
    info.headerProject = "før";
    CProjectIniFile store(path("mal.vpk").c_str());
    info.LoadFromIni(store);
    EXPECT_EQ(info.headerDocument, "Topptekstens overskrift");
    EXPECT_EQ(info.firstPageDocument, "Forsidens overskrift");
    EXPECT_EQ(info.headerProject, "");
}

TEST_F(TemplateTest, LineFeedTextStoresItsLines)
{
    CKsSideOppsettInfo info = documentLayout();
    info.firstPageProject = "a\nb";
    info.lastPageText = "c";
    CProjectIniFile store(path("linjer.vpk").c_str());
    info.StoreToIni(store);
    EXPECT_EQ(store.GetInt("FirstPageText", "Count", 0), 2);
    EXPECT_EQ(store.GetFirstPageText(), "a\r\nb");
    EXPECT_EQ(store.GetLastPageText(), "c");
}
