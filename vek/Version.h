// The library's version text, set by the build from the project version.
#ifndef VEK_VERSION_H
#define VEK_VERSION_H

namespace vek {

#ifndef VEK_VERSION_TEXT
#define VEK_VERSION_TEXT "1.0.0"
#endif

inline constexpr const char* kVersionText = VEK_VERSION_TEXT;

} // namespace vek

#endif
