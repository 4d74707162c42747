/*
 * Drives the input step one tick at a time from a scripted device and checks which messages it
 * posts, in what order and with what payload. In each tick InputState::read turns the device into
 * a command, PlayState::apply acts on it and says whether the game still runs, and
 * MessageBus::notify hands the messages to a subscriber that records them. Both state objects
 * remember earlier ticks (presses already seen, the last cursor position, the pause), so the
 * frames of a test form one sequence and cannot be reordered. Derived fixtures repeat the step
 * with rebound keys, and a parameterized suite checks the stick and trigger arithmetic with a
 * fresh set of objects per case.
 */
#include "app/InputState.h"
#include "ScriptedDevice.h"
#include "app/InputDevice.h"
#include "app/PlayState.h"
#include "messaging/CourseListKey.h"
#include "messaging/Message.h"
#include "messaging/MessageBus.h"
#include "messaging/PlayMode.h"
#include "messaging/PlayerInput.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

using Activity = PlayMode::Activity;

// gtest builds a new fixture for each test, so each one starts in the default mode, with no key
// held, the cursor at the origin, no gamepad and an empty log. Derived fixtures pass other
// controls to the constructor.
class InputStep : public testing::Test {
protected:
    // The same controls go to both objects: input needs the bindings to read the device, and play
    // is given the keys together with the log in which it names them.
    explicit InputStep(const Controls& controls = {}) : play{controls.keys, log}, input{controls}
    {
        // Keeping the shared pointers keeps the messages alive after notify returns, so a test can
        // still look at their payloads.
        bus.subscribe([this](std::shared_ptr<MessageBase> message) { received.push_back(std::move(message)); });
    }

    // One tick of the input step as the game runs it: the device read into a command, the command
    // applied to what the game is doing. Returns the kinds it posted.
    std::vector<MessageType> frame()
    {
        // Emptied first so that the result and last() speak of this frame alone. A payload
        // reference taken from an earlier frame must not be used after this.
        received.clear();
        // The pause is asked for before apply runs, so a pause that begins in this tick limits the
        // reading only from the next one. That is why W and P pressed together still post a
        // PlayerInput ahead of the PlayMode.
        stillRunning = play.apply(input.read(device, 16.0f, !play.isPaused()), bus);
        // The subscriber fills received, so the bus has to deliver before the loop below collects
        // the kinds.
        bus.notify();
        std::vector<MessageType> kinds;
        for (const auto& message : received)
            kinds.push_back(message->type);
        return kinds;
    }

    // The payload of the last message of the kind the frame posted.
    template <MessageType kind>
    const Payload<kind>& last() const
    {
        // Searched from the back because one frame can post a kind twice: mute and pause pressed
        // together give two PlayMode messages, and the later one holds the final state.
        for (auto message = received.rbegin(); message != received.rend(); ++message)
            if ((*message)->type == kind)
                return payloadOf<kind>(*message);
        // gtest reports the exception as a failure of the running test, so asking for a payload
        // that was not posted cannot pass unnoticed.
        throw std::logic_error{"the frame posted no message of that kind"};
    }

    // The references from this and lastMode point into messages owned by received, so they are to
    // be read before the next frame(); lastListKey returns a copy.
    const PlayerInput& lastInput() const { return last<MessageType::PlayerInput>(); }
    const PlayMode& lastMode() const { return last<MessageType::PlayMode>(); }
    CourseListKey lastListKey() const { return last<MessageType::CourseListKey>(); }

    MessageBus bus;
    ScriptedDevice device;
    // Declared before play because members are initialised in this order and play's constructor is
    // given the log.
    std::ostringstream log;
    PlayState play;
    InputState input;
    std::vector<std::shared_ptr<MessageBase>> received;
    // What apply returned in the latest frame; false means the game was asked to quit.
    bool stillRunning = true;
};

using Kinds = std::vector<MessageType>;

TEST_F(InputStep, NothingHeldAndNoMotionPostsNothing)
{
    EXPECT_EQ(frame(), Kinds{});
    EXPECT_TRUE(stillRunning);
}

