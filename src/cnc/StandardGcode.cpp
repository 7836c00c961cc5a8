/*
 * Reads standard G-code line by line into a PathGeometry drawing and move statistics. SplitWords
 * breaks a line into its G codes and its axis, centre and radius words. CReader then applies the G
 * codes as modal state (motion, plane, units, incremental mode, centre mode). It turns the
 * coordinates into a straight or arc move projected on the current plane and appends edges to
 * polylines that it keeps open across lines. A line that cannot be split, that holds an unknown G
 * code, or whose move fails is counted and listed as unread instead of drawn. ReadStandardGcode
 * feeds every line in order, polls the progress callback, and closes the last polyline.
 */
#include "cnc/StandardGcode.h"

#include "cad/UpperVectorState.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace {

// Millimetres per inch. G20 multiplies every axis, centre and radius word by it, so all output is
// in mm.
constexpr double kInch = 25.4;
constexpr double kTwoPi = 2 * std::numbers::pi;

// The words of one line that the reading acts on.
struct LineWords
{
    // Tenths: G90.1 is 901. A fixed array: one line at a time, no allocation.
    static constexpr std::size_t kMaxGCodes = 16;
    // Only the first gCodeCount entries are meaningful. SplitWords rejects a line with more than
    // kMaxGCodes G words.
    std::array<int, kMaxGCodes> gCodes{};
    std::size_t gCodeCount = 0;
    // An unset entry means the word was absent, which lets a missing axis keep the current
    // position.
    std::array<std::optional<double>, 3> axis;   // X Y Z
    std::array<std::optional<double>, 3> centre; // I J K
    std::optional<double> radius;                // R
    bool HasAxis() const { return axis[0] || axis[1] || axis[2]; }
    bool HasCentre() const { return centre[0] || centre[1] || centre[2]; }
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "[+-]digits[.digits]" after optional blanks; advances `at`.
std::optional<double> TakeNumber(std::string_view text, std::size_t& at)
{
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    std::size_t end = at;
    bool negative = false;
    // The sign is read here and applied after parsing, because std::from_chars does not accept a
    // leading '+'.
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        negative = text[end] == '-';
        ++end;
    }
    const std::size_t digitsAt = end;
    bool digits = false;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) {
        // A run made only of dots, such as ".", holds no digit and is not a number.
        digits = digits || text[end] != '.';
        ++end;
    }
    if (!digits) {
        return std::nullopt;
    }
    double value = 0;
    const auto [stop, error] =
        std::from_chars(text.data() + digitsAt, text.data() + end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != text.data() + end || !std::isfinite(value) ||
        std::abs(value) > 1e12) {
        return std::nullopt; // "1.2.3", or a value no machine travels
    }
    // at moves past the number only on success.
    at = end;
    return negative ? -value : value;
}

// False when the line holds something the reading does not know.
bool SplitWords(std::string_view text, LineWords& words)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (IsBlank(c)) {
            ++at;
            continue;
        }
        // Everything after ';' is comment, so the line is complete as read so far.
        if (c == ';') {
            return true;
        }
        // A parenthesised comment is skipped up to its ')'. An unclosed one makes the whole line
        // unread.
        if (c == '(') {
            const std::size_t close = text.find(')', at);
            if (close == std::string_view::npos) {
                return false;
            }
            at = close + 1;
            continue;
        }
        // '%' is skipped anywhere. '/' is skipped only as the very first character, with no blank
        // before it.
        if (c == '%' || (c == '/' && at == 0)) {
            ++at;
            continue;
        }
        if (!IsLetter(c)) {
            return false;
        }
        const char letter = Upper(c);
        ++at;
        // Every letter must be followed by a number, so a bare letter makes the line unread.
        const std::optional<double> value = TakeNumber(text, at);
        if (!value) {
            return false;
        }
        switch (letter) {
        case 'G': {
            // G codes are kept in tenths so that G90 and G90.1 differ: G1 and G01 give 10, and
            // G90.1 gives 901. A code with a finer fraction, such as G1.25 (12.5 tenths rounded to
            // 13), a negative code, or one above G1000 makes the line unread.
            const double tenths = std::round(*value * 10);
            if (tenths < 0 || tenths > 10000 || std::abs(tenths - *value * 10) > 1e-6) {
                return false;
            }
            if (words.gCodeCount == LineWords::kMaxGCodes) {
                return false;
            }
            words.gCodes[words.gCodeCount++] = static_cast<int>(tenths);
            break;
        }
        case 'X':
        case 'Y':
        case 'Z':
            // The letter's offset from 'X' (or from 'I' below) picks the index 0 to 2. A word
            // repeated on one line overwrites the earlier one.
            words.axis[static_cast<std::size_t>(letter - 'X')] = *value;
            break;
        case 'I':
        case 'J':
        case 'K':
            words.centre[static_cast<std::size_t>(letter - 'I')] = *value;
            break;
        case 'R':
            words.radius = *value;
            break;
        case 'N':
        case 'F':
        case 'S':
        case 'T':
        case 'M':
        case 'P':
        case 'Q':
        case 'H':
        case 'D':
        case 'O':
        case 'L':
        case 'E':
        case 'A':
        case 'B':
        case 'C':
        case 'U':
        case 'V':
        case 'W':
            break; // feeds, spindle, tools, numbers: nothing to draw
        default:
            return false;
        }
    }
    return true;
}

