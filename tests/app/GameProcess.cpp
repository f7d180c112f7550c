/*
 * Starts the game in a forked child and gathers how it ended. The constructor sends the child's
 * output to two temporary files, sets its folder and environment, and replaces it with the game.
 * Wait reaps the child, reads those files and keeps the result in `exit_`, which Signal and the
 * destructor consult before they touch the process.
 */
#include "tests/app/GameProcess.h"

#include "tests/testkit/TestOutput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace apptest {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    return testkit::ReadFile(file);
}

// The time is checked before the file, so with `seconds` at 0 or less the file isn't read.
bool WaitForText(const fs::path& file, const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ReadText(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

GameProcess::GameProcess(const fs::path& executable, const std::vector<std::string>& args,
                         const fs::path& workDir, const std::map<std::string, std::string>& env) {
    static int serial = 0;
    // The process id keeps test programs running side by side apart, the serial the games started
    // by one of them.
    const std::string stem = "game-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    outFile_ = fs::temp_directory_path() / (stem + ".out");
    errFile_ = fs::temp_directory_path() / (stem + ".err");
    std::vector<std::string> argv = {executable.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // A cross-built game runs through its emulator (scripts/arm64.sh sets it).
    if (const char* emulator = std::getenv("LINTAS_TEST_EMULATOR"); emulator && *emulator)
        argv.insert(argv.begin(), emulator);
    pid_ = fork();
    // Also taken when fork fails: `pid_` is then -1 and Started() is false.
    if (pid_ != 0) return;
    // The child: nothing here may return into the test.
    const int out = open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // From here on a relative executable path is resolved against `workDir`.
    if (out < 0 || err < 0 || chdir(workDir.c_str()) != 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    for (const auto& [name, value] : env) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    execvp(raw[0], raw.data());
    _exit(127);
}

GameProcess::~GameProcess() {
    // A game still running is killed and reaped, so a test that stops early leaves no process
    // behind.
    if (pid_ > 0 && !exit_) {
        kill(pid_, SIGKILL);
        Wait();
    }
    std::error_code error;
    fs::remove(outFile_, error);
    fs::remove(errFile_, error);
}

void GameProcess::Signal(int sig) {
    if (pid_ > 0 && !exit_) kill(pid_, sig);
}

GameExit GameProcess::Wait() {
    // A process can be reaped only once, so later calls get the stored result.
    if (exit_) return *exit_;
    GameExit result;
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
        result.exited = WIFEXITED(status);
        result.code = result.exited ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    result.out = ReadText(outFile_);
    result.err = ReadText(errFile_);
    exit_ = result;
    return result;
}

GameExit RunGame(const fs::path& executable, const std::vector<std::string>& args, const fs::path& workDir,
                 const std::map<std::string, std::string>& env) {
    GameProcess game(executable, args, workDir, env);
    return game.Wait();
}

} // namespace apptest
