#pragma once

#include "galvo/CoordSystemInfo.h"
#include "galvo/GalvoControlFigures.h"
#include "galvo/GalvoQueries.h"

#include <QString>
#include <cstdint>

class CAppContext;

// The galvanometer window's state and operations: which two motors are the
// X and Y galvanometer axes of a coordinate system, their scales and the
// system's speed, read from and written to the controller; the test figures
// streamed into the galvanometer buffer; the values remembered in the
// settings file. Messages go to the context's prompter; the outcome of each
// operation is also left in StatusText() for the window's status line.
class CGalvoControlDlgLogic
{
public:
    struct Values
    {
        std::int16_t xMotor = 5;
        std::int16_t yMotor = 6;
        std::uint32_t xNumerator = 1000;
        std::int32_t xDenominator = 1;
        std::uint32_t yNumerator = 1000;
        std::int32_t yDenominator = 1;
        std::uint32_t speed = 50;
        double targetX = 5.0;
        double targetY = 5.0;
        double side = 20.0;
        bool laserSwitching = false;
        int coordSystemIndex = 1; // CS2
        double frequencyKhz = 80.0;
        double powerPercent = 60.0;
        std::int32_t jumpDelay = 260;
        std::int32_t markDelay = 160;
        std::int32_t laserOnDelay = 20;
        std::int32_t laserOffDelay = 150;
        bool exchange = false;
        QString typeText;

        bool operator==(const Values&) const = default;
    };

    // Controls the window moves the focus to after a refused Apply or figure.
    enum class Focus
    {
        None,
        XDenominator, // 1245
        YDenominator, // 1247
        Side,         // 1213
    };

    enum class FigureOutcome
    {
        Drawn,
        Refused,       // a side of 0 or less
        BufferRefused, // "open gmbuf" not answered with "G..."
        Stopped,       // StopWaiting while the controller drew
        Busy,          // another figure is still being drawn
    };

    // Reads coordinate system 2 and detects the galvanometer type of the
    // motors in the settings record (whose exchange flag may change).
    explicit CGalvoControlDlgLogic(CAppContext& context);

    Values& Current() { return m_values; }
    const Values& Current() const { return m_values; }
    const CoordSystemInfo& CoordSystem() const { return m_info; }
    Focus FocusRequest() const { return m_focus; }
    const QString& StatusText() const { return m_status; }
    bool IsDrawing() const { return m_drawing; }

    // Takes the remembered fields from the settings record.
    void LoadStoredFields();

    // Motors, scales, type and speed of the chosen coordinate system.
    void Refresh();
    // Checks, then writes both axes, the coordinate system and its speed and
    // saves to flash; ends with Refresh. True when all of it succeeded.
    bool Apply();
    // Every galvanometer mode (2 to 5) of motors 1 to 12 in every coordinate
    // system back to 1, then Refresh.
    void Reset();
    // Writes the remembered fields to the settings file; nothing is sent.
    bool Remember();
    // Streams the figure into the galvanometer buffer and waits, keeping
    // events flowing, until the controller has drawn it.
    FigureOutcome RunFigure(GalvoFigure figure);
    // Ends the wait of a running figure.
    void StopWaiting() { m_stopRequested = true; }
    // The window closes: the galvanometer buffer too.
    void Exit();

    static QString FigureName(GalvoFigure figure);
    static QString TypeText(GalvoType type);
    // "I5184" for CS1 ... "I5484" for CS4.
    static std::string SpeedCommand(int coordSystemIndex, std::uint32_t speed);
    // "#5->1000/3X" from firmware 20230621 on (or an unknown version),
    // "#5->333X" before.
    static std::string AxisDefinition(std::int32_t firmware, int motor, std::uint32_t numerator,
                                      std::int32_t denominator, char axis);

private:
    bool CheckApply();
    bool RunApplySteps();
    void ShowError(int textId);
    GalvoFigureParams FigureParams() const;
    void WaitWhileBusy();

    CAppContext& m_context;
    Values m_values;
    CoordSystemInfo m_info;
    Focus m_focus = Focus::None;
    QString m_status;
    bool m_drawing = false;
    bool m_stopRequested = false;
};
