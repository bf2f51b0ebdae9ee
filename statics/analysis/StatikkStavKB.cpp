/*
 * Stores an element's stiffness matrices and computes deflections on two levels. For one load
 * copy, an element's section moments, axial forces and inertias go through an iteration, and the
 * curvature, rotation, deflection and slope it finds are written to the sections' displacement
 * records. For serviceability combinations, the sections' combined displacements are gathered into
 * one span record per combination and refined between the sections; these displacements must exist
 * beforehand. Downward deflection is negative in the span records, so the largest downward value
 * is the lowest number.
 */
#include "StatikkStavKB.h"

#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "GenMatKsRec.h"
#include "KnuteKsElem.h"
#include "KsArchive.h"
#include "KsExceptions.h"
#include "KsMessages.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "LastKopiKBRec.h"
#include "StavAvsVariabRec.h"
#include "StavKopiKBElem.h"
#include "StavStatikk.h"
#include "TGeomKsRec.h"
#include "TverrsnittKopiKBElem.h"

#include <algorithm>
#include <utility>
#include <vector>

KS_IMPLEMENT_SERIAL(CKsKStivhetRec, CKsStivhetRec, 510)
KS_IMPLEMENT_SERIAL(CStatikkStavKB, CStatikkStav, 510)

CKsMatrise* CKsKStivhetRec::GetBendingMatrix(int plane)
{
    // Plane 2 is vertical and plane 3 horizontal, as in the section computations below. Any other
    // number gives null, so the result has to be tested. The pointer leads into this record and is
    // valid only as long as the record is.
    if (plane == 2)
        return &m_vertical;
    if (plane == 3)
        return &m_horizontal;
    return nullptr;
}

void CKsKStivhetRec::Serialize(KsArchive& ar)
{
    CKsStivhetRec::Serialize(ar);
    // Saving and loading must take the matrices in the same order: axial first, then either one
    // 2x2 matrix or the vertical and the horizontal one. IsBeamProgramFile alone decides which
    // form follows, so a change in one branch needs its counterpart in the other.
    if (!ar.IsLoading()) {
        m_axial.Serialize(ar);
        if (KsModel::IsBeamProgramFile(this)) {
            // A document kept in the beam program's form is written as that program read it.
            CKsMatrise rotations(2, 2);
            // Rows and columns 1 and 3 hold the rotation terms, so At(1, 3) moves to At(0, 1). A
            // vertical matrix of another size leaves the 2x2 matrix as constructed, and the file
            // still gets the shape that loading demands. The horizontal matrix is not written in
            // this form.
            if (m_vertical.GetRows() == 4 && m_vertical.GetColumns() == 4) {
                rotations.At(0, 0) = m_vertical.At(1, 1);
                rotations.At(0, 1) = m_vertical.At(1, 3);
                rotations.At(1, 0) = m_vertical.At(3, 1);
                rotations.At(1, 1) = m_vertical.At(3, 3);
            }
            rotations.Serialize(ar);
            return;
        }
        m_vertical.Serialize(ar);
        m_horizontal.Serialize(ar);
        return;
    }
    m_axial.Serialize(ar);
    if (KsModel::IsBeamProgramFile(this)) {
        // The beam program kept only the rotation terms of the vertical plane.
        CKsMatrise rotations;
        rotations.Serialize(ar);
        // The shape is tested before any term is read, since At(1, 1) needs two rows and two
        // columns. At this point the axial matrix has been loaded, but the two bending matrices
        // still have their former contents.
        if (rotations.GetRows() != 2 || rotations.GetColumns() != 2)
            throw KsArchiveException(KsArchiveException::badSchema);
        CKsMatrise vertical(4, 4);
        vertical.At(1, 1) = rotations.At(0, 0);
        vertical.At(1, 3) = rotations.At(0, 1);
        vertical.At(3, 1) = rotations.At(1, 0);
        vertical.At(3, 3) = rotations.At(1, 1);
        m_vertical = std::move(vertical);
        // The file has nothing for this plane, so a new matrix of the same size as the vertical
        // one replaces whatever the record held before.
        m_horizontal = CKsMatrise(4, 4);
        return;
    }
    m_vertical.Serialize(ar);
    m_horizontal.Serialize(ar);
}

