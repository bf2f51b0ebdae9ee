/*
 * Adapts the root record of a beam document to its model: in the design model it supplies the
 * steel records, views and clipboard formats, and otherwise it mostly defers to the base class.
 * The combination hooks pair the statics' step with the one in m_design, so both follow the same
 * run. Around a run the order is NoteProfilesAtRunStart, the calculation, NoteRaisedSections, then
 * TellRaisedSections, because each step works on what the one before left in m_startProfiles or
 * m_raised. The report takes its sections from the settings record when there is one, so it can be
 * printed without a new run.
 */
#include "StaalBjelkeKsRec.h"

#include "Administrators.h"
#include "ColumnLayouts.h"
#include "KnuteOpplStlBList.h"
#include "KombStlBjRec.h"
#include "KsCast.h"
#include "KsDataObject.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "ProfileRow.h"
#include "KsViewInterfaces.h"
#include "SoylOpplSlbjElem.h"
#include "StaalMatKBRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StalGeomKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "TverrGeomKBList.h"
#include "VertraFieldFormats.h"
#include "VertraModel.h"

#include <algorithm>

KS_IMPLEMENT_SERIAL(CStaalBjelkeKsRec, CStalBibBjelkKjorKsRec, 520)

namespace {
// The standard's text by annex: the short code, a line break, the name.
struct StandardName {
    int annex;
    const char* text;
};
// Looked up by annex, not by position. The text up to the line break is the short code, which
// GetStandardName cuts away, and an annex without a row here gives an empty name.
constexpr StandardName standardNames[] = {
    {0, "EN\nEurocode EN 1990 og EN 1993 uten nasjonale tillegg"},
    {1, "NS\nNorsk Standard NS-EN 1993 og NS-EN 1990 med nasjonale tillegg."},
    {2, "SS-EN\nSvensk Standard SS-EN 1990 og SS-EN 1993 med svenske nasjonale tillegg NA:2007"},
};

// The steel types and their texts run in step: type 12 has text 1912, type 13 has 1913, and so on
// to type 18 with 1918. A type inserted in the range needs its text at the matching place.
constexpr int firstSteelGeometryType = 12;
constexpr int lastOfferedGeometryType = 18;
constexpr int idGeometryTypeGeneral = 1900;   // "Generell"
constexpr int idFirstSteelGeometryType = 1912; // "Stålprofil", ...
}

// Design hooks: the statics' own step first, then the design's.
void CStaalBjelkeKsRec::BeginCombination(CKsRecord* combination)
{
    CStalBibBjelkKjorKsRec::BeginCombination(combination);
    m_design.BeginCombination(combination);
}

bool CStaalBjelkeKsRec::BeginCombinationAnalysis(CKombKopiKBRec* copy)
{
    // The design's step runs only when the statics' step returned true; a false from either is the
    // result of the hook. The same holds for EnvelopePattern and EndCombinationAnalysis.
    return CStalBibBjelkKjorKsRec::BeginCombinationAnalysis(copy) && m_design.BeginCombinationAnalysis(copy);
}

bool CStaalBjelkeKsRec::EnvelopePattern(CKombKopiKBRec* copy, CLastKopiKBRec* loads, bool permanentOnly)
{
    // The design hook is given the loads alone; the copy and permanentOnly are used by the
    // statics' step.
    return CStalBibBjelkKjorKsRec::EnvelopePattern(copy, loads, permanentOnly) && m_design.EnvelopePattern(loads);
}

bool CStaalBjelkeKsRec::EndCombinationAnalysis(CKsRecord* combination, CKombKopiKBRec* copy)
{
    return CStalBibBjelkKjorKsRec::EndCombinationAnalysis(combination, copy) &&
           m_design.EndCombinationAnalysis(combination);
}

void CStaalBjelkeKsRec::EndCombination(CKsRecord* combination)
{
    // The reverse of the order in BeginCombination: the design closes the combination before the
    // statics' own EndCombination has run.
    m_design.EndCombination(combination);
    CStalBibBjelkKjorKsRec::EndCombination(combination);
}

