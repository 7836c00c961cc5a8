/*
 * Holds a drawing's layers, polylines and circles. The vertices of every polyline sit in shared x
 * and y arrays, plus a bulge array only for polylines with a nonzero bulge, and each record keeps
 * its first index and count. Records are marked removed rather than erased, so indices stay
 * stable. Handles pair a generation with an index, and Find rejects handles that are stale, out of
 * range or removed. Every mutation calls Changed for a fresh revision. Polylines are built with
 * BeginPolyline, AddVertex and EndPolyline, and AddPolyline runs all three.
 */
#include "cad/Drawing.h"

#include "cad/BulgeArc.h"
#include "cad/NamedColours.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace cad {
namespace {

constexpr CadColour kWhite{255, 255, 255};
// LayerName returns this by reference for a stale handle, so it must be a long-lived object.
const std::string kNoName;

bool IsFinitePoint(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// Revisions are unique across drawings, so that a cache built for one drawing
// never passes for another that replaced it at the same address.
std::atomic<std::uint64_t> g_lastRevision{0};

} // namespace

// A closed polyline has one segment per vertex because the last vertex joins the first; an open
// one has one fewer. For example, 4 vertices give 4 segments closed and 3 open, while 0 or 1
// vertex gives none.
std::size_t PolylineView::SegmentCount() const
{
    if (xs.size() < 2)
        return 0;
    return closed ? xs.size() : xs.size() - 1;
}

// Layer "0" always exists at index 0. Calling Changed gives a new drawing a revision that no other
// drawing has.
CDrawing::CDrawing()
{
    m_layers.push_back({"0", kWhite, true});
    Changed();
}

// Layers.

LayerHandle CDrawing::AddLayer(std::string_view name, std::string_view colourName)
{
    // An unrecognised colour name is remembered (only the latest one) and the layer falls back to
    // white.
    const std::optional<CadColour> colour = ColourFromName(colourName);
    if (!colour)
        m_unknownColourName = std::string(colourName);
    // A name that already exists is not duplicated: that layer is recoloured and its existing
    // handle is returned.
    if (const std::optional<LayerHandle> existing = FindLayer(name)) {
        m_layers[existing->index].colour = colour.value_or(kWhite);
        Changed();
        return *existing;
    }
    m_layers.push_back({std::string(name), colour.value_or(kWhite), true});
    Changed();
    return {m_layerGeneration, static_cast<std::uint32_t>(m_layers.size() - 1)};
}

std::optional<LayerHandle> CDrawing::FindLayer(std::string_view name) const
{
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].name == name)
            return LayerHandle{m_layerGeneration, static_cast<std::uint32_t>(i)};
    }
    return std::nullopt;
}

bool CDrawing::IsValid(LayerHandle layer) const
{
    return Find(layer) != nullptr;
}

std::size_t CDrawing::LayerCount() const
{
    return m_layers.size();
}

std::vector<LayerHandle> CDrawing::Layers() const
{
    std::vector<LayerHandle> layers;
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        layers.push_back({m_layerGeneration, static_cast<std::uint32_t>(i)});
    return layers;
}

const std::string& CDrawing::LayerName(LayerHandle layer) const
{
    const LayerRecord* record = Find(layer);
    return record ? record->name : kNoName;
}

CadColour CDrawing::LayerColour(LayerHandle layer) const
{
    const LayerRecord* record = Find(layer);
    return record ? record->colour : kWhite;
}

void CDrawing::SetLayerColour(LayerHandle layer, CadColour colour)
{
    if (LayerRecord* record = Find(layer)) {
        record->colour = colour;
        Changed();
    }
}

bool CDrawing::IsLayerVisible(LayerHandle layer) const
{
    const LayerRecord* record = Find(layer);
    return record && record->visible;
}

void CDrawing::SetLayerVisible(LayerHandle layer, bool visible)
{
    if (LayerRecord* record = Find(layer)) {
        record->visible = visible;
        Changed();
    }
}

void CDrawing::SetCurrentLayer(LayerHandle layer)
{
    // A stale handle is ignored. Only the index is stored; CurrentLayer attaches the generation
    // when it is read.
    if (Find(layer))
        m_currentLayer = layer.index;
}

