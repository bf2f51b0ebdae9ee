#pragma once

#include "KsRuntimeClass.h"

#include <vector>

// A list of objects in the archive's list form: a count, then one object reference each.
// Written under the class name that the file format gives such lists. Does not own its
// elements.
class KsObList : public KsObject {
    KS_DECLARE_SERIAL(KsObList)
public:
    std::vector<KsObject*> items;
    void Serialize(KsArchive& ar) override;
};
