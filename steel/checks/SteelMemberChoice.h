#pragma once

// What the cross-section check asks of the steel member that owns a section. The member answers
// it; a section whose member does not is checked elastically.
class KsSteelMemberChoice {
public:
    virtual ~KsSteelMemberChoice() = default;
    // The member is checked with plastic resistances where the section class allows them.
    virtual bool UsesPlasticCheck() = 0;
};