// A toggle posts what the game is doing with its own part flipped and nothing else changed; Reset
// has no part of its own.
TEST_F(InputStep, ToggleKeysPostOncePerPress)
{
    // The pointer to member lets a single loop check whichever flag a key flips.
    struct Binding {
        int key;
        MessageType kind;
        bool PlayMode::*part; // null for Reset
    };
    const Binding bindings[] = {{GLFW_KEY_F1, MessageType::PlayMode, &PlayMode::freeCamera},
                                {GLFW_KEY_F2, MessageType::PlayMode, &PlayMode::debugGeometry},
                                {GLFW_KEY_F3, MessageType::PlayMode, &PlayMode::help},
                                {GLFW_KEY_R, MessageType::Reset, nullptr},
                                {GLFW_KEY_M, MessageType::PlayMode, &PlayMode::muted}};
    for (const auto& [key, kind, part] : bindings) {
        // The expected mode is the default with one flag set. Comparing whole modes also catches a
        // key that changes a second part.
        PlayMode on;
        if (part)
            on.*part = true;
        // Each key goes through press, hold, release and press again: the two presses post, the
        // hold and the release do not.
        device.held = {key};
        EXPECT_EQ(frame(), Kinds{kind}) << "key " << key;
        // A Reset frame holds no PlayMode message, so lastMode() would throw here.
        if (part) {
            EXPECT_EQ(lastMode(), on) << "key " << key;
        }
        EXPECT_EQ(frame(), Kinds{}) << "held key posts again: " << key;
        device.held.clear();
        EXPECT_EQ(frame(), Kinds{});
        device.held = {key};
        EXPECT_EQ(frame(), Kinds{kind}) << "second press is not seen: " << key;
        if (part) {
            EXPECT_EQ(lastMode(), PlayMode{}) << "the second press flips it back: " << key;
        }
        // The release has to be seen by a frame before the next key's turn. The second press has
        // put the mode back to its default, which the next round's expectation starts from.
        device.held.clear();
        frame();
    }
}

TEST_F(InputStep, OpposingKeysCancelAndAxesHaveTheirSigns)
{
    // Each axis adds up to zero, W against S, D against A and Space against Left Shift, and with a
    // still cursor there is no input left to post.
    device.held = {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_SPACE, GLFW_KEY_LEFT_SHIFT};
    EXPECT_EQ(frame(), Kinds{});

    device.held = {GLFW_KEY_W, GLFW_KEY_D, GLFW_KEY_LEFT_SHIFT};
    // ASSERT and not EXPECT, since the lines below read a payload that exists only if this holds.
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_EQ(lastInput().thrust, 1);
    EXPECT_EQ(lastInput().strafe, 1);
    EXPECT_EQ(lastInput().lift, -1);
    EXPECT_EQ(lastInput().tickMs, 16.0f);

    device.held = {GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_SPACE};
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_EQ(lastInput().thrust, -1);
    EXPECT_EQ(lastInput().strafe, -1);
    EXPECT_EQ(lastInput().lift, 1);
}

TEST_F(InputStep, CursorMotionBecomesDeltasMeasuredFromTheLastFrame)
{
    // The first frame only sets the reference. The cursor then goes from (30, -20) to (60, -40), a
    // motion of (30, -20), and at 0.001 rad per unit with the sign turned that gives yaw -0.03 and
    // pitch 0.02. Right is therefore negative yaw, and up, where y shrinks, is positive pitch.
    device.cursor = {30.0, -20.0};
    frame();
    device.cursor += glm::dvec2{30.0, -20.0};
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_DOUBLE_EQ(lastInput().yawDelta, -0.03);
    EXPECT_DOUBLE_EQ(lastInput().pitchDelta, 0.02);

    EXPECT_EQ(frame(), Kinds{}) << "a still cursor posts nothing";

    device.cursor.x += 10.0;
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_DOUBLE_EQ(lastInput().yawDelta, -0.01);
    EXPECT_EQ(lastInput().pitchDelta, 0.0);
    EXPECT_EQ(lastInput().thrust, 0);
}

// Wherever the window system puts the pointer at start-up (the window centre in disabled-cursor
// mode, a corner, the origin), the first reading is only the reference: the run starts level.
TEST_F(InputStep, FirstCursorReadingIsTheReferenceWhereverThePointerStarts)
{
    for (const glm::dvec2 start : {glm::dvec2{400.0, 400.0}, glm::dvec2{0.0, 0.0}, glm::dvec2{799.0, 1.0}}) {
        // The reference belongs to the InputState, so each start position needs a new one. The
        // fixture's play can be shared because none of these frames changes it.
        InputState fresh{Controls{}};
        device.cursor = start;
        received.clear();
        EXPECT_TRUE(play.apply(fresh.read(device, 16.0f, true), bus));
        bus.notify();
        EXPECT_TRUE(received.empty()) << start.x << ", " << start.y;
    }
}

