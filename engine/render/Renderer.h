#pragma once
// Draws the scene every frame: each enabled camera by depth (frustum and
// layer culling, sun shadows at the quality that has them, opaque meshes
// instanced by mesh and material, then transparent things and particles
// back to front), then the overlays, then tells renderers whether they are
// in view. Particle systems are simulated in the animation phase.

#include "engine/core/EngineSystem.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/RenderStats.h"

#include <memory>

namespace engine {

class Camera;
class GraphicsDevice;

class Renderer : public EngineSystem {
public:
    explicit Renderer(GraphicsDevice& device);
    explicit Renderer(GraphicsDevice* device);
    explicit Renderer(const std::unique_ptr<GraphicsDevice>& device) : Renderer(*device) {}
    ~Renderer() override;

    void OnFrameBegin() override;
    void OnAnimate(float dt) override;
    void OnRender() override;

    // Overlays draw in the order added; removing one that is absent is harmless.
    void AddOverlay(OverlayDrawer* overlay);
    void RemoveOverlay(OverlayDrawer* overlay);

    // Counts of the last rendered frame.
    const RenderStats& Stats() const;
    GraphicsDevice& Device() const;

    // Draws the scene now without overlays (tests, tools); visibility is
    // reported as in a frame.
    void RenderScene();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