bool CStaalBjelkeKsRec::WantsLoadPatterns(CKombKopiKBRec* copy)
{
    // One layer that wants the patterns is enough. The design is asked first, and the statics are
    // not asked when it says yes.
    return m_design.WantsLoadPatterns(copy) || CStalBibBjelkKjorKsRec::WantsLoadPatterns(copy);
}

bool CStaalBjelkeKsRec::ChooseLoadPatterns(CKombKopiKBRec* copy, CLastKopiKBRec* loads,
                                           const std::vector<PatternSet>& sets,
                                           std::vector<std::pair<std::size_t, std::vector<unsigned char>>>& chosen)
{
    // A lower layer that sees every pattern keeps them all.
    if (CStalBibBjelkKjorKsRec::WantsLoadPatterns(copy))
        return false;
    // Reached only when the statics did not ask for the patterns themselves, so the design may
    // pick a subset of the sets without taking one from the layer below.
    return m_design.ChooseLoadPatterns(copy, loads, sets, chosen);
}

CStatBjelkKsRec::ChosenOutcome CStaalBjelkeKsRec::AfterChosenPatterns(CKombKopiKBRec*)
{
    return m_design.AfterChosenPatterns();
}

CStaalBjelkeKsRec* AsStaalBjelkeKsRec(KsObject* object)
{
    // A null object gives null, and a class derived from this one is accepted too.
    return object && object->IsKindOf(KS_RUNTIME_CLASS(CStaalBjelkeKsRec)) ? static_cast<CStaalBjelkeKsRec*>(object)
                                                                          : nullptr;
}

CKsChangeView* CStaalBjelkeKsRec::GetChangeView(int treeIndex, bool existingOnly)
{
    // Trees 1 to 4 look the same in both models, so the beam layer makes and sets them up. What
    // follows concerns the design model's tree 0 and those from 5 up.
    if (GetModelId() != KsVertra::modelDesign || (treeIndex >= 1 && treeIndex <= 4))
        return CStalBibBjelkKjorKsRec::GetChangeView(treeIndex, existingOnly);
    if (treeIndex < 0)
        return nullptr;
    // Asked before the view is fetched, since afterwards a new view can't be told from one that
    // was there. Trees 0 and 5 are set up only when this call makes the view.
    const bool made = KsBeamViews::WillMake(this, treeIndex, existingOnly);
    // The beam layer makes views 0 to 4 only: the others come from the framework.
    CKsChangeView* view = treeIndex == supportsTree ? CStalBibBjelkKjorKsRec::GetChangeView(treeIndex, existingOnly)
                                                    : CTekKjoringRec::GetChangeView(treeIndex, existingOnly);
    if (!view)
        return nullptr;
    if (treeIndex == supportsTree && made) {
        KsBeamViews::Setup(view, "CKnuteOpplStlBAlfaView", 2, KsBeamViews::inputFrame, KsBeamViews::graphicFlags);
    } else if (treeIndex == designResultsTree && made) {
        KsBeamViews::Setup(view, "CStalStavResView", 0, "CStalKBResultGrafFrame", KsBeamViews::graphicFlags, 2);
    } else if (treeIndex >= firstEmptyTree) {
        KsBeamViews::Setup(view, "CEmptyView", 2, "CEmptyView", 0);
    }
    return view;
}

int CStaalBjelkeKsRec::GetDataStatus(CKsChangeView* view)
{
    // The first empty tree has no data of its own to judge, so its status is fixed at 1. Without a
    // view, or in another model, the base decides.
    if (view && GetModelId() == KsVertra::modelDesign && IndexOfChangeView(view) == firstEmptyTree)
        return 1;
    return CStalBibBjelkKjorKsRec::GetDataStatus(view);
}

