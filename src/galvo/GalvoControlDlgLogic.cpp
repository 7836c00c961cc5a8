/*
 * Keeps the values of the galvanometer settings window and turns its actions into controller
 * commands and tool settings. The dialog writes Values through Current() and then calls one
 * action. Refresh reads motors, scales, speed and galvo type back from the controller. Apply
 * checks the values, sends a fixed command sequence and then refreshes, Reset puts motor modes
 * back, and Remember writes the settings file. RunFigure sends figure lines into a buffer and
 * polls until the controller is idle or StopWaiting is called. Each action leaves its outcome in
 * m_status and, where one field is at fault, in m_focus, which the dialog reads afterwards.
 */
#include "galvo/GalvoControlDlgLogic.h"

#include "app/base/DecimalText.h"
#include "app/base/ToolSettings.h"
#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "app/core/PumpMessages.h"
#include "galvo/GalvoTexts.h"
#include "link/ControllerLink.h"
#include "link/FirmwareDates.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcGalvoControl, "veruda.galvo.control")

namespace {

constexpr int kPollMilliseconds = 50;
constexpr int kFirstMotor = 1;
constexpr int kLastMotor = 16;
constexpr int kResetMotors = 12;
constexpr int kCoordSystems = 4;

// Settings keep the figure's place and size in whole millimetres.
std::int32_t StoredMillimetres(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double limit = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -limit, limit));
}

std::string ModeVariable(int motor)
{
    // Builds the per-motor variable name: motor 3 gives "I302" and motor 12 gives "I1202".
    return "I" + std::to_string(motor) + "02";
}

} // namespace

CGalvoControlDlgLogic::CGalvoControlDlgLogic(CAppContext& context) : m_context(context)
{
    // The constructor only queries; the values shown come from LoadStoredFields, which the dialog
    // calls next.
    m_info = QueryCoordSystem(m_context.Link(), m_values.coordSystemIndex + 1);
    GalvoControlPara& stored = m_context.ToolSettings().galvoControl;
    // The type is detected from the stored motors and exchange flag, not from the motors the
    // coordinate system reports.
    m_values.typeText = TypeText(
        DetectGalvoType(m_context.Link(), stored.xAxisNum, stored.yAxisNum, stored.bNeedChangeAxles));
}

void CGalvoControlDlgLogic::LoadStoredFields()
{
    const GalvoControlPara& stored = m_context.ToolSettings().galvoControl;
    m_values.xMotor = stored.xAxisNum;
    m_values.yMotor = stored.yAxisNum;
    m_values.xNumerator = static_cast<std::uint32_t>(stored.xAxisScale);
    m_values.yNumerator = static_cast<std::uint32_t>(stored.yAxisScale);
    m_values.speed = static_cast<std::uint32_t>(stored.glVel);
    m_values.exchange = stored.bNeedChangeAxles != 0;
    m_values.targetX = stored.xMoveRange;
    m_values.targetY = stored.yMoveRange;
    m_values.side = stored.diameterSide;
    m_values.laserSwitching = stored.bNeedLaserOn != 0;
    m_values.frequencyKhz = stored.freqKhz;
    m_values.powerPercent = stored.powerPercent;
    m_values.jumpDelay = stored.jumpDelay;
    m_values.markDelay = stored.markDelay;
    m_values.laserOnDelay = stored.laserOnDelay;
    m_values.laserOffDelay = stored.laserOffDelay;
}

void CGalvoControlDlgLogic::Refresh()
{
    CControllerLink& link = m_context.Link();
    const int coordSystem = m_values.coordSystemIndex + 1;
    m_info = QueryCoordSystem(link, coordSystem);
    m_values.xNumerator = static_cast<std::uint32_t>(m_info.xNumerator);
    m_values.xDenominator = m_info.xDenominator;
    m_values.yNumerator = static_cast<std::uint32_t>(m_info.yNumerator);
    m_values.yDenominator = m_info.yDenominator;
    m_values.xMotor = static_cast<std::int16_t>(m_info.xMotor);
    m_values.yMotor = static_cast<std::int16_t>(m_info.yMotor);
    std::int32_t exchange = m_values.exchange ? 1 : 0;
    // The exchange flag is passed as an int and read back after detection, so the checkbox shows
    // whatever value the call leaves in it.
    m_values.typeText = TypeText(DetectGalvoType(link, m_values.xMotor, m_values.yMotor, exchange));
    m_values.exchange = exchange != 0;
    // Truncated first, then clamped: a reply of -12.7 shows 0 and 250.9 shows 250.
    const double speed = std::trunc(QueryCoordSystemSpeed(link, coordSystem));
    // The field holds an unsigned number: a reply beyond it shows its nearest end.
    m_values.speed = std::isfinite(speed)
                         ? static_cast<std::uint32_t>(
                               std::clamp(speed, 0.0, double(std::numeric_limits<std::uint32_t>::max())))
                         : 0;
    // When offline, the status uses its own text in place of the one that names the coordinate
    // system.
    m_status = link.IsOffline() ? GalvoTexts().Text(GalvoText::kRefreshedOffline)
                                : GalvoTexts().Text(GalvoText::kRefreshed).arg(coordSystem);
}

