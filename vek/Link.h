// One numbered link of the library: its configuration and its connection,
// behind a lock so that threads sharing the link take turns while different
// links never wait for each other.
#ifndef VEK_LINK_H
#define VEK_LINK_H

#include "vek/Connection.h"
#include "vek/LinkConfig.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vek {

class CLink
{
public:
    // A failed configuration leaves the link unconfigured; either way an open
    // connection is closed, since it no longer matches the settings.
    int Configure(int type, int port, const char* param);
    // Connects (again, when already open).
    int Open();
    // Also frees the data of the last upload.
    int Close();

    // Runs `operation` with the link's lock held on a connected link. After a
    // connection dropped, the link stays open and the next call connects
    // again before it runs the operation. A call made from inside a callback
    // of an operation on the same link is refused rather than deadlocked.
    int Run(const std::function<int(CConnection&)>& operation);

    // Runs `fetch` like Run. The link keeps what it fetched, NUL-terminated,
    // until the next upload, Close or ReleaseUpload: the memory stays with
    // the library, so a caller that never frees it leaks nothing. The next
    // upload takes the place (and the memory) of the previous data, and
    // frees it when it fails.
    int RunUpload(const std::function<int(CConnection&, std::string&)>& fetch, char*& data,
                  std::size_t& size);
    // Frees the kept data early when `data` points at it; any other pointer
    // is refused and left alone, so a stale one is never freed twice.
    int ReleaseUpload(const char* data);

private:
    class COwnedLock;

    int RunLocked(const std::function<int(CConnection&)>& operation);
    void DropUpload();

    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    std::optional<LinkConfig> m_config;
    bool m_open = false;
    CConnection m_connection;
    std::string m_upload;
    bool m_holdsUpload = false;
};

} // namespace vek

#endif
