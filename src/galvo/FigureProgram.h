#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The figures the generator writes motion programs for.
enum class Figure
{
    Line,
    Circle,
    Rectangle,
    Runway,
};

enum class FigureAxes
{
    Motor,        // "Electric machinery": gathering, acceleration lines
    Galvanometer, // neither
};

enum class RunwayArcs
{
    Vertical,   // half circles above and below, straight sides of length H
    Horizontal, // half circles before and after, straight sides of length W
};

// Every value of the figure generator, with the defaults it opens with.
// Lengths in mm, speeds in mm/s, accelerations in mm/s^2, frequency in Hz or
// kHz and delays in ms or us by axis type (the numbers are not converted).
struct FigureSettings
{
    Figure figure = Figure::Line;
    double startX = 50;
    double startY = 50;
    double targetX = 100;
    double targetY = 100;
    double height = 100;
    double width = 100;
    double radius = 20;
    RunwayArcs arcs = RunwayArcs::Horizontal;
    FigureAxes axes = FigureAxes::Motor;
    bool accelerationLines = true;
    double interpolationAcceleration = 1000;
    double turningAcceleration = 1000;
    bool speedLines = true;
    double jumpSpeed = 150;
    double processingSpeed = 100;
    double frequency = 50;
    double power = 50; // percent
    std::int32_t jumpDelay = 100;
    std::int32_t endDelay = 50;
    std::int32_t onDelay = 5;
    std::int32_t offDelay = 50;
    bool laserLines = true;
};

// The complete motion program "open prog <number>" ... "close" for the
// figure, each line ended by "\n" except the last.
std::string BuildFigureProgram(int number, const FigureSettings& settings);
