#include "LastraAnalysis.h"

#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KnuteOpplKBElem.h"
#include "KombKBRec.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "LastraProgram.h"
#include "LastraRecords.h"
#include "SpanNames.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "VertraFieldFormats.h"

#include <cmath>
#include <map>
#include <vector>

namespace lastra {

namespace {
enum Message : int {
    msgNoMaterial = 1800, msgNoGeometry = 1801, msgNoMembers = 1802, msgNoLoadCases = 1803,
    msgNoCombinations = 1804, msgBadCombination = 1813, msgUnstable = 1814, msgOverlap = 1815, msgSpanWithoutLength = 1818,
    msgBadNumber = 1853, msgNoUltimate = 1854, msgNoServiceability = 1855, msgInputChanged = 1858,
    msgZeroPivot = 1860, msgNearlySingular = 1861,
};
constexpr int workingCombinationType = 4;

// The clamped rows and the section part of a load kind, reached through its own class: a
// member pointer named through a derived class reaches the protected virtual of any load.
struct LoadAccess : CEnkLastKsRec {
    using CEnkLastKsRec::EndForces;
    using CEnkLastKsRec::SectionPart;
    static EndForces FixedEndOf(CEnkLastKsRec* load, float L)
    {
        EndForces (CEnkLastKsRec::*fixedEnd)(float) = &LoadAccess::FixedEnd;
        return (load->*fixedEnd)(L);
    }
    static SectionPart PartOf(CEnkLastKsRec* load, float L, float x)
    {
        SectionPart (CEnkLastKsRec::*part)(float, float) = &LoadAccess::PartUpTo;
        return (load->*part)(L, x);
    }
};

template <class Op>
void forEach(CKsRecordList* list, Op op)
{
    for (int i = 0; list && i < list->GetCount(); ++i)
        op(list->GetRecord(i), i);
}

CKsRecordList* childList(CKsRecord* record, int id)
{
    CKsRecordList** slot = record ? record->GetListRef(id) : nullptr;
    return slot ? *slot : nullptr;
}

// The record of the list for the source, made when there is none.
template <class T>
T* ensure(CKsRecordList* list, CKsRecord* source)
{
    CKsRecord* record = KsResultList::Find(list, source);
    if (!record)
        record = KsResultList::Add(list, source, -1);
    return dynamic_cast<T*>(record);
}

template <class T>
T* at(CKsRecordList* list, int index)
{
    return list && index >= 0 && index < list->GetCount() ? dynamic_cast<T*>(list->GetRecord(index)) : nullptr;
}

// Whether every number of the record is finite and within the limits its field declares.
bool numbersWithinLimits(CKsRecord* record)
{
    for (int id = 0; record && id < record->GetFieldCount(); ++id) {
        CKsColInfo* info = record->GetColInfo(id);
        if (record->GetFieldType(id) == ksTypeFloat) {
            const float v = record->GetFieldFloat(id);
            if (!std::isfinite(v) || (info && !info->IsValidFloat(v)))
                return false;
        }
    }
    return true;
}

int supportCode(CKsRecord* node)
{
    auto* n = dynamic_cast<CKnuteOpplKBElem*>(node);
    return n ? n->GetSupportType() : 0;
}

struct Span {
    CStavKsElem* span;
    CKnuteOpplKBElem* start;
    CKnuteOpplKBElem* end;
    float L;
    int word;  // start code + 256 × end code
    bool Interior() const { return word % 256 != 0 && word / 256 != 0; }
    bool RightCantilever() const { return word % 256 != 0 && word / 256 == 0; }
};

// The beam as the analysis reads it: spans with their support-code words, and the index of every
// supported node among the supported nodes.
struct Beam {
    std::vector<Span> spans;
    std::vector<CKnuteOpplKBElem*> nodes;
    std::map<CKsRecord*, int> supportIndex;
    int supported = 0;

