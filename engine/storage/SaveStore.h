#pragma once
// The save store: typed values by key (32-bit integer, 32-bit real,
// boolean, text, 3D vector, rotation) that survive restarts and crashes.
//
//     engine::SaveStore::SaveInt("Money", 10500);
//     int money = engine::SaveStore::LoadInt("Money", 10000);
//
// One store per process, reached through static operations. It opens on
// first use at Paths::DataDir()/save.db. Open(file) points it at another
// file at once; Close() closes it, and the next use opens the data
// directory's file again, so tests can give each case a fresh store. Tools
// that only look (--dump-save) open a KeyValueFile read-only instead.
//
// Every save is its own committed transaction: when the call returns the
// value survives a crash or kill of the game and the next load, from this
// process or another, sees it. Saves that belong together (a checkpoint, a
// purchase) go in a SaveGroup and commit as one (SaveGroup.h). Keys of the durable class (coins, unlocks)
// are also synced through to the disk by a worker right after, so that a
// power loss keeps them too; WaitUntilDurable() waits for that. A load of
// an absent key returns the default; so does a load of a key
// stored as another type, with a logged error, so a text never reads as a
// number. A damaged file is moved aside, the log says where, and a fresh
// store starts with every default. A file that reads but cannot be written
// (a read-only directory) gives its values for the run, and the log says
// once that nothing new is kept (see KeyValueFile.h).
//
// Main thread only, like the rest of the game.

#include "engine/storage/StoredValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveStore {
public:
    static constexpr const char* FILE_NAME = "save.db";

    SaveStore() = delete;

    // Each returns false, with a logged error, when the value was not stored
    // (the disk is full, a real is not finite...).
    static bool SaveInt(std::string_view key, std::int32_t value);
    static bool SaveFloat(std::string_view key, float value);
    static bool SaveBool(std::string_view key, bool value);
    static bool SaveBool(std::string_view key, const char* value) = delete; // a text would turn into true
    static bool SaveString(std::string_view key, std::string_view value);
    static bool SaveVector3(std::string_view key, const Vector3& value);
    static bool SaveQuaternion(std::string_view key, const Quaternion& value);
    static bool Save(std::string_view key, const StoredValue& value);

    static std::int32_t LoadInt(std::string_view key, std::int32_t fallback = 0);
    static float LoadFloat(std::string_view key, float fallback = 0.f);
    static bool LoadBool(std::string_view key, bool fallback = false);
    static std::string LoadString(std::string_view key, std::string_view fallback = {});
    static Vector3 LoadVector3(std::string_view key, const Vector3& fallback = Vector3(0.f));
    static Quaternion LoadQuaternion(std::string_view key,
                                     const Quaternion& fallback = Quaternion(1.f, 0.f, 0.f, 0.f));
    // The value as stored, whatever its type; empty when absent.
    static std::optional<StoredValue> Load(std::string_view key);

    static bool Exists(std::string_view key);
    static bool Delete(std::string_view key);
    static bool DeleteAll();
    // Every key in byte order, for dumps and support.
    static std::vector<StoredEntry> Entries();

    static void Open(const std::filesystem::path& file);
    static void Close();
    static std::filesystem::path DefaultFile();
    // The file in use (opening the store if it is not yet), and whether its
    // values only last this run because no file could be used.
    static std::filesystem::path File();
    static bool InMemory();
    // Transactions committed since the store was opened: one per write
    // outside a group, one per group. For tests and benchmarks.
    static std::uint64_t CommitCount();

    // Key classes: writes and deletions of these keys are flushed as
    // `durability` says; every other key is Normal. Setting a key or prefix
    // again replaces its class; the last matching class set wins. Classes
    // outlive Close() and Open().
    static void SetDurability(std::string_view key, eDurability durability);
    static void SetDurabilityForPrefix(std::string_view prefix, eDurability durability);
    static eDurability DurabilityOf(std::string_view key);
    // Blocks until every Full write so far is on the disk: for going to the
    // background on a phone, and for tests. Closing the store does it too.
    static void WaitUntilDurable();

private:
    friend class SaveGroup;
    // Returns the opening of the store the group joins; a store closed and
    // opened again meanwhile has forgotten the group.
    static std::uint64_t BeginGroup();
    static bool EndGroup(std::uint64_t opening, bool commit);
};

} // namespace engine
