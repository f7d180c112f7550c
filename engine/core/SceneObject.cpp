/*
 * Implements the object tree: ownership, active state, lookup, messages and destruction. A
 * parent's children_ or the scene's roots_ owns each linked object, while parent_ and scene_ point
 * back. Changes to the active flag, the parent or the scene lead to RefreshActiveInHierarchy,
 * which compares the wanted state with the cached one and lets PropagateActive carry a difference
 * down the tree. Destroy queues work with the engine; DestroyNow deactivates the subtree, runs its
 * destroy callbacks and then frees it. Callbacks can change the tree, so activation and messages
 * walk snapshots of Ref.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components, so that a component's destructor
    // never sees half-destroyed children.
    children_.clear();
    components_.clear();
}

std::unique_ptr<SceneObject> SceneObject::Make(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    auto object = Make(std::move(name));
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        raw->layer_ = parent->layer_;
        parent->children_.push_back(std::move(object));
    } else {
        Engine::Current().Scenes().TargetScene().AdoptRoot(std::move(object));
    }
    // Comes after linking, so activation callbacks find the object in its place in the tree.
    raw->RefreshActiveInHierarchy();
    return raw;
}

void SceneObject::SetLayer(int layer) {
    // Valid layers are 0 to 31; any other value leaves the layer as it was.
    if (layer < 0 || layer >= 32) {
        Log::Error("layer ", layer, " is out of range on \"", name_, "\"");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& child : children_)
        child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent this changes the object's own flag alone; no callbacks run until
    // the parent becomes active.
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Looking one level up is enough, because PropagateActive updates a parent's cached flag before it
// visits the children. A root follows its scene, which keeps a scene under construction dormant.
bool SceneObject::ParentChainActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->activated_;
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool should = activeSelf_ && ParentChainActive();
    if (should != activeInHierarchy_) PropagateActive(should);
}

void SceneObject::PropagateActive(bool active) {
    // Set before the callbacks, so a SetActive made inside one compares against the new state.
    activeInHierarchy_ = active;
    // Callbacks may add, remove or reparent; walk snapshots and re-check.
    std::vector<Ref<Component>> components;
    components.reserve(components_.size());
    for (auto& c : components_)
        components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->owner_ != this) continue;
        // The nested call has already carried the later state to the components and children;
        // going on would spread the outdated one.
        if (activeInHierarchy_ != active) return; // a callback flipped us back
        if (active)
            c->Activate();
        else
            c->Deactivate();
    }
    std::vector<Ref<SceneObject>> children;
    children.reserve(children_.size());
    for (auto& child : children_)
        children.emplace_back(child.get());
    for (auto& ref : children) {
        SceneObject* child = ref.Get();
        if (!child || child->parent_ != this) continue;
        const bool should = child->activeSelf_ && activeInHierarchy_;
        if (should != child->activeInHierarchy_) child->PropagateActive(should);
    }
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // On an inactive object the component waits for PropagateActive to activate it.
    if (activeInHierarchy_) raw->Activate();
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// Returns the live owning list, not a copy. An object without a parent must have a scene here.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// Leaves parent_ and scene_ as they were, so the caller must link the object again. Dropping the
// result frees the object and its subtree.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& siblings = Siblings();
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<SceneObject> self = std::move(*it);
            siblings.erase(it);
            return self;
        }
    }
    return nullptr;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object means the move would make it its own
    // ancestor and cut the subtree off from its scene.
    for (const SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot parent \"", name_, "\" under its own descendant \"", parent->name_, "\"");
            return;
        }
    }
    // World values are read while the old parent is still linked.
    const Vector3 position = transform_.Position();
    const Quaternion rotation = transform_.Rotation();
    const Vector3 scale = transform_.LossyScale();

    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (!self) return;
    if (parent) {
        parent_ = parent;
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        // An object that loses its parent becomes a root of the scene it is already in.
        scene_->roots_.push_back(std::move(self));
    }
    transform_.MarkDirty();
    if (worldPositionStays) {
        transform_.SetPositionAndRotation(position, rotation);
        const Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3(1.f);
        // Divides by the parent's size and restores its sign for each axis: world scale 6 under a
        // parent scale of -2 gives -3. The lower bound avoids division by zero, and for a zero
        // parent scale the sign is 0, so the local scale becomes 0.
        transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) *
                                 glm::sign(parentScale));
    }
    RefreshActiveInHierarchy();
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int current = SiblingIndex();
    if (current < 0) return;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) return;
    auto self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The index means the final position, after removal: moving A to 2 in A, B, C, D leaves B, C,
    // D and then gives B, C, A, D.
    siblings.insert(siblings.begin() + index, std::move(self));
}

SceneObject* SceneObject::FindChild(const std::string& nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        const std::string head = nameOrPath.substr(0, slash);
        const std::string rest = nameOrPath.substr(slash + 1);
        // The first child with the head name decides the result; later children of the same name
        // are not tried. The last part has no slash and so goes through the deep search below:
        // "a/c" also finds a "c" further down inside "a". A trailing slash, as in "a/", returns
        // "a" itself.
        for (const auto& child : children_)
            if (child->name_ == head) return rest.empty() ? child.get() : child->FindChild(rest);
        return nullptr;
    }
    for (const auto& child : children_)
        if (child->name_ == nameOrPath) return child.get();
    // Direct children were checked first, so a near match wins over one deeper in an earlier
    // branch.
    for (const auto& child : children_)
        if (SceneObject* found = child->FindChild(nameOrPath)) return found;
    return nullptr;
}

// Does not look at the active state; BroadcastMessage adds that check and skips an inactive object
// with its whole subtree.
void SceneObject::SendMessage(const std::string& operation, const std::any& argument) {
    std::vector<Ref<Component>> components;
    for (auto& c : components_)
        components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.Get()) c->CallOperation(operation, argument);
}

void SceneObject::BroadcastMessage(const std::string& operation, const std::any& argument) {
    if (!activeInHierarchy_) return;
    SendMessage(operation, argument);
    // Taken after this object's own components have run, so children they have just created get
    // the message too.
    std::vector<Ref<SceneObject>> children;
    for (auto& child : children_)
        children.emplace_back(child.get());
    for (auto& ref : children)
        if (SceneObject* child = ref.Get()) child->BroadcastMessage(operation, argument);
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->destroying_) return;
    // Turns repeated requests into no-ops, so the object is queued once through this function.
    object->destroying_ = true;
    Engine::Current().QueueDestroy(object);
}

void SceneObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Engine::Current().QueueDestroy(component);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // Climbs to the root, so asking for a nested object moves its whole tree.
    while (object->parent_)
        object = object->parent_;
    Scene& persistent = Engine::Current().Scenes().Persistent();
    if (object->scene_ == &persistent) return;
    std::unique_ptr<SceneObject> self = object->DetachFromOwner();
    if (!self) return;
    // The persistent scene is already activated, so a tree taken from a scene still being built
    // can become active here.
    persistent.AdoptRoot(std::move(self));
}

// Children finish before their parent. Each component is disabled and loses its timers and
// routines before OnDestroy, so none of these is left pointing to it when it is freed.
void SceneObject::RunDestroyCallbacks() {
    for (auto& child : children_)
        child->RunDestroyCallbacks();
    Engine& engine = Engine::Current();
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->enableCalled_) c->RunDisable();
        engine.Timers().CancelAll(c.get());
        engine.Routines().StopAll(c.get());
        c->destroyed_ = true;
        if (c->created_) c->OnDestroy();
    }
    MarkDead();
}

void SceneObject::DestroyComponentNow(Component* component) {
    SceneObject* owner = component->owner_;
    Engine& engine = Engine::Current();
    if (component->enableCalled_) component->RunDisable();
    engine.Timers().CancelAll(component);
    engine.Routines().StopAll(component);
    // Keeps OnDestroy from running a second time for a component already marked destroyed.
    if (!component->destroyed_) {
        component->destroyed_ = true;
        if (component->created_) component->OnDestroy();
    }
    auto& list = owner->components_;
    // Frees the component, so the caller's pointer is invalid afterwards.
    std::erase_if(list, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

void SceneObject::DestroyNow() {
    destroying_ = true;
    // Deactivation goes through the subtree before the first destroy callback runs, while all of
    // its objects are still allocated.
    if (activeInHierarchy_) PropagateActive(false);
    RunDestroyCallbacks();
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    // `self` goes out of scope here: the object and its subtree are freed.
}

} // namespace engine
