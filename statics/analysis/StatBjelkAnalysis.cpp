// The statics run of the continuous beam: input validation, the analysis copies, every
// combination through its load patterns with the axial and bending solves, the envelopes and
// their hand-over to the model, and the extremes.

#include "StatBjelkKsRec.h"

#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KnuteKopiKBElem.h"
#include "KnuteOpplKBElem.h"
#include "KombKopiKBRec.h"
#include "KsColInfo.h"
#include "KsDocument.h"
#include "KsAnalysisCopies.h"
#include "KsBeamRun.h"
#include "KsGlobals.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsSystemSolver.h"
#include "KsUserInterface.h"
#include "LastKopiKBRec.h"
#include "LoadPatterns.h"
#include "ResultRecords.h"
#include "StaticsCompare.h"
#include "StatikkStavKB.h"
#include "StavAvsVariabRec.h"
#include "SpanNames.h"
#include "StavKopiKBElem.h"
#include "TverrsnittKopiKBElem.h"
#include "YtreFriRec.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {
enum Message : int {
    msgNoMaterial = 1800, msgNoGeometry = 1801, msgNoMembers = 1802, msgNoLoadCases = 1803,
    msgNoCombinations = 1804, msgBadCombination = 1813, msgUnstable = 1814, msgOverlap = 1815,
    msgSpanWithoutLength = 1818, msgBadNumber = 1853, msgRunFailed = 1857,
    msgCalculating = 27456, msgCombinationProgress = 2580,
};
const char* const textPreparing = "\nForbereder og sorterer data.";
const char* const textExtremes = "\nBeregner ekstremverdier.";

// Freedom numbers of the support record: 1 x, 2 z, 3 y, 5 rotation about z, 6 rotation about y.
enum Freedom : int { freeX = 1, freeZ = 2, freeY = 3, freeRz = 5, freeRy = 6 };

// Whether every number of the record is finite and within the limits its field declares: a
// file or a raw store may hold what no table would take.
bool numbersWithinLimits(CKsRecord* record)
{
    for (int id = 0; record && id < record->GetFieldCount(); ++id) {
        CKsColInfo* info = record->GetColInfo(id);
        const int type = record->GetFieldType(id);
        if (type == ksTypeFloat) {
            const float v = record->GetFieldFloat(id);
            if (!std::isfinite(v) || (info && !info->IsValidFloat(v)))
                return false;
        } else if (type == ksTypeDouble) {
            const double v = record->GetFieldDouble(id);
            if (!std::isfinite(v) || (info && !info->IsValidDouble(v)))
                return false;
        }
    }
    return true;
}

// 0, or the message on a span's length: a number within its limits, and more than 0.
int checkSpanLength(CStavKsElem* span)
{
    const float length = span->GetFieldFloat(CStavKsElem::fieldLength);
    if (std::isfinite(length) && !(length > 0.0f))
        return msgSpanWithoutLength;
    if (!numbersWithinLimits(span))
        return msgBadNumber;
    // A segment of no length (a file may hold one) would hand its geometry to the next element.
    CKsRecordList* segments = span->GetList(KsList::segments);
    for (int i = 0; segments && segments->GetCount() > 1 && i < segments->GetCount(); ++i) {
        CKsRecord* segment = segments->GetRecord(i);
        const float x1 = segment->GetFieldFloat(CStavAvsVariabRec::fieldX1);
        const float x2 = segment->GetFieldFloat(CStavAvsVariabRec::fieldX2);
        if (!(x1 < x2) || IsNearlyEqual(x1, x2))
            return CStavAvsVariabList::msgBadBounds;
    }
    return 0;
}

bool isUltimate(int type) { return type == KsCalcType::ultimate || type == KsCalcType::fire; }

template <class Op>
void forEach(CKsRecordList* list, Op op)
{
    for (int i = 0; list && i < list->GetCount(); ++i)
        op(list->GetRecord(i), i);
}
}

// Validation -------------------------------------------------------------------------------------