// Indices into a three-element X Y Z array.
struct Plane
{
    std::size_t first;  // drawn to the right
    std::size_t second; // drawn upwards
    std::size_t normal;
};

// G18 draws Z to the right and X upwards; G19 draws Y to the right and Z upwards.
constexpr Plane kXY{0, 1, 2};
constexpr Plane kZX{2, 0, 1};
constexpr Plane kYZ{1, 2, 0};

// Keeps modal state and the current 3D position across lines and appends to one StandardReading.
// ReadLine must be called in text order, and Finish once at the end.
class CReader
{
public:
    explicit CReader(StandardReading& out) : m_out(out) {}

    void ReadLine(std::string_view text, std::uint32_t index)
    {
        LineWords words;
        // Modes are applied before the coordinates, so coordinates on the same line as a G code
        // move in the new mode.
        if (!SplitWords(text, words) || !ApplyModes(words)) {
            Unread(text, index);
            return;
        }
        // A line with only G codes or other words changes modes but draws nothing.
        if (!words.HasAxis() && !words.HasCentre() && !words.radius) {
            return;
        }
        // A straight move needs an axis word, but an arc may carry only centre words, as in a full
        // circle such as G2 I5. Before any G0 to G3, m_motion is -1 and any coordinates are
        // unread.
        if (m_motion < 0 || (!words.HasAxis() && m_motion < 2)) {
            Unread(text, index); // coordinates without a motion to apply them to
            return;
        }
        std::array<double, 3> end = m_position;
        for (std::size_t a = 0; a < 3; ++a) {
            if (words.axis[a]) {
                // The scale is applied before the position is added, so under G91 and G20 the word
                // X1 moves 25.4 mm from the current point.
                const double value = *words.axis[a] * m_scale;
                end[a] = m_incremental ? m_position[a] + value : value;
            }
        }
        // Motion 0 and 1 are straight moves; 2 and 3 are arcs.
        const bool moved = m_motion <= 1 ? MoveStraight(end, index) : MoveArc(words, end, index);
        if (!moved) {
            Unread(text, index);
        }
    }

    void Finish() { m_out.geometry.EndPolyline(); }

private:
    bool ApplyModes(const LineWords& words)
    {
        for (std::size_t k = 0; k < words.gCodeCount; ++k) {
            const int code = words.gCodes[k];
            switch (code) {
            case 0:
            case 10:
            case 20:
            case 30:
                // 0, 10, 20 and 30 are G0 to G3 in tenths. Dividing by 10 gives motion 0 to 3: 0
                // is rapid and 2 is clockwise.
                m_motion = code / 10;
                break;
            case 170:
                SetPlane(kXY);
                break;
            case 180:
                SetPlane(kZX);
                break;
            case 190:
                SetPlane(kYZ);
                break;
            case 200:
                m_scale = kInch;
                break;
            case 210:
                m_scale = 1;
                break;
            case 900:
                m_incremental = false;
                break;
            case 910:
                m_incremental = true;
                break;
            case 901:
                m_absoluteCentre = true;
                break;
            case 911:
                m_absoluteCentre = false;
                break;
            // Dwell, cutter and length compensation, work offsets, path
            // control, canned cycle cancel, feed mode: nothing to draw.
            case 40:
            case 400:
            case 410:
            case 420:
            case 430:
            case 490:
            case 540:
            case 550:
            case 560:
            case 570:
            case 580:
            case 590:
            case 610:
            case 640:
            case 800:
            case 940:
                break;
            default:
                // Any other G code makes the line unread. Codes listed before it on the same line
                // have already taken effect.
                return false;
            }
        }
        return true;
    }

    // Another plane draws other axes: its path is a new polyline.
    void SetPlane(Plane plane)
    {
        // The three planes have different first axes (0, 2, 1), so any real plane change ends the
        // polyline, while repeating the current plane keeps it.
        if (plane.first != m_plane.first) {
            m_polylineOpen = false;
        }
        m_plane = plane;
    }

    // Projects a 3D point onto the plane by dropping the normal coordinate.
    PlanePoint Drawn(const std::array<double, 3>& point) const
    {
        return {point[m_plane.first], point[m_plane.second]};
    }

