#pragma once

// The explanatory sketches of the section shapes: a fixed, schematic picture of the section (not
// to scale) with its dimension lines, labelled as the forms' fields, and beside it an elevation
// of a piece of the member. The dimension of the focused control is drawn highlighted.

#include "KsTegneInfo.h"

class CStalProfilTegneinfo : public CTegneInfo {
    KS_DECLARE_DYNAMIC(CStalProfilTegneinfo)
public:
    // Wide or square pictures put the section left of the elevation, narrow ones above it.
    void Draw(CKsDrawing& drawing, int width, int height) override;
    // The section, the elevation and the marks, then the dimensions.
    virtual void DrawOutline(CKsDrawing& drawing, float x0, float y0) = 0;
    virtual void DrawDimensions(CKsDrawing& drawing, float x0, float y0) = 0;

    // The default colours of the sketch's roles (0x00BBGGRR).
    static constexpr KsColorRef outlinePen = 0x000000;
    static constexpr KsColorRef sectionFill = 0x0080FF;    // 255, 128, 0
    static constexpr KsColorRef webFill = 0xC0C0C0;
    static constexpr KsColorRef boreFill = 0x80FFFF;       // 255, 255, 128
    static constexpr KsColorRef marksPen = 0x808080;
    static constexpr KsColorRef dimensionPen = 0x000000;
    static constexpr KsColorRef dimensionText = 0x000000;
};

#define KS_PROFILE_SKETCH(name)                                                                    \
    class name : public CStalProfilTegneinfo {                                                     \
        KS_DECLARE_SERIAL(name)                                                                    \
    public:                                                                                        \
        void DrawOutline(CKsDrawing& drawing, float x0, float y0) override;                        \
        void DrawDimensions(CKsDrawing& drawing, float x0, float y0) override;                     \
    };
KS_PROFILE_SKETCH(CStalProfil_I_Tegneinfo)
KS_PROFILE_SKETCH(CStalProfil_UsI_Tegneinfo)
KS_PROFILE_SKETCH(CStalProfil_HATT_Tegneinfo)
KS_PROFILE_SKETCH(CStalProfil_HUP_Tegneinfo)
KS_PROFILE_SKETCH(CStalProfil_Ror_Tegneinfo)
KS_PROFILE_SKETCH(CStalProfil_L_Tegneinfo)
KS_PROFILE_SKETCH(CStalProfil_DobbL_Tegneinfo)
KS_PROFILE_SKETCH(CStalProfil_U_Tegneinfo)
KS_PROFILE_SKETCH(CStalProfil_T_Tegneinfo)
#undef KS_PROFILE_SKETCH

// The sketch of a shape (KsProfileShapes numbering); a plain sketch without a drawing for the
// general section and unknown shapes. The caller owns it.
CTegneInfo* KsNewProfileSketch(int shape);
