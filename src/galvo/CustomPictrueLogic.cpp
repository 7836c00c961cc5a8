/*
 * Holds the figure generator's settings, zoom and program number apart from its window, and
 * answers for it: which fields a figure uses, the unit labels by axis type, whether a preview may
 * be drawn, and the finished program text. Warnings go through the context's prompter with the
 * application's title, and Generate hands the settings to BuildFigureProgram.
 */
#include "galvo/CustomPictrueLogic.h"

#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "galvo/GalvoToolTexts.h"

#include <algorithm>

namespace {

// Id among the application texts of the title the warnings carry.
constexpr int kApplicationTitle = 128;

void Warn(CAppContext& context, int id)
{
    context.Prompter().Show(AppTexts().Text(kApplicationTitle), GalvoToolTexts().Text(id),
                            PromptIcon::Warning);
}

} // namespace

CCustomPictrueLogic::CCustomPictrueLogic(CAppContext& context, int programNumber)
    : m_context(context), m_number(programNumber)
{
}

void CCustomPictrueLogic::SetZoom(int zoom)
{
    // Kept to 0..10, the slider's range, so 12 becomes 10 and -3 becomes 0.
    m_zoom = std::clamp(zoom, 0, 10);
}

FigureFields CCustomPictrueLogic::FieldsOf(Figure figure)
{
    switch (figure) {
    case Figure::Line:
        return FigureFields{.target = true};
    case Figure::Circle:
        return FigureFields{.radius = true};
    case Figure::Rectangle:
        return FigureFields{.width = true, .height = true};
    case Figure::Runway:
        return FigureFields{.width = true, .height = true, .arcs = true};
    }
    // Reached only for a value outside the enum; the default FigureFields leaves just the start
    // fields on.
    return {};
}

QString CCustomPictrueLogic::FrequencyUnit(FigureAxes axes)
{
    return GalvoToolTexts().Text(axes == FigureAxes::Motor ? GalvoToolText::kUnitHertz
                                                           : GalvoToolText::kUnitKilohertz);
}

QString CCustomPictrueLogic::DelayUnit(FigureAxes axes)
{
    return GalvoToolTexts().Text(axes == FigureAxes::Motor ? GalvoToolText::kUnitMilliseconds
                                                           : GalvoToolText::kUnitMicroseconds);
}

bool CCustomPictrueLogic::CheckPreview() const
{
    // A width or height of exactly 0 counts as empty; only the rectangle and runway use them.
    const bool empty = m_settings.width == 0 || m_settings.height == 0;
    if (m_settings.figure == Figure::Rectangle && empty) {
        Warn(m_context, GalvoToolText::kRectangleEmpty);
        return false;
    }
    if (m_settings.figure == Figure::Runway && empty) {
        Warn(m_context, GalvoToolText::kRunwayEmpty);
        return false;
    }
    return true;
}

bool CCustomPictrueLogic::CanPreview() const
{
    const bool closedFigure = m_settings.figure == Figure::Rectangle || m_settings.figure == Figure::Runway;
    return !closedFigure || (m_settings.width != 0 && m_settings.height != 0);
}

std::optional<QString> CCustomPictrueLogic::Generate() const
{
    // Written as a negated comparison so that NaN is refused along with 0 and negatives.
    if (!(m_settings.frequency > 0)) {
        Warn(m_context, GalvoToolText::kFrequencyZero);
        return std::nullopt;
    }
    return QString::fromStdString(BuildFigureProgram(m_number, m_settings));
}
