#pragma once

#include "compensation/InterferometerReading.h"

#include <string>
#include <vector>

// The three interferometer file layouts, each turned into a compensation
// table. They take the file's lines as ReadTextLines gives them and the motor's
// settings (scale ratio already queried); none of them touches the controller.

// ".pos": a header line with "Position" and "LasRead", tab-separated data lines
// up to the line with "DecimalPoints", the step on the "Increm: ... RunNum: "
// line.
InterferometerReading ReadPosFile(const std::vector<std::string>& lines, const ReadSettings& settings);

// ".rtl": "Target-count:", "Run-count:", the targets after "Targets:" and the
// deviations (micrometres) after "Run Target Data:".
InterferometerReading ReadRtlFile(const std::vector<std::string>& lines, const ReadSettings& settings);

// ".lin": "TableLength", then "position, reading" lines after the last
// "Optodyne" line; forward and backward runs averaged when bidirectional.
InterferometerReading ReadLinFile(const std::vector<std::string>& lines, const ReadSettings& settings);
