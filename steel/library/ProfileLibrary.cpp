/*
 * Builds and searches the three middle levels of the profile library: a group owns a list of
 * holders, a holder owns one table, and a table owns its rows. Keys drive the construction: SetKey
 * strips the origin prefix and compares the remaining path with the string table to get a group
 * type or table kind. That number then picks the class of the records made one level down, so a
 * key has to be set before children are added. Tables keep no kind, key or flags themselves; they
 * ask their holder and, through it, the group. Text output runs down the same tree, each level
 * appending to one shared string.
 */
#include "ProfileLibrary.h"

#include "HollowTableHolders.h"
#include "KsCast.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsStringTable.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ShapeTableHolders.h"
#include "StlIProfil.h"
#include "StlUsymmIProfil.h"

KS_IMPLEMENT_SERIAL(CProLibProfilTabell, CKsRecordList, 510)
KS_IMPLEMENT_SERIAL(CStlProfilTabell, CProLibProfilTabell, 510)
KS_IMPLEMENT_SERIAL(C_I_ProfilTabell, CStlProfilTabell, 510)
KS_IMPLEMENT_SERIAL(C_Ror_ProfilTabell, CStlProfilTabell, 510)
KS_IMPLEMENT_SERIAL(C_HUP_ProfilTabell, CStlProfilTabell, 510)
KS_IMPLEMENT_SERIAL(C_U_ProfilTabell, CStlProfilTabell, 510)
KS_IMPLEMENT_SERIAL(C_L_ProfilTabell, CStlProfilTabell, 510)
KS_IMPLEMENT_SERIAL(C_T_ProfilTabell, CStlProfilTabell, 510)
KS_IMPLEMENT_SERIAL(C_HATT_ProfilTabell, CStlProfilTabell, 510)
KS_IMPLEMENT_SERIAL(C_GEN_ProfilTabell, CStlProfilTabell, 510)
KS_IMPLEMENT_SERIAL(CProLibProfilTabellHolder, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CStalProfilTabellHolder, CProLibProfilTabellHolder, 510)
KS_IMPLEMENT_SERIAL(C_I_ProfilTabellHolder, CStalProfilTabellHolder, 510)
KS_IMPLEMENT_SERIAL(CProLibProfilGruppeHolder, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CTovProfilGruppeHolder, CProLibProfilGruppeHolder, 510)

// Keys ---------------------------------------------------------------------------------------------

std::string KsProfileKey::GetOriginPrefix(int origin)
{
    // An origin outside 0 to 2 gives an empty string, which StripOriginPrefix skips; origin 1
    // loads string 21501.
    return origin >= 0 && origin < originCount ? KsStringTable::Load(idOriginPrefix + origin) : std::string();
}

// Origins are tried in ascending order and the first one present wins, so a key holding two
// different prefixes loses only the lower-numbered one. With "//STD/NOR" as prefix 0,
// "//STD/NOR/STL/I/HEA" gives the path "/STL/I/HEA" and the answer 0.
int KsProfileKey::StripOriginPrefix(const std::string& key, std::string& path, std::string& prefix, int only)
{
    path = key;
    prefix.clear();
    for (int origin = 0; origin < originCount; ++origin) {
        if (only >= 0 && origin != only)
            continue;
        const std::string candidate = GetOriginPrefix(origin);
        // The empty test is needed for the loop below: an empty text is found at position 0 every
        // time and erasing it removes nothing, so the loop would not end.
        if (candidate.empty() || key.find(candidate) == std::string::npos)
            continue;
        // Each search starts again from the front, so a prefix that forms when the text around an
        // erased one closes up is removed too.
        for (std::size_t at; (at = path.find(candidate)) != std::string::npos;)
            path.erase(at, candidate.size());
        prefix = candidate;
        return origin;
    }
    return -1;
}

std::string KsProfileKey::GetGroupKey(const std::string& key)
{
    // "//STD/NOR/STL/I/HEA" has its last slash before "HEA" and gives "//STD/NOR/STL/I"; "/HEA"
    // has it at position 0 and comes back whole, so the answer is empty only for an empty key.
    const std::size_t last = key.rfind('/');
    return last == std::string::npos || last == 0 ? key : key.substr(0, last);
}

