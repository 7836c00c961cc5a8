/*
 * Ties each SGCP key name to its field and its range in a single table, and builds and reads the
 * text forms from that table. ParameterText walks the keys in table order, so the command, the
 * report and each file line list them alike. ParseCorrectionReply walks the same table to search a
 * controller reply for each key and checks each value found against the key's range.
 * QueryCorrectionParas sends "SGCP n" and passes the answer on to it.
 */
#include "galvo/GalvoCorrectParas.h"

#include "app/base/DecimalText.h"
#include "link/ControllerLink.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

constexpr std::size_t kReplySize = 1024;

using P = GalvoCorrectParas;

// The order here is the order of every text form; the ranges are checked both on controller
// replies and on file lines.
constexpr std::array<GalvoCorrectKey, 18> kKeys = {{
    {"BSX", &P::bsx, 0, 10000},
    {"BSY", &P::bsy, 0, 10000},
    {"LF", &P::lf, 5, 5000},
    {"KNX", &P::knx, 0.5, 1.5},
    {"KPX", &P::kpx, 0.5, 1.5},
    {"KNY", &P::kny, 0.5, 1.5},
    {"KPY", &P::kpy, 0.5, 1.5},
    {"DNX", &P::dnx, -5, 5},
    {"DPX", &P::dpx, -5, 5},
    {"DNY", &P::dny, -5, 5},
    {"DPY", &P::dpy, -5, 5},
    {"TNX", &P::tnx, -0.1, 0.1},
    {"TPX", &P::tpx, -0.1, 0.1},
    {"TNY", &P::tny, -0.1, 0.1},
    {"TPY", &P::tpy, -0.1, 0.1},
    {"SWT", &P::swt, 0, 1},
    {"RVX", &P::rvx, 0, 1},
    {"RVY", &P::rvy, 0, 1},
}};

// The flags are recognised by their field pointer and not by their name.
bool IsFlag(const GalvoCorrectKey& key)
{
    return key.field == &P::swt || key.field == &P::rvx || key.field == &P::rvy;
}

// "%g" whatever the process locale.
std::string General(double value)
{
    char text[64];
    // to_chars does not depend on the locale; general format with 6 significant digits turns 163
    // into "163", 0.05 into "0.05" and 1234567 into "1.23457e+06".
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

std::string ParameterText(const GalvoCorrectParas& paras)
{
    std::string text;
    for (const GalvoCorrectKey& key : kKeys) {
        if (!text.empty())
            text += ' ';
        text += key.name;
        const double value = paras.*key.field;
        // Flags go out as "1" or "0" through Flag, which truncates, so a stored 0.7 is written as
        // "0".
        text += IsFlag(key) ? (paras.Flag(value) ? "1" : "0") : General(value);
    }
    return text;
}

std::size_t FindWithoutCase(std::string_view text, std::string_view key)
{
    const auto found = std::search(text.begin(), text.end(), key.begin(), key.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

} // namespace

const std::array<GalvoCorrectKey, 18>& GalvoCorrectKeys()
{
    return kKeys;
}

std::string FormatSgcpCommand(const GalvoCorrectParas& paras)
{
    // std::to_string promotes the uint8_t table, so table 3 gives "SGCP 3 BSX..." with digits and
    // not a character.
    return "SGCP " + std::to_string(paras.table) + " " + ParameterText(paras);
}

std::string FormatSgcpReport(const GalvoCorrectParas& paras)
{
    return "CT2D" + std::to_string(paras.table) + " Paras:" + ParameterText(paras);
}

bool ParseCorrectionReply(std::string_view reply, GalvoCorrectParas& paras, std::string* report)
{
    GalvoCorrectParas received;
    received.table = paras.table;
    std::string found;
    for (const GalvoCorrectKey& key : kKeys) {
        // Only the first occurrence of the name is used, and its case is ignored.
        const std::size_t at = FindWithoutCase(reply, key.name);
        if (at == std::string_view::npos)
            continue;
        const double value = ReadDecimalDouble(reply.substr(at + std::char_traits<char>::length(key.name)));
        // Negated, so a NaN is refused too; paras is untouched on refusal because the values were
        // gathered in received.
        if (!(value >= key.minimum && value <= key.maximum)) {
            if (report)
                *report = std::string(key.name) + "(" + General(value) + ") is out of bound! Range:[" +
                          General(key.minimum) + "," + General(key.maximum) + "]";
            return false;
        }
        received.*key.field = value;
        found += " " + std::string(key.name) + General(value);
    }
    // Copied only when at least one key was found, so a reply with no key leaves paras as it was,
    // yet still returns true.
    if (!found.empty())
        paras = received;
    if (report)
        *report = found.empty() ? FormatSgcpReport(paras)
                                : "GalvoCorrectParas Received:CT2D" + std::to_string(paras.table) + found;
    return true;
}

bool QueryCorrectionParas(CControllerLink& link, GalvoCorrectParas& paras, std::string* report)
{
    // Offline it returns false before sending anything, and paras keeps its values.
    if (link.IsOffline())
        return false;
    std::string reply;
    // The table number comes from paras: table 2 sends "SGCP 2". kReplySize (1024) is passed as
    // the reply size.
    if (!link.Query("SGCP " + std::to_string(paras.table), reply, kReplySize))
        return false;
    return ParseCorrectionReply(reply, paras, report);
}
