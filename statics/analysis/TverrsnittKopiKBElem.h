#pragma once

#include "KsTverrElem.h"

class CTverrKopiForskyLastRec;
struct KsSectionDisplacementEnvelope;
struct KsSectionForceEnvelope;

// A section of an analysis element copy (element list 113), at its position from the element
// start: stands for a section of the input span, or for none at an element end. Does not own its
// source.
class CTverrsnittKopiKBElem : public CKsTverrElem {
    KS_DECLARE_SERIAL(CTverrsnittKopiKBElem)
    KS_DECLARE_RECORD_INFO()
public:
    void SetSource(CKsTverrElem* section, int index)
    {
        m_pSource = section;
        m_nSourceIndex = index;
    }
    CKsTverrElem* GetSource() const { return m_pSource; }

    void CreateSubLists() override;
    // No extremes records: the extremes over the combinations are formed on the model's
    // sections, and a copy's would be made and freed unread on every run.
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;

    // The per-load-case results also keep the working displacement record of the load copy
    // (list 1265), which the member statics fill.
    void AddLoadCaseResults(CKsRecord* loadCase, int index) override;
    void RemoveLoadCaseResults(CKsRecord* loadCase, int index) override;
    void ClearLoadCaseResults() override;
    CTverrKopiForskyLastRec* FindLoadCopyDisplacement(CKsRecord* loads);

    // Hands the section's envelope of the combination's forces, and for a serviceability
    // combination of its displacements, to the source section's records of the combination.
    // True, doing nothing, without a source.
    bool TransferCombinationResult(CKsRecord* combination, const KsSectionForceEnvelope& forces,
                                   const KsSectionDisplacementEnvelope& displacement);
    int GetSourceIndex() const { return m_nSourceIndex; }

private:
    CKsTverrElem* m_pSource = nullptr;
    int m_nSourceIndex = -1;
    CKsRecordList* m_pLoadCopyDisplacements = nullptr;  // 1265
};
