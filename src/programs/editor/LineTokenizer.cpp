/*
 * Splits a line into runs of like characters for the lexer, then styles them. Each character has a
 * class bit, and a run ends when a new class appears. A run made only of number characters is
 * marked as a number. StyleOfRun gives number runs the number style and looks every other run up
 * as a keyword of the document kind.
 */
#include "programs/editor/LineTokenizer.h"

#include "programs/editor/SyntaxTable.h"

#include <algorithm>

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsDrawn(std::string_view line)
{
    // Only the first kTokenizerScanLimit characters are checked, and a line with no letter, digit
    // or brace there gets no runs.
    const std::string_view scanned = line.substr(0, std::min(line.size(), kTokenizerScanLimit));
    return std::any_of(scanned.begin(), scanned.end(),
                       [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '{' || c == '}'; });
}

} // namespace

int CharClass(char c)
{
    // Tested first, so these four letters never get kClassLetter.
    if (c == 'G' || c == 'I' || c == 'M' || c == 'P')
        return kClassGimp;
    if (IsAsciiLetter(c))
        return kClassLetter;
    if (IsAsciiDigit(c) || c == '-' || c == '.')
        return kClassNumber;
    return kClassOther;
}

std::vector<LineRun> TokenizeLine(std::string_view line)
{
    std::vector<LineRun> runs;
    TokenizeLine(line, runs);
    return runs;
}

void TokenizeLine(std::string_view line, std::vector<LineRun>& runs)
{
    runs.clear();
    const size_t n = line.size();
    if (n == 0 || !IsDrawn(line))
        return;

    size_t start = 0;
    int runClass = CharClass(line[0]);
    int seen = runClass;
    bool gimpRuleArmed = true; // once per line
    for (size_t i = 1; i <= n; ++i) {
        seen |= i < n ? CharClass(line[i]) : kClassOther;
        if ((seen & kClassGimp) != 0 && gimpRuleArmed) {
            // For "G01 X", G, 0 and 1 stay one run; the space disarms the rule and ends a run of
            // length 3 that is not a number, then " " and "X" follow as runs of their own.
            if (seen == (kClassGimp | kClassNumber))
                continue; // G, I, M or P followed only by number characters so far
            gimpRuleArmed = false;
            runClass |= kClassGimp | kClassNumber;
        }
        // At i == n the i != n test forces out the last run.
        if (seen == runClass && i != n)
            continue;
        if (runs.empty() || start >= runs.back().start)
            runs.push_back(LineRun{start, i - start, runClass == kClassNumber});
        seen &= ~runClass;
        runClass = seen;
        start = i;
    }
}

RunStyle StyleOfRun(std::string_view line, const LineRun& run, const SyntaxTable& table, int documentKind)
{
    if (run.number)
        return RunStyle::Number;
    // The start is clamped to the line, so a run past its end gives an empty word.
    const std::string_view word = line.substr(std::min(run.start, line.size()), run.length);
    return table.IsKeyword(word, documentKind) ? RunStyle::Keyword : RunStyle::Default;
}
