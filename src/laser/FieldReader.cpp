/*
 * Parses each trimmed field text into the caller's target. A text that does not parse leaves its
 * target as it was and records a failure with the control and the text that says what was wanted.
 */
#include "laser/FieldReader.h"

#include "app/base/DecimalText.h"
#include "laser/LaserTexts.h"

void CFieldReader::Real(const QString& text, double& target, int control)
{
    if (const auto value = ParseDecimalReal(text.trimmed().toStdString()))
        target = *value;
    else
        Fail(control, LaserText::kNumberWanted);
}

void CFieldReader::Integer(const QString& text, std::int32_t& target, int control)
{
    if (const auto value = ParseDecimalInt(text.trimmed().toStdString()))
        target = *value;
    else
        Fail(control, LaserText::kIntegerWanted);
}

void CFieldReader::Fail(int control, int wantedText)
{
    // Only the first failure counts, so the cursor goes to the earliest bad field in the order the
    // caller reads them.
    if (Failed())
        return;
    m_failedControl = control;
    m_wantedText = wantedText;
}
