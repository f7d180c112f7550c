#pragma once
// Records in one SQLite file, for a server that runs alone: WAL mode, one
// connection shared by the server's threads under a lock (SQLite writes one
// at a time anyway), every value a bound parameter.

#include "tools/cloud-server/RecordStore.h"

#include <filesystem>
#include <mutex>

struct sqlite3;

namespace cloud {

class SqliteRecordStore final : public RecordStore {
public:
    // Throws RecordStoreError when the file cannot be opened as a store.
    explicit SqliteRecordStore(const std::filesystem::path& file);
    ~SqliteRecordStore() override;
    SqliteRecordStore(const SqliteRecordStore&) = delete;
    SqliteRecordStore& operator=(const SqliteRecordStore&) = delete;

    bool Create(const std::string& key, const std::string& codeHash, const std::string& data,
                const std::string& when) override;
    std::optional<StoredRecord> Find(const std::string& key) override;
    bool Update(const std::string& key, const std::string& codeHash, const std::string& data,
                const std::string& when) override;

private:
    // Runs one statement with text parameters; returns the rows changed.
    int Change(const char* sql, std::initializer_list<const std::string*> parameters);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

} // namespace cloud
