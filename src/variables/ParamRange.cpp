/*
 * Classifies the range strings of the parameter database and reads the two bounds out of the shown
 * bracket form.
 */
#include "variables/ParamRange.h"

#include "app/base/DecimalText.h"

#include <vector>

RangeKind RangeKindOf(const std::string& range)
{
    if (!range.empty() && range[0] == 'E')
        return RangeKind::Enumeration;
    if (range.size() >= 2 && range[0] == 'V' && range[1] == '[')
        return RangeKind::Values;
    return RangeKind::None;
}

std::pair<double, double> ParseRange(const std::string& range)
{
    std::vector<std::string> pieces;
    std::string piece;
    // For example, "[0,100]" gives the pieces 0 and 100, so the result is {0, 100}. Empty pieces
    // are dropped, so "[,5]" gives {5, 0}. A leading "V" would count as the first piece.
    for (char c : range) {
        if (c == '[' || c == ',' || c == ']') {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    const auto bound = [&pieces](size_t index) {
        return index < pieces.size() ? ReadDecimalReal(pieces[index]).value_or(0.0) : 0.0;
    };
    return {bound(0), bound(1)};
}
