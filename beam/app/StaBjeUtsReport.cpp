/*
 * Writes the beam's printed report: input figures and tables first, then, once the document has a
 * calculation state, the envelope results, the results of the combinations and the sign rules.
 * GenerateReport builds a ReportWriter on a new print file, and the writer asks the record which
 * parts are chosen and the state bits which results exist. Pictures and tables pass through two
 * shared pointers, the input pictures and the variant, which have to be set before a report runs.
 * A combination index of -1 stands for the envelopes, from 0 up for a place in the combination
 * list.
 */
#include "StaBjeUtsReport.h"

#include "BeamReportTexts.h"
#include "BeamFigure.h"
#include "BjelkeFigure.h"
#include "CombinationHeading.h"
#include "GenMatKBRec.h"
#include "KnuteKsElem.h"
#include "KnuteOpplKBList.h"
#include "KombKBRec.h"
#include "KombKsRec.h"
#include "KombinasjonerKBList.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsRecordList.h"
#include "KsReportTables.h"
#include "KsStringTable.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "LoadFigure.h"
#include "LasterKBList.h"
#include "SoyleGeomKBList.h"
#include "StatBjelkKsRec.h"
#include "StavKBList.h"
#include "TverrGeomKBList.h"

#include <algorithm>
#include <memory>
#include <string>

namespace T = KsBeamReportText;

namespace {
// The editor's figures as the report's input pictures: the beam figure for the geometry, and one
// load figure per step whose scale is the largest intensity of each kind over all load cases.
class EditorPictures : public KsBeamInputPictures {
public:
    // Builds a new figure for each picture, so nothing carries over from an earlier one. The
    // document is set and attached before the rebuild, and the length argument is not used.
    void DrawGeometry(CKsDrawing& drawing, CTovDocument& document, float) override
    {
        CBeamFigure figure;
        figure.SetDocument(&document);
        figure.AttachDocument();
        figure.Rebuild();
        figure.Draw(&drawing);
    }
    // Opens a run of load pictures. One figure and one set of maxima serve the whole run, so the
    // load cases are drawn to a common scale and can be compared. LayoutLoadCase gives 0 and
    // DrawLoadCase draws nothing until this has been called.
    void BeginLoadPictures(CTovDocument& document, float) override
    {
        m_figure = std::make_unique<CLoadFigure>();
        m_figure->SetDocument(&document);
        m_figure->AttachDocument();
        m_maxima = m_figure->GetMaximaOfAllCases();
    }
    // Turns the shared figure to one load case and returns the height that the caller needs for
    // its window, so it has to come before DrawLoadCase. A record of another class reaches the
    // figure as null.
    float LayoutLoadCase(CKsRecord* loadCase) override
    {
        if (!m_figure)
            return 0.0f;
        m_figure->SetLoadCase(dynamic_cast<CLastKBRec*>(loadCase));
        m_figure->Layout(m_maxima);
        m_figure->SetPrintHeight(CLoadFigure::defaultHeight);
        return m_figure->GetWorldSize().height;
    }
    void DrawLoadCase(CKsDrawing& drawing) override
    {
        if (m_figure)
            m_figure->Draw(&drawing);
    }
    // Ends the run by dropping the figure; the maxima stay behind but are replaced by the next
    // BeginLoadPictures.
    void EndLoadPictures() override { m_figure.reset(); }

private:
    std::unique_ptr<CLoadFigure> m_figure;
    KsLoadMaxima m_maxima;
};

EditorPictures g_editorPictures;
// Not owned. Null is allowed: the geometry then falls back to CBjelkeFigure and the load pictures
// are left out.
KsBeamInputPictures* g_pictures = &g_editorPictures;
// Not owned. Null selects the beam's own tables, headings, notes and figures.
KsBeamReportVariant* g_variant = nullptr;

constexpr int pictureFlags = 116;

// One report being written: the file, its table writer, the record and the model.
class ReportWriter {
public:
    // The order of the members matters: m_root is found through m_document, which must therefore
    // be declared before it. Without a document both are null and the calculation state reads as
    // 0.
    ReportWriter(CStaBjeUtsRec& record, CTovPrintFile& file)
        : m_record(record), m_file(file), m_tables(file), m_document(record.GetDocument()),
          m_root(m_document ? AsStatBjelkKsRec(m_document->GetRootRecord()) : nullptr)
    {
    }

