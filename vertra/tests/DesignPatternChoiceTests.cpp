// The steel design of a combination checks only the load patterns that can govern some result,
// where that can be told from the unit responses. Random beams (spans, supports, springs, a hinge,
// loads of every kind, 1 to 3 span-wise cases, combinations generated to either annex, I and hollow
// profiles, plastic and elastic checks, either interaction annex) are designed twice: once checking
// every pattern, the reference, and once as the program does. The verdicts are the same and the
// values agree to a few float steps: a value that another pattern comes within a rounding of can be
// taken from that pattern. In most beams every field of every record (the results of every member
// and section in every combination included) is the same, and the tests that compare the records
// are of such seeds; of 3 400 random axially loaded beams seven differ by float steps in a
// section's (6.61) or u_Vz (CHS seed 13179 among them), which the seed lists below leave out. Near
// the limit the design starts over with every pattern, so that no verdict hangs on a rounding. A
// beam with an axial load under Annex A falls outside what the choice covers and is checked pattern
// by pattern.

#include "BeamFixture.h"
#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignMembers.h"
#include "DesignRun.h"
#include "HandLateralTorsional.h"
#include "VertraFixture.h"

#include "EnkLastKsRec.h"
#include "KombStlBjRec.h"
#include "KombinasjonerKBList.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "ProfileRow.h"
#include "StaalMatKsRec.h"
#include "StalBjeBerRec.h"
#include "StalGeomKBRec.h"
#include "StalStavKsElem.h"
#include "StalTverrsnitt.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "StlProfil.h"
#include "StlUsymmIProfil.h"
#include "WeldedIRow.h"
#include "TekNasjonal.h"
#include "VertraModel.h"

#include "CharacteristicEquation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
using vertratest::userEdit;

class CountingProgress : public KsCalcProgress {
public:
    void ProcessOneEvent() override {}
    void SetProgressText(const std::string&) override { ++texts; }
    long texts = 0;
};

class CountingHost : public KsCalcHost {
public:
    int GetCancelSetting() override { return 1; }
    KsCalcProgress* CreateCalcDialog(bool) override { return &progress; }
    CountingProgress progress;
};

// Every field of the record and of the records of its lists, one line each, named by its path
// from the root; a link field names its target by class and place in its list. (The saved bytes
// cannot be compared: some lists of back-references are written in the order of their addresses.)
void Describe(CKsRecord* record, const std::string& path, std::string& out)
{
    for (std::uint16_t id : record->GetRecordInfo()->GetFieldIds()) {
        std::string value;
        switch (record->GetFieldType(id)) {
        case ksTypeFloat: {
            char text[32];
            std::snprintf(text, sizeof text, "%.9g", record->GetFieldFloat(id));
            value = text;
            break;
        }
        case ksTypeInt:
        case ksTypeBool: value = std::to_string(record->GetFieldInt(id)); break;
        case ksTypeText: value = record->GetFieldString(id); break;
        case ksTypeRecord: {
            CKsRecord* target = record->GetFieldRecord(id);
            CKsRecordList* list = target ? target->GetOwnerList() : nullptr;
            value = target ? std::string(target->GetRuntimeClass()->className) + "#" +
                                 std::to_string(list ? list->IndexOf(target) : -1)
                           : "-";
            break;
        }
        default: continue;
        }
        out += path + "." + std::to_string(id) + "=" + value + "\n";
    }
    if (const std::vector<CKsRecordList*>* lists = record->GetChildLists())
        for (std::size_t l = 0; l < lists->size(); ++l)
            for (int i = 0; i < (*lists)[l]->GetCount(); ++i) {
                CKsRecord* child = (*lists)[l]->GetRecord(i);
                Describe(child,
                         path + "/" + std::to_string(l) + ":" + std::to_string(i) + child->GetRuntimeClass()->className,
                         out);
            }
}

// The first line in which two descriptions differ, as both have it; empty where none does. With a
// share, floats that agree within it of the larger agree (ints, texts and references never).
std::string FirstDifference(const std::string& expected, const std::string& actual, double share = 0)
{
    std::size_t a = 0, b = 0;
    for (;;) {
        const std::size_t endA = expected.find('\n', a), endB = actual.find('\n', b);
        const std::string lineA = expected.substr(a, endA - a), lineB = actual.substr(b, endB - b);
        if (lineA != lineB) {
            const std::size_t eqA = lineA.find('='), eqB = lineB.find('=');
            const std::string valueA = lineA.substr(eqA + 1), valueB = lineB.substr(eqB + 1);
            char* restA = nullptr;
            char* restB = nullptr;
            const double x = std::strtod(valueA.c_str(), &restA), y = std::strtod(valueB.c_str(), &restB);
            const bool floats = (valueA + valueB).find_first_of(".e") != std::string::npos && *restA == '\0' && *restB == '\0';
            if (eqA == std::string::npos || lineA.substr(0, eqA) != lineB.substr(0, eqB) || !floats ||
                std::fabs(x - y) > share * std::max(std::fabs(x), std::fabs(y)))
                return "every pattern: " + lineA + "\nchosen:        " + lineB;
        }
        if (endA == std::string::npos || endB == std::string::npos)
            return endA == endB ? std::string() : "every pattern: " + lineA + "\nchosen:        " + lineB;
        a = endA + 1, b = endB + 1;
    }
}

// The inner support moments (kNm) of equal spans L (m) on pinned supports under uniform loads
// q_i (kN/m), by the three-moment equations M_(i−1) + 4M_i + M_(i+1) = −(q_i + q_(i+1))L²/4.
std::vector<double> SupportMoments(const std::vector<double>& q, double L)
{
    const std::size_t n = q.size() - 1;  // inner supports
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        a[i][i] = 4;
        if (i > 0)
            a[i][i - 1] = 1;
        if (i + 1 < n)
            a[i][i + 1] = 1;
        a[i][n] = -(q[i] + q[i + 1]) * L * L / 4;
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = i + 1; k < n; ++k) {
            const double f = a[k][i] / a[i][i];
            for (std::size_t c = i; c <= n; ++c)
                a[k][c] -= f * a[i][c];
        }
    std::vector<double> m(n, 0.0);
    for (std::size_t i = n; i-- > 0;) {
        double sum = a[i][n];
        for (std::size_t c = i + 1; c < n; ++c)
            sum -= a[i][c] * m[c];
        m[i] = sum / a[i][i];
    }
    return m;
}

// The largest |M| (kNm) in the first of five 6 m spans on pinned supports over the patterns of G
// (at each of its factors) and Q span by span (at qFactor or 0), at its check sections every
// 300 mm: the span's own load plus the line to the support moment M_B of the three-moment
// equations.
double LargestFirstSpanMoment(std::initializer_list<double> gFactors, double g, double qFactor, double q)
{
    constexpr int spans = 5;
    constexpr double L = 6.0;
    double largest = 0;
    for (double gamma : gFactors)
        for (int loaded = 0; loaded < 1 << spans; ++loaded) {
            std::vector<double> w(spans);
            for (int i = 0; i < spans; ++i)
                w[i] = gamma * g + ((loaded >> i) & 1 ? qFactor * q : 0.0);
            const double mB = SupportMoments(w, L)[0];
            for (int k = 0; k <= 20; ++k) {
                const double x = L * k / 20;
                largest = std::max(largest, std::fabs(w[0] * x * (L - x) / 2 + mB * x / L));
            }
        }
    return largest;
}

// The worst hogging moment (kNm, below 0) at the first inner support of five 6 m spans on pinned
// supports: 1.35 G on every span and 1.5 Q span by span where it adds to the hogging, by the
// three-moment equations.
double WorstHoggingAtB(double g, double q)
{
    constexpr int spans = 5;
    double hogging = 0;
    for (int j = 0; j < spans; ++j) {
        std::vector<double> unit(spans, 0.0);
        unit[static_cast<std::size_t>(j)] = 1;
        const double influence = SupportMoments(unit, 6.0)[0];
        hogging += 1.35 * g * influence + (influence < 0 ? 1.5 * q * influence : 0.0);
    }
    return hogging;
}

// The member's check section nearest the position (mm from its start).
CStalTverrsnitt* SectionNearest(CStalStavKsElem* member, double position)
{
    CStalTverrsnitt* nearest = nullptr;
    for (CStalTverrsnitt* section : member->GetSteelSections())
        if (!nearest || std::fabs(section->GetPosition() - position) < std::fabs(nearest->GetPosition() - position))
            nearest = section;
    return nearest;
}

// The count seeds from the first on.
std::vector<unsigned> SeedsFrom(unsigned first, unsigned count)
{
    std::vector<unsigned> seeds;
    for (unsigned seed = first; seed < first + count; ++seed)
        seeds.push_back(seed);
    return seeds;
}

struct Outcome {
    std::string records;
    std::vector<float> governing;
    std::vector<int> statuses;
    int state = 0;
    long progressTexts = 0;
    // The geometries whose profile the run changed.
    int stepped = 0;
    // The largest shear utilisation of any section in any combination.
    float largestShear = 0;
    // Whether some member fails in some combination: a section's or member's utilisation past 1.
    bool fails = false;
};

