#pragma once
// Rows written into the save file behind the store's back, as a damaged or
// hand-edited save.db holds them: values the store itself would refuse to
// write (NaN, a vector of two reals, an int under a vector's key).

#include "engine/storage/SaveStore.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace gametest {

// `value` is an SQL literal: 2.5, 'text', X'0000C07F', NULL, 1e999 (infinity).
inline void StoreRawRow(const std::string& key, const std::string& type, const std::string& value) {
    const std::string file = engine::SaveStore::File().string(); // opens the store, so the table exists
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "INSERT OR REPLACE INTO entries VALUES(?1, ?2, " + value + ")";
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, type.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sql;
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The blob literal of little-endian 32-bit reals, as vectors and rotations are stored.
inline std::string PackedReals(const std::vector<float>& parts) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string literal = "X'";
    for (const float part : parts) {
        const auto bits = std::bit_cast<std::uint32_t>(part);
        for (int b = 0; b < 4; ++b) {
            const auto byte = static_cast<unsigned>((bits >> (8 * b)) & 0xff);
            literal += HEX[byte >> 4];
            literal += HEX[byte & 0xf];
        }
    }
    return literal + "'";
}

} // namespace gametest
