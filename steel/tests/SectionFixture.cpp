/*
 * Supplies the records, document roots and fixtures that steel section and member tests run on,
 * plus two independent calculations to compare results with. Each root registers its lists in
 * CreateSubLists and picks the record type for a list in CreateListRecord, so the helpers that
 * append an empty record can cast it to the type chosen there. SectionTest builds a library
 * document and a design document that looks its profiles up in that library; RectangleSectionTest
 * and ISectionRowTest extend this. CheckedMember instead builds one complete member under
 * CSecMemberRoot and runs the member check in its constructor. Country settings and the operation
 * mode are global, so the teardown puts them back.
 */
#include "SectionFixture.h"
#include "testsupport/KsTempConfigEnvironment.h"

#include "KsGlobals.h"
#include "StaalMatEuroRec.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

KS_IMPLEMENT_SERIAL(CSecCombination, CKsRecord, 510)

namespace sectiontest {

namespace {
// Settings of a test run go to a folder of their own, never to the user's.
[[maybe_unused]] auto* const g_tempConfig = ::testing::AddGlobalTestEnvironment(new KsTempConfigEnvironment("ks-steel"));

// Applied to the two dimensions, b and h, alone; the section constants get only the default flag.
constexpr unsigned inputFlags = KsField::hasDefault | KsField::fixedLower | KsField::userLower;
}

KS_IMPLEMENT_SERIAL(CSecRectangle, CStlProfil, 510)
KS_IMPLEMENT_SERIAL(CSecLibraryRoot, CTekKjoringRec, 510)
KS_IMPLEMENT_SERIAL(CSecILibrary, CTekKjoringRec, 510)
KS_IMPLEMENT_SERIAL(CSecSection, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CSecMember, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CSecDesignRoot, CTekKjoringRec, 510)
KS_IMPLEMENT_SERIAL(CSecMemberRoot, CTekKjoringRec, 510)

// Rectangle ----------------------------------------------------------------------------------------

void CSecRectangle::DescribeFields(CKsDataExchange* pDX)
{
    CStlProfil::DescribeFields(pDX);
    AddFloatField(pDX, &m_f[0], fB, inputFlags, 0, "%.4f");
    AddFloatField(pDX, &m_f[1], fH, inputFlags, 0, "%.4f");
    // The field ids run on from fB, so id - fB indexes m_f: fA lands in m_f[2] and fIT in m_f[7],
    // the last element. A field added to the enum needs a larger array and a new fieldCount.
    for (int id = fA; id <= fIT; ++id)
        AddFloatField(pDX, &m_f[id - fB], id, KsField::hasDefault, 0, "%.3e");
}

// Computes nothing, but records that it ran and which height was stored at that moment, so a test
// can tell whether the call came before or after the dimensions were set. A height of -1 means it
// has not run.
void CSecRectangle::ComputeDerivedValues()
{
    ++derivedCalls;
    heightAtDerived = GetFieldFloat(fH);
}

// Works the constants out anew from b and h and hands each to CheckTableValue with its field. The
// formulas repeat those in SetSize and must stay in step with them. The torsion constant is not
// covered.
void CSecRectangle::ComputeSectionConstants()
{
    const float b = GetFieldFloat(fB);
    const float h = GetFieldFloat(fH);
    const std::string name = GetFieldString(fieldName);
    CheckTableValue(name, 21108, b * h, fA, 0.5f);
    CheckTableValue(name, 21140, b * h * h * h / 12, fIy, 0.5f);
    CheckTableValue(name, 21144, h * b * b * b / 12, fIz, 0.5f);
    CheckTableValue(name, 21148, b * h * h / 6, fWy, 0.5f);
    CheckTableValue(name, 21152, h * b * b / 6, fWz, 0.5f);
}

// Stores the dimensions and five constants without calling ComputeDerivedValues. For 0.1 by 0.2 m
// it gives A = 0.02, Iy = 6.67e-5, Iz = 1.67e-5, Wy = 6.67e-4 and Wz = 3.33e-4. fIT is left as it
// was, so a test that needs torsion sets it itself.
void CSecRectangle::SetSize(float b, float h)
{
    SetFieldFloat(b, fB);
    SetFieldFloat(h, fH);
    SetFieldFloat(b * h, fA);
    SetFieldFloat(b * h * h * h / 12, fIy);
    SetFieldFloat(h * b * b * b / 12, fIz);
    SetFieldFloat(b * h * h / 6, fWy);
    SetFieldFloat(h * b * b / 6, fWz);
}

float CSecRectangle::GetArea(int sectionClass, CStalKapTverrResult* result)
{
    // Class 4 takes the area held by the check result; without a result it falls back to the gross
    // area, as the other classes do.
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(CStalKapTverrResult::fieldArea);
    return GetFieldFloat(fA);
}

float CSecRectangle::GetSecondMoment(int axis, int sectionClass, CStalKapTverrResult* result)
{
    // Any axis other than axisY counts as the z axis, here and in the other methods that take an
    // axis.
    const bool y = axis == axisY;
    if (sectionClass == 4 && result)
        return result->GetFieldFloat(y ? CStalKapTverrResult::fieldIy : CStalKapTverrResult::fieldIz);
    return GetFieldFloat(y ? fIy : fIz);
}

float CSecRectangle::GetSectionModulus(int axis, int sectionClass, CStalKapTverrResult*)
{
    const float b = GetFieldFloat(fB);
    const float h = GetFieldFloat(fH);
    const bool y = axis == axisY;
    if (sectionClass <= 2)
        return y ? b * h * h / 4 : h * b * b / 4;
    return GetFieldFloat(y ? fWy : fWz);
}

// The axis makes no difference: both directions get b·h, or two thirds of it from class 3 upwards.
// For 0.1 by 0.2 m that is 0.02 or 0.0133.
float CSecRectangle::GetShearArea(int, int sectionClass)
{
    const float area = GetFieldFloat(fB) * GetFieldFloat(fH);
    return sectionClass <= 2 ? area : area * 2 / 3;
}

float CSecRectangle::GetRadiusOfGyration(int axis)
{
    // Class 3 with no result selects the gross values in both calls. For h = 0.2 this is
    // sqrt(6.67e-5 / 0.02) = 0.0577, which is h / sqrt(12). The area must be set first.
    return std::sqrt(GetSecondMoment(axis, 3, nullptr) / GetArea(3, nullptr));
}

float CSecRectangle::GetExtremeFibreDistance(int axis)
{
    return (axis == axisY ? GetFieldFloat(fH) : GetFieldFloat(fB)) / 2;
}

float CSecRectangle::GetStressPointY(int point)
{
    const float half = GetFieldFloat(fB) / 2;
    // Points 1 and 2 are on the positive y side and points 0 and 3 on the negative. Together with
    // GetStressPointZ, where 0 and 1 are on the positive side, this goes round the four corners in
    // order.
    return point == 1 || point == 2 ? half : -half;
}

float CSecRectangle::GetStressPointZ(int point)
{
    const float half = GetFieldFloat(fH) / 2;
    return point <= 1 ? half : -half;
}

// Library root -----------------------------------------------------------------------------------

void CSecLibraryRoot::CreateSubLists()
{
    AddChildList(&table);
    CTekKjoringRec::CreateSubLists();
}

CKsRecord* CSecLibraryRoot::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list == &table)
        return new CSecRectangle;
    return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
}