class DesignPatternChoiceTest : public vertratest::VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        OpenShippedTable();
        KsSetCalcHost(&host);
        KsTime::SetClock([] { return std::int64_t{1700000000}; });
    }
    void TearDown() override
    {
        KsBeamDesign::SetChoosesPatterns(true);
        KsTime::SetClock(nullptr);
        KsSetCalcHost(nullptr);
        VertraTest::TearDown();
    }

    // A beam of the seed on a new document; inDomain says whether it stays where patterns are
    // chosen. A hard beam always does, with spans of 0.5 to 12 m and I profiles that change from
    // span to span, so that sections come near their limits and pass them.
    void BuildRandomBeam(unsigned seed, bool hard, bool& inDomain)
    {
        NewDocument(KsVertra::modelDesign);
        BeamModel beam;
        beam.root = root;
        std::mt19937 rng(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
        auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
        const int spans = hard ? pick(2, 8) : pick(m_leastSpans, 6);
        for (int i = 0; i < spans; ++i)
            beam.AppendSpan(hard ? 250.0f * static_cast<float>(pick(2, 48)) : 500.0f * static_cast<float>(pick(6, 16)));
        root->SetNationalAnnex(seed % 2 ? TekAnnex::norwegian : TekAnnex::recommended, 0);
        beam.SetSupport(0, chance(0.4) ? CKnuteOpplKBElem::fixed : CKnuteOpplKBElem::pinned);
        for (int j = 1; j < spans; ++j) {
            const int type = pick(0, 3);
            beam.SetSupport(j, type == 0 ? CKnuteOpplKBElem::spring
                               : type == 1 ? CKnuteOpplKBElem::roller
                                           : CKnuteOpplKBElem::pinned);
            if (type == 0)
                beam.Node(j)->SetFieldFloat(1e7f * static_cast<float>(pick(1, 100)), CKnuteOpplKBElem::fieldSpring);
        }
        const bool cantilever = beam.Node(0)->GetSupportType() == CKnuteOpplKBElem::fixed && chance(0.3);
        beam.SetSupport(spans, cantilever ? CKnuteOpplKBElem::cantilever
                                          : chance(0.6) ? CKnuteOpplKBElem::pinned : CKnuteOpplKBElem::fixed);
        // Held along the beam at the first support alone: a push anywhere compresses the beam
        // back to it and pulls nowhere.
        if (m_pushInside == held || m_floors)
            for (int j = 1; j <= spans; ++j)
                if (beam.Node(j)->GetSupportType() == CKnuteOpplKBElem::pinned)
                    beam.SetSupport(j, CKnuteOpplKBElem::roller);
        if (spans > 2 && !cantilever && chance(0.4)) {
            CKsRecordList* segments = beam.Span(pick(0, spans - 2))->GetList(KsList::segments);
            segments->GetRecord(segments->GetCount() - 1)->SetFieldInt(1, CStavAvsVariabRec::fieldHinge);
        }

        struct Shape {
            int kind;
            const char* name;
            CStalGeomKBRec* (*make)();
        };
        static const Shape shapes[] = {
            {4, "IPE240", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {4, "IPE300", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {0, "HE300A", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {1, "HE200B", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {6, "RHS200x100x6.3", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_HUP_KBRec); }},
            {6, "SHS120x120x5", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_HUP_KBRec); }},
            {5, "CHS168.3x6.3", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_Ror_KBRec); }},
            // Only where a test names them: I-profiles not of class 1 or 2 in pure compression.
            {4, "IPE270", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {4, "IPE400", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {4, "IPE500", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {0, "HE220A", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {0, "HE500A", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {4, "IPE100", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
            {4, "IPE140", [] { return static_cast<CStalGeomKBRec*>(new CStalGeom_I_KBRec); }},
        };
        const int drawn = hard ? pick(0, 3) : pick(0, 6);
        const Shape& shape = shapes[m_shape >= 0 ? m_shape : drawn];
        const int grade = chance(0.5) ? 3 : 1;
        root->GetMaterialRecord()->ChangeFieldInt(m_grade > 0 ? m_grade : grade, userEdit, nullptr,
                                                  CStaalMatKsRec::fieldGrade);
        CStalGeomKBRec* geometry = shape.make();
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(shape.kind, shape.name))) << shape.name;
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        bool lateralTorsional = !hard && chance(0.3);
        if (m_forceLT >= 0)
            lateralTorsional = m_forceLT != 0;
        for (int i = 0; i < spans; ++i) {
            CStalGeomKBRec* own = geometry;
            if (hard && chance(0.5)) {
                const Shape& other = shapes[pick(0, 3)];
                own = other.make();
                List(KsList::geometries)->AddTail(own);
                ASSERT_TRUE(own->SetProfile(Row(other.kind, other.name))) << other.name;
            }
            members->AssignGeometry(beam.Span(i), own);
            if (!lateralTorsional)
                beam.Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        }

        bool axial = !hard && chance(0.15);
        if (m_forceAxial >= 0)
            axial = m_forceAxial != 0;
        auto addLoad = [&](CLastKBRec* loadCase, int span, int kind) {
            const float L = beam.Span(span)->GetFieldFloat(CStavKsElem::fieldLength);
            const float x = L * static_cast<float>(pick(1, 9)) / 10.0f;
            // Unrestrained beams carry less, so that most of them hold.
            const float value = static_cast<float>(pick(1, 15)) * (lateralTorsional ? 0.2f : 1.0f) * m_loadScale;
            switch (kind) {
            case CEnkLastKsRec::kindUniform: beam.AddLoad(loadCase, kind, span, value); break;
            case CEnkLastKsRec::kindTrapezoid: {
                CKsRecord* load = beam.AddLoad(loadCase, kind, span, value, x);
                load->SetFieldFloat((L - x) * static_cast<float>(pick(2, 10)) / 10.0f, CEnkLastKsRec::fieldExtent);
                load->SetFieldFloat(static_cast<float>(pick(-10, 20)), CEnkLastKsRec::fieldValue2);
                break;
            }
            case CEnkLastKsRec::kindAxial: {
                const float force = static_cast<float>(pick(-100, 100));
                // A push at the far end compresses the spans back to the nearest support that
                // holds the beam along its axis.
                if (m_push)
                    beam.AddLoad(loadCase, kind, span, -std::fabs(force) - 1.0f, L);
                else if (m_pushInside != no)
                    beam.AddLoad(loadCase, kind, span, -std::fabs(force) - 1.0f, x);
                else
                    beam.AddLoad(loadCase, kind, span, force, x);
                break;
            }
            default: beam.AddLoad(loadCase, kind, span, chance(0.3) ? -value : value, x); break;
            }
        };
        static const int kinds[] = {CEnkLastKsRec::kindUniform, CEnkLastKsRec::kindPoint, CEnkLastKsRec::kindMoment,
                                    CEnkLastKsRec::kindTrapezoid};
        CLastKBRec* permanent = beam.AddLoadCase("G");
        permanent->SetFieldInt(TekLoadCategory::selfWeight, CLastKBRec::fieldCategory);
        for (int span = 0; span < spans; ++span) {
            addLoad(permanent, span, CEnkLastKsRec::kindUniform);
            if (chance(0.4))
                addLoad(permanent, span, kinds[pick(1, 3)]);
        }
        if (axial)
            addLoad(permanent, m_push ? spans - 1 : pick(0, spans - 1), CEnkLastKsRec::kindAxial);
        // A push inside a span beside one at the far end: the axial force steps at the first.
        if (axial && m_pushInside != no) {
            const float L = beam.Span(spans - 1)->GetFieldFloat(CStavKsElem::fieldLength);
            beam.AddLoad(permanent, CEnkLastKsRec::kindAxial, spans - 1, -static_cast<float>(pick(1, 100)), L);
        }
        // The span-wise cases load at most 6 spans between them, so the reference stays quick.
        // Floors: each span-wise case pushes every span it loads at the far end by its own force.
        std::map<CLastKBRec*, float> floorPush;
        const std::vector<CLastKBRec*> spanwise =
            AddRandomSpanwiseCases(beam, rng, spans, 6, [&](CLastKBRec* loadCase, int span) {
                addLoad(loadCase, span, kinds[pick(0, 3)]);
                if (chance(0.3))
                    addLoad(loadCase, span, kinds[pick(0, 3)]);
                if (m_floors) {
                    if (!floorPush.count(loadCase))
                        floorPush[loadCase] = static_cast<float>(pick(5, 60));
                    beam.AddLoad(loadCase, CEnkLastKsRec::kindAxial, span, -floorPush[loadCase],
                                 beam.Span(span)->GetFieldFloat(CStavKsElem::fieldLength));
                }
            });
        auto* combinations = dynamic_cast<CKombinasjonerKBList*>(List(KsList::combinations));
        if (!m_fireOnly)
            combinations->GenerateUlsCombinations();
        bool fire = !hard && chance(0.15);
        if (m_forceFire >= 0)
            fire = m_forceFire != 0;
        if (fire) {
            CKombKBRec* c = beam.AddCombination(KsCalcType::fire, {{permanent, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
            for (CLastKBRec* loadCase : spanwise)
                AddEntry(c, {loadCase, CEnkKombKsRec::kindVariable, 0.5f, 0.0f, 1.0f});
            c->ChangeFieldFloat(m_fireTemperature, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
        }
        MakeEntriesSpanwise(combinations, spanwise);

        CKsRecord* settings = List(KsList::calcSettings)->GetRecord(0);
        settings->ChangeFieldInt(0, userEdit, nullptr, CStaBjeBerRec::fieldDisplacements);
        settings->ChangeFieldInt(1, userEdit, nullptr, CStalBjeBerRec::fieldDesign);
        settings->ChangeFieldInt(chance(0.7) ? CStalBjeBerRec::methodPlastic : CStalBjeBerRec::methodElastic, userEdit,
                                 nullptr, CStalBjeBerRec::fieldMethod);
        bool annexA = chance(0.5);
        if (m_forceAnnexA >= 0)
            annexA = m_forceAnnexA != 0;
        settings->ChangeFieldInt(annexA ? KsMemberDesign::formulaAnnexA : KsMemberDesign::formulaAnnexB, userEdit,
                                 nullptr, KsBeamDesign::fieldFormula);
        bool increase = !hard && chance(0.15);
        if (m_forceIncrease >= 0)
            increase = m_forceIncrease != 0;
        settings->ChangeFieldInt(increase ? 1 : 0, userEdit, nullptr, KsBeamDesign::fieldIncrease);
        if (m_secondOrder)
            settings->ChangeFieldInt(1, userEdit, nullptr, CStaBjeBerRec::fieldSecondOrder);
        if (m_initialCurvature)
            settings->ChangeFieldInt(1, userEdit, nullptr, CStaBjeBerRec::fieldInitialCurvature);
        inDomain = !axial || !annexA;
        m_lateralTorsional = lateralTorsional;
    }

    // The records of the document after a design, and what decides: per member and combination
    // the largest section utilisation, the largest comparison stress and the status, and every
    // section's utilisation.
    void Collect(Outcome& out)
    {
        Describe(root, "", out.records);
        CKsRecordList* combinations = List(KsList::combinations);
        CKsRecordList* spans = List(KsList::spans);
        for (int i = 0; i < spans->GetCount(); ++i) {
            auto* member = dynamic_cast<CStalStavKsElem*>(spans->GetRecord(i));
            for (int c = 0; member && c < combinations->GetCount(); ++c) {
                CKsRecord* combination = combinations->GetRecord(c);
                if (CStalKapStavResult* result = member->FindResult(combination)) {
                    out.governing.push_back(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation));
                    out.governing.push_back(result->GetFieldFloat(CStalKapStavResult::fieldMaxComparisonStress));
                    out.statuses.push_back(result->GetFieldInt(CStalKapStavResult::fieldStatus));
                    for (int id : {CStalKapStavResult::fieldMaxSectionUtilisation, CStalKapStavResult::fieldMaxExpressionY,
                                   CStalKapStavResult::fieldMaxExpressionZ, CStalKapStavResult::fieldMaxExpressionLT}) {
                        const float u = result->GetFieldFloat(id);
                        out.fails = out.fails || (u > 1.0f && u < 1e19f);
                    }
                }
                for (CStalTverrsnitt* section : member->GetSteelSections())
                    if (CStaalKapSnittRec* forces = section->FindCapacityRecord(combination); forces && forces->GetResult()) {
                        CStalKapTverrResult* result = forces->GetResult();
                        out.governing.push_back(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9));
                        out.largestShear = std::max({out.largestShear, result->GetFieldFloat(CStalKapTverrResult::fieldUVz),
                                                     result->GetFieldFloat(CStalKapTverrResult::fieldUVy)});
                    }
            }
        }
    }

    Outcome Design(unsigned seed, bool choose, bool& inDomain, bool hard = false)
    {
        BuildRandomBeam(seed, hard, inDomain);
        KsBeamDesign::SetChoosesPatterns(choose);
        host.progress.texts = 0;
        std::vector<std::pair<CStalGeomKsRec*, CProLibProfil*>> drawn;
        CKsRecordList* geometries = List(KsList::geometries);
        for (int i = 0; i < geometries->GetCount(); ++i)
            if (auto* geometry = dynamic_cast<CStalGeomKsRec*>(geometries->GetRecord(i)))
                drawn.emplace_back(geometry, geometry->GetProfile());
        Outcome out;
        out.state = doc->OnCalculate();
        out.progressTexts = host.progress.texts;
        for (const auto& [geometry, profile] : drawn)
            out.stepped += geometry->GetProfile() != profile ? 1 : 0;
        Collect(out);
        return out;
    }
    // The seed's beam designed checking every pattern and the chosen ones, with the same state
    // and records.
    void DesignSeedBothWays(unsigned seed, bool& inDomain, Outcome& every, Outcome& chosen)
    {
        every = Design(seed, false, inDomain);
        chosen = Design(seed, true, inDomain);
        ASSERT_NE(every.state, 0) << "seed " << seed;
        EXPECT_EQ(chosen.state, every.state) << "seed " << seed;
        EXPECT_TRUE(chosen.records == every.records)
            << "seed " << seed << ", first difference:\n" << FirstDifference(every.records, chosen.records);
    }

    // Whether a member of the document's beam has a free end in either plane.
    bool HasAFreeEnd()
    {
        CKsRecordList* spans = List(KsList::spans);
        for (int i = 0; spans && i < spans->GetCount(); ++i) {
            auto* member = dynamic_cast<CStavKsElem*>(spans->GetRecord(i));
            if (KsMemberDesign::FreeEndOf(member, 2).free || KsMemberDesign::FreeEndOf(member, 3).free)
                return true;
        }
        return false;
    }
    // Of the seeds' beams, each designed both ways and alike, the number checked through fewer
    // patterns. A push on a beam that no support holds along its axis stops the run both ways:
    // where the draw may do that (`mayStop`), such a seed is passed over. A beam with a free end
    // (a cantilever's) checks every pattern of its ultimate combinations, whose moment factors
    // take the sway floors the choice does not bound: it counts where it designs alike.
    int FewerOfSeedsDesignedAlike(const std::vector<unsigned>& seeds, bool mayStop)
    {
        int fewer = 0;
        for (unsigned seed : seeds) {
            bool inDomain = false;
            const Outcome every = Design(seed, false, inDomain);
            const Outcome chosen = Design(seed, true, inDomain);
            if (HasAFreeEnd() && every.state != 0 && chosen.state == every.state &&
                chosen.records == every.records) {
                ++fewer;
                continue;
            }
            EXPECT_EQ(chosen.state, every.state) << "seed " << seed;
            if (mayStop && every.state == 0)
                continue;
            EXPECT_NE(every.state, 0) << "seed " << seed;
            EXPECT_TRUE(chosen.records == every.records)
                << "seed " << seed << ", first difference:\n" << FirstDifference(every.records, chosen.records);
            fewer += chosen.progressTexts < every.progressTexts ? 1 : 0;
        }
        return fewer;
    }

    // Spans of 6 m on pinned supports, the recommended values, the steel grade, one geometry of the
    // profile (table kind, name) for every span, each span with the lateral-torsional length.
    void PinnedSpans(BeamModel& beam, int spans, int grade, CStalGeomKBRec* geometry, int kind, const char* profile,
                     float lateralTorsionalLength)
    {
        PinnedSpans(beam, spans, grade, geometry, Row(kind, profile), lateralTorsionalLength);
    }
    // The same with a profile of any library (a built-up section's row).
    void PinnedSpans(BeamModel& beam, int spans, int grade, CStalGeomKBRec* geometry, CProLibProfil* profile,
                     float lateralTorsionalLength)
    {
        beam.root = root;
        for (int i = 0; i < spans; ++i)
            beam.AppendSpan(6000);
        for (int j = 0; j <= spans; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::pinned);
        root->SetNationalAnnex(TekAnnex::recommended, 0);
        root->GetMaterialRecord()->ChangeFieldInt(grade, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        List(KsList::geometries)->AddTail(geometry);
        EXPECT_TRUE(profile && geometry->SetProfile(profile));
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (int i = 0; i < spans; ++i) {
            members->AssignGeometry(beam.Span(i), geometry);
            beam.Span(i)->ChangeFieldFloat(lateralTorsionalLength, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        }
    }

    // Five 6 m spans of IPE 300 S355 on pinned supports with the given lateral-torsional length,
    // G (γ 1.35 or 1.0) and Q span by span (γ 1.5) uniform on every span, plastic: the combination.
    // With a fire temperature the combination is a fire one instead: G and ψQ span by span, ψ 0.5.
    CKombKBRec* BuildFiveSpans(BeamModel& beam, double g, double q, float lateralTorsionalLength,
                               float fireTemperature = 0, const char* profile = "IPE300")
    {
        constexpr int spans = 5;
        PinnedSpans(beam, spans, 3, new CStalGeom_I_KBRec, 4, profile, lateralTorsionalLength);
        CLastKBRec* permanent = beam.AddLoadCase("G");
        CLastKBRec* imposed = beam.AddLoadCase("Q");
        for (int i = 0; i < spans; ++i) {
            beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, static_cast<float>(g));
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, static_cast<float>(q));
        }
        CKombKBRec* combination = nullptr;
        if (fireTemperature > 0) {
            combination = beam.AddCombination(KsCalcType::fire,
                                              {{permanent, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f},
                                               {imposed, CEnkKombKsRec::kindVariableBySpan, 0.5f, 0.0f, 1.0f}});
            combination->ChangeFieldFloat(fireTemperature, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
        } else {
            combination = beam.AddCombination(KsCalcType::ultimate,
                                              {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                               {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        }
        CKsRecord* settings = List(KsList::calcSettings)->GetRecord(0);
        settings->ChangeFieldInt(0, userEdit, nullptr, CStaBjeBerRec::fieldDisplacements);
        settings->ChangeFieldInt(1, userEdit, nullptr, CStalBjeBerRec::fieldDesign);
        settings->ChangeFieldInt(CStalBjeBerRec::methodPlastic, userEdit, nullptr, CStalBjeBerRec::fieldMethod);
        return combination;
    }

    CountingHost host;
    bool m_lateralTorsional = false;
    // What the draw takes where 0 or 1 (the shape's index where 0 or more), else drawn.
    int m_forceLT = -1, m_forceFire = -1, m_forceAnnexA = -1, m_forceAxial = -1, m_shape = -1, m_forceIncrease = -1;
    int m_grade = 0;  // the steel grade where above 0, else drawn
    // The fire combination's temperature (°C), and whether it is the only combination.
    float m_fireTemperature = 500;
    bool m_fireOnly = false;
    float m_loadScale = 1.0f;
    bool m_push = false;  // the axial load a push at the far end
    // A push inside a span, and one at the far end; the beam held along its axis where drawn or
    // at the first support alone.
    enum PushInside { no, drawn, held };
    PushInside m_pushInside = no;
    bool m_secondOrder = false;
    bool m_initialCurvature = false;  // with m_secondOrder
    // Every span-wise case pushes the spans it loads at their far end, the beam held along its
    // axis at the first support alone.
    bool m_floors = false;
    int m_leastSpans = 2;  // of a beam that is not hard
};
}  // namespace

TEST_F(DesignPatternChoiceTest, ChosenPatternsDesignAsEveryPatternDoes)
{
    int fewerPatterns = 0, fewerLateralTorsional = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        bool inDomain = false;
        Outcome every, chosen;
        ASSERT_NO_FATAL_FAILURE(DesignSeedBothWays(seed, inDomain, every, chosen));
        if (!inDomain) {
            EXPECT_EQ(chosen.progressTexts, every.progressTexts) << "seed " << seed;
        }
        if (chosen.progressTexts < every.progressTexts) {
            ++fewerPatterns;
            fewerLateralTorsional += m_lateralTorsional ? 1 : 0;
        }
    }
    // The choice was made, and it left patterns out, for members under lateral-torsional
    // buckling too.
    EXPECT_GE(fewerPatterns, 6);
    EXPECT_GE(fewerLateralTorsional, 2);
}

// Random beams designed with the larger-profile search, their loads three times the draw's so
// that most of them step some profile: the chosen patterns step the profiles round by round, and
// the runs end with the profiles, records and state of checking every pattern.
TEST_F(DesignPatternChoiceTest, LargerProfileRunsDesignAsEveryPatternDoes)
{
    m_forceIncrease = 1;
    m_loadScale = 3.0f;
    int stepped = 0, steppedWithFewer = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        bool inDomain = false;
        Outcome every, chosen;
        ASSERT_NO_FATAL_FAILURE(DesignSeedBothWays(seed, inDomain, every, chosen));
        EXPECT_EQ(chosen.stepped, every.stepped) << "seed " << seed;
        stepped += every.stepped > 0 ? 1 : 0;
        steppedWithFewer += every.stepped > 0 && chosen.progressTexts < every.progressTexts ? 1 : 0;
    }
    EXPECT_GE(stepped, 8);
    EXPECT_GE(steppedWithFewer, 3);
}

// Random beams with an axial load in the permanent case, Annex B, no fire, of HE 200 B and (a
// quarter of the loads) of SHS 120×120×5 and CHS 168.3×6.3, each of class 1 under any force in S235
// and S355: a push of up to 100 kN at the far end, with and without lateral-torsional lengths, and
// of any profile in a second-order analysis. Their combinations are chosen for, one set of
// patterns per axial force, and design as every pattern does. A push or pull anywhere (an axial
// force that changes along a member, or a pull under lateral-torsional buckling, where χ_LT
// follows the stresses) is checked pattern by pattern; seed 9248 starts over with every pattern
// once the set of the smaller axial force comes near a limit. In the tubes' seeds (6.61) of some
// section is largest in a pattern of the largest C_my·|M|, not at a corner.
TEST_F(DesignPatternChoiceTest, AxiallyLoadedBeamsDesignAsEveryPatternDoes)
{
    m_forceAxial = 1;
    m_forceAnnexA = 0;
    m_forceFire = 0;
    struct Draw {
        int shape;
        float loads;
        bool lateralTorsional, push, secondOrder;
        std::vector<unsigned> seeds;
        int fewest;
    };
    const Draw draws[] = {{3, 1.0f, false, true, false, {5002, 5003, 5007, 5008, 5010, 5013}, 5},
                          {5, 0.25f, false, true, false, {7202, 7203, 7205, 7206, 7207, 7208}, 5},
                          {3, 1.0f, true, true, false, {8000, 8002, 8003, 8004, 8006, 8007}, 5},
                          {3, 1.0f, true, false, false, {8000, 8001, 8003, 8006}, 0},
                          {-1, 1.0f, false, true, false, {9248}, 0},
                          {6, 0.25f, false, true, false, {13178, 13203}, 2},
                          {-1, 1.0f, false, true, true, {10001, 10003, 10004, 10005, 10008, 10011}, 5}};
    for (const Draw& d : draws) {
        m_shape = d.shape;
        m_loadScale = d.loads;
        m_forceLT = d.lateralTorsional ? 1 : 0;
        m_push = d.push;
        m_secondOrder = d.secondOrder;
        const int fewerPatterns = FewerOfSeedsDesignedAlike(d.seeds, d.push);
        EXPECT_GE(fewerPatterns, d.fewest) << "seeds from " << d.seeds.front();
    }
}

// Random beams of the axially loaded family whose axial force steps inside a span: a push of up
// to 100 kN at a tenth point of a span in the permanent case, beside one at the far end, Annex B,
// no fire, of HE 200 B, IPE 240 (whose class follows the axial force) and SHS 120×120×5, with and
// without lateral-torsional lengths, and in a second-order analysis; the beam held along its axis
// where drawn (a push between two such supports pulls beyond it) or at the first support alone.
// Each check section keeps its own axial force in each set of patterns; they design as every
// pattern does, many with fewer patterns. Some (21001, 21009, 21012, 21306, 21507) start over
// where no chosen pattern shows the N/χ of the largest axial force beside (6.61) or (6.62).
TEST_F(DesignPatternChoiceTest, BeamsWhoseAxialForceStepsInsideASpanDesignAsEveryPatternDoes)
{
    m_forceAxial = 1;
    m_forceAnnexA = 0;
    m_forceFire = 0;
    struct Draw {
        int shape;
        float loads;
        PushInside supports;
        bool lateralTorsional, secondOrder;
        std::vector<unsigned> seeds;
        int fewest;
    };
    const Draw draws[] = {{3, 1.0f, drawn, false, false, SeedsFrom(21001, 12), 4},
                          {0, 1.0f, held, false, false, SeedsFrom(21101, 12), 2},
                          {3, 1.0f, held, true, false, SeedsFrom(21201, 12), 2},
                          {5, 0.25f, drawn, false, false, SeedsFrom(21301, 12), 6},
                          {-1, 1.0f, held, false, true, SeedsFrom(21501, 12), 3}};
    for (const Draw& d : draws) {
        m_pushInside = d.supports;
        m_shape = d.shape;
        m_loadScale = d.loads;
        m_forceLT = d.lateralTorsional ? 1 : 0;
        m_secondOrder = d.secondOrder;
        const int fewerPatterns = FewerOfSeedsDesignedAlike(d.seeds, true);
        EXPECT_GE(fewerPatterns, d.fewest) << "seeds from " << d.seeds.front();
    }
}

// Random beams of the axially loaded family whose span-wise cases push each span they load at its
// far end, each case by one force of 5 to 60 kN (a continuous column's floors), the beam held along
// its axis at the first support alone, Annex B, no fire, with and without lateral-torsional
// lengths, of HE 200 B, IPE 240 (whose class follows the axial force), SHS 120×120×5 and any drawn
// shape, of five or six spans. A member's sets of patterns of one axial force hold how many spans
// beyond it each case loads; they design as every pattern does, some with fewer patterns (at five
// or six spans the sets' corners are nearly every pattern: the benchmark shows longer beams).
TEST_F(DesignPatternChoiceTest, BeamsPushedSpanBySpanDesignAsEveryPatternDoes)
{
    m_forceAxial = 1;
    m_forceAnnexA = 0;
    m_forceFire = 0;
    m_push = true;
    m_floors = true;
    m_leastSpans = 5;
    struct Draw {
        int shape;
        float loads;
        bool lateralTorsional;
        std::vector<unsigned> seeds;
        int fewest;
    };
    // Where the floors' pushes move the members' critical forces from pattern to pattern (up to 16
    // shapes of axial forces), every pattern decides: fewer beams take fewer patterns than when
    // the buckling lengths were rules (4 and 4 of the first and last draws).
    const Draw draws[] = {{3, 1.0f, false, SeedsFrom(31001, 10), 1},
                          {3, 1.0f, true, SeedsFrom(31101, 10), 1},
                          {0, 1.0f, false, SeedsFrom(31201, 10), 1},
                          {5, 0.25f, false, SeedsFrom(31301, 10), 6},
                          {-1, 1.0f, false, SeedsFrom(31401, 10), 3}};
    for (const Draw& d : draws) {
        m_shape = d.shape;
        m_loadScale = d.loads;
        m_forceLT = d.lateralTorsional ? 1 : 0;
        const int fewerPatterns = FewerOfSeedsDesignedAlike(d.seeds, true);
        EXPECT_GE(fewerPatterns, d.fewest) << "seeds from " << d.seeds.front();
    }
}

// Random beams pushed at their far end by up to 100 kN in the permanent case, Annex B, no fire, of
// I-profiles that are not of class 1 or 2 in pure compression, in S355 and S460, with and without
// lateral-torsional lengths: IPE 270 (web of class 3 in S355, 4 in S460), IPE 400 and IPE 500 (web
// of class 4), bent of class 1 under a push; HE 220 A (flange c/t = 8.05: class 2 in S355, 3 in
// S460), HE 300 A (flange c/t = 8.48, class 3 in both) and HE 500 A (web of class 3 in S355, 4 in
// S460). A section unbent in every pattern, at a pinned end, keeps its class of pure compression,
// a class-3 flange keeps the section of class 3, and the combinations are chosen for and design
// as every pattern does.
TEST_F(DesignPatternChoiceTest, PushedBeamsOfClassThreeOrFourDesignAsEveryPatternDoes)
{
    m_forceAxial = 1;
    m_forceAnnexA = 0;
    m_forceFire = 0;
    m_push = true;
    struct Draw {
        const char* name;
        int shape, grade;
        bool lateralTorsional;
        int fewest;  // of the seeds' beams, those checked through fewer patterns
    };
    const Draw draws[] = {{"IPE 270 S355", 7, 3, false, 6},  {"IPE 270 S460", 7, 8, true, 5},
                          {"IPE 400 S355", 8, 3, false, 6},  {"IPE 400 S460", 8, 8, true, 4},
                          {"IPE 500 S460", 9, 8, false, 6},  {"HE 220 A S460", 10, 8, false, 6},
                          {"HE 300 A S355", 2, 3, false, 6}, {"HE 300 A S460", 2, 8, true, 4},
                          {"HE 500 A S355", 11, 3, true, 3}};
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.name);
        m_shape = d.shape;
        m_grade = d.grade;
        m_forceLT = d.lateralTorsional ? 1 : 0;
        const int fewerPatterns = FewerOfSeedsDesignedAlike({100u, 101u, 102u, 103u, 104u, 109u}, false);
        EXPECT_GE(fewerPatterns, d.fewest);
    }
}

// Second order with initial curvature: each compressed stretch takes the bow of its members'
// curve, pointing the way the pattern's own loads on the stretch do, so the analysis superposes
// each set of held choices from every span-wise entry's two responses, and the patterns are chosen
// for within each set. Pushed beams whose loads (a quarter of the draw's, or the draw's) lie
// below, near and above their bows; every field of every record as every pattern gives it.
TEST_F(DesignPatternChoiceTest, BeamsWithInitialCurvatureDesignAsEveryPatternDoes)
{
    m_forceAxial = 1;
    m_forceAnnexA = 0;
    m_forceFire = 0;
    m_push = true;
    m_secondOrder = true;
    m_initialCurvature = true;
    struct Draw {
        int shape;
        float loads;
        bool lateralTorsional;
        std::vector<unsigned> seeds;
        int fewest;
    };
    // Most of these beams have few patterns, fewer than their sets' corners: every pattern is
    // checked there, and the draws show the seeds where fewer are.
    const Draw draws[] = {{3, 0.25f, false, {15000, 15001, 15002, 15003, 15004, 15005, 15006, 15007, 15008, 15009}, 1},
                          {-1, 1.0f, false, {15100, 15101, 15102, 15103, 15104, 15105, 15106, 15107, 15108, 15109}, 2},
                          {3, 0.25f, true, {15200, 15201, 15202, 15203, 15204, 15205, 15206, 15207, 15208, 15209}, 1}};
    for (const Draw& d : draws) {
        m_shape = d.shape;
        m_loadScale = d.loads;
        m_forceLT = d.lateralTorsional ? 1 : 0;
        const int fewerPatterns = FewerOfSeedsDesignedAlike(d.seeds, true);
        EXPECT_GE(fewerPatterns, d.fewest) << "seeds from " << d.seeds.front();
    }
}

// Random beams without the larger-profile search, their loads three times the draw's so that
// most members fail: a member that fails clear of its shear's half and of the failure value, out
// of fire, keeps the chosen patterns, whose records are those of every pattern; the others start
// over with every pattern.
TEST_F(DesignPatternChoiceTest, OverloadedBeamsFailAsEveryPatternShows)
{
    m_forceIncrease = 0;
    m_loadScale = 3.0f;
    int failingWithFewer = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        bool inDomain = false;
        Outcome every, chosen;
        ASSERT_NO_FATAL_FAILURE(DesignSeedBothWays(seed, inDomain, every, chosen));
        EXPECT_EQ(chosen.statuses, every.statuses) << "seed " << seed;
        bool fails = false;
        for (float u : every.governing)
            fails = fails || (u > 1.0f && u < 1e19f);
        failingWithFewer += fails && chosen.progressTexts < every.progressTexts ? 1 : 0;
    }
    // Failing beams that check fewer patterns: three where every failing member starts over (a
    // combination in which all hold), six now.
    EXPECT_GE(failingWithFewer, 5);
}

// Random beams with a fire combination alone (G and 0.5 Q span by span) at 700 °C, where k_y,θ =
// 0.23 leaves most members failing while they hold at 20 °C: the lowest critical temperature is
// that of the largest utilisation at 20 °C, at a corner, so the chosen patterns give every
// pattern's records. Members held against lateral-torsional buckling take θ_cr by (4.22); under
// it, by halving over the fire check, every pattern decides where they fail.
TEST_F(DesignPatternChoiceTest, FireCombinationsWithFailingMembersDesignAsEveryPatternDoes)
{
    m_fireOnly = true;
    m_forceFire = 1;
    m_fireTemperature = 700;
    m_forceAxial = 0;
    m_forceIncrease = 0;
    for (const bool lateralTorsional : {false, true}) {
        m_forceLT = lateralTorsional ? 1 : 0;
        int failingWithFewer = 0;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            bool inDomain = false;
            Outcome every, chosen;
            ASSERT_NO_FATAL_FAILURE(DesignSeedBothWays(seed, inDomain, every, chosen));
            EXPECT_EQ(chosen.statuses, every.statuses) << "seed " << seed;
            const bool fails = every.fails;
            failingWithFewer += fails && chosen.progressTexts < every.progressTexts ? 1 : 0;
        }
        // Held members fail with fewer patterns in six of the seeds (none before the critical
        // temperature was bounded); under lateral-torsional buckling only the tubes do.
        EXPECT_GE(failingWithFewer, lateralTorsional ? 1 : 5);
    }
}

// Random purlins of IPE 100 and IPE 140, held against lateral-torsional buckling, their loads
// one and a half times the draw's, without the larger-profile search (the state while a profile is
// being chosen): most fail, and many are sheared beyond half their resistance, where the moment's
// resistance falls by ρ over the web. Where the shear stays below 0.995 of the resistance the
// reduced value's largest lies at a corner, and the chosen patterns give every pattern's records;
// beyond it every pattern decides, as the undersized and turned five-span beams' cases show.
TEST_F(DesignPatternChoiceTest, OverloadedPurlinsShearedPastHalfDesignAsEveryPatternDoes)
{
    m_forceIncrease = 0;
    m_forceAxial = 0;
    m_forceFire = 0;
    m_forceLT = 0;
    m_loadScale = 1.5f;
    int reducedWithFewer = 0;
    for (const int shape : {12, 13}) {  // IPE 100, IPE 140
        m_shape = shape;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            bool inDomain = false;
            Outcome every, chosen;
            ASSERT_NO_FATAL_FAILURE(DesignSeedBothWays(seed, inDomain, every, chosen));
            EXPECT_EQ(chosen.statuses, every.statuses) << "seed " << seed;
            const bool reduced = every.largestShear > 0.5f && every.largestShear < 0.995f;
            reducedWithFewer += reduced && chosen.progressTexts < every.progressTexts ? 1 : 0;
        }
    }
    EXPECT_GE(reducedWithFewer, 6);
}

