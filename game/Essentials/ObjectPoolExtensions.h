#pragma once
// The pool's operations as calls on the template or the instance a caller
// already holds, in every short form callers reach for. Each forwards to
// ObjectPool: whether a template is reused depends only on CreatePool.

#include "game/Essentials/ObjectPool.h"

class ObjectPoolExtensions {
public:
    template <class T> static void CreatePool(const Prefab<T>& prefab) { ObjectPool::CreatePool(prefab); }

    template <class T>
    static T* Spawn(const Prefab<T>& prefab, const engine::Vector3& position,
                    const engine::Quaternion& rotation, engine::SceneObject* parent) {
        return ObjectPool::Spawn(prefab, position, rotation, parent);
    }
    template <class T>
    static T* Spawn(const Prefab<T>& prefab, const engine::Vector3& position, engine::SceneObject* parent) {
        return ObjectPool::Spawn(prefab, position, engine::Math::Identity(), parent);
    }
    template <class T>
    static T* Spawn(const Prefab<T>& prefab, const engine::Vector3& position,
                    const engine::Quaternion& rotation) {
        return ObjectPool::Spawn(prefab, position, rotation, nullptr);
    }
    template <class T> static T* Spawn(const Prefab<T>& prefab, const engine::Vector3& position) {
        return ObjectPool::Spawn(prefab, position);
    }
    template <class T> static T* Spawn(const Prefab<T>& prefab) { return ObjectPool::Spawn(prefab); }

    static void Recycle(engine::Component* instance) { ObjectPool::Recycle(instance); }
    template <class T> static int Count(const Prefab<T>& prefab) { return ObjectPool::Count(prefab); }
};
