/*
 * Maps each look of the Style menu to a Fusion palette, stores the chosen look in the user's
 * profile and applies it to the whole application. AppLooks and IsAppLook both read kLooks, so a
 * new look needs an entry there and a case in ColoursOf. A stored value only counts if IsAppLook
 * finds it.
 */
#include "app/ui/AppLook.h"

#include <QApplication>
#include <QColor>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

namespace {

constexpr const char* kLookKey = "ApplicationLook";

constexpr AppLook kLooks[] = {AppLook::Blue, AppLook::Black, AppLook::Silver, AppLook::Aqua,
                              AppLook::Windows7};

// One colour for each palette role that differs between looks. PaletteOf sets the shared roles
// itself and derives Dark and Light from these.
struct LookColours
{
    QColor window;
    QColor windowText;
    QColor button;
    QColor buttonText;
    QColor base;
    QColor alternateBase;
    QColor highlight;
    QColor highlightedText;
    QColor mid;
};

// Halfway between two colours: disabled texts stay readable on light and
// dark looks alike.
QColor Blend(const QColor& a, const QColor& b)
{
    // Each channel is averaged with integer division: (0,0,0) and (255,255,255) give
    // (127,127,127). The result is fully opaque.
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

LookColours ColoursOf(AppLook look)
{
    switch (look) {
    case AppLook::Black:
        return {QColor(0x45, 0x48, 0x4d), QColor(0xf2, 0xf2, 0xf2), QColor(0x5b, 0x5f, 0x66),
                QColor(0xf2, 0xf2, 0xf2), QColor(0xff, 0xff, 0xff), QColor(0xee, 0xee, 0xee),
                QColor(0xf2, 0xa5, 0x3a), QColor(0x1e, 0x1e, 0x1e), QColor(0x30, 0x32, 0x36)};
    case AppLook::Silver:
        return {QColor(0xe4, 0xe7, 0xec), QColor(0x1e, 0x1e, 0x1e), QColor(0xef, 0xf1, 0xf4),
                QColor(0x1e, 0x1e, 0x1e), QColor(0xff, 0xff, 0xff), QColor(0xf4, 0xf5, 0xf7),
                QColor(0x7b, 0x8f, 0xad), QColor(0xff, 0xff, 0xff), QColor(0xb5, 0xbb, 0xc4)};
    case AppLook::Aqua:
        return {QColor(0xd3, 0xe9, 0xea), QColor(0x10, 0x2a, 0x2e), QColor(0xe3, 0xf2, 0xf2),
                QColor(0x10, 0x2a, 0x2e), QColor(0xff, 0xff, 0xff), QColor(0xee, 0xf7, 0xf7),
                QColor(0x2a, 0x8d, 0x98), QColor(0xff, 0xff, 0xff), QColor(0x9c, 0xc6, 0xc9)};
    case AppLook::Windows7:
        return {QColor(0xf0, 0xf0, 0xf0), QColor(0x00, 0x00, 0x00), QColor(0xf6, 0xf6, 0xf6),
                QColor(0x00, 0x00, 0x00), QColor(0xff, 0xff, 0xff), QColor(0xf7, 0xf7, 0xf7),
                QColor(0x33, 0x99, 0xff), QColor(0xff, 0xff, 0xff), QColor(0xa0, 0xa0, 0xa0)};
    case AppLook::Blue:
        // Blue leaves the switch and gets the colours below, as does any value outside the enum.
        break;
    }
    return {QColor(0xd6, 0xe5, 0xf5), QColor(0x15, 0x42, 0x8b), QColor(0xe6, 0xef, 0xfa),
            QColor(0x15, 0x42, 0x8b), QColor(0xff, 0xff, 0xff), QColor(0xf0, 0xf5, 0xfc),
            QColor(0x3d, 0x7b, 0xc7), QColor(0xff, 0xff, 0xff), QColor(0x99, 0xb4, 0xd9)};
}

} // namespace

std::span<const AppLook> AppLooks()
{
    return kLooks;
}

bool IsAppLook(int value)
{
    for (const AppLook look : kLooks) {
        if (static_cast<int>(look) == value)
            return true;
    }
    return false;
}

QPalette PaletteOf(AppLook look)
{
    const LookColours c = ColoursOf(look);
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.windowText);
    palette.setColor(QPalette::Button, c.button);
    palette.setColor(QPalette::ButtonText, c.buttonText);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::AlternateBase, c.alternateBase);
    // Text is black in every look; Base is white in all five, so entry text keeps the same
    // contrast.
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightedText);
    palette.setColor(QPalette::Mid, c.mid);
    // darker(130) divides the brightness by 1.3 and lighter(115) multiplies it by 1.15, so Dark
    // and Light follow each look's own Mid and Button.
    palette.setColor(QPalette::Dark, c.mid.darker(130));
    palette.setColor(QPalette::Light, c.button.lighter(115));
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    // Disabled labels and button texts sit halfway toward their own background. Disabled entry
    // text uses one fixed grey.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Blend(c.windowText, c.window));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Blend(c.buttonText, c.button));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    return palette;
}

AppLook ReadSavedAppLook(const QSettings& profile)
{
    bool ok = false;
    // A stored value that is not a number fails toInt, and an unknown number fails IsAppLook; both
    // give the default.
    const int value = profile.value(kLookKey, static_cast<int>(kDefaultAppLook)).toInt(&ok);
    return ok && IsAppLook(value) ? static_cast<AppLook>(value) : kDefaultAppLook;
}

void SaveAppLook(QSettings& profile, AppLook look)
{
    profile.setValue(kLookKey, static_cast<int>(look));
}

void ApplyAppLook(AppLook look)
{
    // The style is replaced only when it is not Fusion already (compared case-insensitively), so
    // repeated calls change only the palette.
    if (QApplication::style() == nullptr ||
        QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    QApplication::setPalette(PaletteOf(look));
}
