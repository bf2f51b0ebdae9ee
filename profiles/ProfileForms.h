#pragma once

// What the profile forms and dialogs show of each shape, without their windows: the controls
// (each with the id of its field's description string) bound to the column layout's columns,
// their labels and units, and the rule by which the library's edit permission makes each one
// read-only; the input dialogs' typed dimensions; the form and dialog ids.

#include <vector>

class CProLibProfil;
class CProLibProfilKjoringRec;

namespace KsProfileForms {
// L editable when the library may be edited, K only while editing is switched on, R the root
// radius rule, '-' never switched (stays as the form makes it).
enum Rule : char { ruleLibrary = 'L', ruleConstants = 'K', ruleRadius = 'R', ruleNever = '-' };

struct Field {
    int column;
    int controlId;
    const char* label;
    const char* unit;
    char rule;
};

struct Shape {
    int formId;              // form view
    int sectionDialogId;     // section-data dialog
    int inputDialogId;       // dimension-input dialog, 0 for none
    const char* inputTitle;  // the input dialog's title
    std::vector<Field> fields;       // the form's controls in order, the name first
    std::vector<int> inputControls;  // the input dialog's dimensions (control ids), in member order
};

// KsProfileShapes numbering; null for unknown shapes.
const Shape* Of(int shape);
// The field of a control id on the shape's form, null when it has none.
const Field* FieldOf(const Shape& shape, int controlId);
// The input dialog's column of a control: as on the form, except where its layout differs.
int InputColumnOf(int shape, int controlId);

// The answers a form reads from the library: the editing switch, the edit permission and
// whether the profile's table is rolled.
struct Permission {
    bool enabled = false;
    bool editable = false;
    bool rolled = false;
};
Permission PermissionOf(CProLibProfilKjoringRec* library, CProLibProfil* profile);
// Read-only (1), editable (0), or -1 for a control never switched. The general section's form
// puts every control under rule L.
int ReadOnly(char rule, const Permission& permission, bool generalSection);
}
