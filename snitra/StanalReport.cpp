/*
 * Writes the report of a cross-section analysis to a print file, input chapters first and result
 * tables after them. GenerateReport opens the file and calls the Print functions that the options
 * record switches on, in a fixed order. Most result tables are made by binding a column info to
 * the analysis record and walking a list of columns whose description ids also lead to symbol and
 * unit. One KsStanalHeadings passes through the result functions and remembers which chapter
 * headings are still due, so each is written just ahead of the first part that needs it.
 */
#include "StanalReport.h"

#include "CapacityRecords.h"
#include "KsDocument.h"
#include "KsPrintFile.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"
#include "KsStringTable.h"
#include "StaalMatAnalRec.h"
#include "StalAnalKonsentrertLast.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StanalBerRec.h"
#include "StanalClipboard.h"
#include "StanalEffectiveSection.h"
#include "StanalResultInfos.h"
#include "StanalTexts.h"
#include "KsCast.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"
#include "StlUProfil.h"
#include "ProfileForms.h"
#include "ProfileLayouts.h"
#include "ProfileShapes.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr int idCase = 1106;           // "Tilf."
constexpr int idResults = 2551;
constexpr int idBuckling = 1221;
constexpr int notCheckedFont = 7;
// The printer's line modes (opcode 18): lines cut at the column's edge, or wrapped at words.
constexpr int clipLines = 0, wrapAtWords = 2;

// A printed column: info column, description id; the symbol is description + 2 (its u/v form
// + 3), the unit description + 1.
enum : unsigned { uvForm = 0x1, withUnit = 0x2 };
// For example {2, 1112, uvForm | withUnit} prints info column 2 with description 1112, unit 1113
// and symbol 1114, or symbol 1115 when principal axes are chosen.
struct PCol {
    int column;
    int desc;
    unsigned flags = 0;
    int textBase = 0;
    int symbol = 0;  // another symbol than description + 2
};

// Without a geometry record the y/z symbols are used.
bool principalAxes(CStalAnalyseKsRec& root)
{
    CStalGeomAnalRec* geometry = root.GetGeometry();
    return geometry && geometry->IsPrincipalAxesChosen();
}

// One table of one row per force set, under its numbered title.
void writeTable(CTovPrintFile& file, CStanalColumnInfo& info, CStalAnalyseKsRec& root, int title, int level,
                const std::vector<PCol>& columns)
{
    // Without a source the table is left out together with its title; a chapter heading written by
    // the caller stays.
    if (!info.Bind(&root))
        return;
    const bool uv = principalAxes(root);
    const int table = file.AddTable(&info, title, level, idCase, 0, 0,
                                    CTovPrintFile::tableRowNumbers | CTovPrintFile::tableNumberedTitle
                                        | CTovPrintFile::tableSplitToFit);
    for (const PCol& c : columns) {
        // A symbol of the column's own wins over the derived one, and uvForm then has no effect on
        // it.
        const int symbol = c.symbol ? c.symbol : c.desc + 2 + (uv && (c.flags & uvForm) ? 1 : 0);
        const int unit = (c.flags & withUnit) ? c.desc + 1 : 0;
        file.AddTableColumn(table, c.column, c.desc, symbol, unit, 0, 0, c.textBase, 0);
    }
    file.WriteTables();
}

template <class Info>
void table(CTovPrintFile& file, CStalAnalyseKsRec& root, int title, int level, const std::vector<PCol>& columns)
{
    // The info lives only during this call, and the file is given its address: writeTable has to
    // write the table out before it returns, as its WriteTables does.
    Info info;
    writeTable(file, info, root, title, level, columns);
}

void pendingResults(CTovPrintFile& file, KsStanalHeadings& headings)
{
    // Clearing the flag makes repeated calls harmless, so each result function can call this
    // without knowing what was printed before it.
    if (headings.results)
        file.WriteHeadingRes(idResults, 0);
    headings.results = false;
}

