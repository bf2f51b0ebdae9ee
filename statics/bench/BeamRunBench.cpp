// Time of the whole statics run of a continuous beam: validation, the analysis copies, every
// combination's envelope (solves, section forces, envelopes), the hand-over to the model, the
// extremes and the displacements. Each iteration is one run on the same document, as a user
// recalculating. A first-order envelope is superposed from unit responses and enumerates none of
// the load patterns it stands for, so the counters give the time per run and per span (beams of
// 10 and 20 spans compare by it) and, apart, how many patterns the envelope covers.

#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KnuteOpplKBElem.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "LoadPatterns.h"
#include "StaBjeBerRec.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "TekNasjonal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {
constexpr unsigned viewEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;

// The run touches the settings: they go to a folder of the process's own, made before the first
// benchmark and removed at exit, never to the user's.
class BenchConfigFolder {
public:
    BenchConfigFolder()
    {
        std::string pattern = "/tmp/ks-statics-bench-XXXXXX";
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
const BenchConfigFolder g_configFolder;

// A beam of equal spans, pinned at the left end and on rollers elsewhere, so an axial push at the
// right end compresses every span. IPE 300: E = 210000 N/mm², A = 5380 mm²,
// I_y = 8356e4 mm⁴, I_z = 604e4 mm⁴.
struct BeamRunShape {
    int spans = 10;
    float spanLength = 6000.0f;  // mm
    bool secondOrder = false;
    float compression = 0.0f;    // kN at the right end, in the permanent load case
};

// One load case: its category, whether it may dominate, and its uniform load on every span.
struct RunLoadCase {
    const char* name;
    int category;
    bool dominant;
    float load;  // kN/m downward
};

// One permanent and four imposed load cases of different categories; two dominate, so the
// generator makes 3 ultimate and 5 serviceability combinations.
const RunLoadCase generatedCases[] = {
    {"Egenvekt", TekLoadCategory::selfWeight, false, 5.0f},
    {"Bolig", TekLoadCategory::domestic, false, 2.0f},
    {"Kontor", TekLoadCategory::office, true, 3.0f},
    {"Lager", TekLoadCategory::storage, false, 1.5f},
    {"Snø", TekLoadCategory::snow, true, 2.5f},
};

// The beam document's calculation as the program makes it: the undo history cleared, the
// settings record's run, its answer the whole calculation state.
class ProgramDocument : public CTovDocument {
public:
    int RunCalculation() override
    {
        GetUndoList()->ClearHistory();
        auto* root = dynamic_cast<CStatBjelkKsRec*>(GetRootRecord());
        CKsRecordList* list = root ? root->GetList(KsList::calcSettings) : nullptr;
        auto* settings = list ? dynamic_cast<CStaBjeBerRec*>(list->GetRecord(0)) : nullptr;
        const int result = settings ? settings->Run() : 0;
        SetCalcState(result);
        return result;
    }
};

// The calculation dialog as the program shows it by default, without its window: every field
// store asks it for events, and it looks at the coarse clock and lets the events through at
// most every 50 ms.
class ProgramCalcDialog : public KsCalcProgress {
public:
    void ProcessOneEvent() override
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        const long long ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
        ++asked;
        if (ms - lastMs >= 50) {
            lastMs = ms;
            ++pumped;
        }
    }
    void SetProgressText(const std::string& text) override { benchmark::DoNotOptimize(text.size()); }
    long long asked = 0;
    long long pumped = 0;
    long long lastMs = 0;
};

class ProgramCalcHost : public KsCalcHost {
public:
    KsCalcProgress* CreateCalcDialog(bool) override { return &dialog; }
    int GetCancelSetting() override { return 1; }
    ProgramCalcDialog dialog;
};

// The document, its root and the calculation settings of one benchmark; the document owns the
// root and frees it.
class BeamRunModel {
public:
    explicit BeamRunModel(const BeamRunShape& shape, CStatBjelkKsRec* ownRoot = nullptr)
    {
        root = ownRoot ? ownRoot : new CStatBjelkKsRec;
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
        for (int i = 0; i < shape.spans; ++i) {
            auto* span = CKsRecordList::GetAt(spans->AddTail(nullptr));
            span->ChangeFieldFloat(shape.spanLength, viewEdit, nullptr, CStavKsElem::fieldLength);
        }
        CKsRecordList* nodes = root->GetList(KsList::nodes);
        for (int j = 1; j < nodes->GetCount(); ++j)
            nodes->GetRecord(j)->ChangeFieldInt(CKnuteOpplKBElem::roller, viewEdit, nullptr,
                                                CKnuteOpplKBElem::fieldSupportType);
        Settings()->SetFieldInt(shape.secondOrder ? 1 : 0, CStaBjeBerRec::fieldSecondOrder);
    }
    ~BeamRunModel()
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    BeamRunModel(const BeamRunModel&) = delete;
    BeamRunModel& operator=(const BeamRunModel&) = delete;