void CStatikkStavKB::DescribeFields(CKsDataExchange* pDX)
{
    CStatikkStav::DescribeFields(pDX);
    AddFloatField(pDX, &m_fValue, 0, KsField::hasDefault | KsField::userLower | KsField::userUpper, 0, "%.0f", 0.0f,
                  0.0f, 0.0f, -10000.0f, 10000.0f);
}

// Gives the id of the first thing missing, in the order nodes, material, geometry, so a member
// lacking several gets one message at a time. A null member also gives 0.
int CStatikkStavKB::ValidateMember(CStavKsElem* member)
{
    if (!member)
        return 0;
    if (!member->GetFieldRecord(CStavKsElem::fieldStartNode) || !member->GetFieldRecord(CStavKsElem::fieldEndNode))
        return msgMissingNode;
    if (!member->GetMaterial())
        return msgMissingMaterial;
    // Geometry is asked for at position 0 only; the rest of the member is not examined here.
    if (!member->GetGeometryAt(0.0f, true))
        return msgMissingGeometry;
    return 0;
}

// Adds nothing of its own to the segment list's hinge count; a member without such a list has 0
// releases.
int CStatikkStavKB::CountReleases(CStavKsElem* member, int plane)
{
    auto* segments = member ? dynamic_cast<CStavAvsVariabList*>(member->GetList(KsList::segments)) : nullptr;
    return segments ? segments->CountHinges(plane) : 0;
}

