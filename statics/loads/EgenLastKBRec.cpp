/*
 * Builds a load case's self-weight loads from the spans' geometries and the material density. A
 * changed geometry enters at OnGeometryChanged, which finds the spans that use it and has
 * RebuildSpan replace their loads through ApplyToSpan. LineLoad turns a geometry's area into a
 * line load, with the density read from the root's material at that time. Adding does not look for
 * loads already on the span, so removal has to come first.
 */
#include "EgenLastKBRec.h"

#include "Administrators.h"
#include "EnkLastKsRec.h"
#include "GenMatKsRec.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "StatBjelkKsRec.h"
#include "StaticsCompare.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "KsViewInterfaces.h"

KS_IMPLEMENT_SERIAL(CEgenLastKBRec, CLastKBRec, 510)

namespace {
// Compares record identity, so another geometry with equal values does not match. A null span or
// one without a segment list gives false.
bool UsesGeometry(CStavKsElem* span, CKsRecord* geometry)
{
    CKsRecordList* segments = span ? span->GetList(KsList::segments) : nullptr;
    for (int i = 0; segments && i < segments->GetCount(); ++i) {
        CKsRecord* segment = segments->GetRecord(i);
        if (auto* variable = dynamic_cast<CStavAvsVariabRec*>(segment)) {
            if (variable->GetFieldRecord(CStavAvsVariabRec::fieldGeometry) == geometry ||
                variable->GetFieldRecord(CStavAvsVariabRec::fieldEndGeometry) == geometry)
                return true;
        } else if (auto* prismatic = dynamic_cast<CStavAvsPrismRec*>(segment)) {
            if (prismatic->GetFieldRecord(CStavAvsPrismRec::fieldGeometry) == geometry)
                return true;
        }
    }
    return false;
}
}

// With 10000 mm² and 2500 kg/m³: 10000 · 2500 · 10 · 1e-9 = 0.25 kN/m. The geometry must not be
// null.
float CEgenLastKBRec::LineLoad(CKsRecord* geometry, float density)
{
    // mm² · 1e-6 → m²; · kg/m³ · m/s² → N/m; · 1e-3 → kN/m.
    return static_cast<float>(double(geometry->GetFieldFloat(CTGeomKsRec::fieldArea)) * density * gravity * 1e-9);
}

bool CEgenLastKBRec::ReadMaterialDensity()
{
    CStatBjelkKsRec* root = AsStatBjelkKsRec(GetRoot());
    // A missing root or material ends as density 0, which counts as not usable, just as a negative
    // one does.
    CKsRecord* material = root ? root->GetMaterialRecord() : nullptr;
    m_fDensity = material ? material->GetFieldFloat(CGenMatKsRec::fieldDensity) : 0.0f;
    m_bDensityValid = m_fDensity > 0 ? 1 : 0;
    return m_bDensityValid != 0;
}

// Read anew every time: an undo restores the material's density without telling this case, so
// a density kept from an earlier read could be one that no longer stands.
bool CEgenLastKBRec::GetDensity(float& density)
{
    if (!ReadMaterialDensity())
        return false;
    density = m_fDensity;
    return true;
}

