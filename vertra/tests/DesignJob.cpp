/*
 * Sets up a two-span steel beam on the caller's document root and keeps pointers to the records
 * that tests read back. Build works from spans and supports through material, profile and loads to
 * combinations and settings, as later steps use records made earlier. It does not run the
 * calculation; the caller does.
 */
#include "DesignJob.h"

#include "EnkLastKsRec.h"
#include "KombStlBjRec.h"
#include "StaalBjelkeKsRec.h"
#include "StaalMatKsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StavKBList.h"

namespace vertratest {

namespace {
constexpr int gradeS355 = 3;
constexpr unsigned edit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
}  // namespace

void DesignJob::Build(CStaalBjelkeKsRec* jobRoot, CProLibProfil* ipe300, bool withFire)
{
    root = jobRoot;
    beam.root = jobRoot;
    beam.AppendSpan(6000);
    beam.AppendSpan(6000);
    // Two spans meet three nodes, 0 to 2, hence the inclusive bound.
    for (int j = 0; j <= 2; ++j)
        beam.SetSupport(j, CKnuteOpplKBElem::pinned);
    root->SetNationalAnnex(0, 0);
    root->GetMaterialRecord()->ChangeFieldInt(gradeS355, edit, nullptr, CStaalMatKsRec::fieldGrade);
    geometry = new CStalGeom_I_KBRec;
    root->GetList(KsList::geometries)->AddTail(geometry);
    geometry->SetProfile(ipe300);
    auto* members = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
    load = beam.AddLoadCase("Nyttelast");
    for (int i = 0; i < 2; ++i) {
        members->AssignGeometry(beam.Span(i), geometry);
        beam.Span(i)->ChangeFieldFloat(0, edit, nullptr, CStalStavKsElem::fieldLLT);
        beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, 40);
    }
    // Permanent with equal factors keeps both spans loaded at one level: 40 · 6²/8 = 180 kNm over
    // the middle support.
    uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    if (withFire) {
        // Half the load, 20 kN/m, gives 90 kNm there. Without fire the pointer stays null on a
        // fresh job.
        fire = beam.AddCombination(KsCalcType::fire, {{load, CEnkKombKsRec::kindPermanent, 0.5f, 0.5f, 1.0f}});
        fire->ChangeFieldFloat(500, edit, nullptr, CKombStlBjRec::fieldTemperature);
    }
    auto* settings = dynamic_cast<CStalBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
    settings->ChangeFieldInt(0, edit, nullptr, CStaBjeBerRec::fieldDisplacements);
    settings->ChangeFieldInt(1, edit, nullptr, CStalBjeBerRec::fieldDesign);
    settings->ChangeFieldInt(CStalBjeBerRec::methodPlastic, edit, nullptr, CStalBjeBerRec::fieldMethod);
}

CStalBjelkStavElem* DesignJob::Member(int i)
{
    // The cast gives null for a span that is not a steel member.
    return dynamic_cast<CStalBjelkStavElem*>(beam.Span(i));
}

}  // namespace vertratest
