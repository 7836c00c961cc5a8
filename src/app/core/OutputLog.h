#pragma once

#include "app/core/Rgb.h"

#include <QString>

// The output window as the rest of the application sees it: a log of
// coloured, bold messages for longer operations. Messages carry their own
// line breaks ("\r\nCompile Success!\r\n").
class IOutputLog
{
public:
    static constexpr Rgb kProgress = MakeRgb(0, 0, 0);
    static constexpr Rgb kFailure = MakeRgb(255, 0, 0);
    static constexpr Rgb kInformation = MakeRgb(63, 72, 204);

    virtual ~IOutputLog() = default;
    virtual void AppendOutput(const QString& text, Rgb colour) = 0;
    virtual void ClearOutput() = 0;
};