    CLastKBRec* AddLoadCase(const RunLoadCase& values)
    {
        auto* loadCase =
            dynamic_cast<CLastKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::loadCases)->AddTail(nullptr)));
        loadCase->SetFieldString(values.name, CLastKsRec::fieldName);
        loadCase->SetFieldInt(values.category, CLastKBRec::fieldCategory);
        loadCase->SetFieldBool(values.dominant ? 1 : 0, CLastKBRec::fieldDominant);
        CKsRecordList* spans = root->GetList(KsList::spans);
        for (int i = 0; i < spans->GetCount(); ++i)
            AddLoad(loadCase, CEnkLastKsRec::kindUniform, spans->GetRecord(i), 0.0f, values.load);
        return loadCase;
    }
    // Positive into the beam at the right end: P acts along −x there.
    void AddCompression(CLastKBRec* loadCase, float compression, float spanLength)
    {
        CKsRecordList* spans = root->GetList(KsList::spans);
        AddLoad(loadCase, CEnkLastKsRec::kindAxial, spans->GetRecord(spans->GetCount() - 1), spanLength,
                -compression);
    }
    void AddCombination(int type, const std::vector<std::tuple<CLastKBRec*, int, float, float, float>>& entries)
    {
        auto* combination =
            dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(root->GetList(KsList::combinations)->AddTail(nullptr)));
        combination->SetFieldInt(type, CKombKsRec::fieldType);
        CKsRecordList* list = combination->GetEntries();
        for (const auto& [loadCase, kind, gammaMax, gammaMin, psi] : entries) {
            CKsRecord* entry = CKsRecordList::GetAt(list->AddTail(list->CreateListRecord(-1, -1)));
            entry->SetFieldRecord(loadCase, CEnkKombKsRec::fieldLoadCase);
            entry->SetFieldInt(kind, CEnkKombKsRec::fieldKind);
            entry->SetFieldFloat(gammaMax, CEnkKombKsRec::fieldGammaMax);
            entry->SetFieldFloat(gammaMin, CEnkKombKsRec::fieldGammaMin);
            entry->SetFieldFloat(psi, CEnkKombKsRec::fieldPsi);
        }
    }
    CKombinasjonerKBList* Combinations()
    {
        return dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
    }
    CStaBjeBerRec* Settings()
    {
        return dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
    }

    // The run's calculation state; messages go to the sink instead of a message box.
    int Run()
    {
        KsScopedMessageSink scope(&sink);
        return Settings()->Run();
    }

    // Patterns of one combination: Π of its entries' choices, a span-wise entry once per span
    // that carries loads of its case.
    long long CountPatterns(CKombKsRec* combination)
    {
        std::vector<PatternEntry> values;
        CKsRecordList* entries = combination->GetEntries();
        for (int i = 0; entries && i < entries->GetCount(); ++i) {
            auto* entry = dynamic_cast<CEnkKombKsRec*>(entries->GetRecord(i));
            if (!entry)
                continue;
            PatternEntry value = ToPatternEntry(*entry);
            if (value.kind == PatternEntry::variableSpanwise)
                value.loadedSpans = LoadedSpans(entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase));
            values.push_back(value);
        }
        return CountLoadPatterns(values);
    }
    long long CountPatterns()
    {
        long long total = 0;
        CKsRecordList* combinations = root->GetList(KsList::combinations);
        for (int i = 0; i < combinations->GetCount(); ++i)
            if (auto* combination = dynamic_cast<CKombKsRec*>(combinations->GetRecord(i));
                combination && combination->IsCalculated())
                total += CountPatterns(combination);
        return total;
    }
    // The last calculated combination: the root's counter holds its patterns after a run.
    CKombKsRec* LastCalculated()
    {
        CKsRecordList* combinations = root->GetList(KsList::combinations);
        for (int i = combinations->GetCount() - 1; i >= 0; --i)
            if (auto* combination = dynamic_cast<CKombKsRec*>(combinations->GetRecord(i));
                combination && combination->IsCalculated())
                return combination;
        return nullptr;
    }

    ProgramDocument document;
    CStatBjelkKsRec* root = nullptr;
    KsRecordingMessageSink sink;

