/*
 * Keeps records in one PostgreSQL table through a fixed pool of connections shared by the calling
 * threads. Each operation takes a Lease, which borrows a connection, runs one statement and hands
 * the connection back on every way out, exceptions included. When all are in use, the next caller
 * waits. Races between servers are settled by the SQL itself, through the primary key on creation
 * and the code hash in the update's condition, so no lock is held between calls.
 */
#include "tools/cloud-server/PostgresRecordStore.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

namespace cloud {
namespace {

// Several servers may start at once on an empty database: the table is
// made under an advisory lock so that only one of them creates it.
constexpr const char* SCHEMA = "BEGIN;"
                               "SELECT pg_advisory_xact_lock(727465);"
                               "CREATE TABLE IF NOT EXISTS records("
                               " key TEXT PRIMARY KEY, code_hash TEXT NOT NULL,"
                               " data TEXT NOT NULL, last_update TEXT NOT NULL);"
                               "COMMIT;";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Copies the message, because libpq owns the original and drops it with the connection. The
// trailing newline is trimmed so that the text fits inside an exception.
std::string ErrorOf(pg_conn* connection) {
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Sends the values apart from the SQL text, so quotes in a player's data are never parsed as part
// of the statement. The pointers refer to the caller's strings, which have to live until the call
// returns.
Result Run(pg_conn* connection, const char* sql, std::initializer_list<const std::string*> parameters) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string* parameter : parameters) {
        values.push_back(parameter->c_str());
        lengths.push_back(static_cast<int>(parameter->size()));
    }
    const auto count = static_cast<int>(values.size());
    return Result(PQexecParams(connection, sql, count, nullptr, values.data(), lengths.data(), nullptr, 0),
                  &PQclear);
}

bool Succeeded(const Result& result) {
    const auto status = PQresultStatus(result.get());
    // An INSERT or UPDATE ends as a command and a SELECT as tuples, even with no rows. A null
    // result reads as a fatal error in libpq and so counts as failed.
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

} // namespace

// One connection for one statement, handed back when it ends.
class PostgresRecordStore::Lease {
public:
    // Blocks until a connection is idle. A thread that already holds a lease must not take
    // another: with a pool of one it would wait for itself.
    explicit Lease(PostgresRecordStore& store) : store_(store), connection_(store.Borrow()) {}
    ~Lease() { store_.Return(connection_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    Result Execute(const char* sql, std::initializer_list<const std::string*> parameters) {
        Result result = Run(connection_, sql, parameters);
        // Only a lost connection is reset and the statement tried once more, as after a database
        // restart. An SQL error leaves the connection in order and goes straight to the exception.
        if (!Succeeded(result) && PQstatus(connection_) != CONNECTION_OK) {
            PQreset(connection_);
            result = Run(connection_, sql, parameters);
        }
        if (!Succeeded(result)) throw RecordStoreError("the record store failed: " + ErrorOf(connection_));
        return result;
    }

private:
    PostgresRecordStore& store_;
    pg_conn* connection_;
};

PostgresRecordStore::PostgresRecordStore(const std::string& conninfo, int connections) {
    // A count of 0 or less still opens one connection, since Borrow would otherwise wait forever.
    for (int i = 0; i < std::max(1, connections); ++i) {
        pg_conn* connection = PQconnectdb(conninfo.c_str());
        if (PQstatus(connection) != CONNECTION_OK) {
            const std::string why = ErrorOf(connection);
            // libpq needs a failed connection finished too. The ones opened earlier are closed
            // here because the destructor does not run when a constructor throws.
            PQfinish(connection);
            for (pg_conn* open : all_)
                PQfinish(open);
            throw RecordStoreError("cannot connect to the record store: " + why);
        }
        // The server's notices ("relation already exists, skipping") are
        // not for the operator's terminal.
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
        all_.push_back(connection);
        idle_.push_back(connection);
    }
    // PQexec reports the last statement it ran and stops at the first that fails, so this one
    // result speaks for the whole script.
    const Result schema(PQexec(all_.front(), SCHEMA), &PQclear);
    if (PQresultStatus(schema.get()) != PGRES_COMMAND_OK) {
        const std::string why = ErrorOf(all_.front());
        for (pg_conn* open : all_)
            PQfinish(open);
        throw RecordStoreError("cannot set up the record store: " + why);
    }
}

PostgresRecordStore::~PostgresRecordStore() {
    // Goes through all_, not idle_, which lacks the borrowed ones. No lease may be left when the
    // store is destroyed.
    for (pg_conn* connection : all_)
        PQfinish(connection);
}

pg_conn* PostgresRecordStore::Borrow() {
    std::unique_lock lock(mutex_);
    // The condition is checked again after each wake-up, as another thread may have taken the
    // returned connection first.
    returned_.wait(lock, [this] { return !idle_.empty(); });
    pg_conn* connection = idle_.back();
    idle_.pop_back();
    return connection;
}

void PostgresRecordStore::Return(pg_conn* connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(connection);
    }
    // Notified after the lock is released, so the woken thread does not at once block on it.
    returned_.notify_one();
}

bool PostgresRecordStore::Create(const std::string& key, const std::string& codeHash, const std::string& data,
                                 const std::string& when) {
    Lease lease(*this);
    const Result result = lease.Execute("INSERT INTO records(key, code_hash, data, last_update)"
                                        " VALUES($1, $2, $3, $4) ON CONFLICT (key) DO NOTHING",
                                        {&key, &codeHash, &data, &when});
    // An existing key makes the insert affect 0 rows and leaves its row untouched. Of several
    // simultaneous creators one sees "1", and the others get false.
    return std::string_view(PQcmdTuples(result.get())) == "1";
}

bool PostgresRecordStore::Update(const std::string& key, const std::string& codeHash, const std::string& data,
                                 const std::string& when) {
    Lease lease(*this);
    const Result result =
        lease.Execute("UPDATE records SET data = $3, last_update = $4 WHERE key = $1 AND code_hash = $2",
                      {&key, &codeHash, &data, &when});
    // Zero rows means that the key is missing or its code hash is a different one; the caller
    // cannot tell which.
    return std::string_view(PQcmdTuples(result.get())) == "1";
}

std::optional<StoredRecord> PostgresRecordStore::Find(const std::string& key) {
    Lease lease(*this);
    const Result result =
        lease.Execute("SELECT code_hash, data, last_update FROM records WHERE key = $1", {&key});
    // The key is the primary key, so there is one row at most.
    if (PQntuples(result.get()) == 0) return std::nullopt;
    const auto text = [&result](int column) {
        return std::string(PQgetvalue(result.get(), 0, column),
                           static_cast<std::size_t>(PQgetlength(result.get(), 0, column)));
    };
    // The column numbers follow the order of the SELECT list and have to change with it.
    return StoredRecord{text(0), text(1), text(2)};
}

} // namespace cloud
