#pragma once
// Scenes are built by code registered under a name. Loading by name runs
// the builder, in place of every other scene or additively; an asynchronous
// load runs the builder's steps over several frames and reports progress.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class eLoadSceneMode { Single, Additive };

// Handed to a scene builder: it adds the steps that make up the scene.
// Each step is one slice of an asynchronous load.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) {}
    Scene& GetScene() const { return scene_; }
    void Step(std::function<void(Scene&)> step) { steps_.push_back(std::move(step)); }

private:
    friend class SceneManager;
    Scene& scene_;
    std::vector<std::function<void(Scene&)>> steps_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

class SceneManager {
public:
    static constexpr const char* PERSISTENT_SCENE = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;

    // Null, with a logged error, when no scene has that name.
    Scene* Load(const std::string& name, eLoadSceneMode mode = eLoadSceneMode::Single);
    // Null, with a logged error, when no scene has that name.
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name,
                                              eLoadSceneMode mode = eLoadSceneMode::Single);
    // False when no loaded scene has that name.
    bool Unload(const std::string& name);
    bool Unload(Scene* scene);
    // Unloads at the start of the next frame's scene work.
    std::shared_ptr<AsyncOperation> UnloadAsync(const std::string& name);
    void UnloadAll();

    Scene* GetSceneByName(const std::string& name) const;
    bool IsLoaded(const std::string& name) const;
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    std::vector<Scene*> LoadedScenes() const;
    Scene& Persistent() { return *persistent_; }
    // Where SceneObject::Create puts a new root.
    Scene& TargetScene();

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* scene : AllScenes())
            if (T* t = scene->FindComponent<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* scene : AllScenes()) {
            auto part = scene->FindComponents<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    SceneObject* FindObject(const std::string& name) const;

    // Real milliseconds of building per frame; at least one step always runs.
    void SetStepBudgetMs(double ms) { stepBudgetMs_ = ms; }
    double StepBudgetMs() const { return stepBudgetMs_; }
    // Charges every step this many milliseconds instead of timing it, so that
    // a load takes the same frames on any machine under any load, and a run
    // with a fixed frame time repeats frame for frame (tests, replays). 0
    // times the steps. New managers start with the process-wide default.
    void SetNominalStepMs(double ms) { nominalStepMs_ = ms; }
    static void SetDefaultNominalStepMs(double ms) { defaultNominalStepMs_ = ms; }
    // Advances asynchronous loads and unloads; the engine calls it each frame.
    void Update();

    Event<Scene&> OnSceneLoaded;
    Event<const std::string&> OnSceneUnloaded;

private:
    struct PendingLoad {
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        std::size_t nextStep = 0;
        eLoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct PendingUnload {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };

    std::vector<Scene*> AllScenes() const;
    std::unique_ptr<PendingLoad> Begin(const std::string& name, eLoadSceneMode mode);
    Scene* Finish(PendingLoad& load);
    void UnloadAllExcept(const Scene* keep);

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::deque<std::unique_ptr<PendingLoad>> loads_;
    std::vector<PendingUnload> unloads_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextHandle_ = 1;
    double stepBudgetMs_ = 8.0;
    static inline double defaultNominalStepMs_ = 0.0;
    double nominalStepMs_ = defaultNominalStepMs_;
};

} // namespace engine