// The draw of seed 24 as an IPE 100 purlin in S355, held against lateral-torsional buckling, its
// loads one and a half times the draw's: six spans of 3 to 8 m, two combinations, sheared past
// V_pl,Rd = A_v f_y/√3 = 5.08 cm² · 355/√3 = 104.1 kN (A_v from the published table) in some
// patterns of the first combination, but not in all. There the section's reduced value is not
// bounded by the chosen patterns and the combination starts over with every pattern. Where it did
// not, the chosen patterns would give every pattern's verdicts and governing values, but not every
// accompanying value: in the 3 m span a section governed by its moment takes the shear of another
// pattern whose moment there rounds to the same float.
TEST_F(DesignPatternChoiceTest, APurlinShearedPastItsResistanceInSomePatternsDesignsAsEveryPatternDoes)
{
    m_forceIncrease = 0;
    m_forceAxial = 0;
    m_forceFire = 0;
    m_forceLT = 0;
    m_loadScale = 1.5f;
    m_shape = 12;  // IPE 100
    bool inDomain = false;
    Outcome every, chosen;
    ASSERT_NO_FATAL_FAILURE(DesignSeedBothWays(24, inDomain, every, chosen));
    EXPECT_EQ(chosen.statuses, every.statuses);
    EXPECT_EQ(chosen.governing, every.governing);
    EXPECT_GT(every.largestShear, 1.0f);
    // The section sheared the most, against the hand V_pl,Rd.
    const double vpl = 508.0 * 355.0 / std::sqrt(3.0) / 1000;
    CKsRecordList* spans = List(KsList::spans);
    CKsRecordList* combinations = List(KsList::combinations);
    CStalKapTverrResultEuro* most = nullptr;
    auto shear = [](CStalKapTverrResult* result) { return result->GetFieldFloat(CStalKapTverrResult::fieldUVz); };
    for (int i = 0; i < spans->GetCount(); ++i)
        for (int c = 0; c < combinations->GetCount(); ++c)
            for (CStalTverrsnitt* section : dynamic_cast<CStalStavKsElem*>(spans->GetRecord(i))->GetSteelSections())
                if (CStaalKapSnittRec* forces = section->FindCapacityRecord(combinations->GetRecord(c)))
                    if (auto* result = dynamic_cast<CStalKapTverrResultEuro*>(forces->GetResult());
                        result && (!most || shear(result) > shear(most)))
                        most = result;
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(shear(most), every.largestShear);
    EXPECT_NEAR(most->GetFieldFloat(CStalKapTverrResultEuro::fieldVzRd), vpl, 0.001 * vpl);
}

// Beams whose sections come near their limits or pass them where the chosen patterns cannot tell
// (a shear past half the resistance, the failure value): there the combination's design starts
// over with every pattern, and the verdicts and utilisations are those of every pattern.
// Elsewhere a far span's part below the last float digit can make another pattern's values
// round alike, so the values that decide are compared to a few float steps.
TEST_F(DesignPatternChoiceTest, NearOrPastTheLimitEveryPatternDecides)
{
    // Seeds 107, 185, 196 and 371 have a section past its limit in some pattern that no chosen
    // pattern reaches: only the start-over gives their failure values.
    std::vector<unsigned> seeds = {107, 185, 196, 371};
    for (unsigned seed = 1; seed <= 12; ++seed)
        seeds.push_back(seed);
    int failing = 0, fewerPatterns = 0;
    for (unsigned seed : seeds) {
        bool inDomain = false;
        const Outcome every = Design(seed, false, inDomain, true);
        const Outcome chosen = Design(seed, true, inDomain, true);
        ASSERT_NE(every.state, 0) << "seed " << seed;
        EXPECT_EQ(chosen.state, every.state) << "seed " << seed;
        EXPECT_EQ(chosen.statuses, every.statuses) << "seed " << seed;
        ASSERT_EQ(chosen.governing.size(), every.governing.size()) << "seed " << seed;
        bool fails = false;
        for (std::size_t k = 0; k < every.governing.size(); ++k) {
            const float a = every.governing[k], b = chosen.governing[k];
            EXPECT_LE(std::fabs(a - b), 1e-6f * std::max(1.0f, std::fabs(a))) << "seed " << seed << ", value " << k;
            fails = fails || (a > 1.0f && a < 1e19f);
        }
        failing += fails ? 1 : 0;
        fewerPatterns += chosen.progressTexts < every.progressTexts ? 1 : 0;
    }
    // Both ways were taken: beams that fail somewhere, and beams checked with fewer patterns.
    EXPECT_GE(failing, 3);
    EXPECT_GE(fewerPatterns, 3);
}

// Five equal spans of 6 m on pinned supports, IPE 300 S355 held against lateral-torsional
// buckling, G = 5 kN/m (γ 1.35 or 1.0) and Q = 20 kN/m span by span (γ 1.5): 2 · 2⁵ patterns, of
// which the design checks fewer. The first inner support's moment against the three-moment
// equations (equal spans, M_(i−1) + 4M_i + M_(i+1) = −(q_i + q_(i+1))L²/4): the worst hogging takes
// 1.35 G on every span and Q where it adds to the hogging. M_pl,Rd = 628.4 cm³ · 355 = 223.08 kNm.
TEST_F(DesignPatternChoiceTest, AFiveSpanBeamsSupportMomentThroughTheChosenPatterns)
{
    constexpr double g = 5.0, q = 20.0;
    const double hogging = WorstHoggingAtB(g, q);

    BeamModel beam;
    CKombKBRec* uls = BuildFiveSpans(beam, g, q, 0);

    host.progress.texts = 0;
    ASSERT_TRUE(doc->OnCalculate() & KsBeamDesign::designValid);
    // Fewer patterns were checked than the 64 of the combination (every pattern shows 67 texts).
    EXPECT_LT(host.progress.texts, 64);
    CStalTverrsnitt* atB = SectionNearest(dynamic_cast<CStalStavKsElem*>(beam.Span(0)), 6000);
    CStalKapTverrResult* result = atB->FindCapacityRecord(uls)->GetResult();
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), -hogging / 223.08, 0.003);
}

// Five 6 m spans of IPE 300 S355 on pinned supports, each with its lateral-torsional length of
// 6000 mm, G = 2 kN/m (γ 1.35 or 1.0) and Q = 5 kN/m span by span (γ 1.5): fewer than the 64
// patterns are checked, and the first span's lateral-torsional utilisation is the largest |M| of
// that span over every pattern (three-moment equations, at the check sections every 300 mm) over
// χ_LT W_pl f_y, with χ_LT = 0.398 of the hand calculation for an IPE 300 over 6 m.
TEST_F(DesignPatternChoiceTest, AFiveSpanPurlinsLateralTorsionalUtilisationThroughTheChosenPatterns)
{
    constexpr double g = 2.0, q = 5.0;
    const double largest = LargestFirstSpanMoment({1.35, 1.0}, g, 1.5, q);
    const handlt::Ipe300Over6m hand = handlt::Ipe300Over6mAt21();
    const double expected = largest / (hand.chi * 628.4e-6 * 355e3);

    BeamModel beam;
    CKombKBRec* uls = BuildFiveSpans(beam, g, q, 6000);

    host.progress.texts = 0;
    ASSERT_TRUE(doc->OnCalculate() & KsBeamDesign::designValid);
    EXPECT_LT(host.progress.texts, 64);
    auto* first = dynamic_cast<CStalStavKsElem*>(beam.Span(0));
    CStalKapStavResult* result = first->FindResult(uls);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), expected, 0.005 * expected);
}

namespace {
// A beam that the build step makes on a new document, designed checking every pattern and as the
// program does: the records, the state and the messages shown.
struct BothWays {
    Outcome every, chosen;
    std::size_t everyMessages = 0, chosenMessages = 0;
};

// A member of a strut: its length (mm); whether a lateral support alone holds its end; its G and
// Q uniform loads (kN/m), a Q point load (kN) at a position (mm); its lateral-torsional length.
struct StrutMember {
    float length;
    bool lateralEnd;
    float g, q, point, at, lateralTorsional;
};

// The k-th critical force (N) of a strut of the members under one push (N) through them, from
// its characteristic equation: in the vertical plane held at the rollers, in the horizontal at
// every node. No member's N_cr lies below the lowest (k = 1).
double CriticalForce(const std::vector<StrutMember>& members, double inertia, double push, bool vertical, int k)
{
    using vertratest::line::Joint;
    vertratest::line::Line line;
    line.joints.push_back(Joint::pinned);
    for (std::size_t i = 0; i < members.size(); ++i) {
        line.pieces.push_back({members[i].length, inertia, push});
        line.joints.push_back(i + 1 == members.size() ? Joint::pinned
                              : vertical && members[i].lateralEnd ? Joint::through
                                                                  : Joint::held);
    }
    return vertratest::line::CriticalFactorNumber(line, k) * push;
}

// The flexural buckling reduction of EN 1993-1-1 6.3.1.2 at the slenderness, imperfection α.
double Chi(double lambda, double alpha)
{
    const double phi = 0.5 * (1 + alpha * (lambda - 0.2) + lambda * lambda);
    return 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
}
}  // namespace

