#include "motors/JogLogic.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/Prompter.h"
#include "link/ControllerLink.h"
#include "link/ControllerQueries.h"
#include "motors/MotorSelection.h"
#include "motors/MotorTexts.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int kSelfHomingControlMode = 6;

// Whole counts of a typed target, truncated toward zero; nothing beyond the
// range the controller's "j=" takes. Clamping would drive the motor to a
// target nobody typed.
std::optional<long long> WholeCounts(double value)
{
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    const double whole = std::trunc(value);
    if (!(whole >= kLowest && whole <= kHighest))
        return std::nullopt;
    return static_cast<long long>(whole);
}

QString NumberWanted()
{
    return QCoreApplication::translate("CJOGDialog", "Please enter a number.");
}

QString IntegerWanted()
{
    return QCoreApplication::translate("CJOGDialog", "Please enter an integer.");
}

std::optional<double> ParseReal(const QString& text)
{
    return ParseDecimalReal(text.trimmed().toStdString());
}

std::optional<int32_t> ParseInteger(const QString& text)
{
    return ParseDecimalInt(text.trimmed().toStdString());
}

} // namespace

CJOGLogic::CJOGLogic(CAppContext& context, HomingDoneFunction homingDone, QObject* parent)
    : QObject(parent), m_context(context), m_homingDone(std::move(homingDone)),
      m_gatherCaption(MotorTexts().Text(MotorText::kGatGat)),
      m_homingCaption(MotorTexts().Text(MotorText::kZeroReturn)), m_stopGate(context.Link())
{
    m_worker.SetCallback(this);
}

CJOGLogic::~CJOGLogic()
{
    m_worker.StopAndWait();
}

double CJOGLogic::PointValue(Point point) const
{
    return StateOf(point).value;
}

int CJOGLogic::UnitOf(Point point) const
{
    return StateOf(point).unit;
}

// --- Fields and messages

void CJOGLogic::ReadFields(const Fields& fields)
{
    std::optional<QString> problem;
    const auto real = [&](const QString& text, double& target) {
        if (const auto value = ParseReal(text))
            target = *value;
        else if (!problem)
            problem = NumberWanted();
    };
    real(fields.startPoint, m_start.value);
    real(fields.endPoint, m_end.value);
    if (const auto step = ParseInteger(fields.stepLength))
        m_stepLength = *step;
    else if (!problem)
        problem = IntegerWanted();
    m_negativeSpeed = fields.negativeSpeed;
    if (problem)
        Warn(*problem);
}

std::optional<double> CJOGLogic::ReadPoint(Point point, const Fields& fields)
{
    const std::optional<double> value =
        ParseReal(point == Point::Start ? fields.startPoint : fields.endPoint);
    if (!value) {
        Warn(NumberWanted());
        return std::nullopt;
    }
    StateOf(point).value = *value;
    return value;
}

std::optional<int32_t> CJOGLogic::ReadStepLength(const Fields& fields)
{
    const std::optional<int32_t> step = ParseInteger(fields.stepLength);
    if (!step) {
        Warn(IntegerWanted());
        return std::nullopt;
    }
    m_stepLength = *step;
    return step;
}

std::optional<long long> CJOGLogic::TargetCounts(double counts)
{
    const std::optional<long long> whole = WholeCounts(counts);
    if (!whole)
        Warn(NumberWanted());
    return whole;
}

void CJOGLogic::Warn(const QString& text)
{
    m_context.Prompter().Show(AppTexts().Text(MotorText::kAppTitle), text, PromptIcon::Warning);
}

void CJOGLogic::WarnLater(const QString& text)
{
    QMetaObject::invokeMethod(
        this, [this, text] { Warn(text); }, Qt::QueuedConnection);
}

void CJOGLogic::ShowPoint(Point point)
{
    emit pointChanged(static_cast<int>(point), StateOf(point).value);
}

