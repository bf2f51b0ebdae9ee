/*
 * Forwards each factor query to the one national set held at the time, so choosing another annex
 * changes the answers without the callers noticing. The set starts with the recommended values and
 * is swapped whole by SelectNationalFactors. The root operations have neutral bodies here, so code
 * holding this base type can call them without first asking which root it has.
 */
#include "TekKjoringRec.h"

#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "TekNasjonal.h"

KS_IMPLEMENT_SERIAL(CTekKjoringRec, CKjoringRecord, 510)

CTekKjoringRec::CTekKjoringRec() : m_pNasjonal(std::make_unique<CTekNasjonalDefault>(this)) {}

// Defined here because the header only forward-declares CTekNasjonalDefault, and unique_ptr needs
// the complete type to delete it.
CTekKjoringRec::~CTekKjoringRec() = default;

void CTekKjoringRec::SelectNationalFactors(int annexCode)
{
    // The new set is made before the old one goes, so that a failed allocation leaves a set.
    std::unique_ptr<CTekNasjonalDefault> factors;
    if (annexCode == TekAnnex::norwegian)
        factors = std::make_unique<CTekNasjonalNorwegian>(this);
    else
        factors = std::make_unique<CTekNasjonalDefault>(this);
    // The old set is destroyed here, so a pointer taken earlier from GetNationalFactors dangles;
    // fetch it again after a change of annex.
    m_pNasjonal = std::move(factors);
}

void CTekKjoringRec::SetupFieldFormats(CKsRecordInfo*, CKsRecord*, int) {}

CKsRecordList* CTekKjoringRec::CreateList(int) { return nullptr; }

CAppAdministrator* CTekKjoringRec::GetAdministrator(int) { return nullptr; }

CStavKsElem* CTekKjoringRec::GetNextSpan(CStavKsElem*) { return nullptr; }

void CTekKjoringRec::AddLoadCaseResults(CKsRecord*, int) {}
void CTekKjoringRec::RemoveLoadCaseResults(CKsRecord*, int) {}
void CTekKjoringRec::ClearLoadCaseResults() {}
void CTekKjoringRec::AddCombinationResults(CKsRecord*, int) {}
void CTekKjoringRec::RetypeCombinationResults(CKsRecord*, int, int) {}
void CTekKjoringRec::RemoveCombinationResults(CKsRecord*, int) {}
void CTekKjoringRec::ClearCombinationResults() {}
void CTekKjoringRec::ComputeSectionsFromEndForces(CKsRecord*) {}
void CTekKjoringRec::ResetEndForces(CKsRecord*) {}
void CTekKjoringRec::ResetLoadCaseResults(CKsRecord*) {}
void CTekKjoringRec::ResetCombinationResults(CKsRecord*, int) {}

// False tells the caller that nothing was added; the target is left untouched.
bool CTekKjoringRec::AccumulateCombination(CKsRecord*, CKsRecord*, float, int) { return false; }
bool CTekKjoringRec::AccumulateLoadCase(CKsRecord*, CKsRecord*, int, float, int) { return false; }
bool CTekKjoringRec::AccumulateCombinationEntry(CKsRecord*, CKsRecord*, CEnkKombKsRec*, int) { return false; }
bool CTekKjoringRec::AccumulateLoadCaseEntry(CKsRecord*, CKsRecord*, CEnkKombKsRec*, int) { return false; }

int CTekKjoringRec::ShowPrompt(int stringId, unsigned style)
{
    return KsMessageBox(KsStringTable::Load(stringId), style);
}

// For a combination type not in the table the answer is false and both factors keep the caller's
// values, so test the answer before using them.
bool CTekKjoringRec::GetPartialFactors(int type, int category, int dominantGiven, float& gammaSup,
                                       float& gammaInf)
{
    return m_pNasjonal && m_pNasjonal->GetPartialFactors(type, category, dominantGiven, gammaSup, gammaInf);
}

// Example with the recommended set: snow (10) in a frequent combination gets 0.5 as the dominant
// load and 0.2 otherwise. On false, psi is not written.
bool CTekKjoringRec::GetPsi(int type, int category, int isDominant, float& psi)
{
    return m_pNasjonal && m_pNasjonal->GetPsi(type, category, isDominant, psi);
}
