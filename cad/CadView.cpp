/*
 * A Qt widget that shows one drawing through a view transform and lets the user zoom, pan, pick
 * points, measure distances and drag out a zoom rectangle, and that exports the view as SVG. Each
 * navigation call first brings the transform to the widget's current size, changes it, marks the
 * view as set, and then calls ViewChanged, which repaints and emits visibleRectChanged. Painting
 * hands the drawing to the renderer, then paints the overlay, the measurement and the zoom
 * rectangle on top. Hit tests go through a spatial index that is rebuilt only when it was not
 * built for the current drawing.
 */
#include "cad/CadView.h"

#include "cad/CadLog.h"
#include "cad/SvgExport.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QWheelEvent>
#include <cmath>

namespace {

// A press that moves less than this is a click (a pick), not a drag.
constexpr double kClickSlopPixels = 3.0;
// Measured points snap to a vertex this close on the screen.
constexpr double kSnapPixels = 6.0;
// One wheel notch zooms by this factor.
constexpr double kWheelZoomPerNotch = 1.25;
// The margin around the whole drawing when it is fitted, per side.
constexpr double kFitMargin = 0.03;
// What an empty drawing shows.
const cad::WorldRect kEmptyDrawingView{-100, -100, 100, 100};

cad::ScreenPoint ToScreenPoint(QPointF point)
{
    return {point.x(), point.y()};
}

QPointF ToQPointF(cad::WorldPoint point)
{
    return {point.x, point.y};
}

QString FormatLength(double value)
{
    return QString::number(value, 'f', 4);
}

} // namespace

// The transform starts at the widget's size at construction. Mouse tracking makes mouseMoveEvent
// run without a pressed button, so the cursor position is reported all the time. The opaque paint
// attribute relies on paintEvent covering the whole widget, since the renderer fills the view with
// the background.
CCadView::CCadView(QWidget* parent) : QWidget(parent), m_transform(width(), height())
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(80, 60);
    setCursor(Qt::CrossCursor);
}

CCadView::~CCadView() = default;

cad::CDrawing& CCadView::Drawing()
{
    return m_drawing;
}

const cad::CDrawing& CCadView::Drawing() const
{
    return m_drawing;
}

// The view is kept as it is, so a new drawing is not refitted until ZoomToFit is called.
void CCadView::SetDrawing(cad::CDrawing drawing)
{
    m_drawing = std::move(drawing);
    update();
}

void CCadView::Redraw()
{
    update();
}

void CCadView::ZoomToRect(const cad::WorldRect& rect)
{
    SyncTransformSize();
    if (rect.IsEmpty())
        return;
    // No margin here: the rectangle the user asked for fills the view exactly.
    m_transform.FitRect(rect, 0.0, m_uniformScale);
    m_viewSet = true;
    ViewChanged();
}

void CCadView::ZoomToFit()
{
    SyncTransformSize();
    const cad::WorldRect extents = m_drawing.Extents();
    // An empty drawing falls back to a fixed square around the origin, so the transform always
    // gets a rectangle with a size.
    m_transform.FitRect(extents.IsEmpty() ? kEmptyDrawingView : extents, kFitMargin, m_uniformScale);
    m_viewSet = true;
    ViewChanged();
}

void CCadView::ZoomAbout(QPointF viewPixel, double factor)
{
    SyncTransformSize();
    m_transform.ZoomAbout(ToScreenPoint(viewPixel), factor);
    m_viewSet = true;
    ViewChanged();
}

void CCadView::PanByPixels(QPointF delta)
{
    SyncTransformSize();
    m_transform.PanByPixels(delta.x(), delta.y());
    m_viewSet = true;
    ViewChanged();
}

// Turning uniform scale on gives both axes the smaller scale, so the stretched axis zooms out: 2
// and 5 pixels per unit both become 2. Turning it off keeps the current scales and does not
// repaint.
void CCadView::SetUniformScale(bool uniform)
{
    if (m_uniformScale == uniform)
        return;
    m_uniformScale = uniform;
    if (uniform) {
        const double scale = std::min(m_transform.PixelsPerUnitX(), m_transform.PixelsPerUnitY());
        m_transform.SetScale(scale, scale);
        ViewChanged();
    }
}

