/*
 * Declares the loop-back test window, which owns its test logic by value and keeps raw pointers to
 * the child widgets it builds, all parented to it. The getters expose the logic and each widget so
 * that other code can drive and inspect the window.
 */
#pragma once

#include "io/IoTestLogic.h"

#include <QWidget>

class CAppContext;
class CListColorBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Extend I/O test Window": the loop-back test of the low extended word,
// its transcript, the delay between steps and the success and fail counts.
class CIOTestDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CIOTestDlg(CAppContext& context, QWidget* parent = nullptr);

    CIOTestLogic& Logic() { return m_logic; }
    CListColorBox* Transcript() const { return m_transcript; }
    QLabel* Hint() const { return m_hint; }
    QLabel* Successes() const { return m_successes; }
    QLabel* Failures() const { return m_failures; }
    QSpinBox* Delay() const { return m_delay; }
    QPushButton* WriteTestButton() const { return m_writeTest; }
    QPushButton* ReadTestButton() const { return m_readTest; }
    QPushButton* StopButton() const { return m_stop; }

private:
    void BuildControls();
    void AddLine(int textId, const QString& tail, quint32 colour);
    void ShowHint(int textId);
    void ShowCounts(int successes, int failures);

    // Held by value, so its destructor, which stops the worker and waits for it, runs before the
    // QWidget base deletes the child widgets.
    CIOTestLogic m_logic;
    QLabel* m_hint = nullptr;
    CListColorBox* m_transcript = nullptr;
    QPushButton* m_writeTest = nullptr;
    QPushButton* m_readTest = nullptr;
    QPushButton* m_stop = nullptr;
    QSpinBox* m_delay = nullptr;
    QLabel* m_successes = nullptr;
    QLabel* m_failures = nullptr;
};