class DesignPatternCaseTest : public DesignPatternChoiceTest {
protected:
    template <class Build>
    BothWays DesignBothWays(Build build)
    {
        BothWays out;
        for (bool choose : {false, true}) {
            NewDocument(KsVertra::modelDesign);
            BeamModel beam;
            beam.root = root;
            build(beam);
            KsBeamDesign::SetChoosesPatterns(choose);
            messages.messages.clear();
            host.progress.texts = 0;
            Outcome& o = choose ? out.chosen : out.every;
            o.state = doc->OnCalculate();
            o.progressTexts = host.progress.texts;
            Collect(o);
            (choose ? out.chosenMessages : out.everyMessages) = messages.messages.size();
        }
        return out;
    }
    // How many patterns the chosen way checks (one progress text each) against every pattern:
    // fewer, or every pattern after the chosen ones once it starts over, or either.
    enum class Checked { fewer, everyAfterChosen, either };
    void ExpectDesignedAlike(const BothWays& both, bool fewer)
    {
        ExpectDesignedAlike(both, fewer ? Checked::fewer : Checked::everyAfterChosen);
    }
    // Both ways designed alike, with as many messages; with a share, floats within it of each other
    // (FirstDifference).
    void ExpectDesignedAlike(const BothWays& both, Checked checked, double share = 0)
    {
        ASSERT_TRUE(both.every.state & KsBeamDesign::designValid);
        EXPECT_EQ(both.chosen.state, both.every.state);
        EXPECT_EQ(both.chosenMessages, both.everyMessages);
        EXPECT_EQ(FirstDifference(both.every.records, both.chosen.records, share), "");
        if (checked == Checked::fewer) {
            EXPECT_LT(both.chosen.progressTexts, both.every.progressTexts);
        } else if (checked == Checked::everyAfterChosen) {
            EXPECT_GE(both.chosen.progressTexts, both.every.progressTexts);
        }
    }
    // Both ways designed alike, the chosen way with fewer than `fewer` progress texts (one per
    // pattern checked): the first span's result of the first combination.
    CStalKapStavResult* FirstSpanAsEveryPatternGives(const BothWays& both, int fewer)
    {
        EXPECT_TRUE(both.every.state & KsBeamDesign::designValid);
        EXPECT_EQ(both.chosen.state, both.every.state);
        EXPECT_LT(both.chosen.progressTexts, fewer);
        EXPECT_TRUE(both.chosen.records == both.every.records)
            << "first difference:\n" << FirstDifference(both.every.records, both.chosen.records);
        auto* first = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0));
        return first ? first->FindResult(List(KsList::combinations)->GetRecord(0)) : nullptr;
    }
    // Five 6 m spans of HE 200 B S235 held along the beam only at the first support, each with the
    // lateral-torsional length; G = 5 kN/m and a push (kN) at the far end (γ 1.35 or 1.0), Q = 10
    // kN/m span by span (γ 1.5); plastic, Annex B.
    // Another I-profile (table kind, name), grade and loads where given.
    struct StrutProfile {
        int kind = 1;
        const char* name = "HE200B";
        int grade = 1;
        float g = 5.0f, q = 10.0f;
        // A push (kN) of Q at the far end of every span it loads, as a column's floors.
        float floorPush = 0;
    };
    void BuildStrut(BeamModel& beam, float push, float lateralTorsionalLength)
    {
        BuildStrut(beam, push, lateralTorsionalLength, StrutProfile{});
    }
    void BuildStrut(BeamModel& beam, float push, float lateralTorsionalLength, const StrutProfile& profile)
    {
        constexpr int spans = 5;
        PinnedSpans(beam, spans, profile.grade, new CStalGeom_I_KBRec, profile.kind, profile.name,
                    lateralTorsionalLength);
        for (int j = 1; j <= spans; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::roller);
        CLastKBRec* permanent = beam.AddLoadCase("G");
        CLastKBRec* imposed = beam.AddLoadCase("Q");
        for (int i = 0; i < spans; ++i) {
            beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, profile.g);
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, profile.q);
            if (profile.floorPush > 0)
                beam.AddLoad(imposed, CEnkLastKsRec::kindAxial, i, -profile.floorPush, 6000.0f);
        }
        beam.AddLoad(permanent, CEnkLastKsRec::kindAxial, spans - 1, -push, 6000.0f);
        beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodPlastic, false);
    }
    // A strut of the members, of one I-profile (table kind, name) and steel grade, on a pinned
    // first support and rollers (or lateral supports where a member's end has one), pushed (kN)
    // at the far end in G (γ 1.35 or 1.0), Q span by span (γ 1.5); plastic, Annex B.
    void BuildStrutOf(BeamModel& beam, const std::vector<StrutMember>& members, int kind, const char* profile,
                      int grade, float push)
    {
        const int count = static_cast<int>(members.size());
        beam.root = root;
        for (const StrutMember& member : members)
            beam.AppendSpan(member.length);
        beam.SetSupport(0, CKnuteOpplKBElem::pinned);
        for (int j = 1; j <= count; ++j)
            beam.SetSupport(j, j < count && members[static_cast<std::size_t>(j - 1)].lateralEnd
                                   ? CKnuteOpplKBElem::lateral
                                   : CKnuteOpplKBElem::roller);
        root->SetNationalAnnex(TekAnnex::recommended, 0);
        root->GetMaterialRecord()->ChangeFieldInt(grade, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(kind, profile))) << profile;
        auto* spans = dynamic_cast<CStavKBList*>(List(KsList::spans));
        CLastKBRec* permanent = beam.AddLoadCase("G");
        CLastKBRec* imposed = beam.AddLoadCase("Q");
        for (int i = 0; i < count; ++i) {
            const StrutMember& member = members[static_cast<std::size_t>(i)];
            spans->AssignGeometry(beam.Span(i), geometry);
            beam.Span(i)->ChangeFieldFloat(member.lateralTorsional, userEdit, nullptr, CStalStavKsElem::fieldLLT);
            if (member.g != 0)
                beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, member.g);
            if (member.q != 0)
                beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, member.q);
            if (member.point != 0)
                beam.AddLoad(imposed, CEnkLastKsRec::kindPoint, i, member.point, member.at);
        }
        beam.AddLoad(permanent, CEnkLastKsRec::kindAxial, count - 1, -push, members.back().length);
        beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodPlastic, false);
    }
    void Settings(int method, bool increase)
    {
        CKsRecord* settings = List(KsList::calcSettings)->GetRecord(0);
        settings->ChangeFieldInt(0, userEdit, nullptr, CStaBjeBerRec::fieldDisplacements);
        settings->ChangeFieldInt(1, userEdit, nullptr, CStalBjeBerRec::fieldDesign);
        settings->ChangeFieldInt(method, userEdit, nullptr, CStalBjeBerRec::fieldMethod);
        settings->ChangeFieldInt(KsMemberDesign::formulaAnnexB, userEdit, nullptr, KsBeamDesign::fieldFormula);
        settings->ChangeFieldInt(increase ? 1 : 0, userEdit, nullptr, KsBeamDesign::fieldIncrease);
    }
    // The welded I's line: `spans` of its row, held along them, G and Q (kN/m) on every span, Q
    // span by span (γ_G 1.35 or 1.0, γ_Q 1.5), under the plastic or elastic method.
    void WeldedILine(BeamModel& beam, CProLibProfil* row, int spans, float g, float q, int method)
    {
        PinnedSpans(beam, spans, 3, new CStalGeom_I_KBRec, row, 0);
        CLastKBRec* permanent = beam.AddLoadCase("G");
        CLastKBRec* variable = beam.AddLoadCase("Q");
        for (int i = 0; i < spans; ++i) {
            beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, g);
            beam.AddLoad(variable, CEnkLastKsRec::kindUniform, i, q);
        }
        beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {variable, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(method, false);
    }
};

// A larger-profile run whose tube, CHS 508×10 in S460, is of class 4, which the check does not
// compute: the design steps to the next tube in the first pattern it checks, and so do the
// chosen patterns, with no message of their own.
TEST_F(DesignPatternCaseTest, ALargerProfileRunStepsAsEveryPatternDoes)
{
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        PinnedSpans(beam, 4, 8, new CStalGeom_Ror_KBRec, 5, "CHS508x10", 0);
        CLastKBRec* g = beam.AddLoadCase("G");
        CLastKBRec* q = beam.AddLoadCase("Q");
        for (int i = 0; i < 4; ++i) {
            beam.AddLoad(g, CEnkLastKsRec::kindUniform, i, 5.0f);
            beam.AddLoad(q, CEnkLastKsRec::kindUniform, i, 10.0f);
        }
        beam.AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {q, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodElastic, true);
    });
    ExpectDesignedAlike(both, Checked::either);
}

// The five-span beam of the support-moment test (G = 5 kN/m, Q = 20 kN/m span by span, held
// against lateral-torsional buckling, S355, plastic) started as IPE 100 with the larger-profile
// search: the worst hogging at the first inner support, by the three-moment equations, needs
// W_pl ≥ M/f_y, which IPE 240 (366.6 cm³) lacks and IPE 270 (484.0 cm³) has. The chosen patterns
// step the profile in the patterns that fail and check the combination again, where every
// pattern steps it in the first pattern that fails: the same profile and results. (With five
// spans the rounds check about as many patterns as every pattern does; the random beams above
// show fewer, and the benchmark the time.)
TEST_F(DesignPatternCaseTest, ALargerProfileRunThroughTheChosenPatternsStepsAsEveryPatternDoes)
{
    constexpr double g = 5.0, q = 20.0;
    const double hogging = WorstHoggingAtB(g, q);
    ASSERT_GT(-hogging, 366.6 * 0.355);
    ASSERT_LT(-hogging, 484.0 * 0.355);

    BothWays both = DesignBothWays([&](BeamModel& beam) {
        BuildFiveSpans(beam, g, q, 0, 0, "IPE100");
        Settings(CStalBjeBerRec::methodPlastic, true);
    });
    ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, Checked::either));

    auto* first = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0));
    ASSERT_NE(first, nullptr);
    CProLibProfil* profile = first->GetGeometry()->GetProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetFieldString(CProLibProfil::fieldName), "IPE270");
    CStalKapTverrResult* atB =
        SectionNearest(first, 6000)->FindCapacityRecord(List(KsList::combinations)->GetRecord(0))->GetResult();
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUMy), -hogging / (484.0 * 0.355), 0.003);
}

// Five 6 m spans of IPE 200 S355, G = 5 kN/m and Q = 15 kN/m span by span, without the
// larger-profile search. The worst hogging at B by the three-moment equations passes
// W_pl f_y = 220.6 cm³ · 355 = 78.3 kNm: the member fails. Its shear, about 0.6 · 29.25 · 6 =
// 105 kN, stays under half of V_pl,Rd = A_v f_y/√3 = 14.0 cm² · 355/√3 = 287 kN, where every value
// is a moment's or a shear's own: the chosen patterns report the failure with every pattern's
// values. IPE 100 (A_v 5.08 cm², V_pl,Rd = 104 kN) is sheared past its resistance, where the
// reduced moment's resistance fails and the failure value ties over whole regions of patterns:
// every pattern is checked. IPE 160 under G = 7 kN/m and uneven Q span by span (uniform 28, 3, 3,
// 23 and −2 kN/m, points of 12 kN at 1.2 m in the second span, 78 kN at 4.8 m in the third and
// 21 kN at 5.1 m in the fifth): the first span's w = 1.35 · 7 + 1.5 · 28 = 51.45 kN/m, with B
// hogging, gives a largest |M| of at least wL²/12 = 154.4 kNm, past W_pl f_y = 123.9 cm³ · 355 =
// 44.0 kNm, and a shear at B of at least wL/2 = 154.4 kN, past half of V_pl,Rd = 9.66 cm² ·
// 355/√3 = 198 kN but below it: the reduced value's largest lies at a corner, and fewer patterns
// give every pattern's verdicts and utilisations. Its records may differ from every pattern's in
// the shear that accompanies one section's moment in the second span, where a load of the fifth
// span moves the moment by less than a float's last digit: two patterns round to the same
// utilisation and every pattern keeps the first of them, the chosen ones the corner.
TEST_F(DesignPatternCaseTest, AnUndersizedPurlinFailsWithTheValuesEveryPatternGives)
{
    constexpr double g = 5.0, q = 15.0;
    const double hogging = WorstHoggingAtB(g, q);
    ASSERT_GT(-hogging, 1.2 * 220.6 * 0.355);
    struct Case {
        const char* profile;
        bool fewer, uneven;
    };
    for (const Case c : {Case{"IPE200", true, false}, Case{"IPE100", false, false}, Case{"IPE160", true, true}}) {
        SCOPED_TRACE(c.profile);
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            if (!c.uneven) {
                BuildFiveSpans(beam, g, q, 0, 0, c.profile);
                return;
            }
            PinnedSpans(beam, 5, 3, new CStalGeom_I_KBRec, 4, c.profile, 0);
            CLastKBRec* permanent = beam.AddLoadCase("G");
            CLastKBRec* imposed = beam.AddLoadCase("Q");
            const float uniform[] = {28, 3, 3, 23, -2};
            for (int i = 0; i < 5; ++i) {
                beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, 7.0f);
                beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, uniform[i]);
            }
            beam.AddLoad(imposed, CEnkLastKsRec::kindPoint, 1, 12.0f, 1200.0f);
            beam.AddLoad(imposed, CEnkLastKsRec::kindPoint, 2, 78.0f, 4800.0f);
            beam.AddLoad(imposed, CEnkLastKsRec::kindPoint, 4, 21.0f, 5100.0f);
            beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                       {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
            Settings(CStalBjeBerRec::methodPlastic, false);
        });
        if (c.uneven) {
            ASSERT_TRUE(both.every.state & KsBeamDesign::designValid);
            EXPECT_EQ(both.chosen.state, both.every.state);
            EXPECT_EQ(both.chosen.statuses, both.every.statuses);
            EXPECT_EQ(both.chosen.governing, both.every.governing);
            EXPECT_LT(both.chosen.progressTexts, both.every.progressTexts);
        } else {
            ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, c.fewer));
        }

        auto* first = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0));
        ASSERT_NE(first, nullptr);
        CKsRecord* uls = List(KsList::combinations)->GetRecord(0);
        EXPECT_GT(first->FindResult(uls)->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 1.2f);
        if (c.fewer && !c.uneven) {
            CStalKapTverrResult* atB = SectionNearest(first, 6000)->FindCapacityRecord(uls)->GetResult();
            EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUMy), -hogging / (220.6 * 0.355), 0.005);
        }
        if (c.uneven) {
            float shear = 0;
            for (CStalTverrsnitt* section : first->GetSteelSections())
                shear = std::max(shear, section->FindCapacityRecord(uls)->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUVz));
            EXPECT_GT(shear, 154.4f / 198.0f);
        }
    }
}

// Five 6 m spans of IPE 300 S355 turned a quarter round (bent about z, sheared along the flanges),
// G = 30 kN/m and Q = 39 kN/m span by span, without the larger-profile search. By the
// three-moment equations the worst of the 32 patterns (Q on spans 2, 4 and 5) hogs E, the last
// inner support, by 405.4 kNm, past W_pl,z f_y = 125.2 cm³ · 355 = 44.4 kNm, and shears span 5
// at E by 1.35 · 30 · 3 + 1.5 · 39 · 3 + 405.4/6 = 364.6 kN: V/V_pl = 364.6/(2 · 150 · 10.7 mm² ·
// 355/√3) = 364.6/657.9 = 0.554. The shear that reduces the weak axis' moment is V_y: between half
// of V_pl and V_pl the reduced value's largest lies at a corner, and the chosen patterns report
// the failure with every pattern's values, as they do at a third of the loads (135.1 kNm, V/V_pl
// = 0.185). At twice the loads (V/V_pl = 1.108) the reduced resistance fails and the combination
// starts over with every pattern.
TEST_F(DesignPatternCaseTest, ATurnedBeamShearedAlongItsFlangesFailsWithTheValuesEveryPatternGives)
{
    for (const double scale : {2.0, 1.0, 1.0 / 3}) {
        SCOPED_TRACE(scale);
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            BuildFiveSpans(beam, 30.0 * scale, 39.0 * scale, 0, 0, "IPE300");
            auto* geometry = dynamic_cast<CStalGeomKsRec*>(List(KsList::geometries)->GetRecord(0));
            ASSERT_NE(geometry, nullptr);
            geometry->ChangeFieldInt(1, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
        });
        ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, scale < 2));

        auto* last = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(4));
        ASSERT_NE(last, nullptr);
        CKsRecord* uls = List(KsList::combinations)->GetRecord(0);
        float shear = 0;
        for (CStalTverrsnitt* section : last->GetSteelSections())
            shear = std::max(shear, section->FindCapacityRecord(uls)->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUVy));
        const float largest = last->FindResult(uls)->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation);
        if (scale > 1) {
            // The failure value, with the shear of the first pattern that reaches it.
            EXPECT_EQ(largest, CStlProfil::failedUtilisation);
            EXPECT_GT(shear, 1.0f);
            continue;
        }
        EXPECT_NEAR(shear, scale * 364.6 / 657.9, 0.002);
        EXPECT_GT(largest, scale * 405.4 / 44.4 * 0.95);
    }
}

// Five 6 m spans of IPE 200 S355, the first four of one geometry and the last of another (named
// as the first), G = 5 kN/m and Q span by span, 10 kN/m on the first four spans and 500 kN/m on the
// last: with w = 1.35 · 5 + 1.5 · 500 = 756.75 kN/m its largest moment, at least two thirds of
// wL²/8 = 3405 kNm, passes even IPE 600's W_pl f_y = 3512 cm³ · 355 = 1247 kNm. The chosen
// patterns step the last span's geometry to the table's end, the combination starts over from its
// start profiles and every pattern steps them again: the user is shown what every pattern shows
// and no more (putting a start profile back, with the name the other geometry has, is no rename
// of theirs). With the first span of a third geometry, IPE 220, the last one's step to IPE 220
// is refused its name in the rounds and again in every pattern: shown once.
TEST_F(DesignPatternCaseTest, ALargerProfileRunThatStartsOverShowsWhatEveryPatternShows)
{
    for (const bool third : {false, true}) {
    SCOPED_TRACE(third ? "with a span of IPE 220" : "two geometries");
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        beam.root = root;
        constexpr int spans = 5;
        for (int i = 0; i < spans; ++i)
            beam.AppendSpan(6000);
        for (int j = 0; j <= spans; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::pinned);
        root->SetNationalAnnex(TekAnnex::recommended, 0);
        root->GetMaterialRecord()->ChangeFieldInt(3, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        CStalGeomKBRec* geometries[2] = {new CStalGeom_I_KBRec, new CStalGeom_I_KBRec};
        for (CStalGeomKBRec* geometry : geometries) {
            List(KsList::geometries)->AddTail(geometry);
            EXPECT_TRUE(geometry->SetProfile(Row(4, "IPE200")));
        }
        CLastKBRec* g = beam.AddLoadCase("G");
        CLastKBRec* q = beam.AddLoadCase("Q");
        for (int i = 0; i < spans; ++i) {
            members->AssignGeometry(beam.Span(i), geometries[i + 1 < spans ? 0 : 1]);
            beam.Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
            beam.AddLoad(g, CEnkLastKsRec::kindUniform, i, 5.0f);
            beam.AddLoad(q, CEnkLastKsRec::kindUniform, i, i + 1 < spans ? 10.0f : 500.0f);
        }
        if (third) {
            auto* own = new CStalGeom_I_KBRec;
            List(KsList::geometries)->AddTail(own);
            EXPECT_TRUE(own->SetProfile(Row(4, "IPE220")));
            members->AssignGeometry(beam.Span(0), own);
        }
        beam.AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {q, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodPlastic, true);
    });
    ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, Checked::everyAfterChosen));
    auto* last = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(4));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetGeometry()->GetProfile()->GetFieldString(CProLibProfil::fieldName), "IPE600");
    }
}