// With all set, the combination argument is ignored, outdated span records are removed and the
// extremes over all combinations are rebuilt. Otherwise only the given combination's record is
// renewed, and the overall extremes stay as they were. A missing section displacement makes the
// result false, but the remaining sections and combinations are still computed.
bool CStatikkStavKB::ComputeMemberDisplacements(CStavKsElem* member, CKsRecord* combination, bool all)
{
    if (!member)
        return false;
    CKsRecordList* spanRecords = member->GetList(KsList::spanDisplacement);
    CKsRecordList* sections = member->GetList(KsList::sections);
    if (!spanRecords || !sections)
        return false;
    CForskyFeltKBRec* overall = nullptr;
    if (all) {
        // The list is brought up to date in place, never emptied and filled anew: a cancelled run
        // is taken back by putting the values back, and a record it deleted could not come back.
        // The first record, of no combination, holds the span's extremes over all of them; only
        // records no serviceability combination of the model fills any longer go.
        CKsRecord* first = spanRecords->GetCount() > 0 ? spanRecords->GetRecord(0) : nullptr;
        // A first record with a source belongs to a combination and cannot serve as the overall
        // one. In that case, as with an empty list or a record of another type, a record without a
        // source is added at index 0.
        if (!dynamic_cast<CForskyFeltKBRec*>(first) || first->GetFieldRecord(CKsResultRefRec::fieldSource))
            KsResultList::Add(spanRecords, nullptr, 0);
        overall = dynamic_cast<CForskyFeltKBRec*>(spanRecords->GetRecord(0));
        if (!overall)
            return false;
        std::vector<CKsRecord*> serviceability;
        if (CKsRecordList* list = KsModel::RootList(member, KsList::combinations))
            for (int i = 0; i < list->GetCount(); ++i)
                if (KsCalcType::IsServiceability(KsModel::CombinationType(list->GetRecord(i))))
                    serviceability.push_back(list->GetRecord(i));
        // Runs backwards so that a removal does not shift the records still to be visited, and
        // stops before index 0, the overall record. If two records have the same source, only the
        // one Find returns is kept, because that is the one the computation below updates.
        for (int i = spanRecords->GetCount() - 1; i > 0; --i) {
            CKsRecord* record = spanRecords->GetRecord(i);
            CKsRecord* source = record->GetFieldRecord(CKsResultRefRec::fieldSource);
            if (!dynamic_cast<CForskyFeltKBRec*>(record) ||
                std::find(serviceability.begin(), serviceability.end(), source) == serviceability.end() ||
                KsResultList::Find(spanRecords, source) != record)
                spanRecords->RemoveAtIndex(i);
        }
        // The overall record and the sections' extremes are merged into, one combination after
        // another. Without a reset, an extreme from an earlier run would remain even if its
        // combination no longer gives it.
        overall->ResetResult();
        for (int i = 0; i < sections->GetCount(); ++i) {
            auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i));
            CKsRecordList* extremes = section ? section->GetList(KsList::sectionDisplacementExtremes) : nullptr;
            KsResultList::FillUpTo(extremes, 1);
            if (auto* record = extremes ? dynamic_cast<CTverrForskyExtKBRec*>(extremes->GetRecord(0)) : nullptr)
                record->ResetDisplacement();
        }
    }
    // Stays empty when neither all nor a combination is given; then nothing is computed and the
    // result is true.
    std::vector<CKsRecord*> combinations;
    if (all) {
        if (CKsRecordList* list = KsModel::RootList(member, KsList::combinations))
            for (int i = 0; i < list->GetCount(); ++i)
                combinations.push_back(list->GetRecord(i));
    } else if (combination) {
        combinations.push_back(combination);
    }

    using Span = CForskyFeltKBRec;
    // The section's record and position; field 7 follows field 3 from section to section.
    auto addSection = [](Span* target, CTverrForskyKBRec* record, float x) {
        // The position changes only when the downward value has become lower. Going from -4 to -6
        // takes this section's x, while another -6 further along leaves the first position in
        // place.
        const float before = target->GetFieldFloat(Span::fieldLargestDownward);
        target->AddSectionDisplacement(record);
        if (target->GetFieldFloat(Span::fieldLargestDownward) < before)
            target->SetFieldFloat(x, Span::fieldDownwardPosition);
    };
    bool ok = true;
    for (CKsRecord* c : combinations) {
        // Skipping does not count as a failure: a single combination of another type leaves the
        // span records untouched and gives true.
        if (!KsCalcType::IsServiceability(KsModel::CombinationType(c)))
            continue;
        auto* summary = dynamic_cast<CForskyFeltKBRec*>(KsResultList::Find(spanRecords, c));
        if (!summary) {
            summary = dynamic_cast<CForskyFeltKBRec*>(KsResultList::Add(spanRecords, c, -1));
            if (!summary) {
                ok = false;
                continue;
            }
        }
        summary->ResetResult();
        std::vector<std::pair<float, CTverrForskyKBRec*>> line;
        for (int i = 0; i < sections->GetCount(); ++i) {
            auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i));
            auto* record = section ? dynamic_cast<CTverrForskyKBRec*>(section->FindCombinationDisplacement(c)) : nullptr;
            // A section without a record is left out of the line, so its neighbours on either side
            // form one longer interval in the search below.
            if (!record) {
                ok = false;
                continue;
            }
            const float x = section->GetFieldFloat(CKsTverrElem::fieldPosition);
            line.emplace_back(x, record);
            addSection(summary, record, x);
            if (all) {
                addSection(overall, record, x);
                CKsRecordList* extremes = section->GetList(KsList::sectionDisplacementExtremes);
                if (auto* ext = extremes && extremes->GetCount() > 0
                                    ? dynamic_cast<CTverrForskyExtKBRec*>(extremes->GetRecord(0))
                                    : nullptr)
                    ext->MergeDisplacement(record);
            }
        }
        // Has to follow the loop over the sections, because a value found between them is stored
        // only if it goes beyond the section values already in the summary.
        FindDeflectionBetweenSections(member, line, summary);
        if (all) {
            // The overall record has so far seen section values only, so it takes over what the
            // search between sections found. If both stand at -6 and the search lowers the summary
            // to -6.4 at 2500, the overall record gets -6.4 and 2500 together.
            if (summary->GetFieldFloat(Span::fieldLargestDownward) < overall->GetFieldFloat(Span::fieldLargestDownward)) {
                overall->SetFieldFloat(summary->GetFieldFloat(Span::fieldLargestDownward), Span::fieldLargestDownward);
                overall->SetFieldFloat(summary->GetFieldFloat(Span::fieldDownwardPosition), Span::fieldDownwardPosition);
            }
            if (summary->GetFieldFloat(Span::fieldLargestUpward) > overall->GetFieldFloat(Span::fieldLargestUpward))
                overall->SetFieldFloat(summary->GetFieldFloat(Span::fieldLargestUpward), Span::fieldLargestUpward);
        }
    }
    return ok;
}

