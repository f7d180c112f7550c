/*
 * Keeps a flat copy of a canvas's object tree and redoes layout only when the tree or its inputs
 * changed. Update first checks the copy against the scene and rebuilds it on a mismatch, then
 * compares snapshots of the inputs, lays out and lists the graphics. Nodes stand in pre-order,
 * parents before children, and the layout and listing loops rely on that. The raw pointers in the
 * nodes, groups_ and graphics_ may be used only after StillMatches has succeeded or Rebuild has
 * run.
 */
#include "engine/ui/CanvasTree.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectClip.h"

#include <algorithm>

namespace engine {
namespace {

// No `a` means nothing clips yet. Rectangles that don't overlap give size zero, not a negative
// one: x spans 0 to 10 and 20 to 30 give min 20 and, through the outer max, width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const Vector2 mn = glm::max(a->min, b.min);
    const Vector2 mx = glm::max(mn, glm::min(a->Max(), b.Max()));
    return Rect{mn, mx - mn};
}

void Put(std::vector<float>& out, const Vector2& v) {
    out.push_back(v.x);
    out.push_back(v.y);
}
void Put(std::vector<float>& out, const Vector3& v) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
}
void Put(std::vector<float>& out, const Vector4& v) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
    out.push_back(v.w);
}
void Put(std::vector<float>& out, bool b) {
    out.push_back(b ? 1.f : 0.f);
}

} // namespace

void CanvasTree::Rebuild(SceneObject& root) {
    nodes_.clear();
    components_.clear();
    groups_.clear();
    graphics_.clear();
    Add(root, -1);
}

