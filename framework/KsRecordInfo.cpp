/*
 * Builds and serves the field table that the records of a class share. Declarations go through
 * DeclareField, which makes or updates a descriptor, and Enter, which files it in a hashed bucket
 * and refreshes the flat lists used for quick walks. The table then writes default values straight
 * into a record through the stored member offsets, and moves user limits to and from the settings
 * store. Each table enters itself in the process-wide map when constructed and leaves it when
 * destroyed, and the map's own teardown depends on that.
 */
#include "KsRecordInfo.h"

#include "KsIniFile.h"
#include "KsRecord.h"
#include "KsRecordPtr.h"

#include <cstring>

KS_IMPLEMENT_DYNAMIC(CKsRecordInfo, KsObject)

namespace {
// Borrowed, never deleted here: a store that has been set must outlive its use, or be replaced by
// null to return to the default store.
KsUserSettingsStore* g_pUserSettingsStore = nullptr;
}

void KsSetUserSettingsStore(KsUserSettingsStore* store) { g_pUserSettingsStore = store; }
// Without a store of its own choosing, the program keeps user limits in its user settings.
KsUserSettingsStore* KsGetUserSettingsStore()
{
    static CAppUserFile userSettings;
    return g_pUserSettingsStore ? g_pUserSettingsStore : &userSettings;
}

CKsRecordInfo::CKsRecordInfo(const KsRuntimeClass* recordClass) : m_pRecordClass(recordClass)
{
    // The map later frees its entries with delete, so a record info must be created with new.
    g_RecordInfoMap.Enter(recordClass, this);
}

CKsRecordInfo::~CKsRecordInfo()
{
    g_RecordInfoMap.Forget(this);
}

// Ids are compared as 16-bit values, in line with how they are stored and hashed. Id 300 gives 300
// / 16 = 18, and 18 % 17 = bucket 1, which is then searched from the front.
CKsColInfo* CKsRecordInfo::FindColInfo(int id) const
{
    for (const Entry& e : m_Buckets[BucketOf(id)])
        if (e.id == static_cast<std::uint16_t>(id))
            return e.info.get();
    return nullptr;
}

std::string CKsRecordInfo::GetFormat(int id) const
{
    CKsColInfo* info = GetColInfo(id);
    return info ? info->GetFormat() : std::string();
}

float CKsRecordInfo::GetFloatDefault(int id) const
{
    CKsColInfo* info = GetColInfo(id);
    return info ? info->GetEffFloatDefault() : 0.0f;
}

std::string CKsRecordInfo::GetTextDefault(int id) const
{
    CKsColInfo* info = GetColInfo(id);
    return info ? info->GetEffTextDefault() : std::string();
}

CKsColInfo* CKsRecordInfo::Enter(std::unique_ptr<CKsColInfo> info, int id, unsigned stateMask)
{
    auto& bucket = m_Buckets[BucketOf(id)];
    bucket.insert(bucket.begin(), Entry{static_cast<std::uint16_t>(id), std::move(info)});
    // The raw pointer stays good when the bucket grows, because the entries move but the
    // descriptors they own do not.
    if (id >= 0 && id < directIds)
        m_Direct[static_cast<std::size_t>(id)] = bucket.front().info.get();
    m_FieldIds.push_back(static_cast<std::uint16_t>(id));
    // A new id goes to the front of its bucket and so shifts what follows; the flat lists are
    // therefore rebuilt, not appended to. Declaring 0, 1 and 16 gives the map order 1, 0, 16: the
    // first two share bucket 0, and 16 falls in bucket 1.
    m_MapOrder.clear();
    m_MapOrderIds.clear();
    for (const auto& b : m_Buckets)
        for (const Entry& e : b) {
            m_MapOrder.push_back(e.info.get());
            m_MapOrderIds.push_back(e.id);
        }
    m_nStateMasks = static_cast<std::uint16_t>(m_nStateMasks | stateMask);
    ++m_nFieldCount;
    if (stateMask)
        ++m_nStateFieldCount;
    return bucket.front().info.get();
}

CKsColInfo* CKsRecordInfo::DeclareField(int type, int id, int memberPos, unsigned flags, unsigned stateMask)
{
    // References carry no state mask, whatever the caller passes, so they never count as state
    // fields.
    if (type == ksTypeRecord)
        stateMask = 0;
    CKsColInfo* info = GetColInfo(id);
    if (!info) {
        std::unique_ptr<CKsColInfo> made;
        switch (type) {
        case ksTypeByte: made = std::make_unique<CKsByteColInfo>(memberPos); break;
        case ksTypeBool: made = std::make_unique<CKsBoolColInfo>(memberPos); break;
        case ksTypeInt: made = std::make_unique<CKsIntColInfo>(memberPos); break;
        case ksTypeLong: made = std::make_unique<CKsLongColInfo>(memberPos); break;
        case ksTypeFloat: made = std::make_unique<CKsFloatColInfo>(memberPos); break;
        case ksTypeText: made = std::make_unique<CKsStringColInfo>(memberPos); break;
        case ksTypeRecord: made = std::make_unique<CKsPtrColInfo>(memberPos); break;
        // Types without a case, ksTypeDouble and ksTypeTime among them, cannot be declared through
        // here; nothing is entered for them.
        default: return nullptr;
        }
        info = Enter(std::move(made), id, stateMask);
    } else if (info->GetType() != type) {
        // A misdeclaration: the adders would write values of another type into the descriptor.
        return nullptr;
    }
    // Flags and mask replace those of an earlier declaration; they are not combined with them.
    info->SetFlags(flags);
    info->SetStateMask(stateMask);
    if (type == ksTypeRecord)
        m_RefIds.push_back(static_cast<std::uint16_t>(id));
    return info;
}

