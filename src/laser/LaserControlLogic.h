#pragma once

#include "app/base/ToolSettings.h"
#include "link/LinkHealth.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <bitset>
#include <cstdint>
#include <string>

class CAppContext;

// The logic of "Common Laser Control": the controller's two laser PWM
// channels with a standard PWM (frequency, duty ratio, optional first-pulse
// killer), a timed burst of it ("Keep Laser") and the advanced two-phase PWM
// of six integers. Its values are the settings record's LaserControlParas,
// written back on Save.
//
// The first-pulse killer values are typed in µs and sent as percent of the
// PWM period, value × 100 / period in µs: the command's values are shown
// with a percent sign, and a percent of the period is what makes the typed
// µs meaningful to the controller.
//
// Keep Laser switches the channel on, lets the interface run during the keep
// time and switches it off on a timer. The channel is switched off early when
// the window closes, when it is destroyed and when the link stops answering;
// a switch-off that got no reply is sent again once the link answers.
class CLaserControlLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReplySize = 255;

    // Control ids of the fields.
    enum Control
    {
        kFrequency = 1407,
        kPulseWidth = 1409,
        kKeepTime = 1411,
        kHA = 1009,
        kDelayA = 1012,
        kHB = 1405,
        kLA = 1015,
        kABNum = 1403,
        kLB = 1406,
        kDuty = 1510,
        kFpkStart = 1771,
        kFpkIncrement = 1772,
    };

    // The fields as the window shows them.
    struct Fields
    {
        QString frequency;
        QString keepTime;
        QString ha;
        QString delayA;
        QString hb;
        QString la;
        QString abNum;
        QString lb;
        QString duty;
        QString fpkStart;
        QString fpkIncrement;
        int channel = 0; // 0 channel 1, 1 channel 2
        bool fpkOn = false;
    };

    explicit CLaserControlLogic(CAppContext& context, QObject* parent = nullptr);
    // Switches off a channel still kept on.
    ~CLaserControlLogic() override;

    const LaserControlParas& Values() const { return m_values; }
    // The values as the fields show them.
    Fields Shown() const;
    // The pulse width for the typed frequency and duty ("%.3f"); empty while
    // either is no number or the frequency is not above 0.
    static QString PulseWidthText(const QString& frequency, const QString& duty);
    // The two first-pulse killer values last sent ("%g%"), empty before.
    QString FpkStartPercent() const { return m_fpkStartPercent; }
    QString FpkIncrementPercent() const { return m_fpkIncrementPercent; }
    QString Status() const { return m_status; }
    bool IsKeeping() const { return m_keepTimer.isActive(); }

    // --- Actions
    void Open(const Fields& fields);
    void Close(const Fields& fields);
    void Keep(const Fields& fields);
    void AdvancedOpen(const Fields& fields);
    // On the channel last read, as the fields are not read.
    void AdvancedClose();
    void Save(const Fields& fields);

    // The window was closed: a channel kept on is switched off now.
    void WindowClosed();
    // The link's health changed: a keep ends when the link stops answering;
    // a switch-off still owed is sent when it answers again.
    void FollowLinkState(ELinkState state);

signals:
    void statusChanged(const QString& status);
    // The values changed under the fields (a duty set back into range).
    void valuesChanged();
    void fpkPercentsChanged();
    void focusField(int control);
    void keepingChanged(bool keeping);

private:
    enum class KeepEnd
    {
        TimeUp,
        WindowClosed,
        LinkLost,
    };

    // Takes the typed fields; false after telling the user which one is no number.
    bool ReadFields(const Fields& fields);
    // The duty within 0..100, else warns, sets it to the nearer end and returns false.
    bool DutyInRange();
    // The frequency as whole hertz, else "Illegal data!" on its field.
    bool FrequencyUsable(int& hz);
    bool Query(const std::string& command);
    void SetStatus(const QString& status);
    void SetStatusText(int id);
    void Refuse(int control);
    void EndKeep(KeepEnd end);
    void SwitchOffOwed();

    CAppContext& m_context;
    LaserControlParas m_values;
    QString m_status;
    QString m_fpkStartPercent;
    QString m_fpkIncrementPercent;
    QTimer m_keepTimer;
    int m_keepChannel = 0;
    std::int32_t m_keepMs = 0;
    std::bitset<2> m_offOwed; // channels whose switch-off got no reply
};
