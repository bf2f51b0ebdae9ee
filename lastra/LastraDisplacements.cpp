// Displacements of the serviceability combinations by curvature integration: each span as a
// simply supported conjugate beam loaded by the curvature between its sections, a cantilever at a
// beam end turned about its support to meet the neighbouring span's slope there.

#include "LastraAnalysis.h"

#include "GenMatKsRec.h"
#include "KnuteOpplKBElem.h"
#include "AppAdministrator.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "LastraRecords.h"
#include "KsColInfo.h"
#include "KsRecordInfo.h"
#include "StavKsElem.h"
#include "StavStatikk.h"
#include "TGeomKsRec.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace lastra {

namespace {
constexpr int stateCount = 3;

CKsRecordList* childList(CKsRecord* record, int id)
{
    CKsRecordList** slot = record ? record->GetListRef(id) : nullptr;
    return slot ? *slot : nullptr;
}

template <class Op>
void forEach(CKsRecordList* list, Op op)
{
    for (int i = 0; list && i < list->GetCount(); ++i)
        op(list->GetRecord(i), i);
}

std::vector<CKsTverrElem*> sectionsOf(CStavKsElem* span)
{
    std::vector<CKsTverrElem*> out;
    forEach(childList(span, KsList::sections), [&](CKsRecord* r, int) {
        if (auto* s = dynamic_cast<CKsTverrElem*>(r))
            out.push_back(s);
    });
    return out;
}

std::vector<CKsRecord*> serviceabilityCombinations(CStatBjelkKsRec* root)
{
    std::vector<CKsRecord*> out;
    forEach(root->GetList(KsList::combinations), [&](CKsRecord* c, int) {
        if (KsCalcType::IsServiceability(KsModel::CombinationType(c)))
            out.push_back(c);
    });
    return out;
}

CTverrForskyKBRec* displacementOf(CKsTverrElem* section, CKsRecord* combination, bool make)
{
    CKsRecordList* list = childList(section, KsList::sectionDisplacement);
    CKsRecord* record = KsResultList::Find(list, combination);
    if (!record && make)
        record = KsResultList::Add(list, combination, -1);
    return dynamic_cast<CTverrForskyKBRec*>(record);
}

int codeOf(CKsRecord* node)
{
    auto* n = dynamic_cast<CKnuteOpplKBElem*>(node);
    return n ? n->GetSupportType() : 0;
}

bool isCantilever(CStavKsElem* span)
{
    return codeOf(span->GetFieldRecord(CStavKsElem::fieldStartNode)) == 0 ||
           codeOf(span->GetFieldRecord(CStavKsElem::fieldEndNode)) == 0;
}

std::vector<CKsRecord*> combinationsFor(CStavKsElem* span, CKsRecord* combination, bool all)
{
    if (!all)
        return combination ? std::vector<CKsRecord*>{combination} : std::vector<CKsRecord*>{};
    auto* root = dynamic_cast<CStatBjelkKsRec*>(KsModel::TekRoot(span));
    return root ? serviceabilityCombinations(root) : std::vector<CKsRecord*>{};
}

// A state's curvature at a section, κ = M/EI (1/mm), and its slope dκ/dx = −V/EI (1/mm²).
struct Curvature {
    double k = 0, slope = 0;
};

// ∫κ dx and ∫κ·x dx over the interval [x0, x1] (x from the span start). Between two sections the
// moment is the cubic of their moments and shears, exact for a uniform or linear load; an interval
// with a concentrated load on it, whose moment has a kink or a step, takes the straight line.
void intervalIntegrals(double x0, double x1, Curvature a, Curvature b, bool smooth, double& area, double& moment)
{
    const double h = x1 - x0;
    double local = 0;  // ∫κ·(x − x0) dx
    if (smooth) {
        area = h * ((a.k + b.k) / 2 + h * (a.slope - b.slope) / 12);
        local = h * h * (3 * a.k / 20 + 7 * b.k / 20 + h * (a.slope / 30 - b.slope / 20));
    } else {
        area = h * (a.k + b.k) / 2;
        local = h * h * (a.k / 6 + b.k / 3);
    }
    moment = x0 * area + local;
}

// One span for one serviceability combination: the conjugate beam loaded by the curvature of
// each state between the sections, whose moment at a section is the displacement there. The
// load of an interval acts on a section outside it as its resultant at its centroid, so the
// displacements at the sections are those of the moment line between them.
bool integrateSpan(CStavKsElem* span, CKsRecord* combination, CStatikkStavKB::BetweenSections& between)
{
    auto* material = dynamic_cast<CGenMatKsRec*>(span->GetFieldRecord(CStavKsElem::fieldMaterial));
    if (!material)
        return false;
    const float E = material->GetModulus();
    const float L = span->GetFieldFloat(CStavKsElem::fieldLength);
    const bool cantilever = isCantilever(span);
    const std::vector<CKsTverrElem*> sections = sectionsOf(span);
    std::vector<CTverrForskyKBRec*> D;
    // The moment field of each state and the shear of that state in the next field: state 1 the
    // largest stored moment on an interior span, state 2 the favourable part, state 3 the
    // smallest; a cantilever's states 1 and 3 the other way round.
    const int momentField[stateCount] = {
        cantilever ? CTKombKBSnittRec::fieldMinMoment : CTKombKBSnittRec::fieldMaxMoment,
        CTKombKBSnittRec::fieldFavourableMoment,
        cantilever ? CTKombKBSnittRec::fieldMaxMoment : CTKombKBSnittRec::fieldMinMoment,
    };
    std::vector<std::array<Curvature, stateCount>> kappa;
    for (CKsTverrElem* section : sections) {
        CTverrForskyKBRec* record = displacementOf(section, combination, true);
        auto* forces = dynamic_cast<CTKombSnittRec*>(
            KsResultList::Find(childList(section, KsList::sectionCombination), combination));
        CKsRecord* geometry = section->GetFieldRecord(CKsTverrElem::fieldGeometry);
        if (!geometry)
            geometry = span->GetGeometryAt(section->GetPosition(), false);
        if (!record || !forces || !geometry)
            return false;
        record->Reset();
        const float EI = E * geometry->GetFieldFloat(CTGeomKsRec::fieldI);
        record->ComputeCurvatures(EI, forces->GetFieldFloat(CTKombKBSnittRec::fieldMaxMoment),
                                  forces->GetFieldFloat(CTKombKBSnittRec::fieldMinMoment),
                                  forces->GetFieldFloat(CTKombKBSnittRec::fieldFavourableMoment), cantilever);
        D.push_back(record);
        // M in kNm and V in kN: κ = 10⁶·M/EI, dκ/dx = −10³·V/EI (dM/dx = −V).
        const double ei = static_cast<double>(E) * geometry->GetFieldFloat(CTGeomKsRec::fieldI);
        std::array<Curvature, stateCount> k;
        for (int s = 0; s < stateCount; ++s)
            k[static_cast<std::size_t>(s)] = {1e6 * forces->GetFieldFloat(momentField[s]) / ei,
                                              -1e3 * forces->GetFieldFloat(momentField[s] + 1) / ei};
        kappa.push_back(k);
    }
    if (D.empty())
        return true;
    for (int s = 1; s <= stateCount; ++s) {
        double RL = 0, RR = 0;
        std::vector<double> w(D.size(), 0.0), areas;
        std::vector<bool> smoothness;
        for (std::size_t p = 0; p + 1 < D.size(); ++p) {
            const double xp = sections[p]->GetPosition(), xq = sections[p + 1]->GetPosition();
            // A load exactly at a section counts for both intervals beside it.
            const bool smooth = span->IsSmoothBetween(static_cast<float>(xp) + 0.01f, static_cast<float>(xq) - 0.01f) &&
                                span->IsSmoothBetween(static_cast<float>(xp), static_cast<float>(xp)) &&
                                span->IsSmoothBetween(static_cast<float>(xq), static_cast<float>(xq));
            smoothness.push_back(smooth);
            double area = 0, moment = 0;
            intervalIntegrals(xp, xq, kappa[p][static_cast<std::size_t>(s - 1)],
                              kappa[p + 1][static_cast<std::size_t>(s - 1)], smooth, area, moment);
            // The conjugate beam's reactions from this interval: left (A·L − S)/L, right S/L.
            const double sL = (area * L - moment) / L, sR = moment / L;
            areas.push_back(area);
            RL += sL;
            RR += sR;
            for (std::size_t r = 0; r < D.size(); ++r) {
                const double x = sections[r]->GetPosition();
                w[r] += x <= xp ? x * sL : x >= xq ? (L - x) * sR : 0.0;
            }
        }
        for (std::size_t r = 0; r < D.size(); ++r)
            D[r]->AddByType(static_cast<float>(w[r]), s);
        D.front()->AddByType(static_cast<float>(RL), -s);
        D.back()->AddByType(static_cast<float>(RR), -s);
        if (cantilever)
            continue;
        // Between two sections the deflection line is the quintic of the deflections, slopes
        // (w' = R_L − ∫κ, the conjugate shear) and w'' = −κ at its ends, exact for a uniform or
        // linear load; an interval with a concentrated load on it is left to its sections.
        double slope = RL;
        std::vector<double> slopes;
        for (std::size_t r = 0; r < D.size(); ++r) {
            slopes.push_back(slope);
            if (r < areas.size())
                slope -= areas[r];
        }
        const std::size_t k = static_cast<std::size_t>(s - 1);
        for (std::size_t p = 0; p + 1 < D.size(); ++p) {
            if (!smoothness[p])
                continue;
            const double h = sections[p + 1]->GetPosition() - sections[p]->GetPosition();
            for (bool largest : {false, true}) {
                double at = 0, value = 0;
                if (!DeflectionExtremeBetween(h, w[p], slopes[p], -kappa[p][k].k, w[p + 1], slopes[p + 1],
                                              -kappa[p + 1][k].k, largest, at, value))
                    continue;
                if (largest)
                    between.greatest[k] = std::max(between.greatest[k], static_cast<float>(value));
                else
                    between.least[k] = std::min(between.least[k], static_cast<float>(value));
            }
        }
    }
    return true;
}

// Side 1: the span as the first of the beam, 0 as the last. A supported end has nothing to
// correct, which is no failure.
bool correctCantilever(CStavKsElem* span, int side, CKsRecord* combination)
{
    auto* root = dynamic_cast<CStatBjelkKsRec*>(KsModel::TekRoot(span));
    if (!root)
        return false;
    const int startCode = codeOf(span->GetFieldRecord(CStavKsElem::fieldStartNode));
    const int endCode = codeOf(span->GetFieldRecord(CStavKsElem::fieldEndNode));
    const bool left = side == 1;
    if ((left && startCode != 0) || (!left && endCode != 0))
        return true;
    CKsRecordList* spans = root->GetList(KsList::spans);
    const int index = spans->IndexOf(span);
    auto* neighbour = dynamic_cast<CStavKsElem*>(
        left ? (index + 1 < spans->GetCount() ? spans->GetRecord(index + 1) : nullptr)
             : (index > 0 ? spans->GetRecord(index - 1) : nullptr));
    const std::vector<CKsTverrElem*> sections = sectionsOf(span);
    if (sections.empty())
        return false;
    CTverrForskyKBRec* P = displacementOf(left ? sections.back() : sections.front(), combination, false);
    CTverrForskyKBRec* G = nullptr;
    if (neighbour) {
        const std::vector<CKsTverrElem*> next = sectionsOf(neighbour);
        if (!next.empty())
            G = displacementOf(left ? next.front() : next.back(), combination, false);
    }
    if (!P)
        return false;
    const float L = span->GetFieldFloat(CStavKsElem::fieldLength);
    for (int j = 1; j <= stateCount; ++j) {
        const float b = G ? -G->ReadByType(-j, 1) : 0.0f;
        const float m = P->ReadByType(-j, 0);
        for (CKsTverrElem* section : sections) {
            CTverrForskyKBRec* record = displacementOf(section, combination, false);
            const float t = section->GetPosition();
            if (record)
                record->AddByType((b - m) * (left ? L - t : t), j);
        }
    }
    return true;
}

// The span's displacement summaries: its extremes first in list 145, then one per serviceability
// combination, each with what lies between its sections; every section's extremes.
bool buildSummaries(CStavKsElem* span, const std::vector<CKsRecord*>& combinations,
                    const std::function<const CStatikkStavKB::BetweenSections*(CKsRecord*)>& between)
{
    CKsRecordList* list = childList(span, KsList::spanDisplacement);
    if (!list)
        return false;
    if (list->GetCount() == 0 || list->GetRecord(0)->GetFieldRecord(CKsResultRefRec::fieldSource))
        KsResultList::Add(list, nullptr, 0);
    auto* extremes = dynamic_cast<CForskyFeltKBRec*>(list->GetRecord(0));
    if (!extremes)
        return false;
    extremes->Reset();
    const std::vector<CKsTverrElem*> sections = sectionsOf(span);
    std::vector<CTverrForskyExtKBRec*> sectionExtremes;
    for (CKsTverrElem* section : sections) {
        CKsRecordList* own = childList(section, KsList::sectionDisplacementExtremes);
        if (own && own->GetCount() == 0)
            own->AddTail(nullptr);
        auto* e = own ? dynamic_cast<CTverrForskyExtKBRec*>(own->GetRecord(0)) : nullptr;
        if (!e)
            return false;
        e->Reset();
        sectionExtremes.push_back(e);
    }
    for (CKsRecord* combination : combinations) {
        CKsRecord* found = KsResultList::Find(list, combination);
        auto* summary = dynamic_cast<CForskyFeltKBRec*>(found ? found : KsResultList::Add(list, combination, -1));
        if (!summary)
            return false;
        summary->Reset();
        for (std::size_t i = 0; i < sections.size(); ++i) {
            CTverrForskyKBRec* q = displacementOf(sections[i], combination, false);
            if (!q)
                return false;
            summary->AddSection(*q);
            extremes->AddSection(*q);
            CTverrForskyExtKBRec* e = sectionExtremes[i];
            e->Set(1, std::max({e->Value(1), q->Value(1), q->Value(2)}));
            e->Set(2, std::min({e->Value(2), q->Value(1), q->Value(2)}));
        }
        if (const CStatikkStavKB::BetweenSections* b = between(combination))
            for (CForskyFeltKBRec* record : {summary, extremes})
                record->AddBetween(std::max(b->greatest[0], b->greatest[2]), b->least[1],
                                   std::min(b->least[0], b->least[2]));
    }
    return true;
}
}

