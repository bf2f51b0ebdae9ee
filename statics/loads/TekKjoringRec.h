#pragma once

#include "KjoringRecord.h"

#include <memory>

class CAppAdministrator;
class CEnkKombKsRec;
class CStavKsElem;
class CTekNasjonalDefault;

// The run record of the technical documents. Adds no field to the run record; owns the national
// load-factor set, which exists from construction to destruction and is not stored (the root
// record's national-annex field chooses it). Declares the root operations that the
// continuous-beam root answers; at this level they make, change and answer nothing.
class CTekKjoringRec : public CKjoringRecord {
    KS_DECLARE_SERIAL(CTekKjoringRec)
    KS_DECLARE_RECORD_INFO()
public:
    CTekKjoringRec();
    ~CTekKjoringRec() override;

    // Replaces the factor set by that of the annex code (TekAnnex); an unknown code gets the
    // recommended values, without a message.
    void SelectNationalFactors(int annexCode);
    CTekNasjonalDefault* GetNationalFactors() const { return m_pNasjonal.get(); }

    // Formats and limits of the fields of the records of a child list.
    virtual void SetupFieldFormats(CKsRecordInfo* info, CKsRecord* record, int listId);
    // A new record list for the list id; null when the id has none.
    virtual CKsRecordList* CreateList(int listId);
    // A new administrator for the elements of a root list, owned by the caller; null for none.
    virtual CAppAdministrator* GetAdministrator(int listId);
    // The member after the given one in the member list; null for none.
    virtual CStavKsElem* GetNextSpan(CStavKsElem* member);

    // Results bookkeeping: keeps the result records of the model in step with its load cases and
    // combinations. Index -1: at the end, or found by reference.
    virtual void AddLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void RemoveLoadCaseResults(CKsRecord* loadCase, int index);
    virtual void ClearLoadCaseResults();
    virtual void AddCombinationResults(CKsRecord* combination, int index);
    virtual void RetypeCombinationResults(CKsRecord* combination, int newType, int index);
    virtual void RemoveCombinationResults(CKsRecord* combination, int index);
    virtual void ClearCombinationResults();
    virtual void ComputeSectionsFromEndForces(CKsRecord* loadCase);
    virtual void ResetEndForces(CKsRecord* loadCase);
    virtual void ResetLoadCaseResults(CKsRecord* loadCase);
    virtual void ResetCombinationResults(CKsRecord* combination, int extremesIndex);

    // Adds a load case's or combination's results, times a factor or a combination entry, into
    // the target combination's results; answers success.
    virtual bool AccumulateCombination(CKsRecord* target, CKsRecord* source, float factor, int extra);
    virtual bool AccumulateLoadCase(CKsRecord* target, CKsRecord* loadCase, int kind, float factor,
                                    int extra);
    virtual bool AccumulateCombinationEntry(CKsRecord* target, CKsRecord* source, CEnkKombKsRec* entry,
                                            int extra);
    virtual bool AccumulateLoadCaseEntry(CKsRecord* target, CKsRecord* loadCase, CEnkKombKsRec* entry,
                                         int extra);

    // Reserved: no root record of the system gives them a meaning; they answer 0.
    virtual int Reserved1() { return 0; }
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }
    virtual int Reserved4() { return 0; }
    // The message box of the string resource in the given style (KsMb); the user's answer.
    virtual int ShowPrompt(int stringId, unsigned style);
    virtual int Reserved5() { return 0; }

    // Whether the document works to the Eurocode rules rather than older ones.
    virtual bool UsesEurocodes() { return false; }
    // The factor set's answers (CTekNasjonalDefault).
    virtual bool GetPartialFactors(int type, int category, int dominantGiven, float& gammaSup,
                                   float& gammaInf);
    virtual bool GetPsi(int type, int category, int isDominant, float& psi);

private:
    std::unique_ptr<CTekNasjonalDefault> m_pNasjonal;
};
