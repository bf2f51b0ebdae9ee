/*
 * Runs one load case from input records to support reactions. Solve builds the node and element
 * copies, puts the loads on a load copy, and gathers one end-force table per element. The solver
 * completes working copies of those tables, axial first and then one or two bending planes, and
 * the results go back to the records once bending has succeeded. Reactions are then summed at the
 * nodes that stand for input supports. The copies remain for the caller to read until Clear is
 * called.
 */
#include "KsLoadCaseAnalysis.h"

#include "KnuteKopiKBElem.h"
#include "KsAnalysisCopies.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKopiKBRec.h"
#include "ResultRecords.h"
#include "StatBjelkKsRec.h"
#include "StavKopiKBElem.h"


namespace {
// Takes the result by value, so whatever was already filled in, such as loadCopy or the axial
// status, still reaches the caller along with the failure.
KsLoadCaseResult Failed(KsLoadCaseResult result, SolveStatus status)
{
    result.status = status;
    result.error = AnalysisErrorCode(status);
    return result;
}
}

KsLoadCaseResult KsLoadCaseAnalysis::Solve(CStatBjelkKsRec* root, CLastKBRec* loadCase, bool bothPlanes)
{
    KsLoadCaseResult result;
    CKsRecordList* copies = root ? root->GetList(KsList::loadCopies) : nullptr;
    // A null root leaves copies null, so the short circuit stops before Create. The false argument
    // asks for first-order elements without the 5 % size limit.
    if (!loadCase || !copies || !CKsAnalysisCopies::Create(root, false))
        return Failed(result, SolveStatus::badModel);
    auto* loadCopy = dynamic_cast<CLastKopiKBRec*>(CKsRecordList::GetAt(copies->AddTail(nullptr)));
    if (!loadCopy)
        return Failed(result, SolveStatus::badModel);
    result.loadCopy = loadCopy;
    int count = 0;
    bool hasNormalForce = false;
    // Factor 1.0 takes the loads unscaled. This call and the three after it must come before the
    // FindEndForces loop, which reads their outcome.
    loadCopy->AddScaledLoads(root, loadCase, 1.0f, count, hasNormalForce);
    root->AddLoadCaseResults(loadCopy, -1);
    loadCopy->ApplyNormalForces();
    loadCopy->ApplyLoads();

    KsSystemModel model;
    if (!CKsAnalysisCopies::BuildSystem(root, model))
        return Failed(result, SolveStatus::badModel);
    std::vector<CKsEndKreftRec*> records;
    std::vector<CKsMatrise> tables;
    for (CStavKopiKBElem* copy : model.elementCopies) {
        float length = 0;
        int key = 0;
        CKsEndKreftRec* record = copy->FindEndForces(loadCopy, length, key);
        CKsMatrise* table = record ? record->GetMatrix(KsSystemSolver::tableColumns) : nullptr;
        if (!table)
            return Failed(result, SolveStatus::badModel);
        // records and tables grow together in element order, so index k means the same element in
        // both and in the solver.
        records.push_back(record);
        tables.push_back(*table);
    }
    // The solver keeps references to the node and element vectors, so model has to outlive it.
    const std::vector<SystemNode>& nodes = model.nodes;
    const std::vector<SystemElement>& elements = model.elements;
    const std::vector<CKnuteKopiKBElem*>& nodeCopies = model.nodeCopies;
    const int nodeCount = static_cast<int>(nodes.size());

    // The tables are solved on a working set and written back only when every solve succeeded,
    // so a failed case leaves its records with the fixed-end forces, not half-completed sums.
    KsSystemSolver solver(nodes, elements);
    KsSystemFactor axialFactor, bendingFactor[2];
    bool rebuild = true;
    std::vector<double> displacements;
    // An axial factorisation error is reported and the run goes on: the bending planes do not
    // depend on it in first order.
    result.axialStatus = solver.SolveAxial(tables, rebuild, axialFactor, displacements);
    if (result.axialStatus != SolveStatus::ok)
        result.axialError = AnalysisErrorCode(result.axialStatus);
    SolveStatus status = SolveStatus::ok;
    for (int plane = 0; status == SolveStatus::ok && plane < (bothPlanes ? 2 : 1); ++plane) {
        // Each plane has its own inertia and restraints, so it needs its own factor and cannot
        // reuse the one left by the plane before.
        rebuild = true;
        status = solver.SolveBending(tables, plane, false, false, rebuild, bendingFactor[plane], displacements);
    }
    if (status != SolveStatus::ok)
        return Failed(result, status);

    for (std::size_t k = 0; k < records.size(); ++k)
        records[k]->GetMatrix(KsSystemSolver::tableColumns)->Assign(tables[k]);
    for (int j = 0; j < nodeCount; ++j) {
        // Nodes made by cuts inside a span have no source support and give no reaction.
        CKnuteOpplKBElem* support = nodeCopies[static_cast<std::size_t>(j)]->GetSource();
        if (!support)
            continue;
        KsSupportReaction reaction;
        reaction.support = support;
        // After a failed axial solve this column still holds the loaded forces, so check
        // axialStatus before using the axial reaction.
        reaction.axial = KsSystemSolver::NodeForce(tables, j, KsSystemSolver::colAxial);
        reaction.vertical = KsSystemSolver::NodeForce(tables, j, KsSystemSolver::colShear2);
        reaction.moment = KsSystemSolver::NodeForce(tables, j, KsSystemSolver::colMoment2);
        if (bothPlanes)
            reaction.horizontal = KsSystemSolver::NodeForce(tables, j, KsSystemSolver::colShear3);
        result.reactions.push_back(reaction);
    }
    return result;
}

void KsLoadCaseAnalysis::Clear(CStatBjelkKsRec* root)
{
    if (!root)
        return;
    CKsAnalysisCopies::Clear(root);
    if (CKsRecordList* copies = root->GetList(KsList::loadCopies))
        copies->RemoveAll();
}