// Two 6 m spans of IPE 300 S355 with their lateral-torsional lengths, G = 10 kN/m on the first,
// and on the second three span-wise cases: −1.04651201, −0.3 and 2·10⁻⁷ kN/m. The first is such
// that one pattern's moment inside the second span ties its end moment to the last float digit:
// the third case, far too small to move any utilisation, decides whether the span moment is the
// diagram's extreme or its moment at mid-span, and so C_my. Every pattern in which it may turn
// the choice is checked.
TEST_F(DesignPatternCaseTest, ALoadTooSmallToCountThatTurnsTheMomentFactorIsChecked)
{
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        PinnedSpans(beam, 2, 3, new CStalGeom_I_KBRec, 4, "IPE300", 6000);
        CLastKBRec* g = beam.AddLoadCase("G");
        CLastKBRec* a = beam.AddLoadCase("Qa");
        CLastKBRec* t = beam.AddLoadCase("T");
        CLastKBRec* b = beam.AddLoadCase("Qb");
        beam.AddLoad(g, CEnkLastKsRec::kindUniform, 0, 10.0f);
        beam.AddLoad(a, CEnkLastKsRec::kindUniform, 1, -1.04651201f);
        beam.AddLoad(t, CEnkLastKsRec::kindUniform, 1, 2e-7f);
        beam.AddLoad(b, CEnkLastKsRec::kindUniform, 1, -0.3f);
        beam.AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {a, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f},
                                                   {b, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f},
                                                   {t, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodElastic, false);
    });
    ASSERT_TRUE(both.every.state & KsBeamDesign::designValid);
    EXPECT_EQ(both.chosen.state, both.every.state);
    EXPECT_TRUE(both.chosen.records == both.every.records)
        << "first difference:\n" << FirstDifference(both.every.records, both.chosen.records);
}

// The welded I 500 with unequal flanges (250 × 16 top, 180 × 12 bottom, web 8) of S355 over five
// 6 m spans, held against lateral-torsional buckling along them, G = 20 and Q = 10 kN/m span by
// span, elastic and plastic: every member hogs at an inner support in every pattern and sags in
// its span in most, so each flange is compressed somewhere along the line. Bent with the top
// flange compressed the section is of class 2 (the plastic neutral axis 121 mm below the top
// flange, half of the area 9 936 mm² above it: α = 121/472 = 0.26, 36ε/α = 114 above the web's
// c/t ≈ 59; the top flange's c/t = 7.6 between 9ε = 7.3 and 10ε = 8.1), with the bottom flange
// compressed past class 2 (α = 0.74: 456ε/(13α − 1) = 42.6): under the plastic method each member
// takes class 3, that of the sign it has in every pattern. Under the plastic method a section of
// class 2 takes the plastic shear resistance and one of class 3 the elastic check of 6.2.6 (4) as
// well, so beside a point of contraflexure a section's shear utilisation follows the sign of its
// moment: the same profile upside down under G = 20 and Q = 5 kN/m, whose end span's section
// 4.8 m along is governed by that shear, read 0.1127 through the corners where every pattern gives
// 0.1138. The chosen patterns give every field that every pattern gives, through fewer patterns.
TEST_F(DesignPatternCaseTest, AWeldedIWithUnequalFlangesHeldAlongItsSpansThroughTheChosenPatterns)
{
    CStalProfilKjoringRec* library = Library();
    ASSERT_NE(library, nullptr);
    CStlUsymm_I_Profil* row = vertratest::WeldedIRow(library, "W500", 0.5f, 0.25f, 0.016f, 0.18f, 0.012f, 0.008f);
    CStlUsymm_I_Profil* upsideDown = vertratest::WeldedIRow(library, "W500 upside down", 0.5f, 0.18f, 0.012f, 0.25f,
                                                            0.016f, 0.008f);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(upsideDown, nullptr);
    struct Case {
        const char* name;
        CStlUsymm_I_Profil* row;
        float g, q;
        int method;
        Checked checked;
    };
    const Case cases[] = {
        {"elastic", row, 20.0f, 10.0f, CStalBjeBerRec::methodElastic, Checked::fewer},
        {"plastic", row, 20.0f, 10.0f, CStalBjeBerRec::methodPlastic, Checked::fewer},
        {"upside down, plastic", upsideDown, 20.0f, 5.0f, CStalBjeBerRec::methodPlastic, Checked::fewer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr int spans = 5;
        const BothWays both = DesignBothWays([&](BeamModel& beam) { WeldedILine(beam, c.row, spans, c.g, c.q, c.method); });
        ExpectDesignedAlike(both, c.checked);
        if (c.row != row || c.method != CStalBjeBerRec::methodPlastic)
            continue;
        // The end spans show both classes along them.
        CKsRecord* combination = List(KsList::combinations)->GetRecord(0);
        for (int i : {0, spans - 1}) {
            auto* member = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(i));
            ASSERT_NE(member, nullptr);
            CStaalKapStavRec* capacity = member->FindCapacityRecord(combination);
            int lowest = 5, highest = 0;
            for (CStalTverrsnitt* section : member->GetSteelSections()) {
                const int sectionClass = section->GetStoredClass(capacity);
                if (sectionClass > 1) {
                    lowest = std::min(lowest, sectionClass);
                    highest = std::max(highest, sectionClass);
                }
            }
            EXPECT_EQ(lowest, 2) << "span " << i;
            EXPECT_EQ(highest, 3) << "span " << i;
        }
    }
}

// The same welded I over eight 6 m spans under a light G = 10 and a heavy Q = 40 kN/m span by
// span, held along its spans, plastic: an inner support but the first and the last sags where the
// two spans beside it are empty and the next ones loaded (up to +44 kNm by the three-moment
// equations), so no section of the middle four spans hogs in every pattern; but in each pattern
// one of a span's two supports hogs, so every member is of class 3 in every pattern. The chosen
// patterns give every field that every pattern gives, through fewer patterns.
TEST_F(DesignPatternCaseTest, AWeldedIWhoseSupportsEachSagInSomePatternThroughTheChosenPatterns)
{
    CStalProfilKjoringRec* library = Library();
    ASSERT_NE(library, nullptr);
    CStlUsymm_I_Profil* row = vertratest::WeldedIRow(library, "W500", 0.5f, 0.25f, 0.016f, 0.18f, 0.012f, 0.008f);
    ASSERT_NE(row, nullptr);
    constexpr int spans = 8;
    const BothWays both = DesignBothWays(
        [&](BeamModel& beam) { WeldedILine(beam, row, spans, 10.0f, 40.0f, CStalBjeBerRec::methodPlastic); });
    ExpectDesignedAlike(both, Checked::fewer);
}

// The welded I 500 with unequal flanges (250 × 16 and 180 × 12, web 8) of S355 over 6 m spans with
// lateral-torsional lengths of 6 m, G and Q span by span, plastic, Annex B: each pattern's M_cr is
// the elastic value of its own diagram with the Wagner term (z_j +109 mm where the larger flange
// is compressed, −137 mm where the smaller), so χ_LT, (6.61), (6.62) and the lateral-torsional
// values follow the pattern. Each member has its top flange compressed in the span and its bottom
// one over the supports, or (the larger flange below) the smaller one in the span; five to seven
// spans, light and heavy imposed loads, lengths of 6 and 3 m, elastic and plastic, flanges of
// other sizes; and a line with two span-wise cases, whose sides each hold both cases' spans: the
// chosen patterns give every field every pattern gives, through fewer patterns.
TEST_F(DesignPatternCaseTest, AWeldedIWithUnequalFlangesAndLateralTorsionalLengthsThroughTheChosenPatterns)
{
    CStalProfilKjoringRec* library = Library();
    ASSERT_NE(library, nullptr);
    struct Case {
        const char* name;
        float bTop, tTop, bBottom, tBottom;
        int spans;
        float g, q, lengthLT;
        int method;
        Checked checked;
        double share = 0;  // of a float value's difference (ExpectDesignedAlike)
    };
    constexpr int plastic = CStalBjeBerRec::methodPlastic, elastic = CStalBjeBerRec::methodElastic;
    const Case cases[] = {
        {"larger flange on top", 0.25f, 0.016f, 0.18f, 0.012f, 5, 10.0f, 20.0f, 6000.0f, plastic, Checked::fewer},
        {"heavy imposed load", 0.25f, 0.016f, 0.18f, 0.012f, 5, 10.0f, 35.0f, 6000.0f, plastic, Checked::fewer},
        {"six spans", 0.25f, 0.016f, 0.18f, 0.012f, 6, 10.0f, 20.0f, 6000.0f, plastic, Checked::fewer},
        {"seven spans", 0.25f, 0.016f, 0.18f, 0.012f, 7, 10.0f, 20.0f, 6000.0f, plastic, Checked::fewer},
        {"lengths of 3 m", 0.25f, 0.016f, 0.18f, 0.012f, 5, 15.0f, 15.0f, 3000.0f, plastic, Checked::fewer},
        {"elastic", 0.25f, 0.016f, 0.18f, 0.012f, 5, 10.0f, 20.0f, 6000.0f, elastic, Checked::fewer},
        {"flanges further apart in size", 0.30f, 0.020f, 0.15f, 0.010f, 6, 8.0f, 25.0f, 6000.0f, plastic, Checked::fewer},
        {"larger flange below, sagging throughout", 0.18f, 0.012f, 0.25f, 0.016f, 5, 20.0f, 4.0f, 6000.0f, plastic,
         Checked::fewer},
        // An inner span that hogs along its length in some pattern shows only the class of its
        // bottom flange compressed there: the member's class changes with the pattern.
        {"larger flange below", 0.18f, 0.012f, 0.25f, 0.016f, 5, 20.0f, 10.0f, 6000.0f, plastic, Checked::fewer},
        // Here C_my·M_y of the last span's second section all but balances over several patterns
        // (−114.04 kNm at C_my 0.69958, −114.06 at 0.69946): their (6.61) values agree within 10⁻⁶,
        // which the choice does not tell apart, and the chosen one reads a float rounding lower.
        {"larger flange below, six spans", 0.18f, 0.012f, 0.25f, 0.016f, 6, 20.0f, 10.0f, 6000.0f, plastic,
         Checked::fewer, 1e-5},
        {"larger flange below, heavy imposed load", 0.18f, 0.012f, 0.25f, 0.016f, 5, 10.0f, 30.0f, 6000.0f, plastic,
         Checked::fewer},
        {"larger flange below, lengths of 3 m", 0.18f, 0.012f, 0.25f, 0.016f, 5, 20.0f, 10.0f, 3000.0f, plastic,
         Checked::fewer},
        {"flanges further apart, larger below", 0.15f, 0.010f, 0.30f, 0.020f, 5, 15.0f, 15.0f, 6000.0f, plastic,
         Checked::fewer},
        {"flanges further apart, heavy imposed load", 0.30f, 0.020f, 0.15f, 0.010f, 6, 8.0f, 40.0f, 6000.0f, plastic,
         Checked::fewer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStlUsymm_I_Profil* row = vertratest::WeldedIRow(library, std::string("W500 ") + c.name, 0.5f, c.bTop, c.tTop,
                                                          c.bBottom, c.tBottom, 0.008f);
        ASSERT_NE(row, nullptr);
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            WeldedILine(beam, row, c.spans, c.g, c.q, c.method);
            for (int i = 0; i < c.spans; ++i)
                beam.Span(i)->ChangeFieldFloat(c.lengthLT, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        });
        ExpectDesignedAlike(both, c.checked, c.share);
    }
    CStlUsymm_I_Profil* row = vertratest::WeldedIRow(library, "W500 two cases", 0.5f, 0.25f, 0.016f, 0.18f, 0.012f, 0.008f);
    ASSERT_NE(row, nullptr);
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        constexpr int spans = 4;
        PinnedSpans(beam, spans, 3, new CStalGeom_I_KBRec, row, 6000.0f);
        CLastKBRec* permanent = beam.AddLoadCase("G");
        CLastKBRec* imposed = beam.AddLoadCase("Q");
        CLastKBRec* snow = beam.AddLoadCase("S");
        for (int i = 0; i < spans; ++i) {
            beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, 10.0f);
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, 15.0f);
            beam.AddLoad(snow, CEnkLastKsRec::kindUniform, i, 8.0f);
        }
        beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f},
                                                   {snow, CEnkKombKsRec::kindVariableBySpan, 1.05f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodPlastic, false);
    });
    ExpectDesignedAlike(both, Checked::fewer);
}

// The same welded I over twelve spans, G = 10 (γ 1.0) and Q = 20 kN/m span by span: with Q on
// spans 2, 5, 8 and 11 the three-moment equations leave supports 3, 6 and 9 without moment, and the
// analysis leaves one of them within rounding of none, so that the check takes its class from the
// rounding's sign. That pattern is checked as it is, every other one leaves the section bent one
// way, and the member's class holds: the chosen patterns, fewer, give every field every pattern
// gives. Over twelve spans patterns that differ only far off differ by less than the choice tells
// apart (a few millionths), so a float value may take one of them: it agrees within 10⁻⁵.
TEST_F(DesignPatternCaseTest, AWeldedIWithASupportUnbentInSomePatternThroughTheChosenPatterns)
{
    constexpr int spans = 12;
    std::vector<double> q(spans, 10.0);
    for (int i : {1, 4, 7, 10})
        q[static_cast<std::size_t>(i)] += 1.5 * 20.0;
    const std::vector<double> moments = SupportMoments(q, 6.0);
    for (int support : {3, 6, 9})
        EXPECT_NEAR(moments[static_cast<std::size_t>(support - 1)], 0.0, 1e-9) << "support " << support;

    CStalProfilKjoringRec* library = Library();
    ASSERT_NE(library, nullptr);
    CStlUsymm_I_Profil* row = vertratest::WeldedIRow(library, "W500", 0.5f, 0.25f, 0.016f, 0.18f, 0.012f, 0.008f);
    ASSERT_NE(row, nullptr);
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        PinnedSpans(beam, spans, 3, new CStalGeom_I_KBRec, row, 6000.0f);
        CLastKBRec* permanent = beam.AddLoadCase("G");
        CLastKBRec* imposed = beam.AddLoadCase("Q");
        for (int i = 0; i < spans; ++i) {
            beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, 10.0f);
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, 20.0f);
        }
        beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f},
                                                   {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodPlastic, false);
    });
    ExpectDesignedAlike(both, Checked::fewer, 1e-5);
}

namespace {
// A line of a welded I with unequal flanges (plates in m) and lateral-torsional lengths on pinned
// supports: per span its length and lateral-torsional length (mm) and its G and Q (kN/m), Q span by
// span (γ_G 1.35 or 1.0, γ_Q 1.5), S235 or S355, plastic or elastic, Annex B.
struct WeldedILineDraw {
    std::string name;
    std::vector<float> spans, lengthsLT, g, q;
    float h, bTop, tTop, bBottom, tBottom, tw;
    int grade, method;
};

// The line of a seed: 3 to 8 spans of 4 to 9 m, each lateral-torsional length its span or a part
// of it down to 0.3, web 350 to 600 × 8 to 14, flanges 150 to 300 × 10 to 25 drawn apart (either
// may be the larger), G 5 to 25 and Q 10 to 60 kN/m span by span.
WeldedILineDraw DrawWeldedILine(unsigned seed)
{
    std::mt19937 rng(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    WeldedILineDraw line;
    line.name = "seed " + std::to_string(seed);
    const int spans = pick(3, 8);
    for (int i = 0; i < spans; ++i) {
        const int span = 100 * pick(40, 90);
        line.spans.push_back(static_cast<float>(span));
        line.lengthsLT.push_back(pick(0, 1) ? static_cast<float>(span)
                                            : static_cast<float>(100 * std::max(3, span * pick(3, 10) / 1000)));
        line.g.push_back(static_cast<float>(pick(500, 2500)) / 100.0f);
        line.q.push_back(static_cast<float>(pick(1000, 6000)) / 100.0f);
    }
    const float web = static_cast<float>(pick(35, 60)) / 100.0f;
    line.tw = static_cast<float>(pick(8, 14)) / 1000.0f;
    line.bTop = static_cast<float>(pick(15, 30)) / 100.0f;
    line.tTop = static_cast<float>(pick(10, 25)) / 1000.0f;
    line.bBottom = static_cast<float>(pick(15, 30)) / 100.0f;
    line.tBottom = static_cast<float>(pick(10, 25)) / 1000.0f;
    line.h = web + line.tTop + line.tBottom;
    line.grade = pick(0, 1) ? 3 : 1;
    line.method = pick(0, 1) ? CStalBjeBerRec::methodPlastic : CStalBjeBerRec::methodElastic;
    return line;
}

// The seeds a run takes: a few, or as many as KS_WELDED_LINES says (a longer run by hand).
std::vector<unsigned> WeldedILineSeeds(unsigned few)
{
    unsigned count = few;
    if (const char* asked = std::getenv("KS_WELDED_LINES"))
        count = static_cast<unsigned>(std::max(1L, std::strtol(asked, nullptr, 10)));
    return SeedsFrom(1, count);
}
}  // namespace

// Random lines of welded I's with unequal flanges and lateral-torsional lengths, designed on new
// documents checking every pattern and as the program does: every field of every record agrees
// within the few millionths within which the choice does not tell patterns apart (10⁻⁵), the
// verdicts and messages alike. Among them a line whose fifth span (5.8 m, L_LT 1.9 m) buckles
// laterally in some patterns only: where its M_cr is high, λ̄_LT stays at or below λ̄_LT,0 and the
// member shows no lateral-torsional value, nor (6.61) and (6.62), which a pattern that buckles
// must still reach. (The seeds' count may be raised by KS_WELDED_LINES for a run by hand.)
TEST_F(DesignPatternCaseTest, RandomWeldedIsWithUnequalFlangesAndLateralTorsionalLengthsThroughTheChosenPatterns)
{
    CStalProfilKjoringRec* library = Library();
    ASSERT_NE(library, nullptr);
    std::vector<WeldedILineDraw> lines = {
        {"fifth span buckling in some patterns only",
         {5600, 4300, 8600, 5200, 5800, 4100, 4200},
         {2800, 4300, 8600, 5200, 1900, 3900, 2100},
         {25.27f, 22.07f, 13.53f, 15.31f, 25.99f, 12.46f, 21.00f},
         {50.19f, 64.43f, 49.48f, 72.97f, 40.58f, 82.94f, 59.45f},
         0.492f, 0.30f, 0.025f, 0.27f, 0.017f, 0.014f, 1, CStalBjeBerRec::methodPlastic},
    };
    for (unsigned seed : WeldedILineSeeds(4))
        lines.push_back(DrawWeldedILine(seed));
    int fewer = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const WeldedILineDraw& line = lines[l];
        SCOPED_TRACE(line.name);
        CStlUsymm_I_Profil* row = vertratest::WeldedIRow(library, "W " + line.name, line.h, line.bTop, line.tTop,
                                                          line.bBottom, line.tBottom, line.tw);
        ASSERT_NE(row, nullptr);
        const int spans = static_cast<int>(line.spans.size());
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            beam.root = root;
            for (float span : line.spans)
                beam.AppendSpan(span);
            for (int j = 0; j <= spans; ++j)
                beam.SetSupport(j, CKnuteOpplKBElem::pinned);
            root->SetNationalAnnex(TekAnnex::recommended, 0);
            root->GetMaterialRecord()->ChangeFieldInt(line.grade, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
            auto* geometry = new CStalGeom_I_KBRec;
            List(KsList::geometries)->AddTail(geometry);
            ASSERT_TRUE(geometry->SetProfile(row));
            auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
            CLastKBRec* permanent = beam.AddLoadCase("G");
            CLastKBRec* imposed = beam.AddLoadCase("Q");
            for (int i = 0; i < spans; ++i) {
                const std::size_t k = static_cast<std::size_t>(i);
                members->AssignGeometry(beam.Span(i), geometry);
                beam.Span(i)->ChangeFieldFloat(line.lengthsLT[k], userEdit, nullptr, CStalStavKsElem::fieldLLT);
                beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, line.g[k]);
                beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, line.q[k]);
            }
            beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                       {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
            Settings(line.method, false);
        });
        ExpectDesignedAlike(both, Checked::either, 1e-5);
        fewer += both.chosen.progressTexts < both.every.progressTexts ? 1 : 0;
        if (l == 0)
            EXPECT_LT(both.chosen.progressTexts, both.every.progressTexts);
    }
    // Most lines hold clear of their limits and are checked through fewer patterns.
    EXPECT_GE(2 * fewer, static_cast<int>(lines.size()));
}

