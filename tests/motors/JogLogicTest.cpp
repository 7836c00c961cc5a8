/*
 * Drives CJOGLogic against the scripted link vek and a recording prompter, and checks the command
 * strings sent and the warnings raised. The Fields passed to each call carry, in order, the start
 * point, the end point, the step length and a fourth value, all as typed text. The axis scale
 * comes from the reply to a "#1->" query and converts points between counts and millimetres.
 * Moves, steps, jogs and key events are checked as strings such as "#1j=2500", "#1j:250", "#1j+"
 * and "#1j/".
 */
#include "motors/JogLogic.h"

#include "motors/JogKeys.h"
#include "motors/MotorTexts.h"
#include "tests/motors/MotorsTestSupport.h"

#include <functional>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Point = CJOGLogic::Point;
using Fields = CJOGLogic::Fields;

class JogLogicTest : public MotorScriptedTest
{
protected:
    void SetUp() override { OpenLink(); }

    // Only the start varies: the end is "0", the step length "1000" and the fourth field "10.0".
    Fields WithStart(const QString& start) const { return {start, "0", "1000", "10.0"}; }

    // Members are built in declaration order, so the logic exists before the connection below is
    // made. Through that connection, shown collects every value emitted by pointChanged.
    CJOGLogic logic{context.Get(), {}};
    std::vector<double> shown;
    QMetaObject::Connection showing = QObject::connect(&logic, &CJOGLogic::pointChanged,
                                                       [this](int, double value) { shown.push_back(value); });
};

TEST_F(JogLogicTest, CountsAndMillimetresConvertWithTheAxisScale)
{
    // With the reply "1000/3X", 2500 counts show as 2.5 mm, and moving to 2.5 mm sends 2500 counts
    // back out.
    vek.SetReply("#1->", "#1->1000/3X [CS1]");
    logic.ChangeUnit(Point::Start, CJOGLogic::kMm, WithStart("2500"));
    EXPECT_EQ(logic.PointValue(Point::Start), 2.5);
    EXPECT_THAT(shown, ElementsAre(2.5));

    logic.MoveTo(Point::Start, WithStart("2.5"));
    EXPECT_EQ(SentCommands(vek).back(), "#1j=2500");

    logic.ChangeUnit(Point::Start, CJOGLogic::kCount, WithStart("2.5"));
    EXPECT_EQ(logic.PointValue(Point::Start), 2500.0);

    // The unit already in force changes nothing and asks nothing.
    vek.Reset();
    logic.ChangeUnit(Point::Start, CJOGLogic::kCount, WithStart("2500"));
    EXPECT_THAT(SentCommands(vek), IsEmpty());
    EXPECT_EQ(logic.PointValue(Point::Start), 2500.0);
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

TEST_F(JogLogicTest, MovesSendWholeCountsTruncatedTowardZero)
{
    struct Case
    {
        const char* point;
        int unit;
        const char* command;
    };
    // No half is added here: 2.9 counts go out as 2 and -2.9 as -2, and 0.0029 mm at scale 1000 is
    // 2.9 counts, so also 2. In the last row, 2147483.6475 mm times 1000 is 2147483647.5, which is
    // cut to the 32-bit maximum.
    const Case cases[] = {
        {"2.9", CJOGLogic::kCount, "#1j=2"},
        {"-2.9", CJOGLogic::kCount, "#1j=-2"},
        {"0.0029", CJOGLogic::kMm, "#1j=2"},
        {"-0.0029", CJOGLogic::kMm, "#1j=-2"},
        // The ends of the controller's range still go out.
        {"2147483647.9", CJOGLogic::kCount, "#1j=2147483647"},
        {"-2147483648.9", CJOGLogic::kCount, "#1j=-2147483648"},
        {"2147483.6475", CJOGLogic::kMm, "#1j=2147483647"},
    };
    vek.SetReply("#1->", "#1->1000X");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        // The log is reset after the unit change and the reply is scripted again, so only the
        // move's own commands are checked.
        logic.ChangeUnit(Point::End, c.unit, {"0", c.point, "1000", "10.0"});
        vek.Reset();
        vek.SetReply("#1->", "#1->1000X");
        logic.MoveTo(Point::End, {"0", c.point, "1000", "10.0"});
        EXPECT_EQ(SentCommands(vek).back(), c.command);
    }
}

