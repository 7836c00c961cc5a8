// Random ".rtl" interferometer files for their reader.
#include "CompensationFuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInterferometerReader(data, size, kRtlLineCapacity, ReadRtlFile);
    return 0;
}