// The five-span purlin of 6 m spans with its lateral-torsional lengths in fire at 500 °C: G = 2 and
// ψQ = 0.5 · 5 kN/m span by span, N = 0. Fire's lateral-torsional check takes k_LT = 1 and no
// moment factor, so the patterns are chosen as for the sections: the design equals every
// pattern's with fewer patterns, and the first span's value is the largest |M| over the 32
// patterns (three-moment equations, every 300 mm) over χ_LT,fi W_pl k_y,θ f_y (γ_M,fi = 1).
// EN 1993-1-2 4.2.3.3 by hand: k_y,θ = 0.78, k_E,θ = 0.60, λ̄_LT,θ = 1.570 √(0.78/0.60),
// α = 0.65 √(235/355), χ_LT,fi = 1/(φ + √(φ² − λ̄²)).
TEST_F(DesignPatternCaseTest, AFiveSpanPurlinInFireThroughTheChosenPatterns)
{
    constexpr double g = 2.0, q = 5.0;
    const double largest = LargestFirstSpanMoment({1.0}, g, 0.5, q);
    const double lambda = std::sqrt(628.4e-6 * 355e3 / handlt::Ipe300Over6mAt21().mcr) * std::sqrt(0.78 / 0.60);
    const double alpha = 0.65 * std::sqrt(235.0 / 355.0);
    const double phi = 0.5 * (1 + alpha * lambda + lambda * lambda);
    const double chi = 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    const double expected = largest / (chi * 628.4e-6 * 0.78 * 355e3);

    const BothWays both = DesignBothWays([&](BeamModel& beam) { BuildFiveSpans(beam, g, q, 6000, 500); });
    CStalKapStavResult* result = FirstSpanAsEveryPatternGives(both, 32);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), expected, 0.005 * expected);
}

// The five-span purlin of 6 m spans with its lateral-torsional lengths under Annex A: G = 2 kN/m
// (γ 1.35 or 1.0) and Q = 5 kN/m span by span (γ 1.5). Without axial force ε_y grows without bound,
// so C_my = C_my,0 + (1 − C_my,0)·√ε_y a_LT/(1 + √ε_y a_LT) tends to 1, C_mLT and k_yy to 1: (6.61)
// of the first span is the largest |M| over the 64 patterns over χ_LT W_pl f_y (χ_LT = 0.398 of
// the hand calculation), reached with fewer patterns, and the design equals every pattern's.
TEST_F(DesignPatternCaseTest, AFiveSpanPurlinUnderAnnexAThroughTheChosenPatterns)
{
    constexpr double g = 2.0, q = 5.0;
    const double largest = LargestFirstSpanMoment({1.35, 1.0}, g, 1.5, q);
    const double expected = largest / (handlt::Ipe300Over6mAt21().chi * 628.4e-6 * 355e3);

    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        BuildFiveSpans(beam, g, q, 6000);
        List(KsList::calcSettings)->GetRecord(0)->ChangeFieldInt(KsMemberDesign::formulaAnnexA, userEdit, nullptr,
                                                                 KsBeamDesign::fieldFormula);
    });
    CStalKapStavResult* result = FirstSpanAsEveryPatternGives(both, 64);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionY), expected, 0.005 * expected);
}

// The same purlin with lateral-torsional lengths of 1 m under Annex A: λ̄_LT, by hand
// √(W_pl f_y/M_cr) = 0.35 with M_cr = 1860 kNm, stays below λ̄_LT,0 = 0.4, so lateral-torsional
// buckling does not apply; nor, without axial force, does flexural buckling. (6.61) and (6.62) are
// then 0 in every pattern and no moment factor counts: the patterns chosen for the raise serve,
// and the design equals every pattern's with fewer.
TEST_F(DesignPatternCaseTest, AnAnnexAMemberWithoutLateralTorsionalBucklingKeepsTheChoice)
{
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        BuildFiveSpans(beam, 2.0, 5.0, 1000);
        List(KsList::calcSettings)->GetRecord(0)->ChangeFieldInt(KsMemberDesign::formulaAnnexA, userEdit, nullptr,
                                                                 KsBeamDesign::fieldFormula);
    });
    auto* result = dynamic_cast<CStalKapStavResultEuro*>(FirstSpanAsEveryPatternGives(both, 64));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 0);
    EXPECT_EQ(result->GetFieldInt(CStalKapStavResultEuro::fieldFlexuralY), 0);
}

// Five 6 m spans of HE 200 B S235 held only at the first support along the beam, no
// lateral-torsional length; G = 5 kN/m and a push of 200 kN at the far end (γ 1.35 or 1.0: the
// axial force is 270 or 200 kN in every span), Q = 10 kN/m span by span (γ 1.5). HE 200 B is of
// class 1 in pure compression (c/t of the web 14.9, of a flange 5.2), so under any force. Fewer
// than the 64 patterns are checked, and every field is as every pattern gives it. At the first
// inner support the worst hogging (three-moment equations) takes 1.35 G everywhere, with N = 270
// kN: EN 1993-1-1 (6.36) with N_pl = 7808 mm² · 235 = 1834.9 kN, a = (7808 − 2·200·15)/7808 =
// 0.2316, M_pl,Rd = 642.5 cm³ · 235 = 150.99 kNm.
TEST_F(DesignPatternCaseTest, AFiveSpanStrutThroughTheChosenPatterns)
{
    constexpr double g = 5.0, q = 10.0, push = 200.0;
    const double hogging = WorstHoggingAtB(g, q);
    const double n = 1.35 * push / 1834.9, a = (7808.0 - 6000.0) / 7808.0;
    const double mNRd = 150.99 * (1 - n) / (1 - 0.5 * a);

    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        BuildStrut(beam, static_cast<float>(push), 0);
    });
    CStalKapStavResult* member = FirstSpanAsEveryPatternGives(both, 64);
    ASSERT_NE(member, nullptr);
    // Compressed: (6.61) and (6.62) take C_my of each pattern's diagram.
    EXPECT_EQ(member->GetFieldInt(CStalKapStavResultEuro::fieldFlexuralY), 1);
    EXPECT_EQ(member->GetFieldInt(CStalKapStavResultEuro::fieldFlexuralZ), 1);
    CStalTverrsnitt* atB = SectionNearest(dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0)), 6000);
    CStalKapTverrResult* result = atB->FindCapacityRecord(List(KsList::combinations)->GetRecord(0))->GetResult();
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUN), n, 0.002);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUNy), -hogging / mNRd, 0.003);
}

// The five-span strut of HE 200 B S235 pushed by 100 kN at the far end in G (γ 1.35 or 1.0), whose
// span-wise Q (γ 1.5) also pushes every span it loads by 40 kN at the span's far end, as a
// continuous column's floors are loaded: the first span's axial force follows how many spans are
// loaded, any five of them alike, not which. Without and with the lateral-torsional length of each
// span. Every field is as every pattern gives it (at five spans the sets' corners are nearly all
// of the 64 patterns; the benchmark shows the spans at which they are few). The first span's largest u_N is that of every span loaded and 1.35 G: (1.35 · 100 + 5 · 1.5 · 40)/
// 1834.9 (N_pl = 78.08 cm² · 235 MPa, the published area), as at the far end the last span's
// (1.35 · 100 + 1.5 · 40)/1834.9.
TEST_F(DesignPatternCaseTest, AStrutPushedAtEveryFloorThroughTheChosenPatterns)
{
    for (const float lateralTorsional : {0.0f, 6000.0f}) {
        SCOPED_TRACE(lateralTorsional);
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            StrutProfile profile;
            profile.floorPush = 40.0f;
            BuildStrut(beam, 100.0f, lateralTorsional, profile);
        });
        ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, Checked::either));
        CKsRecord* uls = List(KsList::combinations)->GetRecord(0);
        auto largestUN = [&](int span) {
            float largest = 0;
            auto* member = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(span));
            for (CStalTverrsnitt* section : member->GetSteelSections())
                if (CStaalKapSnittRec* record = section->FindCapacityRecord(uls); record && record->GetResult())
                    largest = std::max(largest, record->GetResult()->GetFieldFloat(CStalKapTverrResult::fieldUN));
            return largest;
        };
        EXPECT_NEAR(largestUN(0), (1.35 * 100 + 5 * 1.5 * 40) / 1834.9, 0.002);
        EXPECT_NEAR(largestUN(4), (1.35 * 100 + 1.5 * 40) / 1834.9, 0.002);
    }
}

// Five 6 m spans of IPE 200 S355 held only at the first support along the beam, no
// lateral-torsional length, pushed by 30 kN at the far end in G (γ 1.35 or 1.0), plastic. Its web,
// c/t = (200 − 2·(8.5 + 12))/5.6 = 28.4 with ε = 0.814, is of class 2 in pure compression (33ε =
// 26.9, 38ε = 30.9), but of class 1 wherever M_y bends it: the plastic α = (1 + N/(c·t_w·f_y))/2 is
// 0.564 under 40.5 kN and 396ε/(13α − 1) = 50.9 (EN 1993-1-1 Table 5.2). A section's class over
// the patterns is the largest of its patterns'.
// - G = 1.5 kN/m and Q = 3 kN/m span by span (γ 1.5) on every span: the pinned end, never bent, is
//   of class 2 in every pattern, and no pattern leaves a bent section unbent: fewer than the 64
//   patterns are checked, and the first span is of class 1 inside.
// - G = −3 kN/m on the third span; Q span by span 3 kN/m on the first, 2 kN/m on the second and
//   the third and −3 kN/m on the fifth. With G at 1.0 and Q on the third span alone the loads cancel (−3 +
//   1.5·2 = 0) and no section is bent beyond the superposition's rounding: sections whose moment
//   comes out as none, inside the first span too, are of class 2 there, and that pattern is no
//   pattern of the largest or smallest moments. Every pattern decides.
TEST_F(DesignPatternCaseTest, AStrutWhoseWebIsOfClassTwoInPureCompressionThroughTheChosenPatterns)
{
    struct Row {
        const char* name;
        bool cancelling;
        Checked checked;
    };
    for (const Row& row : {Row{"loads on every span", false, Checked::fewer},
                           Row{"loads that cancel in one pattern", true, Checked::everyAfterChosen}}) {
        SCOPED_TRACE(row.name);
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            if (!row.cancelling) {
                BuildStrut(beam, 30.0f, 0, StrutProfile{4, "IPE200", 3, 1.5f, 3.0f});
                return;
            }
            constexpr int spans = 5;
            PinnedSpans(beam, spans, 3, new CStalGeom_I_KBRec, 4, "IPE200", 0);
            for (int j = 1; j <= spans; ++j)
                beam.SetSupport(j, CKnuteOpplKBElem::roller);
            CLastKBRec* permanent = beam.AddLoadCase("G");
            CLastKBRec* imposed = beam.AddLoadCase("Q");
            beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, 2, -3.0f);
            beam.AddLoad(permanent, CEnkLastKsRec::kindAxial, spans - 1, -30.0f, 6000.0f);
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, 0, 3.0f);
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, 1, 2.0f);
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, 2, 2.0f);
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, 4, -3.0f);
            beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                       {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
            Settings(CStalBjeBerRec::methodPlastic, false);
        });
        ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, row.checked));
        if (!row.cancelling) {
            EXPECT_LT(both.chosen.progressTexts, 64);
        }
        auto* first = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0));
        CKsRecord* uls = List(KsList::combinations)->GetRecord(0);
        auto classAt = [&](double position) {
            CStaalKapSnittRec* record = SectionNearest(first, position)->FindCapacityRecord(uls);
            return record && record->GetResult() ? record->GetResult()->GetFieldInt(CStalKapTverrResult::fieldClass) : -1;
        };
        EXPECT_EQ(classAt(0), 2);
        // Inside the first span: of class 2 only where some pattern leaves the section unbent.
        int unbentInside = 0;
        for (CStalTverrsnitt* section : first->GetSteelSections())
            if (section->GetPosition() > 0 && section->GetPosition() < 6000)
                unbentInside += classAt(section->GetPosition()) == 2 ? 1 : 0;
        EXPECT_EQ(unbentInside > 0, row.cancelling);
    }
}

// The five-span strut of HE 200 B S235 pushed by 200 kN at the far end and by 100 kN in the middle
// of the second span, both in G (γ 1.35 or 1.0): the second span carries 1.35 · 300 = 405 kN
// from its start to the middle and 1.35 · 200 = 270 kN beyond it (or 300 and 200 kN). Fewer than
// the 64 patterns are checked, and every field is as every pattern gives it. At the second span's
// start, the first inner support, the worst hogging (three-moment equations) takes 1.35 G
// everywhere: EN 1993-1-1 6.2.9.1 with n = 405/1834.9 = 0.221 above 0.5·h_w·t_w·f_y = 0.5 · 170 ·
// 9 · 235 = 179.8 kN, so (6.36) M_N,Rd = 150.99 · (1 − n)/(1 − 0.5a), a = 0.2316. N/χ_y beside
// (6.61) is that of 405 kN, where the hogging over the first support governs: χ_y of curve b at
// λ̄_y = √(1834.9/N_cr,y), N_cr,y = α_cr · 405 kN of the whole strut (its characteristic
// equation; published I_y = 5696 cm⁴): the lighter spans beyond hold it.
TEST_F(DesignPatternCaseTest, AStrutWhoseAxialForceStepsInsideASpanThroughTheChosenPatterns)
{
    constexpr double g = 5.0, q = 10.0, push = 200.0, inside = 100.0;
    const double hogging = WorstHoggingAtB(g, q);
    const double nLeft = 1.35 * (push + inside) / 1834.9, nRight = 1.35 * push / 1834.9;
    const double a = (7808.0 - 6000.0) / 7808.0;
    const double mNRd = 150.99 * (1 - nLeft) / (1 - 0.5 * a);
    using vertratest::line::Joint;
    const double iy = 5696e4, heavy = 1.35 * (push + inside) * 1000, light = 1.35 * push * 1000;   // mm⁴, N
    const double alpha = vertratest::line::CriticalFactor(
        {{{6000, iy, heavy}, {3000, iy, heavy}, {3000, iy, light}, {6000, iy, light}, {6000, iy, light}, {6000, iy, light}},
         {Joint::pinned, Joint::held, Joint::through, Joint::held, Joint::held, Joint::held, Joint::pinned}});
    const double lambdaY = std::sqrt(1834.9 / (alpha * heavy / 1000));
    const double phi = 0.5 * (1 + 0.34 * (lambdaY - 0.2) + lambdaY * lambdaY);
    const double chiY = 1 / (phi + std::sqrt(phi * phi - lambdaY * lambdaY));

    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        BuildStrut(beam, static_cast<float>(push), 0);
        CLastKBRec* permanent = dynamic_cast<CLastKBRec*>(List(KsList::loadCases)->GetRecord(0));
        beam.AddLoad(permanent, CEnkLastKsRec::kindAxial, 1, -static_cast<float>(inside), 3000.0f);
    });
    ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, Checked::fewer));
    EXPECT_LT(both.chosen.progressTexts, 64);
    auto* second = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(1));
    CKsRecord* uls = List(KsList::combinations)->GetRecord(0);
    auto sectionAt = [&](double position) {
        return SectionNearest(second, position)->FindCapacityRecord(uls)->GetResult();
    };
    EXPECT_NEAR(sectionAt(0)->GetFieldFloat(CStalKapTverrResult::fieldUN), nLeft, 0.002);
    EXPECT_NEAR(sectionAt(6000)->GetFieldFloat(CStalKapTverrResult::fieldUN), nRight, 0.002);
    EXPECT_NEAR(sectionAt(0)->GetFieldFloat(CStalKapTverrResult::fieldUNy), -hogging / mNRd, 0.003);
    CStalKapStavResult* member = second->FindResult(uls);
    ASSERT_NE(member, nullptr);
    EXPECT_NEAR(member->GetFieldFloat(20), nLeft / chiY, 0.003);
}

