/*
 * Stores component pointers in call order, with each component keeping its own index in
 * listSlot_[slot_] so that removal needs no search, and puts off closing gaps until no walk is
 * running.
 */
#include "engine/core/ComponentList.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

void ComponentList::Add(Component* component) {
    int& slot = component->listSlot_[slot_];
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(component);
    ++live_;
}

void ComponentList::Remove(Component* component) {
    int& slot = component->listSlot_[slot_];
    if (slot < 0) return;
    items_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    --live_;
    holes_ = true;
    if (walking_ == 0) Compact();
}

void ComponentList::ForEach(const std::function<void(Component&)>& call) {
    const std::size_t count = items_.size();
    ++walking_;
    // Indexing survives a callback whose Add makes the vector reallocate; an iterator would not.
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = items_[i]) call(*c);
    }
    --walking_;
    // Walks can nest, and compacting inside an inner one would shift entries under the outer loop.
    if (walking_ == 0 && holes_) Compact();
}

void ComponentList::Compact() {
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->listSlot_[slot_] = static_cast<int>(i);
    holes_ = false;
}

} // namespace engine