    void Write();
    void PrintResultFigures(int combination);

private:
    // Null when the root or the list is missing, and also when the list is of another class than
    // L.
    template <class L>
    L* List(int id) const
    {
        return m_root ? dynamic_cast<L*>(m_root->GetList(id)) : nullptr;
    }
    // A missing root or list counts as empty.
    int Count(int id) const
    {
        CKsRecordList* list = m_root ? m_root->GetList(id) : nullptr;
        return list ? list->GetCount() : 0;
    }
    bool Flag(int field) { return m_record.GetFlag(field); }
    // A set of bits, of which this writer tests four: 0x2 for section forces and reactions, 0x4
    // for displacements, 0x1000 for horizontal results and 0x2000 for the second-order note. The
    // value 0 means that there are no results to print.
    int State() const { return m_document ? m_document->GetCalcState() : 0; }
    static void Status(int textId) { KsSetStatusText(KsStringTable::Load(textId), false); }
    void Heading(int textId, int level)
    {
        m_file.WriteHeadingRes(textId, level);
        m_file.WriteNewLines(1);
    }
    void OrderNote();
    float BeamLength() const;

    void InputFigures();
    void GeometryFigure();
    void LoadPicture(CLastKBRec* loadCase);
    void InputPart();
    void ResultPart(int combination);
    bool CombinationPartApplies(CKombKBRec* combination);
    void SignRules();
    void Diagram(int list, int index, int first, int second, bool sign, bool negate, int title);
    // The result tables through the program's variant where it prints them.
    void SpanDisplacements(CStavKBList& spans, bool horizontal, CKombKBRec* combination);
    void SpanForces(CStavKBList& spans, CKombKBRec* combination, int index, bool horizontal);
    void SectionForces(CStavKBList& spans, CKombKBRec* combination, int index, CKsRecordList* selection,
                       bool horizontal);
    void SupportForces(CKnuteOpplKBList& nodes, CKombKBRec* combination, int index, bool horizontal);

