#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CControllerLink;

// One of the controller's eight galvanometer correction parameter sets, as
// "SGCP n" reads and writes it: field size, focal length, and the scale,
// distortion and gradient corrections of each side of the field, plus the
// three direction flags (kept as doubles holding 0 or 1).
struct GalvoCorrectParas
{
    static constexpr int kTables = 8;

    std::uint8_t table = 1;
    double bsx = 50.0;
    double bsy = 50.0;
    double lf = 50.0;
    double knx = 1.0;
    double kpx = 1.0;
    double kny = 1.0;
    double kpy = 1.0;
    double dnx = 0;
    double dpx = 0;
    double dny = 0;
    double dpy = 0;
    double tnx = 0;
    double tpx = 0;
    double tny = 0;
    double tpy = 0;
    double swt = 0;
    double rvx = 0;
    double rvy = 0;

    bool Flag(double value) const { return static_cast<std::int64_t>(value) != 0; }
    static double FlagValue(bool on) { return on ? 1.0 : 0.0; }

    bool operator==(const GalvoCorrectParas&) const = default;
};

// A key of the parameter text, its field and the range a received value
// must lie in (bounds included).
struct GalvoCorrectKey
{
    const char* name;
    double GalvoCorrectParas::*field;
    double minimum;
    double maximum;
};

// In the order the text form lists them.
const std::array<GalvoCorrectKey, 18>& GalvoCorrectKeys();

// "SGCP 3 BSX110 BSY110 LF163 KNX1 ... SWT0 RVX1 RVY0".
std::string FormatSgcpCommand(const GalvoCorrectParas& paras);
// The report form: "CT2D3 Paras:BSX110 BSY110 ...".
std::string FormatSgcpReport(const GalvoCorrectParas& paras);

// Reads a reply to "SGCP n" into paras. Each key is looked for anywhere in
// the reply, without regard to case; a value outside its key's range refuses
// the whole reply (false, paras unchanged). When any key was found, keys
// not found take their defaults; when none was, paras stays as it was. report
// (optional) says what was received or why it was refused.
bool ParseCorrectionReply(std::string_view reply, GalvoCorrectParas& paras, std::string* report = nullptr);

// "SGCP n" with paras' table number and ParseCorrectionReply of the answer.
// False offline, when the exchange fails or when the reply is refused.
bool QueryCorrectionParas(CControllerLink& link, GalvoCorrectParas& paras, std::string* report = nullptr);
