#pragma once

#include <QPalette>
#include <span>

class QSettings;

// The application looks of the Style menu, numbered by their commands. All
// use the toolkit's Fusion style; each brings its own palette.
enum class AppLook
{
    Blue = 215,
    Black = 216,
    Silver = 217,
    Aqua = 218,
    Windows7 = 219,
};

inline constexpr AppLook kDefaultAppLook = AppLook::Blue;

std::span<const AppLook> AppLooks();
// The look a command id or stored number names, if it names one.
bool IsAppLook(int value);

QPalette PaletteOf(AppLook look);

// The look kept in the user's profile under "ApplicationLook"; the default
// when none or an unknown one is kept.
AppLook ReadSavedAppLook(const QSettings& profile);
void SaveAppLook(QSettings& profile, AppLook look);

// Puts the look on the whole application (style and palette).
void ApplyAppLook(AppLook look);
