// What the configuration file makes of the desktop services: each path a
// tester needs is reachable from it, and a value that does not read leaves
// the default with a warning rather than a half-read setting.

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopGameService.h"
#include "engine/services/DesktopPlatformLinks.h"
#include "engine/services/DesktopStoreService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DesktopOptions : public ::testing::Test {
protected:
    // Resets, then loads a path that does not exist, so the options see only their defaults and
    // what a test sets itself.
    void SetUp() override {
        engine::Config::Reset();
        engine::Config::Load("/nonexistent/lintas.conf");
    }
    void TearDown() override { engine::Config::Reset(); }
    // Being a member, the capture is already running when SetUp loads the configuration.
    engine::LogCapture log;
};

// One configured text, the prices it must give, and whether a warning naming the key is expected.
struct PriceCase {
    const char* text;
    std::vector<double> prices;
    bool warned;
};

TEST_F(DesktopOptions, StorePricesReadWholeOrNotAtAll) {
    // Taken from default-constructed options, so the test need not repeat the default prices and
    // keeps working if they change.
    const std::vector<double> defaults = engine::DesktopStoreService::Options().prices;
    // Spaces around a price are accepted, but one bad item rejects the whole list: 15000,,29000
    // gives the defaults, not two prices. An empty item, a word, a negative number and an empty
    // text all count as bad, and so does 1e400, which is beyond the largest double.
    const PriceCase cases[] = {
        {"0.99, 1.99,4.99 ,9.99", {0.99, 1.99, 4.99, 9.99}, false},
        {"15000", {15000.0}, false},
        {"15000,,29000", defaults, true},
        {"15000,abc", defaults, true},
        {"-5", defaults, true},
        {"1e400", defaults, true},
        {"", defaults, true},
    };
    for (const PriceCase& c : cases) {
        // Without this, a warning from an earlier row would still be in the log and pass for one
        // about this row.
        log.Clear();
        engine::Config::Set("store.desktop.prices", c.text);
        EXPECT_EQ(engine::DesktopStoreService::Options::FromConfig().prices, c.prices) << c.text;
        EXPECT_EQ(log.Contains("store.desktop.prices"), c.warned) << c.text;
    }
}

TEST_F(DesktopOptions, EveryStoreAndSignInPathIsReachable) {
    using Store = engine::DesktopStoreService;
    using Games = engine::DesktopGameService;
    // The last pair is an unknown word, which must fall back to Confirm. The result alone cannot
    // tell it from a real confirm, so the warning is checked separately below.
    const std::pair<const char*, Store::eOutcome> outcomes[] = {{"confirm", Store::eOutcome::Confirm},
                                                                {"fail", Store::eOutcome::Fail},
                                                                {"defer", Store::eOutcome::Defer},
                                                                {"explode", Store::eOutcome::Confirm}};
    for (const auto& [text, outcome] : outcomes) {
        engine::Config::Set("store.desktop.outcome", text);
        EXPECT_EQ(Store::Options::FromConfig().outcome, outcome) << text;
    }
    // Likewise, the unknown word here falls back to Ask.
    const std::pair<const char*, Games::eSignIn> modes[] = {{"ask", Games::eSignIn::Ask},
                                                            {"succeed", Games::eSignIn::Succeed},
                                                            {"fail", Games::eSignIn::Fail},
                                                            {"cancel", Games::eSignIn::Cancel},
                                                            {"maybe", Games::eSignIn::Ask}};
    for (const auto& [text, mode] : modes) {
        engine::Config::Set("games.desktop.sign_in", text);
        EXPECT_EQ(Games::Options::FromConfig().signIn, mode) << text;
    }
    // The log is not cleared between the loops, so both warnings are still there. They must quote
    // the rejected word and list the accepted ones.
    EXPECT_TRUE(log.Contains("\"explode\" is none of confirm, fail, defer"));
    EXPECT_TRUE(log.Contains("\"maybe\" is none of ask, succeed, fail, cancel"));
}

TEST_F(DesktopOptions, InstalledAppsAreAListOfIds) {
    // Has stray spaces and a blank item, so the ids must be trimmed before they are compared.
    engine::Config::Set("links.desktop.installed_apps", " org.lintas.truck, ,org.lintas.ship ");
    engine::DesktopPlatformLinks links(engine::DesktopPlatformLinks::Options::FromConfig());
    EXPECT_TRUE(links.IsAppInstalled("org.lintas.truck"));
    EXPECT_TRUE(links.IsAppInstalled("org.lintas.ship"));
    // The blank item between the commas must not become an app with an empty id.
    EXPECT_FALSE(links.IsAppInstalled(""));
    // Ids match whole: a shared beginning is not enough.
    EXPECT_FALSE(links.IsAppInstalled("org.lintas"));
}

} // namespace
