#include "TrapesLastKBRec.h"

#include "KnuteKsElem.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "StavKsElem.h"
#include "TekKjoringRec.h"
#include "AppAdministrator.h"

#include <algorithm>

KS_IMPLEMENT_SERIAL(CTrapesLastKBRec, CEnkLastKsRec, 510)

namespace {
constexpr float shortestExtent = 1e-19f;  // mm; a shorter trapezoid is no load

// ∫ x^k dx over [a, e] = (e^(k+1) − a^(k+1)) / (k + 1).
double PowerIntegral(int k, double a, double e)
{
    double ek = e, ak = a;
    for (int i = 0; i < k; ++i)
        ek *= e, ak *= a;
    return (ek - ak) / (k + 1);
}
}

void CTrapesLastKBRec::OnAttach(bool reading)
{
    AttachKind(reading, kindTrapezoid);
    CEnkLastKsRec::OnAttach(reading);
}

bool CTrapesLastKBRec::OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id)
{
    if (RefuseDirectionAlongMember(value, flags, id))
        return false;
    return CEnkLastKsRec::OnFieldChanged(value, flags, destination, id);
}

void CTrapesLastKBRec::OnReplaced(CKsRecord* old)
{
    CEnkLastKsRec::OnReplaced(old);
    if (!TakeOverFields(old))
        return;
    TransverseDirectionAfter(old);
}

int CTrapesLastKBRec::Validate()
{
    auto* span = dynamic_cast<CStavKsElem*>(GetSpan());
    if (!span)
        return msgSpanDeleted;
    if (IsOutsideSpan())
        return msgOutsideSpan;
    auto* start = dynamic_cast<CKnuteKsElem*>(span->GetFieldRecord(CStavKsElem::fieldStartNode));
    if (!start)
        return msgSpanDeleted;
    CKsRecordList* nodes = KsModel::RootList(this, KsList::nodes);
    CKsRecord* last = nodes && nodes->GetCount() > 0 ? nodes->GetRecord(nodes->GetCount() - 1) : nullptr;
    if (!last)
        return 0;
    const float end = GetX1() + start->GetFieldFloat(CKnuteKsElem::fieldX) + GetExtent();  // mm
    return end > last->GetFieldFloat(CKnuteKsElem::fieldX) ? msgTrapezoidBeyondEnd : 0;
}

// Clamped-clamped element of length L under q(x) = α + β·x on [a, a + c], β = (q2 − q1)/c:
// M_start = ∫ q·x·(L − x)²/L² dx, V_start = ∫ q·(L − x)²·(L + 2x)/L³ dx,
// M_end = −∫ q·x²·(L − x)/L² dx, V_end = ∫ q·x²·(3L − 2x)/L³ dx, in closed form through
// Sk = ∫ x^k dx (N·mm, N).
CEnkLastKsRec::EndForces CTrapesLastKBRec::FixedEnd(float length)
{
    const double L = length, a = GetX1(), c = GetExtent(), e = a + c;
    if (!(c >= shortestExtent) || !(L > 0))
        return {};
    const double q1 = GetValue(), q2 = GetValue2();
    const double beta = (q2 - q1) / c, alpha = q1 - beta * a;
    double S[5];
    for (int k = 0; k < 5; ++k)
        S[k] = PowerIntegral(k, a, e);
    const double L2 = L * L, L3 = L2 * L;
    // (L − x)²·x = L²x − 2Lx² + x³; (L − x)²(L + 2x) = L³ − 3Lx² + 2x³.
    const double ms = alpha * (L2 * S[1] - 2 * L * S[2] + S[3]) + beta * (L2 * S[2] - 2 * L * S[3] + S[4]);
    const double vs = alpha * (L3 * S[0] - 3 * L * S[2] + 2 * S[3]) + beta * (L3 * S[1] - 3 * L * S[3] + 2 * S[4]);
    const double me = alpha * (L * S[2] - S[3]) + beta * (L * S[3] - S[4]);
    const double ve = alpha * (3 * L * S[2] - 2 * S[3]) + beta * (3 * L * S[3] - 2 * S[4]);
    return {ms / L2, vs / L3, -me / L2, ve / L3};
}

