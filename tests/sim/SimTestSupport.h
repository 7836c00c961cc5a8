// Shared fixtures of the simulator tests: a controller with its state in
// memory or in a temporary folder, and the reply readers the application uses.
#ifndef TESTS_SIM_SIMTESTSUPPORT_H
#define TESTS_SIM_SIMTESTSUPPORT_H

#include "sim/SimController.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace simtest {

// A folder under the system's temporary folder, removed with the object.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vek-sim-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) {
            m_path = made;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline std::unique_ptr<sim::CSimController> MakeController(const std::string& folder = {},
                                                           sim::SimIdentity identity = {})
{
    return std::make_unique<sim::CSimController>(std::move(identity), sim::CStateFolder(folder));
}

// The integer reading of replies: optional sign and leading digits, 0 without digits.
inline long LeadingInteger(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace simtest

#endif
