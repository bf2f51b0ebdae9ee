/*
 * Converts world coordinates to device pixels and back for a world window placed in a rectangle
 * with margins and an offset. The sizes build on one another: the outer size comes first, the
 * margins derive the inner size from it, and the aspect steps then adjust one axis from the inner
 * size and the world size. The mapping reads these fields at every call, so a change affects
 * whatever is drawn next. Inner size and world size are divisors there and must not be zero when
 * it is used.
 */
#include "ClientDCDrawing.h"

#include "KsDrawMath.h"

#include <algorithm>

KS_IMPLEMENT_DYNAMIC(CClientDCDrawing, CDCDrawing)

namespace {
// Floor for the inner size, so that margins wider than the picture still leave a positive divisor
// for the mapping back to world coordinates.
constexpr int minInnerSize = 10;
}

CClientDCDrawing::CClientDCDrawing(KsDevice* device, bool owns)
{
    AttachDC(device, owns);
    // AttachDC has just read the measures of a non-null device, so it must stay ahead of these
    // lines.
    m_outerWidth = m_measures.widthPx;
    m_outerHeight = m_measures.heightPx;
    m_innerWidth = std::max(m_outerWidth, minInnerSize);
    m_innerHeight = std::max(m_outerHeight, minInnerSize);
    m_worldSize = CKsSize(static_cast<float>(m_outerWidth), static_cast<float>(m_outerHeight));
}

CClientDCDrawing::CClientDCDrawing(const CClientDCDrawing& source)
    : CDCDrawing()
{
    m_device = source.m_device;
    // The source or its owner still deletes the device; a second owner would delete it twice. The
    // base class cannot be copied, so its fields are taken over one by one, and a new field that a
    // copy needs must be added here.
    m_ownsDevice = false;
    m_arrowSize = source.m_arrowSize;
    m_tickSize = source.m_tickSize;
    m_lastBox = source.m_lastBox;
    m_measures = source.m_measures;
    m_outerWidth = source.m_outerWidth;
    m_outerHeight = source.m_outerHeight;
    m_innerWidth = source.m_innerWidth;
    m_innerHeight = source.m_innerHeight;
    m_offsetX = source.m_offsetX;
    m_offsetY = source.m_offsetY;
    m_marginX = source.m_marginX;
    m_marginY = source.m_marginY;
    m_worldSize = source.m_worldSize;
    m_origin = source.m_origin;
    m_mapModes = source.m_mapModes;
    m_textAligns = source.m_textAligns;
    m_bkModes = source.m_bkModes;
    m_polyFillModes = source.m_polyFillModes;
    m_textColours = source.m_textColours;
    m_bkColours = source.m_bkColours;
    m_viewportOrigins = source.m_viewportOrigins;
}

void CClientDCDrawing::SetOuterSize(int width, int height, bool inMm)
{
    // The inner size is not recomputed here; set the margins afterwards to bring it in line.
    m_outerWidth = toPixelsX(width, inMm);
    m_outerHeight = toPixelsY(height, inMm);
}

void CClientDCDrawing::SetDeviceOffset(int x, int y, bool inMm)
{
    m_offsetX = toPixelsX(x, inMm);
    m_offsetY = toPixelsY(y, inMm);
}

void CClientDCDrawing::SetMarginX(int margin, bool inMm)
{
    m_marginX = toPixelsX(margin, inMm);
    // With an outer width of 200, a margin of 20 leaves 160, while a margin of 98 would leave 4
    // and gives 10.
    m_innerWidth = std::max(m_outerWidth - 2 * m_marginX, minInnerSize);
}

void CClientDCDrawing::SetMarginY(int margin, bool inMm)
{
    m_marginY = toPixelsY(margin, inMm);
    m_innerHeight = std::max(m_outerHeight - 2 * m_marginY, minInnerSize);
}

void CClientDCDrawing::SetMargins(int x, int y, bool inMm)
{
    SetMarginX(x, inMm);
    SetMarginY(y, inMm);
}

void CClientDCDrawing::SetWorldWindow(int, int, int marginX, int marginY, float originX,
                                      float originY, float worldWidth, float worldHeight, int)
{
    // Setting the margins first rebuilds the inner size from the outer one, which undoes an
    // earlier centring before CentreToAspect measures again.
    SetMargins(marginX, marginY, true);
    m_origin = CKsPoint(originX, originY);
    // A zero width or height becomes 1 because the mapping divides by it.
    m_worldSize = CKsSize(worldWidth == 0.0f ? 1.0f : worldWidth, worldHeight == 0.0f ? 1.0f : worldHeight);
    CentreToAspect();
}

bool CClientDCDrawing::GetOrigin(CKsPoint& origin)
{
    origin = m_origin;
    return true;
}