// An unknown kind (-1) counts as hot-finished by default, which GetFlagCode relies on for tables
// without a standard key.
bool KsProfileKey::IsHotFinishedByDefault(int kind) { return kind != 7 && kind != 8; }

namespace {
// The three comment lines that head a group or a table in the text form.
void writeHeading(std::string& out, const std::string& title)
{
    out += KsStringTable::Load(KsProfileKey::idCommentLine);
    out += "!     " + title + "\n";   // string 21506
    out += KsStringTable::Load(KsProfileKey::idCommentLine);
}
}

// Tables -------------------------------------------------------------------------------------------

CProLibProfilTabellHolder* CProLibProfilTabell::GetHolder() const
{
    // Null both for a list without an owner record and for one owned by some other record class;
    // the callers below test for it.
    return dynamic_cast<CProLibProfilTabellHolder*>(GetOwnerRecord());
}

CProLibProfil* CProLibProfilTabell::FindRowByName(const std::string& name)
{
    KsPosition position = FindByText(CProLibProfil::fieldName, name);
    return position ? dynamic_cast<CProLibProfil*>(GetAt(position)) : nullptr;
}

CProLibProfil* CProLibProfilTabell::GetRowAfter(CProLibProfil* row)
{
    // A null row is turned into -1 without asking the list, so it takes the same way out as a row
    // that is not found. In a table of 5 rows, index 4 gives 5 >= 5 and therefore null.
    const int index = row ? IndexOf(row) : -1;
    if (index < 0 || index + 1 >= GetCount())
        return nullptr;
    return dynamic_cast<CProLibProfil*>(GetRecord(index + 1));
}

int CProLibProfilTabell::ApplyTextLine(const std::string& name, const std::string& text, const std::string& values,
                                       std::int32_t integer)
{
    CProLibProfil* row = FindRowByName(name);
    if (!row) {
        // Adding null makes the list create the record itself, with its class chosen by the
        // holder's CreateListRecord. The holder's kind must therefore be right before the first
        // line is applied.
        KsPosition position = AddTail(nullptr);
        row = position ? dynamic_cast<CProLibProfil*>(GetAt(position)) : nullptr;
    }
    // The row's answer is only passed on: a row appended above is not taken out again here when
    // that answer is 0.
    return row ? row->ApplyTextLine(name, text, values, integer) : 0;
}

bool CProLibProfilTabell::WriteText(std::string& out, int flagCode)
{
    // Records that are not profile rows are left out without affecting the answer, which is true
    // in every case.
    for (int i = 0; i < GetCount(); ++i)
        if (auto* row = dynamic_cast<CProLibProfil*>(GetRecord(i)))
            out += row->GetTextLine(flagCode) + "\n";   // string 21507 "%s\n"
    return true;
}

int CProLibProfilTabell::GetDataStatus()
{
    // Tested apart because the loop below would let an empty table through as complete.
    if (GetCount() == 0)
        return 0;
    for (int i = 0; i < GetCount(); ++i) {
        auto* row = dynamic_cast<CProLibProfil*>(GetRecord(i));
        if (!row || !row->GetDataStatus(nullptr))
            return 0;
    }
    return 1;
}

int CStlProfilTabell::GetTableKind()
{
    CProLibProfilTabellHolder* holder = GetHolder();
    // -1 is also the kind of a holder whose key matched no standard path, so callers can't tell
    // the two cases apart.
    return holder ? holder->GetKind() : -1;
}

std::string CStlProfilTabell::GetTableKey()
{
    CProLibProfilTabellHolder* holder = GetHolder();
    return holder ? holder->GetKey() : std::string();
}

int CStlProfilTabell::GetGroupType()
{
    CProLibProfilTabellHolder* holder = GetHolder();
    // The group is reached through the holder's parent record; a table without a holder, or a
    // holder outside a group, answers -1, the same as a group of unknown type.
    auto* group = holder ? KsCast<CProLibProfilGruppeHolder*>(holder->GetParentRecord()) : nullptr;
    return group ? group->GetGroupType() : -1;
}

