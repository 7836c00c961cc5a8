#pragma once

#include <QWidget>

// One lamp of the input status window: red for a signal, green for none,
// both dimmed while the lamp holds a word the controller gave earlier.
class CIoLamp : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDiameter = 16;

    explicit CIoLamp(QWidget* parent = nullptr);

    void SetLit(bool signal, bool held = false);
    bool IsSignal() const { return m_signal; }
    bool IsHeld() const { return m_held; }

    QSize sizeHint() const override { return {kDiameter + 4, kDiameter + 4}; }

    static QColor SignalColour();
    static QColor NoSignalColour();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_signal = false;
    bool m_held = false;
};