LayerHandle CDrawing::CurrentLayer() const
{
    return {m_layerGeneration, m_currentLayer};
}

void CDrawing::ClearLayer(LayerHandle layer)
{
    if (!Find(layer))
        return;
    // When the open polyline is on this layer it stops being open, so a later AddVertex starts a
    // new polyline instead of appending to a removed record.
    if (m_openPolyline && m_polylines[*m_openPolyline].layer == layer.index)
        m_openPolyline.reset();
    for (PolylineRecord& record : m_polylines) {
        if (!record.removed && record.layer == layer.index) {
            record.removed = true;
            --m_livePolylines;
        }
    }
    for (CircleRecord& record : m_circles) {
        if (!record.removed && record.layer == layer.index) {
            record.removed = true;
            --m_liveCircles;
        }
    }
    // When nothing live remains, ForgetObjects drops every record and invalidates all object
    // handles. Otherwise the removed polylines' vertices are squeezed out while the surviving
    // handles stay valid.
    if (m_livePolylines == 0 && m_liveCircles == 0)
        ForgetObjects();
    else
        CompactVertices();
    Changed();
}

const std::string& CDrawing::UnknownColourName() const
{
    return m_unknownColourName;
}

// Polylines.

namespace {

void ReserveVertices(std::vector<double>& values, std::size_t more)
{
    // Capacity at least doubles. For example, with size 1000, capacity 1000 and 10 more, it
    // reserves 2000 rather than 1010.
    const std::size_t needed = values.size() + more;
    if (needed > values.capacity())
        values.reserve(std::max(needed, values.capacity() * 2));
}

} // namespace

PolylineHandle CDrawing::BeginPolyline()
{
    // Ending any open polyline first keeps at most one open. The new polyline starts at the end of
    // the shared arrays, so the open polyline's vertices are always the last ones.
    EndPolyline();
    PolylineRecord record;
    record.firstVertex = m_xs.size();
    record.layer = m_currentLayer;
    m_polylines.push_back(record);
    ++m_livePolylines;
    m_openPolyline = static_cast<std::uint32_t>(m_polylines.size() - 1);
    Changed();
    return {m_objectGeneration, *m_openPolyline};
}

void CDrawing::AddVertex(double x, double y, double bulge)
{
    // A vertex with non-finite coordinates is dropped silently, and a non-finite bulge is treated
    // as a straight segment.
    if (!IsFinitePoint(x, y))
        return;
    if (!std::isfinite(bulge))
        bulge = 0.0;
    if (!m_openPolyline)
        BeginPolyline();
    PolylineRecord& record = m_polylines[*m_openPolyline];
    const std::size_t count = record.vertexCount;
    // The bulge array is created lazily. On the first nonzero bulge, zeros are back-filled for the
    // vertices already added so the bulges line up with the vertices. For example, a bulge of 0.5
    // on the third vertex inserts two zeros, then 0.5 is pushed below.
    if (bulge != 0.0 && record.firstBulge == kNoBulges) {
        record.firstBulge = m_bulges.size();
        m_bulges.insert(m_bulges.end(), count, 0.0);
    }
    if (count > 0) {
        // The back of the arrays is this polyline's previous vertex because the open polyline is
        // stored last. A vertex's bulge describes the arc to the next vertex, so that arc's
        // extents are only added once the next vertex arrives.
        const WorldPoint previous{m_xs.back(), m_ys.back()};
        const double previousBulge = record.firstBulge == kNoBulges ? 0.0 : m_bulges.back();
        if (previousBulge != 0.0)
            record.bounds.Include(ArcExtents(previous, {x, y}, previousBulge));
        // advancesInX stays true only while x never decreases and no bulge appears.
        if (x < previous.x)
            record.advancesInX = false;
    }
    if (bulge != 0.0)
        record.advancesInX = false;
    m_xs.push_back(x);
    m_ys.push_back(y);
    if (record.firstBulge != kNoBulges)
        m_bulges.push_back(bulge);
    record.bounds.Include(WorldPoint{x, y});
    ++record.vertexCount;
    Changed();
}

void CDrawing::EndPolyline()
{
    if (!m_openPolyline)
        return;
    PolylineRecord& record = m_polylines[*m_openPolyline];
    m_openPolyline.reset();
    // AddVertex never sees the closing arc from the last vertex back to the first, so closed
    // polylines recompute their bounds in full.
    if (record.closed)
        UpdateBounds(record);
    Changed();
}