CSecRectangle* CSecLibraryRoot::AddRow(const std::string& name, float b, float h)
{
    // The cast relies on CreateListRecord making a CSecRectangle for this list.
    auto* row = static_cast<CSecRectangle*>(CKsRecordList::GetAt(table.AddTail(nullptr)));
    row->SetFieldString(name, CProLibProfil::fieldName);
    row->SetSize(b, h);
    return row;
}

void CSecILibrary::CreateSubLists()
{
    AddChildList(&table);
    CTekKjoringRec::CreateSubLists();
}

CKsRecord* CSecILibrary::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list == &table)
        return new CStlProfil_I;
    return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
}

// Section and member -------------------------------------------------------------------------------

void CSecSection::CreateSubLists()
{
    AddChildList(&capacities);
    AddChildList(&results);
    CKsRecord::CreateSubLists();
}

CKsRecord* CSecSection::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list == &capacities)
        return new CStaalKapSnittRec;
    if (list == &results)
        return new CStalKapTverrResultEuro;
    return CKsRecord::CreateListRecord(list, typeValue, fieldId);
}

// Callers get the address of a pointer to the list, not the list itself, which is why pCapacities
// and pResults are kept beside the lists they point to.
CKsRecordList** CSecSection::GetListRef(int listId)
{
    if (listId == capacityListId)
        return &pCapacities;
    if (listId == CStaalKapSnittRec::resultListId)
        return &pResults;
    return CKsRecord::GetListRef(listId);
}