    explicit Beam(CStatBjelkKsRec* root)
    {
        forEach(root->GetList(KsList::nodes), [&](CKsRecord* r, int) {
            auto* node = dynamic_cast<CKnuteOpplKBElem*>(r);
            if (!node)
                return;
            nodes.push_back(node);
            if (node->GetSupportType() != 0)
                supportIndex[node] = supported++;
        });
        forEach(root->GetList(KsList::spans), [&](CKsRecord* r, int) {
            auto* span = dynamic_cast<CStavKsElem*>(r);
            if (!span)
                return;
            auto* start = dynamic_cast<CKnuteOpplKBElem*>(span->GetFieldRecord(CStavKsElem::fieldStartNode));
            auto* end = dynamic_cast<CKnuteOpplKBElem*>(span->GetFieldRecord(CStavKsElem::fieldEndNode));
            spans.push_back({span, start, end, span->GetFieldFloat(CStavKsElem::fieldLength), SupportCodeWord(span)});
        });
    }
};

std::vector<CKsTverrElem*> sectionsOf(CStavKsElem* span)
{
    std::vector<CKsTverrElem*> out;
    forEach(childList(span, KsList::sections), [&](CKsRecord* r, int) {
        if (auto* s = dynamic_cast<CKsTverrElem*>(r))
            out.push_back(s);
    });
    return out;
}

// Every result record that refers to the source goes from the spans, sections and nodes.
void dropResultsOf(CStatBjelkKsRec* root, CKsRecord* source)
{
    auto drop = [source](CKsRecordList* list) {
        while (list && KsResultList::Find(list, source))
            KsResultList::Remove(list, source, -1);
    };
    forEach(root->GetList(KsList::spans), [&](CKsRecord* span, int) {
        for (int id : {KsList::spanForces, KsList::endForces, KsList::spanDisplacement})
            drop(childList(span, id));
        forEach(childList(span, KsList::sections), [&](CKsRecord* section, int) {
            for (int id : {KsList::sectionLoadCase, KsList::sectionCombination, KsList::sectionDisplacement})
                drop(childList(section, id));
        });
    });
    forEach(root->GetList(KsList::nodes), [&](CKsRecord* node, int) {
        for (int id : {KsList::nodeLoadCase, KsList::nodeCombination, KsList::supportLoadCase,
                       KsList::supportCombination})
            drop(childList(node, id));
    });
}

// The working load cases and combinations of a per-span expansion go, with every record that
// refers to them, and no load case refers to a working combination any more. Never throws: it
// runs after a cancel too.
void removeWorkingRecords(CStatBjelkKsRec* root) noexcept
{
    try {
        KsCancelChecksOff quiet;
        forEach(root->GetList(KsList::loadCases), [&](CKsRecord* loadCase, int) {
            if (loadCase->GetFieldRecord(CLastKsRec::fieldCombination))
                loadCase->SetFieldRecord(nullptr, CLastKsRec::fieldCombination);
        });
        for (int id : {KsList::loadCopies, KsList::combinationCopies}) {
            CKsRecordList* list = root->GetList(id);
            forEach(list, [&](CKsRecord* working, int) { dropResultsOf(root, working); });
            if (list)
                list->RemoveAll();
        }
    } catch (...) {
    }
}

// Makes the records of a combination in every section, span and node.
void ensureCombinationRecords(CStatBjelkKsRec* root, CKsRecord* combination)
{
    forEach(root->GetList(KsList::spans), [&](CKsRecord* span, int) {
        forEach(childList(span, KsList::sections), [&](CKsRecord* section, int) {
            ensure<CTKombKBSnittRec>(childList(section, KsList::sectionCombination), combination);
        });
    });
    forEach(root->GetList(KsList::nodes), [&](CKsRecord* node, int) {
        ensure<CKnutKForskyKBRec>(childList(node, KsList::nodeCombination), combination);
        ensure<COpplKKreftKBRec>(childList(node, KsList::supportCombination), combination);
    });
}

bool isUltimate(int type) { return type == KsCalcType::ultimate || type == KsCalcType::fire; }

bool hasCombination(CStatBjelkKsRec* root, bool (*test)(int))
{
    bool found = false;
    forEach(root->GetList(KsList::combinations),
            [&](CKsRecord* c, int) { found = found || test(KsModel::CombinationType(c)); });
    return found;
}

bool isServiceability(int type) { return KsCalcType::IsServiceability(type); }

// The span summary of the combination (index −1) or of the extremes at the index.
bool buildSpanSummary(CStavKsElem* span, CKsRecord* combination, int index)
{
    CKsRecordList* forces = childList(span, KsList::spanForces);
    auto* summary = index < 0 ? ensure<CFeltKreftKBRec>(forces, combination) : at<CFeltKreftKBRec>(forces, index);
    if (!summary)
        return false;
    summary->ResetResult();
    if (combination && KsModel::CombinationType(combination) == KsCalcType::notCalculated)
        return true;
    // The span's forces are those inside it: a load on its start node is read past the node.
    std::vector<CKsTverrElem*> sections = sectionsOf(span);
    sections.erase(sections.begin(), sections.begin() + span->InsideSectionIndex(0));
    const int n = static_cast<int>(sections.size());
    auto recordAt = [&](int i) {
        CKsRecordList* list = childList(sections[static_cast<std::size_t>(i)],
                                        index < 0 ? KsList::sectionCombination : KsList::sectionExtremes);
        return index < 0 ? dynamic_cast<CTKombSnittRec*>(KsResultList::Find(list, combination))
                         : at<CTKombSnittRec>(list, index);
    };
    for (int i = 0; i < n; ++i)
        if (!summary->AddSection(recordAt(i), i, n, sections[static_cast<std::size_t>(i)]->GetPosition(), index))
            return false;
    // The largest sagging moment mostly lies between two sections, where its state's shear is zero.
    double best = summary->GetFieldFloat(CFeltKreftKBRec::fieldSpanMoment);
    double bestAt = summary->GetFieldFloat(CFeltKreftKBRec::fieldX);
    const bool between = span->FindLeastMomentBetween(
        n,
        [&](int i) {
            CStavKsElem::SectionMoment p;
            CTKombSnittRec* record = recordAt(i);
            if (!record)
                return p;
            p.x = sections[static_cast<std::size_t>(i)]->GetPosition();
            p.m = record->GetFieldFloat(CTKombKBSnittRec::fieldMinMoment);
            p.v = record->GetFieldFloat(CTKombKBSnittRec::fieldMinMomentShear);
            p.valid = std::isfinite(p.m) && std::isfinite(p.v) && std::fabs(p.m) < 1e19 && std::fabs(p.v) < 1e19;
            return p;
        },
        best, bestAt);
    if (between) {
        summary->SetFieldFloat(static_cast<float>(best), CFeltKreftKBRec::fieldSpanMoment);
        summary->SetFieldFloat(static_cast<float>(bestAt), CFeltKreftKBRec::fieldX);
    }
    return true;
}
}

int SupportCodeWord(CStavKsElem* span)
{
    if (!span)
        return 0;
    return supportCode(span->GetFieldRecord(CStavKsElem::fieldStartNode)) +
           256 * supportCode(span->GetFieldRecord(CStavKsElem::fieldEndNode));
}

const CKsMatrise* StiffnessOf(CStavKsElem* span)
{
    auto* record = span ? at<CKsKStivhetRec>(childList(span, KsList::stiffness), 0) : nullptr;
    return record ? &record->Stiffness() : nullptr;
}

// The load formulas -------------------------------------------------------------------------------

void AddFixedEndRows(CEnkLastKsRec* load, int codeWord, float L, CKsMatrise& E)
{
    const LoadAccess::EndForces f = LoadAccess::FixedEndOf(load, L);
    const int startCode = codeWord % 256, endCode = codeWord / 256;
    if (startCode != 0 && endCode != 0) {
        E.At(0, 0) += f.startMoment, E.At(0, 1) += f.startShear;
        E.At(1, 0) += f.endMoment, E.At(1, 1) += f.endShear;
        return;
    }
    // The clamped rows hold the load's resultant W and its moment about the start, S_A, by the
    // equilibrium of the clamped span; a cantilever carries them at its supported end.
    const double W = f.startShear + f.endShear;
    const double SA = f.startMoment + f.endMoment + f.endShear * L;
    if (startCode != 0) {
        E.At(0, 0) += SA, E.At(0, 1) += W;
    } else {
        const double SB = W * L - SA;
        E.At(1, 0) += -SB, E.At(1, 1) += W;
    }
}

void SectionContribution(CEnkLastKsRec* load, float L, float x, double& moment, double& shear)
{
    const LoadAccess::SectionPart part = LoadAccess::PartOf(load, L, x);
    moment = part.moment;
    shear = -part.force;
}

// Factories --------------------------------------------------------------------------------------

CKsRecord* BeamAnalysis::CreateRootListRecord(CStatBjelkKsRec*, int listId)
{
    switch (listId) {
    case KsList::calcSettings: return new CStaBjeBerRec;
    case KsList::loadCopies: return new CLastKBRec;
    case KsList::combinationCopies: return new CKombKBRec;
    default: return nullptr;
    }
}

CKsRecord* BeamAnalysis::CreateResultRecord(int ownerList, int listId)
{
    switch (listId) {
    case KsList::statics: return ownerList == KsList::spans ? new CStatikkStavKB : nullptr;
    case KsList::sectionLoadCase: return new CTLastKBSnittRec;
    case KsList::sectionCombination: return new CTKombKBSnittRec;
    case KsList::sectionExtremes: return new CTExtrKBSnittRec;
    case KsList::sectionDisplacement: return new CTverrForskyKBRec;
    case KsList::sectionDisplacementExtremes: return new CTverrForskyExtKBRec;
    case KsList::spanForces: return new CFeltKreftKBRec;
    case KsList::spanDisplacement: return new CForskyFeltKBRec;
    case KsList::stiffness: return new CKsKStivhetRec;
    case KsList::endForces: return new CKsKEndKreftRec;
    case KsList::nodeLoadCase: return new CKnutLForskyKBRec;
    case KsList::nodeCombination: return new CKnutKForskyKBRec;
    case KsList::nodeExtremes: return new CKnutExtForskyKBRec;
    case KsList::supportLoadCase: return new COpplLKreftKBRec;
    case KsList::supportCombination: return new COpplKKreftKBRec;
    case KsList::supportExtremes: return new COpplExtKreftKBRec;
    default: return nullptr;
    }
}

// Validation -------------------------------------------------------------------------------------

int PartSelector(int group)
{
    switch (group) {
    case 0:
    case 2:
    case 11:
    case 14: return group;
    // The spans and nodes are checked together: a node's fault ends the support count.
    case 17: return 14;
    case 20: return 17;
    case 23: return 20;
    case 32: return 29;
    case 35: return 32;
    case 38: return 35;
    case 41: return 38;
    default: return -1;
    }
}

bool BeamAnalysis::Validate(CStatBjelkKsRec* root, int asked, int index)
{
    const int group = PartSelector(asked);
    if (group < 0)
        return true;
    std::vector<int> messages;
    auto runs = [group](std::initializer_list<int> codes) {
        for (int code : codes)
            if (code == group)
                return true;
        return false;
    };
    auto firstFailing = [&](CKsRecordList* list, bool onlyIndex, auto check) {
        for (int i = 0; list && i < list->GetCount(); ++i) {
            if (onlyIndex && i != index)
                continue;
            if (const int message = check(list->GetRecord(i))) {
                messages.push_back(message);
                return;
            }
        }
    };
    auto numbers = [](CKsRecord* r) { return numbersWithinLimits(r) ? 0 : msgBadNumber; };

    if (runs({0, 2, 11})) {
        CKsRecordList* materials = root->GetList(KsList::materials);
        if (!materials || materials->GetCount() == 0)
            messages.push_back(msgNoMaterial);
        else
            firstFailing(materials, false, numbers);
    }
    if (runs({0, 2, 17, 20})) {
        CKsRecordList* geometries = root->GetList(KsList::geometries);
        if (!geometries || geometries->GetCount() == 0)
            messages.push_back(msgNoGeometry);
        else
            firstFailing(geometries, group == 20, numbers);
    }
    if (runs({0, 2, 14})) {
        CKsRecordList* spans = root->GetList(KsList::spans);
        CKsRecordList* nodes = root->GetList(KsList::nodes);
        if (!spans || spans->GetCount() == 0)
            messages.push_back(msgNoMembers);
        if (!nodes || nodes->GetCount() == 0)
            messages.push_back(msgNoMembers);
        firstFailing(spans, false, [](CKsRecord* r) {
            auto* span = dynamic_cast<CStavKsElem*>(r);
            if (!span)
                return 0;
            if (const int message = StaticsOf(span).CheckSpan(span))
                return message;
            // A span of no length makes its flexibility singular.
            const float length = span->GetFieldFloat(CStavKsElem::fieldLength);
            if (std::isfinite(length) && !(length > 0.0f))
                return int(msgSpanWithoutLength);
            return numbersWithinLimits(span) ? 0 : int(msgBadNumber);
        });
        // The node loop ends at the first fault; the support count takes the nodes it reached.
        int supports = 0;
        float previousX = -100000.0f, previousHalf = 0.0f;
        for (int i = 0; nodes && i < nodes->GetCount(); ++i) {
            auto* node = dynamic_cast<CKnuteOpplKBElem*>(nodes->GetRecord(i));
            if (!node)
                continue;
            int message = node->Validate();
            if (!message && !numbersWithinLimits(node))
                message = msgBadNumber;
            if (message) {
                messages.push_back(message);
                break;
            }
            const int code = node->GetSupportType();
            supports += code == CKnuteOpplKBElem::fixed ? 2 : code != 0 ? 1 : 0;
            const float x = node->GetFieldFloat(CKnuteKsElem::fieldX);
            const float half = node->GetFieldFloat(CKnuteOpplKBElem::fieldWidth) / 2.0f;
            if (previousHalf + half > x - previousX) {
                messages.push_back(msgOverlap);
                break;
            }
            previousX = x, previousHalf = half;
        }
        if (nodes && nodes->GetCount() > 0 && supports < 2)
            messages.push_back(msgUnstable);
    }
    if (runs({0, 2, 29, 32})) {
        CKsRecordList* loadCases = root->GetList(KsList::loadCases);
        if (!loadCases || loadCases->GetCount() == 0)
            messages.push_back(msgNoLoadCases);
        else
            firstFailing(loadCases, group == 32, [](CKsRecord* r) {
                auto* loadCase = dynamic_cast<CLastKsRec*>(r);
                int message = loadCase ? loadCase->Validate() : 0;
                forEach(loadCase && !message ? loadCase->GetLoads() : nullptr, [&](CKsRecord* load, int) {
                    if (!message && !numbersWithinLimits(load))
                        message = msgBadNumber;
                });
                return message;
            });
    }
    if (runs({0, 2, 35, 38})) {
        CKsRecordList* combinations = root->GetList(KsList::combinations);
        if (!combinations || combinations->GetCount() == 0)
            messages.push_back(msgNoCombinations);
        else
            firstFailing(combinations, group == 38, [](CKsRecord* r) {
                auto* combination = dynamic_cast<CKombKsRec*>(r);
                if (combination && combination->Validate() != 0)
                    return int(msgBadCombination);
                int message = 0;
                forEach(combination ? combination->GetEntries() : nullptr, [&](CKsRecord* entry, int) {
                    if (!message && !numbersWithinLimits(entry))
                        message = msgBadNumber;
                });
                return message;
            });
    }
    if (group == 0)
        for (int message : messages) {
            // Missing geometry names the spans that lack it.
            if (message == CStatikkStavKB::msgMissingGeometry)
                KsMessageBox(KsSpanNames::Naming(KsStringTable::Load(message),
                                                      KsSpanNames::Numbers(root->GetList(KsList::spans), [](CStavKsElem* span) {
                                                          return StaticsOf(span).CheckSpan(span) ==
                                                                 CStatikkStavKB::msgMissingGeometry;
                                                      })),
                             KsMb::ok | KsMb::iconError);
            // A load outside its span is named with its case, span and position.
            else if (message == CEnkLastKsRec::msgOutsideSpan)
                KsMessageBox(KsSpanNames::LoadsOutsideTheirSpans(root->GetList(KsList::loadCases)), KsMb::ok | KsMb::iconError);
            else
                ShowMessageId(message, KsMb::ok | KsMb::iconError);
        }
    return messages.empty();
}

void BeamAnalysis::ShowAnalysisError(CStatBjelkKsRec*, int code)
{
    ShowMessageId(code == CKsMatrise::zeroPivot ? msgZeroPivot : msgNearlySingular, KsMb::ok | KsMb::iconError);
}

const char* BeamAnalysis::CombinationTypeText(int type)
{
    switch (type) {
    case KsCalcType::notCalculated: return "Beregnes ikke";
    case KsCalcType::ultimate: return "Brudd";
    case KsCalcType::characteristic: return "Bruks";
    case KsCalcType::frequent: return "Ofte forekommende (Bruksgrense)";
    case KsCalcType::quasiPermanent: return "Tilnærmet permanent (Bruksgrense)";
    case KsCalcType::fire: return "Brann";
    default: return type >= 7 ? CombinationTypeText(type - 5) : "";
    }
}

// The run -----------------------------------------------------------------------------------------

bool BeamAnalysis::Analyze(CStatBjelkKsRec* root)
{
    // No working record outlives the run, also when it fails or the user cancels.
    struct Cleanup {
        CStatBjelkKsRec* root;
        ~Cleanup() { removeWorkingRecords(root); }
    } cleanup{root};
    removeWorkingRecords(root);

    Beam beam(root);
    CKsRecordList* loadCases = root->GetList(KsList::loadCases);
    CKsRecordList* combinations = root->GetList(KsList::combinations);

    // 21 sections a span, and section points beside the point and moment loads.
    for (const Span& s : beam.spans)
        s.span->Subdivide(0.0f);

    // The records of every combination and the extremes, in every section, span and node.
    for (const Span& s : beam.spans) {
        s.span->FillSpanForces();
        forEach(childList(s.span, KsList::sections), [&](CKsRecord* section, int) {
            KsResultList::FillUpTo(childList(section, KsList::sectionExtremes), 2, CTExtrBDSnittRec::fieldExtremesNumber);
        });
    }
    for (CKnuteOpplKBElem* node : beam.nodes) {
        KsResultList::FillUpTo(childList(node, KsList::nodeExtremes), 2);
        KsResultList::FillUpTo(childList(node, KsList::supportExtremes), 2);
    }
    forEach(combinations, [&](CKsRecord* combination, int) {
        ensureCombinationRecords(root, combination);
        for (const Span& s : beam.spans)
            ensure<CFeltKreftKBRec>(childList(s.span, KsList::spanForces), combination);
    });

    // K: the interior spans' 2 × 2 stiffness on the diagonal, the nodes' restraint, fixed nodes
    // held.
    const int n = beam.supported;
    CKsMatrise K(n, n), inverse(n, n);
    int interior = 0;
    for (const Span& s : beam.spans) {
        CKsRecordList* stiffnessList = childList(s.span, KsList::stiffness);
        int code = 0;
        if (!StaticsOf(s.span).ComputeStiffness(s.span, stiffnessList, 1, code)) {
            if (code)
                ShowAnalysisError(root, code);
            return false;
        }
        const CKsMatrise* stiffness = StiffnessOf(s.span);
        if (!stiffness)
            return false;
        if (s.Interior()) {
            K.AddSubmatrix(interior, interior, *stiffness);
            ++interior;
        }
    }
    for (CKnuteOpplKBElem* node : beam.nodes) {
        auto it = beam.supportIndex.find(node);
        if (it == beam.supportIndex.end())
            continue;
        const int j = it->second;
        K.At(j, j) += node->GetRotationalSpring();
        if (node->GetSupportType() == CKnuteOpplKBElem::fixed) {
            K.ZeroRow(j);
            K.ZeroColumn(j);
            K.At(j, j) = 1.0;
        }
    }
    if (const int code = K.InvertTridiagonal(inverse)) {
        ShowAnalysisError(root, code);
        return false;
    }

    bool ok = true;
    forEach(loadCases, [&](CKsRecord* r, int) {
        auto* loadCase = dynamic_cast<CLastKBRec*>(r);
        if (!loadCase)
            return;
        loadCase->SetFieldRecord(nullptr, CLastKsRec::fieldSource);
        loadCase->SetFieldRecord(nullptr, CLastKsRec::fieldCombination);
        ok = ok && SolveLoadCase(root, loadCase, inverse);
    });

    forEach(combinations, [&](CKsRecord* r, int) {
        auto* combination = dynamic_cast<CKombKsRec*>(r);
        if (!combination || combination->GetType() == KsCalcType::notCalculated)
            return;
        forEach(combination->GetEntries(), [&](CKsRecord* e, int) {
            auto* entry = dynamic_cast<CEnkKombKsRec*>(e);
            if (!ok || !entry || entry->GetFieldInt(CEnkKombKsRec::fieldKind) != CEnkKombKsRec::kindVariableBySpan)
                return;
            auto* loadCase = dynamic_cast<CLastKBRec*>(entry->GetFieldRecord(CEnkKombKsRec::fieldLoadCase));
            ok = loadCase && SolveSpanwiseEntry(root, loadCase, entry, inverse);
        });
        ok = combination->ApplyEntries(0) && ok;
        removeWorkingRecords(root);
    });

    ok = ComputeExtremes(root) && ok;
    for (const Span& s : beam.spans) {
        ok = buildSpanSummary(s.span, nullptr, KsCalcType::extremesUltimate) && ok;
        ok = buildSpanSummary(s.span, nullptr, KsCalcType::extremesServiceability) && ok;
        forEach(combinations, [&](CKsRecord* c, int) { ok = buildSpanSummary(s.span, c, -1) && ok; });
    }
    return ok;
}

bool BeamAnalysis::SolveLoadCase(CStatBjelkKsRec* root, CLastKBRec* loadCase, const CKsMatrise& inverse)
{
    Beam beam(root);
    const int n = beam.supported;

    // The loads on each span, a trapezoid that runs past its span's end as its parts.
    std::map<CKsRecord*, std::vector<CEnkLastKsRec*>> loadsOn;
    CKsRecordList* parts = loadCase->GetSplitLoads();
    if (parts)
        parts->RemoveAll();
    forEach(loadCase->GetLoads(), [&](CKsRecord* r, int) {
        auto* load = dynamic_cast<CEnkLastKsRec*>(r);
        auto* span = load ? dynamic_cast<CStavKsElem*>(load->GetSpan()) : nullptr;
        if (!span)
            return;
        const int before = parts ? parts->GetCount() : 0;
        if (parts && load->Split(span->GetFieldFloat(CStavKsElem::fieldLength), parts, true) &&
            parts->GetCount() > before) {
            for (int i = before; i < parts->GetCount(); ++i)
                if (auto* part = dynamic_cast<CEnkLastKsRec*>(parts->GetRecord(i)))
                    loadsOn[part->GetSpan()].push_back(part);
            return;
        }
        loadsOn[span].push_back(load);
    });
    struct DropParts {
        CKsRecordList* parts;
        ~DropParts()
        {
            if (parts)
                parts->RemoveAll();
        }
    } dropParts{parts};

    // Fixed-end forces, and the load vector of the supported nodes' rotations.
    std::vector<CKsKEndKreftRec*> end;
    CKsMatrise d(n > 0 ? n : 1, 1);
    int s = 0;
    for (const Span& span : beam.spans) {
        auto* E = ensure<CKsKEndKreftRec>(childList(span.span, KsList::endForces), loadCase);
        if (!E)
            return false;
        E->ResetResult();
        for (CEnkLastKsRec* load : loadsOn[span.span])
            AddFixedEndRows(load, span.word, span.L, E->Matrix());
        end.push_back(E);
        if (n == 0)
            continue;
        const CKsMatrise& m = E->Matrix();
        if (span.Interior()) {
            d.At(s, 0) += m.At(0, 0);
            d.At(s + 1, 0) += m.At(1, 0);
            ++s;
        } else if (span.RightCantilever()) {
            d.At(s, 0) += m.At(0, 0);
        } else {
            d.At(s, 0) += m.At(1, 0);
        }
    }
    for (const auto& [node, j] : beam.supportIndex)
        if (supportCode(node) == CKnuteOpplKBElem::fixed)
            d.At(j, 0) = 0.0;

    // θ = K⁻¹ d, each stored in its node.
    std::vector<double> theta(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            theta[static_cast<std::size_t>(i)] += inverse.At(i, j) * d.At(j, 0);
    for (CKnuteOpplKBElem* node : beam.nodes) {
        auto* rotation = ensure<CKnutLForskyKBRec>(childList(node, KsList::nodeLoadCase), loadCase);
        if (!rotation)
            return false;
        rotation->ResetResult();
        auto it = beam.supportIndex.find(node);
        if (it != beam.supportIndex.end())
            rotation->SetRotation(static_cast<float>(theta[static_cast<std::size_t>(it->second)]));
    }

    // The interior spans' end actions of the rotations.
    s = 0;
    for (std::size_t i = 0; i < beam.spans.size(); ++i) {
        const Span& span = beam.spans[i];
        if (!span.Interior())
            continue;
        const CKsMatrise* stiffness = StiffnessOf(span.span);
        if (!stiffness)
            return false;
        const CKsMatrise& k = *stiffness;
        const double t0 = theta[static_cast<std::size_t>(s)], t1 = theta[static_cast<std::size_t>(s + 1)];
        const double b0 = k.At(0, 0) * t0 + k.At(0, 1) * t1, b1 = k.At(1, 0) * t0 + k.At(1, 1) * t1;
        CKsMatrise& E = end[i]->Matrix();
        E.At(0, 0) -= b0;
        E.At(1, 0) -= b1;
        E.At(0, 1) -= (b0 + b1) / span.L;
        E.At(1, 1) += (b0 + b1) / span.L;
        E.At(0, 2) = E.At(0, 1);
        E.At(1, 2) = -E.At(1, 1);
        ++s;
    }

    // Section forces: the span-end actions, then every load left of the section.
    for (std::size_t i = 0; i < beam.spans.size(); ++i) {
        const Span& span = beam.spans[i];
        const std::vector<CEnkLastKsRec*>& loads = loadsOn[span.span];
        for (CKsTverrElem* section : sectionsOf(span.span)) {
            auto* record = ensure<CTLastKBSnittRec>(childList(section, KsList::sectionLoadCase), loadCase);
            if (!record)
                return false;
            const float x = section->GetPosition();
            record->ResetResult();
            record->AddEndActions(end[i]->Matrix(), x);
            double moment = 0, shear = 0;
            for (CEnkLastKsRec* load : loads) {
                double m = 0, v = 0;
                SectionContribution(load, span.L, x, m, v);
                moment += m, shear += v;
            }
            record->AddContribution(moment, shear);
        }
    }

    // Support forces: each span end's row to its node, the moment split by the restraint.
    std::map<CKsRecord*, COpplLKreftKBRec*> support;
    for (CKnuteOpplKBElem* node : beam.nodes) {
        auto* record = ensure<COpplLKreftKBRec>(childList(node, KsList::supportLoadCase), loadCase);
        if (!record)
            return false;
        record->ResetResult();
        support[node] = record;
    }
    for (std::size_t i = 0; i < beam.spans.size(); ++i) {
        const Span& span = beam.spans[i];
        for (int row = 0; row < 2; ++row) {
            CKnuteOpplKBElem* node = row == 0 ? span.start : span.end;
            if (!node || !support[node])
                continue;
            float spring = 0, below = 1, above = 0;
            node->GetMomentShares(spring, below, above);
            support[node]->AddEndRow(end[i]->Matrix(), row, 1.0f, spring, below, above);
        }
    }
    return true;
}

bool BeamAnalysis::SolveSpanwiseEntry(CStatBjelkKsRec* root, CLastKBRec* loadCase, CEnkKombKsRec* entry,
                                      const CKsMatrise& inverse)
{
    // A second entry of the same load case reuses the working combination.
    if (loadCase->GetFieldRecord(CLastKsRec::fieldCombination))
        return true;
    CKsRecordList* combinations = root->GetList(KsList::combinationCopies);
    CKsRecordList* cases = root->GetList(KsList::loadCopies);
    if (!combinations || !cases)
        return false;
    auto* working = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(combinations->AddTail(nullptr)));
    if (!working)
        return false;
    loadCase->SetFieldRecord(working, CLastKsRec::fieldCombination);
    working->SetFieldInt(workingCombinationType, CKombKsRec::fieldType);
    const float gammaMax = entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMax);
    const float gammaMin = entry->GetFieldFloat(CEnkKombKsRec::fieldGammaMin);
    const float psi = entry->GetFieldFloat(CEnkKombKsRec::fieldPsi);