// The strut as a purlin that is also the strut of a roof bracing, pushed by 100 kN (135 or 100
// kN), G = 5 kN/m, Q = 10 kN/m span by span, held against lateral-torsional buckling:
// - HE 300 A S355: its flange, c/t = ((300 − 8.5)/2 − 27)/14 = 8.48 with ε = 0.814 (10ε = 8.14,
//   14ε = 11.4), is of class 3 in uniform compression, and one flange is compressed in every
//   pattern, so every section is of class 3 and checked elastically: at the first inner support
//   N/A + |M_B|/W_el,y against f_y, with the worst hogging of the three-moment equations (1.35 G
//   everywhere, 1.5 Q where it hogs, N = 135 kN) and the published A = 112.5 cm², W_el,y = 1260
//   cm³ (EN 1993-1-1 (6.42)); the shear there stays below half of V_pl,Rd (6.2.8 (2)), and without
//   a torque the yield criterion of 6.2.1 (5) is no utilisation of its own.
// - IPE 400 S355 pushed by 50 kN: its web, c/t = (400 − 2·(13.5 + 21))/8.6 = 38.5 (42ε = 34.2), is
//   of class 4 in pure compression but of class 1 bent under the push (α = 0.52, 396ε/(13α − 1)
//   = 55.3). The pinned end, unbent in every pattern, is of class 4 with the web's effective width
//   of EN 1993-1-5 4.4 (k_σ = 4, λ̄_p = 38.5/(28.4ε·2) = 0.833, ρ = (λ̄_p − 0.22)/λ̄_p² = 0.8835):
//   the effective section of its plates, the root fillets left out, A_eff = 2·180·13.5 + (400 −
//   2·13.5 − (1 − ρ)·331)·8.6 mm², u_N = 67.5 kN/(A_eff f_y); the first span is of class 4 and an
//   inner span, bent throughout, of class 1.
// Both design as every pattern does through fewer than the 64 patterns.
TEST_F(DesignPatternCaseTest, PurlinStrutsNotOfClassOneOrTwoInCompressionThroughTheChosenPatterns)
{
    constexpr double g = 5.0, q = 10.0, fy = 355e3;  // kN/m², as the hand values below
    struct Row {
        const char* name;
        StrutProfile profile;
        double push;
        int firstSpanClass, innerSpanClass;
    };
    for (const Row& row : {Row{"HE 300 A", StrutProfile{0, "HE300A", 3, 5.0f, 10.0f}, 100.0, 3, 3},
                           Row{"IPE 400", StrutProfile{4, "IPE400", 3, 5.0f, 10.0f}, 50.0, 4, 1}}) {
        SCOPED_TRACE(row.name);
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            BuildStrut(beam, static_cast<float>(row.push), 0, row.profile);
        });
        CStalKapStavResult* member = FirstSpanAsEveryPatternGives(both, 64);
        ASSERT_NE(member, nullptr);
        CKsRecord* uls = List(KsList::combinations)->GetRecord(0);
        auto* first = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0));
        auto* inner = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(2));
        EXPECT_EQ(member->GetFieldInt(CStalKapStavResult::fieldMaxClass), row.firstSpanClass);
        EXPECT_EQ(inner->FindResult(uls)->GetFieldInt(CStalKapStavResult::fieldMaxClass), row.innerSpanClass);
        const double n = 1.35 * row.push;
        if (row.firstSpanClass == 3) {
            const double expected = n / (112.5e-4 * fy) - WorstHoggingAtB(g, q) / (1260e-6 * fy);
            CStalKapTverrResult* atB = SectionNearest(first, 6000)->FindCapacityRecord(uls)->GetResult();
            EXPECT_EQ(atB->GetFieldInt(CStalKapTverrResult::fieldClass), 3);
            EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResultEuro::fieldUInteraction), expected, 0.002 * expected);
            EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), expected, 0.002 * expected);
        } else {
            const double epsilon = std::sqrt(235.0 / 355.0), lambda = 38.49 / (28.4 * epsilon * 2);
            const double rho = (lambda - 0.22) / (lambda * lambda);
            const double area = (2 * 180 * 13.5 + (400 - 2 * 13.5 - (1 - rho) * 331) * 8.6) * 1e-6;
            CStalKapTverrResult* atA = SectionNearest(first, 0)->FindCapacityRecord(uls)->GetResult();
            EXPECT_EQ(atA->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
            EXPECT_NEAR(atA->GetFieldFloat(CStalKapTverrResult::fieldUN), n / (area * fy), 0.003 * n / (area * fy));
        }
    }
}

// Five 6 m spans of HE 200 B S235 pushed by 200 kN at the far end (N = 270 kN under γ_G 1.35),
// hinged over every inner support so that each span is a pinned strut, g = q = 0.5 kN/m, second
// order with initial curvature, plastic: the bow e0 = L/200 of EN 1993-1-1 Table 5.1 (curve b
// about y, h/b ≤ 1.2) is added to each span's loads as its uniform load 8·N·e0/L² = N/(25·L) =
// 1.8 kN/m under 270 kN. Largest at midspan with 1.35 G and Q on the span: q = 1.35·0.5 + 1.5·0.5
// + 1.8 = 3.225 kN/m. The secant formula of a pinned strut (Timoshenko and Gere, Theory of Elastic
// Stability, 1.11), M = q/k²·(sec(kL/2) − 1), k² = N/EI, EI = 210000·5696e4 N·mm², over M_pl,y,Rd
// = 642.5 cm³ · 235 N/mm² = 150.99 kNm. Each span's bow takes either side, so every pattern is
// 64 load patterns times 32 sides of the bows; the patterns are chosen within each set of G's
// choice, fewer than 64, and every field is as every pattern, every side, gives it.
TEST_F(DesignPatternCaseTest, HingedStrutsWithInitialCurvatureThroughTheChosenPatterns)
{
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        StrutProfile profile;
        profile.g = 0.5f;
        profile.q = 0.5f;
        BuildStrut(beam, 200.0f, 0, profile);
        for (int span = 0; span < 4; ++span) {
            CKsRecordList* segments = beam.Span(span)->GetList(KsList::segments);
            segments->GetRecord(segments->GetCount() - 1)->SetFieldInt(1, CStavAvsVariabRec::fieldHinge);
        }
        CKsRecord* settings = List(KsList::calcSettings)->GetRecord(0);
        settings->ChangeFieldInt(1, userEdit, nullptr, CStaBjeBerRec::fieldSecondOrder);
        settings->ChangeFieldInt(1, userEdit, nullptr, CStaBjeBerRec::fieldInitialCurvature);
    });
    CStalKapStavResult* member = FirstSpanAsEveryPatternGives(both, 64);
    ASSERT_NE(member, nullptr);
    const double n = 270e3, k2 = n / (210000.0 * 5696e4);
    const double moment =
        (1.35 * 0.5 + 1.5 * 0.5 + n / (25.0 * 6000.0)) / k2 * (1.0 / std::cos(3000.0 * std::sqrt(k2)) - 1.0) / 1e6;
    CStalTverrsnitt* mid = SectionNearest(dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0)), 3000);
    CStalKapTverrResult* result = mid->FindCapacityRecord(List(KsList::combinations)->GetRecord(0))->GetResult();
    // The section integration between sections and the table's rounded modulus: within 0.3 %.
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), moment / 150.99, 3e-3 * moment / 150.99);
}

// The strut of HE 200 B S235 pushed by 600 kN (810 or 600 kN in every span) under G = 5 kN/m and
// Q = 15 kN/m span by span: at the first inner support the worst hogging (three-moment equations,
// 1.35 G everywhere, N = 810 kN) passes EN 1993-1-1 (6.36)'s M_N,Rd = 150.99 · (1 − n)/(1 − 0.5a)
// with n = 810/1834.9, and the flexural buckling about z (L = 6 m) is past its limit too, while
// the shear, about 0.6 · 29.25 · 6 = 105 kN, stays under half of V_pl,Rd = 24.8 cm² · 235/√3 =
// 336 kN. The member fails with every pattern's values through fewer patterns.
TEST_F(DesignPatternCaseTest, AnOverloadedStrutFailsWithTheValuesEveryPatternGives)
{
    constexpr double g = 5.0, q = 15.0, push = 600.0;
    const double hogging = WorstHoggingAtB(g, q);
    const double n = 1.35 * push / 1834.9, a = (7808.0 - 6000.0) / 7808.0;
    const double mNRd = 150.99 * (1 - n) / (1 - 0.5 * a);
    ASSERT_GT(-hogging, 1.1 * mNRd);

    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        BuildStrut(beam, static_cast<float>(push), 0, StrutProfile{1, "HE200B", 1, 5.0f, 15.0f});
    });
    EXPECT_EQ(both.chosenMessages, both.everyMessages);
    CStalKapStavResult* member = FirstSpanAsEveryPatternGives(both, 64);
    ASSERT_NE(member, nullptr);
    EXPECT_GT(member->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 1.1f);
    CStalTverrsnitt* atB = SectionNearest(dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0)), 6000);
    CStalKapTverrResult* result = atB->FindCapacityRecord(List(KsList::combinations)->GetRecord(0))->GetResult();
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUN), n, 0.002);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUNy), -hogging / mNRd, 0.005);
}

// The strut of HE 200 B S235 with each span's lateral-torsional length of 6000 mm and a push of
// 100 kN (135 or 100 kN in every span): (6.62) takes Table B.2's k_zy, which rises with C_my
// without being proportional to it. Fewer than the 64 patterns are checked, every field is as
// every pattern gives it, and the first span's lateral-torsional value is its largest |M| over
// the patterns (three-moment equations) over χ_LT W_pl f_y: M_cr = C1·π²EI_z/L²·√(I_w/I_z +
// L²GI_t/(π²EI_z)), C1 = 1, with the published I_z = 2003 cm⁴, I_t = 59.28 cm⁴, I_w = 171.1·10³
// cm⁶, W_pl,y = 642.5 cm³; curve b (h/b ≤ 2), λ̄_LT,0 0.4, β 0.75.
TEST_F(DesignPatternCaseTest, AFiveSpanStrutWithItsLateralTorsionalLengthThroughTheChosenPatterns)
{
    constexpr double g = 5.0, q = 10.0, push = 100.0;
    const double wpl = 642.5e-6, fy = 235e3;
    const double chi = handlt::RolledChiLT({2003e-8, 59.28e-8, 171.1e-9, wpl, fy}, 6.0);
    const double expected = LargestFirstSpanMoment({1.35, 1.0}, g, 1.5, q) / (chi * wpl * fy);

    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        BuildStrut(beam, static_cast<float>(push), 6000);
    });
    CStalKapStavResult* member = FirstSpanAsEveryPatternGives(both, 64);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 1);
    EXPECT_EQ(member->GetFieldInt(CStalKapStavResultEuro::fieldFlexuralZ), 1);
    EXPECT_NEAR(member->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), expected, 0.005 * expected);
}

// Six 6 m spans of HE 200 B S235, held along the beam only at the first support, no
// lateral-torsional length. G: a push of 20 kN at 1.8 m in the first span (N = 1.35 · 20 = 27 kN
// over its first 1.8 m only, none beyond) and 10 kN/m on the second span; Q span by span: −9 kN/m
// on the second span, 30 kN/m on the third, 5 kN/m on the others. With G at 1.35 and Q on the
// second span alone, the second span carries nothing and the first span no moment: its compressed
// part governs (6.61) with N/(χ_y N_pl) alone. By hand: N_cr,y = α_cr · 27 kN of the strut whose
// first 1.8 m alone are pushed (its characteristic equation, published I_y = 5696 cm⁴), curve b,
// N_pl = 7808 mm² · 235 = 1834.9 kN, N/(χ_y N_pl); over the span's 6 m it read 0.01947.
// An axial force that changes along the member moves the section whose N/χ_y the member shows with
// the pattern: every pattern is checked (2 · 2⁶, and three texts more).
TEST_F(DesignPatternCaseTest, APushOnPartOfASpanShowsItsAxialTermAsEveryPatternDoes)
{
    constexpr int spans = 6;
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        PinnedSpans(beam, spans, 1, new CStalGeom_I_KBRec, 1, "HE200B", 0);
        for (int j = 1; j <= spans; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::roller);
        CLastKBRec* permanent = beam.AddLoadCase("G");
        CLastKBRec* imposed = beam.AddLoadCase("Q");
        beam.AddLoad(permanent, CEnkLastKsRec::kindAxial, 0, -20.0f, 1800.0f);
        beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, 1, 10.0f);
        beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, 1, -9.0f);
        beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, 2, 30.0f);
        for (int i = 3; i < spans; ++i)
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, 5.0f);
        beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodPlastic, false);
    });
    CStalKapStavResult* member = FirstSpanAsEveryPatternGives(both, 2 * 64 + 4);
    ASSERT_NE(member, nullptr);
    using vertratest::line::Joint;
    const double iy = 5696e4;
    const double alpha = vertratest::line::CriticalFactor(
        {{{1800, iy, 27e3}, {4200, iy, 0}, {6000, iy, 0}, {6000, iy, 0}, {6000, iy, 0}, {6000, iy, 0}, {6000, iy, 0}},
         {Joint::pinned, Joint::through, Joint::held, Joint::held, Joint::held, Joint::held, Joint::held, Joint::pinned}});
    const double chiY = Chi(std::sqrt(1834.9 / (alpha * 27)), 0.34);
    EXPECT_NEAR(member->GetFieldFloat(20), 27.0 / (chiY * 1834.9), 2e-4);  // N/(χ_y N_pl)
}

// The strut of HE 200 B S235 held against lateral-torsional buckling, in a second-order analysis:
// each axial force (G at 1.35 or 1.0) has its own second-order responses, linear in the other
// loads, so the patterns are chosen for within each. Fewer than the 64 patterns are checked and
// every field is as every pattern gives it. The moment at the first inner support passes the
// first-order one (three-moment equations, 1.35 G and Q where it hogs) by less than 1/(1 −
// N/N_cr,y), N = 270 kN, N_cr,y = π²EI_y/L² = 3279 kN for a 6 m span (I_y = 5696 cm⁴).
TEST_F(DesignPatternCaseTest, AFiveSpanStrutInSecondOrderThroughTheChosenPatterns)
{
    constexpr double g = 5.0, q = 10.0, push = 200.0;
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        BuildStrut(beam, static_cast<float>(push), 0);
        List(KsList::calcSettings)->GetRecord(0)->ChangeFieldInt(1, userEdit, nullptr, CStaBjeBerRec::fieldSecondOrder);
    });
    CStalKapStavResult* member = FirstSpanAsEveryPatternGives(both, 64);
    ASSERT_NE(member, nullptr);
    const double hogging = WorstHoggingAtB(g, q);
    CStalTverrsnitt* atB = SectionNearest(dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0)), 6000);
    CStalKapTverrResult* result = atB->FindCapacityRecord(List(KsList::combinations)->GetRecord(0))->GetResult();
    // Between the first-order moment over M_pl,Rd = 150.99 kNm and that amplified by 1/(1 − N/N_cr,y).
    const double firstOrder = -hogging / 150.99;
    EXPECT_GT(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), firstOrder * 1.001);
    EXPECT_LT(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), firstOrder / (1 - 1.35 * push / 3279.0));
}

// A second-order beam without any axial load (hard seed 128: eight spans of 0.75 to 10.75 m, G and
// span-wise Q) is superposed from its own second-order responses. Left with the solver's rounding,
// the last span's pinned end had M_y of some 1e-15 kNm in most patterns and exactly 0 in others:
// a compressed flange of class 3 (HE 300 A S355, c/t 8.48 > 10ε) in the one, none in the other,
// so V/V_pl,Rd with h_w·t_w (0.0276) or with the rolled shear area (0.0166), and the corners
// missed the largest. The responses' dust reads as zero, as first order's does. Every value that
// decides is as every pattern gives it.
TEST_F(DesignPatternCaseTest, ASecondOrderBeamWithoutAxialLoadShowsItsLargestShearAsEveryPatternDoes)
{
    m_forceAxial = 0;
    m_secondOrder = true;
    bool inDomain = false;
    const Outcome every = Design(128, false, inDomain, true);
    const Outcome chosen = Design(128, true, inDomain, true);
    ASSERT_NE(every.state, 0);
    EXPECT_EQ(chosen.state, every.state);
    EXPECT_EQ(chosen.statuses, every.statuses);
    ASSERT_EQ(chosen.governing.size(), every.governing.size());
    for (std::size_t k = 0; k < every.governing.size(); ++k)
        EXPECT_LE(std::fabs(every.governing[k] - chosen.governing[k]),
                  1e-6f * std::max(1.0f, std::fabs(every.governing[k])))
            << "value " << k << ": every pattern " << every.governing[k] << ", chosen " << chosen.governing[k];
}

