#pragma once

#include "ProfileLibrary.h"
#include "TekKjoringRec.h"

#include <cstdint>
#include <string>
#include <vector>

class CProLibProfil;

// The application's flags word as the libraries read it: 2 without 1 is the profile-system mode,
// in which the tables count as the system's own (new libraries delivered ones, editing asks
// whether the user is the system's keeper). The programs pass 4; the application layer sets it.
namespace KsProfileSystem {
void SetApplicationFlags(unsigned flags);
unsigned GetApplicationFlags();
bool IsProfileSystemMode();
}

// One row line of a table's text form cut into its pieces (";"-separated): key, integer, name,
// second text, two unused texts, the flag code, then the values text (everything after the
// seventh ";").
struct KsProfileTextLine {
    std::string key, name, text, values;
    std::int32_t integer = 0;
    std::int32_t flagCode = 0;
    int pieces = 0;
};

// The root record of a profile library: where the library comes from (field 14: 0 delivered,
// 1 built-up profiles, 2 changed by the user), the editing switch (not saved), and the groups
// (list 701) with their table holders and tables. Finds profiles and tables for the design
// documents. Owns the groups.
class CProLibProfilKjoringRec : public CTekKjoringRec, public KsProfileLibraryRoot {
    KS_DECLARE_SERIAL(CProLibProfilKjoringRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldOrigin = 14 };
    static constexpr int groupListId = 701;

    // A library that goes away is no longer open.
    ~CProLibProfilKjoringRec() override;

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    // 700 and 701 plain lists, 710 a table; others none.
    CKsRecordList* CreateList(int listId) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    // A new library is one of built-up profiles; a delivered one in profile-system mode.
    void AfterNew() override;

    virtual bool IsGroupKeyRefused(const std::string& groupKey) { (void)groupKey; return false; }
    // The editing command's switch; the steel library asks first. Base: the switch alone.
    virtual void SetEditingEnabled(bool on) { SetEditingSwitch(on); }
    // The table made (or found) for the table kind of a group (kind 21: a built-up table, the
    // group's first for a new profile, else a new one). Base: none.
    virtual CProLibProfilTabell* FindOrCreateTable(int groupType, int kind, bool forNewProfile)
    {
        (void)groupType, (void)kind, (void)forNewProfile;
        return nullptr;
    }

    int GetOrigin() { return GetFieldInt(fieldOrigin); }
    void SetEditingSwitch(bool on) { m_bEditing = on; }
    // The switch counts only in a library changed by the user, except in profile-system mode.
    bool IsEditingEnabled()
    {
        return m_bEditing && (KsProfileSystem::IsProfileSystemMode() || GetOrigin() == KsProfileKey::originEdited);
    }
    bool CanEdit() { return GetOrigin() > 0 || IsEditingEnabled(); }
    bool IsEditableByOrigin() override { return CanEdit() && !IsEditingEnabled(); }
    bool IsBuiltUpLibrary() { return GetOrigin() == KsProfileKey::originBuiltUp; }

    CKsRecordList* GetGroups() const { return m_pGroups; }
    // Look-ups in list order; the first hit wins.
    CProLibProfil* FindProfile(CProLibProfil* profile);
    // The first group of the type; for -1 without such a group, the first group.
    CProLibProfilGruppeHolder* FindGroupHolder(int groupType);
    CProLibProfilTabell* FindTable(int kind);
    CProLibProfilTabell* GetFirstTableOfGroup(int groupType);
    CProLibProfil* GetFirstProfileOfGroup(int groupType);
    // Cuts a line into its pieces; the number of pieces minus 7 (below 1: no values). The two
    // integers are read as decimal numbers ("010" is 10); name and second text lose the blanks,
    // quotes and tabs at their ends.
    static int SplitTextLine(const std::string& line, KsProfileTextLine& out);
    // Applies one row line to the group, table and row of its key (created when missing).
    // A line of fewer than seven pieces, or with an empty key or name, is not applied: false.
    // Seven pieces are what the writer gives a row without values (it drops the trailing ";"),
    // so such a line is read as a row with an empty values text.
    bool ReadTextLine(const std::string& line);
    // Every group's text in list order (UTF-8, "\n" line ends).
    bool WriteText(std::string& out);
    // Replaces the prefix of the current origin by that of the new one in every group and
    // table key (checked stores); field 14 itself is left as it is.
    bool SetOrigin(int origin);
    // The group of a table key, made with its table holder when missing. A key of a higher
    // origin raises the library's origin; a key of a lower one is rewritten to the library's
    // prefix (key is updated). Null for a refused group key.
    CProLibProfilGruppeHolder* FindOrCreateGroup(std::string& key, bool& created);

private:
    std::int32_t m_nOrigin = 0;
    bool m_bEditing = false;
    CKsRecordList* m_pGroups = nullptr;
};

// The steel library: steel tables and steel groups.
class CStalProfilKjoringRec : public CProLibProfilKjoringRec {
    KS_DECLARE_SERIAL(CStalProfilKjoringRec)
    KS_DECLARE_RECORD_INFO()
public:
    // 710 to 718: a steel table (the shape tables' own classes belong to the library editor).
    CKsRecordList* CreateList(int listId) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    // Switching editing on in a library not yet changed by the user asks first: in profile-system
    // mode whether the user keeps the system (22132, Yes/No; Yes leaves the origin), otherwise
    // warning 22133 (OK/Cancel; OK makes it a changed library, origin 2, its keys re-prefixed).
    // A refusal leaves everything.
    void SetEditingEnabled(bool on) override;
    // Key from the library's prefix, the group's path and the kind's path; a new built-up table
    // (kind 21) takes the first "/OPSn" from n = tables - 1 upward that its group does not use,
    // and for a new profile the group's "/OPS0". Holder field 3 is 1 only in a delivered library.
    CProLibProfilTabell* FindOrCreateTable(int groupType, int kind, bool forNewProfile) override;
    // After reading a file: a changed library says that its constants are the user's (22136); a
    // delivered one older or newer than the program says so (22134, 22135). Warnings only.
    void AfterLoad(const std::string& path) override;
    // Index 0 (the library's own tree): the I list view for both panes (the item passes its
    // selection on) when the library holds a table, else the empty view; the clipboard formats
    // of every shape but the mono-symmetric I. Index 1 (a choice tree): the empty view.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // Always for index 2; else every group holds a table and every table reports data.
    int GetDataStatus(CKsChangeView* view) override;
    // The root's item lists the groups.
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    static constexpr int idSystemQuestion = 22132;
    static constexpr int idEditingWarning = 22133;
    static constexpr int idOlderTable = 22134;
    static constexpr int idNewerTable = 22135;
    static constexpr int idUserTable = 22136;
    static constexpr int builtUpKind = 21;
};

// The profile libraries open in the program, in the order they were opened: what a design
// document searches for the library rows of its profile copies. The library's document enters
// its root on opening and takes it out on closing.
namespace KsOpenProfileLibraries {
void Add(CProLibProfilKjoringRec* library);
void Remove(CProLibProfilKjoringRec* library);
const std::vector<CProLibProfilKjoringRec*>& GetAll();
// The first row equal to the profile in the open libraries, or null.
CProLibProfil* FindProfile(CProLibProfil* profile);
}
