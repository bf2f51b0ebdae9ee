// What the design document's material, steel combinations and steel geometries write into the
// report: their groups and tables over the print file's report operations.

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "DesignMembers.h"
#include "DesignRun.h"
#include "EuroStavKontroll.h"
#include "KsCast.h"
#include "KsRecordList.h"
#include "StalEuroStavKsElem.h"
#include "KombStlBjRec.h"
#include "KsDrawing.h"
#include "KsModelIds.h"
#include "KsPrintFormat.h"
#include "KsPrintTables.h"
#include "KsReportTables.h"
#include "KsPrintFile.h"
#include "KsStringTable.h"
#include "PrintChoiceRecords.h"
#include "ProfileForms.h"
#include "ProfileLayouts.h"
#include "ProfileRow.h"
#include "ProfileShapes.h"
#include "StlProfil.h"
#include "StaalMatKBRec.h"
#include "StalGeomKBRec.h"
#include "StatBjelkKsRec.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Texts of the beam-and-column program's report (VertraTexts.inc).
enum Text : int {
    grade = 8600, hGrade, fy, hFy, hMpa, fu, hFu, fyThick, hFyThick, fuThick, hFuThick, gammaM0, hGammaM0,
    gammaM1, hGammaM1, gammaM2, hGammaM2, gammaMfi, hGammaMfi, modulus, hE, shearModulus, hG, density, hRho,
    hKgPerM3, poisson, hNu, expansion, hAlpha, hPerKelvin, hSpan, c1, hC1, c2, hC2, c3, hC3, zg, hZg, hMm,
    temperature, hT, hDegrees, rotation, hRotation, hRotationUnit, principalAxes, hPrincipalAxes, rotationBase,
};
constexpr int steelProfile = 1912;  // "Stålprofil"
constexpr int idWz2 = 21189;        // the profile fields whose symbol and unit follow at + 1, + 2
constexpr int idWy2 = 21192;
constexpr int materialDataTitle = 1000;  // "Materialdata", the beam report's title of the material
constexpr int gradeTextBase = 21272;  // "Ukjent", then the 26 grades in index order
// The run record's input check of the materials alone, without its messages.
constexpr int validateMaterials = 11;

struct Line {
    int field, label, symbol, unit, textBase = 0;
};
}  // namespace

int CStaalMatKBRec::GetDataStatus(CKsChangeView*)
{
    auto* root = dynamic_cast<CStatBjelkKsRec*>(GetRoot());
    return root && root->Validate(validateMaterials, 0) ? 1 : 0;
}

void CStaalMatKBRec::Print(KsPrintTables& file)
{
    static constexpr Line lines[] = {
        {fieldGrade, grade, hGrade, 0, gradeTextBase},
        {fieldFy, fy, hFy, hMpa},
        {fieldFu, fu, hFu, hMpa},
        {fieldFyThick, fyThick, hFyThick, hMpa},
        {fieldFuThick, fuThick, hFuThick, hMpa},
        {fieldGammaM0, gammaM0, hGammaM0, 0},
        {fieldGammaM1, gammaM1, hGammaM1, 0},
        {fieldGammaM2, gammaM2, hGammaM2, 0},
        {fieldGammaMfi, gammaMfi, hGammaMfi, 0},
        {fieldE, modulus, hE, hMpa},
        {fieldG, shearModulus, hG, hMpa},
        {fieldDensity, density, hRho, hKgPerM3},
        {fieldPoisson, poisson, hNu, 0},
    };
    // The expansion coefficient goes in a group of its own right below: a group aligns its values
    // on the most decimals among them, and its exponent form would give every value eight.
    static constexpr Line expansionLine[] = {{fieldExpansion, expansion, hAlpha, hPerKelvin}};
    auto group = [&](int title, const auto& rows) {
        const int id = file.AddGroup({this, KsGroupSource::record}, title, 0, 0, 0, 0, 0,
                                     title ? KsGroupFlag::numberedTitle : 0u);
        for (const Line& l : rows)
            file.AddGroupColumn(id, l.field, l.label, l.symbol, l.unit, l.textBase);
        file.WriteGroups();
    };
    group(materialDataTitle, lines);
    group(0, expansionLine);
}

