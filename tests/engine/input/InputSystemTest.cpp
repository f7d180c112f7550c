/*
 * Checks how raw input becomes per-frame state: keys, pointer, touches, gamepads, tilt and typed
 * text. A test queues events, either injected directly or passed in as SDL events, then runs an
 * engine frame and reads the result. Nothing queued is visible before that frame, and edges such
 * as down, up, began and ended last for one frame, so the number and place of the Frame calls is
 * part of what is tested. Some reads go through the static Input functions instead of the system,
 * to show that both give the same answers.
 */
#include "engine/input/InputSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::eGamepadAxis;
using engine::eGamepadButton;
using engine::eKey;
using engine::eTouchPhase;
using engine::Vector2;

// Fixes the screen at 1000x500 pixels, which the expected touch and pointer positions are worked
// out from.
class InputTest : public ::testing::Test {
protected:
    InputTest() : input(engine.AddSystem<engine::InputSystem>()) { input.SetScreenSize(1000, 500); }
    void Frame() { engine.Frame(1.f / 60.f); }
    // Looks a finger up by its id, whereas GetTouch takes an index. A finger that is not there is
    // recorded as a failure and the test runs on, with Cancelled as the value returned.
    eTouchPhase PhaseOf(int finger) const {
        for (const auto& t : input.Touches())
            if (t.fingerId == finger) return t.phase;
        ADD_FAILURE() << "finger " << finger << " is not down";
        return eTouchPhase::Cancelled;
    }

    // Must stay above input: the constructor adds the system to this engine, and members are built
    // in the order they are declared.
    engine::Engine engine;
    engine::InputSystem& input;
};

struct KeyFrame {
    bool down, held, up;
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    input.InjectKey(eKey::W, true);
    std::vector<KeyFrame> seen;
    for (int i = 0; i < 3; ++i) {
        // The release goes in before the third frame, so the first two show the press and then the
        // plain hold.
        if (i == 2) input.InjectKey(eKey::W, false);
        Frame();
        seen.push_back({engine::Input::GetKeyDown(eKey::W), engine::Input::GetKey(eKey::W),
                        engine::Input::GetKeyUp(eKey::W)});
    }
    // A fourth frame, read through the system itself, shows that the up is gone again.
    Frame();
    seen.push_back({input.GetKeyDown(eKey::W), input.GetKey(eKey::W), input.GetKeyUp(eKey::W)});
    // One row per frame, as down, held, up. In the frame of the up the key already counts as not
    // held.
    const std::vector<KeyFrame> expected = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    // Stops the test on a mismatch, since the loop below uses the same index in both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].down, expected[i].down) << "frame " << i;
        EXPECT_EQ(seen[i].held, expected[i].held) << "frame " << i;
        EXPECT_EQ(seen[i].up, expected[i].up) << "frame " << i;
    }
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesIsNotLost) {
    // A quick tap of a key: the down shows in one frame, the up in the next.
    input.InjectKey(eKey::Space, true);
    // A second change of the same key within one frame is put off to the next; applied at once it
    // would wipe out the press before anyone could read it.
    input.InjectKey(eKey::Space, false);
    input.InjectKey(eKey::A, true); // another key is not held back by it
    Frame();
    EXPECT_TRUE(input.GetKeyDown(eKey::Space));
    EXPECT_FALSE(input.GetKeyUp(eKey::Space));
    EXPECT_TRUE(input.GetKeyDown(eKey::A));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(eKey::Space));
    // Held ends in the same frame the up shows.
    EXPECT_FALSE(input.GetKey(eKey::Space));
    EXPECT_TRUE(input.GetKey(eKey::A));
}

