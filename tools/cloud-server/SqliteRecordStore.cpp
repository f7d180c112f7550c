/*
 * Keeps records in a single SQLite table through one connection opened by the constructor. Create
 * and Update hand their SQL to Change and judge success by the number of rows it touched, while
 * Find steps its own query. All three hold mutex_ from preparing the statement until its result is
 * taken, because the error text and change count belong to the shared connection.
 */
#include "tools/cloud-server/SqliteRecordStore.h"

#include <sqlite3.h>

#include <memory>

namespace cloud {
namespace {

constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS records("
                               " key TEXT PRIMARY KEY, code_hash TEXT NOT NULL,"
                               " data TEXT NOT NULL, last_update TEXT NOT NULL)";

// Finalizes on every way out, including a throw; a null statement is harmless. Declared after the
// lock guard, it is destroyed while the lock is still held.
struct Statement {
    sqlite3_stmt* statement = nullptr;
    ~Statement() { sqlite3_finalize(statement); }
};

// The message is read while the exception is being built, before unwinding finalizes the
// statement.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw RecordStoreError(what + ": " + sqlite3_errmsg(db));
}

void Prepare(sqlite3* db, const char* sql, std::initializer_list<const std::string*> parameters,
             Statement& out) {
    if (sqlite3_prepare_v2(db, sql, -1, &out.statement, nullptr) != SQLITE_OK)
        Fail(db, "the store cannot prepare");
    // SQLite numbers parameters from 1, so the first listed string fills ?1. SQLITE_TRANSIENT
    // makes SQLite take its own copy of each.
    int index = 1;
    for (const std::string* parameter : parameters)
        sqlite3_bind_text(out.statement, index++, parameter->data(), static_cast<int>(parameter->size()),
                          SQLITE_TRANSIENT);
}

// The text is fetched before its byte count, so the count fits the UTF-8 form. The result is a
// copy, since SQLite's buffer goes with the statement; NULL becomes an empty string.
std::string Column(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

} // namespace

SqliteRecordStore::SqliteRecordStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the reason and has to be closed,
        // so the text is copied first.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw RecordStoreError("cannot open the record store " + file.string() + ": " + why);
    }
    // Waits up to 5000 ms for a lock held by another connection before reporting the database as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    // The synchronous setting belongs to the connection, so it is applied at each open; the schema
    // does nothing when the table exists.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", SCHEMA}) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            const std::string why = sqlite3_errmsg(db_);
            sqlite3_close(db_);
            db_ = nullptr;
            throw RecordStoreError("cannot set up the record store " + file.string() + ": " + why);
        }
    }
}

SqliteRecordStore::~SqliteRecordStore() {
    sqlite3_close(db_);
}

int SqliteRecordStore::Change(const char* sql, std::initializer_list<const std::string*> parameters) {
    std::lock_guard lock(mutex_);
    Statement statement;
    Prepare(db_, sql, parameters, statement);
    if (sqlite3_step(statement.statement) != SQLITE_DONE) Fail(db_, "the store cannot write");
    // Read under the lock, or another thread's write could replace the count.
    return sqlite3_changes(db_);
}

bool SqliteRecordStore::Create(const std::string& key, const std::string& codeHash, const std::string& data,
                               const std::string& when) {
    // A taken key changes 0 rows and gives false; a new one changes 1. No separate lookup is
    // needed, so no other writer can slip in between.
    return Change("INSERT INTO records(key, code_hash, data, last_update) VALUES(?1, ?2, ?3, ?4)"
                  " ON CONFLICT(key) DO NOTHING",
                  {&key, &codeHash, &data, &when}) == 1;
}

bool SqliteRecordStore::Update(const std::string& key, const std::string& codeHash, const std::string& data,
                               const std::string& when) {
    // An unknown key and a wrong code hash both match 0 rows, so the caller cannot tell them apart
    // from the false. The code hash itself stays as it was.
    return Change("UPDATE records SET data = ?3, last_update = ?4 WHERE key = ?1 AND code_hash = ?2",
                  {&key, &codeHash, &data, &when}) == 1;
}

std::optional<StoredRecord> SqliteRecordStore::Find(const std::string& key) {
    std::lock_guard lock(mutex_);
    Statement statement;
    Prepare(db_, "SELECT code_hash, data, last_update FROM records WHERE key = ?1", {&key}, statement);
    // The key is the primary key, so one step is enough: either the row or the end. The columns
    // are copied out before the statement is finalized.
    const int step = sqlite3_step(statement.statement);
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) Fail(db_, "the store cannot read");
    return StoredRecord{Column(statement.statement, 0), Column(statement.statement, 1),
                        Column(statement.statement, 2)};
}

} // namespace cloud