void pendingBuckling(CTovPrintFile& file, KsStanalHeadings& headings)
{
    // The results heading is level 0 and the buckling heading level 1 beneath it, so the outer one
    // has to come first.
    pendingResults(file, headings);
    if (headings.buckling)
        file.WriteHeadingRes(idBuckling, 1);
    headings.buckling = false;
}

// The title of a check that was not made, and its text in the small font between blank lines.
void notChecked(CTovPrintFile& file, int title, int text)
{
    file.WriteHeadingRes(title, 2);
    file.SelectReportFont(notCheckedFont);
    file.WriteNewLines(1);
    file.WriteTextRes(text);
    file.WriteNewLines(2);
}

// True when at least one capacity record has a method that match accepts; a missing list and null
// records count as no match.
bool anyFormula(CStalAnalyseKsRec& root, bool (*match)(int))
{
    CKsRecordList* factors = root.GetCapacityList();
    for (int i = 0; factors && i < factors->GetCount(); ++i)
        if (CKsRecord* record = factors->GetRecord(i); record && match(record->GetFieldInt(CStaalKapStavEuroRec::fieldMethod)))
            return true;
    return false;
}
}

namespace KsStanalReport {

// Chapters of the input ------------------------------------------------------------------------

void PrintMaterial(CTovPrintFile& file, CStalAnalyseKsRec& root)
{
    CStalMatAnalInfo info;
    info.SetOwner(&root);
    info.SetMaterial(root.GetAnalMaterial());
    // Without a material the chapter is dropped before its title is written.
    if (!info.GetMainSource())
        return;
    // Three groups one after the other, so that each aligns its values with its own decimals (the
    // expansion coefficient's exponent form would give every value eight decimals).
    struct Row { int column, label, symbol, unit, textBase = 0; };
    const std::vector<Row> values = {
        {5, 1024, 1026, 1027, 21272}, {0, 1012, 1014, 1015}, {6, 1028, 1030, 1031}, {11, 1784, 1786, 1015},
        {12, 1788, 1790, 1031}, {1, 1016, 1018, 1019}, {9, 1776, 1778, 1019}, {10, 1780, 1782, 1019},
        {2, 1008, 1010, 1011}, {3, 1020, 1022, 1023}, {4, 1004, 1006, 1007}, {13, 1792, 1794, 0},
    };
    std::vector<Row> fire = {{7, 1032, 1033, 0}};
    // Column 7 is printed in either case and shows whether fire design is on; these two rows have
    // a meaning only when it is.
    if (root.IsFireDesign()) {
        fire.push_back({8, 1036, 1038, 1039});
        fire.push_back({15, 2504, 2506, 0});
    }
    auto group = [&](int title, const std::vector<Row>& rows) {
        // Title 0 also drops the numbering, so the second and third groups read as a continuation
        // of the first.
        const int id = file.AddGroup(&info, title, 0, 0, 0, 0, 0, title ? unsigned(CTovPrintFile::groupNumberedTitle) : 0u);
        for (const Row& r : rows)
            file.AddGroupColumn(id, r.column, r.label, r.symbol, r.unit, r.textBase);
        // Written inside the lambda, so that a group is finished before the next is added; adding
        // all three first would undo the separate alignment.
        file.WriteGroups();
    };
    group(1000, values);
    group(0, {{14, 1796, 1798, 1799}});
    group(0, fire);
}

void PrintGeometry(CTovPrintFile& file, CStalAnalyseKsRec& root, bool constants)
{
    CStalGeomAnalRec* geometry = root.GetGeometry();
    CStalAnalStavElem* member = root.GetMember();
    CStalGeomKsInfo info;
    // Nothing is written before this test, so a missing geometry or member leaves out the whole
    // chapter, picture included.
    if (!geometry || !member || !info.Bind(&root))
        return;
    using G = CStalGeomKsInfo;
    using S = CStalStavKsElem;
    const bool uv = geometry->IsPrincipalAxesChosen();
    CStlProfil* profile = geometry->GetSteelProfile();
    // -1 stands for no profile; the shape is looked up again only when there is one.
    const int shape = profile ? KsProfileShapes::ShapeOfClass(profile) : -1;

    // The section's picture first, drawn to scale by every profile that can draw itself (the
    // general section has no dimensions and leaves it out).
    if (profile && profile->HasDrawing()) {
        profile->Draw(&file, uv ? 1 : 0);
        file.EndPicture();
    }

    const int group = file.AddGroup(&info, 1052, 0, 0, 0, 0, 0, CTovPrintFile::groupNumberedTitle);
    file.AddGroupColumn(group, G::colName, 21100, 0, 0, 0);
    file.AddGroupColumn(group, G::colLength, 1056, 1058, 1059, 0);
    // A buckling length is shown only when its check is chosen. The u/v symbol has an id of its
    // own here, 1087 in place of 1066, because description + 3, 1067, is the unit.
    if (member->GetFieldInt(S::fieldBucklingY))
        file.AddGroupColumn(group, G::colLky, 1064, uv ? 1087 : 1066, 1067, 0);
    if (member->GetFieldInt(S::fieldBucklingZ))
        file.AddGroupColumn(group, G::colLkz, 1072, uv ? 1088 : 1074, 1075, 0);
    if (member->GetFieldInt(S::fieldLateralTorsional))
        file.AddGroupColumn(group, G::colLlt, 1080, 1082, 1083, 0);
    // Field 14 is the same switch that IsTorsionalChecked reads, so the length appears when that
    // check is asked for, even if the profile then rules it out.
    if (member->GetFieldInt(14))
        file.AddGroupColumn(group, G::colLkt, 1804, 1806, 1807, 0);
    file.AddGroupColumn(group, G::colEndPosts, 1808, 1810, 0, 0);
    file.AddGroupColumn(group, G::colStiffeners, 1812, 1814, 1815, 0);
    // The choice of axes is worth a line only for a profile that can use principal axes.
    if (profile && profile->UsesPrincipalAxes())
        file.AddGroupColumn(group, G::colPrincipal, 1084, 1086, 0, 0);
    file.WriteGroups();
    // A channel is checked with its load at the shear centre: said where its section is shown.
    if (KsCast<CStlProfil_U*>(profile)) {
        file.SelectReportFont(notCheckedFont);
        file.WriteTextRes(CStalTverrsnitt::msgLoadAtShearCentre);
        file.WriteNewLines(2);
    }

    // The section constants of the profile's row through its shape's layout, in its form's order,
    // each with its description, symbol and unit; the designation only when it was renamed here.
    const KsProfileForms::Shape* form = constants && profile ? KsProfileForms::Of(shape) : nullptr;
    std::unique_ptr<CProLibProfilInfo> values(form ? KsNewProfileColumnLayout(shape) : nullptr);
    // Past this test form and profile are both set: values is made only from a form, and a form
    // only from a profile.
    if (!values || values->BindRecord(&root, profile) == 0)
        return;
    // Two groups one after the other, so that the dimensions keep their own decimals beside the
    // constants' exponent form.
    auto exponentForm = [](const KsProfileForms::Field& field) {
        // Copied to a std::string so that == compares the characters; two char pointers would
        // compare addresses. An area in "m2" goes to the exponent group, a dimension in "m" to the
        // first one.
        const std::string unit = field.unit;
        return unit == "m2" || unit == "m3" || unit == "m4" || unit == "m6";
    };
    // False comes first: the dimensions under the title 1053, then the constants as an untitled
    // group directly below them.
    for (bool constantsGroup : {false, true}) {
        const int sectionGroup = constantsGroup
                                     ? file.AddGroup(values.get(), 0, 0, 0, 0, 0, 0, 0)
                                     : file.AddGroup(values.get(), 1053, 1, 0, 0, 0, 0, CTovPrintFile::groupNumberedTitle);
        if (!constantsGroup && profile->GetFieldString(0) != geometry->GetFieldString(0))
            file.AddGroupColumn(sectionGroup, 0, 21100, 0, 0, 0);
        for (const KsProfileForms::Field& field : form->fields) {
            // Column 0 is the designation, dealt with above. Each remaining field passes this test
            // in exactly one of the two rounds.
            if (field.column == 0 || exponentForm(field) != constantsGroup)
                continue;
            // "Wz2" has its symbol and unit beside it: the places after it belong to "Wy2".
            const int desc = field.controlId;
            const int symbol = desc == 21189 ? 21190 : desc + 2;
            // Here the unit is description + 3, not + 1 as in the result tables. Description 21189
            // has symbol 21190 and unit 21191; by the rule it would get 21191 and 21192. A field
            // with an empty unit gets 0, no unit.
            const int unit = *field.unit ? (desc == 21189 ? 21191 : desc + 3) : 0;
            file.AddGroupColumn(sectionGroup, field.column, desc, symbol, unit, 0);
        }
        file.WriteGroups();
    }
}

void PrintConcentratedLoads(CTovPrintFile& file, CStalAnalyseKsRec& root)
{
    CStalAnalKonsentrertLast* loads = root.GetConcentratedLoads();
    if (!loads)
        return;
    using L = CStalKonsentrertLast;
    CStalKonsLastInfo info;
    info.SetOwner(&root);
    info.SetLoads(loads);
    // These two flags decide which rows apply: a load at the member's end has no use for the rows
    // on stiffeners between loads, and the reverse.
    const bool atEnd = loads->GetFieldInt(L::fieldAtEnd) != 0;
    const bool between = loads->GetFieldInt(L::fieldBetweenStiffeners) != 0;
    const int group = file.AddGroup(&info, 1225, 0, 0, 0, 0, 0, CTovPrintFile::groupNumberedTitle);
    file.AddGroupColumn(group, 0, 1700, 1702, 0, 0);
    if (!atEnd) {
        file.AddGroupColumn(group, 1, 1704, 1706, 0, 0);
        file.AddGroupColumn(group, 2, 1708, 1710, 0, 0);
    }
    // The flange row tells which flange is loaded, so it is left out for an inner load that acts
    // on both.
    if (atEnd || loads->GetFieldInt(L::fieldBothFlanges) == 0)
        file.AddGroupColumn(group, 3, CStalAnalKonsentrertLast::textBottomFlange,
                            CStalAnalKonsentrertLast::textBottomFlange + 2, 0, 0);
    file.AddGroupColumn(group, 6, 1712, 1714, 1715, 0);
    // Three outcomes: an inner load between stiffeners prints column 5, a load at the end column
    // 4, and an inner load without stiffeners neither of them.
    if (!atEnd && between)
        file.AddGroupColumn(group, 5, 1716, 1718, 1719, 0);
    else if (atEnd)
        file.AddGroupColumn(group, 4, 1720, 1722, 1723, 0);
    file.WriteGroups();

    CStalKonsKraftInfo forces;
    forces.SetOwner(&root);
    forces.SetForces(loads->GetForces(), false);
    // Without forces the chapter ends with the general data and no table follows.
    if (!forces.GetMainSource())
        return;
    const int table = file.AddTable(&forces, 0, 1, idCase, 0, 0,
                                    CTovPrintFile::tableRowNumbers | CTovPrintFile::tableSplitToFit);
    // One entry per column, in step with the loop's 11: a column added to the table needs its
    // entry here and the next four text ids.
    const bool units[] = {true, false, false, false, true, true, true, false, false, true, false};
    for (int i = 0; i < 11; ++i) {
        // Ids go in steps of four with the symbol at + 2 and the unit at + 3. Column 4 has
        // description 1740, symbol 1742 and unit 1743.
        const int desc = 1724 + 4 * i;
        file.AddTableColumn(table, i, desc, desc + 2, units[i] ? desc + 3 : 0, 0, 0, 0, 0);
    }
    file.WriteTables();
}

// Result tables --------------------------------------------------------------------------------

void PrintForceSets(CTovPrintFile& file, CStalAnalyseKsRec& root)
{
    // The list's order is the printed order and the first number picks the info's column, so
    // column 2 is printed before 1 and 4 before 3.
    table<CTKapStalAnalSnittInfo>(file, root, 1104, 0,
                                  {{0, 1108, withUnit}, {2, 1112, uvForm | withUnit}, {1, 1120, uvForm | withUnit},
                                   {4, 1128, uvForm | withUnit}, {3, 1136, uvForm | withUnit}, {5, 1768, withUnit},
                                   {12, 2508, uvForm}, {13, 2512, uvForm}, {8, 1152}, {9, 1156}, {10, 1160},
                                   {11, 1164, withUnit}, {6, 1144}, {7, 1168}});
    // A torque is taken as uniform torsion: said beside the forces when a set carries one.
    CKsRecordList* sets = root.GetSectionForceList();
    for (int i = 0; sets && i < sets->GetCount(); ++i) {
        CKsRecord* set = sets->GetRecord(i);
        // The absolute value lets a torque of either direction count. The break below keeps the
        // sentence to one copy however many sets carry a torque.
        if (set && std::fabs(set->GetFieldFloat(CStaalKapSnittRec::fieldT)) > 0) {
            file.SelectReportFont(notCheckedFont);
            // A sentence longer than the line wraps at its words, whole; the tables clip as before.
            file.WriteOpcode(KsPrint::opWrapping);
            file.WriteInt(wrapAtWords);
            file.WriteTextRes(CStalTverrsnitt::msgUniformTorsion);
            file.WriteNewLines(2);
            file.WriteOpcode(KsPrint::opWrapping);
            file.WriteInt(clipLines);
            break;
        }
    }
}

void PrintResultsSummary(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    // Its title is the chapter heading.
    headings.results = false;
    table<CTResStalAnalSnittInfo>(file, root, idResults, 0,
                                  {{0, 2576, uvForm}, {1, 2580, uvForm}, {2, 2584}, {3, 1524, 0, CStalStavKsElem::statusTextBase}, {4, 2588},
                                   {5, 1204, withUnit}, {6, 1232}, {7, 1192}, {8, 1588, withUnit}});
}

void PrintSectionChecks(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    pendingResults(file, headings);
    // This table and the next read the same kind of info and are divided by content: utilisations
    // and factors can be moved between them by moving their column entries.
    table<CTSpeStalAnalSnittInfo>(file, root, 1220, 1,
                                  {{25, 1232}, {13, 1284}, {6, 1248}, {7, 1252, uvForm}, {8, 1256, uvForm},
                                   {9, 1260, uvForm}, {10, 1264, uvForm}, {11, 1772}, {24, 1204, withUnit}});
    table<CTSpeStalAnalSnittInfo>(file, root, 1219, 1,
                                  {{0, 1816, withUnit}, {1, 1820, withUnit}, {2, 1824, withUnit}, {3, 1828, withUnit},
                                   {4, 1832, withUnit}, {5, 1836, withUnit}, {12, 1840}, {16, 2616}, {18, 2624},
                                   {22, 1844}, {23, 1848}, {20, 1276}, {21, 1280}});
    // Has no option of its own: it follows the section checks and writes nothing when no set is of
    // class 4.
    PrintEffectiveSections(file, root);
}

// The effective section of the sets of class 4 beside the resistances it gives: A_eff and e_N
// under compression, W_eff under each moment with its sign; printed only where a set is of class 4.
void PrintEffectiveSections(CTovPrintFile& file, CStalAnalyseKsRec& root)
{
    // Declared before info, which refers to it, so it is destroyed after it; both have to last
    // until WriteTables is done.
    CStanalEffectiveSectionList rows;
    // One class 4 set is enough for the table, which then holds a row for every set; the row
    // numbers match those of the other tables.
    if (!rows.Fill(root))
        return;
    CTEffStalAnalInfo info;
    info.Bind(&root, &rows);
    using E = CStanalEffectiveSection;
    using I = CTEffStalAnalInfo;
    const bool uv = principalAxes(root);
    const int table = file.AddTable(&info, E::textTitle, 1, idCase, 0, 0,
                                    CTovPrintFile::tableRowNumbers | CTovPrintFile::tableNumberedTitle
                                        | CTovPrintFile::tableSplitToFit);
    // Each shift is printed beside the area, ahead of the moduli, so the order differs from the
    // info's. W_eff,y has description 2656, unit 2657 and symbol 2658, or 2659 in u/v form; the
    // shifts keep one symbol.
    const struct {
        int column, desc;
        bool uvForm;
    } columns[] = {{I::colArea, E::textArea, false}, {I::colENy, E::textENy, false}, {I::colENz, E::textENz, false},
                   {I::colWy, E::textWy, true}, {I::colWz, E::textWz, true}};
    for (const auto& c : columns)
        file.AddTableColumn(table, c.column, c.desc, c.desc + 2 + (uv && c.uvForm ? 1 : 0), c.desc + 1, 0, 0, 0, 0);
    file.WriteTables();
    file.SelectReportFont(notCheckedFont);
    file.WriteOpcode(KsPrint::opWrapping);
    file.WriteInt(wrapAtWords);
    file.WriteTextRes(E::textNote);
    file.WriteNewLines(2);
    // The line mode stays in force until it is changed, so it has to be set back here for whatever
    // is printed next.
    file.WriteOpcode(KsPrint::opWrapping);
    file.WriteInt(clipLines);
}

void PrintPlateBuckling(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    pendingResults(file, headings);
    CStalAnalStavElem* member = root.GetMember();
    // A missing member is reported like a section without a web to check: the title stays in the
    // report with a text saying so, and no table is written.
    if (!member || !member->HasWebForShearBuckling()) {
        notChecked(file, 1500, 1632);
        return;
    }
    // IndY and IndZ hold their text's own string id. Fields 40 and 43 are the shear resistances at
    // web and flange buckling: resistance symbols.
    table<CTPlakneStalAnalSnittInfo>(file, root, 1500, 1,
                                     {{10, 1504}, {2, 1532}, {0, 1540, withUnit, 0, KsStanalTexts::symbolVbzRd},
                                      {6, 1516}, {7, 1520}, {11, 1508}, {5, 1536},
                                      {3, 1544, withUnit, 0, KsStanalTexts::symbolVbyRd}, {8, 1548}, {9, 1552}});
}

void PrintStabilitySummary(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    // The table below carries the buckling heading as its own title, so the flag is cleared first.
    // The results heading is still written if due, since this title is level 1 under it.
    headings.buckling = false;
    pendingResults(file, headings);
    table<CTKpsStalAnalSnittInfo>(file, root, idBuckling, 1,
                                  {{0, 1288, uvForm}, {1, 2552, uvForm}, {2, 1292, uvForm}, {3, 2556, uvForm},
                                   {4, 1888}, {5, 1892}, {6, 1900}, {7, 2560}});
}

// Shared by the buckling chapter and PrintInteraction, so that both agree on whether the check was
// made. No member counts as not checked; the same holds for the three tests that follow.
bool IsBucklingYChecked(CStalAnalyseKsRec& root)
{
    CStalAnalStavElem* member = root.GetMember();
    return member && member->GetFieldInt(CStalStavKsElem::fieldBucklingY);
}

bool IsBucklingZChecked(CStalAnalyseKsRec& root)
{
    CStalAnalStavElem* member = root.GetMember();
    return member && member->GetFieldInt(CStalStavKsElem::fieldBucklingZ);
}

bool IsTorsionalChecked(CStalAnalyseKsRec& root)
{
    CStalAnalStavElem* member = root.GetMember();
    CStalGeomAnalRec* geometry = root.GetGeometry();
    CStlProfil* profile = geometry ? geometry->GetSteelProfile() : nullptr;
    // Choosing the check is not enough: the profile must be able to take torsion and have a
    // warping constant above zero, with 1e-19 as the limit.
    return member && member->GetFieldInt(14) && profile && profile->CanTakeTorsion()
        && profile->GetWarpingConstant() > 1e-19f;
}

bool IsLateralTorsionalChecked(CStalAnalyseKsRec& root)
{
    CStalAnalStavElem* member = root.GetMember();
    // Only fills the parameter; the returned answer is all that is used here.
    int axis = 0;
    return member && member->IsLateralTorsionalCheckNeeded(axis, nullptr);
}

// The curves (KurveY, KurveZ, KurveLT) hold their letter's own string id.
void PrintBucklingY(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    // Comes before the test, so that a chapter reduced to its "not checked" text still stands
    // under its headings.
    pendingBuckling(file, headings);
    if (!IsBucklingYChecked(root))
        return notChecked(file, 1222, 1631);
    table<CTKnekkYStalAnalSnittInfo>(file, root, 1222, 2,
                                     {{0, 1320, uvForm}, {1, 1328, uvForm}, {4, 2564, uvForm}, {5, 2552, uvForm},
                                      {6, 1856, uvForm | withUnit}, {7, 1344, uvForm | withUnit}, {8, 1288, uvForm}});
}

void PrintBucklingZ(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    pendingBuckling(file, headings);
    if (!IsBucklingZChecked(root))
        return notChecked(file, 1223, 1631);
    // Laid out like the table for the y axis, column by column, with the texts of the other axis;
    // a change to one usually belongs in both.
    table<CTKnekkZStalAnalSnittInfo>(file, root, 1223, 2,
                                     {{0, 1352, uvForm}, {1, 1360, uvForm}, {4, 2568, uvForm}, {5, 2556, uvForm},
                                      {6, 1868, uvForm | withUnit}, {7, 1374, uvForm | withUnit}, {8, 1292, uvForm}});
}

void PrintTorsionalBuckling(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    pendingBuckling(file, headings);
    // Text 1633 covers a check that was not chosen as well as a section that cannot have it.
    if (!IsTorsionalChecked(root))
        return notChecked(file, 1227, 1633);
    table<CTTorsStalAnalSnittInfo>(file, root, 1227, 2,
                                   {{1, 1880, withUnit}, {2, 1884, withUnit}, {3, 1888}, {4, 1896}, {5, 1892}});
}

void PrintLateralTorsionalBuckling(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    pendingBuckling(file, headings);
    // The member decides whether the check is needed, so this chapter can be empty without an
    // option having been turned off.
    if (!IsLateralTorsionalChecked(root))
        return notChecked(file, 1224, 1630);
    table<CTVippStalAnalSnittInfo>(file, root, 1224, 2,
                                   {{3, 2608, withUnit}, {4, 1900}, {0, 2600, withUnit}, {5, 1904},
                                    {6, 1908}, {1, 2572}, {2, 2560}});
}

void PrintInteraction(CTovPrintFile& file, CStalAnalyseKsRec& root, KsStanalHeadings& headings)
{
    pendingBuckling(file, headings);
    // One buckling check among the four is enough for the table; the text appears only when none
    // was made.
    if (!IsBucklingYChecked(root) && !IsBucklingZChecked(root) && !IsTorsionalChecked(root)
        && !IsLateralTorsionalChecked(root))
        return notChecked(file, 1228, 1634);
    const bool fire = root.IsFireDesign();
    // These three are common to each variant; the rest is appended by design situation and by the
    // methods found in the capacity records.
    std::vector<PCol> columns = {{0, 1956, 0, 2500}, {1, 2576}, {2, 2580}};
    if (fire) {
        // In fire design columns 7 and 10 keep their descriptions but take the symbols 1306 and
        // 1310 in place of 1970 and 1982.
        columns.insert(columns.end(), {{3, 2584}, {7, 1968, 0, 0, 1306}, {10, 1980, 0, 0, 1310}, {11, 1316}});
    } else {
        // The C_m the interaction took, which may lie above the force set's.
        columns.insert(columns.end(), {{7, 1968}, {8, 1972}, {9, 1976}, {10, 1980}, {16, 2508}, {17, 2512}});
    }
    // Methods 0 and 1 share columns 4 and 5. Fire design prints them whatever the method, and
    // column 6 with them.
    if (fire || anyFormula(root, [](int m) { return m == 0 || m == 1; })) {
        columns.insert(columns.end(), {{4, 1296}, {5, 1300}});
        if (fire)
            columns.push_back({6, 1312});
    }
    // Method 1 alone has these four. Outside fire design a report with method 1 gets 3 + 6 + 2 + 4
    // = 15 columns, and one with neither method 0 nor 1 gets 9.
    if (anyFormula(root, [](int m) { return m == 1; }))
        columns.insert(columns.end(), {{12, 1984}, {13, 1988}, {14, 1992}, {15, 1996}});
    table<CTInteStalAnalSnittInfo>(file, root, 1228, 2, columns);
}

}  // namespace KsStanalReport

