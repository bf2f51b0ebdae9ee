#include "StanalViewRules.h"

namespace KsStanalViews {

ForceSetControls ForceSetFormControls(int lateralTorsionalShape, int interactionShape, int axis, int formula)
{
    ForceSetControls c;
    c.cFactorsReadOnly = lateralTorsionalShape != 0;
    const bool annexA = formula == 1;
    c.kyEnabled = c.kzEnabled = annexA;
    c.kyWritable = annexA && interactionShape == 0 && axis == 0;
    c.kzWritable = annexA && interactionShape == 0 && axis == 1;
    return c;
}

MemberControls MemberFormControls(bool fire, int formula)
{
    MemberControls c;
    c.fireColumns = fire;
    c.crossFactors = !fire;
    c.kyLabel = fire ? 1306 : 1970;
    c.kzLabel = fire ? 1310 : 1982;
    c.myFactors = fire || formula == 0 || formula == 1;
    c.cFactors = formula == 1;
    return c;
}

}  // namespace KsStanalViews
