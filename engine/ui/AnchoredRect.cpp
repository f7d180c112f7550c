/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition_ into a rectangle in the object's own units
 * and a local position for its transform, and maps points between those units and the screen.
 * Layout has to run parents first, since LayoutSelf reads the parent's rect_. The transform and
 * anchoredPosition_ both hold the object's place; writtenPosition_ remembers what was last
 * written, so that Adopt can tell when the transform was moved from outside.
 */
#include "engine/ui/AnchoredRect.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnchoredRect* AnchoredRect::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<AnchoredRect>() : nullptr;
}

// Only the direct parent counts: with none, or one without an AnchoredRect, the empty rectangle
// puts the anchor spot at (0, 0).
Rect AnchoredRect::ParentLocalRect() const {
    const AnchoredRect* parent = ParentRect();
    return parent ? parent->rect_ : Rect{};
}

// With the anchors apart, the pivot picks the point between them. A parent with min (-100, -50)
// and size (200, 100) and both anchors at (1, 1) give (100, 50).
Vector2 AnchoredRect::AnchorSpot(const Rect& p) const {
    return p.min + (anchorMin + (anchorMax - anchorMin) * pivot) * p.size;
}

void AnchoredRect::Adopt() const {
    // Someone moved the transform since the layout last wrote it: its place wins.
    if (!written_) return;
    const Vector3 local = GetTransform().LocalPosition();
    if (local == writtenPosition_) return;
    anchoredPosition_ = Vector2(local) - AnchorSpot(ParentLocalRect());
    writtenPosition_ = local;
}

Vector2 AnchoredRect::AnchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

// Needs no Adopt: the new value replaces any outside move, and WritePosition records it, so the
// next Adopt finds no difference.
void AnchoredRect::SetAnchoredPosition(const Vector2& position) {
    anchoredPosition_ = position;
    WritePosition(ParentLocalRect());
}

void AnchoredRect::WritePosition(const Rect& parentRect) {
    const Vector3 current = GetTransform().LocalPosition();
    const Vector2 spot = AnchorSpot(parentRect) + anchoredPosition_;
    const Vector3 local(spot, current.z);
    if (local != current) GetTransform().SetLocalPosition(local);
    writtenPosition_ = local;
    written_ = true;
}

// With a centred pivot, an inset of 10 gives sizeDelta -20 and a margin of 10 on each side.
void AnchoredRect::Stretch(float inset) {
    anchorMin = Vector2(0, 0);
    anchorMax = Vector2(1, 1);
    sizeDelta = Vector2(-2.f * inset, -2.f * inset);
    Adopt();
    anchoredPosition_ = Vector2(0, 0);
    WritePosition(ParentLocalRect());
}

Vector2 AnchoredRect::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}
Vector2 AnchoredRect::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (Vector2(1, 1) - pivot);
}

// The inverse of OffsetMin and OffsetMax: (-40, -20) and (60, 20) with a centred pivot give
// sizeDelta (100, 40) and position (10, 0).
void AnchoredRect::SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    SetAnchoredPosition(offsetMin + sizeDelta * pivot);
}

Vector3 AnchoredRect::LocalScale() const {
    return GetTransform().LocalScale();
}
void AnchoredRect::SetLocalScale(const Vector3& scale) {
    GetTransform().SetLocalScale(scale);
}

float AnchoredRect::LocalRotation() const {
    const Vector3 x = GetTransform().LocalRotation() * Vector3(1, 0, 0);
    return std::atan2(x.y, x.x) * Math::RAD2DEG;
}

void AnchoredRect::SetLocalRotation(float degrees) {
    GetTransform().SetLocalRotation(Math::AngleAxis(degrees, Vector3(0, 0, 1)));
}

void AnchoredRect::LayoutSelf(const AnchoredRect* parent) {
    // Has to come before WritePosition, which would overwrite an outside move.
    Adopt();
    const Rect p = parent ? parent->rect_ : Rect{};
    // A parent 200 wide, anchors 0 and 1 and sizeDelta -20 give a width of 180; a centred pivot
    // then puts min.x at -90.
    const Vector2 size = p.size * (anchorMax - anchorMin) + sizeDelta;
    rect_.size = size;
    rect_.min = -pivot * size;
    WritePosition(p);
}

void AnchoredRect::LayoutAsRoot(const Vector2& size, float scale) {
    rect_.min = Vector2(0, 0);
    rect_.size = size;
    pivot = Vector2(0, 0);
    anchorMin = anchorMax = Vector2(0, 0);
    sizeDelta = size;
    anchoredPosition_ = Vector2(0, 0);
    Transform& t = GetTransform();
    if (t.LocalPosition() != Vector3(0, 0, 0)) t.SetLocalPosition(Vector3(0, 0, 0));
    if (t.LocalScale() != Vector3(scale, scale, 1)) t.SetLocalScale(Vector3(scale, scale, 1));
    if (t.LocalRotation() != Math::Identity()) t.SetLocalRotation(Math::Identity());
    writtenPosition_ = Vector3(0, 0, 0);
    written_ = true;
}

void AnchoredRect::Layout() {
    LayoutSelf(ParentRect());
    SceneObject& o = Owner();
    for (int i = 0; i < o.ChildCount(); ++i)
        if (AnchoredRect* child = o.Child(i)->GetComponent<AnchoredRect>()) child->Layout();
}

Vector2 AnchoredRect::LocalToScreen(const Vector2& local) const {
    return Vector2(GetTransform().TransformPoint(Vector3(local, 0)));
}

bool AnchoredRect::ScreenToLocal(const Vector2& screen, Vector2& local) const {
    const Matrix4& m = GetTransform().LocalToWorld();
    // The 2D part of the matrix: columns x and y, translation in column 3.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    // Undoes the translation, then the 2x2 part. With scale 2 and translation (100, 50), screen
    // (120, 60) gives det 4 and local (10, 5). A determinant near zero cannot be divided by, and
    // `local` is then left unset.
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-9f) return false;
    const float px = screen.x - m[3][0];
    const float py = screen.y - m[3][1];
    local = Vector2((d * px - b * py) / det, (-c * px + a * py) / det);
    return true;
}

bool AnchoredRect::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect_.Contains(local);
}

void AnchoredRect::ScreenCorners(Vector2 out[4]) const {
    const Vector2 mn = rect_.min;
    const Vector2 mx = rect_.Max();
    out[0] = LocalToScreen(mn);
    out[1] = LocalToScreen({mn.x, mx.y});
    out[2] = LocalToScreen(mx);
    out[3] = LocalToScreen({mx.x, mn.y});
}

Rect AnchoredRect::ScreenRect() const {
    Vector2 c[4];
    ScreenCorners(c);
    Vector2 mn = c[0], mx = c[0];
    // Rotation or a negative scale can make any corner the lowest or the highest, so all four are
    // compared.
    for (const Vector2& p : c) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return {mn, mx - mn};
}

Vector2 AnchoredRect::ScreenPosition() const {
    return Vector2(GetTransform().Position());
}

void AnchoredRect::SetScreenPosition(const Vector2& screen) {
    const Transform* parent = GetTransform().Parent();
    const Vector3 local = parent ? parent->InverseTransformPoint(Vector3(screen, GetTransform().Position().z))
                                 : Vector3(screen, 0);
    // Takes off the anchor spot that WritePosition adds back, so the pivot lands on the requested
    // point.
    SetAnchoredPosition(Vector2(local) - AnchorSpot(ParentLocalRect()));
}

} // namespace engine