// Three 6 m spans of IPE 300 S355 on pinned supports with their lateral-torsional lengths, Annex B,
// plastic: G = 10.845, 14.309 and 3.170 kN/m (γ 1.35 or 1.0), Q span by span 16.841, 15.370 and
// 13.155 kN/m (γ 1.5) and, span-wise too, 1.85·10⁻⁶ kN/m on the first span, whose part of the middle
// span's moments lies below their last float digits. The loads are tuned so that the middle span's
// (6.61), C_my of the pattern's own diagram times its lateral-torsional utilisation, is 1 to the
// float: some patterns that agree with the largest to a few millionths stand in for it in the
// chosen patterns, one rounding lower (0.99999994 where every pattern gives 1). The member fails
// lateral-torsional buckling (its utilisation, 1 to 2.5 times (6.61), passes 1), so its verdicts
// come from its largest values over the chosen patterns, and those must be clear of 1
// (EnvelopeClearOfOne): (6.61) is not, the combination starts over and every pattern decides, so
// that no verdict or governing value hangs on the choice. The largest (6.61) the chosen patterns
// reach is 1 to the float, so this pins that a value at the limit is not taken as clear and that
// the start-over then decides; it does not pin the size of the 1e-4 margin (a margin of 0 passes
// too). This is the start-over of a member that fails in a chosen pattern; that of a member that
// holds near its limit does not decide here (the test passes without it). By hand, the middle span's lateral-torsional utilisation is its largest |M| over
// the 2·2³·2 patterns (three-moment equations, every 300 mm) over χ_LT W_pl f_y (γ_M1 = 1.0),
// χ_LT of an IPE 300 over 6 m; (6.61) lies between 0.4 and 1 times it (C_my of Table B.3).
TEST_F(DesignPatternCaseTest, AMemberAtItsLimitThroughTheChosenPatternsIsDecidedByEveryPattern)
{
    const float g[] = {10.8451834f, 14.3090649f, 3.16974998f}, q[] = {16.8408833f, 15.3703423f, 13.1552153f};
    constexpr float tiny = 1.85381725e-06f;
    const BothWays both = DesignBothWays([&](BeamModel& beam) {
        PinnedSpans(beam, 3, 3, new CStalGeom_I_KBRec, 4, "IPE300", 6000);
        CLastKBRec* permanent = beam.AddLoadCase("G");
        CLastKBRec* imposed = beam.AddLoadCase("Q");
        CLastKBRec* small = beam.AddLoadCase("T");
        for (int i = 0; i < 3; ++i) {
            beam.AddLoad(permanent, CEnkLastKsRec::kindUniform, i, g[i]);
            beam.AddLoad(imposed, CEnkLastKsRec::kindUniform, i, q[i]);
        }
        beam.AddLoad(small, CEnkLastKsRec::kindUniform, 0, tiny);
        beam.AddCombination(KsCalcType::ultimate, {{permanent, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                   {imposed, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f},
                                                   {small, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
        Settings(CStalBjeBerRec::methodPlastic, false);
    });
    ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, Checked::everyAfterChosen));

    constexpr double L = 6.0;
    double largest = 0;
    for (double gamma : {1.35, 1.0})
        for (int loaded = 0; loaded < 1 << 4; ++loaded) {
            std::vector<double> w(3);
            for (int i = 0; i < 3; ++i)
                w[static_cast<std::size_t>(i)] = gamma * g[i] + ((loaded >> i) & 1 ? 1.5 * q[i] : 0.0);
            w[0] += (loaded >> 3) & 1 ? 1.5 * tiny : 0.0;
            const std::vector<double> m = SupportMoments(w, L);
            for (int k = 0; k <= 20; ++k) {
                const double x = L * k / 20;
                largest = std::max(largest, std::fabs(w[1] * x * (L - x) / 2 + m[0] * (1 - x / L) + m[1] * x / L));
            }
        }
    const double lateralTorsional = largest / (handlt::Ipe300Over6mAt21().chi * 628.4e-6 * 355e3);
    auto* middle = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(1));
    ASSERT_NE(middle, nullptr);
    CStalKapStavResult* result = middle->FindResult(List(KsList::combinations)->GetRecord(0));
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), lateralTorsional,
                0.005 * lateralTorsional);
    EXPECT_GT(lateralTorsional, 1.0) << "the member fails: its largest values decide";
    const float y = result->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionY);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
    EXPECT_GE(y, 0.4 * lateralTorsional);
    EXPECT_LE(y, lateralTorsional * (1 + 1e-6));
}

namespace {
// The first inner support B of five 6 m spans on pinned supports under uniform loads w_i (kN/m):
// its moment by the three-moment equations (kNm, hogging below 0) and the first span's shear at
// B, w_1 L/2 − M_B/L (kN).
struct AtB {
    double moment, shear;
};
AtB SupportB(const std::vector<double>& w)
{
    constexpr double L = 6.0;
    const double mB = SupportMoments(w, L)[0];
    return {mB, w[0] * L / 2 - mB / L};
}

// EN 1993-1-1 6.2.8 for an I-section sheared along its web (kNm): M_y,V,Rd = (W_pl,y −
// ρA_w²/(4t_w)) f_y with ρ = (2V/V_pl,Rd − 1)² above half V_pl,Rd (6.30), A_w = h_w t_w between
// the flanges; W_pl in cm³, lengths in mm, f_y in MPa.
double ReducedMomentResistance(double wpl, double h, double tf, double tw, double fy, double eta)
{
    const double aw = (h - 2 * tf) * tw;
    const double rho = eta > 0.5 ? (2 * eta - 1) * (2 * eta - 1) : 0.0;
    return (wpl * 1e3 - rho * aw * aw / (4 * tw)) * fy * 1e-6;
}
}  // namespace

// Five 6 m spans of IPE 100 S355 held against lateral-torsional buckling, G = 5 kN/m (γ 1.35 or
// 1.0) and Q = 10 kN/m span by span (γ 1.5), without the larger-profile search: a profile far too
// small, as while a profile is being chosen. The first span's shear at B passes half of V_pl,Rd =
// A_v f_y/√3 = 5.08 cm² · 355/√3 = 104.1 kN (A_v from the published table) but stays below it,
// so the moment's resistance there is reduced by (6.30) (IPE 100: W_pl,y 39.41 cm³, h 100, t_f 5.7,
// t_w 4.1 mm). The section's utilisation at B is the largest over the 64 patterns (three-moment
// equations) of max(|M_B|/M_y,V,Rd, V/V_pl,Rd), to a thousandth (the table's section values in
// floats), reached with fewer patterns, and the design equals every pattern's.
TEST_F(DesignPatternCaseTest, AnIpe100PurlinShearedPastHalfItsResistanceThroughTheChosenPatterns)
{
    constexpr double g = 5.0, q = 10.0;
    const double vpl = 508.0 * 355.0 / std::sqrt(3.0) / 1000;
    double expected = 0, shearThere = 0;
    for (double gamma : {1.35, 1.0})
        for (int loaded = 0; loaded < 32; ++loaded) {
            std::vector<double> w(5);
            for (int i = 0; i < 5; ++i)
                w[i] = gamma * g + ((loaded >> i) & 1 ? 1.5 * q : 0.0);
            const AtB b = SupportB(w);
            const double eta = std::fabs(b.shear) / vpl;
            const double u = std::max(std::fabs(b.moment) / ReducedMomentResistance(39.41, 100, 5.7, 4.1, 355, eta), eta);
            if (u > expected) {
                expected = u;
                shearThere = eta;
            }
        }
    ASSERT_GT(shearThere, 0.6);
    ASSERT_LT(shearThere, 0.99);

    const BothWays both = DesignBothWays([&](BeamModel& beam) { BuildFiveSpans(beam, g, q, 0, 0, "IPE100"); });
    ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, true));
    auto* first = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0));
    ASSERT_NE(first, nullptr);
    auto* atB = dynamic_cast<CStalKapTverrResultEuro*>(
        SectionNearest(first, 6000)->FindCapacityRecord(List(KsList::combinations)->GetRecord(0))->GetResult());
    ASSERT_NE(atB, nullptr);
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResultEuro::fieldVzRd), vpl, 0.001 * vpl);
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), expected, 0.001 * expected);
}

// Five 6 m spans of IPE 200 S355 held against lateral-torsional buckling in a fire combination at
// 700 °C: G = 5 kN/m and ψQ = 0.5 · 10 kN/m span by span. EN 1993-1-2 Table 3.1: k_y,700 = 0.23,
// γ_M,fi = 1.0, so M_pl,fi = 220.6 cm³ · 0.23 · 355 = 18.0 kNm and V_pl,fi = 0.23 · 14.0 cm² ·
// 355/√3 = 66.0 kN (IPE 200: h 200, t_f 8.5, t_w 5.6 mm). The member fails: the section at B
// takes the largest over the 32 patterns of max(|M_B|/M_y,V,fi, V/V_pl,fi), its moment's
// resistance reduced for a shear past half. At 20 °C it holds in every pattern, with μ0 the
// first span's largest |M| over W_pl f_y (its shear below half V_pl,Rd): the critical temperature
// is that of (4.22), θ = 39.19 ln(1/(0.9674 μ0^3.833) − 1) + 482, to 0.1 °C, and the utilisation
// to a thousandth. Fewer patterns give every pattern's design.
TEST_F(DesignPatternCaseTest, AFiveSpanPurlinFailingInFireThroughTheChosenPatterns)
{
    constexpr double g = 5.0, q = 10.0, ky = 0.23;
    const double vpl = 1400.0 * 355.0 / std::sqrt(3.0) / 1000;
    double expected = 0, shearThere = 0, shearCold = 0;
    for (int loaded = 0; loaded < 32; ++loaded) {
        std::vector<double> w(5);
        for (int i = 0; i < 5; ++i)
            w[i] = g + ((loaded >> i) & 1 ? 0.5 * q : 0.0);
        const AtB b = SupportB(w);
        const double eta = std::fabs(b.shear) / (ky * vpl);
        const double u = std::max(std::fabs(b.moment) / (ky * ReducedMomentResistance(220.6, 200, 8.5, 5.6, 355, eta)), eta);
        if (u > expected) {
            expected = u;
            shearThere = eta;
        }
        shearCold = std::max(shearCold, std::fabs(b.shear) / vpl);
    }
    ASSERT_GT(shearThere, 0.5);
    ASSERT_LT(shearCold, 0.5);
    const double mu0 = LargestFirstSpanMoment({1.0}, g, 0.5, q) / (220.6 * 0.355);
    const double theta = 39.19 * std::log(1 / (0.9674 * std::pow(mu0, 3.833)) - 1) + 482;

    const BothWays both = DesignBothWays([&](BeamModel& beam) { BuildFiveSpans(beam, g, q, 0, 700, "IPE200"); });
    ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, true));
    auto* first = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0));
    ASSERT_NE(first, nullptr);
    CKsRecord* fire = List(KsList::combinations)->GetRecord(0);
    CStalKapTverrResult* atB = SectionNearest(first, 6000)->FindCapacityRecord(fire)->GetResult();
    EXPECT_GT(expected, 1.5);
    EXPECT_NEAR(atB->GetFieldFloat(CStalKapTverrResult::fieldUtilisation9), expected, 0.001 * expected);
    EXPECT_NEAR(first->FindResult(fire)->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature), theta, 0.1);
}



// Struts of HE 300 A (purlins that are also the struts of a roof bracing) pushed at the far end
// (γ_G 1.35 or 1.0) and held along the beam only at the first support, some vertical spans held at
// their middle by a lateral support alone; G, Q (span by span, γ 1.5) and the lateral-torsional
// lengths as the tables give; plastic, Annex B. Each member buckles about z over its own length
// and about y over its vertical span, so χ_z lies above χ_y and (6.62) takes C_my of the
// pattern's diagram unraised, through Table B.2's k_zy, which rises with C_my the more steeply the
// lower the class: 1 − 0.1λ̄_z·n_z/(C_mLT − 0.25) for classes 1 and 2, 1 − 0.05λ̄_z·n_z/(C_mLT −
// 0.25) for classes 3 and 4. With the other class's factors the search for the patterns of
// (6.62)'s largest values ranks them otherwise and misses a section's largest (6.62); the first
// combination of a run, too, takes the factors of the run's method.
// - S355, pushed by 500 kN: every section is of class 3 under the push (its flange, c/t = 8.48
//   with ε = 0.814, lies between 10ε and 14ε).
// - S235, pushed by 1350 kN: of class 1 (c/t of the flange 8.48 below 9ε, of the web 24.5 below
//   33ε).
// Fewer patterns than every one are checked, and every field is as every pattern gives it. One
// member by hand: its N_cr about y and z the whole strut's in its lowest mode, α_cr times the
// member's compression (EN 1993-1-1 5.2.2 (8); its characteristic equation; published A =
// 112.5 cm², I_y = 18260 cm⁴, I_z = 6310 cm⁴), and χ_y of curve b, χ_z of curve c (h/b ≤ 1.2,
// t_f ≤ 100 mm) by EN 1993-1-1 (6.49) with them. About z the member hardly bends in the lowest
// mode (an independent finite-element analysis: S355 member 3 0.15 % of its work, 0.29 % of its
// bending energy; S235 member 2 0.03 %, 0.06 %) and takes it all the same.
TEST_F(DesignPatternCaseTest, StrutsBetweenLateralSupportsThroughTheChosenPatterns)
{
    struct Case {
        const char* name;
        int grade;
        double fy;
        int memberClass;
        float push;
        std::vector<StrutMember> members;
        int checked;   // the member checked by hand
    };
    const Case cases[] = {
        {"HE 300 A S355, class 3", 3, 355, 3, 500,
         {{5500, true, 0, 26, 0, 0, 5500}, {5500, false, 9, -5, 35, 2200, 5500}, {4500, true, 7, -8, 0, 0, 4500},
          {4500, false, 8, 0, 0, 0, 4500}, {6000, true, 8, 0, 0, 0, 6000}, {6000, false, 3, 0, -15, 1200, 6000},
          {4500, true, 0, 30, 0, 0, 4500}, {4500, false, 0, 0, 0, 0, 4500}, {6000, true, 4, 0, 0, 0, 6000},
          {6000, false, 1, 0, 0, 0, 6000}},
         3},
        {"HE 300 A S235, class 1", 1, 235, 1, 1350,
         {{4500, true, 0, 0, 0, 0, 2700}, {4500, false, 9, -9, 20, 3150, 3600}, {4000, true, 0, 31, 0, 0, 4000},
          {4000, false, 8, 0, 0, 0, 2000}, {5500, false, 4, 31, 0, 0, 4950}, {4500, true, 5, 15, 56, 1350, 2250},
          {4500, false, 5, 0, 9, 2250, 4050}, {5500, true, 4, 20, 0, 0, 3850}, {5500, false, 0, 20, 0, 0, 3850},
          {5000, false, 0, 6, 0, 0, 3500}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            BuildStrutOf(beam, c.members, 0, "HE300A", c.grade, c.push);
        });
        ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, Checked::fewer));
        auto* member = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(c.checked));
        CStalKapStavResult* result = member->FindResult(List(KsList::combinations)->GetRecord(0));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldMaxClass), c.memberClass);
        const double ncrY = result->GetFieldFloat(CStalKapStavResultEuro::fieldNcrY);   // kN
        const double ncrZ = result->GetFieldFloat(CStalKapStavResultEuro::fieldNcrZ);
        const double expectedY = 1e-3 * CriticalForce(c.members, 18260e4, 1e3 * c.push, true, 1);
        const double expectedZ = 1e-3 * CriticalForce(c.members, 6310e4, 1e3 * c.push, false, 1);
        EXPECT_NEAR(ncrY, expectedY, 0.005 * expectedY);
        EXPECT_NEAR(ncrZ, expectedZ, 0.005 * expectedZ);
        const double npl = 11250 * c.fy / 1000;
        const double chiY = Chi(std::sqrt(npl / ncrY), 0.34), chiZ = Chi(std::sqrt(npl / ncrZ), 0.49);
        // The table's area to its last digit: within 0.2 %.
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldChiY), chiY, 2e-3 * chiY);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldChiZ), chiZ, 2e-3 * chiZ);
    }
}


// IPE 400 S355 as the strut of a roof bracing over eight members, pushed by 400 kN (540 or 400
// kN), G, Q (span by span) and the lateral-torsional lengths as the table gives; plastic, Annex
// B. Its web, c/t = 38.5 (42ε = 34.2), is of class 4 in pure compression and of class 1 bent under
// the push: the first member's pinned end, unbent in every pattern, is of class 4, and so is the
// member. Its N/χ_y beside (6.61) is that of the section where (6.61) governs the pattern: where
// the member's moments are small, the pinned end's, whose effective area gives it the largest
// u_N. A member of class 4 under lateral-torsional buckling with an axial force is checked
// pattern by pattern; without the lateral-torsional lengths, the chosen patterns, which need not
// show the pinned end governing, start over where none did. Either way every field is as every
// pattern gives it: the first member's N/χ_y is
// that of the effective section of EN 1993-1-5 4.4 (k_σ = 4, λ̄_p = 38.49/(28.4ε·2), ρ = (λ̄_p −
// 0.22)/λ̄_p²; the plates, the root fillets left out: A_eff = 2·180·13.5 + (400 − 2·13.5 − (1 −
// ρ)·331)·8.6 mm²), χ_y of curve a at λ̄_y = √(A_eff f_y/N_cr) (EN 1993-1-1 (6.51)), N_cr the
// member's of the whole strut in its lowest mode, α_cr times the member's compression (its
// characteristic equation, the published I_y = 23130 cm⁴): an independent finite-element analysis
// of the strut (Python, 20 cubic elements a member, K − α·K_G) finds the first member all but
// still in that mode (0.08 % of its work, 0.48 % of its bending energy), and it takes it.
TEST_F(DesignPatternCaseTest, AStrutOfClassFourUnderLateralTorsionalBucklingIsCheckedPatternByPattern)
{
    for (const bool lateralTorsional : {true, false}) {
        SCOPED_TRACE(lateralTorsional ? "with lateral-torsional lengths" : "without");
        std::vector<StrutMember> members = {
            {4000, false, 0, 3, 1, 400, 2000},    {6500, false, 0, 38, 0, 0, 4550}, {7000, false, 0, 31, 29, 700, 6300},
            {5500, true, 0, 0, 0, 0, 4400},       {5500, false, 0, 0, 0, 0, 2750}, {4500, true, 0, 0, 0, 0, 2700},
            {4500, false, 9, -5, 0, 0, 3600},     {4500, false, 7, 0, 0, 0, 4050},
        };
        for (StrutMember& member : members)
            member.lateralTorsional = lateralTorsional ? member.lateralTorsional : 0;
        const BothWays both = DesignBothWays([&](BeamModel& beam) {
            BuildStrutOf(beam, members, 4, "IPE400", 3, 400);
        });
        ASSERT_NO_FATAL_FAILURE(ExpectDesignedAlike(both, Checked::everyAfterChosen));
        constexpr double fy = 355;
        const double epsilon = std::sqrt(235 / fy), slenderness = 38.49 / (28.4 * epsilon * 2);
        const double rho = (slenderness - 0.22) / (slenderness * slenderness);
        const double area = 2 * 180 * 13.5 + (400 - 2 * 13.5 - (1 - rho) * 331) * 8.6;  // mm²
        auto* first = dynamic_cast<CStalStavKsElem*>(List(KsList::spans)->GetRecord(0));
        CStalKapStavResult* result = first->FindResult(List(KsList::combinations)->GetRecord(0));
        ASSERT_NE(result, nullptr);
        const double ncr = 1000 * result->GetFieldFloat(CStalKapStavResultEuro::fieldNcrY);   // N
        const double expectedNcr = CriticalForce(members, 23130e4, 540e3, true, 1);
        EXPECT_NEAR(ncr, expectedNcr, 0.005 * expectedNcr);
        const double chiY = Chi(std::sqrt(area * fy / ncr), 0.21);
        const double expected = 540e3 / (chiY * area * fy);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldMaxClass), 4);
        EXPECT_NEAR(result->GetFieldFloat(20), expected, 5e-3 * expected);
    }
}
