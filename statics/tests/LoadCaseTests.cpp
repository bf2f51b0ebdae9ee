// Load cases of the continuous beam: loads by kind, the computed self-weight, result sections at
// the loads, and the analysis copy that places scaled loads on the elements.

#include "BeamFixture.h"
#include "EgenLastKBRec.h"
#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "JevnLastKBRec.h"
#include "KnuteKsElem.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsTverrElem.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "LastKopiKBRec.h"
#include "LasterKBList.h"
#include "MomentLastKBRec.h"
#include "NormalLastKBRec.h"
#include "PunktLastKBRec.h"
#include "ResultRecords.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TrapesLastKBRec.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
using Load = CEnkLastKsRec;

// Keeps what the loads add: the axial column of the end-force table, and the start axial loads.
class CRecordingEndForces : public CKsEndKreftRec {
public:
    // The three overrides replace the base's handling without calling it, so the base's own table
    // gets nothing from the loads and a test reads the counters here instead.
    void ResetResult() override { axial = 0, startAxialCalls = 0, tables = 0; }
    void AddForceTable(int, const CKsMatrise& table) override
    {
        // Both rows, one for each element end, go into one sum. The result does not depend on how
        // an axial load is shared between the ends, and a load applied twice shows as double the
        // value.
        axial += table.At(0, Load::colAxial) + table.At(1, Load::colAxial);
        ++tables;
    }
    // The value is dropped and the calls are counted, since the test asks how often a start load
    // is set and not how large it is.
    void SetStartAxialLoad(float) override { ++startAxialCalls; }
    double axial = 0;
    int startAxialCalls = 0, tables = 0;
};

// Fixture for load cases on a beam root. Its helpers build the two sides of the analysis: load
// cases with loads on spans, and the node, element and load copies that a run would otherwise
// make.
class LoadCaseTest : public BeamTest {
protected:
    void SetUp() override
    {
        // The base's set-up has to come first, because the next line already reads root.
        BeamTest::SetUp();
        loadCases = dynamic_cast<CLasterKBList*>(root->GetList(KsList::loadCases));
        ASSERT_NE(loadCases, nullptr);
    }
    CLastKBRec* AddCase(const std::string& name) { return AddLoadCase(name); }
    // On any span record, element copies too, with its extent and end value; an axial load along x.
    Load* AddLoad(CLastKBRec* loadCase, int kind, CKsRecord* span, float x1, float extent, float q1, float q2 = 0)
    {
        // The kind picks the record's class in the list's factory, so it must be given at
        // creation. This overload also hides the base fixture's AddLoad, which takes a span index,
        // so a span record has to be passed here.
        CKsRecordList* loads = loadCase->GetLoads();
        auto* load = dynamic_cast<Load*>(CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(kind, 0))));
        load->SetFieldRecord(span, Load::fieldSpan);
        // Other kinds keep the direction their record was made with; an axial load needs x set
        // explicitly.
        if (kind == Load::kindAxial)
            load->SetFieldInt(Load::directionX, Load::fieldDirection);
        load->SetFieldFloat(x1, Load::fieldX1);
        load->SetFieldFloat(extent, Load::fieldExtent);
        load->SetFieldFloat(q1, Load::fieldValue);
        load->SetFieldFloat(q2, Load::fieldValue2);
        return load;
    }
    // Element copies between the abscissae (mm), on node copies, as a run makes them.
    std::vector<CStavKsElem*> MakeElements(const std::vector<float>& xs)
    {
        // Both lists are emptied first, so elements from an earlier call are no longer part of the
        // model and must not be used after a new call.
        CKsRecordList* nodes = root->GetList(KsList::nodeCopies);
        CKsRecordList* elements = root->GetList(KsList::elementCopies);
        nodes->RemoveAll();
        elements->RemoveAll();
        std::vector<CKsRecord*> made;
        for (float x : xs) {
            CKsRecord* node = CKsRecordList::GetAt(nodes->AddTail(new CKnuteOpplElem));
            node->SetFieldFloat(x, CKnuteKsElem::fieldX);
            made.push_back(node);
        }
        std::vector<CStavKsElem*> result;
        // n abscissae give n − 1 elements: {0, 2000, 6000} makes lengths 2000 and 4000. Writing
        // the test as i + 1 < size keeps an empty list from wrapping the unsigned count. The
        // abscissae must ascend, or a length comes out negative.
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            auto* element = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(elements->AddTail(new CStavKsElem)));
            element->SetFieldFloat(xs[i + 1] - xs[i], CStavKsElem::fieldLength);
            // Neighbours share a node: made[i + 1] ends this element and starts the next, so the
            // boundary has a single abscissa.
            element->SetFieldRecord(made[i], CStavKsElem::fieldStartNode);
            element->SetFieldRecord(made[i + 1], CStavKsElem::fieldEndNode);
            result.push_back(element);
        }
        return result;
    }
    CLastKopiKBRec* NewCopy()
    {
        CKsRecordList* copies = root->GetList(KsList::loadCopies);
        // Passing null makes the list create the record through its own factory, and the cast then
        // checks its class. The list holds the record, so callers must not delete it.
        return dynamic_cast<CLastKopiKBRec*>(CKsRecordList::GetAt(copies->AddTail(nullptr)));
    }

    CLasterKBList* loadCases = nullptr;
};
}

