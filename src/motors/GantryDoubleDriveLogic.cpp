/*
 * Reads, writes and clears the gantry pairs held in the controller's I-variables, jogs the
 * principal axis, zeroes the pair and runs the initial homing. Every command is built by Format
 * from a 0-based list index plus one and goes out through CControllerLink as a Query, Execute or
 * AskController. ReadPairs rebuilds m_groups and picks the shown group, while SavePair and
 * ClearPairs change the controller first and then rebuild or reset that state. RunGantryHoming is
 * a free function working only from the link, a Fields reference and the pacer, so a worker can
 * run it apart from the logic object.
 */
#include "motors/GantryDoubleDriveLogic.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"

#include <cstdio>

namespace {

// Formats up to two integers into at most 63 characters, and snprintf cuts off anything longer.
// Formats using one %lld ignore b. Callers pass ints, which convert to long long so %lld matches;
// Format("I%lld%02lld", 3, 16) gives "I316".
std::string Format(const char* format, long long a, long long b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The controller's "motor n is in position at home" flag wait: M<n>02 polled
// every 100 ms until it is set, at most 30 s.
GantryHomingResult WaitForFlag(CControllerLink& link, int motor, const GantryPacer& pacer)
{
    const int64_t start = pacer.nowMs();
    for (;;) {
        std::string reply;
        link.Query(Format("M%lld02", motor), reply, 128);
        if (ReadDecimalInt(reply) != 0)
            return GantryHomingResult::Completed;
        if (!pacer.wait(100))
            return GantryHomingResult::Stopped;
        // The time is checked only after a pause, so a flag already set returns Completed with no
        // wait, and the timeout comes after at most about 300 polls.
        if (pacer.nowMs() - start >= 30000)
            return GantryHomingResult::TimedOut;
    }
}

} // namespace

CGantryDoubleDriveLogic::CGantryDoubleDriveLogic(CControllerLink& link, int motorCount)
    : m_link(link), m_motorCount(motorCount)
{
}

int32_t CGantryDoubleDriveLogic::ReadVariable(int motor, int item)
{
    // Asks for I<motor><item> with the item as two digits, so motor 2 and item 16 give "I216", and
    // parses the reply as a decimal integer.
    return ReadDecimalInt(AskController(m_link, Format("I%lld%02lld", motor, item), kPairsReplySize));
}

bool CGantryDoubleDriveLogic::Write(const std::string& command)
{
    std::string reply;
    // Success is the link's Query result; the reply text is discarded.
    return m_link.Query(command, reply, kReplySize);
}

void CGantryDoubleDriveLogic::ReadPairs()
{
    m_groups.clear();
    int32_t groupNumber = m_fields.groupNumber;
    // Tries every ordered pair of distinct motors. Once kMaxGroups pairs are found, the remaining
    // ones are skipped, but the loops still run to the end.
    for (int i = 1; i <= m_motorCount; ++i) {
        for (int j = 1; j <= m_motorCount; ++j) {
            if (i == j || static_cast<int>(m_groups.size()) == kMaxGroups)
                continue;
            // Motor i must have role 1 and motor j role 2. When the first check fails, the second
            // query is never sent.
            if (ReadVariable(i, 16) != 1 || ReadVariable(j, 16) != 2)
                continue;
            const int32_t partnerOfI = ReadVariable(i, 17);
            const int32_t partnerOfJ = ReadVariable(j, 17);
            // Both partner items must name each other. With 4 motors, I216=1, I416=2, I217=4 and
            // I417=2 give principal index 1 and follow index 3.
            if (partnerOfJ != i || partnerOfI != j)
                continue;
            // The limit error comes from the principal's item 12 and the null offset from the
            // follow's item 19.
            m_groups.push_back(
                {i - 1, j - 1, static_cast<uint32_t>(ReadVariable(i, 12)), ReadVariable(j, 19)});
            // If the pair in the fields is found again, its new 1-based position becomes the group
            // number, so after SavePair the saved pair stays selected.
            if (i - 1 == m_fields.pair.principal && j - 1 == m_fields.pair.follow)
                groupNumber = static_cast<int32_t>(m_groups.size());
        }
    }
    // Without pairs the fields fall back to indices 1 and 3 and number 0. A kept number of 0, or
    // one beyond the new count, becomes 1.
    if (m_groups.empty()) {
        m_fields.pair.principal = 1;
        m_fields.pair.follow = 3;
        groupNumber = 0;
    } else if (groupNumber == 0 || groupNumber > static_cast<int32_t>(m_groups.size())) {
        groupNumber = 1;
    }
    m_fields.groupNumber = groupNumber;
    // Overwrites the pair in the fields with the selected group's stored values.
    ShowCurrentGroup();
}

void CGantryDoubleDriveLogic::ShowCurrentGroup()
{
    // Nothing is copied when there are no groups or the number is 0, so the fields keep their
    // pair.
    if (m_groups.empty() || m_fields.groupNumber < 1)
        return;
    m_fields.pair = m_groups[static_cast<std::size_t>(m_fields.groupNumber - 1)];
}

void CGantryDoubleDriveLogic::NextGroup()
{
    const auto count = static_cast<int32_t>(m_groups.size());
    // Wraps after the last group: with 3 groups, 3 goes to 1. With no groups the number becomes 1,
    // but ShowCurrentGroup changes nothing.
    m_fields.groupNumber = m_fields.groupNumber + 1 > count ? 1 : m_fields.groupNumber + 1;
    ShowCurrentGroup();
}

void CGantryDoubleDriveLogic::PreviousGroup()
{
    const auto count = static_cast<int32_t>(m_groups.size());
    // Wraps before the first group: with 3 groups, 1 goes to 3.
    m_fields.groupNumber = m_fields.groupNumber - 1 < 1 ? count : m_fields.groupNumber - 1;
    ShowCurrentGroup();
}

CGantryDoubleDriveLogic::Outcome CGantryDoubleDriveLogic::SavePair()
{
    const Group& pair = m_fields.pair;
    // Rejected before anything is sent to the controller.
    if (pair.principal == pair.follow)
        return Outcome::SameMotors;
    const long long p = pair.principal + 1;
    const long long f = pair.follow + 1;
    // For indices 1 and 3 the first four commands are I216=1, I416=2, I217=4 and I417=2. Then the
    // follow's item 20 is set to 0 and the principal's item 12 to the limit error.
    const std::string commands[] = {
        Format("I%lld16=1", p),
        Format("I%lld16=2", f),
        Format("I%lld17=%lld", p, f),
        Format("I%lld17=%lld", f, p),
        Format("I%lld19=%lld", f, pair.nullOffset),
        Format("I%lld20=0", f),
        Format("I%lld12=%lld", p, pair.limitError),
        "save",
    };
    // Stops at the first failed write; earlier commands stay applied and "save" is not sent. The
    // pairs are read back only after every write succeeds.
    for (const std::string& command : commands)
        if (!Write(command))
            return Outcome::Failed;
    ReadPairs();
    return Outcome::Done;
}

CGantryDoubleDriveLogic::Outcome CGantryDoubleDriveLogic::ClearPairs()
{
    // Sets items 16, 17, 19, 20 and 12 to 0 on every motor, then saves. Any failure returns at
    // once and leaves m_groups and the fields as they were.
    for (int m = 1; m <= m_motorCount; ++m)
        for (int item : {16, 17, 19, 20, 12})
            if (!Write(Format("I%lld%02lld=0", m, item)))
                return Outcome::Failed;
    if (!Write("save"))
        return Outcome::Failed;
    m_groups.clear();
    // On success the fields return to Group's defaults (indices 1 and 3, limit error 100, offset
    // 0) and the number to 0.
    m_fields.pair = Group{};
    m_fields.groupNumber = 0;
    return Outcome::Done;
}

void CGantryDoubleDriveLogic::StepPrincipal(bool forward)
{
    // A relative jog of the principal by stepLength: principal index 0 and length 1000 give
    // "#1J:1000" or "#1J:-1000". The write result is ignored.
    Write(Format(forward ? "#%lldJ:%lld" : "#%lldJ:-%lld", m_fields.pair.principal + 1, m_fields.stepLength));
}

void CGantryDoubleDriveLogic::ZeroCoordinates()
{
    const long long p = m_fields.pair.principal + 1;
    const long long f = m_fields.pair.follow + 1;
    m_link.Execute(Format("#%lldHMZ", p));
    // A rigid pair gets HMZ on both motors. Otherwise the follow's position is read with #<f>P and
    // sent back as #<f>HMP=<position>.
    if (m_fields.rigid) {
        m_link.Execute(Format("#%lldHMZ", f));
        return;
    }
    const int32_t followPosition = ReadDecimalInt(AskController(m_link, Format("#%lldP", f), kReplySize));
    m_link.Execute(Format("#%lldHMP=%lld", f, followPosition));
}

GantryHomingResult RunGantryHoming(CControllerLink& link, const CGantryDoubleDriveLogic::Fields& fields,
                                   const GantryPacer& pacer, int32_t& nullOffset)
{
    const long long p = fields.pair.principal + 1;
    const long long f = fields.pair.follow + 1;
    auto send = [&link](const char* format, long long motor, long long value = 0) {
        link.Execute(Format(format, motor, value));
    };
    // Waits for the home flag, then pauses 1 s more; a stop during that pause still gives Stopped.
    auto waitHome = [&](long long motor) {
        const GantryHomingResult result = WaitForFlag(link, static_cast<int>(motor), pacer);
        if (result != GantryHomingResult::Completed)
            return result;
        return pacer.wait(1000) ? GantryHomingResult::Completed : GantryHomingResult::Stopped;
    };

    // Rigid mode with search phase sends K to the follow and J/ only to the principal; without it,
    // both get J/. Both then get HMZ, and the principal gets J- and, once its flag is set, HM.
    if (fields.rigid) {
        if (fields.searchPhase) {
            send("#%lldK", f);
            send("#%lldJ/", p);
        } else {
            send("#%lldJ/", p);
            send("#%lldJ/", f);
        }
        send("#%lldHMZ", p);
        send("#%lldHMZ", f);
        send("#%lldJ-", p);
        if (const auto result = waitHome(p); result != GantryHomingResult::Completed)
            return result;
        send("#%lldHM", p);
        // With search phase, the follow gets J/ and HMZ only at this point.
        if (fields.searchPhase) {
            send("#%lldJ/", f);
            send("#%lldHMZ", f);
        }
        return GantryHomingResult::Completed;
    }
    // Flexible mode needs the search phase; without it nothing is sent.
    if (!fields.searchPhase)
        return GantryHomingResult::NotSupported;

    send("#%lldK", f);
    send("#%lldJ/", p);
    send("#%lldHMZ", p);
    send("#%lldHMZ", f);
    // The principal's item 12 is raised to 100000 while the axes home one after the other, and set
    // back to the field's limit error at the end.
    send("I%lld12=100000", p);
    send("#%lldJ-", p);
    if (const auto result = waitHome(p); result != GantryHomingResult::Completed)
        return result;
    // The principal homes while the follow holds after K. Then the principal gets K and the follow
    // homes with J-.
    send("#%lldHM", p);
    send("#%lldK", p);
    send("#%lldJ/", f);
    send("#%lldJ-", f);
    if (const auto result = waitHome(f); result != GantryHomingResult::Completed)
        return result;
    send("#%lldHM", f);
    send("#%lldK", f);
    // Both get J/ again and the principal gets J=0. The follow's reported position becomes its
    // null offset, written to I<f>19 and returned in nullOffset.
    send("#%lldJ/", p);
    send("#%lldJ=0", p);
    send("#%lldJ/", f);
    nullOffset = ReadDecimalInt(AskController(link, Format("#%lldP", f), 128));
    send("I%lld19=%lld", f, nullOffset);
    send("I%lld12=%lld", p, fields.pair.limitError);
    return GantryHomingResult::Completed;
}