cad::WorldRect CCadView::VisibleWorldRect() const
{
    return Transform().VisibleRect();
}

// The size is synced before returning, so callers never convert points with a stale widget size.
const cad::CViewTransform& CCadView::Transform() const
{
    SyncTransformSize();
    return m_transform;
}

// A widget resized while hidden gets its resize event only when shown; the
// transform follows the size it has now.
void CCadView::SyncTransformSize() const
{
    // A zero-sized widget compares as size 1, so it counts as in sync with a transform that is one
    // pixel wide.
    if (m_transform.Width() != std::max(1, width()) || m_transform.Height() != std::max(1, height()))
        m_transform.Resize(width(), height());
}

QPointF CCadView::WorldToView(cad::WorldPoint world) const
{
    const cad::ScreenPoint screen = Transform().ToScreen(world);
    return {screen.x, screen.y};
}

cad::WorldPoint CCadView::ViewToWorld(QPointF viewPixel) const
{
    return Transform().ToWorld(ToScreenPoint(viewPixel));
}

double CCadView::AspectRatio() const
{
    const cad::WorldRect visible = VisibleWorldRect();
    // Width over height of the visible world; an empty or flat view reports 1.
    return visible.Height() > 0 ? visible.Width() / visible.Height() : 1.0;
}

cad::WorldRect CCadView::WorldExtents() const
{
    return m_drawing.Extents();
}

void CCadView::SetBackgroundColour(const QColor& colour)
{
    m_options.background = colour;
    update();
}

void CCadView::SetDirectionArrowsShown(bool shown)
{
    m_options.directionArrows = shown;
    update();
}

void CCadView::SetLevelOfDetail(bool enabled)
{
    m_options.levelOfDetail = enabled;
    update();
}

void CCadView::SetOverlayPainter(OverlayPainter overlay)
{
    m_overlay = std::move(overlay);
    update();
}

void CCadView::HighlightPolyline(cad::PolylineHandle polyline)
{
    m_options.highlight = CadHighlight{polyline, std::nullopt, std::nullopt};
    update();
}

void CCadView::HighlightVertexRange(cad::PolylineHandle polyline, std::size_t first, std::size_t last)
{
    m_options.highlight = CadHighlight{polyline, first, last};
    update();
}

void CCadView::ClearHighlight()
{
    m_options.highlight.reset();
    update();
}

void CCadView::SetHighlightColour(const QColor& colour)
{
    m_options.highlightColour = colour;
    update();
}

void CCadView::StartDistanceMeasurement()
{
    m_measurement.Start();
    update();
}

bool CCadView::EndRunningCommand()
{
    // A zoom rectangle in progress is always dropped. The method returns true and emits
    // commandEnded only when a measurement was running, so Escape is consumed only in that case.
    m_zoomRectFrom.reset();
    if (!m_measurement.IsRunning()) {
        update();
        return false;
    }
    m_measurement.End();
    update();
    emit commandEnded();
    return true;
}

std::optional<cad::VertexHit> CCadView::NearestVertex(QPointF viewPixel, double radiusPixels) const
{
    // The world radius uses the smaller scale so that it covers the pixel radius on both axes. For
    // example, 10 pixels at 2 and 5 pixels per unit give 5 units, which is 25 pixels along y; this
    // is why the hit is checked again on the screen.
    const double radius = radiusPixels / std::min(m_transform.PixelsPerUnitX(), m_transform.PixelsPerUnitY());
    const std::optional<cad::VertexHit> hit =
        Index().NearestVertex(m_drawing, ViewToWorld(viewPixel), radius);
    // The world radius is a circle only with uniform scales: check on the screen.
    if (hit && QLineF(viewPixel, WorldToView(hit->point)).length() > radiusPixels)
        return std::nullopt;
    return hit;
}