void CKombStlBjRec::Print(KsPrintTables& file, bool first)
{
    CKombKBRec::Print(file, first);
    if (!IsDesigned())
        return;
    // One row per member: the member's capacity record of this combination.
    KsTableBinding binding;
    binding.owner = GetRoot();
    binding.rowList = KsList::spans;
    binding.recordList = CStaalKapStavRec::listId;
    binding.selection = KsRowRecord::byCombination;
    binding.combination = this;
    const int table = file.AddTable(binding, 0, 0, hSpan, 0, 0, KsTableFlag::rowNumbers);
    static constexpr Line columns[] = {
        {CStaalKapStavRec::fieldC1, c1, hC1, 0},
        {CStaalKapStavRec::fieldC2, c2, hC2, 0},
        {CStaalKapStavRec::fieldC3, c3, hC3, 0},
        {CStaalKapStavRec::fieldZg, zg, hZg, hMm},
    };
    for (const Line& c : columns)
        file.AddTableColumn(table, c.field, c.label, c.symbol, c.unit);
    file.WriteTables();

    // A buckling length past twice the member's own: said under the table in the lines the run
    // says, in the report's body text, each sentence wrapped at its words.
    const std::vector<std::string> notes = KsBeamDesign::LongLengthNotes(GetRoot(), this);
    if (!notes.empty()) {
        const std::string text = KsStringTable::Load(KsBeamDesign::msgLongBucklingLength);
        const std::string head = text.substr(0, text.find("%s"));
        if (auto* report = dynamic_cast<KsReportTables*>(&file)) {
            CTovPrintFile& paper = report->GetPrintFile();
            constexpr int bodyFont = 9, clipLines = 0, wrapAtWords = 2;
            paper.SelectReportFont(bodyFont);
            paper.WriteNewLines(paper.BlankLines(3));
            paper.WriteOpcode(KsPrint::opWrapping);
            paper.WriteInt(wrapAtWords);
            paper.WriteText(head);
            for (const std::string& note : notes) {
                paper.WriteNewLines(1);
                paper.WriteText(note);
            }
            paper.WriteNewLines(1);
            paper.WriteOpcode(KsPrint::opWrapping);
            paper.WriteInt(clipLines);
        } else {
            file.WriteLine(head);
            for (const std::string& note : notes)
                file.WriteLine(note);
        }
    }

    if (GetFieldInt(fieldType) == KsCalcType::fire) {
        const int group = file.AddGroup({this, KsGroupSource::record}, 0, 0, 0, 0, 0, 0, 0);
        file.AddGroupColumn(group, fieldTemperature, temperature, hT, hDegrees);
        file.WriteGroups();
    }
}

namespace {
// The profile's row as label and value lines: its shape's fields in the order of the shape's
// form, each with its description, symbol and unit; the name only when asked for.
void printProfileValues(KsPrintTables& file, CKsRecord* owner, CStlProfil* profile, bool withName)
{
    const KsProfileForms::Shape* shape = KsProfileForms::Of(KsProfileShapes::ShapeOfClass(profile));
    std::unique_ptr<CKsSpreadInfo> made(profile->CreateColumnLayout());
    auto* layout = dynamic_cast<CProLibProfilInfo*>(made.get());
    if (!shape || !layout || layout->BindRecord(owner, profile) == 0)
        return;
    const int group = file.AddGroup({profile, KsGroupSource::record}, 0, 0, 0, 0, 0, 0, 0);
    for (const KsProfileForms::Field& f : shape->fields) {
        const int field = layout->GetColumnFieldId(f.column);
        if (field < 0 || (field == CProLibProfil::fieldName && !withName))
            continue;
        if (field == CProLibProfil::fieldName) {
            file.AddGroupColumn(group, field, CProLibProfil::idNameDescription, CProLibProfil::idNameSymbol,
                                CProLibProfil::idNameUnit);
            continue;
        }
        // The two second-side moduli keep their three texts side by side.
        const int step = f.controlId == idWz2 || f.controlId == idWy2 ? 1 : 2;
        file.AddGroupColumn(group, field, f.controlId, f.controlId + step, f.controlId + step + 1);
    }
    file.WriteGroups();
}
}  // namespace

void CStalGeomKBRec::Print(KsPrintTables& file)
{
    CStaBjeUtsRec* choice = nullptr;
    if (auto* root = dynamic_cast<CStatBjelkKsRec*>(GetRoot()))
        choice = root->GetPrintSelection();
    CStlProfil* profile = GetSteelProfile();
    bool data = choice && choice->GetFieldInt(CStaBjeUtsRec::fieldGeometry) != 0;
    CKsDrawing* picture = file.GetPictureDrawing();
    const bool figure = profile && profile->HasDrawing() && picture && choice &&
                        choice->GetFieldInt(CStaBjeUtsRec::fieldGeometryFigure) != 0;
    // A renamed geometry always says which profile it is, with the profile's own name.
    const bool renamed = profile && GetFieldString(fieldName) != profile->GetFieldString(CProLibProfil::fieldName);
    if (renamed)
        data = true;
    if (data || figure)
        KsPrintLabelledHeading(file, steelProfile, GetFieldString(fieldName), -1);
    if (!profile)
        return;
    if (data) {
        const int group = file.AddGroup({this, KsGroupSource::record}, 0, 0, 0, 0, 0, 0, 0);
        file.AddGroupColumn(group, fieldOrientation, rotation, hRotation, hRotationUnit, rotationBase);
        if (UsesPrincipalAxesChoice())
            file.AddGroupColumn(group, fieldPrincipalAxes, principalAxes, hPrincipalAxes, 0);
        file.WriteGroups();
        printProfileValues(file, GetRoot(), profile, renamed);
    }
    if (figure) {
        // The section turned as the geometry is, in a picture of its own.
        const int axes = UsesPrincipalAxesChoice() ? 1 : 0;
        picture->m_rotation = GetFieldInt(fieldOrientation);
        profile->SetupDrawing(picture, axes);
        profile->DrawProfile(picture, axes);
        picture->EndPicture();
        picture->m_rotation = -1;
    }
}
