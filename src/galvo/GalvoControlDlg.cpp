/*
 * Builds the galvanometer settings window and moves values between its controls and a shared
 * CGalvoControlDlgLogic. Every edit and button is named "c" plus its dialog id and found again by
 * that name through Control, so ReadControls, WriteControls, Focus and SetDrawing all address
 * controls by id. Each button handler reads the controls into the logic's values, calls one logic
 * action, then writes the results and the status line back. While a figure runs, the logic pumps
 * messages inside OnFigure, so the window disables its other buttons and defers a close until the
 * figure call returns.
 */
#include "galvo/GalvoControlDlg.h"

#include "app/base/DecimalText.h"
#include "app/core/AppContext.h"
#include "app/core/Prompter.h"
#include "galvo/GalvoTexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {

QString ControlName(int id)
{
    return QStringLiteral("c%1").arg(id);
}

// Reads the controls in order and stops at the first text that does not
// read as its kind, as a form's data exchange does.
class CControlReader
{
public:
    explicit CControlReader(IPrompter& prompter) : m_prompter(prompter) {}

    // Parses as a decimal integer and refuses values outside T's range; when T is std::int16_t,
    // "70000" is refused with the same integer prompt as "abc".
    template <typename T> void Signed(const QLineEdit* edit, T& value)
    {
        const auto parsed = ParseDecimalInt(edit->text().toStdString());
        if (parsed && *parsed >= std::numeric_limits<T>::min() && *parsed <= std::numeric_limits<T>::max())
            Take(static_cast<T>(*parsed), value);
        else
            Refuse(edit, GalvoText::kEnterInteger);
    }

    // Goes through QString::toUInt on the trimmed text, so "-1" or a fraction such as "2.5" is
    // refused.
    void Unsigned(const QLineEdit* edit, std::uint32_t& value)
    {
        bool ok = false;
        const uint parsed = edit->text().trimmed().toUInt(&ok);
        if (ok)
            Take(parsed, value);
        else
            Refuse(edit, GalvoText::kEnterUnsigned);
    }

    void Real(const QLineEdit* edit, double& value)
    {
        if (const auto parsed = ParseDecimalReal(edit->text().toStdString()))
            Take(*parsed, value);
        else
            Refuse(edit, GalvoText::kEnterNumber);
    }

private:
    // After the first refusal no later field is written, while fields read before it keep their
    // new values.
    template <typename T, typename U> void Take(T parsed, U& value)
    {
        if (!m_failed)
            value = static_cast<U>(parsed);
    }

    // Only the first refusal prompts and takes the focus; later ones stay silent, so one bad entry
    // gives one message.
    void Refuse(const QLineEdit* edit, int textId)
    {
        if (m_failed)
            return;
        m_failed = true;
        m_prompter.Show(QString(), GalvoTexts().Text(textId), PromptIcon::Warning);
        const_cast<QLineEdit*>(edit)->setFocus();
        const_cast<QLineEdit*>(edit)->selectAll();
    }

    IPrompter& m_prompter;
    bool m_failed = false;
};

QLabel* UnitLabel(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

CGalvoControlDlg::CGalvoControlDlg(CAppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_logic(std::make_shared<CGalvoControlDlgLogic>(context))
{
    setObjectName(QStringLiteral("CGalvoControlDlg"));
    // The dialog deletes itself when closed, which is why OnFigure checks a QPointer after the
    // figure returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(tr("Galvanometer Settings Interface"));
    BuildControls();
    WriteControls();
    m_logic->LoadStoredFields();
    // The second write lays the stored fields over the logic's starting values; the denominators
    // and the coordinate system are not among the stored fields, so they keep their starting
    // values.
    WriteControls();
}

CGalvoControlDlg::~CGalvoControlDlg()
{
    // A figure still waiting stops waiting; it holds the logic itself.
    m_logic->StopWaiting();
}

QWidget* CGalvoControlDlg::Control(int id) const
{
    // The lookup by object name runs on every call; an unknown id yields null.
    return findChild<QWidget*>(ControlName(id));
}

QLineEdit* CGalvoControlDlg::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ControlName(id));
    edit->setMinimumWidth(80);
    return edit;
}

QPushButton* CGalvoControlDlg::AddButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(ControlName(id));
    // Auto-default is off so that Enter in an edit does not press the button that last had focus.
    button->setAutoDefault(false);
    return button;
}

