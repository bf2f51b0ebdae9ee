#pragma once

// What a statics run holds for its load patterns: the solver's model, its factors and flags, the
// load copy with the records it fills, the combination's records they are enveloped into, and
// the unit responses that first order superposes. Private to the run (StatBjelkAnalysis.cpp and
// PatternEnvelope.cpp).

#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KsAnalysisCopies.h"
#include "KsRecordList.h"
#include "KsSystemSolver.h"
#include "LastKopiKBRec.h"
#include "PatternSuperposition.h"
#include "StatikkStavKB.h"
#include "TverrsnittKopiKBElem.h"

#include <functional>
#include <unordered_map>
#include <vector>

class CKombKopiKBRec;
class CStatBjelkKsRec;

// The records of one section copy that a pattern reads, and the combination's envelopes they
// are collected into: plain values, handed to the model section's records once the combination's
// patterns are through (the copies make no combination records).
struct SectionBinding {
    CTverrsnittKopiKBElem* section = nullptr;
    float position = 0;  // mm from the element start
    CTLastKBSnittRec* loadForces = nullptr;
    CTverrKopiForskyLastRec* loadDisplacement = nullptr;
    KsSectionForceEnvelope forces;
    KsSectionDisplacementEnvelope displacement;  // serviceability combinations only
};

struct NodeBinding {
    CKnutLForskyKBRec* loadDisplacement = nullptr;
    COpplLKreftKBRec* loadSupportForces = nullptr;
    KsNodeDisplacementEnvelope displacement;
    KsSupportForceEnvelope supportForces;
};

// A load case's loads (or its loads on one span) placed on the elements once per run, in the
// run's stock load copy, and scaled in place for each pattern.
struct KsPlacedGroup {
    const CKsRecord* loadCase = nullptr;
    const CKsRecord* span = nullptr;  // null: the whole case
    int occurrence = 0;               // a second entry of the same case in one combination
    std::vector<KsPlacedPart> parts;  // in the order AddScaledLoads appends them
    std::vector<std::size_t> elements;  // per part, its element's index
    bool axial = false;               // the loads include an axial one (whether placed or not)
    float applied = 1.0f;             // the factor the parts hold now
};

struct KsBeamRun {
    // Result items of the unit responses: per section the load copy's section forces (fields 1 to
    // 8) and displacements (fields 2 to 9); per node its displacements (fields 1 to 5) and support
    // forces (fields 1 to 8). Sections first, then nodes.
    static constexpr std::size_t sectionItems = 16;
    static constexpr std::size_t nodeItems = 13;
    // A factor below this in magnitude places no loads (as AddScaledLoads).
    static constexpr float smallestFactor = 1e-19f;
    KsUnitResponses units;
    bool emptyPatternSolved = false;
    bool superposing = false;                     // the combination's patterns are superposed
    const KsPatternSpace* patternSpace = nullptr;  // while a hook sees the patterns
    const KsPatternChoice* pattern = nullptr;
    // Set whenever the axial loads of the pattern change under second order, and initially; the
    // solve clears it when it rebuilds the bending systems.
    bool rebuildBending = true;
    // The placed loads of the analysed patterns and the load copy that holds their parts.
    std::vector<KsPlacedGroup> placed;
    CLastKopiKBRec* stock = nullptr;

    bool secondOrder = false;
    bool initialCurvature = false;
    // Under initial curvature, the combination's stretches that some pattern compresses, each
    // (plane 0 or 1, stretch) a choice of two sides in its patterns, in the order of its entries
    // after the combination's own; and the side each takes in the next solve (+1, −1, 0: no bow).
    std::vector<std::pair<int, int>> bowStretches;
    std::vector<double> bowSides;
    std::vector<double> bowLoads;  // the pattern's bow loads, 2 per element (KsSystemSolver::KeepBowLoads)
    CKsMatrise bowRow{1, CEnkLastKsRec::rowColumns};  // a section row of the bow loads, only its forces set
    bool bothPlanes = false;
    KsSystemModel model;
    KsSystemFactor axialFactor;
    KsSystemFactor bendingFactor[2];
    bool rebuildAxial = true;
    CLastKopiKBRec* loads = nullptr;
    std::vector<CKsEndKreftRec*> endForces;   // of the load copy, per element
    std::vector<CKsMatrise> tables;           // the working copy the solver completes
    std::vector<double> displacements;
    std::vector<SectionBinding> sections;     // every section copy, element by element
    std::vector<std::size_t> firstSection;    // per element, its first in sections; one more at the end
    std::vector<int> nodeKeys;                // per element
    std::unordered_map<CKsRecord*, std::size_t> elementIndex;
    std::vector<NodeBinding> nodes;
    bool serviceability = false;
    // Per element, its statics and the records they read and fill; null where either is
    // missing, which fails the pattern at that element.
    std::vector<CStatikkStavKB*> statics;
    std::vector<KsElementStaticsRecords> staticsRecords;
    // The load copy's parts of the pattern by element, in list order within an element:
    // those of element k are parts[partStart[k]] up to parts[partStart[k + 1]].
    std::vector<CEnkLastKsRec*> parts;
    std::vector<unsigned char> partAxial;
    std::vector<std::size_t> partStart;
    std::vector<std::pair<std::size_t, CEnkLastKsRec*>> listedParts;
    std::vector<std::size_t> nextPart;