CKsRecord* CStaalBjelkeKsRec::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // A list without a case here, and every list outside the design model, gets its record from
    // the base at the end.
    if (GetModelId() == KsVertra::modelDesign) {
        switch (GetListId(list)) {
        case KsList::spans: return new CStalBjelkStavElem;
        case KsList::materials: return new CStaalMatKBRec;
        case KsList::combinations: return new CKombStlBjRec;
        case KsList::calcSettings: return new CStalBjeBerRec;
        case KsList::printSelection: return new CStalBjUtsRec;
        case KsList::columnGeometries: return new CSoylOpplSlbjElem;
        // A type below CStalGeomKBRec::code, a request through another field, or a type the
        // factory returns null for, leaves the switch and gets the base's geometry.
        case KsList::geometries:
            // Only a type asked by its type field: a file or a paste names its class.
            if (fieldId == CTGeomKsRec::fieldKind && typeValue >= CStalGeomKBRec::code)
                if (CTGeomKsRec* geometry = KsNewVertraGeometry(typeValue))
                    return geometry;
            break;
        default: break;
        }
    }
    return CStalBibBjelkKjorKsRec::CreateListRecord(list, typeValue, fieldId);
}

bool CStaalBjelkeKsRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    // Both flags are needed: the value is already stored and it came from a view. A change made by
    // code therefore does not reach the material from here.
    const bool typed = (flags & KsChange::checkAfter) && (flags & KsChange::fromView);
    // The annex is handed to the material before the base handles the change, so the base's work
    // already meets a material with the new annex. A material of another class is passed over.
    if (id == fieldNationalAnnex && typed && value)
        if (auto* material = dynamic_cast<CStaalMatEuroRec*>(GetMaterialRecord()))
            material->SetNationalAnnex(*static_cast<std::int32_t*>(value),
                                       KsChange::checkBefore | KsChange::checkAfter);
    return CStalBibBjelkKjorKsRec::OnFieldChanged(value, flags, destination, id);
}

void CStaalBjelkeKsRec::GetStandardName(std::string& out)
{
    out.clear();
    for (const StandardName& name : standardNames)
        if (name.annex == GetNationalAnnex()) {
            const std::string text = name.text;
            // Annex 1 gives "Norsk Standard NS-EN 1993 og ...", without the "NS" in front. A text
            // with no line break would be kept whole, since npos + 1 wraps round to 0.
            out = text.substr(text.find('\n') + 1);
        }
}

void CStaalBjelkeKsRec::SetupFieldFormats(CKsRecordInfo* info, CKsRecord* record, int recordType)
{
    // The base's formats come first, so that this program's are the last applied to the same
    // record info.
    CStalBibBjelkKjorKsRec::SetupFieldFormats(info, record, recordType);
    KsVertraSetupFieldFormats(info, recordType);
}

CKsRecordList* CStaalBjelkeKsRec::CreateList(int listId)
{
    switch (listId) {
    case KsList::spans: return new CStavStlBList;
    case KsList::geometries: return new CStaalGeomKBList;
    case KsList::nodes: return new CKnuteOpplStlBList;
    case KsList::combinations: return new CKombinDimensKBList;
    // The results in these lists need no list behaviour of their own, so the plain class serves
    // them in every model.
    case KsList::sectionCapacity:
    case 781:
    case 782:
    case 783:
    case 784:
    case designMemberResults:
    case designSectionResults:
        return new CKsRecordList;
    default:
        return CStalBibBjelkKjorKsRec::CreateList(listId);
    }
}

CAppAdministrator* CStaalBjelkeKsRec::GetAdministrator(int listId)
{
    if (listId == KsList::sections)
        return new CAppAdmKStalTverr;
    return CStalBibBjelkKjorKsRec::GetAdministrator(listId);
}

void CStaalBjelkeKsRec::SetNationalAnnex(int code, unsigned flags)
{
    CStalBibBjelkKjorKsRec::SetNationalAnnex(code, flags);
    // A call without flags passes the annex on to the material here, again without flags. A change
    // typed in a view goes to the material through OnFieldChanged instead.
    if (flags == 0)
        if (auto* material = dynamic_cast<CStaalMatEuroRec*>(GetMaterialRecord()))
            material->SetNationalAnnex(code, 0);
}

bool CStaalBjelkeKsRec::HasFireCombination()
{
    CKsRecordList* combinations = GetList(KsList::combinations);
    for (int i = 0; combinations && i < combinations->GetCount(); ++i)
        if (KsModel::CombinationType(combinations->GetRecord(i)) == KsCalcType::fire)
            return true;
    return false;
}