// The part on [a, min(x, a + c)], length d, from q1 to qd: resultant F = (q1 + qd)·d/2 and moment
// about x = q1·d·(x − a − d/2) + (qd − q1)·d/2·(x − a − 2d/3). Taken as the two parts' moments
// rather than F times the centroid's lever, which has no centroid when q1 = −qd.
CEnkLastKsRec::SectionPart CTrapesLastKBRec::PartUpTo(float, float x)
{
    const double a = GetX1(), c = GetExtent();
    if (!(c >= shortestExtent) || !(x > a))
        return {};
    const double q1 = GetValue(), q2 = GetValue2();
    const double d = std::min(double(x), a + c) - a;
    const double qd = q1 + (q2 - q1) * d / c;
    const double lever = double(x) - a;
    return {q1 * d * (lever - d / 2) + (qd - q1) * d / 2 * (lever - 2 * d / 3), (q1 + qd) * d / 2};
}

// The parts on the spans a load over the span's end covers, each a new record of this kind in
// parts: the part on this span (length L − a, q1 to qs = q1 + (q2 − q1)·(L − a)/c) and the rest,
// split again on the spans that follow. The load itself is never changed.
bool CTrapesLastKBRec::Split(float length, CKsRecordList* parts, bool)
{
    const float c = GetExtent();
    const float a = GetX1();
    if (!parts || !(c >= shortestExtent) || a + c <= length)
        return false;
    auto* span = dynamic_cast<CStavKsElem*>(GetSpan());
    CTekKjoringRec* root = KsModel::TekRoot(this);
    float q1 = GetValue(), q2 = GetValue2();
    float start = a, rest = c, spanLength = length;
    auto append = [&](CStavKsElem* on, float x1, float extent, float from, float to) {
        auto* part = dynamic_cast<CEnkLastKsRec*>(parts->CreateListRecord(kindTrapezoid, fieldKind));
        if (!part)
            return false;
        parts->AddTail(part);
        part->SetFieldInt(kindTrapezoid, fieldKind);
        part->SetFieldInt(GetDirection(), fieldDirection);
        part->SetFieldInt(GetFieldInt(fieldReserved), fieldReserved);
        part->SetFieldRecord(on, fieldSpan);
        part->SetFieldFloat(x1, fieldX1);
        part->SetFieldFloat(extent, fieldExtent);
        part->SetFieldFloat(from, fieldValue);
        part->SetFieldFloat(to, fieldValue2);
        return true;
    };
    // Guarded by the span count: a chain of spans that loops can never split forever.
    for (int guard = 0; span && guard < 100000; ++guard) {
        if (start > spanLength) {
            start -= spanLength;
        } else {
            const float f = spanLength - start;
            if (rest <= f) {
                append(span, start, rest, q1, q2);
                return true;
            }
            const float qs = q1 + (q2 - q1) * f / rest;
            if (!append(span, start, f, q1, qs))
                return true;
            q1 = qs, rest -= f, start = 0;
        }
        span = root ? root->GetNextSpan(span) : nullptr;
        spanLength = span ? span->GetFieldFloat(CStavKsElem::fieldLength) : 0.0f;
    }
    return parts->GetCount() > 0;
}

// The part of [a, a + c] on the interval.
CEnkLastKsRec::Excess CTrapesLastKBRec::ExcessBetween(float xi, float xj)
{
    const double a = GetX1(), c = GetExtent();
    if (!(c >= shortestExtent))
        return {};
    const double lo = std::max(a, double(xi)), hi = std::min(a + c, double(xj));
    if (!(hi > lo))
        return {};
    const double q1 = GetValue(), q2 = GetValue2();
    const auto q = [&](double x) { return q1 + (q2 - q1) * (x - a) / c; };
    return LinearLoadExcess(double(xj) - double(xi), lo - xi, hi - xi, q(lo), q(hi));
}