bool CStatBjelkKsRec::Validate(int group, int index)
{
    if (KsBeamProgram* program = KsBeamProgram::Installed())
        return program->Validate(this, group, index);
    std::vector<int> messages;
    auto runs = [group](std::initializer_list<int> codes) {
        for (int code : codes)
            if (code == group)
                return true;
        return false;
    };

    if (runs({0, 2, 11})) {
        CKsRecordList* materials = GetList(KsList::materials);
        if (!materials || materials->GetCount() == 0)
            messages.push_back(msgNoMaterial);
    }
    if (runs({0, 2, 20, 23})) {
        CKsRecordList* geometries = GetList(KsList::geometries);
        if (!geometries || geometries->GetCount() == 0)
            messages.push_back(msgNoGeometry);
    }
    if (runs({0, 2, 14, 17})) {
        CKsRecordList* spans = GetList(KsList::spans);
        CKsRecordList* nodes = GetList(KsList::nodes);
        bool checkStability = true;
        if (!spans || spans->GetCount() == 0) {
            messages.push_back(msgNoMembers);
        } else {
            for (int i = 0; i < spans->GetCount(); ++i) {
                auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(i));
                if (span && (span->CountReleases(2) > 2 || span->CountReleases(3) > 2)) {
                    messages.push_back(msgUnstable);
                    checkStability = false;
                    break;
                }
            }
            for (int i = 0; checkStability && i < spans->GetCount(); ++i) {
                if (group == 17 && i != index)
                    continue;
                auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(i));
                int message = span ? span->ValidateMember() : 0;
                if (!message && span)
                    message = checkSpanLength(span);
                if (message) {
                    messages.push_back(message);
                    break;
                }
            }
        }
        if (!nodes || nodes->GetCount() == 0) {
            messages.push_back(msgNoMembers);
        } else {
            for (int i = 0; i < nodes->GetCount(); ++i) {
                auto* node = dynamic_cast<CKnuteOpplKBElem*>(nodes->GetRecord(i));
                int message = node ? node->Validate() : 0;
                if (!message && !numbersWithinLimits(nodes->GetRecord(i)))
                    message = msgBadNumber;
                if (message) {
                    messages.push_back(message);
                    break;
                }
            }
            // Supports overlap when their half widths reach past the distance between them;
            // touching is allowed.
            float previousX = -100000.0f;
            float previousHalf = 0.0f;
            for (int i = 0; i < nodes->GetCount(); ++i) {
                CKsRecord* node = nodes->GetRecord(i);
                const float x = node->GetFieldFloat(CKnuteKsElem::fieldX);
                const float half = node->GetFieldFloat(CKnuteOpplKBElem::fieldWidth) / 2.0f;
                if (previousHalf + half > x - previousX) {
                    messages.push_back(msgOverlap);
                    break;
                }
                previousX = x;
                previousHalf = half;
            }
        }
        if (checkStability) {
            int longitudinal = 0, vertical = 0, horizontal = 0;
            forEach(nodes, [&](CKsRecord* record, int) {
                auto* node = dynamic_cast<CKnuteOpplKBElem*>(record);
                if (!node)
                    return;
                longitudinal += node->GetFreedom(freeX) != 0;
                // The analysis holds the vertical plane's rotation by the node's spring (its own
                // and its columns') as by a lock: a spring of some stiffness restrains as a lock
                // does. The horizontal plane has no spring in the analysis.
                const float spring = node->GetRotationalSpring();
                const bool springHolds = std::isfinite(spring) && spring > 0.0f;
                vertical += (node->GetFreedom(freeZ) != 0) + (node->GetFreedom(freeRy) != 0 || springHolds);
                horizontal += (node->GetFreedom(freeY) != 0) + (node->GetFreedom(freeRz) != 0);
            });
            forEach(spans, [&](CKsRecord* record, int) {
                if (auto* span = dynamic_cast<CStavKsElem*>(record)) {
                    vertical -= span->CountReleases(2);
                    horizontal -= span->CountReleases(3);
                }
            });
            if (longitudinal < 1 || vertical < 2 || horizontal < 2)
                messages.push_back(msgUnstable);
        }
    }
    if (runs({0, 2, 32, 35})) {
        CKsRecordList* loadCases = GetList(KsList::loadCases);
        if (!loadCases || loadCases->GetCount() == 0) {
            messages.push_back(msgNoLoadCases);
        } else {
            for (int i = 0; i < loadCases->GetCount(); ++i) {
                if (group == 35 && i != index)
                    continue;
                auto* loadCase = dynamic_cast<CLastKsRec*>(loadCases->GetRecord(i));
                int message = loadCase ? loadCase->Validate() : 0;
                forEach(loadCase && !message ? loadCase->GetLoads() : nullptr, [&](CKsRecord* load, int) {
                    if (!message && !numbersWithinLimits(load))
                        message = msgBadNumber;
                });
                if (message) {
                    messages.push_back(message);
                    break;
                }
            }
        }
    }
    if (runs({0, 2, 38, 41})) {
        CKsRecordList* combinations = GetList(KsList::combinations);
        if (!combinations || combinations->GetCount() == 0) {
            messages.push_back(msgNoCombinations);
        } else {
            for (int i = 0; i < combinations->GetCount(); ++i) {
                if (group == 41 && i != index)
                    continue;
                auto* combination = dynamic_cast<CKombKsRec*>(combinations->GetRecord(i));
                if (combination && combination->Validate() != 0) {
                    messages.push_back(msgBadCombination);
                    break;
                }
                bool numbers = true;
                forEach(combination ? combination->GetEntries() : nullptr,
                        [&](CKsRecord* entry, int) { numbers = numbers && numbersWithinLimits(entry); });
                if (!numbers) {
                    messages.push_back(msgBadNumber);
                    break;
                }
            }
        }
    }
    if (group == 0)
        for (int message : messages) {
            // Missing geometry names the spans that lack it.
            if (message == CStatikkStavKB::msgMissingGeometry)
                KsMessageBox(KsSpanNames::Naming(KsStringTable::Load(message),
                                                      KsSpanNames::Numbers(GetList(KsList::spans), [](CStavKsElem* span) {
                                                          return span->ValidateMember() == CStatikkStavKB::msgMissingGeometry;
                                                      })),
                             KsMb::ok | KsMb::iconError);
            // A load outside its span is named with its case, span and position.
            else if (message == CEnkLastKsRec::msgOutsideSpan)
                KsMessageBox(KsSpanNames::LoadsOutsideTheirSpans(GetList(KsList::loadCases)), KsMb::ok | KsMb::iconError);
            else
                ShowMessageId(message, KsMb::ok | KsMb::iconError);
        }
    return messages.empty();
}

