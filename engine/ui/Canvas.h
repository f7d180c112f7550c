#pragma once
// The root of a UI tree. It is laid out for a reference resolution and
// scaled to the screen: `matchWidthOrHeight` 0 keeps the reference width
// across the screen, 1 its height, values between mix the two (in log
// space, so 0.5 treats a wider and a taller screen alike). The HUD matches
// height: a control 186 units above the bottom stays at the same fraction
// of the screen's height on any phone, and wider phones get more room in
// the middle. Canvases draw in sortOrder, later ones on top.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

// A graphic to draw, with what its ancestors say about it.
struct UiDrawItem {
    Ref<Graphic> graphic;
    UiDrawContext context;
    bool blocksRaycasts = true;
};

class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 1.f;
    int sortOrder = 0;

    static float ScaleFor(const Vector2& screen, const Vector2& reference, float match);
    // Screen pixels per canvas unit, as of the last layout.
    float ScaleFactor() const { return scale_; }
    // The canvas's size in its own units.
    Vector2 Size() const;

    // Lays the whole tree out for a screen of that many pixels and, when
    // asked, lists its graphics in drawing order (parents before children,
    // siblings in order: later ones draw on top and take fingers first).
    void LayoutFor(int screenWidth, int screenHeight, std::vector<UiDrawItem>* items = nullptr);

    // Enabled canvases on active objects, in sortOrder (stable).
    static std::vector<Canvas*> ActiveCanvases();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scale_ = 1.f;
};

} // namespace engine
