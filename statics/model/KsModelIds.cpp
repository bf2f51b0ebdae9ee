/*
 * Sorts calculation types, finds lists and records through the document root, and decides whether
 * a record belongs to the user's model or to a beam program file. The lookups answer null and the
 * tests false when a record, root, list or document is missing, so callers can chain them.
 */
#include "KsModelIds.h"

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsRecordList.h"

int KsCalcType::ExtremesIndex(int type)
{
    if (type == ultimate || type == fire)
        return extremesUltimate;
    if (IsServiceability(type))
        return extremesServiceability;
    return -1;
}

bool KsCalcType::IsServiceability(int type)
{
    return type == characteristic || type == frequent || type == quasiPermanent;
}

CKsRecordList* KsModel::RootList(const CKsRecord* record, int listId)
{
    CKsRecord* root = record ? const_cast<CKsRecord*>(record)->GetRoot() : nullptr;
    if (!root)
        return nullptr;
    // Both the slot and the list in it may be null: the root may not know the id, or may not have
    // made the list.
    CKsRecordList** slot = root->GetListRef(listId);
    return slot ? *slot : nullptr;
}

CKsRecord* KsModel::RootListRecord(const CKsRecord* record, int listId, int index)
{
    if (index < 0)
        return nullptr;
    CKsRecordList* list = RootList(record, listId);
    return list && index < list->GetCount() ? list->GetRecord(index) : nullptr;
}

namespace {
bool isRootModelList(int id)
{
    switch (id) {
    case KsList::spans:
    case KsList::geometries:
    case KsList::materials:
    case KsList::nodes:
    case KsList::loadCases:
    case KsList::combinations:
    case KsList::calcSettings:
    case KsList::printSelection:
    case KsList::columnGeometries:
        return true;
    default:
        return false;
    }
}
}

bool KsModel::IsInModel(const CKsRecord* record)
{
    // Decided by list ids only: a working copy may carry any class, also a model element's.
    for (int depth = 0; record && depth < 64; ++depth) {
        // Climbs from the record to its list and that list's owner until the owner is the root. A
        // section in a span is thus judged by the root's list 111. The limit of 64 levels ends the
        // climb even if owners form a ring.
        CKsRecordList* list = record->GetOwnerList();
        CKsRecord* owner = list ? list->GetOwnerRecord() : nullptr;
        if (!owner)
            return false;
        int id = owner->GetListId(list);
        if (owner == owner->GetRoot())
            return isRootModelList(id);
        record = owner;
    }
    return false;
}

bool KsModel::MayKeepResults(const CKsRecord* record, bool reading)
{
    // The operation mode is tested as well as the argument, since callers such as the node's
    // structure check pass false for reading.
    if (reading || g_nOperationMode == ksModeReading || g_nOperationMode == ksModeUndoing)
        return false;
    if (!record || record->IsBeingReplaced())
        return false;
    return IsInModel(record);
}

int KsModel::CombinationType(CKsRecord* combination)
{
    return combination ? combination->GetFieldInt(0) : KsCalcType::notCalculated;
}

bool KsModel::IsBeamProgramFile(const CKsDataSource* source)
{
    const CTovDocument* document = source ? source->GetDocument() : nullptr;
    if (!document)
        return false;
    // Answer 2 settles it as yes and answer 1 as no; any other answer leaves it to the module id.
    const int answer = source->IsOwnModuleFile();
    if (answer == beamProgramModuleAnswer)
        return true;
    return answer != 1 && document->GetModuleId() == beamProgramModule;
}