// Switching the free camera on or off changes what the motion steers, never the motion itself.
TEST_F(InputStep, TogglingTheFreeCameraMakesNoMotion)
{
    // Sets the reference well away from the origin: if a toggle made the cursor be measured from
    // zero again, the 400 units would show up as a PlayerInput.
    device.cursor = {400.0, 400.0};
    frame();
    device.held = {GLFW_KEY_F1};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_TRUE(lastMode().freeCamera);
    device.held.clear();
    EXPECT_EQ(frame(), Kinds{});
    device.held = {GLFW_KEY_F1};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_FALSE(lastMode().freeCamera);
}

TEST_F(InputStep, TogglesAreQueuedBeforeThePlayerInput)
{
    // The set keeps keys sorted by code, so the order written here has no effect; the order
    // expected below is the one in which the step posts.
    device.held = {GLFW_KEY_R, GLFW_KEY_F3, GLFW_KEY_W};
    EXPECT_EQ(frame(), (Kinds{MessageType::PlayMode, MessageType::Reset, MessageType::PlayerInput}));
    EXPECT_TRUE(lastMode().help);
}

TEST_F(InputStep, EscapeEndsTheStepBeforeAnythingElse)
{
    device.held = {GLFW_KEY_ESCAPE, GLFW_KEY_F1, GLFW_KEY_W};
    device.cursor = {5.0, 5.0};
    // Quitting posts no message. It shows only in what apply returns, and the W held with it gives
    // no PlayerInput.
    EXPECT_EQ(frame(), Kinds{});
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(play.mode(), PlayMode{}) << "the F1 pressed with it did not act";
}

TEST_F(InputStep, MTogglesTheSoundOncePerPress)
{
    device.held = {GLFW_KEY_M};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_TRUE(lastMode().muted);
    EXPECT_EQ(frame(), Kinds{});
}

// A gamepad state with the sticks and triggers given; a trigger at -1 is let go.
GLFWgamepadstate padState(float leftX, float leftY, float rightTrigger = -1.0f, float leftTrigger = -1.0f)
{
    // Zeroed so that the buttons are released and the right stick is centred. The triggers need
    // their own values because an axis of 0 means half pulled, not let go.
    GLFWgamepadstate pad{};
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = leftX;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = leftY;
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = rightTrigger;
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = leftTrigger;
    return pad;
}

// One row of the table: a single gamepad reading, the two settings that shape it, and the input it
// should give on the first tick.
struct PadCase {
    const char* name;
    GLFWgamepadstate pad;
    double deadzone;
    bool invertPitch;
    std::optional<PlayerInput> expected; // none: nothing is posted
};

// gtest finds this through the argument's namespace and prints the case name on failure, in place
// of the raw bytes of the struct.
void PrintTo(const PadCase& padCase, std::ostream* out)
{
    *out << padCase.name;
}

// The left stick at full travel turns 2 rad/s: 0.032 rad in a 16 ms step, negative to the right
// like the cursor's motion; beyond the dead zone the response is squared.
constexpr double fullTurn = -0.032;
// The dead zone is cut off and the rest stretched back to 0..1, so the response starts from zero
// at the edge and still reaches 1 at full travel. Half travel gives 0.35 / 0.85 = 0.4118, which is
// then squared.
constexpr double halfStick = (0.5 - 0.15) / (1.0 - 0.15) * ((0.5 - 0.15) / (1.0 - 0.15)); // 0.1696
// Half here is half the trigger's pull, an axis value of 0.0 on its range from -1 to 1.
constexpr double halfTrigger = (0.5 - 0.15) / (1.0 - 0.15);                               // linear: 0.4118

// Strafe and lift keep their defaults; the gamepad test does not compare them.
PlayerInput turnAndThrust(double yaw, double pitch, float thrust)
{
    return PlayerInput{.thrust = thrust, .pitchDelta = pitch, .yawDelta = yaw, .tickMs = 16.0f};
}