int CClientDCDrawing::compareAspect() const
{
    // the inner rectangle in 1/10 mm
    double mmW = m_measures.widthPx ? static_cast<double>(m_innerWidth) * m_measures.widthMm * 10 / m_measures.widthPx : 0.0;
    double mmH = m_measures.heightPx ? static_cast<double>(m_innerHeight) * m_measures.heightMm * 10 / m_measures.heightPx : 0.0;
    // Cross-multiplied to avoid dividing: a 2 by 1 world in a square of 1000 by 1000 tenths gives
    // 2000 against 1000, so the world is wider.
    double world = static_cast<double>(m_worldSize.width) * mmH;   // W / H against mmW / mmH
    double device = static_cast<double>(m_worldSize.height) * mmW;
    if (world > device)
        return 1;
    if (world < device)
        return -1;
    return 0;
}

int CClientDCDrawing::heightAtWidthScale() const
{
    double mmW = m_measures.widthPx ? static_cast<double>(m_innerWidth) * m_measures.widthMm * 10 / m_measures.widthPx : 0.0;
    // For that 2 by 1 world, a width of 1000 tenths needs a height of 500; at 400 pixels per 100
    // mm this is 200 pixels.
    double mmH = mmW * m_worldSize.height / m_worldSize.width;
    return m_measures.heightMm ? KsRoundHalfUp(m_measures.heightPx * mmH / (m_measures.heightMm * 10.0)) : m_innerHeight;
}

int CClientDCDrawing::widthAtHeightScale() const
{
    double mmH = m_measures.heightPx ? static_cast<double>(m_innerHeight) * m_measures.heightMm * 10 / m_measures.heightPx : 0.0;
    double mmW = mmH * m_worldSize.width / m_worldSize.height;
    return m_measures.widthMm ? KsRoundHalfUp(m_measures.widthPx * mmW / (m_measures.widthMm * 10.0)) : m_innerWidth;
}

void CClientDCDrawing::CentreToAspect()
{
    int aspect = compareAspect();
    if (aspect > 0) {
        m_marginY = (m_outerHeight - heightAtWidthScale()) / 2;
        // Taken from the halved margin, not from the wanted height, so that margins and inner size
        // add up to the outer size: outer 101 and wanted 50 give margin 25 and inner 51.
        m_innerHeight = m_outerHeight - 2 * m_marginY;
    } else if (aspect < 0) {
        m_marginX = (m_outerWidth - widthAtHeightScale()) / 2;
        m_innerWidth = m_outerWidth - 2 * m_marginX;
    }
}

void CClientDCDrawing::ShrinkToAspect()
{
    int aspect = compareAspect();
    if (aspect > 0) {
        m_innerHeight = heightAtWidthScale();
        // The margin stays and the outer size gives way: inner 200 with margins of 10 makes 220.
        m_outerHeight = m_innerHeight + 2 * m_marginY;
    } else if (aspect < 0) {
        m_innerWidth = widthAtHeightScale();
        m_outerWidth = m_innerWidth + 2 * m_marginX;
    }
}

// MapX(x) = R((x + ox) · inner width / W) + margin x + offset x
int CClientDCDrawing::MapX(float x)
{
    // With origin 0, inner width 200, world width 10 and margin 20, x = 5 gives 100 here and pixel
    // 120 in the end.
    double v = (static_cast<double>(x) + m_origin.x) * m_innerWidth / m_worldSize.width;
    // Summed wide: a picture of a damaged file can carry margins and offsets near the int range.
    const long long p = static_cast<long long>(KsRoundHalfUp(v)) + m_marginX + m_offsetX;
    return static_cast<int>(std::clamp<long long>(p, -KsMaxDeviceCoord, KsMaxDeviceCoord));
}

// MapY(y) = offset y + margin y + inner height − R((y + oy) · inner height / H) − 1
int CClientDCDrawing::MapY(float y)
{
    double v = (static_cast<double>(y) + m_origin.y) * m_innerHeight / m_worldSize.height;
    // The − 1 puts the world's lower edge on the last pixel row inside: margin 20 and inner height
    // 200 give row 219.
    const long long p = static_cast<long long>(m_offsetY) + m_marginY + m_innerHeight - KsRoundHalfUp(v) - 1;
    return static_cast<int>(std::clamp<long long>(p, -KsMaxDeviceCoord, KsMaxDeviceCoord));
}

float CClientDCDrawing::DeviceToWorldX(int x)
{
    // Undoes MapX step by step, without its rounding: pixel 120 in the example there gives 5
    // again.
    return static_cast<float>(static_cast<double>(x - m_marginX - m_offsetX) * m_worldSize.width / m_innerWidth
                              - m_origin.x);
}

float CClientDCDrawing::DeviceToWorldY(int y)
{
    return static_cast<float>(static_cast<double>(m_marginY + m_offsetY + m_innerHeight - y - 1)
                                  * m_worldSize.height / m_innerHeight
                              - m_origin.y);
}
