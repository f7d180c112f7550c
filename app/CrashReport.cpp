/*
 * Keeps the recent log lines in memory and, when a fatal signal arrives, writes them to a report
 * that a later start renames and keeps. Install prepares the path, the log sink and the signal
 * handler; from then on KeepLine fills a ring of lines, which OnFatalSignal reads back during a
 * crash. ClaimPrevious has to run before another crash, since the handler truncates the report
 * left by the last one.
 */
#include "app/CrashReport.h"

#include "app/Version.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define LINTAS_HAS_BACKTRACE 1
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int SIGNALS[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// Everything the handler touches, made before any crash.
struct Ring {
    char lines[CrashReport::RING_LINES][CrashReport::LINE_BYTES] = {};
    // Counts lines logged, not slots; the slot is this number modulo RING_LINES.
    std::atomic<unsigned> next{0};
};
Ring ring;
char reportPath[4096] = {};
bool installed = false;
// Room to run the handler on when the crash is a stack overflow.
alignas(16) char handlerStack[64 * 1024];

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV (invalid memory access)";
    case SIGABRT:
        return "SIGABRT (aborted)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    default:
        return "a fatal signal";
    }
}

void Put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        // write may take only part of the text, so the rest goes out in further rounds; an error
        // ends the loop without a retry.
        const ssize_t n = write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

void PutNumber(int fd, int value) {
    char digits[16];
    int n = 0;
    unsigned v = value < 0 ? 0u : static_cast<unsigned>(value);
    // The digits come out last first, 15 as '5' then '1', and are turned round below. Testing at
    // the end of the loop lets 0 print one digit.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 15);
    char out[16];
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    out[n] = '\0';
    Put(fd, out);
}

void OnFatalSignal(int sig) {
    const int fd = open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        Put(fd, "lintas crashed: ");
        Put(fd, SignalName(sig));
        Put(fd, ", signal ");
        PutNumber(fd, sig);
        Put(fd, "\nversion " LINTAS_VERSION "\n\nlast log lines, oldest first:\n");
        const unsigned next = ring.next.load(std::memory_order_relaxed);
        const unsigned count = std::min<unsigned>(next, CrashReport::RING_LINES);
        // With 70 lines logged, i runs from 6 to 69, which visits slots 6 to 63 and then 0 to 5:
        // the oldest kept line comes first.
        for (unsigned i = next - count; i != next; ++i) {
            Put(fd, "  ");
            Put(fd, ring.lines[i % CrashReport::RING_LINES]);
            Put(fd, "\n");
        }
#ifdef LINTAS_HAS_BACKTRACE
        Put(fd, "\nbacktrace:\n");
        void* frames[64];
        const int depth = backtrace(frames, 64);
        backtrace_symbols_fd(frames, depth, fd);
#endif
        close(fd);
    }
    Put(STDERR_FILENO, "lintas: crashed with ");
    Put(STDERR_FILENO, SignalName(sig));
    Put(STDERR_FILENO, "; the report is in ");
    Put(STDERR_FILENO, reportPath);
    Put(STDERR_FILENO, "\n");
    // The handler was reset on entry: the signal now ends the process with
    // its usual status (and core dump, where those are on).
    raise(sig);
}

void KeepLine(engine::eLogLevel level, std::string_view line) {
    const unsigned slot = ring.next.fetch_add(1, std::memory_order_relaxed) % CrashReport::RING_LINES;
    char* out = ring.lines[slot];
    const char* levelName = engine::Log::LevelName(level);
    const std::size_t nameLength = std::strlen(levelName);
    // "warning: " and as much of the line as fits.
    const std::size_t room = CrashReport::LINE_BYTES - 3 - nameLength;
    // The 3 bytes set aside above are the colon, the space and the closing zero. With "warning"
    // that leaves 246, and the zero lands at most on index 255, the last of the slot.
    const std::size_t length = std::min(line.size(), room);
    std::memcpy(out, levelName, nameLength);
    out[nameLength] = ':';
    out[nameLength + 1] = ' ';
    std::memcpy(out + nameLength + 2, line.data(), length);
    out[nameLength + 2 + length] = '\0';
}

std::string Timestamp(fs::file_time_type when) {
    const auto system = std::chrono::file_clock::to_sys(when);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

void CrashReport::Install(const fs::path& logDir) {
    std::error_code error;
    fs::create_directories(logDir, error);
    const std::string path = (logDir / FILE_NAME).string();
    if (path.size() >= sizeof reportPath) {
        engine::Log::Warning("crash reports: the folder's name is too long: ", logDir.string());
        return;
    }
    // Copied before the `installed` test, so a second call changes only the path. Adding the sink
    // again would keep each line twice.
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    if (installed) return;
    installed = true;
#ifdef LINTAS_HAS_BACKTRACE
    // The first backtrace loads the unwinder, which allocates: not in the handler.
    void* warmUp[4];
    backtrace(warmUp, 4);
#endif
    engine::Log::AddSink(&KeepLine);
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = &OnFatalSignal;
    // SA_ONSTACK runs the handler on the stack set just above, as an overflowed one has no room
    // left. SA_RESETHAND restores the default action on entry, which lets the handler's closing
    // raise end the process.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int sig : SIGNALS)
        sigaction(sig, &action, nullptr);
}

fs::path CrashReport::ClaimPrevious(const fs::path& logDir) {
    std::error_code error;
    const fs::path report = logDir / FILE_NAME;
    if (!fs::is_regular_file(report, error)) return {};
    const std::string stamp = Timestamp(fs::last_write_time(report, error));
    fs::path kept = logDir / ("crash-" + stamp + ".txt");
    // rename would replace a report of the same name, so a second crash with the same stamp gets
    // "-2" and a third "-3".
    for (int n = 2; fs::exists(kept, error); ++n)
        kept = logDir / ("crash-" + stamp + "-" + std::to_string(n) + ".txt");
    fs::rename(report, kept, error);
    // The report keeps its first name then, and the next start can try again.
    if (error) return {};
    // The oldest crashes go first: by the time each was written (a rename
    // keeps it), since names made in the same second do not sort by age.
    std::vector<std::pair<fs::file_time_type, fs::path>> reports;
    for (const auto& entry : fs::directory_iterator(logDir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("crash-") && name.ends_with(".txt"))
            reports.emplace_back(fs::last_write_time(entry.path(), error), entry.path());
    }
    std::sort(reports.begin(), reports.end());
    // With 7 reports, i + 5 < 7 holds for 0 and 1, the two oldest. Adding on the left avoids
    // subtracting from an unsigned size, which would wrap with fewer than 5. The report just
    // claimed stays, whatever its file time.
    for (std::size_t i = 0; i + KEEP_REPORTS < reports.size(); ++i)
        if (reports[i].second != kept) fs::remove(reports[i].second, error);
    return kept;
}

} // namespace app
