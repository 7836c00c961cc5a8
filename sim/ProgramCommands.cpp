/*
 * Declares the program and buffer commands as a table of specs. Each spec pairs a recogniser,
 * which tells whether a lowered command line is that command, with a handler that writes the reply
 * and acts on the shared program buffers. Recognisers split lines into at most three words without
 * allocating, and reject most lines with a prefix check before splitting. Handlers re-read the
 * line they were matched with, so they rely on their recogniser having accepted it. The
 * buffer-state queries read the streamed line count and the galvanometer path.
 */
#include "sim/ProgramCommands.h"

#include "sim/NumberText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace sim {
namespace {

// Up to kMaxWords words of the line; more count as a mismatch.
struct Words
{
    // Three words cover the longest command here, e.g. "prog del all"; a fourth word sets tooMany
    // and stops the split.
    static constexpr std::size_t kMaxWords = 3;
    std::array<std::string_view, kMaxWords> word;
    std::size_t count = 0;
    bool tooMany = false;

    explicit Words(std::string_view text)
    {
        std::string_view next;
        while (TakeWord(text, next)) {
            if (count == kMaxWords) {
                tooMany = true;
                return;
            }
            word[count++] = next;
        }
    }
};

bool IsWords(const CommandLine& line, std::initializer_list<std::string_view> expected)
{
    // expected must hold at least one word. A line such as "opengmbuf" passes this check but then
    // fails the word comparison.
    if (!StartsWith(line.lower, *expected.begin())) {
        return false; // the usual case, found without splitting
    }
    Words words(line.lower);
    // The four-iterator std::equal also requires the same word count, so "open gmbuf x" does not
    // match {"open", "gmbuf"}.
    return !words.tooMany &&
           std::equal(words.word.begin(), words.word.begin() + static_cast<std::ptrdiff_t>(words.count),
                      expected.begin(), expected.end());
}

// "open prog 3" or "open prog3".
bool OpenedProgram(const CommandLine& line, int& program)
{
    if (!StartsWith(line.lower, "open")) {
        return false;
    }
    Words words(line.lower);
    std::string_view numberText;
    if (words.tooMany || words.count < 2 || words.word[0] != "open") {
        return false;
    }
    if (words.count == 3 && words.word[1] == "prog") {
        numberText = words.word[2];
    } else if (words.count == 2 && StartsWith(words.word[1], "prog")) {
        // "prog3" loses its first four characters, leaving "3"; the range check then allows 0 to
        // 32767.
        numberText = words.word[1].substr(4);
    } else {
        return false;
    }
    return ParseIndex(numberText, 0, CProgramBuffers::kMaxProgramNumber, program);
}

bool RunOpenProgram(CommandContext& context, const CommandLine& line, std::string& reply)
{
    int program = 0;
    // The recogniser accepted this line with the same parse, so the number read here is already
    // valid.
    OpenedProgram(line, program);
    context.state.buffers.OpenProgram(program);
    reply = "PROG " + std::to_string(program) + " OPEN";
    return true;
}

bool RunOpenGmbuf(CommandContext& context, const CommandLine&, std::string& reply)
{
    context.state.buffers.OpenGmbuf();
    reply = "GMBUF OPEN";
    return true;
}

bool RunOpenMotorBuffer(CommandContext& context, const CommandLine&, std::string& reply)
{
    context.state.buffers.OpenMotorBuffer();
    reply = "BUFFER OPEN";
    return true;
}

bool RunClose(CommandContext& context, const CommandLine&, std::string& reply)
{
    CProgramBuffers& buffers = context.state.buffers;
    const int program = buffers.OpenProgramNumber();
    switch (buffers.Close()) {
    case BufferKind::Program:
        reply = "PROG " + std::to_string(program) + " CLOSED";
        break;
    case BufferKind::Gmbuf:
        reply = "GMBUF CLOSED";
        break;
    case BufferKind::MotorBuffer:
        reply = "BUFFER CLOSED";
        break;
    // With nothing open, the reply is a plain acknowledgement rather than a CLOSED message.
    case BufferKind::None:
        reply = kAck;
        break;
    }
    return true;
}

// Each of these closes only its own kind of buffer.
bool RunCloseGmbuf(CommandContext& context, const CommandLine&, std::string& reply)
{
    // A buffer of the other kind stays open, yet the reply still says closed.
    if (context.state.buffers.OpenKind() == BufferKind::Gmbuf) {
        context.state.buffers.Close();
    }
    reply = "GMBUF CLOSED";
    return true;
}

bool RunCloseMotorBuffer(CommandContext& context, const CommandLine&, std::string& reply)
{
    if (context.state.buffers.OpenKind() == BufferKind::MotorBuffer) {
        context.state.buffers.Close();
    }
    reply = "BUFFER CLOSED";
    return true;
}

bool IsProgramDelete(const CommandLine& line)
{
    if (!StartsWith(line.lower, "prog")) {
        return false;
    }
    Words words(line.lower);
    // Accepts any line starting with "prog del", so a malformed one still reaches
    // RunProgramDelete, which answers false for it.
    return words.count >= 2 && words.word[0] == "prog" && words.word[1] == "del";
}

bool RunProgramDelete(CommandContext& context, const CommandLine& line, std::string& reply)
{
    Words words(line.lower);
    // Exactly three words are needed, "prog del 5" or "prog del all"; "prog del" alone or with
    // extra words gives false.
    if (words.tooMany || words.count != 3) {
        return false;
    }
    int program = 0;
    if (words.word[2] == "all") {
        context.state.buffers.DeleteAllPrograms();
    } else if (ParseIndex(words.word[2], 0, CProgramBuffers::kMaxProgramNumber, program)) {
        // Deleting a program that does not exist leaves nothing to complain about.
        context.state.buffers.DeleteProgram(program);
    } else {
        return false;
    }
    reply = kAck;
    return true;
}

bool IsProgramCall(const CommandLine& line)
{
    int program = 0;
    // "b12" gives 12; nothing may follow the number, and it must lie from 0 to 32767.
    return ParseIndexed(line.lower, "b", 0, CProgramBuffers::kMaxProgramNumber, program);
}

bool RunProgramCall(CommandContext& context, const CommandLine& line, std::string& reply)
{
    int program = 0;
    ParseIndexed(line.lower, "b", 0, CProgramBuffers::kMaxProgramNumber, program);
    // Only checks that the program is stored and answers; e.g. a missing 7 gives kRefused followed
    // by " no program 7".
    if (context.state.buffers.HasProgram(program)) {
        reply = kAck;
    } else {
        reply = std::string(kRefused) + " no program " + std::to_string(program);
    }
    return true;
}

bool RunBufferState(CommandContext& context, const CommandLine&, std::string& reply)
{
    // "<coordinate system>,<A idle | B busy>,<lines of the streamed buffer>":
    // busy while the galvanometer buffer is still drawing.
    reply += std::to_string(context.state.selectedCoordSystem);
    // The galvanometer path is asked at the current clock time, so the letter can change between
    // two queries with no command in between.
    reply += context.state.galvoPath.IsBusy(CGalvoPath::Clock::now()) ? ",B," : ",A,";
    reply += std::to_string(context.state.buffers.StreamedLineCount());
    return true;
}

bool RunRunningProgram(CommandContext&, const CommandLine&, std::string& reply)
{
    // No program runs longer than the command that starts it yet.
    reply = "0";
    return true;
}

bool RunStreamedCount(CommandContext& context, const CommandLine&, std::string& reply)
{
    reply += std::to_string(context.state.buffers.StreamedLineCount());
    return true;
}

bool RunCommandCounts(CommandContext& context, const CommandLine&, std::string& reply)
{
    // Only the first count varies; the second is fixed at 0.
    reply = "nBufCmdCnt:" + std::to_string(context.state.buffers.StreamedLineCount()) + " nIntCmdCnt:0";
    return true;
}

bool RunAcknowledged(CommandContext&, const CommandLine&, std::string& reply)
{
    reply = kAck;
    return true;
}

// Each entry gives a name, the syntax and reply as documentation text, an InBuffer mode, a
// recogniser and a handler. Case separates the two "pr" entries: only the exact upper-case "PR" is
// the state query, while "pr", "Pr" and "pR" ask for the running program.
constexpr CommandSpec kCommands[] = {
    {"program.open", "`open prog N`", "`PROG N OPEN`", InBuffer::Runs,
     [](const CommandLine& line) {
         int program = 0;
         return OpenedProgram(line, program);
     },
     RunOpenProgram},
    {"program.open-gmbuf", "`open gmbuf`", "`GMBUF OPEN`", InBuffer::Runs,
     [](const CommandLine& line) {
         return IsWords(line, {"open", "gmbuf"});
     },
     RunOpenGmbuf},
    {"program.open-buffer", "`open buffer`", "`BUFFER OPEN`", InBuffer::Runs,
     [](const CommandLine& line) {
         return IsWords(line, {"open", "buffer"});
     },
     RunOpenMotorBuffer},
    {"program.close", "`close`", "`PROG N CLOSED`, `GMBUF CLOSED`, `BUFFER CLOSED` or `OK`", InBuffer::Runs,
     [](const CommandLine& line) { return IsWords(line, {"close"}); }, RunClose},
    {"program.close-gmbuf", "`close gmbuf`, `close gmbuf2`", "`GMBUF CLOSED`", InBuffer::Runs,
     [](const CommandLine& line) {
         // "close gmbuf2" closes the same galvanometer buffer as "close gmbuf".
         return IsWords(line, {"close", "gmbuf"}) || IsWords(line, {"close", "gmbuf2"});
     },
     RunCloseGmbuf},
    {"program.close-buffer", "`close buffer`", "`BUFFER CLOSED`", InBuffer::Runs,
     [](const CommandLine& line) {
         return IsWords(line, {"close", "buffer"});
     },
     RunCloseMotorBuffer},
    {"program.delete", "`prog del N`, `prog del all`", "`OK`", InBuffer::Runs, IsProgramDelete,
     RunProgramDelete},
    {"program.call", "`bN`", "`OK`; `[ERR] no program N` for a missing program", InBuffer::Stored,
     IsProgramCall, RunProgramCall},
    {"program.run", "`r`, `rl`", "`OK`", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "r" || line.lower == "rl"; }, RunAcknowledged},
    {"program.buffer-state", "`PR`",
     "`<coordinate system>,<A idle, B busy>,<lines of the streamed buffer>`, e.g. `1,A,0`; busy while "
     "the galvanometer buffer draws (see Galvanometer)",
     InBuffer::Runs, [](const CommandLine& line) { return line.text == "PR"; }, RunBufferState},
    {"program.running", "`pr` (any other case than `PR`)", "the number of the running program, `0` when none",
     InBuffer::Runs, [](const CommandLine& line) { return line.lower == "pr" && line.text != "PR"; },
     RunRunningProgram},
    {"program.streamed-count", "`GMBUFCNT`", "lines of the streamed buffer, e.g. `2`", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "gmbufcnt"; }, RunStreamedCount},
    {"program.command-counts", "`pgm`", "`nBufCmdCnt:2 nIntCmdCnt:0`", InBuffer::Runs,
     [](const CommandLine& line) { return line.lower == "pgm"; }, RunCommandCounts},
};

} // namespace

std::span<const CommandSpec> CProgramCommands::Declarations()
{
    // The table is static, so the returned span stays valid for the whole run.
    return kCommands;
}

} // namespace sim
