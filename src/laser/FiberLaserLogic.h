#pragma once

#include "app/base/ToolSettings.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string>

class CAppContext;

// The logic of "MOPA Fiber laser control": a MOPA fiber laser on one of the
// controller's two laser channels, driven by the "FLC" commands ("FLC2" on
// channel 2) and by the standard PWM for its pulse frequency. Its values are
// the settings record's FiberLaserParas.
//
// The three switches carry their state in their caption only: the laser is
// not asked. A switch changes its caption only when its command got through,
// and every action ends with a status that says whether the controller
// answered, so that the caption never claims a state nobody set.
class CFiberLaserLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReplySize = 255;
    static constexpr int kMaxPower = 255;

    enum Control
    {
        kFrequency = 1010,
        kDuty = 1016,
        kPower = 1013,
        kQPulseWidth = 1513,
    };

    enum class Switch
    {
        MainOscillator, // "MO", button 1410
        PowerAmplifier, // "PA", button 1017
        EmergencyStop,  // "ES", button 1019
    };

    struct Fields
    {
        QString frequency;
        QString duty;
        QString power;
        QString qPulseWidth;
        int channel = 0; // 0 channel 1, 1 channel 2
    };

    explicit CFiberLaserLogic(CAppContext& context, QObject* parent = nullptr);

    const FiberLaserParas& Values() const { return m_values; }
    Fields Shown() const;
    QString Status() const { return m_status; }
    bool IsOn(Switch which) const { return m_on[static_cast<size_t>(which)]; }
    // "Open" while the switch is off, "Close" while it is on.
    QString Caption(Switch which) const;

    // --- Actions
    void SetFrequency(const Fields& fields);
    void SetPower(const Fields& fields);
    void Toggle(Switch which);
    void Initialise(const Fields& fields);
    void OneKeySetUp(const Fields& fields);
    // "Confirm": false when a field is no number and the window stays.
    bool Confirm(const Fields& fields);
    void Cancel();

signals:
    void statusChanged(const QString& status);
    void valuesChanged();
    void captionsChanged();
    void focusField(int control);

private:
    bool ReadFields(const Fields& fields);
    // Takes what parses and leaves the rest: for the actions that bring the
    // laser to a safe state, which a mistyped field must not hold up.
    void TakeParsableFields(const Fields& fields);
    void SaveFields();
    // The steps of the actions; false when a range test refused the values.
    bool SendFrequency();
    bool SendPower();
    void SetSwitch(Switch which, bool on);
    bool Send(const std::string& command, bool execute = false);
    void BeginAction();
    // The success text, or what did not get through.
    void FinishAction(int successText);
    void SetStatusText(int id);

    CAppContext& m_context;
    FiberLaserParas m_values;
    std::array<bool, 3> m_on{};
    QString m_status;
    std::optional<std::string> m_undelivered; // the first command of an action without a reply
};