    cases->RemoveAll();
    bool ok = true;
    forEach(root->GetList(KsList::spans), [&](CKsRecord* span, int) {
        auto* part = dynamic_cast<CLastKBRec*>(CKsRecordList::GetAt(cases->AddTail(nullptr)));
        if (!part) {
            ok = false;
            return;
        }
        // The loads of the case that lie on this span.
        CKsRecordList* from = loadCase->GetLoads();
        CKsRecordList* to = part->GetLoads();
        forEach(from, [&](CKsRecord* r, int) {
            auto* load = dynamic_cast<CEnkLastKsRec*>(r);
            if (!load || load->GetSpan() != span || !to)
                return;
            CKsRecord* copy = to->CreateListRecord(load->GetKind(), CEnkLastKsRec::fieldKind);
            if (!copy)
                return;
            to->AddTail(copy);
            copy->CopyFieldsFrom(load, load->GetFieldCount(), false);
        });
        auto* own = dynamic_cast<CEnkKombKsRec*>(CKsRecordList::GetAt(working->GetEntries()->AddTail(nullptr)));
        if (!own) {
            ok = false;
            return;
        }
        own->SetFieldRecord(part, CEnkKombKsRec::fieldLoadCase);
        own->SetFieldInt(CEnkKombKsRec::kindVariable, CEnkKombKsRec::fieldKind);
        own->SetFieldFloat(gammaMax, CEnkKombKsRec::fieldGammaMax);
        own->SetFieldFloat(gammaMin, CEnkKombKsRec::fieldGammaMin);
        own->SetFieldFloat(psi, CEnkKombKsRec::fieldPsi);
    });
    ensureCombinationRecords(root, working);
    forEach(cases, [&](CKsRecord* r, int) {
        auto* part = dynamic_cast<CLastKBRec*>(r);
        ok = ok && part && SolveLoadCase(root, part, inverse);
    });
    ok = ok && working->ApplyEntries(0);
    // The per-span cases go now; the working combination lives until its combination is summed.
    forEach(cases, [&](CKsRecord* part, int) { dropResultsOf(root, part); });
    cases->RemoveAll();
    return ok;
}

