#include "engine/storage/KeyValueFile.h"

#include "engine/core/Log.h"
#include "engine/storage/WalFlusher.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// One table per file. WITHOUT ROWID because every lookup is by key; the
// value column has no declared type, so SQLite keeps what was bound.
constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS entries("
                               "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr int SCHEMA_VERSION = 1;
// A second process holding the write lock (a second copy of the game) is
// waited for this long before a write gives up.
constexpr int BUSY_TIMEOUT_MS = 100;
// The WAL is reused after each checkpoint; this caps what it keeps on disk.
constexpr const char* WAL_LIMIT = "PRAGMA journal_size_limit=1048576";
constexpr const char* IN_MEMORY = ":memory:";

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Vectors and rotations are stored as little-endian 32-bit floats, so the
// file reads the same on every machine.
void PackFloats(const float* values, std::size_t count, unsigned char* out) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto bits = std::bit_cast<std::uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b)
            out[i * 4 + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
}

void UnpackFloats(const unsigned char* in, std::size_t count, float* values) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b)
            bits |= static_cast<std::uint32_t>(in[i * 4 + b]) << (8 * b);
        values[i] = std::bit_cast<float>(bits);
    }
}

bool AllFinite(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

bool IsFinite(const StoredValue& value) {
    switch (TypeOf(value)) {
    case eStoredType::Float:
        return std::isfinite(std::get<float>(value));
    case eStoredType::Vector3: {
        const Vector3& v = std::get<Vector3>(value);
        const float parts[] = {v.x, v.y, v.z};
        return AllFinite(parts, 3);
    }
    case eStoredType::Rotation: {
        const Quaternion& q = std::get<Quaternion>(value);
        const float parts[] = {q.x, q.y, q.z, q.w};
        return AllFinite(parts, 4);
    }
    default:
        return true;
    }
}

// Binds a text without copying it; the caller steps before the text goes.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    static const char EMPTY[] = "";
    return sqlite3_bind_text64(statement, index, text.empty() ? EMPTY : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement that yields at most one text (a PRAGMA) and keeps it.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    out.clear();
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(statement, 0))
            out.assign(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

std::string Quoted(std::string_view key) {
    return FormatValue(StoredValue(std::string(key)));
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// A look at a store with no WAL beside it opens the file immutable: a
// plain read-only connection to a WAL-mode file makes a -shm and a -wal
// and, unable to fold them back, leaves them behind; in a directory that
// cannot be written it cannot even open. With no WAL there is nothing
// newer than the file itself to read.
bool NeedsNoSideFiles(const std::string& file) {
    return !Exists(file + "-wal") && !Exists(file + "-shm");
}

std::string ImmutableUri(const std::string& file) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += HEX[byte >> 4];
            uri += HEX[byte & 0xf];
        }
    }
    return uri + "?immutable=1";
}

} // namespace

KeyValueFile::KeyValueFile(std::filesystem::path file, std::string label, eMode mode)
    : file_(std::move(file)), label_(std::move(label)), mode_(mode) {
    Open();
}

KeyValueFile::~KeyValueFile() {
    CloseDatabase();
    flusher_.reset(); // after the close: its last flush covers the final commits too
}