bool CStatBjelkKsRec::HasUlsCombination()
{
    bool found = false;
    forEach(GetList(KsList::combinations), [&](CKsRecord* c, int) {
        found = found || KsModel::CombinationType(c) == KsCalcType::ultimate;
    });
    return found;
}

bool CStatBjelkKsRec::HasSlsCombination()
{
    bool found = false;
    forEach(GetList(KsList::combinations), [&](CKsRecord* c, int) {
        found = found || KsCalcType::IsServiceability(KsModel::CombinationType(c));
    });
    return found;
}

void CStatBjelkKsRec::ShowAnalysisError(int code)
{
    if (KsBeamProgram* program = KsBeamProgram::Installed())
        return program->ShowAnalysisError(this, code);
    int message = 1865;
    if (code >= 1 && code <= 5)
        message = 1859 + code;
    ShowMessageId(message, KsMb::ok | KsMb::iconError);
}

// Analysis ---------------------------------------------------------------------------------------

bool CStatBjelkKsRec::CreateAnalysisCopies(bool secondOrder)
{
    return CKsAnalysisCopies::Create(this, secondOrder);
}

bool CStatBjelkKsRec::Analyze(bool secondOrder, bool initialCurvature, int planes)
{
    if (KsBeamProgram* program = KsBeamProgram::Installed())
        return program->Analyze(this);
    // The working lists and the busy flag never outlive this call, also when it fails or the
    // user cancels: the next run and every edit must find the model as it was.
    // The clean-up runs after a cancel too: its stores are not cancelled again, and nothing it
    // meets may leave the destructor while the cancel unwinds the stack.
    struct Guard {
        CStatBjelkKsRec* root;
        ~Guard()
        {
            KsCancelChecksOff checksOff;
            try {
                root->EmptyWorkingLists();
            } catch (...) {
            }
            root->SetBusy(false);
        }
    } guard{this};
    SetBusy(true);
    // A run that fails has told why, or is told here: it never ends without a word.
    const long shownBefore = KsMessageBoxCount();
    auto failed = [&] {
        if (KsMessageBoxCount() == shownBefore)
            ShowMessageId(msgRunFailed, KsMb::ok | KsMb::iconError);
        return false;
    };
    const std::string calculating = KsStringTable::Load(msgCalculating);
    ShowCalcProgress(calculating + textPreparing);
    if (CKsRecordList* copies = GetList(KsList::combinationCopies))
        copies->RemoveAll();

    CKsRecordList* spans = GetList(KsList::spans);
    CKsRecordList* nodes = GetList(KsList::nodes);
    forEach(spans, [](CKsRecord* r, int) {
        if (auto* span = dynamic_cast<CStavKsElem*>(r))
            span->Subdivide(0.0f);
    });
    forEach(GetList(KsList::loadCases), [&](CKsRecord* loadCase, int) {
        forEach(spans, [&](CKsRecord* r, int) {
            if (auto* span = dynamic_cast<CStavKsElem*>(r)) {
                span->ResetEndForces(loadCase);
                span->ResetLoadCaseResults(loadCase);
            }
        });
        forEach(nodes, [&](CKsRecord* r, int) {
            if (auto* node = dynamic_cast<CKnuteOpplElem*>(r)) {
                node->ResetLoadCaseResult(loadCase);
                node->ResetLoadCaseSupportForces(loadCase);
            }
        });
    });
    forEach(GetList(KsList::combinations), [&](CKsRecord* combination, int) {
        forEach(nodes, [&](CKsRecord* r, int) {
            if (auto* node = dynamic_cast<CKnuteKsElem*>(r))
                node->ResetCombinationResult(combination, -1);
        });
    });
    ResetSectionCombinationResults(GetList(KsList::combinations), -1);
    if (!CreateAnalysisCopies(secondOrder))
        return failed();

    const bool ran = RunCombinations(secondOrder, initialCurvature, planes);
    ShowCalcProgress(calculating + textExtremes);
    EmptyWorkingLists();
    if (!ran)
        return failed();

    bool ok = ComputeExtremes();
    CKsRecordList* combinations = GetList(KsList::combinations);
    // The span summaries store into the model's result fields as the hand-over does.
    KsNotifyChangesOff summariesQuiet;
    KsQuietResultStores summariesDirect(this);
    forEach(spans, [&](CKsRecord* r, int) {
        auto* span = dynamic_cast<CStavKsElem*>(r);
        if (!span)
            return;
        ok = span->SummarizeSpanForces(nullptr, KsCalcType::extremesUltimate) && ok;
        ok = span->SummarizeSpanForces(nullptr, KsCalcType::extremesServiceability) && ok;
        forEach(combinations, [&](CKsRecord* c, int) { ok = span->SummarizeSpanForces(c, -1) && ok; });
    });
    return ok || failed();
}

