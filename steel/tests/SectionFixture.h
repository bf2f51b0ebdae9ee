#pragma once

// Test records for the section interface, the profile rows, the check records and the
// concentrated loads: a rectangular section with hand-checkable constants, a steel table, a
// library root of rectangles and one of I rows, a design root with sections and members, and a
// fixture that gives each test a fresh design document and library document under Norwegian
// settings, with variants for one rectangle section and for a table of I rows.

#include "AppAdministrator.h"
#include "CapacityRecords.h"
#include "CheckResults.h"
#include "ConcentratedLoads.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"
#include "SteelNeighbours.h"
#include "SteelWarnings.h"
#include "StlProfil.h"
#include "StressPoints.h"
#include "TekKjoringRec.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CStlProfil_I;

// Stands in for a combination: its calculation type in field 0.
class CSecCombination : public CKsRecord {
    KS_DECLARE_SERIAL(CSecCombination)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CKsRecord::DescribeFields(pDX);
        AddIntField(pDX, &m_type, 0, KsField::hasDefault);
    }
    std::int32_t m_type = 0;
};

namespace sectiontest {

// A solid rectangle b × h (m) with the constants of a profile row: A, Iy, Iz, Wy, Wz, IT. Corner
// stress points 0 (−b/2, h/2), 1 (b/2, h/2), 2 (b/2, −h/2), 3 (−b/2, −h/2). Plastic moduli
// b·h²/4 for class 1 and 2; shear area b·h for class 1 and 2, 2/3·b·h otherwise.
class CSecRectangle : public CStlProfil {
    KS_DECLARE_SERIAL(CSecRectangle)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fB = 3, fH, fA, fIy, fIz, fWy, fWz, fIT };
    static constexpr int fieldCount = 11;

    void DescribeFields(CKsDataExchange* pDX) override;
    int GetFieldCount() override { return fieldCount; }
    int GetStressPointCount() override { return 4; }
    void ComputeDerivedValues() override;
    void ComputeSectionConstants() override;

    float GetArea(int sectionClass, CStalKapTverrResult* result) override;
    float GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult* result) override;
    float GetShearArea(int axis, int sectionClass) override;
    float GetRadiusOfGyration(int axis) override;
    float GetTorsionConstant() override { return GetFieldFloat(fIT); }
    float GetWarpingConstant() override { return warping; }
    float GetExtremeFibreDistance(int axis) override;
    float GetStressPointY(int point) override;
    float GetStressPointZ(int point) override;
    bool CanComputeClass4() override { return computesClass4; }
    float GetTorsionStress(CStaalKapSnittRec*, int, int point) override { return torsionStress * (point + 1); }

    void SetSize(float b, float h);   // dimensions and the constants computed by hand formulas

    float warping = 0;
    bool computesClass4 = true;
    float torsionStress = 0;          // the stress at point i is (i + 1) times this
    int derivedCalls = 0;
    float heightAtDerived = -1;       // field 4 when ComputeDerivedValues ran

private:
    float m_f[8] = {};
};

// A steel table: the kind, key, group and flags its holder would give.
class CSecTable : public CKsRecordList, public KsSteelProfileTable {
public:
    int GetTableKind() override { return kind; }
    std::string GetTableKey() override { return key; }
    int GetGroupType() override { return group; }
    bool IsRolled() override { return rolled; }
    bool IsHotFinished() override { return hotFinished; }
    int kind = 20;
    std::string key = "//STD/NOR/STL/GEN";
    int group = 7;
    bool rolled = true;
    bool hotFinished = true;
};

// A profile library's root with one table of rectangles.
class CSecLibraryRoot : public CTekKjoringRec, public KsProfileLibraryRoot {
    KS_DECLARE_SERIAL(CSecLibraryRoot)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    bool IsEditableByOrigin() override { return computesConstants; }
    CSecRectangle* AddRow(const std::string& name, float b, float h);

    CSecTable table;
    bool computesConstants = false;
};

