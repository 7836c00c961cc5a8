// The transcript grows without limit while the system runs: with 100,000
// lines the terminal must still take a command and show it within a frame.
// The bounds are generous so that a loaded machine passes; the figures are
// printed for comparison.

#include "app/ui/ListColorBox.h"
#include "terminal/CmdDialog.h"
#include "tests/terminal/TerminalTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kTranscriptLines = 100'000;
constexpr double kFrameBoundMs = 50.0; // one frame is ~16 ms; slack for a busy 2-core machine

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Offline, every command returns at once with an empty reply: the time is the
// terminal's own.
class TerminalPerformanceTest : public ScriptedLinkTest
{
protected:
    void SetUp() override
    {
        link.SetOffline();
        dialog = std::make_unique<CCmdDialog>(link, nullptr, config.Path());
        dialog->resize(480, 360);
        dialog->show();
        QCoreApplication::processEvents();
    }

    void Send(const QString& command)
    {
        dialog->Entry()->setText(command);
        dialog->SendEntry();
    }

    // One more command on screen: sent, appended, scrolled to the end and painted.
    double TimeOneCommand(int index)
    {
        QElapsedTimer timer;
        timer.start();
        Send(QString("#%1j+").arg(index % 8 + 1));
        dialog->Transcript()->viewport()->repaint();
        return Milliseconds(timer);
    }

    TemporaryConfig config;
    std::unique_ptr<CCmdDialog> dialog;
};

TEST_F(TerminalPerformanceTest, OneMoreCommandShowsWithinAFrameWith100000LinesPresent)
{
    QElapsedTimer filling;
    filling.start();
    for (int i = 0; dialog->Transcript()->GetCount() < kTranscriptLines; ++i)
        Send(QString("I%1").arg(100 + i % 900));
    QCoreApplication::processEvents();
    const double fillMs = Milliseconds(filling);
    const int present = dialog->Transcript()->GetCount();
    ASSERT_GE(present, kTranscriptLines);

    std::vector<double> times;
    for (int i = 0; i < 25; ++i)
        times.push_back(TimeOneCommand(i));
    const double median = Median(times);
    const double worst = *std::max_element(times.begin(), times.end());
    std::printf("terminal: %d lines appended in %.0f ms (%.2f us a line); one more command with %d lines "
                "present: median %.2f ms, worst %.2f ms\n",
                dialog->Transcript()->GetCount(), fillMs, fillMs * 1000.0 / kTranscriptLines,
                kTranscriptLines, median, worst);

    EXPECT_LT(median, kFrameBoundMs);
    const QScrollBar* bar = dialog->Transcript()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last line is in view";
}

TEST_F(TerminalPerformanceTest, ScrollingAndResizingStayQuickWith100000Lines)
{
    for (int i = 0; dialog->Transcript()->GetCount() < kTranscriptLines; ++i)
        Send(QString("I%1").arg(100 + i % 900));
    CListColorBox* transcript = dialog->Transcript();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    transcript->SetTopIndex(0);
    transcript->viewport()->repaint();
    transcript->ScrollToEnd();
    transcript->viewport()->repaint();
    const double scrollMs = Milliseconds(timer);

    // A new width measures the lines again: the one step that visits them all.
    timer.restart();
    dialog->resize(640, 360);
    QCoreApplication::processEvents();
    transcript->viewport()->repaint();
    const double resizeMs = Milliseconds(timer);

    std::printf("terminal: with %d lines, top and back to the end %.2f ms, new width %.2f ms\n",
                transcript->GetCount(), scrollMs, resizeMs);
    EXPECT_LT(scrollMs, kFrameBoundMs);
    EXPECT_LT(resizeMs, 1000.0) << "a resize may visit every line, but only once";
}

TEST_F(TerminalPerformanceTest, CopyAllOf100000LinesIsOneQuickPass)
{
    for (int i = 0; dialog->Logic().LineCount() < kTranscriptLines; ++i)
        Send(QString("I%1").arg(100 + i % 900));

    QElapsedTimer timer;
    timer.start();
    const QString all = dialog->Logic().CopyAll();
    const double copyMs = Milliseconds(timer);

    std::printf("terminal: copy all of %d lines (%lld characters) %.2f ms\n", dialog->Logic().LineCount(),
                static_cast<long long>(all.size()), copyMs);
    EXPECT_TRUE(all.endsWith("\r\n"));
    EXPECT_LT(copyMs, 1000.0);
}

} // namespace
