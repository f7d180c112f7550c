#pragma once
// What a crash leaves behind for the player to send: a fatal signal
// (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) writes the last log lines and
// a backtrace to crash.txt in the log folder, says so on standard error,
// and lets the signal end the process as it would have. The next start
// renames the report to crash-YYYYMMDD-HHMMSS.txt and says where it is;
// the last few reports are kept.
//
// The handler may only do what is safe in a signal handler: everything it
// writes was prepared beforehand (the file's name, a ring of the recent log
// lines filled by a log sink), and it writes with write(2) and
// backtrace_symbols_fd. The lines in the ring are the log's, so already
// redacted: no e-mail address or secret reaches the report.

#include <filesystem>

namespace app {

class CrashReport {
public:
    static constexpr const char* FILE_NAME = "crash.txt";
    static constexpr int KEEP_REPORTS = 5;
    static constexpr int RING_LINES = 64;
    static constexpr int LINE_BYTES = 256;

    // Starts keeping the recent log lines and installs the handlers. A
    // second call moves the report to another folder.
    static void Install(const std::filesystem::path& logDir);
    // The report an earlier run left in `logDir`, renamed so that it is
    // told once, and the oldest beyond KEEP_REPORTS removed. Empty when the
    // last run did not crash.
    static std::filesystem::path ClaimPrevious(const std::filesystem::path& logDir);
};

} // namespace app
