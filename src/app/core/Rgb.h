#pragma once

#include <cstdint>

// A text or fill colour as logic classes hand it to their windows: 0xRRGGBB.
// Kept free of QtGui so that window logic builds and is tested without it.
using Rgb = uint32_t;

constexpr Rgb MakeRgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return (Rgb(red) << 16) | (Rgb(green) << 8) | Rgb(blue);
}
constexpr uint8_t RedOf(Rgb colour)
{
    return uint8_t(colour >> 16);
}
constexpr uint8_t GreenOf(Rgb colour)
{
    return uint8_t(colour >> 8);
}
constexpr uint8_t BlueOf(Rgb colour)
{
    return uint8_t(colour);
}