void CStatBjelkKsRec::ResetSectionCombinationResults(CKsRecordList* combinations, int extremesIndex)
{
    // The sections' combination and extremes records declare the calculation state of each of
    // their fields: announced, every store of the reset would mark the document modified and
    // leave the state alone. The document is marked once, and where no undo action records, the
    // values are written at once (the calculation dialog asked once here).
    if (g_bNotifyChanges && GetDocument())
        GetDocument()->SetModifiedFlag(true);
    KsNotifyChangesOff quiet;
    KsQuietResultStores direct(this);
    auto reset = [&](CKsRecord* combination) {
        forEach(GetList(KsList::spans), [&](CKsRecord* r, int) {
            if (auto* span = dynamic_cast<CStavKsElem*>(r))
                span->ResetCombinationResults(combination, extremesIndex);
        });
    };
    if (extremesIndex == -1)
        forEach(combinations, [&](CKsRecord* combination, int) { reset(combination); });
    else
        reset(nullptr);
}

bool CStatBjelkKsRec::RunCombinations(bool secondOrder, bool initialCurvature, int planes)
{
    CKsRecordList* loadCopies = GetList(KsList::loadCopies);
    CKsRecordList* combinationCopies = GetList(KsList::combinationCopies);
    CKsRecordList* combinations = GetList(KsList::combinations);
    if (!loadCopies || !combinationCopies || !combinations)
        return false;
    loadCopies->RemoveAll();
    combinationCopies->RemoveAll();

    KsBeamRun run;
    run.secondOrder = secondOrder;
    run.initialCurvature = initialCurvature;
    run.bothPlanes = planes == 1;
    // Input the checks let through (a geometry stored without stiffness) is named, not failed
    // silently.
    if (int message = 0; !CKsAnalysisCopies::BuildSystem(this, run.model, message)) {
        if (message)
            ShowMessageId(message, KsMb::ok | KsMb::iconError);
        return false;
    }
    run.loads = dynamic_cast<CLastKopiKBRec*>(CKsRecordList::GetAt(loadCopies->AddTail(nullptr)));
    if (!run.loads)
        return false;
    run.loads->SetSecondOrder(secondOrder ? 1 : 0);
    run.loads->SetCurvatureAsMinimum(initialCurvature ? 1 : 0);
    AddLoadCaseResults(run.loads, -1);

    // The load copy's records are found once: the patterns only refill them.
    for (CStavKopiKBElem* element : run.model.elementCopies) {
        float length = 0;
        int key = 0;
        CKsEndKreftRec* record = element->FindEndForces(run.loads, length, key);
        if (!record || !record->GetMatrix(KsSystemSolver::tableColumns))
            return false;
        run.elementIndex[element] = run.endForces.size();
        run.endForces.push_back(record);
        auto* statics = dynamic_cast<CStatikkStavKB*>(element->GetStatikkStav());
        run.staticsRecords.emplace_back();
        run.statics.push_back(statics && CStatikkStavKB::FindSectionRecords(element, run.loads, run.staticsRecords.back())
                                  ? statics
                                  : nullptr);
        run.nodeKeys.push_back(key);
        run.firstSection.push_back(run.sections.size());
        forEach(element->GetList(KsList::sections), [&](CKsRecord* r, int) {
            auto* section = dynamic_cast<CTverrsnittKopiKBElem*>(r);
            SectionBinding binding;
            binding.section = section;
            if (section) {
                binding.loadForces =
                    dynamic_cast<CTLastKBSnittRec*>(section->FindLoadCaseForces(run.loads, binding.position));
                binding.loadDisplacement = section->FindLoadCopyDisplacement(run.loads);
            }
            run.sections.push_back(binding);
        });
    }
    run.firstSection.push_back(run.sections.size());
    run.tables.assign(run.endForces.size(), CKsMatrise(CKsEndKreftRec::tableRows, CKsEndKreftRec::tableColumns));
    for (CKnuteKopiKBElem* node : run.model.nodeCopies) {
        NodeBinding binding;
        binding.loadDisplacement = dynamic_cast<CKnutLForskyKBRec*>(node->FindLoadCaseDisplacement(run.loads));
        binding.loadSupportForces = dynamic_cast<COpplLKreftKBRec*>(node->FindLoadCaseSupportForces(run.loads));
        run.nodes.push_back(binding);
    }

    struct RunScope {
        CStatBjelkKsRec* root;
        ~RunScope() { root->m_pRun = nullptr; }
    } scope{this};
    m_pRun = &run;

    // First order superposes the unit responses of the load cases (PatternEnvelope.cpp); second
    // order analyses every pattern on its own, over loads placed once (PatternPlacement.cpp).
    const bool superpose = !secondOrder && !AnalyzesEveryPattern();
    run.units.Reset(run.sections.size() * KsBeamRun::sectionItems + run.nodes.size() * KsBeamRun::nodeItems);

    const std::string calculating = KsStringTable::Load(msgCalculating);
    const std::string progress = KsStringTable::Load(msgCombinationProgress);
    bool ok = true;
    int index = 0;
    for (int i = 0; i < combinations->GetCount(); ++i) {
        auto* combination = dynamic_cast<CKombKsRec*>(combinations->GetRecord(i));
        if (!combination)
            continue;
        SetPatternCounter(0);
        char line[300];
        std::snprintf(line, sizeof line, progress.c_str(), combination->GetFieldString(CKombKsRec::fieldName).c_str(),
                      GetPatternCounter());
        ShowCalcProgress(calculating + line);
        if (combination->GetType() == KsCalcType::notCalculated)
            continue;
        auto* copy = dynamic_cast<CKombKopiKBRec*>(CKsRecordList::GetAt(combinationCopies->AddTail(nullptr)));
        // The analysis copies make no records of the combination copy: its envelopes are kept
        // in the run's plain values and handed to the model's records at its end.
        const bool copied = ok && copy && copy->CopyFrom(combination, run.loads, index);
        BeginCombination(combination);
        if (ok && copied && BeginCombinationAnalysis(copy) &&
            (superpose ? EnvelopeBySuperposition(copy) : EnvelopeByPlacedPatterns(copy)))
            ok = EndCombinationAnalysis(combination, copy);
        else
            ok = false;
        EndCombination(combination);
        // The copy lets go of its referrers: each one leaving later would search its list of them.
        if (copy)
            copy->ClearBackReferences();
        ++index;
    }
    loadCopies->RemoveAll();
    return ok;
}

