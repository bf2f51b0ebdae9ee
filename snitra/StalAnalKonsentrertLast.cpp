#include "StalAnalKonsentrertLast.h"

#include "CheckResults.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecordList.h"
#include "StaalMatEuroRec.h"
#include "StalAnalStavElem.h"
#include "StalGeomKsRec.h"
#include "StanalClipboard.h"
#include "StanalFieldFormats.h"
#include "StlIProfil.h"

KS_IMPLEMENT_SERIAL(CStalAnalKonsentrertLast, CStalKonsentrertLast, 510)

namespace {
using F = CStalKonsentrertKraft;
constexpr int firstResult = F::fieldKF;
constexpr int lastResult = F::fieldUtilisation;
constexpr double mmPerM = 1000.0;
}

void CStalAnalKonsentrertLast::DescribeFields(CKsDataExchange* pDX)
{
    CStalKonsentrertLast::DescribeFields(pDX);
    KsStanalSetupFieldFormats(pDX->m_pRecordInfo, recordType);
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
    section.b = mmPerM * profile->GetFieldFloat(CStlProfil_I::fieldB);
    section.tf = mmPerM * profile->GetFieldFloat(CStlProfil_I::fieldTf);
    section.tw = mmPerM * profile->GetFieldFloat(CStlProfil_I::fieldTw);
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
    KsPatchLoading::Result r;
    const auto outcome =
        KsPatchLoading::ComputeResistance(section, material, GetLoadData(), force->GetFieldFloat(F::fieldForce), r);
    if (outcome == KsPatchLoading::Outcome::stiffenerSpacing)
        if (CTovDocument* document = GetDocument())
            document->WarnOnce(warnWiderThanPanel, false, 0);
    if (outcome != KsPatchLoading::Outcome::computed)
        return false;
    const unsigned flags = KsChange::checkAfter;
    const double values[] = {r.kF, r.m1, r.m2, r.le, r.ly, r.fcr, r.lambdaF, r.chiF, r.fRd, r.utilisation};
    for (int id = firstResult; id <= lastResult; ++id)
        force->ChangeFieldFloat(static_cast<float>(values[id - firstResult]), flags, nullptr, id);
    return true;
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