int CStaalBjelkeKsRec::GetSpanGeometryType(int spanIndex)
{
    CKsRecordList* spans = GetList(KsList::spans);
    auto* span = spans && spanIndex >= 0 && spanIndex < spans->GetCount()
                     ? dynamic_cast<CStavKsElem*>(spans->GetRecord(spanIndex))
                     : nullptr;
    // The geometry is taken at position 0, the start of the span. An index out of range, a missing
    // list or a record that is no CStavKsElem gives a null span and so the type 0.
    CKsRecord* geometry = span ? span->GetGeometryAt(0.0f, true) : nullptr;
    return geometry ? geometry->GetFieldInt(CTGeomKsRec::fieldKind) : 0;
}

CStaalMatKsRec* CStaalBjelkeKsRec::GetMaterialRecord() { return CStalBibBjelkKjorKsRec::GetMaterialRecord(); }

int CStaalBjelkeKsRec::GetSectionListFormat()
{
    switch (GetModelId()) {
    case KsVertra::modelStatics: return KsBeamClipboard::Format(KsBeamClipboard::allGeometries);
    case KsVertra::modelDesign: return KsVertra::FormatId(KsVertra::allSectionsFormat);
    default: return 0;
    }
}

int CStaalBjelkeKsRec::GetColumnListFormat()
{
    switch (GetModelId()) {
    case KsVertra::modelStatics: return KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries);
    case KsVertra::modelDesign: return KsVertra::FormatId(KsVertra::allColumnsFormat);
    default: return 0;
    }
}

void CStaalBjelkeKsRec::AddSectionFormats(CKsChangeView* view)
{
    if (!view)
        return;
    const bool design = GetModelId() == KsVertra::modelDesign;
    // The list's whole block and the single section are both registered, matching the two formats
    // that GetSectionPasteData looks for.
    view->AddClipboardFormat(design ? KsVertra::FormatId(KsVertra::allSectionsFormat)
                                    : KsBeamClipboard::Format(KsBeamClipboard::allGeometries));
    view->AddClipboardFormat(design ? KsVertra::FormatId(KsVertra::oneSectionFormat)
                                    : KsBeamClipboard::Format(KsBeamClipboard::oneGeometry));
}

void CStaalBjelkeKsRec::AddColumnFormats(CKsChangeView* view)
{
    if (!view)
        return;
    const bool design = GetModelId() == KsVertra::modelDesign;
    view->AddClipboardFormat(design ? KsVertra::FormatId(KsVertra::allColumnsFormat)
                                    : KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries));
    view->AddClipboardFormat(design ? KsVertra::FormatId(KsVertra::oneColumnFormat)
                                    : KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry));
}

namespace {
const std::string* pasteData(KsDataObject* data, int allFormat, int oneFormat, bool& all)
{
    all = false;
    if (!data)
        return nullptr;
    // The block with the whole list wins when the data holds both formats. A null result leaves
    // all false, just as a single record does, so the caller must test the pointer before it reads
    // the flag.
    if (const std::string* block = data->GetData(allFormat)) {
        all = true;
        return block;
    }
    return data->GetData(oneFormat);
}
}

const std::string* CStaalBjelkeKsRec::GetSectionPasteData(KsDataObject* data, bool& all)
{
    // Cleared before the model is looked at, so that the flag has a value also for a model that
    // offers no paste.
    all = false;
    switch (GetModelId()) {
    case KsVertra::modelStatics:
        return pasteData(data, KsBeamClipboard::Format(KsBeamClipboard::allGeometries),
                         KsBeamClipboard::Format(KsBeamClipboard::oneGeometry), all);
    case KsVertra::modelDesign:
        return pasteData(data, KsVertra::FormatId(KsVertra::allSectionsFormat),
                         KsVertra::FormatId(KsVertra::oneSectionFormat), all);
    default: return nullptr;
    }
}

