/*
 * Checks the factors a CTekKjoringRec answers under each annex code, then its field table, its
 * creation by class name, its prompt, and two float comparisons. Most tests walk a table of rows
 * whose name goes to SCOPED_TRACE, so a failure tells which row broke. The factor tests take a new
 * record from RecordWithAnnex, put a sentinel in the out arguments, make the call and compare both
 * the return value and what was written. Before the first test a global environment points the
 * settings folder at a temporary directory, and it removes that directory after the last one.
 */
#include "KsDocument.h"
#include "KsRuntimeClass.h"
#include "KsUserInterface.h"
#include "StaticsCompare.h"
#include "TekKjoringRec.h"
#include "TekNasjonal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace {

// Field tables read user limits from the settings folder: a test run has a folder of its own.
class TempConfigEnvironment : public ::testing::Environment {
public:
    // If mkdtemp fails, m_dir stays empty and XDG_CONFIG_HOME keeps its earlier value; the tests
    // still run.
    void SetUp() override
    {
        // mkdtemp writes the unique suffix over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/ks-statics-XXXXXX";
        if (mkdtemp(pattern)) {
            m_dir = pattern;
            // setenv copies the string, so the local array may go out of scope; the 1 replaces a
            // value already in the environment.
            setenv("XDG_CONFIG_HOME", pattern, 1);
        }
    }
    void TearDown() override
    {
        // With an error_code argument, a file that cannot be removed is reported here instead of
        // thrown, and a failed cleanup does not fail the test run.
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }

private:
    // Path of the folder SetUp made. Empty means that none was made and TearDown has nothing to
    // remove.
    std::string m_dir;
};
// The registration runs during static initialisation, ahead of the tests. GoogleTest takes
// ownership of the environment, so nothing here may delete it; the variable exists just to give
// the call a place to run.
[[maybe_unused]] auto* const g_tempConfig = ::testing::AddGlobalTestEnvironment(new TempConfigEnvironment);

// In the limit rows this number is a marker: as a limit it means that there is none, as a value
// that the check does not apply.
constexpr float largest = std::numeric_limits<float>::max();
constexpr float infinity = std::numeric_limits<float>::infinity();
// NaN compares unequal to everything, itself included, so the rows that use it expect false.
const float notANumber = std::nanf("");
// Written into every out argument first: a call that answers false must leave it there.
constexpr float untouched = -99.0f;

namespace Type = TekCombination;
namespace Cat = TekLoadCategory;

// The factor set a record gets for an annex code, as a new record.
std::unique_ptr<CTekKjoringRec> RecordWithAnnex(int code)
{
    // A record of its own for each call keeps the set chosen for one annex from reaching the next
    // row. The caller owns the record.
    auto record = std::make_unique<CTekKjoringRec>();
    record->SelectNationalFactors(code);
    return record;
}

}  // namespace

