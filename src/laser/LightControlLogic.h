#pragma once

#include <QObject>
#include <QString>
#include <string>

class CAppContext;

// The logic of "Light Control": a light source on the controller's EPWM
// output, channel 1 or 2 ("EPWM", "EPWM2"), with frequency and duty ratio.
// The two values are the settings record's LightLaserParas; the channel is
// not stored.
class CLightControlLogic : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReplySize = 255;

    enum Control
    {
        kFrequency = 1010,
        kDuty = 1016,
    };

    struct Fields
    {
        QString frequency;
        QString duty;
        int channel = 0; // 0 channel 1, 1 channel 2
    };

    explicit CLightControlLogic(CAppContext& context, QObject* parent = nullptr);

    double Frequency() const { return m_frequency; }
    double Duty() const { return m_duty; }
    int Channel() const { return m_channel; }
    Fields Shown() const;
    QString Status() const { return m_status; }

    // --- Actions
    void Setting(const Fields& fields);
    void OpenLight(const Fields& fields);
    void CloseLight(const Fields& fields);
    void SaveSetting(const Fields& fields);

signals:
    void statusChanged(const QString& status);
    void valuesChanged();
    void focusField(int control);

private:
    bool ReadFields(const Fields& fields);
    // The duty within 0..100, else the warning (and with a second box when
    // asked), the duty set to the nearer end, and false.
    bool DutyInRange(bool secondBox);
    bool FrequencyHz(int& hz);
    bool Query(const std::string& command);
    void SetStatus(const QString& status);

    CAppContext& m_context;
    double m_duty = 50;
    double m_frequency = 20;
    int m_channel = 0;
    QString m_status;
};
