#pragma once

#include <QString>
#include <cstdint>

// Reads a window's typed fields into a copy of its values. The first field
// that is not a number is remembered with its control, so that the window
// can say what it wants and put the cursor there; the caller then keeps its
// values as they were and sends nothing, rather than driving a laser with a
// value nobody typed.
class CFieldReader
{
public:
    void Real(const QString& text, double& target, int control);
    void Integer(const QString& text, std::int32_t& target, int control);

    bool Failed() const { return m_failedControl != 0; }
    int FailedControl() const { return m_failedControl; }
    // The text id of what the failed field wants (a number or an integer).
    int WantedText() const { return m_wantedText; }

private:
    void Fail(int control, int wantedText);

    int m_failedControl = 0;
    int m_wantedText = 0;
};
