/*
 * Puts the steel design results on screen and on paper by overriding the shared classes of the
 * same names and handing back to them, or to classes further down, whatever this program does not
 * change. On screen, a tree index selects a change view, which is set up with a form and frame
 * when it is first made. The column layouts copy the shared ones and renumber their table columns.
 * On paper, AppendToReport drives the work: it checks that the design results are valid, walks the
 * combinations with the user's print choices and calls the node list's table methods. Those
 * methods build a layout, add columns by text id and write the table.
 */
#include "LastraDesignViews.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KombinasjonerKBList.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsViewInterfaces.h"
#include "LastraRecords.h"
#include "LastraProgram.h"
#include "StaalBjelkeKsRec.h"
#include "StalBjelkStavElem.h"
#include "VertraModel.h"

// A class of this program over the shared class of the same name.
#define LASTRA_IMPLEMENT_OVER_SHARED(Class, schema)                                                     \
    KsObject* Class::CreateObject() { return new Class; }                                             \
    const KsRuntimeClass Class::class##Class{#Class, schema, true, &Class::CreateObject,              \
                                             &::Class::class##Class};                                 \
    const KsRuntimeClass* Class::GetRuntimeClass() const { return &class##Class; }                    \
    static const KsClassRegistration ksRegister##Class(&Class::class##Class, programId);

namespace lastra {

// Each line registers a class under the same name string as the shared class, with this program's
// id and the shared runtime class as its base. Inside the namespace the plain name therefore means
// this program's class, and the shared one has to be written with a leading ::.
LASTRA_IMPLEMENT_OVER_SHARED(CKombStlBjRec, 510)
LASTRA_IMPLEMENT_OVER_SHARED(CDimKombItemNode, 510)
LASTRA_IMPLEMENT_OVER_SHARED(CKnuteOpplStlBList, 510)
LASTRA_IMPLEMENT_OVER_SHARED(CKombinDimensKBList, 510)

namespace {
// The bit tested before design results are shown or printed. BuildFigures reads it from the view's
// show flag, GetDataStatus from the calculation state and AppendToReport from the document's
// state.
constexpr int designValid = 0x8;
constexpr const char* checkFrame = "CStalKBResultGrafFrame";
}  // namespace

// Graph --------------------------------------------------------------------------------------------

void CStalKBResultGrafView::BuildFigures()
{
    CTovDocument* document = GetDocument();
    auto* root = document ? dynamic_cast<::CStaalBjelkeKsRec*>(document->GetRootRecord()) : nullptr;
    if (!root || root->GetModelId() != KsVertra::modelDesign || !(GetShowFlag() & designValid))
        return;
    // Without a chosen combination the figures read the extremes list at index 0. A chosen one
    // switches to the result list, indexed by its place among the ultimate combinations and not by
    // its place in the whole list.
    int listId = sectionExtremes;
    int index = 0;
    if (CKsRecord* combination = GetCombination()) {
        auto* combinations = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
        // A missing list gives −1, the same as a combination without an index, so the test below
        // ends both cases before any figure is made.
        index = combinations ? combinations->GetUlsIndex(combination) : -1;
        if (!::CKombStlBjRec::IsDesigned(KsModel::CombinationType(combination)) || index < 0)
            return;
        listId = sectionResults;
    } else if (!root->HasUlsCombination() && !root->HasFireCombination()) {
        return;
    }
    // The casts give the braces one common element type, which the range loop needs because the
    // three figure classes differ.
    for (CMinMaxFigure* figure : {static_cast<CMinMaxFigure*>(new CMaxVippUtnyttFigure(listId, index)),
                                  static_cast<CMinMaxFigure*>(new CMaxSpennUtnyttFigure(listId, index)),
                                  static_cast<CMinMaxFigure*>(new CMaxvonMisesFigure(listId, index))}) {
        AddFigure(figure);
        figure->AttachDocument(document);
    }
}

// Summary layout -----------------------------------------------------------------------------------

const std::vector<KsCheckColumn>& CStalStavResInfo::GetColumns() const
{
    // The shared layout's columns and fields; only the table's columns differ.
    static const std::vector<KsCheckColumn> columns = [] {
        // A copy, so that the renumbering below leaves the shared layout as it is. It is built on
        // the first call and then kept, which lets GetColumns return a reference.
        std::vector<KsCheckColumn> out = ::CStalStavResInfo().GetColumns();
        // Indexed by the shared layout's column number; the value is the place in this table, and
        // 0 leaves the column out. Column 3 becomes 1 and column 13 becomes 9, while 11 and 12
        // drop out. A column number outside the array also gets 0 through the range test below.
        const int shown[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 9};
        for (KsCheckColumn& c : out)
            c.tableColumn = c.column >= 0 && c.column < static_cast<int>(std::size(shown)) ? shown[c.column] : 0;
        return out;
    }();
    return columns;
}

// Combination --------------------------------------------------------------------------------------

CKsChangeView* CKombStlBjRec::GetChangeView(int treeIndex, bool existingOnly)
{
    if (treeIndex == 0)
        return ::CKombStlBjRec::GetChangeView(treeIndex, existingOnly);
    const char* form = nullptr;
    switch (treeIndex) {
    case summaryTree: form = "CStalStavResView"; break;
    case lateralTorsionalTree: form = "CStalStavVippView"; break;
    case plateBucklingTree: form = "CStalStavPlakneView"; break;
    // This goes past the shared design class straight to the plain combination, so the shared
    // class's other design views are not offered here.
    default: return CKombKBRec::GetChangeView(treeIndex, existingOnly);
    }
    if (!IsDesigned())
        return nullptr;
    // Has to be asked before GetChangeView, since afterwards a new view can't be told from one
    // that already existed. Setup then runs on a newly made view and leaves an open one as it is.
    const bool made = KsBeamViews::WillMake(this, treeIndex, existingOnly);
    // The beam layer knows none of these: the framework makes them.
    CKsChangeView* view = CKombKsRec::GetChangeView(treeIndex, existingOnly);
    if (view && made)
        KsBeamViews::Setup(view, form, 0, checkFrame, KsBeamViews::graphicFlags, 2);
    return view;
}

// The summary node is this program's CDimKombItemNode, whose CheckItems supplies the two check
// items. Those items have the tree kinds handled next, so the numbers here and in DesignCheckItems
// must stay the same.
CTovTreeNode* CKombStlBjRec::CreateTreeNode(int treeKind)
{
    switch (treeKind) {
    case summaryTree: return new CDimKombItemNode;
    case lateralTorsionalTree:
    case plateBucklingTree: return new CTovListItemNode;
    default: return CKombKBRec::CreateTreeNode(treeKind);
    }
}

// A null view maps to −1 and so reaches the shared class. For the three design views the state is
// masked down to the one design bit, so the result is 8 or 0.
int CKombStlBjRec::GetDataStatus(CKsChangeView* view)
{
    switch (view ? IndexOfChangeView(view) : -1) {
    case summaryTree:
    case lateralTorsionalTree:
    case plateBucklingTree: return IsDesigned() ? KsBeamViews::CalcState(this) & designValid : 0;
    default: return ::CKombStlBjRec::GetDataStatus(view);
    }
}

// Combination list ---------------------------------------------------------------------------------

CKsChangeView* CKombinDimensKBList::GetChangeView(int treeIndex, bool existingOnly)
{
    // Index 2 goes directly to the record list's own view creation, past the shared list, and gets
    // the plain combination form. Other indices keep the shared behaviour.
    if (treeIndex != designTree)
        return ::CKombinDimensKBList::GetChangeView(treeIndex, existingOnly);
    const bool made = KsBeamViews::WillMake(this, treeIndex, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(treeIndex, existingOnly);
    if (view && made)
        KsBeamViews::Setup(view, "CKombinasjonerKBListView", 0, checkFrame, KsBeamViews::graphicFlags);
    return view;
}

// Members ------------------------------------------------------------------------------------------

CKsChangeView* CStalBjelkStavElem::GetChangeView(int treeIndex, bool existingOnly)
{
    // The program has no segments of a span: the span's first view is the main geometry with its
    // row, where its section is chosen.
    const bool made = treeIndex == 0 && KsBeamViews::WillMake(this, treeIndex, existingOnly);
    CKsChangeView* view = ::CStalBjelkStavElem::GetChangeView(treeIndex, existingOnly);
    // For an index other than 0, made is false without WillMake being asked, so those views come
    // back as the shared class made them.
    if (view && made)
        KsBeamViews::Setup(view, "CKnuteOpplStlBAlfaView", 0, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
    return view;
}

// Tree ---------------------------------------------------------------------------------------------

std::vector<KsDesignCheckItem> DesignCheckItems(CKsRecord* combination)
{
    if (!combination || !::CKombStlBjRec::IsDesigned(KsModel::CombinationType(combination)))
        return {};
    return {{"Vipping", CKombStlBjRec::lateralTorsionalTree}, {"Plateknekking", CKombStlBjRec::plateBucklingTree}};
}

// Supports -----------------------------------------------------------------------------------------

CKsChangeView* CKnuteOpplStlBList::GetChangeView(int index, bool existingOnly)
{
    auto* root = AsStaalBjelkeKsRec(GetOwnerRecord());
    // The table form below is for view 0 of a steel design model. Any other index, root or model
    // gets the continuous beam's view.
    if (index != 0 || !root || !root->IsDesignModel())
        return CKnuteOpplKBList::GetChangeView(index, existingOnly);
    CKsChangeView* view = CKsRecordList::GetChangeView(index, existingOnly);
    // Setup runs here whenever the call may create a view, also when the view was made by an
    // earlier call. That is why the loop below first looks for the clipboard format: without it,
    // repeated calls would add the format again.
    if (view && !existingOnly) {
        KsBeamViews::Setup(view, "CKnuteOpplStlBAlfaView", 0, KsBeamViews::inputFrame, viewFlags);
        const int format = KsBeamClipboard::Format(KsBeamClipboard::mainGeometry);
        bool offered = false;
        for (int f : view->GetClipboardFormats())
            offered = offered || f == format;
        if (!offered)
            view->AddClipboardFormat(format);
    }
    return view;
}

}  // namespace lastra

// Design tables and the design part of the report ----------------------------------------------------

#include "BjelkeFigure.h"
#include "CheckResults.h"
#include "CheckTableLayouts.h"
#include "KnuteKsElem.h"
#include "KsPrintFile.h"
#include "KsPrintTables.h"
#include "KsReportTables.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "LastraProgram.h"
#include "StalBjUtsRec.h"
#include "StalGeomKBRec.h"
#include "StavKsElem.h"
#include "KnuteOpplKBElem.h"

namespace lastra {

namespace {
// Texts of the design tables.
enum Text : int {
    utilisationsTitle = 3120,       // "Utnyttelser"
    maxUtilisations = 8700,         // "Maksimale utnyttelser"
    plateBucklingTitle = 8706,      // "Plateknekking"
    stressesTitle = 8707,           // "Spenninger"
    plateBucklingNotChecked = 8712, // "Plateknekking er ikke kontrollert."
    spanText = 1034,                // "Felt"
    statusTextBase = 21400,         // "Ikke aktuelt", "OK", "Ikke OK"
    combinationHeading = 3111,      // "Dimensjonering for kombinasjon: %s"
    figuresHeading = 3112,          // "Grafisk presentasjon av utnyttelser"
    statusPrinting = 2251,          // "Skriver ut kapasitetskontrollen"
    shearCheckY = 1844,             // "Kapasitetspåvisning mhp. skjærkraft Y", short "mvy'"
    shearCheckZ = 1848,             // "Kapasitetspåvisning mhp. skjærkraft Z", short "mvz'"
};
constexpr int notCheckedFont = 7;
constexpr int pictureFlags = 116;

// A printed column: the layout's column and its explanation; the short heading is the
// explanation + 2, the unit (where the column has one) the explanation + 3.
struct Column {
    // The column number in the layout that supplies the values. It must exist in the layout passed
    // to AddTable, and it is not the position on paper, which follows from the order in the
    // vector.
    int layoutColumn;
    int explanation;
    bool hasUnit = false;
    int textBase = 0;
    int heading = 0;  // 0: the explanation + 2
};

using Kind = KsCheckTables::Kind;

unsigned tableFlags(bool first)
{
    return first ? ::CKnuteOpplStlBList::firstTableFlags : ::CKnuteOpplStlBList::laterTableFlags;
}

// Derives the text ids from the explanation unless a heading is given. For {6, 3148, unit} the
// explanation is 3148, the heading 3150 and the unit 3151; without a unit the id passed is 0.
void addColumns(CTovPrintFile& file, int table, const std::vector<Column>& columns)
{
    for (const Column& c : columns)
        file.AddTableColumn(table, c.layoutColumn, c.explanation, c.heading ? c.heading : c.explanation + 2,
                            c.hasUnit ? c.explanation + 3 : 0, 0, 0, c.textBase, 0);
}

// A member that is null or not of this program's class counts as not turned, so it is treated as
// bending about y.
int startRotation(CKsRecord* member)
{
    auto* own = dynamic_cast<CStalBjelkStavElem*>(member);
    return own ? own->GetStartRotation() : 0;
}

// Codes 1 and 3 are the turns of 90° and 270°. Other codes, 0 among them, leave the member bending
// about y.
bool aboutZ(int rotation) { return rotation == 1 || rotation == 3; }

void status() { KsSetStatusText(KsStringTable::Load(statusPrinting), false); }
}  // namespace

bool AnyMemberAboutZ(CKsRecord* root)
{
    // A null root or a missing span list gives false, because the loop condition tests the list
    // before its count.
    CKsRecordList* members = root ? KsModel::RootList(root, KsList::spans) : nullptr;
    for (int i = 0; members && i < members->GetCount(); ++i)
        if (aboutZ(startRotation(members->GetRecord(i))))
            return true;
    return false;
}

void CKnuteOpplStlBList::PrintSummaryTable(CTovPrintFile& file, bool first, CKsRecord* combination)
{
    constexpr bool unit = true;
    std::vector<Column> columns = {{3, 3132}, {4, 3324, false, statusTextBase}, {5, 3136}, {6, 3148, unit},
                                   {7, 3152},  {8, 3140}};
    // The two moment factors belong to a single combination, so the table of maxima goes without
    // them. They are inserted before column 13 is appended, which keeps that column last: seven
    // columns without a combination, nine with one.
    if (combination)
        columns.insert(columns.end(), {{9, 3156}, {10, 3160}});
    columns.push_back({13, 3272, unit});
    // The table gets a bare pointer to the layout, and this owner holds it until WriteTables has
    // run.
    std::unique_ptr<CKsSpreadInfo> layout =
        KsCheckTables::MakeLayout(Kind::summary, AsStaalBjelkeKsRec(GetOwnerRecord()), combination);
    const int table = file.AddTable(layout.get(), combination ? utilisationsTitle : maxUtilisations,
                                    combination ? 1 : 0, spanText, 0, 0, tableFlags(first));
    addColumns(file, table, columns);
    file.WriteTables();
}

void CKnuteOpplStlBList::PrintPlateBucklingTable(CTovPrintFile& file, bool first, CKsRecord* combination)
{
    CKsRecord* root = GetOwnerRecord();
    bool web = false;
    // Reaches the members through the field for the span to the right of each node. A node without
    // a steel member there is skipped, and the search stops at the first web, since one is enough
    // for the table to be printed.
    for (int i = 0; i < GetCount() && !web; ++i)
        if (auto* member = dynamic_cast<CStalStavKsElem*>(GetRecord(i)->GetFieldRecord(CKnuteOpplKBElem::fieldRightSpan)))
            web = member->HasWebForShearBuckling();
    if (!web) {
        file.WriteHeadingRes(plateBucklingTitle, 1);
        file.WriteNewLines(1);
        file.SelectReportFont(notCheckedFont);
        file.WriteTextRes(plateBucklingNotChecked);
        file.WriteNewLines(1);
        return;
    }
    constexpr bool unit = true;
    const std::vector<Column> columns =
        AnyMemberAboutZ(root)
            ? std::vector<Column>{{12, 3308}, {6, 3460}, {4, 3468, unit}, {9, 3472}, {10, 3476}}
            : std::vector<Column>{{11, 3304}, {3, 3456}, {1, 3464, unit}, {7, 3316}, {8, 3320}};
    std::unique_ptr<CKsSpreadInfo> layout =
        KsCheckTables::MakeLayout(Kind::plateBuckling, AsStaalBjelkeKsRec(root), combination);
    const int table = file.AddTable(layout.get(), plateBucklingTitle, 1, spanText, 0, 0, tableFlags(first));
    addColumns(file, table, columns);
    file.WriteTables();
}

const std::vector<KsCheckColumn>& CStalTverrSpennInfo::GetColumns() const
{
    // The shared layout's columns and fields; the table shows no class, n' or NRd, and both
    // shear checks.
    static const std::vector<KsCheckColumn> columns = [] {
        std::vector<KsCheckColumn> out = ::CStalTverrSpennInfo().GetColumns();
        // Lists the shared column numbers in the order they are to appear; the table column is the
        // position plus one. Column 14 stands at position 1 and becomes 2, and column 25 becomes
        // 13. A column not listed, such as 7, keeps the 0 set first and is left out.
        const int shown[] = {0, 14, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 25};
        for (KsCheckColumn& c : out) {
            c.tableColumn = 0;
            for (std::size_t i = 0; i < std::size(shown); ++i)
                if (c.column == shown[i])
                    c.tableColumn = static_cast<int>(i) + 1;
            if (c.column == 12)
                c.textId = shearCheckY;
            if (c.column == 13)
                c.textId = shearCheckZ;
        }
        return out;
    }();
    return columns;
}

// Overrides the two headings with fixed strings, because GetColumns gives these columns text ids
// whose short text can't be used on screen. The numbers are the shared layout's, not the table
// positions.
std::string CStalTverrSpennInfo::GetHeader(int column) const
{
    // The short texts of the shear checks share their ids with the shear curves' caption.
    if (column == 12)
        return "mvy'";
    if (column == 13)
        return "mvz'";
    return ::CStalTverrSpennInfo::GetHeader(column);
}

void CKnuteOpplStlBList::PrintSpanStresses(CTovPrintFile& file, CKsRecord* combination, CKsRecordList* spanChoices,
                                           bool first)
{
    ::CStaalBjelkeKsRec* root = AsStaalBjelkeKsRec(GetOwnerRecord());
    CKsRecordList* members = root ? root->GetList(KsList::spans) : nullptr;
    if (!members || !spanChoices)
        return;
    bool headed = false;
    for (int n = 0; n < members->GetCount(); ++n) {
        // Choices and members are paired by position. When there are fewer choices than members,
        // the remaining members have no choice and are skipped.
        CKsRecord* choice = n < spanChoices->GetCount() ? spanChoices->GetRecord(n) : nullptr;
        if (!choice || choice->GetFieldInt(CFeltValgDimensRec::fieldPrintStresses) == 0)
            continue;
        // The common heading waits for the first chosen span, so a combination with none chosen
        // prints no empty section.
        if (!headed) {
            file.WriteHeadingRes(stressesTitle, 1);
            file.WriteNewLines(1);
            headed = true;
        }
        CKsRecord* member = members->GetRecord(n);
        auto* steelMember = dynamic_cast<CStalStavKsElem*>(member);
        auto* geometry = steelMember ? dynamic_cast<CStalGeomKBRec*>(steelMember->GetGeometry()) : nullptr;
        // About the principal axes the short headings read u and v (explanation + 3).
        const int axes = geometry && geometry->UsesPrincipalAxesChoice() ? 3 : 2;
        constexpr bool unit = true;
        // The four moment and shear columns in the middle give their heading explicitly, as it
        // depends on the axes: 3184 leads to 3186 for y and z, and to 3187 for the principal axes.
        // The shear check columns keep the default of explanation + 2.
        std::vector<Column> columns = {{0, 1488, false, 0, 1490}, {14, 3216}};
        if (aboutZ(startRotation(member)))
            columns.insert(columns.end(), {{3, 3640, unit}, {4, 3648, unit}, {9, 3188, false, 0, 3188 + axes},
                                           {10, 3192, false, 0, 3192 + axes}, {12, shearCheckY}});
        else
            columns.insert(columns.end(), {{2, 3632, unit}, {5, 3656, unit}, {8, 3184, false, 0, 3184 + axes},
                                           {11, 3196, false, 0, 3196 + axes}, {13, shearCheckZ}});
        columns.push_back({25, 3148, unit});
        // A short-lived wrapper round the same print file, needed because the span heading is
        // written through the table interface. The table itself goes to the file directly.
        KsReportTables tables(file);
        KsPrintSpanHeading(tables, n, -1);
        std::unique_ptr<CKsSpreadInfo> layout = KsCheckTables::MakeLayout(Kind::spanStresses, root, combination, n);
        // The flag is 0 for the first table and 4 for later ones. The parameter is a local copy,
        // so clearing it below covers the spans of this call, and the caller keeps its own flag
        // from one combination to the next.
        const int table = file.AddTable(layout.get(), 0, 0, 0, 0, 0, first ? 0u : 4u);
        addColumns(file, table, columns);
        file.WriteTables();
        first = false;
    }
}

void CStalBjUtsRec::AppendToReport(CTovPrintFile& file)
{
    CTovDocument* document = GetDocument();
    // The cast to this program's list is needed because the table methods called below are
    // declared there and not overridden from the shared class. With any other list nothing is
    // printed.
    auto* nodes = dynamic_cast<CKnuteOpplStlBList*>(KsModel::RootList(this, KsList::nodes));
    // Without valid design results no part of it, not even a combination's heading.
    if (!nodes || !document || !(document->GetCalcState() & designValid))
        return;
    if (::CStaalBjelkeKsRec* root = AsStaalBjelkeKsRec(GetRoot()))
        root->PrintRaisedSections(file);
    // A null combination selects the table of maxima. This call leaves firstSummary alone, so the
    // first summary for a combination also gets the first-table flags.
    if (GetFieldInt(fieldUtilisations) != 0) {
        status();
        nodes->PrintSummaryTable(file, true, nullptr);
    }
    auto* combinations = dynamic_cast<CKombinasjonerKBList*>(KsModel::RootList(this, KsList::combinations));
    CKsRecordList* nodeList = KsModel::RootList(this, KsList::nodes);
    // The beam's length is read as the x of the last node, so the nodes have to lie in order along
    // the beam. It is 0 when there are none.
    const float length = nodeList && nodeList->GetCount() > 0
                             ? nodeList->GetRecord(nodeList->GetCount() - 1)->GetFieldFloat(CKnuteKsElem::fieldX)
                             : 0.0f;
    // One flag for each kind of table, kept across the combinations. If the second combination is
    // the first to ask for plate buckling, its table still counts as the first of that kind.
    bool firstSummary = true, firstLateral = true, firstPlate = true, firstStresses = true;
    for (int i = 0; combinations && i < combinations->GetCount(); ++i) {
        CKsRecord* combination = combinations->GetRecord(i);
        auto* choice = dynamic_cast<CKombValgStalBjRec*>(FindCombinationChoice(combination));
        // Combinations without a stored choice, and those that are neither ultimate nor fire, are
        // passed over before anything is written.
        if (!choice || !::CKombStlBjRec::IsDesigned(KsModel::CombinationType(combination)))
            continue;
        auto on = [choice](int field) { return choice->GetFieldInt(field) != 0; };
        CKsRecordList* spans = choice->GetSpanChoices();
        bool anySpan = false;
        for (int j = 0; spans && j < spans->GetCount(); ++j)
            anySpan = anySpan || spans->GetRecord(j)->GetFieldInt(CFeltValgDimensRec::fieldPrintStresses) != 0;
        using C = CKombValgStalBjRec;
        // Tests all the choices before the heading, so a combination with nothing chosen leaves no
        // heading on the page.
        if (!on(C::fieldUtilisation) && !on(C::fieldCurves) && !on(C::fieldLateralTorsional) &&
            !on(C::fieldPlateBuckling) && !anySpan)
            continue;
        std::string heading = KsStringTable::Load(combinationHeading);
        // The name is put in by replacement and not through a format call, so a percent sign in it
        // prints as it stands. A text without the placeholder is printed unchanged.
        if (const std::size_t at = heading.find("%s"); at != std::string::npos)
            heading.replace(at, 2, combination->GetFieldString(CKombKsRec::fieldName));
        file.WriteHeading(heading, 0);
        file.WriteNewLines(1);
        const int index = combinations->GetUlsIndex(combination);
        // The curves need a valid index into the result list, so they are dropped when it is
        // negative. The tables below take the combination record itself and are printed all the
        // same.
        if (on(C::fieldCurves) && index >= 0) {
            file.WriteHeadingRes(figuresHeading, 1);
            file.WriteNewLines(1);
            // Lateral-torsional buckling and stress utilisation, then the von Mises stress.
            const std::pair<int, bool> curves[] = {{19, true}, {9, true}, {20, false}};
            const int captions[] = {3132, 3136, 3148};
            for (int k = 0; k < 3; ++k) {
                // The curve and caption arrays run in parallel: k = 0 pairs curve 19 with caption
                // 3132. The figure is a local, so it must be drawn before the round ends, and the
                // document has to be attached before Draw. The same length goes to the figure and
                // to the world window, which keeps curve and picture on one scale.
                CMinMaxFigure figure(length, length, 0.0f, ::CStalKBResultGrafView::sectionResults, index,
                                     curves[k].first, -1, false, curves[k].second, false, captions[k]);
                figure.AttachDocument(document);
                file.SetWorldWindow(0, 270, 40, 40, 0.0f, 1200.0f, length, 2700.0f, pictureFlags);
                figure.Draw(&file);
                file.EndPicture();
            }
        }
        if (on(C::fieldUtilisation)) {
            status();
            nodes->PrintSummaryTable(file, firstSummary, combination);
            firstSummary = false;
        }
        if (on(C::fieldLateralTorsional)) {
            status();
            nodes->PrintLateralTorsionalTable(file, firstLateral, combination, -1);
            firstLateral = false;
        }
        if (on(C::fieldPlateBuckling)) {
            status();
            nodes->PrintPlateBucklingTable(file, firstPlate, combination);
            firstPlate = false;
        }
        if (anySpan) {
            status();
            nodes->PrintSpanStresses(file, combination, spans, firstStresses);
            firstStresses = false;
        }
    }
}

void CKnuteOpplStlBList::PrintMainGeometry(KsPrintTables& file, bool supportWidths)
{
    // The kind of writer decides the table. On paper, supportWidths has no effect, as it is passed
    // on to the continuous beam's table alone.
    if (auto* paper = dynamic_cast<KsReportTables*>(&file))
        PrintMainGeometryTable(paper->GetPrintFile());
    else
        CKnuteOpplKBList::PrintMainGeometry(file, supportWidths);
}

void CKnuteOpplStlBList::PrintMainGeometryTable(CTovPrintFile& file)
{
    if (GetCount() == 0)
        return;
    ::CStaalBjelkeKsRec* root = AsStaalBjelkeKsRec(GetOwnerRecord());
    const bool design = root && root->IsDesignModel();
    enum : int {
        mainGeometry = 1025, spanLength = 1036, supportType = 1040, supportTypeBase = 1043, geometryType = 1072,
        geometryId = 1080, axisDistance = 1084, columnBelowId = 1096, columnAboveId = 1100, geometryTypeBase = 1900,
        hL = 18001, hMm = 18002, hSupportType = 18006, hColumnBelow = 18009, hColumnAbove = 18010,
        hGeometryType = 18013, hId = 18014, hAxis = 18015, hMm4 = 18018, area = 18019, hA = 18020, hMm2 = 18021,
        inertia = 18112, hI = 18127, ltLength = 8714, hLlt = 8715,
    };
    // Unlike Column above, the heading and unit are ids of their own and are not derived from the
    // explanation. A unit of 0 prints none, as for the span length.
    struct SupportColumn {
        int layoutColumn, explanation, heading, unit = 0, textBase = 0;
    };
    const SupportColumn columns[] = {
        {CKnuteOpplKBInfo::columnSpanLength, spanLength, hL},
        {CKnuteOpplStalBjInfo::columnLtLength, ltLength, hLlt, hMm},
        {CKnuteOpplKBInfo::columnType, supportType, hSupportType, 0, supportTypeBase},
        {CKnuteOpplKBInfo::columnBelowName, columnBelowId, hColumnBelow},
        {CKnuteOpplKBInfo::columnAboveName, columnAboveId, hColumnAbove},
        {CKnuteOpplKBInfo::columnGeometryType, geometryType, hGeometryType, 0, geometryTypeBase},
        {CKnuteOpplKBInfo::columnGeometryName, geometryId, hId},
        {CKnuteOpplKBInfo::columnAxis, axisDistance, hAxis},
        {CKnuteOpplKBInfo::columnI, inertia, hI, hMm4},
        {CKnuteOpplKBInfo::columnArea, area, hA, hMm2},
    };
    // A local layout, which lives past WriteTables. It is given its owner before the table is
    // added.
    CKnuteOpplStalBjInfo layout;
    layout.SetOwner(GetOwnerRecord());
    const int table = file.AddTable(&layout, mainGeometry, 1, spanText, 0, 0, firstTableFlags);
    for (const SupportColumn& c : columns) {
        // The lateral-torsional length belongs to the steel design. Outside a design model, or
        // without a steel root, its column is skipped and nine of the ten remain.
        if (c.layoutColumn == CKnuteOpplStalBjInfo::columnLtLength && !design)
            continue;
        file.AddTableColumn(table, c.layoutColumn, c.explanation, c.heading, c.unit, 0, 0, c.textBase, 0);
    }
    file.WriteTables();
}

}  // namespace lastra
