// Data blocks in chunks over an open connection: a motion program or a table
// sent to the controller, gathered data fetched from it. Unlike files they
// live in memory on this side, so their size is bounded here.
#ifndef VEK_DATATRANSFER_H
#define VEK_DATATRANSFER_H

#include "vek/Connection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vek {

// The largest data block either way; its length must also fit the int of
// the entry points.
inline constexpr std::uint64_t kMaxDataSize = std::uint64_t{256} << 20;

// Sends `data`; the controller applies it as a whole once all has arrived.
int DownloadData(CConnection& connection, std::string_view data);

// Fetches the data of the given kind into `data` (empty on failure).
int UploadData(CConnection& connection, int kind, std::string& data);

} // namespace vek

#endif
