// The one controller that every connection of the server talks to. Each
// request runs under one mutex, so requests of different clients never
// interleave inside the controller.
#ifndef SIM_SHAREDCONTROLLER_H
#define SIM_SHAREDCONTROLLER_H

#include "sim/SimController.h"

#include <mutex>
#include <utility>

namespace sim {

class CSharedController
{
public:
    explicit CSharedController(CSimController& controller) : m_controller(controller) {}

    template <typename Function> auto With(Function&& function)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::forward<Function>(function)(m_controller);
    }

private:
    std::mutex m_mutex;
    CSimController& m_controller;
};

} // namespace sim

#endif
