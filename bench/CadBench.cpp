// The 2D vector view's frame time at 1920x1080, offscreen: two curves of
// 1,000,000 vertices each, then one path of 1,000,000 line and arc
// vertices, each panned and zoomed through a fixed sequence of frames. The
// 99th percentile of the frame times must stay within 16 ms.
// A plain program; exit status 1 when a figure is over.

#include "cad/CadRenderer.h"
#include "cad/Drawing.h"
#include "cad/ViewTransform.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kFrameLimitMs = 16.0;
constexpr std::size_t kVertices = 1'000'000;

// Commanded and actual position of a gathered move: smooth, with noise and a
// few spikes, one sample a millisecond.
cad::CDrawing TwoCurves()
{
    cad::CDrawing drawing;
    std::mt19937 random(4);
    std::normal_distribution<double> noise(0.0, 0.4);
    std::vector<double> xs(kVertices);
    std::vector<double> commanded(kVertices);
    std::vector<double> actual(kVertices);
    for (std::size_t i = 0; i < kVertices; ++i) {
        xs[i] = static_cast<double>(i);
        commanded[i] = 200 * std::sin(i * 2e-5) + 50 * std::sin(i * 3e-4);
        actual[i] = commanded[i] + noise(random) + (i % 5003 == 0 ? 30.0 : 0.0);
    }
    drawing.SetCurrentLayer(drawing.AddLayer("Layer1", "green"));
    drawing.AddPolyline(xs, commanded);
    drawing.SetCurrentLayer(drawing.AddLayer("Layer2", "red"));
    drawing.AddPolyline(xs, actual);
    return drawing;
}

// A machining path as CAM writes it: rows of short feed moves joined by
// half-circle turns, each row a little different, in one polyline.
cad::CDrawing LinesAndArcs()
{
    cad::CDrawing drawing;
    drawing.SetCurrentLayer(drawing.AddLayer("Path", "yellow"));
    constexpr std::size_t kPerRow = 1000;
    constexpr double kRowPitch = 0.5;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> bulges;
    xs.reserve(kVertices);
    ys.reserve(kVertices);
    bulges.reserve(kVertices);
    for (std::size_t row = 0; xs.size() < kVertices; ++row) {
        const bool rightwards = row % 2 == 0;
        for (std::size_t k = 0; k < kPerRow && xs.size() < kVertices; ++k) {
            const double along = k * 0.4;
            const double x = rightwards ? along : (kPerRow - 1) * 0.4 - along;
            xs.push_back(x);
            ys.push_back(row * kRowPitch + 0.05 * std::sin(x * 0.05 + row * 0.1));
            // Every tenth move is a small arc; the last of a row turns to the next row.
            const bool turn = k + 1 == kPerRow;
            bulges.push_back(turn ? (rightwards ? 1.0 : -1.0) : (k % 10 == 5 ? 0.15 : 0.0));
        }
    }
    drawing.AddPolyline(xs, ys, bulges);
    return drawing;
}

// Fits, zooms in about a point, pans, zooms out and pans again: the frames a
// user makes exploring the drawing.
std::vector<cad::CViewTransform> FrameSequence(const cad::CDrawing& drawing, bool uniform)
{
    std::vector<cad::CViewTransform> frames;
    cad::CViewTransform view(kWidth, kHeight);
    view.FitRect(drawing.Extents(), 0.03, uniform);
    frames.push_back(view);
    const cad::ScreenPoint anchor{kWidth * 0.37, kHeight * 0.55};
    for (int i = 0; i < 50; ++i) {
        view.ZoomAbout(anchor, 1.2);
        frames.push_back(view);
    }
    for (int i = 0; i < 50; ++i) {
        view.PanByPixels(-41, 13);
        frames.push_back(view);
    }
    for (int i = 0; i < 50; ++i) {
        view.ZoomAbout(anchor, 1 / 1.2);
        frames.push_back(view);
    }
    for (int i = 0; i < 50; ++i) {
        view.PanByPixels(29, -7);
        frames.push_back(view);
    }
    return frames;
}

struct Figure
{
    double medianMs;
    double p99Ms;
    double maxMs;
};

Figure MeasureFrames(const cad::CDrawing& drawing, bool uniform)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    CCadRenderer renderer;
    CadRenderOptions options;
    const std::vector<cad::CViewTransform> frames = FrameSequence(drawing, uniform);
    // One untimed pass: first-touch of the arrays and the renderer's buffers.
    for (const cad::CViewTransform& frame : frames) {
        QPainter painter(&image);
        renderer.Render(painter, drawing, frame, options);
    }
    std::vector<double> times;
    for (int pass = 0; pass < 2; ++pass) {
        for (const cad::CViewTransform& frame : frames) {
            QElapsedTimer timer;
            timer.start();
            {
                QPainter painter(&image);
                renderer.Render(painter, drawing, frame, options);
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double fraction) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(fraction * times.size()))];
    };
    return {at(0.5), at(0.99), times.back()};
}

bool Report(const char* what, const Figure& figure)
{
    const bool passed = figure.p99Ms <= kFrameLimitMs;
    std::printf("%-46s p99 %6.2f ms (limit %.0f ms)  median %6.2f ms  max %6.2f ms  %s\n", what, figure.p99Ms,
                kFrameLimitMs, figure.medianMs, figure.maxMs, passed ? "PASS" : "OVER");
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bool passed = Report("two curves of 1,000,000 vertices, pan and zoom", MeasureFrames(TwoCurves(), false));
    passed =
        Report("a path of 1,000,000 line and arc vertices", MeasureFrames(LinesAndArcs(), true)) && passed;
    std::printf("%s\n", passed ? "PASS" : "OVER");
    return passed ? 0 : 1;
}
