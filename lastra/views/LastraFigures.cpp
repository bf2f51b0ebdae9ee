/*
 * Builds the plane beam's curve figures for the diagram window and the printed report, and
 * connects this program's report, editor and texts to the beam layer. Window and report each fill
 * a FigureSet from the document's calculation state, and MakeFigures turns it into figures,
 * handing them one by one to a FigureMaker callback. That callback decides what becomes of a
 * figure: the window adds it to the view, the report draws it and deletes it. InstallPresentation
 * registers the file-level variant objects and the window's hook, and UninstallPresentation
 * withdraws them.
 */
#include "LastraFigures.h"

#include "BeamEditorVariant.h"
#include "BeamReportTexts.h"
#include "CombinationHeading.h"
#include "KnuteKsElem.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsDocument.h"
#include "KsModelIds.h"
#include "KsPrintFile.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "LastraInput.h"
#include "LastraPrints.h"
#include "LastraRecords.h"
#include "LastraResults.h"
#include "PrintChoiceRecords.h"
#include "ResultTables.h"
#include "StaBjeUtsReport.h"
#include "StatBjelkKsRec.h"

#include <memory>
#include <string>

namespace lastra {
namespace {

// The program's own wording where the beam layer's texts differ.
const KsStringTable::Entry g_texts[] = {
    {FigureText::ulsMoment, "Moment fra bruddgrensekombinasjoner"},
    {FigureText::ulsShear, "Skjær fra bruddgrensekombinasjoner"},
    {FigureText::slsDisplacement, "Forskyvning fra bruksgrensekombinasjoner"},
    {FigureText::slsMoment, "Moment fra bruksgrensekombinasjoner"},
    {FigureText::slsShear, "Skjær fra bruksgrensekombinasjoner"},
    {FigureText::curvesMoments, "Kurver for momenter"},
    {FigureText::curvesShear, "Kurver for skjærkrefter"},
    {FigureText::curvesDisplacements, "Kurver for forskyvninger"},
    {KsBeamReportText::combinationResults, "Resultater for kombinasjon: %s (%s)"},
};

// Stops at the first combination whose type is accepted. A null root, a missing list or a list of
// another class gives false, just as an empty list does.
bool AnyCombination(CStatBjelkKsRec* root, bool (*accepts)(int type))
{
    auto* combinations = root ? dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations)) : nullptr;
    for (int i = 0; combinations && i < combinations->GetCount(); ++i)
        if (accepts(KsModel::CombinationType(combinations->GetRecord(i))))
            return true;
    return false;
}

CStatBjelkKsRec* RootOf(CTovDocument* document)
{
    return document ? AsStatBjelkKsRec(document->GetRootRecord()) : nullptr;
}

CKombinasjonerKBList* CombinationsOf(CStatBjelkKsRec* root)
{
    return root ? dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations)) : nullptr;
}

// The figures of one combination (calculated: its section forces; serviceability: also its
// displacements), or of the envelopes, in the order both the window and the report show them.
// displacementsFirst: the report puts a combination's displacement curve before its forces.
struct FigureSet {
    // The first two flags count only when MakeFigures gets a combination, the three envelope flags
    // only when it gets none.
    bool forces = false, displacements = false, envelopeUls = false, envelopeSls = false, envelopeDisplacements = false;
};

