#pragma once

// The beam program's printed result tables and general sections: the plane beam's columns,
// titles and group headings over its own result records, in place of the continuous beam's.

class CKnuteOpplKBList;
class CKsRecord;
class CKsRecordList;
class CStavKBList;
class CTverrGeomKBList;
class KsPrintTables;

namespace lastra {

// Text ids of the printed tables' headings, symbols and explanations (program texts).
namespace PrintText {
enum : int {
    groupMmax = 18750, groupMmin, groupVmax, groupVmin, groupNmax, groupNmin, groupOther,
    hV1, hM1, hV2, hM2, hV3, hM3, hV4, hM4,
    shearAtMaxMoment, maxMoment, shearAtMinMoment, minMoment, maxShear, momentAtMaxShear, minShear, momentAtMinShear,
    hN1, hM1U, hM1O, hN2, hM2U, hM2O, hN3, hM3U, hM3O, hN4, hM4U, hM4O,
    maxForce, belowAtMaxForce, aboveAtMaxForce, minForce, belowAtMinForce, aboveAtMinForce,
    forceAtMaxMoment, belowAtMaxMoment, aboveAtMaxMoment, forceAtMinMoment, belowAtMinMoment, aboveAtMinMoment,
    hFg, hFmax, hFmin, permanentDisplacement, maxDisplacement, minDisplacement,
    last = minDisplacement,
};
}

// Installs the texts above as program texts.
void InstallPrintTexts();

// The tables of the report's result part: a combination's records (combination given, index
// −1) or the ultimate (index 0) or serviceability (1) extremes; explanations under the first
// table of each kind only.
void PrintSpanDisplacements(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination, bool& explanations);
void PrintSpanForces(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination, int index, bool& explanations);
void PrintSectionForces(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination, int index,
                        CKsRecordList* selection, bool& explanations);
void PrintSupportForces(KsPrintTables& file, CKnuteOpplKBList& nodes, CKsRecord* combination, int index,
                        bool& explanations);
// "Tverrsnittsgeometrier" with every geometry: a general section with its area and its one
// second moment, any other geometry by its own print.
void PrintSectionGeometries(KsPrintTables& file, CTverrGeomKBList& geometries);

}  // namespace lastra
