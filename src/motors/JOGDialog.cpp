/*
 * Builds the motor-control pane's widgets, ties each button to a CJOGLogic call and turns mouse
 * and arrow-key events into jog commands. Every control is named "c" plus its resource id, and
 * Control finds it again by that name, which is how ConnectControls wires the buttons that
 * BuildControls made. Field texts are read fresh into CJOGLogic::Fields at each action, and the
 * logic reports back through signals that update the motor label, the point fields and the button
 * captions. An event filter on the dialog, its content and every child sees mouse and key events
 * before the controls do, so jogging works whichever widget holds focus or the mouse.
 */
#include "motors/JOGDialog.h"

#include "app/core/AppContext.h"
#include "app/ui/HomingDone.h"
#include "motors/MotorTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Example: id 1069 becomes "c1069"; ids must stay unique within the content widget or Control
// returns whichever match it finds.
QString IdName(int id)
{
    return QStringLiteral("c%1").arg(id);
}

// Only the four arrow keys map to a jog key; every other key gives nothing and is left to normal
// handling.
std::optional<JogKey> JogKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return JogKey::Left;
    case Qt::Key_Right:
        return JogKey::Right;
    case Qt::Key_Up:
        return JogKey::Up;
    case Qt::Key_Down:
        return JogKey::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

// The logic is given a callback that shows the homing-done notice through the context, passing on
// the function that tells whether to give up.
CJOGDialog::CJOGDialog(CAppContext& context, QWidget* parent)
    : CScrollDialog(parent),
      m_logic(context, [&context](const std::function<bool()>& giveUp) { ShowHomingDone(context, giveUp); })
{
    setObjectName(QStringLiteral("CJOGDialog"));
    // The order matters: ConnectControls looks the buttons up by id, so they must already exist,
    // and WatchChildren filters only the children present when it runs.
    BuildControls();
    ConnectControls();
    WatchChildren();
    SetFullSize(Content()->sizeHint());
}

// The logic's destructor waits for its worker, which can still change the homing caption;
// disconnecting first keeps that change from calling FollowHomingCaption on a dialog whose own
// destructor has already run.
CJOGDialog::~CJOGDialog()
{
    // A homing worker still running is ended before the controls go.
    m_logic.HomingCaption().disconnect(this);
}

QSize CJOGDialog::sizeHint() const
{
    return Content()->sizeHint();
}

QWidget* CJOGDialog::Control(int id) const
{
    // Searches the content recursively by object name; null for an id that was never given out.
    return Content()->findChild<QWidget*>(IdName(id));
}

QPushButton* CJOGDialog::AddButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(IdName(id));
    // Not auto-default, so the button does not become the default button when it takes focus.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* CJOGDialog::AddEdit(int id, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(IdName(id));
    edit->setMinimumWidth(70);
    return edit;
}

QComboBox* CJOGDialog::AddUnitList(int id, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(IdName(id));
    // Sorted: index 0 is "count", 1 is "mm".
    list->addItems({tr("count"), tr("mm")});
    return list;
}

