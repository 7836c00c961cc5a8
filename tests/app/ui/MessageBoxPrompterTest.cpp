/*
 * Drives the Qt message-box prompter against real QMessageBox windows and checks both what each
 * box showed and what Show returned. While Show blocks in the box's modal loop, a BoxAnswerer
 * polls the top-level widgets on a 10 ms QTimer. When it finds the visible box, it copies its
 * title, text, icon and buttons into a SeenBox, then clicks the chosen button or rejects the box.
 * The last test calls Show from a std::thread while the main thread pumps events, so the box has
 * to open and be answered on the GUI thread.
 */
#include "app/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A snapshot taken before the box is dismissed, so the test can still check it after Show has
// returned and the box is gone.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next message box that opens by pressing one of its buttons
// (or Escape when button is NoButton), and notes what it showed.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button) : m_button(button)
    {
        // The timer only fires while the main thread runs an event loop, and here that loop is the
        // modal one Show starts. Capturing this is tied to the answerer's lifetime because m_timer
        // is a member and is destroyed with it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(10);
    }

    const SeenBox& Seen() const { return m_seen; }
    bool Answered() const { return m_answered; }

private:
    void Poll()
    {
        // Only the first box is answered; later ticks return at once, so one answerer never
        // dismisses a second box.
        if (m_answered)
            return;
        QMessageBox* box = nullptr;
        // The last visible QMessageBox in the list is taken; if none is visible yet, the next tick
        // 10 ms later looks again.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
                box = candidate;
        if (box == nullptr)
            return;
        m_seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        m_answered = true;
        // NoButton means dismissing the box the way Escape would: reject() closes it with no
        // button pressed, and the second test expects that to come back as Cancel.
        if (m_button == QMessageBox::NoButton)
            box->reject();
        else
            box->button(m_button)->click();
    }

    QMessageBox::StandardButton m_button;
    QTimer m_timer;
    SeenBox m_seen;
    bool m_answered = false;
};

TEST(MessageBoxPrompter, ShowsTheMessageAndReturnsTheButtonPressed)
{
    CMessageBoxPrompter prompter;
    BoxAnswerer answerer(QMessageBox::No);
    const PromptAnswer answer = prompter.Show("VerUda", "Has the VeRuda process already been in place?",
                                              PromptIcon::Information, PromptButtons::YesNo);
    ASSERT_TRUE(answerer.Answered());
    EXPECT_EQ(answer, PromptAnswer::No);
    EXPECT_EQ(answerer.Seen().title, "VerUda");
    EXPECT_EQ(answerer.Seen().icon, QMessageBox::Information);
    EXPECT_EQ(answerer.Seen().buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST(MessageBoxPrompter, IconsMapAndDismissingCancels)
{
    CMessageBoxPrompter prompter;
    BoxAnswerer answerer(QMessageBox::NoButton);
    const PromptAnswer answer = prompter.Show("Test Result", "Communication exception!", PromptIcon::Error,
                                              PromptButtons::YesNoCancel);
    EXPECT_EQ(answer, PromptAnswer::Cancel);
    EXPECT_EQ(answerer.Seen().icon, QMessageBox::Critical);
}

TEST(MessageBoxPrompter, WorkerThreadsGetTheBoxOnTheWindowThread)
{
    CMessageBoxPrompter prompter;
    BoxAnswerer answerer(QMessageBox::Ok);
    std::atomic<bool> done = false;
    PromptAnswer answer = PromptAnswer::Cancel;
    std::thread worker([&] {
        answer = prompter.Show("VerUda", "Return to zero end!", PromptIcon::Warning);
        done = true;
    });
    // The worker's Show waits for a box that only this thread's event processing can open and
    // answer, so joining before done is set would block for good; done is atomic because both
    // threads touch it.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(answer, PromptAnswer::Ok);
    EXPECT_EQ(answerer.Seen().text, "Return to zero end!");
    EXPECT_EQ(answerer.Seen().icon, QMessageBox::Warning);
}

} // namespace
