#pragma once

// What the steel records ask of records of the layers above them (profile tables, library roots,
// design-document roots). Those records implement these interfaces; the steel records find them by
// a cast of the document's root record or of the list that holds a row.

#include <string>

class CKsDataExchange;
class CKsDataSource;
class CKsRecord;
class CKsRecordList;
class CProLibProfil;

// A steel profile table: the list that holds rows; kind, key, group and flags live in its holder.
class KsSteelProfileTable {
public:
    virtual ~KsSteelProfileTable() = default;
    virtual int GetTableKind() = 0;           // 0 to 20, -1 unknown
    virtual std::string GetTableKey() = 0;
    virtual int GetGroupType() = 0;           // 0 to 7, -1 unknown
    virtual bool IsRolled() = 0;              // holder field 3 "Valset?"
    virtual bool IsHotFinished() = 0;         // holder field 4 "Varmvalset?"
};

// The root record of a profile library.
class KsProfileLibraryRoot {
public:
    virtual ~KsProfileLibraryRoot() = default;
    // A built-up library, or a user-changed one whose editing switch is off: its rows compute
    // their section constants themselves.
    virtual bool IsEditableByOrigin() = 0;
};

// The root record of a design document, which keeps copies of the library rows it uses (list
// 710). Geometry records reach the copies through it, whatever the document's run-record chain.
class KsProfileCopyRoot {
public:
    static constexpr int copyListId = 710;
    virtual ~KsProfileCopyRoot() = default;
    // The row equal to the copy in the open profile libraries, or null.
    virtual CProLibProfil* FindProfileInTables(CProLibProfil* copy) = 0;
    // The first copy that is the same profile (class and every field), or a new copy of the
    // profile's own class appended and filled from it; null without a profile. A root that keeps
    // no copies: null.
    virtual CProLibProfil* FindOrAddProfile(CProLibProfil* profile) { (void)profile; return nullptr; }
    virtual CKsRecordList* GetProfileCopies() const { return nullptr; }
};

// The interface answered by the root record of the source's document, or null.
KsProfileLibraryRoot* KsProfileLibraryRootOf(CKsDataSource* source);
KsProfileCopyRoot* KsProfileCopyRootOf(CKsDataSource* source);
// The steel table answered by a list, or null.
KsSteelProfileTable* KsSteelProfileTableOf(CKsRecordList* list);

// Whether the run record of the source's document uses the Eurocode record classes; false
// without a technical run record.
bool KsIsEurocodeRun(CKsDataSource* source);
// Called at the end of a steel record class's field declaration: the run record of the record's
// document sets the formats, defaults and limits of the record type (780-788 check records,
// 752 and 753 concentrated loads); nothing without a technical run record.
void KsSetupSteelFieldFormats(CKsDataExchange* pDX, CKsRecord* record, int recordType);
