/*
 * Turns a colour name into a CadColour. A name starting with '#' is read as six hex digits for
 * red, green and blue. Any other name is compared, ignoring case, against a fixed table of colour
 * words, and the first entry that matches wins. A malformed hex string or an unknown word gives no
 * colour.
 */
#include "cad/NamedColours.h"

#include <array>
#include <cctype>
#include <charconv>

namespace cad {
namespace {

struct NamedColour
{
    std::string_view name;
    CadColour colour;
};

// The plain colour words of drawing programs: full-strength primaries, so that
// "green" on the dark background is the bright green users expect.
constexpr std::array kNamedColours{
    NamedColour{"black", {0, 0, 0}},
    NamedColour{"white", {255, 255, 255}},
    NamedColour{"red", {255, 0, 0}},
    NamedColour{"green", {0, 255, 0}},
    NamedColour{"blue", {0, 0, 255}},
    NamedColour{"yellow", {255, 255, 0}},
    NamedColour{"cyan", {0, 255, 255}},
    NamedColour{"magenta", {255, 0, 255}},
    NamedColour{"gray", {128, 128, 128}},
    NamedColour{"grey", {128, 128, 128}},
    NamedColour{"lightgray", {192, 192, 192}},
    NamedColour{"lightgrey", {192, 192, 192}},
    NamedColour{"darkgray", {64, 64, 64}},
    NamedColour{"darkgrey", {64, 64, 64}},
    NamedColour{"orange", {255, 165, 0}},
    NamedColour{"purple", {128, 0, 128}},
    NamedColour{"brown", {165, 42, 42}},
    NamedColour{"pink", {255, 192, 203}},
    NamedColour{"darkred", {139, 0, 0}},
    NamedColour{"darkgreen", {0, 128, 0}},
    NamedColour{"darkblue", {0, 0, 139}},
    NamedColour{"lightblue", {173, 216, 230}},
    NamedColour{"lightgreen", {144, 238, 144}},
};

// The cast to unsigned char keeps std::tolower defined for bytes above 127. A size mismatch
// returns false before any character is looked at.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Exactly six digits are needed, and from_chars in base 16 must consume all of them. For example,
// "ff8000" gives value 0xff8000; shifting by 16 and 8 and narrowing to bytes yields red 255, green
// 128, blue 0.
std::optional<CadColour> ColourFromHex(std::string_view digits)
{
    if (digits.size() != 6)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return CadColour{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                     static_cast<std::uint8_t>(value)};
}

} // namespace

std::optional<CadColour> ColourFromName(std::string_view name)
{
    // A lone "#" leaves zero digits, so it fails the length check instead of matching a word.
    if (!name.empty() && name.front() == '#')
        return ColourFromHex(name.substr(1));
    // A plain linear scan over the table; an empty name never equals any entry, so it falls
    // through to no colour.
    for (const NamedColour& known : kNamedColours) {
        if (EqualIgnoringCase(known.name, name))
            return known.colour;
    }
    return std::nullopt;
}

} // namespace cad
