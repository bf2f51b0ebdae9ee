/*
 * Decides which result sections of a span are presented and writes the answer into each section's
 * flag. A mode changed in one span is copied to the division records of the spans after it in the
 * list.
 */
#include "KSnittDelKBRec.h"

#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "StavKsElem.h"

KS_IMPLEMENT_SERIAL(CKSnittDelKBRec, CKSnittDelRec, 510)

void CKSnittDelKBRec::DescribeFields(CKsDataExchange* pDX)
{
    CKSnittDelRec::DescribeFields(pDX);
    AddIntField(pDX, &m_nMode, fieldMode, 0);
}

bool CKSnittDelKBRec::IsPresented(int mode, int index, int count)
{
    switch (mode) {
    case everyOther: return index % 2 == 0;
    // With 11 sections, indexes 0 to 3 and 7 to 10 are the ends and 4 and 6 are even, so only 5 is
    // left out. With 9 or fewer, none is left out.
    case everyOtherAndEnds: return index % 2 == 0 || index < 4 || index > count - 5;
    default: return true;
    }
}

void CKSnittDelKBRec::ApplyDivision(CStavKsElem* span)
{
    CKsRecordList* sections = span ? span->GetList(KsList::sections) : nullptr;
    const int count = sections ? sections->GetCount() : 0;
    const int mode = GetFieldInt(fieldMode);
    for (int i = 0; i < count; ++i)
        sections->GetRecord(i)->SetFieldBool(IsPresented(mode, i, count) ? 1 : 0, CKsTverrElem::fieldFromDivision);
}

// The spans to the right follow with undo items of their own, so that one undo step takes the
// whole change back; an undo restores them itself.
bool CKSnittDelKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (!CKSnittDelRec::OnFieldChanged(value, flags, destination, id))
        return false;
    if (!(flags & KsChange::checkAfter) || id != fieldMode || g_nOperationMode == ksModeUndoing ||
        (flags & KsChange::undoRedo))
        return true;
    CKsRecordList* own = GetOwnerList();
    auto* span = own ? dynamic_cast<CStavKsElem*>(own->GetOwnerRecord()) : nullptr;
    CKsRecordList* spans = span ? span->GetOwnerList() : nullptr;
    const int first = spans ? spans->IndexOf(span) + 1 : 0;
    // Starts just after this span: for index 1 of 4 spans it visits 2 and 3. A start of 0, as when
    // there is no span list, fails the i > 0 test and changes nothing.
    for (int i = first; spans && i > 0 && i < spans->GetCount(); ++i) {
        auto* right = dynamic_cast<CStavKsElem*>(spans->GetRecord(i));
        CKsRecordList* division = right ? right->GetList(KsList::division) : nullptr;
        for (int j = 0; division && j < division->GetCount(); ++j)
            division->GetRecord(j)->SetFieldInt(GetFieldInt(fieldMode), fieldMode);
    }
    return true;
}
