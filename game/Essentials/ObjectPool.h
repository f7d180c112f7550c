#pragma once
// Recycles scene objects by template instead of destroying and rebuilding
// them: traffic, passengers, list buttons, rain. Recycling parks an instance
// as an inactive child of the pool's own object ("_ObjectPool"); spawning
// takes the oldest parked instance of that template, or builds a new one.
// Only templates given a pool with CreatePool are reused.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Essentials/Prefab.h"

#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

class ObjectPool : public engine::Component {
public:
    static constexpr const char* CONTAINER_NAME = "_ObjectPool";

    // The live pool, created (with its object) on first use.
    static ObjectPool& Instance();

    template <class T> static void CreatePool(const Prefab<T>& prefab) { Instance().AddPool(prefab.Key()); }

    template <class T>
    static T* Spawn(const Prefab<T>& prefab, const engine::Vector3& position,
                    const engine::Quaternion& rotation, engine::SceneObject* parent) {
        if (!prefab) return nullptr;
        engine::Component* made = Instance().SpawnFrom(
            prefab.Key(), [&prefab]() -> engine::Component* { return prefab.Instantiate(); },
            [](engine::Component* c) { return dynamic_cast<T*>(c) != nullptr; }, position, rotation, parent);
        return static_cast<T*>(made);
    }
    template <class T> static T* Spawn(const Prefab<T>& prefab, const engine::Vector3& position) {
        return Spawn(prefab, position, engine::Math::Identity(), nullptr);
    }
    template <class T> static T* Spawn(const Prefab<T>& prefab) {
        return Spawn(prefab, engine::Vector3(0.f), engine::Math::Identity(), nullptr);
    }

    // Parks an instance the pool handed out; anything else is destroyed.
    static void Recycle(engine::Component* instance);
    template <class T> static int Count(const Prefab<T>& prefab) {
        return Instance().IdleCount(prefab.Key());
    }
    // Forgets every template and instance; parked objects stay where they are.
    static void Clear();

    // What the live pool holds, for soaks and diagnostics. `forgotten`
    // counts entries whose instance was destroyed behind the pool's back
    // (with its scene): they should not pile up.
    struct Counts {
        int templates = 0;
        int parked = 0;
        int handedOut = 0;
        int forgotten = 0;
    };
    static Counts Totals();

private:
    using Key = const void*;
    struct Live {
        engine::Ref<engine::Component> instance;
        Key key;
    };

    void AddPool(Key key);
    engine::Component* SpawnFrom(Key key, const std::function<engine::Component*()>& build,
                                 const std::function<bool(engine::Component*)>& fits,
                                 const engine::Vector3& position, const engine::Quaternion& rotation,
                                 engine::SceneObject* parent);
    void Park(engine::Component* instance);
    int IdleCount(Key key) const;

    std::map<Key, std::deque<engine::Ref<engine::Component>>> objectLookup;
    std::unordered_map<const engine::Component*, Live> prefabLookup;

    static inline engine::Ref<ObjectPool> _instance;
};