// Does not build on InputStep because the controls differ from case to case and have to be known
// before PlayState and InputState are constructed.
class GamepadStep : public testing::TestWithParam<PadCase> {};

TEST_P(GamepadStep, SticksAndTriggersBecomeTurnRatesAndThrust)
{
    const PadCase& c = GetParam();
    Controls controls;
    controls.gamepadDeadzone = c.deadzone;
    controls.invertPitch = c.invertPitch;
    std::ostringstream log;
    PlayState play{controls.keys, log};
    InputState input{controls};
    ScriptedDevice device;
    MessageBus bus;
    std::vector<std::shared_ptr<MessageBase>> received;
    bus.subscribe([&](std::shared_ptr<MessageBase> message) { received.push_back(std::move(message)); });
    device.pad = c.pad;
    EXPECT_TRUE(play.apply(input.read(device, 16.0f, true), bus));
    bus.notify();
    // An empty expectation means the tick posts nothing at all, not a PlayerInput full of zeros.
    if (!c.expected) {
        EXPECT_TRUE(received.empty());
        return;
    }
    ASSERT_EQ(received.size(), 1u);
    const PlayerInput& sent = payloadOf<MessageType::PlayerInput>(received[0]);
    // The axes are floats while the expected values are worked out in doubles, so the comparison
    // leaves room for rounding; thrust is itself a float and gets the wider margin.
    EXPECT_NEAR(sent.yawDelta, c.expected->yawDelta, 1e-9);
    EXPECT_NEAR(sent.pitchDelta, c.expected->pitchDelta, 1e-9);
    EXPECT_NEAR(sent.thrust, c.expected->thrust, 1e-6f);
    EXPECT_EQ(sent.tickMs, 16.0f);
}

// In a corner both axes read 1, a length of 1.414. Held to full travel, each axis keeps 0.7071 of
// the full turn, about 0.0226 rad per tick.
const double diagonal = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Sticks, GamepadStep,
    testing::Values(
        PadCase{"Centred", padState(0.0f, 0.0f), 0.15, false, std::nullopt},
        PadCase{"InsideTheDeadZone", padState(0.1f, 0.1f), 0.15, false, std::nullopt},
        PadCase{"JustPastTheDeadZone", padState(0.16f, 0.0f), 0.15, false,
                turnAndThrust(fullTurn*(0.01 / 0.85) * (0.01 / 0.85), 0.0, 0.0f)},
        PadCase{"HalfRight", padState(0.5f, 0.0f), 0.15, false, turnAndThrust(fullTurn* halfStick, 0.0, 0.0f)},
        PadCase{"FullLeft", padState(-1.0f, 0.0f), 0.15, false, turnAndThrust(-fullTurn, 0.0, 0.0f)},
        PadCase{"FullUpPitchesUpLikeTheMouse", padState(0.0f, -1.0f), 0.15, false, turnAndThrust(0.0, -fullTurn, 0.0f)},
        PadCase{"FullUpInverted", padState(0.0f, -1.0f), 0.15, true, turnAndThrust(0.0, fullTurn, 0.0f)},
        PadCase{"CornerCountsAsFullTravel", padState(1.0f, 1.0f), 0.15, false,
                turnAndThrust(fullTurn* diagonal, fullTurn* diagonal, 0.0f)},
        PadCase{"HalfRightWithoutDeadZone", padState(0.5f, 0.0f), 0.0, false,
                turnAndThrust(fullTurn * 0.25, 0.0, 0.0f)},
        PadCase{"RightTriggerFull", padState(0.0f, 0.0f, 1.0f), 0.15, false, turnAndThrust(0.0, 0.0, 1.0f)},
        PadCase{"RightTriggerHalf", padState(0.0f, 0.0f, 0.0f), 0.15, false,
                turnAndThrust(0.0, 0.0, static_cast<float>(halfTrigger))},
        PadCase{"RightTriggerRestingInTheDeadZone", padState(0.0f, 0.0f, -0.8f), 0.15, false, std::nullopt},
        PadCase{"LeftTriggerBrakes", padState(0.0f, 0.0f, -1.0f, 1.0f), 0.15, false, turnAndThrust(0.0, 0.0, -1.0f)},
        PadCase{"BothTriggersCancel", padState(0.0f, 0.0f, 1.0f, 1.0f), 0.15, false, std::nullopt}),
    [](const testing::TestParamInfo<PadCase>& caseInfo) { return std::string{caseInfo.param.name}; });