const std::string* CStaalBjelkeKsRec::GetColumnPasteData(KsDataObject* data, bool& all)
{
    all = false;
    switch (GetModelId()) {
    case KsVertra::modelStatics:
        return pasteData(data, KsBeamClipboard::Format(KsBeamClipboard::allColumnGeometries),
                         KsBeamClipboard::Format(KsBeamClipboard::oneColumnGeometry), all);
    case KsVertra::modelDesign:
        return pasteData(data, KsVertra::FormatId(KsVertra::allColumnsFormat),
                         KsVertra::FormatId(KsVertra::oneColumnFormat), all);
    default: return nullptr;
    }
}

std::vector<CStaalBjelkeKsRec::TypeChoice> CStaalBjelkeKsRec::GetSectionTypeChoices()
{
    if (GetModelId() == KsVertra::modelStatics)
        return {{0, idGeometryTypeGeneral}};
    if (GetModelId() != KsVertra::modelDesign)
        return {};
    std::vector<TypeChoice> choices;
    // Both ends are included, which gives seven choices. Type 15, for example, gets the text 1912
    // + 15 - 12 = 1915.
    for (int type = firstSteelGeometryType; type <= lastOfferedGeometryType; ++type)
        choices.push_back({type, idFirstSteelGeometryType + type - firstSteelGeometryType});
    return choices;
}

int CStaalBjelkeKsRec::GetInteractionFormula()
{
    CKsRecordList* settings = GetList(KsList::calcSettings);
    // Only the first settings record counts. With no list, an empty one or a record of another
    // class, the annex B formula is used.
    auto* first = settings && settings->GetCount() > 0 ? dynamic_cast<CStalBjeBerRec*>(settings->GetRecord(0)) : nullptr;
    return first ? first->GetFormula() : CStalBjeBerRec::formulaAnnexB;
}

void CStaalBjelkeKsRec::PrintMaterial(KsPrintTables& file)
{
    // Only this program's own material class prints itself here; a material of another class, or
    // none, is left to the base.
    if (auto* material = dynamic_cast<CStaalMatKBRec*>(GetMaterialRecord()))
        material->Print(file);
    else
        CStalBibBjelkKjorKsRec::PrintMaterial(file);
}

// Sections raised by the larger-profile search -------------------------------------------------------

namespace {
std::string profileName(CKsRecord* geometry)
{
    // The name is empty for a geometry that is no steel geometry or has no profile.
    // NoteRaisedSections relies on this to leave such sections out of the comparison.
    auto* steel = KsCast<CStalGeomKsRec*>(geometry);
    CProLibProfil* profile = steel ? steel->GetProfile() : nullptr;
    return profile ? profile->GetFieldString(CProLibProfil::fieldName) : std::string();
}

std::string textOr(int id, const char* fallback)
{
    std::string text = KsStringTable::Load(id);
    return text.empty() ? fallback : text;
}
}

void CStaalBjelkeKsRec::NoteProfilesAtRunStart()
{
    // The old raised list is emptied together with the start list, so that a run which never
    // reaches NoteRaisedSections can't show the sections of an earlier one.
    m_startProfiles.clear();
    m_raised.clear();
    CKsRecordList* geometries = GetList(KsList::geometries);
    // The geometry is kept as a bare pointer beside a copy of the name. The pointer may outlive
    // its record during the run, so it must be looked up in the list before it is used.
    for (int i = 0; geometries && i < geometries->GetCount(); ++i)
        m_startProfiles.emplace_back(geometries->GetRecord(i), profileName(geometries->GetRecord(i)));
}

CStaalBjelkeKsRec::RaisedNoteField CStaalBjelkeKsRec::GetRaisedNoteField()
{
    CKsRecordList* settings = GetList(KsList::calcSettings);
    // Settings of another class give a null record, which tells the callers to use m_kept instead.
    return {settings && settings->GetCount() > 0 ? dynamic_cast<CStalBjeBerRec*>(settings->GetRecord(0)) : nullptr,
            CStalBjeBerRec::fieldRaised};
}

