// File transfers in chunks over an open connection, with progress.
#ifndef VEK_FILETRANSFER_H
#define VEK_FILETRANSFER_H

#include "vek/Connection.h"
#include "vek/Progress.h"
#include "vek/vek.h"

#include <cstdint>

namespace vek {

// The largest file the library fetches from a controller.
inline constexpr std::uint64_t kMaxUploadFileSize = std::uint64_t{1} << 32;

// Sends the local file at `path`, reporting below 100 to `progress`; the
// caller's CProgress ends with 100 however the transfer ends.
int DownloadFile(CConnection& connection, const char* path, CProgress& progress, vek_message_cb message);

// Fetches the file of the given upload kind into `path`. The bytes go to a
// temporary file beside it, which replaces `path` only when all arrived: a
// failed upload leaves neither a half file nor a changed target.
int UploadFile(CConnection& connection, const char* path, int kind, CProgress& progress,
               vek_message_cb message);

} // namespace vek

#endif
