#pragma once

#include "cnc/CncText.h"

#include <cstdint>
#include <optional>
#include <vector>

// Which buffer of the last CNC program to look at.
struct BufferChoice
{
    bool galvo = true;
    bool motor = true;
};

// The last complete buffer block of the chosen kind that holds a G01, G02 or
// G03 line, its lines' indices in file order; none when there is no such
// block or no buffer is chosen. Galvo blocks run from "open gmbuf" to
// "close gmbuf", motor blocks from "open  " to "close  " (two blanks); with
// both chosen only lines beginning "?????" mark a block.
std::optional<std::vector<std::uint32_t>> FilterLastCnc(const CncText& text, BufferChoice choice);