std::optional<cad::SegmentHit> CCadView::NearestSegment(QPointF viewPixel, double radiusPixels) const
{
    const double radius = radiusPixels / std::min(m_transform.PixelsPerUnitX(), m_transform.PixelsPerUnitY());
    const std::optional<cad::SegmentHit> hit =
        Index().NearestSegment(m_drawing, ViewToWorld(viewPixel), radius);
    if (hit && QLineF(viewPixel, WorldToView(hit->nearestPoint)).length() > radiusPixels)
        return std::nullopt;
    return hit;
}

// Renders with a transform derived for another size, for example an image or a printer page, and
// leaves the widget's transform untouched. The measurement and the zoom rectangle are not drawn.
// An empty size draws nothing.
void CCadView::RenderTo(QPainter& painter, QSize size)
{
    SyncTransformSize();
    if (size.isEmpty())
        return;
    const cad::CViewTransform transform = m_transform.ForSize(size.width(), size.height(), m_uniformScale);
    m_renderer.Render(painter, m_drawing, transform, m_options);
    if (m_overlay) {
        painter.save();
        m_overlay(painter, transform);
        painter.restore();
    }
}

std::string CCadView::ToSvg() const
{
    SyncTransformSize();
    cad::SvgOptions options;
    // The background alpha is dropped, since the SVG background takes only red, green and blue.
    const QColor background = m_options.background.toRgb();
    options.background = {static_cast<std::uint8_t>(background.red()),
                          static_cast<std::uint8_t>(background.green()),
                          static_cast<std::uint8_t>(background.blue())};
    // Only a whole-polyline highlight is exported; a vertex range highlight is left out of the
    // SVG.
    if (m_options.highlight && !m_options.highlight->firstVertex)
        options.highlighted = m_options.highlight->polyline;
    return cad::DrawingToSvg(m_drawing, m_transform, options);
}

bool CCadView::SaveSvg(const QString& path, QString* error) const
{
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
    // untouched. The error text is optional.
    QSaveFile file(path);
    const std::string svg = ToSvg();
    const bool saved =
        file.open(QIODevice::WriteOnly) &&
        file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size()) &&
        file.commit();
    if (!saved) {
        qCWarning(lcCad) << "SVG export to" << path << "failed:" << file.errorString();
        if (error)
            *error = tr("Cannot write %1: %2").arg(path, file.errorString());
    }
    return saved;
}

void CCadView::paintEvent(QPaintEvent*)
{
    SyncTransformSize();
    QPainter painter(this);
    // At a device pixel ratio of 1, the frame is drawn into an image that is kept between paints
    // and reallocated only when the size changes. At other ratios it is drawn directly, so it is
    // not scaled up.
    if (devicePixelRatioF() == 1.0 && !size().isEmpty()) {
        if (m_frame.size() != size())
            m_frame = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        // With a translucent background, the renderer's fill would blend over the previous frame's
        // pixels, so the image is cleared to transparent first.
        if (m_options.background.alpha() != 255)
            m_frame.fill(Qt::transparent);
        QPainter framePainter(&m_frame);
        m_renderer.Render(framePainter, m_drawing, m_transform, m_options);
        framePainter.end();
        painter.drawImage(0, 0, m_frame);
    } else {
        m_renderer.Render(painter, m_drawing, m_transform, m_options);
    }
    // The overlay, measurement and zoom rectangle go on the widget painter after the image is
    // drawn, so they never end up in the cached frame.
    if (m_overlay) {
        painter.save();
        m_overlay(painter, m_transform);
        painter.restore();
    }
    PaintMeasurement(painter);
    PaintZoomRectangle(painter);
}

void CCadView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_transform.Resize(width(), height());
    // Until the user has set a view, each resize fits the whole drawing again. After that, the
    // scales are kept and only the change is announced.
    if (!m_viewSet)
        ZoomToFit();
    else
        ViewChanged();
}

