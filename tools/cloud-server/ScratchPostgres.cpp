/*
 * Finds installed server programs, builds a cluster in a temporary directory and runs it for the
 * lifetime of one object. The constructor's order matters: the directory is made and handed to an
 * account, initdb fills it, a port is picked, and pg_ctl starts the server on it. These tools go
 * through Run, which forks, switches account if needed and returns an exit code. The destructor
 * stops the server before it deletes the directory.
 */
#include "tools/cloud-server/ScratchPostgres.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cloud {
namespace {

// Binding to port 0 makes the kernel choose a port, and getsockname reads the choice back. The
// socket is closed again so that the server can bind the number; 0 comes back when either call
// fails.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

std::optional<std::filesystem::path> ScratchPostgres::FindBinaries(std::string* why) {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    // With the error_code overload a missing directory gives an empty loop instead of an
    // exception, so the caller gets the reason below.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
        candidates.push_back(entry.path() / "bin");
    std::sort(candidates.rbegin(), candidates.rend()); // the newest version first
    for (const auto& bin : candidates)
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl")) return bin;
    if (why) *why = "PostgreSQL's server binaries are missing (apt-get install postgresql)";
    return std::nullopt;
}

ScratchPostgres::ScratchPostgres(const std::filesystem::path& binaries) : binaries_(binaries) {
    // Process id plus counter keeps several clusters apart: process 4242 makes lintas-pg-4242-1,
    // then lintas-pg-4242-2. A directory left under a reused process id is removed first, because
    // initdb refuses a data directory that has files in it.
    static int made = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("lintas-pg-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The first of the two accounts that exists wins and becomes the owner of the directory, since
    // initdb and the server must write there. Without root, user_ stays empty and Run switches
    // nothing.
    if (geteuid() == 0) {
        for (const char* name : {"postgres", "nobody"}) {
            if (const passwd* account = getpwnam(name)) {
                user_ = name;
                uid_ = account->pw_uid;
                gid_ = account->pw_gid;
                if (chown(dir_.c_str(), account->pw_uid, account->pw_gid) != 0)
                    throw std::runtime_error("cannot hand " + dir_.string() + " to " + user_);
                break;
            }
        }
        if (user_.empty()) throw std::runtime_error("running as root and no account to run PostgreSQL as");
    }
    const std::string data = (dir_ / "data").string();
    // Trust authentication is why ConnectionString carries no password, and its user must match
    // the -U name here. Skipping the sync saves time on data that is thrown away.
    if (Run("initdb", {"-D", data, "-A", "trust", "-U", "lintas", "-E", "UTF8", "--no-sync"}) != 0)
        throw std::runtime_error("initdb failed: " + Slurp(dir_ / "run.log"));
    port_ = FreePort();
    // These options travel as one -o argument, which pg_ctl passes on to the server.
    const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " +
                                dir_.string() + " -c max_connections=300";
    // With -w, pg_ctl returns once the server accepts connections or 60 seconds have passed, so
    // clients can connect as soon as the constructor ends.
    if (Run("pg_ctl", {"-D", data, "-o", options, "-l", (dir_ / "server.log").string(), "-w", "-t", "60",
                       "start"}) != 0)
        throw std::runtime_error("pg_ctl start failed: " + Slurp(dir_ / "server.log"));
    started_ = true;
}

ScratchPostgres::~ScratchPostgres() {
    // Immediate mode skips the shutdown checkpoint, and -w holds the removal back until the server
    // has gone.
    if (started_) Run("pg_ctl", {"-D", (dir_ / "data").string(), "-m", "immediate", "-w", "stop"});
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
}

std::string ScratchPostgres::ConnectionString() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " user=lintas dbname=postgres connect_timeout=10";
}

// Returns the program's exit code, or -1 when fork fails or a signal ended the child. The child's
// own failures show as 125 (directory), 126 (account) and 127 (exec). The raw pointers refer into
// argv, which must not change after they are taken.
int ScratchPostgres::Run(const std::string& program, const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {(binaries_ / program).string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    for (std::string& arg : argv)
        raw.push_back(arg.data());
    raw.push_back(nullptr);
    const std::string log = (dir_ / "run.log").string();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        // The child leaves the caller's directory, which the new account may not be allowed to
        // enter. Groups are changed before the user, because after setuid the process no longer
        // has the right to change them.
        if (chdir(dir_.c_str()) != 0) _exit(125);
        // Only async-signal-safe calls between fork and exec: the account
        // was looked up before.
        if (!user_.empty() && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0))
            _exit(126);
        execv(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace cloud