// Lays the groups out top to bottom: motor selection, the two stop groups side by side, the move
// grid, the step and jog groups side by side, then the bottom button row. The motor label starts
// at "1"; later numbers arrive only through motorChanged.
void CJOGDialog::BuildControls()
{
    QWidget* content = Content();

    auto* motorGroup = new QGroupBox(tr("Option motor"), content);
    auto* motorRow = new QHBoxLayout(motorGroup);
    motorRow->addWidget(new QLabel(tr("Number:"), motorGroup));
    m_motor = new QLabel(QStringLiteral("1"), motorGroup);
    m_motor->setObjectName(IdName(1071));
    m_motor->setAlignment(Qt::AlignCenter);
    m_motor->setFrameShape(QFrame::StyledPanel);
    m_motor->setMinimumWidth(36);
    motorRow->addWidget(m_motor);
    // These ids are the + and - buttons that ConnectControls maps to NextMotor and PreviousMotor.
    for (auto [id, text] : {std::pair{32444, "+"}, std::pair{32555, "-"}}) {
        QPushButton* button = AddButton(id, QString::fromLatin1(text), motorGroup);
        button->setFixedWidth(32);
        motorRow->addWidget(button);
    }

    auto* currentGroup = new QGroupBox(tr("Current motor"), content);
    auto* currentRow = new QHBoxLayout(currentGroup);
    currentRow->addWidget(AddButton(1055, tr("Stop or activation"), currentGroup));
    currentRow->addWidget(AddButton(1058, tr("Stop enable"), currentGroup));
    auto* allGroup = new QGroupBox(tr("All motor"), content);
    auto* allRow = new QHBoxLayout(allGroup);
    allRow->addWidget(AddButton(1056, tr("Stop or activation"), allGroup));
    allRow->addWidget(AddButton(1057, tr("Stop enable"), allGroup));

    auto* moveGroup = new QGroupBox(tr("Move to the designated position"), content);
    auto* moveGrid = new QGridLayout(moveGroup);
    moveGrid->addWidget(new QLabel(tr("Start point:"), moveGroup), 0, 0);
    m_startPoint = AddEdit(1059, QStringLiteral("0"), moveGroup);
    moveGrid->addWidget(m_startPoint, 0, 1);
    m_startUnit = AddUnitList(1005, moveGroup);
    moveGrid->addWidget(m_startUnit, 0, 2);
    moveGrid->addWidget(AddButton(1060, tr("Current position"), moveGroup), 0, 3);
    moveGrid->addWidget(AddButton(1061, tr("Move"), moveGroup), 0, 4);
    moveGrid->addWidget(new QLabel(tr("End point:"), moveGroup), 1, 0);
    m_endPoint = AddEdit(1062, QStringLiteral("0"), moveGroup);
    moveGrid->addWidget(m_endPoint, 1, 1);
    m_endUnit = AddUnitList(1072, moveGroup);
    moveGrid->addWidget(m_endUnit, 1, 2);
    moveGrid->addWidget(AddButton(1063, tr("Current position"), moveGroup), 1, 3);
    moveGrid->addWidget(AddButton(1064, tr("Move"), moveGroup), 1, 4);

    auto* stepGroup = new QGroupBox(tr("Step by step"), content);
    auto* stepGrid = new QGridLayout(stepGroup);
    stepGrid->addWidget(AddButton(1066, tr("Forward lnch motion+"), stepGroup), 0, 0, 1, 3);
    stepGrid->addWidget(AddButton(1065, tr("Negative lnch motion-"), stepGroup), 1, 0, 1, 3);
    stepGrid->addWidget(new QLabel(tr("Step length:"), stepGroup), 2, 0);
    // Labelled "Cnt" and parsed as an integer by the logic, so a decimal here is refused when a
    // step is asked for.
    m_stepLength = AddEdit(1067, QStringLiteral("1000"), stepGroup);
    stepGrid->addWidget(m_stepLength, 2, 1);
    stepGrid->addWidget(new QLabel(tr("Cnt"), stepGroup), 2, 2);

    auto* jogGroup = new QGroupBox(tr("Consecutively move"), content);
    auto* jogGrid = new QGridLayout(jogGroup);
    m_forwardJog = AddButton(1069, tr("Forward JOG+"), jogGroup);
    m_negativeJog = AddButton(1068, tr("Negative JOG-"), jogGroup);
    jogGrid->addWidget(m_forwardJog, 0, 0, 1, 2);
    jogGrid->addWidget(m_negativeJog, 1, 0, 1, 2);
    jogGrid->addWidget(new QLabel(tr("negative speed"), jogGroup), 2, 0);
    // The logic keeps this text as it is and converts it when homing starts, writing it to the
    // homed motor as its speed.
    m_negativeSpeed = AddEdit(1741, QStringLiteral("10.0"), jogGroup);
    jogGrid->addWidget(m_negativeSpeed, 2, 1);

    // Both captions come from the logic, so the buttons open matching its current state.
    m_homing = AddButton(1070, m_logic.HomingCaption().Get(), content);
    m_gather = AddButton(1661, m_logic.GatherCaption(), content);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_homing);
    bottomRow->addWidget(AddButton(1073, tr("Coordinate zero(HMZ)"), content));
    bottomRow->addWidget(m_gather);
    bottomRow->addStretch(1);
    bottomRow->addWidget(AddButton(1645, tr("Exit"), content));

    motorRow->addStretch(1);
    auto* stopRows = new QHBoxLayout;
    stopRows->addWidget(currentGroup);
    stopRows->addWidget(allGroup);
    auto* motionRows = new QHBoxLayout;
    motionRows->addWidget(stepGroup);
    motionRows->addWidget(jogGroup);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(motorGroup);
    layout->addLayout(stopRows);
    layout->addWidget(moveGroup);
    layout->addLayout(motionRows);
    layout->addLayout(bottomRow);
    layout->addStretch(1);
}

