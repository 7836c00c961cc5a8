#pragma once

// The categories of the variable window, in the order its drop-down lists
// them: the first three in I mode, the last three in M mode.
enum class VarCategory
{
    Global,      // "Global Settings"
    Motor,       // "Motor setting": per motor
    CoordSystem, // "Coordinate system setting": per coordinate system
    MotorIo,     // "Special IO for motor": per motor
    Inputs,      // "Universal input IO"
    Outputs,     // "Universal output IO"
};

inline bool IsIVariableCategory(VarCategory category)
{
    return category == VarCategory::Global || category == VarCategory::Motor ||
           category == VarCategory::CoordSystem;
}

// Categories listed per motor or coordinate system, with a number selector.
inline bool HasNumberSelector(VarCategory category)
{
    return category == VarCategory::Motor || category == VarCategory::CoordSystem ||
           category == VarCategory::MotorIo;
}

// The database kind bound to the list query's "?".
inline int QueryKind(VarCategory category)
{
    switch (category) {
    case VarCategory::Global:
        return 1;
    case VarCategory::Motor:
    case VarCategory::MotorIo:
        return 2;
    case VarCategory::CoordSystem:
    case VarCategory::Inputs:
        return 3;
    case VarCategory::Outputs:
        return 4;
    }
    return 0;
}
