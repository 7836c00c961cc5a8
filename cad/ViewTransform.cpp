/*
 * Converts between world units and the pixels of a view. ToScreen and ToWorld are inverses around
 * m_centre, with screen y growing downwards. Zooming, panning, fitting and resizing only move the
 * centre or change the scales, which ClampScale keeps within kMinScale..kMaxScale.
 */
#include "cad/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace cad {
namespace {

// Scales beyond these lose every digit of a double's precision on the screen.
constexpr double kMinScale = 1e-12;
constexpr double kMaxScale = 1e12;

} // namespace

// Sizes below 1 become 1, so the half-sizes and the size ratios in ForSize never divide by zero.
CViewTransform::CViewTransform(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_halfWidth(m_width / 2.0),
      m_halfHeight(m_height / 2.0)
{
}

WorldPoint CViewTransform::ToWorld(ScreenPoint screen) const
{
    return {m_centre.x + (screen.x - m_halfWidth) / m_scaleX,
            m_centre.y - (screen.y - m_halfHeight) / m_scaleY};
}

WorldRect CViewTransform::VisibleRect() const
{
    // Screen (0, 0) is the top-left corner and maps to the world's left and top edges. FromCorners
    // builds the rectangle from the two opposite corners.
    return WorldRect::FromCorners(ToWorld({0, 0}),
                                  ToWorld({static_cast<double>(m_width), static_cast<double>(m_height)}));
}

void CViewTransform::FitRect(const WorldRect& rect, double margin, bool uniform)
{
    if (rect.IsEmpty() || !std::isfinite(rect.Width()) || !std::isfinite(rect.Height()))
        return;
    // A margin of 0.1 leaves 0.8 of the view for rect, and margins of 0.475 or more are held at
    // 0.05. An 800-pixel-wide view and a rect 400 units wide give 800 * 0.8 / 400 = 1.6 pixels per
    // unit.
    const double usable = std::max(0.05, 1.0 - 2 * margin);
    // A rectangle without width or height (one point, a level line) keeps the other axis' scale.
    const double width = rect.Width();
    const double height = rect.Height();
    double scaleX = width > 0 ? m_width * usable / width : 0.0;
    double scaleY = height > 0 ? m_height * usable / height : 0.0;
    if (scaleX == 0.0 && scaleY == 0.0) {
        scaleX = m_scaleX;
        scaleY = m_scaleY;
    } else if (scaleX == 0.0) {
        scaleX = uniform ? scaleY : m_scaleX;
    } else if (scaleY == 0.0) {
        scaleY = uniform ? scaleX : m_scaleY;
    }
    if (uniform)
        scaleX = scaleY = std::min(scaleX, scaleY);
    m_centre = rect.Centre();
    SetScale(scaleX, scaleY);
}

void CViewTransform::ZoomAbout(ScreenPoint screen, double factor)
{
    ZoomAboutX(screen, factor);
    ZoomAboutY(screen, factor);
}

void CViewTransform::ZoomAboutX(ScreenPoint screen, double factor)
{
    // The negated comparison also rejects NaN.
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const WorldPoint anchor = ToWorld(screen);
    m_scaleX = ClampScale(m_scaleX * factor);
    // The anchor keeps its pixel: solve the centre from the new scale.
    m_centre.x = anchor.x - (screen.x - m_halfWidth) / m_scaleX;
}

void CViewTransform::ZoomAboutY(ScreenPoint screen, double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const WorldPoint anchor = ToWorld(screen);
    m_scaleY = ClampScale(m_scaleY * factor);
    // This adds rather than subtracts because screen y grows downwards while world y grows
    // upwards.
    m_centre.y = anchor.y + (screen.y - m_halfHeight) / m_scaleY;
}

void CViewTransform::PanByPixels(double dx, double dy)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    m_centre.x -= dx / m_scaleX;
    // Dragging down (dy > 0) raises the world centre, so the picture follows the pointer down.
    m_centre.y += dy / m_scaleY;
}

void CViewTransform::Resize(int width, int height)
{
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_halfWidth = m_width / 2.0;
    m_halfHeight = m_height / 2.0;
}

CViewTransform CViewTransform::ForSize(int width, int height, bool uniform) const
{
    CViewTransform other(width, height);
    other.m_centre = m_centre;
    // Scales follow the size ratio: doubling the width doubles pixels per unit in x, so the same
    // world width still fills the view.
    double scaleX = m_scaleX * other.m_width / m_width;
    double scaleY = m_scaleY * other.m_height / m_height;
    if (uniform)
        scaleX = scaleY = std::min(scaleX, scaleY);
    other.SetScale(scaleX, scaleY);
    return other;
}

void CViewTransform::SetCentre(WorldPoint centre)
{
    if (std::isfinite(centre.x) && std::isfinite(centre.y))
        m_centre = centre;
}

void CViewTransform::SetScale(double pixelsPerUnitX, double pixelsPerUnitY)
{
    // Each axis is checked on its own, and a non-positive or non-finite value leaves that axis
    // unchanged.
    if (std::isfinite(pixelsPerUnitX) && pixelsPerUnitX > 0)
        m_scaleX = ClampScale(pixelsPerUnitX);
    if (std::isfinite(pixelsPerUnitY) && pixelsPerUnitY > 0)
        m_scaleY = ClampScale(pixelsPerUnitY);
}

double CViewTransform::ClampScale(double scale)
{
    return std::clamp(scale, kMinScale, kMaxScale);
}

} // namespace cad
