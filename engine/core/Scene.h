#pragma once
// A loaded scene: a named set of root objects. Objects of a scene that is
// still being built stay dormant (no callbacks) until the scene activates.

#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsActivated() const { return activated_; }

    SceneObject* CreateObject(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // A root by name, or a path "root/child/grandchild".
    SceneObject* Find(const std::string& nameOrPath) const;
    template <class T> T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

private:
    friend class SceneManager;
    friend class SceneObject;

    void AdoptRoot(std::unique_ptr<SceneObject> object);
    void Activate();
    void DestroyAll();

    std::string name_;
    int handle_;
    bool activated_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace engine
