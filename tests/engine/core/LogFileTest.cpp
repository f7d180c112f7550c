// A run's log in a file, the last runs kept, and nothing personal in any
// line: an e-mail address or a secret logged anywhere comes out redacted.

#include "engine/core/LogFile.h"
#include "engine/core/Log.h"
#include "engine/core/Redaction.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each row compares the whole returned line, so it checks both that the sensitive part is gone and
// that the text around it, down to quotes and punctuation, is unchanged.
TEST(RedactionTest, PersonalDataLeavesNoTraceAndTheRestOfTheLineStays) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {"cloud: saving for budi.santoso+bus@mail.example.co.id now", "cloud: saving for <e-mail> now"},
        {"reply from a@b.io.", "reply from <e-mail>."},
        {"two: x@y.com, z_9@q-r.net", "two: <e-mail>, <e-mail>"},
        {"post email=budi%40mail.com&data={}", "post email=budi%40mail.com&data={}"},
        {"post email=budi@mail.com&data={}", "post email=<e-mail>&data={}"},
        {"login password=hunter2 ok", "login password=<secret> ok"},
        {"header Authorization: Bearer abc.def.ghi", "header Authorization: Bearer <secret>"},
        {"sent bearer xyz123", "sent bearer <secret>"},
        {"db_password: \"s3cr3t\" done", "db_password: \"<secret>\" done"},
        {"X-Api-Key=K-123;next", "X-Api-Key=<secret>;next"},
        {"TOKEN = abc, kept", "TOKEN = <secret>, kept"},
        // What only looks like one stays as it is.
        {"stop @ km 12, the @ sign alone", "stop @ km 12, the @ sign alone"},
        {"user@localhost", "user@localhost"},
        {"version 1.2@3", "version 1.2@3"},
        {"tokens=5 passwordless", "tokens=5 passwordless"},
        {"token", "token"},
        {"the secret: ", "the secret: "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Redaction::Apply(c.line), c.expected) << c.line;
}

TEST(RedactionTest, TheLogRedactsBeforeAnySinkSeesTheLine) {
    engine::LogCapture log;
    engine::Log::Warning("cloud: no reply for ", "siti@example.com", " (token=abc)");
    // A fatal check, because the next line indexes the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "cloud: no reply for <e-mail> (token=<secret>)");
}

TEST(LogFileTest, EachRunWritesItsOwnFileAndTheLastRunsAreKept) {
    const fs::path dir = testkit::FreshDir("log-file");
    // Two runs more than are kept, so the oldest two have to go. Were KEEP_RUNS 5, runs 0 to 6
    // would be written and 6 down to 2 would remain.
    const int runs = engine::LogFile::KEEP_RUNS + 2;
    for (int run = 0; run < runs; ++run) {
        // A new object in each pass stands for a new run, and it is gone before the next pass
        // opens the same folder.
        engine::LogFile file;
        ASSERT_TRUE(file.Open(dir));
        EXPECT_EQ(file.Path(), dir / "lintas.log");
        engine::Log::Info("run ", run, " for dewi@example.org");
    }
    // The newest is lintas.log, then lintas.1.log ... back to the oldest kept.
    for (int age = 0; age < engine::LogFile::KEEP_RUNS; ++age) {
        // Age 0 is the newest file, so the run number counts down as age goes up: of 7 runs, age 0
        // must hold run 6 and age 4 run 2.
        const std::string text = testkit::ReadFile(engine::LogFile::RunFile(dir, age));
        EXPECT_NE(text.find("info: run " + std::to_string(runs - 1 - age) + " for <e-mail>\n"),
                  std::string::npos)
            << age << ": " << text;
        EXPECT_EQ(text.find('@'), std::string::npos) << "no address in the file";
    }
    // Counts whatever lies in the folder, so a leftover file under an unexpected name fails the
    // test too.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, engine::LogFile::KEEP_RUNS) << "older runs are dropped";
}

TEST(LogFileTest, AClosedFileHearsNothingMoreAndAnUnwritableFolderIsNoFailure) {
    const fs::path dir = testkit::FreshDir("log-file-closed");
    {
        engine::LogFile file;
        ASSERT_TRUE(file.Open(dir));
        engine::Log::Error("before");
        file.Close();
        // Logged while the object still exists, so it is Close and not the end of its lifetime
        // that must keep this line out.
        engine::Log::Error("after");
    }
    const std::string text = testkit::ReadFile(dir / "lintas.log");
    EXPECT_NE(text.find("error: before"), std::string::npos);
    EXPECT_EQ(text.find("after"), std::string::npos);

    // A file where the folder should be: no folder, no log file, the run goes on.
    std::ofstream(dir / "blocked") << "x";
    // The capture has to exist before Open is tried, or the message about the missing log file
    // would be missed.
    engine::LogCapture log;
    engine::LogFile blocked;
    EXPECT_FALSE(blocked.Open(dir / "blocked"));
    EXPECT_FALSE(blocked.IsOpen());
    EXPECT_TRUE(log.Contains("this run keeps no log file"));
}

} // namespace
