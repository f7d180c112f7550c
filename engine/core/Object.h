#pragma once
// Base of everything that lives in a scene and can be referred to weakly.
// A Ref<T> reads as null as soon as its target has been destroyed, so that
// components may hold on to each other (and the object pool may recycle)
// without dangling pointers.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) { live_.fetch_add(1, std::memory_order_relaxed); }
    virtual ~Object() {
        token_->alive = false;
        live_.fetch_sub(1, std::memory_order_relaxed);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    bool IsAlive() const { return token_->alive; }
    // Scene objects and components in existence, in every scene, parked in
    // a pool or nowhere: what a soak watches for leaks.
    static std::int64_t LiveCount() { return live_.load(std::memory_order_relaxed); }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
    static inline std::atomic<std::int64_t> live_{0};
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), token_(target ? target->Token() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