void CSecMember::CreateSubLists()
{
    AddChildList(&capacities);
    AddChildList(&results);
    AddChildList(&loads);
    CKsRecord::CreateSubLists();
}

CKsRecord* CSecMember::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list == &capacities)
        return new CStaalKapStavEuroRec;
    if (list == &results)
        return new CStalKapStavResultEuro;
    if (list == &loads)
        return new CStalKonsentrertLast;
    return CKsRecord::CreateListRecord(list, typeValue, fieldId);
}

CKsRecordList** CSecMember::GetListRef(int listId)
{
    switch (listId) {
    case CStaalKapStavRec::listId: return &pCapacities;
    case CStaalKapStavRec::resultListId: return &pResults;
    case 752: return &pLoads;
    default: return CKsRecord::GetListRef(listId);
    }
}

// Design root ------------------------------------------------------------------------------------

void CSecMemberRoot::CreateSubLists()
{
    // The cast on the first entry gives all the entries one type; the table is a CSecTable, and a
    // braced list of mixed pointer types would not compile here.
    for (CKsRecordList* list : {static_cast<CKsRecordList*>(&table), &geometries, &materials, &combinations, &members,
                                &memberCapacities})
        AddChildList(list);
    CTekKjoringRec::CreateSubLists();
}

// The three factories are consulted each time a record is made, so they must be set before the
// first record is added to their list. Rows and materials have a default type; members have none,
// and without newMember the answer is null.
CKsRecord* CSecMemberRoot::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list == &table)
        return newRow ? newRow() : new CStlProfil_I;
    if (list == &geometries)
        return new CStalGeomKsRec;
    if (list == &materials)
        return newMaterial ? newMaterial() : new CStaalMatEuroRec;
    if (list == &combinations)
        return new CSecCombination;
    if (list == &members)
        return newMember ? newMember() : nullptr;
    if (list == &memberCapacities)
        return new CStaalKapStavRec;
    return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
}

void CSecDesignRoot::CreateSubLists()
{
    AddChildList(&sections);
    AddChildList(&members);
    AddChildList(&copies);
    CTekKjoringRec::CreateSubLists();
}

CKsRecord* CSecDesignRoot::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list == &sections)
        return new CSecSection;
    if (list == &members)
        return new CSecMember;
    if (list == &copies)
        return new CSecRectangle;
    return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
}

// Returns the first library row that matches the copy, so with several matches the table order
// decides. The row still belongs to the library. Null means that no library is set or no row
// matches.
CProLibProfil* CSecDesignRoot::FindProfileInTables(CProLibProfil* copy)
{
    if (!library)
        return nullptr;
    for (int i = 0; i < library->table.GetCount(); ++i) {
        auto* row = static_cast<CProLibProfil*>(library->table.GetRecord(i));
        if (row->IsSameProfile(copy))
            return row;
    }
    return nullptr;
}

CSecSection* CSecDesignRoot::AddSection()
{
    return static_cast<CSecSection*>(CKsRecordList::GetAt(sections.AddTail(nullptr)));
}

CSecMember* CSecDesignRoot::AddMember()
{
    return static_cast<CSecMember*>(CKsRecordList::GetAt(members.AddTail(nullptr)));
}

