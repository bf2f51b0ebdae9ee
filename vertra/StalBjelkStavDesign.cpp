// The design side of the beam-and-column member: what it answers the check engine during the
// design run (DesignMembers.h holds the work).

#include "CheckResults.h"
#include "DesignMembers.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKsRec.h"

// The last argument selects the axis: 2 for y here, 3 for z in GetBetaMz.
float CStalBjelkStavElem::GetBetaMy(CKsRecord* combination)
{
    return KsMemberDesign::ComputeBetaM(this, combination, 2);
}

float CStalBjelkStavElem::GetBetaMz(CKsRecord* combination)
{
    return KsMemberDesign::ComputeBetaM(this, combination, 3);
}

// The three factors come from one function and differ only in the number passed.
float CStalBjelkStavElem::GetC1(CKsRecord* combination) { return KsMemberDesign::GetC(this, combination, 1); }
float CStalBjelkStavElem::GetC2(CKsRecord* combination) { return KsMemberDesign::GetC(this, combination, 2); }
float CStalBjelkStavElem::GetC3(CKsRecord* combination) { return KsMemberDesign::GetC(this, combination, 3); }

bool CStalBjelkStavElem::SelectNextProfile() { return KsMemberDesign::SelectNextProfile(this); }

CStalGeomKsRec* CStalBjelkStavElem::GetGeometry() { return KsMemberDesign::GetGeometry(this); }

void CStalBjelkStavElem::PrepareMomentData(CKsRecord* combination)
{
    // The root decides which interaction formula the moment data are prepared for. A member
    // without this root falls back to Annex B.
    CStaalBjelkeKsRec* root = AsStaalBjelkeKsRec(GetRoot());
    KsMemberDesign::PrepareMomentData(this, combination,
                                      root ? root->GetInteractionFormula() : KsMemberDesign::formulaAnnexB);
}

namespace {
// The answer is false only when field 2 of the record holds a CStalKapStavResultEuro whose flag is
// 0. A null record, a missing result or a result of another type all count as applicable, so a
// caller can't take true as proof that a result exists.
bool memberResultFlag(CKsRecord* record, int id)
{
    CKsRecord* result = record ? record->GetFieldRecord(2) : nullptr;
    return !result || dynamic_cast<CStalKapStavResultEuro*>(result) == nullptr || result->GetFieldInt(id) != 0;
}
}  // namespace

// This and the three methods below differ only in the flag they ask for, and share that default of
// true.
bool CStalBjelkStavElem::IsFlexuralYApplicable(CKsRecord* record)
{
    return memberResultFlag(record, CStalKapStavResultEuro::fieldFlexuralY);
}
bool CStalBjelkStavElem::IsFlexuralZApplicable(CKsRecord* record)
{
    return memberResultFlag(record, CStalKapStavResultEuro::fieldFlexuralZ);
}
bool CStalBjelkStavElem::IsTorsionalApplicable(CKsRecord* record)
{
    return memberResultFlag(record, CStalKapStavResultEuro::fieldTorsional);
}
bool CStalBjelkStavElem::IsLateralTorsionalApplicable(CKsRecord* record)
{
    return memberResultFlag(record, CStalKapStavResultEuro::fieldLateralTorsional);
}
