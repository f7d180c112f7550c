/*
 * Runs the desktop advert service frame by frame through the UI fixture and checks what the holder
 * of an advert gets and hears. A test loads an advert, waits out the load delay, attaches a
 * listener, shows the advert and then steps time on while the card counts down. Delays and
 * failures are chosen through the service's options, which tests change while the service is live.
 * The advert clock and the configuration are static, so the fixture clears them around a test to
 * keep one from affecting the next.
 */
#include "engine/services/DesktopAdvertService.h"
#include "engine/core/Config.h"
#include "engine/services/AdvertCard.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/services/DesktopVideoAdvertService.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Advert;
using engine::DesktopAdvertService;
using engine::eAdvertFormat;

// What a holder of an advert hears, in order.
struct Heard {
    std::vector<std::string> events;
    // The callbacks hold a pointer to this object, so it must neither move nor go away while the
    // advert can still call them.
    void Listen(Advert& advert) {
        advert.onFullScreenOpened = [this] { events.push_back("opened"); };
        advert.onImpression = [this] { events.push_back("impression"); };
        advert.onFullScreenClosed = [this] { events.push_back("closed"); };
        advert.onFullScreenFailed = [this](const std::string&) { events.push_back("failed"); };
    }
};

class DesktopAdvertTest : public uitest::UiFixture {
protected:
    // The clock is cleared before the service exists, so the test starts without anything left on
    // it. The one-second load and three-second card are the numbers that the waits in the tests
    // are built around.
    DesktopAdvertTest() {
        engine::DesktopAdvertClock::Clear();
        DesktopAdvertService::Options options;
        options.loadDelay = 1.f;
        options.cardSeconds = 3.f;
        service = std::make_unique<DesktopAdvertService>(options);
    }
    // A destructor body runs before the members are destroyed, so the clock is cleared while the
    // service is still alive.
    ~DesktopAdvertTest() override {
        engine::DesktopAdvertClock::Clear();
        engine::Config::Reset();
    }
    // Steps in sixtieths of a second and rounds up to whole frames, so a positive time runs at
    // least one frame and zero runs none. Waits in the tests keep a margin around a deadline
    // because of this.
    void Seconds(float s) {
        for (float t = 0.f; t < s; t += 1.f / 60.f)
            Frame();
    }
    // Returns null if the load fails. The callback writes to a local by reference, so the answer
    // has to arrive before this returns; waiting 1.1 seconds covers the one-second delay.
    std::shared_ptr<Advert> Loaded(const std::string& unit = "unit-1") {
        std::shared_ptr<Advert> got;
        service->Load(eAdvertFormat::Rewarded, unit,
                      [&](std::shared_ptr<Advert> a, const std::string&) { got = std::move(a); });
        Seconds(1.1f);
        return got;
    }

    std::unique_ptr<DesktopAdvertService> service;
};

TEST_F(DesktopAdvertTest, LoadsTakeTheirDelayAndFailAsTold) {
    struct Case {
        std::string unit;
        bool failLoads;
        const char* error;
    };
    for (const Case& c :
         {Case{"unit-1", false, ""}, Case{"unit-1", true, DesktopAdvertService::NO_FILL_ERROR},
          Case{"", false, DesktopAdvertService::NO_UNIT_ERROR}}) {
        // Set anew for each case, so the failure asked for in the second does not carry over to
        // the third, which must fail for its empty unit alone.
        service->options().failLoads = c.failLoads;
        bool answered = false;
        std::shared_ptr<Advert> got;
        std::string error;
        service->Load(eAdvertFormat::Rewarded, c.unit,
                      [&](const std::shared_ptr<Advert>& a, const std::string& e) {
                          answered = true;
                          got = a;
                          error = e;
                      });
        EXPECT_FALSE(answered) << "never inside the call";
        // Brackets the one-second delay: no answer at 0.9 seconds, an answer by 1.1. Failures have
        // to wait just as long as a successful load.
        Seconds(0.9f);
        EXPECT_FALSE(answered) << "a load takes its delay";
        Seconds(0.2f);
        ASSERT_TRUE(answered);
        EXPECT_EQ(error, c.error);
        // An advert arrives exactly when the error is empty, so a holder can test either one.
        EXPECT_EQ(got != nullptr, std::string(c.error).empty());
    }
}

