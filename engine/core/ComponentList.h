#pragma once
// The components that receive one per-frame callback. Safe to change while
// it is walked: additions wait for the next walk, removals are skipped.

#include <functional>
#include <vector>

namespace engine {

class Component;

class ComponentList {
public:
    explicit ComponentList(int slot) : slot_(slot) {}
    void Add(Component* component);
    void Remove(Component* component);
    void ForEach(const std::function<void(Component&)>& call);
    std::size_t Size() const { return live_; }

private:
    void Compact();
    int slot_;
    std::vector<Component*> items_;
    std::size_t live_ = 0;
    int walking_ = 0;
    bool holes_ = false;
};

} // namespace engine