// The largest deflection of a span mostly lies between two sections, where the rotation is
// zero. Between two sections the deflection line of the pattern that governs both is the quintic
// of its deflection, slope and curvature there (w'' = −κ), exact for a uniform or linear load;
// an interval with a point, moment or axial load, a stiffness change or a hinge is left to its
// sections.
void CStatikkStavKB::FindDeflectionBetweenSections(CStavKsElem* member,
                                                   const std::vector<std::pair<float, CTverrForskyKBRec*>>& line,
                                                   CForskyFeltKBRec* summary)
{
    using R = CTverrForskyKBRec;
    using Span = CForskyFeltKBRec;
    if (!member || !summary)
        return;
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty line. With fewer
    // than two sections there is no interval to search.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const auto& [x0, left] = line[i];
        const auto& [x1, right] = line[i + 1];
        const double h = static_cast<double>(x1) - x0;
        // Sections at the same position give h = 0 and are passed over. The range tested reaches
        // 0.5 beyond both ends: for sections at 1000 and 1500 it is 999.5 to 1500.5, so a load
        // standing exactly at a section lies inside it.
        if (!(h > 0) || !member->IsSmoothBetween(x0 - 0.5f, x1 + 0.5f))
            continue;
        double at = 0, value = 0;
        // Deflection, slope and curvature must belong to the same pattern for the curve to be a
        // real deflection line, so the smallest values go together here and the largest ones in
        // the upward search.
        if (DeflectionExtremeBetween(h, left->GetFieldFloat(R::fieldMinVertical), left->GetFieldFloat(R::fieldSmallestSlope),
                                     -left->GetFieldFloat(R::fieldSmallestCurvature),
                                     right->GetFieldFloat(R::fieldMinVertical), right->GetFieldFloat(R::fieldSmallestSlope),
                                     -right->GetFieldFloat(R::fieldSmallestCurvature), false, at, value) &&
            value < summary->GetFieldFloat(Span::fieldLargestDownward)) {
            summary->SetFieldFloat(static_cast<float>(value), Span::fieldLargestDownward);
            // The place found is counted from the left section: x0 = 2000 and at = 350 give 2350.
            summary->SetFieldFloat(static_cast<float>(x0 + at), Span::fieldDownwardPosition);
        }
        // For the upward extreme only the value is stored, so the place found is not used.
        if (DeflectionExtremeBetween(h, left->GetFieldFloat(R::fieldMaxVertical), left->GetFieldFloat(R::fieldLargestSlope),
                                     -left->GetFieldFloat(R::fieldLargestCurvature),
                                     right->GetFieldFloat(R::fieldMaxVertical), right->GetFieldFloat(R::fieldLargestSlope),
                                     -right->GetFieldFloat(R::fieldLargestCurvature), true, at, value) &&
            value > summary->GetFieldFloat(Span::fieldLargestUpward))
            summary->SetFieldFloat(static_cast<float>(value), Span::fieldLargestUpward);
    }
}

