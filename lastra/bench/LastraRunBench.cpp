// Time of one whole run of the plane beam (validation, every load case solved, every span of a
// span-by-span entry solved on its own, superposition, extremes, summaries and displacements) on
// beams of 10 and 20 spans, each iteration a user recalculating the same document. The beam
// program asks a 20-span beam with a span-by-span load case to calculate in under a second.

#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KombKBRec.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "LastraAnalysis.h"
#include "LastraRecords.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr unsigned viewEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

// IPE 300 spans of 6000 mm; G 5 kN/m and Q 3 kN/m on every span with a 10 kN point load in
// each span's first third; Q span by span in an ultimate and a characteristic combination.
class RunModel {
public:
    explicit RunModel(int spanCount)
    {
        KsProgramInfo::Running().moduleId = lastra::programId;
        lastra::Install();
        root = new CStatBjelkKsRec;
        document.SetRootRecord(root);
        root->CreateSubLists();
        root->GetRecordInfo();
        root->ApplyDefaults();
        document.OnNewDocument();
        root->SetModelId(1);
        root->GetList(KsList::materials)->GetRecord(0)->SetFieldFloat(210000.0f, CGenMatKsRec::fieldModulus);
        CKsRecord* geometry = CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
        geometry->SetFieldFloat(8356e4f, CTGeomKsRec::fieldI);
        geometry->SetFieldFloat(5380.0f, CTGeomKsRec::fieldArea);
        CKsRecordList* spans = root->GetList(KsList::spans);
        for (int i = 0; i < spanCount; ++i)
            CKsRecordList::GetAt(spans->AddTail(nullptr))
                ->ChangeFieldFloat(6000.0f, viewEdit, nullptr, CStavKsElem::fieldLength);
        CLastKBRec* G = AddLoadCase(5.0f, 0.0f);
        CLastKBRec* Q = AddLoadCase(3.0f, 10.0f);
        AddCombination(KsCalcType::ultimate, G, 1.35f, Q, 1.5f);
        AddCombination(KsCalcType::characteristic, G, 1.0f, Q, 1.0f);
    }
    ~RunModel()
    {
        g_DeletedRecords.DeleteAll();
        lastra::Uninstall();
    }
    CLastKBRec* AddLoadCase(float q, float P)
    {
        auto* loadCase =
            dynamic_cast<CLastKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::loadCases)->AddTail(nullptr)));
        CKsRecordList* spans = root->GetList(KsList::spans);
        CKsRecordList* loads = loadCase->GetLoads();
        for (int i = 0; i < spans->GetCount(); ++i)
            for (int kind : {CEnkLastKsRec::kindUniform, CEnkLastKsRec::kindPoint}) {
                if (kind == CEnkLastKsRec::kindPoint && P == 0.0f)
                    continue;
                CKsRecord* load = CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(kind, 0)));
                load->SetFieldRecord(spans->GetRecord(i), CEnkLastKsRec::fieldSpan);
                load->SetFieldFloat(kind == CEnkLastKsRec::kindPoint ? 2000.0f : 0.0f, CEnkLastKsRec::fieldX1);
                load->SetFieldFloat(kind == CEnkLastKsRec::kindPoint ? P : q, CEnkLastKsRec::fieldValue);
            }
        return loadCase;
    }
    void AddCombination(int type, CLastKBRec* G, float gammaG, CLastKBRec* Q, float gammaQ)
    {
        auto* combination =
            dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::combinations)->AddTail(nullptr)));
        combination->SetFieldInt(type, CKombKsRec::fieldType);
        CKsRecordList* list = combination->GetEntries();
        for (auto [loadCase, kind, gamma, gammaMin] : {std::tuple{G, int(CEnkKombKsRec::kindPermanent), gammaG, 1.0f},
                                                       std::tuple{Q, int(CEnkKombKsRec::kindVariableBySpan), gammaQ, 0.0f}}) {
            CKsRecord* entry = CKsRecordList::GetAt(list->AddTail(nullptr));
            entry->SetFieldRecord(loadCase, CEnkKombKsRec::fieldLoadCase);
            entry->SetFieldInt(kind, CEnkKombKsRec::fieldKind);
            entry->SetFieldFloat(gamma, CEnkKombKsRec::fieldGammaMax);
            entry->SetFieldFloat(gammaMin, CEnkKombKsRec::fieldGammaMin);
            entry->SetFieldFloat(1.0f, CEnkKombKsRec::fieldPsi);
        }
    }
    int Run()
    {
        KsScopedMessageSink scope(&sink);
        auto* settings = dynamic_cast<lastra::CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
        return settings ? settings->Run() : 0;
    }

    CTovDocument document;
    CStatBjelkKsRec* root = nullptr;
    KsRecordingMessageSink sink;
};

void BM_PlaneBeamRun(benchmark::State& state)
{
    RunModel model(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (model.Run() != 0x6) {
            state.SkipWithError("the run failed");
            break;
        }
}
BENCHMARK(BM_PlaneBeamRun)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
