#include "app/DumpSave.h"

#include "engine/storage/KeyValueFile.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "game/Manager/EasySaveManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

bool NeedsQuotes(const std::string& key) {
    if (key.empty()) return true;
    for (const char c : key)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\' || c == 0x7f) return true;
    return false;
}

std::string ShownKey(const std::string& key) {
    return NeedsQuotes(key) ? engine::FormatValue(engine::StoredValue(key)) : key;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// SQLite reads a WAL only through its index (the -shm) and makes one when
// it is missing, so a -wal copied by hand without it would get one beside
// the store. Such a pair is read from a private copy instead.
class PrivateCopy {
public:
    explicit PrivateCopy(const fs::path& file) {
        std::string pattern = (fs::temp_directory_path() / "lintas-dump-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        std::error_code error;
        fs::copy_file(file, dir_ / file.filename(), error);
        if (!error) fs::copy_file(file.string() + "-wal", dir_ / (file.filename().string() + "-wal"), error);
        if (!error) copy_ = dir_ / file.filename();
    }
    ~PrivateCopy() {
        std::error_code error;
        if (!dir_.empty()) fs::remove_all(dir_, error);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    const std::optional<fs::path>& File() const { return copy_; }

private:
    fs::path dir_;
    std::optional<fs::path> copy_;
};

struct Line {
    std::string key; // sorts the lines
    std::string text;
};

// Reads what `file` holds into `stored`; false, with the reason on standard
// error, when the store is unreadable. An absent file holds nothing.
bool ReadStore(const char* label, const fs::path& file,
               std::map<std::string, std::optional<engine::StoredValue>>& stored) {
    if (!Exists(file)) {
        std::fprintf(stderr, "lintas: no %s yet at %s; every key reads its default\n", label,
                     file.string().c_str());
        return true;
    }
    std::optional<PrivateCopy> copy;
    fs::path look = file;
    if (Exists(file.string() + "-wal") && !Exists(file.string() + "-shm")) {
        copy.emplace(file);
        if (!copy->File()) {
            std::fprintf(stderr, "lintas: cannot copy the %s %s to read its WAL\n", label,
                         file.string().c_str());
            return false;
        }
        look = *copy->File();
    }
    engine::KeyValueFile store(look, label, engine::KeyValueFile::eMode::ReadOnly);
    if (!store.IsOpen()) {
        std::fprintf(stderr, "lintas: the %s %s is unreadable: %s\n", label, file.string().c_str(),
                     store.OpenError().c_str());
        return false;
    }
    for (engine::StoredEntry& entry : store.All())
        stored[entry.key] = std::move(entry.value);
    return true;
}

int DumpStore(const char* kind, const char* label, const fs::path& file, PersistedKey::eStore which) {
    std::map<std::string, std::optional<engine::StoredValue>> stored;
    if (!ReadStore(label, file, stored)) return 1;

    int code = 0;
    std::vector<Line> lines;
    for (const auto& [key, value] : stored) {
        if (value) {
            // A dump gets pasted into bug reports; the recovery code opens the
            // player's cloud record.
            const bool secret = which == PersistedKey::eStore::Save && key == EasySaveManager::CLOUD_SECRET;
            lines.push_back({key, std::string(kind) + "  " + ShownKey(key) + "  " +
                                      std::string(engine::TypeName(engine::TypeOf(*value))) + "  " +
                                      (secret ? std::string("(hidden)") : engine::FormatValue(*value))});
        } else {
            lines.push_back({key, std::string(kind) + "  " + ShownKey(key) + "  ?  unreadable"});
            code = 1;
        }
    }
    // The keys the game knows and this store does not hold read their
    // defaults; an item kind's line stands for every item number not listed.
    for (const PersistedKey& known : EasySaveManager::PersistedKeys()) {
        if (known.store != which) continue;
        const std::string key = known.itemKind ? known.key + "*" : known.key;
        if (!known.itemKind && stored.contains(key)) continue;
        const std::string type = known.type ? std::string(engine::TypeName(*known.type)) : "any";
        const std::string value =
            known.fallback ? engine::FormatValue(*known.fallback) + "  (default)" : "(absent)";
        lines.push_back({key, std::string(kind) + "  " + ShownKey(key) + "  " + type + "  " + value});
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
    for (const Line& line : lines)
        std::printf("%s\n", line.text.c_str());
    return code;
}

} // namespace

int DumpSave() {
    const int save =
        DumpStore("save", "save store", engine::SaveStore::DefaultFile(), PersistedKey::eStore::Save);
    const int settings = DumpStore("setting", "stored settings", engine::StoredSettings::DefaultFile(),
                                   PersistedKey::eStore::Settings);
    std::fflush(stdout);
    return save != 0 || settings != 0 ? 1 : 0;
}

} // namespace app
