/*
 * Exports every sample as a CSV row of time and all 19 vertical quantities, read through the given
 * CQuantityReader and formatted with std::to_chars independent of the locale. Rows collect in a
 * string that is written out every 16384 rows, which is also when the stop token and progress
 * callback are checked. Output goes to a .part file that is renamed over the target only after a
 * full write and close. A failure or cancel removes the .part file with errno kept.
 */
#include "plot/base/SampleCsv.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void AppendNumber(std::string& out, double value)
{
    // 32 characters hold the shortest form to_chars gives for any double; if it still fails, the
    // cell is left empty.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error == std::errc())
        out.append(text, end);
}

void AppendColumn(std::string& out, std::string_view name, QuantityKind kind, PlotUnit unit)
{
    out.append(name);
    out.append(" [");
    out.append(UnitName(kind, unit));
    out.push_back(']');
}

CsvResult Abandon(const std::string& temporary, CsvResult result)
{
    // errno is saved around remove so the caller sees the error of the failed write, close or
    // rename.
    const int error = errno;
    std::remove(temporary.c_str());
    errno = error;
    return result;
}

constexpr std::size_t kProgressRows = 1u << 14;

} // namespace

std::string SampleCsvHeader(PlotUnit unit)
{
    std::string header;
    // The header reads like "Time [ms],#1 CmdPos [mm],..." in the order of the Vertical indices.
    AppendColumn(header, HorizontalName(Horizontal::Time), QuantityKind::Time, unit);
    for (int index = 0; index < kVerticalCount; ++index) {
        header.push_back(',');
        AppendColumn(header, VerticalName(index), VerticalKind(index), unit);
    }
    return header;
}

std::string SampleCsvRow(const CQuantityReader& reader, std::size_t i)
{
    std::string row;
    AppendNumber(row, reader.HorizontalValue(Horizontal::Time, i));
    for (int index = 0; index < kVerticalCount; ++index) {
        row.push_back(',');
        // Actual positions are not asked to shift here, so with a lag only the following errors
        // and track error are shifted in the file.
        AppendNumber(row, reader.VerticalValue(index, i));
    }
    return row;
}

CsvResult WriteSampleCsv(const std::string& path, const CQuantityReader& reader, std::size_t sampleCount,
                         PlotUnit unit, const CsvControl& control)
{
    const std::string temporary = path + ".part";
    FilePtr file(std::fopen(temporary.c_str(), "wb"));
    if (!file)
        return CsvResult::CannotWrite;
    std::string chunk = SampleCsvHeader(unit) + "\n";
    for (std::size_t i = 0; i < sampleCount; ++i) {
        chunk += SampleCsvRow(reader, i);
        chunk.push_back('\n');
        // Writing, the stop check and progress happen together every 16384 rows, so the chunk in
        // memory stays bounded and a cancel deletes the partial file.
        if ((i + 1) % kProgressRows == 0) {
            if (std::fwrite(chunk.data(), 1, chunk.size(), file.get()) != chunk.size())
                return Abandon(temporary, CsvResult::CannotWrite);
            chunk.clear();
            if (control.stop.stop_requested())
                return Abandon(temporary, CsvResult::Cancelled);
            if (control.progress)
                control.progress(i + 1, sampleCount);
        }
    }
    // The last partial chunk (only the header when there are no samples) goes out here; release
    // hands the FILE to fclose so a failed close is seen.
    if (std::fwrite(chunk.data(), 1, chunk.size(), file.get()) != chunk.size() ||
        std::fclose(file.release()) != 0)
        return Abandon(temporary, CsvResult::CannotWrite);
    // Until this rename succeeds, any existing file at path is left as it was.
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return Abandon(temporary, CsvResult::CannotWrite);
    return CsvResult::Written;
}
