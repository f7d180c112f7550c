#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle, (0, 0) bottom left,
// (1, 1) top right) say which spot of the parent the object hangs on; with
// both anchors at one point the object keeps its size, with them apart it
// stretches. `anchoredPosition` is the pivot's offset from the anchor spot
// and `sizeDelta` what is added to the anchors' span, both in canvas units.
// The pivot (fractions of the object's own rectangle) is the point it is
// placed, rotated and scaled about.
//
// Rotation and scale are the object's transform's (a negative vertical
// scale flips the object). The layout writes the pivot's place into the
// transform's local position; when code moves the transform itself (a
// re-parent that keeps the world position, SetPosition...), the layout
// takes that place over into anchoredPosition, so both ways of moving a
// widget work. Canvas units become screen pixels at the canvas root, so
// world positions of UI objects are screen pixels, (0, 0) bottom left.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// A rectangle in some 2D space: `min` is the bottom-left corner.
struct Rect {
    Vector2 min{0, 0};
    Vector2 size{0, 0};
    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(const Vector2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

class AnchoredRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // The pivot's offset from the anchor spot, canvas units. Setting it
    // moves the transform at once, so a move of the transform that follows
    // is not mistaken for an older one.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);

    // Both anchors at one point.
    void SetAnchor(const Vector2& anchor) { anchorMin = anchorMax = anchor; }
    // Anchors at the parent's corners and no offsets: the same rectangle as the parent.
    void Stretch(float inset = 0.f);
    // Offsets of the bottom-left and top-right corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax);

    Vector3 LocalScale() const;
    void SetLocalScale(const Vector3& scale);
    float LocalRotation() const; // degrees about the screen's normal, counter-clockwise
    void SetLocalRotation(float degrees);

    // The rectangle in its own units, about the pivot (min = -pivot * size).
    // Valid after a layout pass of its canvas (each frame, or Layout()).
    Rect LocalRect() const { return rect_; }
    Vector2 Size() const { return rect_.size; }
    // Lays out this rectangle and its descendants now (against the parent as
    // it was last laid out), for code that needs the result in the same frame.
    void Layout();

    // Screen pixels of a point given in the object's own units.
    Vector2 LocalToScreen(const Vector2& local) const;
    // The object's own units of a screen point; false when the object has
    // no area on screen (scaled to nothing).
    bool ScreenToLocal(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    // The four corners on screen: bottom left, top left, top right, bottom right.
    void ScreenCorners(Vector2 out[4]) const;
    // The bounding box of the corners on screen.
    Rect ScreenRect() const;
    // Where the pivot is, in screen pixels.
    Vector2 ScreenPosition() const;
    void SetScreenPosition(const Vector2& screen);

    // The parent's rectangle, or null at the top of the tree.
    AnchoredRect* ParentRect() const;

    // Used by the layout pass.
    void LayoutSelf(const AnchoredRect* parent);
    void LayoutAsRoot(const Vector2& size, float scale);

private:
    Vector2 AnchorSpot(const Rect& parentRect) const;
    Rect ParentLocalRect() const;
    void Adopt() const;
    void WritePosition(const Rect& parentRect);

    Rect rect_;
    mutable Vector2 anchoredPosition_{0, 0};
    mutable Vector3 writtenPosition_{0, 0, 0};
    mutable bool written_ = false;
};

} // namespace engine