private:
    void AddLoad(CLastKBRec* loadCase, int kind, CKsRecord* span, float x1, float value)
    {
        CKsRecordList* loads = loadCase->GetLoads();
        CKsRecord* load = CKsRecordList::GetAt(loads->AddTail(loads->CreateListRecord(kind, 0)));
        load->SetFieldRecord(span, CEnkLastKsRec::fieldSpan);
        load->SetFieldFloat(x1, CEnkLastKsRec::fieldX1);
        load->SetFieldFloat(value, CEnkLastKsRec::fieldValue);
    }
    int LoadedSpans(CKsRecord* loadCase)
    {
        auto* lastCase = dynamic_cast<CLastKsRec*>(loadCase);
        std::set<CKsRecord*> loaded;
        CKsRecordList* loads = lastCase ? lastCase->GetLoads() : nullptr;
        for (int i = 0; loads && i < loads->GetCount(); ++i)
            if (auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(i)); load && load->GetSpan())
                loaded.insert(load->GetSpan());
        return static_cast<int>(loaded.size());
    }
};

// Runs the model once outside the timing to check it is sound (no message, a valid state, the
// root's counter agreeing with the counted patterns), then once per iteration.
void TimeRuns(benchmark::State& state, BeamRunModel& model)
{
    const int expected = CStaBjeBerRec::staticsValid |
                         (model.Settings()->GetFieldInt(CStaBjeBerRec::fieldDisplacements)
                              ? CStaBjeBerRec::displacementsValid
                              : 0) |
                         (model.Settings()->GetFieldInt(CStaBjeBerRec::fieldSecondOrder) ? CStaBjeBerRec::secondOrder
                                                                                          : 0);
    if (model.Run() != expected || !model.sink.messages.empty()) {
        state.SkipWithError(model.sink.messages.empty() ? "the run failed"
                                                        : model.sink.messages.front().text.c_str());
        return;
    }
    const long long patterns = model.CountPatterns();
    const int spans = model.root->GetList(KsList::spans)->GetCount();
    CKombKsRec* last = model.LastCalculated();
    // The root's counter is an int and stops at its largest value.
    const long long counted = last ? std::min<long long>(model.CountPatterns(last), INT_MAX) : -1;
    if (model.root->GetPatternCounter() != counted) {
        const std::string why = "the counted patterns differ from the run's: " + std::to_string(counted) +
                                " against " + std::to_string(model.root->GetPatternCounter());
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        const int calcState = model.Run();
        if (calcState != expected) {
            state.SkipWithError("the run failed");
            break;
        }
        benchmark::DoNotOptimize(calcState);
    }
    // 2^62 patterns times the iterations pass what the count holds.
    if (patterns <= LLONG_MAX / std::max<long long>(state.iterations(), 1))
        state.SetItemsProcessed(state.iterations() * patterns);
    state.counters["patterns_covered"] = static_cast<double>(patterns);
    state.counters["s_per_span"] = benchmark::Counter(
        static_cast<double>(spans), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Five load cases, every span loaded, the EN 1990 combinations generated (3 ultimate with 2 × 2⁴
// patterns each, 5 serviceability with 2⁴ each).
void BM_GeneratedCombinations(benchmark::State& state, bool secondOrder)
{
    BeamRunShape shape;
    shape.spans = static_cast<int>(state.range(0));
    shape.secondOrder = secondOrder;
    // γ_G,sup·P = 675 kN, about 1/7 of the Euler load of a span, π²·E·I_y/L² = 4811 kN: the
    // second-order moments grow by up to some 16 %, 1/(1 − 675/4811).
    shape.compression = secondOrder ? 500.0f : 0.0f;
    BeamRunModel model(shape);
    for (const RunLoadCase& values : generatedCases) {
        CLastKBRec* loadCase = model.AddLoadCase(values);
        if (values.category == TekLoadCategory::selfWeight && shape.compression > 0)
            model.AddCompression(loadCase, shape.compression, shape.spanLength);
    }
    model.Combinations()->GenerateUlsCombinations();
    model.Combinations()->GenerateSlsCombinations();
    TimeRuns(state, model);
}

void BM_FirstOrderRun(benchmark::State& state)
{
    BM_GeneratedCombinations(state, false);
}

void BM_SecondOrderRun(benchmark::State& state)
{
    BM_GeneratedCombinations(state, true);
}

// One permanent case and two span-wise imposed cases in one ultimate combination: each span-wise
// case takes γ_Q·ψ or 0 on every loaded span, 2⁵ each, and the permanent γ_G,sup or γ_G,inf:
// 2 × 2⁵ × 2⁵ = 2048 patterns on 5 spans. Displacements off: there is no serviceability
// combination.
void BM_SpanwiseRun(benchmark::State& state)
{
    BeamRunShape shape;
    shape.spans = static_cast<int>(state.range(0));
    BeamRunModel model(shape);
    CLastKBRec* permanent = model.AddLoadCase({"Egenvekt", TekLoadCategory::selfWeight, false, 5.0f});
    CLastKBRec* office = model.AddLoadCase({"Kontor", TekLoadCategory::office, false, 3.0f});
    CLastKBRec* snow = model.AddLoadCase({"Snø", TekLoadCategory::snow, false, 2.5f});
    model.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                {office, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f},
                                                {snow, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 0.7f}});
    model.Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    TimeRuns(state, model);
}

// The full envelope of a beam with one permanent case and one span-wise imposed case in one
// ultimate combination: γ_G,sup or γ_G,inf times γ_Q or 0 on every span, 2 × 2^spans patterns
// (2048 on 10 spans, 2^21 on 20). Displacements off: there is no serviceability combination.
void FullEnvelopeModel(BeamRunModel& model, const BeamRunShape& shape)
{
    CLastKBRec* permanent = model.AddLoadCase({"Egenvekt", TekLoadCategory::selfWeight, false, 5.0f});
    CLastKBRec* imposed = model.AddLoadCase({"Kontor", TekLoadCategory::office, false, 3.0f});
    if (shape.compression > 0)
        model.AddCompression(permanent, shape.compression, shape.spanLength);
    model.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
    model.Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
}

void BM_FullEnvelope(benchmark::State& state)
{
    BeamRunShape shape;
    shape.spans = static_cast<int>(state.range(0));
    BeamRunModel model(shape);
    FullEnvelopeModel(model, shape);
    TimeRuns(state, model);
}

// A higher layer's hook that sees every pattern and only counts it: the patterns are enumerated,
// their values are not asked for.
class CCountingRoot : public CStatBjelkKsRec {
public:
    bool WantsLoadPatterns(CKombKopiKBRec*) override { return true; }
    bool EnvelopePattern(CKombKopiKBRec* copy, CLastKopiKBRec* loads, bool permanentOnly) override
    {
        ++calls;
        return CStatBjelkKsRec::EnvelopePattern(copy, loads, permanentOnly);
    }
    long long calls = 0;
};

void BM_FullEnvelopeCountingHook(benchmark::State& state)
{
    BeamRunShape shape;
    shape.spans = static_cast<int>(state.range(0));
    auto* root = new CCountingRoot;
    BeamRunModel model(shape, root);
    FullEnvelopeModel(model, shape);
    TimeRuns(state, model);
    state.counters["hook_calls_per_run"] = static_cast<double>(root->calls) / static_cast<double>(state.iterations() + 1);
}

// The same on 10 spans in second order, with an axial push of 500 kN in the permanent case.
void BM_FullEnvelopeSecondOrder(benchmark::State& state)
{
    BeamRunShape shape;
    shape.spans = static_cast<int>(state.range(0));
    shape.secondOrder = true;
    shape.compression = 500.0f;
    BeamRunModel model(shape);
    FullEnvelopeModel(model, shape);
    TimeRuns(state, model);
}

// The three full envelopes in one run and their ratios: 10 spans in first order (2048 patterns),
// 20 spans (2^21 patterns) and 10 spans in second order, each timed per run (ms) after a warm-up.
void BM_FullEnvelopeRatios(benchmark::State& state)
{
    BeamRunShape first10, first20, second10;
    first20.spans = 20;
    second10.secondOrder = true;
    second10.compression = 500.0f;
    std::vector<std::unique_ptr<BeamRunModel>> models;
    for (const BeamRunShape* shape : {&first10, &first20, &second10}) {
        models.push_back(std::make_unique<BeamRunModel>(*shape));
        FullEnvelopeModel(*models.back(), *shape);
        if (models.back()->Run() == 0) {
            state.SkipWithError("the run failed");
            return;
        }
    }
    double total[3] = {0, 0, 0};
    for (auto _ : state)
        for (std::size_t m = 0; m < models.size(); ++m) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(models[m]->Run());
            total[m] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    const double runs = static_cast<double>(state.iterations());
    state.counters["first10_ms"] = total[0] / runs;
    state.counters["first20_ms"] = total[1] / runs;
    state.counters["second10_ms"] = total[2] / runs;
    state.counters["first20_per_first10"] = total[1] / total[0];
    state.counters["second10_per_first10"] = total[2] / total[0];
}

// A root that solves every pattern on its own, as second order did before it superposed the
// patterns of equal axial forces: the measure the superposition is compared with.
class CEveryPatternRoot : public CStatBjelkKsRec {
public:
    bool AnalyzesEveryPattern() override { return true; }
};

// Second order of the full envelope (a push of 500 kN in the permanent case) on 8, 10 and 20
// spans, in one run: without an axial load in the span-wise case, every pattern of a permanent
// choice shares its axial forces (two groups); with one (a push of 50 kN on the last span of the
// span-wise case), that span's entry halves them again (four groups). With initial curvature
// (8, 10, 14 and 20 spans) each stretch's bow points the way the pattern's own loads on it do:
// each span-wise entry's part is solved per group with its region's bows. Beside them 8 and 10 spans with every
// pattern solved. Per run (ms) after a warm-up, and the ratios the spans' growth and the
// superposition's gain are read from.
void BM_SecondOrderBySpans(benchmark::State& state)
{
    struct Case {
        const char* name;
        int spans;
        bool spanwiseAxial;
        bool everyPattern;
        bool curvature = false;
    };
    const Case cases[] = {{"s8", 8, false, false},  {"s10", 10, false, false}, {"s20", 20, false, false},
                          {"a8", 8, true, false},   {"a10", 10, true, false},  {"a20", 20, true, false},
                          {"every8", 8, false, true}, {"every10", 10, false, true},
                          {"c8", 8, false, false, true}, {"c10", 10, false, false, true},
                          {"c14", 14, false, false, true}, {"c20", 20, false, false, true}};
    constexpr std::size_t count = std::size(cases);
    std::vector<std::unique_ptr<BeamRunModel>> models;
    for (const Case& c : cases) {
        BeamRunShape shape;
        shape.spans = c.spans;
        shape.secondOrder = true;
        shape.compression = 500.0f;
        models.push_back(std::make_unique<BeamRunModel>(shape, c.everyPattern ? new CEveryPatternRoot : nullptr));
        FullEnvelopeModel(*models.back(), shape);
        models.back()->Settings()->SetFieldInt(c.curvature ? 1 : 0, CStaBjeBerRec::fieldInitialCurvature);
        if (c.spanwiseAxial) {
            auto* imposed = dynamic_cast<CLastKBRec*>(models.back()->root->GetList(KsList::loadCases)->GetRecord(1));
            models.back()->AddCompression(imposed, 50.0f, shape.spanLength);
        }
        if (models.back()->Run() != (CStaBjeBerRec::staticsValid | CStaBjeBerRec::secondOrder)) {
            state.SkipWithError("the run failed");
            return;
        }
    }
    double total[count] = {};
    for (auto _ : state)
        for (std::size_t m = 0; m < count; ++m) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(models[m]->Run());
            total[m] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    const double runs = static_cast<double>(state.iterations());
    for (std::size_t m = 0; m < count; ++m)
        state.counters[std::string(cases[m].name) + "_ms"] = total[m] / runs;
    state.counters["s10_per_s8"] = total[1] / total[0];
    state.counters["a10_per_a8"] = total[4] / total[3];
    state.counters["every10_per_s10"] = total[7] / total[1];
    state.counters["c20_per_c10"] = total[11] / total[9];
}
// A new document's first run against its repeat: per iteration a new beam of 10 spans (the full
// envelope in first order, 2048 patterns) is made outside the timing, then run twice, each timed.
// The first run also makes the spans' sections and result records, which the repeat keeps.
void BM_FirstAgainstRepeatRun(benchmark::State& state)
{
    double first = 0, repeat = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BeamRunShape shape;
        shape.spans = static_cast<int>(state.range(0));
        auto model = std::make_unique<BeamRunModel>(shape);
        FullEnvelopeModel(*model, shape);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(model->Run());
        first += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(model->Run());
        repeat += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first / runs;
    state.counters["repeat_ms"] = repeat / runs;
    state.counters["first_per_repeat"] = first / repeat;
}

// The calculation command as a user gives it (CTovDocument::OnCalculate: undo suspended, the
// calculation dialog asked for events, the views told) on a beam of equal spans with one
// permanent case and one span-wise imposed case in one ultimate combination. First order: every
// span loaded, 2 × 2^spans patterns. Second order (a push of 500 kN): the imposed case on at
// most 10 spans (every other span of 20), so the patterns covered stay 2 × 2^10 at most. The
// counters give the time per run and per span. Arguments: spans, second order.
void BM_CalculateCommand(benchmark::State& state)
{
    BeamRunShape shape;
    shape.spans = static_cast<int>(state.range(0));
    shape.secondOrder = state.range(1) != 0;
    shape.compression = shape.secondOrder ? 500.0f : 0.0f;
    BeamRunModel model(shape);
    FullEnvelopeModel(model, shape);
    if (shape.secondOrder && shape.spans > 10) {
        // Every other span's load of the imposed case goes.
        auto* imposed = dynamic_cast<CLastKBRec*>(model.root->GetList(KsList::loadCases)->GetRecord(1));
        CKsRecordList* loads = imposed->GetLoads();
        for (int i = loads->GetCount() - 1; i >= 0; --i)
            if (i % 2 == 1)
                loads->RemoveAtIndex(i);
    }
    ProgramCalcHost host;
    KsSetCalcHost(&host);
    KsScopedMessageSink sink(&model.sink);
    const int expected = CStaBjeBerRec::staticsValid | (shape.secondOrder ? CStaBjeBerRec::secondOrder : 0);
    if (model.document.OnCalculate() != expected || !model.sink.messages.empty()) {
        state.SkipWithError(model.sink.messages.empty() ? "the run failed" : model.sink.messages.front().text.c_str());
        KsSetCalcHost(nullptr);
        return;
    }
    const long long patterns = model.CountPatterns();
    host.dialog.asked = 0;
    for (auto _ : state) {
        const int calcState = model.document.OnCalculate();
        if (calcState != expected) {
            state.SkipWithError("the run failed");
            break;
        }
        benchmark::DoNotOptimize(calcState);
    }
    KsSetCalcHost(nullptr);
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["patterns_covered"] = static_cast<double>(patterns);
    state.counters["events_per_run"] = static_cast<double>(host.dialog.asked) / runs;
    state.counters["undo_actions"] = static_cast<double>(model.document.GetUndoList()->GetUndoCount());
    state.counters["s_per_span"] = benchmark::Counter(
        static_cast<double>(shape.spans), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}

// A run takes up to a second: the first runs of a model still grow the heap, so the time is
// taken after a warm-up and over several runs, never from one run alone.
BENCHMARK(BM_FirstOrderRun)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(3.0);
BENCHMARK(BM_SecondOrderRun)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(3.0);
BENCHMARK(BM_SpanwiseRun)->Arg(5)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(3.0);
BENCHMARK(BM_FullEnvelope)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(2.0);
BENCHMARK(BM_FullEnvelopeCountingHook)->Arg(10)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(2.0);
BENCHMARK(BM_FullEnvelopeSecondOrder)->Arg(10)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(2.0);
BENCHMARK(BM_FullEnvelopeRatios)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_FirstAgainstRepeatRun)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SecondOrderBySpans)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(3.0);
BENCHMARK(BM_CalculateCommand)
    ->ArgsProduct({{2, 10, 20}, {0, 1}})
    ->ArgNames({"spans", "second"})
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.5)
    ->MinTime(2.0);
