#pragma once
// The record stores the tests run against: a SQLite file in a fresh
// directory, and a scratch PostgreSQL started for the test (skipped, with
// the reason, where PostgreSQL's server binaries are not installed).

#include "tests/testkit/TestOutput.h"
#include "tools/cloud-server/PostgresRecordStore.h"
#include "tools/cloud-server/ScratchPostgres.h"
#include "tools/cloud-server/SqliteRecordStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cloudtest {

enum class eBackend { Sqlite, Postgres };

inline std::string BackendName(const ::testing::TestParamInfo<eBackend>& info) {
    return info.param == eBackend::Sqlite ? "Sqlite" : "Postgres";
}

// Starts a scratch cluster, or returns none after GTEST_SKIP's message.
inline std::unique_ptr<cloud::ScratchPostgres> StartPostgres() {
    std::string why;
    const auto binaries = cloud::ScratchPostgres::FindBinaries(&why);
    if (!binaries) return nullptr;
    return std::make_unique<cloud::ScratchPostgres>(*binaries);
}

inline std::string MissingPostgres() {
    std::string why;
    cloud::ScratchPostgres::FindBinaries(&why);
    return why;
}

} // namespace cloudtest