// The statics member ----------------------------------------------------------------------------

KS_IMPLEMENT_SERIAL_FOR_PROGRAM(CStatikkStavKB, CStatikkStav, 510, programId)

void CStatikkStavKB::DescribeFields(CKsDataExchange* pDX)
{
    CStatikkStav::DescribeFields(pDX);
    AddFloatField(pDX, &m_fDistance, 0, KsField::hasDefault | KsField::userLower | KsField::userUpper, 0, "%.0f", 0.0f,
                  0.0f, 0.0f, -10000.0f, 10000.0f);
}

int CStatikkStavKB::CheckSpan(CStavKsElem* span)
{
    if (!span)
        return 0;
    if (!span->GetFieldRecord(CStavKsElem::fieldStartNode) || !span->GetFieldRecord(CStavKsElem::fieldEndNode))
        return msgMissingNode;
    if (!span->GetFieldRecord(CStavKsElem::fieldMaterial))
        return msgMissingMaterial;
    if (!span->GetGeometryAt(0.0f, false))
        return msgMissingGeometry;
    return 0;
}

bool CStatikkStavKB::ComputeStiffness(CStavKsElem* span, CKsRecordList* list, int flag, int& code)
{
    code = 0;
    if (flag == 0 || !span || !list)
        return false;
    if (list->GetCount() == 0)
        list->AddTail(nullptr);
    auto* stiffness = dynamic_cast<CKsKStivhetRec*>(list->GetRecord(0));
    auto* material = dynamic_cast<CGenMatKsRec*>(span->GetFieldRecord(CStavKsElem::fieldMaterial));
    CKsRecord* geometry = span->GetGeometryAt(0.0f, false);
    if (!stiffness || !material || !geometry)
        return false;
    code = stiffness->Compute(span->GetFieldFloat(CStavKsElem::fieldLength),
                              geometry->GetFieldFloat(CTGeomKsRec::fieldI), material->GetModulus());
    return code == 0;
}