    CStaBjeUtsRec& m_record;
    CTovPrintFile& m_file;
    KsReportTables m_tables;
    CTovDocument* m_document;
    CStatBjelkKsRec* m_root;
    // The first table of each kind explains its columns.
    bool m_firstDisplacements = true, m_firstSummary = true, m_firstSpanForces = true, m_firstReactions = true;
};

// Tells the reader by which theory the results just printed were found, so it is called once after
// a group of tables or before a group of figures. A variant can suppress it, blank lines included.
void ReportWriter::OrderNote()
{
    if (g_variant && !g_variant->PrintsOrderNote())
        return;
    m_file.WriteNewLines(1);
    m_file.SelectReportFont(9);
    m_file.WriteTextRes((State() & 0x2000) ? T::secondOrderNote : T::firstOrderNote);
    m_file.WriteNewLines(1);
}

// Takes the x of the last node as the length, which presumes nodes ordered along the beam from x =
// 0: nodes at 0, 4000 and 10000 give 10000. Fewer than two nodes give 0, and InputFigures then
// draws nothing.
float ReportWriter::BeamLength() const
{
    CKsRecordList* nodes = m_root ? m_root->GetList(KsList::nodes) : nullptr;
    if (!nodes || nodes->GetCount() < 2)
        return 0.0f;
    return nodes->GetRecord(nodes->GetCount() - 1)->GetFieldFloat(CKnuteKsElem::fieldX);
}

// Sets the order of the report. The input is printed for an uncalculated beam too, but a state of
// 0 ends the report there, before the results and the sign rules.
void ReportWriter::Write()
{
    if (m_record.HasInputFigures()) {
        Heading(T::inputFigures, 0);
        InputFigures();
    }
    InputPart();
    if (State() == 0)
        return;
    // Set once, ahead of the envelope tables, and then shared with the combinations' tables;
    // setting them inside the loop below would bring the column explanations back for each
    // combination.
    m_firstDisplacements = m_firstSummary = m_firstSpanForces = m_firstReactions = true;
    if (m_record.HasResultFigures()) {
        Heading(T::resultFigures, 0);
        OrderNote();
        // The record is asked here, not this writer's own method of the same name, which does not
        // look at the variant.
        m_record.PrintResultFigures(m_file, -1);
    }
    ResultPart(-1);
    auto* combinations = List<CKombinasjonerKBList>(KsList::combinations);
    // The index i is the combination's place in the list, and the selection, the figures and the
    // tables below all identify the combination by it. Skipping an empty place must therefore not
    // renumber the rest.
    for (int i = 0; combinations && i < combinations->GetCount(); ++i) {
        CKombKBRec* combination = combinations->GetCombination(i);
        if (!combination)
            continue;
        if (CombinationPartApplies(combination)) {
            // The name is put in by plain text replacement, so a percent sign within a name has no
            // effect. For example, "Results for %s" and the name "B1" give "Results for B1"; a
            // text without %s is printed unchanged.
            std::string heading = KsStringTable::Load(T::combinationResults);
            if (g_variant)
                heading = g_variant->CombinationHeading(*combination);
            else if (const std::size_t at = heading.find("%s"); at != std::string::npos)
                heading.replace(at, 2, combination->GetName());
            m_file.WriteHeading(heading, 0);
            m_file.WriteNewLines(1);
        }
        const int type = KsModel::CombinationType(combination);
        // Figures are selected apart from the tables, so a combination can have either without the
        // other. Ultimate and fire combinations get the heading for forces, since
        // PrintResultFigures draws displacement curves for serviceability types only.
        if (type != KsCalcType::notCalculated && m_record.IsCombinationSelected(i)) {
            Heading(type == KsCalcType::ultimate || type == KsCalcType::fire ? T::forceFigures : T::resultFigures, 1);
            OrderNote();
            m_record.PrintResultFigures(m_file, i);
        }
        ResultPart(i);
    }
    SignRules();
}

// Prints the texts from first to last, one line each, which requires the rules' text ids to be
// consecutive. Without horizontal results the range stops at the last vertical rule. A variant is
// handed the default range and can set its own.
void ReportWriter::SignRules()
{
    Heading(T::signRules, 0);
    m_file.SelectReportFont(9);
    m_file.WriteNewLines(m_file.BlankLines(2));
    int first = T::firstSignRule;
    int last = (State() & 0x1000) ? T::lastSignRule : T::lastVerticalSignRule;
    if (g_variant)
        g_variant->SignRules(State(), first, last);
    for (int id = first; id <= last; ++id) {
        m_file.WriteTextRes(id);
        m_file.WriteNewLines(1);
    }
}

// Input ------------------------------------------------------------------------------------------

void ReportWriter::GeometryFigure()
{
    // The window spans the whole beam in x. A variant can change the vertical measures, but only
    // before SetWorldWindow takes them; the drawing then has to stay between that call and
    // EndPicture.
    const float length = BeamLength();
    int top = 375;
    float height = 1875.0f, worldHeight = 2275.0f;
    if (g_variant)
        g_variant->GeometryWindow(top, height, worldHeight);
    m_file.SetWorldWindow(0, top, 40, 0, 0.0f, height, length, worldHeight, pictureFlags);
    if (g_pictures) {
        // The document can be dereferenced because InputFigures, the only caller, has already
        // required a length of at least 1, which takes a root with nodes and so a document.
        g_pictures->DrawGeometry(m_file, *m_document, length);
    } else {
        CBjelkeFigure figure(length, length, 0.0f);
        figure.AttachDocument(m_document);
        figure.Draw(&m_file);
    }
    m_file.EndPicture();
}

// Leaves out the window as well as the drawing when there is no picture source, no load case or no
// single load, so such a load case takes up no picture space. It must be called within a run
// opened by BeginLoadPictures.
void ReportWriter::LoadPicture(CLastKBRec* loadCase)
{
    CKsRecordList** loads = loadCase ? loadCase->GetListRef(KsList::singleLoads) : nullptr;
    if (!g_pictures || !loads || !*loads || (*loads)->GetCount() == 0)
        return;
    // The layout has to come first, because its height decides the window. The window's second
    // measure follows the world height at 400 to 4300: a figure 2150 high gets 200, and fractions
    // are cut off.
    const float height = g_pictures->LayoutLoadCase(loadCase);
    m_file.SetWorldWindow(0, static_cast<int>(height * 400.0f / 4300.0f), 40, 0, 0.0f, 100.0f, BeamLength(), height,
                          pictureFlags);
    g_pictures->DrawLoadCase(m_file);
    m_file.EndPicture();
}

// Prints the load cases, then the combinations, each as a picture run of its own. The geometry
// figure goes along with them: once after all the load cases, and again after each combination.
void ReportWriter::InputFigures()
{
    const float length = BeamLength();
    if (length < 1.0f)
        return;
    // Keeps the geometry from getting a section of its own at the end when it has already been
    // drawn with the loads. It stays false if there were no combinations to draw it after.
    bool geometryDrawn = false;
    auto* loadCases = List<CLasterKBList>(KsList::loadCases);
    if (Flag(CStaBjeUtsRec::fieldLoadFigures)) {
        Heading(T::loadCases, 1);
        if (g_pictures)
            g_pictures->BeginLoadPictures(*m_document, length);
        for (int i = 0; loadCases && i < loadCases->GetCount(); ++i)
            if (CLastKBRec* loadCase = loadCases->GetLoadCase(i)) {
                m_file.WriteHeading(loadCase->GetName(), 2);
                m_file.WriteNewLines(1);
                LoadPicture(loadCase);
            }
        if (g_pictures)
            g_pictures->EndLoadPictures();
        if (Flag(CStaBjeUtsRec::fieldGeometryFigure)) {
            GeometryFigure();
            geometryDrawn = true;
        }
    }
    auto* combinations = List<CKombinasjonerKBList>(KsList::combinations);
    if (Flag(CStaBjeUtsRec::fieldCombinationFigures)) {
        Heading(T::combinations, 1);
        if (g_pictures)
            g_pictures->BeginLoadPictures(*m_document, length);
        for (int i = 0; combinations && i < combinations->GetCount(); ++i) {
            CKombKBRec* combination = combinations->GetCombination(i);
            if (!combination)
                continue;
            m_file.WriteHeading(KsCombinationHeading(*combination), 2);
            m_file.WriteNewLines(1);
            CKsRecordList** entries = combination->GetListRef(KsList::combinationEntries);
            // Each entry is printed as a line with the factor and a picture of its load case. The
            // picture is not scaled by the factor, which shows in the text only.
            for (int e = 0; entries && *entries && e < (*entries)->GetCount(); ++e) {
                CKsRecord* entry = (*entries)->GetRecord(e);
                auto* loadCase = dynamic_cast<CLastKBRec*>(entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase));
                std::string factor;
                entry->FormatField(factor, CEnkKombKsRec::fieldGammaMax, 0, 0);
                std::string text = KsStringTable::Load(T::entryFactor);
                // The load case's name goes in at %1 and the factor at %2. With a text "%2 x %1",
                // the factor 1.50 and the name "Snow", the line reads "1.50 x Snow". An entry
                // without a load case keeps its line with an empty name, and LoadPicture then
                // draws nothing.
                if (const std::size_t at = text.find("%1"); at != std::string::npos)
                    text.replace(at, 2, loadCase ? loadCase->GetName() : std::string());
                if (const std::size_t at = text.find("%2"); at != std::string::npos)
                    text.replace(at, 2, factor);
                m_file.WriteNewLines(1);
                m_file.SelectReportFont(11);
                m_file.WriteText(text);
                m_file.WriteNewLines(1);
                LoadPicture(loadCase);
            }
            if (Flag(CStaBjeUtsRec::fieldGeometryFigure)) {
                GeometryFigure();
                geometryDrawn = true;
            }
        }
        if (g_pictures)
            g_pictures->EndLoadPictures();
    }
    // Reached with the flag set and nothing drawn when neither kind of load figure was chosen, or
    // when only combination figures were chosen and there are no combinations.
    if (Flag(CStaBjeUtsRec::fieldGeometryFigure) && !geometryDrawn) {
        Heading(T::mainGeometry, 1);
        GeometryFigure();
    }
}