// Looks up the records for one load copy, picks the loads whose span is this very element, and
// leaves the computation to the overload below. The two unnamed flags have no effect.
bool CStatikkStavKB::ComputeSectionForces(CStavKopiKBElem* element, CLastKopiKBRec* loads, int plane, bool,
                                          bool secondOrder, bool)
{
    KsElementStaticsRecords records;
    if (!FindSectionRecords(element, loads, records))
        return false;
    std::vector<CEnkLastKsRec*> parts;
    // FindSectionRecords has already refused a null element or load copy, so both can be used here
    // without a test.
    if (CKsRecordList* list = loads->GetLoads())
        for (int i = 0; i < list->GetCount(); ++i)
            if (auto* load = dynamic_cast<CEnkLastKsRec*>(list->GetRecord(i)); load && load->GetSpan() == element)
                parts.push_back(load);
    return ComputeSectionForces(element, records, plane, secondOrder, parts);
}

// Gathers pointers to the model's own records, so the set must not outlive them. The vectors run
// in parallel: index k means the same section in each. One missing record gives false, and the set
// may then be partly filled.
bool CStatikkStavKB::FindSectionRecords(CStavKopiKBElem* element, CLastKopiKBRec* loads,
                                        KsElementStaticsRecords& records)
{
    // Emptied first, since the push_back calls would otherwise continue behind the sections of an
    // element looked up earlier.
    records = {};
    if (!element || !loads)
        return false;
    records.material = element->GetMaterial();
    auto* start = dynamic_cast<CKnuteKsElem*>(element->GetFieldRecord(CStavKsElem::fieldStartNode));
    auto* end = dynamic_cast<CKnuteKsElem*>(element->GetFieldRecord(CStavKsElem::fieldEndNode));
    records.startDisplacement = start ? dynamic_cast<CKnutLForskyKBRec*>(start->FindLoadCaseDisplacement(loads)) : nullptr;
    records.endDisplacement = end ? dynamic_cast<CKnutLForskyKBRec*>(end->FindLoadCaseDisplacement(loads)) : nullptr;
    CKsRecordList* sections = element->GetList(KsList::sections);
    if (!records.material || !records.startDisplacement || !records.endDisplacement || !sections)
        return false;
    for (int i = 0; i < sections->GetCount(); ++i) {
        auto* section = dynamic_cast<CTverrsnittKopiKBElem*>(sections->GetRecord(i));
        if (!section)
            return false;
        float position = 0;
        auto* forces = dynamic_cast<CTLastKBSnittRec*>(section->FindLoadCaseForces(loads, position));
        auto* displacement = section->FindLoadCopyDisplacement(loads);
        auto* geometry = dynamic_cast<CTGeomKsRec*>(section->GetFieldRecord(CKsTverrElem::fieldGeometry));
        if (!forces || !displacement || !geometry)
            return false;
        records.positions.push_back(position);
        records.forces.push_back(forces);
        records.displacements.push_back(displacement);
        records.geometries.push_back(geometry);
        // On a tapered segment the element's own constants, as its stiffness took them.
        double area = 0, inertia = geometry->GetFieldFloat(CTGeomKsRec::fieldI),
               inertiaZ = geometry->GetFieldFloat(CTGeomKsRec::fieldIz);
        if (element->IsTapered())
            element->GetSectionConstants(area, inertia, inertiaZ);
        // Index 0 serves plane 2 and index 1 plane 3, which is how ComputeSectionForces picks
        // them.
        records.inertia[0].push_back(static_cast<float>(inertia));
        records.inertia[1].push_back(static_cast<float>(inertiaZ));
    }
    return true;
}

