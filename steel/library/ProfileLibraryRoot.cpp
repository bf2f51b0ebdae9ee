/*
 * Keeps a profile library's groups, tables and origin in step, and keeps the list of open
 * libraries that profile searches walk through. The origin decides the prefix of every group and
 * table key, so a change of origin rewrites the keys first and stores the origin field afterwards.
 * A text line is cut by SplitTextLine, its key is led to a group and table holder by
 * FindOrCreateGroup, and the row data then goes to the table. The steel library adds its own table
 * classes, the questions asked before editing, the making of tables by group and kind, and the
 * warnings after loading.
 */
#include "ProfileLibraryRoot.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "ProfileRow.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

KS_IMPLEMENT_SERIAL(CProLibProfilKjoringRec, CTekKjoringRec, 520)
KS_IMPLEMENT_SERIAL(CStalProfilKjoringRec, CProLibProfilKjoringRec, 520)

namespace {
std::vector<CProLibProfilKjoringRec*>& openLibraries()
{
    // Built on first use, so it does not depend on the order in which static objects are set up.
    // The list does not own the libraries; the root's destructor takes its own pointer out, so no
    // entry outlives its library.
    static std::vector<CProLibProfilKjoringRec*> libraries;
    return libraries;
}

// Stores the key with the prefix of one origin replaced by that of another; true when the
// field holds the new key afterwards (or had no such prefix).
bool replacePrefix(CKsRecord* record, int field, const std::string& from, const std::string& to)
{
    std::string key = record->GetFieldString(field);
    // An empty prefix would be found at position 0 of any key and the new prefix put in front of
    // it, so it is treated as not found.
    const std::size_t at = from.empty() ? std::string::npos : key.find(from);
    if (at == std::string::npos)
        return true;
    key.replace(at, from.size(), to);
    record->ChangeFieldString(key, KsChange::checkBefore | KsChange::checkAfter, nullptr, field);
    // The store is a checked one and may be refused, so the field is read back instead of taking
    // success for granted.
    return record->GetFieldString(field) == key;
}

// A piece with the blanks, quotes and tabs at its ends removed.
std::string trimmed(const std::string& piece)
{
    const char* const set = " '\t";
    const std::size_t first = piece.find_first_not_of(set);
    if (first == std::string::npos)
        return {};
    // A character outside the set is known to exist here, so the last one is found too. Marks
    // inside the piece stay: " 'A 'B' " becomes "A 'B".
    return piece.substr(first, piece.find_last_not_of(set) - first + 1);
}

// A decimal integer after leading blanks; 0 when there is none. A leading zero is no octal mark.
std::int32_t decimal(const std::string& piece)
{
    std::size_t at = piece.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0;
    bool negative = false;
    if (piece[at] == '+' || piece[at] == '-')
        negative = piece[at++] == '-';
    std::int64_t value = 0;
    // Stops at the first character that is no digit, so "-12x" gives -12. Limiting the value at
    // each digit keeps the 64-bit product from overflowing however long the number is:
    // "99999999999" gives 2147483647.
    for (; at < piece.size() && piece[at] >= '0' && piece[at] <= '9'; ++at)
        value = std::min<std::int64_t>(value * 10 + (piece[at] - '0'), INT32_MAX);
    return static_cast<std::int32_t>(negative ? -value : value);
}
}

// Profile-system mode -----------------------------------------------------------------------------

namespace {
unsigned g_applicationFlags = 4;
}

void KsProfileSystem::SetApplicationFlags(unsigned flags) { g_applicationFlags = flags; }
unsigned KsProfileSystem::GetApplicationFlags() { return g_applicationFlags; }
// Only the two lowest bits count: 2 and 6 turn the mode on, while 3 and the starting value 4 do
// not.
bool KsProfileSystem::IsProfileSystemMode() { return (g_applicationFlags & 3u) == 2u; }

// Open libraries ----------------------------------------------------------------------------------

void KsOpenProfileLibraries::Add(CProLibProfilKjoringRec* library)
{
    auto& all = openLibraries();
    // A library is entered once however often it is added, so one Remove is enough to take it out
    // and a search does not visit it twice.
    if (library && std::find(all.begin(), all.end(), library) == all.end())
        all.push_back(library);
}