bool CStatBjelkKsRec::AnalyzePattern(CKombKopiKBRec* copy, CLastKopiKBRec* loads, bool permanentOnly,
                                     bool& rebuildBending)
{
    SetPatternCounter(GetPatternCounter() + 1);
    return SolvePattern(rebuildBending) && EnvelopePattern(copy, loads, permanentOnly);
}

bool CStatBjelkKsRec::SolvePattern(bool& rebuildBending)
{
    KsBeamRun& run = *m_pRun;
    KsSystemSolver solver(run.model.nodes, run.model.elements);
    // The load copy's working records take the pattern's values at once where no one sees them;
    // the calculation dialog is asked for its events here, once a pattern.
    KsQuietResultStores quiet(this);

    // The end forces start from the axial loads' tables, then take the others' after the axial
    // solve (as ApplyNormalForces and ApplyLoads do, over the records at hand).
    for (CKsEndKreftRec* record : run.endForces)
        record->ResetResult();
    run.AddLoadTables(true);
    run.LoadTables();
    SolveStatus status = solver.SolveAxial(run.tables, run.rebuildAxial, run.axialFactor, run.displacements);
    // An axial system that cannot be solved fails the run: its displacements and forces would be
    // whatever the factor held before.
    if (status != SolveStatus::ok) {
        ShowAnalysisError(AnalysisErrorCode(status).code);
        return false;
    }
    run.StoreTables();
    run.StoreDisplacements(3, 1, 0);

    run.AddLoadTables(false);
    run.LoadTables();
    if (run.secondOrder) {
        std::vector<double> startLoads(run.endForces.size());
        for (std::size_t k = 0; k < startLoads.size(); ++k)
            startLoads[k] = run.endForces[k]->GetStartAxialLoad();
        solver.SetStartAxialLoads(std::move(startLoads));
    }
    if (run.secondOrder && run.initialCurvature)
        for (int plane = 0; plane < 2; ++plane) {
            std::vector<double> sides;
            for (std::size_t b = 0; b < run.bowStretches.size() && b < run.bowSides.size(); ++b)
                if (const auto [bowPlane, stretch] = run.bowStretches[b]; bowPlane == plane && stretch >= 0) {
                    if (sides.size() <= static_cast<std::size_t>(stretch))
                        sides.resize(static_cast<std::size_t>(stretch) + 1, 0.0);
                    sides[static_cast<std::size_t>(stretch)] = run.bowSides[b];
                }
            solver.SetBowDirections(plane, std::move(sides));
        }
    if (run.secondOrder && run.initialCurvature)
        solver.KeepBowLoads(&run.bowLoads);
    else
        run.bowLoads.clear();
    bool rebuildHorizontal = rebuildBending;
    for (int plane = 0; plane < (run.bothPlanes ? 2 : 1); ++plane) {
        status = solver.SolveBending(run.tables, plane, run.secondOrder, run.initialCurvature,
                                     plane == 0 ? rebuildBending : rebuildHorizontal, run.bendingFactor[plane],
                                     run.displacements);
        if (status != SolveStatus::ok) {
            if (const int code = AnalysisErrorCode(status).code)
                ShowAnalysisError(code);
            return false;
        }
        run.StoreDisplacements(plane == 0 ? 1 : 4, 2, 1);
        run.StoreDisplacements(plane == 0 ? 2 : 5, 2, 0);
    }
    run.StoreTables();
    if (!run.ComputeSupportForces())
        return false;

    // Element by element, the load copy's section forces and then the element statics of each
    // plane (as ComputeElementSectionForces does for plane 2, then 3): an element's records are
    // filled and read again while they are at hand.
    for (std::size_t k = 0; k < run.endForces.size(); ++k) {
        run.ComputeSectionForces(k);
        CStatikkStavKB* statics = run.statics[k];
        if (!statics)
            return false;
        CStavKopiKBElem* element = run.model.elementCopies[k];
        for (int plane = 2; plane <= (run.bothPlanes ? 3 : 2); ++plane)
            if (!statics->ComputeSectionForces(element, run.staticsRecords[k], plane, run.secondOrder,
                                               std::span(run.parts).subspan(run.partStart[k],
                                                                            run.partStart[k + 1] - run.partStart[k]),
                                               run.BowLoad(k, plane)))
                return false;
    }
    return true;
}

