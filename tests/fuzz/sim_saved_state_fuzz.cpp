// Feeds random bytes to the virtual controller as its saved state
// ("flash.cfg" in the state folder), the file it reads on start and on every
// reset. Beyond "no crash, no sanitizer report" it checks that an unreadable
// state is reported with a reason, that what was loaded survives "save" and
// "reset" unchanged, and that it survives a configuration round trip.
#include "SimConfigCheck.h"
#include "sim/SimController.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    sim::CStateFolder folder;
    std::string error;
    if (!folder.Write(sim::CSimController::kStateFile, bytes, error)) {
        std::abort();
    }
    sim::SimIdentity identity;
    sim::CSimController controller(identity, std::move(folder));
    if (!controller.LoadSavedState(error) && error.empty()) {
        std::abort();
    }
    std::string before;
    controller.UploadFile(VEK_UPLOAD_CONFIG, before);
    if (controller.Execute("save") != sim::kAck || controller.Execute("reset") != sim::kAck) {
        std::abort();
    }
    std::string after;
    controller.UploadFile(VEK_UPLOAD_CONFIG, after);
    if (after != before) {
        std::abort();
    }
    CheckConfigurationRoundTrip(controller);
    return 0;
}
