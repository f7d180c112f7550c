// fuzz-libs: lintas_input
// The player's gamepad mapping file (gamecontrollerdb.txt in the data
// directory) as the game reads it: any bytes, with a pad plugged in whose
// make the seed lines map, so that a line that maps it opens it and its
// buttons and sticks are read through whatever the line says. SDL's own
// virtual joystick stands in for the pad. Besides the sanitizers, the
// input system's promises are checked: no more pads than are plugged in,
// sticks inside -1..1 and triggers inside 0..1, whatever a line maps them
// to.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/InputSystem.h"
#include "tests/fuzz/FuzzTarget.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Expect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_GamepadMappings: broken promise: %s\n", promise);
    std::abort();
}

// A data directory of its own for the whole run, gone at exit.
struct ScratchDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lintas-fuzz-pads-" + std::to_string(getpid()));
    ScratchDir() {
        std::filesystem::create_directories(path);
        engine::Paths::SetDataDir(path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The seeds' pad: four axes, sixteen buttons, one hat, of no make SDL maps by itself
// (its GUID is 03000000494c0000544e000000000000 on Linux).
int AttachPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 4;
    desc.nbuttons = 16;
    desc.nhats = 1;
    desc.vendor_id = 0x4c49;
    desc.product_id = 0x4e54;
    desc.name = "Lintas fuzz pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

// The game for the whole run, with the pad plugged in from its start, as a
// player who edits the file while playing: each read maps the pad anew
// (SDL keeps the last line for a pad and remaps an open one), and lines
// for other makes stay with SDL as they would.
struct Session {
    engine::Engine engine;
    engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
    bool open = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0 && AttachPad() >= 0 && input.OpenDevices();
};

void Pump(Session& game) {
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        game.input.HandleSdlEvent(event);
    game.engine.Frame(1.f / 60.f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchDir dir;
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    static_cast<void>(quiet);
    static Session game;
    if (!game.open) return 0;
    {
        std::ofstream out(dir.path / engine::InputSystem::MAPPINGS_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::InputSystem& input = game.input;
    Expect(input.LoadGamepadMappings() >= 0, "a count of mappings is never negative");
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
    for (int frame = 0; frame < 3; ++frame) {
        // Every control pushed as far as it goes, one way and then the other.
        if (stick) {
            for (int axis = 0; axis < 4; ++axis)
                SDL_JoystickSetVirtualAxis(stick, axis,
                                           frame == 1 ? SDL_JOYSTICK_AXIS_MIN : SDL_JOYSTICK_AXIS_MAX);
            for (int button = 0; button < 16; ++button)
                SDL_JoystickSetVirtualButton(stick, button, frame != 2);
            SDL_JoystickSetVirtualHat(stick, 0, frame == 1 ? SDL_HAT_LEFTDOWN : SDL_HAT_RIGHTUP);
        }
        Pump(game);
        Expect(input.GamepadCount() <= 1, "no more pads than are plugged in");
        for (int axis = 0; axis < static_cast<int>(engine::eGamepadAxis::Count); ++axis) {
            const auto which = static_cast<engine::eGamepadAxis>(axis);
            const float value = input.GetGamepadAxis(which);
            const bool trigger =
                which == engine::eGamepadAxis::LeftTrigger || which == engine::eGamepadAxis::RightTrigger;
            Expect(std::isfinite(value) && value <= 1.f && value >= (trigger ? 0.f : -1.f),
                   "sticks read -1..1 and triggers 0..1");
        }
        for (int button = 0; button < static_cast<int>(engine::eGamepadButton::Count); ++button)
            input.GetGamepadButton(static_cast<engine::eGamepadButton>(button));
        static_cast<void>(input.GamepadName());
    }
    return 0;
}