bool BeamAnalysis::ComputeExtremes(CStatBjelkKsRec* root)
{
    bool ok = true;
    Beam beam(root);
    for (const Span& s : beam.spans)
        forEach(childList(s.span, KsList::sections), [&](CKsRecord* section, int) {
            forEach(childList(section, KsList::sectionExtremes), [](CKsRecord* r, int) {
                if (auto* e = dynamic_cast<CTExtrKBSnittRec*>(r))
                    e->ResetResult();
            });
        });
    for (CKnuteOpplKBElem* node : beam.nodes) {
        forEach(childList(node, KsList::nodeExtremes), [](CKsRecord* r, int) {
            if (auto* e = dynamic_cast<CKnutExtForskyKBRec*>(r))
                e->ResetResult();
        });
        forEach(childList(node, KsList::supportExtremes), [](CKsRecord* r, int) {
            if (auto* e = dynamic_cast<COpplExtKreftKBRec*>(r))
                e->ResetResult();
        });
    }
    forEach(root->GetList(KsList::combinations), [&](CKsRecord* combination, int) {
        const int index = KsCalcType::ExtremesIndex(KsModel::CombinationType(combination));
        if (index < 0)
            return;
        for (const Span& s : beam.spans)
            forEach(childList(s.span, KsList::sections), [&](CKsRecord* r, int) {
                if (auto* section = dynamic_cast<CKsTverrElem*>(r))
                    ok = section->MergeIntoExtremes(index, combination) && ok;
            });
        for (CKnuteOpplKBElem* node : beam.nodes)
            ok = node->MergeIntoExtremes(index, combination) && ok;
    });
    return ok;
}

