#pragma once

#include "galvo/FigureProgram.h"

#include <QString>
#include <optional>

class CAppContext;

// Which figure fields a figure uses (the others are disabled).
struct FigureFields
{
    bool start = true;
    bool target = false;
    bool radius = false;
    bool width = false;
    bool height = false;
    bool arcs = false;
};

// The figure program generator without its window: the settings the window
// reads its controls into, the preview's checks and Generate.
class CCustomPictrueLogic
{
public:
    static constexpr int kDefaultZoom = 5;

    CCustomPictrueLogic(CAppContext& context, int programNumber);

    FigureSettings& Settings() { return m_settings; }
    const FigureSettings& Settings() const { return m_settings; }
    int ProgramNumber() const { return m_number; }
    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);

    static FigureFields FieldsOf(Figure figure);
    // The unit labels of the laser fields for the axis type: frequency, delays.
    static QString FrequencyUnit(FigureAxes axes);
    static QString DelayUnit(FigureAxes axes);

    // Whether the figure can be previewed; a rectangle or runway without
    // length or width is refused with a warning.
    bool CheckPreview() const;
    // The same without telling the user (for redraws nobody asked for).
    bool CanPreview() const;

    // The program for program number N, or nothing after telling the user
    // why (a frequency of 0 or less has no laser times).
    std::optional<QString> Generate() const;

private:
    CAppContext& m_context;
    int m_number;
    int m_zoom = kDefaultZoom;
    FigureSettings m_settings;
};
