#pragma once

// Test records, fakes and a fixture shared by the framework's tests: a document whose root
// record owns one list of test records, Norwegian country settings, a recording message sink
// and user settings kept in memory.

#include "KjoringRecord.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "KsViewInterfaces.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Field ids of the test record.
enum TestField : int {
    tfByte = 1,
    tfBool = 2,
    tfInt = 3,
    tfLong = 4,
    tfFloat = 5,
    tfText = 6,
    tfRef = 7,
    tfNegInt = 8,       // shown negated
    tfPercent = 9,      // int percentage
    tfPercentF = 10,    // float percentage
    tfResult = 11,      // calculated: valid while state bit 0x2 is set
    tfLimited = 12,     // int with limits 5..100 and no default
    tfType = 13,        // selects the record's class
    tfStringId = 14,    // int holding a string id
    tfNegFloat = 15,    // float shown negated
};

// A record with a field of every declarable type and of every field flag.
class CTestRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CTestRecord)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    // A record of a list shows in the tree as a list item captioned by its text field.
    CTovTreeNode* CreateTreeNode(int) override { return new CTovListItemNode; }

    std::uint8_t m_byte = 0;
    std::int32_t m_bool = 0;
    std::int32_t m_int = 0;
    std::int32_t m_long = 0;
    float m_float = 0;
    std::string m_text;
    CKsRecordPtr m_ref;
    std::int32_t m_negInt = 0;
    std::int32_t m_percent = 0;
    float m_percentF = 0;
    float m_result = 0;
    std::int32_t m_limited = 0;
    std::int32_t m_type = 0;
    std::int32_t m_stringId = 0;
    float m_negFloat = 0;

    // Test hooks.
    bool refuseBefore = false;
    bool refuseAfter = false;
    std::vector<unsigned> checkFlags;   // flags seen by OnFieldChanged
    int afterNotifyCount = 0;
    int notifyAnswer = 1;               // what AfterNotify answers
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    int AfterNotify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination, int fieldId,
                    int row) override;
};

// The same record with one more field; chosen by the class-selecting field value 1.
class CTestRecordB : public CTestRecord {
    KS_DECLARE_SERIAL(CTestRecordB)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void OnReplaced(CKsRecord* old) override { CopyFieldsFrom(old, -1, false); replacedFrom = old; }
    float m_extra = 0;
    CKsRecord* replacedFrom = nullptr;
};

// A class whose changes keep the calculation state (as the run records do).
class CTestKeepRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CTestKeepRecord)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        SetInfoFlags(pDX, infoKeepsCalcState);
        AddIntField(pDX, &m_value, 1, 0);
    }
    std::int32_t m_value = 0;
};

// The root record: owns one list of test records and makes records by type value.
class CTestRoot : public CKjoringRecord {
    KS_DECLARE_SERIAL(CTestRoot)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int listId = 100;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    CKsRecordList m_list;
    CKsRecordList* m_pList = &m_list;
    bool offerNoRecord = false;   // CreateListRecord answers null for a type value
};

// A destination that logs what it hears, under a name.
class LogDestination : public CKsDataDestination {
public:
    LogDestination(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnCellChanged(const CKsDataCell& cell) override
    {
        m_log.push_back(m_name + ":cell" + std::to_string(cell.GetFieldId()));
    }
    void OnRowInserted(const CKsRecordRow&) override { m_log.push_back(m_name + ":row"); }
    void OnRangeChanged(const CKsRecordRange&) override { m_log.push_back(m_name + ":range"); }
    void OnSourceGone(CKsDataSource*) override { m_log.push_back(m_name + ":gone"); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// A view that logs the document's messages.
class LogView : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        messages.push_back({message, wParam, lParam});
        return 0;
    }
    struct Message {
        KsViewMsg id;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<Message> messages;
};

// User settings in memory.
class MemorySettings : public KsUserSettingsStore {
public:
    std::string GetString(const std::string& section, const std::string& key, std::size_t maxChars) override
    {
        auto it = values.find(section + "|" + key);
        return it == values.end() ? std::string() : it->second.substr(0, maxChars);
    }
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override
    {
        values[section + "|" + key] = value;
        return true;
    }
    std::map<std::string, std::string> values;
};

// Norwegian settings: comma decimal, blank thousands, day.month.year.
std::shared_ptr<KsIntlMapSource> NorwegianIntl();
std::shared_ptr<KsIntlMapSource> EnglishIntl();

// The process runs in the Norwegian locale for the scope, as the programs do when the toolkit
// takes it from the environment; empty when the system does not have that locale.
class NorwegianProcessLocale {
public:
    NorwegianProcessLocale();
    ~NorwegianProcessLocale();
    NorwegianProcessLocale(const NorwegianProcessLocale&) = delete;
    NorwegianProcessLocale& operator=(const NorwegianProcessLocale&) = delete;
    bool IsAvailable() const { return m_bSet; }

private:
    std::string m_previous;
    bool m_bSet = false;
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CTestRecord* AddRecord();   // appended to the root's list
    CKsUndoList* Undo() { return doc.GetUndoList(); }

    CTovDocument doc;
    CTestRoot* root = nullptr;
    CKsRecordList* list = nullptr;
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> messageScope;
};