std::string CJOGLogic::MotorCommand(const char* format, int motor, long long value) const
{
    char command[64];
    std::snprintf(command, sizeof command, format, motor, value);
    return command;
}

std::optional<int32_t> CJOGLogic::UsableAxisScale(int motor)
{
    const std::optional<int32_t> scale =
        AxisScaleInReply(AskController(m_context.Link(), AxisScaleQuery(motor), kReplySize));
    // A scale of 0 counts per millimetre converts nothing: it is refused like
    // a missing definition rather than divided by.
    if (!scale || *scale == 0) {
        Warn(MotorTexts().Text(MotorText::kNoAxisDefinition));
        return std::nullopt;
    }
    return scale;
}

// --- Motor selection

void CJOGLogic::NextMotor()
{
    m_motor = ::NextMotor(m_motor, m_context.MotorCount());
    emit motorChanged(m_motor);
}

void CJOGLogic::PreviousMotor()
{
    m_motor = ::PreviousMotor(m_motor, m_context.MotorCount());
    emit motorChanged(m_motor);
}

// --- Positions

void CJOGLogic::ChangeUnit(Point point, int unit, const Fields& fields)
{
    ReadFields(fields);
    PointState& state = StateOf(point);
    state.unit = unit;
    if (unit == state.previousUnit)
        return;
    const std::optional<int32_t> scale =
        AxisScaleInReply(AskController(m_context.Link(), AxisScaleQuery(m_motor), kReplySize));
    if (!scale) {
        state.value = 0.0;
        ShowPoint(point);
        Warn(MotorTexts().Text(MotorText::kNoAxisDefinition));
        return;
    }
    if (*scale == 0) {
        Warn(MotorTexts().Text(MotorText::kNoAxisDefinition));
        return;
    }
    state.value = unit == kMm ? state.value / *scale : state.value * *scale;
    state.previousUnit = unit;
    ShowPoint(point);
}

void CJOGLogic::TakeCurrentPosition(Point point, const Fields& fields)
{
    const int32_t position =
        ReadDecimalInt(AskController(m_context.Link(), MotorCommand("#%dP", m_motor), kReplySize));
    ReadFields(fields);
    PointState& state = StateOf(point);
    if (state.unit == kCount) {
        state.value = position;
    } else {
        const std::optional<int32_t> scale = UsableAxisScale(m_motor);
        if (!scale)
            return;
        state.value = static_cast<double>(position) / *scale;
    }
    ShowPoint(point);
}

void CJOGLogic::MoveTo(Point point, const Fields& fields)
{
    // A refused target sends nothing: the old value is not what was typed.
    const std::optional<double> value = ReadPoint(point, fields);
    if (!value)
        return;
    double counts = *value;
    if (StateOf(point).unit == kMm) {
        const std::optional<int32_t> scale = UsableAxisScale(m_motor);
        if (!scale)
            return;
        counts = *scale * *value;
    }
    if (const std::optional<long long> target = TargetCounts(counts))
        AskController(m_context.Link(), MotorCommand("#%dj=%lld", m_motor, *target), kReplySize);
}

void CJOGLogic::Step(int direction, const Fields& fields)
{
    const std::optional<int32_t> step = ReadStepLength(fields);
    if (!step)
        return;
    const long long distance = direction < 0 ? -static_cast<long long>(*step) : *step;
    AskController(m_context.Link(), MotorCommand("#%dj:%lld", m_motor, distance), kReplySize);
}

// --- Jogging

void CJOGLogic::JogButtonPressed(JogButton under)
{
    if (under == JogButton::Negative)
        AskController(m_context.Link(), MotorCommand("#%dj-", m_motor), kReplySize);
    else if (under == JogButton::Forward)
        AskController(m_context.Link(), MotorCommand("#%dj+", m_motor), kReplySize);
}

