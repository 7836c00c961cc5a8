#include "motors/ReturnHomeButton.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"
#include "motors/MotorTexts.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kSelfHomingControlMode = 6;

std::string Format(const char* format, int32_t motor)
{
    char command[64];
    std::snprintf(command, sizeof command, format, motor);
    return command;
}

} // namespace

CReturnHomeButton::CReturnHomeButton(CControllerLink& link, HomingDoneFunction homingDone, QObject* parent)
    : QObject(parent), m_link(link), m_homingDone(std::move(homingDone)),
      m_caption(MotorTexts().Text(MotorText::kZeroReturn)), m_procedure(link, *this)
{
    m_worker.SetCallback(&m_procedure);
}

CReturnHomeButton::~CReturnHomeButton()
{
    m_worker.StopAndWait();
}

void CReturnHomeButton::Press()
{
    const auto ask = [this](const std::string& command) {
        std::string reply;
        m_link.Query(command, reply, CReturnHomeThreadCallback::kReplySize);
        return ReadDecimalInt(reply);
    };
    // Whether homing runs decides first: a stop goes to the motor being
    // homed, even when the window's motor is now a drive that homes itself.
    if (m_caption.Get() != MotorTexts().Text(MotorText::kZeroReturn)) {
        m_procedure.RequestStop(m_worker);
        m_caption.Set(MotorTexts().Text(MotorText::kZeroReturn));
        ask(Format("#%dj/", m_homingMotor));
        return;
    }
    const int32_t controlMode = ask(Format("i%d02", m_motor));
    const int32_t homesItself = ask(Format("i%d06", m_motor));
    if (controlMode == kSelfHomingControlMode && homesItself == 1) {
        ask(Format("#%dHM", m_motor));
        return;
    }
    // A worker still waiting on its closing message gives up waiting.
    if (m_worker.IsRunning())
        m_worker.StopAndWait(std::chrono::milliseconds(100), m_workerGrace);
    if (m_worker.GetState() == CWorkerThread::State::TerminationFailed &&
        !m_worker.WaitForEnd(std::chrono::milliseconds(0))) {
        emit workerFailed(QString::fromStdString(FailureText(m_worker)));
        return;
    }
    m_homingMotor = m_motor;
    m_homingSpeed = m_speed;
    m_caption.Set(MotorTexts().Text(MotorText::kHomingStop));
    if (!m_worker.Start()) {
        // The worker sets the speed itself, so only the caption needs undoing.
        m_caption.Set(MotorTexts().Text(MotorText::kZeroReturn));
        emit workerFailed(QString::fromStdString(FailureText(m_worker)));
    }
}

void CReturnHomeButton::ShowHomingDone(const std::function<bool()>& giveUp)
{
    if (m_homingDone)
        m_homingDone(giveUp);
}