// Sticks centred and triggers let go, so whatever a frame posts comes from the button. The index
// is not checked and must be one of GLFW's gamepad buttons.
GLFWgamepadstate withButton(int button)
{
    GLFWgamepadstate pad = padState(0.0f, 0.0f);
    pad.buttons[button] = GLFW_PRESS;
    return pad;
}

TEST_F(InputStep, GamepadButtonsActOncePerPress)
{
    struct Binding {
        int button;
        MessageType kind;
        bool PlayMode::*part; // null for Reset
    };
    const Binding bindings[] = {{GLFW_GAMEPAD_BUTTON_X, MessageType::PlayMode, &PlayMode::freeCamera},
                                {GLFW_GAMEPAD_BUTTON_BACK, MessageType::PlayMode, &PlayMode::help},
                                {GLFW_GAMEPAD_BUTTON_Y, MessageType::Reset, nullptr}};
    for (const auto& [button, kind, part] : bindings) {
        device.pad = withButton(button);
        EXPECT_EQ(frame(), Kinds{kind}) << button;
        // Only the button's own flag is compared: each button is pressed once, so the free camera
        // turned on by X is still on when Back shows the help.
        if (part) {
            EXPECT_TRUE(lastMode().*part) << button;
        }
        EXPECT_EQ(frame(), Kinds{}) << "held button posts again: " << button;
        device.pad = padState(0.0f, 0.0f);
        EXPECT_EQ(frame(), Kinds{});
    }
}

TEST_F(InputStep, AGamepadPulledOutLeavesNothingHeld)
{
    // Stick, trigger and button are all active at once, so pulling the gamepad out has something
    // of each kind to let go.
    device.pad = padState(1.0f, 0.0f, 1.0f);
    device.pad->buttons[GLFW_GAMEPAD_BUTTON_X] = GLFW_PRESS;
    EXPECT_EQ(frame(), (Kinds{MessageType::PlayMode, MessageType::PlayerInput}));
    EXPECT_TRUE(lastMode().freeCamera);
    EXPECT_EQ(lastInput().thrust, 1.0f);

    device.pad.reset();
    EXPECT_EQ(frame(), Kinds{}) << "no turn, no thrust once the gamepad is gone";
    EXPECT_EQ(frame(), Kinds{});

    // Plugged in again with X still down: the button was let go with the gamepad.
    device.pad = withButton(GLFW_GAMEPAD_BUTTON_X);
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    // The first press turned the free camera on, so a second press that is really seen turns it
    // off.
    EXPECT_FALSE(lastMode().freeCamera);
}

TEST_F(InputStep, KeysAndGamepadAddUpWithinAWholeUnit)
{
    // The key and the full trigger each ask for a thrust of 1; the sum of 2 is held to 1.
    device.held = {GLFW_KEY_W};
    device.pad = padState(0.0f, 0.0f, 1.0f);
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_EQ(lastInput().thrust, 1.0f);
    device.held.clear();
    device.pad = padState(0.0f, 0.0f, -1.0f, 1.0f);
    // The frame above took (0, 0) as the reference, so this is a motion of 10 to the right and
    // gives yaw -0.01.
    device.cursor = {10.0, 0.0};
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_EQ(lastInput().thrust, -1.0f);
    EXPECT_DOUBLE_EQ(lastInput().yawDelta, -0.01) << "the mouse steers beside the gamepad";
}