// Each figure is created with new and passed straight to add, which must take ownership. The
// arguments a, b and c reach the figure as view extent, world extent and world offset.
void MakeFigures(CStatBjelkKsRec* root, CKsRecord* combination, const FigureSet& set, float a, float b, float c,
                 bool displacementsFirst, const FigureMaker& add)
{
    using namespace FigureText;
    CKombinasjonerKBList* combinations = CombinationsOf(root);
    if (combination) {
        const int type = KsModel::CombinationType(combination);
        // A combination that is not calculated has no results to index, so it yields no figures at
        // all.
        if (type == KsCalcType::notCalculated || !combinations)
            return;
        // Runs once, before or after the forces depending on displacementsFirst. Displacements are
        // indexed by GetSlsIndex and forces by GetCalculatedIndex; the two indexes must not be
        // interchanged.
        auto displacements = [&] {
            if (set.displacements && KsCalcType::IsServiceability(type))
                add(new CMinMaxForskyFigure(a, b, c, KsList::sectionDisplacement, combinations->GetSlsIndex(combination),
                                            curvesDisplacements));
        };
        if (displacementsFirst)
            displacements();
        if (set.forces) {
            const int index = combinations->GetCalculatedIndex(combination);
            auto* moments = new CMinMaxMomentFigure(a, b, c, KsList::sectionCombination, index, curvesMoments);
            // Must come before add: the report's callback draws and deletes the figure during that
            // call, so the pointer may not be used afterwards.
            moments->SetCombination(combination);
            add(moments);
            add(new CMinMaxSkjaerFigure(a, b, c, KsList::sectionCombination, index, curvesShear));
        }
        if (!displacementsFirst)
            displacements();
        // Keeps the envelopes out of a single combination's figures.
        return;
    }
    auto displacements = [&] {
        // The window sets this flag from the calculation state alone, so the presence of
        // serviceability combinations has to be tested here.
        if (set.envelopeDisplacements && HasServiceability(root))
            add(new CMinMaxForskyFigure(a, b, c, KsList::sectionDisplacementExtremes, 0, slsDisplacement));
    };
    if (displacementsFirst)
        displacements();
    if (set.envelopeUls && HasUltimateOrFire(root)) {
        add(new CMinMaxMomentFigure(a, b, c, KsList::sectionExtremes, KsCalcType::extremesUltimate, ulsMoment));
        add(new CMinMaxSkjaerFigure(a, b, c, KsList::sectionExtremes, KsCalcType::extremesUltimate, ulsShear));
    }
    // Here the flag alone decides. The callers have already weighed it against the combination
    // types, each by its own rule.
    if (set.envelopeSls) {
        add(new CMinMaxMomentBruksFigure(a, b, c, KsList::sectionExtremes, KsCalcType::extremesServiceability));
        add(new CMinMaxSkjaerBruksFigure(a, b, c, KsList::sectionExtremes, KsCalcType::extremesServiceability));
    }
    if (!displacementsFirst)
        displacements();
}

}  // namespace

// Moment figures label the stored value negated, so the smallest stored moment is the largest one
// shown: -12.5 is labelled 12.50. For other fields the first test fails, SummaryPoint is not
// called and peak stays untouched.
bool CLastraMinMaxFigure::PeakBetweenSections(CStavKsElem* span, int field, CMinMaxPoint& peak) const
{
    return field == CTKombKBSnittRec::fieldMinMoment &&
           SummaryPoint(span, CFeltKreftKBRec::fieldX, CFeltKreftKBRec::fieldSpanMoment, peak);
}

