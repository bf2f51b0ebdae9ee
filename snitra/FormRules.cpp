#include "FormRules.h"

namespace KsStanalForms {

LoadControls ConcentratedLoadControls(bool iSection, bool atEnd, bool betweenStiffeners, bool bothFlanges)
{
    LoadControls c;
    if (!iSection)
        return c;
    c.atEnd = true;
    c.width = true;
    c.stiffeners = !atEnd;
    c.bothFlanges = !atEnd;
    c.spacing = !atEnd && betweenStiffeners;
    c.endDistance = atEnd;
    c.bottomFlange = atEnd || !bothFlanges;
    return c;
}

MaterialControls MaterialFormControls(int grade, bool fireDesign) { return {grade == 0, fireDesign}; }

GeometryControls GeometryFormControls(bool bucklingY, bool bucklingZ, bool lateralTorsional, bool torsional,
                                      bool profileUsesPrincipalAxes)
{
    return {bucklingY, bucklingZ, lateralTorsional, torsional, profileUsesPrincipalAxes};
}

}  // namespace KsStanalForms