void CGalvoControlDlg::BuildControls()
{
    auto* settings = new QGroupBox(tr("Settings"), this);
    auto* grid = new QGridLayout(settings);
    int row = 0;
    grid->addWidget(new QLabel(tr("X:"), settings), row, 0);
    grid->addWidget(AddEdit(1238), row, 1);
    grid->addWidget(UnitLabel(tr("(1~16)"), settings), row, 2);
    grid->addWidget(new QLabel(tr("Y:"), settings), row, 3);
    grid->addWidget(AddEdit(1224), row, 4);
    grid->addWidget(UnitLabel(tr("(1~16)"), settings), row, 5);
    ++row;
    m_exchange = new QCheckBox(tr("X/Y coordinate exchange"), settings);
    m_exchange->setObjectName(ControlName(1539));
    grid->addWidget(m_exchange, row, 0, 1, 3);
    ++row;
    grid->addWidget(new QLabel(tr("Coordinate:"), settings), row, 0);
    m_coordSystem = new QComboBox(settings);
    m_coordSystem->setObjectName(ControlName(1428));
    m_coordSystem->addItems(
        {QStringLiteral("CS1"), QStringLiteral("CS2"), QStringLiteral("CS3"), QStringLiteral("CS4")});
    grid->addWidget(m_coordSystem, row, 1);
    grid->addWidget(UnitLabel(tr("(1~4)"), settings), row, 2);
    grid->addWidget(new QLabel(tr("Galvo type:"), settings), row, 3);
    m_type = AddEdit(1541);
    m_type->setReadOnly(true);
    grid->addWidget(m_type, row, 4, 1, 2);
    ++row;
    // Each ratio row puts the numerator edit and the denominator edit on either side of a slash,
    // then moves to the next row.
    const auto addRatio = [&](const QString& label, int numerator, int denominator) {
        grid->addWidget(new QLabel(label, settings), row, 0, 1, 2);
        grid->addWidget(AddEdit(numerator), row, 2);
        grid->addWidget(new QLabel(QStringLiteral("/"), settings), row, 3, Qt::AlignCenter);
        grid->addWidget(AddEdit(denominator), row, 4);
        grid->addWidget(UnitLabel(tr("count/mm"), settings), row, 5);
        ++row;
    };
    addRatio(tr("X axis subdivision ratio:"), 1239, 1245);
    addRatio(tr("Y axis subdivision ratio:"), 1240, 1247);
    grid->addWidget(new QLabel(tr("Velocity:"), settings), row, 0, 1, 2);
    grid->addWidget(AddEdit(1210), row, 2);
    grid->addWidget(UnitLabel(tr("mm/s"), settings), row, 3);
    auto* settingButtons = new QHBoxLayout;
    settingButtons->addStretch(1);
    settingButtons->addWidget(AddButton(1532, tr("Reset")));
    settingButtons->addWidget(AddButton(1533, tr("Refresh")));
    grid->addLayout(settingButtons, row, 4, 1, 2);

    auto* tests = new QGroupBox(tr("Test/Save"), this);
    auto* testGrid = new QGridLayout(tests);
    row = 0;
    const auto addValue = [&](const QString& label, int id, const QString& unit, int column) {
        testGrid->addWidget(new QLabel(label, tests), row, column);
        testGrid->addWidget(AddEdit(id), row, column + 1);
        testGrid->addWidget(UnitLabel(unit, tests), row, column + 2);
    };
    addValue(tr("Target position X(Circle Center X-Axis):"), 1211, tr("mm"), 0);
    addValue(tr("Frequency:"), 1010, tr("Khz"), 3);
    ++row;
    addValue(tr("Target position Y(Circle Center Y-Axis):"), 1212, tr("mm"), 0);
    addValue(tr("Power:"), 1529, tr("%"), 3);
    ++row;
    addValue(tr("Side length or circle diameter:"), 1213, tr("mm"), 0);
    addValue(tr("Jump delay:"), 1011, tr("us"), 3);
    ++row;
    m_laser = new QCheckBox(tr("Open Laser"), tests);
    m_laser->setObjectName(ControlName(1246));
    testGrid->addWidget(m_laser, row, 0);
    addValue(tr("Mark delay:"), 1530, tr("us"), 3);
    ++row;
    addValue(tr("Laser on delay:"), 1012, tr("us"), 3);
    ++row;
    addValue(tr("Laser off delay:"), 1531, tr("us"), 3);
    ++row;
    auto* figures = new QGridLayout;
    // Figure buttons are laid out three to a row: index 3 goes to row 1, column 0.
    const std::pair<int, GalvoFigure> figureButtons[] = {
        {1241, GalvoFigure::Move},  {1243, GalvoFigure::Circle},    {1244, GalvoFigure::Rectangle},
        {1691, GalvoFigure::Cross}, {1692, GalvoFigure::Direction},
    };
    int index = 0;
    for (const auto& [id, figure] : figureButtons) {
        QPushButton* button = AddButton(id, CGalvoControlDlgLogic::FigureName(figure));
        // The figure is copied into the lambda, so each button keeps its own figure after the loop
        // variable is gone.
        connect(button, &QPushButton::clicked, this, [this, figure = figure] { OnFigure(figure); });
        figures->addWidget(button, index / 3, index % 3);
        ++index;
    }
    testGrid->addLayout(figures, row, 0, 1, 6);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    QPushButton* apply = AddButton(1427, tr("Apply"));
    QPushButton* remember = AddButton(1242, tr("Save"));
    QPushButton* exit = AddButton(2, tr("Exit"));
    buttons->addWidget(apply);
    buttons->addWidget(remember);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(settings);
    layout->addWidget(tests);
    layout->addLayout(buttons);

    connect(qobject_cast<QPushButton*>(Control(1533)), &QPushButton::clicked, this,
            &CGalvoControlDlg::OnRefresh);
    connect(qobject_cast<QPushButton*>(Control(1532)), &QPushButton::clicked, this,
            &CGalvoControlDlg::OnReset);
    connect(apply, &QPushButton::clicked, this, &CGalvoControlDlg::OnApply);
    connect(remember, &QPushButton::clicked, this, &CGalvoControlDlg::OnRemember);
    connect(exit, &QPushButton::clicked, this, &CGalvoControlDlg::OnExit);
    // A coordinate-system change queries the controller again only after the first show, so
    // changes made before the window appears send no queries.
    connect(m_coordSystem, &QComboBox::currentIndexChanged, this, [this] {
        if (m_shown)
            OnRefresh();
    });
}

