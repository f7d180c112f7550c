#pragma once
// Lays out and draws every canvas, and routes fingers and the mouse to
// widgets. Add it to the engine after the InputSystem: at the start of each
// frame it reads the fingers that InputSystem has just collected.
//
// Routing: each finger (and the mouse, as pointer -1) is taken by the
// topmost raycast target under it (later canvases, then later siblings,
// are on top); from there upwards the first widget that takes presses gets
// down and up, the first that takes drags gets the drag once the finger
// moved past dragThreshold. Fingers are independent: a pedal held by one
// stays held while another taps a button or drags the view. A release away
// from the pressed widget does not click it. A widget that is not
// interactable still covers what lies beneath it.
//
// With a Renderer in the engine it draws after the 3D scene through the
// renderer's overlay hook.

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Graphic;
class PointerHandler;
class UiMesh;
class UiRenderer;
struct PointerEventData;

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Until the renderer reports the drawable size, this is the screen.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    void OnFrameBegin() override;
    void OnRender() override;

    // Lays every canvas out now and lists what it draws.
    void Layout();
    // The frame's triangles, as Draw would send them.
    void BuildMesh(UiMesh& mesh);
    // Lays out, builds and draws into the current GL ES 3 framebuffer.
    void Draw(int width, int height);

    // The topmost raycast target at a screen point, as of the last layout.
    Graphic* Raycast(const Vector2& screen) const;
    // Pixels a finger must move before a press becomes a drag.
    float DragThreshold() const;

    // The widget that has the keyboard (a text input); a press anywhere
    // else takes it away.
    void SetFocus(Component* widget);
    Component* Focused() const { return focus_.Get(); }

    struct Stats {
        int batches = 0;
        int triangles = 0;
        int drawCalls = 0; // of the last Draw: batches that drew (clipped-away ones do not)
    };
    Stats LastStats() const { return stats_; }

private:
    struct Pointer {
        Ref<Component> press;
        Ref<Component> drag;
        Vector2 pressPosition{0, 0};
        Vector2 lastPosition{0, 0};
        bool dragging = false;
    };

    void Route();
    void Down(int id, const Vector2& position);
    void Move(int id, const Vector2& position);
    void Up(int id, const Vector2& position, bool cancelled);
    void Scroll(const Vector2& position, const Vector2& delta);
    Component* FindHandler(Graphic* hit, int kind) const;
    PointerEventData Event(int id, const Vector2& position, const Pointer& p) const;
    void AttachToRenderer();

    int width_ = 1280;
    int height_ = 720;
    // The canvases of the last layout, in drawing order; each keeps its graphics.
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
    Ref<Component> focus_;
    Stats stats_;
    std::unique_ptr<UiRenderer> renderer_;
    struct Overlay;
    std::unique_ptr<Overlay> overlay_;
};

} // namespace engine
