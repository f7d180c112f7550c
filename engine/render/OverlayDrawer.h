#pragma once
// Something drawn over the finished 3D frame, such as the HUD.
//
// When DrawOverlay runs, the frame's framebuffer is bound with a viewport of
// (0, 0, width, height); depth test, face culling and scissor are off;
// blending is on with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA); texture unit 0 is
// active; no program and no vertex array are bound. An overlay may change
// any state while it draws; it must leave the frame's framebuffer bound
// (rebind it if it drew elsewhere) and unbind its vertex array. The renderer
// sets the state above again before each overlay.

namespace engine {

// What an overlay sent to the GPU in its last DrawOverlay.
struct OverlayDraws {
    int drawCalls = 0;
    int triangles = 0;
};

class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    virtual void DrawOverlay(int width, int height) = 0;
    // Counted into the frame's RenderStats; an overlay that keeps no count reports none.
    virtual OverlayDraws LastDraws() const { return {}; }
};

} // namespace engine
