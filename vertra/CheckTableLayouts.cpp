// The printed design tables read the check-result layouts the result views show.

#include "CheckTableLayouts.h"

#include "CheckResultLayouts.h"
#include "KsModelIds.h"
#include "KsRecordList.h"

namespace KsCheckTables {

// Builds the layout object for one kind and binds it to the run record before handing it to the
// caller, who owns it. Span stresses take a path of their own, because they bind to a single
// member; the other kinds share one base pointer and one Bind call.
std::unique_ptr<CKsSpreadInfo> MakeLayout(Kind kind, CKsRecord* root, CKsRecord* combination, int member)
{
    if (kind == Kind::spanStresses) {
        auto layout = std::make_unique<CStalTverrSpennInfo>();
        CKsRecordList* members = KsModel::RootList(root, KsList::spans);
        // With three spans, 0 to 2 pick a record; 3, the default -1 or a missing list gives a null
        // owner, which BindMember still receives.
        CKsRecord* owner =
            members && member >= 0 && member < members->GetCount() ? members->GetRecord(member) : nullptr;
        layout->BindMember(root, owner, combination);
        return layout;
    }
    std::unique_ptr<CStalCheckResultInfo> layout;
    // A new Kind needs a case here: layout starts null and is dereferenced below without a test.
    switch (kind) {
    case Kind::summary: layout = std::make_unique<CStalStavResInfo>(); break;
    case Kind::weakAxis: layout = std::make_unique<CStalStavFriKnekkInfo>(); break;
    case Kind::strongAxis: layout = std::make_unique<CStalStavStyrtKnekkInfo>(); break;
    case Kind::torsional: layout = std::make_unique<CStalStavTorKnekkInfo>(); break;
    case Kind::lateralTorsional: layout = std::make_unique<CStalStavVippInfo>(); break;
    case Kind::interaction: layout = std::make_unique<CStalStavInterInfo>(); break;
    case Kind::plateBuckling: layout = std::make_unique<CStalStavPlakneInfo>(); break;
    case Kind::spanStresses: break;
    }
    layout->Bind(root, combination);
    return layout;
}

}  // namespace KsCheckTables
