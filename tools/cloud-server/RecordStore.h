#pragma once
// Where the cloud server keeps its records: one row per player, keyed by a
// hash of the e-mail address, holding the hash of the player's recovery
// code, the record's JSON text and when it was stored. Every operation is
// one atomic statement, so several server processes can share one store
// (PostgreSQL) without two of them creating the same player twice or one
// overwriting a record with the wrong code. A failure of the store itself
// throws RecordStoreError; the server answers 500 and carries on.

#include <optional>
#include <stdexcept>
#include <string>

namespace cloud {

struct StoredRecord {
    std::string codeHash;
    std::string data;
    std::string lastUpdate;
};

class RecordStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordStore {
public:
    virtual ~RecordStore() = default;

    // Stores a new record; false (and nothing changed) when the key has one.
    virtual bool Create(const std::string& key, const std::string& codeHash, const std::string& data,
                        const std::string& when) = 0;
    virtual std::optional<StoredRecord> Find(const std::string& key) = 0;
    // Replaces the record's data when the key's record has this code hash;
    // false (and nothing changed) otherwise.
    virtual bool Update(const std::string& key, const std::string& codeHash, const std::string& data,
                        const std::string& when) = 0;
};

} // namespace cloud
