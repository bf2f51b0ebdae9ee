#pragma once

// Which controls of the program's input forms are enabled, as pure functions of what the forms
// show; the forms apply them after binding and after each change of a control they depend on.

namespace KsStanalForms {

// The concentrated-load form (dialog 193).
struct LoadControls {
    bool atEnd = false;        // check box 1700
    bool stiffeners = false;   // 1704
    bool bothFlanges = false;  // 1708
    bool width = false;        // edit 1712, s_s
    bool spacing = false;      // edit 1716, a
    bool endDistance = false;  // edit 1720, c
    bool bottomFlange = false; // check box 22170, the force on the bottom flange
};
// Everything off without an I section; with one, the end switch and s_s always, the stiffener and
// two-flange switches away from the end, a between stiffeners away from the end, c at the end, the
// bottom-flange switch unless the force acts from both flanges.
LoadControls ConcentratedLoadControls(bool iSection, bool atEnd, bool betweenStiffeners, bool bothFlanges);

// The material form (dialog 127): the grade's values are the user's to type only with grade 0
// ("Ukjent"); the fire temperature and γM,fi only with fire design on.
struct MaterialControls {
    bool gradeValuesWritable = false;   // fy, fu, Rho, fy,red, fu,red, ny, Alfa
    bool fireValuesEnabled = false;     // t, Gamma.fi
};
MaterialControls MaterialFormControls(int grade, bool fireDesign);

// The geometry form (dialog 121): each length edit follows its switch; "Bruk U og V" is shown for
// a profile that works in principal axes (angles).
struct GeometryControls {
    bool lky = false, lkz = false, llt = false, lkt = false;
    bool principalAxesShown = false;
};
GeometryControls GeometryFormControls(bool bucklingY, bool bucklingZ, bool lateralTorsional, bool torsional,
                                      bool profileUsesPrincipalAxes);

// The calculation dialog (131): "Beregne konsentrert last" only for an I section.
inline bool ConcentratedLoadSwitchEnabled(bool iSection) { return iSection; }

}  // namespace KsStanalForms
