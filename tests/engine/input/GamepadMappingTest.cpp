// A pad SDL does not know works once a line for it is in the player's
// mapping file, with SDL's virtual joystick standing in for the pad: a
// plain joystick, which SDL maps to nothing by itself.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Assets.h"
#include "tests/testkit/TestOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::eGamepadAxis;
using engine::eGamepadButton;

// Gives each test an empty data directory for the player's mapping file, an empty asset directory
// for the shipped one, and at most one virtual pad. The engine and input system are built with the
// fixture, before SetUp runs, so the mapping files are looked for only when a test calls
// OpenDevices or LoadGamepadMappings.
class GamepadMapping : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = testkit::FreshDir("gamepad-mapping");
        engine::Paths::SetDataDir(dataDir_);
        assetDir_ = testkit::FreshDir("gamepad-mapping-assets");
        fs::create_directories(assetDir_ / "maps");
        engine::Assets::SetRoot(assetDir_);
        // Virtual pads need SDL's joystick subsystem; without it the test is skipped, not failed.
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        // -1 means no pad is attached, as after a skipped SetUp or a failed Attach.
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        // The asset root is set for the whole process, not per engine, so it must not go on
        // pointing at this test's directory.
        engine::Assets::SetRoot({});
    }
    // A plain joystick with four buttons and four axes, of a make SDL has no mapping for.
    std::string Attach() {
        // The braces zero every field not set below. SDL refuses a description whose version does
        // not match.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 4;
        desc.nbuttons = 4;
        desc.vendor_id = 0x4c49; // no maker SDL knows
        desc.product_id = 0x4e54;
        desc.name = "Lintas test pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        // An empty string tells the caller that attaching failed; the tests assert on it and print
        // SDL's error.
        if (device_ < 0) return {};
        // A GUID is written as 32 hex digits and a terminator, so 64 bytes leave room.
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_), guid, sizeof guid);
        return guid;
    }
    SDL_Joystick* Joystick() const {
        // SDL finds a joystick by instance id only while it is open, so call this after the input
        // system has taken the pad up; before that it gives null.
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    }
    void Pump() {
        // The order matters: the update turns the virtual pad's state into events, the loop hands
        // those to the input system, and the frame then makes them readable. State set on the pad
        // is not seen by the getters until this has run.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input.HandleSdlEvent(e);
        engine.Frame(1.f / 60.f);
    }
    static void WriteLine(const fs::path& file, const std::string& line) {
        // Binary mode keeps the line ends as written. The stream is a temporary, so the file is
        // flushed and closed by the end of the statement and can be loaded right away.
        std::ofstream(file, std::ios::binary) << "# a comment, as the community files have\n" << line << "\n";
    }

    fs::path dataDir_, assetDir_;
    int device_ = -1;
    // Must stay above input, whose initializer adds the system to this engine.
    engine::Engine engine;
    engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
};

TEST_F(GamepadMapping, AnUnknownPadWorksOnceThePlayersFileMapsIt) {
    const std::string guid = Attach();
    ASSERT_FALSE(guid.empty()) << SDL_GetError();
    ASSERT_TRUE(input.OpenDevices());
    Pump();
    // The pad is seen as a plain joystick at this point, so a count of 1 later can only come from
    // the mapping line.
    ASSERT_FALSE(SDL_IsGameController(device_)) << "SDL maps this make by itself; the test proves nothing";
    EXPECT_EQ(input.GamepadCount(), 0);

    WriteLine(dataDir_ / engine::InputSystem::MAPPINGS_FILE,
              guid +
                  ",Lintas test pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,righttrigger:a3,platform:Linux,");
    engine::LogCapture log;
    // One mapping was added: the comment line at the top of the file does not count.
    EXPECT_EQ(input.LoadGamepadMappings(), 1);
    EXPECT_TRUE(log.Contains("1 gamepad mapping(s) from " + (dataDir_ / "gamecontrollerdb.txt").string()));
    Pump();
    ASSERT_EQ(input.GamepadCount(), 1) << "the pad already plugged in arrives once it is mapped";
    EXPECT_EQ(input.GamepadName(), "Lintas test pad");

    // Raw button 0, axis 3 and axis 0 are what the line binds to A, the right trigger and the left
    // stick's x. The axis values are the two ends of SDL's 16-bit range, which must read as 1 and
    // -1.
    SDL_JoystickSetVirtualButton(Joystick(), 0, 1);
    SDL_JoystickSetVirtualAxis(Joystick(), 3, 32767);
    SDL_JoystickSetVirtualAxis(Joystick(), 0, -32768);
    Pump();
    EXPECT_TRUE(input.GetGamepadButtonDown(eGamepadButton::A));
    EXPECT_NEAR(input.GetGamepadAxis(eGamepadAxis::RightTrigger), 1.f, 1e-3f);
    EXPECT_NEAR(input.GetGamepadAxis(eGamepadAxis::LeftX), -1.f, 1e-3f);
    EXPECT_FALSE(input.TouchControlsShown()) << "driving with the pad hides the on-screen controls";
}

