#pragma once

#include <memory>

class CKsRecord;
class CKsSpreadInfo;

// The column layouts the printed design tables read: one row per member of the run record's
// member list (the span-stress layout: one row per check section of one member), the columns
// numbered as the printers name them.
namespace KsCheckTables {

enum class Kind : int {
    summary, weakAxis, strongAxis, torsional, lateralTorsional, interaction, plateBuckling, spanStresses,
};

// The layout of the kind bound to the run record and the combination (null: for the summary, the
// members' summaries over all combinations); member: the member of the span-stress layout.
std::unique_ptr<CKsSpreadInfo> MakeLayout(Kind kind, CKsRecord* root, CKsRecord* combination, int member = -1);

}  // namespace KsCheckTables
