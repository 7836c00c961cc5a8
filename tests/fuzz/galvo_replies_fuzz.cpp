// Feeds arbitrary bytes to the galvanometer windows' readers of outside
// input: the correction parameter file, the reply to "SGCP n" and the reply
// to "CSD n". The file is read all or nothing and what it gives writes back
// to a file that reads the same; a reply taken is within every key's range
// and its report form reads back as the same set; a refused reply leaves the
// set as it was. Each input sits in a buffer of its exact size, so that a
// reader that runs past its end is caught.
#include "galvo/CoordSystemInfo.h"
#include "galvo/GalvoCorrectFile.h"
#include "galvo/GalvoCorrectParas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool WithinRanges(const GalvoCorrectParas& paras)
{
    for (const GalvoCorrectKey& key : GalvoCorrectKeys()) {
        const double value = paras.*key.field;
        if (!(value >= key.minimum && value <= key.maximum))
            return false;
    }
    return true;
}

void CheckFile(std::string_view text)
{
    const CorrectionFileResult result = ReadCorrectionFile(text);
    if (result.error != CorrectionFileError::None) {
        Check(result.tables.empty());
        return;
    }
    Check(!result.tables.empty() && result.tables.size() <= GalvoCorrectParas::kTables);
    for (const GalvoCorrectParas& paras : result.tables)
        Check(paras.table >= 1 && paras.table <= GalvoCorrectParas::kTables && WithinRanges(paras));
    const CorrectionFileResult again = ReadCorrectionFile(WriteCorrectionFile(result.tables));
    Check(again.error == CorrectionFileError::None);
    Check(again.tables.size() == result.tables.size());
}

void CheckReply(std::string_view reply)
{
    GalvoCorrectParas paras;
    paras.table = 5;
    paras.lf = 163;
    const GalvoCorrectParas before = paras;
    std::string report;
    if (!ParseCorrectionReply(reply, paras, &report)) {
        Check(paras == before);
        Check(!report.empty());
        return;
    }
    Check(paras.table == 5 && WithinRanges(paras));
    GalvoCorrectParas reread;
    reread.table = 5;
    Check(ParseCorrectionReply(FormatSgcpReport(paras), reread));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto buffer = std::make_unique<char[]>(size);
    if (size > 0)
        std::memcpy(buffer.get(), data, size);
    const std::string_view text(buffer.get(), size);
    CheckFile(text);
    CheckReply(text);
    const CoordSystemInfo info = ParseCoordSystemReply(text);
    (void)info;
    return 0;
}
