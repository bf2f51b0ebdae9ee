#pragma once

// The column layouts that bind the profile library to the list views: the table holder's own
// fields (code, name, rolled flags), the list of one table per shape (a few identifying columns
// of each row), and the row layout of a double angle. A layout's columns are made at its first
// binding; later bindings only change its main source.

#include "KsSpreadInfo.h"

#include <utility>
#include <vector>

class CProLibProfil;
class CProLibProfilKjoringRec;
class CProLibProfilTabell;
class CKsRecord;

// The object as a profile library's root record, else null.
CProLibProfilKjoringRec* AsStalProfilKjoringRec(KsObject* object);

// The base of the row layouts: one profile row.
class CProLibProfilInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CProLibProfilInfo)
public:
    // Binds the row (nothing for a null row); the owner is set and the columns are made on the
    // first binding only. Answers the row count.
    int BindRecord(KsObject* owner, CKsRecord* profile);
    // Row n of the table; 0 and nothing bound when there is no table.
    int BindTableRow(KsObject* root, CProLibProfilTabell* table, int n);
    // Row n of the library's table of the kind; 0 when the object is no library or has none.
    int BindKindRow(KsObject* object, int kind, int n);

protected:
    // Column id -> field id of the row, made once.
    virtual std::vector<std::pair<int, int>> GetColumnMap() const { return {}; }

private:
    bool m_bColumns = false;
};

// The column layouts of the shapes' rows: the one place that numbers a shape's fields for its
// forms, dialogs, print, clipboard and the design documents' files. The order is a stored
// format. Columns 1 and 2 carry the row's second text and integer.
class KsProfileColumnLayout : public CProLibProfilInfo {
    KS_DECLARE_DYNAMIC(KsProfileColumnLayout)
public:
    // The first profile of the shape's group, else row 0 of the table of its default kind;
    // nothing when neither is there.
    void SetOwner(KsObject* root) override;
    int GetGroup() const { return m_nGroup; }
    int GetDefaultKind() const { return m_nDefaultKind; }

protected:
    // group -1: only the default kind's table is tried.
    KsProfileColumnLayout(int group, int defaultKind, std::vector<std::pair<int, int>> columns)
        : m_nGroup(group), m_nDefaultKind(defaultKind), m_map(std::move(columns))
    {
    }
    std::vector<std::pair<int, int>> GetColumnMap() const override { return m_map; }

private:
    int m_nGroup;
    int m_nDefaultKind;
    std::vector<std::pair<int, int>> m_map;
};

#define KS_PROFILE_COLUMN_LAYOUT(name)                                                             \
    class name : public KsProfileColumnLayout {                                                    \
        KS_DECLARE_DYNAMIC(name)                                                                   \
    public:                                                                                        \
        name();                                                                                    \
                                                                                                   \
    protected:                                                                                     \
        using KsProfileColumnLayout::KsProfileColumnLayout;                                        \
    };
KS_PROFILE_COLUMN_LAYOUT(CStlProfilInfo_I)
KS_PROFILE_COLUMN_LAYOUT(CStlProfilInfo_HATT)
KS_PROFILE_COLUMN_LAYOUT(CStlProfilInfo_GEN)
KS_PROFILE_COLUMN_LAYOUT(CStlProfilInfo_HUP)
KS_PROFILE_COLUMN_LAYOUT(CStlProfilInfo_L)
KS_PROFILE_COLUMN_LAYOUT(CStlProfilInfo_Ror)
KS_PROFILE_COLUMN_LAYOUT(CStlProfilInfo_T)
KS_PROFILE_COLUMN_LAYOUT(CStlProfilInfo_U)
#undef KS_PROFILE_COLUMN_LAYOUT

// The I layout and columns 20 to 24 (bu, tfu, cz, Wy2, cs); only row 0 of kind 17 by default.
class CStlProfilInfo_Usymm_I : public CStlProfilInfo_I {
    KS_DECLARE_DYNAMIC(CStlProfilInfo_Usymm_I)
public:
    CStlProfilInfo_Usymm_I();
};

// A new, unbound column layout of the shape (KsProfileShapes numbering; the double angle's too);
// null for none.
CProLibProfilInfo* KsNewProfileColumnLayout(int shape);

