/*
 * Finds the coordinates of a member's end nodes by going from the analysis state to the member
 * that owns it, and from there to the node in the start or end field.
 */
#include "StatikkObject.h"

#include "KnuteKsElem.h"
#include "StavKsElem.h"

KS_IMPLEMENT_SERIAL(CStatikkObject, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CStatikkStav, CStatikkObject, 510)
KS_IMPLEMENT_SERIAL(CStatikkTverr, CStatikkObject, 510)

CStavKsElem* CStatikkStav::GetMember() const
{
    return dynamic_cast<CStavKsElem*>(GetParentRecord());
}

bool CStatikkStav::NodeCoordinates(int field, float& x, float& y, float& z)
{
    CStavKsElem* member = GetMember();
    auto* node = member ? dynamic_cast<CKnuteKsElem*>(member->GetFieldRecord(field)) : nullptr;
    // On false, x, y and z keep the caller's values.
    if (!node)
        return false;
    node->GetCoordinates(x, y, z);
    return true;
}

bool CStatikkStav::GetStartCoordinates(int, float& x, float& y, float& z)
{
    return NodeCoordinates(CStavKsElem::fieldStartNode, x, y, z);
}

bool CStatikkStav::GetEndCoordinates(int, float& x, float& y, float& z)
{
    return NodeCoordinates(CStavKsElem::fieldEndNode, x, y, z);
}
