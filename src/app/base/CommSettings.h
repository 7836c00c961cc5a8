#pragma once

#include "app/base/IniFile.h"

#include <cstdint>
#include <string>
#include <vector>

// The communication record of Settings.ini: how to reach the controller and
// where the PLC tools live. Plain data that the windows read and change; Read
// and Write move it to and from the file.
class CCommSettings
{
public:
    // Settings.ini beside the executable.
    CCommSettings();
    explicit CCommSettings(std::string settingsPath);

    // Reads every field in table order. An empty IPAddress or SerialParas ends
    // the read with false, the fields after it keeping what they held.
    bool Read();

    // Writes every field; false at the first value that could not be written
    // (the ones before it are stored). Fields a stopped Read did not reach
    // are written only once they have changed: the file's values are not
    // replaced by the defaults they kept. The empty value that stopped the
    // Read is always replaced, so the next Read gets past it.
    bool Write() const;

    // The user confirmed the connection of commType (the communication
    // dialog): the type and, for RS232 or TCP/IP, its port and parameter are
    // written by the next Write even where a stopped Read never reached them
    // and they still hold what it left, so the next start uses what was
    // confirmed rather than what the file held beyond the stop.
    void ConfirmConnection();

    // The PLC folders used when the file names none.
    static std::string DefaultPlcCompilerPath();
    static std::string DefaultPlcSourcePath();

    // [CommParas]
    std::int32_t commType = 1; // 0 RS232, 1 TCP/IP, 2 PCIE
    std::string ipAddress = "192.6.6.6";
    std::int32_t ipPort = 5000;
    std::int32_t serialPort = 1;
    std::string serialParas = "115200,N,8,1";
    std::int32_t autoSave = 0; // 1: save to flash after a configuration download
    // AutoReconnect=0 stops the background reconnects while the controller is
    // lost. Read only: the file gets the key from whoever wants it off.
    bool autoReconnect = true;
    // [PLCParas]
    std::string plcCompilerPath;
    std::string plcSourcePath;

    std::string filePath;

    bool operator==(const CCommSettings&) const = default;

private:
    // Every field as the file writes it, in file order.
    std::vector<IniEntry> Entries() const;

    CUnreadKeys m_unread;
};
