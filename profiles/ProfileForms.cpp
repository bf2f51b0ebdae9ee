#include "ProfileForms.h"

#include "ProfileLibraryRoot.h"
#include "ProfileShapes.h"
#include "StlProfil.h"

#include <map>

namespace KsProfileForms {
namespace {
// The common fields.
constexpr Field name{0, 21100, "Navn", "", ruleLibrary};
constexpr Field surface(int column) { return {column, 21104, "Flate", "m2/m", ruleConstants}; }
constexpr Field area(int column) { return {column, 21108, "Atot", "m2", ruleConstants}; }
constexpr Field shearArea(int column) { return {column, 21112, "Aliv", "m2", ruleConstants}; }
constexpr Field mass(int column) { return {column, 21116, "G", "kg/m", ruleConstants}; }
constexpr Field height(int column) { return {column, 21120, "h", "m", ruleLibrary}; }
constexpr Field width(int column) { return {column, 21124, "b", "m", ruleLibrary}; }
constexpr Field flange(int column) { return {column, 21128, "tf(flens)", "m", ruleLibrary}; }
constexpr Field web(int column) { return {column, 21132, "tw(steg)", "m", ruleLibrary}; }
constexpr Field radius(int column) { return {column, 21136, "r", "m", ruleRadius}; }
constexpr Field thickness(int column) { return {column, 21184, "t", "m", ruleLibrary}; }
constexpr Field k(int column, int id, const char* label, const char* unit) { return {column, id, label, unit, ruleConstants}; }
constexpr Field iy(int column) { return k(column, 21140, "Iy", "m4"); }
constexpr Field iz(int column) { return k(column, 21144, "Iz", "m4"); }
constexpr Field wy(int column) { return k(column, 21148, "Wy", "m3"); }
constexpr Field wz(int column) { return k(column, 21152, "Wz", "m3"); }
constexpr Field wpy(int column) { return k(column, 21156, "Wpy", "m3"); }
constexpr Field wpz(int column) { return k(column, 21160, "Wpz", "m3"); }
constexpr Field it(int column) { return k(column, 21164, "IT", "m4"); }
constexpr Field iw(int column) { return k(column, 21168, "Iw", "m6"); }
constexpr Field wy2(int column) { return k(column, 21192, "Wy2", "m3"); }
constexpr Field cz(int column) { return k(column, 21200, "cz", "m"); }
constexpr Field cy(int column) { return k(column, 21204, "cy", "m"); }
constexpr Field bo(int column) { return {column, 21240, "bo", "m", ruleLibrary}; }
constexpr Field tfo(int column) { return {column, 21248, "tfo(flens)", "m", ruleLibrary}; }
constexpr Field bu(int column) { return {column, 21236, "bu", "m", ruleLibrary}; }
constexpr Field tfu(int column) { return {column, 21244, "tfu(flens)", "m", ruleLibrary}; }
constexpr Field cs(int column, char rule) { return {column, 21208, "cs", "m", rule}; }
constexpr Field never(Field field)
{
    field.rule = ruleNever;
    return field;
}

const std::map<int, Shape>& shapes()
{
    using namespace KsProfileShapes;
    static const std::map<int, Shape> all = {
        {shapeI, {321, 300, 334, "I-profil",
                  {name, surface(3), area(4), shearArea(5), mass(6), height(7), width(8), flange(9), radius(10), web(11),
                   iy(12), iz(13), wy(14), wz(15), wpy(16), wpz(17), it(18), iw(19)},
                  {21120, 21124, 21128, 21132}}},
        {shapeUsymmI, {313, 315, 341, "Usymetrisk I-profil",
                       {name, surface(3), area(4), shearArea(5), mass(6), height(7), bo(8), tfo(9), radius(10), web(11),
                        iy(12), iz(13), wy(14), wz(15), wpy(16), wpz(17), it(18), iw(19), bu(20), tfu(21), cz(22),
                        wy2(23), cs(24, ruleNever)},
                       {21120, 21240, 21236, 21248, 21244, 21132}}},
        {shapeHATT, {308, 306, 336, "Hatte-profil",
                     {name, surface(3), area(4), shearArea(5), mass(6), height(7), bo(8), bu(9), tfo(10), tfu(11),
                      radius(12), web(13), cz(14), iy(15), iz(16), wy(17), wy2(18), wz(19), wpy(20), wpz(21), it(22),
                      iw(23), cs(24, ruleNever)},
                     {21120, 21240, 21236, 21248, 21244, 21132}}},
        {shapeGEN, {309, 307, 0, "",
                    {name, {3, 21104, "Flate", "m2/m", ruleLibrary}, {4, 21108, "Atot", "m2", ruleLibrary},
                     {5, 21112, "Aliv", "m2", ruleLibrary}, {6, 21116, "G", "kg/m", ruleLibrary},
                     {7, 21256, "Kurve", "", ruleLibrary}, iy(8), iz(9), wy(10), wz(11), wpy(12), wpz(13), it(14), iw(15),
                     // The row's integer: the largest plate thickness, which chooses f_y.
                     {2, 21266, "tmax", "mm", ruleLibrary}},
                    {}}},
        {shapeHUP, {325, 301, 337, "Firkant-profil",
                    {name, surface(3), area(4), shearArea(5), mass(6), height(7), width(8), thickness(9), iy(10), iz(11),
                     wy(12), wz(13), wpy(14), wpz(15), radius(16), it(17), iw(18)},
                    {21120, 21124, 21184}}},
        {shapeRor, {324, 303, 335, "Sirkulært rørprofil",
                    {name, surface(3), area(4), shearArea(5), mass(6), {7, 21180, "d", "m", ruleLibrary}, thickness(8),
                     k(9, 21140, "I", "m4"), k(10, 21148, "W", "m3"), k(11, 21156, "Wp", "m3"), it(12), iw(13)},
                    {21180, 21184}}},
        {shapeU, {329, 305, 340, "U-profil",
                  {name, surface(3), area(4), mass(5), height(6), width(7), flange(8), web(9), cy(10), iy(11), iz(12),
                   wy(13), wz(14), k(15, 21189, "Wz2", "m3"), cs(16, ruleConstants), it(17), iw(18), shearArea(19),
                   radius(20), wpy(21), wpz(22)},
                  {21120, 21124, 21128, 21132}}},
        {shapeL, {330, 302, 338, "L-profil",
                  {name, surface(3), area(4), mass(5), height(6), width(7), thickness(8), cz(9), cy(10), iy(11), iz(12),
                   wy(13), wz(14), k(15, 21212, "Iu", "m4"), k(16, 21216, "Iv", "m4"), shearArea(17), radius(18),
                   k(21, 21196, "Tan(a)", ""), wpy(22), wpz(23), k(26, 21220, "Wu", "m3"), k(27, 21224, "Wv", "m3"),
                   k(28, 21228, "Wpu", "m3"), k(29, 21232, "Wpv", "m3"), it(30), iw(31)},
                  {21120, 21124, 21184}}},
        // Every value of a double angle comes from the angle it is made of: nothing is typed.
        {shapeDobbL, {332, 342, 343, "Dobbel L-profil",
                      {name, never(surface(3)), never(area(4)), never(shearArea(15)), never(mass(5)), never(height(6)),
                       never(width(7)), never(thickness(8)), never(radius(16)), never(cz(9)), never(iy(11)),
                       never(iz(12)), never(wy(13)), never(wz(14)), never(wpy(17)), never(wpz(18)), never(it(21)),
                       never(iw(22))},
                      {}}},
        {shapeT, {331, 304, 339, "T-profil",
                  {name, surface(3), area(4), mass(5), height(6), width(7), flange(8), cz(9), iy(10), iz(11), wy(12),
                   wz(13), shearArea(14), web(15), radius(16), wy2(17), wpy(18), wpz(19), it(20), iw(21)},
                  {21120, 21124, 21128, 21132}}},
    };
    return all;
}
}

const Shape* Of(int shape)
{
    const auto& all = shapes();
    const auto found = all.find(shape);
    return found == all.end() ? nullptr : &found->second;
}

const Field* FieldOf(const Shape& shape, int controlId)
{
    for (const Field& field : shape.fields)
        if (field.controlId == controlId)
            return &field;
    return nullptr;
}

int InputColumnOf(int shape, int controlId)
{
    const Shape* form = Of(shape);
    const Field* field = form ? FieldOf(*form, controlId) : nullptr;
    return field ? field->column : -1;
}

Permission PermissionOf(CProLibProfilKjoringRec* library, CProLibProfil* profile)
{
    Permission permission;
    if (library) {
        permission.enabled = library->IsEditingEnabled();
        permission.editable = library->CanEdit();
    }
    auto* steel = dynamic_cast<CStlProfil*>(profile);
    permission.rolled = steel && steel->IsRolled();
    return permission;
}

int ReadOnly(char rule, const Permission& permission, bool generalSection)
{
    if (generalSection)
        rule = ruleLibrary;
    switch (rule) {
    case ruleLibrary: return permission.editable ? 0 : 1;
    case ruleConstants: return permission.enabled ? 0 : 1;
    case ruleRadius:
        if (permission.enabled)
            return 0;
        if (!permission.editable)
            return 1;
        return permission.rolled ? 0 : 1;
    default: return -1;
    }
}
}