void KeyValueFile::Open() {
    std::string why;
    std::error_code error;
    const bool present = std::filesystem::exists(file_, error) || std::filesystem::is_symlink(file_, error);
    if (mode_ == eMode::ReadOnly) {
        if (!present) {
            openError_ = "there is no file " + file_.string();
            return;
        }
        if (TryOpen(file_.string(), true, why) != eOpenResult::Ok) {
            CloseDatabase();
            openError_ = why.empty() ? "unreadable" : why;
        }
        return;
    }

    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    // Look at an existing file read-only first: a read-write connection
    // to a damaged file deletes the WAL beside it when it closes, and the
    // WAL is part of what we keep for a look later.
    bool readable = false;
    if (present) {
        const eOpenResult look = TryOpen(file_.string(), true, why);
        CloseDatabase();
        if (look == eOpenResult::Damaged && !MoveAside(why)) {
            OpenInMemory(why);
            return;
        }
        readable = look == eOpenResult::Ok;
    }
    const eOpenResult result = TryOpen(file_.string(), false, why);
    if (result == eOpenResult::Ok) return;
    CloseDatabase();
    // The look found a good store, so what failed is writing it (a
    // read-only directory or file): the player keeps what it holds.
    if (readable) {
        OpenCopyInMemory(why);
        return;
    }
    if (result == eOpenResult::Damaged && MoveAside(why)) {
        if (TryOpen(file_.string(), false, why) == eOpenResult::Ok) return;
        CloseDatabase();
    }
    OpenInMemory(why);
}

