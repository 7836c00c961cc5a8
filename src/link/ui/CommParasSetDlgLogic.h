#pragma once

#include "app/core/Prompter.h"
#include "link/ui/ProcessRunner.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CAppContext;
class IConnectionObserver;

// Whether something accepts a TCP connection on address:port within
// timeoutMs.
using TcpPortProbe = std::function<bool(const std::string& address, int port, int timeoutMs)>;

// How long the network test waits for the port once the host answered ping.
inline constexpr int kPortProbeTimeoutMs = 2000;

// The state and actions of the communication settings dialog: the selected
// communication type and the two edits (parameter text and port), filled
// from the application's communication settings; the connection test; and
// applying the settings, which reconnects the link and saves them.
//
// The window hands the edits' texts in with SetEdits before each action and
// shows Parameter() and PortText() after a type change.
class CCommParasSetDlgLogic
{
public:
    // runner: how the network test runs ping; the system's when null.
    // portProbe: how it then tries the port; a real connection when empty.
    CCommParasSetDlgLogic(CAppContext& context, IConnectionObserver& observer,
                          std::unique_ptr<IProcessRunner> runner = nullptr, TcpPortProbe portProbe = {});
    ~CCommParasSetDlgLogic();
    CCommParasSetDlgLogic(const CCommParasSetDlgLogic&) = delete;
    CCommParasSetDlgLogic& operator=(const CCommParasSetDlgLogic&) = delete;

    // The items of the type list; an item's index is its communication type.
    static QStringList TypeNames();

    // Selects the stored communication type (TCP/IP when the stored number
    // is no known type) and fills the edits for it; they start empty and 0,
    // which is what a PCIE link shows.
    void Initialise();

    int Type() const { return m_type; }
    // Selects a type and fills the edits for it: RS232 and TCP/IP show their
    // stored values, PCIE keeps what the edits show. Unknown types are ignored.
    void SelectType(int type);

    void SetEdits(const QString& parameter, const QString& portText);
    const QString& Parameter() const { return m_parameter; }
    const QString& PortText() const { return m_portText; }

    // "Connect Test": TCP/IP pings the parameter and then connects to the
    // port, RS232 opens the serial port of the port number, PCIE connects to
    // the local socket of the parameter, each as the controller library
    // would; the outcome is shown, naming the step that failed.
    void Test();

    // "Confirm": closes the link, stores the edits for the selected type,
    // configures and reopens the link, tells the observer and saves the
    // settings. True when the link opened and the dialog should close.
    bool Apply();

    // Set while a test or an apply runs; actions asked for meanwhile are
    // ignored.
    bool IsBusy() const { return m_busy; }

private:
    void FillEditsFor(int type);
    // The port number of the edit; nullopt, with the standard prompt shown,
    // when it is no unsigned number that fits.
    std::optional<int32_t> ReadPort() const;
    void StoreEdits(int32_t port);
    void TestNetwork(int32_t port);
    void TestSerialPort(int32_t port);
    void TestLocalSocket();
    void ShowTestResult(const QString& text, bool passed) const;
    void ShowMessage(const QString& text, PromptIcon icon) const;
    void SaveSettings() const;

    CAppContext& m_context;
    IConnectionObserver& m_observer;
    std::unique_ptr<IProcessRunner> m_runner;
    TcpPortProbe m_portProbe;
    int m_type = 1;
    QString m_parameter;
    QString m_portText;
    bool m_busy = false;
};
