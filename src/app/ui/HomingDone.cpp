/*
 * Shows the end-of-homing message from whatever thread calls it. On the user-interface thread, or
 * when no application object exists, it shows the message directly. Otherwise it queues the
 * message to the application's thread and polls a shared semaphore, so that a worker can stop
 * waiting early.
 */
#include "app/ui/HomingDone.h"

#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <memory>

namespace {

constexpr int kApplicationTitle = 128;
constexpr int kWaitSliceMs = 50;

// Picks the text by the language setting alone. The title is read from the application texts under
// kApplicationTitle.
void ShowHere(CAppContext& context)
{
    const bool chinese = context.ToolSettings().language == CToolSettings::kSimplifiedChinese;
    // Fixed texts, shown as they stand in either interface language.
    const QString text = chinese ? QString::fromUtf8("回零结束！") : QStringLiteral("Return to zero end!");
    context.Prompter().Show(AppTexts().Text(kApplicationTitle), text, PromptIcon::Warning);
}

} // namespace

void ShowHomingDone(CAppContext& context, const std::function<bool()>& giveUp)
{
    QCoreApplication* application = QCoreApplication::instance();
    // With no application object there is no event loop to queue to, so the message is shown at
    // once in the calling thread.
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        ShowHere(context);
        return;
    }
    // The semaphore outlives a worker that gave up waiting.
    auto done = std::make_shared<QSemaphore>();
    // The queued call runs on the application's thread. It releases the semaphore only after Show
    // returns, that is, once the user has closed the message.
    QMetaObject::invokeMethod(
        application,
        [&context, done] {
            ShowHere(context);
            done->release();
        },
        Qt::QueuedConnection);
    // Waits in kWaitSliceMs slices so giveUp is asked between them. An empty giveUp means the wait
    // lasts until the message closes.
    while (!done->tryAcquire(1, kWaitSliceMs)) {
        if (giveUp && giveUp())
            return;
    }
}