PolylineHandle CDrawing::AddPolyline(std::span<const double> xs, std::span<const double> ys,
                                     std::span<const double> bulges)
{
    const PolylineHandle handle = BeginPolyline();
    // With spans of unequal length the extra entries are ignored. Bulges are used only when there
    // is one per vertex; otherwise every segment is straight.
    const std::size_t count = std::min(xs.size(), ys.size());
    const bool withBulges = bulges.size() >= count;
    // Grow geometrically: an exact reserve per polyline reallocates the shared
    // arrays on every call, quadratic over many polylines.
    ReserveVertices(m_xs, count);
    ReserveVertices(m_ys, count);
    for (std::size_t i = 0; i < count; ++i)
        AddVertex(xs[i], ys[i], withBulges ? bulges[i] : 0.0);
    EndPolyline();
    return handle;
}

bool CDrawing::IsValid(PolylineHandle polyline) const
{
    return Find(polyline) != nullptr;
}

PolylineView CDrawing::Polyline(PolylineHandle polyline) const
{
    // A stale or removed handle gives an empty view.
    if (!Find(polyline))
        return {};
    return ViewOf(polyline.index);
}

PolylineView CDrawing::ViewOf(std::uint32_t index) const
{
    const PolylineRecord& record = m_polylines[index];
    PolylineView view;
    view.handle = {m_objectGeneration, index};
    view.layer = {m_layerGeneration, record.layer};
    // These spans point into the shared vectors, so adding vertices or clearing a layer can
    // reallocate or move the data under them.
    view.xs = std::span<const double>(m_xs).subspan(record.firstVertex, record.vertexCount);
    view.ys = std::span<const double>(m_ys).subspan(record.firstVertex, record.vertexCount);
    if (record.firstBulge != kNoBulges)
        view.bulges = std::span<const double>(m_bulges).subspan(record.firstBulge, record.vertexCount);
    view.colour = record.colour;
    view.style = record.style;
    view.closed = record.closed;
    // Closing a polyline or leaving it empty withdraws the advancesInX flag.
    view.advancesInX = record.advancesInX && !record.closed && record.vertexCount > 0;
    view.bounds = record.bounds;
    return view;
}

std::vector<PolylineHandle> CDrawing::Polylines() const
{
    std::vector<PolylineHandle> handles;
    handles.reserve(m_livePolylines);
    for (std::size_t i = 0; i < m_polylines.size(); ++i) {
        if (!m_polylines[i].removed)
            handles.push_back({m_objectGeneration, static_cast<std::uint32_t>(i)});
    }
    return handles;
}

std::size_t CDrawing::PolylineCount() const
{
    return m_livePolylines;
}

std::size_t CDrawing::VertexCount() const
{
    return m_xs.size();
}

void CDrawing::SetClosed(PolylineHandle polyline, bool closed)
{
    if (PolylineRecord* record = Find(polyline)) {
        record->closed = closed;
        // Closing or reopening adds or drops the closing arc, so the bounds are rebuilt.
        UpdateBounds(*record);
        Changed();
    }
}

void CDrawing::SetStyle(PolylineHandle polyline, LineStyle style)
{
    if (PolylineRecord* record = Find(polyline)) {
        record->style = style;
        Changed();
    }
}

// Circles.

CircleHandle CDrawing::AddCircle(WorldPoint centre, double radius)
{
    CircleRecord record;
    record.centre = centre;
    // A negative radius is taken as its magnitude, and a non-finite radius becomes zero.
    record.radius = std::isfinite(radius) ? std::abs(radius) : 0.0;
    record.layer = m_currentLayer;
    // A non-finite centre still gets a record and a handle, but Find rejects that handle and the
    // circle is not counted as live.
    if (!IsFinitePoint(centre.x, centre.y)) {
        record.centre = {};
        record.removed = true; // keeps the handle well-defined but never drawn
    } else {
        ++m_liveCircles;
    }
    m_circles.push_back(record);
    Changed();
    return {m_objectGeneration, static_cast<std::uint32_t>(m_circles.size() - 1)};
}