// A profile library's root with one table of I rows (IPE kind 4, group 0, rolled unless told),
// which compute their constants from their dimensions unless told.
class CSecILibrary : public CTekKjoringRec, public KsProfileLibraryRoot {
    KS_DECLARE_SERIAL(CSecILibrary)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    bool IsEditableByOrigin() override { return computesConstants; }

    CSecTable table;
    bool computesConstants = true;
};

// Makes the capacity records of a member's steel sections for a design root.
class CSecAdministrator : public CAppAdministrator {
public:
    CKsRecord* CreateListRecord(int listId, int, int) override
    {
        return listId == KsList::sectionCapacity ? new CStaalKapSnittRec : nullptr;
    }
};

// The statics section of a member for the check records: its capacity records and results.
class CSecSection : public CKsRecord {
    KS_DECLARE_SERIAL(CSecSection)
    KS_DECLARE_RECORD_INFO()
public:
    static constexpr int capacityListId = 135;
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    CKsRecordList capacities;
    CKsRecordList results;
    CKsRecordList* pCapacities = &capacities;
    CKsRecordList* pResults = &results;
};

// A member with its capacity records (781), results (783) and concentrated loads (752).
class CSecMember : public CKsRecord {
    KS_DECLARE_SERIAL(CSecMember)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    CKsRecordList capacities;
    CKsRecordList results;
    CKsRecordList loads;
    CKsRecordList* pCapacities = &capacities;
    CKsRecordList* pResults = &results;
    CKsRecordList* pLoads = &loads;
};

// A design document's root: a Eurocode run record (switchable) with sections, members and
// copies of library rows, which it finds again in one library. Logs the record types whose
// formats it was asked for.
class CSecDesignRoot : public CTekKjoringRec, public KsProfileCopyRoot {
    KS_DECLARE_SERIAL(CSecDesignRoot)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    bool UsesEurocodes() override { return eurocode; }
    void SetupFieldFormats(CKsRecordInfo*, CKsRecord*, int recordType) override { formatTypes.push_back(recordType); }
    CProLibProfil* FindProfileInTables(CProLibProfil* copy) override;

    CSecSection* AddSection();
    CSecMember* AddMember();
    CSecRectangle* AddCopy(CProLibProfil* row);

    CKsRecordList sections;
    CKsRecordList members;
    CKsRecordList copies;
    bool eurocode = true;
    CSecLibraryRoot* library = nullptr;
    std::vector<int> formatTypes;
};

// The design root of the member and section checks: a Eurocode run record that also holds the
// rows (one table, which computes its constants), the geometries, the material, the combinations,
// the members and loose member capacity records, and finds a copy of a row as the row itself.
// A test chooses the classes of its rows, materials and members.
class CSecMemberRoot : public CTekKjoringRec, public KsProfileLibraryRoot, public KsProfileCopyRoot {
    KS_DECLARE_SERIAL(CSecMemberRoot)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList* CreateList(int) override { return new CKsRecordList; }
    CAppAdministrator* GetAdministrator(int listId) override
    {
        return listId == KsList::sections ? new CSecAdministrator : nullptr;
    }
    bool UsesEurocodes() override { return true; }
    bool IsEditableByOrigin() override { return true; }
    CProLibProfil* FindProfileInTables(CProLibProfil* copy) override { return copy; }

    CSecTable table;
    CKsRecordList geometries, materials, combinations, members, memberCapacities;
    std::function<CKsRecord*()> newRow;        // default: CStlProfil_I
    std::function<CKsRecord*()> newMaterial;   // default: CStaalMatEuroRec
    std::function<CKsRecord*()> newMember;     // default: none
};

// A document that maps warning 16 to its text id, or every steel warning as the steel document
// does when told.
class CSecDocument : public CTovDocument {
public:
    int GetWarningId(unsigned bit, int) override
    {
        if (allSteelWarnings)
            return KsSteelWarningId(bit);
        return bit == CStlProfil::warnNoTable ? 22149 : 0;
    }
    bool allSteelWarnings = false;
};

std::shared_ptr<KsIntlMapSource> NorwegianIntl();
std::shared_ptr<KsIntlMapSource> EnglishIntl();