// Appends a rectangle to the design and fills it from the row, so the design has a record of its
// own beside the library's.
CSecRectangle* CSecDesignRoot::AddCopy(CProLibProfil* row)
{
    auto* copy = static_cast<CSecRectangle*>(CKsRecordList::GetAt(copies.AddTail(nullptr)));
    copy->CopyFrom(row);
    return copy;
}

// Fixture ----------------------------------------------------------------------------------------

std::shared_ptr<KsIntlMapSource> NorwegianIntl()
{
    return std::make_shared<KsIntlMapSource>(KsIntlMapSource{{"sDecimal", ","}, {"sThousand", " "}});
}

std::shared_ptr<KsIntlMapSource> EnglishIntl()
{
    return std::make_shared<KsIntlMapSource>(KsIntlMapSource{{"sDecimal", "."}, {"sThousand", ","}});
}

void SectionTest::UseSettings(std::shared_ptr<KsIntlMapSource> intl)
{
    // The source is replaced before the reload, so that the reload reads the new settings.
    KsCountry().SetSource(std::move(intl));
    KsCountry().Reload(nullptr);
}

void SectionTest::SetUp()
{
    UseSettings(NorwegianIntl());
    // Installed before the documents are built, so messages raised while building them are
    // recorded too.
    messageScope = std::make_unique<KsScopedMessageSink>(&messages);
    library = new CSecLibraryRoot;
    libraryDoc.SetRootRecord(library);
    library->CreateSubLists();
    design = new CSecDesignRoot;
    designDoc.SetRootRecord(design);
    design->CreateSubLists();
    // Without this link FindProfileInTables would find nothing.
    design->library = library;
}

// Runs before the fixture's members are destroyed, so the documents and the message sink still
// exist while the deleted records are cleared. The global settings source and operation mode are
// then reset, so that nothing carries over into the next test.
void SectionTest::TearDown()
{
    g_DeletedRecords.DeleteAll();
    messageScope.reset();
    KsCountry().SetSource(nullptr);
    KsCountry().Reload(nullptr);
    g_nOperationMode = ksModeNone;
}

void RectangleSectionTest::SetUp()
{
    SectionTest::SetUp();
    section = design->AddSection();
    load = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)));
    result = load->GetResult();
    profile = static_cast<CSecRectangle*>(CKsRecordList::GetAt(design->copies.AddTail(nullptr)));
    profile->SetSize(0.1f, 0.2f);
}

// Writes to consecutive fields from fieldN on, so the order of the array must match the order of
// the field ids. Mz comes before My here, the reverse of SecForces: a value given as the third
// argument goes to fieldN + 2.
void RectangleSectionTest::SetForces(float n, float mz, float my, float vz, float vy, float t)
{
    const float forces[] = {n, mz, my, vz, vy, t};
    for (int i = 0; i < 6; ++i)
        load->SetFieldFloat(forces[i], CStaalKapSnittRec::fieldN + i);
}

void ISectionRowTest::SetUp()
{
    SectionTest::SetUp();
    rows = new CSecILibrary;
    rowDoc.SetRootRecord(rows);
    rows->CreateSubLists();
    // Replaces the table's defaults of kind 20 and group 7.
    rows->table.kind = 4;
    rows->table.group = 0;
}

CStlProfil_I* ISectionRowTest::AddRow(float h, float b, float tw, float tf, float r)
{
    auto* row = static_cast<CStlProfil_I*>(CKsRecordList::GetAt(rows->table.AddTail(nullptr)));
    // Millimetres become metres: a height of 200 is stored as 0.2.
    row->SetFieldFloat(h / 1000, CStlProfil_I::fieldH);
    row->SetFieldFloat(b / 1000, CStlProfil_I::fieldB);
    row->SetFieldFloat(tw / 1000, CStlProfil_I::fieldTw);
    row->SetFieldFloat(tf / 1000, CStlProfil_I::fieldTf);
    row->SetFieldFloat(r / 1000, CStlProfil_I::fieldR);
    // Called last, once all five dimensions are in place.
    row->ComputeDerivedValues();
    return row;
}

}  // namespace sectiontest