namespace {

// The report's differences from the continuous beam's.
class ReportVariant : public KsBeamReportVariant {
public:
    // The same 1450 and 1850 appear in g_editor as worldOffsetY and worldHeight.
    void GeometryWindow(int& top, float& height, float& worldHeight) const override
    {
        top = 300;
        height = 1450.0f;
        worldHeight = 1850.0f;
    }
    bool PrintsOrderNote() const override { return false; }
    bool PrintsSegmentTables() const override { return false; }
    std::string CombinationHeading(CKombKBRec& combination) const override
    {
        // "%s (%s)" names the combination and its type; the combination says both at once, its
        // type's caption not twice.
        std::string heading = KsStringTable::Load(KsBeamReportText::combinationResults);
        // The 7 is the length of "%s (%s)", and must follow any change to that pattern. With a
        // combination heading X the text becomes "Resultater for kombinasjon: X"; a text without
        // the pattern is returned unchanged.
        if (const std::size_t at = heading.find("%s (%s)"); at != std::string::npos)
            heading.replace(at, 7, KsCombinationHeading(combination));
        return heading;
    }
    void SignRules(int, int& first, int& last) const override
    {
        first = KsBeamReportText::firstSignRule;
        last = KsBeamReportText::lastVerticalSignRule;
    }
    // A negative index prints the envelopes, any other the combination at that index. A curve
    // needs both the user's choice in the record and the matching bit of the calculation state:
    // 0x2 for forces, 0x4 for displacements.
    void PrintResultFigures(CStaBjeUtsRec& record, CTovPrintFile& file, int index) override
    {
        CTovDocument* document = record.GetDocument();
        CStatBjelkKsRec* root = RootOf(document);
        if (!root)
            return;
        const int state = document->GetCalcState();
        const float length = BeamLength(root);
        // The curves reach ±1000 and their value labels a text's height beyond (a world unit is
        // 1/100 mm on paper): the window reaches from 2070 to -1500, the title at its top clear
        // above the labels with a printer's own text boxes too, the labels of either sign inside.
        constexpr float top = 2070.0f, bottom = -1500.0f;
        // Takes ownership, so each figure is gone once its picture is finished. The document and
        // the world must be set before Draw.
        const FigureMaker print = [&](CLastraMinMaxFigure* made) {
            std::unique_ptr<CLastraMinMaxFigure> figure(made);
            figure->AttachDocument(document);
            // Only the vertical offset is replaced; the size and x offset from the constructor are
            // kept. The offset has to equal the top given to SetWorldWindow, whose height is 2070
            // + 1500 = 3570.
            figure->SetWorld(figure->GetWorldSize(), {figure->GetWorldOffset().x, top});
            file.SetWorldWindow(0, 350, 40, 40, 0.0f, top, length, top - bottom, 116);
            figure->Draw(&file);
            file.EndPicture();
        };
        FigureSet set;
        if (index < 0) {
            set.envelopeDisplacements = record.GetFlag(CStaBjeUtsRec::fieldSlsDisplacementCurves) && (state & 0x4);
            set.envelopeUls = record.GetFlag(CStaBjeUtsRec::fieldUlsCurves) && (state & 0x2);
            // HasServiceability is tested here because MakeFigures does not test it for this flag,
            // and because the flag also controls the page break below.
            set.envelopeSls = record.GetFlag(CStaBjeUtsRec::fieldSlsCurves) && (state & 0x2) && HasServiceability(root);
            MakeFigures(root, nullptr, set, length, length, 0.0f, true, print);
            if (set.envelopeSls)
                file.WritePageBreak();
            return;
        }
        CKombinasjonerKBList* combinations = CombinationsOf(root);
        CKombKBRec* combination = combinations ? combinations->GetCombination(index) : nullptr;
        CKombValgRec* choice = record.FindCombinationChoice(combination);
        // A combination without a choice record in the report prints no figures.
        if (!choice)
            return;
        set.displacements = choice->GetFieldInt(CKombValgRec::fieldDeflectionCurves) != 0 && (state & 0x4);
        set.forces = choice->GetFieldInt(CKombValgRec::fieldSectionCurves) != 0 && (state & 0x2);
        MakeFigures(root, combination, set, length, length, 0.0f, true, print);
    }

    // The lastra:: qualifier is essential here and in the overrides below. Without it the name
    // would find this member, which takes the same arguments, and the call would recurse without
    // end.
    bool PrintSpanDisplacements(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination,
                                bool& explanations) override
    {
        lastra::PrintSpanDisplacements(file, spans, combination, explanations);
        return true;
    }
    bool PrintSpanForces(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination, int index,
                         bool& explanations) override
    {
        lastra::PrintSpanForces(file, spans, combination, index, explanations);
        return true;
    }
    bool PrintSectionForces(KsPrintTables& file, CStavKBList& spans, CKsRecord* combination, int index,
                            CKsRecordList* selection, bool& explanations) override
    {
        lastra::PrintSectionForces(file, spans, combination, index, selection, explanations);
        return true;
    }
    bool PrintSupportForces(KsPrintTables& file, CKnuteOpplKBList& nodes, CKsRecord* combination, int index,
                            bool& explanations) override
    {
        lastra::PrintSupportForces(file, nodes, combination, index, explanations);
        return true;
    }
    bool PrintSectionGeometries(KsPrintTables& file, CTverrGeomKBList& geometries) override
    {
        lastra::PrintSectionGeometries(file, geometries);
        return true;
    }

private:
    // Takes the x of the last node as the length, which relies on the nodes being ordered along
    // the beam from x = 0: nodes at 0, 4000 and 9000 give 9000. Fewer than two nodes give 0. The
    // root must not be null.
    static float BeamLength(CStatBjelkKsRec* root)
    {
        CKsRecordList* nodes = root->GetList(KsList::nodes);
        if (!nodes || nodes->GetCount() < 2)
            return 0.0f;
        return nodes->GetRecord(nodes->GetCount() - 1)->GetFieldFloat(CKnuteKsElem::fieldX);
    }
};

// The beam layer is given this object's address, so it must live as long as the variant is
// installed.
ReportVariant g_report;

// The editor: the plane beam's figure heights, kinds and load rules.
const KsBeamEditorVariant g_editor = [] {
    KsBeamEditorVariant v;
    v.viewHeight = 185.0f;
    v.worldHeight = 1850.0f;
    v.worldOffsetY = 1450.0f;
    v.spatialKinds = false;
    v.labelValueSections = true;
    v.namesSections = false;
    v.spanProperties = false;
    // Passes the editor's loads through the same rule as the load dialog and writes the result
    // back through the references. The kind comes by value and cannot change. With three spans, a
    // load of kind 0 on span 7 with distance 1200 ends on span 3 with distance 0 and q2 0.
    v.adjustLoad = [](int kind, int& span, float& distance, float& q2, int spanCount) {
        LoadDialogValues values;
        values.kind = kind;
        values.span = span;
        values.distance = distance;
        values.q2 = q2;
        values = LoadDialogOk(values, spanCount);
        span = values.span;
        distance = values.distance;
        q2 = values.q2;
    };
    return v;
}();

}  // namespace

