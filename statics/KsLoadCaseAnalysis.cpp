#include "KsLoadCaseAnalysis.h"

#include "GenMatKsRec.h"
#include "KnuteKopiKBElem.h"
#include "KsAnalysisCopies.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKopiKBRec.h"
#include "ResultRecords.h"
#include "StatBjelkKsRec.h"
#include "StavKopiKBElem.h"
#include "TGeomKsRec.h"

#include <cmath>

namespace {
// Freedom numbers of the support record: 1 x, 2 z, 3 y, 5 rotation about z, 6 rotation about y.
enum Freedom : int { freeX = 1, freeZ = 2, freeY = 3, freeRz = 5, freeRy = 6 };

bool Positive(double value) { return std::isfinite(value) && value > 0.0; }

bool FillElement(CStavKopiKBElem* copy, SystemElement& element)
{
    CGenMatKsRec* material = copy->GetMaterial();
    auto* geometry = dynamic_cast<CTGeomKsRec*>(copy->GetGeometryAt(0.0f, true));
    if (!material || !geometry)
        return false;
    element.length = copy->GetFieldFloat(CStavKsElem::fieldLength);
    element.modulus = material->GetModulus();
    element.area = geometry->GetFieldFloat(CTGeomKsRec::fieldArea);
    element.inertia[0] = geometry->GetFieldFloat(CTGeomKsRec::fieldI);
    element.inertia[1] = geometry->GetFieldFloat(CTGeomKsRec::fieldIz);
    element.endReleased[0] = copy->GetFieldInt(CStavKopiKBElem::fieldReleaseVertical) != 0;
    element.endReleased[1] = copy->GetFieldInt(CStavKopiKBElem::fieldReleaseHorizontal) != 0;
    // The axial chain needs a stiffness even where the geometry gives no area.
    return Positive(element.length) && Positive(element.modulus) && Positive(element.inertia[0]) &&
           std::isfinite(element.area) && element.area >= 0.0 && std::isfinite(element.inertia[1]);
}

SystemNode FillNode(CKnuteKopiKBElem* copy)
{
    SystemNode node;
    node.fixedAxial = copy->GetFreedom(freeX) != 0;
    node.fixedDisplacement[0] = copy->GetFreedom(freeZ) != 0;
    node.fixedDisplacement[1] = copy->GetFreedom(freeY) != 0;
    node.fixedRotation[0] = copy->GetFreedom(freeRy) != 0;
    node.fixedRotation[1] = copy->GetFreedom(freeRz) != 0;
    node.rotationalSpring = copy->GetRotationalSpring();
    return node;
}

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
    if (!loadCase || !copies || !CKsAnalysisCopies::Create(root, false))
        return Failed(result, SolveStatus::badModel);
    auto* loadCopy = dynamic_cast<CLastKopiKBRec*>(CKsRecordList::GetAt(copies->AddTail(nullptr)));
    if (!loadCopy)
        return Failed(result, SolveStatus::badModel);
    result.loadCopy = loadCopy;
    int count = 0;
    bool hasNormalForce = false;
    loadCopy->AddScaledLoads(root, loadCase, 1.0f, count, hasNormalForce);
    root->AddLoadCaseResults(loadCopy, -1);
    loadCopy->ApplyNormalForces();
    loadCopy->ApplyLoads();

    CKsRecordList* elementList = root->GetList(KsList::elementCopies);
    CKsRecordList* nodeList = root->GetList(KsList::nodeCopies);
    const int elementCount = elementList ? elementList->GetCount() : 0;
    const int nodeCount = nodeList ? nodeList->GetCount() : 0;
    if (elementCount < 1 || nodeCount != elementCount + 1)
        return Failed(result, SolveStatus::badModel);

    std::vector<SystemElement> elements(static_cast<std::size_t>(elementCount));
    std::vector<CKsEndKreftRec*> records(static_cast<std::size_t>(elementCount));
    std::vector<CKsMatrise> tables;
    tables.reserve(records.size());
    for (int k = 0; k < elementCount; ++k) {
        auto* copy = dynamic_cast<CStavKopiKBElem*>(elementList->GetRecord(k));
        float length = 0;
        int key = 0;
        CKsEndKreftRec* record = copy ? copy->FindEndForces(loadCopy, length, key) : nullptr;
        CKsMatrise* table = record ? record->GetMatrix(KsSystemSolver::tableColumns) : nullptr;
        if (!table || !FillElement(copy, elements[static_cast<std::size_t>(k)]))
            return Failed(result, SolveStatus::badModel);
        records[static_cast<std::size_t>(k)] = record;
        tables.push_back(*table);
    }
    std::vector<SystemNode> nodes;
    std::vector<CKnuteKopiKBElem*> nodeCopies;
    for (int j = 0; j < nodeCount; ++j) {
        auto* copy = dynamic_cast<CKnuteKopiKBElem*>(nodeList->GetRecord(j));
        if (!copy)
            return Failed(result, SolveStatus::badModel);
        nodes.push_back(FillNode(copy));
        nodeCopies.push_back(copy);
    }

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
        rebuild = true;
        status = solver.SolveBending(tables, plane, false, false, rebuild, bendingFactor[plane], displacements);
    }
    if (status != SolveStatus::ok)
        return Failed(result, status);

    for (std::size_t k = 0; k < records.size(); ++k)
        records[k]->GetMatrix(KsSystemSolver::tableColumns)->Assign(tables[k]);
    for (int j = 0; j < nodeCount; ++j) {
        CKnuteOpplKBElem* support = nodeCopies[static_cast<std::size_t>(j)]->GetSource();
        if (!support)
            continue;
        KsSupportReaction reaction;
        reaction.support = support;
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
