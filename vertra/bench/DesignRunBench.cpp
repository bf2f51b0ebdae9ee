// Time per load pattern of the steel design inside a calculation: a five-span IPE 400 beam with
// a permanent case and two imposed cases placed span by span, one ultimate combination of
// 2 · 2⁵ · 2⁵ = 2048 patterns, each pattern's forces checked in every section of every span,
// through the document's calculation command.

#include "BeamFixture.h"
#include "CapacityRecords.h"
#include "DesignMembers.h"
#include "DesignRun.h"
#include "EnkLastKsRec.h"
#include "KsBeamApp.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "KsStalbjelkDoc.h"
#include "KombStlBjRec.h"
#include "KsUserInterface.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"
#include "StaalBjelkeKsRec.h"
#include "StaalMatKsRec.h"
#include "StalBjeBerRec.h"
#include "StalGeomKBRec.h"
#include "StalStavKsElem.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"
#include "StlUsymmIProfil.h"
#include "WeldedIRow.h"
#include "StavKBList.h"
#include "VertraModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
// The process's processor time, ms: a run's cost whatever else the machine runs.
double processorMs()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

class QuietHost : public KsCalcHost {
public:
    int GetCancelSetting() override { return 0; }
};

constexpr int spans = 5;
constexpr double patterns = 2048;