// Prints the chosen input tables in the order material, geometry, loads. Nothing here depends on
// the calculation state, so the part is the same before and after a calculation.
void ReportWriter::InputPart()
{
    if (Flag(CStaBjeUtsRec::fieldMaterial)) {
        Status(T::statusMaterial);
        if (m_root)
            m_root->PrintMaterial(m_tables);
    }
    const bool tables = Flag(CStaBjeUtsRec::fieldGeometry);
    // Choosing the geometry figure alone is enough for the section and column geometries to be
    // printed; the node and segment tables need the geometry tables' own flag. The counts keep the
    // heading away from a model that has none of the three lists filled.
    if ((tables || Flag(CStaBjeUtsRec::fieldGeometryFigure)) &&
        (Count(KsList::nodes) > 0 || Count(KsList::geometries) > 0 || Count(KsList::columnGeometries) > 0)) {
        Status(T::statusGeometry);
        Heading(T::geometry, 0);
        if (tables && Count(KsList::nodes) > 0) {
            if (auto* nodes = List<CKnuteOpplKBList>(KsList::nodes))
                nodes->PrintMainGeometry(m_tables);
            if (auto* spans = List<CStavKBList>(KsList::spans); spans && (!g_variant || g_variant->PrintsSegmentTables()))
                spans->PrintSegmentTables(m_tables);
        }
        // The variant is tried first and tells by its return value whether it printed the
        // geometries; false brings in the standard table.
        if (auto* geometries = List<CTverrGeomKBList>(KsList::geometries); geometries && geometries->GetCount() > 0)
            if (!g_variant || !g_variant->PrintSectionGeometries(m_tables, *geometries))
                geometries->Print(m_tables);
        if (auto* columns = List<CSoyleGeomKBList>(KsList::columnGeometries); columns && columns->GetCount() > 0)
            columns->Print(m_tables);
    }
    const bool loads = Flag(CStaBjeUtsRec::fieldLoads) && Count(KsList::loadCases) > 0;
    const bool combinations = Flag(CStaBjeUtsRec::fieldCombinations) && Count(KsList::combinations) > 0;
    // Load cases and combinations share one heading, so both conditions are settled before it is
    // written.
    if (!loads && !combinations)
        return;
    Heading(T::loads, 0);
    if (loads) {
        Status(T::statusLoadCases);
        List<CLasterKBList>(KsList::loadCases)->Print(m_tables);
    }
    if (combinations) {
        Status(T::statusCombinations);
        List<CKombinasjonerKBList>(KsList::combinations)->Print(m_tables);
    }
}

