#include "tests/engine/storage/PowerCutFileLayer.h"

#include <sqlite3.h>

#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace powercut {
namespace {

constexpr const char* FLUSHED = ".flushed";
constexpr const char* UNFLUSHED = ".unflushed";

sqlite3_vfs* systemLayer = nullptr;
sqlite3_vfs layer;
// A connection's checkpoint and the store's flushing worker may flush the
// same WAL at once; the copies must land in the order they were taken.
std::mutex flushing;
// Files deleted since the last flush: the directory may still name them.
std::vector<std::string> pendingDeletions;

// The system layer's file sits right after ours.
struct File {
    sqlite3_file base;
    std::string* path; // null for SQLite's nameless temporary files
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

std::filesystem::path Beside(const std::string& path, const char* suffix) {
    return path + suffix;
}

// What the disk holds for sure the first time a file is seen: all of an
// existing file (it is there from before the child), nothing of a new one.
void NoteFirstSight(const std::string& path) {
    std::lock_guard lock(flushing);
    std::error_code error;
    if (std::filesystem::exists(Beside(path, FLUSHED), error) ||
        std::filesystem::exists(Beside(path, UNFLUSHED), error))
        return;
    if (std::filesystem::exists(path, error))
        std::filesystem::copy_file(path, Beside(path, FLUSHED), error);
    else
        std::ofstream(Beside(path, UNFLUSHED)).flush();
}

// A deletion reaches the disk with the next flush of the directory, which
// the store's worker and SQLite's first flush of a new journal make, and
// which a journaling file system makes with any flush. From then on the
// file's earlier copies are gone; one made again since is new.
void ApplyPendingDeletions() {
    std::error_code error;
    for (const std::string& path : pendingDeletions) {
        std::filesystem::remove(Beside(path, FLUSHED), error);
        if (std::filesystem::exists(path, error))
            std::ofstream(Beside(path, UNFLUSHED)).flush();
        else
            std::filesystem::remove(Beside(path, UNFLUSHED), error);
    }
    pendingDeletions.clear();
}

void NoteFlush(const std::string& path) {
    std::lock_guard lock(flushing);
    ApplyPendingDeletions();
    // A copy taken whole before it takes the place of the last one, so that
    // a kill during the copy leaves the previous flush standing.
    const std::filesystem::path taking = path + ".taking";
    std::error_code error;
    std::filesystem::copy_file(path, taking, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return;
    std::filesystem::rename(taking, Beside(path, FLUSHED), error);
    std::filesystem::remove(Beside(path, UNFLUSHED), error);
}

int Close(sqlite3_file* file) {
    File* self = Of(file);
    const int rc = self->Real()->pMethods ? self->Real()->pMethods->xClose(self->Real()) : SQLITE_OK;
    delete self->path;
    self->path = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) {
    const int rc = Of(f)->Real()->pMethods->xSync(Of(f)->Real(), flags);
    if (rc == SQLITE_OK && Of(f)->path) NoteFlush(*Of(f)->path);
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level) {
    return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real());
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real());
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Of(f)->Real()->pMethods->xShmLock(Of(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Of(f)->Real()->pMethods->xShmBarrier(Of(f)->Real());
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Of(f)->Real()->pMethods->xShmUnmap(Of(f)->Real(), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Of(f)->Real()->pMethods->xFetch(Of(f)->Real(), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Of(f)->Real()->pMethods->xUnfetch(Of(f)->Real(), offset, page);
}

const sqlite3_io_methods methods = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* self = Of(file);
    self->base.pMethods = nullptr;
    self->path = nullptr;
    self->Real()->pMethods = nullptr;
    const bool kept = name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL));
    if (kept) NoteFirstSight(name);
    const int rc = systemLayer->xOpen(systemLayer, name, self->Real(), flags, outFlags);
    // SQLite calls our close when our methods are set, even after a failed
    // open; the system layer's file is closed there only if it set its own.
    self->base.pMethods = &methods;
    if (rc == SQLITE_OK && kept) self->path = new std::string(name);
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
    const int rc = systemLayer->xDelete(systemLayer, name, syncDirectory);
    if (rc == SQLITE_OK && name) {
        std::lock_guard lock(flushing);
        pendingDeletions.emplace_back(name);
        if (syncDirectory) ApplyPendingDeletions();
    }
    return rc;
}

} // namespace

void Install() {
    if (systemLayer) return;
    systemLayer = sqlite3_vfs_find(nullptr);
    layer = *systemLayer; // its other calls read the system layer's own data
    layer.szOsFile = static_cast<int>(sizeof(File)) + systemLayer->szOsFile;
    layer.zName = "powercut";
    layer.pNext = nullptr;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    sqlite3_vfs_register(&layer, 1);
}

void CutPower(const std::filesystem::path& dir) {
    std::error_code error;
    std::vector<std::string> names; // all first: the loop below changes the directory
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().string());
    for (const std::string& name : names) {
        auto endsWith = [&](const std::string& suffix) {
            return name.size() > suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        };
        auto stem = [&](const std::string& suffix) { return name.substr(0, name.size() - suffix.size()); };
        if (endsWith(FLUSHED)) {
            std::filesystem::rename(name, stem(FLUSHED), error);
        } else if (endsWith(UNFLUSHED)) {
            std::filesystem::remove(stem(UNFLUSHED), error);
            std::filesystem::remove(name, error);
        } else if (endsWith(".taking") || endsWith("-shm")) {
            std::filesystem::remove(name, error);
        }
    }
}

} // namespace powercut