bool CStlProfilTabell::IsRolled()
{
    auto* holder = KsCast<CStalProfilTabellHolder*>(GetHolder());
    // Without a steel holder the answer is false, although a new steel holder starts out as
    // rolled; the same holds for IsHotFinished.
    return holder && holder->GetFieldInt(CStalProfilTabellHolder::fieldRolled) != 0;
}

bool CStlProfilTabell::IsHotFinished()
{
    auto* holder = KsCast<CStalProfilTabellHolder*>(GetHolder());
    return holder && holder->GetFieldInt(CStalProfilTabellHolder::fieldHotFinished) != 0;
}

// Table holders ------------------------------------------------------------------------------------

void CProLibProfilTabellHolder::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddIntField(pDX, &m_nKind, fieldKind, KsField::hasDefault, 0, nullptr, -1);
    AddStringField(pDX, &m_strKey, fieldKey, 0);
    AddStringField(pDX, &m_strTitle, fieldTitle, 0);
}

void CProLibProfilTabellHolder::CreateSubLists()
{
    // The library's list factory decides the table's class; a holder outside a library gets a
    // steel table, which answers every question a row asks of its table.
    auto* library = dynamic_cast<CProLibProfilKjoringRec*>(GetRoot());
    CKsRecordList* list = library ? library->CreateList(GetTableListId()) : nullptr;
    if (!dynamic_cast<CProLibProfilTabell*>(list)) {
        // A list of another class can't serve as the table, so it is freed before being replaced.
        // When there was no library the pointer is null and the delete does nothing.
        delete list;
        list = new CStlProfilTabell;
    }
    m_pTable = list;
    m_pTable->SetOwned(true);
    AddChildList(m_pTable);
    CKsRecord::CreateSubLists();
}

void CProLibProfilTabellHolder::OnAttach(bool reading)
{
    CKsRecord::OnAttach(reading);
    // The test is on the global mode, not on the reading argument: during reading or undo the
    // stored kind must survive, and setting the default would overwrite it. For a holder made from
    // a key, SetKey replaces this default afterwards.
    if (g_nOperationMode != ksModeReading && g_nOperationMode != ksModeUndoing)
        SetFieldInt(GetDefaultKind(), fieldKind);
}

CKsRecordList** CProLibProfilTabellHolder::GetListRef(int listId)
{
    return listId == tableListId ? &m_pTable : CKsRecord::GetListRef(listId);
}

int CProLibProfilTabellHolder::GetListId(CKsRecordList* list)
{
    // The null test matters before CreateSubLists has run: m_pTable is still null then, and a null
    // list would otherwise be taken for the table.
    return list && list == m_pTable ? tableListId : CKsRecord::GetListId(list);
}

CProLibProfil* CProLibProfilTabellHolder::FindProfile(CProLibProfil* profile)
{
    CProLibProfilTabell* table = GetTable();
    if (!profile || !table)
        return nullptr;
    const std::string name = profile->GetFieldString(CProLibProfil::fieldName);
    KsPosition position = nullptr;
    // Several rows may share a name, so the search goes on from the last position until
    // IsSameProfile accepts one; a name match alone is not enough.
    while (CKsRecord* row = table->FindNextByText(CProLibProfil::fieldName, name, position))
        if (auto* candidate = KsCast<CProLibProfil*>(row); candidate && candidate->IsSameProfile(profile))
            return candidate;
    return nullptr;
}

bool CProLibProfilTabellHolder::WriteText(std::string& out)
{
    writeHeading(out, GetFieldString(fieldTitle));
    CProLibProfilTabell* table = GetTable();
    // A holder without a table still writes its heading and counts as a success.
    return table ? table->WriteText(out, GetFlagCode()) : true;
}