TEST_F(InputStep, PausesAfterTheTickAndThenReadsOnlyThePauseAndQuitKeys)
{
    device.held = {GLFW_KEY_W, GLFW_KEY_P};
    EXPECT_EQ(frame(), (Kinds{MessageType::PlayerInput, MessageType::PlayMode}));
    EXPECT_EQ(lastMode().activity, Activity::Paused);
    EXPECT_TRUE(play.isPaused());

    // P is let go in this frame, which is what lets it count as a new press further down.
    device.held = {GLFW_KEY_W, GLFW_KEY_F1, GLFW_KEY_R};
    device.cursor = {300.0, 200.0};
    device.pad = withButton(GLFW_GAMEPAD_BUTTON_Y);
    EXPECT_EQ(frame(), Kinds{}) << "keys, pointer and gamepad wait while paused";
    EXPECT_TRUE(stillRunning);
    // Keyboard R and the gamepad's Y both ask for a reset, yet each is refused in its own line,
    // naming the button on that device that ends the pause. The held W gets no line. The text is
    // compared exactly, so a change of wording has to be made here too.
    EXPECT_EQ(log.str(),
              "The game is paused: F1 does nothing until you press P.\n"
              "The game is paused: R does nothing until you press P.\n"
              "The game is paused: the gamepad's Y does nothing until you press Start.\n")
        << "a press that changes nothing says so";

    device.held = {GLFW_KEY_P};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode(), PlayMode{}) << "playing again, and the refused presses changed nothing";
    EXPECT_FALSE(play.isPaused());
    // Measured from the position before the pause, the pointer's 300 units would give a yaw of
    // -0.3. The gamepad's Y is still down as well and posts no Reset, because its press was
    // already seen during the pause.
    EXPECT_EQ(frame(), Kinds{}) << "the pointer moved while free: no motion on resume";

    device.held.clear();
    frame();
    device.pad = withButton(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode().activity, Activity::Paused) << "the gamepad's Start pauses";
    // Start has to be seen released before it can count as a second press.
    device.pad = padState(0.0f, 0.0f);
    frame();
    device.pad = withButton(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode().activity, Activity::Playing) << "and goes on";
}

TEST_F(InputStep, HelpAndMuteActAtOnceWhilePaused)
{
    device.held = {GLFW_KEY_P};
    frame();
    // P stays down from the frame before and is no new press, so the game stays paused and only
    // the mute acts.
    device.held = {GLFW_KEY_P, GLFW_KEY_M};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode(), (PlayMode{.activity = Activity::Paused, .muted = true}));
    device.held = {GLFW_KEY_F3};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode(), (PlayMode{.activity = Activity::Paused, .help = true, .muted = true}));
    device.held.clear();
    device.pad = withButton(GLFW_GAMEPAD_BUTTON_BACK);
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_FALSE(lastMode().help) << "the gamepad's Back too";
    device.pad.reset();
    // Both keys were let go in the frames between, so both count as new presses. The first message
    // still says paused with the sound back on, the second says playing.
    device.held = {GLFW_KEY_M, GLFW_KEY_P};
    EXPECT_EQ(frame(), (Kinds{MessageType::PlayMode, MessageType::PlayMode})) << "both in one frame";
    EXPECT_EQ(payloadOf<MessageType::PlayMode>(received.at(0)), (PlayMode{.activity = Activity::Paused}))
        << "the mute first";
    EXPECT_EQ(lastMode(), PlayMode{}) << "then the game goes on";
    EXPECT_TRUE(log.str().empty());
}

TEST_F(InputStep, TheFreeCameraIsPartOfWhatTheGameIsDoing)
{
    device.held = {GLFW_KEY_F1};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_TRUE(play.mode().freeCamera);
    // The posted mode and the one play keeps must agree, since subscribers learn of a change only
    // through the message.
    EXPECT_EQ(lastMode(), play.mode());
    device.held.clear();
    frame();
    // X flips the same flag that F1 turned on, so the free camera goes off rather than being
    // counted per device.
    device.pad = withButton(GLFW_GAMEPAD_BUTTON_X);
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_FALSE(play.mode().freeCamera);
    EXPECT_EQ(lastMode(), play.mode());
}

