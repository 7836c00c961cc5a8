#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CControllerLink;

// The gantry window's logic: the pairs configured on the controller (role
// I<n>16, partner I<n>17, follow null offset I<n>19, limit error I<n>12),
// writing and clearing them, stepping the principal and zeroing the pair.
// Motor indices are list indices: motor = index + 1.
class CGantryDoubleDriveLogic
{
public:
    static constexpr int kMaxGroups = 10;
    static constexpr std::size_t kReplySize = 255;
    static constexpr std::size_t kPairsReplySize = 4096;

    struct Group
    {
        int32_t principal = 1; // index
        int32_t follow = 3;    // index
        uint32_t limitError = 100;
        int32_t nullOffset = 0; // counts; the follow axis may stand on either side
    };

    struct Fields
    {
        Group pair;
        int32_t stepLength = 1000;
        int32_t groupNumber = 0; // 1-based, 0 without pairs
        bool rigid = true;
        bool searchPhase = false;
    };

    enum class Outcome
    {
        Done,
        SameMotors, // 33445
        Failed,     // 33447 / 33449
    };

    CGantryDoubleDriveLogic(CControllerLink& link, int motorCount);

    Fields& Current() { return m_fields; }
    const std::vector<Group>& Groups() const { return m_groups; }
    int MotorCount() const { return m_motorCount; }

    void ReadPairs();
    void NextGroup();
    void PreviousGroup();
    Outcome SavePair();
    Outcome ClearPairs();
    void StepPrincipal(bool forward);
    void ZeroCoordinates();

private:
    void ShowCurrentGroup();
    int32_t ReadVariable(int motor, int item);
    bool Write(const std::string& command);

    CControllerLink& m_link;
    int m_motorCount;
    Fields m_fields;
    std::vector<Group> m_groups;
};

// The pair's initial homing, run on a worker. The pacer waits (false when a
// stop was asked for) and tells the time, so that tests run it without
// sleeping.
struct GantryPacer
{
    std::function<bool(int milliseconds)> wait;
    std::function<int64_t()> nowMs;
};

enum class GantryHomingResult
{
    Completed,
    Stopped,
    TimedOut,     // 31090
    NotSupported, // flexible without search phase: 33444
};

// Runs the steps of the chosen mode; on a completed flexible homing
// nullOffset holds the follow axis's new null offset.
GantryHomingResult RunGantryHoming(CControllerLink& link, const CGantryDoubleDriveLogic::Fields& fields,
                                   const GantryPacer& pacer, int32_t& nullOffset);
