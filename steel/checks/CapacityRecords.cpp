/*
 * Defines the capacity records of a steel check, which keep section forces or moment factors as
 * numbered fields and each pair with a result record in a sibling list under the same parent.
 * Attaching a record outside loading creates its result and links the two; detaching it, unless
 * the document is closing, removes that result again. Both steps reach the list through
 * KsParentList, so they do nothing when the parent or list is unavailable. The Eurocode record
 * inherits this pairing and adds moments, a method choice and interaction factors.
 */
#include "CapacityRecords.h"

#include "EuroStavKontroll.h"

#include "CheckResults.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "SteelNeighbours.h"

#include <algorithm>
#include <cmath>

KS_IMPLEMENT_SERIAL(CStaalKapSnittRec, CTKapSnittRec, 510)
KS_IMPLEMENT_SERIAL(CStaalKapStavRec, CTKapStavRec, 510)
KS_IMPLEMENT_SERIAL(CStaalKapStavEuroRec, CStaalKapStavRec, 510)

using namespace KsField;

namespace {
constexpr float zero = 1e-19f;
constexpr unsigned limited = hasDefault | fixedLower | fixedUpper;

CKsRecord* recordAt(CKsRecordList* list, int index)
{
    // A negative index means no record, and a missing list gives null too, so callers can pass a
    // stored index straight in.
    return list && index >= 0 ? list->GetRecord(index) : nullptr;
}

// A new result in the parent's result list, linked both ways: ours at resultField, its field 0.
void createLinkedResult(CKsRecord* capacity, int resultListId, int resultField)
{
    CKsRecordList* results = KsParentList(capacity, resultListId);
    if (!results)
        return;
    KsPosition pos = results->AddTail(nullptr);
    CKsRecord* result = pos ? CKsRecordList::GetAt(pos) : nullptr;
    if (!result)
        return;
    capacity->SetFieldRecord(result, resultField);
    // The back link is set only if the result's field 0 holds a record reference; otherwise the
    // link stays one-way.
    if (result->GetFieldType(0) == ksTypeRecord)
        result->SetFieldRecord(capacity, 0);
}

void removeLinkedResult(CKsRecord* capacity, CKsRecord* result, int resultListId)
{
    if (!result)
        return;
    CKsRecordList* results = KsParentList(capacity, resultListId);
    // The result is looked up by identity, so one that has already left the list gives -1 and
    // nothing is removed.
    const int index = results ? results->IndexOf(result) : -1;
    if (index >= 0)
        results->RemoveAtIndex(index);
}
}

CKsRecordList* KsParentList(CKsRecord* record, int listId)
{
    CKsRecord* parent = record ? record->GetParentRecord() : nullptr;
    if (!parent || parent->IsDying() || parent->IsDetached())
        return nullptr;
    const auto* lists = parent->GetChildLists();
    CKsRecordList** slot = parent->GetListRef(listId);
    if (!lists || !slot || !*slot || (*slot)->IsDying())
        return nullptr;
    // A filled slot is not enough: the list must also be among the parent's current child lists,
    // or the caller would edit a list the parent no longer holds.
    return std::find(lists->begin(), lists->end(), *slot) != lists->end() ? *slot : nullptr;
}

// Section capacity record ------------------------------------------------------------------------

