#include "engine/storage/WalFlusher.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

bool SyncPath(const std::filesystem::path& path, bool dataOnly, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = path.string() + ": " + std::strerror(errno);
        return false;
    }
    const int result = dataOnly ? ::fdatasync(fd) : ::fsync(fd);
    if (result != 0) why = path.string() + ": " + std::strerror(errno);
    ::close(fd);
    return result == 0;
}

} // namespace

WalFlusher::WalFlusher(std::filesystem::path walFile)
    : walFile_(std::move(walFile)), worker_([this] { Run(); }) {}

WalFlusher::~WalFlusher() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void WalFlusher::Request() {
    {
        std::lock_guard lock(mutex_);
        ++requested_;
    }
    wake_.notify_one();
    ReportFailure();
}

void WalFlusher::WaitIdle() {
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t target = requested_;
        idle_.wait(lock, [&] { return flushed_ >= target; });
    }
    ReportFailure();
}

void WalFlusher::ReportFailure() {
    std::string why;
    {
        std::lock_guard lock(mutex_);
        why.swap(failure_);
    }
    // Logged here, on the caller's thread: the log is the main thread's.
    if (!why.empty())
        Log::Warning("save store: cannot flush ", why, "; recent purchases may not survive a power cut");
}

std::uint64_t WalFlusher::Passes() const {
    std::lock_guard lock(mutex_);
    return passes_;
}

void WalFlusher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || requested_ > flushed_; });
        if (requested_ == flushed_) return; // stopping with nothing left to do
        // Requests that arrive during this pass wait for the next one: their
        // commits may come after the flush began.
        const std::uint64_t target = requested_;
        lock.unlock();
        std::string why;
        const bool ok = Flush(why);
        lock.lock();
        if (!ok && !warned_) {
            warned_ = true; // once: a disk that refuses one flush refuses them all
            failure_ = why;
        }
        flushed_ = target;
        ++passes_;
        idle_.notify_all();
    }
}

bool WalFlusher::Flush(std::string& why) {
    bool ok = SyncPath(walFile_, true, why);
    // A new WAL's directory entry must reach the disk too, once.
    if (ok && !directorySynced_) {
        directorySynced_ = SyncPath(walFile_.has_parent_path() ? walFile_.parent_path() : ".", false, why);
        ok = directorySynced_;
    }
    return ok;
}

} // namespace engine