namespace {
std::string lines(const std::vector<CStaalBjelkeKsRec::RaisedSection>& raised, const std::string& format)
{
    std::string text;
    for (const CStaalBjelkeKsRec::RaisedSection& r : raised) {
        std::string line = format;
        // Each pass fills the first "%s" still left, so the old profile goes in before the new
        // one. The format "%s\t%s" with IPE330 and IPE360 gives "IPE330\tIPE360". Lines are joined
        // by a break between them, with none after the last.
        for (const std::string* name : {&r.from, &r.to})
            if (const std::size_t at = line.find("%s"); at != std::string::npos)
                line.replace(at, 2, *name);
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}
}  // namespace

void CStaalBjelkeKsRec::NoteRaisedSections(bool ran)
{
    m_raised.clear();
    CKsRecordList* geometries = GetList(KsList::geometries);
    for (const auto& [geometry, from] : m_startProfiles) {
        // A geometry the run did not keep (a failed run puts everything back) tells nothing.
        if (!ran || !geometries || geometries->IndexOf(geometry) < 0)
            continue;
        const std::string to = profileName(geometry);
        // Any change of name counts, whichever profile is the larger. A section that had no
        // profile before or after the run is not reported.
        if (!from.empty() && !to.empty() && to != from)
            m_raised.push_back({from, to});
    }
    // Emptied also after a failed run, so that no geometry pointer is held until the next one.
    m_startProfiles.clear();
    if (!ran)
        return;
    // The report of a run that did not design (nor change a profile) is that of the last that did.
    if (const RaisedNoteField note = GetRaisedNoteField(); note.settings) {
        // Written even when m_raised is empty: a design that raised nothing thereby clears the
        // note of the one before. The tab and the line break are what GetRaisedSections splits on.
        if (LastRunDesigned())
            note.settings->SetFieldString(lines(m_raised, "%s\t%s"), note.id);
    } else {
        m_kept = m_raised;
    }
}

std::vector<CStaalBjelkeKsRec::RaisedSection> CStaalBjelkeKsRec::GetRaisedSections()
{
    const RaisedNoteField note = GetRaisedNoteField();
    if (!note.settings)
        return m_kept;
    std::vector<RaisedSection> raised;
    const std::string text = note.settings->GetFieldString(note.id);
    for (std::size_t start = 0; start < text.size();) {
        // For the last line find gives npos, which min turns into the text's size; start then
        // passes the size and the loop ends. In "IPE330\tIPE360\nHEA200\tHEA220" the first line
        // ends at 13 and the next starts at 14. A line without a tab is skipped.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            raised.push_back({line.substr(0, tab), line.substr(tab + 1)});
        start = end + 1;
    }
    return raised;
}

std::string CStaalBjelkeKsRec::RaisedSectionLines()
{
    return lines(GetRaisedSections(), textOr(idRaisedLine, "%s er økt til %s"));
}

void CStaalBjelkeKsRec::TellRaisedSections()
{
    // Goes by m_raised, the outcome of the run just made, and not by GetRaisedSections, which
    // could bring up an older run's sections.
    if (m_raised.empty())
        return;
    KsMessageBox(textOr(msgSectionsRaised, "Beregningen har økt disse tverrsnittene til et større profil:") + "\n" +
                     lines(m_raised, textOr(idRaisedLine, "%s er økt til %s")),
                 KsMb::ok | KsMb::iconInformation);
}

void CStaalBjelkeKsRec::PrintRaisedSections(CTovPrintFile& file)
{
    if (GetRaisedSections().empty())
        return;
    // A chapter of its own: the design part follows the statics' last chapter (the sign rules).
    file.WriteHeading(textOr(idRaisedHeading, "Økte tverrsnitt"), 0);
    file.WriteNewLines(1);
    const std::string lines = RaisedSectionLines();
    std::size_t start = 0;
    // The text is not empty here and has no break at its end, so each pass writes one section's
    // line. After the last, start is one past the size and the loop stops.
    while (start <= lines.size()) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        file.WriteText(lines.substr(start, end - start));
        file.WriteNewLines(1);
        start = end + 1;
    }
    file.WriteNewLines(1);
}