// Results ----------------------------------------------------------------------------------------

void ReportWriter::SpanDisplacements(CStavKBList& spans, bool horizontal, CKombKBRec* combination)
{
    // This and the three methods below follow one pattern: the variant gets the first try, and
    // without a variant, or when it returns false, the list prints the beam's own table. A null
    // combination asks for the envelope.
    if (!g_variant || !g_variant->PrintSpanDisplacements(m_tables, spans, combination, m_firstDisplacements))
        spans.PrintSpanDisplacements(m_tables, horizontal, m_firstDisplacements, combination);
}

// The index counts only when the combination is null: it then picks the ultimate or the
// serviceability envelope. With a combination the callers pass -1.
void ReportWriter::SpanForces(CStavKBList& spans, CKombKBRec* combination, int index, bool horizontal)
{
    if (!g_variant || !g_variant->PrintSpanForces(m_tables, spans, combination, index, m_firstSummary))
        spans.PrintSpanForces(m_tables, combination, index, horizontal, m_firstSummary);
}

// The selection comes from the combination's choice for a combination and from the report record
// for an envelope, so the two can cover different spans.
void ReportWriter::SectionForces(CStavKBList& spans, CKombKBRec* combination, int index, CKsRecordList* selection,
                                 bool horizontal)
{
    if (!g_variant || !g_variant->PrintSectionForces(m_tables, spans, combination, index, selection, m_firstSpanForces))
        spans.PrintSectionForces(m_tables, combination, index, selection, horizontal, m_firstSpanForces);
}

// Takes the combination and the index in the same two ways as SpanForces, but works on the node
// list.
void ReportWriter::SupportForces(CKnuteOpplKBList& nodes, CKombKBRec* combination, int index, bool horizontal)
{
    if (!g_variant || !g_variant->PrintSupportForces(m_tables, nodes, combination, index, m_firstReactions))
        nodes.PrintSupportForces(m_tables, combination, index, horizontal, m_firstReactions);
}

