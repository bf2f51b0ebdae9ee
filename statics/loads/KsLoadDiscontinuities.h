#pragma once

class CStavKsElem;

// What the subdivision of a member needs of a load case: the load cases put sections on both
// sides of their point loads, moments and normal forces (CStavKsElem::InsertSectionsAround).
// The load cases of the model implement it; a load case without it adds no sections.
class KsLoadDiscontinuities {
public:
    virtual ~KsLoadDiscontinuities() = default;
    // tolerance: mm; a section closer than that to a load is moved rather than added.
    virtual void InsertLoadDiscontinuities(CStavKsElem* member, float tolerance) = 0;
};
