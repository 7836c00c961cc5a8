/*
 * Tests ShowHomingDone, which shows a warning through the context's prompter, in Chinese only for
 * simplified Chinese and in English otherwise. When called from a worker thread, the prompt is
 * expected on the interface thread while the worker blocks until the prompt has been served. An
 * optional stop check ends that wait early, and the message is then still delivered later. The
 * fixture builds the context from a link whose library file does not exist and from settings files
 * that are missing, so no controller is needed.
 */
#include "app/ui/HomingDone.h"

#include "MainFrameTestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// Records on which thread each message was shown.
class ThreadRecordingPrompter : public CRecordingPrompter
{
public:
    PromptAnswer Show(const QString& title, const QString& text, PromptIcon icon,
                      PromptButtons buttons) override
    {
        // The thread is recorded before delegating, so each shown prompt leaves one entry.
        threads.push_back(QThread::currentThread());
        return CRecordingPrompter::Show(title, text, icon, buttons);
    }
    std::vector<QThread*> threads; // written on the interface thread only
};

class HomingDoneTest : public ::testing::Test
{
protected:
    CControllerLink m_link{"libvek_not_here.so"};
    CCommSettings m_comm{"/nonexistent/Settings.ini"};
    CToolSettings m_tool{"/nonexistent/Settings.ini"};
    ThreadRecordingPrompter m_prompter;
    CRecordingFileChooser m_chooser;
    CAppContext m_context{m_link, m_comm, m_tool, m_prompter, m_chooser};
};

TEST_F(HomingDoneTest, ChineseTextOnlyForSimplifiedChinese)
{
    const std::pair<int, QString> cases[] = {
        {CToolSettings::kSimplifiedChinese, QString::fromUtf8("回零结束！")},
        {CToolSettings::kEnglish, QStringLiteral("Return to zero end!")},
        {CToolSettings::kTraditionalChinese, QStringLiteral("Return to zero end!")},
    };
    for (const auto& [language, text] : cases) {
        // Only the language setting changes between cases, and each call must replace LastCall
        // with the text for that language.
        m_tool.language = language;
        ShowHomingDone(m_context);
        ASSERT_TRUE(m_prompter.LastCall().has_value());
        EXPECT_EQ(m_prompter.LastCall()->text, text) << language;
        EXPECT_EQ(m_prompter.LastCall()->icon, PromptIcon::Warning);
    }
}

TEST_F(HomingDoneTest, FromAWorkerTheMessageIsShownOnTheInterfaceThreadWhileTheWorkerWaits)
{
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        ShowHomingDone(m_context);
        returned = true;
    });
    // After 100 ms with no event processing on this thread, the worker must still be blocked.
    QThread::msleep(100);
    EXPECT_FALSE(returned.load()) << "the worker waits for the message";
    // Serves queued events in 200 rounds of 5 ms, about one second, until the worker returns.
    for (int i = 0; i < 200 && !returned; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    worker.join();
    EXPECT_TRUE(returned.load());
    ASSERT_EQ(m_prompter.threads.size(), 1u);
    // The single prompt must have run on the application's main thread.
    EXPECT_EQ(m_prompter.threads[0], QCoreApplication::instance()->thread());
}

TEST_F(HomingDoneTest, WorkerThatIsToldToStopStopsWaiting)
{
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        ShowHomingDone(m_context, [&] { return stopRequested.load(); });
        returned = true;
    });
    // Once the stop check returns true, the worker must return without its message having been
    // shown.
    stopRequested = true;
    // The interface thread is busy elsewhere (here: joining) and never
    // serves the message while the worker waits.
    worker.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(m_prompter.CallCount(), 0u);
    // The request the worker queued is delivered here, once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_prompter.CallCount(), 1u) << "the message still comes";
}

} // namespace