// Passes the known member position on, so DeclareField takes its branch for an existing id. An
// unknown id is refused, since there would be no position to give it.
CKsColInfo* CKsRecordInfo::RedeclareField(int type, int id, unsigned flags, unsigned stateMask)
{
    CKsColInfo* info = GetColInfo(id);
    if (!info || info->GetType() != type)
        return nullptr;
    return DeclareField(type, id, info->GetMemberPos(), flags, stateMask);
}

namespace {
// Writes through a raw offset, so the type code must match the real type of the member, and the
// record must belong to the class the table describes. References fall to the default branch and
// keep their target.
void applyDefault(CKsRecord* record, const CKsColInfo* info)
{
    void* member = reinterpret_cast<char*>(record) + info->GetMemberPos();
    switch (info->GetType()) {
    case ksTypeByte: *static_cast<std::uint8_t*>(member) = info->GetEffByteDefault(); break;
    case ksTypeBool: *static_cast<std::int32_t*>(member) = info->GetEffBoolDefault(); break;
    case ksTypeInt: *static_cast<std::int32_t*>(member) = info->GetEffIntDefault(); break;
    case ksTypeLong: *static_cast<std::int32_t*>(member) = info->GetEffLongDefault(); break;
    case ksTypeFloat: *static_cast<float*>(member) = info->GetEffFloatDefault(); break;
    case ksTypeDouble: *static_cast<double*>(member) = 0.0; break;
    case ksTypeText: *static_cast<std::string*>(member) = info->GetEffTextDefault(); break;
    case ksTypeTime: *static_cast<KsTime*>(member) = KsTime{}; break;
    default: break;
    }
}
}

void CKsRecordInfo::ApplyDefaults(CKsRecord* record) const
{
    for (CKsColInfo* info : m_MapOrder)
        applyDefault(record, info);
}

void CKsRecordInfo::ApplyDefaults(CKsRecord* record, std::uint64_t kept) const
{
    for (std::uint16_t id : m_FieldIds)
        if (id >= 64 || !(kept >> id & 1))
            if (const CKsColInfo* info = GetColInfo(id))
                applyDefault(record, info);
}

void CKsRecordInfo::GetLimitsSection(std::string& out) const
{
    // This text and the key from GetLimitsKey, such as "Felt12" for id 12, address limits that are
    // already stored. Changing either would leave those out of reach.
    out = std::string("Grenser:") + m_pRecordClass->className;
}

void CKsRecordInfo::GetLimitsKey(int id, std::string& out) const
{
    out = "Felt" + std::to_string(id);
}

void CKsRecordInfo::LoadUserLimits()
{
    KsUserSettingsStore* store = KsGetUserSettingsStore();
    std::string section, key;
    GetLimitsSection(section);
    for (std::uint16_t id : m_FieldIds) {
        CKsColInfo* info = GetColInfo(id);
        // References have no limits to read.
        if (info->GetType() == ksTypeRecord)
            continue;
        GetLimitsKey(id, key);
        std::string text = store->GetString(section, key, 100);
        // Empty means nothing is stored, so the limits from the declaration stay in force.
        if (!text.empty())
            info->ParseUserLimits(text);
    }
}

void CKsRecordInfo::SaveUserLimits(int id)
{
    CKsColInfo* info = GetColInfo(id);
    // An unknown id writes nothing, so no stray key appears in the settings.
    if (!info)
        return;
    std::string section, key, text;
    GetLimitsSection(section);
    GetLimitsKey(id, key);
    info->FormatUserLimits(text);
    KsGetUserSettingsStore()->WriteString(section, key, text);
}

CKsRecordInfoMap::~CKsRecordInfoMap()
{
    // Each record info forgets itself as it goes.
    while (!m_Infos.empty())
        delete m_Infos.begin()->second;
}

void CKsRecordInfoMap::Enter(const KsRuntimeClass* cls, CKsRecordInfo* info)
{
    m_Infos[cls] = info;
}

CKsRecordInfo* CKsRecordInfoMap::Lookup(const KsRuntimeClass* cls) const
{
    auto it = m_Infos.find(cls);
    return it == m_Infos.end() ? nullptr : it->second;
}

// Searches by value, since only the pointer is at hand. An info that is not in the map is ignored.
void CKsRecordInfoMap::Forget(CKsRecordInfo* info)
{
    for (auto it = m_Infos.begin(); it != m_Infos.end(); ++it)
        if (it->second == info) {
            m_Infos.erase(it);
            return;
        }
}
