#pragma once

#include "AppAdministrator.h"
#include "KsRecordList.h"

class KsPrintTables;

// The administrator of a span of the beam (root list 111) and of an analysis element copy (1263):
// makes the span's child lists and the records the generic member does not make, narrows the
// length field, gives a new span its geometry, material, statics object and division settings,
// and lets span lengths drive the node positions. Does not own the span.
class CAppAdmKBStav : public CAppAdministrator {
    KS_DECLARE_DYNAMIC(CAppAdmKBStav)
public:
    void OnAttach(CKsRecord* element, bool reading) override;
    void OnDetach(CKsRecord* element, bool closing) override;
    void DescribeFields(CKsRecord* element, CKsDataExchange* pDX) override;
    CKsRecord* CreateListRecord(int listId, int typeValue, int fieldId) override;
    CKsRecordList* CreateList(int listId) override;
    // Always accepts, so that the member's own reaction to node changes does not run.
    int OnFieldChanged(CKsRecord* element, void* value, unsigned flags, CKsDataDestination* destination,
                       int id) override;
};

// The administrator of a section (member list 113): its result lists and statics object, and the
// two numbered extremes records from the first attach on. Does not own the section.
class CAppAdmKBTverr : public CAppAdministrator {
    KS_DECLARE_DYNAMIC(CAppAdmKBTverr)
public:
    void OnAttach(CKsRecord* element, bool reading) override;
    CKsRecord* CreateListRecord(int listId, int typeValue, int fieldId) override;
    CKsRecordList* CreateList(int listId) override;
};

// The section list of a span or element copy (list 113). Only the sections that the span's
// subdivision made are edited in a table.
class CTverrKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CTverrKBList)
public:
    bool IsRowEditable(int row) override;
    // The span heading and the section-force table of the span for the combination (index -1)
    // or the extremes at the index; explains its columns only while first is set, and clears it.
    void PrintSectionForces(KsPrintTables& file, CKsRecord* combination, int index, int spanIndex, bool bothPlanes,
                            bool& first);
    virtual void Reserved1() {}
    virtual void Reserved2() {}
};
