#pragma once

#include "KsGeometry.h"

#include <string>

class CKsDrawing;

// What every section drawn to scale shares: lengths in m, texts in mm, one 700 × 700 picture with
// margins of 40 per section, the outline as one filled path, the dimension arrows with their
// texts, the name and the centroid and shear-centre marks. Every point turns with the drawing's
// quarter turn and then, when an angle is given, about the origin by that angle (an angle's
// principal view).
namespace KsSectionSketch {

// 0.1 max(a, b): the unit of every margin and dimension offset of a picture.
float Margin(float a, float b);
// A length in m as mm through a format such as "h = %.0f".
std::string Millimetres(const char* format, float metres);
// A text of the string table (fallback when the table has none) followed by " = %.1f" in mm.
std::string SymbolText(int id, const char* fallback, float metres);

// The picture's world window: the section's origin with `left` to its left and `below` under it.
void SetWindow(CKsDrawing* drawing, float left, float below, float width, float height);

// One closed outline or more, stroked with the section pen and filled with the section brush
// when the object goes out of scope; pen, brush and arc direction restored. Points are mirrored
// about x = 0 while mirrored is set.
class Outline {
public:
    explicit Outline(CKsDrawing* drawing, float angle = 0.0f);
    ~Outline();
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;

    void SetMirrored(bool mirrored) { m_mirrored = mirrored; }
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    // A quarter circle from the current point (the quadrant's start in the given direction).
    void Arc(float cx, float cy, float radius, int quadrant, bool clockwise);
    // A rectangle with corners rounded by the radius (none at 0), counter-clockwise or clockwise:
    // a tube's wall is the outer one one way and the inner one the other.
    void RoundedRectangle(float x1, float y1, float x2, float y2, float radius, bool clockwise);
    // The outline of two flanges centred on x = centre joined by a web from webLeft to webRight
    // (one web, or the outer faces of a box's two), counter-clockwise from the bottom flange;
    // a root fillet of radius r where a flange projects beyond the web. With sloped tips each
    // flange tip is a quarter circle of the flange's thickness.
    void Flanged(float centre, float h, float bo, float tfo, float bu, float tfu, float webLeft, float webRight,
                 float r, bool slopedTips);

private:
    CKsPoint point(float x, float y) const;

    CKsDrawing* m_drawing;
    float m_angle;
    int m_direction;
    bool m_mirrored = false;
};

// Dimensions and the name in the dimension pen and text colour, restored when it goes out of scope.
class Annotations {
public:
    explicit Annotations(CKsDrawing* drawing, float angle = 0.0f);
    ~Annotations();
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;

    // An arrow with heads at both ends and the text along it.
    void Dimension(float x1, float y1, float x2, float y2, const std::string& text);
    // An arrow from the text at (x1, y1) to the point (x2, y2); the text level, on the side of
    // (x1, y1) away from the point.
    void Leader(float x1, float y1, float x2, float y2, const std::string& text);
    // "r = %.1f" on a leader from (dx, dy) off the middle of the fillet of radius r centred at
    // (cx, cy) whose arc lies in the quadrant; nothing without a radius.
    void Radius(float cx, float cy, float r, int quadrant, float dx, float dy);
    // The name, left-top aligned on a transparent background.
    void Name(float x, float y, const std::string& name);

private:
    CKsDrawing* m_drawing;
    float m_angle;
};

// A tube's wall: the outer circle filled with the section brush, the inner one with the window
// colour, both stroked with the section pen.
void Ring(CKsDrawing* drawing, float cx, float cy, float outer, float inner);
// A cross of half-size e/2 at the centroid marked "Tp" and one at the shear centre marked "Sc",
// in the mark pen and text colour.
void Marks(CKsDrawing* drawing, float e, CKsPoint centroid, CKsPoint shearCentre, float angle = 0.0f);
// An axis through the point in the given direction (cos, sin), length each way, labelled at its
// positive end, in the mark pen.
void Axis(CKsDrawing* drawing, CKsPoint through, float cos, float sin, float length, const char* label,
          float angle = 0.0f);
}
