// A mutex whose holder inherits the priority of the threads it blocks. The
// servo loop may run with real-time priority; with a plain mutex a command
// thread that holds the motion lock and is pre-empted by ordinary load would
// stall the loop for a whole time slice (priority inversion). Meets the
// standard Lockable requirements, so std::lock_guard works with it.
#ifndef SIM_PRIORITYINHERITMUTEX_H
#define SIM_PRIORITYINHERITMUTEX_H

#include <pthread.h>

namespace sim {

class CPriorityInheritMutex
{
public:
    CPriorityInheritMutex();
    ~CPriorityInheritMutex();
    CPriorityInheritMutex(const CPriorityInheritMutex&) = delete;
    CPriorityInheritMutex& operator=(const CPriorityInheritMutex&) = delete;

    void lock();
    void unlock();
    bool try_lock();

private:
    pthread_mutex_t m_mutex;
};

} // namespace sim

#endif
