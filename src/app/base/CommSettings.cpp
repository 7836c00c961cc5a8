/*
 * Reads and writes the communication and PLC fields of CCommSettings in the INI file at filePath.
 * Entries gives the single key table that Read's stop index, Remember and Write all share, so its
 * order decides which keys count as unread. Write leaves out any entry whose value still equals
 * what Remember recorded, and ConfirmConnection takes the chosen link's keys out of that record.
 */
#include "app/base/CommSettings.h"

#include "app/base/DecimalText.h"
#include "app/base/ExePath.h"
#include "app/base/IniFile.h"
#include "app/base/SettingsFile.h"

#include <vector>

namespace {

constexpr std::string_view kComm = "CommParas";
constexpr std::string_view kPlc = "PLCParas";

constexpr std::int32_t kRs232 = 0;
constexpr std::int32_t kTcp = 1;

// An empty value counts as missing, so a blank PLC path key falls back to the folder beside the
// executable.
std::string TextOrDefault(std::string value, std::string fallback)
{
    return value.empty() ? std::move(fallback) : std::move(value);
}

} // namespace

CCommSettings::CCommSettings() : CCommSettings(DefaultSettingsPath())
{
}

CCommSettings::CCommSettings(std::string settingsPath)
    : plcCompilerPath(DefaultPlcCompilerPath()), plcSourcePath(DefaultPlcSourcePath()),
      filePath(std::move(settingsPath))
{
}

std::string CCommSettings::DefaultPlcCompilerPath()
{
    return MakeExePath("CPLC/Compiler/powerpc-linux-gnuspe");
}

std::string CCommSettings::DefaultPlcSourcePath()
{
    return MakeExePath("CPLC/Plcprog");
}

bool CCommSettings::Read()
{
    // Indexes into Entries() of the keys where an empty value stops the read.
    constexpr std::size_t kIpAddressEntry = 1;
    // Remember keeps only the entries after the index, so with 4 (SerialParas) just isAutoSave and
    // the two PLC paths are held back; the stopping key itself is still written.
    constexpr std::size_t kSerialParasEntry = 4;
    // Cleared first so that a read that finishes leaves every key to be written.
    m_unread.Clear();
    const CIniFile file(filePath, kSettingsValueLimit);
    commType = ReadIniInt(file, kComm, "CommType", 1);
    autoReconnect = ReadIniInt(file, kComm, "AutoReconnect", 1) != 0;
    const std::string address = file.ReadString(kComm, "IPAddress", "192.6.6.6");
    if (address.empty()) {
        m_unread.Remember(Entries(), kIpAddressEntry);
        return false;
    }
    ipAddress = address;
    ipPort = ReadIniInt(file, kComm, "IPPort", 5000);
    serialPort = ReadIniInt(file, kComm, "SerialPort", 1);
    const std::string serial = file.ReadString(kComm, "SerialParas", "115200,N,8,1");
    if (serial.empty()) {
        m_unread.Remember(Entries(), kSerialParasEntry);
        return false;
    }
    serialParas = serial;
    autoSave = ReadIniInt(file, kComm, "isAutoSave", 0);
    plcCompilerPath = TextOrDefault(file.ReadString(kPlc, "PlcCompliePath", ""), DefaultPlcCompilerPath());
    plcSourcePath = TextOrDefault(file.ReadString(kPlc, "PlcFilePath", ""), DefaultPlcSourcePath());
    return true;
}

std::vector<IniEntry> CCommSettings::Entries() const
{
    return {
        {kComm, "CommType", FormatDecimal(commType)}, {kComm, "IPAddress", ipAddress},
        {kComm, "IPPort", FormatDecimal(ipPort)},     {kComm, "SerialPort", FormatDecimal(serialPort)},
        {kComm, "SerialParas", serialParas},          {kComm, "isAutoSave", FormatDecimal(autoSave)},
        {kPlc, "PlcCompliePath", plcCompilerPath},    {kPlc, "PlcFilePath", plcSourcePath},
    };
}

bool CCommSettings::Write() const
{
    // One WriteStrings call stores the remaining entries in table order.
    return CIniFile(filePath, kSettingsValueLimit).WriteStrings(m_unread.WithoutUnchanged(Entries()));
}

void CCommSettings::ConfirmConnection()
{
    m_unread.Forget(kComm, "CommType");
    if (commType == kRs232) {
        m_unread.Forget(kComm, "SerialPort");
        m_unread.Forget(kComm, "SerialParas");
    } else if (commType == kTcp) {
        m_unread.Forget(kComm, "IPPort");
        m_unread.Forget(kComm, "IPAddress");
    }
}
