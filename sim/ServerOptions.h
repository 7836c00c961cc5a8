// Command line of vek-sim.
#ifndef SIM_SERVEROPTIONS_H
#define SIM_SERVEROPTIONS_H

#include "sim/IoWords.h"
#include "sim/SimIdentity.h"
#include "sim/SimMotor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class GarbleMode
{
    None,
    // COMMAND replies keep a valid frame but carry random bytes of the same length.
    Payload,
    // COMMAND replies are sent with a broken header (wrong magic).
    Header,
};

// Faults a test can ask for. They apply to every connection on its own.
struct FaultOptions
{
    int delayMs = 0;             // wait before each reply except HELLO's
    std::uint64_t dropAfter = 0; // close a connection when command number dropAfter + 1 arrives; 0 never
    GarbleMode garble = GarbleMode::None;
    // Upload kinds whose FILE_UPLOAD_BEGIN is refused (VEK_E_REFUSED).
    std::vector<std::uint32_t> refusedUploads;
    // Every file download ends refused, with an error message, once all its
    // bytes have arrived.
    bool refuseDownloads = false;
};

// When a socket connection is given up. Idle and stalled connections would
// otherwise hold their place (the server takes a bounded number) and their
// transfer buffers for ever; the client library connects again by itself on
// its next call, so an idle client loses nothing.
struct ConnectionLimits
{
    // Nothing received (and nothing being answered) for this long.
    std::int64_t idleMs = 300000;
    // A frame begun whose next bytes do not come within this time.
    std::int64_t frameMs = 10000;
};

struct CServerOptions
{
    int port = 5000; // 0: any free port
    std::string bindAddress = "127.0.0.1";
    bool pty = false;
    std::string localPath; // Unix socket of the PCIE stand-in; empty: none
    std::string stateFolder;
    std::string coreDumpPath;
    SimIdentity identity;
    double servoMs = 1.0;  // servo period
    TravelSettings travel; // limits and home switch of every motor
    IoWiring io;           // the loop-back plug, the analog loop-back, input patterns
    FaultOptions faults;
    ConnectionLimits limits;
    bool help = false;
};

// Fills `options` from the arguments (argv[0] excluded). False with a reason
// for an unknown option, a missing value or a value out of range.
bool ParseServerOptions(const std::vector<std::string>& arguments, CServerOptions& options,
                        std::string& error);
std::string ServerUsage();

} // namespace sim

#endif