namespace sectiontest {

namespace {
// The run record's member answers a plastic check.
class CSecPlasticMember : public CStalEuroStavKsElem {
    KS_DECLARE_SERIAL(CSecPlasticMember)
    KS_DECLARE_RECORD_INFO()
public:
    bool UsesPlasticCheck() override { return true; }
};

// The cast is unchecked: T must be the type, or a base of the type, that the list's owner creates
// for that list.
template <class T>
T* append(CKsRecordList& list)
{
    return static_cast<T*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
}
}
KS_IMPLEMENT_SERIAL(CSecPlasticMember, CStalEuroStavKsElem, 510)

CheckedMember::CheckedMember(std::function<CKsRecord*()> newRow, const std::function<void(CSecTable&)>& table,
                             const std::function<void(CStlProfil*)>& fill, SecForces forces, int grade,
                             float length)
{
    root = new CSecMemberRoot;
    root->newMember = [] { return new CSecPlasticMember; };
    root->newRow = std::move(newRow);
    doc.SetRootRecord(root);
    root->CreateSubLists();
    table(root->table);
    profile = append<CStlProfil>(root->table);
    fill(profile);

    auto* geometry = append<CStalGeomKsRec>(root->geometries);
    geometry->SetFieldRecord(profile, CStalGeomKsRec::fieldProfile);
    auto* material = append<CStaalMatEuroRec>(root->materials);
    material->SetFieldInt(grade, CStaalMatKsRec::fieldGrade);
    material->SetFieldFloat(1.0f, CStaalMatKsRec::fieldGammaM0);
    material->SetFieldFloat(1.0f, CStaalMatEuroRec::fieldGammaM1);
    auto* steel = append<CSecPlasticMember>(root->members);
    member = steel;
    steel->SetFieldRecord(material, CStavKsElem::fieldMaterial);
    steel->SetFieldFloat(length, CStavKsElem::fieldLength);
    for (int field : {CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldBucklingZ})
        steel->SetFieldInt(1, field);
    for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ, CStalStavKsElem::fieldLLT})
        steel->SetFieldFloat(length, field);
    // Start, middle and end, so the default length gives sections at 0, 1500 and 3000.
    for (float x : {0.0f, length / 2, length}) {
        auto* section = append<CStalTverrsnitt>(*steel->GetList(KsList::sections));
        section->SetFieldFloat(x, CKsTverrElem::fieldPosition);
        section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
    }
    auto* combination = append<CSecCombination>(root->combinations);
    // The value comes first and the field id second, so this stores the ultimate type in field 0,
    // the one field CSecCombination adds.
    combination->SetFieldInt(KsCalcType::ultimate, 0);
    auto* capacity = append<CStaalKapStavEuroRec>(*steel->GetList(CStalStavKsElem::capacityListId));
    capacity->SetFieldRecord(combination, CStaalKapStavRec::fieldCombination);
    capacity->SetFieldInt(CStaalKapStavEuroRec::methodAnnexB, CStaalKapStavEuroRec::fieldMethod);
    // Each section gets its own capacity record with the same forces, tied to the same combination
    // and member capacity. The result pointers are collected here, in section order, before the
    // check runs.
    for (CStalTverrsnitt* section : steel->GetSteelSections()) {
        auto* record = append<CStaalKapSnittRec>(*section->GetList(KsList::sectionCapacity));
        record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
        record->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
        record->SetFieldFloat(forces.n, CStaalKapSnittRec::fieldN);
        record->SetFieldFloat(forces.my, CStaalKapSnittRec::fieldMy);
        record->SetFieldFloat(forces.mz, CStaalKapSnittRec::fieldMz);
        record->SetFieldFloat(forces.vz, CStaalKapSnittRec::fieldVz);
        record->SetFieldFloat(forces.vy, CStaalKapSnittRec::fieldVy);
        record->SetFieldFloat(forces.t, CStaalKapSnittRec::fieldT);
        sections.push_back(record->GetResult());
    }
    // Needs the section forces entered above and comes before CheckMember. A failed expectation
    // marks the test as failed but lets the constructor go on, so the check still runs.
    EXPECT_TRUE(steel->ComputeMomentFactors(capacity));
    checked = steel->CheckMember();
    result = static_cast<CStalKapStavResultEuro*>(capacity->GetResult());
}