TEST_F(GamepadMapping, ThePlayersLineWinsOverTheShippedOne) {
    const std::string guid = Attach();
    ASSERT_FALSE(guid.empty()) << SDL_GetError();
    // The first pad was attached only to learn its GUID. It goes before the devices are opened,
    // and the same make attached again afterwards has the same GUID, so it arrives with both files
    // already read by OpenDevices.
    SDL_JoystickDetachVirtual(device_);
    // Keeps TearDown from detaching an index that is no longer this pad's, should an assertion end
    // the test before the next Attach.
    device_ = -1;
    // The game's database says A is the first button; the player's pad has it second.
    WriteLine(assetDir_ / engine::InputSystem::MAPPINGS_FILE,
              guid + ",Shipped name,a:b0,b:b1,platform:Linux,");
    WriteLine(dataDir_ / engine::InputSystem::MAPPINGS_FILE,
              guid + ",Player's name,a:b1,b:b0,platform:Linux,");
    ASSERT_TRUE(input.OpenDevices());
    ASSERT_FALSE(Attach().empty());
    Pump();
    ASSERT_EQ(input.GamepadCount(), 1);
    EXPECT_EQ(input.GamepadName(), "Player's name");
    // The second button tells the two files apart: it is A by the player's line and B by the
    // shipped one.
    SDL_JoystickSetVirtualButton(Joystick(), 1, 1);
    Pump();
    EXPECT_TRUE(input.GetGamepadButton(eGamepadButton::A));
    EXPECT_FALSE(input.GetGamepadButton(eGamepadButton::B));
}

TEST_F(GamepadMapping, ALineSdlWouldCrashOnIsLeftOutAndTheGoodLinesWork) {
    const std::string guid = Attach();
    ASSERT_FALSE(guid.empty()) << SDL_GetError();
    ASSERT_TRUE(input.OpenDevices());
    // SDL keeps the last line for a pad: the bad line would win, and wraps
    // its axis round to a negative index it then writes to.
    std::ofstream(dataDir_ / engine::InputSystem::MAPPINGS_FILE, std::ios::binary)
        << guid << ",Lintas test pad,a:b1,b:b0,platform:Linux,\n"
        << guid << ",Lintas test pad,a:b0,righttrigger:a3294967296,platform:Linux,\n";
    engine::LogCapture log;
    // The devices were opened before the file was written, so it has to be loaded by hand.
    input.LoadGamepadMappings();
    EXPECT_TRUE(log.Contains("line 2 of " + (dataDir_ / "gamecontrollerdb.txt").string() + " is left out"));
    Pump();
    ASSERT_EQ(input.GamepadCount(), 1);
    SDL_JoystickSetVirtualButton(Joystick(), 1, 1);
    // Axis 3 is pushed although the good line binds no trigger: it must read 0, which shows that
    // nothing of the bad line got through.
    SDL_JoystickSetVirtualAxis(Joystick(), 3, 32767);
    Pump();
    EXPECT_TRUE(input.GetGamepadButton(eGamepadButton::A)) << "the good line maps the pad";
    EXPECT_EQ(input.GetGamepadAxis(eGamepadAxis::RightTrigger), 0.f);
}

TEST_F(GamepadMapping, AFileOfNonsenseAddsNothingAndTheGameGoesOn) {
    // Three ways to be wrong: text without a comma, commas with nothing between them, and one very
    // long line.
    std::ofstream(dataDir_ / engine::InputSystem::MAPPINGS_FILE, std::ios::binary)
        << "not a mapping\n,,,\n"
        << std::string(3000, 'x') << "\n";
    ASSERT_TRUE(input.OpenDevices());
    EXPECT_EQ(input.LoadGamepadMappings(), 0);
    Pump();
    EXPECT_EQ(input.GamepadCount(), 0);
}

// Works by injected input alone, so it needs neither SDL devices nor the fixture.
TEST(TouchControls, APadHidesThemAndATouchOrAClickBringsThemBack) {
    engine::Engine engine;
    auto& input = engine.AddSystem<engine::InputSystem>();
    std::vector<bool> heard;
    // Only its address is used, as the key to unsubscribe by.
    const int owner = 0;
    engine::InputSystem::OnTouchControlsShown.Subscribe(&owner, [&](bool shown) { heard.push_back(shown); });
    auto frame = [&] { engine.Frame(1.f / 60.f); };

    input.InjectGamepadConnected(1);
    frame();
    input.InjectGamepadAxis(1, eGamepadAxis::LeftX, 0.1f); // inside the dead zone
    frame();
    EXPECT_TRUE(input.TouchControlsShown());
    // Well past the dead zone, so this counts as using the pad; the 0.1 before it did not.
    input.InjectGamepadAxis(1, eGamepadAxis::LeftX, -0.6f);
    frame();
    EXPECT_FALSE(input.TouchControlsShown());
    input.InjectGamepadButton(1, eGamepadButton::B, true);
    frame();
    // B is still held here. The click brings the controls back all the same: a button that merely
    // stays down is no new use of the pad.
    input.InjectPointerButton(0, true, {10, 10});
    frame();
    EXPECT_TRUE(input.TouchControlsShown());
    input.InjectPointerButton(0, false, {10, 10});
    input.InjectGamepadButton(1, eGamepadButton::B, false); // a release is no one taking the pad up
    frame();
    EXPECT_TRUE(input.TouchControlsShown());
    // In one frame the last device used has the say.
    input.InjectTouch(3, engine::eTouchPhase::Began, {5, 5});
    // The button is injected after the touch, so the pad wins this frame.
    input.InjectGamepadButton(1, eGamepadButton::X, true);
    frame();
    EXPECT_FALSE(input.TouchControlsShown());
    input.InjectTouch(3, engine::eTouchPhase::Ended, {5, 5});
    // The new finger brings the controls back, and the pad's X is still held meanwhile.
    input.InjectTouch(4, engine::eTouchPhase::Began, {5, 5});
    frame();
    EXPECT_TRUE(input.TouchControlsShown());
    // The controls start out shown, so the first change heard is false, from the stick; then come
    // the click, X and the fourth finger. The frames that changed nothing added no entry.
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false, true})) << "raised on changes only";
    // The event is static and outlives this test, while the handler writes to a local vector; it
    // must be gone before that vector is.
    engine::InputSystem::OnTouchControlsShown.Unsubscribe(&owner);
}

} // namespace