void Install()
{
    static BeamAnalysis analysis;
    KsBeamProgram::Install(&analysis);
    KsRuntimeClass::SetRunningProgram(programId);
    KsVertraSetFieldFormatAdjust(&AdjustFieldFormat);
    // The material's long texts of this program (the steel grade and the partial factors).
    const std::pair<int, const char*> materialTexts[] = {
        {8600, "Stålsort etter EN 1993"},
        {8611, "Partialfaktor for spenningskontroll"},
        {8613, "Partialfaktor ved stabilitetskontroll"},
        {8615, "Partialfaktor ved kontroll for brudd"},
        {8617, "Partialfaktor ved brannberegning"},
    };
    for (const auto& [id, text] : materialTexts)
        KsStringTable::SetProgramText(id, text);
    // The stress tables' shear check of the one bending axis; the explanation of the
    // lateral-torsional buckling view.
    const std::pair<int, const char*> stressTexts[] = {
        {1844, "Kapasitetspåvisning mhp. skjærkraft Y"}, {1846, "mvy'"},
        {1848, "Kapasitetspåvisning mhp. skjærkraft Z"}, {1850, "mvz'"},
        {3392, "\tVipping\n\nTabellen viser resultatene fra vippingsberegningen for hvert felt for "
               "bruddgrenskombinasjoner. Bruksgrensekombinasjoner beregnes ikke."},
    };
    for (const auto& [id, text] : stressTexts)
        KsStringTable::SetProgramText(id, text);
    KsStringTable::SetProgramText(CKsStalbjelkDoc::msgLoadsMadeVertical,
                                  "Filen har laster med annen retning enn vertikal. Alle laster virker vertikalt i "
                                  "dette programmet og er lest inn som vertikale laster.");
}