    void LoadTables()
    {
        for (std::size_t k = 0; k < endForces.size(); ++k)
            tables[k].Assign(*endForces[k]->GetMatrix(KsSystemSolver::tableColumns));
    }
    void StoreTables()
    {
        for (std::size_t k = 0; k < endForces.size(); ++k)
            endForces[k]->GetMatrix(KsSystemSolver::tableColumns)->Assign(tables[k]);
    }
    // Sorts the load copy's parts by their element once per pattern; the end-force tables and
    // the section forces then take each element's parts at once, in the list's order.
    void SortParts()
    {
        const std::size_t count = endForces.size();
        listedParts.clear();
        partStart.assign(count + 1, 0);
        CKsRecordList* list = loads->GetLoads();
        for (KsPosition at = list ? list->GetHeadPosition() : nullptr; at;) {
            auto* load = dynamic_cast<CEnkLastKsRec*>(list->GetNext(at));
            auto found = load ? elementIndex.find(load->GetSpan()) : elementIndex.end();
            if (found == elementIndex.end())
                continue;
            listedParts.emplace_back(found->second, load);
            ++partStart[found->second + 1];
        }
        for (std::size_t k = 0; k < count; ++k)
            partStart[k + 1] += partStart[k];
        parts.resize(listedParts.size());
        partAxial.resize(listedParts.size());
        nextPart.assign(partStart.begin(), partStart.end() - 1);
        for (const auto& [k, load] : listedParts) {
            const std::size_t i = nextPart[k]++;
            parts[i] = load;
            partAxial[i] = load->GetKind() == CEnkLastKsRec::kindAxial ? 1 : 0;
        }
    }
    // The parts of the placed groups, each at its factor, by element as SortParts would list
    // them had they been added to the load copy in that order; a factor below 1e-19 in magnitude
    // places nothing. Of the first axialOnly groups only the axial parts are placed.
    void SetPlacedParts(const std::vector<std::pair<std::size_t, float>>& active, std::size_t axialOnly = 0)
    {
        const std::size_t count = endForces.size();
        partStart.assign(count + 1, 0);
        const KsPlacedGroup* current = nullptr;
        auto takes = [&](std::size_t a, std::size_t p) { return a >= axialOnly || current->parts[p].axial; };
        for (std::size_t a = 0; a < active.size(); ++a) {
            const auto& [g, factor] = active[a];
            KsPlacedGroup& group = placed[g];
            current = &group;
            if (group.applied != factor) {
                for (const KsPlacedPart& part : group.parts)
                    part.Scale(factor);
                group.applied = factor;
            }
            for (std::size_t p = 0; p < group.parts.size(); ++p)
                if (takes(a, p))
                    ++partStart[group.elements[p] + 1];
        }
        for (std::size_t k = 0; k < count; ++k)
            partStart[k + 1] += partStart[k];
        parts.resize(partStart[count]);
        partAxial.resize(partStart[count]);
        nextPart.assign(partStart.begin(), partStart.end() - 1);
        for (std::size_t a = 0; a < active.size(); ++a) {
            const KsPlacedGroup& group = placed[active[a].first];
            current = &group;
            for (std::size_t p = 0; p < group.parts.size(); ++p) {
                if (!takes(a, p))
                    continue;
                const std::size_t i = nextPart[group.elements[p]]++;
                parts[i] = group.parts[p].part;
                partAxial[i] = group.parts[p].axial ? 1 : 0;
            }
        }
    }
    // The fixed-end forces of the axial parts, or of all others, into the elements' end forces.
    void AddLoadTables(bool axial)
    {
        for (std::size_t k = 0; k < endForces.size(); ++k)
            for (std::size_t i = partStart[k]; i < partStart[k + 1]; ++i)
                if ((partAxial[i] != 0) == axial)
                    parts[i]->AddFixedEndForces(nodeKeys[k], static_cast<float>(model.elements[k].length),
                                                endForces[k]);
    }
    // The load copy's section forces of element k, as the load case computes them (from the
    // element's end forces, then each of its parts), over the bound records.
    void ComputeSectionForces(std::size_t k)
    {
        for (std::size_t s = firstSection[k]; s < firstSection[k + 1]; ++s)
            if (CTLastKBSnittRec* record = sections[s].loadForces) {
                record->ResetResult();
                record->ComputeFromEndForces(endForces[k], sections[s].position);
            }
        const float length = static_cast<float>(model.elements[k].length);
        for (std::size_t i = partStart[k]; i < partStart[k + 1]; ++i)
            for (std::size_t s = firstSection[k]; s < firstSection[k + 1]; ++s)
                parts[i]->AddSectionForces(nodeKeys[k], length, sections[s].position, sections[s].loadForces);
        AddBowSectionForces(k);
    }
    // The bows' uniform loads q on [0, x] seen from the section at x, as a uniform load's: moment
    // q·x²/2, shear −q·x (vertical) or +q·x (horizontal, y pointing left).
    void AddBowSectionForces(std::size_t k)
    {
        if (bowLoads.size() != 2 * endForces.size())
            return;
        const double qv = bowLoads[2 * k], qh = bowLoads[2 * k + 1];
        if (qv == 0.0 && qh == 0.0)
            return;
        CKsMatrise& row = bowRow;
        for (std::size_t s = firstSection[k]; s < firstSection[k + 1]; ++s) {
            if (!sections[s].loadForces)
                continue;
            const double x = sections[s].position;
            row.At(0, CEnkLastKsRec::colVerticalMoment) = qv * x * x / 2.0;
            row.At(0, CEnkLastKsRec::colVerticalShear) = -qv * x;
            row.At(0, CEnkLastKsRec::colHorizontalMoment) = qh * x * x / 2.0;
            row.At(0, CEnkLastKsRec::colHorizontalShear) = qh * x;
            sections[s].loadForces->AddRow(row);
        }
    }
    // Element k's bow load in plane 2 or 3; 0 without one.
    double BowLoad(std::size_t k, int plane) const
    {
        return bowLoads.size() == 2 * endForces.size() ? bowLoads[2 * k + static_cast<std::size_t>(plane - 2)] : 0.0;
    }
    // The load copy's support forces, as the load case computes them (each element end's forces
    // at its node), over the bound records.
    bool ComputeSupportForces()
    {
        for (NodeBinding& node : nodes)
            if (node.loadSupportForces)
                node.loadSupportForces->ResetResult();
        bool ok = true;
        for (std::size_t k = 0; k < endForces.size(); ++k) {
            const CKsMatrise* table = endForces[k]->GetMatrix(KsSystemSolver::tableColumns);
            for (std::size_t end = 0; table && end < 2; ++end)
                if (COpplLKreftKBRec* record = nodes[k + end].loadSupportForces)
                    ok = KsResultList::AddEndForceRow(record, *table, static_cast<int>(end)) && ok;
        }
        return ok;
    }
    // Node displacement field of the load copy per DOF of the system just solved.
    void StoreDisplacements(int field, int stride, int offset)
    {
        for (std::size_t j = 0; j < nodes.size(); ++j)
            if (CKnutLForskyKBRec* record = nodes[j].loadDisplacement)
                record->StoreQuantity(static_cast<float>(displacements[j * static_cast<std::size_t>(stride) +
                                                                       static_cast<std::size_t>(offset)]),
                                      field);
    }
};

// An entry's unit: the index of the response (or placed loads) of its load case alone (span
// null) or of its loads on one span; -1 when it places nothing; INT_MIN fails the collection.
using KsEntryUnit = std::function<int(CEnkKombKsRec& entry, CKsRecord* loadCase, CKsRecord* span)>;
// The combination copy's entries in the enumeration's order: the copy's own (the load copy
// itself, which places nothing), then the source's, a span-wise one as one variable entry per
// span its case loads, in the order of the spans (PatternEnvelope.cpp).
bool CollectPatternEntries(CStatBjelkKsRec* root, CKombKopiKBRec* copy, const KsEntryUnit& unitOf,
                           std::vector<KsSuperposedEntry>& entries);
