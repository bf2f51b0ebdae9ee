#pragma once

#include "KsColInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CKsRecord;

// Where the user limits of the record classes are kept: the program's user settings.
class KsUserSettingsStore {
public:
    virtual ~KsUserSettingsStore() = default;
    // The value, cut to maxChars characters; empty when missing.
    virtual std::string GetString(const std::string& section, const std::string& key, std::size_t maxChars) = 0;
    virtual bool WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
};
void KsSetUserSettingsStore(KsUserSettingsStore* store);
KsUserSettingsStore* KsGetUserSettingsStore();

// The field table of one record class: field id -> column descriptor. Built once per process by
// the first record of the class that needs it; owns its descriptors; shared by all records.
class CKsRecordInfo : public KsObject {
    KS_DECLARE_DYNAMIC(CKsRecordInfo)
public:
    static constexpr int bucketCount = 17;

    // Enters itself into the process-wide map under the class.
    explicit CKsRecordInfo(const KsRuntimeClass* recordClass);
    ~CKsRecordInfo() override;
    CKsRecordInfo(const CKsRecordInfo&) = delete;
    CKsRecordInfo& operator=(const CKsRecordInfo&) = delete;

    // The low ids, which every record uses on every field access, inline without a search.
    CKsColInfo* GetColInfo(int id) const
    {
        return id >= 0 && id < directIds ? m_Direct[static_cast<std::size_t>(id)] : FindColInfo(id);
    }
    std::string GetFormat(int id) const;
    float GetFloatDefault(int id) const;
    std::string GetTextDefault(int id) const;
    // Stores every field's effective default into the record's members (references untouched).
    void ApplyDefaults(CKsRecord* record) const;
    // The same except for the fields whose bit (1 << id) is set in kept: a caller that stores
    // them at once need not have them reset first. Ids from 64 on are always reset.
    void ApplyDefaults(CKsRecord* record, std::uint64_t kept) const;
    void LoadUserLimits();
    void SaveUserLimits(int id);
    void GetLimitsSection(std::string& out) const;
    void GetLimitsKey(int id, std::string& out) const;

    int GetFieldCount() const { return m_nFieldCount; }
    int GetStateFieldCount() const { return m_nStateFieldCount; }
    unsigned GetStateMasks() const { return m_nStateMasks; }
    unsigned GetInfoFlags() const { return m_nInfoFlags; }
    void SetInfoFlags(unsigned flags) { m_nInfoFlags = static_cast<std::uint16_t>(flags); }
    const KsRuntimeClass* GetRecordClass() const { return m_pRecordClass; }
    // Every id in the order of its first declaration.
    const std::vector<std::uint16_t>& GetFieldIds() const { return m_FieldIds; }
    const std::vector<std::uint16_t>& GetReferenceIds() const { return m_RefIds; }
    // The ids in field-map order: the field order of the file form.
    const std::vector<std::uint16_t>& GetMapOrder() const { return m_MapOrderIds; }

    // The record-info side of the adders. A new id gets a descriptor of the type at the member
    // position; an existing one keeps its descriptor, type and position. An existing id of another
    // type gives null and changes nothing.
    CKsColInfo* DeclareField(int type, int id, int memberPos, unsigned flags, unsigned stateMask);
    CKsColInfo* RedeclareField(int type, int id, unsigned flags, unsigned stateMask);

private:
    struct Entry {
        std::uint16_t id;
        std::unique_ptr<CKsColInfo> info;
    };
    static int BucketOf(int id) { return (static_cast<std::uint16_t>(id) / 16) % bucketCount; }
    CKsColInfo* Enter(std::unique_ptr<CKsColInfo> info, int id, unsigned stateMask);
    CKsColInfo* FindColInfo(int id) const;

    int m_nFieldCount = 0;
    int m_nStateFieldCount = 0;
    std::uint16_t m_nStateMasks = 0;
    std::uint16_t m_nInfoFlags = 0;
    const KsRuntimeClass* m_pRecordClass;
    // Buckets of the field map; a new id goes to the front of its bucket.
    std::array<std::vector<Entry>, bucketCount> m_Buckets;
    // The descriptors of the low ids, which every record uses on every field access, found
    // without a search.
    static constexpr int directIds = 64;
    std::array<CKsColInfo*, directIds> m_Direct{};
    std::vector<std::uint16_t> m_FieldIds;
    std::vector<std::uint16_t> m_RefIds;
    // The descriptors in field-map order, for the walks over every field (a record's defaults are
    // applied each time a reused result record starts over), without visiting the empty buckets.
    std::vector<CKsColInfo*> m_MapOrder;
    // Their ids, for every record written or read: built once, not per record.
    std::vector<std::uint16_t> m_MapOrderIds;
};

// Maps record classes to their record infos; one instance lives for the whole process and owns
// every record info.
class CKsRecordInfoMap {
public:
    CKsRecordInfoMap() = default;
    ~CKsRecordInfoMap();
    CKsRecordInfoMap(const CKsRecordInfoMap&) = delete;
    CKsRecordInfoMap& operator=(const CKsRecordInfoMap&) = delete;
    void Enter(const KsRuntimeClass* cls, CKsRecordInfo* info);
    CKsRecordInfo* Lookup(const KsRuntimeClass* cls) const;
    void Forget(CKsRecordInfo* info);

private:
    std::map<const KsRuntimeClass*, CKsRecordInfo*> m_Infos;
};
extern CKsRecordInfoMap g_RecordInfoMap;

// Carries the record info into DescribeFields.
class CKsDataExchange {
public:
    explicit CKsDataExchange(CKsRecordInfo* info) : m_pRecordInfo(info) {}
    CKsRecordInfo* m_pRecordInfo;
};
