#pragma once

#include "app/core/OutputLog.h"
#include "app/core/Rgb.h"

#include <QString>
#include <ostream>
#include <vector>

// An output window line as the tests compare it.
struct LoggedLine
{
    QString text;
    Rgb colour;
    bool operator==(const LoggedLine&) const = default;
};

inline void PrintTo(const LoggedLine& line, std::ostream* out)
{
    *out << '"' << line.text.toStdString() << "\" #" << std::hex << line.colour;
}

// Stands in for the output window: keeps every line with its colour, and
// counts the clearings.
class RecordingLog : public IOutputLog
{
public:
    void AppendOutput(const QString& text, Rgb colour) override { lines.push_back({text, colour}); }
    void ClearOutput() override
    {
        lines.clear();
        ++clears;
    }
    QString AllText() const
    {
        QString all;
        for (const LoggedLine& line : lines)
            all += line.text;
        return all;
    }

    std::vector<LoggedLine> lines;
    int clears = 0;
};
