#pragma once
// The root of a UI tree. It is laid out for a reference resolution and
// scaled to the screen: `matchWidthOrHeight` 0 keeps the reference width
// across the screen, 1 its height, values between mix the two (in log
// space, so 0.5 treats a wider and a taller screen alike). The HUD matches
// height: a control 186 units above the bottom stays at the same fraction
// of the screen's height on any phone, and wider phones get more room in
// the middle. `eScreenMatchMode::Expand` instead scales so that the whole
// reference fits, and gives the extra room to the longer side: a layout
// made for 1280x720 keeps its spacing on a 4:3 tablet (more room above
// and below) and on a 20:9 phone (more room in the middle) alike.
// Canvases draw in sortOrder, later ones on top.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <vector>

namespace engine {

class CanvasTree;

enum class eScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    eScreenMatchMode screenMatchMode = eScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 1.f; // for MatchWidthOrHeight
    int sortOrder = 0;

    static float ScaleFor(const Vector2& screen, const Vector2& reference, float match);
    static float ScaleFor(const Vector2& screen, const Vector2& reference, eScreenMatchMode mode,
                          float match);
    // Screen pixels per canvas unit, as of the last layout.
    float ScaleFactor() const { return scale_; }
    // The canvas's size in its own units.
    Vector2 Size() const;

    // Brings the tree's layout up to date for a screen of that many pixels
    // (laying it out again only when something that places it changed, see
    // CanvasTree) and, when asked, appends its graphics in drawing order
    // (parents before children, siblings in order: later ones draw on top
    // and take fingers first).
    void LayoutFor(int screenWidth, int screenHeight, std::vector<UiDrawItem>* items = nullptr);
    // Its graphics in drawing order, as of the last LayoutFor.
    const std::vector<UiDrawItem>& Items() const;
    // How many times LayoutFor found something to lay out.
    int LayoutCount() const { return layouts_; }

    // Enabled canvases on active objects, in sortOrder (stable).
    static std::vector<Canvas*> ActiveCanvases();

    Canvas();
    ~Canvas() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scale_ = 1.f;
    int layouts_ = 0;
    std::unique_ptr<CanvasTree> tree_;
};

} // namespace engine