void KsOpenProfileLibraries::Remove(CProLibProfilKjoringRec* library)
{
    auto& all = openLibraries();
    // Keeps the order of the remaining libraries, which decides whose row FindProfile returns.
    // Removing a library that was never entered, or was taken out before, changes nothing, so the
    // destructor can call this in every case.
    all.erase(std::remove(all.begin(), all.end(), library), all.end());
}

const std::vector<CProLibProfilKjoringRec*>& KsOpenProfileLibraries::GetAll() { return openLibraries(); }

CProLibProfil* KsOpenProfileLibraries::FindProfile(CProLibProfil* profile)
{
    for (CProLibProfilKjoringRec* library : openLibraries())
        if (CProLibProfil* row = library->FindProfile(profile))
            return row;
    return nullptr;
}

// Library root -------------------------------------------------------------------------------------

CProLibProfilKjoringRec::~CProLibProfilKjoringRec() { KsOpenProfileLibraries::Remove(this); }

void CProLibProfilKjoringRec::DescribeFields(CKsDataExchange* pDX)
{
    CTekKjoringRec::DescribeFields(pDX);
    AddIntField(pDX, &m_nOrigin, fieldOrigin, KsField::hasDefault, 0, nullptr, 0);
}

void CProLibProfilKjoringRec::CreateSubLists()
{
    CTekKjoringRec::CreateSubLists();
    // CreateList is virtual, so a derived library may supply its own list; if it supplies none, a
    // plain one is used and the group list exists after this call. Before it the pointer is null,
    // which is why the look-ups below test it.
    m_pGroups = CreateList(groupListId);
    if (!m_pGroups)
        m_pGroups = new CKsRecordList;
    // The list owns its group records, so they go when the list goes.
    m_pGroups->SetOwned(true);
    AddChildList(m_pGroups);
}

CKsRecordList* CProLibProfilKjoringRec::CreateList(int listId)
{
    switch (listId) {
    case CProLibProfilGruppeHolder::holderListId:
    case groupListId: return new CKsRecordList;
    case CProLibProfilTabellHolder::tableListId: return new CProLibProfilTabell;
    default: return nullptr;
    }
}

CKsRecord* CProLibProfilKjoringRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // The null test matters before the sub-lists exist: a null list would otherwise equal the null
    // group pointer and be given a group record.
    if (list && list == m_pGroups)
        return new CProLibProfilGruppeHolder;
    return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CProLibProfilKjoringRec::GetListRef(int listId)
{
    return listId == groupListId ? &m_pGroups : CTekKjoringRec::GetListRef(listId);
}

int CProLibProfilKjoringRec::GetListId(CKsRecordList* list)
{
    return list && list == m_pGroups ? groupListId : CTekKjoringRec::GetListId(list);
}

void CProLibProfilKjoringRec::AfterNew()
{
    CTekKjoringRec::AfterNew();
    // Origin 1 makes CanEdit true at once, so a new library can be filled without the editing
    // switch. In profile-system mode the origin is 0 and the switch has to be on first.
    SetFieldInt(KsProfileSystem::IsProfileSystemMode() ? KsProfileKey::originStandard : KsProfileKey::originBuiltUp,
                fieldOrigin);
}

CProLibProfil* CProLibProfilKjoringRec::FindProfile(CProLibProfil* profile)
{
    // The profile is tested in the loop condition, so a null profile ends the search at once with
    // null.
    for (int i = 0; profile && m_pGroups && i < m_pGroups->GetCount(); ++i)
        if (auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(m_pGroups->GetRecord(i)))
            if (CProLibProfil* row = group->FindProfile(profile))
                return row;
    return nullptr;
}

CProLibProfilGruppeHolder* CProLibProfilKjoringRec::FindGroupHolder(int groupType)
{
    const int count = m_pGroups ? m_pGroups->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(m_pGroups->GetRecord(i));
        if (group && group->GetGroupType() == groupType)
            return group;
    }
    // Reached only when no group has type -1 itself, so an exact match goes before this fallback.
    // An empty library gives null.
    if (groupType == -1 && count > 0)
        return dynamic_cast<CProLibProfilGruppeHolder*>(m_pGroups->GetRecord(0));
    return nullptr;
}

CProLibProfilTabell* CProLibProfilKjoringRec::FindTable(int kind)
{
    for (int i = 0; m_pGroups && i < m_pGroups->GetCount(); ++i) {
        auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(m_pGroups->GetRecord(i));
        if (CProLibProfilTabell* table = group ? group->GetTable(kind) : nullptr)
            return table;
    }
    return nullptr;
}