// One double-angle row: columns 0 to 14 its fields 0 to 14, then 31, 17, 25, 26, 23, 24, 21, 22
// and 32 (the rolled mark).
class CStlProfilInfo_DobbL : public CProLibProfilInfo {
    KS_DECLARE_DYNAMIC(CStlProfilInfo_DobbL)
public:
    // The first row of the double-angle table (kind 18); nothing without one.
    void SetOwner(KsObject* root) override;

protected:
    std::vector<std::pair<int, int>> GetColumnMap() const override;
};

// The table holder of one table: columns 0 to 4 its fields 0 to 4 (kind, code, name, rolled,
// hot-finished).
class CStlProfilGruppeInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStlProfilGruppeInfo)
public:
    // The table's holder becomes the row; nothing for a table without one.
    void BindRecord(KsObject* root, CProLibProfilTabell* table);
    // The library's table of the kind; nothing when there is none.
    void BindRecordAt(KsObject* root, int kind);
    // The first table of the first group, else the table of kind 0.
    void SetOwner(KsObject* root) override;

private:
    bool m_bColumns = false;
};

// The rows of one profile table, a few columns of each: the shapes' list layouts share the
// binding and differ in their columns, their group and their default table.
class KsProfileListLayout : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(KsProfileListLayout)
public:
    // The table's rows (nothing for a null table); owner and columns on the first binding.
    void BindRecord(KsObject* root, CProLibProfilTabell* table);
    // The library's table of the kind, when there is one.
    void BindKind(KsObject* root, int kind);
    // The first table of the shape's group, else the table of its default kind; else nothing.
    void SetOwner(KsObject* root) override;

protected:
    KsProfileListLayout(int group, int defaultKind, std::vector<std::pair<int, int>> columns)
        : m_nGroup(group), m_nDefaultKind(defaultKind), m_columnMap(std::move(columns))
    {
    }
    // The table SetOwner binds.
    virtual CProLibProfilTabell* FindDefaultTable(CProLibProfilKjoringRec* library);
    void AddColumns(std::vector<std::pair<int, int>> columns);

    int m_nGroup;
    int m_nDefaultKind;

private:
    std::vector<std::pair<int, int>> m_columnMap;
    bool m_bColumns = false;
};

// name, h, b, tf, r, tw
class CStlProfilListInfo_I : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_I)
public:
    CStlProfilListInfo_I();
};

// The I list, then bu and tfu.
class CStlProfilListInfo_Usymm_I : public CStlProfilListInfo_I {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_Usymm_I)
public:
    CStlProfilListInfo_Usymm_I();

protected:
    // Kind 17, else the first I table.
    CProLibProfilTabell* FindDefaultTable(CProLibProfilKjoringRec* library) override;
};

// name, h, bo, bu, tfo, tfu, r, tw
class CStlProfilListInfo_HATT : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_HATT)
public:
    CStlProfilListInfo_HATT();
};

// name, h, b, t
class CStlProfilListInfo_HUP : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_HUP)
public:
    CStlProfilListInfo_HUP();
};

// name, h, b, t
class CStlProfilListInfo_L : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_L)
public:
    CStlProfilListInfo_L();
};

// name, d, t
class CStlProfilListInfo_Ror : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_Ror)
public:
    CStlProfilListInfo_Ror();
};

// name, h, b, tf, tw
class CStlProfilListInfo_T : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_T)
public:
    CStlProfilListInfo_T();
};

// name, h, b, tf, tw
class CStlProfilListInfo_U : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_U)
public:
    CStlProfilListInfo_U();
};

// name
class CStlProfilListInfo_GEN : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_GEN)
public:
    CStlProfilListInfo_GEN();
};

// name; the double-angle table (kind 18), else the first angle table.
class CStlProfilListInfo_DobbL : public KsProfileListLayout {
    KS_DECLARE_DYNAMIC(CStlProfilListInfo_DobbL)
public:
    CStlProfilListInfo_DobbL();
    void BindList(KsObject* root, CProLibProfilTabell* table) { BindRecord(root, table); }

protected:
    CProLibProfilTabell* FindDefaultTable(CProLibProfilKjoringRec* library) override;
};