struct DesignBeam {
    // Without arguments the five-span beam above; with a span count, a purlin of that many 6 m
    // spans with a permanent case and one span-wise imposed case, 2 · 2^spans patterns, or with
    // two (imposed and snow, 2 · 4^spans patterns). A strut
    // is that purlin of HE 200 B S235, held along the beam only at its first support and pushed
    // by 100 kN at its far end in the permanent case.
    explicit DesignBeam(int purlinSpans = 0, bool restrained = false, bool annexA = false, bool strut = false,
                        bool secondOrder = false, bool twoCases = false)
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
            beam.SetSupport(j, strut && j > 0 ? CKnuteOpplKBElem::roller : CKnuteOpplKBElem::pinned);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(strut ? 1 : 3, viewEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        root->GetList(KsList::geometries)->AddTail(geometry);
        geometry->SetProfile(strut ? library->FindTable(1)->FindRowByName("HE200B")
                                   : library->FindTable(4)->FindRowByName("IPE400"));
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
            if (strut)
                beam.AddLoad(permanent, CEnkLastKsRec::kindAxial, spanCount - 1, -100, 6000);
            if (twoCases) {
                CLastKBRec* snow = beam.AddLoadCase("S");
                for (int i = 0; i < spanCount; ++i)
                    beam.AddLoad(snow, CEnkLastKsRec::kindUniform, i, 8);
                beam.AddCombination(KsCalcType::ultimate,
                                    {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                     {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f},
                                     {snow, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 0.7f}});
            } else {
                beam.AddCombination(KsCalcType::ultimate,
                                    {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                     {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
            }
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
        if (secondOrder)
            settings->SetFieldBool(1, CStaBjeBerRec::fieldSecondOrder);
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
    std::chrono::steady_clock::duration elapsed{};
};

// The arithmetic of one member check written plainly on doubles, for the goal figure: per section
// the stresses at the nine points of an I profile, the class of flange and web, the single
// resistances with the shear area, (6.41) and the reduction for shear; per member flexural and
// lateral-torsional buckling and (6.61)/(6.62) over the sections. No record, no list, no call
// through a profile: what the member check would cost were its numbers in arrays.
struct PlainMember {
    double a = 0, iy = 0, iz = 0, wply = 0, wplz = 0, wely = 0, welz = 0, h = 0, b = 0, tf = 0, tw = 0, r = 0;
    double it = 0, iw = 0, fy = 0, length = 0;
    struct Forces {
        double n, my, mz, vz, vy;
    };
    std::vector<Forces> sections;
};

double plainMemberCheck(const PlainMember& m, double scale)
{
    constexpr double gammaM0 = 1.05, gammaM1 = 1.05, e = 210000, g = 81000, pi = 3.141592653589793;
    const double fd = m.fy / gammaM0, fv = fd / std::sqrt(3.0), eps = std::sqrt(235 / m.fy);
    const double hw = m.h - 2 * m.tf, avz = std::max(m.a - 2 * m.b * m.tf + (m.tw + 2 * m.r) * m.tf, hw * m.tw);
    const double avy = 2 * m.b * m.tf;
    const double py[9] = {-m.b / 2, 0, m.b / 2, -m.b / 2, 0, m.b / 2, 0, 0, 0};
    const double pz[9] = {m.h / 2, m.h / 2, m.h / 2, -m.h / 2, -m.h / 2, -m.h / 2, hw / 2, 0, -hw / 2};
    const double sf = m.b * m.tf * (m.h - m.tf) / 2;
    // The member's buckling values, once per check as the stability check forms them.
    const double nRd = m.a * 1000 * fd, lcr = m.length;
    const double ncry = pi * pi * e * m.iy * 1000 / (lcr * lcr), ncrz = pi * pi * e * m.iz * 1000 / (lcr * lcr);
    const double ly = std::sqrt(nRd / ncry), lz = std::sqrt(nRd / ncrz);
    auto chi = [](double l, double a) {
        const double phi = 0.5 * (1 + a * (l - 0.2) + l * l);
        return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - l * l)));
    };
    const double chiY = chi(ly, 0.21), chiZ = chi(lz, 0.34);
    const double mcr = 1.13 * pi * pi * e * m.iz / (lcr * lcr) *
                       std::sqrt(m.iw / m.iz + lcr * lcr * g * m.it / (pi * pi * e * m.iz)) * 1000;
    const double lLT = std::sqrt(m.wply * 1000 * fd / mcr), chiLT = chi(lLT, 0.34);
    double worstSection = 0, worst61 = 0, worst62 = 0;
    for (const PlainMember::Forces& f : m.sections) {
        const double n = f.n * scale, my = f.my * scale, mz = f.mz * scale, vz = f.vz * scale, vy = f.vy * scale;
        double sigma[9], smax = 0, comparison = 0;
        for (int i = 0; i < 9; ++i) {
            const double sn = n / m.a / 1000, smy = -my * pz[i] / m.iy / 1000, smz = mz * py[i] / m.iz / 1000;
            const double s = i < 6 ? 0 : sf + (i == 7 ? m.tw * hw * hw / 8 : 0);
            const double tz = std::fabs(vz) * s / (m.iy * m.tw) / 1000, ty = std::fabs(vy) / avy / 1000;
            sigma[i] = sn + smy + smz;
            const double tau2 = tz * tz + ty * ty;
            smax = std::max(smax, std::fabs(sigma[i]));
            comparison = std::max(comparison, std::sqrt(sigma[i] * sigma[i] + 3 * tau2));
        }
        const double cf = (m.b - m.tw - 2 * m.r) / 2 / m.tf, cw = (hw - 2 * m.r) / m.tw;
        const double top = std::min(sigma[0], sigma[2]), ratio = sigma[8] != 0 ? sigma[6] / sigma[8] : -1;
        const double alpha = std::clamp(0.5 * (1 + ratio), 0.0, 1.0);
        const int flange = top >= 0 ? 1 : cf <= 9 * eps ? 1 : cf <= 10 * eps ? 2 : cf <= 14 * eps ? 3 : 4;
        const int web = cw <= 396 * eps / (13 * alpha - 1) ? 1 : cw <= 456 * eps / (13 * alpha - 1) ? 2 : 3;
        const int cls = std::max(flange, web);
        const double wy = cls < 3 ? m.wply : m.wely, wz = cls < 3 ? m.wplz : m.welz;
        const double myRd = wy * 1000 * fd, mzRd = wz * 1000 * fd;
        const double vzRd = avz * 1000 * fv, vyRd = avy * 1000 * fv;
        const double uN = std::fabs(n) / nRd, uMy = std::fabs(my) / myRd, uMz = std::fabs(mz) / mzRd;
        const double uVz = std::fabs(vz) / vzRd, uVy = std::fabs(vy) / vyRd;
        const double aw = std::min((m.a - 2 * m.b * m.tf) / m.a, 0.5);
        const double mny = std::min(1.0, (1 - uN) / (1 - 0.5 * aw));
        const double mnz = uN <= aw ? 1 : 1 - (uN - aw) * (uN - aw) / ((1 - aw) * (1 - aw));
        const double u641 = (uMy / mny) * (uMy / mny) + uMz / mnz;
        const double rho = uVz > 0.5 ? (2 * uVz - 1) * (2 * uVz - 1) : 0;
        const double uBend = std::max(u641, uMy / (1 - rho * m.tw * hw * hw / 4 / m.wply));
        worstSection = std::max({worstSection, uBend, uVz, uVy, uN, smax / fd, comparison / fd});
        // (6.61) and (6.62) at this section.
        const double nEd = std::max(-n, 0.0), cmy = 0.95;
        const double kyy = std::min(cmy * (1 + (ly - 0.2) * nEd / (chiY * nRd / gammaM1 * gammaM0)),
                                    cmy * (1 + 0.8 * nEd / (chiY * nRd)));
        const double kzy = 1 - 0.1 * lz * nEd / ((0.6 - 0.25) * chiZ * nRd);
        worst61 = std::max(worst61, nEd / (chiY * nRd) + kyy * std::fabs(my) / (chiLT * myRd) + 0.6 * kyy * uMz);
        worst62 = std::max(worst62, nEd / (chiZ * nRd) + kzy * std::fabs(my) / (chiLT * myRd) + kyy * uMz);
    }
    return worstSection + worst61 + worst62;
}

// The five-span beam's members in plain form, with the forces its sections were given by the last
// pattern of the run.
std::vector<PlainMember> plainMembers(CStaalBjelkeKsRec* root)
{
    std::vector<PlainMember> members;
    CKsRecord* combination = root->GetList(KsList::combinations)->GetRecord(0);
    auto* spans = root->GetList(KsList::spans);
    for (int i = 0; i < spans->GetCount(); ++i) {
        auto* member = dynamic_cast<CStalStavKsElem*>(spans->GetRecord(i));
        CStalGeomKsRec* geometry = member ? member->GetGeometry() : nullptr;
        auto* profile = geometry ? dynamic_cast<CStlProfil_I*>(geometry->GetSteelProfile()) : nullptr;
        if (!profile)
            continue;
        using P = CStlProfil_I;
        PlainMember m;
        auto v = [&](int field) { return static_cast<double>(profile->GetFieldFloat(field)); };
        m.a = v(P::fieldA), m.iy = v(P::fieldIy), m.iz = v(P::fieldIz), m.wply = v(P::fieldWpy), m.wplz = v(P::fieldWpz);
        m.wely = v(P::fieldWy), m.welz = v(P::fieldWz), m.h = v(P::fieldH), m.b = v(P::fieldB), m.tf = v(P::fieldTf);
        m.tw = v(P::fieldTw), m.r = v(P::fieldR), m.it = v(P::fieldIT), m.iw = v(P::fieldIw), m.fy = 355;
        m.length = member->GetFieldFloat(CStavKsElem::fieldLength) / 1000;
        for (CStalTverrsnitt* section : member->GetSteelSections())
            if (CStaalKapSnittRec* r = section->FindCapacityRecord(combination)) {
                using C = CStaalKapSnittRec;
                auto d = [&](int field) { return static_cast<double>(r->GetFieldFloat(field)); };
                m.sections.push_back({d(C::fieldN), d(C::fieldMy), d(C::fieldMz), d(C::fieldVz), d(C::fieldVy)});
            }
        members.push_back(std::move(m));
    }
    return members;
}

// µs per plain member check, over as many checks as the design run makes.
double plainMemberCheckTime(const std::vector<PlainMember>& members)
{
    double sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int p = 0; p < static_cast<int>(patterns); ++p)
        for (const PlainMember& m : members) {
            sink += plainMemberCheck(m, 1 + 1e-9 * p);
            benchmark::DoNotOptimize(sink);
        }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return us / (patterns * static_cast<double>(members.size()));
}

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
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(beam.doc->OnCalculate());
        beam.elapsed += std::chrono::steady_clock::now() - start;
    }
    state.counters["per_pattern"] =
        benchmark::Counter(patterns * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // One member check (its sections and its stability) is a fifth of a pattern, the statics'
    // share of the pattern included; against the same arithmetic done plainly.
    const std::vector<PlainMember> members = plainMembers(beam.doc->GetStaalRoot());
    const double plain = plainMemberCheckTime(members);
    const double perMember = state.iterations() > 0 && !members.empty()
                                 ? std::chrono::duration<double, std::micro>(beam.elapsed).count() /
                                       (patterns * static_cast<double>(state.iterations()) *
                                        static_cast<double>(members.size()))
                                 : 0.0;
    state.counters["member_check_us"] = perMember;
    state.counters["plain_check_us"] = plain;
    state.counters["member_per_plain"] = plain > 0 ? perMember / plain : 0.0;
}
BENCHMARK(BM_DesignRunPerPattern)->Unit(benchmark::kMillisecond);