// Records `object` and, when it is an active UI object, its subtree, as the
// layout pass walks it: an inactive object or one without a rectangle ends
// its branch.
void CanvasTree::Add(SceneObject& object, int parent) {
    // Kept as an index because the recursive calls grow nodes_, which can move its elements and
    // would break a reference.
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    Node node;
    node.object = &object;
    node.raw = &object;
    node.parent = parent;
    node.active = object.ActiveInHierarchy();
    if (node.active) {
        node.firstComponent = static_cast<std::uint32_t>(components_.size());
        for (const auto& c : object.Components())
            components_.emplace_back(c.get());
        node.componentCount = static_cast<std::uint32_t>(components_.size()) - node.firstComponent;
        // Components are recorded even when there is no rectangle, so that Matches notices an
        // AnchoredRect added later.
        node.rect = object.GetComponent<AnchoredRect>();
    }
    if (node.rect) {
        node.list = object.GetComponent<ListLayout>();
        node.clip = object.GetComponent<RectClip>();
        node.firstGroup = static_cast<std::uint32_t>(groups_.size());
        for (OpacityGroup* group : object.GetComponents<OpacityGroup>())
            groups_.push_back(group);
        node.groupCount = static_cast<std::uint32_t>(groups_.size()) - node.firstGroup;
        node.firstGraphic = static_cast<std::uint32_t>(graphics_.size());
        for (Graphic* graphic : object.GetComponents<Graphic>())
            graphics_.push_back(graphic);
        node.graphicCount = static_cast<std::uint32_t>(graphics_.size()) - node.firstGraphic;
        node.childCount = object.ChildCount();
    }
    nodes_.push_back(node);
    for (int i = 0; i < node.childCount; ++i)
        Add(*object.Child(i), static_cast<int>(index));
    // The subtree's size is known only once the children are in. A root with children A and B,
    // where A has one child, gets A at 1 with end 3, and B at 3.
    nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

// Checks one node against its live object, no deeper than Add recorded it: an inactive node needs
// only the same object and flag, one without a rectangle also the same components. Children are
// compared by address here, as StillMatches visits their own nodes too.
bool CanvasTree::Matches(std::uint32_t index) const {
    const Node& n = nodes_[index];
    SceneObject* o = n.object.Get();
    if (!o || o != n.raw || o->ActiveInHierarchy() != n.active) return false;
    if (!n.active) return true;
    const auto& components = o->Components();
    if (components.size() != n.componentCount) return false;
    for (std::uint32_t k = 0; k < n.componentCount; ++k)
        if (components_[n.firstComponent + k].Get() != components[k].get()) return false;
    if (!n.rect) return true;
    if (o->ChildCount() != n.childCount) return false;
    std::uint32_t child = index + 1;
    for (int i = 0; i < n.childCount; ++i) {
        if (o->Child(i) != nodes_[child].raw) return false;
        // Jumps over the child's whole subtree to its next sibling.
        child = nodes_[child].end;
    }
    return true;
}

bool CanvasTree::StillMatches() const {
    for (std::uint32_t i = 0; i < nodes_.size(); ++i)
        if (!Matches(i)) return false;
    return true;
}

// Values carry no labels, so two snapshots can be compared only if both come from the same
// recorded tree. Whatever a layout or ListItems reads has to be added here, or a change to it goes
// unnoticed.
void CanvasTree::TakeSnapshot(std::vector<float>& out) const {
    out.clear();
    for (const Node& n : nodes_) {
        if (!n.rect) continue;
        const AnchoredRect& r = *n.rect;
        // The root's rectangle is the screen's, set by the canvas.
        if (n.parent < 0) Put(out, r.Size());
        Put(out, r.anchorMin);
        Put(out, r.anchorMax);
        Put(out, r.pivot);
        Put(out, r.sizeDelta);
        // Turning and scaling (a dial's needle, a pulsing button) place
        // nothing; only a clip's rectangle on screen depends on them.
        Put(out, n.raw->GetTransform().LocalPosition());
        if (n.list) {
            const ListLayout& l = *n.list;
            Put(out, l.Enabled());
            Put(out, l.axis == ListLayout::eAxis::Vertical);
            out.push_back(l.spacing);
            Put(out, l.padding);
            Put(out, l.stretchChildren);
            Put(out, l.fitContent);
        }
        if (n.clip) {
            Put(out, n.clip->Enabled());
            const Rect screen = r.ScreenRect();
            Put(out, screen.min);
            Put(out, screen.size);
        }
        for (std::uint32_t k = 0; k < n.groupCount; ++k) {
            const OpacityGroup& g = *groups_[n.firstGroup + k];
            Put(out, g.Enabled());
            out.push_back(g.alpha);
            Put(out, g.blocksRaycasts);
            Put(out, g.ignoreParentGroups);
        }
        // Only the enabled flag matters here, since it decides whether ListItems lists the
        // graphic.
        for (std::uint32_t k = 0; k < n.graphicCount; ++k)
            Put(out, graphics_[n.firstGraphic + k]->Enabled());
    }
}

// Pre-order means a parent's rectangle is final before its children read it, and a list arranges
// before its children are laid out. The root is skipped because LayoutAsRoot has already placed
// it.
void CanvasTree::LayOut() {
    for (const Node& n : nodes_) {
        if (!n.rect) continue;
        if (n.parent >= 0) n.rect->LayoutSelf(nodes_[static_cast<std::size_t>(n.parent)].rect);
        if (n.list && n.list->Enabled()) n.list->Arrange(*n.rect);
    }
}

void CanvasTree::ListItems(float canvasScale) {
    struct Context {
        UiDrawContext context;
        bool blocks = true;
    };
    // Holds what each node passes on to its children. A parent's index is lower than its child's,
    // so its entry is filled in time.
    std::vector<Context> below(nodes_.size());
    items_.clear();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (!n.rect) continue;
        Context c;
        if (n.parent >= 0)
            c = below[static_cast<std::size_t>(n.parent)];
        else
            c.context.canvasScale = canvasScale;
        for (std::uint32_t k = 0; k < n.groupCount; ++k) {
            const OpacityGroup& group = *groups_[n.firstGroup + k];
            if (!group.Enabled()) continue;
            // Drops the inherited alpha and blocking but keeps the clip. Under a parent at 0.5, a
            // group at 0.5 gives 0.25, or 0.5 with this flag set.
            if (group.ignoreParentGroups) {
                c.context.alpha = 1.f;
                c.blocks = true;
            }
            c.context.alpha *= std::clamp(group.alpha, 0.f, 1.f);
            c.blocks = c.blocks && group.blocksRaycasts;
        }
        for (std::uint32_t k = 0; k < n.graphicCount; ++k) {
            Graphic* graphic = graphics_[n.firstGraphic + k];
            if (graphic->Enabled()) items_.push_back({Ref<Graphic>(graphic), c.context, c.blocks});
        }
        // Set after the node's own graphics were listed, so a clip cuts its descendants and not
        // itself.
        if (n.clip && n.clip->Enabled()) c.context.clip = Intersect(c.context.clip, n.rect->ScreenRect());
        below[i] = c;
    }
}

bool CanvasTree::Update(SceneObject& root, float canvasScale) {
    // The order matters: StillMatches has to run before TakeSnapshot follows the stored raw
    // pointers. An empty tree, at the start or after Invalidate, counts as fresh.
    const bool fresh = nodes_.empty() || nodes_.front().raw != &root || !StillMatches();
    if (fresh) Rebuild(root);
    TakeSnapshot(scratch_);
    // The scale is part of the comparison because each listed item carries it.
    scratch_.push_back(canvasScale);
    if (!fresh && !settling_ && scratch_ == snapshot_) return false;
    LayOut();
    // Taken again after the layout, as the layout itself writes positions; keeping the earlier
    // values would make the next frame see a change.
    TakeSnapshot(snapshot_);
    snapshot_.push_back(canvasScale);
    // The layout moved something it depends on: lay out again next frame.
    settling_ = snapshot_ != scratch_;
    // Comes after LayOut, since clips are taken from the rectangles' new places on screen.
    ListItems(canvasScale);
    return true;
}

} // namespace engine