void CStaalKapSnittRec::DescribeFields(CKsDataExchange* pDX)
{
    CTKapSnittRec::DescribeFields(pDX);
    AddRecordField(pDX, &m_result, fieldResult, 0);
    // Field ids and array slots run in step: i = 0 is fieldN (3) and i = 5 is fieldT (8), so
    // reordering the enum would shift the forces.
    for (int i = 0; i < 6; ++i)
        AddFloatField(pDX, &m_fForces[i], fieldN + i, 0);
    AddRecordField(pDX, &m_memberCapacity, fieldMemberCapacity, 0);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

bool CStaalKapSnittRec::CheckVersion(int& loadFlags)
{
    if (!CTKapSnittRec::CheckVersion(loadFlags))
        return false;
    // Works together with IsFieldStored: files below version 616 have no torsion value, so they
    // are read field by field and field 8 is skipped.
    if (GetDocument() && GetFileVersion() < torsionVersion)
        loadFlags |= KsLoad::fieldByField;
    return true;
}

bool CStaalKapSnittRec::IsFieldStored(int id)
{
    if (id == fieldT && GetDocument() && GetFileVersion() < torsionVersion)
        return false;
    return CTKapSnittRec::IsFieldStored(id);
}

CKsRecord* CStaalKapSnittRec::GetReferencedRecord(int id, int storedIndex)
{
    // The stored index is a position in list 782, so the order of that list must match the one in
    // the file.
    if (id == fieldResult)
        return recordAt(KsParentList(this, resultListId), storedIndex);
    return CTKapSnittRec::GetReferencedRecord(id, storedIndex);
}

void CStaalKapSnittRec::OnAttach(bool reading)
{
    CTKapSnittRec::OnAttach(reading);
    // When reading, the link comes from the file, and creating a result here would add a second
    // one. A link that is already set is kept for the same reason.
    if (!reading && !m_result.m_pRecord)
        createLinkedResult(this, resultListId, fieldResult);
}

void CStaalKapSnittRec::OnDetach(bool closing)
{
    // Runs before the base detaches, because finding the result list needs the parent.
    if (!closing)
        removeLinkedResult(this, m_result.m_pRecord, resultListId);
    CTKapSnittRec::OnDetach(closing);
}

CStalKapTverrResult* CStaalKapSnittRec::GetResult()
{
    return KsCast<CStalKapTverrResult*>(GetFieldRecord(fieldResult));
}

// Member capacity record -------------------------------------------------------------------------

void CStaalKapStavRec::DescribeFields(CKsDataExchange* pDX)
{
    CTKapStavRec::DescribeFields(pDX);
    AddRecordField(pDX, &m_result, fieldResult, 0);
    AddFloatField(pDX, &m_fBeta[0], fieldBetaMy, hasDefault, 0, nullptr, 1.0f);
    AddFloatField(pDX, &m_fBeta[1], fieldBetaMz, hasDefault, 0, nullptr, 1.0f);
    // The last three arguments are default, lower and upper limit. C1 starts at 0.01 and so cannot
    // be zero, while C2 and C3 can.
    AddFloatField(pDX, &m_fC[0], fieldC1, limited, 0, nullptr, 1.0f, 0.01f, 5.0f);
    AddFloatField(pDX, &m_fC[1], fieldC2, limited, 0, nullptr, 1.0f, 0.0f, 5.0f);
    AddFloatField(pDX, &m_fC[2], fieldC3, limited, 0, nullptr, 1.0f, 0.0f, 5.0f);
    AddFloatField(pDX, &m_fZg, fieldZg, limited, 0, nullptr, 0.0f, -1000.0f, 1000.0f);
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

CKsRecord* CStaalKapStavRec::GetReferencedRecord(int id, int storedIndex)
{
    if (id == fieldResult)
        return recordAt(KsParentList(this, resultListId), storedIndex);
    return CTKapStavRec::GetReferencedRecord(id, storedIndex);
}

void CStaalKapStavRec::OnAttach(bool reading)
{
    CTKapStavRec::OnAttach(reading);
    if (!reading && !m_result.m_pRecord)
        createLinkedResult(this, resultListId, fieldResult);
}

void CStaalKapStavRec::OnDetach(bool closing)
{
    if (!closing)
        removeLinkedResult(this, m_result.m_pRecord, resultListId);
    CTKapStavRec::OnDetach(closing);
}

// The fire flag is ignored here: this record has one factor per axis. The Eurocode override picks
// between two.
float CStaalKapStavRec::GetMomentFactorY(bool) { return GetFieldFloat(fieldBetaMy); }
float CStaalKapStavRec::GetMomentFactorZ(bool) { return GetFieldFloat(fieldBetaMz); }
void CStaalKapStavRec::SetBetaMy(float value) { SetFieldFloat(value, fieldBetaMy); }
void CStaalKapStavRec::SetBetaMz(float value) { SetFieldFloat(value, fieldBetaMz); }

CStalKapStavResult* CStaalKapStavRec::GetResult()
{
    return KsCast<CStalKapStavResult*>(GetFieldRecord(fieldResult));
}

// Eurocode member capacity record ----------------------------------------------------------------

void CStaalKapStavEuroRec::DescribeFields(CKsDataExchange* pDX)
{
    CStaalKapStavRec::DescribeFields(pDX);
    // Covers ids 9 to 16: i = 0 to 2 are the My moments, 3 is shape Y, 4 to 6 are the Mz moments
    // and 7 is shape Z.
    for (int i = 0; i < 8; ++i)
        AddFloatField(pDX, &m_fMoments[i], fieldMyEnd1 + i, 0);
    AddIntField(pDX, &m_nMethod, fieldMethod, limited, 0, nullptr, methodAnnexB, methodFire, methodAnnexB);
    AddFloatField(pDX, &m_fFactors[0], fieldPsiY, limited, 0, nullptr, 1.0f, -1.0f, 1.0f);
    AddFloatField(pDX, &m_fFactors[1], fieldKc, limited, 0, nullptr, 1.0f, 0.6f, 1.0f);
    AddFloatField(pDX, &m_fFactors[2], fieldCmy, limited, 0, nullptr, 1.0f, 0.0f, 2.0f);
    AddFloatField(pDX, &m_fFactors[3], fieldCmz, limited, 0, nullptr, 1.0f, 0.0f, 2.0f);
    // The base call has already run this setup with type 781; it runs again with 788 now that the
    // added fields exist.
    KsSetupSteelFieldFormats(pDX, this, recordType);
}

bool CStaalKapStavEuroRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (!CStaalKapStavRec::OnFieldChanged(value, flags, destination, id))
        return false;
    // Only the two My end moments drive psi, not the span moment. Ends of 50 and -100 give -0.5,
    // stored in field 18. That store cannot trigger another round, since id 18 does not match this
    // test.
    if ((flags & KsChange::checkAfter) && (id == fieldMyEnd1 || id == fieldMyEnd2))
        GetPsi(GetFieldFloat(fieldMyEnd1), GetFieldFloat(fieldMyEnd2), 0, true);
    return true;
}

float CStaalKapStavEuroRec::GetMomentFactorY(bool fire)
{
    // The two enumerators belong to different enums, one from the base class, so both are cast to
    // int to give the conditional a single type.
    return GetFieldFloat(fire ? int(fieldBetaMy) : int(fieldCmy));
}

float CStaalKapStavEuroRec::GetMomentFactorZ(bool fire)
{
    return GetFieldFloat(fire ? int(fieldBetaMz) : int(fieldCmz));
}

float CStaalKapStavEuroRec::GetPsi(float momentA, float momentB, unsigned flags, bool store)
{
    const float psi = CEuroStavKontroll::GetEndMomentRatio(momentA, momentB);
    if (store)
        ChangeFieldFloat(psi, flags, nullptr, fieldPsiY);
    return psi;
}
