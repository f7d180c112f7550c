#pragma once
// One SQLite file holding typed values by key: the common ground of the
// save store and the stored settings. Not for game code; use those two.
//
// Outside a group every write is one statement in autocommit mode, so it is
// its own transaction: committed when the call returns, visible to the next
// read, and never half there after a crash (WAL journal). Inside a group
// (BeginGroup/EndGroup, which SaveGroup.h wraps) the writes commit together
// at the end of the outermost group, or not at all. A Full write is also
// flushed to the disk right after its commit, on a worker thread
// (WalFlusher.h).
//
// A file that is not a readable database of ours (truncated, overwritten,
// another program's) is never deleted: it is renamed aside under a dated
// name, with its WAL beside it, the log says so, and a fresh file starts.
// A good file that cannot be written (a read-only directory) is read into
// memory: its values are there for the run, the log says once that
// nothing new will be kept. When no file can be used at all, the values
// live in memory from empty, and the log says they will not be kept.
//
// Looking (eMode::ReadOnly, and the first look at a file before it is
// opened for writing) creates nothing beside the file: a store without a
// WAL is opened immutable, so SQLite makes no -wal or -shm for it.

#include "engine/storage/StoredValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalFlusher;

class KeyValueFile {
public:
    enum class eMode {
        ReadWrite, // creates the file when missing, recovers from damage
        ReadOnly,  // looks only: reports damage through OpenError, moves nothing
    };

    // `label` names the store in log lines ("save store").
    KeyValueFile(std::filesystem::path file, std::string label, eMode mode = eMode::ReadWrite);
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // True when the file could not be written and values only last this run
    // (they start from the file's own when it could still be read).
    bool InMemory() const { return inMemory_; }
    // Why a read-only open found nothing usable; empty when it is open.
    const std::string& OpenError() const { return openError_; }
    const std::filesystem::path& File() const { return file_; }
    // The name the damaged file was moved to, the last time that happened.
    const std::filesystem::path& MovedAsideTo() const { return movedAsideTo_; }

    // False (and a logged error) when nothing was stored; non-finite reals
    // are refused, so that no load ever returns one. Inside a group, false
    // also means the whole group was rolled back.
    bool Put(std::string_view key, const StoredValue& value, eDurability durability);
    // Empty when the key is absent, or when its row is unreadable (logged).
    std::optional<StoredValue> Get(std::string_view key);
    // As Get, and a key holding another type reads as absent, with a logged
    // error naming both types.
    std::optional<StoredValue> GetAs(std::string_view key, eStoredType type);
    bool Has(std::string_view key);
    bool Remove(std::string_view key, eDurability durability);
    bool RemoveAll();
    // Every key in byte order.
    std::vector<StoredEntry> All();

    // Writes between BeginGroup() and the matching EndGroup() are one
    // transaction; a group begun inside another joins it, and only the
    // outermost EndGroup(true) commits. A write that fails inside a group
    // rolls the whole group back at once, and the group's later writes are
    // refused. EndGroup(false) (an exception, an error of the caller) rolls
    // back too. Reads inside a group see its writes. EndGroup returns
    // whether the group's writes are still to be or were committed.
    void BeginGroup();
    bool EndGroup(bool commit);
    bool InGroup() const { return groupDepth_ > 0; }

    // Blocks until every Full write so far is on the disk (quitting, going
    // to the background, tests). Normal writes never wait for the disk.
    void WaitUntilDurable();
    // Flushes the worker has completed for Full writes.
    std::uint64_t FlushPasses() const;
    // Transactions this connection has committed: one per write outside a
    // group, one per outermost group.
    std::uint64_t Commits() const { return commits_; }

private:
    enum class eOpenResult { Ok, Damaged, Failed };
    void Open();
    eOpenResult TryOpen(const std::string& target, bool readOnly, std::string& why);
    void CloseDatabase();
    bool MoveAside(const std::string& why);
    void OpenInMemory(const std::string& why);
    // The file reads but cannot be written: play with a copy in memory.
    void OpenCopyInMemory(const std::string& why);
    // After a statement reported damage mid-run: move aside, start fresh.
    bool Recover(const std::string& why);
    // A write went through: commits it (outside a group) or joins the group.
    void Written(eDurability durability);
    void AfterCommit(eDurability durability);
    // A write failed inside a group: the group is rolled back now.
    void FailGroup(const char* because);
    // Runs a statement that yields no row and readies it for its next use.
    int Execute(sqlite3_stmt* statement, std::string& why);
    std::string LastError() const;
    std::optional<StoredValue> Decode(std::string_view key, sqlite3_stmt* statement, int typeColumn);

    std::filesystem::path file_;
    std::string label_;
    eMode mode_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::unique_ptr<WalFlusher> flusher_;
    int groupDepth_ = 0;
    bool groupFailed_ = false;
    eDurability groupDurability_ = eDurability::Normal;
    std::uint64_t commits_ = 0;
    bool inMemory_ = false;
    bool emptyReadOnly_ = false;
    std::string openError_;
    std::filesystem::path movedAsideTo_;
};

} // namespace engine
