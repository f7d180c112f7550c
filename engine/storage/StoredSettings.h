#pragma once
// The stored settings: a small store of integers and texts by key, with
// defaults, for the handful of settings that live outside the save store
// (language, next city, advert and rating bookkeeping, sign-in flags).
//
// Static operations over one store per process, like the save store: it
// opens on first use at Paths::DataDir()/settings.db, Open(file) and
// Close() serve tests. A file of its own, so that damage to one store never
// costs the other its values. Every set is committed when it returns; a key
// read as the other type gives the default with a logged error.
// Main thread only.

#include "engine/storage/StoredValue.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StoredSettings {
public:
    static constexpr const char* FILE_NAME = "settings.db";

    StoredSettings() = delete;

    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static bool SetInt(std::string_view key, std::int32_t value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static std::vector<StoredEntry> Entries();

    static void Open(const std::filesystem::path& file);
    static void Close();
    static std::filesystem::path DefaultFile();
    static std::filesystem::path File();
    static bool InMemory();
};

} // namespace engine