// Tab opens the list over a paused game; there only its keys and the mute act. Escape closes it
// and quits only when pressed again.
TEST_F(InputStep, TabOpensTheCourseListWhoseKeysMoveChooseAndClose)
{
    device.held = {GLFW_KEY_TAB};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode().activity, Activity::ChoosingCourse);
    EXPECT_TRUE(play.isPaused());
    EXPECT_TRUE(play.isCourseListOpen());
    device.held = {GLFW_KEY_DOWN};
    EXPECT_EQ(frame(), Kinds{MessageType::CourseListKey});
    EXPECT_EQ(lastListKey(), CourseListKey::Down);
    // A mode change is posted ahead of the list key, whichever key was pressed first.
    device.held = {GLFW_KEY_UP, GLFW_KEY_M};
    EXPECT_EQ(frame(), (Kinds{MessageType::PlayMode, MessageType::CourseListKey}));
    EXPECT_EQ(lastMode(), (PlayMode{.activity = Activity::ChoosingCourse, .muted = true}));
    EXPECT_EQ(lastListKey(), CourseListKey::Up);
    // P does not end the pause here, and F1 and R leave no line in the log as they do in a plain
    // pause.
    device.held = {GLFW_KEY_R, GLFW_KEY_P, GLFW_KEY_F1, GLFW_KEY_W};
    EXPECT_EQ(frame(), Kinds{}) << "only the list's keys";
    EXPECT_TRUE(log.str().empty()) << "keys the list does not read are not refused";

    device.held = {GLFW_KEY_ESCAPE};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    // Closing the list changes only the activity: the mute set while it was open stays.
    EXPECT_EQ(lastMode(), (PlayMode{.activity = Activity::Playing, .muted = true}));
    EXPECT_FALSE(play.isPaused());
    EXPECT_TRUE(stillRunning);
    // Escape is still held from the frame that closed the list. Acting on the held key instead of
    // the press would end the game at once.
    frame();
    EXPECT_TRUE(stillRunning) << "the Escape that closed the list does not quit while held";
    device.held.clear();
    frame();
    device.held = {GLFW_KEY_ESCAPE};
    frame();
    EXPECT_FALSE(stillRunning) << "pressed again, it quits";
}

TEST_F(InputStep, EnterOrTheGamepadsAFliesTheChosenCourse)
{
    // The first pass chooses with the keyboard, the second with the gamepad. Each ends with
    // everything released and the game playing, so Tab is a new press that opens the list again.
    for (const bool pad : {false, true}) {
        device.held = {GLFW_KEY_TAB};
        frame();
        device.held.clear();
        if (pad)
            device.pad = withButton(GLFW_GAMEPAD_BUTTON_A);
        else
            device.held = {GLFW_KEY_ENTER};
        // Choose arrives before the mode goes back to playing, the reverse of the order for mute
        // and a list key.
        EXPECT_EQ(frame(), (Kinds{MessageType::CourseListKey, MessageType::PlayMode})) << "gamepad " << pad;
        EXPECT_EQ(lastListKey(), CourseListKey::Choose);
        EXPECT_EQ(lastMode().activity, Activity::Playing) << "the chosen course is flown";
        EXPECT_FALSE(play.isCourseListOpen());
        device.held.clear();
        device.pad.reset();
        frame();
    }
}

// Closing the list returns to the state it opened from: a paused game stays paused. Choosing a
// course flies it either way.
TEST_F(InputStep, TheListOpenedInAPauseClosesIntoThePause)
{
    device.held = {GLFW_KEY_P};
    frame();
    device.held = {GLFW_KEY_TAB};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode().activity, Activity::ChoosingCourse);
    device.held.clear();
    // Without a frame that sees Tab released, the next Tab would be a held key and would not close
    // the list.
    frame();
    device.held = {GLFW_KEY_TAB};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode().activity, Activity::Paused) << "back to the pause, not going on";
    EXPECT_TRUE(play.isPaused());
    EXPECT_FALSE(play.isCourseListOpen());
    device.held.clear();
    frame();
    // Opened from the pause a second time, now to leave by choosing: Enter goes to playing where
    // Tab went back to the pause.
    device.held = {GLFW_KEY_TAB};
    frame();
    device.held = {GLFW_KEY_ENTER};
    EXPECT_EQ(frame(), (Kinds{MessageType::CourseListKey, MessageType::PlayMode}));
    EXPECT_EQ(lastListKey(), CourseListKey::Choose);
    EXPECT_EQ(lastMode().activity, Activity::Playing);
    EXPECT_FALSE(play.isPaused());
}

TEST_F(InputStep, EscapeQuitsWhilePaused)
{
    device.held = {GLFW_KEY_P};
    frame();
    device.held = {GLFW_KEY_ESCAPE};
    EXPECT_EQ(frame(), Kinds{});
    EXPECT_FALSE(stillRunning);
}

TEST_F(InputStep, AskedPauseComesWithTheNextTickOnce)
{
    input.requestPause();
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode().activity, Activity::Paused);
    // A request is not a toggle. Made during a pause it neither resumes the game nor waits, or the
    // last frame of this test would pause again after P has resumed it.
    input.requestPause();
    EXPECT_EQ(frame(), Kinds{}) << "already paused";
    device.held = {GLFW_KEY_P};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode().activity, Activity::Playing);
    EXPECT_EQ(frame(), Kinds{}) << "the request was used up";
}

