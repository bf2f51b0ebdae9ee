#pragma once

// The continuous-beam document the statics tests build on: the beam's own root, made as File New
// makes it, and the few edits the tests build their beams with.

#include "KnuteOpplKBElem.h"
#include "KombKBRec.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKBRec.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

// An edit as a view makes it: checked before and after the store.
constexpr unsigned viewEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

// Gives the document a new beam root (the beam's own class unless one is given) with its lists,
// defaults, material and first node, and model id 1; returns the root.
CStatBjelkKsRec* StartBeamDocument(CTovDocument& document, CStatBjelkKsRec* root = nullptr);

// One entry of a combination: its load case, kind (CEnkKombKsRec::kind...) and factors.
struct BeamEntry {
    CKsRecord* loadCase;
    int kind;
    float gammaMax, gammaMin, psi;
};
CKsRecord* AddEntry(CKombKBRec* combination, const BeamEntry& entry);

// The value of the load case's one load when it lies on the span (kN/m for a uniform load); -1
// when there is not exactly one or it lies elsewhere.
double SingleLoadOn(CLastKBRec* loadCase, CKsRecord* span);

// Edits of a beam root, as the tests make them; lengths and abscissae in mm.
class BeamModel {
public:
    // A span appended with its length typed in a view, so its end node follows.
    CStavKsElem* AppendSpan(float length);
    void AddSpans(std::initializer_list<float> lengths);
    CStavKsElem* Span(int i);
    CKnuteOpplKBElem* Node(int j);
    // The support type of node j (CKnuteOpplKBElem::fixed, ...), typed in a view.
    void SetSupport(int j, int type);

    // The modulus of the beam's first material (made if there is none), N/mm².
    void SetModulus(float modulus);
    CKsRecord* AddGeometry();
    // A geometry with I and Iz in mm⁴ and the area in mm².
    CKsRecord* AddGeometry(float I, float Iz, float area);

    CLastKBRec* AddLoadCase();
    CLastKBRec* AddLoadCase(const std::string& name);
    // A load of the kind (CEnkLastKsRec::kind...) on span `span`: value in kN/m, kN or kNm, x1 in mm;
    // the direction is stored only when not 0.
    CKsRecord* AddLoad(CLastKBRec* loadCase, int kind, int span, float value, float x1 = 0.0f, int direction = 0);
    // A combination of the calculation type (KsCalcType::...) with its entries.
    CKombKBRec* AddCombination(int type, const std::vector<BeamEntry>& entries);

    // Every field of the records of the root's lists and of their child lists, one line a record,
    // for comparing a model before and after an operation; a missing list counts -1.
    std::string DescribeLists(std::initializer_list<int> lists, std::initializer_list<int> children);

    CStatBjelkKsRec* root = nullptr;
};

// The span-wise variable load cases of a random beam: "Q0" and on, 1 to 3 of them (office, snow,
// storage; the first dominant, the others by chance), loading at most `budget` of the beam's spans
// between them, each loaded span's loads placed by load(case, span). The cases in order.
std::vector<CLastKBRec*> AddRandomSpanwiseCases(BeamModel& beam, std::mt19937& rng, int spans, int budget,
                                                const std::function<void(CLastKBRec*, int)>& load);
// Every entry of the list's combinations that takes one of the cases takes it span by span.
void MakeEntriesSpanwise(CKsRecordList* combinations, const std::vector<CLastKBRec*>& cases);

// Every field of every record under the root, one line a record named by its place in the tree,
// with references by the place of their target and the tables an end-force or stiffness record
// keeps beside its fields: two documents of equal records describe alike, whatever the order in
// which their records were made.
std::string DescribeDocumentTree(CKsRecord* root);
// The first line in which two descriptions differ, as each has it; empty when they are alike.
std::string FirstDifferentLine(const std::string& first, const std::string& second);

// A new beam document for each test.
class BeamTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override;
    void TearDown() override;

    CTovDocument document;
};
