#pragma once
// A node of a scene: name, tag, layer, an active flag, a transform, children
// and components. A scene owns its root objects and each object owns its
// children and components; everyone else holds Ref<> handles.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    // Created under `parent`, or as a root of the scene currently receiving
    // new objects (the scene being built, else the active scene).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    SceneObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    // Keeps the world pose unless told otherwise. A null parent makes it a root.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // First descendant with this name, depth first (a path "a/b" walks names).
    SceneObject* FindChild(const std::string& nameOrPath) const;

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the named operation on every component that registered it:
    // on this object only, or on it and all its active descendants.
    void SendMessage(const std::string& operation, const std::any& argument = {});
    void BroadcastMessage(const std::string& operation, const std::any& argument = {});

    // Destruction waits for the end of the frame.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    bool IsDestroying() const { return destroying_; }
    // Moves a root object to the scene that survives scene changes.
    static void DontDestroyOnLoad(SceneObject* object);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Transform;

    explicit SceneObject(std::string name);
    static std::unique_ptr<SceneObject> Make(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    bool ParentChainActive() const;
    void RefreshActiveInHierarchy();
    void PropagateActive(bool active);
    void DestroyNow();
    static void DestroyComponentNow(Component* component);
    void RunDestroyCallbacks();
    std::unique_ptr<SceneObject> DetachFromOwner();
    void SetSceneRecursive(Scene* scene);
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Transform transform_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args> T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    component->callbacks_ = Component::CallbackMask<T>();
    AttachComponent(std::move(component));
    return raw;
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_)
        child->CollectInChildren(out, includeInactive);
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// Component helpers that need SceneObject's definition.
template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace engine