// The design run of a purlin (one span-wise imposed case), each run once per iteration after a
// first run, in one benchmark: the time per run (ms) of 8, 10 and 20 spans and how it grows from 8
// to 10. Argument 1: the purlin is held against lateral-torsional buckling (no lateral-torsional
// length). Argument 0: the lateral-torsional length of each span is the span, as a new span has
// it; argument 2 the same under Annex A's interaction factors; argument 3 the strut, with its
// axial force, held against lateral-torsional buckling, argument 4 with its lateral-torsional
// lengths, and argument 5 held, in a second-order analysis; argument 6 the purlin with two span-wise
// cases and its lateral-torsional lengths, argument 7 the same held; argument 8 the held purlin as
// IPE 200, a profile too small, which fails in bending over the inner supports (u about 1.2) while
// its shear stays below half its resistance. Each way only the patterns that can govern are
// checked.
void BM_DesignRunBySpans(benchmark::State& state)
{
    const int arg = static_cast<int>(state.range(0));
    const bool restrained = arg == 1 || arg == 3 || arg == 5 || arg >= 7, annexA = arg == 2,
               strut = arg >= 3 && arg <= 5, secondOrder = arg == 5, twoCases = arg == 6 || arg == 7,
               undersized = arg == 8;
    const std::vector<int> spanCounts = {8, 10, 20};
    std::vector<std::unique_ptr<DesignBeam>> beams;
    for (int count : spanCounts) {
        beams.push_back(std::make_unique<DesignBeam>(count, restrained, annexA, strut, secondOrder, twoCases));
        if (undersized) {
            CKsRecordList* geometries = beams.back()->doc->GetStaalRoot()->GetList(KsList::geometries);
            dynamic_cast<CStalGeomKsRec*>(geometries->GetRecord(0))
                ->SetProfile(beams.back()->library->FindTable(4)->FindRowByName("IPE200"));
        }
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
BENCHMARK(BM_DesignRunBySpans)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(2);

// The design run of a continuous beam-column of 8, 10, 14 or 20 spans (argument "spans"), one
// run per iteration, in the kinds of beam-column whose design may check every load pattern
// (argument "kind"):
// 0: the strut as IPE 400 S355 pushed by 50 kN, a purlin that is also the strut of a roof bracing
//    (IPE 400 is not of class 1 or 2 in pure compression in S355);
// 1, 2: the strut as HE 300 A (class 3 in pure compression) in S355 and S460;
// 3: the strut with an axial point load of 30 kN inside its middle span (a bracing node);
// 4: the strut with a push of 20 kN at the far end of each span in the span-wise imposed case, as
//    a continuous column's floors are loaded;
// 5: the held purlin as IPE 200 in a fire combination at 700 °C (G and 0.5 Q span by span), where
//    it fails;
// 6: the strut in a second-order analysis with initial curvature;
// 7: the held purlin as IPE 100, sheared beyond half its resistance.
// Runs of 14 and 20 spans may take minutes: they are for a benchmark run, never for the tests.
void BM_BeamColumnBySpans(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    const bool purlin = kind == 5 || kind == 7;
    DesignBeam beam(count, true, false, !purlin, kind == 6);
    CStaalBjelkeKsRec* root = beam.doc->GetStaalRoot();
    auto* geometry = dynamic_cast<CStalGeomKsRec*>(root->GetList(KsList::geometries)->GetRecord(0));
    CKsRecordList* loadCases = root->GetList(KsList::loadCases);
    auto* permanent = dynamic_cast<CLastKBRec*>(loadCases->GetRecord(0));
    auto* imposed = dynamic_cast<CLastKBRec*>(loadCases->GetRecord(1));
    auto profile = [&](int table, const char* name, int grade) {
        geometry->SetProfile(beam.library->FindTable(table)->FindRowByName(name));
        root->GetMaterialRecord()->ChangeFieldInt(grade, viewEdit, nullptr, CStaalMatKsRec::fieldGrade);
    };
    switch (kind) {
    case 0: {
        profile(4, "IPE400", 3);
        // The strut's push is the permanent case's last load.
        CKsRecordList* loads = permanent->GetLoads();
        loads->GetRecord(loads->GetCount() - 1)->SetFieldFloat(-50, CEnkLastKsRec::fieldValue);
        break;
    }
    case 1: profile(0, "HE300A", 3); break;
    case 2: profile(0, "HE300A", 8); break;
    case 3: beam.beam.AddLoad(permanent, CEnkLastKsRec::kindAxial, count / 2, -30, 3000); break;
    case 4:
        for (int i = 0; i < count; ++i)
            beam.beam.AddLoad(imposed, CEnkLastKsRec::kindAxial, i, -20, 6000);
        break;
    case 5: {
        profile(4, "IPE200", 3);
        CKombKBRec* fire = beam.beam.AddCombination(KsCalcType::fire,
                                                    {{permanent, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f},
                                                     {imposed, CEnkKombKsRec::kindVariableBySpan, 0.5f, 0.0f, 1.0f}});
        fire->SetFieldFloat(700, CKombStlBjRec::fieldTemperature);
        break;
    }
    case 6:
        root->GetList(KsList::calcSettings)->GetRecord(0)->SetFieldBool(1, CStaBjeBerRec::fieldInitialCurvature);
        break;
    case 7: profile(4, "IPE100", 3); break;
    default: break;
    }
    for (auto _ : state)
        if (!(beam.doc->OnCalculate() & 0x8)) {
            state.SkipWithError("the design run failed");
            break;
        }
}
BENCHMARK(BM_BeamColumnBySpans)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {8, 10, 14, 20}})
    ->ArgNames({"kind", "spans"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A purlin of 8 to 14 spans of 6 m under G 10 + Q 20 kN/m span by span, its lateral-torsional
// lengths the spans, as IPE 500 and as a welded I 500 with unequal flanges (top 250 × 16, bottom
// 180 × 12, web 8), whose lateral-torsional buckling takes the elastic critical moment of each
// pattern's own diagram. Both designs check only the patterns that can govern; the welded I's
// choice solves the critical moments of sets of patterns' diagrams and bounds those between. Each
// iteration designs both on new documents: the processor time (ms; the run is single-threaded, so
// on a quiet machine its wall-clock time) of the first run, which a designer waits for, and of a
// repeat in the same document, and their ratio of welded I to IPE.
// Upside down (the larger flange below) an inner span's class changes with the pattern, and the
// welded I's values are sought per set of the signs its sections show.
void BM_MonoSymmetricAgainstSymmetric(benchmark::State& state)
{
    const int spanCount = static_cast<int>(state.range(0));
    const bool upsideDown = state.range(1) != 0;
    double first[2] = {0, 0}, repeat[2] = {0, 0};
    for (auto _ : state)
        for (int welded = 0; welded < 2; ++welded) {
            DesignBeam beam(spanCount);
            CStaalBjelkeKsRec* root = beam.doc->GetStaalRoot();
            CKsRecordList* loadCases = root->GetList(KsList::loadCases);
            for (int c = 0; c < loadCases->GetCount(); ++c) {
                CKsRecordList* loads = dynamic_cast<CLastKBRec*>(loadCases->GetRecord(c))->GetLoads();
                for (int i = 0; i < loads->GetCount(); ++i)
                    loads->GetRecord(i)->SetFieldFloat(
                        2 * loads->GetRecord(i)->GetFieldFloat(CEnkLastKsRec::fieldValue), CEnkLastKsRec::fieldValue);
            }
            auto* geometry = dynamic_cast<CStalGeomKsRec*>(root->GetList(KsList::geometries)->GetRecord(0));
            if (!welded) {
                geometry->SetProfile(beam.library->FindTable(4)->FindRowByName("IPE500"));
            } else {
                CStlUsymm_I_Profil* row =
                    upsideDown ? vertratest::WeldedIRow(beam.library, "W500", 0.5f, 0.18f, 0.012f, 0.25f, 0.016f, 0.008f)
                               : vertratest::WeldedIRow(beam.library, "W500", 0.5f, 0.25f, 0.016f, 0.18f, 0.012f, 0.008f);
                if (!row) {
                    state.SkipWithError("no welded I");
                    return;
                }
                geometry->SetProfile(row);
            }
            const double start = processorMs();
            const int bits = beam.doc->OnCalculate();
            const double middle = processorMs();
            benchmark::DoNotOptimize(beam.doc->OnCalculate());
            const double end = processorMs();
            if (!(bits & 0x8)) {
                state.SkipWithError("the design run failed");
                return;
            }
            first[welded] += middle - start;
            repeat[welded] += end - middle;
        }
    const double runs = static_cast<double>(state.iterations());
    state.counters["symmetric_first_ms"] = first[0] / runs;
    state.counters["monosymmetric_first_ms"] = first[1] / runs;
    state.counters["symmetric_repeat_ms"] = repeat[0] / runs;
    state.counters["monosymmetric_repeat_ms"] = repeat[1] / runs;
    state.counters["mono_per_symmetric_first"] = first[0] > 0 ? first[1] / first[0] : 0.0;
    state.counters["mono_per_symmetric_repeat"] = repeat[0] > 0 ? repeat[1] / repeat[0] : 0.0;
}
BENCHMARK(BM_MonoSymmetricAgainstSymmetric)
    ->ArgsProduct({{8, 10, 12, 14}, {0, 1}})
    ->ArgNames({"spans", "upside_down"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The purlin that is also a roof bracing's strut (BM_BeamColumnBySpans' kind 0: IPE 400 S355 held
// against lateral-torsional buckling, pushed by 50 kN at its far end) over 14, 18 and 20 spans, each
// the first run of a new document, as a designer of a long hall's purlins starts it: the
// processor time (ms) of each and how 20 spans compare with 14.
void BM_PurlinStrutFirstRuns(benchmark::State& state)
{
    const std::vector<int> spanCounts = {14, 18, 20};
    std::vector<double> total(spanCounts.size(), 0.0);
    for (auto _ : state)
        for (std::size_t b = 0; b < spanCounts.size(); ++b) {
            DesignBeam beam(spanCounts[b], true, false, true);
            CStaalBjelkeKsRec* root = beam.doc->GetStaalRoot();
            auto* geometry = dynamic_cast<CStalGeomKsRec*>(root->GetList(KsList::geometries)->GetRecord(0));
            geometry->SetProfile(beam.library->FindTable(4)->FindRowByName("IPE400"));
            root->GetMaterialRecord()->ChangeFieldInt(3, viewEdit, nullptr, CStaalMatKsRec::fieldGrade);
            CKsRecordList* loads =
                dynamic_cast<CLastKBRec*>(root->GetList(KsList::loadCases)->GetRecord(0))->GetLoads();
            loads->GetRecord(loads->GetCount() - 1)->SetFieldFloat(-50, CEnkLastKsRec::fieldValue);
            const double start = processorMs();
            const int bits = beam.doc->OnCalculate();
            total[b] += processorMs() - start;
            if (!(bits & 0x8)) {
                state.SkipWithError("the design run failed");
                return;
            }
        }
    const double runs = static_cast<double>(state.iterations());
    for (std::size_t b = 0; b < spanCounts.size(); ++b)
        state.counters["spans" + std::to_string(spanCounts[b]) + "_first_ms"] = total[b] / runs;
    state.counters["spans20_per_spans14"] = total[0] > 0 ? total[2] / total[0] : 0.0;
}
BENCHMARK(BM_PurlinStrutFirstRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

// The larger-profile search through the calculation command: the purlin of 8, 10 and 20 spans
// held against lateral-torsional buckling, started as IPE 100 in every iteration, steps up to
// the profile that holds (IPE 220).
void BM_ProfileChoiceBySpans(benchmark::State& state)
{
    const std::vector<int> spanCounts = {8, 10, 20};
    std::vector<std::unique_ptr<DesignBeam>> beams;
    std::vector<CStalGeomKsRec*> geometries;
    for (int count : spanCounts) {
        beams.push_back(std::make_unique<DesignBeam>(count, true));
        CStaalBjelkeKsRec* root = beams.back()->doc->GetStaalRoot();
        root->GetList(KsList::calcSettings)->GetRecord(0)->SetFieldInt(1, CStalBjeBerRec::fieldIncrease);
        geometries.push_back(dynamic_cast<CStalGeomKsRec*>(root->GetList(KsList::geometries)->GetRecord(0)));
    }
    CProLibProfil* start = beams.front()->library->FindTable(4)->FindRowByName("IPE100");
    std::vector<double> total(beams.size(), 0.0);
    for (auto _ : state)
        for (std::size_t b = 0; b < beams.size(); ++b) {
            geometries[b]->SetProfile(start);
            const auto begin = std::chrono::steady_clock::now();
            const int bits = beams[b]->doc->OnCalculate();
            total[b] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            CProLibProfil* chosen = geometries[b]->GetProfile();
            if (!(bits & 0x8) || !chosen || chosen->GetFieldString(CProLibProfil::fieldName) != "IPE220") {
                state.SkipWithError("the design did not choose IPE 220");
                return;
            }
        }
    const double runs = static_cast<double>(state.iterations());
    for (std::size_t b = 0; b < beams.size(); ++b)
        state.counters["spans" + std::to_string(spanCounts[b]) + "_ms"] = total[b] / runs;
    state.counters["spans10_per_spans8"] = total[1] / total[0];
}
BENCHMARK(BM_ProfileChoiceBySpans)->Unit(benchmark::kMillisecond)->Iterations(2);

// A new document's first calculation against a repeat of it: a ten-span purlin with its statics
// only (no steel design), each iteration a new document run twice. The first run makes the
// section and result records that the repeat finds in place.
// The repeat also saves every record the first one made in the run's snapshot (what a cancel
// takes back), so that it may take longer than the first.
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