TEST_F(InputTest, TouchPhasesFollowEachFingerOnItsOwn) {
    input.InjectTouch(0, eTouchPhase::Began, {100, 100});
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(PhaseOf(0), eTouchPhase::Began);

    input.InjectTouch(1, eTouchPhase::Began, {800, 300});
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(PhaseOf(0), eTouchPhase::Stationary);
    EXPECT_EQ(PhaseOf(1), eTouchPhase::Began);

    input.InjectTouch(1, eTouchPhase::Moved, {810, 290});
    // Two moves in one frame give a single Moved touch. Its delta runs from where the last frame
    // left the finger to the latest position: 830 - 800 = 30 and 280 - 300 = -20.
    input.InjectTouch(1, eTouchPhase::Moved, {830, 280});
    Frame();
    EXPECT_EQ(PhaseOf(0), eTouchPhase::Stationary);
    EXPECT_EQ(PhaseOf(1), eTouchPhase::Moved);
    // The argument is a place in the list of touches; here it happens to equal the finger's id.
    const auto& moving = input.GetTouch(1);
    EXPECT_EQ(moving.position, Vector2(830, 280));
    EXPECT_EQ(moving.deltaPosition, Vector2(30, -20)) << "movement of the whole frame";
    EXPECT_EQ(moving.startPosition, Vector2(800, 300));

    input.InjectTouch(0, eTouchPhase::Ended, {100, 100});
    // Ended and Cancelled stay distinct, and both touches remain in the list for this frame so
    // that the game can react; the next frame drops them.
    input.InjectTouch(1, eTouchPhase::Cancelled, {830, 280});
    Frame();
    EXPECT_EQ(PhaseOf(0), eTouchPhase::Ended);
    EXPECT_EQ(PhaseOf(1), eTouchPhase::Cancelled);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, QuickTapShowsBeganThenEnded) {
    input.InjectTouch(3, eTouchPhase::Began, {10, 10});
    // Began and Ended of one finger in the same frame are spread over two frames, as with a key,
    // so a tap is not lost.
    input.InjectTouch(3, eTouchPhase::Ended, {12, 10});
    Frame();
    EXPECT_EQ(PhaseOf(3), eTouchPhase::Began);
    Frame();
    EXPECT_EQ(PhaseOf(3), eTouchPhase::Ended);
    // Index 0 although the finger's id is 3. The position is the one the finger was lifted at, not
    // the one it came down at.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(12, 10));
    Frame();
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

// An index outside the list gives a default touch, finger 0 in phase Began. That looks like a real
// new touch, so callers have to check TouchCount first.
TEST_F(InputTest, OutOfRangeTouchIsHarmless) {
    EXPECT_EQ(input.GetTouch(5).fingerId, 0);
    EXPECT_EQ(input.GetTouch(-1).phase, eTouchPhase::Began);
}

// Builds a finger event as SDL sends it: x and y are fractions of the screen from 0 to 1, with y
// down.
SDL_Event FingerEvent(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Builds a left-button event. x and y are in window points with y down, and which names the mouse,
// or SDL_TOUCH_MOUSEID where SDL made the event up from a finger.
SDL_Event MouseButtonEvent(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST_F(InputTest, EachFingerIsSeenOnceNeverAlsoAsTheMouse) {
    // SDL's made-up mouse for a finger and made-up finger for the mouse are dropped.
    input.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 500, 250));
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 7, 0.5f, 0.5f));
    // The one real finger among the three events. On a screen of 1000x500 it lands at 0.25 * 1000
    // = 250 and, with y turned up, (1 - 0.2) * 500 = 400.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 987654321, 0.25f, 0.2f));
    Frame();
    EXPECT_FALSE(input.GetPointerButton(0));
    ASSERT_EQ(input.TouchCount(), 1);
    // Small ids, and pixels with y up.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(250, 400));

    // A real mouse passes. No window size was set, so points count as pixels and y becomes 500 -
    // 50 = 450.
    input.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 0, 100, 50));
    Frame();
    EXPECT_TRUE(input.GetPointerButtonDown(0));
    EXPECT_EQ(input.PointerPosition(), Vector2(100, 450));
}

TEST_F(InputTest, FingerIdsAreReusedOnceFree) {
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 11, 0.1f, 0.1f));
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 22, 0.2f, 0.2f));
    Frame();
    // The lift needs a frame of its own: id 0 is still taken by the ended touch while that is
    // shown, and is free after it.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 1, 11, 0.1f, 0.1f));
    Frame();
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 33, 0.3f, 0.3f));
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(PhaseOf(1), eTouchPhase::Stationary); // finger 22 kept its id
    EXPECT_EQ(PhaseOf(0), eTouchPhase::Began);      // finger 33 took the free one
}

