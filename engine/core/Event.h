#pragma once
// Multicast events for notifications between components.
//
// Handlers run in the order they subscribed. A handler bound to an object's
// member function is identified by (object, member function): unsubscribing
// removes the last matching entry, and is harmless when there is none.
// Raising walks a snapshot: a handler that subscribes or unsubscribes while
// the event is being raised changes the next raise, never this one. A
// handler whose engine object has been destroyed is skipped instead of
// being called on freed memory.

#include "engine/core/MethodKey.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <class T> void Subscribe(T* object, void (T::*method)(Args...)) {
        Add(MethodKey::Of(object, method), LifeOf(object),
            [object, method](Args... args) { (object->*method)(args...); });
    }
    template <class T> void Unsubscribe(T* object, void (T::*method)(Args...)) {
        Remove(MethodKey::Of(object, method));
    }
    // For a handler that its owner may subscribe again before it is raised
    // (a dialog opened twice): it stays subscribed once, as the last.
    template <class T> void SubscribeSingle(T* object, void (T::*method)(Args...)) {
        Unsubscribe(object, method);
        Subscribe(object, method);
    }
    // A free handler; `owner` identifies it for Unsubscribe(owner).
    void Subscribe(const void* owner, Handler handler) {
        Add(MethodKey::Token(owner), nullptr, std::move(handler));
    }
    void Unsubscribe(const void* owner) { Remove(MethodKey::Token(owner)); }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = entries_;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) {
            if (entry.life && !entry.life->alive) continue;
            entry.handler(args...);
        }
    }

    std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { entries_.reset(); }

private:
    struct Entry {
        MethodKey key;
        std::shared_ptr<LifeToken> life;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class T> static std::shared_ptr<LifeToken> LifeOf(T* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return object->Token();
        else
            return nullptr;
    }

    void Add(MethodKey key, std::shared_ptr<LifeToken> life, Handler handler) {
        auto next = entries_ ? std::make_shared<List>(*entries_) : std::make_shared<List>();
        next->push_back({key, std::move(life), std::move(handler)});
        entries_ = std::move(next);
    }
    void Remove(const MethodKey& key) {
        if (!entries_) return;
        for (auto it = entries_->rbegin(); it != entries_->rend(); ++it) {
            if (it->key == key) {
                auto next = std::make_shared<List>(*entries_);
                next->erase(next->begin() + (std::distance(it, entries_->rend()) - 1));
                entries_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> entries_;
};

// An event wired in a scene: listeners set by a scene builder stay for the
// object's life, while "remove every listener" only drops those that code
// added at run time (a stop clears its boarding listeners after each stop,
// yet keeps the ones the level wired).
template <class... Args> class SceneEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddSceneListener(Handler handler) { wired_.Subscribe(NextToken(), std::move(handler)); }
    template <class T> void AddSceneListener(T* object, void (T::*method)(Args...)) {
        wired_.Subscribe(object, method);
    }

    template <class T> void AddListener(T* object, void (T::*method)(Args...)) {
        added_.Subscribe(object, method);
    }
    template <class T> void RemoveListener(T* object, void (T::*method)(Args...)) {
        added_.Unsubscribe(object, method);
    }
    void AddListener(const void* owner, Handler handler) { added_.Subscribe(owner, std::move(handler)); }
    void RemoveListener(const void* owner) { added_.Unsubscribe(owner); }
    void RemoveAllListeners() { added_.Clear(); }

    void Invoke(Args... args) const {
        // A listener may destroy the event's owner (a button whose click
        // loads another scene): raise from copies taken before the first call.
        const Event<Args...> wired = wired_;
        const Event<Args...> added = added_;
        wired.Raise(args...);
        added.Raise(args...);
    }
    std::size_t ListenerCount() const { return wired_.Count() + added_.Count(); }
    std::size_t AddedListenerCount() const { return added_.Count(); }

private:
    const void* NextToken() { return reinterpret_cast<const void*>(++tokenCounter_); }
    Event<Args...> wired_;
    Event<Args...> added_;
    std::uintptr_t tokenCounter_ = 0;
};

} // namespace engine
