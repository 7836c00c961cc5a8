/*
 * Sends local files to a controller and fetches files from it through a CConnection, one exchange
 * per step, and reports progress after each acknowledged chunk. A download opens the path without
 * blocking, accepts only a regular file, announces its size and base name, sends pieces of at most
 * wire::kChunk, then sends an end request whose wait grows with the file size. An upload writes
 * the fetched pieces into a CTemporaryFile beside the target; only when every byte has arrived is
 * it synced and renamed over the target, and otherwise its destructor unlinks it. The name helpers
 * keep the temporary name within the 255-byte component limit.
 */
#include "vek/FileTransfer.h"

#include "vek/wire/Payload.h"
#include "vek/wire/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {
namespace {

// The limit for one path component: the base name sent on download and the temporary name's last
// part.
constexpr std::size_t kMaxBaseName = 255;

std::string_view BaseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    // A path ending in a slash yields an empty name, which DownloadFile rejects.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "a" gives ".", "/a" gives "/", "d/a" gives "d".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool ClearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    // Only O_NONBLOCK is cleared and every other flag is kept; false if either fcntl call fails.
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// The temporary file's name for `target`: hidden, with a random part, and
// never over the name limit, so that any target name that works can be
// replaced. A long stem is cut, at a character boundary when it is UTF-8.
std::string TemporaryNameFor(const std::string& target)
{
    constexpr std::string_view kPrefix = ".";
    constexpr std::string_view kSuffix = ".partXXXXXX";
    std::string stem(BaseName(target));
    // 255 - 1 - 11 leaves 243 bytes for the stem.
    const std::size_t room = kMaxBaseName - kPrefix.size() - kSuffix.size();
    if (stem.size() > room) {
        std::size_t cut = room;
        // Steps back over UTF-8 continuation bytes (10xxxxxx): if stem[243] is the second byte of
        // a two-byte character, cut becomes 242 and the whole character is dropped.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        stem.resize(cut);
    }
    // For example, "d/plan.txt" becomes "d/.plan.txt.partXXXXXX"; mkostemp replaces the six X's.
    return DirectoryOf(target) + "/" + std::string(kPrefix) + stem + std::string(kSuffix);
}

// Reads up to `size` bytes; fewer only at the end of the file.
bool ReadFull(int fd, std::string& buffer, std::size_t size)
{
    buffer.resize(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.data() + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        // End of file: the buffer shrinks to the bytes actually read.
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    buffer.resize(got);
    return true;
}

bool WriteFull(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as a failure, so the loop cannot spin without progress.
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int SendChunks(CConnection& connection, int fd, std::uint64_t size, CProgress& progress,
               vek_message_cb message)
{
    std::string chunk;
    std::uint64_t sent = 0;
    while (sent < size) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(wire::kChunk, size - sent));
        // The size came from fstat and was announced; a file that has shrunk since ends the
        // transfer with VEK_E_FILE.
        if (!ReadFull(fd, chunk, want) || chunk.size() != want) {
            return VEK_E_FILE; // the file shrank or broke while it was read
        }
        wire::Frame reply;
        const int status = connection.Exchange(
            wire::MakeRequest(wire::kOpFileDownloadChunk, std::move(chunk)), reply, message);
        if (status != VEK_OK) {
            return status;
        }
        sent += want;
        // Progress is reported only after the controller has acknowledged the chunk.
        progress.Report(sent, size);
    }
    return VEK_OK;
}

// A temporary file beside the target that is removed unless it is kept.
class CTemporaryFile
{
public:
    explicit CTemporaryFile(const std::string& target)
    {
        std::string name = TemporaryNameFor(target);
        // mkostemp fills in the X's in place; m_path is set only on success, so the destructor
        // unlinks nothing but a file this object created.
        m_fd.Reset(::mkostemp(name.data(), O_CLOEXEC));
        if (m_fd.IsValid()) {
            m_path = std::move(name);
            struct stat existing
            {
            };
            ::fchmod(m_fd.Get(), ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644);
        }
    }
    ~CTemporaryFile()
    {
        // An empty path means creation failed or the rename already happened.
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
        }
    }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    int Fd() const { return m_fd.Get(); }
    bool IsValid() const { return m_fd.IsValid(); }

    bool ReplaceTarget(const std::string& target)
    {
        // The data is synced before the rename, so the target's name never points to unsynced
        // contents; the descriptor is closed before renaming.
        if (::fsync(m_fd.Get()) != 0) {
            return false;
        }
        m_fd.Reset();
        if (::rename(m_path.c_str(), target.c_str()) != 0) {
            return false;
        }
        // Once renamed, the file is the target, so the destructor must leave it alone.
        m_path.clear();
        return true;
    }

private:
    wire::CUniqueFd m_fd;
    std::string m_path;
};

