#pragma once

// The small geometry values of the drawing interface: world points, sizes, rectangles and
// segments as floats (y upwards), and the device point and rectangle as ints (y downwards).

// A line as the line operations return it: x = intercept when vertical, else
// y = slope · x + intercept.
struct KsLineEquation {
    float slope = 0.0f;
    float intercept = 0.0f;
    bool vertical = false;
};

struct CKsPoint {
    float x = 0.0f;
    float y = 0.0f;

    CKsPoint() = default;
    CKsPoint(float x_, float y_) : x(x_), y(y_) {}
    // About the world origin, counterclockwise by the angle in radians.
    void Rotate(float angle);
    bool operator==(const CKsPoint&) const = default;
};

struct CKsSize {
    float width = 0.0f;
    float height = 0.0f;

    CKsSize() = default;
    CKsSize(float w, float h) : width(w), height(h) {}
    bool operator==(const CKsSize&) const = default;
};

// Two corners, or the two ends of a segment: the order of the points matters to the line
// operations.
struct CKsRect {
    CKsPoint p1;
    CKsPoint p2;

    CKsRect() = default;
    CKsRect(float x1, float y1, float x2, float y2) : p1(x1, y1), p2(x2, y2) {}
    CKsRect(const CKsPoint& a, const CKsPoint& b) : p1(a), p2(b) {}

    // p1 holds the smaller x and, separately, the smaller y.
    void Normalize();
    float GetLength() const;
    void Rotate(float angle);
    void CopyPoints(const CKsRect& other) { p1 = other.p1; p2 = other.p2; }
    KsLineEquation GetLineEquation() const;
    // The line through the point at right angles to p1–p2.
    KsLineEquation GetPerpendicular(const CKsPoint& point) const;
    // The point at the world distance from p1 towards p2, or from p2 towards p1; a segment of
    // length 0 gives its start (or end) point.
    CKsPoint PointAlong(float distance, bool fromStart) const;
    // The point at a signed distance from a base point on the line: along +y on a vertical line,
    // along +x on a horizontal one, towards increasing x on a sloping one.
    static CKsPoint PointOnLine(const KsLineEquation& line, const CKsPoint& base, float distance);
    bool operator==(const CKsRect&) const = default;
};

// A segment from p1 to p2.
struct CKsLine : CKsRect {
    using CKsRect::CKsRect;
    CKsLine() = default;
    explicit CKsLine(const CKsRect& r) : CKsRect(r) {}
};

struct KsDevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const KsDevicePoint&) const = default;
};

// A device rectangle; right and bottom lie just outside it.
struct KsDeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    // The union as the platform forms it: an empty rectangle adds nothing, two empty ones give
    // all zeros.
    static KsDeviceRect Union(const KsDeviceRect& a, const KsDeviceRect& b);
    bool operator==(const KsDeviceRect&) const = default;
};
