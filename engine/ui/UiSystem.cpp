/*
 * Turns mouse and touch state into widget events, and canvases into one mesh for the GPU. At frame
 * begin the canvases are laid out before input is routed, because hit tests read the list that
 * layout leaves behind. Each pointer that is down has a record of the widgets it pressed or may
 * drag, and later moves and the release go to those widgets rather than to whatever lies beneath.
 * Drawing comes back in through the overlay registered with the Renderer, and lays out again
 * before it builds the mesh.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

enum : int { PRESS = 0, DRAG = 1, SCROLL = 2 };

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// A widget hidden or disabled since the press hears nothing more from it.
PointerHandler* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->IsActiveAndEnabled() ? AsHandler(c) : nullptr;
}

} // namespace

// Lets the Renderer call back into Draw without UiSystem itself being an OverlayDrawer. It also
// holds the mesh, which BuildMesh clears and refills for each draw.
struct UiSystem::Overlay : OverlayDrawer {
    explicit Overlay(UiSystem& ui) : ui(ui) {}
    void DrawOverlay(int width, int height) override { ui.Draw(width, height); }
    OverlayDraws LastDraws() const override { return {ui.LastStats().drawCalls, ui.LastStats().triangles}; }
    UiSystem& ui;
    // Null until AttachToRenderer succeeds; the destructor compares it with the engine's present
    // Renderer before it calls through it.
    Renderer* renderer = nullptr;
    UiMesh mesh;
};

UiSystem::UiSystem()
    : renderer_(std::make_unique<UiRenderer>()), overlay_(std::make_unique<Overlay>(*this)) {}

UiSystem::~UiSystem() {
    // Only a renderer still in the engine can be told; one torn down first has forgotten us.
    Engine* engine = Engine::TryCurrent();
    if (overlay_->renderer && engine && engine->GetSystem<Renderer>() == overlay_->renderer)
        overlay_->renderer->RemoveOverlay(overlay_.get());
}

// Sizes of zero or less are ignored, so layout and the drag threshold keep the last usable size.
void UiSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

// Grows with the screen height: 720 pixels give 8.64 and 1080 give 12.96, while below 500 the
// floor of 6 applies.
float UiSystem::DragThreshold() const {
    return std::max(6.f, 0.012f * static_cast<float>(height_));
}

// Runs every frame until a Renderer turns up, so the Renderer may join the engine later; after
// that the early return prevents a second registration.
void UiSystem::AttachToRenderer() {
    if (overlay_->renderer) return;
    Engine* engine = Engine::TryCurrent();
    if (Renderer* renderer = engine ? engine->GetSystem<Renderer>() : nullptr) {
        renderer->AddOverlay(overlay_.get());
        overlay_->renderer = renderer;
    }
}

void UiSystem::Layout() {
    canvases_.clear();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        canvas->LayoutFor(width_, height_);
        canvases_.emplace_back(canvas);
    }
}

void UiSystem::OnFrameBegin() {
    AttachToRenderer();
    Layout();
    Route();
}

// Drawing happens in Draw, which the renderer reaches through the overlay.
void UiSystem::OnRender() {}

// Lays out again so that changes made since the frame began are drawn in this frame. Later
// canvases and items are appended last and so end up on top, the reverse of the order in which
// Raycast searches.
void UiSystem::BuildMesh(UiMesh& mesh) {
    Layout();
    mesh.Clear();
    for (const Ref<Canvas>& canvas : canvases_)
        if (canvas)
            for (const UiDrawItem& item : canvas->Items())
                if (Graphic* g = item.graphic.Get()) g->Build(mesh, item.context);
    stats_.batches = static_cast<int>(mesh.batches.size());
    stats_.triangles = static_cast<int>(mesh.TriangleCount());
}

void UiSystem::Draw(int width, int height) {
    // Must come before BuildMesh, whose layout uses this size.
    SetScreenSize(width, height);
    // The drawable size is the truth about the screen; fingers are measured against it too.
    if (Engine* engine = Engine::TryCurrent()) {
        if (InputSystem* input = engine->GetSystem<InputSystem>()) {
            if (input->ScreenWidth() != width || input->ScreenHeight() != height)
                input->SetScreenSize(width, height);
            // In a window the mouse is measured in the window's points.
            if (GraphicsDevice* device = GraphicsDevice::Current(); device && device->NativeWindow()) {
                int w = 0, h = 0;
                SDL_GetWindowSize(static_cast<SDL_Window*>(device->NativeWindow()), &w, &h);
                input->SetWindowSize(w, h);
            }
        }
    }
    BuildMesh(overlay_->mesh);
    stats_.drawCalls = renderer_->Draw(overlay_->mesh, width, height);
}

// Walks the drawing order backwards, so the first hit is the one on top. An item cut away by its
// clip rectangle at this point lets the search go on to what lies beneath.
Graphic* UiSystem::Raycast(const Vector2& screen) const {
    for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
        if (!*canvas) continue;
        const std::vector<UiDrawItem>& items = (*canvas)->Items();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            Graphic* g = it->graphic.Get();
            if (!g || !it->blocksRaycasts || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            if (it->context.clip && !it->context.clip->Contains(screen)) continue;
            if (g->HitTest(screen)) return g;
        }
    }
    return nullptr;
}

// Climbs from the hit graphic to the root and returns the nearest active component that accepts
// this kind of event. Press and drag are looked up separately, so a button inside a scrolling view
// can get the press while the view gets the drag.
Component* UiSystem::FindHandler(Graphic* hit, int kind) const {
    if (!hit) return nullptr;
    for (SceneObject* o = &hit->Owner(); o; o = o->Parent()) {
        for (const auto& owned : o->Components()) {
            Component* c = owned.get();
            if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
            PointerHandler* h = AsHandler(c);
            if (!h) continue;
            if ((kind == PRESS && h->TakesPress()) || (kind == DRAG && h->TakesDrag()) ||
                (kind == SCROLL && h->TakesScroll()))
                return c;
        }
    }
    return nullptr;
}

void UiSystem::SetFocus(Component* widget) {
    Component* old = focus_.Get();
    if (old == widget) return;
    // Stored before the old widget is told, so a handler that asks for the focus already sees the
    // new one.
    focus_ = widget;
    if (PointerHandler* h = AsHandler(old)) h->OnFocusLost();
}

// The delta is measured from p.lastPosition, so callers must update that only after the event is
// built. The cancelled and overPressTarget fields are left for the caller to set.
PointerEventData UiSystem::Event(int id, const Vector2& position, const Pointer& p) const {
    PointerEventData e;
    e.pointerId = id;
    e.position = position;
    e.delta = position - p.lastPosition;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    return e;
}

void UiSystem::Down(int id, const Vector2& position) {
    if (pointers_.count(id)) Up(id, pointers_[id].lastPosition, true); // a lost release
    Graphic* hit = Raycast(position);
    Pointer p;
    p.press = FindHandler(hit, PRESS);
    p.drag = FindHandler(hit, DRAG);
    p.pressPosition = p.lastPosition = position;
    pointers_[id] = p;
    // A press on empty space has a null target, which also differs from the focused widget and
    // clears the focus.
    if (focus_ && focus_.Get() != p.press.Get()) SetFocus(nullptr);
    PointerEventData e = Event(id, position, p);
    if (PointerHandler* h = Live(p.drag)) h->OnPotentialDrag(e);
    if (PointerHandler* h = Live(p.press)) h->OnPointerDown(e);
}

void UiSystem::Move(int id, const Vector2& position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    if (position == p.lastPosition) return;
    // At a height of 720 the threshold is 8.64: a finger moved by (6, 6) has gone 8.49 and still
    // presses, while (7, 6) makes 9.22 and starts the drag.
    if (!p.dragging && p.drag && glm::length(position - p.pressPosition) >= DragThreshold()) {
        p.dragging = true;
        // The drag goes elsewhere: the pressed widget lets go without a click.
        if (p.press.Get() != p.drag.Get()) {
            PointerEventData up = Event(id, position, p);
            up.cancelled = true;
            if (PointerHandler* h = Live(p.press)) h->OnPointerUp(up);
            // Without this, Up would send the widget a second release and perhaps a click.
            p.press.Reset();
        }
        PointerEventData e = Event(id, position, p);
        if (PointerHandler* h = Live(p.drag)) h->OnBeginDrag(e);
        // The move that started the drag is its first step.
        if (PointerHandler* h = Live(p.drag)) h->OnDrag(e);
    } else if (p.dragging) {
        PointerEventData e = Event(id, position, p);
        if (PointerHandler* h = Live(p.drag)) h->OnDrag(e);
    }
    p.lastPosition = position;
}

void UiSystem::Up(int id, const Vector2& position, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Delivers the last stretch of movement first; it may still turn the press into a drag and so
    // drop the click.
    Move(id, position);
    // Copied and erased before the handlers run, so the pointer already counts as released while
    // they do.
    const Pointer p = it->second;
    pointers_.erase(it);
    PointerEventData e = Event(id, position, p);
    e.cancelled = cancelled;
    if (PointerHandler* h = Live(p.press)) {
        e.overPressTarget = !cancelled && FindHandler(Raycast(position), PRESS) == p.press.Get();
        h->OnPointerUp(e);
        // Checked again because OnPointerUp may have hidden or disabled the widget.
        if (e.overPressTarget && Live(p.press)) h->OnPointerClick(e);
    }
    if (p.dragging)
        if (PointerHandler* h = Live(p.drag)) h->OnEndDrag(e);
}

void UiSystem::Scroll(const Vector2& position, const Vector2& delta) {
    Component* target = FindHandler(Raycast(position), SCROLL);
    if (PointerHandler* h = AsHandler(target)) {
        PointerEventData e;
        e.position = position;
        h->OnScroll(e, delta);
    }
}

// Feeds mouse and fingers into the same Down, Move and Up, told apart only by pointer id. Without
// an InputSystem it does nothing.
void UiSystem::Route() {
    Engine* engine = Engine::TryCurrent();
    InputSystem* input = engine ? engine->GetSystem<InputSystem>() : nullptr;
    if (!input) return;
    const int mouse = PointerEventData::MOUSE_ID;
    const Vector2 pointer = input->PointerPosition();
    if (input->GetPointerButtonDown(0))
        Down(mouse, pointer);
    else if (input->GetPointerButton(0))
        Move(mouse, pointer);
    // Not part of the else chain above, so a press and release within one frame both get through.
    if (input->GetPointerButtonUp(0)) Up(mouse, pointer, false);
    if (input->ScrollDelta() != Vector2(0, 0)) Scroll(pointer, input->ScrollDelta());
    for (const Touch& t : input->Touches()) {
        switch (t.phase) {
        case eTouchPhase::Began:
            Down(t.fingerId, t.position);
            break;
        case eTouchPhase::Moved:
            Move(t.fingerId, t.position);
            break;
        case eTouchPhase::Stationary:
            break;
        case eTouchPhase::Ended:
            Up(t.fingerId, t.position, false);
            break;
        case eTouchPhase::Cancelled:
            Up(t.fingerId, t.position, true);
            break;
        }
    }
}

} // namespace engine
