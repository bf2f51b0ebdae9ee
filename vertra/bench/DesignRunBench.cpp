// Time per load pattern of the steel design inside a calculation: a five-span IPE 300 beam with
// a permanent case and two imposed cases placed span by span, one ultimate combination of
// 2 · 2⁵ · 2⁵ = 2048 patterns, each pattern's forces checked in every section of every span,
// through the document's calculation command.

#include "BeamFixture.h"
#include "DesignMembers.h"
#include "DesignRun.h"
#include "EnkLastKsRec.h"
#include "KsBeamApp.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "KsStalbjelkDoc.h"
#include "KsUserInterface.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"
#include "StaalBjelkeKsRec.h"
#include "StaalMatKsRec.h"
#include "StalBjeBerRec.h"
#include "StalGeomKBRec.h"
#include "StalStavKsElem.h"
#include "StavKBList.h"
#include "VertraModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
class QuietHost : public KsCalcHost {
public:
    int GetCancelSetting() override { return 0; }
};

constexpr int spans = 5;
constexpr double patterns = 2048;

struct DesignBeam {
    // Without arguments the five-span beam above; with a span count, a purlin of that many 6 m
    // spans with a permanent case and one span-wise imposed case, 2 · 2^spans patterns.
    explicit DesignBeam(int purlinSpans = 0, bool restrained = false, bool annexA = false)
    {
        const bool purlin = purlinSpans > 0;
        const int spanCount = purlin ? purlinSpans : spans;
        KsProgramInfo& program = KsProgramInfo::Running();
        program.moduleId = KsVertra::moduleId;
        program.standard = KsVertra::standard;
        program.version = KsVertra::programVersion;
        KsBeamApp::SetCurrent(&app);
        KsSetCalcHost(&host);
        app.SetCurrentModel(KsVertra::modelDesign);
        libraryDoc = std::make_unique<CTovDocument>();
        library = new CStalProfilKjoringRec;
        libraryDoc->SetRootRecord(library);
        library->CreateSubLists();
        KsProfileTextFile::Read(*library, KS_SHIPPED_TABLE);
        KsOpenProfileLibraries::Add(library);

        doc = std::make_unique<CKsStalbjelkDoc>();
        doc->OnNewDocument();
        CStaalBjelkeKsRec* root = doc->GetStaalRoot();
        beam.root = root;
        for (int i = 0; i < spanCount; ++i)
            beam.AppendSpan(6000);
        for (int j = 0; j <= spanCount; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::pinned);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(3, viewEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        root->GetList(KsList::geometries)->AddTail(geometry);
        geometry->SetProfile(library->FindTable(4)->FindRowByName("IPE400"));
        auto* members = dynamic_cast<CStavKBList*>(root->GetList(KsList::spans));
        for (int i = 0; i < spanCount; ++i) {
            members->AssignGeometry(beam.Span(i), geometry);
            if (restrained)
                beam.Span(i)->ChangeFieldFloat(0, viewEdit, nullptr, CStalStavKsElem::fieldLLT);
        }
        CLastKBRec* permanent = beam.AddLoadCase("G");
        if (purlin) {
            CLastKBRec* imposed = beam.AddLoadCase("Q");
            for (int i = 0; i < spanCount; ++i) {
                beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, 5);
                beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, 10);
            }
            beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                       {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        }
        CLastKBRec* imposed1 = purlin ? nullptr : beam.AddLoadCase("Q1");
        CLastKBRec* imposed2 = purlin ? nullptr : beam.AddLoadCase("Q2");
        for (int i = 0; !purlin && i < spanCount; ++i) {
            beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, 5);
            beam.AddLoad(imposed1, CEnkLastKsRec::kindUniform, i, 10);
            beam.AddLoad(imposed2, CEnkLastKsRec::kindPoint, i, 20, 3000);
        }
        if (!purlin)
            beam.AddCombination(KsCalcType::ultimate,
                                {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                 {imposed1, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f},
                                 {imposed2, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 0.7f}});
        CKsRecord* settings = root->GetList(KsList::calcSettings)->GetRecord(0);
        settings->SetFieldBool(0, CStaBjeBerRec::fieldDisplacements);
        settings->SetFieldBool(1, CStalBjeBerRec::fieldDesign);
        settings->SetFieldInt(CStalBjeBerRec::methodPlastic, CStalBjeBerRec::fieldMethod);
        if (annexA)
            settings->SetFieldInt(KsMemberDesign::formulaAnnexA, KsBeamDesign::fieldFormula);
    }
    ~DesignBeam()
    {
        doc.reset();
        KsOpenProfileLibraries::Remove(library);
        libraryDoc.reset();
        KsSetCalcHost(nullptr);
        KsBeamApp::SetCurrent(nullptr);
    }

    KsBeamApp app;
    QuietHost host;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CTovDocument> libraryDoc;
    CStalProfilKjoringRec* library = nullptr;
    std::unique_ptr<CKsStalbjelkDoc> doc;
    BeamModel beam;
};

