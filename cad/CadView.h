#pragma once

// The 2D vector view: shows one drawing, zooms with the wheel about the
// cursor, pans by dragging, zooms to a rectangle dragged with the right
// button, fits the whole drawing (Home or a middle double click), reports
// the cursor position and picked points in drawing units, runs the distance
// measurement until Escape, and paints an owner's overlay (axes, legend)
// after the geometry with the same transform.

#include "cad/CadRenderer.h"
#include "cad/DistanceMeasurement.h"
#include "cad/Drawing.h"
#include "cad/SpatialIndex.h"
#include "cad/ViewTransform.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QPainter;

class CCadView : public QWidget
{
    Q_OBJECT

public:
    // Paints over the geometry in view pixels; called after every frame and render.
    using OverlayPainter = std::function<void(QPainter& painter, const cad::CViewTransform& view)>;

    explicit CCadView(QWidget* parent = nullptr);
    ~CCadView() override;

    // The drawing shown. After changing it call Redraw (caches follow its revision).
    cad::CDrawing& Drawing();
    const cad::CDrawing& Drawing() const;
    // Shows another drawing (built elsewhere, on a worker for one).
    void SetDrawing(cad::CDrawing drawing);
    // Repaints; what was cached for an older revision of the drawing is rebuilt.
    void Redraw();

    // Zoom and pan.
    // Shows rect whole (left, bottom, right, top in drawing units).
    void ZoomToRect(const cad::WorldRect& rect);
    // Shows the whole drawing with a small margin; a default view when it is empty.
    void ZoomToFit();
    // Multiplies the scale about a point of the view (pixels); factor > 1 zooms in.
    void ZoomAbout(QPointF viewPixel, double factor);
    void PanByPixels(QPointF delta);
    // Off: x and y scale independently (the wheel with Ctrl zooms x only, with Shift y only).
    void SetUniformScale(bool uniform);
    bool IsUniformScale() const { return m_uniformScale; }

    // What is shown.
    cad::WorldRect VisibleWorldRect() const;
    const cad::CViewTransform& Transform() const;
    QPointF WorldToView(cad::WorldPoint world) const;
    cad::WorldPoint ViewToWorld(QPointF viewPixel) const;
    // The view's width over its height in drawing units.
    double AspectRatio() const;
    // The extents of the whole drawing.
    cad::WorldRect WorldExtents() const;
    // The cursor in drawing units, while it is over the view.
    std::optional<cad::WorldPoint> CursorWorldPosition() const { return m_cursor; }

    // Appearance.
    void SetBackgroundColour(const QColor& colour);
    QColor BackgroundColour() const { return m_options.background; }
    void SetDirectionArrowsShown(bool shown);
    bool DirectionArrowsShown() const { return m_options.directionArrows; }
    void SetLevelOfDetail(bool enabled);
    void SetOverlayPainter(OverlayPainter overlay);
    void HighlightPolyline(cad::PolylineHandle polyline);
    // Vertices first..last of a polyline and the segments between them.
    void HighlightVertexRange(cad::PolylineHandle polyline, std::size_t first, std::size_t last);
    void ClearHighlight();
    void SetHighlightColour(const QColor& colour);

    // Commands.
    // Starts the distance measurement: pairs of picks, each pair gives a distance.
    void StartDistanceMeasurement();
    // Ends the running command (what Escape does); true when one was running.
    bool EndRunningCommand();
    bool IsMeasuring() const { return m_measurement.IsRunning(); }
    std::optional<cad::MeasuredDistance> LastMeasuredDistance() const { return m_measurement.LastResult(); }

    // Picking, in drawing units around a view pixel within a radius in pixels.
    std::optional<cad::VertexHit> NearestVertex(QPointF viewPixel, double radiusPixels) const;
    std::optional<cad::SegmentHit> NearestSegment(QPointF viewPixel, double radiusPixels) const;

    // Output.
    // Paints the view (geometry and overlay, no measurement marks) at another size.
    void RenderTo(QPainter& painter, QSize size);
    // Vertices handed to the painter in the last frame or render (level of detail at work).
    std::size_t LastPaintedVertexCount() const { return m_renderer.LastPaintedVertexCount(); }
    // The visible geometry as an SVG document at the view's size.
    std::string ToSvg() const;
    // Writes ToSvg to a file; false with a reason in error.
    bool SaveSvg(const QString& path, QString* error = nullptr) const;

signals:
    // The cursor moved over the view (drawing units).
    void cursorMoved(QPointF world);
    // The cursor left the view.
    void cursorLeft();
    // A click without dragging picked a point (drawing units).
    void pointPicked(QPointF world);
    // The shown part of the drawing changed (zoom, pan, resize).
    void visibleRectChanged();
    // The distance measurement completed a pair.
    void distanceMeasured(QPointF from, QPointF to, double distance);
    // The running command ended (Escape or EndRunningCommand).
    void commandEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ViewChanged();
    void SyncTransformSize() const;
    void PickAt(QPointF viewPixel);
    cad::WorldPoint SnappedWorldPoint(QPointF viewPixel) const;
    const cad::CSpatialIndex& Index() const;
    void PaintMeasurement(QPainter& painter);
    void PaintZoomRectangle(QPainter& painter);

    cad::CDrawing m_drawing;
    mutable cad::CViewTransform m_transform;
    CCadRenderer m_renderer;
    // The drawing as last painted: at one device pixel per pixel it is drawn
    // here first, where the renderer writes the pixels of dense paths itself.
    QImage m_frame;
    CadRenderOptions m_options;
    OverlayPainter m_overlay;
    cad::CDistanceMeasurement m_measurement;
    mutable cad::CSpatialIndex m_index;
    std::optional<cad::WorldPoint> m_cursor;
    bool m_uniformScale = true;
    bool m_viewSet = false;
    // Mouse gestures.
    std::optional<QPointF> m_pressAt;
    std::optional<QPointF> m_lastDragAt;
    std::optional<QPointF> m_zoomRectFrom;
    QPointF m_zoomRectTo;
    bool m_dragged = false;
};
