/*
 * Starts the server with its standard output on a pipe, learns the port from the first line it
 * prints, and later ends it by signal. The constructor blocks until that line, end of output or
 * 512 characters arrive. Stop is shared by the destructor and the failed-start path, and pid_
 * tells it whether a child remains to be reaped.
 */
#include "tools/cloud-server/ServerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace cloud {
namespace {

// Waits for the child up to `timeout`; true when it exited (status set).
bool WaitExit(pid_t pid, std::chrono::milliseconds timeout, int& status) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < giveUp) {
        // A successful waitpid also reaps the child, so its pid must not be signalled afterwards.
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace

ServerProcess::ServerProcess(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe for the server");
    // Port 0 lets the server pick, and --quiet turns off the request log, as nobody reads the pipe
    // after the first line.
    std::vector<std::string> argv = {program.string(), "--host", "127.0.0.1", "--port", "0", "--quiet"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    for (std::string& arg : argv)
        raw.push_back(arg.data());
    raw.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start the server");
    if (pid_ == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(raw[0], raw.data());
        _exit(127);
    }
    // If the parent kept this write end open, a child that died silently would never give end of
    // file and the read below would hang.
    close(pipeEnds[1]);
    // The first line says where it listens: "... listening on http://127.0.0.1:PORT (...)".
    std::string line;
    char c = 0;
    while (line.size() < 512 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(pipeEnds[0]);
    const auto at = line.find("127.0.0.1:");
    if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + 10);
    if (port_ <= 0) {
        // The destructor does not run when a constructor throws, so the child is stopped here.
        Stop();
        throw std::runtime_error("the server did not start: " +
                                 (line.empty() ? std::string("no output") : line));
    }
}

ServerProcess::~ServerProcess() {
    Stop();
}

std::string ServerProcess::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool ServerProcess::Stop() {
    if (pid_ <= 0) return false;
    const pid_t pid = pid_;
    // Cleared before signalling, so a later call, such as the destructor's, returns false without
    // touching a pid that may have been reused.
    pid_ = -1;
    kill(pid, SIGTERM);
    int status = 0;
    if (WaitExit(pid, std::chrono::seconds(20), status)) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

} // namespace cloud
