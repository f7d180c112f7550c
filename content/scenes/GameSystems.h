#pragma once
// The engine systems every run of the game needs, added in one place and
// in the order the frame needs them (docs/frame.md): input first, so that
// everything after it reads this frame's keys and fingers; physics; sound,
// with the bank of sound items; animation; rendering when there is a
// device; the UI last, so that it routes fingers on the screen size the
// renderer has just taken and draws inside the renderer's overlay; the
// network's replies complete at the start of a frame, wherever it sits. The
// executable, the drive's tests and the benchmarks all start here; a unit
// test that needs only physics adds only physics.

#include "engine/audio/AudioSystem.h"

namespace engine {
class Engine;
class GraphicsDevice;
} // namespace engine

namespace content {

struct GameSystemsConfig {
    // None: logic, physics and sound only (headless runs, most tests). A
    // renderer can still be added later by hand, for a test that starts
    // taking pictures part-way.
    engine::GraphicsDevice* device = nullptr;
    // Game controllers and the accelerometer of a player at a screen; a
    // headless run has none to open.
    bool openInputDevices = false;
    engine::AudioConfig audio;
    bool mute = false;
    // Requests to the game's services (the cloud save); off for a run that
    // must not reach out, which then fails each request at once.
    bool network = true;
};

class GameSystems {
public:
    static void Add(engine::Engine& engine, const GameSystemsConfig& config);
};

} // namespace content
