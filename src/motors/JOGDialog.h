#pragma once

#include "app/ui/ScrollDialog.h"
#include "motors/JogLogic.h"

#include <QPointF>

class CAppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The body of the "Motor control" pane: motor selection, stop and disable,
// moves to typed positions, steps, jogging while "Forward JOG+" or
// "Negative JOG-" is held (or Shift + arrow key), zeroing, the gathering
// toggle, homing and "Exit".
class CJOGDialog : public CScrollDialog
{
    Q_OBJECT

public:
    explicit CJOGDialog(CAppContext& context, QWidget* parent = nullptr);
    ~CJOGDialog() override;

    // All the controls: the pane opens at this size, so nothing is cut.
    QSize sizeHint() const override;

    CJOGLogic& Logic() { return m_logic; }
    // The control with the given resource id (1055, 1069, ...), or null.
    QWidget* Control(int id) const;

signals:
    // "Exit": the pane hides itself.
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void WatchChildren();
    QPushButton* AddButton(int id, const QString& text, QWidget* parent);
    QLineEdit* AddEdit(int id, const QString& text, QWidget* parent);
    QComboBox* AddUnitList(int id, QWidget* parent);
    CJOGLogic::Fields ReadFields() const;
    void ShowPoint(int point, double value);
    void FollowHomingCaption();
    bool FilterMouse(QEvent* event);
    // True when the key was one of the jog window's own.
    bool HandleKey(QKeyEvent* event, JogKeyEvent kind);
    CJOGLogic::JogButton JogButtonAt(const QPointF& globalPosition) const;

    struct MouseMessage
    {
        int type = 0;
        quint64 timestamp = 0;
        QPointF position;
        bool operator==(const MouseMessage&) const = default;
    };

    CJOGLogic m_logic;
    MouseMessage m_lastMouseMessage;
    QLabel* m_motor = nullptr;
    QLineEdit* m_startPoint = nullptr;
    QLineEdit* m_endPoint = nullptr;
    QLineEdit* m_stepLength = nullptr;
    QLineEdit* m_negativeSpeed = nullptr;
    QComboBox* m_startUnit = nullptr;
    QComboBox* m_endUnit = nullptr;
    QPushButton* m_forwardJog = nullptr;
    QPushButton* m_negativeJog = nullptr;
    QPushButton* m_homing = nullptr;
    QPushButton* m_gather = nullptr;
};
