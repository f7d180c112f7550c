/*
 * Checks which events GameManager's static operations raise and in what order, and how a police
 * ticket changes the bus, the camera and the ticket scene as time passes. A listener component
 * subscribes to twelve events and turns each call into a line of text, so a test compares one list
 * instead of a set of counters. The hub and the listener live in a drive scene; a parameterized
 * suite raises one operation per case, and the ticket tests add a bus and run the clock to follow
 * the delayed dialog. The events are static, so a subscriber has to take itself off them when it
 * is disabled.
 */
#include "game/Manager/GameManager.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/Essentials/AdMobController.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>
#include <ostream>

#include <functional>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// Listens to every event of the hub, as the wallet, the HUD and the bus
// do, and writes each down in the order it came.
struct HubListener : engine::Component {
    // Kept in order of arrival. Tests compare the whole list, so a missing, repeated or extra
    // event fails them as well as a wrong order.
    std::vector<std::string> lines;

    void TransactionStart() { lines.push_back("transaction start"); }
    void TransactionEnd() { lines.push_back("transaction end"); }
    void TollStart() { lines.push_back("toll start"); }
    void TollEnd() { lines.push_back("toll end"); }
    void TripStart() { lines.push_back("trip start"); }
    void TripEnd() { lines.push_back("trip end"); }
    void TilangStart() { lines.push_back("tilang start"); }
    void TilangEnd() { lines.push_back("tilang end"); }
    void FuelStart() { lines.push_back("empty fuel start"); }
    void FuelEnd() { lines.push_back("empty fuel end"); }
    // The event's text becomes part of the line, so a case also checks that the argument arrives:
    // "Macet" must give "stuck Macet".
    void Stuck(const std::string& text) { lines.push_back("stuck " + text); }
    void Unstuck(const std::string& text) { lines.push_back("unstuck " + text); }

    // Each subscription is a pair of this object and a method. OnDisable names the same pairs, so
    // an event added here needs its counterpart there.
    void OnEnable() override {
        GameManager::OnTransactionStart.Subscribe(this, &HubListener::TransactionStart);
        GameManager::OnTransactionEnd.Subscribe(this, &HubListener::TransactionEnd);
        GameManager::OnTollPaymentStart.Subscribe(this, &HubListener::TollStart);
        GameManager::OnTollPaymentEnd.Subscribe(this, &HubListener::TollEnd);
        GameManager::OnTripStart.Subscribe(this, &HubListener::TripStart);
        GameManager::OnTripEnd.Subscribe(this, &HubListener::TripEnd);
        GameManager::OnTilangStart.Subscribe(this, &HubListener::TilangStart);
        GameManager::OnTilangEnd.Subscribe(this, &HubListener::TilangEnd);
        GameManager::OnEmptyFuelStart.Subscribe(this, &HubListener::FuelStart);
        GameManager::OnEmptyFuelEnd.Subscribe(this, &HubListener::FuelEnd);
        GameManager::OnTrafficStuck.Subscribe(this, &HubListener::Stuck);
        GameManager::OnTrafficEnd.Subscribe(this, &HubListener::Unstuck);
    }
    // The events are not part of the scene, so a pair left behind here would still refer to this
    // listener after its object is gone.
    void OnDisable() override {
        GameManager::OnTransactionStart.Unsubscribe(this, &HubListener::TransactionStart);
        GameManager::OnTransactionEnd.Unsubscribe(this, &HubListener::TransactionEnd);
        GameManager::OnTollPaymentStart.Unsubscribe(this, &HubListener::TollStart);
        GameManager::OnTollPaymentEnd.Unsubscribe(this, &HubListener::TollEnd);
        GameManager::OnTripStart.Unsubscribe(this, &HubListener::TripStart);
        GameManager::OnTripEnd.Unsubscribe(this, &HubListener::TripEnd);
        GameManager::OnTilangStart.Unsubscribe(this, &HubListener::TilangStart);
        GameManager::OnTilangEnd.Unsubscribe(this, &HubListener::TilangEnd);
        GameManager::OnEmptyFuelStart.Unsubscribe(this, &HubListener::FuelStart);
        GameManager::OnEmptyFuelEnd.Unsubscribe(this, &HubListener::FuelEnd);
        GameManager::OnTrafficStuck.Unsubscribe(this, &HubListener::Stuck);
        GameManager::OnTrafficEnd.Unsubscribe(this, &HubListener::Unstuck);
    }
};

