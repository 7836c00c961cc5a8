// vekcnc's picture: the paths drawn as the window draws them, offscreen.
#ifndef TOOLS_VEKCNCPICTURE_H
#define TOOLS_VEKCNCPICTURE_H

#include <string>

namespace vekcnc {

// Reads the file in the chosen reading and writes its drawing to `png`
// (1600 x 1200 pixels, the whole drawing in view); false with the reason.
bool WritePicture(const std::string& file, bool standard, const std::string& png, std::string& error);

} // namespace vekcnc

#endif