bool CDrawing::IsValid(CircleHandle circle) const
{
    return Find(circle) != nullptr;
}

CircleView CDrawing::Circle(CircleHandle circle) const
{
    const CircleRecord* record = Find(circle);
    if (!record)
        return {};
    return {circle, {m_layerGeneration, record->layer}, record->centre, record->radius, record->colour};
}

std::vector<CircleHandle> CDrawing::Circles() const
{
    std::vector<CircleHandle> handles;
    handles.reserve(m_liveCircles);
    for (std::size_t i = 0; i < m_circles.size(); ++i) {
        if (!m_circles[i].removed)
            handles.push_back({m_objectGeneration, static_cast<std::uint32_t>(i)});
    }
    return handles;
}

std::size_t CDrawing::CircleCount() const
{
    return m_liveCircles;
}

// Object colours.

void CDrawing::SetObjectColour(PolylineHandle polyline, CadColour colour)
{
    if (PolylineRecord* record = Find(polyline)) {
        record->colour = colour;
        Changed();
    }
}

void CDrawing::SetObjectColour(CircleHandle circle, CadColour colour)
{
    if (CircleRecord* record = Find(circle)) {
        record->colour = colour;
        Changed();
    }
}

void CDrawing::ResetObjectColour(PolylineHandle polyline)
{
    if (PolylineRecord* record = Find(polyline)) {
        record->colour.reset();
        Changed();
    }
}

void CDrawing::ResetObjectColour(CircleHandle circle)
{
    if (CircleRecord* record = Find(circle)) {
        record->colour.reset();
        Changed();
    }
}

CadColour CDrawing::DrawnColour(PolylineHandle polyline) const
{
    const PolylineRecord* record = Find(polyline);
    if (!record)
        return kWhite;
    // An object's own colour overrides its layer's colour; ResetObjectColour brings back the layer
    // colour.
    return record->colour.value_or(m_layers[record->layer].colour);
}

CadColour CDrawing::DrawnColour(CircleHandle circle) const
{
    const CircleRecord* record = Find(circle);
    if (!record)
        return kWhite;
    return record->colour.value_or(m_layers[record->layer].colour);
}

// Extents.

WorldRect CDrawing::Extents() const
{
    // Only live records count, and a circle contributes its bounding square.
    WorldRect extents;
    for (const PolylineRecord& record : m_polylines) {
        if (!record.removed)
            extents.Include(record.bounds);
    }
    for (const CircleRecord& record : m_circles) {
        if (!record.removed)
            extents.Include(WorldRect{record.centre.x - record.radius, record.centre.y - record.radius,
                                      record.centre.x + record.radius, record.centre.y + record.radius});
    }
    return extents;
}

WorldRect CDrawing::LayerExtents(LayerHandle layer) const
{
    WorldRect extents;
    // A stale layer handle gives a default rectangle.
    if (!Find(layer))
        return extents;
    for (const PolylineRecord& record : m_polylines) {
        if (!record.removed && record.layer == layer.index)
            extents.Include(record.bounds);
    }
    for (const CircleRecord& record : m_circles) {
        if (!record.removed && record.layer == layer.index)
            extents.Include(WorldRect{record.centre.x - record.radius, record.centre.y - record.radius,
                                      record.centre.x + record.radius, record.centre.y + record.radius});
    }
    return extents;
}

void CDrawing::RemoveAllObjects()
{
    // Layers are kept here, unlike in Clear.
    ForgetObjects();
    Changed();
}

void CDrawing::Clear()
{
    ForgetObjects();
    // Bumping the generation makes every old layer handle stale, including a handle to the old
    // index 0, which the new layer "0" reuses.
    ++m_layerGeneration;
    m_layers.assign(1, LayerRecord{"0", kWhite, true});
    m_currentLayer = 0;
    m_unknownColourName.clear();
    Changed();
}

std::uint64_t CDrawing::Revision() const
{
    return m_revision;
}