    bool MoveStraight(const std::array<double, 3>& end, std::uint32_t index)
    {
        const bool rapid = m_motion == 0;
        // The length is measured in 3D, so a plunge along Z counts even though it draws nothing.
        const double length =
            std::hypot(end[0] - m_position[0], end[1] - m_position[1], end[2] - m_position[2]);
        (rapid ? m_out.travelLength : m_out.feedLength) += length;
        ++m_out.straightMoves;
        if (rapid) {
            ++m_out.rapidMoves;
        }
        AddEdge(end, 0, rapid, index);
        m_position = end;
        return true;
    }

    bool MoveArc(const LineWords& words, const std::array<double, 3>& end, std::uint32_t index)
    {
        const bool clockwise = m_motion == 2;
        const PlanePoint s = Drawn(m_position);
        const PlanePoint e = Drawn(end);
        const double chord = std::hypot(e.x - s.x, e.y - s.y);
        PlanePoint c;
        double sweep = 0;
        if (words.radius) {
            if (!RadiusCentre(s, e, chord, *words.radius * m_scale, clockwise, c)) {
                return false;
            }
        } else {
            if (!words.HasCentre()) {
                return false;
            }
            const std::array<double, 3> offsets{words.centre[0].value_or(0) * m_scale,
                                                words.centre[1].value_or(0) * m_scale,
                                                words.centre[2].value_or(0) * m_scale};
            // With G90.1 the centre words give the centre itself; otherwise they are offsets from
            // the start point. For example, start (10, 0) with I-10 J0 gives centre (0, 0). Under
            // G18 the first drawn axis is Z, so K supplies the centre's x.
            c = m_absoluteCentre ? PlanePoint{offsets[m_plane.first], offsets[m_plane.second]}
                                 : PlanePoint{s.x + offsets[m_plane.first], s.y + offsets[m_plane.second]};
        }
        // The radius is measured from the start point to the centre.
        const double radius = std::hypot(s.x - c.x, s.y - c.y);
        // The negated test also rejects NaN.
        if (!(radius > 0)) {
            return false;
        }
        // Start and end count as the same point when the chord is within 1e-9 of the radius, or
        // within 1e-9 absolute for radii below 1.
        const bool full = chord <= 1e-9 * std::max(1.0, radius);
        if (full) {
            if (words.radius) {
                return false; // a radius alone does not say where the circle lies
            }
            sweep = clockwise ? -kTwoPi : kTwoPi;
        } else {
            // The difference of two atan2 angles lies between -2π and 2π. The loops make it
            // negative for clockwise and positive otherwise. For example, from angle 0 to π/2,
            // clockwise gives -3π/2, which is three quarters of a turn.
            sweep = std::atan2(e.y - c.y, e.x - c.x) - std::atan2(s.y - c.y, s.x - c.x);
            if (clockwise) {
                while (sweep >= 0)
                    sweep -= kTwoPi;
            } else {
                while (sweep <= 0)
                    sweep += kTwoPi;
            }
        }
        // A rise along the normal makes a helix, and the path length counts it as a hypotenuse: 10
        // mm of arc with a 5 mm rise adds about 11.18 mm.
        const double rise = end[m_plane.normal] - m_position[m_plane.normal];
        m_out.feedLength += std::hypot(radius * std::abs(sweep), rise);
        ++m_out.arcs;
        if (full) {
            ++m_out.fullCircles;
            // One bulge cannot carry a whole turn: two half turns.
            const double start = std::atan2(s.y - c.y, s.x - c.x);
            std::array<double, 3> half = m_position;
            half[m_plane.first] = c.x + radius * std::cos(start + sweep / 2);
            half[m_plane.second] = c.y + radius * std::sin(start + sweep / 2);
            half[m_plane.normal] = m_position[m_plane.normal] + rise / 2;
            // Each half turn has a sweep of ±π, so tan(sweep / 8) is ±1. The middle point lies at
            // the start angle plus half the sweep, with the normal coordinate halfway up.
            AddEdge(half, std::tan(sweep / 8), false, index);
            AddEdge(end, std::tan(sweep / 8), false, index);
        } else {
            // The bulge is tan(sweep / 4). A counter-clockwise quarter turn gives tan(π/8), about
            // 0.414; a clockwise one gives the negative.
            AddEdge(end, std::tan(sweep / 4), false, index);
        }
        m_position = end;
        return true;
    }

