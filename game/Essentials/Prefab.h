#pragma once
// A template of a scene object tree: the builder makes a fresh copy (as a
// root of the scene receiving new objects) and returns its component of
// type T. Copies of a Prefab are the same template, which is what the
// object pool keys its idle instances by.

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>

template <class T> class Prefab {
public:
    using Builder = std::function<T*()>;

    Prefab() = default;
    Prefab(std::string name, Builder build)
        : state_(std::make_shared<State>(State{std::move(name), std::move(build)})) {}

    const std::string& Name() const {
        static const std::string none;
        return state_ ? state_->name : none;
    }
    T* Instantiate() const { return state_ && state_->build ? state_->build() : nullptr; }
    const void* Key() const { return state_.get(); }

    explicit operator bool() const { return state_ && state_->build; }
    bool operator==(const Prefab& other) const { return state_ == other.state_; }

private:
    struct State {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const State> state_;
};
