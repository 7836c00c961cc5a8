// Every declared command of the controller's language, and the lookup that
// finds the one declaration a line belongs to.
#ifndef SIM_COMMANDTABLE_H
#define SIM_COMMANDTABLE_H

#include "sim/CommandSpec.h"

#include <span>
#include <string>
#include <string_view>

namespace sim {

class CCommandTable
{
public:
    struct Lookup
    {
        const CommandSpec* spec = nullptr; // set when exactly one declaration recognises the line
        int candidates = 0;                // how many declarations recognise it
    };

    static std::span<const CommandSpec> All();

    // Splits a trimmed, non-empty line and its lower-case copy into its parts.
    // False when an "&n" prefix names no coordinate system.
    static bool Split(std::string_view trimmed, std::string_view lower, int selectedMotor, CommandLine& line);
    static Lookup Find(const CommandLine& line);
    // The declaration a command line belongs to, with motor 1 selected; ""
    // when none or more than one recognise it.
    static std::string_view NameOf(std::string_view command);

    // The documentation table: one row per declaration, in Markdown.
    static void AppendMarkdown(std::string& out);
};

} // namespace sim

#endif