void CJOGDialog::ConnectControls()
{
    // Every id passed here must belong to a QPushButton made in BuildControls; the cast does not
    // check the type.
    const auto onClick = [this](int id, auto action) {
        connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this, action);
    };
    using Point = CJOGLogic::Point;
    onClick(32444, [this] { m_logic.NextMotor(); });
    onClick(32555, [this] { m_logic.PreviousMotor(); });
    onClick(1055, [this] { m_logic.StopMotor(); });
    onClick(1058, [this] { m_logic.DisableMotor(); });
    onClick(1056, [this] { m_logic.StopAllMotors(); });
    onClick(1057, [this] { m_logic.DisableAllMotors(); });
    // Each action that uses typed values takes a fresh snapshot of all four fields at the moment
    // of the click.
    onClick(1060, [this] { m_logic.TakeCurrentPosition(Point::Start, ReadFields()); });
    onClick(1061, [this] { m_logic.MoveTo(Point::Start, ReadFields()); });
    onClick(1063, [this] { m_logic.TakeCurrentPosition(Point::End, ReadFields()); });
    onClick(1064, [this] { m_logic.MoveTo(Point::End, ReadFields()); });
    onClick(1066, [this] { m_logic.Step(+1, ReadFields()); });
    onClick(1065, [this] { m_logic.Step(-1, ReadFields()); });
    onClick(1645, [this] { emit exitRequested(); });
    onClick(1070, [this] { m_logic.ToggleHoming(ReadFields()); });
    onClick(1073, [this] { m_logic.ZeroCoordinate(); });
    onClick(1661, [this] { m_logic.ToggleGathering(); });
    // The new index, 0 for count and 1 for mm, goes to the logic, which converts the point's value
    // with the axis scale.
    connect(m_startUnit, &QComboBox::currentIndexChanged, this,
            [this](int unit) { m_logic.ChangeUnit(Point::Start, unit, ReadFields()); });
    connect(m_endUnit, &QComboBox::currentIndexChanged, this,
            [this](int unit) { m_logic.ChangeUnit(Point::End, unit, ReadFields()); });

    connect(&m_logic, &CJOGLogic::motorChanged, this,
            [this](int motor) { m_motor->setText(QString::number(motor)); });
    connect(&m_logic, &CJOGLogic::pointChanged, this, &CJOGDialog::ShowPoint);
    connect(&m_logic, &CJOGLogic::gatherCaptionChanged, m_gather, &QPushButton::setText);
    connect(&m_logic.HomingCaption(), &CButtonCaption::changed, this, &CJOGDialog::FollowHomingCaption);
}

// Controls added after this call get no filter, so it must run once the whole widget tree is
// built.
void CJOGDialog::WatchChildren()
{
    // Mouse and key messages pass the dialog first, whichever control gets them.
    installEventFilter(this);
    Content()->installEventFilter(this);
    for (QWidget* child : Content()->findChildren<QWidget*>())
        child->installEventFilter(this);
}

CJOGLogic::Fields CJOGDialog::ReadFields() const
{
    // The texts are passed raw; parsing and the warning prompts are left to CJOGLogic.
    return {m_startPoint->text(), m_endPoint->text(), m_stepLength->text(), m_negativeSpeed->text()};
}

