#pragma once
// A lintas-cloud-server started as a child process on a free loopback
// port, for the tests and the load runs; stopped (SIGTERM, then SIGKILL
// after a grace period) when the object goes.

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace cloud {

class ServerProcess {
public:
    // `arguments` follow the program's own (--db FILE, --postgres ...);
    // --host 127.0.0.1 --port 0 --quiet are added. Throws
    // std::runtime_error when it does not start listening.
    ServerProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    // Stops it now; true when it exited by itself on SIGTERM with status 0.
    bool Stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace cloud
