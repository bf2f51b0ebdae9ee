#pragma once

class CKsDataSource;
class CKsRecord;
class CKsRecordList;

// List ids of the continuous-beam model: the root's lists and the child lists of its elements.
namespace KsList {
enum : int {
    spans = 111,
    geometries = 112,
    sections = 113,
    materials = 114,
    nodes = 115,
    loadCases = 117,
    singleLoads = 118,
    combinations = 119,
    combinationEntries = 120,
    segments = 121,
    division = 123,
    spanForces = 124,
    stiffness = 131,
    endForces = 132,
    sectionLoadCase = 133,
    sectionCombination = 134,
    sectionCapacity = 135,
    sectionSecondCheck = 136,
    supportLoadCase = 137,
    supportCombination = 138,
    nodeLoadCase = 139,
    nodeCombination = 140,
    sectionExtremes = 141,
    supportExtremes = 142,
    nodeExtremes = 143,
    sectionDisplacement = 144,
    spanDisplacement = 145,
    statics = 146,
    sectionDisplacementExtremes = 147,
    copyLoads = 151,
    list161 = 161,
    calcSettings = 1211,
    printSelection = 1212,
    list1213 = 1213,
    printCombinations = 1214,
    columnGeometries = 1235,
    loadCopies = 1261,
    combinationCopies = 1262,
    elementCopies = 1263,
    nodeCopies = 1264,
    sectionDisplacementCopies = 1265,
    accompanyingValues = 1266,
};
}

// Combination calculation types (the combination's field 0) and the extremes records they feed.
namespace KsCalcType {
enum : int {
    notCalculated = -2,
    ultimate = 0,
    characteristic = 1,
    frequent = 2,
    quasiPermanent = 3,
    fire = 8,
};
constexpr int extremesUltimate = 0;
constexpr int extremesServiceability = 1;
// 0 for types 0 and 8, 1 for types 1 to 3, -1 for every type no extremes record takes.
int ExtremesIndex(int type);
bool IsServiceability(int type);
}

namespace KsModel {
// The list with the id among the document root's lists, or null.
CKsRecordList* RootList(const CKsRecord* record, int listId);
// The record at the stored index of a root list; -1 and an index outside the list give null.
CKsRecord* RootListRecord(const CKsRecord* record, int listId, int index);
// Whether the record sits, directly or through its owning elements, in one of the user's model
// lists. Records of the working lists of a run (1261 to 1264) and records in no list are not.
bool IsInModel(const CKsRecord* record);
// Whether attaching the record may run the results bookkeeping of the user's model: not while a
// file is read, an undo step runs or the record only replaces another, and never for a record
// outside the model's own lists.
bool MayKeepResults(const CKsRecord* record, bool reading);
// The calculation type of a combination record (its field 0); -2 without a combination.
int CombinationType(CKsRecord* combination);
// The module id of the beam program without axial force and horizontal plane.
constexpr int beamProgramModule = 22;
// What a program layer's document answers to IsOwnModuleFile for a file of that program.
constexpr int beamProgramModuleAnswer = 2;
// Whether the source's document came from a file of that program, whose records lack the axial,
// horizontal and copy data and are read in their old form. Decided by the module id in the
// file's header, unless the running program is that program itself: its own files are in the
// current form. A source without a document is not.
bool IsBeamProgramFile(const CKsDataSource* source);
}
