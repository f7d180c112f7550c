#pragma once
// The world around a drive: the sky with its day and night and weather,
// the lightning, the rain that falls round the bus and the drops on its
// windscreen, the graphics levels' object lists, the frame-rate counter,
// and the bus's head lights coming on by themselves at night and in rain.

namespace engine {
class Light;
class SceneObject;
} // namespace engine

namespace content {

struct WorldOptions {
    float startBlend = 0.f; // 0 day, 0.5 mid-dusk, 1 night
    bool rain = false;      // rain from the start, whatever the quality
    bool showFps = false;
};

class DriveWorld {
public:
    // The day/night durations a drive keeps (seconds): a full cycle of six minutes.
    static constexpr float DAY_DURATION = 60.f;
    static constexpr float NIGHT_DURATION = 60.f;
    static constexpr float TRANSITION_DURATION = 120.f;

    // `sun` is the scene's sun light, `bus` the player's bus.
    static engine::SceneObject* Build(engine::SceneObject& bus, engine::Light& sun,
                                      const WorldOptions& options);
};

} // namespace content