void CCadView::wheelEvent(QWheelEvent* event)
{
    SyncTransformSize();
    const QPoint delta = event->angleDelta();
    // Some platforms turn a vertical wheel with Shift or Alt into a horizontal one.
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (steps == 0) {
        event->ignore();
        return;
    }
    // One notch is 120 angle units and zooms by 1.25; a delta of -240 gives 1.25^-2 = 0.64, which
    // zooms out.
    const double factor = std::pow(kWheelZoomPerNotch, steps / 120.0);
    const cad::ScreenPoint at = ToScreenPoint(event->position());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl zooms x only and Shift zooms y only; both are ignored while the scale is uniform,
    // because a single-axis zoom would break the uniform scale.
    if (!m_uniformScale && (modifiers & Qt::ControlModifier))
        m_transform.ZoomAboutX(at, factor);
    else if (!m_uniformScale && (modifiers & Qt::ShiftModifier))
        m_transform.ZoomAboutY(at, factor);
    else
        m_transform.ZoomAbout(at, factor);
    m_viewSet = true;
    ViewChanged();
    event->accept();
}

void CCadView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // A left or middle press may become a click or a drag; a right press starts a zoom rectangle
    // at the cursor.
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
        m_pressAt = at;
        m_lastDragAt = at;
        m_dragged = false;
    } else if (event->button() == Qt::RightButton) {
        m_zoomRectFrom = at;
        m_zoomRectTo = at;
    }
    event->accept();
}

void CCadView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (m_pressAt && (event->buttons() & (Qt::LeftButton | Qt::MiddleButton))) {
        // Once the cursor has moved more than 3 pixels from the press, the press stays a drag
        // until release. The first pan step is measured from the press point, so a move of 4
        // pixels pans by 4 pixels.
        if (!m_dragged && QLineF(*m_pressAt, at).length() > kClickSlopPixels)
            m_dragged = true;
        if (m_dragged) {
            const QPointF delta = at - *m_lastDragAt;
            m_lastDragAt = at;
            PanByPixels(delta);
        }
    }
    // After the pan: the cursor reads the point now under it.
    m_cursor = ViewToWorld(at);
    emit cursorMoved(ToQPointF(*m_cursor));
    if (m_zoomRectFrom) {
        m_zoomRectTo = at;
        update();
    }
    // While a first measurement point is pending, every move repaints so the preview line follows
    // the cursor.
    if (m_measurement.PendingPoint())
        update();
}

void CCadView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if ((event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) && m_pressAt) {
        // Only an undragged left release picks; a middle click does nothing.
        if (!m_dragged && event->button() == Qt::LeftButton)
            PickAt(at);
        m_pressAt.reset();
        m_lastDragAt.reset();
        m_dragged = false;
    } else if (event->button() == Qt::RightButton && m_zoomRectFrom) {
        const QRectF dragged = QRectF(*m_zoomRectFrom, at).normalized();
        m_zoomRectFrom.reset();
        // The rectangle must be larger than 3 pixels on both sides to count as a zoom; otherwise
        // the repaint just removes it from the view. FromCorners orders the corners, so the y flip
        // between screen and world does not matter.
        if (dragged.width() > kClickSlopPixels && dragged.height() > kClickSlopPixels)
            ZoomToRect(cad::WorldRect::FromCorners(ViewToWorld(dragged.topLeft()),
                                                   ViewToWorld(dragged.bottomRight())));
        else
            update();
    }
    event->accept();
}

void CCadView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A middle double click fits the whole drawing; other double clicks go to QWidget.
    if (event->button() == Qt::MiddleButton) {
        ZoomToFit();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CCadView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (EndRunningCommand())
            event->accept();
        else
            event->ignore();
        return;
    case Qt::Key_Home:
        ZoomToFit();
        event->accept();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // Plus and Minus zoom about the view's centre by one wheel notch.
        ZoomAbout(QPointF(width() / 2.0, height() / 2.0), kWheelZoomPerNotch);
        event->accept();
        return;
    case Qt::Key_Minus:
        ZoomAbout(QPointF(width() / 2.0, height() / 2.0), 1 / kWheelZoomPerNotch);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CCadView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Dropping the cursor removes the measurement preview at the next paint.
    m_cursor.reset();
    emit cursorLeft();
    if (m_measurement.PendingPoint())
        update();
}

