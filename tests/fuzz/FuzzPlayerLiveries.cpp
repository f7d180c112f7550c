// fuzz-libs: lintas_content
// A picture the player dropped into the livery folder: any bytes, read as
// the garage reads the folder. Besides the sanitizers, the reader's
// promises are checked: a file gives at most one livery, and a livery is
// always a whole picture of the livery's size, whatever the file claims.

#include "content/bus/PlayerLiveries.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Expect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_PlayerLiveries: broken promise: %s\n", promise);
    std::abort();
}

// One livery folder for the whole run, gone at exit.
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lintas-fuzz-liveries-" + std::to_string(getpid()));
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder folder;
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    static_cast<void>(quiet);
    {
        std::ofstream out(folder.path / "mine.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::vector<content::PlayerLivery> liveries = content::PlayerLiveries::Read(folder.path);
    Expect(liveries.size() <= 1, "one file gives one livery at most");
    for (const content::PlayerLivery& livery : liveries) {
        Expect(livery.name == "mine", "a livery is named after its file");
        Expect(livery.image.Width() == content::PlayerLiveries::WIDTH &&
                   livery.image.Height() == content::PlayerLiveries::HEIGHT,
               "a livery has the livery's size");
        Expect(livery.image.Bytes().size() == static_cast<std::size_t>(content::PlayerLiveries::WIDTH) *
                                                  content::PlayerLiveries::HEIGHT * 4,
               "a livery holds every pixel");
    }
    return 0;
}
