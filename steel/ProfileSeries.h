#pragma once

class CProLibProfil;

// What the member design asks of the profile tables: the profile after a given one in the table
// that holds its row. Tables hold their rows by increasing size, so the next row is the next
// larger section. Answered by the design document's root record.
class KsProfileSeries {
public:
    virtual ~KsProfileSeries() = default;
    // The profile to link in place of the current one: the row after the current profile's row,
    // as a profile the design document keeps. Null at the end of the table; inTable false (and
    // null) when no open table holds the current profile.
    virtual CProLibProfil* GetNextProfile(CProLibProfil* current, bool& inTable) = 0;
};