// Computes one plane from records gathered beforehand, so a caller can reuse one lookup for both
// planes. Results are written only after the iteration has converged; on failure the section
// records keep their former values.
bool CStatikkStavKB::ComputeSectionForces(CStavKopiKBElem* element, const KsElementStaticsRecords& records,
                                          int plane, bool secondOrder, std::span<CEnkLastKsRec* const> parts,
                                          double bowLoad)
{
    if (!element || !records.material || !records.startDisplacement || !records.endDisplacement ||
        (plane != 2 && plane != 3))
        return false;
    // The nodes' deflections in the chosen plane are the end values of the element's deflection
    // line.
    const int displacementField = plane == 2 ? 2 : 5;
    const double w0 = records.startDisplacement->Values()[displacementField];
    const double w1 = records.endDisplacement->Values()[displacementField];
    const std::vector<CTLastKBSnittRec*>& forces = records.forces;
    const std::vector<CTverrKopiForskyLastRec*>& displacements = records.displacements;

    // Working arrays kept between calls: every pattern computes every element.
    thread_local std::vector<SectionStatics> state;
    thread_local std::vector<IntervalExcess> excess;
    // Every entry is overwritten, so nothing remains from the element before. Each thread has its
    // own arrays, but the function must not be entered again on the same thread while they are in
    // use.
    state.assign(forces.size(), SectionStatics{});
    for (std::size_t k = 0; k < state.size(); ++k) {
        SectionStatics& s = state[k];
        s.x = records.positions[k];
        // Read from the record's members: every pattern reads every section.
        const std::array<float, CTLastKBSnittRec::valueCount>& values = forces[k]->Values();
        // Field numbers count from 1 and the array from 0, hence the subtraction.
        s.moment = values[plane == 2 ? CTLastKBSnittRec::fieldMy - 1 : CTLastKBSnittRec::fieldMz - 1];
        s.axialForce = values[CTLastKBSnittRec::fieldN - 1];
        s.additionalMoment = forces[k]->GetAdditionalMoment(plane);
        s.inertia = records.inertia[plane == 2 ? 0 : 1][k];
    }
    // There is one interval fewer than there are sections; the test for an empty state keeps
    // size() - 1 from wrapping round.
    excess.assign(state.empty() ? 0 : state.size() - 1, IntervalExcess{});
    for (std::size_t k = 0; k < excess.size(); ++k)
        for (CEnkLastKsRec* part : parts)
            part->AddMomentExcess(plane, records.positions[k], records.positions[k + 1], excess[k].area,
                                  excess[k].firstMoment);
    // The bow's uniform load as a uniform load's: −qΔ³/12 about the interval's middle.
    if (bowLoad != 0.0)
        for (std::size_t k = 0; k < excess.size(); ++k) {
            // The first moment is the area times Δ/2, as the parabola's centroid lies in the
            // middle. A bow load of 0.6 over 100 gives an area of -50000 and a first moment of
            // -2500000, which is -50000 times 50.
            const double d = static_cast<double>(records.positions[k + 1]) - records.positions[k];
            excess[k].area -= bowLoad * d * d * d / 12.0;
            excess[k].firstMoment -= bowLoad * d * d * d * d / 24.0;
        }
    int iterations = 0;
    const SectionIterationStatus status =
        IterateSectionStatics(state, element->GetFieldFloat(CStavKsElem::fieldLength), records.material->GetModulus(), plane,
                              secondOrder, w0, w1, iterations, excess);
    // Only this failure shows a message; any other status short of convergence gives false without
    // one.
    if (status == SectionIterationStatus::notConverging) {
        ShowMessageId(msgNotConverging, KsMb::ok | KsMb::iconError);
        return false;
    }
    if (status != SectionIterationStatus::converged)
        return false;
    for (std::size_t k = 0; k < state.size(); ++k) {
        CTverrKopiForskyLastRec* record = displacements[k];
        // The reset and the AddComponent calls take no plane, so it has to be selected before
        // them. The reset comes next, so that the components do not add to an earlier result.
        record->SelectPlane(plane);
        record->ResetDisplacement();
        record->AddComponent(static_cast<float>(state[k].curvature), CTverrKopiForskyLastRec::kindCurvature);
        record->AddComponent(static_cast<float>(state[k].rotation), CTverrKopiForskyLastRec::kindRotation);
        record->AddComponent(static_cast<float>(state[k].deflection), CTverrKopiForskyLastRec::kindDeflection);
        record->AddComponent(static_cast<float>(state[k].slope), CTverrKopiForskyLastRec::kindSlope);
        if (secondOrder) {
            // The converged N·w of the section becomes part of its moment in the plane.
            forces[k]->UpdateAdditionalMoment(static_cast<float>(state[k].deflection - w0), plane);
            forces[k]->ApplyAdditionalMoment(plane);
        }
    }
    return true;
}
