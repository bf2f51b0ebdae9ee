#include "StanalClipboard.h"

#include "KsArchive.h"
#include "KsClipboard.h"
#include "KsDataObject.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StanalResultInfos.h"
#include "KsDocument.h"
#include "KsUndo.h"
#include "ProLibApp.h"
#include "ProfileLayouts.h"
#include "ProfileShapes.h"
#include "StlDobbelLProfil.h"
#include "StlIProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"
#include "SteelNeighbours.h"

#include <memory>

KS_IMPLEMENT_DYNAMIC(CStalMatAnalInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CStalKonsLastInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CStalKonsKraftInfo, CKsSpreadInfo)
KS_IMPLEMENT_DYNAMIC(CTKapStalAnalEnkSnittInfo, CKsSpreadInfo)

namespace {
const char* const formatNames[] = {
    "TOVW Stålanalyse_EU Materialdata",
    "TOVW Stålanalyse_EU En I-profil-geometri",
    "TOVW Stålanalyse_EU Snittkrefter",
    "TOVW Stålanalyse_EU En Snittkraft",
    "TOVW Stålanalyse Konsentrerte",
};

KsDataObject* dataObject(KsStanalClipboard::Kind kind, const KsArchive& ar)
{
    auto* data = new KsDataObject;
    data->SetData(KsStanalClipboard::Format(kind), ar.GetBytes());
    return data;
}

// Runs read over the payload; an unreadable one shows the paste message.
template <class Read>
bool readPayload(const std::string& bytes, Read read)
{
    try {
        KsArchive ar(bytes, {});
        read(ar);
        return true;
    } catch (const KsException&) {
        KsShowPasteReadError();
        return false;
    }
}

void writeMaterial(CKsRecord* material, KsArchive& ar)
{
    CStalMatAnalInfo rows;
    rows.SetMaterial(material);
    rows.WriteRows(ar);
}

void writeLoads(CStalAnalKonsentrertLast* loads, KsArchive& ar)
{
    CStalKonsLastInfo situation;
    situation.SetLoads(loads);
    situation.WriteRows(ar);
    CStalKonsKraftInfo forces;
    forces.SetForces(loads->GetForces(), true);
    forces.WriteRows(ar);
}

void readLoads(CStalAnalKonsentrertLast* loads, KsArchive& ar)
{
    CStalKonsLastInfo situation;
    situation.SetLoads(loads);
    situation.ReadRowsOverwrite(ar);
    CStalKonsKraftInfo forces;
    forces.SetForces(loads->GetForces(), true);
    forces.ReadRowsReplace(ar);
}
// The member and the moment-factor list of a set's section.
bool memberOf(CKsDataSource* setsOrSet, CKsRecord*& member, CKsRecordList*& factors)
{
    CKsRecord* set = dynamic_cast<CKsRecord*>(setsOrSet);
    auto* list = set ? set->GetOwnerList() : dynamic_cast<CKsRecordList*>(setsOrSet);
    auto* section = list ? dynamic_cast<CKsTverrElem*>(list->GetOwnerRecord()) : nullptr;
    auto* steel = section ? dynamic_cast<CStalAnalStavElem*>(section->GetMember()) : nullptr;
    member = steel;
    factors = steel ? steel->GetCapacityList() : nullptr;
    return steel && factors;
}

KsDataObject* copySets(CKsDataSource* setsOrSet, KsStanalClipboard::Kind kind)
{
    CKsRecord* member = nullptr;
    CKsRecordList* factors = nullptr;
    if (!memberOf(setsOrSet, member, factors))
        return nullptr;
    CTKapStalAnalEnkSnittInfo rows;
    rows.SetSets(setsOrSet, member, factors);
    KsArchive ar;
    rows.WriteRows(ar);
    return dataObject(kind, ar);
}
}  // namespace

