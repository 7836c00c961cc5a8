#include "link/ui/CommParasSetDlgLogic.h"

#include "app/base/CommSettings.h"
#include "app/core/AppContext.h"
#include "app/core/AppTexts.h"
#include "app/core/ConnectionObserver.h"
#include "link/ControllerLink.h"
#include "link/LocalSocketPath.h"
#include "link/SerialDevicePath.h"
#include "link/ui/CommTexts.h"
#include "link/ui/LinkReconnect.h"
#include "link/ui/PingCommand.h"
#include "link/ui/SerialPortProbe.h"
#include "link/ui/SocketProbe.h"
#include "link/ui/SystemProcessRunner.h"

#include <QCoreApplication>
#include <limits>

namespace {

constexpr int kRs232 = CControllerLink::kCommRs232;
constexpr int kTcp = CControllerLink::kCommTcp;
constexpr int kPcie = CControllerLink::kCommPcie;

// Every caller configures link number 1.
constexpr int32_t kLinkNumber = 1;

// String ids.
constexpr int kAppTitle = 128;
constexpr int kSaveFailure = 31132;
constexpr int kNotHeld = 31028;
constexpr int kSwitchedOffline = 31029;
constexpr int kNoSuchPort = 31030;
constexpr int kNormal = 31031;
constexpr int kException = 31032;
constexpr int kTestResult = 57362;
constexpr int kNoPingAnswer = 61800;
constexpr int kPortNotListening = 61801;
constexpr int kSocketNotListening = 61802;

// A local socket answers at once or never: no need for the network's limit.
constexpr int kLocalProbeTimeoutMs = 1000;

bool IsKnownType(int type)
{
    return type == kRs232 || type == kTcp || type == kPcie;
}

// Sets the flag for the lifetime of the object, so that a nested event loop
// (the ping test keeps the window painting) cannot start a second action.
class CBusyScope
{
public:
    explicit CBusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~CBusyScope() { m_busy = false; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    bool& m_busy;
};

} // namespace

CCommParasSetDlgLogic::CCommParasSetDlgLogic(CAppContext& context, IConnectionObserver& observer,
                                             std::unique_ptr<IProcessRunner> runner, TcpPortProbe portProbe)
    : m_context(context), m_observer(observer), m_runner(std::move(runner)), m_portProbe(std::move(portProbe))
{
    if (!m_runner)
        m_runner = std::make_unique<CSystemProcessRunner>();
    if (!m_portProbe)
        m_portProbe = ProbeTcpPort;
}

CCommParasSetDlgLogic::~CCommParasSetDlgLogic() = default;

QStringList CCommParasSetDlgLogic::TypeNames()
{
    // The same words in every language.
    return {QStringLiteral("RS232"), QStringLiteral("TCP/IP"), QStringLiteral("PCIE")};
}

void CCommParasSetDlgLogic::Initialise()
{
    const int stored = m_context.CommSettings().commType;
    m_type = IsKnownType(stored) ? stored : kTcp;
    m_parameter.clear();
    m_portText = QStringLiteral("0");
    FillEditsFor(m_type);
}

void CCommParasSetDlgLogic::SelectType(int type)
{
    if (!IsKnownType(type))
        return;
    m_type = type;
    FillEditsFor(type);
}

void CCommParasSetDlgLogic::SetEdits(const QString& parameter, const QString& portText)
{
    m_parameter = parameter;
    m_portText = portText;
}

void CCommParasSetDlgLogic::FillEditsFor(int type)
{
    const CCommSettings& settings = m_context.CommSettings();
    if (type == kRs232) {
        m_parameter = QString::fromStdString(settings.serialParas);
        m_portText = QString::number(settings.serialPort);
    } else if (type == kTcp) {
        m_parameter = QString::fromStdString(settings.ipAddress);
        m_portText = QString::number(settings.ipPort);
    }
    // PCIE has no stored values of its own: the edits keep what they show.
}

std::optional<int32_t> CCommParasSetDlgLogic::ReadPort() const
{
    bool ok = false;
    const uint value = m_portText.trimmed().toUInt(&ok, 10);
    if (ok && value <= static_cast<uint>(std::numeric_limits<int32_t>::max()))
        return static_cast<int32_t>(value);
    ShowMessage(QCoreApplication::translate("CCommParasSetDlgLogic", "Please enter an unsigned integer."),
                PromptIcon::Warning);
    return std::nullopt;
}

void CCommParasSetDlgLogic::Test()
{
    if (m_busy)
        return;
    const CBusyScope busy(m_busy);
    const std::optional<int32_t> port = ReadPort();
    if (!port)
        return;
    if (m_type == kTcp)
        TestNetwork(*port);
    else if (m_type == kRs232)
        TestSerialPort(*port);
    else if (m_type == kPcie)
        TestLocalSocket();
}

void CCommParasSetDlgLogic::TestNetwork(int32_t port)
{
    const QString verdictPrefix = QStringLiteral("IP:") + m_parameter;
    // A parameter that could become an option or a second command is
    // refused before anything runs.
    if (!IsSafePingTarget(m_parameter)) {
        ShowTestResult(verdictPrefix + CommTexts().Text(kException), false);
        return;
    }
    const QString failure = verdictPrefix + CommTexts().Text(kException) + QLatin1Char('\n');
    if (m_runner->Run(QString::fromLatin1(kPingProgram), PingArguments(m_parameter), kPingTimeoutMs) !=
        ProcessOutcome::Succeeded) {
        ShowTestResult(failure + CommTexts().Text(kNoPingAnswer).arg(m_parameter), false);
        return;
    }
    // A host that answers ping may still have no controller behind the port,
    // which is what the link will connect to.
    if (!m_portProbe(m_parameter.toStdString(), port, kPortProbeTimeoutMs)) {
        ShowTestResult(failure + CommTexts().Text(kPortNotListening).arg(m_parameter).arg(port), false);
        return;
    }
    ShowTestResult(verdictPrefix + CommTexts().Text(kNormal), true);
}

void CCommParasSetDlgLogic::TestSerialPort(int32_t port)
{
    const bool passed = ProbeSerialDevice(SerialDevicePath(port));
    ShowTestResult(CommTexts().Text(passed ? kNormal : kNoSuchPort), passed);
}

void CCommParasSetDlgLogic::TestLocalSocket()
{
    const std::string path = LocalSocketPath(m_parameter.toStdString());
    if (ProbeLocalSocket(path, kLocalProbeTimeoutMs)) {
        ShowTestResult(CommTexts().Text(kNormal), true);
        return;
    }
    ShowTestResult(CommTexts().Text(kException) + QLatin1Char('\n') +
                       CommTexts().Text(kSocketNotListening).arg(QString::fromStdString(path)),
                   false);
}

void CCommParasSetDlgLogic::ShowTestResult(const QString& text, bool passed) const
{
    m_context.Prompter().Show(CommTexts().Text(kTestResult), text,
                              passed ? PromptIcon::Information : PromptIcon::Warning);
}

void CCommParasSetDlgLogic::ShowMessage(const QString& text, PromptIcon icon) const
{
    m_context.Prompter().Show(AppTexts().Text(kAppTitle), text, icon);
}

void CCommParasSetDlgLogic::StoreEdits(int32_t port)
{
    CCommSettings& settings = m_context.CommSettings();
    settings.commType = m_type;
    if (m_type == kRs232) {
        settings.serialPort = port;
        settings.serialParas = m_parameter.toStdString();
    } else if (m_type == kTcp) {
        settings.ipPort = port;
        settings.ipAddress = m_parameter.toStdString();
    }
    settings.ConfirmConnection();
}

bool CCommParasSetDlgLogic::Apply()
{
    if (m_busy)
        return false;
    const CBusyScope busy(m_busy);
    const std::optional<int32_t> port = ReadPort();
    if (!port)
        return false;
    StoreEdits(*port);
    const std::optional<bool> reconnected =
        ReconnectLink(m_context.Link(), m_observer, {kLinkNumber, m_type, *port, m_parameter.toStdString()});
    if (!reconnected) {
        // The settings stay changed in memory but unsaved; the link stays
        // closed with its offline flag as it was.
        ShowMessage(CommTexts().Text(kNotHeld), PromptIcon::Error);
        return false;
    }
    const bool opened = *reconnected;
    SaveSettings();
    if (!opened)
        ShowMessage(CommTexts().Text(kSwitchedOffline), PromptIcon::Warning);
    return opened;
}

void CCommParasSetDlgLogic::SaveSettings() const
{
    // Not silent: the user would take the new settings for stored and find
    // the old ones at the next start.
    if (!m_context.CommSettings().Write())
        ShowMessage(AppTexts().Text(kSaveFailure), PromptIcon::Error);
}