bool CStatBjelkKsRec::ComputeElementSectionForces(CLastKopiKBRec* loads, int plane, bool permanentOnly,
                                                  bool secondOrder, bool initialCurvature)
{
    CKsRecordList* elements = GetList(KsList::elementCopies);
    for (int k = 0; elements && k < elements->GetCount(); ++k) {
        auto* element = dynamic_cast<CStavKopiKBElem*>(elements->GetRecord(k));
        auto* statics = element ? dynamic_cast<CStatikkStavKB*>(element->GetStatikkStav()) : nullptr;
        if (!statics ||
            !statics->ComputeSectionForces(element, loads, plane, permanentOnly, secondOrder, initialCurvature))
            return false;
    }
    return true;
}

bool CStatBjelkKsRec::BeginCombinationAnalysis(CKombKopiKBRec* copy)
{
    KsBeamRun* run = m_pRun;
    if (!run || !copy)
        return false;
    run->serviceability = KsCalcType::IsServiceability(copy->GetType());
    bool ok = true;
    for (NodeBinding& binding : run->nodes) {
        ok = binding.loadDisplacement && binding.loadSupportForces && ok;
        binding.displacement.Begin();
        binding.supportForces.Begin();
    }
    for (SectionBinding& binding : run->sections) {
        ok = binding.section && binding.loadForces && binding.loadDisplacement && ok;
        binding.forces.Begin();
        if (run->serviceability)
            binding.displacement.Begin();
    }
    return ok;
}