    // The centre of an arc given by its radius: on the left of the chord for
    // a counter-clockwise arc of at most half a turn, on the right for a
    // clockwise one; a negative radius asks for the long way, the other side.
    static bool RadiusCentre(PlanePoint s, PlanePoint e, double chord, double r, bool clockwise,
                             PlanePoint& c)
    {
        const double radius = std::abs(r);
        if (!(chord > 0) || !(radius > 0)) {
            return false;
        }
        // A radius a little short of half the chord (rounded in the program)
        // is taken as the half circle.
        const double half = chord / 2;
        // A radius down to half the chord times (1 - 1e-6) is accepted. h then clamps to 0, which
        // puts the centre at the chord's midpoint.
        if (radius < half * (1 - 1e-6)) {
            return false;
        }
        const double h = radius > half ? std::sqrt(radius * radius - half * half) : 0.0;
        const bool longArc = r < 0;
        // side is -1 for a clockwise short arc or a counter-clockwise long arc. The centre lies at
        // the chord midpoint, moved h along the chord's left normal (-uy, ux) times side. For
        // example, s (0, 0), e (2, 0), R1.4142 with G3 gives h 1 and centre (1, 1).
        const double side = (clockwise != longArc) ? -1.0 : 1.0;
        const double ux = (e.x - s.x) / chord;
        const double uy = (e.y - s.y) / chord;
        c = {(s.x + e.x) / 2 - uy * h * side, (s.y + e.y) / 2 + ux * h * side};
        return true;
    }

    // The edge from the current point to `end` with this bulge, in a
    // polyline of its kind; a move along the plane's normal draws nothing.
    void AddEdge(const std::array<double, 3>& end, double bulge, bool rapid, std::uint32_t index)
    {
        PathGeometry& geometry = m_out.geometry;
        const PlanePoint from = Drawn(m_position);
        const PlanePoint to = Drawn(end);
        // A move whose projection is a single point, such as a plunge along the normal, only
        // updates the position.
        if (from.x == to.x && from.y == to.y) {
            m_position = end;
            return;
        }
        // A new polyline starts at the first edge, on a switch between rapid and feed, or when the
        // vertex limit is reached. It opens with the current point, so it repeats the last vertex
        // of the polyline before it.
        if (!m_polylineOpen || m_polylineRapid != rapid ||
            m_polylineCount >= PathGeometry::kMaxPolylineVertices) {
            geometry.BeginPolyline(rapid ? kTravelColour : kMachiningColour, rapid);
            geometry.AddVertex(from.x, from.y, 0, index);
            m_polylineOpen = true;
            m_polylineRapid = rapid;
            m_polylineCount = 1;
            m_out.extents.Add(from);
        }
        // A bulge belongs to the edge leaving a vertex, so it is written on the last vertex before
        // the next vertex is added. The new vertex keeps 0 until its own edge follows.
        geometry.bulge.back() = bulge;
        geometry.AddVertex(to.x, to.y, 0, index);
        ++m_polylineCount;
        m_out.extents.AddEdge(from, to, bulge);
        m_position = end;
    }

    void Unread(std::string_view text, std::uint32_t index)
    {
        ++m_out.unreadCount;
        // Every unread line is counted, but only the first kMaxListedUnread are listed, each cut
        // to kMaxListedUnreadLength characters.
        if (m_out.unread.size() < StandardReading::kMaxListedUnread) {
            m_out.unread.push_back(
                {index, std::string(text.substr(0, StandardReading::kMaxListedUnreadLength))});
        }
    }

    StandardReading& m_out;
    std::array<double, 3> m_position{0, 0, 0};
    int m_motion = -1; // none until a G0..G3 is seen
    Plane m_plane = kXY;
    // Millimetres per program unit: 1 under G21, kInch under G20.
    double m_scale = 1;
    bool m_incremental = false;
    // False is G91.1: I, J and K are offsets from the arc's start.
    bool m_absoluteCentre = false;
    bool m_polylineOpen = false;
    bool m_polylineRapid = false;
    // Vertices in the open polyline, compared against kMaxPolylineVertices.
    std::size_t m_polylineCount = 0;
};

} // namespace

StandardReading ReadStandardGcode(const CncText& text, const ReadProgress& progress)
{
    cad::ClearUpperVectorState();
    StandardReading reading;
    reading.lines = text.LineCount();
    // Reserves about one vertex per line. A full circle adds two vertices and each new polyline
    // adds its start point, so the arrays may still grow.
    reading.geometry.Reserve(text.LineCount() + 16);
    CReader reader(reading);
    constexpr std::size_t kProgressEvery = 1 << 16;
    for (std::size_t i = 0; i < text.LineCount(); ++i) {
        if (progress && i % kProgressEvery == 0 && i > 0 && !progress(i, text.LineCount())) {
            reading.cancelled = true;
            break;
        }
        reader.ReadLine(text.Line(i), static_cast<std::uint32_t>(i));
    }
    reader.Finish();
    return reading;
}
