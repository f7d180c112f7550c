#pragma once
// Flushes a store's WAL to the disk on a worker thread. A commit in WAL mode
// with synchronous=NORMAL already survives a crash or a kill of the game;
// only a power cut can take back commits that have not reached the disk.
// Writes of the durable key class ask for a flush here instead of paying
// for it on the main thread, where one flush can cost milliseconds.
//
// fsync acts on the file, not on the descriptor, so a descriptor of our own
// flushes what SQLite's connection wrote.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WalFlusher {
public:
    explicit WalFlusher(std::filesystem::path walFile);
    // Finishes what was asked, then stops.
    ~WalFlusher();
    WalFlusher(const WalFlusher&) = delete;
    WalFlusher& operator=(const WalFlusher&) = delete;

    // Returns at once; every commit made before the call reaches the disk soon.
    void Request();
    // Blocks until everything asked for so far is on the disk.
    void WaitIdle();
    // Flush passes completed, each covering every request made before it began.
    std::uint64_t Passes() const;

private:
    void Run();
    bool Flush(std::string& why);
    void ReportFailure();

    std::filesystem::path walFile_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::uint64_t requested_ = 0;
    std::uint64_t flushed_ = 0;
    std::uint64_t passes_ = 0;
    bool stop_ = false;
    bool directorySynced_ = false;
    bool warned_ = false;
    std::string failure_; // set by the worker, logged by the caller
    std::thread worker_;
};

} // namespace engine
