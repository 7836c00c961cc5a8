// The grids of a correction table, their extremes and shift, and where the
// drawing puts their markers with "Fill full" on and off.

#include "galvo/CaliGrid.h"
#include "galvo/CaliPlot.h"
#include "galvo/CaliTableParser.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Two columns and two rows: X0 100, Y0 200, step 50; x values 1..4, y 5..8.
constexpr const char* kSquare = "T:D2,1,2,2,100,200,50,0\n1,2\n3,4\n5,6\n7,8\n";

std::unique_ptr<CaliTables> Read(const std::string& text)
{
    auto tables = std::make_unique<CaliTables>();
    ParseCaliTables(text, *tables);
    BuildCaliGrids(*tables);
    return tables;
}

std::vector<std::pair<double, double>> Points(const std::array<CaliPoint, CaliTable::kMaxPoints>& points,
                                              int count)
{
    std::vector<std::pair<double, double>> out;
    for (int p = 0; p < count; ++p)
        out.emplace_back(points[static_cast<std::size_t>(p)].x, points[static_cast<std::size_t>(p)].y);
    return out;
}

TEST(CaliGridTest, GridsExtremesAndShiftOfATable)
{
    const auto tables = Read(kSquare);
    const CaliTable& table = (*tables)[0];
    // Before the shift the table grid ran from (97, -258) to (148, -205).
    EXPECT_EQ(table.minX, 97);
    EXPECT_EQ(table.maxX, 148);
    EXPECT_EQ(table.minY, -258);
    EXPECT_EQ(table.maxY, -205);
    using P = std::pair<double, double>;
    EXPECT_THAT(Points(table.table, 4), ElementsAre(P{2, 53}, P{51, 52}, P{0, 1}, P{49, 0}));
    EXPECT_THAT(Points(table.nominal, 4), ElementsAre(P{3, 58}, P{53, 58}, P{3, 8}, P{53, 8}));
}

TEST(CaliGridTest, ExtremesAreTruncatedTowardZeroAndHeldInRange)
{
    EXPECT_EQ(TruncateToInt32(12.7), 12);
    EXPECT_EQ(TruncateToInt32(-12.7), -12);
    EXPECT_EQ(TruncateToInt32(1e12), 2147483647);
    EXPECT_EQ(TruncateToInt32(-1e12), -2147483647 - 1);
    // Origins and values at the ends of the 32-bit range do not overflow.
    const auto tables =
        Read("T:D2,1,2,1,-2147483648,-2147483648,2147483647,0\n2147483647\n-2147483648\n0,0\n");
    EXPECT_EQ((*tables)[0].maxX, 2147483647);
}

CaliPlotPlan Plan(const CaliTables& tables, int number, bool fillFull, int width, int height)
{
    return PlanCaliPlot(tables, number, fillFull, width, height);
}

TEST(CaliPlotTest, OnlyTablesOfTheSelectedNumberAreDrawnInSlotOrder)
{
    const auto tables = Read("T:D2,3,2,1,0,0,10,0\n1\n2\n3,4\n"
                             "T:D2,5,2,1,0,0,10,0\n1\n2\n3,4\n"
                             "T:D2,3,2,1,0,0,10,0\n9\n9\n9,9\n");
    EXPECT_THAT(Plan(*tables, 1, true, 300, 200).tables, IsEmpty()) << "no table 1: the frame stays black";
    const CaliPlotPlan three = Plan(*tables, 3, true, 300, 200);
    ASSERT_THAT(three.tables, SizeIs(2)) << "two tables numbered 3 are drawn one over the other";
    EXPECT_EQ(three.tables[0].slot, 0);
    EXPECT_EQ(three.tables[1].slot, 2);
    EXPECT_THAT(three.tables[0].table, SizeIs(2));
    EXPECT_THAT(Plan(*tables, 0, true, 300, 200).tables, IsEmpty()) << "empty slots never match";
}

TEST(CaliPlotTest, FillFullStretchesTheTableGridOverThePlotRectangle)
{
    const auto tables = Read(kSquare);
    // Plot rectangle 200 x 100 at (10, 10).
    const CaliPlotPlan plan = Plan(*tables, 1, true, 220, 120);
    ASSERT_THAT(plan.tables, SizeIs(1));
    const auto& markers = plan.tables[0].table;
    const auto [left, right] = std::minmax_element(
        markers.begin(), markers.end(), [](const CaliMarker& a, const CaliMarker& b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(
        markers.begin(), markers.end(), [](const CaliMarker& a, const CaliMarker& b) { return a.y < b.y; });
    EXPECT_EQ(left->x, 10);
    EXPECT_EQ(right->x, 210);
    EXPECT_EQ(top->y, 10);
    EXPECT_EQ(bottom->y, 110);
    EXPECT_DOUBLE_EQ(plan.tables[0].scaleX, 51.0 / 200);
    // The nominal grid uses the same scale: (3, 58) lands left of and above the table grid's box.
    EXPECT_THAT(plan.tables[0].nominal[0], FieldsAre(21, 10 + 100 - 109));
}

TEST(CaliPlotTest, WithoutFillFullASpanOf10000FillsAbout88PixelsOf580)
{
    // Two points 10000 apart in x (value lines without commas hold one value).
    const auto tables = Read("T:D2,1,2,1,0,0,10000,0\n0\n0\n0,0\n");
    const CaliPlotPlan plan = Plan(*tables, 1, false, 600, 400);
    ASSERT_THAT(plan.tables, SizeIs(1));
    const auto& markers = plan.tables[0].table;
    ASSERT_THAT(markers, SizeIs(2));
    EXPECT_NEAR(markers[1].x - markers[0].x, 10000.0 * 580 / 65535, 1.0);
    // Centred on its middle point (index 1 of 2), half a plot rectangle in.
    EXPECT_EQ(markers[1].x, 10 + 290);
    EXPECT_EQ(markers[1].y, 10 + 190);
}

TEST(CaliPlotTest, AZeroSpanIsDrawnThroughTheMiddle)
{
    // All y equal: with "Fill full" the rows sit on the middle line.
    const auto tables = Read("T:D2,1,2,1,0,0,100,0\n0\n0\n0,0\n");
    const CaliPlotPlan plan = Plan(*tables, 1, true, 220, 120);
    ASSERT_THAT(plan.tables, SizeIs(1));
    for (const CaliMarker& marker : plan.tables[0].table)
        EXPECT_EQ(marker.y, 10 + 50);
    EXPECT_EQ(plan.tables[0].table[0].x, 10);
    EXPECT_EQ(plan.tables[0].table[1].x, 210);
}

TEST(CaliPlotTest, AFrameTooSmallForThePlotRectangleDrawsNoMarker)
{
    const auto tables = Read(kSquare);
    EXPECT_THAT(Plan(*tables, 1, true, 20, 200).tables, IsEmpty());
    EXPECT_THAT(Plan(*tables, 1, false, 0, 0).tables, IsEmpty());
}

} // namespace