void CGalvoControlDlg::ReadControls()
{
    CGalvoControlDlgLogic::Values& v = m_logic->Current();
    CControlReader reader(m_context.Prompter());
    const auto edit = [this](int id) { return qobject_cast<QLineEdit*>(Control(id)); };
    // The order matters: the reader stops writing at the first bad text, so each edit field below
    // it keeps its old value, while the check boxes and the combo box are always taken.
    reader.Signed(edit(1238), v.xMotor);
    reader.Signed(edit(1224), v.yMotor);
    v.exchange = m_exchange->isChecked();
    v.coordSystemIndex = m_coordSystem->currentIndex();
    reader.Unsigned(edit(1239), v.xNumerator);
    reader.Signed(edit(1245), v.xDenominator);
    reader.Unsigned(edit(1240), v.yNumerator);
    reader.Signed(edit(1247), v.yDenominator);
    reader.Unsigned(edit(1210), v.speed);
    reader.Real(edit(1211), v.targetX);
    reader.Real(edit(1212), v.targetY);
    reader.Real(edit(1213), v.side);
    v.laserSwitching = m_laser->isChecked();
    reader.Real(edit(1010), v.frequencyKhz);
    reader.Real(edit(1529), v.powerPercent);
    reader.Signed(edit(1011), v.jumpDelay);
    reader.Signed(edit(1530), v.markDelay);
    reader.Signed(edit(1012), v.laserOnDelay);
    reader.Signed(edit(1531), v.laserOffDelay);
}

void CGalvoControlDlg::WriteControls()
{
    const CGalvoControlDlgLogic::Values& v = m_logic->Current();
    const auto set = [this](int id, const QString& text) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
            edit->setText(text);
    };
    // Reals are shown with up to ten significant digits, so 12.5 stays "12.5" and 0.1 stays "0.1".
    const auto real = [](double value) { return QString::number(value, 'g', 10); };
    set(1238, QString::number(v.xMotor));
    set(1224, QString::number(v.yMotor));
    m_exchange->setChecked(v.exchange);
    {
        // The blocker stops this index change from firing the change handler and starting a
        // refresh in the middle of a write.
        const QSignalBlocker blocker(m_coordSystem);
        m_coordSystem->setCurrentIndex(v.coordSystemIndex);
    }
    m_type->setText(v.typeText);
    set(1239, QString::number(v.xNumerator));
    set(1245, QString::number(v.xDenominator));
    set(1240, QString::number(v.yNumerator));
    set(1247, QString::number(v.yDenominator));
    set(1210, QString::number(v.speed));
    set(1211, real(v.targetX));
    set(1212, real(v.targetY));
    set(1213, real(v.side));
    m_laser->setChecked(v.laserSwitching);
    set(1010, real(v.frequencyKhz));
    set(1529, real(v.powerPercent));
    set(1011, QString::number(v.jumpDelay));
    set(1530, QString::number(v.markDelay));
    set(1012, QString::number(v.laserOnDelay));
    set(1531, QString::number(v.laserOffDelay));
    m_status->setText(m_logic->StatusText());
}

