// Random ".pos" interferometer files for their reader.
#include "CompensationFuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInterferometerReader(data, size, kPosLineCapacity, ReadPosFile);
    return 0;
}
