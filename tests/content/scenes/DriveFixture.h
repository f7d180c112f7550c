#pragma once
// A drive started as the game starts one: the engine with physics, input,
// UI, animation and (silent) sound, the drive's scenes registered, the save
// store in a fresh folder, and "Essential" loaded with its city on top.
// Offscreen rendering when asked for.

#include "content/scenes/DriveScenes.h"
#include "engine/core/Engine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class GraphicsDevice;
class Renderer;
class SceneObject;
} // namespace engine

namespace drivetest {

class DriveFixture {
public:
    struct Setup {
        bool render = false;
        int width = 640;
        int height = 360;
        content::DriveOptions options;
        std::filesystem::path dataDir; // empty: a fresh one
    };
    explicit DriveFixture(const Setup& setup);
    ~DriveFixture();

    engine::Engine& Engine() { return *engine_; }
    // Adds the renderer from now on (drawing every frame of a long drive
    // on the software renderer would cost more than the drive itself).
    engine::Renderer* StartRendering();
    engine::Renderer* Renderer() { return renderer_; }
    engine::GraphicsDevice* Device() { return device_.get(); }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    void Frames(int count);
    // Frames until `done` holds or `limit` frames ran; false on the limit.
    template <class F> bool RunUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // The bus is placed (its body simulated) and the city is in.
    bool Placed() const;
    engine::SceneObject* Bus() const;

private:
    std::unique_ptr<engine::GraphicsDevice> device_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Renderer* renderer_ = nullptr;
    std::filesystem::path dataDir_;
};

} // namespace drivetest