int BeginUpload(CConnection& connection, int kind, std::uint64_t& size, vek_message_cb message)
{
    std::string payload;
    wire::AppendU32(payload, static_cast<std::uint32_t>(kind));
    wire::Frame reply;
    const int status =
        connection.Exchange(wire::MakeRequest(wire::kOpFileUploadBegin, std::move(payload)), reply, message);
    if (status != VEK_OK) {
        return status;
    }
    std::string_view in = reply.payload;
    if (!wire::TakeU64(in, size) || !in.empty()) {
        return VEK_E_PROTOCOL;
    }
    // A file over kMaxUploadFileSize is refused before any chunk is fetched.
    return size > kMaxUploadFileSize ? VEK_E_TOOBIG : VEK_OK;
}

int FetchChunks(CConnection& connection, int fd, std::uint64_t size, CProgress& progress,
                vek_message_cb message)
{
    std::uint64_t received = 0;
    while (received < size) {
        std::string payload;
        // The offset is the byte count received so far; kChunk doubles as the reply-size hint that
        // lengthens the wait.
        wire::AppendU64(payload, received);
        wire::AppendU32(payload, wire::kChunk);
        wire::Frame reply;
        const int status = connection.Exchange(
            wire::MakeRequest(wire::kOpFileUploadChunk, std::move(payload)), reply, message, wire::kChunk);
        if (status != VEK_OK) {
            return status;
        }
        if (reply.payload.empty() || reply.payload.size() > wire::kChunk ||
            reply.payload.size() > size - received) {
            return VEK_E_PROTOCOL;
        }
        // The bytes go only to the temporary file; the target is untouched until ReplaceTarget.
        if (!WriteFull(fd, reply.payload)) {
            return VEK_E_FILE;
        }
        received += reply.payload.size();
        progress.Report(received, size);
    }
    return VEK_OK;
}

} // namespace

int DownloadFile(CConnection& connection, const char* path, CProgress& progress, vek_message_cb message)
{
    if (path == nullptr || *path == '\0') {
        return VEK_E_ARG;
    }
    // Not blocking while it opens: a FIFO or a device would otherwise wait
    // for a writer with the link's lock held.
    wire::CUniqueFd fd(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info
    {
    };
    // Directories, FIFOs and devices are rejected: only a regular file's st_size gives a fixed
    // length to announce.
    if (!fd.IsValid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !ClearNonBlocking(fd.Get())) {
        return VEK_E_FILE;
    }
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    const std::string_view name = BaseName(path);
    // Checked on the path text, so a trailing slash yields an empty name and VEK_E_ARG.
    if (name.empty() || name.size() > kMaxBaseName) {
        return VEK_E_ARG;
    }
    std::string begin;
    wire::AppendU64(begin, size);
    // The begin payload is the u64 size followed by the raw name bytes, with no length field; the
    // name runs to the end of the payload.
    begin += name;
    wire::Frame reply;
    int status =
        connection.Exchange(wire::MakeRequest(wire::kOpFileDownloadBegin, std::move(begin)), reply, message);
    if (status == VEK_OK) {
        // The 0% report is made only after the controller has accepted the begin request.
        progress.Report(0, size);
        status = SendChunks(connection, fd.Get(), size, progress, message);
    }
    if (status == VEK_OK) {
        // The controller applies the whole file before it replies to the end.
        status = connection.Exchange(wire::MakeRequest(wire::kOpFileDownloadEnd), reply, message, 0, size);
    }
    return status;
}

int UploadFile(CConnection& connection, const char* path, int kind, CProgress& progress,
               vek_message_cb message)
{
    if (path == nullptr || *path == '\0' || kind < 0) {
        return VEK_E_ARG;
    }
    const std::string target(path);
    // Created before the controller is contacted, so an unwritable directory fails without
    // starting a transfer.
    CTemporaryFile temporary(target);
    if (!temporary.IsValid()) {
        return VEK_E_FILE;
    }
    std::uint64_t size = 0;
    int status = BeginUpload(connection, kind, size, message);
    if (status == VEK_OK) {
        progress.Report(0, size);
        status = FetchChunks(connection, temporary.Fd(), size, progress, message);
    }
    // Renamed only after full success; on any failure the destructor removes the temporary file
    // and the target stays as it was.
    if (status == VEK_OK && !temporary.ReplaceTarget(target)) {
        status = VEK_E_FILE;
    }
    return status;
}

} // namespace vek
