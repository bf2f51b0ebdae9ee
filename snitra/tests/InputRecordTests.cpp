// The input records of a cross-section document as the user edits them: when the moment factors
// count as given, the sets and their moment-factor records created and removed together, C1 to
// kc following the diagram type, ψ and k, the validation of the whole input, and the limits.

#include "SnitraFixture.h"

#include "KsColInfo.h"
#include "KsRecordList.h"
#include "ProfileLibraryRoot.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"

#include <algorithm>
#include <cmath>

using namespace snitratest;

namespace {
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;
using M = CStalAnalKapStavRec;

class InputRecordTest : public SnitraTest {
protected:
    M* Factors(CStalAnalKapSnittRec* set) { return dynamic_cast<M*>(set->GetMomentFactors()); }
    void AddForce()
    {
        auto* force = CKsRecordList::GetAt(root->GetConcentratedLoads()->GetForces()->AddTail(nullptr));
        force->ChangeFieldFloat(100, userEdit, nullptr, CStalKonsentrertKraft::fieldForce);
    }
};
}  // namespace

// Field 29 after each edit, starting from a fresh set (factors not given): a βM typed sets it;
// both Cmi above 0 set it, either Cmi 0 clears it; any moment afterwards clears it; the method
// clears it and shows its text.
TEST_F(InputRecordTest, MomentFactorsCountAsGivenByTheLastEdit)
{
    struct Step {
        const char* name;
        int field;
        float value;
        int given;
    };
    const Step steps[] = {
        {"Cmy typed while Cmz is 1", M::fieldCmy, 0.8f, 1},
        {"Cmz 0", M::fieldCmz, 0.0f, 0},
        {"Cmz 0.9", M::fieldCmz, 0.9f, 1},
        {"span moment", M::fieldMySpan, 20.0f, 0},
        {"betaM,z", M::fieldBetaMz, 1.2f, 1},
        {"end moment about z", M::fieldMzEnd2, 5.0f, 0},
        {"betaM,y", M::fieldBetaMy, 1.1f, 1},
        {"load height (no moment factor)", M::fieldZg, 100.0f, 1},
    };
    CStalAnalKapSnittRec* set = AddSet(10, false);
    M* factors = Factors(set);
    ASSERT_NE(factors, nullptr);
    EXPECT_EQ(factors->GetFieldInt(M::fieldFactorsGiven), 0);
    EXPECT_EQ(set->CheckSet(), 22153);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        factors->ChangeFieldFloat(step.value, userEdit, nullptr, step.field);
        EXPECT_EQ(factors->GetFieldInt(M::fieldFactorsGiven), step.given);
    }
    factors->ChangeFieldInt(1, userEdit, nullptr, M::fieldMethod);
    EXPECT_EQ(factors->GetFieldInt(M::fieldFactorsGiven), 0);
    EXPECT_EQ(factors->GetFieldInt(M::fieldMethodText), 2501);
    EXPECT_EQ(Text(2501), "Cm etter tillegg A i EN 1993-1-1");
    EXPECT_TRUE(set->ComputeCmi());
    EXPECT_EQ(set->CheckSet(), 0) << "computed";
}

// A new set takes the moment-factor record at its own position or appends one; removing a set
// removes its record.
TEST_F(InputRecordTest, SetsAndTheirMomentFactorsGoTogether)
{
    CKsRecordList* sets = root->GetSectionForceList();
    CKsRecordList* factors = root->GetCapacityList();
    CStalAnalKapSnittRec* first = AddSet(10, false);
    CStalAnalKapSnittRec* second = AddSet(20, false);
    ASSERT_EQ(factors->GetCount(), 2);
    EXPECT_EQ(first->GetMomentFactors(), factors->GetRecord(0));
    EXPECT_EQ(second->GetMomentFactors(), factors->GetRecord(1));
    EXPECT_EQ(root->GetMemberResultList()->GetCount(), 2);

    CKsRecord* kept = factors->GetRecord(1);
    sets->RemoveAtIndex(0);
    ASSERT_EQ(factors->GetCount(), 1);
    EXPECT_EQ(factors->GetRecord(0), kept);
    EXPECT_EQ(root->GetMemberResultList()->GetCount(), 1);
    EXPECT_EQ(root->GetSectionResultList()->GetCount(), 1);

    // A record already at the new set's position is reused.
    factors->AddTail(nullptr);
    CKsRecord* waiting = factors->GetRecord(1);
    CStalAnalKapSnittRec* third = AddSet(30, false);
    EXPECT_EQ(factors->GetCount(), 2);
    EXPECT_EQ(third->GetMomentFactors(), waiting);
}