void CDrawing::Changed()
{
    // fetch_add returns the earlier value, so adding 1 gives this drawing's new revision, and the
    // first one handed out is 1. Relaxed ordering is enough because only uniqueness is needed.
    m_revision = g_lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Records.

const CDrawing::PolylineRecord* CDrawing::Find(PolylineHandle polyline) const
{
    // A handle resolves only when its generation matches, its index is in range and the record is
    // not removed.
    if (polyline.generation != m_objectGeneration || polyline.index >= m_polylines.size())
        return nullptr;
    const PolylineRecord& record = m_polylines[polyline.index];
    return record.removed ? nullptr : &record;
}

CDrawing::PolylineRecord* CDrawing::Find(PolylineHandle polyline)
{
    // The non-const overload reuses the const lookup; the const_cast only strips constness that
    // this non-const call added.
    return const_cast<PolylineRecord*>(std::as_const(*this).Find(polyline));
}

const CDrawing::CircleRecord* CDrawing::Find(CircleHandle circle) const
{
    if (circle.generation != m_objectGeneration || circle.index >= m_circles.size())
        return nullptr;
    const CircleRecord& record = m_circles[circle.index];
    return record.removed ? nullptr : &record;
}

CDrawing::CircleRecord* CDrawing::Find(CircleHandle circle)
{
    return const_cast<CircleRecord*>(std::as_const(*this).Find(circle));
}

const CDrawing::LayerRecord* CDrawing::Find(LayerHandle layer) const
{
    if (layer.generation != m_layerGeneration || layer.index >= m_layers.size())
        return nullptr;
    // Layers are never removed one by one, so only the generation and range are checked.
    return &m_layers[layer.index];
}

CDrawing::LayerRecord* CDrawing::Find(LayerHandle layer)
{
    return const_cast<LayerRecord*>(std::as_const(*this).Find(layer));
}

void CDrawing::UpdateBounds(PolylineRecord& record) const
{
    // Bounds are rebuilt from scratch out of vertices and arcs. The arc from the last vertex to
    // the first counts only when the polyline is closed with at least two vertices. For example,
    // with 3 vertices closed, i = 2 wraps to vertex 0.
    record.bounds = {};
    const std::size_t n = record.vertexCount;
    const auto vertex = [&](std::size_t i) {
        return WorldPoint{m_xs[record.firstVertex + i], m_ys[record.firstVertex + i]};
    };
    const auto bulge = [&](std::size_t i) {
        return record.firstBulge == kNoBulges ? 0.0 : m_bulges[record.firstBulge + i];
    };
    for (std::size_t i = 0; i < n; ++i) {
        record.bounds.Include(vertex(i));
        const bool hasNext = i + 1 < n || (record.closed && n > 1);
        if (hasNext && bulge(i) != 0.0)
            record.bounds.Include(ArcExtents(vertex(i), vertex((i + 1) % n), bulge(i)));
    }
}

// Moves the vertices of live polylines together, in order, so that the arrays
// hold no holes after a layer was cleared; the open polyline stays last.
void CDrawing::CompactVertices()
{
    // Live records are visited in storage order, so each polyline moves to the front-most free
    // slot and keeps its order. A destination is never after its source. Bulges are packed the
    // same way for the polylines that have them.
    std::size_t vertexTo = 0;
    std::size_t bulgeTo = 0;
    for (PolylineRecord& record : m_polylines) {
        if (record.removed)
            continue;
        std::copy_n(m_xs.begin() + record.firstVertex, record.vertexCount, m_xs.begin() + vertexTo);
        std::copy_n(m_ys.begin() + record.firstVertex, record.vertexCount, m_ys.begin() + vertexTo);
        record.firstVertex = vertexTo;
        vertexTo += record.vertexCount;
        if (record.firstBulge != kNoBulges) {
            std::copy_n(m_bulges.begin() + record.firstBulge, record.vertexCount, m_bulges.begin() + bulgeTo);
            record.firstBulge = bulgeTo;
            bulgeTo += record.vertexCount;
        }
    }
    m_xs.resize(vertexTo);
    m_ys.resize(vertexTo);
    m_bulges.resize(bulgeTo);
}

void CDrawing::ForgetObjects()
{
    // The new generation makes every polyline and circle handle stale; layers and the current
    // layer are untouched.
    ++m_objectGeneration;
    m_xs.clear();
    m_ys.clear();
    m_bulges.clear();
    m_polylines.clear();
    m_circles.clear();
    m_openPolyline.reset();
    m_livePolylines = 0;
    m_liveCircles = 0;
}

} // namespace cad
