#pragma once

#include "KsRecord.h"

class CKsStivhetRec;
class CStavKsElem;

// The analysis state of one element, in list 146 of the element. No fields.
class CStatikkObject : public CKsRecord {
    KS_DECLARE_SERIAL(CStatikkObject)
    KS_DECLARE_RECORD_INFO()
};

// The analysis state of a member; the continuous beam's own form fills the hooks.
class CStatikkStav : public CStatikkObject {
    KS_DECLARE_SERIAL(CStatikkStav)
    KS_DECLARE_RECORD_INFO()
public:
    // From the owning member's start or end node (mm); false when the node is missing.
    virtual bool GetStartCoordinates(int index, float& x, float& y, float& z);
    virtual bool GetEndCoordinates(int index, float& x, float& y, float& z);
    virtual int GetEndCount() { return 0; }
    virtual int GetSecondCount() { return 0; }
    virtual void AfterSubdivide(CStavKsElem* member) { (void)member; }
    virtual bool UpdateStiffness(CStavKsElem* member, CKsStivhetRec* stiffness, int flag)
    {
        (void)member, (void)stiffness, (void)flag;
        return false;
    }

private:
    CStavKsElem* GetMember() const;
    bool NodeCoordinates(int field, float& x, float& y, float& z);
};

// The analysis state of a section.
class CStatikkTverr : public CStatikkObject {
    KS_DECLARE_SERIAL(CStatikkTverr)
    KS_DECLARE_RECORD_INFO()
public:
    virtual int GetFirstHook() { return 0; }
    virtual int GetSecondHook() { return 0; }
    virtual float GetValueHook() { return 0.0f; }
};
