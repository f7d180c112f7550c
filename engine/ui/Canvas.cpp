/*
 * Scales a UI tree to the screen and hands out its graphics. LayoutFor picks the scale, sizes the
 * root rectangle to the screen in canvas units, then lets the CanvasTree do the rest. Enabled
 * canvases put themselves in a shared registry, from which ActiveCanvases builds its sorted list.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/CanvasTree.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

} // namespace

float Canvas::ScaleFor(const Vector2& screen, const Vector2& reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    match = std::clamp(match, 0.f, 1.f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::ScaleFor(const Vector2& screen, const Vector2& reference, eScreenMatchMode mode, float match) {
    // The smaller ratio lets the whole reference fit: 2400x1080 against 1280x720 gives min(1.875,
    // 1.5) = 1.5, a canvas of 1600x720.
    if (mode == eScreenMatchMode::Expand)
        return std::min(ScaleFor(screen, reference, 0.f), ScaleFor(screen, reference, 1.f));
    return ScaleFor(screen, reference, match);
}

Vector2 Canvas::Size() const {
    const AnchoredRect* rect = Owner().GetComponent<AnchoredRect>();
    return rect ? rect->Size() : referenceResolution;
}

// Constructor and destructor are defined here because the header only declares CanvasTree, and
// unique_ptr needs the full type to delete it.
Canvas::Canvas() : tree_(std::make_unique<CanvasTree>()) {}
Canvas::~Canvas() = default;

void Canvas::LayoutFor(int screenWidth, int screenHeight, std::vector<UiDrawItem>* items) {
    AnchoredRect* rect = Owner().GetComponent<AnchoredRect>();
    if (!rect) {
        tree_->Invalidate();
        return;
    }
    const Vector2 screen(static_cast<float>(std::max(1, screenWidth)),
                         static_cast<float>(std::max(1, screenHeight)));
    scale_ = ScaleFor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
    // Has to precede Update, which reads the root's size to notice a changed screen.
    rect->LayoutAsRoot(screen / scale_, scale_);
    if (tree_->Update(Owner(), scale_)) ++layouts_;
    if (items) items->insert(items->end(), tree_->Items().begin(), tree_->Items().end());
}

const std::vector<UiDrawItem>& Canvas::Items() const {
    return tree_->Items();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    auto& registry = Registry();
    // Dead references go first, as the loop below dereferences each one.
    std::erase_if(registry, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : registry)
        if (c->IsActiveAndEnabled()) out.push_back(c.Get());
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void Canvas::OnCreate() {
    if (!Owner().GetComponent<AnchoredRect>()) Owner().AddComponent<AnchoredRect>();
}

void Canvas::OnEnable() {
    auto& registry = Registry();
    // A second entry would make ActiveCanvases return this canvas twice.
    if (std::find(registry.begin(), registry.end(), Ref<Canvas>(this)) == registry.end())
        registry.emplace_back(this);
}

void Canvas::OnDisable() {
    auto& registry = Registry();
    std::erase_if(registry, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

} // namespace engine
