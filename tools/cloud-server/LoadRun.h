#pragma once
// A load run against cloud servers on this machine: many players at once,
// each uploading its record and reading it back round after round through
// the game's own client code, while trying to read and overwrite another
// player's record without its code. Players are spread over the servers
// given, and each reads back through another server than it wrote to, so a
// run over several processes on one database proves they share it.
//
// The run is bounded in count (players x rounds) and in time (a deadline
// after which it stops and says so).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cloud {

struct LoadOptions {
    std::vector<std::string> servers; // base addresses: "http://127.0.0.1:PORT"
    int clients = 200;
    int rounds = 10;
    std::chrono::seconds deadline{600};
};

struct LoadReport {
    std::size_t requests = 0;
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double maxMs = 0;
    std::size_t lost = 0;                // a record that read back as not found
    std::size_t mixed = 0;               // a record that read back as another's, or an old one
    std::size_t acceptedWithoutCode = 0; // a request on another's record that was not refused
    std::size_t failed = 0;              // requests that ended otherwise than the protocol says
    bool finished = false;               // every player ran every round before the deadline
    std::vector<std::string> samples;    // a few failures, for the report

    double RequestsPerSecond() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
    bool Clean() const {
        return finished && lost == 0 && mixed == 0 && acceptedWithoutCode == 0 && failed == 0;
    }
    std::string Summary() const;
};

class LoadRun {
public:
    static LoadReport Run(const LoadOptions& options);
};

} // namespace cloud