namespace {
constexpr int idPasteAction = 27455;  // "Lim inn"

// The table kind a copied profile is made again from: its library row's, else the one its
// class stands for (the geometry's profile factory tells only these apart).
int tableKindOf(CStalGeomAnalRec* geometry, CProLibProfil* profile)
{
    if (const int kind = geometry->GetProfileTableKind(); kind >= 0)
        return kind;
    if (dynamic_cast<CStlHEAProfil*>(profile)) return 0;
    if (dynamic_cast<CStlINPProfil*>(profile)) return 3;
    if (dynamic_cast<CStlUsymm_I_Profil*>(profile)) return 17;
    if (dynamic_cast<CStlUNPProfil*>(profile)) return 9;
    if (dynamic_cast<CStlDobbel_L_Profil*>(profile)) return 18;
    return 1;
}

CStalAnalyseKsRec* rootOf(CStalGeomAnalList* list)
{
    return list ? dynamic_cast<CStalAnalyseKsRec*>(list->GetOwnerRecord()) : nullptr;
}
}  // namespace

KsDataObject* KsStanalClipboard::CopyGeometry(CStalGeomAnalList* list)
{
    CStalAnalyseKsRec* root = rootOf(list);
    CStalGeomAnalRec* geometry = list ? list->GetGeometry() : nullptr;
    CStalGeomKsInfo rows;
    if (!root || !geometry || !rows.Bind(root))
        return nullptr;
    KsArchive ar;
    ar.WriteInt32(geometry->GetKindNumber());
    rows.WriteRows(ar);
    CProLibProfil* profile = geometry->GetProfile();
    std::unique_ptr<CProLibProfilInfo> layout(
        profile ? KsNewProfileColumnLayout(KsProfileShapes::ShapeOfClass(profile)) : nullptr);
    ar.WriteInt32(layout ? tableKindOf(geometry, profile) : -1);
    if (layout) {
        layout->BindRecord(root, profile);
        layout->WriteRows(ar);
    }
    return dataObject(Kind::geometry, ar);
}

bool KsStanalClipboard::PasteGeometry(CStalGeomAnalList* list, const KsDataObject* data)
{
    const std::string* block = data ? data->GetData(Format(Kind::geometry)) : nullptr;
    CStalAnalyseKsRec* root = rootOf(list);
    if (!block || !root || !list->GetGeometry())
        return false;
    CTovDocument* document = list->GetDocument();
    CKsUndoList* undo = document ? document->GetUndoList() : nullptr;
    CProLibProfil* copy = nullptr;
    try {
        KsUndoActionScope action(undo, idPasteAction);
        KsArchive ar(*block, {});
        // The type code first: the record becomes one of the pasted shape's class.
        const std::int32_t code = ar.ReadInt32();
        if (code < CStalGeomAnalRec::code || code > CStalGeom_GEN_AnalRec::code)
            ar.Fail(KsArchiveException::generic);
        constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;
        list->GetRecord(0)->ChangeFieldInt(code, userEdit, nullptr, CTGeomKsRec::fieldKind);
        CStalGeomAnalRec* geometry = list->GetGeometry();
        CStalGeomKsInfo rows;
        if (!geometry || !rows.Bind(root))
            ar.Fail(KsArchiveException::generic);
        rows.ReadRowsOverwrite(ar);
        const std::int32_t kind = ar.ReadInt32();
        if (kind >= 0) {
            std::unique_ptr<CProLibProfil> profile(geometry->CreateProfileForKind(kind));
            std::unique_ptr<CProLibProfilInfo> layout(
                profile ? KsNewProfileColumnLayout(KsProfileShapes::ShapeOfClass(profile.get())) : nullptr);
            if (!layout)
                ar.Fail(KsArchiveException::generic);
            profile->SetDocument(document);
            {
                // The profile is the reader's own until its copy is found or made.
                KsUndoCounterScope loading(undo, &CKsUndoList::m_nSuspendCount);
                KsNotifyChangesOff quiet;
                layout->BindRecord(root, profile.get());
                layout->ReadRowsOverwrite(ar);
            }
            if (ar.Remaining() != 0)
                ar.Fail(KsArchiveException::generic);
            KsProfileCopyRoot* copies = KsProfileCopyRootOf(geometry);
            copy = copies ? copies->FindOrAddProfile(profile.get()) : nullptr;
            if (!copy)
                ar.Fail(KsArchiveException::generic);
        } else if (ar.Remaining() != 0) {
            ar.Fail(KsArchiveException::generic);
        }
        // The pasted designation and values stay: the link is stored without applying the profile.
        geometry->ChangeFieldRecord(copy, 0, nullptr, CStalGeomKsRec::fieldProfile);
    } catch (const KsException&) {
        KsShowPasteReadError();
        return false;
    }
    if (document)
        document->SendToAllViews(KsViewMsg::profileLinked, reinterpret_cast<std::uintptr_t>(copy), 0);
    if (CKsProLibAppCore* app = CKsProLibAppCore::Current())
        app->VerifyDocumentProfiles(document);
    return true;
}

