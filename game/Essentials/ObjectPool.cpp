/*
 * Reuses component instances by parking them inactive under a container object. objectLookup
 * queues the idle ones by key, and prefabLookup records those handed out with the key they belong
 * to. SpawnFrom moves an instance from the first to the second, and Recycle brings it back through
 * Park. A key needs AddPool first: without it instances are built untracked, and recycling them
 * destroys them.
 */
#include "game/Essentials/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

ObjectPool& ObjectPool::Instance() {
    // Once the pool's object is gone the reference is null, and the next call builds a new, empty
    // pool.
    if (ObjectPool* pool = _instance.Get()) return *pool;
    engine::SceneObject* container = engine::SceneObject::Create(CONTAINER_NAME);
    container->GetTransform().SetLocalPosition(engine::Vector3(0.f));
    ObjectPool* pool = container->AddComponent<ObjectPool>();
    _instance = pool;
    return *pool;
}

void ObjectPool::AddPool(Key key) {
    // An existing queue is left as it is, so adding a key twice loses no parked instances.
    objectLookup.try_emplace(key);
}

int ObjectPool::IdleCount(Key key) const {
    auto it = objectLookup.find(key);
    return it == objectLookup.end() ? 0 : static_cast<int>(it->second.size());
}

engine::Component* ObjectPool::SpawnFrom(Key key, const std::function<engine::Component*()>& build,
                                         const std::function<bool(engine::Component*)>& fits,
                                         const engine::Vector3& position, const engine::Quaternion& rotation,
                                         engine::SceneObject* parent) {
    auto pool = objectLookup.find(key);
    if (pool == objectLookup.end()) {
        engine::Component* made = build();
        if (made) made->GetTransform().SetPositionAndRotation(position, rotation);
        return made;
    }
    engine::Component* found = nullptr;
    while (!found && !pool->second.empty()) {
        // Oldest first. Entries whose object was destroyed while parked are popped and passed
        // over.
        engine::Component* candidate = pool->second.front().Get();
        pool->second.pop_front();
        if (candidate && fits(candidate)) found = candidate;
    }
    if (found) {
        found->Owner().SetParent(parent, false);
        found->GetTransform().SetLocalPosition(position);
        found->GetTransform().SetLocalRotation(rotation);
        // Activated only once it is placed, so code that runs on enabling sees the new parent and
        // position.
        found->Owner().SetActive(true);
    } else {
        found = build();
        if (!found) {
            engine::Log::Error("object pool: a template built nothing");
            return nullptr;
        }
        found->GetTransform().SetPositionAndRotation(position, rotation);
    }
    // Assigned rather than inserted: an entry left by a destroyed instance may sit under the same
    // address and must be replaced.
    prefabLookup[found] = Live{found, key};
    return found;
}

void ObjectPool::Recycle(engine::Component* instance) {
    if (instance) Instance().Park(instance);
}

void ObjectPool::Park(engine::Component* instance) {
    auto live = prefabLookup.find(instance);
    // The map is keyed by raw address, which a new object can inherit from a dead one, so the
    // stored reference must also match. An instance without a valid entry, such as one built
    // without a pool or already recycled, is destroyed.
    if (live == prefabLookup.end() || live->second.instance.Get() != instance) {
        if (live != prefabLookup.end()) prefabLookup.erase(live);
        engine::SceneObject::Destroy(&instance->Owner());
        return;
    }
    // Copied out first, because erasing the entry invalidates the iterator.
    const Key key = live->second.key;
    prefabLookup.erase(live);
    objectLookup[key].emplace_back(instance);
    instance->Owner().SetParent(&Owner(), true);
    instance->Owner().SetActive(false);
}

// Reads _instance directly, so asking for the counts does not create a pool. References that have
// become null count as forgotten, whether parked or handed out.
ObjectPool::Counts ObjectPool::Totals() {
    Counts counts;
    ObjectPool* pool = _instance.Get();
    if (!pool) return counts;
    counts.templates = static_cast<int>(pool->objectLookup.size());
    for (const auto& [key, parked] : pool->objectLookup)
        for (const auto& instance : parked)
            ++(instance ? counts.parked : counts.forgotten);
    for (const auto& [instance, live] : pool->prefabLookup)
        ++(live.instance ? counts.handedOut : counts.forgotten);
    return counts;
}

// Forgets instances without destroying them, and drops the keys too. One handed out earlier is
// destroyed when recycled, and each key needs AddPool again before it pools.
void ObjectPool::Clear() {
    ObjectPool& pool = Instance();
    pool.objectLookup.clear();
    pool.prefabLookup.clear();
}
