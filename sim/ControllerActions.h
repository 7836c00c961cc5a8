// What the commands that concern the whole controller ask of it: "save",
// "Reset" and "dbg clear" reach beyond the state the interpreter holds, and
// commands that change outputs say so in its debug log.
#ifndef SIM_CONTROLLERACTIONS_H
#define SIM_CONTROLLERACTIONS_H

#include <string>
#include <string_view>

namespace sim {

class IControllerActions
{
public:
    virtual ~IControllerActions() = default;

    // False with a reason when the state could not be written.
    virtual bool Save(std::string& error) = 0;
    // A soft reset: the saved state again, outputs and buffers cleared.
    virtual void Restart() = 0;
    virtual void ClearDebugLog() = 0;
    // One line of the debug log, stamped with the local time.
    virtual void LogEvent(std::string_view text) = 0;
    // True while the saved state is being applied.
    virtual bool LoadingSavedState() const = 0;
};

} // namespace sim

#endif