void CStalProfilTabellHolder::DescribeFields(CKsDataExchange* pDX)
{
    CProLibProfilTabellHolder::DescribeFields(pDX);
    AddBoolField(pDX, &m_bRolled, fieldRolled, KsField::hasDefault, 0, 1);
    AddBoolField(pDX, &m_bHotFinished, fieldHotFinished, KsField::hasDefault, 0, 1);
}

bool CStalProfilTabellHolder::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // The base class handles the change first and its answer is returned whatever happens to the
    // second flag. The inner change concerns fieldHotFinished, so it fails the id test should it
    // come back through this method.
    const bool answer = CProLibProfilTabellHolder::OnFieldChanged(value, flags, destination, id);
    // A welded table is not hot-finished; switching "Valset?" on again leaves "Varmvalset?".
    if (id == fieldRolled && (flags & KsChange::checkAfter) && GetFieldInt(fieldRolled) == 0 &&
        GetFieldInt(fieldHotFinished) != 0)
        ChangeFieldInt(0, KsChange::checkBefore | KsChange::checkAfter, destination, fieldHotFinished);
    return answer;
}

void CStalProfilTabellHolder::OnAttach(bool reading)
{
    CProLibProfilTabellHolder::OnAttach(reading);
    if (!reading)
        return;
    using namespace KsProfileKey;
    // The base call comes first and new holders have already left, so this works on the kind and
    // key that were read.
    const int kind = GetKind();
    if (kind != 8 && kind != 16)
        return;
    // The two paths are neighbours in the string table: for kind 8 the shared path is string 21008
    // and its own is 21009.
    const std::string shared = KsStringTable::Load(idTablePath + kind - 1);
    const std::string own = KsStringTable::Load(idTablePath + kind);
    std::string key = GetKey();
    // Only the tail of the key is compared and replaced, which keeps the origin prefix in front of
    // it. The length is tested first because the unsigned subtraction would wrap round for a key
    // shorter than the path.
    if (key.size() >= shared.size() && key.compare(key.size() - shared.size(), shared.size(), shared) == 0) {
        key.replace(key.size() - shared.size(), shared.size(), own);
        SetFieldString(key, fieldKey);
    }
}

int CStalProfilTabellHolder::GetFlagCode()
{
    using namespace KsProfileKey;
    const bool rolled = GetFieldInt(fieldRolled) != 0, hot = GetFieldInt(fieldHotFinished) != 0;
    // The default case must come first, so that a table with its kind's usual flags writes 0. A
    // rolled, cold-formed table of kind 7 gives 0, while the same flags on kind 0 give 2; kind 7
    // marked hot-finished gives 1.
    if (rolled && hot == IsHotFinishedByDefault(GetKind()))
        return flagsOfKey;
    if (!rolled)
        return flagsWelded;
    return hot ? flagsRolledHot : flagsRolledCold;
}

void CStalProfilTabellHolder::ApplyFlagCode(int code)
{
    using namespace KsProfileKey;
    // Code 0 and unknown codes leave the flags alone, so they stay as SetKey left them. Apply the
    // code after SetKey: for kinds 7 and 8 SetKey clears the hot-finished flag and would undo a
    // code 1.
    if (code < flagsRolledHot || code > flagsWelded)
        return;
    SetFieldBool(code != flagsWelded, fieldRolled);
    SetFieldBool(code == flagsRolledHot, fieldHotFinished);
}

CKsRecord* CStalProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // The null test keeps a null list from matching a table that has not been made yet; lists
    // other than the table go to the base class.
    if (list && list == GetTable())
        return new CStlProfil;
    return CProLibProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
}

CKsRecord* C_I_ProfilTabellHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (!list || list != GetTable())
        return CStalProfilTabellHolder::CreateListRecord(list, typeValue, fieldId);
    // The kind is read when the row is made and rows already present keep their class, so changing
    // the kind later does not convert them.
    switch (GetKind()) {
    case 0: return new CStlHEAProfil;
    case 3: return new CStlINPProfil;
    case 17: return new CStlUsymm_I_Profil;
    default: return new CStlProfil_I;
    }
}