// The body runs before doc is destroyed, so deleted records are cleared while the document still
// exists.
CheckedMember::~CheckedMember() { g_DeletedRecords.DeleteAll(); }

}  // namespace sectiontest

namespace sectiontest {

// The first pass cuts the depth into strips, ordered from the compressed edge, and finds the area
// and centroid. The second hands out the compressed area strip by strip from that edge and sums
// the moments. For a unit square n = 0 gives 0.25, the plastic modulus, and n = 0.5 gives 0.1875.
double StripPlasticMoment(const std::function<double(double)>& width, double depth, double n,
                          bool highEdgeCompressed)
{
    const int count = 200000;
    const double dx = depth / count;
    std::vector<double> x(count), da(count);
    double area = 0, first = 0;
    for (int i = 0; i < count; ++i) {
        // Strips ordered from the compressed edge.
        x[i] = highEdgeCompressed ? depth - (i + 0.5) * dx : (i + 0.5) * dx;
        da[i] = width(x[i]) * dx;
        area += da[i];
        first += x[i] * da[i];
    }
    const double centroid = first / area;
    // Compressed and tensioned areas add up to A and differ by n·A, so the compressed part is A(1
    // + n)/2. With n = 0.5 that is three quarters of the section; at n = 1 or -1 the whole section
    // has one sign and the moment vanishes.
    double compressed = area * (1 + n) / 2, moment = 0;
    for (int i = 0; i < count; ++i) {
        // Strips with no width, as in a gap, would make the division below meaningless. The
        // negated test also skips a width that is not a number.
        if (!(da[i] > 0))
            continue;
        // One for strips wholly within the compressed block and zero beyond it; the strip where
        // the block ends gets a fraction.
        const double share = std::clamp(compressed / da[i], 0.0, 1.0);   // of this strip compressed
        compressed -= share * da[i];
        const double towardsEdge = highEdgeCompressed ? x[i] - centroid : centroid - x[i];
        // The factor turns the share into a stress sign: 1 for full compression, -1 for full
        // tension, 0 for a strip split in half.
        moment += (2 * share - 1) * towardsEdge * da[i];
    }
    return moment;
}

}  // namespace sectiontest

namespace sectiontest {

// Each call appends a new record to every section, so it is called once per combination. Vy and T
// are not written.
void AddSectionForces(CStalStavKsElem* member, CKsRecord* combination, CKsRecord* capacity, float n, float my1,
                      float my2, float mz, float vz)
{
    const std::vector<CStalTverrsnitt*> sections = member->GetSteelSections();
    // At least 1, so a member with a single section gets my1 instead of a division by zero.
    const float last = static_cast<float>(std::max(static_cast<int>(sections.size()) - 1, 1));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        CKsRecordList& list = *sections[i]->GetList(KsList::sectionCapacity);
        CKsRecord* record = CKsRecordList::GetAt(list.AddTail(nullptr));
        record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
        record->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
        record->SetFieldFloat(n, CStaalKapSnittRec::fieldN);
        // Interpolates by section index, not by position, so the moment is linear along the member
        // when the sections are evenly spaced. With three sections, my1 = 10 and my2 = 30 give 10,
        // 20 and 30.
        record->SetFieldFloat(my1 + (my2 - my1) * static_cast<float>(i) / last, CStaalKapSnittRec::fieldMy);
        record->SetFieldFloat(mz, CStaalKapSnittRec::fieldMz);
        record->SetFieldFloat(vz, CStaalKapSnittRec::fieldVz);
    }
}

}  // namespace sectiontest
