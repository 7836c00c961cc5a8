#pragma once

#include <string>

// Program comments as they arrive from machines set to another code page:
// bytes that are not UTF-8 and must come back from every path unchanged.
struct ForeignComment
{
    const char* codePage;
    std::string bytes;
};

inline const ForeignComment kForeignComments[] = {
    // "电机 ß": two-byte characters and a four-byte one whose second and
    // fourth bytes are ASCII digits.
    {"GB18030", ";\xB5\xE7\xBB\xFA \x81\x30\x89\x38"},
    // "Maß 25° µm"
    {"Latin-1", "; Ma\xDF 25\xB0 \xB5m"},
};