void BM_DesignRunPerPattern(benchmark::State& state)
{
    // Every pattern, as the design checks them where it cannot choose: the cost of one.
    KsBeamDesign::SetChoosesPatterns(false);
    struct Back {
        ~Back() { KsBeamDesign::SetChoosesPatterns(true); }
    } back;
    DesignBeam beam;
    if (!(beam.doc->OnCalculate() & 0x8)) {
        state.SkipWithError("the design run failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(beam.doc->OnCalculate());
    state.counters["per_pattern"] =
        benchmark::Counter(patterns * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DesignRunPerPattern)->Unit(benchmark::kMillisecond);

// The design run of a purlin (one span-wise imposed case), each run once per iteration after a
// first run, in one benchmark: the time per run (ms) of 8, 10 and 20 spans and how it grows from 8
// to 10. Argument 1: the purlin is held against lateral-torsional buckling (no lateral-torsional
// length). Argument 0: the lateral-torsional length of each span is the span, as a new span has
// it; argument 2 the same under Annex A's interaction factors. Each way only the patterns that can
// govern are checked.
void BM_DesignRunBySpans(benchmark::State& state)
{
    const bool restrained = state.range(0) == 1, annexA = state.range(0) == 2;
    const std::vector<int> spanCounts = {8, 10, 20};
    std::vector<std::unique_ptr<DesignBeam>> beams;
    for (int count : spanCounts) {
        beams.push_back(std::make_unique<DesignBeam>(count, restrained, annexA));
        if (!(beams.back()->doc->OnCalculate() & 0x8)) {
            state.SkipWithError("the design run failed");
            return;
        }
    }
    std::vector<double> total(beams.size(), 0.0);
    for (auto _ : state)
        for (std::size_t b = 0; b < beams.size(); ++b) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(beams[b]->doc->OnCalculate());
            total[b] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    const double runs = static_cast<double>(state.iterations());
    for (std::size_t b = 0; b < beams.size(); ++b)
        state.counters["spans" + std::to_string(spanCounts[b]) + "_ms"] = total[b] / runs;
    state.counters["spans10_per_spans8"] = total[1] / total[0];
}
BENCHMARK(BM_DesignRunBySpans)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

// A new document's first calculation against a repeat of it: a ten-span purlin with its statics
// only (no steel design), each iteration a new document run twice. The first run makes the
// section and result records that the repeat finds in place.
void BM_FirstAgainstRepeatRun(benchmark::State& state)
{
    double first = 0, repeat = 0;
    for (auto _ : state) {
        DesignBeam beam(10);
        beam.doc->GetStaalRoot()->GetList(KsList::calcSettings)->GetRecord(0)->SetFieldBool(0, CStalBjeBerRec::fieldDesign);
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(beam.doc->OnCalculate());
        auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(beam.doc->OnCalculate());
        auto end = std::chrono::steady_clock::now();
        first += std::chrono::duration<double, std::milli>(middle - start).count();
        repeat += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first / runs;
    state.counters["repeat_ms"] = repeat / runs;
    state.counters["first_per_repeat"] = first / repeat;
}
BENCHMARK(BM_FirstAgainstRepeatRun)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