void CJOGLogic::JogButtonReleased(JogButton under)
{
    // A release away from both buttons sends nothing: the motor keeps jogging.
    if (under != JogButton::None)
        AskController(m_context.Link(), MotorCommand("#%dj/", m_motor), kReplySize);
}

void CJOGLogic::KeyEvent(JogKey key, JogKeyEvent event, bool shift, bool ctrl, const Fields& fields)
{
    // Jog starts and stops read no field: a prompt ahead of a start would
    // take the key release that stops the motor, and a stop must never wait
    // behind one. A step reads its length only and is not sent without one.
    if (!JogKeyCommand(key, event, shift, ctrl, m_stepLength))
        return;
    if (ctrl && !ReadStepLength(fields))
        return;
    AskController(m_context.Link(), *JogKeyCommand(key, event, shift, ctrl, m_stepLength), kReplySize);
}

// --- Stop, disable, zero, gather

void CJOGLogic::StopMotor()
{
    AskController(m_context.Link(), MotorCommand("#%dj/", m_motor), kReplySize);
}

void CJOGLogic::DisableMotor()
{
    AskController(m_context.Link(), MotorCommand("#%dk", m_motor), kReplySize);
}

void CJOGLogic::StopAllMotors()
{
    for (int motor = 1; motor <= kAllMotors; ++motor)
        AskController(m_context.Link(), MotorCommand("#%dj/", motor), kReplySize);
}

void CJOGLogic::DisableAllMotors()
{
    for (int motor = 1; motor <= kAllMotors; ++motor)
        AskController(m_context.Link(), MotorCommand("#%dk", motor), kReplySize);
}

void CJOGLogic::ZeroCoordinate()
{
    m_context.Link().Execute(MotorCommand("#%dHMZ", m_motor));
}

void CJOGLogic::ToggleGathering()
{
    const bool start = m_gatherCaption == MotorTexts().Text(MotorText::kGatGat);
    m_gatherCaption = MotorTexts().Text(start ? MotorText::kEndGat : MotorText::kGatGat);
    emit gatherCaptionChanged(m_gatherCaption);
    m_context.Link().Execute(start ? "gatgat" : "endgat");
}

// --- Homing, procedure A

bool CJOGLogic::IsSelfHomingDrive(int motor)
{
    const int32_t controlMode =
        ReadDecimalInt(AskController(m_context.Link(), MotorCommand("i%d02", motor), kReplySize));
    const int32_t homesItself =
        ReadDecimalInt(AskController(m_context.Link(), MotorCommand("i%d06", motor), kReplySize));
    return controlMode == kSelfHomingControlMode && homesItself == 1;
}

void CJOGLogic::ToggleHoming(const Fields& fields)
{
    // Whether homing runs decides first: a stop goes to the motor being
    // homed, even when the selection moved on to a drive that homes itself.
    if (m_homingCaption.Get() != MotorTexts().Text(MotorText::kZeroReturn)) {
        StopHoming();
        return;
    }
    if (IsSelfHomingDrive(m_motor)) {
        AskController(m_context.Link(), MotorCommand("#%dHM", m_motor), kReplySize);
        return;
    }
    StartHoming(fields);
}

void CJOGLogic::StartHoming(const Fields& fields)
{
    ReadFields(fields);
    // A worker that ended its run but still waits on its closing message
    // gives up waiting now, so that the new run can start.
    if (m_worker.IsRunning())
        m_worker.StopAndWait(std::chrono::milliseconds(100), m_workerGrace);
    const bool stillEnding = m_worker.GetState() == CWorkerThread::State::TerminationFailed &&
                             !m_worker.WaitForEnd(std::chrono::milliseconds(0));
    if (stillEnding) {
        // Nothing was changed yet: the motor keeps its speed, the button its caption.
        ShowWorkerError();
        return;
    }
    // Only a speed really read is written back at the stop: a failed or empty
    // reply would otherwise leave the motor at speed 0.
    std::string speed;
    const bool answered = m_context.Link().Query(MotorCommand("I%d24", m_motor), speed, kReplySize);
    m_savedSpeed = answered ? ReadDecimalReal(speed, std::nullopt) : std::nullopt;
    AskController(m_context.Link(),
                  MotorCommand("i%d24=%lld", m_motor, ReadDecimalInt(m_negativeSpeed.toStdString())),
                  kReplySize);
    m_homingMotor = m_motor;
    // Before the start: the worker's own caption must land after this one.
    m_homingCaption.Set(MotorTexts().Text(MotorText::kHomingStop));
    if (!m_worker.Start())
        UndoHomingStart();
}

