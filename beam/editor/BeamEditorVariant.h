#pragma once

// What a program of the beam family changes in the beam editor; without one the editor is the
// continuous beam's.
struct KsBeamEditorVariant {
    // The beam figure's view height, world height and world offset y.
    float viewHeight = 227.5f, worldHeight = 2275.0f, worldOffsetY = 1875.0f;
    // The roller, lateral and user-defined supports (7-9), the axial load (6) and the load
    // directions exist.
    bool spatialKinds = true;
    // A span of a section given by its values (type 0) is labelled "AI" under the beam.
    bool labelValueSections = false;
    // The section's name is written beside the symbol under each span.
    bool namesSections = true;
    // A span has its property dialog "Felt egenskaper"; without it a span is only selected.
    bool spanProperties = true;
    // The values the load dialog's OK stores (span 1-based), adjusted by the program; null: the
    // used values as typed.
    void (*adjustLoad)(int kind, int& span, float& distance, float& q2, int spanCount) = nullptr;

    static const KsBeamEditorVariant& Current();
    // Not owned; null for the continuous beam's.
    static void Set(const KsBeamEditorVariant* variant);
};
