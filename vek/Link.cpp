#include "vek/Link.h"

#include "vek/vek.h"

namespace vek {

// The link's lock, remembering which thread holds it.
class CLink::COwnedLock
{
public:
    explicit COwnedLock(CLink& link) : m_link(link)
    {
        if (link.m_owner.load() == std::this_thread::get_id()) {
            return;
        }
        link.m_mutex.lock();
        link.m_owner.store(std::this_thread::get_id());
        m_locked = true;
    }
    ~COwnedLock()
    {
        if (m_locked) {
            m_link.m_owner.store(std::thread::id{});
            m_link.m_mutex.unlock();
        }
    }
    COwnedLock(const COwnedLock&) = delete;
    COwnedLock& operator=(const COwnedLock&) = delete;

    // False when this thread already held the lock (a call from a callback).
    bool Locked() const { return m_locked; }

private:
    CLink& m_link;
    bool m_locked = false;
};

int CLink::Configure(int type, int port, const char* param)
{
    COwnedLock lock(*this);
    if (!lock.Locked()) {
        return VEK_E_ARG;
    }
    m_connection.Disconnect();
    m_open = false;
    LinkConfig config;
    const int status = MakeLinkConfig(type, port, param, config);
    if (status == VEK_OK) {
        m_config = std::move(config);
    } else {
        m_config.reset();
    }
    return status;
}

int CLink::Open()
{
    COwnedLock lock(*this);
    if (!lock.Locked()) {
        return VEK_E_ARG;
    }
    if (!m_config) {
        return VEK_E_NOT_OPEN;
    }
    const int status = m_connection.Connect(*m_config);
    m_open = status == VEK_OK;
    return status;
}

int CLink::Close()
{
    COwnedLock lock(*this);
    if (!lock.Locked()) {
        return VEK_E_ARG;
    }
    m_connection.Disconnect();
    m_open = false;
    DropUpload();
    return VEK_OK;
}

int CLink::Run(const std::function<int(CConnection&)>& operation)
{
    COwnedLock lock(*this);
    if (!lock.Locked()) {
        return VEK_E_ARG;
    }
    return RunLocked(operation);
}

int CLink::RunUpload(const std::function<int(CConnection&, std::string&)>& fetch, char*& data,
                     std::size_t& size)
{
    COwnedLock lock(*this);
    if (!lock.Locked()) {
        return VEK_E_ARG;
    }
    // The memory of the last data takes the next (the caller was told the
    // data is gone with the next upload): uploads of much the same size then
    // cost no fresh memory, which takes longer to touch than to fill.
    m_holdsUpload = false;
    m_upload.clear();
    const int status = RunLocked([&](CConnection& connection) { return fetch(connection, m_upload); });
    if (status != VEK_OK) {
        DropUpload();
        return status;
    }
    m_holdsUpload = true;
    data = m_upload.data();
    size = m_upload.size();
    return VEK_OK;
}

int CLink::ReleaseUpload(const char* data)
{
    COwnedLock lock(*this);
    if (!lock.Locked()) {
        return VEK_E_ARG;
    }
    if (data == nullptr) {
        return VEK_OK;
    }
    if (!m_holdsUpload || data != m_upload.data()) {
        return VEK_E_ARG;
    }
    DropUpload();
    return VEK_OK;
}

void CLink::DropUpload()
{
    // Swapped out rather than cleared, so that the memory really goes.
    std::string().swap(m_upload);
    m_holdsUpload = false;
}

int CLink::RunLocked(const std::function<int(CConnection&)>& operation)
{
    if (!m_open || !m_config) {
        return VEK_E_NOT_OPEN;
    }
    // However the new connection failed (no peer, no greeting, a garbled
    // one), for this call the controller cannot be reached.
    if (!m_connection.IsConnected() && m_connection.Connect(*m_config) != VEK_OK) {
        return VEK_E_CONNECT;
    }
    return operation(m_connection);
}

} // namespace vek