void CJOGLogic::UndoHomingStart()
{
    m_homingCaption.Set(MotorTexts().Text(MotorText::kZeroReturn));
    RestoreSavedSpeed(m_homingMotor);
    const bool stuck = m_worker.GetState() == CWorkerThread::State::TerminationFailed;
    const QString reason = QString::fromStdString(stuck ? FailureText(m_worker) : m_worker.LastError());
    Warn(MotorTexts().Text(MotorText::kHomingNotStarted).arg(reason));
}

void CJOGLogic::ShowWorkerError()
{
    m_context.Prompter().Show(MotorTexts().Text(MotorText::kErrorCaption),
                              QString::fromStdString(FailureText(m_worker)), PromptIcon::Error);
}

void CJOGLogic::RestoreSavedSpeed(int motor)
{
    if (!m_savedSpeed)
        return;
    char command[64];
    std::snprintf(command, sizeof command, "i%d24=%s", motor, FormatFixed(*m_savedSpeed, 1).c_str());
    AskController(m_context.Link(), command, kReplySize);
}

void CJOGLogic::StopHoming()
{
    m_stopGate.RequestStop(m_worker);
    m_homingCaption.Set(MotorTexts().Text(MotorText::kZeroReturn));
    const int motor = m_homingMotor;
    AskController(m_context.Link(), MotorCommand("#%dj/", motor), kReplySize);
    RestoreSavedSpeed(motor);
}

bool CJOGLogic::ExecuteUnlessStopped(CWorkerThread& thread, const std::string& command)
{
    return m_stopGate.SendUnlessStopped(thread, [&] { m_context.Link().Execute(command); });
}

uint32_t CJOGLogic::Run(CWorkerThread& thread)
{
    const int motor = m_homingMotor;
    m_homingCaption.Set(MotorTexts().Text(MotorText::kStopZero));
    if (!ExecuteUnlessStopped(thread, MotorCommand("#%dJ-", motor)))
        return 0;
    if (!WaitForNegativeLimit(thread, motor))
        return 0;
    if (!thread.SleepFor(kHomeSearchDelay))
        return 0;
    if (!ExecuteUnlessStopped(thread, MotorCommand("#%dHM", motor)))
        return 0;
    // The negative-limit speed must not stay in the motor: it would replace
    // the user's jog speed, and a later Save To FLASH would keep it.
    RestoreSavedSpeed(motor);
    m_homingCaption.Set(MotorTexts().Text(MotorText::kZeroReturn));
    if (m_homingDone)
        m_homingDone([&thread] { return thread.IsStopRequested(); });
    return 1;
}

bool CJOGLogic::WaitForNegativeLimit(CWorkerThread& thread, int motor)
{
    const CStopGate::FlagPoll poll{MotorCommand("M%d02", motor), kLimitFlagReplySize, kLimitPollPeriod,
                                   std::chrono::steady_clock::now(), m_limitTimeout};
    const CStopGate::Outcome outcome = m_stopGate.WaitForFlag(thread, poll);
    // The motor keeps running and the caption keeps its running text until
    // the user presses the button.
    if (outcome == CStopGate::Outcome::TimedOut)
        WarnLater(MotorTexts().Text(MotorText::kHomingTimeout));
    return outcome == CStopGate::Outcome::Set;
}
