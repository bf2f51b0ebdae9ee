#pragma once

// Which controls of the force-set and check-result forms are writable, enabled or shown, as pure
// functions of what the forms show; the forms apply them after binding and after each change of
// a control they depend on.

namespace KsStanalViews {

// The force-set form (dialog 197): the lateral-torsional moment diagram (0 user values), the
// interaction diagram (0 user values), the direction its K' buttons set (0 y, 1 z) and the
// formula (0 fire, 1 Annex A, 2 Annex B).
struct ForceSetControls {
    bool cFactorsReadOnly = false;  // C1, C2, C3 and kc: the diagram gives them
    bool kyEnabled = false, kzEnabled = false;    // Ky', Kz': only for Annex A
    bool kyWritable = false, kzWritable = false;  // and only the ticked direction, with user values
};
ForceSetControls ForceSetFormControls(int lateralTorsionalShape, int interactionShape, int axis, int formula);

// The member-check form (dialog 196) in fire or not, with the formula of the set's last check.
struct MemberControls {
    bool fireColumns = false;         // Utn.vipp, My.LT, K.LT shown
    bool crossFactors = false;        // Kyz, Kzy shown
    int kyLabel = 0, kzLabel = 0;     // string ids of the labels of 1968 and 1980
    bool myFactors = false;           // My.y, My.z shown
    bool cFactors = false;            // Cyy, Cyz, Czy, Czz shown
};
MemberControls MemberFormControls(bool fire, int formula);

// The section-check form (dialog 195): the web's and the flange's plate-buckling values are shown
// only when that part was checked.
struct PlateControls {
    bool web = false, flange = false;
};
inline PlateControls PlateFormControls(bool webChecked, bool flangeChecked) { return {webChecked, flangeChecked}; }

}  // namespace KsStanalViews
