/*
 * Shifts the earlier runs' log files one place back, opens a fresh one and registers a sink with
 * Log that writes each line into it. The sink holds the raw file handle, so the two are set up and
 * torn down together. Open starts with Close, so calling it again moves logging to a new file.
 */
#include "engine/core/LogFile.h"

#include "engine/core/Log.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {

void Stamp(char (&out)[32]) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part within the second: 1234567 ms leaves 567, printed as .567.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char day[24];
    std::strftime(day, sizeof day, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(out, sizeof out, "%s.%03d", day, static_cast<int>(millis));
}

} // namespace

LogFile::~LogFile() {
    Close();
}

std::filesystem::path LogFile::RunFile(const std::filesystem::path& dir, int age) {
    if (age == 0) return dir / NAME;
    return dir / ("lintas." + std::to_string(age) + ".log");
}

bool LogFile::Open(const std::filesystem::path& dir) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // lintas.3.log -> lintas.4.log, ..., lintas.log -> lintas.1.log.
    std::filesystem::remove(RunFile(dir, KEEP_RUNS - 1), error);
    // Goes from the oldest down, so each target name is already vacated; counting up would push
    // the newest file over all the others. A missing file only sets error, and the loop carries
    // on.
    for (int age = KEEP_RUNS - 2; age >= 0; --age)
        std::filesystem::rename(RunFile(dir, age), RunFile(dir, age + 1), error);
    const std::filesystem::path path = RunFile(dir, 0);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Log::Warning("log: cannot write ", path.string(), "; this run keeps no log file");
        return false;
    }
    path_ = path;
    std::FILE* file = file_;
    sinkId_ = Log::AddSink([file](eLogLevel level, std::string_view line) {
        char stamp[32];
        Stamp(stamp);
        // A string_view need not end in a zero byte, hence the explicit length.
        std::fprintf(file, "%s %s: %.*s\n", stamp, Log::LevelName(level), static_cast<int>(line.size()),
                     line.data());
        std::fflush(file);
    });
    return true;
}

void LogFile::Close() {
    if (!file_) return;
    // The sink goes first, or a later line would be written to a closed handle.
    Log::RemoveSink(sinkId_);
    std::fclose(file_);
    file_ = nullptr;
    sinkId_ = 0;
}

} // namespace engine
