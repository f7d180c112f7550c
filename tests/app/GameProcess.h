#pragma once
// The game's executable run as a player runs it: its own process, its own
// working directory and environment, standard output and error caught in
// files. For tests that install it, crash it or start it twice.

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

struct GameExit {
    bool exited = false; // by its own exit, with `code`
    int code = -1;
    int signal = 0; // else the signal that ended it
    std::string out, err;
};

class GameProcess {
public:
    // `env`: variables to set (an empty value unsets one) over this process's own.
    GameProcess(const std::filesystem::path& executable, const std::vector<std::string>& args,
                const std::filesystem::path& workDir, const std::map<std::string, std::string>& env = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int sig);
    GameExit Wait();

private:
    pid_t pid_ = -1;
    std::filesystem::path outFile_, errFile_;
    std::optional<GameExit> exit_;
};

// Runs it to the end.
GameExit RunGame(const std::filesystem::path& executable, const std::vector<std::string>& args,
                 const std::filesystem::path& workDir, const std::map<std::string, std::string>& env = {});

std::string ReadText(const std::filesystem::path& file);
// Waits (polling, up to `seconds`) until `file` holds `text`.
bool WaitForText(const std::filesystem::path& file, const std::string& text, double seconds);

} // namespace apptest
