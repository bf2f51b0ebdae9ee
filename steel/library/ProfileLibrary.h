#pragma once

// The middle of a profile library's record tree: tables of rows, the holders that name and own
// them, and the groups of holders, one group per section shape. The root record above them is
// ProfileLibraryRoot.h.

#include "KsRecord.h"
#include "KsRecordList.h"
#include "SteelNeighbours.h"

#include <cstdint>
#include <string>

class CProLibProfil;
class CProLibProfilTabellHolder;

// Table keys: an origin prefix ("//STD/NOR", "//OPS/NOR", "//EDI/NOR" for origin 0, 1, 2)
// followed by a table path ("/STL/I/HEA"); a group key is the prefix and the group path.
namespace KsProfileKey {
constexpr int idTablePath = 21001;       // + table kind
constexpr int idUnknownTitle = 21030;
constexpr int idTableTitle = 21031;      // + table kind
constexpr int idBuiltUpTitle = 21052;
constexpr int idGroupTitle = 21060;      // + group type
constexpr int idGroupPath = 21070;       // + group type
constexpr int idOriginPrefix = 21500;    // + origin
constexpr int idBuiltUpPath = 21503;     // "/OPS%i"
constexpr int idTextFileHeading = 21504;
constexpr int idCommentLine = 21505;
constexpr int idCommentTitle = 21506;
constexpr int idRefusedLines = 21511;
constexpr int idSectionDataTitle = 21508;  // "Tverrsnittskonstanter for %s"
constexpr int tableKindCount = 21;
constexpr int groupCount = 8;
constexpr int originCount = 3;
enum Origin : int { originStandard = 0, originBuiltUp = 1, originEdited = 2 };

std::string GetOriginPrefix(int origin);
// The origin (0-2) of the first prefix found anywhere in the key, trying only the given origin
// when one is asked for; the prefix, and the path with every occurrence of it removed. Without a
// prefix: -1, an empty prefix and the key as the path.
int StripOriginPrefix(const std::string& key, std::string& path, std::string& prefix, int only = -1);
// The key up to its last "/", or the whole key when that "/" is its first character or absent.
std::string GetGroupKey(const std::string& key);

// The rolled and hot-finished flags of a table in piece 6 of its text lines: 0 the key's
// defaults (every file written before the flags were kept), 1 rolled and hot-finished, 2 rolled
// and cold-formed, 3 welded.
enum FlagCode : int { flagsOfKey = 0, flagsRolledHot = 1, flagsRolledCold = 2, flagsWelded = 3 };
// The defaults of a table kind: rolled, and hot-finished except the cold-formed tubes (7, 8).
bool IsHotFinishedByDefault(int kind);
}

// A profile table: the owning, ordered list of the rows of one table. Its kind, key, title and
// flags live in its holder, the list's owner record.
class CProLibProfilTabell : public CKsRecordList {
    KS_DECLARE_SERIAL(CProLibProfilTabell)
public:
    CProLibProfilTabellHolder* GetHolder() const;
    // The first row whose name (field 0) equals the name exactly, or null.
    CProLibProfil* FindRowByName(const std::string& name);
    // The row after the given one in list order; null at the end or for a row of another list.
    CProLibProfil* GetRowAfter(CProLibProfil* row);
    // One row of a text file: the row of that name updated, or a new one appended (its class by
    // the holder); 0 when no row can be had, else the row's answer.
    int ApplyTextLine(const std::string& name, const std::string& text, const std::string& values,
                      std::int32_t integer);
    // Every row's text line, piece 6 the holder's flag code, each ended by "\n" (UTF-8).
    bool WriteText(std::string& out, int flagCode);
    // Non-zero when the table holds rows and every row reports data.
    int GetDataStatus();
};

// A steel table: answers the table questions of the steel rows from its holder and group.
class CStlProfilTabell : public CProLibProfilTabell, public KsSteelProfileTable {
    KS_DECLARE_SERIAL(CStlProfilTabell)
public:
    int GetTableKind() override;
    std::string GetTableKey() override;
    int GetGroupType() override;
    bool IsRolled() override;
    bool IsHotFinished() override;
};

// The eight shape tables (lists 711-718); they answer as the steel table.
#define KS_SHAPE_TABLE(name)                                                                     \
    class name : public CStlProfilTabell {                                                       \
        KS_DECLARE_SERIAL(name)                                                                  \
    };
KS_SHAPE_TABLE(C_I_ProfilTabell)
KS_SHAPE_TABLE(C_Ror_ProfilTabell)
KS_SHAPE_TABLE(C_HUP_ProfilTabell)
KS_SHAPE_TABLE(C_U_ProfilTabell)
KS_SHAPE_TABLE(C_L_ProfilTabell)
KS_SHAPE_TABLE(C_T_ProfilTabell)
KS_SHAPE_TABLE(C_HATT_ProfilTabell)
KS_SHAPE_TABLE(C_GEN_ProfilTabell)
#undef KS_SHAPE_TABLE

// Names a table by its key, gives it a title and owns it (list 710, made by the library root's
// list factory).
class CProLibProfilTabellHolder : public CKsRecord {
    KS_DECLARE_SERIAL(CProLibProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldKind = 0, fieldKey = 1, fieldTitle = 2 };
    static constexpr int tableListId = 710;

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    // A new holder (not one read from a file or restored by undo) takes its class's kind.
    void OnAttach(bool reading) override;
    // The table's item lists the rows (ProfileTreeNodes.cpp).
    CTovTreeNode* CreateTreeNode(int treeKind) override;

