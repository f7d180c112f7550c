#include "engine/storage/WalFlusher.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

bool SyncDirectory(const std::filesystem::path& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = path.string() + ": " + std::strerror(errno);
        return false;
    }
    const int result = ::fsync(fd);
    if (result != 0) why = path.string() + ": " + std::strerror(errno);
    ::close(fd);
    return result == 0;
}

// The WAL goes through SQLite's own file layer, as the connection's writes
// do: a platform's layer (or a test's that cuts the power) must see the
// flush of the same file it saw written.
bool SyncThroughSqlite(const std::filesystem::path& path, std::string& why) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) {
        why = "no SQLite file layer";
        return false;
    }
    const std::size_t words =
        (static_cast<std::size_t>(vfs->szOsFile) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    auto storage = std::make_unique<std::max_align_t[]>(words); // zeroed: no methods until opened
    auto* file = reinterpret_cast<sqlite3_file*>(storage.get());
    // A file layer may read URI parameters after the name: end it with two NULs.
    std::string name = path.string();
    name.push_back('\0');
    int flags = 0;
    int rc = vfs->xOpen(vfs, name.c_str(), file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_WAL, &flags);
    if (rc == SQLITE_OK) rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL | SQLITE_SYNC_DATAONLY);
    if (rc != SQLITE_OK) why = path.string() + ": " + sqlite3_errstr(rc);
    // A layer that set its methods wants its close, even after a failed open.
    if (file->pMethods) file->pMethods->xClose(file);
    return rc == SQLITE_OK;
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
    bool ok = SyncThroughSqlite(walFile_, why);
    // A new WAL's directory entry must reach the disk too, once.
    if (ok && !directorySynced_) {
        directorySynced_ = SyncDirectory(walFile_.has_parent_path() ? walFile_.parent_path() : ".", why);
        ok = directorySynced_;
    }
    return ok;
}

} // namespace engine
