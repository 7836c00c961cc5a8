// Feeds random bytes to the readers of program texts: the syntax file, the
// line tokenizer, the text test, loading and line-end rules of the editor
// and the block reader of the controller's configuration. Beyond "no crash, no sanitizer
// report" it checks the properties the editor and the program list rely on.
#include "programs/editor/DocumentKind.h"
#include "programs/editor/DocumentText.h"
#include "programs/editor/LineTokenizer.h"
#include "programs/editor/SyntaxFile.h"
#include "programs/list/ProgramBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Runs lie inside the line, in order, without overlapping.
void CheckRuns(std::string_view line, const SyntaxTable& syntax)
{
    size_t end = 0;
    for (const LineRun& run : TokenizeLine(line)) {
        Require(run.length > 0 && run.start >= end && run.start + run.length <= line.size());
        end = run.start + run.length;
        StyleOfRun(line, run, syntax, kMotionProgram);
        StyleOfRun(line, run, syntax, kPlcProgram);
    }
}

void CheckLoadedText(std::string_view text)
{
    const std::string normalised = NormaliseLineEnds(text);
    Require(NormaliseLineEnds(normalised) == normalised);
    // "Open" writes back only text, and what it writes is text still.
    if (IsText(text))
        Require(IsText(normalised));
    const std::string loaded = LoadedDocumentText(text);
    Require(loaded.find('\r') == std::string::npos && loaded.find('\t') == std::string::npos);
    Require(loaded.empty() || loaded.back() == '\n');
}

void CheckBlocks(std::string_view text)
{
    for (const ProgramBlock& block : ParseProgramBlocks(text)) {
        Require(block.number >= 0);
        Require(block.source.rfind("open prog", 0) == 0);
        // No lone line end survives the block's line-end rule.
        for (size_t at = 0; at < block.source.size(); ++at) {
            if (block.source[at] == '\r')
                Require(at + 1 < block.source.size() && block.source[at + 1] == '\n');
            if (block.source[at] == '\n')
                Require(at > 0 && block.source[at - 1] == '\r');
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SyntaxTable syntax;
    syntax.fileRead = true;
    ParseSyntaxText(text, syntax);
    for (const std::string& word : syntax.prog)
        Require(!word.empty() && word.size() <= kMaxSyntaxWordLength);

    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        CheckRuns(text.substr(start, end - start), syntax);
        start = end + 1;
    }
    CheckLoadedText(text);
    CheckBlocks(text);
    return 0;
}