KsDataObject* KsStanalClipboard::CopySet(CKsRecord* set) { return copySets(set, Kind::oneSectionForce); }
KsDataObject* KsStanalClipboard::CopySets(CKsRecordList* sets) { return copySets(sets, Kind::sectionForces); }

bool KsStanalClipboard::PasteSets(CKsRecordList* sets, const KsDataObject* data)
{
    const std::string* block = nullptr;
    for (Kind kind : {Kind::sectionForces, Kind::oneSectionForce})
        if (!block && data)
            block = data->GetData(Format(kind));
    CKsRecord* member = nullptr;
    CKsRecordList* factors = nullptr;
    if (!block || !memberOf(sets, member, factors))
        return false;
    // The rows are checked whole before the first set is appended.
    return readPayload(*block, [&](KsArchive& ar) {
        CTKapStalAnalEnkSnittInfo rows;
        rows.SetSets(sets, member, factors);
        rows.ReadRowsAppend(ar);
    });
}

int KsStanalClipboard::Format(Kind kind)
{
    static const bool registered = [] {
        for (const char* name : formatNames)
            KsClipboard::RegisterFormat(name);
        return true;
    }();
    (void)registered;
    return KsClipboard::RegisterFormat(formatNames[kind]);
}

const char* KsStanalClipboard::FormatName(Kind kind) { return formatNames[kind]; }

KsDataObject* KsStanalClipboard::CopyMaterial(CStaalMatAnalRec* material)
{
    if (!material)
        return nullptr;
    KsArchive ar;
    writeMaterial(material, ar);
    return dataObject(Kind::material, ar);
}

bool KsStanalClipboard::PasteMaterial(CStaalMatAnalRec* material, const KsDataObject* data)
{
    const std::string* block = data ? data->GetData(Format(Kind::material)) : nullptr;
    if (!material || !block)
        return false;
    // Read whole into a scratch material first: only a readable payload reaches the document's.
    std::string checked;
    const bool read = readPayload(*block, [&](KsArchive& ar) {
        auto scratch = std::make_unique<CStaalMatAnalRec>();
        scratch->ApplyDefaults();
        {
            KsNotifyChangesOff quiet;
            CStalMatAnalInfo rows;
            rows.SetMaterial(scratch.get());
            rows.ReadRowsOverwrite(ar);
        }
        KsArchive again;
        writeMaterial(scratch.get(), again);
        checked = again.GetBytes();
    });
    if (!read)
        return false;
    return readPayload(checked, [&](KsArchive& ar) {
        CStalMatAnalInfo rows;
        rows.SetMaterial(material);
        rows.ReadRowsOverwrite(ar);
    });
}

KsDataObject* KsStanalClipboard::CopyConcentratedLoads(CStalAnalKonsentrertLast* loads)
{
    if (!loads || !loads->GetForces())
        return nullptr;
    KsArchive ar;
    writeLoads(loads, ar);
    return dataObject(Kind::concentratedLoads, ar);
}