bool CGalvoControlDlgLogic::CheckApply()
{
    m_focus = Focus::None;
    // The checks run in this order and stop at the first failure, so motors 0 and 0 are reported
    // as the same axis before the range check is reached.
    if (m_values.xMotor == m_values.yMotor) {
        ShowError(GalvoText::kSameAxes);
        return false;
    }
    const auto outside = [](std::int16_t motor) { return motor < kFirstMotor || motor > kLastMotor; };
    if (outside(m_values.xMotor) || outside(m_values.yMotor)) {
        ShowError(GalvoText::kMotorOutOfRange);
        return false;
    }
    // This check keeps AxisDefinition from dividing by zero on older firmware.
    if (m_values.xDenominator == 0 || m_values.yDenominator == 0) {
        // When both denominators are zero, the focus goes to X.
        m_focus = m_values.xDenominator == 0 ? Focus::XDenominator : Focus::YDenominator;
        ShowError(GalvoText::kDenominatorZero);
        return false;
    }
    return true;
}

bool CGalvoControlDlgLogic::RunApplySteps()
{
    CControllerLink& link = m_context.Link();
    // The firmware number is read once and decides how AxisDefinition writes each scale.
    const std::int32_t firmware = link.GetFirmwareVersion(false);
    // All three buffers are closed before any change, whatever happens next.
    for (const char* command : {"close buffer", "close gmbuf", "close gmbuf2"})
        link.Execute(command);
    const int x = m_values.xMotor;
    const int y = m_values.yMotor;
    // Each command is paired with the error shown if it fails; the coordinate-system number is the
    // window's index plus one, so index 1 sends "&2".
    const std::pair<std::string, int> steps[] = {
        {"I" + std::to_string(x) + "00=0", GalvoText::kXOpenFailure},
        {"I" + std::to_string(y) + "00=0", GalvoText::kYOpenFailure},
        {ModeVariable(x) + "=4", GalvoText::kXModeFailure},
        {ModeVariable(y) + "=5", GalvoText::kYModeFailure},
        {"&" + std::to_string(m_values.coordSystemIndex + 1), GalvoText::kFrameFailure},
        {AxisDefinition(firmware, x, m_values.xNumerator, m_values.xDenominator, 'X'),
         GalvoText::kXScaleFailure},
        {AxisDefinition(firmware, y, m_values.yNumerator, m_values.yDenominator, 'Y'),
         GalvoText::kYScaleFailure},
        {SpeedCommand(m_values.coordSystemIndex, m_values.speed), GalvoText::kSpeedFailure},
    };
    // The first failing command stops the sequence, so the commands after it are not sent and
    // "save" is never reached.
    for (const auto& [command, failure] : steps) {
        if (!link.Execute(command)) {
            qCWarning(lcGalvoControl) << "apply stopped at" << command.c_str();
            ShowError(failure);
            return false;
        }
    }
    // The final save has no error text of its own here; Apply shows the general save failure for
    // it, as it does after any failed step.
    return link.Execute("save");
}

bool CGalvoControlDlgLogic::Apply()
{
    if (!CheckApply())
        return false;
    const bool ok = RunApplySteps();
    if (ok) {
        m_context.Prompter().Show(QString(), GalvoMessage(GalvoText::kSaveSuccess), PromptIcon::Information);
    } else {
        ShowError(GalvoText::kSaveFailure);
    }
    // Refresh runs after success or failure so the fields show what the controller now holds; its
    // status text is then replaced.
    Refresh();
    m_status = ok ? GalvoTexts().Text(GalvoText::kApplied) : GalvoMessage(GalvoText::kSaveFailure);
    return ok;
}