// Decides whether a combination gets a heading in Write. It must be an ultimate, fire or
// serviceability combination with a choice in which at least one table, curve or span is set.
bool ReportWriter::CombinationPartApplies(CKombKBRec* combination)
{
    const int type = KsModel::CombinationType(combination);
    if (type != KsCalcType::ultimate && type != KsCalcType::fire && !KsCalcType::IsServiceability(type))
        return false;
    CKombValgRec* choice = m_record.FindCombinationChoice(combination);
    if (!choice)
        return false;
    // Runs through the field numbers from the summary to the deflection curves, so a field added
    // between these two counts as a printed part too.
    for (int field = CKombValgRec::fieldSummary; field <= CKombValgRec::fieldDeflectionCurves; ++field)
        if (choice->GetFieldInt(field) != 0)
            return true;
    // Spans chosen for section forces are enough on their own, provided the model still has spans.
    CKsRecordList* spans = choice->GetSpanChoices();
    for (int j = 0; spans && Count(KsList::spans) > 0 && j < spans->GetCount(); ++j)
        if (spans->GetRecord(j)->GetFieldInt(CFeltValgRec::fieldPrintSections) != 0)
            return true;
    return false;
}

// Prints the tables of one combination, or of the envelopes when the index is negative. A table
// needs its choice, the state bit of its kind and combinations of the right type; when one is
// lacking, its status text and order note are left out with it.
void ReportWriter::ResultPart(int index)
{
    if (!m_root)
        return;
    // Fire combinations count with the ultimate ones, so a model with fire combinations alone
    // still gets the ultimate tables.
    const bool ulsOrFire = m_root->HasUlsCombination() || m_root->HasFireCombination();
    const bool sls = m_root->HasSlsCombination();
    const bool horizontal = (State() & 0x1000) != 0;
    const bool statics = (State() & 0x2) != 0;
    auto* spans = List<CStavKBList>(KsList::spans);
    auto* nodes = List<CKnuteOpplKBList>(KsList::nodes);
    if (!spans || !nodes)
        return;
    if (index >= 0) {
        auto* combinations = List<CKombinasjonerKBList>(KsList::combinations);
        CKombKBRec* combination = combinations ? combinations->GetCombination(index) : nullptr;
        CKombValgRec* choice = m_record.FindCombinationChoice(combination);
        // A combination without a choice, or one not calculated, prints nothing.
        const int type = KsModel::CombinationType(combination);
        if (!choice || type == KsCalcType::notCalculated)
            return;
        auto on = [choice](int field) { return choice->GetFieldInt(field) != 0; };
        // Displacements belong to serviceability: an ultimate combination prints none even when
        // its choice has them set.
        if (on(CKombValgRec::fieldDeflections) && (State() & 0x4) && KsCalcType::IsServiceability(type)) {
            Status(T::statusDisplacements);
            SpanDisplacements(*spans, horizontal, combination);
            OrderNote();
        }
        if (on(CKombValgRec::fieldSummary) && statics) {
            Status(T::statusSectionForces);
            SpanForces(*spans, combination, -1, horizontal);
            OrderNote();
        }
        if (statics) {
            // The spans are scanned before anything is written, so that no status or order note
            // appears when no span is chosen.
            CKsRecordList* selection = choice->GetSpanChoices();
            bool any = false;
            for (int j = 0; selection && j < selection->GetCount(); ++j)
                any = any || selection->GetRecord(j)->GetFieldInt(CFeltValgRec::fieldPrintSections) != 0;
            if (any) {
                Status(T::statusSectionForces);
                SectionForces(*spans, combination, -1, selection, horizontal);
                OrderNote();
            }
        }
        if (on(CKombValgRec::fieldReactions) && statics) {
            Status(T::statusReactions);
            SupportForces(*nodes, combination, -1, horizontal);
            OrderNote();
        }
        return;
    }
    if (Flag(CStaBjeUtsRec::fieldSlsDisplacements) && (State() & 0x4) && sls) {
        Status(T::statusDisplacements);
        SpanDisplacements(*spans, horizontal, nullptr);
        OrderNote();
    }
    // The two summaries are decided one by one but share a single status text and a single order
    // note, which is why the note comes after both.
    const bool ulsSummary = Flag(CStaBjeUtsRec::fieldUlsSummary) && ulsOrFire;
    const bool slsSummary = Flag(CStaBjeUtsRec::fieldSlsSummary) && sls;
    if ((Flag(CStaBjeUtsRec::fieldUlsSummary) || Flag(CStaBjeUtsRec::fieldSlsSummary)) && statics &&
        (ulsSummary || slsSummary)) {
        Status(T::statusSectionForces);
        if (ulsSummary)
            SpanForces(*spans, nullptr, KsCalcType::extremesUltimate, horizontal);
        if (slsSummary)
            SpanForces(*spans, nullptr, KsCalcType::extremesServiceability, horizontal);
        OrderNote();
    }
    if (statics) {
        // The envelopes use the span choices of the report record itself, not those held by a
        // combination's choice.
        CKsRecordList* selection = m_record.GetSpanChoices();
        bool any = false;
        for (int j = 0; selection && j < selection->GetCount(); ++j)
            any = any || selection->GetRecord(j)->GetFieldInt(CFeltValgRec::fieldPrintSections) != 0;
        // The serviceability section forces also need the serviceability summary to be chosen,
        // while for the ultimate ones the chosen spans are enough. With spans chosen, no summary
        // chosen and both kinds of combination present, only the ultimate table is printed.
        const bool slsSections = Flag(CStaBjeUtsRec::fieldSlsSummary) && sls;
        if (any && (ulsOrFire || slsSections)) {
            Status(T::statusSectionForces);
            if (ulsOrFire)
                SectionForces(*spans, nullptr, KsCalcType::extremesUltimate, selection, horizontal);
            if (slsSections)
                SectionForces(*spans, nullptr, KsCalcType::extremesServiceability, selection, horizontal);
            OrderNote();
        }
    }
    if (!statics)
        return;
    const bool ulsReactions = Flag(CStaBjeUtsRec::fieldUlsReactions) && ulsOrFire;
    const bool slsReactions = Flag(CStaBjeUtsRec::fieldSlsReactions) && sls;
    if (ulsReactions || slsReactions) {
        Status(T::statusReactions);
        // Among the result tables written here, the envelope reactions alone get a heading from
        // this method.
        Heading(T::supportForces, 0);
        if (ulsReactions)
            SupportForces(*nodes, nullptr, KsCalcType::extremesUltimate, horizontal);
        if (slsReactions)
            SupportForces(*nodes, nullptr, KsCalcType::extremesServiceability, horizontal);
        OrderNote();
    }
}