TEST_F(JogLogicTest, AMotorWithoutAUsableAxisDefinitionIsWarnedAboutAndNotMoved)
{
    const QString warning = MotorTexts().Text(31088);
    // Replies without '>' carry no axis definition at all, while "#1->0X" and "#1->X" carry one
    // with a zero or empty scale.
    for (const char* reply : {"0", "", "#1->0X", "#1->X"}) {
        SCOPED_TRACE(reply);
        vek.Reset();
        context.Prompter().Clear();
        vek.SetReply("#1->", reply);
        const bool noDefinition = std::string(reply).find('>') == std::string::npos;

        logic.ChangeUnit(Point::Start, CJOGLogic::kMm, WithStart("2500"));
        EXPECT_EQ(logic.PointValue(Point::Start), noDefinition ? 0.0 : 2500.0)
            << "without a definition the point becomes 0; a zero scale leaves it";
        logic.MoveTo(Point::Start, WithStart("5"));
        logic.TakeCurrentPosition(Point::Start, WithStart("5"));

        EXPECT_THAT(SentCommandsStartingWith(vek, "#1j"), IsEmpty());
        // There is one warning each from ChangeUnit, MoveTo and TakeCurrentPosition, all with the
        // text of entry 31088 and a warning icon.
        ASSERT_EQ(context.Prompter().CallCount(), 3u);
        for (const auto& call : context.Prompter().Calls()) {
            EXPECT_EQ(call.text, warning);
            EXPECT_EQ(call.icon, PromptIcon::Warning);
        }
        // The point stays in counts, so going back asks nothing.
        logic.ChangeUnit(Point::Start, CJOGLogic::kCount, WithStart("5"));
    }
}

TEST_F(JogLogicTest, CurrentPositionFillsThePointInItsUnit)
{
    // The position reply 1234.7 fills the end point as 1234 counts. After switching to mm at scale
    // 1000, the same reply gives 1.234 rather than 1.2347, so the fraction is dropped before
    // dividing.
    vek.SetReply("#1P", "1234.7");
    vek.SetReply("#1->", "#1->1000X");
    logic.TakeCurrentPosition(Point::End, WithStart("0"));
    EXPECT_EQ(logic.PointValue(Point::End), 1234.0);
    logic.ChangeUnit(Point::End, CJOGLogic::kMm, {"0", "1234", "1000", "10.0"});
    logic.TakeCurrentPosition(Point::End, {"0", "1.234", "1000", "10.0"});
    EXPECT_DOUBLE_EQ(logic.PointValue(Point::End), 1.234);
}

TEST_F(JogLogicTest, AFieldThatIsNoNumberIsReportedKeepsItsValueAndMovesNothing)
{
    // A good step length sends "#1j:250", while "ten" raises the integer warning and leaves the
    // length at 250. A good start of "12" moves to 12, while "12x" raises the number warning and
    // keeps 12.
    logic.Step(+1, {"0", "0", "250", "10.0"});
    logic.Step(-1, {"0", "0", "ten", "10.0"});
    logic.MoveTo(Point::Start, {"12", "0", "250", "10.0"});
    logic.MoveTo(Point::Start, {"12x", "0", "250", "10.0"});
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j:250", "#1j=12"));
    EXPECT_EQ(logic.StepLength(), 250);
    EXPECT_EQ(logic.PointValue(Point::Start), 12.0);
    ASSERT_EQ(context.Prompter().CallCount(), 2u);
    EXPECT_EQ(context.Prompter().Calls()[0].text, "Please enter an integer.");
    EXPECT_EQ(context.Prompter().Calls()[1].text, "Please enter a number.");
}

// A refused field or a target beyond the controller's range is warned about
// and nothing moves: neither the old value nor a clamped one.
TEST_F(JogLogicTest, ARefusedTargetOrStepSendsNoMotion)
{
    const QString number = "Please enter a number.";
    const QString integer = "Please enter an integer.";
    // Each move first sets the point's unit with valid fields, so the single warning counted comes
    // from the fields given to MoveTo.
    const auto move = [](Point point, int unit, Fields fields) {
        return [=](CJOGLogic& logic) {
            logic.ChangeUnit(point, unit, {"0", "0", "1000", "10.0"});
            logic.MoveTo(point, fields);
        };
    };
    const auto step = [](int direction, const char* length) {
        return [=](CJOGLogic& logic) { logic.Step(direction, {"0", "0", length, "10.0"}); };
    };
    struct Case
    {
        const char* name;
        std::function<void(CJOGLogic&)> action;
        QString warning;
    };
    // The range rows sit just past the 32-bit limits: 2147483648 is above 2147483647 and
    // -2147483649 below -2147483648, and 2147484 mm times 1000 is 2147484000, also above the top.
    // Bad step lengths get the integer warning, and bad targets get the number warning.
    const Case cases[] = {
        {"start no number", move(Point::Start, CJOGLogic::kCount, {"12x", "0", "1000", ""}), number},
        {"end empty", move(Point::End, CJOGLogic::kCount, {"0", "", "1000", ""}), number},
        {"beyond the top", move(Point::Start, CJOGLogic::kCount, {"1e12", "0", "1000", ""}), number},
        {"just beyond the top", move(Point::End, CJOGLogic::kCount, {"0", "2147483648", "1000", ""}), number},
        {"beyond the bottom", move(Point::Start, CJOGLogic::kCount, {"-1e12", "0", "1000", ""}), number},
        {"just beyond the bottom", move(Point::Start, CJOGLogic::kCount, {"-2147483649", "0", "1000", ""}),
         number},
        {"mm times scale beyond", move(Point::Start, CJOGLogic::kMm, {"2147484", "0", "1000", ""}), number},
        {"step no integer", step(+1, "ten"), integer},
        {"step half typed", step(-1, "4x"), integer},
        {"step beyond 32 bits", step(+1, "3000000000"), integer},
        {"ctrl step half typed",
         [](CJOGLogic& logic) {
             logic.KeyEvent(JogKey::Right, JogKeyEvent::Pressed, false, true, {"0", "0", "4x", "10.0"});
         },
         integer},
    };
    // Each case starts from a clean log and prompter with a scale of 1000, and must end with
    // exactly one warning and no "#1j" command.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vek.Reset();
        vek.SetReply("#1->", "#1->1000X");
        context.Prompter().Clear();
        c.action(logic);
        EXPECT_THAT(SentCommandsStartingWith(vek, "#1j"), IsEmpty());
        ASSERT_EQ(context.Prompter().CallCount(), 1u);
        EXPECT_EQ(context.Prompter().LastCall()->text, c.warning);
        EXPECT_EQ(context.Prompter().LastCall()->icon, PromptIcon::Warning);
    }
}

