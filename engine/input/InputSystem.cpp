/*
 * Turns SDL events and injected input into per-frame state that stays constant between two calls
 * of OnFrameBegin. HandleSdlEvent translates an SDL event and, mostly through the Inject
 * functions, puts a RawEvent on queue_; nothing the game reads changes at that point. OnFrameBegin
 * clears the one-frame flags, feeds the queue to Apply in order, then rebuilds the touch list,
 * pointer delta and key tilt. Apply lets a key, button or finger change once a frame and refuses a
 * second change, which then waits for the next frame, so a quick tap is still seen as down and
 * then up.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/GamepadMappingFile.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Files.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

// Scancodes name a key's place on the board, not the letter printed on it, so the result does not
// depend on the keyboard layout. The ranges are mapped by offset, which needs eKey to list A to Z,
// Alpha1 to Alpha9, F1 to F12 and Keypad1 to Keypad9 without gaps and in SDL's order:
// SDL_SCANCODE_C is 2 past A and gives eKey::A + 2. Keys not listed give None, which
// HandleSdlEvent drops.
eKey FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<eKey>(static_cast<int>(eKey::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<eKey>(static_cast<int>(eKey::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<eKey>(static_cast<int>(eKey::F1) + (code - SDL_SCANCODE_F1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<eKey>(static_cast<int>(eKey::Keypad1) + (code - SDL_SCANCODE_KP_1));
    // SDL numbers 0 after 9 in both the digit row and the keypad, so the zeros fall outside the
    // ranges above and need their own cases.
    switch (code) {
    case SDL_SCANCODE_0:
        return eKey::Alpha0;
    case SDL_SCANCODE_KP_0:
        return eKey::Keypad0;
    case SDL_SCANCODE_SPACE:
        return eKey::Space;
    case SDL_SCANCODE_RETURN:
        return eKey::Enter;
    case SDL_SCANCODE_ESCAPE:
        return eKey::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return eKey::Backspace;
    case SDL_SCANCODE_TAB:
        return eKey::Tab;
    case SDL_SCANCODE_DELETE:
        return eKey::Delete;
    case SDL_SCANCODE_INSERT:
        return eKey::Insert;
    case SDL_SCANCODE_HOME:
        return eKey::Home;
    case SDL_SCANCODE_END:
        return eKey::End;
    case SDL_SCANCODE_PAGEUP:
        return eKey::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return eKey::PageDown;
    case SDL_SCANCODE_LEFT:
        return eKey::Left;
    case SDL_SCANCODE_RIGHT:
        return eKey::Right;
    case SDL_SCANCODE_UP:
        return eKey::Up;
    case SDL_SCANCODE_DOWN:
        return eKey::Down;
    case SDL_SCANCODE_LSHIFT:
        return eKey::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return eKey::RightShift;
    case SDL_SCANCODE_LCTRL:
        return eKey::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return eKey::RightCtrl;
    case SDL_SCANCODE_LALT:
        return eKey::LeftAlt;
    case SDL_SCANCODE_RALT:
        return eKey::RightAlt;
    case SDL_SCANCODE_MINUS:
        return eKey::Minus;
    case SDL_SCANCODE_EQUALS:
        return eKey::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
        return eKey::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
        return eKey::RightBracket;
    case SDL_SCANCODE_SEMICOLON:
        return eKey::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
        return eKey::Quote;
    case SDL_SCANCODE_COMMA:
        return eKey::Comma;
    case SDL_SCANCODE_PERIOD:
        return eKey::Period;
    case SDL_SCANCODE_SLASH:
        return eKey::Slash;
    case SDL_SCANCODE_BACKSLASH:
        return eKey::Backslash;
    case SDL_SCANCODE_GRAVE:
        return eKey::Backquote;
    case SDL_SCANCODE_KP_ENTER:
        return eKey::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS:
        return eKey::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
        return eKey::KeypadMinus;
    case SDL_SCANCODE_AC_BACK:
        return eKey::Back;
    default:
        return eKey::None;
    }
}

// SDL counts left, middle, right as 1, 2, 3; here right comes before middle, giving 0, 2, 1. Extra
// buttons give -1, and the caller then queues nothing.
int FromSdlButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Maps by name rather than by casting, so eGamepadButton may be ordered differently from SDL's
// enum. A button with no counterpart gives -1 and is ignored.
int FromSdlPadButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return static_cast<int>(eGamepadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
        return static_cast<int>(eGamepadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
        return static_cast<int>(eGamepadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
        return static_cast<int>(eGamepadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK:
        return static_cast<int>(eGamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return static_cast<int>(eGamepadButton::Guide);
    case SDL_CONTROLLER_BUTTON_START:
        return static_cast<int>(eGamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return static_cast<int>(eGamepadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return static_cast<int>(eGamepadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return static_cast<int>(eGamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return static_cast<int>(eGamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return static_cast<int>(eGamepadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return static_cast<int>(eGamepadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return static_cast<int>(eGamepadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return static_cast<int>(eGamepadButton::DpadRight);
    default:
        return -1;
    }
}

// The same scheme as for buttons: an explicit map, with -1 for an axis the engine does not know.
int FromSdlPadAxis(int axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return static_cast<int>(eGamepadAxis::LeftX);
    case SDL_CONTROLLER_AXIS_LEFTY:
        return static_cast<int>(eGamepadAxis::LeftY);
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return static_cast<int>(eGamepadAxis::RightX);
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return static_cast<int>(eGamepadAxis::RightY);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return static_cast<int>(eGamepadAxis::LeftTrigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return static_cast<int>(eGamepadAxis::RightTrigger);
    default:
        return -1;
    }
}

// Shuts out None and Count as well as values beyond them. The key arrays are indexed straight from
// the enum, so InjectKey and the getters rely on this check.
bool ValidKey(eKey key) {
    return key > eKey::None && key < eKey::Count;
}

// GetTouch returns a reference, so its answer for a bad index must be an object that lives on
// after the call.
const Touch& NoTouch() {
    static const Touch touch{};
    return touch;
}

} // namespace

InputSystem::InputSystem() {
    ApplySdlHints();
}

// A controller handle is owned by its Pad or, until the connection is applied, by the queued
// PadAdd event, so both places are searched. The handles and the sensor are closed before their
// SDL subsystems are shut down.
InputSystem::~InputSystem() {
    for (Pad& pad : pads_)
        if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    for (RawEvent& e : queue_)
        if (e.kind == eRaw::PadAdd && e.device)
            SDL_GameControllerClose(static_cast<SDL_GameController*>(e.device));
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    if (devicesOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Stops SDL from making mouse events out of touches and touches out of mouse events; otherwise one
// tap would count both as a finger and as a pointer click. HandleSdlEvent also skips such
// synthetic events by their device id.
void InputSystem::ApplySdlHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// Calling it again after success does nothing. A missing accelerometer is no failure: the result
// is false only when the SDL subsystems cannot start, and a later call may then try again.
bool InputSystem::OpenDevices() {
    if (devicesOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        Log::Warning("input: no game controllers or sensors: ", SDL_GetError());
        return false;
    }
    // Set before the mappings are loaded, because LoadGamepadMappings looks for pads already
    // plugged in only when this is true.
    devicesOpen_ = true;
    LoadGamepadMappings();
    // Controllers already plugged in arrive as device-added events.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        // Takes the first accelerometer that opens; one that fails to open is passed over and the
        // search goes on.
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accelerometer_ = SDL_SensorOpen(i);
        if (accelerometer_) {
            Log::Info("input: accelerometer ", SDL_SensorGetDeviceName(i));
            break;
        }
    }
    return true;
}

// Returns the number of mappings SDL took from all files together. A file that is absent is
// skipped silently, one that cannot be read or parsed is skipped with a warning, and neither keeps
// the next file from loading.
int InputSystem::LoadGamepadMappings() {
    std::vector<std::filesystem::path> files;
    // SDL keeps the last line for a pad, so the player's file goes last.
    if (Assets::Found()) files.push_back(Assets::Path(MAPPINGS_FILE));
    files.push_back(Paths::DataDir() / MAPPINGS_FILE);
    int added = 0;
    for (const auto& file : files) {
        if (!Files::Readable(file)) continue;
        // The size limit also keeps the length handed to SDL as an int below from overflowing.
        const FileContents contents = Files::Read(file, MAX_MAPPINGS_BYTES);
        if (!contents.ok) {
            Log::Warning("input: cannot read the gamepad mappings in ", file.string(), ": ", contents.error);
            continue;
        }
        // SDL gets the filtered text, never the raw bytes. The refused line numbers count from 1,
        // so the warning matches what a text editor shows.
        const GamepadMappings safe = GamepadMappingFile::Filter(contents.bytes);
        for (const int line : safe.refused)
            Log::Warning("input: line ", line, " of ", file.string(),
                         " is left out: it binds a control to a number no pad has");
        // SDL reads straight from safe.text without copying it first, so safe must live until the
        // call returns. The final 1 tells SDL to free the stream itself, on failure too.
        const int n = SDL_GameControllerAddMappingsFromRW(
            SDL_RWFromConstMem(safe.text.data(), static_cast<int>(safe.text.size())), 1);
        if (n < 0) {
            Log::Warning("input: cannot read the gamepad mappings in ", file.string(), ": ", SDL_GetError());
            continue;
        }
        Log::Info("input: ", n, " gamepad mapping(s) from ", file.string());
        added += n;
    }
    // SDL announces a pad when it is plugged in, not when a line later maps
    // one that already is: those are opened here, as if just plugged in.
    if (added > 0 && devicesOpen_) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            // FindPad knows only pads whose PadAdd has been applied. One still in the queue can be
            // opened a second time here; Apply then closes the surplus handle when it meets the
            // second PadAdd.
            if (!SDL_IsGameController(i) || FindPad(SDL_JoystickGetDeviceInstanceID(i))) continue;
            SDL_Event event{};
            event.type = SDL_CONTROLLERDEVICEADDED;
            // For an added event, which is the device index, not the instance id that the other
            // controller events carry.
            event.cdevice.which = i;
            HandleSdlEvent(event);
        }
    }
    return added;
}

// The size in pixels that pointer and finger positions are scaled to. Zero or negative sizes, as a
// minimised window may report, leave the last good size in place.
void InputSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("input: ignoring a screen size of ", width, "x", height);
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

// SDL gives fingers as fractions of the window with y growing downwards; the result is in pixels
// with y growing upwards. On a 1920x1080 screen, (0.5, 0.25) becomes (960, 810).
Vector2 InputSystem::FromSdlFinger(float x, float y) const {
    return {x * static_cast<float>(screenWidth_), (1.f - y) * static_cast<float>(screenHeight_)};
}

// Scales points to pixels and flips y so that it grows upwards. With a 960x540 window on a
// 1920x1080 drawable the scale is 2, so the mouse at (100, 50) becomes (200, 980). Until a window
// size is known, the scale is 1.
Vector2 InputSystem::FromSdlWindow(int x, int y) const {
    // The mouse comes in window points, which on a high-density screen are
    // fewer than the drawable's pixels.
    const float sx =
        windowWidth_ > 0 ? static_cast<float>(screenWidth_) / static_cast<float>(windowWidth_) : 1.f;
    const float sy =
        windowHeight_ > 0 ? static_cast<float>(screenHeight_) / static_cast<float>(windowHeight_) : 1.f;
    return {static_cast<float>(x) * sx, static_cast<float>(screenHeight_) - static_cast<float>(y) * sy};
}

// Holds the window's size in points, used only to scale the mouse; the size in pixels is set apart
// from it through SetScreenSize.
void InputSystem::SetWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    windowWidth_ = width;
    windowHeight_ = height;
}

// Translates one SDL event into queued raw events. The finger id table and the window size change
// at once; what the game reads waits for OnFrameBegin.
void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is not a new press, so GetKeyDown fires once however long the key is held.
        if (e.key.repeat) return;
        const eKey key = FromScancode(e.key.keysym.scancode);
        if (key != eKey::None) InjectKey(key, e.type == SDL_KEYDOWN);
        return;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        InjectPointerMove(FromSdlWindow(e.motion.x, e.motion.y));
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        const int button = FromSdlButton(e.button.button);
        if (button >= 0)
            InjectPointerButton(button, e.type == SDL_MOUSEBUTTONDOWN, FromSdlWindow(e.button.x, e.button.y));
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // With "natural" scrolling SDL reports the wheel reversed and says so; the factor turns it
        // back, so the same wheel movement gives the same sign on either setting.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        InjectScroll(Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        // SDL's finger ids are large and device-specific; the game sees small
        // ids, the lowest free one for each new finger.
        const SDL_FingerID sdlId = e.tfinger.fingerId;
        auto it = std::find_if(sdlFingers_.begin(), sdlFingers_.end(),
                               [&](const auto& p) { return p.first == sdlId; });
        int id = -1;
        if (it != sdlFingers_.end()) {
            id = it->second;
        } else if (e.type == SDL_FINGERDOWN) {
            // With ids 0, 1 and 2 in use and 1 lifted, the next finger gets 1 again. The old
            // finger's end may still be in the queue then, but Apply keeps the two apart by making
            // the new Began wait a frame.
            id = 0;
            while (std::any_of(sdlFingers_.begin(), sdlFingers_.end(),
                               [&](const auto& p) { return p.second == id; }))
                ++id;
            sdlFingers_.emplace_back(sdlId, id);
        } else {
            return; // a finger that went down before we listened
        }
        const Vector2 position = FromSdlFinger(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERDOWN)
            InjectTouch(id, eTouchPhase::Began, position);
        else if (e.type == SDL_FINGERMOTION)
            InjectTouch(id, eTouchPhase::Moved, position);
        else {
            // The id is freed as soon as the end is queued, not when it is applied. It is looked
            // up again by SDL id because the new-finger path above may have left the iterator
            // invalid.
            InjectTouch(id, eTouchPhase::Ended, position);
            sdlFingers_.erase(std::find_if(sdlFingers_.begin(), sdlFingers_.end(),
                                           [&](const auto& p) { return p.first == sdlId; }));
        }
        return;
    }
    case SDL_TEXTINPUT:
        InjectText(e.text.text);
        return;
    case SDL_CONTROLLERDEVICEADDED: {
        // Opening counts as a reference in SDL, so each successful open here must be matched by
        // one close: below if the pad is known, otherwise by whoever holds the handle later.
        SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
        if (!controller) {
            Log::Warning("input: cannot open game controller ", e.cdevice.which, ": ", SDL_GetError());
            return;
        }
        // The instance id stays with this connection, while the device index shifts as pads come
        // and go; from here on the pad is known by its instance id.
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (FindPad(id)) {
            SDL_GameControllerClose(controller); // already known; SDL counted our open
            return;
        }
        // Built by hand rather than through InjectGamepadConnected, because the event must carry
        // the open handle. Ownership goes with it into the queue and, in Apply, on to the Pad.
        RawEvent raw = Raw(eRaw::PadAdd);
        raw.code = id;
        const char* name = SDL_GameControllerName(controller);
        raw.text = name ? name : "game controller";
        raw.device = controller;
        Queue(std::move(raw));
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        InjectGamepadDisconnected(e.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int button = FromSdlPadButton(e.cbutton.button);
        if (button >= 0)
            InjectGamepadButton(e.cbutton.which, static_cast<eGamepadButton>(button),
                                e.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int axis = FromSdlPadAxis(e.caxis.axis);
        if (axis < 0) return;
        // SDL's range is -32768 to 32767, so full negative comes out a hair beyond -1;
        // GetGamepadAxis limits it when read. Converting to float first also lets the sign flip
        // below handle -32768 without overflow.
        float value = static_cast<float>(e.caxis.value) / 32767.f;
        // SDL's sticks grow downwards; ours grow up like the screen.
        if (axis == static_cast<int>(eGamepadAxis::LeftY) || axis == static_cast<int>(eGamepadAxis::RightY))
            value = -value;
        InjectGamepadAxis(e.caxis.which, static_cast<eGamepadAxis>(axis), value);
        return;
    }
    case SDL_SENSORUPDATE: {
        // Updates from any sensor other than the one OpenDevices chose are ignored.
        if (!accelerometer_ ||
            e.sensor.which != SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(accelerometer_)))
            return;
        // The game is held in landscape: the device's top points to the
        // left of the screen, so the screen's x is the device's -y.
        const float g = SDL_STANDARD_GRAVITY;
        RawEvent raw = Raw(eRaw::Tilt);
        // SDL reports metres per second squared; dividing by standard gravity gives units of g.
        raw.value = Vector3(-e.sensor.data[1] / g, e.sensor.data[0] / g, e.sensor.data[2] / g);
        Queue(std::move(raw));
        return;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
        return;
    default:
        return;
    }
}

// Only queues events, so fingers_ and pads_ do not change while the loops walk them, and the
// releases reach the game as ordinary ups and cancels in the next OnFrameBegin. Fingers already
// ending are left out, since their end has been applied.
void InputSystem::ReleaseEverything() {
    // The releases of what is held now will never come: a pedal must not
    // stay pressed after the player switched away.
    for (int k = 1; k < KEY_COUNT; ++k)
        if (keyHeld_[static_cast<std::size_t>(k)]) InjectKey(static_cast<eKey>(k), false);
    for (int b = 0; b < POINTER_BUTTONS; ++b)
        if (pointerHeld_[static_cast<std::size_t>(b)]) InjectPointerButton(b, false, pointerPosition_);
    for (const FingerState& f : fingers_)
        if (!f.ending) InjectTouch(f.touch.fingerId, eTouchPhase::Cancelled, f.touch.position);
    // Fingers whose down is still queued end after it.
    for (const auto& [sdlId, id] : sdlFingers_)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id = id](const FingerState& f) { return f.touch.fingerId == id; }))
            InjectTouch(id, eTouchPhase::Cancelled, Vector2(0, 0));
    // With the table empty, later motion or lift events of these fingers are unknown to
    // HandleSdlEvent and are dropped, so nothing follows the cancel.
    sdlFingers_.clear();
    for (const Pad& pad : pads_)
        for (int b = 0; b < static_cast<int>(eGamepadButton::Count); ++b)
            if (pad.held[static_cast<std::size_t>(b)])
                InjectGamepadButton(pad.id, static_cast<eGamepadButton>(b), false);
}

// Apply indexes its arrays with the queued code and makes no check of its own, so bad values have
// to be turned away here. The same holds for the pointer button and gamepad functions below.
void InputSystem::InjectKey(eKey key, bool down) {
    if (!ValidKey(key)) return;
    RawEvent e = Raw(eRaw::Key);
    e.code = static_cast<int>(key);
    e.down = down;
    Queue(std::move(e));
}

void InputSystem::InjectPointerMove(const Vector2& position) {
    RawEvent e = Raw(eRaw::PointerMove);
    e.value = Vector3(position, 0);
    Queue(std::move(e));
}

// The move is queued first, so when the press is applied the pointer already stands where the
// click happened, even if no motion event came before it.
void InputSystem::InjectPointerButton(int button, bool down, const Vector2& position) {
    if (button < 0 || button >= POINTER_BUTTONS) return;
    InjectPointerMove(position);
    RawEvent e = Raw(eRaw::PointerButton);
    e.code = button;
    e.down = down;
    Queue(std::move(e));
}

void InputSystem::InjectScroll(const Vector2& delta) {
    RawEvent e = Raw(eRaw::Scroll);
    e.value = Vector3(delta, 0);
    Queue(std::move(e));
}

// Stationary is worked out by OnFrameBegin from the lack of movement. It must not get into the
// queue, because Apply treats any phase other than Began and Moved as the end of the finger.
void InputSystem::InjectTouch(int fingerId, eTouchPhase phase, const Vector2& position) {
    if (phase == eTouchPhase::Stationary) return;
    RawEvent e = Raw(eRaw::Touch);
    e.code = fingerId;
    e.detail = static_cast<int>(phase);
    e.value = Vector3(position, 0);
    Queue(std::move(e));
}

void InputSystem::InjectText(const std::string& utf8) {
    RawEvent e = Raw(eRaw::Text);
    e.text = utf8;
    Queue(std::move(e));
}

void InputSystem::InjectTilt(const Vector3& acceleration) {
    RawEvent e = Raw(eRaw::Tilt);
    e.value = acceleration;
    Queue(std::move(e));
}

// Adds a pad with no SDL controller handed over, which is why the code that closes controllers
// tests for null first.
void InputSystem::InjectGamepadConnected(int id, const std::string& name) {
    RawEvent e = Raw(eRaw::PadAdd);
    e.code = id;
    e.text = name;
    Queue(std::move(e));
}

// An id that matches no pad is harmless: Apply finds nothing to remove and raises no event.
void InputSystem::InjectGamepadDisconnected(int id) {
    RawEvent e = Raw(eRaw::PadRemove);
    e.code = id;
    Queue(std::move(e));
}

void InputSystem::InjectGamepadButton(int id, eGamepadButton button, bool down) {
    if (button < eGamepadButton::A || button >= eGamepadButton::Count) return;
    RawEvent e = Raw(eRaw::PadButton);
    e.code = id;
    e.detail = static_cast<int>(button);
    e.down = down;
    Queue(std::move(e));
}

// Besides unknown axes, NaN and infinity are refused, since the stored value feeds GetGamepadAxis
// and through it Tilt.
void InputSystem::InjectGamepadAxis(int id, eGamepadAxis axis, float value) {
    if (axis < eGamepadAxis::LeftX || axis >= eGamepadAxis::Count || !std::isfinite(value)) return;
    RawEvent e = Raw(eRaw::PadAxis);
    e.code = id;
    e.detail = static_cast<int>(axis);
    e.value = Vector3(value, 0, 0);
    Queue(std::move(e));
}

// Looks up by SDL instance id, as events do; PadAt below takes the game's index. The pointer leads
// into pads_ and goes stale once a pad is added or removed.
InputSystem::Pad* InputSystem::FindPad(int id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return &pad;
    return nullptr;
}

// The index is the pad's place in order of connection, so it is not a lasting name for a pad: with
// three connected, losing pad 0 makes the former pad 1 the new pad 0.
const InputSystem::Pad* InputSystem::PadAt(int index) const {
    if (index < 0 || index >= static_cast<int>(pads_.size())) return nullptr;
    return &pads_[static_cast<std::size_t>(index)];
}

// The event is raised after the pad is erased, so a handler that asks for the pads sees the list
// without it.
void InputSystem::Remove(int padId) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == padId; });
    if (it == pads_.end()) return;
    if (it->controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
    pads_.erase(it);
    OnGamepadDisconnected.Raise(padId);
}

// Returns true when the event is dealt with, which includes being ignored, and false when it must
// wait for a later frame. On false nothing has been changed, so OnFrameBegin can offer the same
// event again.
bool InputSystem::Apply(const RawEvent& e) {
    switch (e.kind) {
    case eRaw::Key: {
        const auto k = static_cast<std::size_t>(e.code);
        if (keyHeld_[k] == e.down)
            return true; // nothing changes (a repeat, or a release we never saw pressed)
        // One change per key and frame. If press and release arrive together, the press is applied
        // now and the release waits, so the game sees held and down in this frame and up in the
        // next.
        if (keyChangedFrame_[k] == frame_) return false;
        keyHeld_[k] = e.down;
        (e.down ? keyDown_ : keyUp_)[k] = true;
        keyChangedFrame_[k] = frame_;
        return true;
    }
    case eRaw::PointerMove:
        pointerPosition_ = Vector2(e.value);
        return true;
    case eRaw::PointerButton: {
        const auto b = static_cast<std::size_t>(e.code);
        if (pointerHeld_[b] == e.down) return true;
        if (pointerChangedFrame_[b] == frame_) return false;
        pointerHeld_[b] = e.down;
        (e.down ? pointerDown_ : pointerUp_)[b] = true;
        pointerChangedFrame_[b] = frame_;
        // A click or a touch asks for the on-screen controls, pad input asks for them to go. The
        // last such event applied in a frame wins, and OnFrameBegin acts on it.
        if (e.down) touchControlsWanted_ = true;
        return true;
    }
    case eRaw::Scroll:
        scrollDelta_ += Vector2(e.value);
        return true;
    case eRaw::Touch: {
        const auto phase = static_cast<eTouchPhase>(e.detail);
        const Vector2 position(e.value);
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const FingerState& f) { return f.touch.fingerId == e.code; });
        if (phase == eTouchPhase::Began) {
            if (it != fingers_.end()) {
                // The finger with this id began or ended in this very frame, so the new one waits;
                // otherwise the game would never see that earlier phase.
                if (it->changedFrame == frame_) return false;
                fingers_.erase(it); // its end was lost; start afresh
            }
            FingerState f;
            f.touch.fingerId = e.code;
            f.touch.position = f.touch.startPosition = position;
            f.touch.phase = eTouchPhase::Began;
            f.changedFrame = frame_;
            fingers_.push_back(f);
            touchControlsWanted_ = true;
            return true;
        }
        if (it == fingers_.end()) return true; // never saw it go down
        // The id has ended this frame but stays listed until the next, so whatever follows for it
        // waits until the old entry is gone.
        if (it->ending) return false;
        if (phase == eTouchPhase::Moved) {
            // Moves within a frame add up: from x = 10 to 14 and then 20 gives 4 + 6 = 10, while
            // position keeps only the last value.
            it->touch.deltaPosition += position - it->touch.position;
            it->touch.position = position;
            // Movement in the frame a finger began is added to its delta but does not set moved,
            // so the finger still reads as Began.
            if (it->touch.phase != eTouchPhase::Began || it->changedFrame != frame_) it->moved = true;
            return true;
        }
        // Ended or cancelled: a finger that began this frame shows Began first.
        if (it->touch.phase == eTouchPhase::Began && it->changedFrame == frame_) return false;
        it->touch.deltaPosition += position - it->touch.position;
        it->touch.position = position;
        it->touch.phase = phase;
        // The entry stays for the rest of this frame so that the game can read Ended or Cancelled;
        // the next OnFrameBegin erases it.
        it->ending = true;
        it->changedFrame = frame_;
        return true;
    }
    case eRaw::Text:
        // The switch is read when the event is applied, not when it was queued, so text still
        // waiting when input is stopped is dropped.
        if (textInputActive_) typedText_ += e.text;
        return true;
    case eRaw::Tilt:
        accel_ = e.value;
        if (!accelerometer_) tiltInjected_ = true;
        return true;
    case eRaw::PadAdd: {
        // Two PadAdd events for one pad can be queued before either is applied. The second brings
        // its own counted open, which is closed here to keep SDL's count right.
        if (FindPad(e.code)) {
            if (e.device) SDL_GameControllerClose(static_cast<SDL_GameController*>(e.device));
            return true;
        }
        Pad pad;
        pad.id = e.code;
        pad.name = e.text;
        pad.controller = e.device;
        pads_.push_back(pad);
        Log::Info("input: game controller connected: ", e.text);
        // Raised once the pad is in pads_, so a handler can query it straight away.
        OnGamepadConnected.Raise(e.code);
        return true;
    }
    case eRaw::PadRemove:
        // Logged before Remove, because the name goes away with the pad.
        if (FindPad(e.code)) Log::Info("input: game controller disconnected: ", FindPad(e.code)->name);
        Remove(e.code);
        return true;
    case eRaw::PadButton: {
        Pad* pad = FindPad(e.code);
        // A button event that had to wait can outlast its pad if the pad is removed meanwhile; it
        // is then dropped.
        if (!pad) return true;
        const auto b = static_cast<std::size_t>(e.detail);
        if (pad->held[b] == e.down) return true;
        if (pad->changedFrame[b] == frame_) return false;
        pad->held[b] = e.down;
        (e.down ? pad->down : pad->up)[b] = true;
        pad->changedFrame[b] = frame_;
        if (e.down) touchControlsWanted_ = false;
        return true;
    }
    case eRaw::PadAxis: {
        if (Pad* pad = FindPad(e.code)) {
            pad->axes[static_cast<std::size_t>(e.detail)] = e.value.x;
            // A stick resting a little off centre, or a trigger that never
            // quite returns, is no one driving with the pad.
            if (std::fabs(e.value.x) > STICK_DEAD_ZONE) touchControlsWanted_ = false;
        }
        return true;
    }
    }
    return true;
}

// Must run once per frame, before the game reads input. The counter goes up first so that the
// change marks of the last frame no longer match and waiting events can be applied; the one-frame
// flags are cleared before the queue sets new ones.
void InputSystem::OnFrameBegin() {
    ++frame_;
    keyDown_.fill(false);
    keyUp_.fill(false);
    pointerDown_.fill(false);
    pointerUp_.fill(false);
    scrollDelta_ = Vector2(0, 0);
    typedText_.clear();
    for (Pad& pad : pads_) {
        pad.down.fill(false);
        pad.up.fill(false);
    }
    // These fingers showed their Ended or Cancelled phase for one frame. Erasing them before the
    // queue is read lets a waiting Began with the same id go through.
    std::erase_if(fingers_, [](const FingerState& f) { return f.ending; });
    for (FingerState& f : fingers_) {
        f.moved = false;
        f.touch.deltaPosition = Vector2(0, 0);
        if (f.touch.phase == eTouchPhase::Began) f.touch.phase = eTouchPhase::Stationary;
    }

    // Apply what arrived, in order. Once one event of a key or finger has
    // to wait, every later event of that same source waits behind it.
    std::deque<RawEvent> later;
    std::vector<std::pair<int, int>> waiting; // (kind, code[, detail]) of the sources that wait
    // Names what an event belongs to, so that only events of the same source wait for each other.
    // Pad id and button are packed into one number: button 3 of pad 2 gives 2 * 64 + 3 = 131,
    // unique while there are at most 64 buttons. Adding and removing a pad count as one source, so
    // they keep their order.
    auto sourceOf = [](const RawEvent& e) {
        const int kind = static_cast<int>(e.kind);
        if (e.kind == eRaw::PadButton) return std::pair<int, int>(kind, e.code * 64 + e.detail);
        if (e.kind == eRaw::PadAdd || e.kind == eRaw::PadRemove)
            return std::pair<int, int>(static_cast<int>(eRaw::PadAdd), e.code);
        return std::pair<int, int>(kind, e.code);
    };
    while (!queue_.empty()) {
        RawEvent e = std::move(queue_.front());
        queue_.pop_front();
        const auto source = sourceOf(e);
        const bool blocked = std::find(waiting.begin(), waiting.end(), source) != waiting.end();
        // A blocked event is not even offered to Apply. Given down, up, down of one key in a
        // frame, the first down is applied and the up is refused; were the second down then tried,
        // it would be swallowed as no change and the key would end up released.
        if (blocked || !Apply(e)) {
            if (!blocked) waiting.push_back(source);
            later.push_back(std::move(e));
        }
    }
    // Waiting events go back in their original order, ahead of whatever arrives before the next
    // frame.
    queue_ = std::move(later);

    // The game reads this copy, not fingers_. Began, Ended and Cancelled were set by Apply and are
    // kept; the other fingers become Moved or Stationary depending on whether a move was applied
    // this frame.
    touches_.clear();
    for (FingerState& f : fingers_) {
        if (!f.ending && f.touch.phase != eTouchPhase::Began)
            f.touch.phase = f.moved ? eTouchPhase::Moved : eTouchPhase::Stationary;
        touches_.push_back(f.touch);
    }

    // Compares the final position with the last frame's, so several moves in one frame give a
    // single total.
    pointerDelta_ = pointerPosition_ - lastPointerPosition_;
    lastPointerPosition_ = pointerPosition_;

    // Empty when neither touch, pointer button nor pad asked for anything this frame; the controls
    // then stay as they are. The event is raised only on a real change.
    if (touchControlsWanted_ && *touchControlsWanted_ != touchControlsShown_) {
        touchControlsShown_ = *touchControlsWanted_;
        Log::Info("input: touch controls ", touchControlsShown_ ? "shown" : "hidden while a gamepad drives");
        OnTouchControlsShown.Raise(touchControlsShown_);
    }
    touchControlsWanted_.reset();

    float dt = 0.f;
    if (Engine* engine = Engine::TryCurrent()) dt = engine->TimeData().unscaledDeltaTime;
    // Both keys held cancel out to 0. keyTilt_ then moves towards the target by at most step: at a
    // rate of 4 per second and 0.1 s a frame, it goes 0, 0.4, 0.8, 1, the last step cut short so
    // that it does not overshoot. Without an engine dt is 0 and the tilt stands still.
    const float target = (GetKey(tiltRightKey) ? 1.f : 0.f) - (GetKey(tiltLeftKey) ? 1.f : 0.f);
    const float step = tiltKeyRate * dt;
    if (std::fabs(target - keyTilt_) <= step)
        keyTilt_ = target;
    else
        keyTilt_ += target > keyTilt_ ? step : -step;
}

bool InputSystem::GetKey(eKey key) const {
    return ValidKey(key) && keyHeld_[static_cast<std::size_t>(key)];
}
bool InputSystem::GetKeyDown(eKey key) const {
    return ValidKey(key) && keyDown_[static_cast<std::size_t>(key)];
}
bool InputSystem::GetKeyUp(eKey key) const {
    return ValidKey(key) && keyUp_[static_cast<std::size_t>(key)];
}
bool InputSystem::AnyKey() const {
    return std::any_of(keyHeld_.begin(), keyHeld_.end(), [](bool b) { return b; });
}
bool InputSystem::AnyKeyDown() const {
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; });
}

bool InputSystem::GetPointerButton(int button) const {
    return button >= 0 && button < POINTER_BUTTONS && pointerHeld_[static_cast<std::size_t>(button)];
}
bool InputSystem::GetPointerButtonDown(int button) const {
    return button >= 0 && button < POINTER_BUTTONS && pointerDown_[static_cast<std::size_t>(button)];
}
bool InputSystem::GetPointerButtonUp(int button) const {
    return button >= 0 && button < POINTER_BUTTONS && pointerUp_[static_cast<std::size_t>(button)];
}

// The reference leads into touches_, which the next OnFrameBegin rebuilds, so copy the Touch to
// keep it longer. A bad index is logged and answered with a default Touch.
const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        Log::Error("input: no touch ", index, " (", TouchCount(), " fingers down)");
        return NoTouch();
    }
    return touches_[static_cast<std::size_t>(index)];
}

// A sensor reading is returned as it is; otherwise the tilt is put together from the tilt keys and
// the left stick, which add up and are then limited to -1 to 1 on each axis.
Vector3 InputSystem::Tilt() const {
    if (HasAccelerometer()) return accel_;
    float x = keyTilt_;
    float y = 0.f;
    if (!pads_.empty()) {
        x += GetGamepadAxis(eGamepadAxis::LeftX);
        y += GetGamepadAxis(eGamepadAxis::LeftY);
    }
    x = std::clamp(x, -1.f, 1.f);
    y = std::clamp(y, -1.f, 1.f);
    // A level phone reads 1 g straight down; keep the vector that long.
    const float z = -std::sqrt(std::max(0.f, 1.f - std::min(1.f, x * x + y * y)));
    return {x, y, z};
}

// The flag is set even without SDL video, so injected text still arrives when there is no window;
// SDL itself is asked only when its video part is running.
void InputSystem::StartTextInput() {
    textInputActive_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputSystem::StopTextInput() {
    textInputActive_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// A pad index with no pad behind it reads as not pressed, so callers need not check the pad count
// first.
bool InputSystem::GetGamepadButton(eGamepadButton button, int pad) const {
    const Pad* p = PadAt(pad);
    return p && button >= eGamepadButton::A && button < eGamepadButton::Count &&
           p->held[static_cast<std::size_t>(button)];
}
bool InputSystem::GetGamepadButtonDown(eGamepadButton button, int pad) const {
    const Pad* p = PadAt(pad);
    return p && button >= eGamepadButton::A && button < eGamepadButton::Count &&
           p->down[static_cast<std::size_t>(button)];
}
bool InputSystem::GetGamepadButtonUp(eGamepadButton button, int pad) const {
    const Pad* p = PadAt(pad);
    return p && button >= eGamepadButton::A && button < eGamepadButton::Count &&
           p->up[static_cast<std::size_t>(button)];
}

// Triggers are only limited to 0 to 1 and get no dead zone; sticks get one, with the rest
// stretched to the full range.
float InputSystem::GetGamepadAxis(eGamepadAxis axis, int pad) const {
    const Pad* p = PadAt(pad);
    if (!p || axis < eGamepadAxis::LeftX || axis >= eGamepadAxis::Count) return 0.f;
    const float raw = p->axes[static_cast<std::size_t>(axis)];
    if (axis == eGamepadAxis::LeftTrigger || axis == eGamepadAxis::RightTrigger)
        return std::clamp(raw, 0.f, 1.f);
    // Rescaled past the dead zone so that a stick just outside it reads small, not 0.15.
    const float magnitude = std::fabs(raw);
    if (magnitude <= STICK_DEAD_ZONE) return 0.f;
    // With a dead zone of 0.15, a raw 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. The limit of 1
    // catches raw values slightly past full deflection, and the sign is put back last.
    const float scaled = std::min(1.f, (magnitude - STICK_DEAD_ZONE) / (1.f - STICK_DEAD_ZONE));
    return raw < 0 ? -scaled : scaled;
}

std::string InputSystem::GamepadName(int pad) const {
    const Pad* p = PadAt(pad);
    return p ? p->name : std::string();
}

} // namespace engine
