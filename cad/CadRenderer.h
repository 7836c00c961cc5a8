#pragma once

// Paints a drawing as one view sees it into any QPainter: visible layers,
// object colours and line styles, level of detail, direction arrows, the
// highlighted polyline or vertex range. Keeps its scratch buffers between
// frames so that a frame allocates nothing once warm.

#include "cad/Drawing.h"
#include "cad/LevelOfDetail.h"
#include "cad/PathLevels.h"
#include "cad/ViewTransform.h"

#include <QColor>
#include <QLine>
#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class QPainter;

// A polyline or part of one drawn over everything else.
struct CadHighlight
{
    cad::PolylineHandle polyline;
    // Vertices [firstVertex, lastVertex] with the segments between them;
    // none: the whole polyline.
    std::optional<std::size_t> firstVertex;
    std::optional<std::size_t> lastVertex;
};

struct CadRenderOptions
{
    QColor background{Qt::black};
    bool directionArrows = false;
    // Off: curves that advance along x draw every vertex (the reference for the
    // reduction, which paints the same pixels).
    bool levelOfDetail = true;
    // Off: every polyline is its own draw call (the reference for the batching,
    // which paints the same pixels). Solid polylines of one colour are drawn
    // together at the end of the polylines, so across colours the later colour
    // wins where they cross; polylines with direction arrows are never batched.
    bool batchLines = true;
    std::optional<CadHighlight> highlight;
    QColor highlightColour{255, 255, 0};
    int highlightWidth = 3;
    // From this many visible vertices on, half of the polylines are projected
    // on a worker thread while the rendering thread projects the other half.
    std::size_t parallelFromVertices = 200000;
};

class CCadRenderer
{
public:
    // Fills the view's rectangle with the background and draws the geometry.
    void Render(QPainter& painter, const cad::CDrawing& drawing, const cad::CViewTransform& view,
                const CadRenderOptions& options);

    // Vertices handed to the painter in the last render (level of detail at work).
    std::size_t LastPaintedVertexCount() const { return m_paintedVertices; }

private:
    struct ProjectionJob
    {
        cad::PolylineView polyline;
        // The coarser level drawn instead of a long path, or the path itself.
        cad::PolylineView source;
        std::span<const cad::WorldRect> chunkBounds;
        std::span<const cad::BlockExtremes> blocks;
    };

    void DrawPolyline(QPainter& painter, const cad::PolylineView& polyline, const cad::CViewTransform& view,
                      const CadRenderOptions& options, const QColor& colour);
    ProjectionJob JobFor(const cad::CDrawing& drawing, const cad::PolylineView& polyline,
                         const cad::CViewTransform& view, bool levelOfDetail);
    static void Project(const ProjectionJob& job, const cad::CViewTransform& view, bool levelOfDetail,
                        std::vector<cad::PixelPoint>& out);
    void ProjectPolyline(const cad::CDrawing& drawing, const cad::PolylineView& polyline,
                         const cad::CViewTransform& view, bool levelOfDetail);
    void ProjectInParallel(const cad::CDrawing& drawing, const cad::CViewTransform& view, bool levelOfDetail,
                           std::size_t visibleVertices);
    cad::CPathLevels* LevelsOf(const cad::CDrawing& drawing, const cad::PolylineView& path);
    std::span<const cad::BlockExtremes> BlocksOf(const cad::CDrawing& drawing,
                                                 const cad::PolylineView& curve);
    void ForgetOlderRevision(const cad::CDrawing& drawing);
    void DrawCircle(QPainter& painter, const cad::CircleView& circle, const cad::CViewTransform& view,
                    const QColor& colour);
    void DrawHighlight(QPainter& painter, const cad::CDrawing& drawing, const cad::CViewTransform& view,
                       const CadRenderOptions& options);
    void DrawDirectionArrows(QPainter& painter, const cad::CViewTransform& view, const QColor& colour);
    void PaintPixels(QPainter& painter);
    void PaintSolid(QPainter& painter, const cad::CViewTransform& view, const QColor& colour);
    static bool ProjectTinyPolyline(const cad::PolylineView& polyline, const cad::CViewTransform& view,
                                    std::vector<cad::PixelPoint>& out);
    bool BatchPixels(const QColor& colour, const cad::CViewTransform& view);
    void BatchPoint(std::size_t batch, cad::PixelPoint pixel, const cad::CViewTransform& view);
    void PaintBatches(QPainter& painter, const cad::CViewTransform& view);

    // The vertices and the segments that skip a pixel of the solid paths of
    // one colour, drawn with one call each per frame.
    struct LineBatch
    {
        QRgb colour = 0;
        std::vector<QLine> lines;
        std::vector<QPoint> points;
    };

    std::vector<cad::PixelPoint> m_pixels;
    // The visible polylines of this frame and, when projected in parallel,
    // their jobs and pixels in the same order.
    std::vector<cad::PolylineHandle> m_visible;
    std::vector<ProjectionJob> m_jobs;
    std::vector<std::vector<cad::PixelPoint>> m_projected;
    std::vector<cad::ScreenPoint> m_screen;
    std::vector<QPoint> m_points;
    std::vector<QLine> m_lines;
    std::vector<LineBatch> m_batches;
    // Per pixel of the view, the batch (index + 1) that last took it as a point:
    // most segments of a dense drawing join neighbouring pixels, and each
    // pixel is handed to the painter once per colour instead of once per segment.
    std::vector<std::uint16_t> m_pointTaken;
    std::size_t m_paintedVertices = 0;
    int m_arrowsThisFrame = 0;
    // The coarser levels of long paths and the block extremes of long curves,
    // for the drawing revision they were made from.
    std::uint64_t m_cachedRevision = 0;
    std::unordered_map<std::uint32_t, std::unique_ptr<cad::CPathLevels>> m_pathLevels;
    std::unordered_map<std::uint32_t, std::vector<cad::BlockExtremes>> m_blocks;
};