// Partial factors against EN 1990: Table A1.2(B) for types 0 and 6 (γG,sup 1.35, γG,inf 1.00,
// γQ 1.50, ξ 0.85; the Norwegian annex ξ 0.89), Table A1.2(A) for type 5 (γG,sup 1.10,
// γG,inf 0.90; the Norwegian annex γG,sup 1.20), A1.4.1 for serviceability (all 1.0). A
// favourable variable load counts with 0. Hand products: 1.35 × 0.85 = 1.1475,
// 1.35 × 0.89 = 1.2015. Tolerance: 4 ulp (EXPECT_FLOAT_EQ), the products being formed in float.
TEST(TekPartialFactors, BothSetsAgainstEn1990Tables)
{
    // gammaSup is the expected factor for an unfavourable load and gammaInf for a favourable one.
    // dominantGiven is an int because any non-zero value counts as set, which the row with 7 holds
    // in place.
    struct Row {
        const char* name;
        int annex;
        int type, category, dominantGiven;
        float gammaSup, gammaInf;
    };
    // Neighbouring rows differ in one input, so a failure points at one rule. For ultimate
    // self-weight the dominant flag lowers 1.35 to 1.1475 or 1.2015 by annex; for type 5 the same
    // flag changes nothing and the Norwegian factor stays 1.2.
    const Row rows[] = {
        {"ULS self-weight, no dominant load, recommended", TekAnnex::recommended, Type::ultimate, Cat::selfWeight, 0, 1.35f, 1.0f},
        {"ULS self-weight, no dominant load, Norwegian", TekAnnex::norwegian, Type::ultimate, Cat::selfWeight, 0, 1.35f, 1.0f},
        {"ULS self-weight with dominant load, recommended: 1.35 x 0.85", TekAnnex::recommended, Type::ultimate, Cat::selfWeight, 1, 1.1475f, 1.0f},
        {"ULS self-weight with dominant load, Norwegian: 1.35 x 0.89", TekAnnex::norwegian, Type::ultimate, Cat::selfWeight, 1, 1.2015f, 1.0f},
        {"ULS self-weight, dominant flag 7 counts as set", TekAnnex::norwegian, Type::ultimate, Cat::selfWeight, 7, 1.2015f, 1.0f},
        {"ULS offices, recommended", TekAnnex::recommended, Type::ultimate, Cat::office, 0, 1.5f, 0.0f},
        {"ULS offices, Norwegian", TekAnnex::norwegian, Type::ultimate, Cat::office, 0, 1.5f, 0.0f},
        {"ULS snow with dominant load: variable loads take no xi", TekAnnex::norwegian, Type::ultimate, Cat::snow, 1, 1.5f, 0.0f},
        {"ULS category 0 counts as variable", TekAnnex::recommended, Type::ultimate, Cat::notGenerated, 0, 1.5f, 0.0f},
        {"ULS unlisted category 13 counts as variable", TekAnnex::recommended, Type::ultimate, 13, 0, 1.5f, 0.0f},
        {"ULS negative category counts as variable", TekAnnex::norwegian, Type::ultimate, -1, 1, 1.5f, 0.0f},
        {"type 6 self-weight with dominant load, recommended", TekAnnex::recommended, Type::ultimateAlternative, Cat::selfWeight, 1, 1.1475f, 1.0f},
        {"type 6 self-weight with dominant load, Norwegian", TekAnnex::norwegian, Type::ultimateAlternative, Cat::selfWeight, 1, 1.2015f, 1.0f},
        {"type 6 wind", TekAnnex::recommended, Type::ultimateAlternative, Cat::wind, 0, 1.5f, 0.0f},
        {"type 5 self-weight, recommended", TekAnnex::recommended, Type::ultimateEquilibrium, Cat::selfWeight, 0, 1.1f, 0.9f},
        {"type 5 self-weight, Norwegian", TekAnnex::norwegian, Type::ultimateEquilibrium, Cat::selfWeight, 0, 1.2f, 0.9f},
        {"type 5 self-weight with dominant load: no xi, Norwegian", TekAnnex::norwegian, Type::ultimateEquilibrium, Cat::selfWeight, 1, 1.2f, 0.9f},
        {"type 5 storage", TekAnnex::norwegian, Type::ultimateEquilibrium, Cat::storage, 0, 1.5f, 0.0f},
        {"characteristic self-weight with dominant load", TekAnnex::norwegian, Type::characteristic, Cat::selfWeight, 1, 1.0f, 1.0f},
        {"characteristic domestic", TekAnnex::recommended, Type::characteristic, Cat::domestic, 0, 1.0f, 0.0f},
        {"frequent self-weight", TekAnnex::recommended, Type::frequent, Cat::selfWeight, 0, 1.0f, 1.0f},
        {"frequent wind", TekAnnex::norwegian, Type::frequent, Cat::wind, 1, 1.0f, 0.0f},
        {"quasi-permanent self-weight", TekAnnex::norwegian, Type::quasiPermanent, Cat::selfWeight, 1, 1.0f, 1.0f},
        {"quasi-permanent temperature", TekAnnex::recommended, Type::quasiPermanent, Cat::temperature, 0, 1.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = RecordWithAnnex(row.annex);
        // The sentinel of -99 equals no expected factor, so an argument the call leaves unwritten
        // fails the comparisons below.
        float gammaSup = untouched, gammaInf = untouched;
        EXPECT_TRUE(record->GetPartialFactors(row.type, row.category, row.dominantGiven, gammaSup, gammaInf));
        EXPECT_FLOAT_EQ(gammaSup, row.gammaSup);
        EXPECT_FLOAT_EQ(gammaInf, row.gammaInf);
    }
}

TEST(TekPartialFactors, TypesWithoutFactorsAnswerFalseAndWriteNothing)
{
    struct Row {
        const char* name;
        int type;
    };
    // Named types without partial factors stand beside bare numbers, one of them negative, so a
    // type outside the known ones has to be refused rather than given a default.
    const Row rows[] = {
        {"fire", Type::fire},
        {"type 4", 4},
        {"not calculated", Type::notCalculated},
        {"type 7", 7},
        {"type -1", -1},
        {"type 9", 9},
    };
    for (int annex : {TekAnnex::recommended, TekAnnex::norwegian}) {
        auto record = RecordWithAnnex(annex);
        for (const Row& row : rows) {
            // Self-weight and a variable load take different factors elsewhere, so both are tried:
            // the type alone has to decide the refusal.
            for (int category : {Cat::selfWeight, Cat::office}) {
                SCOPED_TRACE(std::string(row.name) + ", annex " + std::to_string(annex) + ", category " +
                             std::to_string(category));
                float gammaSup = untouched, gammaInf = untouched;
                EXPECT_FALSE(record->GetPartialFactors(row.type, category, 1, gammaSup, gammaInf));
                // Exact equality is right here. An argument that was left alone still holds the
                // very same float, so a tolerance has no purpose.
                EXPECT_EQ(gammaSup, untouched);
                EXPECT_EQ(gammaInf, untouched);
            }
        }
    }
}

// ψ0, ψ1, ψ2 of every category against EN 1990 Table A1.1 (snow: the row for Finland, Iceland,
// Norway and Sweden), read through the combination rules: ultimate and characteristic take ψ0
// for an accompanying load and 1.0 for the dominant one, frequent ψ1 for the dominant load and ψ2
// for the others, quasi-permanent ψ2 for all. Categories 0 and 1 and unlisted ones count fully (the
// system's own rule, not the standard's). Both sets answer the same. Exact comparison (EXPECT_FLOAT_EQ).
TEST(TekPsi, EveryCategoryAgainstEn1990TableA11)
{
    // The three factors are listed in the order that psiIndex in Use counts them.
    struct Row {
        const char* name;
        int category;
        float psi0, psi1, psi2;
    };
    const Row rows[] = {
        {"not in the generation", Cat::notGenerated, 1.0f, 1.0f, 1.0f},
        {"self-weight", Cat::selfWeight, 1.0f, 1.0f, 1.0f},
        {"A domestic", Cat::domestic, 0.7f, 0.5f, 0.3f},
        {"B offices", Cat::office, 0.7f, 0.5f, 0.3f},
        {"C congregation", Cat::congregation, 0.7f, 0.7f, 0.6f},
        {"D shopping", Cat::shopping, 0.7f, 0.7f, 0.6f},
        {"E storage", Cat::storage, 1.0f, 0.9f, 0.8f},
        {"F vehicles < 30 kN", Cat::lightVehicles, 0.7f, 0.7f, 0.6f},
        {"G vehicles < 160 kN", Cat::mediumVehicles, 0.7f, 0.5f, 0.3f},
        {"H roofs", Cat::roofs, 0.0f, 0.0f, 0.0f},
        {"snow", Cat::snow, 0.7f, 0.5f, 0.2f},
        {"wind", Cat::wind, 0.6f, 0.2f, 0.0f},
        {"temperature", Cat::temperature, 0.6f, 0.5f, 0.0f},
        {"unlisted category 13", 13, 1.0f, 1.0f, 1.0f},
        {"negative category", -1, 1.0f, 1.0f, 1.0f},
        {"far out of range", 100000, 1.0f, 1.0f, 1.0f},
    };
    // One way to ask for a factor: a type with a dominant flag, and which of the row's three
    // factors should come back.
    struct Use {
        const char* name;
        int type;
        int isDominant;
        int psiIndex;   // 0, 1, 2: ψ0, ψ1, ψ2; -1: 1.0 (the dominant load in full)
    };
    // The flag 2 in the characteristic row makes sure that a non-zero value other than 1 also
    // counts as dominant. Quasi-permanent stands here with both flags and the same index, because
    // the flag has no effect there.
    const Use uses[] = {
        {"ULS accompanying", Type::ultimate, 0, 0},
        {"ULS dominant", Type::ultimate, 1, -1},
        {"characteristic accompanying", Type::characteristic, 0, 0},
        {"characteristic dominant", Type::characteristic, 2, -1},
        {"frequent dominant", Type::frequent, 1, 1},
        {"frequent accompanying", Type::frequent, 0, 2},
        {"quasi-permanent accompanying", Type::quasiPermanent, 0, 2},
        {"quasi-permanent dominant", Type::quasiPermanent, 1, 2},
    };
    for (int annex : {TekAnnex::recommended, TekAnnex::norwegian}) {
        auto record = RecordWithAnnex(annex);
        for (const Row& row : rows) {
            // Each annex puts 16 categories through 8 uses, 128 calls in all. The trace names all
            // three inputs, since a row name alone would not identify the call.
            for (const Use& use : uses) {
                SCOPED_TRACE(std::string(row.name) + ", " + use.name + ", annex " + std::to_string(annex));
                // The permanent load counts fully in every combination, dominant or not.
                const float table[] = {row.psi0, row.psi1, row.psi2};
                // The test for a negative index has to come before the lookup, or -1 would read in
                // front of the array. Wind as accompanying load in the frequent type has index 2
                // and expects 0.0; wind as dominant load in ULS has index -1 and expects 1.0.
                const float expected =
                    row.category == Cat::selfWeight || use.psiIndex < 0 ? 1.0f : table[use.psiIndex];
                float psi = untouched;
                EXPECT_TRUE(record->GetPsi(use.type, row.category, use.isDominant, psi));
                EXPECT_FLOAT_EQ(psi, expected);
            }
        }
    }
}

TEST(TekPsi, EdgeCasesOfTheCombinationRules)
{
    // answers is the expected return value, so a row can describe a refusal as well as a factor.
    struct Row {
        const char* name;
        int type, category, isDominant;
        bool answers;
        float psi;   // untouched when the call answers false
    };
    // Self-weight answers 1.0 even in fire, in type 4 and when not calculated, where the variable
    // loads are refused. Category 0 also counts as 1.0 in the types with a rule, but it does not
    // share that exception. Types 5 and 6 have partial factors and still refuse a psi for offices.
    const Row rows[] = {
        {"snow accompanying in ULS", Type::ultimate, Cat::snow, 0, true, 0.7f},
        {"snow accompanying in characteristic", Type::characteristic, Cat::snow, 0, true, 0.7f},
        {"snow dominant in frequent", Type::frequent, Cat::snow, 1, true, 0.5f},
        {"snow accompanying in frequent", Type::frequent, Cat::snow, 0, true, 0.2f},
        {"snow dominant in quasi-permanent", Type::quasiPermanent, Cat::snow, 1, true, 0.2f},
        {"roofs dominant in ULS", Type::ultimate, Cat::roofs, 1, true, 1.0f},
        {"roofs accompanying in ULS", Type::ultimate, Cat::roofs, 0, true, 0.0f},
        {"roofs dominant in frequent", Type::frequent, Cat::roofs, 1, true, 0.0f},
        {"self-weight in fire", Type::fire, Cat::selfWeight, 0, true, 1.0f},
        {"self-weight in type 4", 4, Cat::selfWeight, 1, true, 1.0f},
        {"self-weight not calculated", Type::notCalculated, Cat::selfWeight, 0, true, 1.0f},
        {"snow in fire", Type::fire, Cat::snow, 0, false, untouched},
        {"snow in type 4", 4, Cat::snow, 1, false, untouched},
        {"wind not calculated", Type::notCalculated, Cat::wind, 1, false, untouched},
        {"offices in type 5: gamma only", Type::ultimateEquilibrium, Cat::office, 0, false, untouched},
        {"offices in type 6: gamma only", Type::ultimateAlternative, Cat::office, 1, false, untouched},
        {"category 0 in fire", Type::fire, Cat::notGenerated, 0, false, untouched},
    };
    for (int annex : {TekAnnex::recommended, TekAnnex::norwegian}) {
        auto record = RecordWithAnnex(annex);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", annex " + std::to_string(annex));
            float psi = untouched;
            EXPECT_EQ(record->GetPsi(row.type, row.category, row.isDominant, psi), row.answers);
            // One comparison serves both outcomes: in a refused row the expected psi is the
            // sentinel, so this also shows that the call wrote nothing.
            EXPECT_FLOAT_EQ(psi, row.psi);
        }
    }
}

