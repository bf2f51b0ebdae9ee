#pragma once

// Sections made of axis-parallel rectangles, for the shapes whose effective or plastic values are
// sums over plates: area, centroid, second moments about the centroid and plastic moduli about
// the equal-area axes. Lengths in m; a rectangle of no extent counts nothing.

#include <vector>

struct KsPlate {
    double y0, y1, z0, z1;
    double Width() const { return y1 > y0 ? y1 - y0 : 0; }
    double Height() const { return z1 > z0 ? z1 - z0 : 0; }
    double Area() const { return Width() * Height(); }
};

struct KsPlateSection {
    double area = 0;
    double yc = 0, zc = 0;   // centroid, in the plates' coordinates
    double iy = 0, iz = 0;   // about the centroid: Iy about the horizontal axis, Iz about the vertical
};

KsPlateSection KsSumPlates(const std::vector<KsPlate>& plates);
// W_pl about the horizontal (aboutY) or vertical axis that halves the area; axisAt receives its
// position. 0 without an area.
double KsPlasticModulus(const std::vector<KsPlate>& plates, bool aboutY, double* axisAt = nullptr);
// The fully plastic moment (per unit f_y, m³) about the plates' centroid that the section carries
// together with the axial force n·A·f_y (n tension positive, |n| < 1), for the moment that
// compresses the high side (larger z about y, larger y about z) or the low side. Exact for the
// plates: the neutral axis splits the area so that the stress blocks ±f_y carry the force.
// 0 when |n| ≥ 1 or without an area.
double KsPlasticMomentWithAxialForce(const std::vector<KsPlate>& plates, bool aboutY, double n,
                                     bool highSideCompressed);