// The report generator -------------------------------------------------------------------------

std::unique_ptr<CTovPrintFile> CStanalUtsRec::GenerateReport(CStalAnalyseKsRec& root)
{
    using namespace KsStanalReport;
    // Comes before the first text id is loaded or written.
    KsStanalTexts::Install();
    auto file = std::make_unique<CTovPrintFile>();
    file->SetRunRecord(&root);
    // A failed open returns the file object with no chapters in it, not null, so a null test does
    // not tell the caller of the failure.
    if (!file->Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary))
        return file;
    // The options are fields of this record, and a value other than zero switches a part on.
    auto on = [this](int field) { return GetFieldInt(field) != 0; };
    auto status = [](int id) { KsSetStatusText(KsStringTable::Load(id), false); };
    if (on(0)) {
        status(5024);
        PrintMaterial(*file, root);
    }
    if (on(1)) {
        status(5025);
        // Option 2 only adds the section constants to the geometry chapter; with option 1 off it
        // has no effect.
        PrintGeometry(*file, root, on(2));
    }
    if (on(3)) {
        status(5026);
        PrintForceSets(*file, root);
    }
    if (on(fieldConcentratedLoads))
        PrintConcentratedLoads(*file, root);
    status(5027);
    // One object for all the calls below, whose order matters. With only options 8 and 12 on,
    // PrintBucklingY writes both chapter headings and PrintInteraction finds them done.
    KsStanalHeadings headings;
    if (on(4))
        PrintResultsSummary(*file, root, headings);
    if (on(5))
        PrintSectionChecks(*file, root, headings);
    if (on(6))
        PrintPlateBuckling(*file, root, headings);
    if (on(7)) {
        PrintStabilitySummary(*file, root, headings);
        headings.buckling = false;
    }
    if (on(8))
        PrintBucklingY(*file, root, headings);
    if (on(9))
        PrintBucklingZ(*file, root, headings);
    if (on(10))
        PrintTorsionalBuckling(*file, root, headings);
    if (on(11))
        PrintLateralTorsionalBuckling(*file, root, headings);
    if (on(12))
        PrintInteraction(*file, root, headings);
    return file;
}
