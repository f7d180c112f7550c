// Linked into every test executable.
//
// A test that forgets to give the game a data directory of its own would
// otherwise read and write the player's real one (~/.local/share/lintas):
// a start location or a checkpoint left there by a drive, or by another
// test running beside it, then changes what the test sees. Each test
// process gets a fresh, empty data home of its own instead, removed again
// at exit. A test that sets LINTAS_DATA_DIR or XDG_DATA_HOME itself still
// wins, since it sets them after this runs.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

struct PrivateDataHome {
    std::filesystem::path dir;

    PrivateDataHome() {
        if (const char* own = std::getenv("LINTAS_DATA_DIR"); own && *own) return;
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) return;
        std::string pattern = (base / "lintas-test-home-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        dir = pattern;
        ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }

    ~PrivateDataHome() {
        if (dir.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const PrivateDataHome privateDataHome;

} // namespace