TEST_F(JogLogicTest, MotorSelectionWrapsAtTheMotorCountAndAllMotorCoversTwelve)
{
    // With eight motors, going back from motor 1 wraps to 8, and going on from 8 wraps to 1.
    context.Get().SetMotorCount(8);
    logic.PreviousMotor();
    EXPECT_EQ(logic.Motor(), 8);
    logic.NextMotor();
    EXPECT_EQ(logic.Motor(), 1);

    // The all-motor commands ignore the motor count of 8. Each of motors 1 to 12 gets a stop, and
    // then each gets a disable.
    logic.StopAllMotors();
    logic.DisableAllMotors();
    std::vector<std::string> expected;
    for (int motor = 1; motor <= 12; ++motor)
        expected.push_back("#" + std::to_string(motor) + "j/");
    for (int motor = 1; motor <= 12; ++motor)
        expected.push_back("#" + std::to_string(motor) + "k");
    EXPECT_EQ(SentCommands(vek), expected);
}

TEST_F(JogLogicTest, CurrentMotorButtonsZeroingAndGathering)
{
    // Two steps forward from motor 1 select motor 3, which the stop, disable and zero commands
    // then address. Each gathering toggle sends the caption shown, in lower case, and then flips
    // the caption.
    logic.NextMotor();
    logic.NextMotor();
    logic.StopMotor();
    logic.DisableMotor();
    logic.ZeroCoordinate();
    EXPECT_EQ(logic.GatherCaption(), "GatGat");
    logic.ToggleGathering();
    EXPECT_EQ(logic.GatherCaption(), "EndGat");
    logic.ToggleGathering();
    EXPECT_EQ(logic.GatherCaption(), "GatGat");
    EXPECT_THAT(SentCommands(vek), ElementsAre("#3j/", "#3k", "#3HMZ", "gatgat", "endgat"));
    // Execute's reply buffer.
    EXPECT_EQ(vek.Calls()[2], "vek_get_response(1,\"#3HMZ\",256)");
}

TEST_F(JogLogicTest, JogButtonsJogWhileHeldAndAReleaseElsewhereKeepsJogging)
{
    using Button = CJOGLogic::JogButton;
    // A press or release of None sends nothing, so a release off the buttons leaves the jog
    // running. A release of Negative stops motor 1 even when the last press was Forward.
    logic.JogButtonPressed(Button::Forward);
    logic.JogButtonReleased(Button::None);
    logic.JogButtonPressed(Button::Negative);
    logic.JogButtonReleased(Button::Negative);
    logic.JogButtonPressed(Button::None);
    logic.JogButtonPressed(Button::Forward);
    logic.JogButtonReleased(Button::Negative);
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j+", "#1j-", "#1j/", "#1j+", "#1j/"));
}

