#pragma once

#include <cstdint>

// The values that pens, fonts, brushes, text alignment, background and fill modes, map modes and
// text formats take in the drawing interface. They are the values the printer file and the page
// layouts store, so they never change.
namespace KsDraw {
// Pen styles.
constexpr int PenSolid = 0;
constexpr int PenDash = 1;
constexpr int PenDot = 2;
constexpr int PenDashDot = 3;
constexpr int PenDashDotDot = 4;
constexpr int PenNull = 5;
constexpr int PenInsideFrame = 6;

// Brush styles and hatch styles.
constexpr int BrushSolid = 0;
constexpr int BrushHollow = 1;
constexpr int BrushHatched = 2;
constexpr int HatchHorizontal = 0;   // -----
constexpr int HatchVertical = 1;     // |||||
constexpr int HatchFDiagonal = 2;    // \\\\\ (down, left to right)
constexpr int HatchBDiagonal = 3;    // ///// (up, left to right)
constexpr int HatchCross = 4;
constexpr int HatchDiagCross = 5;

// Text alignment: one horizontal and one vertical value, or-ed.
constexpr int AlignNoUpdateCP = 0;
constexpr int AlignUpdateCP = 1;
constexpr int AlignLeft = 0;
constexpr int AlignRight = 2;
constexpr int AlignCenter = 6;
constexpr int AlignTop = 0;
constexpr int AlignBottom = 8;
constexpr int AlignBaseline = 24;
constexpr int AlignHorizontalMask = 6;
constexpr int AlignVerticalMask = 24;

// Background modes, poly-fill modes, arc directions.
constexpr int BkTransparent = 1;
constexpr int BkOpaque = 2;
constexpr int FillAlternate = 1;
constexpr int FillWinding = 2;
constexpr int ArcCounterClockwise = 1;
constexpr int ArcClockwise = 2;

// Map modes: 1 one logical unit per pixel, y downwards; 2 one logical unit per 0.1 mm, y upwards.
constexpr int MapText = 1;
constexpr int MapLoMetric = 2;

// Formats of DrawText.
constexpr int FormatTop = 0x0;
constexpr int FormatLeft = 0x0;
constexpr int FormatCenter = 0x1;
constexpr int FormatRight = 0x2;
constexpr int FormatVCenter = 0x4;
constexpr int FormatBottom = 0x8;
constexpr int FormatWordBreak = 0x10;
constexpr int FormatSingleLine = 0x20;
constexpr int FormatExpandTabs = 0x40;
constexpr int FormatNoClip = 0x100;
constexpr int FormatCalcRect = 0x400;
constexpr int FormatNoPrefix = 0x800;

// Fonts.
constexpr int WeightDontCare = 0;
constexpr int WeightNormal = 400;
constexpr int WeightBold = 700;
constexpr int CharSetAnsi = 0;
constexpr int OutTrueTypeOnly = 7;
constexpr int PitchDefault = 0;
constexpr int PitchFixed = 1;
constexpr int PitchVariable = 2;
constexpr int FamilySwiss = 0x20;

// The colour of a window's background, with which fillets are cut out of a corner square.
constexpr std::uint32_t WindowColour = 0x00FFFFFF;
constexpr std::uint32_t Black = 0x00000000;
}

// Flags of the annotation operations.
namespace KsAnnotation {
// DrawDimensionLine
constexpr int DimValue = 0x1;         // the value label
constexpr int DimValueAtStart = 0x4;  // at (x1, y1), left-aligned
constexpr int DimValueAtEnd = 0x8;    // at (x2, y2), right-aligned
constexpr int DimValueBelow = 0x10;   // top-aligned on the point
constexpr int DimDoubleTicks = 0x80;  // tick size doubled

// DrawArrowLine and DrawArrowLineText
constexpr int ArrowClosed = 0x1;
constexpr int ArrowFilled = 0x2;
constexpr int ArrowTextAtStart = 0x20;
constexpr int ArrowTextAtEnd = 0x40;
constexpr int ArrowTextBelow = 0x80;
constexpr int ArrowTextAtTip = 0x100;
constexpr int ArrowTextAlongLine = 0x200;
constexpr int ArrowTextAcross = 0x400;
constexpr int ArrowHeadOnly = 0x800;
constexpr int ArrowDoubleSize = 0x1000;
constexpr int ArrowTwoHeads = 0x2000;
constexpr int ArrowNoHead = 0x4000;
constexpr int ArrowDot = 0x8000;

// DrawScale
constexpr int ScaleStartTick = 0x1;
constexpr int ScaleEndTick = 0x2;
constexpr int ScaleMajorTicks = 0x4;
constexpr int ScaleMinorTicks = 0x8;
constexpr int ScaleStartLabel = 0x10;
constexpr int ScaleEndLabel = 0x20;
constexpr int ScaleMajorLabels = 0x40;
constexpr int ScaleMinorLabels = 0x80;

// DrawPointMarker
constexpr int MarkerNumber = 0x1;
constexpr int MarkerSelected = 0x2;
constexpr int MarkerPen = 0x4;
constexpr int MarkerBrush = 0x8;
constexpr int MarkerLabelFont = 0x10;
}
