/*
 * Owns a scene's root objects and takes them through activation and teardown. While activated_ is
 * false, roots count as inactive whatever their own flag says; Activate sets the flag and
 * refreshes each root, which starts the callbacks.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() {
    DestroyAll();
}

SceneObject* Scene::CreateObject(std::string name) {
    auto object = SceneObject::Make(std::move(name));
    SceneObject* raw = object.get();
    AdoptRoot(std::move(object));
    raw->RefreshActiveInHierarchy();
    return raw;
}

// The caller must have detached the object from its former owner first.
void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) {
    SceneObject* raw = object.get();
    raw->parent_ = nullptr;
    raw->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
    raw->RefreshActiveInHierarchy();
}

SceneObject* Scene::Find(const std::string& nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string head = nameOrPath.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != head) continue;
        if (slash == std::string::npos) return root.get();
        // Several roots may share a name, so a miss under one moves on to the next. For "a/b/c"
        // the root is "a" and FindChild gets "b/c".
        if (SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Activate() {
    if (activated_) return;
    activated_ = true;
    std::vector<Ref<SceneObject>> roots;
    for (auto& root : roots_)
        roots.emplace_back(root.get());
    for (auto& ref : roots)
        if (SceneObject* root = ref.Get()) root->RefreshActiveInHierarchy();
}

void Scene::DestroyAll() {
    // Callbacks during teardown may create objects here; keep going until empty.
    for (int guard = 0; guard < 64 && !roots_.empty(); ++guard) {
        std::vector<Ref<SceneObject>> roots;
        for (auto& root : roots_)
            roots.emplace_back(root.get());
        for (auto& ref : roots)
            if (SceneObject* root = ref.Get()) root->DestroyNow();
    }
    activated_ = false;
    // Frees whatever is left if 64 rounds did not empty the list.
    roots_.clear();
}

} // namespace engine
