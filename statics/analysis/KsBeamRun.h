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

#include <unordered_map>
#include <vector>

// The records of one section copy that a pattern reads and the combination collects into.
struct SectionBinding {
    float position = 0;  // mm from the element start
    CTLastKBSnittRec* loadForces = nullptr;
    CTverrKopiForskyLastRec* loadDisplacement = nullptr;
    CTKombKBSnittRec* forces = nullptr;
    CTverrForskyKBRec* displacement = nullptr;  // serviceability combinations only
};

struct NodeBinding {
    CKnutLForskyKBRec* loadDisplacement = nullptr;
    COpplLKreftKBRec* loadSupportForces = nullptr;
    CKnutKForskyKBRec* displacement = nullptr;
    COpplKKreftKBRec* supportForces = nullptr;
};

// What RunCombinations holds for its patterns: the solver's model, its factors and flags, the
// load copy with the records it fills, and the combination's records they are enveloped into.
struct LoadPatternRun;

struct KsBeamRun {
    // Result items of the unit responses: per section the load copy's section forces (fields 1 to
    // 8) and displacements (fields 2 to 7); per node its displacements (fields 1 to 5) and support
    // forces (fields 1 to 8). Sections first, then nodes.
    static constexpr std::size_t sectionItems = 14;
    static constexpr std::size_t nodeItems = 13;
    KsUnitResponses units;
    bool emptyPatternSolved = false;
    bool superposing = false;                     // the combination's patterns are superposed
    const KsPatternSpace* patternSpace = nullptr;  // while a hook sees the patterns
    const KsPatternChoice* pattern = nullptr;
    LoadPatternRun* patterns = nullptr;

    bool secondOrder = false;
    bool initialCurvature = false;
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
                record->SetFieldFloat(static_cast<float>(displacements[j * static_cast<std::size_t>(stride) +
                                                                       static_cast<std::size_t>(offset)]),
                                      field);
    }
};

