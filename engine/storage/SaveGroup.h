#pragma once
// Writes to the save store that belong together commit together: every
// save and delete made while a group lives is one transaction, committed
// when the group ends. A kill or crash at any moment leaves all of them or
// none, never a mix of an old and a new checkpoint.
//
//     {
//         engine::SaveGroup group;
//         engine::SaveStore::SaveInt("Money", money - price);
//         engine::SaveStore::SaveBool("livery-3", true);
//     } // both land here, or neither
//
// A group made while another is alive joins it: only the outermost one
// commits, so a function that groups its own writes can be called inside a
// bigger group. Reads inside a group see its writes. A write that fails
// (a real that is not finite, a full disk) rolls the whole group back at
// once and refuses the group's later writes; so does leaving the scope by
// an exception. Keys of the durable class in a group are flushed to the
// disk after the commit, as single writes are.
//
// A group holds the store's write lock while it lives: keep it to the few
// statements that belong together, and main thread only, like the store.

#include <cstdint>

namespace engine {

class SaveGroup {
public:
    SaveGroup();
    // Commits the outermost group, or rolls it back when an exception is
    // leaving the scope.
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

    // Ends the group now. True when its writes are committed; for a group
    // inside another, when none of them has failed so far (the outer group
    // still decides).
    bool Commit();

private:
    bool End(bool commit);

    int exceptions_;
    std::uint64_t store_; // which opening of the store this group belongs to
    bool ended_ = false;
};

} // namespace engine
