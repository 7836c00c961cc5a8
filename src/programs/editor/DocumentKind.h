#pragma once

// What a document holds, as the program list names it (its DocumentKind):
// it picks the keyword set and the modified marker.
inline constexpr int kNoDocumentKind = 0;
inline constexpr int kMotionProgram = 1;
inline constexpr int kPlcProgram = 2;

// The PLC file a PLC document stands for (the list's PlcFileChoice).
inline constexpr int kPlcSourceChoice = 1; // cplc.cc
inline constexpr int kPlcHeaderChoice = 2; // cplc.h
