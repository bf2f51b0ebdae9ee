#include "SteelWarnings.h"

#include <iterator>

namespace {
struct Entry {
    unsigned bit;
    int stringId;
};
constexpr Entry warnings[] = {
    {0x0001, 22142},   // "Slankheten er større enn 250"
    {0x0002, 22144},   // "Kapasiteten er overskredet"
    {0x0004, 22143},   // "Ingen profil av valgt profiltype holder"
    {0x0008, 22148},   // no open table: no search for other sections
    {0x0010, 22149},   // no open table: no section information
    {0x0020, 22141},   // class 4 not computed for this profile
    {0x0040, 22145},   // classes 3 and 4 elastic only
    {0x0080, 22146},   // elastic theory for torsion, L, T and U
    {0x0100, 22147},   // no lateral-torsional buckling for angles
    {0x0200, 22012},   // angles in the y and z axes
    {0x0400, 22150},   // plate thicker than EN 1993 allows
    {0x0800, 22151},   // class 4 not allowed in fire
    {0x1000, 22152},   // profile not in this beta version
    {0x2000, 22153},   // Cmi factors neither computed nor given
    {0x4000, 22154},   // section cannot take torsion
    {0x8000, 22155},   // load wider than the stiffener spacing
    {0x20000, 22159},  // a channel's load taken at its shear centre
    {0x100000, 22163}, // a torque taken as uniform torsion
};
}

int KsSteelWarningId(unsigned bit)
{
    for (const Entry& entry : warnings)
        if (entry.bit == bit)
            return entry.stringId;
    return 0;
}