bool CStatBjelkKsRec::EnvelopePattern(CKombKopiKBRec*, CLastKopiKBRec*, bool permanentOnly)
{
    KsBeamRun* run = m_pRun;
    if (!run)
        return false;
    // Superposed patterns are enveloped once the combination's patterns are through.
    if (run->superposing)
        return true;
    for (NodeBinding& node : run->nodes) {
        node.displacement.Add(node.loadDisplacement->Values(), permanentOnly);
        node.supportForces.Add(node.loadSupportForces->Values());
    }
    for (SectionBinding& section : run->sections) {
        section.forces.Add(section.loadForces->Values(), permanentOnly);
        if (run->serviceability)
            section.displacement.Add(section.loadDisplacement->Values(), permanentOnly);
    }
    return true;
}

bool CStatBjelkKsRec::EndCombinationAnalysis(CKsRecord* combination, CKombKopiKBRec*)
{
    KsBeamRun* run = m_pRun;
    if (!run || run->nodes.size() != run->model.nodeCopies.size())
        return false;
    // The hand-over stores into the model's own result records, which the resets at the start
    // of the run have announced: each value is not announced again, and where no undo action
    // records, the values are written at once (the calculation dialog asked once here).
    KsNotifyChangesOff quiet;
    KsQuietResultStores direct(this);
    bool ok = true;
    for (std::size_t j = 0; j < run->nodes.size(); ++j) {
        const NodeBinding& node = run->nodes[j];
        ok = run->model.nodeCopies[j]->TransferCombinationResult(combination, node.displacement, node.supportForces) &&
             ok;
    }
    for (const SectionBinding& section : run->sections)
        ok = section.section && section.section->TransferCombinationResult(combination, section.forces, section.displacement) &&
             ok;
    return ok;
}

