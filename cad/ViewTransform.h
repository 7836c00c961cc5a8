#pragma once

// The mapping between drawing units and the pixels of a view of a given size:
// a world point at the view's centre and a scale per axis (equal unless the
// view lets the axes scale apart). Plain value; the view keeps one and hands
// it to whoever paints over the geometry.

#include "cad/CadTypes.h"

namespace cad {

class CViewTransform
{
public:
    // A view of width x height pixels centred on (0, 0) at one pixel per unit.
    CViewTransform(int width = 1, int height = 1);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    WorldPoint Centre() const { return m_centre; }
    double PixelsPerUnitX() const { return m_scaleX; }
    double PixelsPerUnitY() const { return m_scaleY; }

    // Inline: it runs for every vertex of every frame.
    ScreenPoint ToScreen(WorldPoint world) const
    {
        return {m_halfWidth + (world.x - m_centre.x) * m_scaleX,
                m_halfHeight - (world.y - m_centre.y) * m_scaleY};
    }
    WorldPoint ToWorld(ScreenPoint screen) const;
    // The world rectangle the whole view shows.
    WorldRect VisibleRect() const;

    // Shows rect whole, centred, with margin (a fraction of the view, each side)
    // around it; with uniform scaling the tighter axis decides.
    void FitRect(const WorldRect& rect, double margin, bool uniform);
    // Multiplies the scale, keeping the world point under screen where it is.
    void ZoomAbout(ScreenPoint screen, double factor);
    // The same, along one axis only (views whose axes scale apart).
    void ZoomAboutX(ScreenPoint screen, double factor);
    void ZoomAboutY(ScreenPoint screen, double factor);
    // Moves the picture by dx, dy pixels (drag to the right: dx > 0).
    void PanByPixels(double dx, double dy);
    // A new size keeping the centre and the scale (a resized view).
    void Resize(int width, int height);
    // The transform showing the same world rectangle in a view of another size
    // (renders and exports at any size).
    CViewTransform ForSize(int width, int height, bool uniform) const;
    void SetCentre(WorldPoint centre);
    void SetScale(double pixelsPerUnitX, double pixelsPerUnitY);

private:
    static double ClampScale(double scale);

    int m_width;
    int m_height;
    double m_halfWidth;
    double m_halfHeight;
    WorldPoint m_centre;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};

} // namespace cad
