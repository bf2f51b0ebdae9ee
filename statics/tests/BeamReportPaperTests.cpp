// The beam's report tables on paper: printed through the report's printer file and replayed on
// the recording device.
#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KnuteOpplKBList.h"
#include "KsPrintFormat.h"
#include "KsUserInterface.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsPrinter.h"
#include "KsReportTables.h"
#include "LasterKBList.h"
#include "RecordingDevice.h"
#include "StaBjeBerRec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {
class BeamPaperTest : public BeamTest {};

std::vector<std::string> replayAll(CTovPrintFile& file)
{
    CKsPrinter printer;
    EXPECT_TRUE(printer.Open(file));
    RecordingDevice device;
    printer.BeginPrinting(device);
    std::vector<std::string> texts;
    for (int p = 1; p <= printer.LastPage() && p < 20; ++p) {
        device.Clear();
        EXPECT_EQ(printer.PrintPage(device, {p, true}), CKsPrinter::PageResult::printed) << "page " << p;
        for (const KsRecordedCall& c : device.Calls("TextOut"))
            texts.push_back(c.text);
    }
    return texts;
}

int count(const std::vector<std::string>& texts, const std::string& text)
{
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}
}

TEST_F(BeamPaperTest, MainGeometryAndLoadCasesPrintEachNodeAndLoadOnce)
{
    AddSpans({6100, 5200, 4300});
    CLastKBRec* loads = AddLoadCase("Nyttelast");
    AddLoad(loads, CEnkLastKsRec::kindPoint, 0, 12, 1234);
    AddLoad(loads, CEnkLastKsRec::kindPoint, 2, 14, 2345);
    root->LoadPrintSettings();
    // No front page, header or footer: the tables alone.
    root->SetFieldInt(0, CKjoringRecord::fieldFlag);

    CTovPrintFile file;
    file.SetRunRecord(root);
    CKsPrintFile::SetIntermediateFileSetting(0, 0);
    ASSERT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
    KsReportTables tables(file);
    auto* nodes = dynamic_cast<CKnuteOpplKBList*>(root->GetList(KsList::nodes));
    auto* cases = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
    ASSERT_TRUE(nodes && cases);
    nodes->PrintMainGeometry(tables, false);
    cases->Print(tables);
    file.Finish();
    const std::vector<std::string> texts = replayAll(file);

    // One row per node: its number in the row-number column, the span on its right by length.
    for (const char* row : {"1", "2", "3", "4"})
        EXPECT_GE(count(texts, row), 1) << row;
    EXPECT_EQ(count(texts, "5"), 0);
    for (const char* length : {"6100", "5200", "4300"})
        EXPECT_EQ(count(texts, length), 1) << length;
    // Every node's freedoms once: four rows, the last without a span on its right.
    EXPECT_EQ(count(texts, "X  X  X  X  _  _"), 4);
    // Each node's support type by its name: all four are simply supported.
    EXPECT_EQ(count(texts, "Fri"), 4);
    // One row per load, each once.
    for (const char* x1 : {"1234", "2345"})
        EXPECT_EQ(count(texts, x1), 1) << x1;
    EXPECT_EQ(count(texts, "Punktlast"), 2);
    // The title once, numbered as a second-level heading under no first-level one.
    EXPECT_EQ(count(texts, "0.1  Hovedgeometri"), 1);
    EXPECT_EQ(count(texts, "Nyttelast"), 0);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("Nyttelast") != std::string::npos; }),
              1);
}

// Two equal 6000 mm spans under 10 kN/m at factor 1: the supports carry 3qL/8 = 22.5 kN at the
// ends and 10qL/8 = 75 kN in the middle. The support-force tables of the combination and of the
// ultimate extremes print each support's row once, with its own reaction.
TEST_F(BeamPaperTest, SupportForcesOfACombinationAndOfTheExtremesReadEachSupportsRecord)
{
    SetModulus(210000.0f);
    AddGeometry(8.356e7f, 6.04e6f, 5380.0f);
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase("Egenlast");
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    CKombKBRec* combination =
        AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    AddCombination(KsCalcType::characteristic, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    // The layout before the run: a change of the root's fields lets the results go.
    root->LoadPrintSettings();
    root->SetFieldInt(0, CKjoringRecord::fieldFlag);
    KsRecordingMessageSink sink;
    int state = 0;
    {
        KsScopedMessageSink scope(&sink);
        auto* settings = dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
        state = settings->Run();
    }
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    ASSERT_NE(state, 0);
    // As the calculation command leaves it: the results are shown only in a calculated document.
    document.SetCalcState(state);
    auto* nodes = dynamic_cast<CKnuteOpplKBList*>(root->GetList(KsList::nodes));
    ASSERT_TRUE(nodes);
    for (int index : {-1, 0}) {
        SCOPED_TRACE(index < 0 ? "the combination's records" : "the ultimate extremes");
        CTovPrintFile file;
        file.SetRunRecord(root);
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        ASSERT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        KsReportTables tables(file);
        bool explanations = false;
        nodes->PrintSupportForces(tables, combination, index, false, explanations);
        file.Finish();
        std::string listing;
        ASSERT_TRUE(KsPrint::Dump(*file.Target(), listing));
        // The largest vertical force column, read as the values printed after each row number.
        std::vector<double> reactions;
        std::istringstream in(listing);
        std::string line;
        bool rowStarted = false;
        int column = 0;
        while (std::getline(in, line)) {
            if (line.rfind("51 TekstVedTab \"", 0) != 0)
                continue;
            const std::string text = line.substr(16, line.find('"', 16) - 16);
            const bool rowNumber = line.size() > 4 && line.substr(line.size() - 4) == " 0 0";
            if (rowNumber && (text == "1" || text == "2" || text == "3")) {
                rowStarted = true;
                column = 0;
                continue;
            }
            if (rowStarted && ++column == 3) {
                std::string value = text;
                std::replace(value.begin(), value.end(), ',', '.');
                reactions.push_back(std::stod(value));
            }
        }
        ASSERT_EQ(reactions.size(), 3u) << listing;
        EXPECT_NEAR(reactions[0], 22.5, 0.05);
        EXPECT_NEAR(reactions[1], 75.0, 0.05);
        EXPECT_NEAR(reactions[2], 22.5, 0.05);
    }
}
