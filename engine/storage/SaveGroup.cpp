/*
 * Ties a store group to a scope: the destructor commits unless more exceptions are in flight than
 * at construction, and ended_ lets only one End through.
 */
#include "engine/storage/SaveGroup.h"

#include "engine/storage/SaveStore.h"

#include <exception>

namespace engine {

SaveGroup::SaveGroup() : exceptions_(std::uncaught_exceptions()), store_(SaveStore::BeginGroup()) {}

SaveGroup::~SaveGroup() {
    if (!ended_) End(std::uncaught_exceptions() == exceptions_);
}

bool SaveGroup::Commit() {
    if (ended_) return false;
    return End(true);
}

bool SaveGroup::End(bool commit) {
    ended_ = true;
    return SaveStore::EndGroup(store_, commit);
}

} // namespace engine
