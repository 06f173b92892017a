/*
 * Layer geometry and material handling. SetExtent builds the four outline corners through
 * PlaceOutline, and GetRect and ExtendBounds read those corners back. The split methods copy the
 * whole layer and change only its height or widths. PasteMaterial copies the material blocks and
 * leaves the geometry alone. A fixed 23-entry table maps a layer's colour index to RGB.
 */
#include "model/LayerRec.h"

#include "model/VoidMacroName.h"

namespace {

struct Rgb {
    unsigned char r, g, b;
};

// Indexed by CLayerRec::m_nColour; MaterialIndexColour guards the range 0..22.
const Rgb kMaterialColours[23] = {
    {255, 128, 128}, {128, 128, 64}, {255, 255, 128}, {0, 255, 0},     {173, 100, 63},
    {128, 255, 255}, {70, 128, 255}, {130, 164, 164}, {255, 128, 192}, {44, 130, 64},
    {255, 128, 255}, {120, 96, 192}, {200, 0, 50},    {192, 180, 164}, {128, 128, 192},
    {128, 164, 112}, {255, 0, 255},  {255, 128, 64},  {40, 128, 128},  {64, 20, 128},
    {128, 128, 255}, {128, 10, 64},  {192, 64, 64},
};

// Each bound is tested on its own, so one point can move a min on one axis and a max on the other.
void Widen(const CPoint3f& p, float& minX, float& maxX, float& minY, float& maxY)
{
    if (p.x < minX)
        minX = p.x;
    if (p.y < minY)
        minY = p.y;
    if (p.x > maxX)
        maxX = p.x;
    if (p.y > maxY)
        maxY = p.y;
}

}  // namespace

bool CLayerRec::IsEmpty() const
{
    return IsVoidMacroName(m_Material.m_Bulk.m_strName);
}

void CLayerRec::SetExtent(CPoint3f origin, float shift, bool clampHeight, float minHeight)
{
    // Only the corners change; m_fHeight keeps the true thickness even when the drawn height is
    // clamped.
    PlaceOutline(origin, shift, clampHeight, minHeight, m_fLowerWidth, m_fUpperWidth, m_fHeight, m_A, m_B, m_C, m_D);
    m_nSelected = 0;
}

void CLayerRec::PlaceOutline(CPoint3f origin, float shift, bool clampHeight, float minHeight, float lowerWidth,
                             float upperWidth, float height, CPoint3f& a, CPoint3f& b, CPoint3f& c, CPoint3f& d)
{
    // A very thin layer may be drawn thicker so it stays visible; its height stays as given.
    const float h = (clampHeight && height < minHeight) ? minHeight : height;
    // c takes the origin's z too; a, b and d get only x and y. Example: origin (0,0), shift 0.5,
    // widths 4 lower and 3 upper, height 0.01 clamped to 0.1 gives b (4,0), a (0.5,0.1) and d
    // (3.5,0.1).
    c = origin;
    b.x = origin.x + lowerWidth;
    b.y = origin.y;
    a.x = origin.x + shift;
    a.y = origin.y + h;
    d.x = a.x + upperWidth;
    d.y = a.y;
}

float* CLayerRec::GetRect(float rect[4]) const
{
    rect[0] = m_A.y;
    rect[1] = m_A.x;
    rect[2] = m_B.x;
    rect[3] = m_B.y;
    return rect;
}

bool CLayerRec::ExtendBounds(float& minX, float& maxX, float& minY, float& maxY) const
{
    return ExtendBoundsBy(m_A, m_B, m_C, m_D, minX, maxX, minY, maxY);
}

bool CLayerRec::ExtendBoundsBy(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, const CPoint3f& d,
                               float& minX, float& maxX, float& minY, float& maxY) const
{
    // Layers that are not solved, or whose bulk macro is void, leave the box unchanged.
    if (m_nSolveWave == 0 || IsEmpty())
        return false;
    for (const CPoint3f* p : {&c, &a, &d, &b})
        Widen(*p, minX, maxX, minY, maxY);
    return true;
}

bool CLayerRec::SplitHorizontal(double cut, CLayerRec& first, CLayerRec& second) const
{
    first = *this;
    // Nothing checks the cut. Height 1.0 with cut 0.3 gives first 0.7 and second 0.3.
    first.m_fHeight = static_cast<float>(m_fHeight - cut);
    second = *this;
    second.m_fHeight = static_cast<float>(cut);
    return true;
}

bool CLayerRec::SplitVertical(double cut, CLayerRec& first, CLayerRec& second) const
{
    float c = static_cast<float>(cut);
    first = *this;
    first.m_fWidth = c;
    first.m_fUpperWidth = c;
    first.m_fLowerWidth = c;
    second = *this;
    // The same cut comes off every width. For a trapezoid with width 5, upper 4, lower 6 and cut
    // 2, second gets 3, 2 and 4.
    second.m_fWidth = static_cast<float>(m_fWidth - cut);
    second.m_fUpperWidth = static_cast<float>(m_fUpperWidth - cut);
    second.m_fLowerWidth = static_cast<float>(m_fLowerWidth - cut);
    return true;
}

// Outline, mesh, labels, grating and comments stay this layer's own.
void CLayerRec::PasteMaterial(CLayerRec source)
{
    m_Vcsel = source.m_Vcsel;
    m_Material = source.m_Material;
    m_Doping = source.m_Doping;
    m_nColour = source.m_nColour;
    m_nPattern = source.m_nPattern;
    m_nMaterialTag = source.m_nMaterialTag;
    m_nVcselFlag = source.m_nVcselFlag;
}

bool MaterialIndexColour(int index, unsigned char& red, unsigned char& green, unsigned char& blue)
{
    if (index < 0 || index > 22)
        return false;
    red = kMaterialColours[index].r;
    green = kMaterialColours[index].g;
    blue = kMaterialColours[index].b;
    return true;
}

bool IsDegenerateRect(const float rect[4])
{
    // Both extents must be zero; a zero width or zero height alone is not enough.
    return rect[0] == rect[3] && rect[1] == rect[2];
}
