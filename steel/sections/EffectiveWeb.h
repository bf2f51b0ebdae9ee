#pragma once

// The plastic resistance of an I whose class 2 rests on an effective web (EN 1993-1-1 5.5.2 (11),
// 6.2.2.4, Fig. 6.3): of the compressed part of the web only 20ε·t_w next to the compression
// flange and 20ε·t_w next to the plastic neutral axis of the effective section count; the
// tension part, the flanges and the root fillets count whole. Under an axial force the neutral
// axis, and with it the second part, moves: the section is formed anew for each N.

// The plates of the I, lengths in m: the flange the moment compresses and the other one (width,
// thickness), the web's thickness, the root radius of the four fillets (two at each flange) and
// the centroid of the gross section, about which the moment is taken, above the other flange's
// outer face.
struct KsEffectiveWebI {
    double h = 0;
    double bCompressed = 0, tCompressed = 0;
    double bOther = 0, tOther = 0;
    double tw = 0, r = 0;
    double centroid = 0;
};

// M/f_d (m³) of the fully plastic effective section that carries together the axial force
// N/f_d = axial (m², tension positive), with band = 20ε·t_w (m): the neutral axis by equilibrium
// of the stress blocks ±f_d, the moment about the gross centroid, positive where it compresses
// the flange named compressed. 0 where the effective section cannot carry the force, or where
// no moment of that sense goes with it.
double KsEffectiveWebPlasticMoment(const KsEffectiveWebI& section, double band, double axial);

// M/f_d (m³) about the vertical axis of the effective section, its web kept over 2·band (the
// whole web where it is shorter), together with N/f_d = axial (m², tension positive). The web
// at the axis carries the axial force first, so the least web any stresses leave (the web
// compressed over its height) gives the least moment; 0 where the force is too large.
double KsEffectiveWebPlasticMomentZ(const KsEffectiveWebI& section, double band, double axial);