void CGalvoControlDlg::Focus(CGalvoControlDlgLogic::Focus focus)
{
    int id = 0;
    // Only the two denominators and the side length can be asked for; None leaves the focus where
    // it is.
    switch (focus) {
    case CGalvoControlDlgLogic::Focus::XDenominator:
        id = 1245;
        break;
    case CGalvoControlDlgLogic::Focus::YDenominator:
        id = 1247;
        break;
    case CGalvoControlDlgLogic::Focus::Side:
        id = 1213;
        break;
    case CGalvoControlDlgLogic::Focus::None:
        return;
    }
    if (QWidget* control = Control(id))
        control->setFocus();
}

void CGalvoControlDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show refreshes from the controller; m_shown also gates the coordinate-system
    // handler.
    if (!m_shown) {
        m_shown = true;
        OnRefresh();
    }
}

void CGalvoControlDlg::closeEvent(QCloseEvent* event)
{
    // While a figure is drawing, the close is ignored and the wait is told to stop; OnFigure calls
    // close again once RunFigure returns and the controls are enabled again.
    if (m_logic->IsDrawing()) {
        // The figure's wait is on the stack: close once it has returned.
        m_closeAfterFigure = true;
        m_logic->StopWaiting();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CGalvoControlDlg::OnRefresh()
{
    // The controls are read first, so the chosen coordinate system reaches the logic before it
    // queries the controller.
    ReadControls();
    m_logic->Refresh();
    WriteControls();
}

void CGalvoControlDlg::OnApply()
{
    ReadControls();
    m_logic->Apply();
    WriteControls();
    // The focus request comes from the checks inside Apply; a zero X denominator, for example,
    // puts the cursor in its edit.
    Focus(m_logic->FocusRequest());
}

void CGalvoControlDlg::OnReset()
{
    // Reset does not read the controls first; its Refresh uses the coordinate system the logic
    // already holds.
    m_logic->Reset();
    WriteControls();
}

void CGalvoControlDlg::OnRemember()
{
    ReadControls();
    m_logic->Remember();
    // Only the status changes: the edits keep what was typed, since Remember stores the values
    // without querying the controller.
    m_status->setText(m_logic->StatusText());
}

void CGalvoControlDlg::OnFigure(GalvoFigure figure)
{
    ReadControls();
    // The local shared_ptr keeps the logic alive through RunFigure even if the window is deleted
    // while messages are pumped; the QPointer tells whether this object still exists afterwards.
    const std::shared_ptr<CGalvoControlDlgLogic> logic = m_logic;
    const QPointer<CGalvoControlDlg> alive(this);
    SetDrawing(true);
    m_status->setText(
        GalvoTexts().Text(GalvoText::kFigureRunning).arg(CGalvoControlDlgLogic::FigureName(figure)));
    logic->RunFigure(figure);
    // Once the window is gone, nothing below may touch its members.
    if (!alive)
        return;
    SetDrawing(false);
    m_status->setText(logic->StatusText());
    Focus(logic->FocusRequest());
    // A close deferred by closeEvent during the figure is carried out now.
    if (m_closeAfterFigure)
        close();
}

void CGalvoControlDlg::SetDrawing(bool drawing)
{
    // Only Exit stays live while the controller draws.
    for (const int id : {1241, 1243, 1244, 1691, 1692, 1427, 1532, 1533, 1242})
        if (QWidget* control = Control(id))
            control->setEnabled(!drawing);
    // The coordinate-system box is not in the id list, so it is switched here; disabling it also
    // keeps a selection change from refreshing in the middle of a figure.
    m_coordSystem->setEnabled(!drawing);
}

void CGalvoControlDlg::OnExit()
{
    // The logic ends any wait and closes the figure buffer, then close() goes through closeEvent,
    // which defers the close if a figure is still drawing.
    m_logic->Exit();
    close();
}