void CGalvoControlDlgLogic::Reset()
{
    CControllerLink& link = m_context.Link();
    link.Execute("close buffer");
    link.Execute("close gmbuf");
    // Each of the four coordinate systems is selected in turn, and motors 1 to 12 are checked
    // under it.
    for (int coordSystem = 1; coordSystem <= kCoordSystems; ++coordSystem) {
        link.Execute("&" + std::to_string(coordSystem));
        for (int motor = 1; motor <= kResetMotors; ++motor) {
            std::string reply;
            link.Query(ModeVariable(motor), reply, 256);
            const std::int32_t mode = ReadDecimalInt(reply);
            // Only a mode read as 2 to 5 is set to 1; any other reply leaves the motor as it is.
            if (mode >= 2 && mode <= 5)
                link.Execute(ModeVariable(motor) + "=1");
        }
    }
    // When offline, the offline status from Refresh stays in place of the reset text.
    Refresh();
    if (!link.IsOffline())
        m_status = GalvoTexts().Text(GalvoText::kResetDone);
}

bool CGalvoControlDlgLogic::Remember()
{
    CToolSettings& settings = m_context.ToolSettings();
    GalvoControlPara& stored = settings.galvoControl;
    stored.xAxisNum = m_values.xMotor;
    stored.yAxisNum = m_values.yMotor;
    stored.xAxisScale = static_cast<std::int32_t>(m_values.xNumerator);
    stored.yAxisScale = static_cast<std::int32_t>(m_values.yNumerator);
    stored.glVel = static_cast<std::int32_t>(m_values.speed);
    stored.bNeedChangeAxles = m_values.exchange ? 1 : 0;
    // Target places are stored in whole millimetres, so 12.9 mm is kept as 12.
    stored.xMoveRange = StoredMillimetres(m_values.targetX);
    stored.yMoveRange = StoredMillimetres(m_values.targetY);
    // Kept as an unsigned number of millimetres; a negative size wraps as it
    // always has.
    stored.diameterSide =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(StoredMillimetres(m_values.side)));
    stored.bNeedLaserOn = m_values.laserSwitching ? 1 : 0;
    stored.freqKhz = m_values.frequencyKhz;
    stored.powerPercent = m_values.powerPercent;
    stored.jumpDelay = m_values.jumpDelay;
    stored.markDelay = m_values.markDelay;
    stored.laserOnDelay = m_values.laserOnDelay;
    stored.laserOffDelay = m_values.laserOffDelay;
    // The prompt and status follow the result of the write; the window's values stay as they are
    // either way.
    const bool ok = settings.Write();
    if (ok) {
        m_context.Prompter().Show(QString(), GalvoMessage(GalvoText::kSaveSuccess), PromptIcon::Information);
        m_status =
            GalvoTexts().Text(GalvoText::kSettingsRemembered).arg(QString::fromStdString(settings.filePath));
    } else {
        ShowError(GalvoText::kSaveFailure);
        m_status = GalvoMessage(GalvoText::kSaveFailure);
    }
    return ok;
}

GalvoFigureParams CGalvoControlDlgLogic::FigureParams() const
{
    GalvoFigureParams params;
    params.targetX = m_values.targetX;
    params.targetY = m_values.targetY;
    params.side = m_values.side;
    params.laserSwitching = m_values.laserSwitching;
    params.frequencyKhz = m_values.frequencyKhz;
    params.powerPercent = m_values.powerPercent;
    params.jumpDelay = m_values.jumpDelay;
    params.markDelay = m_values.markDelay;
    params.laserOnDelay = m_values.laserOnDelay;
    params.laserOffDelay = m_values.laserOffDelay;
    return params;
}

