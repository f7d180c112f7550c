// lintas-cloud-load: a load run of the reference cloud server on this
// machine. It starts what it measures and stops it again: one server on a
// SQLite file, and two servers sharing one scratch PostgreSQL.
//
//   lintas-cloud-load [--backend sqlite|postgres|both] [--clients N] [--rounds N]
//                     [--deadline SECONDS] [--server PATH]
//
// Each round a player uploads, reads its record back, and tries once to
// read and once to overwrite another player's record without its code.
// Prints requests per second and latencies per backend; exits 1 when a
// record was lost or mixed, a request without its code was accepted, or a
// request failed; 2 on a bad command line; 3 when a backend cannot start.

#include "tools/cloud-server/LoadRun.h"
#include "tools/cloud-server/ScratchPostgres.h"
#include "tools/cloud-server/ServerProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "lintas-cloud-load: %s\n"
                 "usage: lintas-cloud-load [--backend sqlite|postgres|both] [--clients N] [--rounds N]\n"
                 "                         [--deadline SECONDS] [--server PATH]\n",
                 problem);
    return 2;
}

bool Number(const char* text, int min, int max, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

std::filesystem::path BesideThisProgram(const char* name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / name;
}

// 0 clean, 1 a fault, 3 the backend did not start.
int Measure(const char* name, cloud::LoadOptions options, const std::vector<std::string>& servers) {
    options.servers = servers;
    const cloud::LoadReport report = cloud::LoadRun::Run(options);
    std::printf("%s: %d clients x %d rounds on %zu server(s): %s\n", name, options.clients, options.rounds,
                servers.size(), report.Summary().c_str());
    std::fflush(stdout);
    return report.Clean() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string backend = "both";
    cloud::LoadOptions options;
    int deadline = 600;
    std::filesystem::path server = BesideThisProgram("lintas-cloud-server");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        if (arg == "--backend") {
            backend = value;
            if (backend != "sqlite" && backend != "postgres" && backend != "both")
                return Usage("--backend is sqlite, postgres or both");
        } else if (arg == "--clients") {
            if (!Number(value, 2, 1000, options.clients)) return Usage("--clients takes 2 to 1000");
        } else if (arg == "--rounds") {
            if (!Number(value, 1, 1000, options.rounds)) return Usage("--rounds takes 1 to 1000");
        } else if (arg == "--deadline") {
            if (!Number(value, 1, 3600, deadline)) return Usage("--deadline takes 1 to 3600 seconds");
        } else if (arg == "--server") {
            server = value;
        } else {
            return Usage(("unknown option: " + arg).c_str());
        }
    }
    options.deadline = std::chrono::seconds(deadline);

    int status = 0;
    try {
        if (backend != "postgres") {
            const auto dir =
                std::filesystem::temp_directory_path() / ("lintas-load-" + std::to_string(getpid()));
            std::filesystem::create_directories(dir);
            {
                cloud::ServerProcess sqlite(server, {"--db", (dir / "records.db").string()});
                status = std::max(status, Measure("sqlite", options, {sqlite.Url("")}));
            }
            std::filesystem::remove_all(dir);
        }
        if (backend != "sqlite") {
            std::string why;
            const auto binaries = cloud::ScratchPostgres::FindBinaries(&why);
            if (!binaries) {
                std::fprintf(stderr, "lintas-cloud-load: %s\n", why.c_str());
                return 3;
            }
            cloud::ScratchPostgres database(*binaries);
            const std::vector<std::string> arguments = {"--postgres", database.ConnectionString()};
            cloud::ServerProcess first(server, arguments);
            cloud::ServerProcess second(server, arguments);
            status = std::max(status, Measure("postgresql", options, {first.Url(""), second.Url("")}));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lintas-cloud-load: %s\n", error.what());
        return 3;
    }
    return status;
}
