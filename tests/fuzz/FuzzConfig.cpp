// fuzz-libs: lintas_core
// The configuration file as the game reads it: any bytes, read as the file
// would be, then every key the game asks for. Besides the sanitizers, the
// reader's promises are checked: a value never holds a line break or
// leading or trailing blanks, a number is its fallback or inside the bounds
// asked for, and a later read of the same file gives the same values.

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTarget.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Expect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_Config: broken promise: %s\n", promise);
    std::abort();
}

constexpr std::array<const char*, 8> TEXT_KEYS = {
    "cloud.upload_url",   "cloud.download_url",       "cloud.test_url",       "net.ca_file",
    "ads.banner_unit_id", "ads.interstitial_unit_id", "ads.rewarded_unit_id", "ads.video_game_id"};
constexpr std::array<const char*, 5> NUMBER_KEYS = {"ads.desktop.available", "ads.desktop.card_seconds",
                                                    "ads.desktop.load_delay_ms", "ads.test",
                                                    "ads.video_test"};

// One file for the whole run, gone at exit.
struct ScratchFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lintas-fuzz-config-" + std::to_string(getpid()) + ".conf");
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFile file;
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    static_cast<void>(quiet);
    {
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Expect(engine::Config::Load(file.path), "a readable file loads");
    std::array<std::string, TEXT_KEYS.size()> first;
    for (std::size_t i = 0; i < TEXT_KEYS.size(); ++i) {
        first[i] = engine::Config::GetString(TEXT_KEYS[i], "fallback");
        const std::string& value = first[i];
        Expect(value.find('\n') == std::string::npos, "no value holds a line break");
        Expect(value.empty() || (value.front() != ' ' && value.front() != '\t' && value.back() != ' ' &&
                                 value.back() != '\t' && value.back() != '\r'),
               "values are trimmed");
    }
    for (const char* key : NUMBER_KEYS) {
        const std::int64_t number = engine::Config::GetInt(key, -7, 0, 60000);
        Expect(number == -7 || (number >= 0 && number <= 60000), "a number is its fallback or in bounds");
    }
    Expect(engine::Config::Load(file.path), "a readable file loads again");
    for (std::size_t i = 0; i < TEXT_KEYS.size(); ++i)
        Expect(engine::Config::GetString(TEXT_KEYS[i], "fallback") == first[i],
               "reading again changes nothing");
    engine::Config::Reset();
    return 0;
}
