/*
 * Makes the shell text of the PLC build script. Folders are wrapped in single quotes, the four
 * lines are chosen per toolchain, and the text joins them with line feeds.
 */
#include "programs/plc/BuildScript.h"

std::string ShellQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text) {
        // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
        // opens them again.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::array<std::string, 4> BuildScriptLines(std::string_view codeFolder, std::string_view compilerFolder,
                                            ToolchainKind kind)
{
    if (kind == ToolchainKind::Other)
        return {};
    std::string bin(compilerFolder);
    bin += "/bin";
    return {
        "#!/bin/sh",
        "cd " + ShellQuoted(codeFolder) + " || exit 1",
        "PATH=" + ShellQuoted(bin) + ":\"$PATH\"; export PATH",
        CompileCommand(kind),
    };
}

std::string BuildScriptText(const std::array<std::string, 4>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}
