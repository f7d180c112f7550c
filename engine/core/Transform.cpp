/*
 * Derives world poses from local values and turns world-space writes back into local ones. Setters
 * store a local value and mark the subtree dirty; the matrix is rebuilt on the next read, parents
 * first. World setters go through the parent's current pose and end in the local setters, so
 * marking happens in one place. The hierarchy itself is kept by the owning SceneObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// One counter serves all transforms, so versions of different nodes can be compared and the larger
// is the later change.
std::uint64_t& GlobalVersion() {
    static std::uint64_t version = 1;
    return version;
}
} // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    // Bumped before the early return, so a second change still counts when the matrix was not read
    // in between.
    version_ = ++GlobalVersion();
    if (dirty_) return; // a dirty transform's subtree is dirty already
    dirty_ = true;
    for (int i = 0; i < owner_.ChildCount(); ++i)
        owner_.Child(i)->GetTransform().MarkDirtyFromParent();
}

void Transform::MarkDirtyFromParent() {
    if (dirty_) return;
    dirty_ = true;
    for (int i = 0; i < owner_.ChildCount(); ++i)
        owner_.Child(i)->GetTransform().MarkDirtyFromParent();
}

// The latest change on the path to the root: own version 5 under a parent at 7 gives 7.
// Descendants are not stamped by a change, so this walk is how they show it.
std::uint64_t Transform::Version() const {
    const Transform* parent = Parent();
    const std::uint64_t parentVersion = parent ? parent->Version() : 0;
    return version_ > parentVersion ? version_ : parentVersion;
}

void Transform::Refresh() const {
    if (!dirty_) return;
    // Applied right to left: scale, rotate, translate. With scale 2, offset 5 on x and no
    // rotation, a point at 1 goes to 7.
    Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.f), localScale_);
    const Transform* parent = Parent();
    world_ = parent ? parent->LocalToWorld() * local : local;
    dirty_ = false;
}

const Matrix4& Transform::LocalToWorld() const {
    Refresh();
    return world_;
}

Matrix4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorld()[3]);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    const Transform* parent = Parent();
    // World x 14 under an unrotated parent at 10 with scale 2 is stored as 2; w = 1 makes the
    // parent's offset count.
    SetLocalPosition(parent ? Vector3(parent->WorldToLocal() * Vector4(p, 1.f)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorld() * Vector4(p, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocal() * Vector4(p, 1.f));
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return glm::mat3(LocalToWorld()) * v;
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return glm::inverse(glm::mat3(LocalToWorld())) * v;
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is turned but not scaled, so its length is in world units even under a scaled
    // parent.
    SetPosition(Position() + (inWorldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion q = Math::Euler(eulerDegrees);
    // World turns multiply on the left, local ones on the right, where the parent's rotation
    // cancels out and need not be read.
    if (inWorldSpace)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Math::AngleAxis(degrees, axis);
    // With the pivot at 1 on x, position 3 and half a turn about y, the offset 2 becomes -2 and
    // the result is -1.
    const Vector3 position = point + q * (Position() - point);
    const Quaternion rotation = q * Rotation();
    SetPositionAndRotation(position, rotation);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - Position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Math::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}
int Transform::ChildCount() const {
    return owner_.ChildCount();
}
Transform* Transform::GetChild(int index) const {
    SceneObject* child = owner_.Child(index);
    return child ? &child->GetTransform() : nullptr;
}
Transform* Transform::Find(const std::string& path) const {
    // Direct children only unless a path is given, as scene data expects.
    if (path.find('/') == std::string::npos) {
        for (int i = 0; i < owner_.ChildCount(); ++i)
            if (owner_.Child(i)->Name() == path) return &owner_.Child(i)->GetTransform();
        return nullptr;
    }
    SceneObject* found = owner_.FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}
int Transform::GetSiblingIndex() const {
    return owner_.SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_.SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    owner_.SetSiblingIndex(1 << 30);
}
bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; a null ancestor gives false.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

} // namespace engine