bool CStatBjelkKsRec::ComputeExtremes()
{
    if (KsBeamProgram* program = KsBeamProgram::Installed())
        return program->ComputeExtremes(this);
    // The merges store into the model's own result records, which the resets have just
    // announced (the document is modified, and the run's answer becomes its state): each merged
    // value is not announced again, and the calculation dialog is asked for its events once a
    // span or node instead of at every store.
    CKsRecordList* combinations = GetList(KsList::combinations);
    CKsRecordList* spans = GetList(KsList::spans);
    CKsRecordList* nodes = GetList(KsList::nodes);
    for (int extremes : {KsCalcType::extremesUltimate, KsCalcType::extremesServiceability}) {
        ResetSectionCombinationResults(nullptr, extremes);
        forEach(nodes, [&](CKsRecord* r, int) {
            if (auto* node = dynamic_cast<CKnuteKsElem*>(r))
                node->ResetCombinationResult(nullptr, extremes);
        });
    }
    KsNotifyChangesOff quiet;
    for (int i = 0; combinations && i < combinations->GetCount(); ++i) {
        CKsRecord* combination = combinations->GetRecord(i);
        const int type = KsModel::CombinationType(combination);
        const int extremes = isUltimate(type) ? KsCalcType::extremesUltimate
                             : KsCalcType::IsServiceability(type) ? KsCalcType::extremesServiceability
                                                                  : -1;
        if (extremes < 0)
            continue;
        for (int k = 0; spans && k < spans->GetCount(); ++k) {
            KsAskCalcDialogForEvents();
            KsCancelChecksOff unasked;
            KsQuietResultStores direct(this);
            if (auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(k));
                span && !span->MergeIntoExtremes(extremes, combination))
                return false;
        }
        for (int j = 0; nodes && j < nodes->GetCount(); ++j) {
            KsAskCalcDialogForEvents();
            KsCancelChecksOff unasked;
            KsQuietResultStores direct(this);
            if (auto* node = dynamic_cast<CKnuteKsElem*>(nodes->GetRecord(j));
                node && !node->MergeIntoExtremes(extremes, combination))
                return false;
        }
    }
    return true;
}

namespace {
// The list's first record back at the values of one the list makes, the others gone. The first
// keeps its place and takes the values, which a cancelled run puts back; only the records of
// combinations that are no longer serviceability ones go.
void keepOneAsMade(CKsRecordList* list)
{
    if (!list)
        return;
    while (list->GetCount() > 1)
        list->RemoveAtIndex(list->GetCount() - 1);
    if (list->GetCount() == 0) {
        KsResultList::FillUpTo(list, 1);
        return;
    }
    CKsRecord* kept = list->GetRecord(0);
    std::unique_ptr<CKsRecord> made(list->CreateListRecord(-1, -1));
    if (!made)
        return;
    if (made->GetRuntimeClass() != kept->GetRuntimeClass()) {
        // A record of another class (as a file may hold one) is made anew.
        list->RemoveAll();
        KsResultList::FillUpTo(list, 1);
        return;
    }
    for (int id : kept->GetRecordInfo()->GetFieldIds())
        switch (kept->GetFieldType(id)) {
        case ksTypeFloat:
            // Bit for bit: −0 is no value a record is made with.
            if (std::bit_cast<std::uint32_t>(kept->GetFieldFloat(id)) !=
                std::bit_cast<std::uint32_t>(made->GetFieldFloat(id)))
                kept->SetFieldFloat(made->GetFieldFloat(id), id);
            break;
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong:
            if (kept->GetFieldInt(id) != made->GetFieldInt(id))
                kept->SetFieldInt(made->GetFieldInt(id), id);
            break;
        case ksTypeRecord:
            if (kept->GetFieldRecord(id))
                kept->SetFieldRecord(nullptr, id);
            break;
        default: break;
        }
}
}  // namespace

void CStatBjelkKsRec::EmptyDisplacementSummaries()
{
    // Stored at once, without asking the calculation dialog between the stores.
    KsCancelChecksOff unasked;
    forEach(GetList(KsList::spans), [&](CKsRecord* r, int) {
        auto* span = dynamic_cast<CStavKsElem*>(r);
        if (!span)
            return;
        // As a span gets them: the one record over all combinations, and each section's extremes.
        keepOneAsMade(span->GetList(KsList::spanDisplacement));
        forEach(span->GetList(KsList::sections), [&](CKsRecord* section, int) {
            CKsRecordList** list = section->GetListRef(KsList::sectionDisplacementExtremes);
            if (list && *list && (*list)->GetCount() > 0)
                keepOneAsMade(*list);
        });
    });
}

bool CStatBjelkKsRec::ComputeDisplacements()
{
    if (KsBeamProgram* program = KsBeamProgram::Installed())
        return program->ComputeDisplacements(this);
    bool ok = true;
    forEach(GetList(KsList::spans), [&](CKsRecord* r, int) {
        if (auto* span = dynamic_cast<CStavKsElem*>(r))
            ok = span->ComputeDisplacements(nullptr, true) && ok;
    });
    return ok;
}
