// The beam's report tables on paper: printed through the report's printer file and replayed on
// the recording device.
#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KnuteOpplKBList.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsPrinter.h"
#include "KsReportTables.h"
#include "LasterKBList.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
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
