/*
 * Builds scenes from registered builders and keeps track of the loaded ones. Begin creates the
 * scene and lets the builder record its steps; Load runs them all at once, while LoadAsync queues
 * them for Update to run in slices. Both paths end in Finish, which makes the scene live. While
 * steps run, building_ points to the unfinished scene, so TargetScene sends new roots there. The
 * persistent scene is held outside scenes_, so the unload functions do not reach it.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(PERSISTENT_SCENE, 0)) {
    persistent_->Activate();
}

// Unfinished loads go first and the persistent scene last, all while the manager's members still
// exist for teardown callbacks to use.
SceneManager::~SceneManager() {
    loads_.clear();
    UnloadAll();
    persistent_->DestroyAll();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return builders_.count(name) != 0;
}

std::unique_ptr<SceneManager::PendingLoad> SceneManager::Begin(const std::string& name, eLoadSceneMode mode) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("scene \"", name, "\" is not registered; nothing was loaded");
        return nullptr;
    }
    auto load = std::make_unique<PendingLoad>();
    load->scene = std::make_unique<Scene>(name, nextHandle_++);
    load->build = std::make_unique<SceneBuild>(*load->scene);
    load->mode = mode;
    load->operation = std::make_shared<AsyncOperation>();
    // The builder runs at request time even for an asynchronous load, so registering the name
    // again later does not change a load already queued.
    it->second(*load->build);
    return load;
}

Scene* SceneManager::Finish(PendingLoad& load) {
    // The old scenes go after the new one is built but before it joins scenes_, so they stay live
    // throughout an asynchronous load and the new scene is not unloaded with them.
    if (load.mode == eLoadSceneMode::Single) UnloadAllExcept(nullptr);
    Scene* scene = load.scene.get();
    scenes_.push_back(std::move(load.scene));
    if (!active_ || load.mode == eLoadSceneMode::Single) active_ = scene;
    // active_ is set by now, so activation callbacks already see the new scene as active after a
    // Single load. The operation completes after activation and before the event.
    scene->Activate();
    load.operation->Complete();
    OnSceneLoaded.Raise(*scene);
    return scene;
}

Scene* SceneManager::Load(const std::string& name, eLoadSceneMode mode) {
    std::unique_ptr<PendingLoad> load = Begin(name, mode);
    if (!load) return nullptr;
    // Saved and restored because a step may itself load another scene.
    Scene* previousBuilding = building_;
    building_ = load->scene.get();
    for (auto& step : load->build->steps_)
        step(*load->scene);
    building_ = previousBuilding;
    return Finish(*load);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name, eLoadSceneMode mode) {
    std::unique_ptr<PendingLoad> load = Begin(name, mode);
    if (!load) return nullptr;
    auto operation = load->operation;
    loads_.push_back(std::move(load));
    return operation;
}

bool SceneManager::Unload(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return false;
    // Taken out of scenes_ before teardown, so callbacks no longer find the scene by name and a
    // repeated Unload of it returns false.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == owned.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    // Copied because the scene is gone when the event is raised.
    const std::string name = owned->Name();
    owned->DestroyAll();
    owned.reset();
    OnSceneUnloaded.Raise(name);
    return true;
}

bool SceneManager::Unload(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning("scene \"", name, "\" is not loaded; nothing to unload");
        return false;
    }
    return Unload(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    unloads_.push_back({name, operation});
    return operation;
}

void SceneManager::UnloadAllExcept(const Scene* keep) {
    std::vector<Scene*> victims;
    for (auto& scene : scenes_)
        if (scene.get() != keep) victims.push_back(scene.get());
    // Unload looks each pointer up in scenes_ again, so a scene already unloaded by an earlier
    // one's callbacks is passed over.
    for (Scene* scene : victims)
        Unload(scene);
}

void SceneManager::UnloadAll() {
    UnloadAllExcept(nullptr);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& scene : scenes_)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

bool SceneManager::IsLoaded(const std::string& name) const {
    return GetSceneByName(name) != nullptr;
}

// A scene that is not in scenes_, null and the persistent one included, leaves the active scene
// unchanged.
void SceneManager::SetActiveScene(Scene* scene) {
    for (const auto& s : scenes_)
        if (s.get() == scene) active_ = scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_)
        out.push_back(scene.get());
    return out;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out = LoadedScenes();
    out.push_back(persistent_.get());
    return out;
}

Scene& SceneManager::TargetScene() {
    if (building_) return *building_;
    if (active_) return *active_;
    return *persistent_;
}

SceneObject* SceneManager::FindObject(const std::string& name) const {
    // Roots and paths are tried in every scene before any deep search, so a root with this name
    // wins over a nested object in an earlier scene.
    for (Scene* scene : AllScenes())
        if (SceneObject* found = scene->Find(name)) return found;
    for (Scene* scene : AllScenes())
        for (const auto& root : scene->Roots())
            if (SceneObject* found = root->FindChild(name)) return found;
    return nullptr;
}

void SceneManager::Update() {
    // The list is moved out first, so unloads requested by callbacks wait for the next Update.
    for (auto& unload : std::exchange(unloads_, {})) {
        if (!Unload(unload.name)) Log::Warning("asynchronous unload of \"", unload.name, "\" found nothing");
        unload.operation->Complete();
    }
    if (loads_.empty()) return;
    // Loads run one after another, as their order of request.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    PendingLoad& load = *loads_.front();
    const std::size_t total = load.build->steps_.size();
    Scene* previousBuilding = building_;
    building_ = load.scene.get();
    int stepsRun = 0;
    do {
        if (load.nextStep < total) {
            load.build->steps_[load.nextStep](*load.scene);
            ++load.nextStep;
        }
        ++stepsRun;
        // With a nominal 3 ms and a budget of 8 ms, three steps run per call: 6 is under the
        // budget, 9 ends the loop.
        const double elapsed = nominalStepMs_ > 0.0
                                   ? stepsRun * nominalStepMs_
                                   : std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (elapsed >= stepBudgetMs_) break;
    } while (load.nextStep < total);
    building_ = previousBuilding;
    // Progress stays below 1 until the scene is live.
    load.operation->SetProgress(total == 0 ? 0.9f : 0.9f * static_cast<float>(load.nextStep) / total);
    if (load.nextStep >= total) {
        std::unique_ptr<PendingLoad> done = std::move(loads_.front());
        // Removed from the queue before Finish, whose callbacks may queue further loads. At most
        // one load finishes per call.
        loads_.pop_front();
        Finish(*done);
    }
}

} // namespace engine
