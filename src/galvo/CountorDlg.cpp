/*
 * Builds the calculator window from a table of keys, passes each button click and typed key to the
 * calculator, and copies its display text into a read-only line edit afterwards. All arithmetic
 * stays in the calculator; the dialog only maps buttons and keys to key values.
 */
#include "galvo/CountorDlg.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>
#include <utility>

namespace {

// One button: its control id for the object name, its caption, the calculator key, and its cell in
// the key grid counted without the display row.
struct KeySpec
{
    int controlId;
    const char* text;
    CalcKey key;
    int row;
    int column;
    int rowSpan = 1;
    int columnSpan = 1;
};

// Five columns: bases and clearing on top, then functions, the digits with
// their operators, and a tall "=".
constexpr KeySpec kKeys[] = {
    {1422, "Hex", CalcKey::Hex, 0, 0},
    {1423, "Dec", CalcKey::Dec, 0, 1},
    {1424, "Oct", CalcKey::Oct, 0, 2},
    {1425, "Bin", CalcKey::Bin, 0, 3},
    {1381, "C", CalcKey::Clear, 0, 4},
    {1390, "%", CalcKey::Percent, 1, 2},
    {1392, "1/x", CalcKey::Reciprocal, 1, 3},
    {1379, "\u2190", CalcKey::Backspace, 1, 4},
    {1345, "7", CalcKey::Digit7, 2, 0},
    {1346, "8", CalcKey::Digit8, 2, 1},
    {1347, "9", CalcKey::Digit9, 2, 2},
    {1372, "/", CalcKey::Divide, 2, 3},
    {1397, "\u221a", CalcKey::SquareRoot, 2, 4},
    {1349, "4", CalcKey::Digit4, 3, 0},
    {1350, "5", CalcKey::Digit5, 3, 1},
    {1351, "6", CalcKey::Digit6, 3, 2},
    {1374, "*", CalcKey::Multiply, 3, 3},
    {1395, "=", CalcKey::Equals, 3, 4, 3, 1},
    {1361, "1", CalcKey::Digit1, 4, 0},
    {1363, "2", CalcKey::Digit2, 4, 1},
    {1365, "3", CalcKey::Digit3, 4, 2},
    {1376, "-", CalcKey::Subtract, 4, 3},
    {1368, "0", CalcKey::Digit0, 5, 0, 1, 2},
    {1370, ".", CalcKey::Point, 5, 2},
    {1377, "+", CalcKey::Add, 5, 3},
};

} // namespace

CCountorDlg::CCountorDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CCountorDlg"));
    setProperty("dialogId", 479);
    BuildControls();
}

void CCountorDlg::BuildControls()
{
    setWindowTitle(tr("Calculator"));
    m_display = new QLineEdit(QString::fromStdString(m_calculator.Shown()), this);
    m_display->setObjectName(QStringLiteral("c1348"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    QFont font = m_display->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    m_display->setFont(font);

    auto* grid = new QGridLayout(this);
    // The display spans all five columns of grid row 0, so each key sits one row lower than its
    // spec says.
    grid->addWidget(m_display, 0, 0, 1, 5);
    for (const KeySpec& spec : kKeys) {
        auto* button = new QPushButton(QString::fromUtf8(spec.text), this);
        button->setObjectName(QStringLiteral("c%1").arg(spec.controlId));
        button->setAutoDefault(false);
        // Buttons take no focus and are never default, so Enter and Backspace reach keyPressEvent
        // instead of clicking a focused or default button.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(52, 34);
        const CalcKey key = spec.key;
        // The key is captured by value, so each button presses its own key.
        connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        grid->addWidget(button, spec.row + 1, spec.column, spec.rowSpan, spec.columnSpan);
    }
    // Shown as on the controller's own calculator, without a use.
    for (const auto& [controlId, text, column] : {std::tuple{1420, "(", 0}, std::tuple{1421, ")", 1}}) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QStringLiteral("c%1").arg(controlId));
        button->setEnabled(false);
        button->setMinimumSize(52, 34);
        // "(" and ")" fill the two empty cells at the left of the functions row, spec row 1.
        grid->addWidget(button, 2, column);
    }
}

QPushButton* CCountorDlg::Button(int controlId) const
{
    // Looked up by the object name "c" plus the id; findChild gives nullptr when no button has it.
    return findChild<QPushButton*>(QStringLiteral("c%1").arg(controlId));
}

void CCountorDlg::Press(CalcKey key)
{
    m_calculator.Press(key);
    // The display is refreshed after every key, operators included.
    m_display->setText(QString::fromStdString(m_calculator.Shown()));
}

void CCountorDlg::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Digits map straight from the typed character, since Digit0 to Digit9 are the first ten keys.
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
        return Press(static_cast<CalcKey>(text[0].unicode() - '0'));
    // Both "." and "," enter the point.
    static const std::pair<char, CalcKey> kTyped[] = {
        {'.', CalcKey::Point},    {',', CalcKey::Point},  {'+', CalcKey::Add},    {'-', CalcKey::Subtract},
        {'*', CalcKey::Multiply}, {'/', CalcKey::Divide}, {'=', CalcKey::Equals}, {'%', CalcKey::Percent},
    };
    for (const auto& [typed, key] : kTyped) {
        if (text == QLatin1Char(typed))
            return Press(key);
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Press(CalcKey::Equals);
    case Qt::Key_Backspace:
        return Press(CalcKey::Backspace);
    case Qt::Key_Delete:
        return Press(CalcKey::Clear);
    default:
        // Other keys, Escape among them, get QDialog's own handling.
        QDialog::keyPressEvent(event);
    }
}
