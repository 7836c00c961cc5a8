#pragma once

// Motor selectors run from 1 to the motor count and wrap at both ends. A
// number outside that range (the count may have changed meanwhile) wraps as
// well instead of walking further out.

inline int NextMotor(int motor, int motorCount)
{
    return motor >= motorCount ? 1 : motor + 1;
}

inline int PreviousMotor(int motor, int motorCount)
{
    return motor <= 1 ? motorCount : motor - 1;
}
