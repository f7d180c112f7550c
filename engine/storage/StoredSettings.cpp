/*
 * Keeps integers and texts by key in a second KeyValueFile of its own, opened on first use and
 * shared by the whole process. Reads ask for one type and fall back to the caller's default, and
 * writes go out with Normal durability. Open and Close swap the connection and the remembered
 * path; whichever call comes next reopens from that path or from the default file.
 */
#include "engine/storage/StoredSettings.h"

#include "engine/core/Paths.h"
#include "engine/storage/KeyValueFile.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace engine {
namespace {

struct SharedSettings {
    std::optional<std::filesystem::path> file;
    std::unique_ptr<KeyValueFile> db;
};

SharedSettings& Shared() {
    // Never destroyed, since a component may still write while statics go
    // away; closed at exit instead, which folds the WAL into the main file
    // (a later write would simply open it again).
    static SharedSettings* shared = [] {
        auto* made = new SharedSettings();
        // Only the connection is dropped at exit; the remembered path stays, so a late write
        // returns to the same file.
        std::atexit([] { Shared().db.reset(); });
        return made;
    }();
    return *shared;
}

KeyValueFile& Db() {
    SharedSettings& shared = Shared();
    if (!shared.db)
        shared.db = std::make_unique<KeyValueFile>(shared.file ? *shared.file : StoredSettings::DefaultFile(),
                                                   "stored settings");
    return *shared.db;
}

} // namespace

std::int32_t StoredSettings::GetInt(std::string_view key, std::int32_t fallback) {
    // Empty covers both an absent key and one stored as text, so std::get below only ever sees an
    // integer.
    const std::optional<StoredValue> value = Db().GetAs(key, eStoredType::Int);
    return value ? std::get<std::int32_t>(*value) : fallback;
}

bool StoredSettings::SetInt(std::string_view key, std::int32_t value) {
    return Db().Put(key, StoredValue(value), eDurability::Normal);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) {
    std::optional<StoredValue> value = Db().GetAs(key, eStoredType::Text);
    return value ? std::get<std::string>(std::move(*value)) : std::string(fallback);
}

bool StoredSettings::SetString(std::string_view key, std::string_view value) {
    return Db().Put(key, StoredValue(std::string(value)), eDurability::Normal);
}

bool StoredSettings::HasKey(std::string_view key) {
    return Db().Has(key);
}
bool StoredSettings::DeleteKey(std::string_view key) {
    return Db().Remove(key, eDurability::Normal);
}
bool StoredSettings::DeleteAll() {
    return Db().RemoveAll();
}
std::vector<StoredEntry> StoredSettings::Entries() {
    return Db().All();
}

void StoredSettings::Open(const std::filesystem::path& file) {
    SharedSettings& shared = Shared();
    // The old connection must be gone first, since Db() keeps using an existing one and would
    // ignore the new path.
    shared.db.reset();
    shared.file = file;
    Db();
}

void StoredSettings::Close() {
    SharedSettings& shared = Shared();
    // Closing forgets the path too, so a test's file does not stay in use for the next caller.
    shared.db.reset();
    shared.file.reset();
}

std::filesystem::path StoredSettings::DefaultFile() {
    return Paths::DataDir() / FILE_NAME;
}
std::filesystem::path StoredSettings::File() {
    return Db().File();
}
bool StoredSettings::InMemory() {
    return Db().InMemory();
}

} // namespace engine