// The lambda must stay without captures, since AnyCombination takes a plain function pointer.
bool HasUltimateOrFire(CStatBjelkKsRec* root)
{
    return AnyCombination(root, [](int type) { return type == KsCalcType::ultimate || type == KsCalcType::fire; });
}

bool HasServiceability(CStatBjelkKsRec* root)
{
    return AnyCombination(root, [](int type) { return KsCalcType::IsServiceability(type); });
}

// With state 0x2 only force figures are made, with 0x6 displacements too. The forces come first
// here, unlike in the report.
void MakeWindowFigures(CTovDocument* document, CKsRecord* combination, float a, float b, float c,
                       const FigureMaker& add)
{
    CStatBjelkKsRec* root = RootOf(document);
    if (!root)
        return;
    const int state = document->GetCalcState();
    FigureSet set;
    set.forces = (state & 0x2) != 0;
    set.displacements = (state & 0x4) != 0;
    set.envelopeUls = set.forces;
    // Without ultimate or fire combinations the serviceability envelopes stand in.
    set.envelopeSls = set.forces && !HasUltimateOrFire(root);
    set.envelopeDisplacements = set.displacements;
    MakeFigures(root, combination, set, a, b, c, false, add);
}

void InstallPresentation()
{
    for (const KsStringTable::Entry& text : g_texts)
        KsStringTable::SetProgramText(text.id, text.text);
    InstallPrintTexts();
    KsBeamReportGenerator::SetVariant(&g_report);
    KsBeamEditorVariant::Set(&g_editor);
    KsResultTableVariant::Set(&ResultTables());
    // This setting and the next are global to the list class; UninstallPresentation sets them back
    // to false and ".".
    CKombinasjonerKBList::SetCheckedServiceabilityStores(true);
    CKombinasjonerKBList::SetFrequentNameEnding("");
    CTKombKBSnittGrafView::SetFigureSetHook([](CTKombKBSnittGrafView& view) {
        CTovDocument* document = view.GetDocument();
        // The callback captures by reference, which holds because MakeWindowFigures calls it
        // before returning and does not keep it.
        MakeWindowFigures(document, view.GetCombination(), 5000.0f, 50000.0f, 500.0f, [&](CLastraMinMaxFigure* figure) {
            view.AddFigure(figure);
            figure->AttachDocument(document);
        });
    });
}

// The hook and the variants are cleared with null, so the beam layer no longer refers to this
// file's objects.
void UninstallPresentation()
{
    CTKombKBSnittGrafView::SetFigureSetHook(nullptr);
    KsBeamReportGenerator::SetVariant(nullptr);
    KsBeamEditorVariant::Set(nullptr);
    KsResultTableVariant::Set(nullptr);
    CKombinasjonerKBList::SetCheckedServiceabilityStores(false);
    CKombinasjonerKBList::SetFrequentNameEnding(".");
}

}  // namespace lastra
