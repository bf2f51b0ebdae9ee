#pragma once

#include "KsRecord.h"

class CKsRecord;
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
    // The member's displacements for a combination, or for all with all set.
    virtual bool ComputeDisplacements(CStavKsElem* member, CKsRecord* combination, bool all)
    {
        (void)member, (void)combination, (void)all;
        return false;
    }
    // A message id when the member cannot be analysed (missing end node, material, geometry).
    virtual int ValidateMember(CStavKsElem* member) { (void)member; return 0; }
    // Moment releases of the member's segments in a plane.
    virtual int CountReleases(CStavKsElem* member, int plane) { (void)member, (void)plane; return 0; }
    virtual int ResultHook(CStavKsElem* member, int a, int b) { (void)member, (void)a, (void)b; return 0; }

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