CProLibProfilTabell* CProLibProfilKjoringRec::GetFirstTableOfGroup(int groupType)
{
    CProLibProfilGruppeHolder* group = FindGroupHolder(groupType);
    return group ? group->GetTable(-1) : nullptr;
}

CProLibProfil* CProLibProfilKjoringRec::GetFirstProfileOfGroup(int groupType)
{
    CProLibProfilGruppeHolder* group = FindGroupHolder(groupType);
    return group ? group->GetFirstProfile() : nullptr;
}

// Text form ----------------------------------------------------------------------------------------

int CProLibProfilKjoringRec::SplitTextLine(const std::string& line, KsProfileTextLine& out)
{
    // Clears what an earlier line left, since a short line fills only its first pieces.
    out = KsProfileTextLine{};
    std::size_t start = 0;
    int piece = 0;
    // Cuts the first seven pieces; the fifth and sixth are stepped over and not stored.
    for (; piece < 7; ++piece) {
        const std::size_t end = line.find(';', start);
        const std::string item = line.substr(start, end == std::string::npos ? end : end - start);
        switch (piece) {
        case 0: out.key = item; break;
        case 1: out.integer = decimal(item); break;
        case 2: out.name = trimmed(item); break;
        case 3: out.text = trimmed(item); break;
        case 6: out.flagCode = decimal(item); break;
        default: break;
        }
        if (end == std::string::npos) {
            out.pieces = piece + 1;
            // The line ended inside the first seven pieces: "K;5;A" has 3 and gives -4, while a
            // line with exactly seven gives 0.
            return out.pieces - 7;
        }
        start = end + 1;
    }
    out.values = line.substr(start);
    // The values stay in one text and are only counted. In "K;5;A;B;;;0;1;2" the values text is
    // "1;2" with one separator, so there are 8 + 1 = 9 pieces and the result is 2.
    out.pieces = 8 + static_cast<int>(std::count(out.values.begin(), out.values.end(), ';'));
    return out.pieces - 7;
}

bool CProLibProfilKjoringRec::ReadTextLine(const std::string& line)
{
    KsProfileTextLine parts;
    if (SplitTextLine(line, parts) < 0 || trimmed(parts.key).empty() || parts.name.empty())
        return false;
    bool created = false;
    // A copy, because FindOrCreateGroup may give the key the library's own prefix. The holder is
    // then looked up under the rewritten key; the key as it stood in the line might not be found.
    std::string key = parts.key;
    CProLibProfilGruppeHolder* group = FindOrCreateGroup(key, created);
    CKsRecordList* holders = group ? group->GetHolders() : nullptr;
    KsPosition position = holders ? holders->FindByText(CProLibProfilTabellHolder::fieldKey, key) : nullptr;
    auto* holder = position ? dynamic_cast<CProLibProfilTabellHolder*>(CKsRecordList::GetAt(position)) : nullptr;
    CProLibProfilTabell* table = holder ? holder->GetTable() : nullptr;
    if (!table)
        return false;
    holder->ApplyFlagCode(parts.flagCode);
    return table->ApplyTextLine(parts.name, parts.text, parts.values, parts.integer) != 0;
}

bool CProLibProfilKjoringRec::WriteText(std::string& out)
{
    bool ok = true;
    for (int i = 0; m_pGroups && i < m_pGroups->GetCount(); ++i)
        if (auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(m_pGroups->GetRecord(i)))
            ok = group->WriteText(out) && ok;
    return ok;
}

bool CProLibProfilKjoringRec::SetOrigin(int origin)
{
    // The old prefix comes from the origin field, so this must run before the field is changed.
    // With the field already at the new origin both prefixes would be the same and the keys would
    // keep the old one.
    const std::string from = KsProfileKey::GetOriginPrefix(GetOrigin());
    const std::string to = KsProfileKey::GetOriginPrefix(origin);
    bool ok = true;
    for (int i = 0; m_pGroups && i < m_pGroups->GetCount(); ++i) {
        auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(m_pGroups->GetRecord(i));
        if (!group)
            continue;
        // The replacement stands before the test of ok, so the remaining keys are still tried
        // after one store was refused.
        ok = replacePrefix(group, CProLibProfilGruppeHolder::fieldKey, from, to) && ok;
        CKsRecordList* holders = group->GetHolders();
        for (int j = 0; holders && j < holders->GetCount(); ++j)
            ok = replacePrefix(holders->GetRecord(j), CProLibProfilTabellHolder::fieldKey, from, to) && ok;
    }
    return ok;
}