// The annex code chooses the set; the answers tell them apart (EN 1990 A1.2(B) ξ = 0.85 and
// A1.2(A) γG,sup = 1.10 recommended; the Norwegian annex ξ = 0.89 and 1.20).
TEST(TekNasjonal, SelectNationalFactorsByAnnexCode)
{
    // The two numbers are ones in which the sets differ: 1.35 × ξ for self-weight beside a
    // dominant load, and the unfavourable factor of type 5.
    struct Row {
        const char* name;
        int code;
        bool norwegian;
        float xiGammaSup, equilibriumSup;
    };
    // The Norwegian code stands between codes that give the recommended values, so one walk
    // through the rows changes the set in both directions.
    const Row rows[] = {
        {"0 recommended", TekAnnex::recommended, false, 1.1475f, 1.1f},
        {"1 Norwegian", TekAnnex::norwegian, true, 1.2015f, 1.2f},
        {"2 Swedish: recommended values", TekAnnex::swedish, false, 1.1475f, 1.1f},
        {"3 unknown: recommended values", 3, false, 1.1475f, 1.1f},
        {"-1 unknown: recommended values", -1, false, 1.1475f, 1.1f},
    };
    // One record through every code and back: each set replaces the last whole.
    CTekKjoringRec record;
    // The second pass starts from the set that code -1 left behind, so a choice that worked just
    // once, or kept part of an earlier set, shows up here.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", pass " + std::to_string(pass));
            record.SelectNationalFactors(row.code);
            // Fetched again after each selection, because a change of annex changes the class of
            // the object and an earlier pointer cannot be relied on.
            CTekNasjonalDefault* factors = record.GetNationalFactors();
            // An assertion that stops the test, since the pointer is dereferenced in the next
            // lines.
            ASSERT_NE(factors, nullptr);
            EXPECT_EQ(factors->GetOwner(), &record);
            // Runtime classes are compared by identity, so a class derived from the expected one
            // does not pass for it.
            EXPECT_EQ(factors->GetRuntimeClass(), row.norwegian ? KS_RUNTIME_CLASS(CTekNasjonalNorwegian)
                                                                : KS_RUNTIME_CLASS(CTekNasjonalDefault));
            float gammaSup = untouched, gammaInf = untouched;
            // The flag 1 brings ξ into the product: 1.35 × 0.89 = 1.2015. The next call reuses the
            // same variables, so it has to overwrite them for its own comparisons to hold.
            ASSERT_TRUE(record.GetPartialFactors(Type::ultimate, Cat::selfWeight, 1, gammaSup, gammaInf));
            EXPECT_FLOAT_EQ(gammaSup, row.xiGammaSup);
            ASSERT_TRUE(record.GetPartialFactors(Type::ultimateEquilibrium, Cat::selfWeight, 0, gammaSup, gammaInf));
            EXPECT_FLOAT_EQ(gammaSup, row.equilibriumSup);
            EXPECT_FLOAT_EQ(gammaInf, 0.9f);
        }
    }
}

