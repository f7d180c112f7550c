#include "app/DumpSave.h"

#include "engine/storage/KeyValueFile.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace app {
namespace {

bool NeedsQuotes(const std::string& key) {
    if (key.empty()) return true;
    for (const char c : key)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\' || c == 0x7f) return true;
    return false;
}

int DumpStore(const char* kind, const char* label, const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        std::fprintf(stderr, "lintas: no %s yet at %s\n", label, file.string().c_str());
        return 0;
    }
    engine::KeyValueFile store(file, label, engine::KeyValueFile::eMode::ReadOnly);
    if (!store.IsOpen()) {
        std::fprintf(stderr, "lintas: the %s %s is unreadable: %s\n", label, file.string().c_str(),
                     store.OpenError().c_str());
        return 1;
    }
    int code = 0;
    for (const engine::StoredEntry& entry : store.All()) {
        const std::string key =
            NeedsQuotes(entry.key) ? engine::FormatValue(engine::StoredValue(entry.key)) : entry.key;
        if (entry.value) {
            std::printf("%s  %s  %s  %s\n", kind, key.c_str(),
                        std::string(engine::TypeName(engine::TypeOf(*entry.value))).c_str(),
                        engine::FormatValue(*entry.value).c_str());
        } else {
            std::printf("%s  %s  ?  unreadable\n", kind, key.c_str());
            code = 1;
        }
    }
    return code;
}

} // namespace

int DumpSave() {
    const int save = DumpStore("save", "save store", engine::SaveStore::DefaultFile());
    const int settings = DumpStore("setting", "stored settings", engine::StoredSettings::DefaultFile());
    std::fflush(stdout);
    return save != 0 || settings != 0 ? 1 : 0;
}

} // namespace app
