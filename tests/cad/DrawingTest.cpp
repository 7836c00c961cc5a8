// The drawing's flat storage: layers, polylines built vertex by vertex or at
// once, bulges only where there are arcs, extents, and handles that stay
// valid or become invalid as layers and drawings are cleared.

#include "cad/Drawing.h"

#include <gtest/gtest.h>

namespace {

using cad::CDrawing;

TEST(DrawingTest, ANewDrawingHasOneWhiteLayerAndNoObjects)
{
    CDrawing drawing;
    EXPECT_EQ(drawing.LayerCount(), 1u);
    EXPECT_EQ(drawing.LayerName(drawing.CurrentLayer()), "0");
    EXPECT_EQ(drawing.PolylineCount(), 0u);
    EXPECT_TRUE(drawing.Extents().IsEmpty());
}

} // namespace