void CCadView::ViewChanged()
{
    update();
    emit visibleRectChanged();
}

void CCadView::PickAt(QPointF viewPixel)
{
    // Every click emits the raw, unsnapped point. Only a running measurement takes the snapped
    // point, and distanceMeasured is emitted only when Pick returns a result.
    emit pointPicked(ToQPointF(ViewToWorld(viewPixel)));
    if (!m_measurement.IsRunning())
        return;
    if (const std::optional<cad::MeasuredDistance> measured =
            m_measurement.Pick(SnappedWorldPoint(viewPixel)))
        emit distanceMeasured(ToQPointF(measured->from), ToQPointF(measured->to), measured->distance);
    update();
}

cad::WorldPoint CCadView::SnappedWorldPoint(QPointF viewPixel) const
{
    // Snaps to the nearest vertex within 6 pixels on the screen; otherwise the raw point under the
    // cursor is used.
    if (const std::optional<cad::VertexHit> hit = NearestVertex(viewPixel, kSnapPixels))
        return hit->point;
    return ViewToWorld(viewPixel);
}

const cad::CSpatialIndex& CCadView::Index() const
{
    // Builds lazily from a const method, so the index costs nothing until the first hit test after
    // a change.
    if (!m_index.IsBuiltFor(m_drawing))
        m_index.Build(m_drawing);
    return m_index;
}

void CCadView::PaintMeasurement(QPainter& painter)
{
    if (!m_measurement.IsRunning())
        return;
    std::optional<cad::MeasuredDistance> shown = m_measurement.LastResult();
    // While a point is pending, the preview runs to the cursor, or shows nothing when the cursor
    // is outside the view. Otherwise the last result is shown.
    if (m_measurement.PendingPoint())
        shown = m_cursor ? m_measurement.Preview(*m_cursor) : std::nullopt;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(255, 128, 0);
    painter.setPen(QPen(ink, 1, Qt::DashLine));
    // A 10-pixel cross marks the pending point.
    if (const std::optional<cad::WorldPoint> pending = m_measurement.PendingPoint()) {
        const QPointF at = WorldToView(*pending);
        painter.drawLine(at + QPointF(-5, 0), at + QPointF(5, 0));
        painter.drawLine(at + QPointF(0, -5), at + QPointF(0, 5));
    }
    if (shown) {
        const QPointF from = WorldToView(shown->from);
        const QPointF to = WorldToView(shown->to);
        painter.drawLine(from, to);
        const QString label =
            tr("Distance %1   dX %2   dY %3")
                .arg(FormatLength(shown->distance), FormatLength(shown->dx), FormatLength(shown->dy));
        const QFontMetrics metrics(painter.font());
        QRectF box = metrics.boundingRect(label).adjusted(-4, -2, 4, 2);
        // The label sits 10 pixels below and to the right of the end point, and flips to the left
        // or above near the right or bottom edge.
        box.moveTopLeft(to + QPointF(10, 10));
        // Keep the label inside the view near the right and bottom edges.
        if (box.right() > width())
            box.moveRight(to.x() - 10);
        if (box.bottom() > height())
            box.moveBottom(to.y() - 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 180));
        painter.drawRect(box);
        painter.setPen(ink);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    painter.restore();
}

void CCadView::PaintZoomRectangle(QPainter& painter)
{
    if (!m_zoomRectFrom)
        return;
    painter.save();
    painter.setPen(QPen(QColor(128, 160, 255), 1, Qt::DashLine));
    painter.setBrush(QColor(128, 160, 255, 40));
    painter.drawRect(QRectF(*m_zoomRectFrom, m_zoomRectTo).normalized());
    painter.restore();
}
