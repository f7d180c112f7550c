#pragma once
// A throwaway PostgreSQL server for tests and load runs, made from
// Debian's packages: initdb into a fresh directory, started with pg_ctl on
// a free loopback port with its socket in that directory, stopped and
// removed when the object goes. PostgreSQL refuses to run as root, so a
// root caller (CI) runs it as the "postgres" system user (or "nobody").
// The cluster trusts local connections: it lives for one test and listens
// only on 127.0.0.1.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cloud {

class ScratchPostgres {
public:
    // Where initdb and pg_ctl are, or empty (with the reason) when they are
    // not installed.
    static std::optional<std::filesystem::path> FindBinaries(std::string* why = nullptr);

    // Throws std::runtime_error, naming the step and the server's log, when
    // the cluster cannot be made or started.
    explicit ScratchPostgres(const std::filesystem::path& binaries);
    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;

    // libpq's connection string for the cluster's own database.
    std::string ConnectionString() const;

private:
    int Run(const std::string& program, const std::vector<std::string>& arguments) const;

    std::filesystem::path binaries_;
    std::filesystem::path dir_;
    std::string user_; // the account the server runs as; empty: this process's
    unsigned uid_ = 0;
    unsigned gid_ = 0;
    int port_ = 0;
    bool started_ = false;
};

} // namespace cloud
