/*
 * Picks the readout text for a stamp's state. For a stale value with a known last reply, it fills
 * in the local time of that reply.
 */
#include "app/core/ReadoutToolTip.h"

#include "app/core/ReadoutTexts.h"

#include <QDateTime>

namespace {

QString LocalTimeText(ReadoutStamp::Clock::time_point time)
{
    // The time point's count since its clock's epoch, in milliseconds, is read as time since the
    // Unix epoch and shown in local time with the milliseconds dropped.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString ReadoutToolTip(const ReadoutStamp& stamp)
{
    switch (stamp.state) {
    case ReadoutState::Live:
        return {};
    case ReadoutState::Stale:
        // Stale without a last good reply means the controller has never answered.
        if (!stamp.lastGoodReply)
            return ReadoutTexts().Text(ReadoutText::kNoReplyYet);
        return ReadoutTexts().Text(ReadoutText::kStaleSince).arg(LocalTimeText(*stamp.lastGoodReply));
    case ReadoutState::Offline:
        return ReadoutTexts().Text(ReadoutText::kOffline);
    }
    return {};
}