TEST_F(InputTest, GamepadsComeAndGoWhileRunning) {
    std::vector<int> connected, disconnected;
    input.OnGamepadConnected.Subscribe(this, [&](int id) { connected.push_back(id); });
    input.OnGamepadDisconnected.Subscribe(this, [&](int id) { disconnected.push_back(id); });
    // Connect and press are queued together: the pad must be known by the time its button is
    // handled, in the same frame.
    input.InjectGamepadConnected(42);
    input.InjectGamepadButton(42, eGamepadButton::A, true);
    Frame();
    EXPECT_EQ(input.GamepadCount(), 1);
    EXPECT_EQ(connected, std::vector<int>{42});
    EXPECT_TRUE(input.GetGamepadButtonDown(eGamepadButton::A));
    // The next frame has to show the button as no longer held and as just released.
    input.InjectGamepadButton(42, eGamepadButton::A, false);
    Frame();
    EXPECT_TRUE(engine::Input::GetGamepadButton(eGamepadButton::A) == false &&
                input.GetGamepadButtonUp(eGamepadButton::A));
    input.InjectGamepadDisconnected(42);
    Frame();
    EXPECT_EQ(input.GamepadCount(), 0);
    EXPECT_EQ(disconnected, std::vector<int>{42});
    // With no pad left the getters answer zero, so game code needs no check of its own.
    EXPECT_EQ(input.GetGamepadAxis(eGamepadAxis::LeftX), 0.f) << "a pad that left reads released";
}

TEST_F(InputTest, SticksHaveADeadZoneAndTriggersStayInRange) {
    input.InjectGamepadConnected(1);
    struct Case {
        eGamepadAxis axis;
        float raw, expected;
    };
    // The stick rows fit a dead zone of 0.15 with the rest stretched over the full range: (0.575 -
    // 0.15) / (1 - 0.15) = 0.5. Without the stretch a stick leaving the zone would jump from 0 to
    // 0.15. Triggers have values outside 0 to 1 cut off.
    const Case cases[] = {
        {eGamepadAxis::LeftX, 0.1f, 0.f},        {eGamepadAxis::LeftX, -0.15f, 0.f},
        {eGamepadAxis::LeftX, 1.f, 1.f},         {eGamepadAxis::LeftX, -1.f, -1.f},
        {eGamepadAxis::LeftY, 0.575f, 0.5f},     {eGamepadAxis::RightTrigger, 1.4f, 1.f},
        {eGamepadAxis::LeftTrigger, -0.2f, 0.f},
    };
    for (const Case& c : cases) {
        input.InjectGamepadAxis(1, c.axis, c.raw);
        Frame();
        EXPECT_NEAR(input.GetGamepadAxis(c.axis), c.expected, 1e-5f) << "raw " << c.raw;
    }
}

TEST_F(InputTest, TiltComesFromTheAccelerometerOrItsStandIns) {
    // No accelerometer, no pad: level.
    Frame();
    // Level means no sideways part, not a vector of zero length.
    EXPECT_EQ(input.Tilt().x, 0.f);
    // Keys lean gradually, not at once.
    input.InjectKey(eKey::E, true);
    Frame();
    // One frame of a held key must lie strictly between level and full lean.
    const float first = input.Tilt().x;
    EXPECT_GT(first, 0.f);
    EXPECT_LT(first, 1.f);
    // One second of frames is enough for the lean to reach its end, where x is exactly 1.
    engine.RunFrames(60, 1.f / 60.f);
    EXPECT_FLOAT_EQ(input.Tilt().x, 1.f);
    EXPECT_NEAR(glm::length(input.Tilt()), 1.f, 1e-4f) << "the stand-in reads like gravity";
    input.InjectKey(eKey::E, false);
    // A pad's stick stands in too.
    input.InjectGamepadConnected(5);
    input.InjectGamepadAxis(5, eGamepadAxis::LeftX, -1.f);
    // The stick has to undo the key's lean and go all the way to the other side, from 1 to -1,
    // within the same second.
    engine.RunFrames(60, 1.f / 60.f);
    EXPECT_FLOAT_EQ(input.Tilt().x, -1.f);
    // A real reading wins over both.
    input.InjectTilt({0.25f, 0.f, -0.97f});
    Frame();
    // The stick is still held at -1, yet the reading shows after a single frame and without any
    // easing.
    EXPECT_FLOAT_EQ(engine::Input::Tilt().x, 0.25f);
}

