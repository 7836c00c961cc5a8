#pragma once

// One drawing: its layers and the polylines and circles on them. Vertices of
// every polyline live in shared flat arrays (x, y, and bulges only for the
// polylines that have arcs), so a drawing of millions of vertices holds three
// arrays and one small record per polyline, never one object per vertex.
// Not thread-safe: build a drawing on one thread, then hand it over by move.
// Vertices with a coordinate that is not finite are dropped; a handle that is
// no longer valid reads as an empty object and changes nothing.

#include "cad/CadTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// A read-only look at one polyline: its vertices and how it is drawn.
struct PolylineView
{
    PolylineHandle handle;
    LayerHandle layer;
    std::span<const double> xs;
    std::span<const double> ys;
    // Empty when the polyline has no arcs; else one bulge per vertex: the arc from
    // vertex i to vertex i + 1 as tan(sweep / 4), positive counter-clockwise.
    std::span<const double> bulges;
    std::optional<CadColour> colour; // the object's own colour; none: the layer's
    LineStyle style = LineStyle::Solid;
    bool closed = false;
    // x never decreases and there are no arcs, so drawing may reduce it per pixel column.
    bool advancesInX = false;
    WorldRect bounds;

    std::size_t VertexCount() const { return xs.size(); }
    WorldPoint Vertex(std::size_t i) const { return {xs[i], ys[i]}; }
    double Bulge(std::size_t i) const { return bulges.empty() ? 0.0 : bulges[i]; }
    // Segments: one per vertex pair, plus the closing one of a closed polyline.
    std::size_t SegmentCount() const;
};

// A read-only look at one circle.
struct CircleView
{
    CircleHandle handle;
    LayerHandle layer;
    WorldPoint centre;
    double radius = 0.0;
    std::optional<CadColour> colour;
};

class CDrawing
{
public:
    // A new drawing has the layer "0" in white, which is also the current layer.
    CDrawing();

    // Layers.
    // Adds a layer; an unknown colour name gives white (UnknownColourName() tells).
    // A name already present gives that layer, now in the new colour.
    LayerHandle AddLayer(std::string_view name, std::string_view colourName);
    std::optional<LayerHandle> FindLayer(std::string_view name) const;
    bool IsValid(LayerHandle layer) const;
    std::size_t LayerCount() const;
    // The layers in the order they were added.
    std::vector<LayerHandle> Layers() const;
    const std::string& LayerName(LayerHandle layer) const;
    CadColour LayerColour(LayerHandle layer) const;
    void SetLayerColour(LayerHandle layer, CadColour colour);
    bool IsLayerVisible(LayerHandle layer) const;
    void SetLayerVisible(LayerHandle layer, bool visible);
    // The layer that objects added from now on go to.
    void SetCurrentLayer(LayerHandle layer);
    LayerHandle CurrentLayer() const;
    // Removes the layer's polylines and circles; other handles stay valid.
    void ClearLayer(LayerHandle layer);
    // The last colour name that AddLayer did not know, empty when all were known.
    const std::string& UnknownColourName() const;

    // Polylines, built one at a time on the current layer.
    // Starts a polyline (ending one still open) and returns it.
    PolylineHandle BeginPolyline();
    // Appends a vertex to the open polyline; bulge describes the arc to the next vertex.
    void AddVertex(double x, double y, double bulge = 0.0);
    // Ends the open polyline; an empty one is kept (and draws nothing).
    void EndPolyline();
    // Adds a whole polyline at once; bulges empty or one per vertex.
    PolylineHandle AddPolyline(std::span<const double> xs, std::span<const double> ys,
                               std::span<const double> bulges = {});
    bool IsValid(PolylineHandle polyline) const;
    PolylineView Polyline(PolylineHandle polyline) const;
    // The live polylines in the order they were added.
    std::vector<PolylineHandle> Polylines() const;
    std::size_t PolylineCount() const;
    std::size_t VertexCount() const;
    void SetClosed(PolylineHandle polyline, bool closed);
    void SetStyle(PolylineHandle polyline, LineStyle style);

    // Circles, on the current layer.
    CircleHandle AddCircle(WorldPoint centre, double radius);
    bool IsValid(CircleHandle circle) const;
    CircleView Circle(CircleHandle circle) const;
    std::vector<CircleHandle> Circles() const;
    std::size_t CircleCount() const;

    // Object colours: an object's own colour wins over its layer's.
    void SetObjectColour(PolylineHandle polyline, CadColour colour);
    void SetObjectColour(CircleHandle circle, CadColour colour);
    void ResetObjectColour(PolylineHandle polyline);
    void ResetObjectColour(CircleHandle circle);
    // The colour an object is drawn in.
    CadColour DrawnColour(PolylineHandle polyline) const;
    CadColour DrawnColour(CircleHandle circle) const;

    // The extents of every object (arcs and circles whole), empty for an empty drawing.
    WorldRect Extents() const;
    WorldRect LayerExtents(LayerHandle layer) const;

    // Removes every object, keeps the layers.
    void RemoveAllObjects();
    // Back to a new drawing: every handle given out so far becomes invalid.
    void Clear();

    // Changes with every change, never repeating across drawings, so that views
    // rebuild what they cached.
    std::uint64_t Revision() const;

private:
    struct LayerRecord
    {
        std::string name;
        CadColour colour;
        bool visible = true;
    };
    struct PolylineRecord
    {
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstBulge = kNoBulges;
        std::uint32_t layer = 0;
        std::optional<CadColour> colour;
        LineStyle style = LineStyle::Solid;
        bool closed = false;
        bool advancesInX = true;
        bool removed = false;
        WorldRect bounds;
    };
    struct CircleRecord
    {
        WorldPoint centre;
        double radius = 0.0;
        std::uint32_t layer = 0;
        std::optional<CadColour> colour;
        bool removed = false;
    };
    static constexpr std::size_t kNoBulges = static_cast<std::size_t>(-1);

    const PolylineRecord* Find(PolylineHandle polyline) const;
    PolylineRecord* Find(PolylineHandle polyline);
    const CircleRecord* Find(CircleHandle circle) const;
    CircleRecord* Find(CircleHandle circle);
    const LayerRecord* Find(LayerHandle layer) const;
    LayerRecord* Find(LayerHandle layer);
    PolylineView ViewOf(std::uint32_t index) const;
    void UpdateBounds(PolylineRecord& record) const;
    void CompactVertices();
    void ForgetObjects();
    void Changed();

    std::uint32_t m_layerGeneration = 1;
    std::uint32_t m_objectGeneration = 1;
    std::uint64_t m_revision = 0;
    std::vector<double> m_xs;
    std::vector<double> m_ys;
    std::vector<double> m_bulges;
    std::vector<LayerRecord> m_layers;
    std::vector<PolylineRecord> m_polylines;
    std::vector<CircleRecord> m_circles;
    std::uint32_t m_currentLayer = 0;
    std::optional<std::uint32_t> m_openPolyline;
    std::size_t m_livePolylines = 0;
    std::size_t m_liveCircles = 0;
    std::string m_unknownColourName;
};

} // namespace cad
