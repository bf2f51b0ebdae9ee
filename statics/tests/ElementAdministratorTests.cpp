// A member offers its file and status questions to its administrator first: what the
// administrator leaves out of a file is not read, its load flags join the member's own, a refusal
// of the file stands, and its data status replaces the member's.

#include "AppAdministrator.h"
#include "KsModelIds.h"
#include "ModelFixture.h"
#include "StavKsElem.h"

#include <memory>

namespace {
constexpr int administratorStatus = 0x40;

// A program's span administrator: its files lack the member's field 3 and stiffness list, so it
// asks for a read field by field; it refuses a file while told to.
class CFileAdministrator : public CAppAdministrator {
public:
    explicit CFileAdministrator(const bool* accepts) : m_pAccepts(accepts) {}
    bool CheckVersion(CKsRecord*, int& loadFlags) override
    {
        loadFlags |= KsLoad::fieldByField;
        return *m_pAccepts;
    }
    bool IsFieldStored(CKsRecord*, int id) override { return id != CStavKsElem::fieldFactor1; }
    bool IsChildStored(CKsRecord* element, CKsRecordList* list) override
    {
        return element->GetListId(list) != KsList::stiffness;
    }
    int GetDataStatus(CKsRecord*, CKsChangeView*) override { return administratorStatus; }

private:
    const bool* m_pAccepts;
};

class ElementAdministratorTest : public ModelTest {};
}

TEST_F(ElementAdministratorTest, MemberAsksItsAdministratorAboutTheFileAndItsStatus)
{
    struct Row {
        const char* name;
        bool administrator;
        bool accepts;
    } rows[] = {
        {"no administrator", false, true},
        {"administrator accepting the file", true, true},
        {"administrator refusing the file", true, false},
    };
    int documentFlags = 0;
    ASSERT_TRUE(doc.GetLoadFlags(documentFlags));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool accepts = row.accepts;
        root->makeAdministrator = [&](int id) -> CAppAdministrator* {
            return row.administrator && id == KsList::spans ? new CFileAdministrator(&accepts) : nullptr;
        };
        auto* member = Append<CStavKsElem>(KsList::spans);
        ASSERT_NE(member, nullptr);
        ASSERT_NE(member->GetList(KsList::stiffness), nullptr);

        int loadFlags = 0;
        EXPECT_EQ(member->CheckVersion(loadFlags), row.accepts);
        EXPECT_EQ(loadFlags & documentFlags, documentFlags) << "the member's own flags stay";
        EXPECT_EQ((loadFlags & KsLoad::fieldByField) != 0, row.administrator);

        EXPECT_EQ(member->IsFieldStored(CStavKsElem::fieldFactor1), !row.administrator);
        EXPECT_TRUE(member->IsFieldStored(CStavKsElem::fieldLength));
        EXPECT_EQ(member->IsChildStored(member->GetList(KsList::stiffness)), !row.administrator);
        EXPECT_TRUE(member->IsChildStored(member->GetList(KsList::sections)));

        doc.SetCalcState(0x6);  // results present; adding the member cleared them
        EXPECT_EQ(member->GetDataStatus(nullptr), row.administrator ? administratorStatus : 0x6);
        root->List(KsList::spans)->RemoveAll();
    }
    root->makeAdministrator = nullptr;
}