// A library document and a design document, Norwegian settings, recorded messages.
class SectionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void UseSettings(std::shared_ptr<KsIntlMapSource> intl);

    CSecDocument libraryDoc;
    CSecDocument designDoc;
    CSecLibraryRoot* library = nullptr;
    CSecDesignRoot* design = nullptr;
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> messageScope;
};

// SectionTest with one section of the design, its capacity record (the load) and result, and
// a rectangle 0.1 × 0.2 m copied into the design.
class RectangleSectionTest : public SectionTest {
protected:
    void SetUp() override;
    // kN and kNm, in the order of the load's fields 3-8.
    void SetForces(float n, float mz, float my, float vz, float vy, float t);

    CSecSection* section = nullptr;
    CStaalKapSnittRec* load = nullptr;
    CStalKapTverrResult* result = nullptr;
    CSecRectangle* profile = nullptr;
};

// SectionTest with a library document of I rows.
class ISectionRowTest : public SectionTest {
protected:
    void SetUp() override;
    // Dimensions in mm; the row's derived values computed.
    CStlProfil_I* AddRow(float h, float b, float tw, float tf, float r);

    CSecDocument rowDoc;
    CSecILibrary* rows = nullptr;
};

}  // namespace sectiontest

class CStalKapStavResultEuro;
class CStalStavKsElem;

namespace sectiontest {

// Forces of a section in kN and kNm.
struct SecForces {
    float n = 0, my = 0, mz = 0, vz = 0, vy = 0, t = 0;
};

// A member of 3 m in S355 (γM0 = γM1 = 1.0), pinned, buckling and lateral-torsional lengths 3 m,
// that prefers the plastic check, its profile the one row of the root's table (made by newRow,
// filled by fill after the table's flags are set by table), the same forces at sections at both
// ends and mid-span, checked by the member check. Another grade (1-26) or length (mm) when told.
// Records go with the object.
struct CheckedMember {
    CheckedMember(std::function<CKsRecord*()> newRow, const std::function<void(CSecTable&)>& table,
                  const std::function<void(CStlProfil*)>& fill, SecForces forces, int grade = 3,
                  float length = 3000);
    ~CheckedMember();

    CSecDocument doc;
    CSecMemberRoot* root = nullptr;
    CStlProfil* profile = nullptr;
    CStalStavKsElem* member = nullptr;
    CStalKapStavResultEuro* result = nullptr;          // the member check's
    std::vector<CStalKapTverrResult*> sections;        // the cross-section checks', in order
    bool checked = false;
};

}  // namespace sectiontest

namespace sectiontest {

// The fully plastic moment about the centroid, per unit f_y, of a section cut into 200 000
// strips across its depth (width(x) at x from the low edge, any unit) while it carries the
// compression n·A·f_y (n < 0 tension): the compressed block of (1 + n)/2 of the area starts at
// the compressed edge, and M = Σ ±(x − x_c)·dA measured towards that edge. The plastic
// interaction of EN 1993-1-1 6.2.9.1 (2) summed here, apart from the production code's plates.
double StripPlasticMoment(const std::function<double(double)>& width, double depth, double n,
                          bool highEdgeCompressed);

}  // namespace sectiontest

class CStalStavKsElem;

namespace sectiontest {

// One combination's section forces at each of the member's sections, linked to its capacity
// record: N, M_z and V_z the same everywhere, M_y linear from my1 at the first section to my2 at
// the last (kN, kNm).
void AddSectionForces(CStalStavKsElem* member, CKsRecord* combination, CKsRecord* capacity, float n, float my1,
                      float my2, float mz = 0, float vz = 0);

// A plate of a hand calculation: its area, the height of its centroid and its own second moment.
struct HandPlate {
    double a, z, i;
};

// The plates' area, centroid height and second moment about that centroid (parallel axes).
inline void SumPlates(const std::vector<HandPlate>& plates, double& area, double& centroid, double& second)
{
    area = centroid = second = 0;
    for (const HandPlate& p : plates)
        area += p.a, centroid += p.a * p.z;
    centroid /= area;
    for (const HandPlate& p : plates)
        second += p.i + p.a * (p.z - centroid) * (p.z - centroid);
}

}  // namespace sectiontest
