#pragma once

// The report of a cross-section document: the material, geometry, force-set and concentrated-load
// chapters, then the printed result tables of the force sets (one row per set). The two chapter
// headings that several result tables share ("Resultater" at level 0, "Knekkingskontroll" at
// level 1) are written once, before the first table that needs them.

class CStalAnalyseKsRec;
class CTovPrintFile;

struct KsStanalHeadings {
    bool results = true;   // "Resultater" still to be written
    bool buckling = true;  // "Knekkingskontroll" still to be written
};

namespace KsStanalReport {
void PrintMaterial(CTovPrintFile& file, CStalAnalyseKsRec& root);
// The geometry group, with the profile's section constants when asked.
void PrintGeometry(CTovPrintFile& file, CStalAnalyseKsRec& root, bool constants);
void PrintConcentratedLoads(CTovPrintFile& file, CStalAnalyseKsRec& root);

// The tables of the force-set list (135), the section-result list (782) and the member-result
// list (783).
void PrintForceSets(CTovPrintFile& file, CStalAnalyseKsRec& root);
// The section checks, and after them the effective section of the sets of class 4.
void PrintSectionChecks(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);
void PrintEffectiveSections(CTovPrintFile& file, CStalAnalyseKsRec& root);
void PrintResultsSummary(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);
void PrintStabilitySummary(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);
void PrintBucklingY(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);
void PrintBucklingZ(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);
void PrintTorsionalBuckling(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);
void PrintLateralTorsionalBuckling(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);
void PrintInteraction(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);
void PrintPlateBuckling(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings);

// Which stability checks the member makes, as the report asks.
bool IsBucklingYChecked(CStalAnalyseKsRec& root);
bool IsBucklingZChecked(CStalAnalyseKsRec& root);
bool IsTorsionalChecked(CStalAnalyseKsRec& root);
bool IsLateralTorsionalChecked(CStalAnalyseKsRec& root);
}
