/*
 * Gives tests their output directories and reads files back whole. FreshDir builds on OutputDir,
 * so both follow LINTAS_TEST_OUTPUT, where an empty value counts as unset.
 */
#include "tests/testkit/TestOutput.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testkit {

std::filesystem::path OutputDir() {
    std::filesystem::path dir;
    if (const char* env = std::getenv("LINTAS_TEST_OUTPUT"); env && *env)
        dir = env;
    else
        dir = std::filesystem::temp_directory_path() / "lintas-test-output";
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path FreshDir(const std::string& name) {
    // The pid keeps tests that run in parallel processes apart.
    auto dir = OutputDir() / (name + "-" + std::to_string(::getpid()));
    // Pids are reused, so an earlier run may have left this directory. A second call with the same
    // name in one process empties it too.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testkit
