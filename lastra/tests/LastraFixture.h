#pragma once

// A beam document of the beam program, calculated through the document's calculation command
// with the plane beam's analysis installed: E 210000 N/mm², I 8.356e7 mm⁴, support widths 300 mm,
// no self-weight.

#include "BeamFixture.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "LastraRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace lastra::test {

constexpr float modulus = 210000.0f;
constexpr float secondMoment = 8.356e7f;
constexpr double EI = double(modulus) * double(secondMoment);

// The beam document's calculation: the settings record's run answers the new state, which
// replaces the old one.
class CalcDocument : public CTovDocument {
public:
    int RunCalculation() override;
};

// The analysis installed for the test's life, the running program the beam program.
class LastraTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override;
    void TearDown() override;

    // A beam of spans with the test's material and section.
    void MakeBeam(std::initializer_list<float> lengths);
    int Calculate() { return doc->OnCalculate(); }
    // A new document in place of the test's (for a table of beams).
    void Restart();

    CKsTverrElem* SectionAt(int span, float x);
    // Field of the section's record for the load case or combination in the list.
    float SectionValue(int span, float x, int listId, CKsRecord* source, int field);
    float NodeValue(int node, int listId, CKsRecord* source, int field);
    float NodeExtreme(int node, int listId, int index, int field);
    CFeltKreftKBRec* SpanSummary(int span, CKsRecord* combination);
    CStaBjeBerRec* Settings();

    // The texts of the messages shown, as their string ids where known.
    std::vector<int> ShownIds();

    std::unique_ptr<CalcDocument> doc = std::make_unique<CalcDocument>();
    KsRecordingMessageSink sink;
    KsMessageSink* previousSink = nullptr;
    int savedModule = 0;
};

}  // namespace lastra::test
