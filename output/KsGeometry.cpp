/*
 * Does the plane geometry for points, segments and device boxes. Line equations come from
 * GetLineEquation, which snaps nearly upright and nearly level segments to exact ones;
 * GetPerpendicular builds on that, and PointOnLine tells the cases apart by the same vertical flag
 * and zero slope. Distances along a segment go through PointAlong.
 */
#include "KsGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CKsPoint::Rotate(float angle)
{
    double c = std::cos(static_cast<double>(angle));
    double s = std::sin(static_cast<double>(angle));
    // Both results are computed before x is overwritten, since y needs the old x.
    double nx = x * c - y * s;
    double ny = x * s + y * c;
    x = static_cast<float>(nx);
    y = static_cast<float>(ny);
}

// The axes are swapped separately, so (5, 1)–(2, 4) becomes (2, 1)–(5, 4): the same box, but
// another diagonal. A segment whose direction matters must not go through this.
void CKsRect::Normalize()
{
    if (p1.x > p2.x)
        std::swap(p1.x, p2.x);
    if (p1.y > p2.y)
        std::swap(p1.y, p2.y);
}

float CKsRect::GetLength() const
{
    return static_cast<float>(std::hypot(static_cast<double>(p2.x) - p1.x,
                                         static_cast<double>(p2.y) - p1.y));
}

void CKsRect::Rotate(float angle)
{
    p1.Rotate(angle);
    p2.Rotate(angle);
}

KsLineEquation CKsRect::GetLineEquation() const
{
    float dx = p1.x - p2.x;
    float dy = p1.y - p2.y;
    KsLineEquation e;
    // More than 100 times as high as wide counts as vertical: (0, 0)–(1, 200) gives x = 0. The
    // test for dx = 0 also catches a segment of length 0, which the first comparison misses, and
    // keeps the division below from a zero divisor.
    if (std::fabs(dx) * 100.0f < std::fabs(dy) || dx == 0.0f) {
        e.vertical = true;
        e.intercept = p1.x;
    } else if (std::fabs(dx) > 100.0f * std::fabs(dy)) {
        // Nearly level: the slope stays 0, so (0, 0)–(200, 1) gives y = 0.
        e.intercept = p1.y;
    } else {
        e.slope = (p2.y - p1.y) / (p2.x - p1.x);
        e.intercept = p1.y - e.slope * p1.x;
    }
    return e;
}

KsLineEquation CKsRect::GetPerpendicular(const CKsPoint& point) const
{
    KsLineEquation line = GetLineEquation();
    KsLineEquation e;
    if (line.vertical) {
        e.intercept = point.y;
    } else if (line.slope == 0.0f) {
        e.vertical = true;
        e.intercept = point.x;
    } else {
        // Slopes of perpendicular lines multiply to −1: for slope 2 and point (4, 1) this gives
        // slope −0.5 and intercept 3.
        e.slope = -1.0f / line.slope;
        e.intercept = point.y - e.slope * point.x;
    }
    return e;
}

CKsPoint CKsRect::PointAlong(float distance, bool fromStart) const
{
    float length = GetLength();
    // The share of the segment to travel; it is not limited, so a distance beyond the length or
    // below 0 lands outside the segment.
    float c = length == 0.0f ? 0.0f : distance / length;
    float dx = p2.x - p1.x;
    float dy = p2.y - p1.y;
    if (fromStart)
        return {p1.x + c * dx, p1.y + c * dy};
    return {p2.x - c * dx, p2.y - c * dy};
}

CKsPoint CKsRect::PointOnLine(const KsLineEquation& line, const CKsPoint& base, float distance)
{
    if (line.vertical)
        return {base.x, base.y + distance};
    if (line.slope == 0.0f)
        return {base.x + distance, base.y};
    // A second point further right gives the direction, so the base must lie on the line. For y =
    // 0.75x, base (0, 0) and distance 5, it is (10, 7.5), the length 12.5 and the result (4, 3).
    float x = base.x + 10.0f;
    CKsRect towards(base, CKsPoint(x, x * line.slope + line.intercept));
    return towards.PointAlong(distance, true);
}

KsDeviceRect KsDeviceRect::Union(const KsDeviceRect& a, const KsDeviceRect& b)
{
    if (a.IsEmpty() && b.IsEmpty())
        return {};
    // Without these cases an all-zero box would stretch the union to the device origin.
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}