bool CStalProfilTabellHolder::SetKey(const std::string& key)
{
    using namespace KsProfileKey;
    std::string path, prefix;
    const int origin = StripOriginPrefix(key, path, prefix);
    int kind = -1;
    // The loop stops at the first match, so when two kinds have the same path the lower one is
    // taken.
    for (int k = 0; k < tableKindCount && kind < 0; ++k)
        if (path == KsStringTable::Load(idTablePath + k))
            kind = k;
    std::string title;
    if (kind >= 0)
        title = KsStringTable::Load(idTableTitle + kind);
    else
        title = KsStringTable::Load(origin == originBuiltUp ? idBuiltUpTitle : idUnknownTitle);
    // Kind and key are stored before the title goes through the checked change, so code run by
    // that change already finds the new values. An unmatched key is stored as well, with kind -1:
    // a false answer does not mean that nothing was changed.
    SetFieldInt(kind, fieldKind);
    SetFieldString(key, fieldKey);
    ChangeFieldString(title, KsChange::checkBefore | KsChange::checkAfter, nullptr, fieldTitle);
    // The flag is only ever cleared here; for other kinds it stays as it was, which is 1 in a new
    // holder.
    if (kind == 7 || kind == 8)
        SetFieldBool(0, fieldHotFinished);
    return kind >= 0;
}

// Groups -------------------------------------------------------------------------------------------

void CProLibProfilGruppeHolder::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddIntField(pDX, &m_nType, fieldType, KsField::hasDefault, 0, nullptr, -1);
    AddStringField(pDX, &m_strKey, fieldKey, 0);
    AddStringField(pDX, &m_strTitle, fieldTitle, 0);
}

void CProLibProfilGruppeHolder::CreateSubLists()
{
    auto* library = dynamic_cast<CProLibProfilKjoringRec*>(GetRoot());
    CKsRecordList* list = library ? library->CreateList(holderListId) : nullptr;
    // Any list the library makes is accepted, and a plain record list stands in when there is no
    // library or it makes none.
    m_pHolders = list ? list : new CKsRecordList;
    m_pHolders->SetOwned(true);
    AddChildList(m_pHolders);
    CKsRecord::CreateSubLists();
}

CKsRecordList** CProLibProfilGruppeHolder::GetListRef(int listId)
{
    return listId == holderListId ? &m_pHolders : CKsRecord::GetListRef(listId);
}

int CProLibProfilGruppeHolder::GetListId(CKsRecordList* list)
{
    // As for the table, a null list must not match m_pHolders before it is made.
    return list && list == m_pHolders ? holderListId : CKsRecord::GetListId(list);
}

CProLibProfilTabellHolder* CProLibProfilGruppeHolder::FindOrCreateTableHolder(const std::string& key, bool& created)
{
    // Cleared first so that every early return, the failures included, reports that nothing was
    // created.
    created = false;
    if (!m_pHolders)
        return nullptr;
    // The whole key is compared, origin prefix included, so the standard and the edited version of
    // one table path get separate holders.
    if (KsPosition position = m_pHolders->FindByText(CProLibProfilTabellHolder::fieldKey, key))
        return dynamic_cast<CProLibProfilTabellHolder*>(CKsRecordList::GetAt(position));
    KsPosition position = m_pHolders->AddTail(nullptr);
    auto* holder = position ? dynamic_cast<CProLibProfilTabellHolder*>(CKsRecordList::GetAt(position)) : nullptr;
    if (!holder)
        return nullptr;
    // The answer is ignored on purpose of the key being kept: a holder with an unknown path is
    // still returned and can take rows. Naming it here, before the caller adds any, settles their
    // class.
    holder->SetKey(key);
    created = true;
    return holder;
}

CProLibProfilTabell* CProLibProfilGruppeHolder::GetTable(int kind)
{
    for (int i = 0; m_pHolders && i < m_pHolders->GetCount(); ++i) {
        auto* holder = dynamic_cast<CProLibProfilTabellHolder*>(m_pHolders->GetRecord(i));
        // -1 means any holder, so it can't be used to look for a table of unknown kind. The first
        // matching holder ends the search even if its table is null.
        if (holder && (kind == -1 || holder->GetKind() == kind))
            return holder->GetTable();
    }
    return nullptr;
}