bool CStatikkStavKB::IntegrateDisplacements(CStavKsElem* span, CKsRecord* combination, bool all)
{
    bool ok = true;
    for (auto it = m_between.begin(); it != m_between.end();)
        it = it->first.first == span ? m_between.erase(it) : std::next(it);
    for (CKsRecord* c : combinationsFor(span, combination, all))
        ok = integrateSpan(span, c, m_between[{span, c}]) && ok;
    return ok;
}

bool CStatikkStavKB::CorrectCantilever(CStavKsElem* span, int side, CKsRecord* combination, bool all)
{
    bool ok = true;
    for (CKsRecord* c : combinationsFor(span, combination, all))
        ok = correctCantilever(span, side, c) && ok;
    return ok;
}

bool CStatikkStavKB::BuildDisplacementSummaries(CStavKsElem* span, CKsRecord* combination, int mode)
{
    return buildSummaries(span, combinationsFor(span, combination, mode == 1), [&](CKsRecord* c) {
        const auto it = m_between.find({span, c});
        return it == m_between.end() ? nullptr : &it->second;
    });
}

CStatikkStavKB& StaticsOf(CStavKsElem* span)
{
    if (auto* own = dynamic_cast<CStatikkStavKB*>(span ? span->GetStatikkStav() : nullptr))
        return *own;
    // A span read with another program's statics member: the operations need none of its fields.
    static CStatikkStavKB shared;
    return shared;
}

bool BeamAnalysis::ComputeDisplacements(CStatBjelkKsRec* root)
{
    CKsRecordList* spans = root->GetList(KsList::spans);
    if (!spans)
        return false;
    bool ok = true;
    forEach(spans, [&](CKsRecord* r, int) {
        auto* span = dynamic_cast<CStavKsElem*>(r);
        ok = span && StaticsOf(span).IntegrateDisplacements(span, nullptr, true) && ok;
    });
    if (spans->GetCount() > 0) {
        auto* first = dynamic_cast<CStavKsElem*>(spans->GetRecord(0));
        auto* last = dynamic_cast<CStavKsElem*>(spans->GetRecord(spans->GetCount() - 1));
        ok = first && StaticsOf(first).CorrectCantilever(first, 1, nullptr, true) && ok;
        ok = last && StaticsOf(last).CorrectCantilever(last, 0, nullptr, true) && ok;
    }
    forEach(spans, [&](CKsRecord* r, int) {
        auto* span = dynamic_cast<CStavKsElem*>(r);
        ok = span && StaticsOf(span).BuildDisplacementSummaries(span, nullptr, 1) && ok;
    });
    return ok;
}

}  // namespace lastra
