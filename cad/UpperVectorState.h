#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace cad {

// Some code that runs at start-up in a Qt process (seen once a QApplication
// exists) leaves the upper halves of the AVX registers dirty and nothing
// clears them, so every SSE instruction afterwards carries a false dependency:
// the CNC readings' number and trigonometry work ran three times slower on
// the GUI thread than in a plain process. Clearing the state once before a long
// computation restores the plain process's speed; it changes no values.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) inline void ClearUpperVectorStateAvx()
{
    _mm256_zeroupper();
}

inline void ClearUpperVectorState()
{
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) {
        ClearUpperVectorStateAvx();
    }
}
#else
inline void ClearUpperVectorState()
{
}
#endif

} // namespace cad