CProLibProfilGruppeHolder* CProLibProfilKjoringRec::FindOrCreateGroup(std::string& key, bool& created)
{
    using namespace KsProfileKey;
    created = false;
    std::string path, prefix;
    const int lineOrigin = StripOriginPrefix(key, path, prefix);
    const int origin = GetOrigin();
    // With the library at origin 1, a key of origin 2 lifts the library: its keys are rewritten
    // first, then the field becomes 2. A later key of origin 1 is then below the library and gets
    // the prefix of origin 2. An equal origin, or a negative one, leaves the key alone.
    if (origin < lineOrigin) {
        SetOrigin(lineOrigin);
        ChangeFieldInt(lineOrigin, KsChange::checkBefore | KsChange::checkAfter, nullptr, fieldOrigin);
    } else if (lineOrigin >= 0 && lineOrigin < origin) {
        key.replace(key.find(prefix), prefix.size(), GetOriginPrefix(origin));
    }
    // Taken after the prefix is settled, so the group is searched for under the same prefix as the
    // stored group keys.
    const std::string groupKey = GetGroupKey(key);
    if (IsGroupKeyRefused(groupKey) || !m_pGroups)
        return nullptr;
    CProLibProfilGruppeHolder* group = nullptr;
    if (KsPosition position = m_pGroups->FindByText(CProLibProfilGruppeHolder::fieldKey, groupKey)) {
        group = dynamic_cast<CProLibProfilGruppeHolder*>(CKsRecordList::GetAt(position));
    } else if (KsPosition added = m_pGroups->AddTail(nullptr)) {
        group = dynamic_cast<CProLibProfilGruppeHolder*>(CKsRecordList::GetAt(added));
        if (group)
            group->SetKey(groupKey);
    }
    if (group)
        group->FindOrCreateTableHolder(key, created);
    return group;
}

// Steel library ------------------------------------------------------------------------------------

CKsRecordList* CStalProfilKjoringRec::CreateList(int listId)
{
    // The list numbers are taken relative to the first table list: 712 gives 2 and so a
    // C_Ror_ProfilTabell. Numbers outside 710 to 718, such as the group list 701, go on to the
    // base class.
    switch (listId - CProLibProfilTabellHolder::tableListId) {
    case 0: return new CStlProfilTabell;
    case 1: return new C_I_ProfilTabell;
    case 2: return new C_Ror_ProfilTabell;
    case 3: return new C_HUP_ProfilTabell;
    case 4: return new C_U_ProfilTabell;
    case 5: return new C_L_ProfilTabell;
    case 6: return new C_T_ProfilTabell;
    case 7: return new C_HATT_ProfilTabell;
    case 8: return new C_GEN_ProfilTabell;
    default: break;
    }
    return CProLibProfilKjoringRec::CreateList(listId);
}

void CStalProfilKjoringRec::SetEditingEnabled(bool on)
{
    // Questions are asked only when switching on in a library whose origin is not yet 2. Switching
    // off, or switching on in a changed library, goes straight to the switch.
    if (on && GetOrigin() != KsProfileKey::originEdited && KsProfileSystem::IsProfileSystemMode()) {
        if (KsMessageBox(KsStringTable::Load(idSystemQuestion), KsMb::yesNo | KsMb::iconQuestion) != KsMb::idYes)
            return;
    } else if (on && GetOrigin() != KsProfileKey::originEdited) {
        if (KsMessageBox(KsStringTable::Load(idEditingWarning), KsMb::okCancel | KsMb::iconWarning) != KsMb::idOk)
            return;
        // The keys take the changed library's prefix too, so that its own text file read back
        // updates its tables instead of filing a second set beside them.
        SetOrigin(KsProfileKey::originEdited);
        // Outside profile-system mode the switch counts only with origin 2, so without this store
        // editing would stay disabled. It follows SetOrigin, which still needs the old origin to
        // find the old prefix.
        SetFieldInt(KsProfileKey::originEdited, fieldOrigin);
    }
    SetEditingSwitch(on);
}

