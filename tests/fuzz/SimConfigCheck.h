// Shared by the simulator's fuzz targets.
#pragma once

#include "sim/SimController.h"
#include "vek/vek.h"

#include <cstdlib>
#include <string>

// The configuration a controller uploads, downloaded to a fresh controller of
// the same identity, uploads unchanged: whatever state the input left behind
// survives a save and a restore.
inline void CheckConfigurationRoundTrip(sim::CSimController& controller)
{
    std::string first;
    if (controller.UploadFile(VEK_UPLOAD_CONFIG, first) != VEK_OK) {
        std::abort();
    }
    sim::CSimController fresh(controller.Identity(), sim::CStateFolder());
    if (fresh.DownloadFile("upload.cfg", first, {}) != VEK_OK) {
        std::abort();
    }
    std::string second;
    fresh.UploadFile(VEK_UPLOAD_CONFIG, second);
    if (second != first) {
        std::abort();
    }
}
