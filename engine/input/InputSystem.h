#pragma once
// The devices, read once at the start of every frame: keys (down this
// frame, held, up this frame), the pointer, fingers with phases, tilt,
// game controllers and typed text.
//
// Events (from SDL or injected by tests) queue up between frames and are
// applied at OnFrameBegin, so every component sees the same state for the
// whole frame. A key or finger that goes down and up again between two
// frames is not lost: the down shows this frame and the up the next.
//
// SDL would turn every finger into a fake mouse and the mouse into a fake
// finger; the hints set here switch both off and the events that slip
// through anyway are dropped, so each finger is seen exactly once.

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

class InputSystem : public EngineSystem {
public:
    static constexpr int POINTER_BUTTONS = 3; // 0 left, 1 right, 2 middle
    static constexpr float STICK_DEAD_ZONE = 0.15f;

    InputSystem();
    ~InputSystem() override;

    // Call before SDL_Init (the constructor calls it too, which is enough
    // for hints SDL reads at run time).
    static void ApplySdlHints();
    // Opens the game-controller and sensor subsystems and the accelerometer
    // when the device has one, and loads the gamepad mappings. False,
    // logged, when SDL cannot; input from keys, pointer and fingers works
    // either way.
    bool OpenDevices();

    // SDL maps only the pads it knows. More come from mapping files in
    // SDL's text format, one pad a line: the database the game ships under
    // its asset root, when it ships one, then the player's own file in the
    // data directory, whose lines win. A line that binds a control to a
    // number no pad has is left out, with a warning naming it: SDL itself
    // would crash on some (GamepadMappingFile.h). Returns how many mappings
    // were added.
    // Pads already plugged in that a new line maps arrive as connected.
    static constexpr const char* MAPPINGS_FILE = "gamecontrollerdb.txt";
    // The community database is about 600 KB; a file far beyond it is not one.
    static constexpr std::size_t MAX_MAPPINGS_BYTES = 16 * 1024 * 1024;
    int LoadGamepadMappings();

    // The on-screen pedals, lever and buttons give way while a gamepad
    // drives and come back at the next touch or click. Raised on a change,
    // at the start of a frame, with whether they should show.
    static inline Event<bool> OnTouchControlsShown;
    bool TouchControlsShown() const { return touchControlsShown_; }

    // The main loop hands every SDL event here.
    void HandleSdlEvent(const SDL_Event& event);
    // Lets go of every key, button and finger (done when the window loses
    // the focus, whose releases would never arrive).
    void ReleaseEverything();
    void OnFrameBegin() override;

    // Pixels of the drawable area (the UI system keeps it up to date from
    // what it draws); SDL's finger positions are fractions of it.
    void SetScreenSize(int width, int height);
    // The window's size in the points the mouse is reported in, when it
    // differs from the drawable's pixels (high-density screens).
    void SetWindowSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // ---- Injection, for tests and tools: queued like device events. ----
    // Positions in screen pixels, (0, 0) bottom left.
    void InjectKey(eKey key, bool down);
    void InjectPointerMove(const Vector2& position);
    void InjectPointerButton(int button, bool down, const Vector2& position);
    void InjectScroll(const Vector2& delta);
    // Began, Moved, Ended or Cancelled; Stationary is what a finger is when
    // nothing arrives for it.
    void InjectTouch(int fingerId, eTouchPhase phase, const Vector2& position);
    void InjectText(const std::string& utf8);
    // An accelerometer reading in units of g, as a phone lying flat reads (0, 0, -1).
    void InjectTilt(const Vector3& acceleration);
    void InjectGamepadConnected(int id, const std::string& name = "virtual pad");
    void InjectGamepadDisconnected(int id);
    void InjectGamepadButton(int id, eGamepadButton button, bool down);
    // Raw value before the dead zone: sticks -1..1 (y up), triggers 0..1.
    void InjectGamepadAxis(int id, eGamepadAxis axis, float value);

