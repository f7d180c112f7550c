#pragma once
// Behaviour attached to a scene object. The engine calls, in this order for
// a new component on an active object:
//   OnCreate      once, when the component first becomes active in the hierarchy
//   OnEnable      each time it becomes enabled and active
//   OnStart       once, before its first OnFixedUpdate or OnUpdate
//   OnFixedUpdate every fixed step, OnUpdate every frame, OnLateUpdate after all OnUpdates
//   OnDisable     each time it stops being enabled and active (also before destruction)
//   OnDestroy     once, when destroyed, if OnCreate ran
// and OnTriggerEnter/Exit and OnCollisionEnter from the physics step,
// OnBecameVisible/Invisible from the renderer.
// The frame order as a whole is written down in docs/frame.md.

#include "engine/core/MethodKey.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Collider;
struct Collision;
class SceneObject;
class Transform;
class Engine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Components on the same object and around it.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Timers on game time, cancelled with the same member function. A timer
    // does not fire once its object has been deactivated or destroyed, and
    // one asked for while the object is inactive is refused (logged).
    template <class T> void Invoke(void (T::*method)(), float delay);
    template <class T> void InvokeRepeating(void (T::*method)(), float delay, float interval);
    template <class T> void CancelInvoke(void (T::*method)());
    template <class T> bool IsInvoking(void (T::*method)()) const;
    void CancelAllInvokes();

    // Routines run as C++ coroutines on this component; they stop when its
    // object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Operations callable by name: messages sent to an object tree,
    // animation events and controls wired in a scene builder.
    using Operation = std::function<void(const std::any&)>;
    template <class T> void RegisterOperation(std::string name, void (T::*method)());
    template <class T, class Arg> void RegisterOperation(std::string name, void (T::*method)(Arg));
    // True when the component has the operation and it ran.
    bool CallOperation(const std::string& name, const std::any& argument = {});
    bool HasOperation(const std::string& name) const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // A renderer of this object came into the view of some camera, or left
    // the view of every camera (reported after the frame is drawn).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentList;

    enum : unsigned { UPDATE = 1u, LATE_UPDATE = 2u, FIXED_UPDATE = 4u };
    template <class T> static unsigned CallbackMask();

    void ReportBadArgument(const std::string& operation) const;
    void AddTimer(MethodKey key, std::function<void()> call, float delay, float interval);
    void CancelTimer(const MethodKey& key);
    bool HasTimer(const MethodKey& key) const;

    // Lifecycle driven by SceneObject.
    void Activate();   // object became active in hierarchy
    void Deactivate(); // object stopped being active in hierarchy
    void RunEnable();
    void RunDisable();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    unsigned callbacks_ = 0;
    int listSlot_[3] = {-1, -1, -1};
    struct NamedOperation {
        std::string name;
        Operation run;
    };
    std::vector<NamedOperation> operations_;
};

template <class T> unsigned Component::CallbackMask() {
    // A class that does not override a callback inherits Component's member,
    // whose type names Component; such components stay out of that list.
    unsigned mask = 0;
    if (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) mask |= UPDATE;
    if (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) mask |= LATE_UPDATE;
    if (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) mask |= FIXED_UPDATE;
    return mask;
}

template <class T> void Component::Invoke(void (T::*method)(), float delay) {
    T* self = static_cast<T*>(this);
    AddTimer(
        MethodKey::Of(self, method), [self, method] { (self->*method)(); }, delay, -1.f);
}

template <class T> void Component::InvokeRepeating(void (T::*method)(), float delay, float interval) {
    T* self = static_cast<T*>(this);
    AddTimer(
        MethodKey::Of(self, method), [self, method] { (self->*method)(); }, delay, interval);
}

template <class T> void Component::CancelInvoke(void (T::*method)()) {
    CancelTimer(MethodKey::Of(static_cast<T*>(this), method));
}

template <class T> bool Component::IsInvoking(void (T::*method)()) const {
    return HasTimer(MethodKey::Of(static_cast<const T*>(this), method));
}

template <class T> void Component::RegisterOperation(std::string name, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    operations_.push_back({std::move(name), [self, method](const std::any&) { (self->*method)(); }});
}

template <class T, class Arg> void Component::RegisterOperation(std::string name, void (T::*method)(Arg)) {
    using Value = std::remove_cvref_t<Arg>;
    T* self = static_cast<T*>(this);
    std::string label = name;
    operations_.push_back({std::move(name), [self, method, label](const std::any& argument) {
                               if (const Value* value = std::any_cast<Value>(&argument)) {
                                   (self->*method)(*value);
                               } else {
                                   static_cast<Component*>(self)->ReportBadArgument(label);
                               }
                           }});
}

} // namespace engine
