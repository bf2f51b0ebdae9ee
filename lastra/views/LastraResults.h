#pragma once

// The beam program's result tables on the beam layer's views: the section forces of a span
// (nine columns), the support forces (twelve) and the displacements of the spans (three), with
// the fields of the plane beam's records they show.

struct KsResultTableVariant;

namespace lastra {

const KsResultTableVariant& ResultTables();

}  // namespace lastra