// C1 to kc on the record: the type stores them, a changed end moment moves type 1 with ψ, and k
// (member field 5, Llt/L) moves every set's values: type 2 at k 0.75 gives C1 1.12 − √0.5·(1.12 − 0.94).
TEST_F(InputRecordTest, CFactorsFollowTypePsiAndLength)
{
    ASSERT_TRUE(Use("IPE300"));
    SetLength(6000);
    M* factors = Factors(AddSet(0, false));
    factors->ChangeFieldInt(1, userEdit, nullptr, M::fieldCType);
    EXPECT_NEAR(factors->GetFieldFloat(M::fieldC1), 1.0, 1e-6);
    factors->ChangeFieldFloat(100, userEdit, nullptr, M::fieldMyEnd1);
    factors->ChangeFieldFloat(-100, userEdit, nullptr, M::fieldMyEnd2);
    EXPECT_NEAR(factors->GetFieldFloat(M::fieldPsiY), -1.0, 1e-6);
    EXPECT_NEAR(factors->GetFieldFloat(M::fieldC1), 2.55, 0.005) << "the conservative table's value at ψ = −1";
    EXPECT_NEAR(factors->GetFieldFloat(M::fieldKc), 1 / 1.66, 1e-6);

    factors->ChangeFieldInt(2, userEdit, nullptr, M::fieldCType);
    member->ChangeFieldFloat(4500, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    EXPECT_NEAR(member->GetFieldFloat(CStavKsElem::fieldFactor3), 0.75, 1e-6);
    EXPECT_NEAR(factors->GetFieldFloat(M::fieldC1), 1.12 - std::sqrt(0.5) * 0.18, 1e-6);
    EXPECT_NEAR(factors->GetFieldFloat(M::fieldKc), 0.94, 1e-6);

    // The interaction diagram's coefficient goes to the axis shown.
    factors->ChangeFieldInt(1, userEdit, nullptr, M::fieldAxis);
    factors->ChangeFieldInt(9, userEdit, nullptr, M::fieldInteractionType);
    EXPECT_NEAR(factors->GetFieldFloat(M::fieldShapeZ), 0.0525, 1e-6);
    EXPECT_EQ(factors->GetFieldInt(M::fieldTypeZ), 9);
    factors->ChangeFieldInt(0, userEdit, nullptr, M::fieldAxis);
    EXPECT_EQ(factors->GetFieldInt(M::fieldInteractionType), factors->GetFieldInt(M::fieldTypeY));
}

// "Beregne Cmi" under Annex A for end moments +100/−100 and a uniform load (type 3) adding 12 kNm at
// mid-span, IPE 300 of 6 m with N = −0.3·N_cr,y (N_cr,y = π²·210000·8356 cm⁴/6000² = 4811 kN; no
// buckling about z, whose N_cr the force passes). Table A.2 by hand with the largest deflection and
// moment along the simply supported member, per L²/(E·I): 100·x(1 − x)(2 − x)/6 − 100·x(1 − x²)/6
// + 12·(x − 2x³ + x⁴)/3 over 20 001 points, over 100: C_my,0 = 0.773 (mid-span's deflection gave
// 0.737). The type's d = 0.10434 in place of 5/48 moves it by less than 2e-4; tolerance 1e-3.
TEST_F(InputRecordTest, AnnexAFactorTakesTheLargestDeflectionAlongTheMember)
{
    ASSERT_TRUE(Use("IPE300"));
    SetLength(6000);
    member->ChangeFieldInt(0, userEdit, nullptr, CStalStavKsElem::fieldBucklingZ);
    const double pi = std::acos(-1.0);
    const double ncr = pi * pi * 210000 * 8356e4 / (6000.0 * 6000.0) / 1000;   // kN
    CStalAnalKapSnittRec* set = AddSet(100, false);
    set->ChangeFieldFloat(static_cast<float>(-0.3 * ncr), userEdit, nullptr, CStaalKapSnittRec::fieldN);
    M* factors = Factors(set);
    ASSERT_NE(factors, nullptr);
    factors->ChangeFieldInt(1, userEdit, nullptr, M::fieldMethod);
    factors->ChangeFieldFloat(100, userEdit, nullptr, M::fieldMyEnd1);
    factors->ChangeFieldFloat(-100, userEdit, nullptr, M::fieldMyEnd2);
    factors->ChangeFieldInt(3, userEdit, nullptr, M::fieldInteractionType);
    factors->ChangeFieldFloat(12, userEdit, nullptr, M::fieldMySpan);
    ASSERT_TRUE(set->ComputeCmi());
    double deflection = 0;
    for (int i = 0; i <= 20000; ++i) {
        const double x = i / 20000.0;
        deflection = std::max(deflection, std::fabs(100 * x * (1 - x) * (2 - x) / 6 - 100 * x * (1 - x * x) / 6 +
                                                    12 * (x - 2 * x * x * x + x * x * x * x) / 3));
    }
    const double expected = 1 + (pi * pi * deflection / 100 - 1) * 0.3;
    EXPECT_NEAR(expected, 0.773, 5e-4);
    EXPECT_NEAR(factors->GetFieldFloat(M::fieldCmy), expected, 1e-3);
}

// Validate(0) names every fault, each in its own box; a job of concentrated forces alone is valid.
TEST_F(InputRecordTest, ValidationOfTheWholeInput)
{
    using R = CStalAnalyseKsRec;
    EXPECT_EQ(root->Collect(0), (std::vector<int>{1689, 1690, R::msgNoLengthY, R::msgNoLengthZ, R::msgNoLengthLT,
                                                  R::msgNoLengthT}))
        << "new document";
    ASSERT_TRUE(Use("IPE300"));
    SetLength(6000);
    EXPECT_EQ(root->Collect(0), std::vector<int>{1690}) << "no sets";
    AddForce();
    EXPECT_TRUE(root->Collect(0).empty()) << "concentrated forces only";
    CStalAnalKapSnittRec* set = AddSet(10, false);
    EXPECT_EQ(root->Collect(0), std::vector<int>{22153}) << "unfactored set with a concentrated force";
    root->GetConcentratedLoads()->GetForces()->RemoveAtIndex(0);
    EXPECT_EQ(root->Collect(0), std::vector<int>{22153}) << "unfactored set";
    EXPECT_TRUE(set->ComputeCmi());
    member->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLcrY);
    messages.messages.clear();
    EXPECT_FALSE(root->Validate(0));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, Text(R::msgNoLengthY));
    member->ChangeFieldInt(0, userEdit, nullptr, CStalStavKsElem::fieldBucklingY);
    EXPECT_TRUE(root->Validate(0)) << "a check switched off needs no length";
    EXPECT_EQ(root->Collect(R::channelResults), std::vector<int>{1691});
}