// Diagrams ---------------------------------------------------------------------------------------

void ReportWriter::Diagram(int list, int index, int first, int second, bool sign, bool negate, int title)
{
    // Draws one diagram from a pair of fields of the list's results at the index. The length
    // serves as both the figure's extent and the window's width, so all the diagrams share the
    // same x scale.
    const float length = BeamLength();
    CMinMaxFigure figure(length, length, 0.0f, list, index, first, second, sign, false, negate, title);
    figure.AttachDocument(m_document);
    // The curves reach ±1000 and their value labels a text's height beyond (a world unit is 1/100
    // mm on paper): the title stands at the top of a window that reaches 2070, clear above them
    // with a printer's own text boxes too (the title is left out where it would overprint one).
    constexpr float top = 2070.0f, bottom = -1500.0f;
    // Keeps the figure's size and x offset and moves only its top, which must equal the top given
    // to the window below. The window's height is 2070 - (-1500) = 3570.
    figure.SetWorld(figure.GetWorldSize(), {figure.GetWorldOffset().x, top});
    m_file.SetWorldWindow(0, 350, 40, 40, 0.0f, top, length, top - bottom, pictureFlags);
    figure.Draw(&m_file);
    m_file.EndPicture();
}

// The figures' counterpart of ResultPart, with the same meaning of a negative index. It writes no
// headings or notes; for a whole report Write has put them out before.
void ReportWriter::PrintResultFigures(int c)
{
    if (!m_root)
        return;
    const int state = State();
    const bool horizontal = (state & 0x1000) != 0;
    const bool ulsOrFire = m_root->HasUlsCombination() || m_root->HasFireCombination();
    const bool sls = m_root->HasSlsCombination();
    using namespace KsDiagramText;
    // Draws the pairs in the order of the titles: vertical moments, vertical shear and axial
    // force, then horizontal moments and shear. The titles must number five whenever there are
    // horizontal results, otherwise the first three are enough. Only the last pair is drawn
    // negated.
    auto forces = [&](int list, int index, const int* titles) {
        Diagram(list, index, 3, 2, true, false, titles[0]);
        Diagram(list, index, 5, 4, false, false, titles[1]);
        Diagram(list, index, 7, 6, false, false, titles[2]);
        if (horizontal) {
            Diagram(list, index, 9, 8, false, false, titles[3]);
            Diagram(list, index, 11, 10, true, true, titles[4]);
        }
    };
    if (c < 0) {
        // The displacement envelope has one entry, at index 0. The section extremes below hold the
        // ultimate envelope at 0 and the serviceability envelope at 1.
        if (Flag(CStaBjeUtsRec::fieldSlsDisplacementCurves) && (state & 0x4) && sls) {
            Diagram(KsList::sectionDisplacementExtremes, 0, 2, 1, true, false, slsDisplacementEnvelope);
            if (horizontal)
                Diagram(KsList::sectionDisplacementExtremes, 0, 4, 3, false, true, slsHorizontalDisplacementEnvelope);
        }
        if (Flag(CStaBjeUtsRec::fieldUlsCurves) && (state & 0x2) && ulsOrFire)
            forces(KsList::sectionExtremes, 0, ulsEnvelopeTitles);
        if (Flag(CStaBjeUtsRec::fieldSlsCurves) && (state & 0x2) && sls)
            forces(KsList::sectionExtremes, 1, slsEnvelopeTitles);
        return;
    }
    auto* combinations = List<CKombinasjonerKBList>(KsList::combinations);
    CKombKBRec* combination = combinations ? combinations->GetCombination(c) : nullptr;
    CKombValgRec* choice = m_record.FindCombinationChoice(combination);
    if (!choice)
        return;
    const int type = KsModel::CombinationType(combination);
    if (choice->GetFieldInt(CKombValgRec::fieldDeflectionCurves) && (state & 0x4) && KsCalcType::IsServiceability(type)) {
        // The displacements are looked up by the combination's serviceability index and the
        // section forces below by its calculated index. Neither may be replaced by c, the place in
        // the full combination list.
        const int index = combinations->GetSlsIndex(combination);
        Diagram(KsList::sectionDisplacement, index, 2, 1, true, false, curvesDisplacements);
        if (horizontal)
            Diagram(KsList::sectionDisplacement, index, 4, 3, false, true, curvesHorizontalDisplacements);
    }
    if (choice->GetFieldInt(CKombValgRec::fieldSectionCurves) && (state & 0x2) && type != KsCalcType::notCalculated) {
        static constexpr int titles[5] = {curvesVerticalMoments, curvesVerticalShear, curvesAxial,
                                          curvesHorizontalMoments, curvesHorizontalShear};
        forces(KsList::sectionCombination, combinations->GetCalculatedIndex(combination), titles);
    }
}