CProLibProfilTabell* CStalProfilKjoringRec::FindOrCreateTable(int groupType, int kind, bool forNewProfile)
{
    using namespace KsProfileKey;
    // Both numbers are added to string table ids below, so a value out of range would load an
    // unrelated text as a path.
    if (groupType < 0 || groupType >= groupCount || kind < 0 || kind > builtUpKind)
        return nullptr;
    const std::string prefix = GetOriginPrefix(GetOrigin());
    const std::string groupPath = KsStringTable::Load(idGroupPath + groupType);
    const std::string builtUp = KsStringTable::Load(idBuiltUpPath);   // "/OPS%i"
    std::string key;
    if (kind == builtUpKind && forNewProfile) {
        char path[32];
        // The pattern is filled with 0, so each new profile of a group is led to the same "/OPS0"
        // table, which is made the first time and found after that.
        std::snprintf(path, sizeof path, builtUp.c_str(), 0);
        key = prefix + groupPath + path;
    } else if (kind == builtUpKind) {
        // The unfilled pattern serves as a passing key that gets the holder made; the numbered key
        // replaces it further down.
        key = prefix + groupPath + builtUp;   // no table has it: always a new one
    } else {
        key = prefix + KsStringTable::Load(idTablePath + kind);
    }
    bool created = false;
    CProLibProfilGruppeHolder* group = FindOrCreateGroup(key, created);
    CKsRecordList* holders = group ? group->GetHolders() : nullptr;
    KsPosition position = holders ? holders->FindByText(CProLibProfilTabellHolder::fieldKey, key) : nullptr;
    auto* holder = position ? dynamic_cast<CProLibProfilTabellHolder*>(CKsRecordList::GetAt(position)) : nullptr;
    if (!holder)
        return nullptr;
    const unsigned flags = KsChange::checkBefore | KsChange::checkAfter;
    if (kind == builtUpKind && !forNewProfile) {
        // After a deletion the count alone would name a table that is still there: two holders
        // would share a key and the second be out of reach.
        int n = std::max(holders->GetCount() - 1, 0);
        auto used = [&](const std::string& candidate) {
            // The new holder is left out of the comparison, so only the keys of the other tables
            // can block a number.
            for (int i = 0; i < holders->GetCount(); ++i)
                if (holders->GetRecord(i) != holder && holders->GetRecord(i)->GetFieldString(CProLibProfilTabellHolder::fieldKey) == candidate)
                    return true;
            return false;
        };
        while (used(prefix + groupPath + "/OPS" + std::to_string(n)))
            ++n;
        holder->ChangeFieldString(prefix + groupPath + "/OPS" + std::to_string(n), flags, nullptr,
                                  CProLibProfilTabellHolder::fieldKey);
    }
    // Stored for a found table as well as a new one, so the field follows the library's present
    // origin at each call. Holders of other classes do not have the field and are passed over.
    if (dynamic_cast<CStalProfilTabellHolder*>(holder))
        holder->ChangeFieldInt(GetOrigin() == originStandard ? 1 : 0, flags, nullptr, CStalProfilTabellHolder::fieldRolled);
    return holder->GetTable();
}

void CStalProfilKjoringRec::AfterLoad(const std::string& path)
{
    CProLibProfilKjoringRec::AfterLoad(path);
    CTovDocument* document = GetDocument();
    int message = 0;
    // A library of origin 1 gives no message. A delivered one is compared by version: stored 5
    // with program 6 is older, stored 7 is newer, and equal versions stay silent. Without a
    // document there is no stored version to compare.
    if (GetOrigin() == KsProfileKey::originEdited) {
        message = idUserTable;
    } else if (GetOrigin() == KsProfileKey::originStandard && document) {
        const int stored = document->GetFileVersion();
        const int program = KsProgramInfo::Running().version;
        message = stored < program ? idOlderTable : stored > program ? idNewerTable : 0;
    }
    if (message)
        KsMessageBox(KsStringTable::Load(message), KsMb::ok | KsMb::iconWarning);
}

CKsRecord* CStalProfilKjoringRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // Groups of a steel library are made as CTovProfilGruppeHolder; records for other lists are
    // left to the base class. The null test keeps a null list from matching a group list that has
    // not been made yet.
    if (list && list == GetGroups())
        return new CTovProfilGruppeHolder;
    return CProLibProfilKjoringRec::CreateListRecord(list, typeValue, fieldId);
}
