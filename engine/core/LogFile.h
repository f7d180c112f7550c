#pragma once
// The log of each run in a file, for a player to send and a developer to
// read: <dir>/lintas.log, the runs before it kept as lintas.1.log (the
// last one) to lintas.4.log, older ones dropped. Every line at every level
// lands there, stamped with the local time, and reaches the disk's cache
// when it is written, so a crash or a kill loses nothing already logged.
// Lines are redacted by the log before they get here (engine/core/Redaction).

#include <cstdio>
#include <filesystem>

namespace engine {

class LogFile {
public:
    static constexpr int KEEP_RUNS = 5;
    static constexpr const char* NAME = "lintas.log";

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Moves the earlier runs' files along and starts this run's; the log
    // writes into it from now on. False, with a warning on the console,
    // when the folder cannot be written: the game plays on without a file.
    bool Open(const std::filesystem::path& dir);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // The name of the run `age` runs back (0: this one).
    static std::filesystem::path RunFile(const std::filesystem::path& dir, int age);

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    int sinkId_ = 0;
};

} // namespace engine
