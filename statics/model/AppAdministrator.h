#pragma once

#include "KsRuntimeClass.h"

class CKsChangeView;
class CKsDataExchange;
class CKsDataDestination;
class CKsRecord;
class CKsRecordList;
class CTekKjoringRec;
class CTovTreeNode;

// The per-element-kind hook object that a member, node, section or material consults before its
// own framework behaviour, so that a program adds lists and records to a base element without
// deriving from it. A null or zero answer lets the element do its own. Owned by its element;
// remembers the element, which it does not own.
class CAppAdministrator : public KsObject {
    KS_DECLARE_DYNAMIC(CAppAdministrator)
public:
    virtual void OnAttach(CKsRecord* element, bool reading) { (void)reading; m_pOwner = element; }
    virtual void OnDetach(CKsRecord* element, bool closing) { (void)element, (void)closing; }
    virtual int Reserved1(CKsRecord* element, int a, int b) { (void)element, (void)a, (void)b; return 0; }
    virtual void DescribeFields(CKsRecord* element, CKsDataExchange* pDX) { (void)element, (void)pDX; }
    virtual CKsRecord* CreateListRecord(int listId, int typeValue, int fieldId)
    {
        (void)listId, (void)typeValue, (void)fieldId;
        return nullptr;
    }
    virtual CKsRecordList* CreateList(int listId) { (void)listId; return nullptr; }
    // Non-zero wins: positive accepts, negative refuses.
    virtual int OnFieldChanged(CKsRecord* element, void* value, unsigned flags, CKsDataDestination* destination,
                               int id)
    {
        (void)element, (void)value, (void)flags, (void)destination, (void)id;
        return 0;
    }
    virtual bool CheckVersion(CKsRecord* element, int& loadFlags) { (void)element, (void)loadFlags; return true; }
    virtual bool IsFieldStored(CKsRecord* element, int id) { (void)element, (void)id; return true; }
    virtual bool IsChildStored(CKsRecord* element, CKsRecordList* list) { (void)element, (void)list; return true; }
    // Called after the element made or found its change view.
    virtual void AdjustChangeView(CKsRecord* element, CKsChangeView* view, int index, bool existingOnly)
    {
        (void)element, (void)view, (void)index, (void)existingOnly;
    }
    // Non-null wins.
    virtual CTovTreeNode* CreateTreeNode(CKsRecord* element, CKsChangeView* view)
    {
        (void)element, (void)view;
        return nullptr;
    }
    // Replaces the element's answer.
    virtual int GetDataStatus(CKsRecord* element, CKsChangeView* view);
    virtual CKsRecord* GetRoot();
    virtual int Reserved2() { return 0; }
    virtual int Reserved3() { return 0; }
    virtual int Reserved4() { return 0; }
    virtual int Reserved5() { return 0; }
    virtual int Reserved6() { return 0; }
    virtual int Reserved7() { return 0; }
    virtual int Reserved8() { return 0; }
    virtual int Reserved9() { return 0; }

    CKsRecord* GetOwner() const { return m_pOwner; }

private:
    CKsRecord* m_pOwner = nullptr;
};

namespace KsModel {
// The technical run record at the root of the element's document, or null.
CTekKjoringRec* TekRoot(CKsRecord* element);
// Makes a child list of the element: through the administrator when it makes one (and fromRoot
// is not set), else through the root's list factory. A made list is owned by the element and in
// its child lists; a list that nobody makes stays absent (null).
CKsRecordList* MakeChildList(CKsRecord* element, CAppAdministrator* administrator, int listId,
                             bool fromRoot = false);
// The element's version check joined with its administrator's: both must accept, and the
// administrator's load flags are added to those the element's own check set. Without an
// administrator the element's own answer stands.
bool CheckVersionWith(CAppAdministrator* administrator, CKsRecord* element, bool ownAccepts, int& loadFlags);
}
