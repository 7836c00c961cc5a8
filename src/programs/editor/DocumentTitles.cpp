/*
 * Builds document titles and edits them: the "prog N" name, adding and removing the modified
 * marker, and the .cfg name that Save proposes.
 */
#include "programs/editor/DocumentTitles.h"

#include "programs/editor/DocumentKind.h"

#include <algorithm>

namespace {

constexpr size_t kMaxProposedStem = 256;

bool EndsWithStar(std::string_view title)
{
    return !title.empty() && title.back() == '*';
}

} // namespace

std::string ProgramTitle(int number)
{
    return "prog " + std::to_string(number);
}

std::string MarkedTitle(std::string_view title, int documentKind)
{
    // Only the two plain PLC titles take " *": "cplc.cc" becomes "cplc.cc *", and a second key
    // press finds the star already there and leaves it.
    if (documentKind == kPlcProgram && (title == kPlcSourceTitle || title == kPlcHeaderTitle))
        return std::string(title) + " *";
    if (EndsWithStar(title))
        return std::string(title);
    return std::string(title) + "*";
}

std::string ClickedTitle(std::string_view title, int documentKind, int plcFileChoice)
{
    if (documentKind == kPlcProgram) {
        if (plcFileChoice == kPlcSourceChoice)
            return std::string(kPlcSourceTitle);
        if (plcFileChoice == kPlcHeaderChoice)
            return std::string(kPlcHeaderTitle);
    } else if (documentKind == kMotionProgram) {
        return std::string(UnmarkedTitle(title));
    }
    return std::string(title);
}

std::string_view UnmarkedTitle(std::string_view title)
{
    // Drops a single trailing "*", so "prog 3*" becomes "prog 3".
    return EndsWithStar(title) ? title.substr(0, title.size() - 1) : title;
}

std::string ProposedSaveName(std::string_view title)
{
    std::string_view stem = UnmarkedTitle(title);
    // min turns npos from find_first_of into the whole stem: "prog 3*" gives "prog 3.cfg", and
    // "a:b/c" gives "a.cfg".
    stem = stem.substr(0, std::min(stem.find_first_of(":/\\"), stem.size()));
    stem = stem.substr(0, std::min(stem.size(), kMaxProposedStem));
    return std::string(stem) + ".cfg";
}