TEST_F(LoadCaseTest, RootFactoryAndLoadCaseFactoryMakeTheBeamsClasses)
{
    // CreateListRecord makes a record without adding it to the list, so the caller owns it and the
    // unique_ptr frees it.
    std::unique_ptr<CKsRecord> made(root->GetList(KsList::loadCases)->CreateListRecord(-1, -1));
    EXPECT_NE(dynamic_cast<CLastKBRec*>(made.get()), nullptr);
    EXPECT_NE(dynamic_cast<CLastKopiKBRec*>(NewCopy()), nullptr);
    CLastKBRec* loadCase = AddCase("L1");
    EXPECT_EQ(loadCase->GetFieldInt(CLastKBRec::fieldCategory), 0);
    struct Row {
        const char* name;
        int kind;
        const KsRuntimeClass* expected;
    } rows[] = {
        {"uniform", 0, KS_RUNTIME_CLASS(CJevnLastKBRec)},    {"point", 1, KS_RUNTIME_CLASS(CPunktLastKBRec)},
        {"moment", 2, KS_RUNTIME_CLASS(CMomentLastKBRec)},   {"trapezoid", 3, KS_RUNTIME_CLASS(CTrapesLastKBRec)},
        {"unused 4", 4, KS_RUNTIME_CLASS(CJevnLastKBRec)},   {"unused 5", 5, KS_RUNTIME_CLASS(CJevnLastKBRec)},
        {"axial", 6, KS_RUNTIME_CLASS(CNormalLastKBRec)},    {"unknown", 9, KS_RUNTIME_CLASS(CJevnLastKBRec)},
    };
    // Kinds without a class of their own (4, 5 and 9 here) fall back to the uniform load, so an
    // unexpected kind value still yields a usable record and not null.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (CKsRecordList* list : {loadCase->GetLoads(), loadCase->GetSplitLoads()}) {
            std::unique_ptr<CKsRecord> made(list->CreateListRecord(row.kind, Load::fieldKind));
            ASSERT_NE(made, nullptr);
            // Comparing the runtime class demands the exact class; a dynamic_cast would also
            // accept a derived one.
            EXPECT_EQ(made->GetRuntimeClass(), row.expected);
        }
    }
}

