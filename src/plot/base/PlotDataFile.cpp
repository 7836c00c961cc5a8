/*
 * Writes and reads the PlotData.txt file. The export writes the A/B header and the gathered text
 * to a .part file and renames it over the target only after every byte was written and the file
 * closed. Any failure removes the .part file and keeps the errno of the failing call. The import
 * reads at most kGatherTextLimit bytes in 1 MiB pieces and reports whether more followed.
 */
#include "plot/base/PlotDataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::string PlotDataHeader(AxisScales scales)
{
    // Scales 1000 and 2000 give "A=1000,B=2000\n", with each number two characters after its
    // letter.
    return "A=" + std::to_string(scales.a) + ",B=" + std::to_string(scales.b) + "\n";
}

bool WritePlotDataFile(const std::string& path, AxisScales scales, std::string_view gathered)
{
    const std::string header = PlotDataHeader(scales);
    const std::string temporary = path + ".part";
    {
        FilePtr file(std::fopen(temporary.c_str(), "wb"));
        if (!file)
            return false;
        const bool written = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size() &&
                             std::fwrite(gathered.data(), 1, gathered.size(), file.get()) == gathered.size();
        // release hands the FILE to fclose so the deleter does not close it again; a failed fclose
        // can mean buffered data never reached the file.
        if (!written || std::fclose(file.release()) != 0) {
            // errno is saved because remove may overwrite it, and the caller gets the error of the
            // write or close.
            const int error = errno;
            std::remove(temporary.c_str());
            errno = error;
            return false;
        }
    }
    // Until this rename succeeds, any existing file at path is untouched.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        errno = error;
        return false;
    }
    return true;
}

ImportResult ReadPlotDataFile(const std::string& path, std::string& text)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return ImportResult::CannotOpen;
    // Read in pieces: the size a file claims is only a hint (pipes, files
    // that grow), and no more than the buffer takes is ever held.
    constexpr std::size_t kPiece = 1 << 20;
    std::string read;
    struct stat status
    {
    };
    // The claimed size is used only to reserve, capped at the limit; a pipe or an empty file gets
    // no reservation.
    if (::fstat(::fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        read.reserve(std::min<std::size_t>(static_cast<std::size_t>(status.st_size) + 1, kGatherTextLimit));
    while (read.size() < kGatherTextLimit) {
        const std::size_t want = std::min(kPiece, kGatherTextLimit - read.size());
        const std::size_t old = read.size();
        // The string grows by a full piece and is then trimmed back to what fread delivered, so it
        // never keeps unread bytes.
        read.resize(old + want);
        const std::size_t got = std::fread(read.data() + old, 1, want, file.get());
        read.resize(old + got);
        // A short read means end of file or an error; ferror below tells them apart.
        if (got < want)
            break;
    }
    // On a read error, text is left as it was.
    if (std::ferror(file.get()))
        return ImportResult::CannotOpen;
    // Only at exactly the limit is one more byte probed: a file of exactly kGatherTextLimit bytes
    // is Read, and one a byte longer is Cut.
    const bool cut = read.size() == kGatherTextLimit && std::fgetc(file.get()) != EOF;
    text = std::move(read);
    return cut ? ImportResult::Cut : ImportResult::Read;
}
