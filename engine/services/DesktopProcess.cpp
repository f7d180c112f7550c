/*
 * Starts helper programs without waiting for them and looks programs up on PATH. Both functions
 * turn to the static `spawner` first: when it is set, Start returns its answer and Find searches
 * `programs`, so neither touches the system. Otherwise Start spawns the child and leaves a
 * detached thread to collect its exit status.
 */
#include "engine/services/DesktopProcess.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable; passing it on gives the child the same
// environment as the game.
extern char** environ;

namespace engine {

bool DesktopProcess::Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    if (spawner) return spawner(argv);
    // posix_spawnp wants an array of char* ended by a null pointer, so two arguments make three
    // entries. The pointers borrow the strings in argv, which outlive the call.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so strerror takes that value and not errno.
    if (error != 0) {
        Log::Warning("could not start ", argv[0], ": ", std::strerror(error));
        return false;
    }
    // The helper outlives the call; someone must wait for it so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // A signal may interrupt the wait with EINTR; any other result ends the loop.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::optional<std::filesystem::path> DesktopProcess::Find(const std::string& program) {
    if (spawner) {
        if (std::find(programs.begin(), programs.end(), program) != programs.end()) return program;
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    // A name with a slash is a path and not something to look up on PATH, so it finds nothing.
    if (!path || program.find('/') != std::string::npos) return std::nullopt;
    std::string dirs(path);
    std::size_t at = 0;
    // With "/usr/bin::/bin" the pieces start at 0, 9 and 10; the empty one at 9 is skipped, and
    // after the last `at` becomes 15, past the size of 14, which ends the loop.
    while (at <= dirs.size()) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(at, end - at);
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace engine