TEST_F(LoadCaseTest, TypedDuplicateNameIsRefusedAndAProgramsDuplicateIsKept)
{
    AddCase("Snø");
    CLastKBRec* second = AddCase("Vind");
    KsRecordingMessageSink messages;
    // Declared after the recorder it points to, so it is destroyed before it.
    KsScopedMessageSink scope(&messages);
    // As an edit from a view the duplicate is rejected with one message and the old name stays.
    second->ChangeFieldString("Snø", viewEdit, nullptr, CLastKsRec::fieldName);
    EXPECT_EQ(second->GetName(), "Vind");
    EXPECT_EQ(messages.messages.size(), 1u);
    // The same change with checkAfter is kept, yet still reported: the recorder is not cleared in
    // between, so the count goes from 1 to 2.
    second->ChangeFieldString("Snø", KsChange::checkAfter, nullptr, CLastKsRec::fieldName);
    EXPECT_EQ(second->GetName(), "Snø");
    EXPECT_EQ(messages.messages.size(), 2u);
}

// IPE 300: A = 53.81 cm² (section tables); steel ρ = 7850 kg/m³, g taken as 10 m/s² on the safe
// side: q = 5381e-6 m² · 7850 · 10 = 422.4 N/m = 0.4224 kN/m, to 5e-5 kN/m (the table's rounding).
TEST_F(LoadCaseTest, SelfWeightCaseFromAreaAndDensityComesAndGoesWithUndo)
{
    CKsRecord* geometry = CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
    geometry->SetFieldFloat(5381.0f, CTGeomKsRec::fieldArea);
    root->GetMaterialRecord()->SetFieldFloat(7850.0f, CGenMatKsRec::fieldDensity);
    CStavKsElem* span = AppendSpan(6000.0f);
    // An ordinary case stands in the list first, so the search below has to tell the self-weight
    // case from it.
    AddCase("Nyttelast");
    CKsUndoList* undo = document.GetUndoList();
    ASSERT_NE(undo, nullptr);
    // Taken after the set-up, so the difference below belongs to the self-weight calls alone. It
    // must be one step in total: the refused second call may not add another.
    const int undoCount = undo->GetUndoCount();

    ASSERT_TRUE(loadCases->AddSelfWeightCase());
    EXPECT_FALSE(loadCases->AddSelfWeightCase()) << "only one";
    CEgenLastKBRec* selfWeight = loadCases->FindSelfWeightCase();
    ASSERT_NE(selfWeight, nullptr);
    EXPECT_EQ(selfWeight->GetName(), "Beregnet egenvekt");
    ASSERT_EQ(selfWeight->GetLoads()->GetCount(), 1);
    auto* load = dynamic_cast<CJevnLastKBRec*>(selfWeight->GetLoads()->GetRecord(0));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetSpan(), span);
    EXPECT_NEAR(load->GetValue(), 0.4224, 5e-5);
    EXPECT_EQ(undo->GetUndoCount(), undoCount + 1);

    // A second span gets its own load.
    AppendSpan(4000.0f);
    // Nothing here adds the load by hand; appending the span must extend the existing self-weight
    // case.
    EXPECT_EQ(selfWeight->GetLoads()->GetCount(), 2);

    EXPECT_TRUE(loadCases->RemoveSelfWeightCase());
    EXPECT_FALSE(loadCases->HasSelfWeightCase());
    undo->Undo();
    EXPECT_TRUE(loadCases->HasSelfWeightCase());
    // The list of deleted records is global, so it is emptied before another test runs.
    g_DeletedRecords.DeleteAll();
}

TEST_F(LoadCaseTest, SelfWeightWithoutADensityLeavesNothingBehind)
{
    CKsRecord* geometry = CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
    geometry->SetFieldFloat(5381.0f, CTGeomKsRec::fieldArea);
    root->GetMaterialRecord()->SetFieldFloat(0.0f, CGenMatKsRec::fieldDensity);
    AppendSpan(6000.0f);
    CKsUndoList* undo = document.GetUndoList();
    const int undoCount = undo->GetUndoCount();
    // A density of 0 gives a load of 0 kN/m, so the call must fail as a whole: no empty case in
    // the list and no undo step for a change that did not happen.
    EXPECT_FALSE(loadCases->AddSelfWeightCase());
    EXPECT_FALSE(loadCases->HasSelfWeightCase());
    EXPECT_EQ(loadCases->GetCount(), 0);
    EXPECT_EQ(undo->GetUndoCount(), undoCount);
    g_DeletedRecords.DeleteAll();
}