KeyValueFile::eOpenResult KeyValueFile::TryOpen(const std::string& target, bool readOnly, std::string& why) {
    const bool memory = target == IN_MEMORY;
    int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    std::string name = target;
    if (readOnly && !memory && NeedsNoSideFiles(target)) {
        name = ImmutableUri(target);
        flags |= SQLITE_OPEN_URI;
    }
    emptyReadOnly_ = false;

    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // A file that exists but cannot be opened at all (a directory in
        // its place, no permission) is as lost to the game as a damaged one.
        std::error_code error;
        const bool present = !memory && std::filesystem::exists(target, error);
        return IsDamage(rc) || ((rc & 0xff) == SQLITE_CANTOPEN && present) ? eOpenResult::Damaged
                                                                           : eOpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);

    auto fail = [&](int code) {
        why = sqlite3_errmsg(db_);
        // A plain SQL error here means the file is a database, but not one
        // of ours (a table "entries" of another shape).
        return IsDamage(code) || (code & 0xff) == SQLITE_ERROR ? eOpenResult::Damaged : eOpenResult::Failed;
    };

    std::string text;
    if (!readOnly && !memory) {
        if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return fail(rc);
        if (text != "wal")
            Log::Warning(label_, ": ", target, " runs in journal mode \"", text, "\", not WAL");
        // NORMAL in WAL mode: a commit survives any crash of the game; the
        // durable key class adds a flush on the worker (WalFlusher.h).
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, WAL_LIMIT, nullptr, nullptr, nullptr);
    }
    if ((rc = QueryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(rc);
    if (text != "ok") {
        // The check lists every problem under a heading; the first problem
        // says enough for the log.
        std::string_view first = text;
        if (first.starts_with("*** ") && first.find('\n') != std::string_view::npos)
            first.remove_prefix(first.find('\n') + 1);
        why = "integrity check: " + std::string(first.substr(0, first.find('\n')));
        return eOpenResult::Damaged;
    }

    if (readOnly) {
        if ((rc = QueryText(db_, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='entries'",
                            text)) != SQLITE_OK)
            return fail(rc);
        if (text == "0") {
            emptyReadOnly_ = true; // created but never written: an empty store
            return eOpenResult::Ok;
        }
    } else {
        if ((rc = sqlite3_exec(db_, SCHEMA, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
        if ((rc = QueryText(db_, "PRAGMA user_version", text)) != SQLITE_OK) return fail(rc);
        if (text == "0") {
            const std::string set = "PRAGMA user_version=" + std::to_string(SCHEMA_VERSION);
            sqlite3_exec(db_, set.c_str(), nullptr, nullptr, nullptr);
        }
    }

    struct Prepared {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Prepared statements[] = {
        {&put_, "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&get_, "SELECT type, value FROM entries WHERE key = ?1"},
        {&has_, "SELECT 1 FROM entries WHERE key = ?1"},
        {&remove_, "DELETE FROM entries WHERE key = ?1"},
        {&removeAll_, "DELETE FROM entries"},
        {&all_, "SELECT key, type, value FROM entries ORDER BY key"},
        // IMMEDIATE: a group holds the write lock from its start, so what it
        // reads and then writes back (a counter plus a span) is never
        // overtaken by another writer, and its commit never waits.
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Prepared& p : statements)
        if ((rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr)) !=
            SQLITE_OK)
            return fail(rc);
    return eOpenResult::Ok;
}

void KeyValueFile::CloseDatabase() {
    if (db_ && groupDepth_ > 0 && !groupFailed_ && !sqlite3_get_autocommit(db_)) {
        groupFailed_ = true;
        Log::Error(label_, ": closed in the middle of a group of writes; none of them are kept");
    }
    for (sqlite3_stmt** statement :
         {&put_, &get_, &has_, &remove_, &removeAll_, &all_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool KeyValueFile::MoveAside(const std::string& why) {
    char stamp[32] = "unknown-time";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    std::error_code error;
    const std::string base = file_.string() + ".damaged-" + stamp;
    std::filesystem::path target = base;
    for (int n = 2;
         std::filesystem::exists(target, error) || std::filesystem::exists(target.string() + "-wal", error);
         ++n)
        target = base + "-" + std::to_string(n);

    std::filesystem::rename(file_, target, error);
    if (error) {
        Log::Error(label_, " ", file_.string(), " is damaged (", why,
                   ") and cannot be moved aside: ", error.message());
        return false;
    }
    // The WAL belongs to the damaged file: left here it could be replayed
    // into the fresh one. It keeps its partner's name plus the usual suffix.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path side = file_.string() + suffix;
        if (!std::filesystem::exists(side, error)) continue;
        std::filesystem::rename(side, target.string() + suffix, error);
        if (error) Log::Error(label_, ": cannot move ", side.string(), " aside: ", error.message());
    }
    movedAsideTo_ = target;
    Log::Error(label_, " ", file_.string(), " was damaged (", why, "); moved it aside to ", target.string(),
               " and started a fresh one");
    return true;
}

void KeyValueFile::OpenInMemory(const std::string& why) {
    Log::Error(label_, ": cannot use ", file_.string(), " (", why,
               "); what is stored from now on lasts only until the game quits");
    std::string memoryWhy;
    inMemory_ = true;
    if (TryOpen(IN_MEMORY, false, memoryWhy) != eOpenResult::Ok) {
        CloseDatabase();
        Log::Error(label_, ": cannot even keep values in memory (", memoryWhy, "); nothing will be stored");
    }
}

void KeyValueFile::OpenCopyInMemory(const std::string& why) {
    std::vector<StoredEntry> entries;
    {
        KeyValueFile look(file_, label_, eMode::ReadOnly);
        if (!look.IsOpen()) {
            OpenInMemory(why);
            return;
        }
        entries = look.All();
    }
    std::string memoryWhy;
    inMemory_ = true;
    if (TryOpen(IN_MEMORY, false, memoryWhy) != eOpenResult::Ok) {
        CloseDatabase();
        Log::Error(label_, ": cannot write ", file_.string(), " (", why, ") nor keep its values in memory (",
                   memoryWhy, "); nothing will be stored");
        return;
    }
    BeginGroup();
    for (const StoredEntry& entry : entries)
        if (entry.value) Put(entry.key, *entry.value, eDurability::Normal);
    EndGroup(true);
    commits_ = 0; // the copy is the starting point, not a write of the game's
    Log::Warning(label_, ": cannot write ", file_.string(), " (", why,
                 "); playing with the values it holds, but nothing from now on will be saved");
}

bool KeyValueFile::Recover(const std::string& why) {
    if (mode_ == eMode::ReadOnly || inMemory_) return false;
    CloseDatabase();
    if (!MoveAside(why)) {
        OpenInMemory(why);
        return IsOpen();
    }
    std::string openWhy;
    if (TryOpen(file_.string(), false, openWhy) != eOpenResult::Ok) {
        CloseDatabase();
        OpenInMemory(openWhy);
    }
    return IsOpen();
}

int KeyValueFile::Execute(sqlite3_stmt* statement, std::string& why) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) why = LastError();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

void KeyValueFile::Written(eDurability durability) {
    if (groupDepth_ > 0) {
        if (durability == eDurability::Full) groupDurability_ = eDurability::Full;
        return;
    }
    ++commits_;
    AfterCommit(durability);
}

void KeyValueFile::FailGroup(const char* because) {
    if (groupDepth_ == 0 || groupFailed_) return;
    groupFailed_ = true;
    std::string why;
    if (db_ && rollback_ && !sqlite3_get_autocommit(db_) && Execute(rollback_, why) != SQLITE_DONE)
        Log::Error(label_, ": could not roll back a group of writes: ", why);
    Log::Error(label_, ": ", because, "; none of the writes grouped with it are kept");
}

void KeyValueFile::BeginGroup() {
    if (groupDepth_++ > 0) return;
    groupFailed_ = false;
    groupDurability_ = eDurability::Normal;
    // A look writes nothing: its writes are refused one by one instead.
    if (mode_ == eMode::ReadOnly) return;
    std::string why = "the store is not open";
    if (!begin_ || Execute(begin_, why) != SQLITE_DONE) {
        groupFailed_ = true;
        Log::Error(label_, ": could not begin a group of writes (", why, "); its writes are refused");
    }
}

bool KeyValueFile::EndGroup(bool commit) {
    if (groupDepth_ == 0) {
        Log::Error(label_, ": a group of writes ended that never began");
        return false;
    }
    if (!commit) FailGroup("a group of writes was abandoned");
    if (--groupDepth_ > 0) return !groupFailed_;
    const bool failed = groupFailed_;
    groupFailed_ = false;
    if (failed) return false;
    if (!db_ || sqlite3_get_autocommit(db_)) return true; // a look's group: nothing was written
    std::string why;
    const int rc = Execute(commit_, why);
    if (rc == SQLITE_DONE) {
        ++commits_;
        AfterCommit(groupDurability_);
        return true;
    }
    Log::Error(label_, ": could not commit a group of writes (", why, "); none of them are kept");
    std::string ignored;
    if (!sqlite3_get_autocommit(db_)) Execute(rollback_, ignored);
    if (IsDamage(rc)) Recover(why);
    return false;
}

void KeyValueFile::AfterCommit(eDurability durability) {
    if (durability != eDurability::Full || inMemory_ || mode_ == eMode::ReadOnly) return;
    if (!flusher_) flusher_ = std::make_unique<WalFlusher>(file_.string() + "-wal");
    flusher_->Request();
}

void KeyValueFile::WaitUntilDurable() {
    if (flusher_) flusher_->WaitIdle();
}

std::uint64_t KeyValueFile::FlushPasses() const {
    return flusher_ ? flusher_->Passes() : 0;
}

std::string KeyValueFile::LastError() const {
    return db_ ? sqlite3_errmsg(db_) : "the store is not open";
}

bool KeyValueFile::Put(std::string_view key, const StoredValue& value, eDurability durability) {
    // A group that failed has been rolled back already; what follows in it
    // must not land on its own.
    if (groupFailed_) return false;
    if (!IsFinite(value)) {
        Log::Error(label_, ": refused to store ", Quoted(key), " = ", FormatValue(value),
                   ": not a finite number");
        FailGroup("a value of a group could not be stored");
        return false;
    }
    if (mode_ == eMode::ReadOnly) {
        Log::Error(label_, ": refused to store ", Quoted(key), ": opened read-only");
        FailGroup("a look cannot store the values of a group");
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!put_) {
            Log::Error(label_, ": could not store ", Quoted(key), ": ", LastError());
            FailGroup("a value of a group could not be stored");
            return false;
        }
        std::array<unsigned char, 16> packed{};
        BindText(put_, 1, key);
        BindText(put_, 2, TypeName(TypeOf(value)));
        switch (TypeOf(value)) {
        case eStoredType::Int:
            sqlite3_bind_int64(put_, 3, std::get<std::int32_t>(value));
            break;
        case eStoredType::Float:
            sqlite3_bind_double(put_, 3, std::get<float>(value));
            break;
        case eStoredType::Bool:
            sqlite3_bind_int(put_, 3, std::get<bool>(value) ? 1 : 0);
            break;
        case eStoredType::Text:
            BindText(put_, 3, std::get<std::string>(value));
            break;
        case eStoredType::Vector3: {
            const Vector3& v = std::get<Vector3>(value);
            const float parts[] = {v.x, v.y, v.z};
            PackFloats(parts, 3, packed.data());
            sqlite3_bind_blob(put_, 3, packed.data(), 12, SQLITE_STATIC);
            break;
        }
        case eStoredType::Rotation: {
            const Quaternion& q = std::get<Quaternion>(value);
            const float parts[] = {q.x, q.y, q.z, q.w};
            PackFloats(parts, 4, packed.data());
            sqlite3_bind_blob(put_, 3, packed.data(), 16, SQLITE_STATIC);
            break;
        }
        }
        std::string why;
        const int rc = Execute(put_, why);
        if (rc == SQLITE_DONE) {
            Written(durability);
            return true;
        }
        // Retried once on a fresh file, but never inside a group: the fresh
        // file would get this one write of it.
        if (attempt == 0 && !InGroup() && IsDamage(rc) && Recover(why)) continue;
        Log::Error(label_, ": could not store ", Quoted(key), ": ", why);
        // A group's file is moved aside all the same; the group is lost with it.
        if (InGroup() && IsDamage(rc)) Recover(why);
        FailGroup("a value of a group could not be stored");
        return false;
    }
    return false;
}

std::optional<StoredValue> KeyValueFile::Get(std::string_view key) {
    if (!get_) return std::nullopt;
    BindText(get_, 1, key);
    const int rc = sqlite3_step(get_);
    std::optional<StoredValue> value;
    std::string why;
    if (rc == SQLITE_ROW)
        value = Decode(key, get_, 0);
    else if (rc != SQLITE_DONE)
        why = LastError();
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    if (!why.empty()) {
        Log::Error(label_, ": could not read ", Quoted(key), ": ", why);
        if (IsDamage(rc)) Recover(why);
    }
    return value;
}

std::optional<StoredValue> KeyValueFile::GetAs(std::string_view key, eStoredType type) {
    std::optional<StoredValue> value = Get(key);
    if (value && TypeOf(*value) != type) {
        Log::Error(label_, ": ", Quoted(key), " holds a ", TypeName(TypeOf(*value)), ", not a ",
                   TypeName(type), "; reading the default instead");
        return std::nullopt;
    }
    return value;
}

bool KeyValueFile::Has(std::string_view key) {
    if (!has_) return false;
    BindText(has_, 1, key);
    const int rc = sqlite3_step(has_);
    const std::string why = rc == SQLITE_ROW || rc == SQLITE_DONE ? std::string() : LastError();
    sqlite3_reset(has_);
    sqlite3_clear_bindings(has_);
    if (!why.empty()) {
        Log::Error(label_, ": could not look for ", Quoted(key), ": ", why);
        if (IsDamage(rc)) Recover(why);
    }
    return rc == SQLITE_ROW;
}

bool KeyValueFile::Remove(std::string_view key, eDurability durability) {
    if (groupFailed_ || !remove_) return false;
    BindText(remove_, 1, key);
    std::string why;
    const int rc = Execute(remove_, why);
    if (rc == SQLITE_DONE) {
        Written(durability);
        return true;
    }
    Log::Error(label_, ": could not delete ", Quoted(key), ": ", why);
    // A fresh file after damage no longer holds the key either; a group
    // that lost its file lost its other writes too.
    const bool gone = IsDamage(rc) && Recover(why) && !InGroup();
    FailGroup("a key of a group could not be deleted");
    return gone;
}

bool KeyValueFile::RemoveAll() {
    if (groupFailed_ || !removeAll_) return false;
    std::string why;
    const int rc = Execute(removeAll_, why);
    if (rc == SQLITE_DONE) {
        Written(eDurability::Normal);
        return true;
    }
    Log::Error(label_, ": could not delete every key: ", why);
    const bool gone = IsDamage(rc) && Recover(why) && !InGroup();
    FailGroup("the keys of a group could not be deleted");
    return gone;
}

std::vector<StoredEntry> KeyValueFile::All() {
    std::vector<StoredEntry> entries;
    if (!all_) return entries;
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        StoredEntry entry;
        if (const unsigned char* key = sqlite3_column_text(all_, 0))
            entry.key.assign(reinterpret_cast<const char*>(key),
                             static_cast<std::size_t>(sqlite3_column_bytes(all_, 0)));
        entry.value = Decode(entry.key, all_, 1);
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) Log::Error(label_, ": could not list the keys: ", LastError());
    sqlite3_reset(all_);
    return entries;
}

std::optional<StoredValue> KeyValueFile::Decode(std::string_view key, sqlite3_stmt* statement,
                                                int typeColumn) {
    std::string typeName;
    if (const unsigned char* text = sqlite3_column_text(statement, typeColumn))
        typeName.assign(reinterpret_cast<const char*>(text),
                        static_cast<std::size_t>(sqlite3_column_bytes(statement, typeColumn)));
    const int column = typeColumn + 1;
    const int storage = sqlite3_column_type(statement, column);
    std::string problem;
    const std::optional<eStoredType> type = ParseTypeName(typeName);
    if (!type) {
        problem = "unknown type " + Quoted(typeName);
    } else {
        switch (*type) {
        case eStoredType::Int:
        case eStoredType::Bool: {
            if (storage != SQLITE_INTEGER) {
                problem = "not a whole number";
                break;
            }
            const sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (*type == eStoredType::Bool) {
                if (number == 0 || number == 1) return StoredValue(number == 1);
                problem = "a boolean of " + std::to_string(number);
            } else {
                if (number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max())
                    return StoredValue(static_cast<std::int32_t>(number));
                problem = std::to_string(number) + " is beyond 32 bits";
            }
            break;
        }
        case eStoredType::Float: {
            if (storage != SQLITE_FLOAT) {
                problem = "not a real number";
                break;
            }
            const double number = sqlite3_column_double(statement, column);
            if (std::isfinite(number) && std::fabs(number) <= FLT_MAX)
                return StoredValue(static_cast<float>(number));
            problem = "beyond a 32-bit real";
            break;
        }
        case eStoredType::Text: {
            if (storage != SQLITE_TEXT) {
                problem = "not a text";
                break;
            }
            const unsigned char* text = sqlite3_column_text(statement, column);
            return StoredValue(
                std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
        }
        case eStoredType::Vector3:
        case eStoredType::Rotation: {
            const int count = *type == eStoredType::Vector3 ? 3 : 4;
            if (storage != SQLITE_BLOB || sqlite3_column_bytes(statement, column) != count * 4) {
                problem = "not " + std::to_string(count) + " packed reals";
                break;
            }
            float parts[4] = {};
            UnpackFloats(static_cast<const unsigned char*>(sqlite3_column_blob(statement, column)),
                         static_cast<std::size_t>(count), parts);
            if (!AllFinite(parts, static_cast<std::size_t>(count))) {
                problem = "a part is not a finite number";
                break;
            }
            if (count == 3) return StoredValue(Vector3(parts[0], parts[1], parts[2]));
            return StoredValue(Quaternion(parts[3], parts[0], parts[1], parts[2]));
        }
        }
    }
    Log::Error(label_, ": the value of ", Quoted(key), " is unreadable (", problem, "); it reads as absent");
    return std::nullopt;
}

} // namespace engine