bool CEgenLastKBRec::ApplyToSpan(CStavKsElem* span, bool add)
{
    CKsRecordList* loads = GetLoads();
    if (!span || !loads)
        return false;
    if (!add) {
        bool removed = false;
        // Runs backwards because a removal shifts the records after it; a forward walk would skip
        // the next one.
        for (int i = loads->GetCount() - 1; i >= 0; --i)
            if (loads->GetRecord(i)->GetFieldRecord(CEnkLastKsRec::fieldSpan) == span) {
                loads->RemoveAtIndex(i);
                removed = true;
            }
        return removed;
    }
    float density = 0;  // kg/m³
    if (!GetDensity(density))
        return false;
    const float length = span->GetFieldFloat(CStavKsElem::fieldLength);  // mm
    auto* segments = dynamic_cast<CStavAvsVariabList*>(span->GetList(KsList::segments));
    if (segments)
        segments->UpdateBounds(false, -1);
    bool prismatic = span->IsPrismatic();
    auto append = [&](int kind) {
        auto* load = dynamic_cast<CEnkLastKsRec*>(loads->CreateListRecord(kind, CEnkLastKsRec::fieldKind));
        if (load)
            loads->AddTail(load);
        if (load)
            load->ChangeFieldRecord(span, 0, nullptr, CEnkLastKsRec::fieldSpan);
        return load;
    };
    float x = 0;  // mm
    // x is the start of segment i. On a 6000 mm span with segments of 2000 and 4000 mm it takes 0
    // and 2000, and the loop ends at 6000. The near-equality keeps rounding in the sum from asking
    // for a segment past the end.
    for (int i = 0; x < length && !IsNearlyEqual(x, length); ++i) {
        CKsRecord* g1 = span->GetGeometryAt(x, true);
        if (!g1)
            return false;
        const float q1 = LineLoad(g1, density);  // kN/m
        float q2 = q1;
        float d = length;
        if (!prismatic) {
            CStavAvsVariabRec* segment = segments ? segments->GetSegment(i) : nullptr;
            if (!segment)
                return false;
            // A segment of no length carries no load; the walk goes on to the next one.
            if (!(segment->GetLength() > 0))
                continue;
            d = segment->GetLength();
            CKsRecord* g2 = span->GetGeometryAt(x + d, false);
            // Without a different geometry at its end the segment's load is constant; if the
            // segment also fills the span, one uniform load replaces the trapezoid.
            if (g2 && g2 != g1)
                q2 = LineLoad(g2, density);
            else if (IsNearlyEqual(d, length))
                prismatic = true;
        }
        if (prismatic) {
            CEnkLastKsRec* load = append(CEnkLastKsRec::kindUniform);
            if (!load)
                return false;
            load->ChangeFieldFloat(q1, 0, nullptr, CEnkLastKsRec::fieldValue);
            return true;
        }
        CEnkLastKsRec* load = append(CEnkLastKsRec::kindTrapezoid);
        if (!load)
            return false;
        load->ChangeFieldFloat(x, 0, nullptr, CEnkLastKsRec::fieldX1);
        load->ChangeFieldFloat(d, 0, nullptr, CEnkLastKsRec::fieldExtent);
        load->ChangeFieldFloat(q1, 0, nullptr, CEnkLastKsRec::fieldValue);
        load->ChangeFieldFloat(q2, 0, nullptr, CEnkLastKsRec::fieldValue2);
        x += d;
    }
    return true;
}

bool CEgenLastKBRec::RebuildSpan(CStavKsElem* span)
{
    // Both steps run whatever the first returns: a span that had no loads still gets new ones, but
    // the result is then false.
    const bool removed = ApplyToSpan(span, false);
    const bool added = ApplyToSpan(span, true);
    return removed && added;
}

bool CEgenLastKBRec::OnGeometryChanged(CKsRecord* geometry)
{
    CKsRecordList* spans = KsModel::RootList(this, KsList::spans);
    bool ok = true;
    // RebuildSpan stands before ok in the condition, so a failure on one span does not
    // short-circuit the rebuilding of the others.
    for (int i = 0; spans && i < spans->GetCount(); ++i)
        if (auto* span = dynamic_cast<CStavKsElem*>(spans->GetRecord(i)); span && UsesGeometry(span, geometry))
            ok = RebuildSpan(span) && ok;
    return ok;
}

// Tree and views ---------------------------------------------------------------------------------

CKsChangeView* CEgenLastKBRec::GetChangeView(int index, bool existingOnly)
{
    // Asked before the base call, which may make the view; a view that already existed keeps its
    // flags.
    const bool made = KsBeamViews::WillMake(this, index, existingOnly);
    CKsChangeView* view = CLastKBRec::GetChangeView(index, existingOnly);
    if (made && view)
        view->SetGraphicViewFlags(0x2003F, false);
    return view;
}