    // ---- State of the current frame. ----
    bool GetKey(eKey key) const;
    bool GetKeyDown(eKey key) const;
    bool GetKeyUp(eKey key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;

    Vector2 PointerPosition() const { return pointerPosition_; }
    Vector2 PointerDelta() const { return pointerDelta_; }
    bool GetPointerButton(int button) const;
    bool GetPointerButtonDown(int button) const;
    bool GetPointerButtonUp(int button) const;
    Vector2 ScrollDelta() const { return scrollDelta_; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // A default touch, logged, when the index is out of range.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    // Sideways tilt in x (positive: right side down), forward tilt in y,
    // in units of g. From the accelerometer where there is one; otherwise
    // the first gamepad's left stick or the tilt keys stand in.
    Vector3 Tilt() const;
    bool HasAccelerometer() const { return accelerometer_ != nullptr || tiltInjected_; }
    eKey tiltLeftKey = eKey::Q;
    eKey tiltRightKey = eKey::E;
    float tiltKeyRate = 3.f; // how fast the key stand-in leans, per second

    // Text typed this frame (UTF-8), while text entry is on.
    const std::string& InputString() const { return typedText_; }
    void StartTextInput();
    void StopTextInput();
    bool TextInputActive() const { return textInputActive_; }

    // Connected controllers, in the order they came.
    int GamepadCount() const { return static_cast<int>(pads_.size()); }
    bool GetGamepadButton(eGamepadButton button, int pad = 0) const;
    bool GetGamepadButtonDown(eGamepadButton button, int pad = 0) const;
    bool GetGamepadButtonUp(eGamepadButton button, int pad = 0) const;
    float GetGamepadAxis(eGamepadAxis axis, int pad = 0) const;
    std::string GamepadName(int pad = 0) const;
    // With the controller's id (SDL's joystick instance id).
    Event<int> OnGamepadConnected;
    Event<int> OnGamepadDisconnected;

private:
    enum class eRaw {
        Key,
        PointerMove,
        PointerButton,
        Scroll,
        Touch,
        Text,
        Tilt,
        PadAdd,
        PadRemove,
        PadButton,
        PadAxis
    };
    struct RawEvent {
        eRaw kind = eRaw::Key;
        int code = 0;   // key, button, finger id, pad id
        int detail = 0; // touch phase, pad button or axis
        bool down = false;
        Vector3 value{0, 0, 0};
        std::string text;
        void* device = nullptr; // an opened SDL controller
    };
    struct Pad {
        int id = 0;
        std::string name;
        void* controller = nullptr; // SDL_GameController, null when injected
        std::array<bool, static_cast<int>(eGamepadButton::Count)> held{};
        std::array<bool, static_cast<int>(eGamepadButton::Count)> down{};
        std::array<bool, static_cast<int>(eGamepadButton::Count)> up{};
        std::array<float, static_cast<int>(eGamepadAxis::Count)> axes{};
        std::array<std::uint64_t, static_cast<int>(eGamepadButton::Count)> changedFrame{};
    };
    struct FingerState {
        Touch touch;
        bool moved = false;
        bool ending = false;
        std::uint64_t changedFrame = 0;
    };

    static RawEvent Raw(eRaw kind) {
        RawEvent e;
        e.kind = kind;
        return e;
    }
    void Queue(RawEvent event) { queue_.push_back(std::move(event)); }
    // False when the event must wait for the next frame.
    bool Apply(const RawEvent& event);
    void Remove(int padId);
    Pad* FindPad(int id);
    const Pad* PadAt(int index) const;
    Vector2 FromSdlFinger(float x, float y) const;
    Vector2 FromSdlWindow(int x, int y) const;

    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    int windowWidth_ = 0; // 0: the same as the screen
    int windowHeight_ = 0;
    std::uint64_t frame_ = 0;

    std::deque<RawEvent> queue_;
    static constexpr int KEY_COUNT = static_cast<int>(eKey::Count);
    std::array<bool, KEY_COUNT> keyHeld_{};
    std::array<bool, KEY_COUNT> keyDown_{};
    std::array<bool, KEY_COUNT> keyUp_{};
    std::array<std::uint64_t, KEY_COUNT> keyChangedFrame_{};

    Vector2 pointerPosition_{0, 0};
    Vector2 pointerDelta_{0, 0};
    Vector2 lastPointerPosition_{0, 0};
    std::array<bool, POINTER_BUTTONS> pointerHeld_{};
    std::array<bool, POINTER_BUTTONS> pointerDown_{};
    std::array<bool, POINTER_BUTTONS> pointerUp_{};
    std::array<std::uint64_t, POINTER_BUTTONS> pointerChangedFrame_{};
    Vector2 scrollDelta_{0, 0};

    std::vector<FingerState> fingers_;
    std::vector<Touch> touches_;
    std::vector<std::pair<std::int64_t, int>> sdlFingers_; // SDL's finger id -> ours

    void* accelerometer_ = nullptr; // SDL_Sensor
    bool tiltInjected_ = false;
    Vector3 accel_{0, 0, -1};
    float keyTilt_ = 0.f;

    std::string typedText_;
    bool textInputActive_ = false;

    std::vector<Pad> pads_;
    bool devicesOpen_ = false;
    bool touchControlsShown_ = true;
    // What the last device used this frame asks for: a pad hides the touch
    // controls, a finger or a click shows them.
    std::optional<bool> touchControlsWanted_;
};

} // namespace engine
