// What the calculation dialog costs a run: every field store of a calculation hands the dialog a
// chance to let events through. Times field stores and a whole statics run of a continuous beam
// (10 spans, EN 1990 combinations generated), each with the dialog up as the calculation command
// puts it up (main window disabled, the event filter installed) and without it. Built with the
// project, run by hand on the offscreen platform, not a test.

#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KjoringRecord.h"
#include "KnuteOpplKBElem.h"
#include "KombinasjonerKBList.h"
#include "KsCalcGuard.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "StaBjeBerRec.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "TekNasjonal.h"

#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
constexpr unsigned viewEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

// Settings go to a folder of the process's own, removed at exit.
class BenchConfigFolder {
public:
    BenchConfigFolder()
    {
        std::string pattern = "/tmp/ks-calc-dialog-bench-XXXXXX";
        if (mkdtemp(pattern.data())) {
            m_dir = pattern;
            setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        }
    }
    ~BenchConfigFolder()
    {
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }
    BenchConfigFolder(const BenchConfigFolder&) = delete;
    BenchConfigFolder& operator=(const BenchConfigFolder&) = delete;

private:
    std::string m_dir;
};

// The program's side of a calculation while the scope lasts: a shown main window, disabled,
// and the calculation dialog with Cancel, registered as the run's progress window.
class DialogUp {
public:
    explicit DialogUp(bool on) : m_host(&m_main)
    {
        m_main.resize(800, 600);
        m_main.show();
        if (!on)
            return;
        m_host.EnableMainWindow(false);
        m_pDialog = m_host.CreateCalcDialog(true);
        SetCalcProgressWindow(m_pDialog);
    }
    ~DialogUp()
    {
        if (!m_pDialog)
            return;
        SetCalcProgressWindow(nullptr);
        m_host.DestroyCalcDialog(m_pDialog);
        m_host.EnableMainWindow(true);
    }
    DialogUp(const DialogUp&) = delete;
    DialogUp& operator=(const DialogUp&) = delete;

private:
    QMainWindow m_main;
    KsQtCalcHost m_host;
    KsCalcProgress* m_pDialog = nullptr;
};

// Field stores of a calculation, one after the other into one record of a document.
void BM_FieldStores(benchmark::State& state)
{
    const bool withDialog = state.range(0) != 0;
    CTovDocument document;
    auto* root = new CKjoringRecord;
    document.SetRootRecord(root);
    root->CreateSubLists();
    auto* record = static_cast<CBlankeRecord*>(CKsRecordList::GetAt(root->GetBlankLineList()->AddTail(nullptr)));
    DialogUp dialog(withDialog);
    int value = 0;
    for (auto _ : state)
        record->SetValue(++value);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(withDialog ? "dialog" : "no dialog");
}

// A beam of equal spans of 6 m, pinned at the left end and on rollers elsewhere, IPE 300
// (E = 210000 N/mm², A = 5380 mm², I_y = 8356e4 mm⁴, I_z = 604e4 mm⁴), five load cases of
// different categories on every span, the ultimate and serviceability combinations generated.
class BeamModel {
public:
    explicit BeamModel(int spanCount)
    {
        root = new CStatBjelkKsRec;
        document.SetRootRecord(root);
        root->CreateSubLists();
        root->GetRecordInfo();
        root->ApplyDefaults();
        document.OnNewDocument();
        root->SetModelId(1);
        CKsRecordList* materials = root->GetList(KsList::materials);
        if (materials->GetCount() == 0)
            materials->AddTail(nullptr);
        materials->GetRecord(0)->SetFieldFloat(210000.0f, CGenMatKsRec::fieldModulus);
        CKsRecord* geometry = CKsRecordList::GetAt(root->GetList(KsList::geometries)->AddTail(nullptr));
        geometry->SetFieldFloat(8356e4f, CTGeomKsRec::fieldI);
        geometry->SetFieldFloat(604e4f, CTGeomKsRec::fieldIz);
        geometry->SetFieldFloat(5380.0f, CTGeomKsRec::fieldArea);
        CKsRecordList* spans = root->GetList(KsList::spans);
        for (int i = 0; i < spanCount; ++i)
            CKsRecordList::GetAt(spans->AddTail(nullptr))
                ->ChangeFieldFloat(6000.0f, viewEdit, nullptr, CStavKsElem::fieldLength);
        CKsRecordList* nodes = root->GetList(KsList::nodes);
        for (int j = 1; j < nodes->GetCount(); ++j)
            nodes->GetRecord(j)->ChangeFieldInt(CKnuteOpplKBElem::roller, viewEdit, nullptr,
                                                CKnuteOpplKBElem::fieldSupportType);
        struct Case {
            const char* name;
            int category;
            bool dominant;
            float load;  // kN/m
        } cases[] = {
            {"Egenvekt", TekLoadCategory::selfWeight, false, 5.0f},
            {"Bolig", TekLoadCategory::domestic, false, 2.0f},
            {"Kontor", TekLoadCategory::office, true, 3.0f},
            {"Lager", TekLoadCategory::storage, false, 1.5f},
            {"Snø", TekLoadCategory::snow, true, 2.5f},
        };
        for (const Case& c : cases) {
            auto* loadCase =
                dynamic_cast<CLastKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::loadCases)->AddTail(nullptr)));
            loadCase->SetFieldString(c.name, CLastKsRec::fieldName);
            loadCase->SetFieldInt(c.category, CLastKBRec::fieldCategory);
            loadCase->SetFieldBool(c.dominant ? 1 : 0, CLastKBRec::fieldDominant);
            CKsRecordList* loads = loadCase->GetLoads();
            for (int i = 0; i < spans->GetCount(); ++i) {
                CKsRecord* load =
                    CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(CEnkLastKsRec::kindUniform, 0)));
                load->SetFieldRecord(spans->GetRecord(i), CEnkLastKsRec::fieldSpan);
                load->SetFieldFloat(0.0f, CEnkLastKsRec::fieldX1);
                load->SetFieldFloat(c.load, CEnkLastKsRec::fieldValue);
            }
        }
        auto* combinations = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
        combinations->GenerateUlsCombinations();
        combinations->GenerateSlsCombinations();
    }
    ~BeamModel()
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    BeamModel(const BeamModel&) = delete;
    BeamModel& operator=(const BeamModel&) = delete;

    int Run()
    {
        KsScopedMessageSink scope(&sink);
        return dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0))->Run();
    }

    CTovDocument document;
    CStatBjelkKsRec* root = nullptr;
    KsRecordingMessageSink sink;
};

// One whole statics run per iteration, with the dialog up or not.
void BM_BeamRun(benchmark::State& state)
{
    const bool withDialog = state.range(1) != 0;
    BeamModel model(static_cast<int>(state.range(0)));
    DialogUp dialog(withDialog);
    if (!(model.Run() & CStaBjeBerRec::staticsValid) || !model.sink.messages.empty()) {
        state.SkipWithError("the run failed");
        return;
    }
    for (auto _ : state) {
        const int calcState = model.Run();
        if (!(calcState & CStaBjeBerRec::staticsValid)) {
            state.SkipWithError("the run failed");
            break;
        }
        benchmark::DoNotOptimize(calcState);
    }
    state.SetLabel(withDialog ? "dialog" : "no dialog");
}
}

BENCHMARK(BM_FieldStores)->Arg(0)->Arg(1);
BENCHMARK(BM_BeamRun)->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    BenchConfigFolder configFolder;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
