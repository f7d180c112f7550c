#pragma once
// What the last frame cost the GPU, counted by the renderer.

namespace engine {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;        // every draw call: shadow, sky, scaling and overlay (HUD) ones included
    int triangles = 0;        // triangles submitted, instances and overlays counted
    int instances = 0;        // mesh instances drawn by the cameras
    int visibleRenderers = 0; // renderers inside some camera's view
    int culledRenderers = 0;  // renderers a camera's frustum or mask left out
    int shadowDrawCalls = 0;
    int shadowTriangles = 0;
    int particles = 0;
    int overlayDrawCalls = 0; // the overlays' share of drawCalls
    int overlayTriangles = 0;
};

} // namespace engine
