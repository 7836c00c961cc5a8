#pragma once

#include <string>
#include <string_view>
#include <vector>

// A motion program as the controller's configuration lists it: an
// "open prog N" ... "close" block.
struct ProgramBlock
{
    int number = 0;
    // "open prog", the text after it with every line ended by "\r\n", and
    // "close" when the block has one.
    std::string source;
    // The block ran to the end of the text without a "close" (a truncated
    // upload): its source keeps everything up to the end, unclosed.
    bool unclosed = false;
};

// Every "open prog" block of a configuration text, in the order they appear.
// The program number is the decimal integer after "open prog" (blanks
// skipped, as atoi reads it); a block whose number is negative or does not
// fit an int is left out, since no program can carry it. The search goes on
// after each block's "close". Line ends inside a block are normalised: a
// carriage return or line feed directly followed by a line feed is dropped,
// every other one becomes "\r\n".
std::vector<ProgramBlock> ParseProgramBlocks(std::string_view text);

// The same line-end rule on its own (appends to out).
void AppendWithCrLf(std::string_view text, std::string& out);