// Space is the default key for lift and becomes the pause key here, so lift moves to E. The
// sensitivity of 2.0 doubles the default turn per unit of cursor motion.
Controls reboundControls()
{
    Controls controls;
    controls.keys.bind(Action::Thrust, GLFW_KEY_UP);
    controls.keys.bind(Action::Reset, GLFW_KEY_F5);
    controls.keys.bind(Action::Pause, GLFW_KEY_SPACE);
    controls.keys.bind(Action::CameraUp, GLFW_KEY_E);
    controls.mouseSensitivity = 2.0;
    controls.invertPitch = true;
    return controls;
}

class ReboundInputStep : public InputStep {
protected:
    ReboundInputStep() : InputStep{reboundControls()} {}
};

TEST_F(ReboundInputStep, TheNewKeysActAndTheOldOnesDoNot)
{
    device.held = {GLFW_KEY_W, GLFW_KEY_R};
    EXPECT_EQ(frame(), Kinds{});
    device.held = {GLFW_KEY_UP, GLFW_KEY_F5};
    ASSERT_EQ(frame(), (Kinds{MessageType::Reset, MessageType::PlayerInput}));
    EXPECT_EQ(lastInput().thrust, 1.0f);
    device.held = {GLFW_KEY_E};
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_EQ(lastInput().lift, 1.0f);
    device.held = {GLFW_KEY_P};
    EXPECT_EQ(frame(), Kinds{});
    // Only the mode change is expected: Space pauses and no longer gives any lift.
    device.held = {GLFW_KEY_SPACE};
    EXPECT_EQ(frame(), Kinds{MessageType::PlayMode});
    EXPECT_EQ(lastMode().activity, Activity::Paused);
}

TEST_F(ReboundInputStep, SensitivityScalesTheCursorAndInversionTurnsPitch)
{
    // Takes the origin as the reference; without this frame the motion below would be swallowed as
    // the first reading.
    frame();
    device.cursor = {10.0, 10.0};
    ASSERT_EQ(frame(), Kinds{MessageType::PlayerInput});
    EXPECT_DOUBLE_EQ(lastInput().yawDelta, -0.02);
    // Ten units down would be a pitch of -0.01 by default; the sensitivity doubles it and the
    // inversion turns its sign.
    EXPECT_DOUBLE_EQ(lastInput().pitchDelta, 0.02);
}

Controls listRebound()
{
    Controls controls;
    controls.keys.bind(Action::ListUp, GLFW_KEY_I);
    controls.keys.bind(Action::ListDown, GLFW_KEY_K);
    controls.keys.bind(Action::ListChoose, GLFW_KEY_SPACE); // also the free camera's up: it flies
    return controls;
}

class ListReboundInputStep : public InputStep {
protected:
    ListReboundInputStep() : InputStep{listRebound()} {}
};

// The list's keys are bindings like the others: the keys bound move and choose, and the defaults
// Up, Down and Enter do nothing.
TEST_F(ListReboundInputStep, TheListsNewKeysActAndTheOldOnesDoNot)
{
    device.held = {GLFW_KEY_TAB};
    frame();
    // The keys all differ and each replaces the one before, so each is a new press without a
    // release frame between them. The list must still be open afterwards for the new keys to act.
    for (const int old : {GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}) {
        device.held = {old};
        EXPECT_EQ(frame(), Kinds{}) << "key " << old;
    }
    device.held = {GLFW_KEY_I};
    EXPECT_EQ(frame(), Kinds{MessageType::CourseListKey});
    EXPECT_EQ(lastListKey(), CourseListKey::Up);
    device.held = {GLFW_KEY_K};
    EXPECT_EQ(frame(), Kinds{MessageType::CourseListKey});
    EXPECT_EQ(lastListKey(), CourseListKey::Down);
    // Space is bound twice, and with the list open it only chooses: no PlayerInput with lift comes
    // along.
    device.held = {GLFW_KEY_SPACE};
    EXPECT_EQ(frame(), (Kinds{MessageType::CourseListKey, MessageType::PlayMode}));
    EXPECT_EQ(lastListKey(), CourseListKey::Choose);
    EXPECT_EQ(lastMode().activity, Activity::Playing);
}

} // namespace
