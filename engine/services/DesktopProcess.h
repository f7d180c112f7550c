#pragma once
// Starting the desktop's own helpers (notify-send, xdg-open) for the
// services. A program is started with an argument vector, never through a
// shell, so no text the game passes (a title, a link from the
// configuration) can become a command; it runs on its own and is reaped
// when it ends. Tests put a stand-in in `spawner` and see what would run.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DesktopProcess {
public:
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    DesktopProcess() = delete;

    // argv[0] is the program, found on PATH. False (logged) when it could not start.
    static bool Start(const std::vector<std::string>& argv);
    // Where `program` is on PATH, or nothing.
    static std::optional<std::filesystem::path> Find(const std::string& program);

    // When set, Start hands the vector here instead of starting anything,
    // and Find answers from `programs`.
    static inline Spawner spawner;
    static inline std::vector<std::string> programs;
};

} // namespace engine