TEST_F(DesktopAdvertTest, TheCardCountsDownThenATapOnCloseEndsTheAdvertWithItsReward) {
    std::shared_ptr<Advert> advert = Loaded();
    ASSERT_NE(advert, nullptr);
    Heard heard;
    heard.Listen(*advert);
    int rewards = 0;
    ASSERT_TRUE(advert->CanShow());
    advert->Show([&] { ++rewards; });
    // The advert is used up as soon as Show is called, before a frame has run.
    EXPECT_FALSE(advert->CanShow()) << "shown once";
    Frame();
    engine::AdvertCard* card = service->ShownCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Owner().ActiveInHierarchy());
    EXPECT_FALSE(card->closeButton->Owner().ActiveSelf()) << "no close button during the countdown";
    EXPECT_EQ(card->countdownLabel->text, "3");
    Seconds(1.5f);
    // The label rounds up: after 1.5 of the 3 seconds, 1.5 remain and it reads 2. The next wait
    // brings the total to 3.1, just past the end.
    EXPECT_EQ(card->countdownLabel->text, "2");
    Seconds(1.6f);
    ASSERT_TRUE(card->closeButton->Owner().ActiveSelf());
    Tap(0, Centre(&card->closeButton->Owner()));
    Frame();
    EXPECT_EQ(service->ShownCard(), nullptr) << "the card goes with the advert";
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"opened", "impression", "closed"}));
}

TEST_F(DesktopAdvertTest, ClosedEarlyItEndsWithoutTheRewardAndAFailedShowOpensNothing) {
    std::shared_ptr<Advert> early = Loaded();
    Heard heard;
    heard.Listen(*early);
    int rewards = 0;
    early->Show([&] { ++rewards; });
    Seconds(1.f);
    // Only about one of the three seconds has passed, so closing here must still report closed but
    // earn nothing.
    service->ShownCard()->Close(); // the back key, before the countdown is over
    Frame();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(heard.events.back(), "closed");

    // Failing shows leaves loads alone, so the next advert still loads and the failure comes only
    // from Show.
    service->options().failShows = true;
    std::shared_ptr<Advert> failing = Loaded();
    Heard failed;
    failed.Listen(*failing);
    failing->Show([&] { ++rewards; });
    Seconds(0.5f);
    EXPECT_EQ(service->ShownCard(), nullptr);
    // A failed show must report that alone, without opened before it or closed after it.
    EXPECT_EQ(failed.events, (std::vector<std::string>{"failed"}));
}

TEST_F(DesktopAdvertTest, AnUnavailableOrDestroyedAdvertShowsNothingAndTellsNothing) {
    std::shared_ptr<Advert> advert = Loaded();
    service->options().available = false;
    EXPECT_FALSE(advert->CanShow());
    advert->Show([] {});
    Frame();
    EXPECT_EQ(service->ShownCard(), nullptr);
    service->options().available = true;
    Heard heard;
    // Listening starts after the refused Show, so the log covers only the second one.
    heard.Listen(*advert);
    advert->Show([] {});
    // Destroyed before a frame has run since Show. The four seconds that follow outlast the
    // three-second card, so even a late event would be caught.
    advert->Destroy();
    Seconds(4.f);
    EXPECT_TRUE(heard.events.empty()) << "a destroyed advert's holder hears nothing";
}

TEST_F(DesktopAdvertTest, OptionsComeFromTheConfigurationWithSafeDefaults) {
    engine::Config::Set("ads.desktop.available", "0");
    // Milliseconds in the configuration become seconds in the options: 250 gives 0.25.
    engine::Config::Set("ads.desktop.load_delay_ms", "250");
    engine::Config::Set("ads.desktop.card_seconds", "999"); // out of range: the default
    const DesktopAdvertService::Options options = DesktopAdvertService::Options::FromConfig();
    EXPECT_FALSE(options.available);
    EXPECT_FLOAT_EQ(options.loadDelay, 0.25f);
    // The default of 5 differs from the fixture's 3, so this value cannot have come from the
    // options the fixture set up.
    EXPECT_FLOAT_EQ(options.cardSeconds, 5.f);
    EXPECT_FALSE(options.failLoads);
}

} // namespace