CGalvoControlDlgLogic::FigureOutcome CGalvoControlDlgLogic::RunFigure(GalvoFigure figure)
{
    // Messages pumped during a wait can reach this method again; a second figure asked for while
    // one is drawing returns Busy without sending anything.
    if (m_drawing)
        return FigureOutcome::Busy;
    const QString name = FigureName(figure);
    m_focus = Focus::None;
    // Only figures that need a size are checked; the negated test also refuses a NaN side, which
    // fails every comparison.
    if (FigureNeedsSide(figure) && !(m_values.side > 0)) {
        m_focus = Focus::Side;
        ShowError(GalvoText::kIllegalData);
        m_status = GalvoMessage(GalvoText::kIllegalData);
        return FigureOutcome::Refused;
    }
    CControllerLink& link = m_context.Link();
    link.Execute("close gmbuf");
    std::string opened;
    link.Query("open gmbuf", opened, 256);
    // The buffer counts as open only when the reply starts with 'G'; an empty reply fails too.
    if (opened.empty() || opened.front() != 'G') {
        ShowError(GalvoText::kBufferOpenFailure);
        m_status = link.IsOffline() ? GalvoTexts().Text(GalvoText::kOfflineFigure).arg(name)
                                    : GalvoMessage(GalvoText::kBufferOpenFailure);
        return FigureOutcome::BufferRefused;
    }
    link.Execute("RL");
    link.Execute("R");
    for (const std::string& line : GalvoFigureLines(figure, FigureParams()))
        link.SendLine(line.c_str());
    m_status = GalvoTexts().Text(GalvoText::kFigureRunning).arg(name);
    // The call blocks here, pumping messages, until the controller reports idle or StopWaiting is
    // called; the dialog's own handlers run inside this call.
    WaitWhileBusy();
    const bool stopped = m_stopRequested;
    // The buffer is closed after a stopped figure as well as after a finished one.
    link.Execute("close gmbuf");
    m_status = GalvoTexts().Text(stopped ? GalvoText::kFigureStopped : GalvoText::kFigureDrawn).arg(name);
    return stopped ? FigureOutcome::Stopped : FigureOutcome::Drawn;
}

void CGalvoControlDlgLogic::WaitWhileBusy()
{
    m_drawing = true;
    // The stop flag is cleared at the start of each wait, so only a stop made during this wait
    // ends it.
    m_stopRequested = false;
    // QueryPR is polled every kPollMilliseconds, and the loop leaves as soon as it reports false.
    while (!m_stopRequested && m_context.Link().QueryPR())
        PumpMessagesFor(kPollMilliseconds);
    m_drawing = false;
}

void CGalvoControlDlgLogic::Exit()
{
    // Ends any wait and closes the figure buffer; RunFigure closes it again once its wait returns.
    StopWaiting();
    m_context.Link().Execute("close gmbuf");
}

void CGalvoControlDlgLogic::ShowError(int textId)
{
    m_context.Prompter().Show(QString(), GalvoMessage(textId), PromptIcon::Error);
}

QString CGalvoControlDlgLogic::FigureName(GalvoFigure figure)
{
    switch (figure) {
    case GalvoFigure::Move:
        return GalvoTexts().Text(GalvoText::kMoveFigure);
    case GalvoFigure::Rectangle:
        return GalvoTexts().Text(GalvoText::kRectangleFigure);
    case GalvoFigure::Circle:
        return GalvoTexts().Text(GalvoText::kCircleFigure);
    case GalvoFigure::Cross:
        return GalvoTexts().Text(GalvoText::kCrossFigure);
    case GalvoFigure::Direction:
        return GalvoTexts().Text(GalvoText::kDirectionFigure);
    }
    // A value outside the listed figures gives an empty name.
    return {};
}

QString CGalvoControlDlgLogic::TypeText(GalvoType type)
{
    switch (type) {
    case GalvoType::Analog:
        return GalvoTexts().Text(GalvoText::kAnalogMirror);
    case GalvoType::Digital:
        return GalvoTexts().Text(GalvoText::kDigitalMirror);
    case GalvoType::Motor:
        return GalvoTexts().Text(GalvoText::kMotor);
    case GalvoType::Unknown:
        return GalvoTexts().Text(GalvoText::kAbnormal);
    }
    // A value outside the listed types gives an empty text.
    return {};
}

std::string CGalvoControlDlgLogic::SpeedCommand(int coordSystemIndex, std::uint32_t speed)
{
    // The variable number steps by 100 per coordinate system: index 0 with speed 200 gives
    // "I5184=200", and index 1 gives "I5284=200".
    return "I" + std::to_string(5184 + 100 * coordSystemIndex) + "=" + std::to_string(speed);
}

std::string CGalvoControlDlgLogic::AxisDefinition(std::int32_t firmware, int motor, std::uint32_t numerator,
                                                  std::int32_t denominator, char axis)
{
    std::string text = "#" + std::to_string(motor) + "->";
    // A negative firmware number also takes the fractional form. For motor 3 with 1000 over 3 on
    // axis X this gives "#3->1000/3X", while older firmware gives "#3->333X".
    if (firmware >= kFirmwareFractionalAxisScale || firmware < 0) {
        text += std::to_string(numerator) + "/" + std::to_string(denominator);
    } else {
        // The older firmware takes whole counts: the unsigned quotient.
        text += std::to_string(numerator / static_cast<std::uint32_t>(denominator));
    }
    return text + axis;
}