void CJOGDialog::ShowPoint(int point, double value)
{
    // The point arrives as an int from the signal; any value other than Start fills the end field.
    QLineEdit* edit = point == static_cast<int>(CJOGLogic::Point::Start) ? m_startPoint : m_endPoint;
    // Up to 15 significant digits, so a value converted from counts, such as 12345 counts at scale
    // 1000, shows as 12.345.
    edit->setText(QString::number(value, 'g', 15));
}

void CJOGDialog::FollowHomingCaption()
{
    // The latest caption, whatever the order the changes arrive in.
    m_homing->setText(m_logic.HomingCaption().Get());
}

// Hit-tests in each button's own coordinates; a hidden button never matches, and the negative
// button is checked first.
CJOGLogic::JogButton CJOGDialog::JogButtonAt(const QPointF& globalPosition) const
{
    const auto over = [&](const QPushButton* button) {
        return button->isVisible() &&
               button->rect().contains(button->mapFromGlobal(globalPosition).toPoint());
    };
    if (over(m_negativeJog))
        return CJOGLogic::JogButton::Negative;
    if (over(m_forwardJog))
        return CJOGLogic::JogButton::Forward;
    return CJOGLogic::JogButton::None;
}

bool CJOGDialog::FilterMouse(QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Only the left mouse button jogs; other buttons pass through untouched.
    if (mouse->button() != Qt::LeftButton)
        return false;
    // A message that a control passes on to its parent is the same message.
    const MouseMessage message{event->type(), mouse->timestamp(), mouse->globalPosition()};
    // With filters on the dialog, the content and every child, one click can arrive several times
    // while it travels to the parents; the same type, timestamp and position mark a repeat, which
    // is dropped so only one command goes out.
    if (message == m_lastMouseMessage)
        return false;
    m_lastMouseMessage = message;
    // The button under the pointer decides, not the one holding the mouse.
    const CJOGLogic::JogButton under = JogButtonAt(mouse->globalPosition());
    // A press over neither button sends nothing, and a release away from both leaves the motor
    // jogging.
    if (event->type() == QEvent::MouseButtonPress)
        m_logic.JogButtonPressed(under);
    else
        m_logic.JogButtonReleased(under);
    // Always false, so the event still reaches its control and the button still shows pressed and
    // emits its signals.
    return false;
}

bool CJOGDialog::HandleKey(QKeyEvent* event, JogKeyEvent kind)
{
    // Keys other than the arrows return false, so Tab, Enter and typing keep their usual handling.
    const std::optional<JogKey> key = JogKeyOf(event->key());
    if (!key)
        return false;
    // Auto-repeat also releases between its presses; only a real release stops.
    if (kind == JogKeyEvent::Released && event->isAutoRepeat())
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // The logic decides whether anything is sent: Shift jogs, Ctrl steps, and neither or both send
    // nothing.
    m_logic.KeyEvent(*key, kind, shift, ctrl, ReadFields());
    // Arrow keys with one modifier are the window's; others move the focus.
    return shift != ctrl;
}

// Mouse events are handled only for widget targets; key events go to HandleKey whatever they
// target, and a true result stops them there.
bool CJOGDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return watched->isWidgetType() && FilterMouse(event);
    case QEvent::KeyPress:
        return HandleKey(static_cast<QKeyEvent*>(event), JogKeyEvent::Pressed);
    case QEvent::KeyRelease:
        return HandleKey(static_cast<QKeyEvent*>(event), JogKeyEvent::Released);
    default:
        return CScrollDialog::eventFilter(watched, event);
    }
}

// Key events that reach the dialog directly take the same path; those not handled go on to the
// base class.
void CJOGDialog::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event, JogKeyEvent::Pressed))
        CScrollDialog::keyPressEvent(event);
}

void CJOGDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (!HandleKey(event, JogKeyEvent::Released))
        CScrollDialog::keyReleaseEvent(event);
}