CProLibProfilTabell* CProLibProfilGruppeHolder::GetTableByKey(const std::string& key)
{
    for (int i = 0; m_pHolders && i < m_pHolders->GetCount(); ++i) {
        auto* holder = dynamic_cast<CProLibProfilTabellHolder*>(m_pHolders->GetRecord(i));
        if (holder && holder->GetKey() == key)
            return holder->GetTable();
    }
    // An empty key falls back to the first holder's table, but only after the loop has found no
    // holder whose own key is empty.
    return key.empty() ? GetTable(-1) : nullptr;
}

CProLibProfil* CProLibProfilGruppeHolder::FindProfile(CProLibProfil* profile)
{
    for (int i = 0; m_pHolders && i < m_pHolders->GetCount(); ++i)
        if (auto* holder = KsCast<CProLibProfilTabellHolder*>(m_pHolders->GetRecord(i)))
            if (CProLibProfil* row = holder->FindProfile(profile))
                return row;
    return nullptr;
}

CProLibProfil* CProLibProfilGruppeHolder::GetFirstProfile()
{
    for (int i = 0; m_pHolders && i < m_pHolders->GetCount(); ++i) {
        auto* holder = dynamic_cast<CProLibProfilTabellHolder*>(m_pHolders->GetRecord(i));
        CProLibProfilTabell* table = holder ? holder->GetTable() : nullptr;
        // Empty tables are passed over, so the answer can come from a later holder than the one
        // GetTable(-1) uses.
        if (table && table->GetCount() > 0)
            return dynamic_cast<CProLibProfil*>(table->GetRecord(0));
    }
    return nullptr;
}

bool CProLibProfilGruppeHolder::WriteText(std::string& out)
{
    writeHeading(out, GetFieldString(fieldTitle));
    bool ok = true;
    for (int i = 0; m_pHolders && i < m_pHolders->GetCount(); ++i)
        if (auto* holder = KsCast<CProLibProfilTabellHolder*>(m_pHolders->GetRecord(i)))
            ok = holder->WriteText(out) && ok;
    return ok;
}

CKsRecord* CTovProfilGruppeHolder::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list && list == GetHolders()) {
        // The group's type is read as each holder is made, so SetKey must have run on the group
        // first; with type -1 its holders become plain steel ones, whose rows are plain CStlProfil
        // rows.
        switch (GetGroupType()) {
        case 0: return new C_I_ProfilTabellHolder;
        case 1: return new C_Ror_ProfilTabellHolder;
        case 2: return new C_HUP_ProfilTabellHolder;
        case 3: return new C_U_ProfilTabellHolder;
        case 4: return new C_L_ProfilTabellHolder;
        case 5: return new C_T_ProfilTabellHolder;
        case 6: return new C_HATT_ProfilTabellHolder;
        case 7: return new C_GEN_ProfilTabellHolder;
        default: return new CStalProfilTabellHolder;
        }
    }
    return CProLibProfilGruppeHolder::CreateListRecord(list, typeValue, fieldId);
}

bool CTovProfilGruppeHolder::SetKey(const std::string& key)
{
    using namespace KsProfileKey;
    std::string path, prefix;
    // The origin is not needed, only the bare path: "//STD/NOR/STL/I" is looked up as "/STL/I", so
    // groups of different origins can have the same type.
    StripOriginPrefix(key, path, prefix);
    int type = -1;
    for (int t = 0; t < groupCount && type < 0; ++t)
        if (path == KsStringTable::Load(idGroupPath + t))
            type = t;
    // As with a table holder, type and key are in place before the title change, and an unmatched
    // key is still stored, with type -1 and the unknown title.
    SetFieldInt(type, fieldType);
    SetFieldString(key, fieldKey);
    ChangeFieldString(KsStringTable::Load(type >= 0 ? idGroupTitle + type : idUnknownTitle),
                      KsChange::checkBefore | KsChange::checkAfter, nullptr, fieldTitle);
    return type >= 0;
}
