/*
 * Supplies the records, country settings and per-test document that the framework's tests share.
 * DescribeFields ties the members of a test record to field ids and flags, and CTestRoot answers
 * its list's requests for new records by type value. SetUp puts country settings and message sink
 * in place before it builds the root record and its list; TearDown then resets the globals that
 * tests change, so one test does not affect the next. The locale classes at the end switch the
 * process locale for a scope or for the whole run.
 */
#include "FrameworkFixture.h"

#include "testsupport/KsTempConfigEnvironment.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace {
// Settings of a test run go to a folder of their own, never to the user's.
[[maybe_unused]] auto* const g_tempConfig = ::testing::AddGlobalTestEnvironment(new KsTempConfigEnvironment("ks-framework"));
}

KS_IMPLEMENT_SERIAL(CTestRecord, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CTestRecordB, CTestRecord, 510)
KS_IMPLEMENT_SERIAL(CTestRoot, CKjoringRecord, 510)
KS_IMPLEMENT_SERIAL(CTestKeepRecord, CKsRecord, 510)

using namespace KsField;

void CTestRecord::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddByteField(pDX, &m_byte, tfByte, 0);
    AddBoolField(pDX, &m_bool, tfBool, hasDefault, 0, 1);
    AddIntField(pDX, &m_int, tfInt, 0, 0, "%i");
    AddLongField(pDX, &m_long, tfLong, 0);
    AddFloatField(pDX, &m_float, tfFloat, hasDefault, 0, "%.2f", 1.5f);
    AddStringField(pDX, &m_text, tfText, hasDefault, 0, "Navn");
    AddRecordField(pDX, &m_ref, tfRef, 0);
    AddIntField(pDX, &m_negInt, tfNegInt, negated);
    AddIntField(pDX, &m_percent, tfPercent, percent);
    AddFloatField(pDX, &m_percentF, tfPercentF, percent, 0, "%.1f");
    AddFloatField(pDX, &m_result, tfResult, 0, 0x2, "%.1f");
    AddIntField(pDX, &m_limited, tfLimited, fixedLower | fixedUpper, 0, nullptr, 0, 5, 100);
    AddIntField(pDX, &m_type, tfType, selectsClass);
    AddIntField(pDX, &m_stringId, tfStringId, stringId);
    AddFloatField(pDX, &m_negFloat, tfNegFloat, negated, 0, "%.2f");
}

bool CTestRecord::OnFieldChanged(void*, unsigned flags, CKsDataDestination*, int)
{
    checkFlags.push_back(flags);
    // One hook serves both checks, and the checkBefore bit picks the answer. The flags are logged
    // above first, so a refused check shows in checkFlags too.
    if (flags & KsChange::checkBefore)
        return !refuseBefore;
    return !refuseAfter;
}

int CTestRecord::AfterNotify(CKsDataSource*, unsigned, CKsDataDestination*, int, int)
{
    ++afterNotifyCount;
    return notifyAnswer;
}

void CTestRecordB::DescribeFields(CKsDataExchange* pDX)
{
    // The inherited fields come first, so shared fields keep the same positions in both classes.
    // Copying and comparing go by position and depend on this.
    CTestRecord::DescribeFields(pDX);
    AddFloatField(pDX, &m_extra, 20, 0);
}

void CTestRoot::CreateSubLists()
{
    CKjoringRecord::CreateSubLists();
    AddChildList(&m_list);
}

CKsRecord* CTestRoot::CreateListRecord(CKsRecordList* l, int typeValue, int fieldId)
{
    if (l != &m_list)
        return CKjoringRecord::CreateListRecord(l, typeValue, fieldId);
    // With offerNoRecord set, type value 1 gives null, which lets a test try a class change that
    // finds no record.
    if (typeValue == 1)
        return offerNoRecord ? nullptr : new CTestRecordB;
    return new CTestRecord;
}

CKsRecordList** CTestRoot::GetListRef(int id)
{
    return id == listId ? &m_pList : CKjoringRecord::GetListRef(id);
}

int CTestRoot::GetListId(CKsRecordList* l)
{
    return l == &m_list ? listId : CKjoringRecord::GetListId(l);
}

std::shared_ptr<KsIntlMapSource> NorwegianIntl()
{
    return std::make_shared<KsIntlMapSource>(KsIntlMapSource{
        {"sDecimal", ","}, {"sThousand", " "}, {"sShortDate", "dd.MM.yyyy"},
        {"sLongDate", "d. MMMM yyyy"}, {"iTime", "1"}, {"sTime", ":"}, {"iTLZero", "1"}});
}

std::shared_ptr<KsIntlMapSource> EnglishIntl()
{
    return std::make_shared<KsIntlMapSource>(KsIntlMapSource{
        {"sDecimal", "."}, {"sThousand", ","}, {"sShortDate", "MM/dd/yy"}, {"iTime", "0"},
        {"sTime", ":"}, {"s1159", "AM"}, {"s2359", "PM"}});
}

void FrameworkTest::SetUp()
{
    // The source has to be in place before Reload, here and again in TearDown.
    KsCountry().SetSource(NorwegianIntl());
    KsCountry().Reload(nullptr);
    messageScope = std::make_unique<KsScopedMessageSink>(&messages);
    root = new CTestRoot;
    doc.SetRootRecord(root);
    root->CreateSubLists();
    root->GetRecordInfo();
    list = &root->m_list;
    doc.SetModifiedFlag(false);
}

void FrameworkTest::TearDown()
{
    // Replaced records that wait for idle-time deletion are freed here, while the document and the
    // message sink still exist.
    g_DeletedRecords.DeleteAll();
    messageScope.reset();
    KsCountry().SetSource(nullptr);
    KsCountry().Reload(nullptr);
    g_nOperationMode = ksModeNone;
    g_bNotifyChanges = true;
    SetCalcProgressWindow(nullptr);
}

CTestRecord* FrameworkTest::AddRecord()
{
    // A null record makes the list create one; the cast holds because CTestRoot gives this list
    // CTestRecord or a class derived from it.
    KsPosition pos = list->AddTail(nullptr);
    return static_cast<CTestRecord*>(CKsRecordList::GetAt(pos));
}

NorwegianProcessLocale::NorwegianProcessLocale()
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied into a string, because a later setlocale call may overwrite the text that current
    // points to.
    m_previous = current ? current : "C";
    // When the locale is missing, setlocale returns null and changes nothing, so IsAvailable
    // answers false.
    m_bSet = std::setlocale(LC_ALL, "nb_NO.UTF-8") != nullptr;
}

NorwegianProcessLocale::~NorwegianProcessLocale()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}

namespace {
// KS_TEST_LOCALE names a locale that the whole run uses, as the programs use the one the
// environment names; CTest runs the settings and country tests so a second time.
class ProcessLocaleEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* name = std::getenv("KS_TEST_LOCALE");
        // Unset or empty leaves the process in the locale it started with.
        if (!name || !*name)
            return;
        if (!std::setlocale(LC_ALL, name))
            GTEST_SKIP() << "locale " << name << " is not installed";
    }
};
// Registered during static initialization, before the tests run; googletest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const g_processLocale =
    ::testing::AddGlobalTestEnvironment(new ProcessLocaleEnvironment);
}
