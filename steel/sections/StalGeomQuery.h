#pragma once

// What the steel material and the national parameter sets ask of a member's cross-section. The
// steel geometry record answers it by forwarding to its linked profile, with the neutral answers
// below when no profile is linked.
class CStalGeomQuery {
public:
    // Shape group of the profile's library table that takes the rolled-section rules.
    static constexpr int groupISections = 0;

    virtual ~CStalGeomQuery() = default;
    // Largest plate thickness of the profile, m; 0 without profile.
    virtual double GetMaxThickness() = 0;
    // Group type 0-7 of the profile's library table; -1 without profile or open table.
    virtual int GetProfileGroupType() = 0;
    // h/b of the profile; 0 when not known.
    virtual double GetHeightToWidthRatio() = 0;
    // The profile's table holds rolled (not welded) profiles; false without profile.
    virtual bool IsRolled() = 0;
};