TEST(TekKjoringRec, HasExactlyTheRunRecordsFields)
{
    CKjoringRecord run;
    CTekKjoringRec technical;
    // Number, ids and map order are compared as a whole, so a field added, dropped or moved in one
    // class alone fails here.
    EXPECT_EQ(technical.GetFieldCount(), run.GetFieldCount());
    EXPECT_EQ(technical.GetRecordInfo()->GetFieldIds(), run.GetRecordInfo()->GetFieldIds());
    EXPECT_EQ(technical.GetRecordInfo()->GetMapOrder(), run.GetRecordInfo()->GetMapOrder());
    // The contents are equal but the objects must differ: each class has record information of its
    // own.
    EXPECT_NE(technical.GetRecordInfo(), run.GetRecordInfo());
}

// A document reading a file makes its root by class name; until the root is attached the
// recommended set answers.
TEST(TekKjoringRec, MadeByNameAsADocumentRootWithTheRecommendedSet)
{
    // The lookup goes by the text of the name, so renaming the class breaks this test even though
    // the compiler accepts the change.
    const KsRuntimeClass* cls = KsRuntimeClass::FromName("CTekKjoringRec");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->schema, 510);
    EXPECT_TRUE(cls->versionable);
    EXPECT_TRUE(cls->IsDerivedFrom(KS_RUNTIME_CLASS(CKjoringRecord)));

    CTovDocument doc;
    // The cast gives null both when nothing was created and when the object is of another class;
    // the assertion below covers the two cases.
    auto* root = dynamic_cast<CTekKjoringRec*>(cls->CreateObject());
    ASSERT_NE(root, nullptr);
    doc.SetRootRecord(root);
    // The sub-lists are made after the record has become the document's root, and the font list
    // has to exist from then on.
    root->CreateSubLists();
    EXPECT_NE(root->GetFontList(), nullptr);

    // No annex code has been selected on this record, so the set found here is the one it has by
    // itself. 1.1475 below confirms ξ = 0.85; the Norwegian set would give 1.2015.
    CTekNasjonalDefault* factors = root->GetNationalFactors();
    ASSERT_NE(factors, nullptr);
    EXPECT_EQ(factors->GetRuntimeClass(), KS_RUNTIME_CLASS(CTekNasjonalDefault));
    EXPECT_EQ(factors->GetOwner(), root);
    float gammaSup = untouched, gammaInf = untouched;
    ASSERT_TRUE(root->GetPartialFactors(Type::ultimate, Cat::selfWeight, 1, gammaSup, gammaInf));
    EXPECT_FLOAT_EQ(gammaSup, 1.1475f);
    float psi = untouched;
    ASSERT_TRUE(root->GetPsi(Type::frequent, Cat::snow, 0, psi));
    EXPECT_FLOAT_EQ(psi, 0.2f);
}