// A force of 150000 kN is questioned (user limit 100000); a fire temperature of 10 or 1300 °C
// is refused (bounds 20 to 1200).
TEST_F(InputRecordTest, LimitsOfForcesAndTemperature)
{
    AddForce();
    CKsRecord* force = root->GetConcentratedLoads()->GetForces()->GetRecord(0);
    CKsColInfo* ff = force->GetColInfo(CStalKonsentrertKraft::fieldForce);
    EXPECT_TRUE(ff->HasUserUpper());
    EXPECT_FLOAT_EQ(ff->GetUserFloatUpper(), 100000);
    EXPECT_FALSE(ff->IsValidFloat(150000));
    CKsColInfo* t = root->GetAnalMaterial()->GetColInfo(CStaalMatAnalRec::fieldFireTemperature);
    EXPECT_FLOAT_EQ(t->GetFixFloatLower(), 20);
    EXPECT_FLOAT_EQ(t->GetFixFloatUpper(), 1200);
    for (float value : {10.0f, 1300.0f})
        EXPECT_FALSE(t->IsValidFloat(value)) << value;
    EXPECT_TRUE(t->IsValidFloat(500));
}

// The document's profile copies are found in the open tables; with no table open it passes too.
TEST_F(InputRecordTest, UsedProfilesAgainstTheOpenTables)
{
    ASSERT_TRUE(Use("IPE300"));
    EXPECT_EQ(root->GetProfileCopies()->GetCount(), 1);
    EXPECT_TRUE(doc->CheckUsedProfiles());
    const auto open = KsOpenProfileLibraries::GetAll();
    for (auto* library : open)
        KsOpenProfileLibraries::Remove(library);
    EXPECT_TRUE(doc->CheckUsedProfiles());
    for (auto* library : open)
        KsOpenProfileLibraries::Add(library);
}