// Left and Right drive motor 1, and Up and Down drive motor 2, with Right and Up as the positive
// direction. Shift jogs and stops on release, and Ctrl steps by the given length, here 750, with
// the key's sign.
TEST(JogKeyTable, ArrowKeysWithShiftJogAndWithCtrlStep)
{
    using Key = JogKey;
    using Event = JogKeyEvent;
    struct Case
    {
        Key key;
        Event event;
        bool shift;
        bool ctrl;
        std::optional<std::string> command;
    };
    const Case cases[] = {
        {Key::Left, Event::Pressed, true, false, "#1j-"},
        {Key::Right, Event::Pressed, true, false, "#1j+"},
        {Key::Up, Event::Pressed, true, false, "#2j+"},
        {Key::Down, Event::Pressed, true, false, "#2j-"},
        {Key::Left, Event::Released, true, false, "#1j/"},
        {Key::Right, Event::Released, true, false, "#1j/"},
        {Key::Up, Event::Released, true, false, "#2j/"},
        {Key::Down, Event::Released, true, false, "#2j/"},
        {Key::Left, Event::Pressed, false, true, "#1j:-750"},
        {Key::Right, Event::Pressed, false, true, "#1j:750"},
        {Key::Up, Event::Pressed, false, true, "#2j:750"},
        {Key::Down, Event::Pressed, false, true, "#2j:-750"},
        // Ctrl releases, releases after Shift was let go, both or neither modifier: nothing.
        {Key::Left, Event::Released, false, true, std::nullopt},
        {Key::Left, Event::Released, false, false, std::nullopt},
        {Key::Up, Event::Released, true, true, std::nullopt},
        {Key::Left, Event::Pressed, true, true, std::nullopt},
        {Key::Right, Event::Pressed, false, false, std::nullopt},
        {Key::Other, Event::Pressed, true, false, std::nullopt},
        {Key::Other, Event::Released, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Packs the key, the event and the two modifiers into one number, so a failing row can be
        // told apart.
        SCOPED_TRACE(static_cast<int>(c.key) * 100 + static_cast<int>(c.event) * 10 + c.shift * 2 + c.ctrl);
        EXPECT_EQ(JogKeyCommand(c.key, c.event, c.shift, c.ctrl, 750), c.command);
    }
}

TEST_F(JogLogicTest, KeysDriveMotorsOneAndTwoWhateverMotorIsSelected)
{
    // Motor 3 is selected, yet the arrow keys still address motors 1 and 2. A repeated press sends
    // the jog again, and a release with no modifier held sends nothing. A Shift release of Up
    // stops motor 2 after a Ctrl step.
    logic.NextMotor();
    logic.NextMotor();
    const Fields fields{"0", "0", "40", "10.0"};
    logic.KeyEvent(JogKey::Left, JogKeyEvent::Pressed, true, false, fields);
    logic.KeyEvent(JogKey::Left, JogKeyEvent::Pressed, true, false, fields); // auto-repeat
    logic.KeyEvent(JogKey::Left, JogKeyEvent::Released, false, false, fields);
    logic.KeyEvent(JogKey::Down, JogKeyEvent::Pressed, false, true, fields);
    logic.KeyEvent(JogKey::Up, JogKeyEvent::Released, true, false, fields);
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j-", "#1j-", "#2j:-40", "#2j/"));

    // A key that sends nothing does not read the fields, so a half-typed
    // step length raises no prompt; a step does, and then goes nowhere.
    const Fields typing{"0", "0", "4x", "10.0"};
    logic.KeyEvent(JogKey::Left, JogKeyEvent::Pressed, false, false, typing);
    logic.KeyEvent(JogKey::Other, JogKeyEvent::Pressed, true, false, typing);
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
    vek.Reset();
    logic.KeyEvent(JogKey::Right, JogKeyEvent::Pressed, false, true, typing);
    EXPECT_EQ(context.Prompter().CallCount(), 1u);
    EXPECT_THAT(SentCommands(vek), IsEmpty());
}

// A prompt ahead of a jog start would take the key release, and the motor
// would jog on with nothing to stop it: jog keys read no field, a step only
// its length.
TEST_F(JogLogicTest, JogKeysStartAndStopWithoutAPromptWhateverTheFields)
{
    const Fields garbled{"1x", "", "4x", "?"};
    logic.KeyEvent(JogKey::Right, JogKeyEvent::Pressed, true, false, garbled);
    logic.KeyEvent(JogKey::Right, JogKeyEvent::Released, true, false, garbled);
    logic.KeyEvent(JogKey::Down, JogKeyEvent::Pressed, true, false, garbled);
    logic.KeyEvent(JogKey::Down, JogKeyEvent::Released, true, false, garbled);
    EXPECT_THAT(SentCommands(vek), ElementsAre("#1j+", "#1j/", "#2j-", "#2j/"));
    EXPECT_EQ(context.Prompter().CallCount(), 0u);

    // A step with a good length goes out whatever the points hold.
    logic.KeyEvent(JogKey::Up, JogKeyEvent::Pressed, false, true, {"1x", "", "40", "?"});
    EXPECT_EQ(SentCommands(vek).back(), "#2j:40");
    EXPECT_EQ(context.Prompter().CallCount(), 0u);
}

} // namespace
