#pragma once

// The bindings of the cross-section program's force sets and check results to the columns of its
// tables, forms and printed tables. Each binding finds its lists through the document's root
// record: the sets of section forces (135) of the member's section, their moment-factor records
// (781) and member results (783) of the member, and the section results (782) of the section.
// A column either shows a field of the row record or follows a reference field of the row to a
// record of another of these lists.

#include "KsSpreadInfo.h"

class CStalAnalyseKsRec;
class CKsRecord;

class CStanalColumnInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStanalColumnInfo)
public:
    // The lists a column's rows or references lead to.
    enum Source : int { none = 0, sets = 135, factors = 781, sectionResults = 782, memberResults = 783 };
    struct Column {
        int column;
        int rowField;
        int targetField;  // -1: the row field itself
        Source via;       // the list the row field's reference leads into
    };

    // Binds the rows (the binding's list), or the one record given, of the root's member. False
    // when the root has no member or no such list.
    bool Bind(CStalAnalyseKsRec* root, CKsRecord* record = nullptr);
    // The list whose records are the rows.
    virtual Source GetRowSource() const = 0;
    virtual std::vector<Column> GetColumns() const = 0;
    CStalAnalyseKsRec* GetRoot() const { return m_pRoot; }
    static CKsRecordList* ListOf(CStalAnalyseKsRec* root, Source source);

private:
    CStalAnalyseKsRec* m_pRoot = nullptr;
    bool m_bColumns = false;
};

#define KS_STANAL_INFO(Name)                                              \
    class Name : public CStanalColumnInfo {                               \
        KS_DECLARE_DYNAMIC(Name)                                          \
    public:                                                               \
        Source GetRowSource() const override;                             \
        std::vector<Column> GetColumns() const override;                  \
    };

// The force sets with their moment factors C1-C3, zg, βM and Cmi (the force table).
KS_STANAL_INFO(CTKapStalAnalSnittInfo)
// The section check per force set (list 782 through field 2 of the set).
KS_STANAL_INFO(CTSpeStalAnalSnittInfo)
// One section check with its forces.
KS_STANAL_INFO(CTSpeStalAnalResInfo)
// Per moment-factor record, through field 2 to its member result:
KS_STANAL_INFO(CTKnekkYStalAnalSnittInfo)
KS_STANAL_INFO(CTKnekkZStalAnalSnittInfo)
KS_STANAL_INFO(CTKpsStalAnalSnittInfo)
KS_STANAL_INFO(CTVippStalAnalSnittInfo)
KS_STANAL_INFO(CTPlakneStalAnalSnittInfo)
KS_STANAL_INFO(CTResStalAnalSnittInfo)
KS_STANAL_INFO(CTInteStalAnalSnittInfo)
KS_STANAL_INFO(CTTorsStalAnalSnittInfo)
// One member result: the plate buckling columns, and the whole member check.
KS_STANAL_INFO(CTPlakneStalAnalResInfo)
KS_STANAL_INFO(CTKpsStalAnalResInfo)

#undef KS_STANAL_INFO

// The one-record bindings of the settings: the calculation settings (1011: method, concentrated
// loads, up-sizing) and the print selection (1012: column i the chapter switch i).
class CStanalBerInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStanalBerInfo)
public:
    bool Bind(CStalAnalyseKsRec* root);
};
class CStanalUtsInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStanalUtsInfo)
public:
    bool Bind(CStalAnalyseKsRec* root);
};

// The geometry and the member's lengths and switches (the geometry form and the printed
// geometry): 0 designation, 3 L, 4 "Knek. Y", 5 Lky, 6 "Knek. Z", 7 Lkz, 8 "Vip.", 9 Llt,
// 10 principal axes, 11 torsional buckling, 12 Lkt, 13 rigid end posts, 14 stiffener spacing.
class CStalGeomKsInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStalGeomKsInfo)
public:
    enum Col : int {
        colName = 0, colLength = 3, colBucklingY = 4, colLky = 5, colBucklingZ = 6, colLkz = 7, colLT = 8,
        colLlt = 9, colPrincipal = 10, colTorsional = 11, colLkt = 12, colEndPosts = 13, colStiffeners = 14,
    };
    bool Bind(CStalAnalyseKsRec* root);

private:
    bool m_bColumns = false;
};
