#pragma once

// The private clipboard formats of the cross-section program and the column layouts their
// payloads are written through. A paste reads the whole payload into a scratch record first, so
// that a payload that cannot be read changes nothing.

#include "KsSpreadInfo.h"

class CStaalMatAnalRec;
class CStalAnalKonsentrertLast;
class CStalGeomAnalList;
class KsDataObject;

namespace KsStanalClipboard {
enum Kind : int { material = 0, geometry, sectionForces, oneSectionForce, concentratedLoads };
// Registered by name in this order on first use.
int Format(Kind kind);
const char* FormatName(Kind kind);

KsDataObject* CopyMaterial(CStaalMatAnalRec* material);
// False (after the paste message) when the payload could not be read; nothing changed then.
bool PasteMaterial(CStaalMatAnalRec* material, const KsDataObject* data);
// The section's geometry: its type code, the rows of the section form (the member's lengths and
// switches with it), the profile-table kind (-1 without profile) and the profile's row through
// its shape's column layout. A paste is one "Lim inn": a payload that cannot be read whole is
// rolled back, record class included, and said once.
KsDataObject* CopyGeometry(CStalGeomAnalList* list);
bool PasteGeometry(CStalGeomAnalList* list, const KsDataObject* data);
KsDataObject* CopyConcentratedLoads(CStalAnalKonsentrertLast* loads);
bool PasteConcentratedLoads(CStalAnalKonsentrertLast* loads, const KsDataObject* data);
// One set under "… En Snittkraft", all sets of the section under "… Snittkrefter".
KsDataObject* CopySet(CKsRecord* set);
KsDataObject* CopySets(CKsRecordList* sets);
// Either payload appended as new sets of the list, each with its moment factors.
bool PasteSets(CKsRecordList* sets, const KsDataObject* data);
}  // namespace KsStanalClipboard

// Sets of section forces with their moment factors: 0-5 the set's forces (fields 3-8); through
// field 9 the moment-factor record: 6-19 its fields 3-16, 20 the method, 21 kc, 22 ψ, 24 the
// diagram type, 25 the interaction type, 26 the axis, 27, 28 Cmy, Cmz; 23 the member's field 5.
class CTKapStalAnalEnkSnittInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CTKapStalAnalEnkSnittInfo)
public:
    // A list of sets or one set, of the member that owns them.
    void SetSets(CKsDataSource* setsOrSet, CKsRecord* member, CKsRecordList* factors);
    CKsRecord* CreateSubRecord(int column) override;

private:
    bool m_bColumns = false;
};

// The material: columns 0 fy, 1 γM0, 2 E, 3 G, 4 ρ, 5 grade, 6 fu, 7 fire design, 8 temperature,
// 9-15 its fields 9-15.
class CStalMatAnalInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStalMatAnalInfo)
public:
    void SetMaterial(CKsRecord* material);

private:
    bool m_bColumns = false;
};

// The load situation: columns 0 at the end, 1 between stiffeners, 2 both flanges, 3 the further
// length, 4 c, 5 a, 6 s_s (bound by meaning to the record's stored layout).
class CStalKonsLastInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStalKonsLastInfo)
public:
    void SetLoads(CKsRecord* loads);
    // Column 3, the bottom-flange switch, is kept in the float field 6 as 0 or 1: its check box
    // reads and stores it as a bool.
    int GetCellBool(std::int32_t& value, int column, int row) override;
    int SetCellInt(std::int32_t value, unsigned flags, CKsDataDestination* origin, int column, int row) override;

private:
    bool m_bColumns = false;
};

// The forces (list 753): column 0 the force; with results, columns 1-10 fields 2-11.
class CStalKonsKraftInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStalKonsKraftInfo)
public:
    void SetForces(CKsRecordList* forces, bool inputOnly);

private:
    bool m_bColumns = false;
};
