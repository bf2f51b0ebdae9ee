#pragma once

// The remembered state of one kind of draw view while the program runs: the view's zoom, grid,
// snap and crosshair, and the bars of its frame. Nothing of it is stored on disk.
class CKsDrawViewData {
public:
    float m_fZoom = 1.0f;
    float m_fGridSpacing = 100.0f;
    bool m_bSnap = true;
    bool m_bGridVisible = false;
    bool m_bCrosshairOn = false;
    bool m_bToolboxVisible = true;
    bool m_bToolbarVisible = true;
    bool m_bStatusBarVisible = true;
    bool m_bRulersVisible = true;
    bool operator==(const CKsDrawViewData&) const = default;
};
