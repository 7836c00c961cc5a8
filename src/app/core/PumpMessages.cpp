#include "app/core/PumpMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void PumpMessagesFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Sleeping in the event loop instead of spinning: the wait is as
    // responsive and does not burn a core while a sequence polls every 50 ms.
    QTimer wake;
    wake.setSingleShot(true);
    while (clock.elapsed() <= milliseconds) {
        wake.start(static_cast<int>(milliseconds - clock.elapsed() + 1));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