// The end sections stay at 0 and at the span length when loads sit at or near the ends; a load
// inside is bracketed 0.3 mm either side.
TEST_F(LoadCaseTest, LoadSectionsKeepTheSpansEndSections)
{
    CKsRecord* geometry = CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
    geometry->SetFieldFloat(5381.0f, CTGeomKsRec::fieldArea);
    CStavKsElem* span = AppendSpan(4000.0f);
    CLastKBRec* loadCase = AddCase("Punkt");
    AddLoad(loadCase, Load::kindPoint, span, 0.0f, 0, 10);
    // Bracketing 0.2 by 0.3 mm would put a section at −0.1, before the span; the axial load at
    // 3999.9 would likewise give 4000.2, past its end.
    AddLoad(loadCase, Load::kindMoment, span, 0.2f, 0, 10);
    AddLoad(loadCase, Load::kindPoint, span, 4000.0f, 0, 10);
    AddLoad(loadCase, Load::kindAxial, span, 3999.9f, 0, 10);
    AddLoad(loadCase, Load::kindPoint, span, 1500.0f, 0, 10);
    // The loads must be in place before this call, since it sets the sections around them.
    span->Subdivide(1000.0f);
    CKsRecordList* sections = span->GetList(KsList::sections);
    ASSERT_GT(sections->GetCount(), 2);
    std::vector<float> xs;
    for (int i = 0; i < sections->GetCount(); ++i)
        xs.push_back(sections->GetRecord(i)->GetFieldFloat(CKsTverrElem::fieldPosition));
    // Compared exactly: a tolerance could let a bracket section near the end pass for the end
    // section.
    EXPECT_EQ(xs.front(), 0.0f);
    EXPECT_EQ(xs.back(), 4000.0f);
    for (float x : xs) {
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 4000.0f);
    }
    // The 0.01 mm tolerance is far below the 0.3 mm offset, so a section at 1500 itself cannot
    // count as either bracket.
    auto has = [&](float x) {
        for (float s : xs)
            if (std::fabs(s - x) < 0.01f)
                return true;
        return false;
    };
    EXPECT_TRUE(has(1499.7f));
    EXPECT_TRUE(has(1500.3f));
}

