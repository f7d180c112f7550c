#pragma once
// Records in PostgreSQL, so that several server processes behind one
// address serve the same players. Each server thread borrows a connection
// from a small pool; every statement is parameterised and atomic on its
// own (an insert that does nothing on a taken key, an update guarded by
// the code hash), so no lock spans processes. A connection that broke is
// reset once before the statement fails.

#include "tools/cloud-server/RecordStore.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct pg_conn;

namespace cloud {

class PostgresRecordStore final : public RecordStore {
public:
    // `conninfo` is libpq's connection string ("host=... dbname=..."); a
    // password is better given through PGPASSWORD or a password file than
    // on a command line. Throws RecordStoreError when no connection opens.
    PostgresRecordStore(const std::string& conninfo, int connections);
    ~PostgresRecordStore() override;
    PostgresRecordStore(const PostgresRecordStore&) = delete;
    PostgresRecordStore& operator=(const PostgresRecordStore&) = delete;

    bool Create(const std::string& key, const std::string& codeHash, const std::string& data,
                const std::string& when) override;
    std::optional<StoredRecord> Find(const std::string& key) override;
    bool Update(const std::string& key, const std::string& codeHash, const std::string& data,
                const std::string& when) override;

private:
    class Lease;
    pg_conn* Borrow();
    void Return(pg_conn* connection);

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<pg_conn*> idle_;
    std::vector<pg_conn*> all_;
};

} // namespace cloud