TEST(TekKjoringRec, ShowPromptShowsTheStringInTheStyleAndAnswersTheUsersChoice)
{
    // The sink is declared before the scope that uses it, so it is destroyed after it and outlives
    // the redirection.
    KsRecordingMessageSink sink;
    KsScopedMessageSink scope(&sink);
    // The prepared answer takes the place of the user's click. It is Yes, which the return value
    // of ShowPrompt has to pass on.
    sink.answers = {KsMb::idYes};
    CTekKjoringRec record;

    const unsigned style = KsMb::yesNo | KsMb::iconQuestion;
    EXPECT_EQ(record.ShowPrompt(27155, style), KsMb::idYes);
    // Stops the test when the number of messages is not one, because messages[0] is read next.
    ASSERT_EQ(sink.messages.size(), 1u);
    // The whole text is compared, so a change of wording in the text table for this number has to
    // be made here too.
    EXPECT_EQ(sink.messages[0].text, "Fast nedre grense kan ikke være større enn fast øvre grense.");
    EXPECT_EQ(sink.messages[0].type, style);
}

// Relative tolerance 2e-6 of the larger magnitude; each pair is asserted both ways round.
TEST(NearlyEqual, RelativeComparison)
{
    struct Row {
        const char* name;
        float a, b;
        bool equal;
    };
    // At 5000 the tolerance is 5000 × 2e-6 = 0.01, so a difference of 0.005 passes and 0.02 does
    // not. Infinity minus itself is NaN, so a comparison built on the difference alone would fail
    // the row with the same infinity. The largest float minus its negative overflows to infinity,
    // which must not count as equal.
    const Row rows[] = {
        {"both zero", 0.0f, 0.0f, true},
        {"zero and negative zero", 0.0f, -0.0f, true},
        {"1e-7 and zero: no absolute floor", 1e-7f, 0.0f, false},
        {"1 and 1 + 1e-6: 9.5e-7 below 2e-6", 1.0f, 1.0f + 1e-6f, true},
        {"1000 and 1000.01: 1e-5 relative", 1000.0f, 1000.01f, false},
        {"5000 mm and 5000.005 mm: 1e-6 relative", 5000.0f, 5000.005f, true},
        {"5000 mm and 5000.02 mm: 4e-6 relative", 5000.0f, 5000.02f, false},
        {"negative values", -3.5f, -3.5000035f, true},
        {"opposite signs", 1.0f, -1.0f, false},
        {"tiny equal values", 1e-30f, 1e-30f, true},
        {"largest float with itself: no overflow", largest, largest, true},
        {"largest float and its negative: no overflow", largest, -largest, false},
        {"same infinity", infinity, infinity, true},
        {"infinity and largest float", infinity, largest, false},
        {"NaN with itself", notANumber, notANumber, false},
        {"NaN and 1", notANumber, 1.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A tolerance taken from one argument could answer differently when the two are exchanged;
        // the second call guards against that.
        EXPECT_EQ(IsNearlyEqual(row.a, row.b), row.equal);
        EXPECT_EQ(IsNearlyEqual(row.b, row.a), row.equal);
    }
}

TEST(LimitCheck, IsBelowLimit)
{
    struct Row {
        const char* name;
        float value, limit;
        bool passes;
    };
    // A zero value passes here whatever the limit, even -1. Otherwise the comparison is strict: 10
    // against 10 fails. The marker for no limit makes 5 fail although 5 is the smaller number,
    // while a value that does not apply passes against a real limit and fails when the limit is
    // missing as well.
    const Row rows[] = {
        {"zero value, limit 10", 0.0f, 10.0f, true},
        {"zero value, no limit", 0.0f, largest, true},
        {"zero value, negative limit", 0.0f, -1.0f, true},
        {"5 with no limit", 5.0f, largest, false},
        {"5 below 10", 5.0f, 10.0f, true},
        {"10 at the limit 10", 10.0f, 10.0f, false},
        {"10.001 above 10", 10.001f, 10.0f, false},
        {"negative value below 10", -3.0f, 10.0f, true},
        {"check does not apply, limit 10", largest, 10.0f, true},
        {"check does not apply, no limit", largest, largest, false},
        {"NaN value", notANumber, 10.0f, false},
        {"NaN limit", 5.0f, notANumber, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsBelowLimit(row.value, row.limit), row.passes);
    }
}