TEST_F(LoadCaseTest, ScaledLoadsArePlacedOnTheElementsTheyCover)
{
    // One expected load on an element copy. Its x1 runs from the element's start, not the span's:
    // the point at 2500 lies 2500 − 2000 = 500 into the second element.
    struct Part {
        int element;
        float x1, extent, q1, q2;
    };
    struct Row {
        const char* name;
        std::vector<float> elements;  // abscissae, mm
        int kind;
        float x1, extent, q1, q2, factor;
        std::vector<Part> parts;
    } rows[] = {
        {"factor 0 adds nothing", {0, 2000, 4000, 6000}, 0, 0, 0, 10, 0, 0.0f, {}},
        // 1.35 × 10 = 13.5 kN/m on each third.
        {"uniform over three elements, its unused start ignored",
         {0, 2000, 4000, 6000}, 0, 3000, 0, 10, 0, 1.35f,
         {{0, 0, 0, 13.5f, 0}, {1, 0, 0, 13.5f, 0}, {2, 0, 0, 13.5f, 0}}},
        // 0 → 10 over 6000 on two halves: 0 → 5 and 5 → 10, times 1.35.
        {"trapezoid over two elements", {0, 3000, 6000}, 3, 0, 6000, 0, 10, 1.35f,
         {{0, 0, 3000, 0, 6.75f}, {1, 0, 3000, 6.75f, 13.5f}}},
        {"point inside the second element", {0, 2000, 6000}, 1, 2500, 0, 10, 0, 1.0f, {{1, 500, 0, 10, 0}}},
        {"point at an inner boundary goes left", {0, 2000, 6000}, 1, 2000, 0, 10, 0, 1.0f,
         {{0, 2000, 0, 10, 0}}},
        {"point at the span start goes to the first element", {0, 2000, 6000}, 1, 0, 0, 10, 0, 1.0f,
         {{0, 0, 0, 10, 0}}},
    };
    // One span serves all rows, so each row's abscissae must run from 0 to its length of 6000.
    CStavKsElem* span = AppendSpan(6000.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CStavKsElem*> elements = MakeElements(row.elements);
        // A new case for each row keeps the loads of earlier rows out of this copy.
        CLastKBRec* loadCase = AddCase(row.name);
        AddLoad(loadCase, row.kind, span, row.x1, row.extent, row.q1, row.q2);
        CLastKopiKBRec* copy = NewCopy();
        // Starts at −1 so that a count the call never sets cannot pass for the 0 expected with
        // factor 0.
        int count = -1;
        bool axial = false;
        EXPECT_TRUE(copy->AddScaledLoads(root, loadCase, row.factor, count, axial));
        EXPECT_FALSE(axial);
        ASSERT_EQ(count, static_cast<int>(row.parts.size()));
        ASSERT_EQ(copy->GetLoads()->GetCount(), count);
        for (std::size_t i = 0; i < row.parts.size(); ++i) {
            SCOPED_TRACE(i);
            const Part& want = row.parts[i];
            auto* part = dynamic_cast<Load*>(copy->GetLoads()->GetRecord(static_cast<int>(i)));
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->GetKind(), row.kind);
            // The placed load refers to the element copy, no longer to the span its source load
            // stands on.
            EXPECT_EQ(part->GetSpan(), elements[static_cast<std::size_t>(want.element)]);
            EXPECT_NEAR(part->GetX1(), want.x1, 1e-3);
            EXPECT_NEAR(part->GetValue(), want.q1, 1e-5);
            // Extent and end value are compared for the trapezoid alone; in the other rows these
            // columns are not checked.
            if (row.kind == Load::kindTrapezoid) {
                EXPECT_NEAR(part->GetExtent(), want.extent, 1e-3);
                EXPECT_NEAR(part->GetValue2(), want.q2, 1e-5);
            }
        }
        // Taking off as many loads as were added must leave the copy empty, and a count of 0 must
        // succeed as well.
        EXPECT_TRUE(copy->RemoveLastLoads(count));
        EXPECT_EQ(copy->GetLoads()->GetCount(), 0);
    }
}

// An axial load of 20 kN at an element start enters once: −20000 N in the axial column and one
// start axial load, however the normal-force and the other loads' passes follow each other.
TEST_F(LoadCaseTest, AxialLoadsAreAppliedOnce)
{
    std::vector<CStavKsElem*> elements = MakeElements({0, 3000});
    CLastKopiKBRec* copy = NewCopy();
    // Loads go straight onto the copy with an element as their span, the form AddScaledLoads
    // leaves them in.
    AddLoad(copy, Load::kindAxial, elements[0], 0, 0, 20);
    AddLoad(copy, Load::kindUniform, elements[0], 0, 0, 5);
    auto* record = new CRecordingEndForces;
    // The element's list takes over the record; the local pointer is kept to read the counters
    // afterwards.
    elements[0]->GetList(KsList::endForces)->AddTail(record);
    // Ties the record to this load copy, as an element can hold end forces for several.
    record->SetFieldRecord(copy, CKsResultRefRec::fieldSource);

    ASSERT_TRUE(copy->ApplyNormalForces());
    ASSERT_TRUE(copy->ApplyLoads());
    // 20 kN becomes −20000 N. If both passes applied the load the sum would be −40000, and the
    // uniform load must add nothing to this column.
    EXPECT_EQ(record->axial, -20000.0);
    EXPECT_EQ(record->startAxialCalls, 1);
    EXPECT_EQ(record->tables, 2) << "the axial load once, the uniform load once";
}