TEST_F(InputTest, TypedTextArrivesOnlyWhileTextEntryIsOn) {
    // Dropped, not kept for later: the string read after StartTextInput is \"Budi\" without this
    // in front.
    input.InjectText("ignored");
    Frame();
    EXPECT_EQ(input.InputString(), "");
    input.StartTextInput();
    input.InjectText("Bu");
    // Pieces that arrive within one frame are joined in the order they came.
    input.InjectText("di");
    Frame();
    EXPECT_EQ(input.InputString(), "Budi");
    Frame();
    EXPECT_EQ(input.InputString(), "") << "text lasts one frame";
}

// Game code may call the static functions with no input system in the engine. Tilt then gives the
// level vector (0, 0, -1) rather than zero, so it still has a direction.
TEST(InputStatics, WithoutAnInputSystemEverythingIsReleased) {
    engine::Engine engine;
    engine.Frame(0.016f);
    EXPECT_FALSE(engine::Input::GetKey(eKey::A));
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_EQ(engine::Input::Tilt(), engine::Vector3(0, 0, -1));
}

TEST(KeyNames, RoundTripEveryKey) {
    // Two keys sharing a name, or a key whose name cannot be read back, would fail here. The loop
    // runs up to Count, so a newly added key is covered without touching this test.
    for (int k = 1; k < static_cast<int>(eKey::Count); ++k) {
        const auto key = static_cast<eKey>(k);
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
    }
    EXPECT_EQ(engine::KeyFromName("space"), eKey::Space);
    // An unknown name gives None and not some real key.
    EXPECT_EQ(engine::KeyFromName("nonsense"), eKey::None);
}

} // namespace

namespace {

// Once the focus is gone the releases may go to another window, so a key held at that moment could
// stay down for good. The test therefore holds one of each kind: a key, the pointer, a finger and
// a pad button.
TEST_F(InputTest, LosingTheFocusLetsGoOfEverything) {
    input.InjectKey(eKey::W, true);
    input.InjectPointerButton(0, true, {10, 10});
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 77, 0.5f, 0.5f));
    input.InjectGamepadConnected(3);
    input.InjectGamepadButton(3, eGamepadButton::RightShoulder, true);
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleSdlEvent(focus);
    // The letting go reads like any release: the ups last this one frame, and the finger shows as
    // Cancelled, not Ended, so it need not be taken for a tap.
    Frame();
    EXPECT_TRUE(input.GetKeyUp(eKey::W));
    EXPECT_TRUE(input.GetPointerButtonUp(0));
    EXPECT_EQ(PhaseOf(0), eTouchPhase::Cancelled);
    EXPECT_TRUE(input.GetGamepadButtonUp(eGamepadButton::RightShoulder));
    Frame();
    EXPECT_FALSE(input.AnyKey());
    EXPECT_EQ(input.TouchCount(), 0);
    // The same finger lifting later is not mistaken for another.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 1, 77, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

} // namespace

namespace {

TEST_F(InputTest, TheMouseIsMeasuredInTheDrawablesPixels) {
    // A window of 500x250 points drawn at 1000x500 pixels.
    input.SetWindowSize(500, 250);
    // The drawable has 1000 / 500 = 2 pixels to a point, so (125, 50) becomes (250, 100), and with
    // y turned up 500 - 100 = 400.
    input.HandleSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 0, 125, 50));
    Frame();
    EXPECT_EQ(input.PointerPosition(), Vector2(250, 400));
    // Fingers are fractions of the screen either way.
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 5, 0.25f, 0.2f));
    Frame();
    EXPECT_EQ(input.GetTouch(0).position, Vector2(250, 400));
}

} // namespace