    // Names the holder from a key; false when the key names no standard table. Base: false.
    virtual bool SetKey(const std::string& key) { (void)key; return false; }
    // The kind of a new holder of the class, and the id of the list the library makes for its
    // table (the holder itself calls it list 710 whatever the id).
    virtual int GetDefaultKind() const { return -1; }
    virtual int GetTableListId() const { return tableListId; }

    CProLibProfilTabell* GetTable() const { return dynamic_cast<CProLibProfilTabell*>(m_pTable); }
    int GetKind() { return GetFieldInt(fieldKind); }
    std::string GetKey() { return GetFieldString(fieldKey); }
    // The first row of the table that is the same profile; rows of the profile's name are tried
    // in list order.
    CProLibProfil* FindProfile(CProLibProfil* profile);
    // The three comment lines with the title, then the table's rows.
    bool WriteText(std::string& out);
    // The flags as piece 6 of the rows' lines, and back; the base has none (0).
    virtual int GetFlagCode() { return KsProfileKey::flagsOfKey; }
    virtual void ApplyFlagCode(int code) { (void)code; }

private:
    std::int32_t m_nKind = -1;
    std::string m_strKey;
    std::string m_strTitle;
    CKsRecordList* m_pTable = nullptr;
};

// The steel holder: adds whether the profiles are rolled and hot-finished.
class CStalProfilTabellHolder : public CProLibProfilTabellHolder {
    KS_DECLARE_SERIAL(CStalProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldRolled = 3, fieldHotFinished = 4 };

    void DescribeFields(CKsDataExchange* pDX) override;
    // "Valset?" switched off by the user switches "Varmvalset?" off too.
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // A cold-formed holder of kind 8 or 16 read from a file that gave it the path of 7 or 15
    // takes its own path, so a text round trip files its rows under their own kind.
    void OnAttach(bool reading) override;
    int GetFlagCode() override;
    void ApplyFlagCode(int code) override;
    // Rows of the plain steel section.
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    // Selecting the item shows the table in its shape's list view; the table's clipboard pair.
    // The choice trees (index 1) list every table but the double angles'.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // The table's data status; in a choice tree always.
    int GetDataStatus(CKsChangeView* view) override;
    // Kind from the standard paths (kind 0 first), key stored raw, title through the checked
    // setter; cold-formed hollow sections (kinds 7, 8) are not hot-finished.
    bool SetKey(const std::string& key) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;

private:
    std::int32_t m_bRolled = 1;
    std::int32_t m_bHotFinished = 1;
};

// The holder of an I table (group 0, list 711): HEA rows for kind 0 and a new holder, INP rows
// for kind 3, mono-symmetric I rows for kind 17, plain I rows otherwise.
class C_I_ProfilTabellHolder : public CStalProfilTabellHolder {
    KS_DECLARE_SERIAL(C_I_ProfilTabellHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    int GetDefaultKind() const override { return 0; }
    int GetTableListId() const override { return tableListId + 1; }
};

// A group of table holders (list 700), one per section shape: type, key and title.
class CProLibProfilGruppeHolder : public CKsRecord {
    KS_DECLARE_SERIAL(CProLibProfilGruppeHolder)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldType = 0, fieldKey = 1, fieldTitle = 2 };
    static constexpr int holderListId = 700;

    void DescribeFields(CKsDataExchange* pDX) override;
    void CreateSubLists() override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;
    // The group's item lists the tables (ProfileTreeNodes.cpp).
    CTovTreeNode* CreateTreeNode(int treeKind) override;

    // Names the group from a key; false when the key names no standard group. Base: false.
    virtual bool SetKey(const std::string& key) { (void)key; return false; }

    CKsRecordList* GetHolders() const { return m_pHolders; }
    int GetGroupType() { return GetFieldInt(fieldType); }
    std::string GetKey() { return GetFieldString(fieldKey); }
    // The holder whose key equals the key, or a new one appended and named by SetKey, with
    // created set; null when none can be made.
    CProLibProfilTabellHolder* FindOrCreateTableHolder(const std::string& key, bool& created);
    // The table of the first holder of that kind, or of the first holder for -1; null for none.
    CProLibProfilTabell* GetTable(int kind);
    CProLibProfil* FindProfile(CProLibProfil* profile);
    // The first row of the first non-empty table.
    CProLibProfil* GetFirstProfile();
    // The three comment lines with the title, then each holder's text.
    bool WriteText(std::string& out);

private:
    std::int32_t m_nType = -1;
    std::string m_strKey;
    std::string m_strTitle;
    CKsRecordList* m_pHolders = nullptr;
};

// The steel group: each of the eight group types makes the holders of its shape; a group of
// unknown type makes plain steel holders.
class CTovProfilGruppeHolder : public CProLibProfilGruppeHolder {
    KS_DECLARE_SERIAL(CTovProfilGruppeHolder)
    KS_DECLARE_RECORD_INFO()
public:
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    // Type from the eight group paths (type 0 first), key stored raw, title checked.
    bool SetKey(const std::string& key) override;
    // The I group with tables shows the I list view, other groups with tables the empty view;
    // either passes its selection on. Index 0 and the choice trees (1) alike.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // A table and every table with data; in a choice tree always.
    int GetDataStatus(CKsChangeView* view) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
};
