#include "StalAnalKonsentrertLast.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "StaalMatEuroRec.h"
#include "StalAnalStavElem.h"
#include "StalGeomKsRec.h"
#include "StanalClipboard.h"
#include "StanalFieldFormats.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"
#include "StlUsymmIProfil.h"
#include "StressPoints.h"

#include <algorithm>
#include <cmath>

KS_IMPLEMENT_SERIAL(CStalAnalKonsentrertLast, CStalKonsentrertLast, 510)

namespace {
using F = CStalKonsentrertKraft;
constexpr int firstResult = F::fieldKF;
constexpr int lastResult = F::fieldUtilisation;
constexpr double mmPerM = 1000.0;
constexpr int idYes = 27400, idNo = 27401;
}

void CStalAnalKonsentrertLast::DescribeFields(CKsDataExchange* pDX)
{
    CStalKonsentrertLast::DescribeFields(pDX);
    KsStanalSetupFieldFormats(pDX->m_pRecordInfo, recordType);
}

void CStalAnalKonsentrertLast::FormatField(std::string& out, int id, unsigned formatFlags, int idOffset)
{
    if (id == fieldFurther) {
        out = KsStringTable::Load(IsBottomFlange(GetFieldFloat(id)) ? idYes : idNo);
        return;
    }
    CStalKonsentrertLast::FormatField(out, id, formatFlags, idOffset);
}

CStalAnalStavElem* CStalAnalKonsentrertLast::GetMember() { return dynamic_cast<CStalAnalStavElem*>(GetParentRecord()); }

bool CStalAnalKonsentrertLast::CanCompute()
{
    CStalAnalStavElem* member = GetMember();
    return member && member->CanComputeConcentratedLoads();
}

int CStalAnalKonsentrertLast::CheckForcesPresent()
{
    CKsRecordList* forces = GetForces();
    return forces && forces->GetCount() > 0 ? 0 : msgNoForces;
}

int CStalAnalKonsentrertLast::GetDataStatus(CKsChangeView*) { return CheckForcesPresent() == 0 ? 1 : 0; }

bool CStalAnalKonsentrertLast::GetSectionDimensions(KsPatchLoading::Section& section)
{
    section = {};
    CStalAnalStavElem* member = GetMember();
    CStalGeomKsRec* geometry = member ? member->GetGeometry() : nullptr;
    auto* profile = geometry ? dynamic_cast<CStlProfil_I*>(geometry->GetSteelProfile()) : nullptr;
    if (!profile || !profile->IsISection())
        return false;
    section.h = mmPerM * profile->GetFieldFloat(CStlProfil_I::fieldH);
    section.tw = mmPerM * profile->GetFieldFloat(CStlProfil_I::fieldTw);
    section.top.b = mmPerM * profile->GetFieldFloat(CStlProfil_I::fieldB);
    section.top.tf = mmPerM * profile->GetFieldFloat(CStlProfil_I::fieldTf);
    section.bottom = section.top;
    if (dynamic_cast<CStlUsymm_I_Profil*>(profile)) {
        section.bottom.b = mmPerM * profile->GetFieldFloat(CStlUsymm_I_Profil::fieldBu);
        section.bottom.tf = mmPerM * profile->GetFieldFloat(CStlUsymm_I_Profil::fieldTfu);
    }
    return true;
}

// E without fire reduction, f_y of the section's plates by their thickness, γM1 (not γM,fi).
bool CStalAnalKonsentrertLast::GetMaterialValues(KsPatchLoading::Material& material)
{
    material = {};
    CStalAnalStavElem* member = GetMember();
    auto* steel = member ? dynamic_cast<CStaalMatEuroRec*>(member->GetSteelMaterial()) : nullptr;
    if (!steel)
        return false;
    material.e = steel->GetFieldFloat(CStaalMatKsRec::fieldE);
    material.fy = steel->GetYieldStrength(member->GetGeometry(), false);
    material.gammaM1 = steel->GetFieldFloat(CStaalMatEuroRec::fieldGammaM1);
    return true;
}

KsPatchLoading::Load CStalAnalKonsentrertLast::GetLoadData()
{
    KsPatchLoading::Load load;
    load.atEnd = GetFieldInt(fieldAtEnd) != 0;
    load.betweenStiffeners = GetFieldInt(fieldBetweenStiffeners) != 0;
    load.bothFlanges = GetFieldInt(fieldBothFlanges) != 0;
    load.ss = GetFieldFloat(fieldWidth);
    load.a = GetFieldFloat(fieldStiffenerDistance);
    load.c = GetFieldFloat(fieldEndDistance);
    load.bottomFlange = IsBottomFlange(GetFieldFloat(fieldFurther));
    return load;
}

