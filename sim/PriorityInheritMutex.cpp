/*
 * Wraps a POSIX mutex that asks for priority inheritance and falls back to the default protocol
 * when creating it that way fails. It throws std::system_error when neither mutex can be created
 * or when a lock fails.
 */
#include "sim/PriorityInheritMutex.h"

#include <cerrno>
#include <system_error>

namespace sim {

CPriorityInheritMutex::CPriorityInheritMutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // Where the system does not offer inheritance, the mutex is an ordinary one.
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    int error = pthread_mutex_init(&m_mutex, &attributes);
    if (error != 0) {
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_NONE);
        error = pthread_mutex_init(&m_mutex, &attributes);
    }
    // The attributes are destroyed before any throw, so they are released on both the success and
    // the failure path.
    pthread_mutexattr_destroy(&attributes);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "mutex");
    }
}

CPriorityInheritMutex::~CPriorityInheritMutex()
{
    pthread_mutex_destroy(&m_mutex);
}

void CPriorityInheritMutex::lock()
{
    int error = pthread_mutex_lock(&m_mutex);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), "mutex lock");
    }
}

void CPriorityInheritMutex::unlock()
{
    pthread_mutex_unlock(&m_mutex);
}

bool CPriorityInheritMutex::try_lock()
{
    // Any nonzero result, whether busy or another error, reads as not acquired; unlock likewise
    // discards its result.
    return pthread_mutex_trylock(&m_mutex) == 0;
}

} // namespace sim