class HubTest : public DriveFixture {
protected:
    HubTest() {
        // The hub is enabled before the listener exists, so nothing it might raise on being
        // enabled can end up in the list.
        hubObject = engine::SceneObject::Create("GameManager");
        hubObject->AddComponent<GameManager>();
        listener = engine::SceneObject::Create("Listener")->AddComponent<HubListener>();
    }
    engine::SceneObject* hubObject;
    HubListener* listener;
};

struct OrderCase {
    const char* name;
    // Holds either a static GameManager function as it is, or a lambda that supplies the text an
    // operation needs.
    std::function<void()> raise;
    std::vector<std::string> expected;
};

// GoogleTest finds this function by argument-dependent lookup and uses it in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class HubOrders : public HubTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HubOrders, RaiseInTheirFixedOrder) {
    GetParam().raise();
    EXPECT_EQ(listener->lines, GetParam().expected);
}

// The closing lambda makes the case name part of the test name, so the names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, HubOrders,
    ::testing::Values(
        OrderCase{"StartTollPayment", GameManager::StartTollPayment, {"transaction start", "toll start"}},
        OrderCase{"PaidTollPayment", GameManager::PaidTollPayment, {"transaction end", "toll end"}},
        OrderCase{"StartEmptyFuel", GameManager::StartEmptyFuel, {"transaction start", "empty fuel start"}},
        OrderCase{"EndEmptyFuel", GameManager::EndEmptyFuel, {"transaction end", "empty fuel end"}},
        // A traffic jam offer never opens or closes a transaction.
        OrderCase{"StartTrafficStuck", [] { GameManager::StartTrafficStuck("Macet"); }, {"stuck Macet"}},
        OrderCase{"EndTrafficStuck", [] { GameManager::EndTrafficStuck("Macet"); }, {"unstuck Macet"}},
        OrderCase{"StartTrip", GameManager::StartTrip, {"trip start"}},
        OrderCase{"EndTrip", GameManager::EndTrip, {"trip end"}},
        // The fine dialog waits for the ticket scene; only the balance comes at once.
        OrderCase{"StartTilang", GameManager::StartTilang, {"transaction start"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Deactivating the owner runs OnDisable. The two operations would otherwise have left three lines:
// two for the toll and one for the trip.
TEST_F(HubTest, AListenerGoneFromTheSceneHearsNothingMore) {
    listener->Owner().SetActive(false);
    GameManager::StartTollPayment();
    GameManager::EndTrip();
    EXPECT_TRUE(listener->lines.empty());
}

// The fixture has already enabled the hub once, so the hub goes off first and the banner is made
// while it is off. Only the second activation can then take the banner down.
TEST_F(HubTest, EnablingTheHubTakesDownABanner) {
    hubObject->SetActive(false);
    AdMobController* ads = engine::SceneObject::Create("Ads")->AddComponent<AdMobController>();
    ads->CreateBannerView();
    ASSERT_TRUE(ads->BannerShown());
    hubObject->SetActive(true);
    EXPECT_FALSE(ads->BannerShown());
}

// ---- the police ticket ----

class TicketTest : public HubTest {
protected:
    TicketTest() : bus(MakeBus()) { Run(FRAME); }
    Bus bus;
};

// The view, the driver and the ticket scene change inside the call itself, before any frame runs;
// only the dialog's event is delayed.
TEST_F(TicketTest, TheFineDialogComesThreeSecondsAfterTheOfficerSetsOff) {
    bus.cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    GameManager::StartTilang();
    EXPECT_EQ(listener->lines, (std::vector<std::string>{"transaction start"}));
    EXPECT_EQ(bus.cam->CurrentView(), engine::VehicleCamera::VIEW_DOOR);
    EXPECT_FALSE(bus.driver->ActiveSelf());
    EXPECT_TRUE(bus.tilangScene->ActiveSelf());
    EXPECT_EQ(bus.tilangScene->GetTransform().LocalPosition(), engine::Vector3(-2.f, 0.f, 5.5f));

    // The two runs close in on the delay: after 2.9 s there is still one line, and after 3.1 s
    // there are two.
    Run(2.9f);
    EXPECT_EQ(listener->lines.size(), 1u) << "not before 3 s";
    Run(0.2f);
    EXPECT_EQ(listener->lines, (std::vector<std::string>{"transaction start", "tilang start"}));
}

// Switching the hub off one second into the wait cancels the dialog for good: enabling it again
// does not resume the wait, and five more seconds bring nothing.
TEST_F(TicketTest, TheTicketSceneStopsWithTheHub) {
    GameManager::StartTilang();
    Run(1.f);
    hubObject->SetActive(false);
    hubObject->SetActive(true);
    Run(5.f);
    EXPECT_EQ(listener->lines, (std::vector<std::string>{"transaction start"}));
}

// Each ticket has its own wait. Started at 0 s and 1 s, the dialogs fall due at about 3 s and 4 s,
// both within the 5 s run; the second call neither restarts nor replaces the first wait.
TEST_F(TicketTest, ASecondTicketDuringTheWaitRaisesTheDialogTwice) {
    GameManager::StartTilang();
    Run(1.f);
    GameManager::StartTilang();
    Run(4.f);
    EXPECT_EQ(listener->lines, (std::vector<std::string>{"transaction start", "transaction start",
                                                         "tilang start", "tilang start"}));
}

// EndTilang goes back to the view in camID, so StartTilang has to put the current view there
// first. With the side view left in place, the player would not return to the cabin.
TEST_F(TicketTest, SettlingRestoresTheViewThePlayerHadWhenTheTicketBegan) {
    bus.bus->camID = engine::VehicleCamera::VIEW_SIDE; // left over from an earlier door opening
    bus.cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    GameManager::StartTilang();
    // Long enough for the dialog's event to arrive before the list is cleared, so that only the
    // settling events remain to compare.
    Run(3.1f);
    listener->lines.clear();

    GameManager::EndTilang();
    EXPECT_EQ(listener->lines, (std::vector<std::string>{"transaction end", "tilang end"}));
    EXPECT_EQ(bus.cam->CurrentView(), engine::VehicleCamera::VIEW_CABIN);
    EXPECT_TRUE(bus.driver->ActiveSelf());
    EXPECT_FALSE(bus.tilangScene->ActiveSelf());
}

// No ticket is started here; the hidden driver and the visible ticket scene are set by hand.
// EndTilang needs no ticket under way and raises both of its events all the same.
TEST_F(TicketTest, SettlingWithoutATicketStillTidiesUp) {
    bus.driver->SetActive(false);
    bus.tilangScene->SetActive(true);
    // Differs from the current door view, so the last check can tell a return to camID from no
    // switch at all.
    bus.bus->camID = engine::VehicleCamera::VIEW_TOP;
    bus.cam->SwitchView(engine::VehicleCamera::VIEW_DOOR);
    GameManager::EndTilang();
    EXPECT_EQ(listener->lines, (std::vector<std::string>{"transaction end", "tilang end"}));
    EXPECT_TRUE(bus.driver->ActiveSelf());
    EXPECT_FALSE(bus.tilangScene->ActiveSelf());
    EXPECT_EQ(bus.cam->CurrentView(), engine::VehicleCamera::VIEW_TOP);
}

} // namespace
