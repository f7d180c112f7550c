/*
 * Routes typed saves and loads by key to one process-wide KeyValueFile, opened by whichever call
 * needs it first. A write or single-key delete looks up its key's durability in the registered
 * classes and hands it on; a typed load asks for one stored type and falls back to the caller's
 * default. The connection, the chosen path, the key classes and an opening counter sit in one
 * shared record. The counter lets a group recognise the connection it began on.
 */
#include "engine/storage/SaveStore.h"

#include "engine/core/Paths.h"
#include "engine/storage/KeyValueFile.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace engine {
namespace {

struct KeyClass {
    std::string key;
    bool prefix;
    eDurability durability;
};

struct SharedStore {
    std::optional<std::filesystem::path> file;
    std::unique_ptr<KeyValueFile> db;
    std::vector<KeyClass> keyClasses;
    std::uint64_t opening = 0; // counts the connections made, so a group knows its own
};

SharedStore& Shared() {
    // Never destroyed, since a component may still write while statics go
    // away; closed at exit instead, which folds the WAL into the main file
    // (a later write would simply open it again).
    static SharedStore* shared = [] {
        auto* made = new SharedStore();
        // The handler runs at exit, long after this initialiser has returned, so its call to
        // Shared() finds the finished pointer. It drops only the connection: the path stays, so a
        // later write reopens the same file.
        std::atexit([] { Shared().db.reset(); });
        return made;
    }();
    return *shared;
}

KeyValueFile& Db() {
    SharedStore& shared = Shared();
    if (!shared.db) {
        shared.db = std::make_unique<KeyValueFile>(shared.file ? *shared.file : SaveStore::DefaultFile(),
                                                   "save store");
        // Counted once the connection exists, so the first opening is 1 and a number is not reused
        // after a reopen.
        ++shared.opening;
    }
    return *shared.db;
}

// T must be the alternative that `type` names, or std::get throws. An absent key and a key of
// another type both arrive here as empty and give the fallback.
template <class T> T LoadTyped(std::string_view key, eStoredType type, T fallback) {
    std::optional<StoredValue> value = Db().GetAs(key, type);
    return value ? std::get<T>(std::move(*value)) : std::move(fallback);
}

void SetKeyClass(std::string_view key, bool prefix, eDurability durability) {
    auto& classes = Shared().keyClasses;
    // Erasing before appending moves a repeated rule to the end, where it outranks the older ones.
    // An exact key and a prefix with the same text are separate rules.
    std::erase_if(classes, [&](const KeyClass& c) { return c.prefix == prefix && c.key == key; });
    classes.push_back({std::string(key), prefix, durability});
}

} // namespace

bool SaveStore::Save(std::string_view key, const StoredValue& value) {
    return Db().Put(key, value, DurabilityOf(key));
}
bool SaveStore::SaveInt(std::string_view key, std::int32_t value) {
    return Save(key, StoredValue(value));
}
bool SaveStore::SaveFloat(std::string_view key, float value) {
    return Save(key, StoredValue(value));
}
bool SaveStore::SaveBool(std::string_view key, bool value) {
    return Save(key, StoredValue(value));
}
bool SaveStore::SaveString(std::string_view key, std::string_view value) {
    return Save(key, StoredValue(std::string(value)));
}
bool SaveStore::SaveVector3(std::string_view key, const Vector3& value) {
    return Save(key, StoredValue(value));
}
bool SaveStore::SaveQuaternion(std::string_view key, const Quaternion& value) {
    return Save(key, StoredValue(value));
}

std::int32_t SaveStore::LoadInt(std::string_view key, std::int32_t fallback) {
    return LoadTyped(key, eStoredType::Int, fallback);
}
float SaveStore::LoadFloat(std::string_view key, float fallback) {
    return LoadTyped(key, eStoredType::Float, fallback);
}
bool SaveStore::LoadBool(std::string_view key, bool fallback) {
    return LoadTyped(key, eStoredType::Bool, fallback);
}
std::string SaveStore::LoadString(std::string_view key, std::string_view fallback) {
    return LoadTyped(key, eStoredType::Text, std::string(fallback));
}
Vector3 SaveStore::LoadVector3(std::string_view key, const Vector3& fallback) {
    return LoadTyped(key, eStoredType::Vector3, fallback);
}
Quaternion SaveStore::LoadQuaternion(std::string_view key, const Quaternion& fallback) {
    return LoadTyped(key, eStoredType::Rotation, fallback);
}
std::optional<StoredValue> SaveStore::Load(std::string_view key) {
    return Db().Get(key);
}

bool SaveStore::Exists(std::string_view key) {
    return Db().Has(key);
}
bool SaveStore::Delete(std::string_view key) {
    return Db().Remove(key, DurabilityOf(key));
}
bool SaveStore::DeleteAll() {
    return Db().RemoveAll();
}
std::vector<StoredEntry> SaveStore::Entries() {
    return Db().All();
}

void SaveStore::Open(const std::filesystem::path& file) {
    SharedStore& shared = Shared();
    // Db() opens a file only when there is no connection, so the old one has to go before the call
    // below.
    shared.db.reset();
    shared.file = file;
    Db();
}

void SaveStore::Close() {
    SharedStore& shared = Shared();
    shared.db.reset();
    // Without a path the next use goes back to the default file; the key classes are left alone.
    shared.file.reset();
}

std::filesystem::path SaveStore::DefaultFile() {
    return Paths::DataDir() / FILE_NAME;
}
std::filesystem::path SaveStore::File() {
    return Db().File();
}
bool SaveStore::InMemory() {
    return Db().InMemory();
}
std::uint64_t SaveStore::CommitCount() {
    return Db().Commits();
}

std::uint64_t SaveStore::BeginGroup() {
    // Db() may open the store here and raise the counter, so the number is read only afterwards.
    Db().BeginGroup();
    return Shared().opening;
}

// Uses Shared() and not Db(), so that ending a group never opens a store. A group begun on opening
// 3 that ends after Open() made opening 4 gets false and leaves the new connection's groups
// untouched.
bool SaveStore::EndGroup(std::uint64_t opening, bool commit) {
    SharedStore& shared = Shared();
    // Closed under the group: the connection rolled it back when it closed.
    if (!shared.db || shared.opening != opening) return false;
    return shared.db->EndGroup(commit);
}

void SaveStore::WaitUntilDurable() {
    if (Shared().db) Shared().db->WaitUntilDurable();
}

void SaveStore::SetDurability(std::string_view key, eDurability durability) {
    SetKeyClass(key, false, durability);
}

void SaveStore::SetDurabilityForPrefix(std::string_view prefix, eDurability durability) {
    SetKeyClass(prefix, true, durability);
}

eDurability SaveStore::DurabilityOf(std::string_view key) {
    const auto& classes = Shared().keyClasses;
    // Newest rule first: with prefix "coin" set to Full and then key "coins" set to Normal,
    // "coins" is Normal and "coin2" is Full.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        if (it->prefix ? key.starts_with(it->key) : key == it->key) return it->durability;
    return eDurability::Normal;
}

} // namespace engine