void Uninstall()
{
    KsBeamProgram::Install(nullptr);
    KsRuntimeClass::SetRunningProgram(0);
    KsVertraSetFieldFormatAdjust(nullptr);
    KsStringTable::ClearProgramTexts();
}

// The calculation settings ------------------------------------------------------------------------

void CStaBjeBerRec::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    // What to run next is no input of the results there are: a run with the statics off keeps
    // the last statics, and one with "Stål" off the design results it had.
    SetInfoFlags(pDX, infoKeepsCalcState);
    AddBoolField(pDX, &m_bStatics, fieldStatics, KsField::hasDefault, 0, 1);
    AddBoolField(pDX, &m_bDisplacements, fieldDisplacements, KsField::hasDefault, 0, 1);
}

int CStaBjeBerRec::Run()
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot());
    if (!root)
        return 0;
    // A fire combination is designed like an ultimate one: it is no reason to warn.
    const bool hasUls = hasCombination(root, &isUltimate);
    const bool hasSls = hasCombination(root, &isServiceability);
    const int current = GetDocument() ? GetDocument()->GetCalcState() : 0;
    if (!root->Validate(0, 0))
        return 0;
    int state = 0;
    if (GetFieldInt(fieldStatics)) {
        if (!root->Analyze(false, false, 0))
            return 0;
        if (!hasUls)
            ShowMessageId(msgNoUltimate, KsMb::ok | KsMb::iconWarning);
        state = staticsValid;
    } else {
        state = current & staticsValid;
    }
    // A run that stands leaves no deflections that no combination fills any longer.
    if (!hasSls && state != 0)
        root->EmptyDisplacementSummaries();
    if (!GetFieldInt(fieldDisplacements))
        return state | (current & displacementsValid);
    if (!hasSls) {
        ShowMessageId(msgNoServiceability, KsMb::ok | KsMb::iconError);
        return state;
    }
    if (!(state & staticsValid)) {
        ShowMessageId(msgInputChanged, KsMb::ok | KsMb::iconError);
        return state;
    }
    return root->ComputeDisplacements() ? state | displacementsValid : state;
}

}  // namespace lastra