void CStalAnalKonsentrertLast::ClearResults()
{
    CKsRecordList* forces = GetForces();
    for (int i = 0; forces && i < forces->GetCount(); ++i)
        for (int id = firstResult; id <= lastResult; ++id)
            forces->GetRecord(i)->SetFieldFloat(ksNotApplicable, id);
}

bool CStalAnalKonsentrertLast::ComputeResistance(CStalKonsentrertKraft* force)
{
    KsPatchLoading::Section section;
    KsPatchLoading::Material material;
    if (!force || !GetSectionDimensions(section) || !GetMaterialValues(material))
        return false;
    // One f_y for web and flanges, that of the thickest plate, so never above either plate's own.
    // Where the flange's own would be lower, m1 comes out too large by f_yw/f_yf at most, but F_Rd
    // grows with f_yw·l_y and l_y only with √m1: the resistance stays on the safe side.
    section.top.fy = section.bottom.fy = material.fy;
    const KsPatchLoading::Load load = GetLoadData();
    KsPatchLoading::Result r;
    const auto outcome =
        KsPatchLoading::ComputeResistance(section, material, load, force->GetFieldFloat(F::fieldForce), r);
    if (outcome == KsPatchLoading::Outcome::stiffenerSpacing)
        if (CTovDocument* document = GetDocument())
            document->WarnOnce(warnWiderThanPanel, false, 0);
    if (outcome != KsPatchLoading::Outcome::computed)
        return false;
    // A force on a flange that the section forces compress: EN 1993-1-5 7.2 beside section 6,
    // shown as the force's utilisation when it governs.
    const double eta1 = GetCompressedFlangeUtilisation(load);
    if (eta1 > 0)
        r.utilisation = std::max(r.utilisation, KsPatchLoading::FlangeInteraction(r.utilisation, eta1));
    const unsigned flags = KsChange::checkAfter;
    const double values[] = {r.kF, r.m1, r.m2, r.le, r.ly, r.fcr, r.lambdaF, r.chiF, r.fRd, r.utilisation};
    for (int id = firstResult; id <= lastResult; ++id)
        force->ChangeFieldFloat(static_cast<float>(values[id - firstResult]), flags, nullptr, id);
    return true;
}

double CStalAnalKonsentrertLast::GetCompressedFlangeUtilisation(const KsPatchLoading::Load& load)
{
    CStalAnalStavElem* member = GetMember();
    auto* section = member ? dynamic_cast<CStalTverrsnitt*>(member->GetSection(0)) : nullptr;
    CKsRecordList* sets = section ? section->GetList(KsList::sectionCapacity) : nullptr;
    const bool bothFlanges = !load.atEnd && load.bothFlanges;
    const bool top = bothFlanges || !load.bottomFlange;
    const bool bottom = bothFlanges || load.bottomFlange;
    double eta1 = 0;
    for (int i = 0; sets && i < sets->GetCount(); ++i) {
        auto* set = dynamic_cast<CStaalKapSnittRec*>(sets->GetRecord(i));
        CStalKapTverrResult* result = set ? section->FindResult(set) : nullptr;
        CKsRecordList* points = result ? result->GetStressPoints() : nullptr;
        if (!points || result->GetFieldInt(CStalKapTverrResult::fieldClass) == 0)
            continue;
        // The flange's points, tips and root (0-2 top, 4-6 bottom): compressed anywhere.
        const KsStressPointSet flangePoints(points, 7);
        auto compressed = [&flangePoints](int first) {
            for (int p = first; p < first + 3; ++p)
                if (flangePoints[p] && flangePoints[p]->GetNormalStress() < 0)
                    return true;
            return false;
        };
        if (!(top && compressed(0)) && !(bottom && compressed(4)))
            continue;
        const float u = result->GetFieldFloat(CStalKapTverrResultEuro::fieldUInteraction);
        if (u != ksNotApplicable && std::isfinite(u))
            eta1 = std::max(eta1, double(u));
    }
    return eta1;
}

bool CStalAnalKonsentrertLast::CheckForces(CKsRecord* record, int selector)
{
    CKsRecordList* forces = GetForces();
    for (int i = 0; forces && i < forces->GetCount(); ++i) {
        auto* force = dynamic_cast<CStalKonsentrertKraft*>(forces->GetRecord(i));
        if (!force)
            continue;
        if (selector == -1) {
            CKsRecord* target = force->GetFieldRecord(F::fieldReference);
            if (!target || !target->IsRecordField(0) || target->GetFieldRecord(0) != record)
                continue;
        }
        if (!ComputeResistance(force))
            return false;
    }
    return true;
}

KsDataObject* CStalAnalKonsentrertLast::CreateClipboardData() { return KsStanalClipboard::CopyConcentratedLoads(this); }
void CStalAnalKonsentrertLast::Paste(KsDataObject* data) { KsStanalClipboard::PasteConcentratedLoads(this, data); }