bool KsStanalClipboard::PasteConcentratedLoads(CStalAnalKonsentrertLast* loads, const KsDataObject* data)
{
    const std::string* block = data ? data->GetData(Format(Kind::concentratedLoads)) : nullptr;
    if (!loads || !loads->GetForces() || !block)
        return false;
    std::string checked;
    const bool read = readPayload(*block, [&](KsArchive& ar) {
        auto scratch = std::make_unique<CStalAnalKonsentrertLast>();
        scratch->CreateSubLists();
        scratch->ApplyDefaults();
        {
            KsNotifyChangesOff quiet;
            readLoads(scratch.get(), ar);
        }
        if (ar.Remaining() != 0)
            ar.Fail(KsArchiveException::generic);
        KsArchive again;
        writeLoads(scratch.get(), again);
        checked = again.GetBytes();
    });
    if (!read)
        return false;
    return readPayload(checked, [&](KsArchive& ar) { readLoads(loads, ar); });
}

void CStalMatAnalInfo::SetMaterial(CKsRecord* material)
{
    if (!material)
        return;
    if (!m_bColumns) {
        static constexpr int fields[] = {3, 4, 1, 5, 2, 6, 7, 16, 17, 9, 10, 11, 12, 13, 14, 15};
        for (int column = 0; column < 16; ++column)
            SetColumn(column, fields[column], -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(material);
}

void CStalKonsLastInfo::SetLoads(CKsRecord* loads)
{
    if (!loads)
        return;
    if (!m_bColumns) {
        using L = CStalKonsentrertLast;
        const int fields[] = {L::fieldAtEnd, L::fieldBetweenStiffeners, L::fieldBothFlanges, L::fieldFurther,
                              L::fieldEndDistance, L::fieldStiffenerDistance, L::fieldWidth};
        for (int column = 0; column < 7; ++column)
            SetColumn(column, fields[column], -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(loads);
}

namespace {
constexpr int bottomFlangeColumn = 3;
}

int CStalKonsLastInfo::GetCellBool(std::int32_t& value, int column, int row)
{
    if (column != bottomFlangeColumn)
        return CKsSpreadInfo::GetCellBool(value, column, row);
    float stored = 0;
    if (!GetCellFloat(stored, column, row))
        return 0;
    value = CStalAnalKonsentrertLast::IsBottomFlange(stored) ? 1 : 0;
    return 1;
}

int CStalKonsLastInfo::SetCellInt(std::int32_t value, unsigned flags, CKsDataDestination* origin, int column, int row)
{
    if (column != bottomFlangeColumn)
        return CKsSpreadInfo::SetCellInt(value, flags, origin, column, row);
    return SetCellFloat(value != 0 ? 1.0f : 0.0f, flags, origin, column, row);
}

void CStalKonsKraftInfo::SetForces(CKsRecordList* forces, bool inputOnly)
{
    if (!forces)
        return;
    if (!m_bColumns) {
        SetColumn(0, CStalKonsentrertKraft::fieldForce, -1, nullptr);
        for (int column = 1; !inputOnly && column <= 10; ++column)
            SetColumn(column, column + 1, -1, nullptr);
        m_bColumns = true;
    }
    SetMainSource(forces);
}

void CTKapStalAnalEnkSnittInfo::SetSets(CKsDataSource* setsOrSet, CKsRecord* member, CKsRecordList* factors)
{
    if (!setsOrSet || !member || !factors)
        return;
    if (!m_bColumns) {
        using M = CStalAnalKapStavRec;
        const int via = CStaalKapSnittRec::fieldMemberCapacity;
        for (int column = 0; column < 6; ++column)
            SetColumn(column, CStaalKapSnittRec::fieldN + column, -1, nullptr);
        for (int column = 6; column < 20; ++column)
            SetColumn(column, via, column - 3, factors);
        const int further[][2] = {{20, M::fieldMethod}, {21, M::fieldKc}, {22, M::fieldPsiY}, {24, M::fieldCType},
                                  {25, M::fieldInteractionType}, {26, M::fieldAxis}, {27, M::fieldCmy},
                                  {28, M::fieldCmz}};
        for (const auto& [column, field] : further)
            SetColumn(column, via, field, factors);
        SetDerivedColumn(23, CStavKsElem::fieldFactor3, member);
        m_bColumns = true;
    }
    SetMainSource(setsOrSet);
}

CKsRecord* CTKapStalAnalEnkSnittInfo::CreateSubRecord(int column)
{
    return column >= 6 && column != 23 ? new CStalAnalKapStavRec : nullptr;
}
