// A crash leaves a report a player can send, without anything personal in
// it, and the next start says where it is.

#include "app/CrashReport.h"
#include "engine/core/Log.h"
#include "tests/app/GameProcess.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// `name` is both the text the report has to contain and the label of the test's directory.
struct FatalSignal {
    int sig;
    const char* name;
};

// GoogleTest finds this by its name and shows the signal in its messages; without it the struct
// would be printed as raw bytes.
void PrintTo(const FatalSignal& s, std::ostream* out) {
    *out << s.name;
}

class CrashReportSignals : public ::testing::TestWithParam<FatalSignal> {};

// The crash happens in a forked child, so the test process survives to read the report. The child
// installs the handler, logs 101 lines and raises the signal; the parent then checks how the child
// ended and what it wrote.
TEST_P(CrashReportSignals, EachFatalSignalWritesTheLastLinesAndABacktrace) {
    const FatalSignal s = GetParam();
    // A directory for each signal, so that one case never reads another's report.
    const fs::path dir = testkit::FreshDir(std::string("crash-") + s.name);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        app::CrashReport::Install(dir);
        for (int i = 0; i < 100; ++i)
            engine::Log::Info("line ", i);
        // Logged last, so it is certain to be among the lines kept, and it carries an address and
        // a password for the report to mask.
        engine::Log::Warning("cloud: signing in as rani.putri@example.net with password=rahasia");
        raise(s.sig);
        _exit(0); // not reached: the signal ends the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Writing the report must not turn the crash into a normal exit: whoever started the process
    // still has to see the signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the process";
    EXPECT_EQ(WTERMSIG(status), s.sig);

    const std::string report = apptest::ReadText(dir / app::CrashReport::FILE_NAME);
    // An empty report would pass the checks below that look for something absent.
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.find(std::string("lintas crashed: ") + s.name), std::string::npos) << report;
    EXPECT_NE(report.find("warning: cloud: signing in as <e-mail> with password=<secret>"), std::string::npos)
        << report;
    // The ring keeps the most recent lines only, oldest first.
    EXPECT_EQ(report.find("info: line 36\n"), std::string::npos) << report;
    // 100 numbered lines and the warning make 101; with 37 to 99 kept, that is 63 lines and the
    // warning, so the ring holds 64.
    const auto older = report.find("info: line 37\n"), newer = report.find("info: line 99\n");
    ASSERT_NE(older, std::string::npos) << report;
    ASSERT_NE(newer, std::string::npos);
    EXPECT_LT(older, newer);
    EXPECT_NE(report.find("backtrace:"), std::string::npos);
    EXPECT_EQ(report.find('@'), std::string::npos) << "no e-mail address";
    EXPECT_EQ(report.find("rahasia"), std::string::npos) << "no secret";
}

INSTANTIATE_TEST_SUITE_P(AllFatalSignals, CrashReportSignals,
                         ::testing::Values(FatalSignal{SIGSEGV, "SIGSEGV"}, FatalSignal{SIGABRT, "SIGABRT"},
                                           FatalSignal{SIGFPE, "SIGFPE"}, FatalSignal{SIGILL, "SIGILL"},
                                           FatalSignal{SIGBUS, "SIGBUS"}));

// Each round writes a report by hand and claims it, which moves it to a "crash-" name. Two rounds
// more than KEEP_REPORTS force the oldest two out.
TEST(CrashReportTest, TheNextStartClaimsTheReportOnceAndKeepsTheLastFew) {
    const fs::path dir = testkit::FreshDir("crash-claim");
    EXPECT_TRUE(app::CrashReport::ClaimPrevious(dir).empty()) << "no crash, nothing to tell";
    fs::path last;
    for (int i = 0; i < app::CrashReport::KEEP_REPORTS + 2; ++i) {
        std::FILE* f = std::fopen((dir / app::CrashReport::FILE_NAME).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("lintas crashed\n", f);
        std::fclose(f);
        last = app::CrashReport::ClaimPrevious(dir);
        ASSERT_FALSE(last.empty());
        EXPECT_TRUE(fs::exists(last));
        EXPECT_FALSE(fs::exists(dir / app::CrashReport::FILE_NAME));
        EXPECT_TRUE(last.filename().string().starts_with("crash-")) << last;
    }
    EXPECT_TRUE(app::CrashReport::ClaimPrevious(dir).empty()) << "told once";
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        kept += entry.path().filename().string().starts_with("crash-") ? 1 : 0;
    // Also fails if two claims made in quick succession took the same name, as the later would
    // replace the earlier and leave too few.
    EXPECT_EQ(kept, app::CrashReport::KEEP_REPORTS);
    EXPECT_TRUE(fs::exists(last)) << "the newest is kept";
}

#ifdef LINTAS_EXECUTABLE
// The whole path with the real executable: a running game is killed by a signal, then a second
// start on the same data directory has to find the report, name it and move it away.
TEST(CrashReportTest, TheGameCrashedFromOutsideLeavesAReportThatTheNextStartNames) {
    // An address in the data directory's name: it is in the first log line,
    // so it would reach the log file and the report if anything let it.
    const fs::path data = testkit::FreshDir("crash-run") / "budi.santoso@example.com";
    // In an AddressSanitizer build the leak check at exit could change the exit code expected
    // below.
    const std::map<std::string, std::string> env = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    const fs::path logs = data / "logs";
    {
        // So many frames that the game is still running when the signal is sent.
        apptest::GameProcess game(LINTAS_EXECUTABLE,
                                  {"--headless", "--frames", "1000000", "--data-dir", data},
                                  testkit::OutputDir(), env);
        ASSERT_TRUE(game.Started());
        // Waiting for this line makes sure the log has its first lines before the crash.
        ASSERT_TRUE(apptest::WaitForText(logs / "lintas.log", "maps:", 60)) << "the drive got going";
        game.Signal(SIGSEGV);
        const apptest::GameExit crashed = game.Wait();
        EXPECT_EQ(crashed.signal, SIGSEGV);
        EXPECT_NE(crashed.err.find("the report is in"), std::string::npos) << crashed.err;
    }
    const std::string report = apptest::ReadText(logs / app::CrashReport::FILE_NAME);
    EXPECT_NE(report.find("lintas crashed: SIGSEGV"), std::string::npos) << report;
    EXPECT_NE(report.find("saves and settings in"), std::string::npos) << report;
    // Without this, the search for '@' below would also pass if the line with the path had never
    // been logged.
    EXPECT_NE(report.find("<e-mail>"), std::string::npos) << "the address was there, redacted";
    EXPECT_NE(report.find("backtrace:"), std::string::npos);
    for (const fs::path& file : {logs / app::CrashReport::FILE_NAME, logs / "lintas.log"})
        EXPECT_EQ(apptest::ReadText(file).find('@'), std::string::npos) << file;

    const apptest::GameExit next = apptest::RunGame(
        LINTAS_EXECUTABLE, {"--headless", "--frames", "1", "--data-dir", data}, testkit::OutputDir(), env);
    EXPECT_EQ(next.code, 0) << next.err;
    EXPECT_NE(next.err.find("the last run crashed; its report is in"), std::string::npos) << next.err;
    EXPECT_FALSE(fs::exists(logs / app::CrashReport::FILE_NAME));
    // The second start opened a new lintas.log, so the crashed run's lines are now in
    // lintas.1.log.
    EXPECT_NE(apptest::ReadText(logs / "lintas.1.log").find("saves and settings"), std::string::npos)
        << "the crashed run's log is kept beside the report";
}
#endif

} // namespace