// Lives as long as the program, since Install hands out its address.
KsBeamReportGenerator g_generator;
}

void KsBeamReportGenerator::Install()
{
    CStaBjeUtsRec::SetGenerator(&g_generator);
}

// Only the pointer is kept, so the pictures must outlive the reports that use them.
void KsBeamReportGenerator::SetInputPictures(KsBeamInputPictures* pictures)
{
    g_pictures = pictures;
}

// The caller owns the returned file. When it cannot be opened it is returned all the same, with no
// report written, so a result that is not null does not prove success.
CTovPrintFile* KsBeamReportGenerator::GenerateReport(CStaBjeUtsRec& record)
{
    auto file = std::make_unique<CTovPrintFile>();
    CTovDocument* document = record.GetDocument();
    file->SetRunRecord(document ? document->GetRootRecord() : nullptr);
    if (!file->Open("", CKsPrintFile::flagMemory))
        return file.release();
    ReportWriter(record, *file).Write();
    // The record adds its own part after the writer's last text and before Finish closes the
    // report, so this order must be kept.
    record.AppendToReport(*file);
    file->Finish();
    return file.release();
}

// Affects reports and figures from here on; null goes back to the beam's own. The variant must
// stay alive while it is set.
void KsBeamReportGenerator::SetVariant(KsBeamReportVariant* variant)
{
    g_variant = variant;
}

// A variant takes over the result figures entirely, with no fallback to the beam's own. Otherwise
// a new writer does the work; its first-table flags start afresh, which does no harm because
// figures do not read them.
void KsBeamReportGenerator::PrintResultFigures(CStaBjeUtsRec& record, CTovPrintFile& file, int combination)
{
    if (g_variant) {
        g_variant->PrintResultFigures(record, file, combination);
        return;
    }
    ReportWriter(record, file).PrintResultFigures(combination);
}
