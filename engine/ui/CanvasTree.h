#pragma once
// A canvas's tree of UI objects as the layout pass walks it, kept from one
// frame to the next: the objects in drawing order with the components the
// pass needs (rectangle, list layout, opacity groups, graphics, clip), so
// no frame looks them up again.
//
// Each frame Update checks the kept tree against the scene (the same
// objects, children and components, still alive, the same active flags)
// and compares what places the rectangles (anchors, pivots, sizes, the
// transforms, list settings, opacity groups and enabled flags) with what
// they were after the last layout. Only a change lays the canvas out again
// and lists its graphics anew; a change of structure walks the scene tree
// afresh first. A layout that itself moved something (a list growing to
// its content) is followed by another the next frame, until the tree holds
// still, as laying out every frame would have settled it.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace engine {

class AnchoredRect;
class Component;
class ListLayout;
class OpacityGroup;
class RectClip;
class SceneObject;

class CanvasTree {
public:
    // Brings the tree of `root` (the canvas's object, its rectangle laid out
    // as the root already) up to date. True when it laid the tree out.
    bool Update(SceneObject& root, float canvasScale);
    // The graphics in drawing order, as of the last layout.
    const std::vector<UiDrawItem>& Items() const { return items_; }
    // The next Update walks the scene tree afresh and lays it out.
    void Invalidate() { nodes_.clear(); }

private:
    struct Node {
        Ref<SceneObject> object;
        SceneObject* raw = nullptr;
        bool active = false;
        AnchoredRect* rect = nullptr; // null: not a UI object, nothing below is walked
        ListLayout* list = nullptr;
        RectClip* clip = nullptr;
        int parent = -1;
        std::uint32_t end = 0; // one past the last node of its subtree
        int childCount = 0;
        std::uint32_t firstComponent = 0, componentCount = 0; // in components_
        std::uint32_t firstGroup = 0, groupCount = 0;         // in groups_
        std::uint32_t firstGraphic = 0, graphicCount = 0;     // in graphics_
    };

    void Rebuild(SceneObject& root);
    void Add(SceneObject& object, int parent);
    bool StillMatches() const;
    bool Matches(std::uint32_t index) const;
    void LayOut();
    void ListItems(float canvasScale);
    // What places the rectangles, flattened; compared frame to frame.
    void TakeSnapshot(std::vector<float>& out) const;

    std::vector<Node> nodes_;
    std::vector<Ref<Component>> components_;
    std::vector<OpacityGroup*> groups_;
    std::vector<Graphic*> graphics_;
    std::vector<UiDrawItem> items_;
    std::vector<float> snapshot_;
    std::vector<float> scratch_;
    bool settling_ = false;
};

} // namespace engine
