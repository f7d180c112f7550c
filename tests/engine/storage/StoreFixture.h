/*
 * Gives each storage test a save store and a settings store opened on files in its own directory,
 * plus helpers to read, write and list raw files. Both stores are reached through static calls, so
 * a test has to leave them closed for the next one, which TearDown does. The log member is built
 * before SetUp and destroyed after TearDown, so it is there while the stores open and close.
 */
#pragma once
// A fresh directory per test with the shared save store and stored settings
// opened in it, and the log recorded.

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace storagetest {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testkit::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        saveFile = dir / "save.db";
        settingsFile = dir / "settings.db";
        engine::SaveStore::Open(saveFile);
        engine::StoredSettings::Open(settingsFile);
    }
    void TearDown() override {
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    // Both stores are closed before either is opened again on the same paths, so later reads show
    // what outlived a close.
    void Reopen() {
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::SaveStore::Open(saveFile);
        engine::StoredSettings::Open(settingsFile);
    }
    // Reopen does not clear the log, so an error from before it still counts.
    bool LoggedError() const {
        for (const auto& line : log.Lines())
            if (line.level == engine::eLogLevel::Error) return true;
        return false;
    }

    std::filesystem::path dir;
    std::filesystem::path saveFile;
    std::filesystem::path settingsFile;
    engine::LogCapture log;
};

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a directory, sorted: what a store left beside itself.
inline std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    // directory_iterator promises no order, so without the sort a comparison could differ between
    // runs.
    std::sort(names.begin(), names.end());
    return names;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The stream closes on return, so a store opened next reads the new bytes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace storagetest
